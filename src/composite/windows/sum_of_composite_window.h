#pragma once
// "Sum of Composite" (TSS_S22NNN_SumNew1): the terms the composite window hands over, their
// weighted sum against the price, the optimisations of the weights and of the subset of terms,
// the buy/sell test at the turns of the sum, the terms file, the events export, the picture,
// the export and the strategy curve of the sum, and its HTML report. The computation is
// composite/sum_of_composite.h; the composite window makes this window and adds its terms.

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composite/sum_of_composite.h"
#include "foundation/windows/base_windows.h"
#include "prices/windows/index_selector_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace foundation {
struct GlyphSettings;
struct PictureOutputSettings;
}  // namespace foundation
namespace models {
class TEvList;
struct MarkedMoment;
struct ModelDrawSettings;
struct ModelTextSettings;
}  // namespace models
namespace prices {
class NumberInput;
}

namespace composite {

// What the composite window hands the sum window; everything outlives it. The model and the
// profile are always given.
struct SumOfCompositeLinks {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  const models::ModelDrawSettings* Draw = nullptr;
  foundation::RandomGenerator* Random = nullptr;
  models::MarkedMoment* Clicked = nullptr;
  double* PointerMoment = nullptr;
  foundation::PictureOutputSettings* PictureOutput = nullptr;
  // The maker's banner under pictures drawn off screen; none: nothing.
  std::function<void(QPainter&, const QRect&, int Style)> Banner;
  // The JPEG quality of the report's pictures (the report options' "Pictures Quality").
  std::function<int()> Quality;
  // The index editor's filtered-wave window.
  prices::ZigzagEditor Zigzag;
  // The program's model clipboard; none: the events export is disabled.
  models::TEvList* ModelClipboard = nullptr;
  // The sum as a strategy curve: the strategy dialog, the element stored; none: disabled.
  std::function<void(QWidget* Parent, const std::vector<float>& Values)> SendStrategyCurve;
  // The first or second argument of the program is "INTERN_USE": the report button shows.
  bool InternUse = false;
};

class TSS_S22NNN_SumNew1 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S22NNN_SumNew1(const SumOfCompositeLinks& Links, QWidget* parent = nullptr);
  ~TSS_S22NNN_SumNew1() override;
  const SumOfCompositeLinks& Links() const { return links_; }
  void SetQuality(std::function<int()> Quality) { links_.Quality = std::move(Quality); }

  // MsgChartChanged repaints the chart.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  SumOfComposite& Sum() { return *sum_; }
  // A term appended (the list owns it); the offset cleared; the sum recomputed; the list filled.
  void AddTerm(std::unique_ptr<TCompTerm> Term);
  void Recompute();
  void RefreshTermList();
  SumSettings Settings() const;

  // ---- Handlers ----
  void OptimiseWeights();
  void OptimiseSubset(int32_t Code);
  void OptimiseProfit();
  void RandomizeWeights();
  void SaveTermsFile();
  // Replace: the list is read anew; else appended.
  void OpenTermsFile(bool Replace);
  void ExportEvents();
  void SavePicture();
  void WriteReport();
  void ExportSum();
  void SendStrategy();
  void EditIndex();
  void ShowOptimisationMenu();
  // 8 whole, 7 zoom out, 9 zoom in, 10 forward, 11 back.
  void Navigate(int Button);

  // The chart over Rect: tinted intervals, the sum, the signals, the chosen term, the price.
  void DrawChart(QPainter& Canvas, const QRect& Rect, bool OnScreen);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void Timer1Timer();
  void ChartMouseDown(int X, int Y);
  void ChartMouseMove(int X, int Y, int Width);
  void ChartMouseUp(int X, int Y, int Width);
  // Runs Step with the progress window "Optimization ..." and its Break button.
  void WithProgress(const std::function<void(const SumProgress&)>& Step);
  TCompTerm* SelectedTerm() const;
  // The term box and its panel for the selected term.
  void ShowSelectedTerm();

  SumOfCompositeLinks links_;
  std::unique_ptr<SumOfComposite> sum_;
  std::unique_ptr<models::ModelTextSettings> texts_;
  int32_t interval_ = IntervalC;
  bool break_requested_ = false;
  int32_t drag_x0_ = -1000, drag_x_ = 0;

  QListWidget* terms_;           // CheckListBox1
  QLabel* count_panel_;          // Panel6
  QPushButton* delete_;          // BitBtn1
  QWidget* keep_panel_;          // the "Keep first" panel
  QPushButton* keep_first_;      // BitBtn8
  QSpinBox* keep_count_;         // SpinEdit2
  QLabel* keep_label_;           // Label2
  QPushButton* save_;            // BitBtn10
  QToolButton* to_events_;       // BitBtn13
  QComboBox* orb_;               // ComboBox2
  QLabel* index_name_;           // Panel29
  QComboBox* interval_box_;      // ComboBox1
  QLabel* correlation_;          // Panel8
  QSpinBox* smooth_;             // SpinEdit1
  prices::NumberInput* spread_;  // NumInp1
  QCheckBox* buy_sell_;          // CheckBox1
  QCheckBox* show_term_;         // CheckBox2
  QWidget* chart_;               // the sum chart
  QWidget* test_strip_;          // PaintBox3
  QWidget* term_box_;            // the term box
  QLabel* term_panel_;           // Panel7
  std::array<QToolButton*, 4> modes_{};  // SpeedButton5 pointer, 6 zoom, 2 "$", 1 "$" zoom
  QToolButton* report_;          // SpeedButton3
  QMenu* menu_;                  // PopupMenu1
  std::array<QAction*, 6> items_{};  // B, A+B, A, S, profit, weights
  QTimer* timer_;                // Timer1
};

}  // namespace composite
