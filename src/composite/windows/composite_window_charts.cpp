// The composite window's pictures: the diagram and the time chart with their mouse, the span
// buttons, the saved pictures, the colour legend, the index editor, the report options and the
// spectrum viewer's answers.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "composite/span_zoom.h"
#include "composite/windows/colour_legend_window.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/paint_box.h"
#include "composite/windows/picture_attributes_dialog.h"
#include "composite/windows/price_index_dialog.h"
#include "composite/windows/report_options_dialog.h"
#include "foundation/corva_spectrum.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"
#include "platform/jpeg_writer.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"

namespace composite {

using foundation::IsMissing;
using foundation::MissingValue;
using foundation::ScreenRect;

namespace {

// Right and Bottom are exclusive: {0, 3, 100, 53} becomes a rectangle 100 wide and 50 high at (0,
// 3).
QRect ToQRect(const ScreenRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// The report options' picture quality (the JPEG quality of the composite's pictures).
int PictureQuality(const TSS_S22_AddSum* Options) {
  // Without report options, or without their scroll bar, the quality is 80.
  if (!Options) return 80;
  const auto* bar = Options->findChild<QScrollBar*>("ScrollBar1");
  return bar ? bar->value() : 80;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The diagram

DiagramOutput TSS_S22_New::DrawComposite(QPainter& Canvas, const ScreenRect& Rect, bool WithZones, bool Fill) {
  static const CompositeColors default_colours;
  // The term and its settings come from the last calculation, while the display switches below are
  // read live from the check boxes. Toggling a view option therefore needs only a repaint, but a
  // changed selector does not show until the next calculation.
  const CompositeOptions& o = computed_;
  DiagramInput in;
  in.Analysis = &analysis_;
  in.Options = &o;
  in.Model = context_.Model;
  in.Glyphs = context_.Glyphs;
  in.Colors = context_.Colors ? context_.Colors : &default_colours;
  in.Clicked = context_.Clicked;
  in.Draw = context_.Draw;
  in.WithZones = WithZones;
  in.Fill = Fill;
  in.Summary = summary_->isChecked();
  in.ColoredStyle = colored_->isChecked();
  // A disabled check box counts as off even when it is still ticked.
  in.ShowSplit = split_->isChecked() && split_->isEnabled();
  in.ZonesEnabled = zones_calculate_->isChecked() && zones_calculate_->isEnabled();
  in.RandomTest = random_test_->isChecked();
  in.Points = points_->isChecked();
  in.Zones = zones_->isChecked();
  if (!context_.Glyphs) return {};
  // The output is returned and not stored in last_diagram_, so drawing a saved picture leaves the
  // plot rectangle used by the mouse alone.
  return DrawCompositeDiagram(Canvas, Rect, in);
}

void TSS_S22_New::DiagramMouseMove(int X, int Width, int Height) {
  if (!analysis_.CoordinatesAvailable) return;
  // Until a diagram with a plot of positive width has been recorded, the frame is derived from the
  // widget's size instead.
  const ScreenRect plot = last_diagram_.Plot.Right > last_diagram_.Plot.Left
                              ? last_diagram_.Plot
                              : foundation::TDistribution::PlotFrame({0, 0, Width, Height});
  // Maps the pixel column linearly to the axis: with a range of 0 to 360 and a plot from 50 to
  // 410, X = 230 gives 180.
  const double v = static_cast<double>(
      foundation::LinearInterp(analysis_.RangeMin, analysis_.RangeMax, plot.Left, plot.Right, X));
  value_panel_->setText(QString::fromStdString(analysis_.AxisValueText(v, computed_, true)));
}

bool TSS_S22_New::SaveDiagramJpeg(const std::string& FileName, int Width, int Height) {
  // Each side is kept at one pixel or more, because a QImage of zero size is null and cannot be
  // painted on.
  QImage image(std::max(1, Width - 1), std::max(1, Height - 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  DrawComposite(p, {0, 3, image.width(), image.height()}, false, false);
  // The painter must let go of the image before it is encoded.
  p.end();
  return platform::SaveJpeg(image, FileName, PictureQuality(report_options_));
}

void TSS_S22_New::SpeedButton14Click() {
  PictureSettings settings = context_.Picture ? *context_.Picture : PictureSettings{};
  const std::optional<PictureAttributes> chosen = EditPictureAttributes(this, {"", settings}, true);
  if (!chosen) return;
  // Stored before a file is chosen, so cancelling the save dialog still keeps the new picture
  // settings.
  if (context_.Picture) *context_.Picture = chosen->Picture;
  const PictureSettings& s = chosen->Picture;
  QImage image(s.PictureWidth, s.PictureHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  // The banner goes on first and the diagram is drawn over it with Fill off, so that the diagram's
  // background does not cover it.
  if (context_.Banner) context_.Banner(p, image.rect(), colored_->isChecked() ? 2 : 1);
  DrawComposite(p, {0, 3, image.width(), image.height()}, true, false);
  p.end();
  const std::optional<std::string> file =
      platform::SaveFileName("Save Picture", foundation::ProgramFolder(), "JPEG Image File (*.jpg)");
  if (!file || file->empty()) return;
  std::filesystem::path path(*file);
  // Whatever extension was typed is replaced: both "chart" and "chart.png" are saved as
  // "chart.jpg".
  path.replace_extension(".jpg");
  std::string error;
  if (!platform::SaveJpeg(image, path.string(), PictureQuality(report_options_), &error))
    platform::ShowMessage(error);
}

// ---------------------------------------------------------------------------------------------
// The time chart

void TSS_S22_New::DrawTimeChart(QPainter& Canvas, const ScreenRect& Rect, bool WithProfile) {
  if (!context_.Model) return;
  Canvas.fillRect(ToQRect(Rect), Qt::white);
  TimeChartInput in;
  in.Analysis = &analysis_;
  in.Model = context_.Model;
  in.Profile = context_.Profile;
  in.Draw = context_.Draw;
  in.Clicked = context_.Clicked;
  in.WithProfile = WithProfile;
  in.ShowBuySell = show_buy_sell_->isChecked();
  in.DrawIndex = draw_index_->isChecked();
  in.DrawTarget = draw_target_->isChecked();
  in.PenWidth = pen_width_->value();
  DrawCompositeTimeChart(Canvas, Rect, in);
}

int32_t TSS_S22_New::BarOfX(int X, int Width) const {
  // The inverse use of the mapping: pixels 0 to Width are the source and the bars in view the
  // target. With bars 101 to 301 in a width of 400, X = 100 gives bar 151. X outside the chart can
  // give a bar outside the view, so callers must clip.
  return foundation::ValueToPixel(analysis_.ViewFirstBar, analysis_.ViewLastBar, 0, Width, X);
}

void TSS_S22_New::TimeChartMouseDown(int X, int Y) {
  // Start and current point begin equal, so a press without movement has zero length. A drag_x0_
  // of -1000 means that no drag is running.
  drag_x0_ = drag_x_ = X;
  drag_y0_ = drag_y_ = Y;
}

void TSS_S22_New::TimeChartMouseMove(int X, int Y, int Width) {
  if (!context_.Model) return;
  if (drag_x0_ != -1000) {
    drag_x_ = X;
    drag_y_ = Y;
  }
  models::TFindDynamic& m = *context_.Model;
  // Interpolates between the times of the first and last bar in view, so the moment can fall
  // between two bars.
  const double t = static_cast<double>(
      foundation::LinearInterp(m.BarTime(analysis_.ViewFirstBar), m.BarTime(analysis_.ViewLastBar), 0, Width, X));
  if (context_.PointerMoment) *context_.PointerMoment = t;
  if (context_.Draw) pointer_time_->setText(QString::fromStdString(m.TimeToText(t, false, false, true, *texts_)));
  // Sent only after the shared moment is stored, so that receivers read the new value.
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
}

void TSS_S22_New::TimeChartMouseUp(int X, int Y, int Width) {
  if (!context_.Model) return;
  models::TFindDynamic& m = *context_.Model;
  drag_x_ = X;
  drag_y_ = Y;
  const int32_t n = m.DynBarCount();
  // Only the horizontal distance decides: a movement of 4 pixels is still a click, 5 is a drag.
  const bool click = std::abs(drag_x_ - drag_x0_) < 5;
  int32_t p = BarOfX(std::min(drag_x0_, drag_x_), Width), q = BarOfX(std::max(drag_x0_, drag_x_), Width);
  // The drag may run in either direction or past the chart's edge; the bars are ordered above and
  // clipped here to 1..n.
  p = std::max(1, p);
  q = std::min(n, q);
  if (modes_[0]->isChecked()) {  // the pointer
    if (context_.Clicked && m.PositionsValid)
      MarkClickedOnChart(*context_.Clicked, m, analysis_.ViewFirstBar, analysis_.ViewLastBar, X, Width, click, p, q);
  } else if (q - p > 1) {
    // Mode 1 sets the view, mode 2 the test bars and mode 3 both. A drag from bar 10 to 11 is too
    // short and changes nothing; 10 to 12 is accepted.
    if (modes_[1]->isChecked() || modes_[3]->isChecked()) {
      analysis_.ViewFirstBar = p;
      analysis_.ViewLastBar = q;
    }
    if (modes_[2]->isChecked() || modes_[3]->isChecked()) {
      analysis_.TestFirstBar = p;
      analysis_.TestLastBar = q;
      BuySellTest();
    }
    time_chart_->update();
    span_strip_->update();
  }
  drag_x0_ = -1000;
  const int interval = interval_->currentIndex();
  // Runs after every release, in pointer mode too, since the release may just have moved the marks
  // or the test bars. The other intervals are not recomputed here.
  if (interval == IntervalS || interval == IntervalDollar) {
    analysis_.IntervalCorrelation(Options());
    ShowCorrelation();
  }
}

void TSS_S22_New::SpanButtonClick(int Button) {
  if (!context_.Model) return;
  // Any code other than 7 to 10 is taken as Back.
  const SpanButton b = Button == 8 ? SpanButton::Whole : Button == 7 ? SpanButton::Out
                     : Button == 9 ? SpanButton::In : Button == 10 ? SpanButton::Forward : SpanButton::Back;
  // MoveSpan changes the two view bars in place within 1 to the bar count; when it reports no
  // move, the repaint is skipped.
  if (!MoveSpan(b, TimeChartSpans, 1, context_.Model->DynBarCount(), analysis_.ViewFirstBar, analysis_.ViewLastBar))
    return;
  time_chart_->update();
  span_strip_->update();
}

void TSS_S22_New::SpeedButton12Click() {
  SaveChartPicture(this, context_.PictureOutput, 1000, 1000, [this](QPainter& P, const QRect& R) {
    // QRect::right() is left + width - 1, so the exclusive edge is built from the width: a picture
    // 1000 wide from 0 ends at 1000, not 999.
    DrawTimeChart(P, {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}, false);
  });
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void TSS_S22_New::BitBtn5Click() {
  if (!context_.Colors) return;
  // The legend receives pointers to the window's own diagram and distributions, not copies, so
  // these must stay alive while it uses them.
  LegendTargets targets;
  targets.LegendPaintBox = diagram_;
  targets.DiagramDistribution = &analysis_.CompositeDistribution;
  targets.ZoneDistributionA = &analysis_.PlusZoneDistribution;
  targets.ZoneDistributionB = &analysis_.MinusZoneDistribution;
  ShowColourLegend(this, *context_.Colors, targets);
}

void TSS_S22_New::BitBtn9Click() {
  const std::optional<prices::IndexDefinition> chosen = ShowPriceIndexDialog(this, analysed_index_, context_.Zigzag);
  if (chosen) {
    SetAnalysedIndex(*chosen);
    // The target method follows the kind of index, and must be set before Recalculate, which reads
    // the controls.
    algorithm_->setCurrentIndex(prices::IndexIsOscillatorKind(*chosen) ? TargetSimpleIndex : TargetAutoAdjust);
    // Lets pending events, such as repaints after the dialog, run before the calculation starts.
    platform::ProcessMessages();
    Recalculate(true);
  }
  // Also reached on cancel, when the unchanged index is put through the setter again.
  SetAnalysedIndex(analysed_index_);
}

// ---------------------------------------------------------------------------------------------
// The spectrum viewer

void TSS_S22_New::ShowSpectrumViewer() {
  // The QPointer turns null when the viewer is destroyed, so a new one is made then; otherwise the
  // existing viewer and its settings are reused.
  if (!spectrum_window_) spectrum_window_ = new TSS_S22_New_Spectrum(this, this);
  spectrum_window_->show();
  spectrum_window_->raise();
}

void TSS_S22_New::AnswerSpectrum(int Request) {
  if (!spectrum_window_ || !context_.Model) return;
  TSS_S22_New_Spectrum& w = *spectrum_window_;
  if (Request != 0) {  // a click marks a frequency: the viewer shows it
    w.Plot()->update();
    return;
  }
  // The amplitude spectrum of the projection over the grid, from the longest period to the
  // shortest, Quality frequencies.
  models::TFindDynamic& m = *context_.Model;
  const int32_t n = m.DynBarCount();
  // The mean bar spacing in days, as n bars have n - 1 gaps: 101 bars over 150 days give 1.5. A
  // single bar falls back to 1 to avoid dividing by zero.
  const double step_days = n > 1 ? (m.EndTime - m.StartTime) / (n - 1) / foundation::OneDay : 1;
  // The two period limits may be entered in either order.
  const double lo_days = std::min(w.MinDays(), w.MaxDays()), hi_days = std::max(w.MinDays(), w.MaxDays());
  // At least 10 frequencies, which also keeps count - 1 above zero in the interpolation below.
  const int32_t count = std::max(10, w.Quality());
  foundation::TCorvaSpectrum series;
  for (int32_t i = 1; i <= n; ++i) series.Add(analysis_.CompositeCurve->GetValue(i));
  w.Spectrum.Clear();
  // Frequencies are in cycles per day, so the longest period gives the lowest: 10 to 100 days
  // become 0.01 to 0.1.
  w.FrequencyLow = 1 / hi_days;
  w.FrequencyHigh = 1 / lo_days;
  for (int32_t k = 0; k < count; ++k) {
    // The steps are even in frequency, not in period: from 0.01 to 0.1 with 10 points, k = 3 gives
    // 0.04, a period of 25 days.
    const double f = static_cast<double>(foundation::LinearInterp(w.FrequencyLow, w.FrequencyHigh, 0, count - 1, k));
    // The argument is the phase advance per bar in degrees: 0.04 cycles per day at 1.5 days per
    // bar give 21.6.
    w.Spectrum.Add(series.Spectrum_Simple_Fourie(360 * f * step_days));
  }
  // Shows the whole new spectrum, since an earlier index span may not fit the new count.
  w.FirstIndex = 0;
  w.LastIndex = count - 1;
  w.Plot()->update();
}

}  // namespace composite
