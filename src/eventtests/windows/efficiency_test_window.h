#pragma once
// "Efficiency Test" (TSS_S8_QV): the efficiency test of one instantaneous event
// (eventtests/efficiency_test.h) with its controls. The mean-change curve takes the offset
// selection; the lower chart shows the price around the occurrence picked in the details list,
// or, while a pair of offsets is selected, the distribution of the changes between them with
// the rises and falls; the strip below drags the testing interval; the panel under the lower
// chart gives the chi-square verdict. Each opening makes another window, which stays on top,
// frees itself when closed and closes when the price data are replaced.

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "eventtests/efficiency_test.h"
#include "foundation/random_generator.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "models/find_dynamic.h"

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace foundation {
struct DateOptions;
}
namespace astro {
struct TradingTimeSettings;
}
namespace prices {
class TPrice_Ev_Abstract;
class TurningPaintBox;
}

namespace eventtests {

class TSS_S34A;

// What a test window works with besides its event; none owned, all outliving the window.
struct EfficiencyTestContext {
  models::TFindDynamic& Model;
  const foundation::TPredictorProfile* Profile = nullptr;  // may be absent
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;       // may be absent
  // The change setting (Effic_Test_Value_Kind1) and the price points, which the window's
  // price-point button edits.
  models::TraderSettings& Trader;
  events::ScanSettings Scan;
  events::EventTextSettings Texts;
  models::ModelDrawSettings Draw;
  foundation::RandomGenerator& Random;
  // The main window's "Price Chart" option: the lower chart draws the price bars only with it.
  bool PriceChartShown = true;
  // The control moments are drawn from the clock's seed; tests give a seed of their own.
  std::optional<uint32_t> ControlSeed;
  // The date style and trading hours of the curve's export (the knowledge base's form); the
  // export stays disabled without them.
  const foundation::DateOptions* Dates = nullptr;
  const astro::TradingTimeSettings* Trading = nullptr;
};

// The two forms of the window: the test of the events view, and the older one the knowledge
// base opens ("Efficiency Test for Astrological Event": absolute time only, events that last
// too, "Smoothed", the export of the curve, the hidden random test, the rises and falls without
// a verdict, no following of the training end).
enum class TestForm { EventsView, AstrologicalEvent };

// What both forms of the window share; a window is one of the two classes below.
class EfficiencyTestWindow : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  EfficiencyTestWindow(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                       QWidget* parent, TestForm Form);
  ~EfficiencyTestWindow() override;

  // MsgPriceDataReplaced closes the window; MsgPredictorCommand resets the testing interval.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The test's state, for the events information and for tests.
  const EfficiencyTest& Test() const { return *test_; }
  const events::EventRecord& Event() const { return event_; }
  // The curve point under (X, Y) of the last drawing; NoOffset when none.
  int32_t PointAt(int X, int Y) const;
  // The screen point of offset K as last drawn.
  QPoint CurvePoint(int32_t K) const;
  int32_t SelectedGridPoint() const { return selected_grid_point_; }
  // The caption of the lower chart's bar: "Price Chart" or "Price changes distr.".
  QString LowerChartCaption() const;
  // The window of the trader settings' price points.
  void BitBtn9Click();
  // "ReCalculate".
  void BitBtn1Click();
  // The events information of the current test.
  TSS_S34A* BitBtn3Click();
  // The state refresh of the timer.
  void Timer1Timer();
  // The knowledge base's form: the export of the curve and the hidden random test ("R").
  void SpeedButtonExelClick();
  void BitBtn4Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void PaintCurve(QPainter& Canvas, int Width, int Height);
  void PaintLowerChart(QPainter& Canvas, int Width, int Height);
  void PaintPriceChart(QPainter& Canvas, const foundation::ScreenRect& Box);
  void PaintDistribution(QPainter& Canvas, const foundation::ScreenRect& Box);
  void PaintInterval(QPainter& Canvas, int Width, int Height);
  void PaintIntervalOverlay(QPainter& Canvas, int Width, int Height);
  void CurveMouse(int Kind, int X, int Y);
  void IntervalMouse(int Kind, int X, int Y);
  void ShowSelection();
  void RepaintCharts();
  bool Culmination() const { return event_._CM == 1; }
  bool Astrological() const { return form_ == TestForm::AstrologicalEvent; }
  // The curves afresh, with "Smoothed" applied in the knowledge base's form.
  void Recalculate();
  void BuildAstrologicalControls();
  SelectionOptions Selection();

  events::EventRecord event_;
  EfficiencyTestContext ctx_;
  TestForm form_;
  QCheckBox* smoothed_ = nullptr;
  QToolButton* export_ = nullptr;
  std::unique_ptr<EfficiencyTest> test_;
  foundation::RandomGenerator control_random_;
  std::array<QPoint, OffsetSlots> curve_points_;
  int32_t selected_grid_point_ = -1;
  double selected_time_ = 0;
  // The drag of the testing interval: its start x (NoDrag when none) and the current corner.
  static constexpr int NoDrag = -1000;
  int drag_x0_ = NoDrag, drag_y0_ = 0, drag_x_ = 0, drag_y_ = 0;
  bool shown_ = false;
  bool busy_ = false;

  QLabel* event_text_;
  QPushButton *points_button_, *recalculate_, *all_button_, *info_button_;
  QComboBox* time_mode_;
  QSpinBox *interval_spin_, *span_spin_;
  QCheckBox* control_check_;
  prices::TurningPaintBox *curve_box_, *lower_box_, *interval_box_;
  QListWidget* details_;
  QLabel *lower_caption_, *verdict_, *offset_text_;
  QToolButton* price_chart_button_;
  QWidget* hover_panel_;
  QTimer* timer_;
};

// "Efficiency Test": the events view's form of the window.
class TSS_S8_QV : public EfficiencyTestWindow {
  Q_OBJECT
 public:
  TSS_S8_QV(const events::EventRecord& Event, const EfficiencyTestContext& Context, QWidget* parent = nullptr)
      : EfficiencyTestWindow(Event, Context, parent, TestForm::EventsView) {}
};

// "Efficiency Test for Astrological Event": the knowledge base's form of the window.
class TSS_S8 : public EfficiencyTestWindow {
  Q_OBJECT
 public:
  TSS_S8(const events::EventRecord& Event, const EfficiencyTestContext& Context, QWidget* parent = nullptr)
      : EfficiencyTestWindow(Event, Context, parent, TestForm::AstrologicalEvent) {}
};

// Opens the knowledge base's test window for Event (instantaneous or lasting) with Font.
TSS_S8* ShowEventEfficiencyTest(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                                const QFont& Font, QWidget* Parent);

// Opens another test window for Event with Font and shows it; the window frees itself when
// closed. The callers let only instantaneous events through.
TSS_S8_QV* ShowEfficiencyTest(const events::EventRecord& Event, const EfficiencyTestContext& Context,
                              const QFont& Font, QWidget* Parent);

// The events view recalculated: every open test window is closed (pending messages running
// after each), Open opens the new test, and the first test window found takes the place and size
// of the last one closed.
void ReopenEfficiencyTests(const std::function<void()>& Open);

}  // namespace eventtests
