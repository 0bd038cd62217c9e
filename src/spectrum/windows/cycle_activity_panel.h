#pragma once
// The analyzer's activity panel: how strong one extracted cycle was along the history (the
// "Cycles Activity Diagram", a colour band over the basic interval), the spectrum of that
// strength ("Spectrum for Cycles Activity (W Cycles)") with the cursor's period figure, and the W
// cycles picked from its peaks into the cycle box. Time metric only. The computation is
// spectrum/cycle_activity.h.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/corva_spectrum.h"
#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace spectrum {

class SpectrumAnalysis;
class SpectrumPaintBox;

// What the panel reads of the analyzer and what it tells it.
struct CycleActivityHooks {
  const SpectrumAnalysis* Analysis = nullptr;
  std::function<double()> Tick;
  // The analyzer's W-cycle periods (days), which the panel fills and clears.
  std::vector<double>* WCyclePeriods = nullptr;
  // The W cycles changed: the cycle box is rebuilt.
  std::function<void()> CycleBoxChanged;
  // The model's time axis between two moments (none: no axis).
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  // "Revealing Astro Cycles" for the activity shown (none: the button stays disabled).
  std::function<void()> RevealAstroCycles;
};

class CycleActivityPanel : public QWidget {
  Q_OBJECT
 public:
  CycleActivityPanel(const CycleActivityHooks& Hooks, QWidget* parent);

  // The period (days) whose activity is shown; 1e10 when none.
  double ActivityPeriod() const { return activity_period_; }
  const foundation::TCorvaDoubleList& ActivitySeries() const { return activity_; }
  const foundation::TCorvaDoubleList& ActivitySpectrumValues() const { return spectrum_; }
  // "Break" of a running activity computation.
  bool WBreak = false;

  // The diagram shown ("Show Activity Diagram" checked and the time metric) or hidden.
  void SetDiagramShown(bool Shown);
  // An extracted cycle of PeriodDays chosen: the spectrum box hidden, the activity computed.
  void ShowActivity(double PeriodDays);
  // No activity (a calculation, the window shown): the period missing, the lists empty, the
  // spectrum box hidden.
  void Reset();
  // "Claclucale Spectrum for Activity Diagram": the spectrum box shown and its 400 periods
  // computed.
  void ComputeActivitySpectrum();
  // A click at X of the spectrum box of width Width: the peak near it becomes a W cycle.
  void PickWCycle(int X, int Width);
  // The astro cycles' button enabled by what it needs.
  void UpdateTools();
  // "Ov.": the harmonics of each W cycle in the cycle box.
  int32_t WOvertones() const;
  // The W cycles' lines refilled.
  void RefreshWCycles();

  void PaintDiagram(QPainter& Canvas, int Width, int Height);
  void PaintSpectrum(QPainter& Canvas, int Width, int Height);
  void PaintFigure(QPainter& Canvas, int Width, int Height);
  // The spectrum's plot within a box of that size.
  static foundation::ScreenRect SpectrumPlot(int Width, int Height);

 private:
  void CursorAt(int X, int Width);
  bool TimeMetric() const;

  CycleActivityHooks hooks_;
  double activity_period_;
  double cursor_period_;
  foundation::TCorvaDoubleList activity_;
  foundation::TCorvaSpectrum input_;
  foundation::TCorvaDoubleList spectrum_;
  bool computing_ = false;

  QGroupBox* diagram_group_;        // GroupBox8
  SpectrumPaintBox* diagram_;       // PaintBox1
  QPushButton* compute_spectrum_;   // BitBtn13
  QPushButton* break_;              // BitBtn180
  QGroupBox* spectrum_group_;       // GroupBox6
  SpectrumPaintBox* spectrum_box_;  // PaintBox4A
  QPushButton* hide_;               // BitBtn18A
  QLabel* cursor_text_;             // Panel23
  QListWidget* w_cycles_;           // ListBox3
  QSpinBox* w_overtones_;           // SpinEdit9
  QToolButton* clear_;              // SpeedButton12
  QToolButton* astro_;              // SpeedButton13
  SpectrumPaintBox* figure_;        // FlickerFreePaintBox1
};

}  // namespace spectrum
