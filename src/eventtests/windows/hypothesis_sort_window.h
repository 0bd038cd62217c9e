#pragma once
// " Hypothesis Sort" (TDD_Find2): the sort of the hypothesis test window's tested list: the
// distribution of the ratios, an up level, a down level and a least number of occurrences that
// choose the records used in the prediction, the prediction curve of the model built from them
// by multiplying or summing their ratios and drawn against the price, and the prediction file
// (DYN\*.PRD with its notes *.INF) written through "Save Prediction File" (TSS_S20).

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "eventtests/hypothesis_list.h"
#include "eventtests/hypothesis_sort.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QTableWidget;
class QTimer;
class QGroupBox;

namespace events {
class TSingleEventsList;
}
namespace prices {
class TurningPaintBox;
}

namespace eventtests {

class TDD_Find;

// The levels of the sort; they keep their values while the program runs.
SortLevels& ProgramSortLevels();

// "Save Prediction File": a prediction file of DYN\ chosen or named, with its description and
// notes. OK with a name whose file exists asks before anything is written; the notes file is
// written once the name is confirmed.
struct SavedPrediction {
  std::string FileName;  // as typed, without folder
  std::string Description;
};
class TSS_S20 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TSS_S20(const std::string& Description, int MaxLen, QWidget* parent = nullptr);
  SavedPrediction Value() const;
  void accept() override;

 private:
  void Pick(const QString& Name);
  int max_len_;
  QLineEdit *name_, *description_;
  QListWidget* files_;
  QPlainTextEdit* notes_;
  QGroupBox* group_;
};
// Shows the dialog; none on Cancel or without a name.
std::optional<SavedPrediction> ShowSavePredictionDialog(QWidget* Owner, const QFont& Font,
                                                        const std::string& Description, int MaxLen);

class TDD_Find2 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDD_Find2(TDD_Find& Test, QWidget* parent = nullptr);
  ~TDD_Find2() override;

  // The test window's list changed, or was tested.
  void HypothesesChanged();
  void HypothesesTested();

  const std::vector<int32_t>& UsedIndices() const { return used_; }
  const RatioHistogram& Histogram() const { return histogram_; }
  bool ChartReady() const { return chart_ready_; }
  QString UseLabel() const;

  // The buttons' actions.
  void RecalculatePrediction();
  void PreparePredictionFile();
  void Inverse();
  void DeleteUnselected();
  void SelectEssential();
  // The enabling of the timer.
  void Tick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void InitMinOccurrence();
  void FillGrid();
  void FillMarks();
  void FillSelectedGrid();
  void RefillGrid();
  void UpdateUseLabel();
  void LevelsChanged();
  void SetEnabledParts(bool On);
  void PaintHistogram(QPainter& Canvas, int Width, int Height);
  void PaintPrediction(QPainter& Canvas, int Width, int Height);
  void ChartMouse(int Kind, int X, int Y);

  TDD_Find& test_;
  std::unique_ptr<events::TSingleEventsList> occurrences_;
  std::vector<int32_t> used_;
  RatioHistogram histogram_;
  PredictionMode mode_ = PredictionMode::Multiply;
  bool chart_ready_ = false;
  // Where a drag on the chart began (NoDrag when none) and where the mouse is.
  static constexpr int NoDrag = -1000;
  int drag_x0_ = NoDrag, drag_y0_ = 0, drag_x_ = 0, drag_y_ = 0;
  bool filling_ = false;

  prices::TurningPaintBox *histogram_box_, *chart_;
  QTableWidget* grid_;
  QLabel *up_label_, *down_label_, *use_label_, *min_label_, *moment_label_;
  QScrollBar* min_occurrence_;
  QSlider *up_, *down_;
  QComboBox *algorithm_, *style_;
  QCheckBox* only_selected_;
  QPushButton *recalculate_, *prepare_, *inverse_, *delete_unselected_, *essential_, *aspect_apply_;
  QSpinBox* aspect_;
  QWidget *params_, *panel3_;
  QTimer* timer_;
};

}  // namespace eventtests
