#pragma once
// "Wavelet Diagram": the Morlet transform of the analyzer's target as a time-period map, one
// layer per trial period and one column per bar, coloured by amplitude or phase, with the
// amplitude ridges, the analyzer's cycles, the price chart and a colour filter laid over it; a
// dragged rectangle and the zoom buttons choose the part shown, and the per-bar count of the
// phase peaks is written as text. The analyzer fills it and shows it; the computation is
// spectrum/wavelet.h.

#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "spectrum/wavelet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace spectrum {

// What the analyzer hands the diagram when it fills it.
struct WaveletInputs {
  // The target over grid bars 1..the last bar, with the moments of its ends and the bar step.
  std::vector<double> Series;
  double SeriesStart = 0, SeriesEnd = 0;
  double Tick = 0;
  // The analyzer's period frame ("Min=", "Max=", "d"/"y").
  int32_t MinTicks = 10;
  int32_t Max = 10;
  bool MaxInYears = false;
  // The moment's text, the time axis and the price chart over a time range.
  std::function<std::string(double T)> TimeText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawPrice;
  // The analyzer's cycles in days and the one chosen in its list (-1: none).
  std::function<std::vector<double>()> CycleDays;
  std::function<int()> SelectedCycle;
};

class TSS_S29N_Wavelet : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S29N_Wavelet(QWidget* parent = nullptr);

  // The analyzer's "Wavelet": the inputs taken, the calculation cleared, the view full.
  void Fill(WaveletInputs Inputs);

  // "Calculate" (the map), "Break", "Full Size", the text export.
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();
  void SpeedButton1Click();
  void UpdatePeriodRange();

  const WaveletMap& Map() const { return map_; }
  const WaveletView& View() const { return view_; }
  const WaveletFrame& Frame() const { return frame_; }
  bool Calculating() const { return calculating_; }
  double CursorPeriod() const { return cursor_period_; }

  // The diagram box's picture over Width x Height, and the chart rectangle of the last one.
  void PaintDiagram(QPainter& Canvas, int Width, int Height);
  void PaintCursorStrip(QPainter& Canvas, int Width, int Height);
  void PaintFilterBar(QPainter& Canvas, int Width, int Height);
  const foundation::ScreenRect& ChartRect() const { return chart_rect_; }

  void DiagramMouseMove(QPoint P, bool Dragging);
  void DiagramMouseDown(QPoint P);
  void DiagramMouseUp(QPoint P);
  void FilterBarClick(int X, int Width);
  // The drag's rectangle, for the box (empty when none).
  bool DragRect(QPoint& From, QPoint& To) const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void Zoom(WaveletZoom Z);
  void RepaintAll();
  void FrameChanged();
  double ViewPeriodMin() const;
  double ViewPeriodMax() const;
  int32_t BarAtX(int X) const;
  int32_t LayerAtY(int Y) const;

  WaveletInputs inputs_;
  WaveletFrame frame_;
  WaveletMap map_;
  WaveletView view_;
  foundation::ScreenRect chart_rect_{};
  double cursor_period_ = foundation::MissingValue;
  bool stop_requested_ = false;
  bool calculating_ = false;
  QPoint drag_start_{-10000, 0}, drag_end_{-10000, 0};

  QSpinBox* quality_;          // SpinEdit1
  QSpinBox* min_period_;       // SpinEdit2
  QSpinBox* max_period_;       // SpinEdit3
  QComboBox* max_unit_;        // ComboBox1
  QRadioButton* amplitude_;    // RadioButton1
  QRadioButton* phase_;        // RadioButton2
  QCheckBox* show_cycles_;     // CheckBox1
  QCheckBox* skeleton_;        // CheckBox2
  QCheckBox* price_chart_;     // CheckBox3
  QCheckBox* use_filter_;      // CheckBox4
  QPushButton* calculate_;     // BitBtn1
  QPushButton* break_;         // BitBtn3
  QPushButton* full_size_;     // BitBtn2
  QToolButton* export_;        // SpeedButton1
  QProgressBar* progress_;     // ProgressBar1
  QWidget* progress_panel_;    // Panel4
  QLabel* period_info_;        // Label4
  QLabel* time_info_;          // Label5
  QWidget* diagram_;           // PaintBox1
  QWidget* cursor_strip_;      // FlickerFreePaintBox1
  QWidget* filter_bar_;        // PaintBoxFilter
  QTimer* timer_;              // Timer1
};

class TSS_S29N1;
// The analyzer's "Wavelet": its diagram filled with the analyzer's target and period frame and
// shown (made with the analyzer on first use); null without a model.
TSS_S29N_Wavelet* ShowWaveletDiagram(TSS_S29N1& Analyzer);

}  // namespace spectrum
