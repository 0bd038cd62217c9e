#pragma once
// "Kovrel Bradley Information": inspects the weighted terms of a Bradley model. Three pages:
// "Weights" (every term, heaviest first, with its mark, description and weight; the chosen
// term's values over the grid, its efficiency test when it is an aspect, and its curve sent to
// the strategy table), "Sort" (the distribution of the marked terms' absolute weights, a
// threshold, and "Deselect" below it) and "Profile" (the mean absolute weight per body).
//
// The window owns neither the terms nor the grid: its opener keeps them while it lives. A term's
// mark is its enabled byte; the marks outlast the window's closing.

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "events/event_text.h"
#include "foundation/data_series.h"
#include "foundation/distribution.h"
#include "neuralnet/input_descriptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace models {
class TFindDynamic;
}
namespace strategies {
struct StrategiesContext;
}
namespace foundation {
class DrawBox;
}

namespace bradley {

inline constexpr const char* KovrelInfoCaption = "Kovrel Bradley Information";

// What the opener hands the window; all of it outlives the window.
struct KovrelInfoInputs {
  neuralnet::NNInputModel* TermModel = nullptr;
  models::TFindDynamic* Model = nullptr;
  // The reference quantity of the efficiency test: entry i - 1 for grid point i, 1e10 missing.
  std::span<const double> ReferenceValues;
  strategies::StrategiesContext* Strategies = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  int AspectCount = 0;
};

class TBradley_New_QV;

class TNEU_INFOW : public QWidget {
  Q_OBJECT
 public:
  explicit TNEU_INFOW(QWidget* parent = nullptr);
  ~TNEU_INFOW() override;

  // The terms, the grid and the reference values to inspect; the pages are built at the next
  // show.
  void SetInputs(const KovrelInfoInputs& Inputs);

  // ---- Handlers ----
  void RebuildTermList();
  void FocusTerm();
  void ToggleFocusedMark();
  void MarkSelected(uint8_t Enabled);
  void SendToStrategy();
  void RecalculateSort();
  void ThresholdMoved(int Position);
  void Deselect();
  void RecalculateProfile();

  // ---- State ----
  // The term of the focused line, 0 when none.
  int32_t FocusedTerm() const;
  double WeightThreshold() const { return threshold_; }
  double MaxAbsWeight() const { return max_abs_weight_; }
  double EfficiencyOrb() const { return efficiency_orb_; }
  const std::vector<std::unique_ptr<foundation::TDataSeries>>& EfficiencySeries() const {
    return efficiency_series_;
  }
  // The text of term I's line as the list shows it (mark, description, weight).
  std::string TermText(int32_t I) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* BuildWeightsPage();
  QWidget* BuildSortPage();
  QWidget* BuildProfilePage();
  void RefreshLineTexts();
  void PaintTerm(QPainter& Canvas, int Width, int Height);
  void PaintEfficiency(QPainter& Canvas, int Width, int Height);
  void PaintSort(QPainter& Canvas, int Width, int Height);
  void PaintProfile(QPainter& Canvas, int Width, int Height);
  events::EventTextSettings Texts() const;

  KovrelInfoInputs in_;
  std::vector<std::string> weight_texts_;
  std::vector<std::unique_ptr<foundation::TDataSeries>> efficiency_series_;
  double efficiency_orb_ = 0;
  double weight_low_ = 0;
  double max_abs_weight_ = -1e27;
  std::unique_ptr<foundation::TDistribution> distribution_;
  std::vector<float> curve_buffer_;
  double threshold_ = 0;

  QTabWidget* pages_ = nullptr;
  QListWidget* list_ = nullptr;
  QWidget* panel2_ = nullptr;
  QWidget* panel4_ = nullptr;
  QLabel* label1_ = nullptr;
  foundation::DrawBox* term_box_ = nullptr;
  foundation::DrawBox* efficiency_box_ = nullptr;
  QToolButton* mark_button_ = nullptr;
  QToolButton* unmark_button_ = nullptr;
  QToolButton* strategy_button_ = nullptr;
  QCheckBox* view_box_ = nullptr;
  QPushButton* recalc_weights_ = nullptr;
  foundation::DrawBox* sort_box_ = nullptr;
  QGroupBox* group_box_ = nullptr;
  QPushButton* recalc_sort_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QPushButton* deselect_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label2_ = nullptr;
  foundation::DrawBox* profile_box_ = nullptr;
  QPushButton* recalc_profile_ = nullptr;
};

// Shows the information window of the Bradley window's model: its terms as the model was last
// calculated (the marks kept while the window lives), the detrended price as the reference of
// the efficiency test.
void OpenKovrelInformation(TBradley_New_QV& Bradley);

}  // namespace bradley
