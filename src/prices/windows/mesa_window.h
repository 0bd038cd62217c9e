#pragma once
// "Mesa Wavelet": the autoregressive projection of a price index beyond the training end, drawn
// by the main chart beside the price. The window fits the model of the chosen order to the
// newest index values at or before the training end and shows why a fit gave no projection.
// Several windows may be open at once; each has its serve panel on the main window.

#include <QIcon>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/message_codes.h"
#include "foundation/windows/predictor_form.h"
#include "prices/index_definition.h"
#include "prices/mesa_projection.h"
#include "prices/windows/index_selector_frame.h"
#include "prices/work_column.h"

class QFont;
class QLabel;
class QSpinBox;

namespace prices {

class TTime_Set;


// What the main window hands the window besides the series and the profile.
struct MesaChartLinks {
  // The chart's viewed range (moments), read at each drawing; both must outlive the window.
  const double* ViewStart = nullptr;
  const double* ViewEnd = nullptr;
  // The main chart, drawn anew after each fit by RepaintChart (the chart keeps a cached picture
  // that a plain update only shows again); without RepaintChart Chart is only updated.
  QPointer<QWidget> Chart;
  std::function<void()> RepaintChart;
  // The parent of the serve panel.
  QPointer<QWidget> PanelBox;
  // The pictures of the panel's first (show the window) and second (strip) buttons.
  QIcon ShowIcon, StripIcon;
  // True for a future moment (universal time) the trading calendar marks non-trading; empty
  // when future moments are not filtered.
  std::function<bool(double T)> IsNonTradingMoment;
  // The filtered-wave window the index frame opens; none while the model lends none.
  ZigzagEditor Zigzag;
};

class TMM_Mesa : public foundation::TPredictorForm {
  Q_OBJECT
 public:
  // Series and Profile (the main window's) outlive the window.
  TMM_Mesa(TTime_Set& Series, const foundation::TPredictorProfile& Profile, MesaChartLinks Links,
           QWidget* parent = nullptr);
  ~TMM_Mesa() override;

  // The panel on the links' panel box: its first button shows the window, its second (down at
  // first) and its "Use" box repaint the main charts.
  void CreateServePanel();

  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t Flag) override;
  bool IsUsed() override;
  foundation::TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override;
  int32_t ProjectionColor() override { return colour_; }
  void SetProjectionColor(int32_t Colour);

  // foundation::MsgMesaIndexChanged (from the frame of any MESA window) fits; MsgPredictorCommand 101
  // closes, any other code fits.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // Fits the model to the frame's index at the current order and repaints the main chart.
  void Fit();
  // The index the frame shows.
  const IndexDefinition& Definition() const { return definition_; }

  // Value s - 1 belongs to bar TrainingEndBar() + s.
  const std::vector<double>& Projection() const { return projection_; }
  // Element k is the moment of bar k + 1: the bars, then the future steps up to the model's end.
  const std::vector<double>& TimeTable() const { return times_; }
  int32_t TrainingEndBar() const { return training_end_; }
  MesaFitResult LastResult() const { return result_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildTimeTable();
  void RepaintCharts();

  TTime_Set& series_;
  const foundation::TPredictorProfile& profile_;
  MesaChartLinks links_;
  int32_t colour_ = 0x0000FF;
  bool shown_ = false;

  IndexDefinition definition_ = DefaultIndexDefinition();
  TTempArray index_;
  std::vector<double> projection_, times_;
  int32_t training_end_ = -1;
  MesaFitResult result_ = MesaFitResult::NoTrainingEnd;

  TFrame_Stock_Index* frame_;
  QSpinBox* order_;
  QLabel* info_;
  QPointer<foundation::TEEServePanel> panel_;
};

// Creates a window with Font and the least used projection colour, places its serve panel,
// shows it and tells the main window to stack the panels and repaint. The window frees itself
// when closed.
TMM_Mesa* ShowMesaProjection(TTime_Set& Series, const foundation::TPredictorProfile& Profile,
                             MesaChartLinks Links, const QFont& Font, QWidget* parent = nullptr);

}  // namespace prices
