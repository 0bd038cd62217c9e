#pragma once
// "Quarvel: Chaos Theory": the long memory of a price index. The page "Hurst Exponent" draws the
// R/S or DFA diagram of the index over growing window sizes with its Hurst exponent, the
// expected R/S of a memoryless series, the V statistic, split fits at the period under the
// mouse, the index's periodogram, distribution and view; the page "Phase Space" plots one index
// against another, each with its own lag.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/message_codes.h"
#include "foundation/double_list.h"
#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "prices/chaos_analysis.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"
#include "prices/work_column.h"

class QComboBox;
class QPainter;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace prices {

class TTime_Set;


// What the window needs of the model: the text of a moment, the time axis of an interval and
// the filtered-wave window its index frames open (none while the model lends none).
struct ChaosTimeTexts {
  std::function<std::string(double T)> TimeToText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  ZigzagEditor Zigzag;
};

class TWW_QVMemoryStatus : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Series (the model's price history, which outlives the window) and the model's texts.
  TWW_QVMemoryStatus(TTime_Set& Series, ChaosTimeTexts Texts, QWidget* parent = nullptr);
  ~TWW_QVMemoryStatus() override;

  // foundation::MsgChaosIndexChanged from one of this window's phase frames recalculates the phase space;
  // MsgPriceDataReplaced closes.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // "Calculate" of the page "Hurst Exponent" (false when broken off).
  bool CalculateHurst();
  // "Calculate" of the page "Phase Space" (skipped while the window is being set up).
  void CalculatePhase();
  // The pointer at X over the diagram of the given width, and over the phase time strip.
  void DiagramMouseMove(int X, int Width);
  void TimeStripMouseMove(int X, int Width);

  // The paintings of the charts over boxes of the given size.
  void PaintDiagram(QPainter& Canvas, int Width, int Height);
  void PaintPeriodogram(QPainter& Canvas, int Width, int Height);
  void PaintDistribution(QPainter& Canvas, int Width, int Height);
  void PaintIndexView(QPainter& Canvas, int Width, int Height);
  void PaintPhase(QPainter& Canvas, int Width, int Height);
  void PaintTimeStrip(QPainter& Canvas, int Width, int Height);

  // The index choices of the pages: target, "Y Coordinate", "X Coordinate".
  void SetTargetDefinition(const IndexDefinition& Definition);
  void SetPhaseDefinitions(const IndexDefinition& Y, const IndexDefinition& X);

  // Results, for the charts and their readers.
  const HurstDiagram& Diagram() const { return diagram_; }
  const std::vector<double>& Periodogram() const { return periodogram_; }
  const foundation::TCorvaDoubleList& PresentValues() const { return present_; }
  const foundation::TCorvaDoubleAndDoubleList& PhasePoints() const { return phase_; }
  const foundation::TCorvaDoubleAndDoubleList& LowerFit() const { return lower_fit_; }
  const foundation::TCorvaDoubleAndDoubleList& UpperFit() const { return upper_fit_; }
  const QString& LowerSplitText() const { return lower_text_; }
  const QString& UpperSplitText() const { return upper_text_; }
  double PeriodUnderMouse() const { return period_under_mouse_; }
  int SplitX() const { return split_x_; }
  int32_t SelectedBar() const { return selected_bar_; }

 private:
  void ClearDiagram();
  void RepaintHurst();
  foundation::ScreenRect DiagramArea(int Width, int Height) const;

  TTime_Set& series_;
  ChaosTimeTexts texts_;
  bool setting_up_ = true;

  TTempArray index_, phase_x_, phase_y_;
  foundation::TCorvaDoubleList present_;
  HurstDiagram diagram_;
  foundation::TCorvaDoubleAndDoubleList lower_fit_, upper_fit_, phase_;
  double phase_min_x_ = 0, phase_max_x_ = 0, phase_min_y_ = 0, phase_max_y_ = 0;
  std::vector<double> periodogram_;
  QString lower_text_, upper_text_;
  double period_under_mouse_ = foundation::MissingValue;
  int split_x_ = -10000;
  int32_t selected_bar_ = -1;

  QTabWidget* pages_;
  // The definitions the frames last showed: what their kinds do not write stays.
  IndexDefinition target_definition_, phase_y_definition_, phase_x_definition_;
  TFrame_Stock_Index* target_;
  TFrame_Stock_Index* phase_y_frame_;
  TFrame_Stock_Index* phase_x_frame_;
  QComboBox* algorithm_;
  QComboBox* overlap_;
  QPushButton* calculate_;
  QPushButton* calculate_phase_;
  QSpinBox* y_lag_;
  QSpinBox* x_lag_;
  QWidget* diagram_box_;
  QWidget* periodogram_box_;
  QWidget* distribution_box_;
  QWidget* view_box_;
  QWidget* phase_box_;
  QWidget* strip_box_;
};

// Creates the window for Series, shows it modeless and on top with Font, and runs both
// calculations once. The window frees itself when closed.
TWW_QVMemoryStatus* ShowChaosTheory(TTime_Set& Series, ChaosTimeTexts Texts, const QFont& Font,
                                    QWidget* parent = nullptr);

}  // namespace prices
