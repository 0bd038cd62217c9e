// The main window's chart: painting, the mouse, the viewed interval and the learning-bound
// cursor, the price data commands and the chart's output.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "astro/swiss_ephemeris.h"
#include "events/event_kinds.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/windows/show_failure.h"
#include "mainwin/grid_sizing.h"
#include "mainwin/index_defaults_file.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/indicator_properties_window.h"
#include "platform/clipboard.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "events/event_text.h"
#include "events/logical_model.h"
#include "models/find_dynamic.h"
#include "prices/price_series.h"

namespace mainwin {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

// The busy cursor while the price events prepare their distributions.
class BusyCursor final : public prices::PriceEventsBusy {
 public:
  void Start() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
  void Stop() override { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Painting

MainChartResult TForm1::DrawChart(QPainter& Canvas, const foundation::ScreenRect& Rect) {
  MainChartInputs in;
  in.Model = in_.Model;
  in.Profile = profile_.get();
  in.Bars = viewed_;
  in.ViewStart = view_start_;
  in.ViewEnd = view_end_;
  in.VolumeRectPart = in_.PriceSettings->Volume_Rect_Part;
  in.PriceChartShown = in_.Settings->PriceChartShown;
  in.ColumnDrawStyle = in_.Settings->ColumnDrawStyle;
  in.TimeGrid = in_.ProfileOptions->TimeGridOption != 0;
  const auto checked = [this](const char* name) {
    const auto* box = static_cast<QCheckBox*>(controls_.at(name));
    return box->isChecked() && box->isEnabled();
  };
  EventRowsInputs& rows = in.Rows;
  rows.Grid = in_.Grid;
  rows.Events = in_.EventsModel;
  rows.Options = in_.EventOptions;
  rows.Labels = &event_labels_;
  rows.Formula = formula_edit_->text().toStdString();
  rows.EventsShown = events_view_mode_ == 2 && events_calculated_ && in_.EventOptions;
  rows.Calculated = in_.Model->Calculated();
  rows.AllItems = checked("CheckBox3");
  rows.Price = checked("CheckBox2");
  rows.SeriesStyle = in_.Settings->EventSeriesStyle;
  if (pages_->currentIndex() == 0) return DrawMainChart(Canvas, Rect, in);
  return DrawEventsView(Canvas, Rect, in);
}

void TForm1::RepaintChart() {
  paint_box_->Invalidate();
  interval_bar_->update();
}

void TForm1::ChartChanged() {
  RepaintChart();
  ShowStatusPanel(3, QString());
}

void TForm1::RefreshPricePointerRange() {
  readout_on_ = pages_->currentIndex() == 0 && entries_["PricePointer1"]->isChecked() &&
                last_paint_.PriceMax > last_paint_.PriceMin;
  if (!readout_on_) price_pointer_->hide();
}

// ---------------------------------------------------------------------------------------------
// The viewed interval

void TForm1::SetWholeView() {
  viewed_ = MaximizeView(in_.Model->GridCount());
  view_start_ = in_.Model->GridStart();
  view_end_ = in_.Model->GridEnd();
}

void TForm1::ApplyView(const ViewedBars& Next, bool Push) {
  if (Push) zoom_.PushInterval(viewed_.First, viewed_.Last);
  viewed_ = Next;
  view_start_ = in_.Model->BarTime(viewed_.First);
  view_end_ = in_.Model->BarTime(viewed_.Last);
  ChartChanged();
  Timer1Timer();
}

void TForm1::SpeedButton8Click() { ApplyView(MaximizeView(in_.Model->GridCount()), true); }

void TForm1::SpeedButton7Action() {
  if (const auto next = ExpandView(viewed_, in_.Model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton9Click() {
  if (const auto next = NarrowView(viewed_, in_.Model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton10Click() {
  if (const auto next = ShiftViewRight(viewed_, in_.Model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButton11Click() {
  if (const auto next = ShiftViewLeft(viewed_, in_.Model->GridCount())) ApplyView(*next, true);
}

void TForm1::SpeedButtonUnDoClick() {
  ViewedBars previous;
  if (!zoom_.PopInterval(previous.First, previous.Last)) return;
  ApplyView(previous, false);
}

void TForm1::SetCursorMode(uint8_t Mode) {
  cursor_mode_ = Mode;
  static_cast<QToolButton*>(controls_["SpeedButton5"])->setChecked(Mode == CursorPointer);
  static_cast<QToolButton*>(controls_["SpeedButton6"])->setChecked(Mode == CursorMagnify);
  static_cast<QToolButton*>(controls_["SpeedButton100"])->setChecked(Mode == CursorLearningBound);
  Timer1Timer();
}

void TForm1::ClearChartMouseHooks() {
  if (foundation::ChartMouseWindow == hook_window_.data()) foundation::ChartMouseWindow = nullptr;
  hook_window_ = nullptr;
  if (cursor_mode_ == CursorLineWindow) cursor_mode_ = CursorPointer;
}

// ---------------------------------------------------------------------------------------------
// The learning-bound cursor

void TForm1::ShowLbcText() {
  if (!profile_ || IsMissing(profile_->TrainingEnd())) return;
  ShowStatusPanel(1, "LBC: " + QString::fromStdString(in_.Model->TimeToText(
                                   profile_->TrainingEnd(), false, false, false)));
}

void TForm1::SpeedButton16Click() {
  if (!profile_) return;
  profile_->UseAllForTraining();
  ShowLbcText();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
}

void TForm1::SpeedButton15Click() {
  if (!profile_) return;
  // At the last price moment there is no point ahead to go to.
  const double last = in_.Model->Prices().Count() > 0 ? in_.Model->Prices().TimeMax : MissingValue;
  if (IsMissing(last) || IsMissing(profile_->TrainingEnd()) || profile_->TrainingEnd() >= last)
    return;
  if (!profile_->ShiftTrainingEnd(1)) return;
  ShowLbcText();
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
}

// ---------------------------------------------------------------------------------------------
// The chart's mouse

double TForm1::MomentAt(int32_t X) const {
  const foundation::ScreenRect& a = last_paint_.PriceArea;
  return static_cast<double>(foundation::LinearInterp(view_start_, view_end_, a.Left, a.Right, X));
}

int32_t TForm1::BarAt(int32_t X) const {
  const foundation::ScreenRect& a = last_paint_.PriceArea;
  return foundation::ValueToPixel(viewed_.First, viewed_.Last, a.Left, a.Right, X);
}

void TForm1::PaintBoxMMouseDown(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  last_press_ = p;
  press_shift_ = e->modifiers();
  // A legend item opens the properties of its column.
  if (const prices::TActive_Rect* item = LegendItemAt(last_paint_.Legend, p.x(), p.y())) {
    prices::TTime_Set& series = in_.Model->Prices();
    const int column = item->Column;
    if (EditIndicatorProperties(this, series, column, in_.PriceSettings->Volume_Rect_Part,
                                [this] { RepaintChart(); }))
      series.ClearColumn(column);
    foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
    foundation::BroadcastToForms(foundation::MsgIndexesChanged, 0, 0);
    return;
  }
  drag_start_ = drag_current_ = p;
  if (hook_window_) hook_window_->ChartMouseDown(p.x(), p.y(), e->button(), e->modifiers());
  drag_start_moment_ = MomentAt(p.x());
  drag_span_ = view_end_ - view_start_;
  paint_box_->setCursor(Qt::ClosedHandCursor);
  platform::ProcessMessages();
  band_drawn_ = false;
}

void TForm1::PaintBoxMMouseMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int32_t X = p.x(), Y = p.y();
  const Qt::MouseButtons buttons = e->buttons();
  last_shift_ = e->modifiers();
  ChartPointer& pointer = *in_.Pointer;
  const foundation::ScreenRect& area = last_paint_.PriceArea;
  pointer.PointerPrice = PriceAtRow(area, Y, last_paint_.PriceMin, last_paint_.PriceMax);

  const bool lbcSet = profile_ && !IsMissing(profile_->TrainingEnd());
  if (lbcSet && in_.Model->Calculated()) {
    paint_box_->MoveCross(in_.Settings->UseCrossHair, X, Y, area);
    if (readout_on_) {
      price_pointer_->setText(IsMissing(pointer.PointerPrice)
                                  ? QString()
                                  : QString::fromStdString(foundation::RealToTextFmt(pointer.PointerPrice)));
      price_pointer_->setStyleSheet(buttons & (Qt::LeftButton | Qt::RightButton)
                                        ? "background: red;"
                                        : "background: yellow;");
      price_pointer_->adjustSize();
      price_pointer_->move(1, Y);
      price_pointer_->setVisible(!price_pointer_->text().isEmpty());
    }
  }
  if (drag_start_.x() == NoDrag)
    paint_box_->setCursor(LegendItemAt(last_paint_.Legend, X, Y) ? Qt::PointingHandCursor
                                                                  : Qt::CrossCursor);
  last_pointer_x_ = X;

  const bool dragging = drag_start_.x() != NoDrag;
  if (dragging) {
    if (buttons & (Qt::LeftButton | Qt::RightButton)) {
      if (cursor_mode_ == CursorMagnify || (buttons & Qt::RightButton)) {
        drag_current_ = p;
        paint_box_->SetBand(QRect(drag_start_, drag_current_).normalized());
        band_drawn_ = true;
      }
    } else {
      drag_start_.setX(NoDrag);
      band_drawn_ = false;
      paint_box_->SetBand(std::nullopt);
    }
  }

  pointer.PointerMoment = MomentAt(X);
  if (drag_start_.x() != NoDrag && (buttons & Qt::RightButton) &&
      (pointer.PointerMoment < view_start_ || Y > paint_box_->height() - 21 || Y <= 10)) {
    PaintBoxMMouseUp(X, Y, Qt::RightButton, e->modifiers());
    return;
  }

  ModelObject& model = *in_.Model;
  const prices::TTime_Set& series = model.Prices();
  if (!IsMissing(pointer.PointerMoment)) {
    const double lbc = profile_ ? profile_->TrainingEnd() : MissingValue;
    const double last = series.Count() > 0 ? series.TimeMax : MissingValue;
    const PointerZone zone = ZoneOfMoment(pointer.PointerMoment, lbc, last);
    SetStatusColor(ZoneColor(zone));
    ShowStatusPanel(0, QString::fromStdString(model.TimeToText(pointer.PointerMoment, false, true,
                                                               false) +
                                              ZoneSuffix(zone)));
    if (!IsMissing(lbc)) ShowLbcText();
    if (!IsMissing(last))
      ShowStatusPanel(2, "Last Price: " +
                             QString::fromStdString(model.TimeToText(last, false, false, false)));
  }
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);

  if (cursor_mode_ == CursorPointer && drag_start_.x() != NoDrag &&
      !IsMissing(drag_start_moment_) && X != drag_start_.x() && !band_drawn_ &&
      area.Right > area.Left) {
    const double s = drag_span_, t0 = drag_start_moment_;
    const double width = area.Right - area.Left;
    const double start = t0 - s * (X - area.Left) / width;
    const double end = t0 + s * (area.Right - X) / width;
    if (start >= model.GridStart() && end <= model.GridEnd()) {
      const int32_t first = model.TimeToBar(start), last = model.TimeToBar(end);
      if (first > 0 && last > 0) {
        viewed_ = {first, last};
        view_start_ = model.BarTime(first);
        view_end_ = model.BarTime(last);
        RepaintChart();
        ShowStatusPanel(3, QString());
      }
    }
  }
  if (hook_window_) hook_window_->ChartMouseMove(X, Y, buttons, e->modifiers());
}

void TForm1::PaintBoxMMouseUp(int32_t X, int32_t Y, Qt::MouseButton Button,
                              Qt::KeyboardModifiers Shift) {
  if (drag_start_.x() == NoDrag) return;
  drag_current_ = QPoint(X, Y);
  drag_start_moment_ = MissingValue;
  paint_box_->setCursor(Qt::CrossCursor);
  ModelObject& model = *in_.Model;
  const int32_t n = model.GridCount();
  TClickedMoment& clicked = in_.Pointer->ClickedMoment;

  if (cursor_mode_ == CursorPointer) {
    if (std::abs(X - drag_start_.x()) < 5) {
      if (model.Calculated()) {
        clicked.Time = MomentAt(X);
        clicked.Bar = model.TimeToNearestBar(clicked.Time);
        foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
      }
    } else {
      clicked.Time = MissingValue;
      clicked.Bar = -1;
      clicked.FirstBar = BarAt(drag_start_.x());
      clicked.LastBar = BarAt(X);
      if (clicked.FirstBar > clicked.LastBar) std::swap(clicked.FirstBar, clicked.LastBar);
      clicked.FirstBar = std::max(clicked.FirstBar, 1);
      clicked.LastBar = std::min(clicked.LastBar, n);
      if (model.Calculated()) foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
      if (Button == Qt::RightButton) paint_box_->SetBand(std::nullopt);
    }
  }
  if (cursor_mode_ == CursorMagnify || band_drawn_) {
    paint_box_->SetBand(std::nullopt);
    if (const auto next = ZoomView(BarAt(drag_start_.x()), BarAt(X), n)) ApplyView(*next, true);
  }
  if (cursor_mode_ == CursorLearningBound && profile_) {
    const prices::TTime_Set& series = model.Prices();
    if (series.Count() > 0) {
      const double t = std::clamp(MomentAt(drag_start_.x()), series.TimeMin, series.TimeMax);
      profile_->SetTrainingEnd(t);
      foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                   foundation::LearningIntervalMoved, 0);
    }
  }
  if (hook_window_) hook_window_->ChartMouseUp(X, Y, Button, Shift);
  drag_start_.setX(NoDrag);
  band_drawn_ = false;
  paint_box_->SetBand(std::nullopt);
  RepaintChart();
}

void TForm1::EndRightDragOutside(Qt::MouseButtons, Qt::KeyboardModifiers Shift, int32_t Y) {
  PaintBoxMMouseUp(paint_box_->width() - 1, Y, Qt::RightButton, Shift);
}

void TForm1::PaintBoxMDblClick() {
  drag_start_.setX(NoDrag);
  band_drawn_ = false;
  paint_box_->SetBand(std::nullopt);
  const foundation::ScreenRect& area = last_paint_.PriceArea;
  const int32_t a = foundation::ValueToPixel(area.Left, area.Right, 0, 1, 0.33);
  const int32_t b = foundation::ValueToPixel(area.Left, area.Right, 0, 1, 0.66);
  if (last_press_.x() < a || last_press_.x() > b) return;
  if (press_shift_ & (Qt::ShiftModifier | Qt::ControlModifier))
    SpeedButton7Action();
  else
    SpeedButton9Click();
}

// ---------------------------------------------------------------------------------------------
// Price data

bool TForm1::AskCloseStrategies() {
  if (ServePanelBox()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
    return true;
  if (platform::MessageBox(CloseStrategiesQuestion, "", platform::PromptButtons::YesNo) !=
      platform::PromptAnswer::Yes)
    return false;
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  return true;
}

void TForm1::CloseModuleWindows() {
  ClearChartMouseHooks();
  zoom_.Clear();
  Timer1Timer();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCloseAll, 0);
}

void TForm1::LoadDefaultIndexes() {
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  ModelObject& model = *in_.Model;
  prices::TTime_Set& series = model.Prices();
  mainwin::LoadDefaultIndexes(StockIndexDefaultsFile(), series);
  series.ComputeRanges();
  const foundation::ChartRecord& event = (*in_.Charts)[foundation::ChartEvent];
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));
  series.SeriesZone = foundation::ChartZone(event);
  PreparePriceEvents();
  pages_->setCurrentIndex(0);
  SelectPageItem(0);
}

void TForm1::PreparePriceEvents() {
  if (!in_.PriceEvents) return;
  BusyCursor busy;
  in_.PriceEvents->Prepare(&busy);
}

void TForm1::OpenPriceHistory(bool ToolbarForm) {
  if (!AskCloseStrategies()) return;
  ModelObject& model = *in_.Model;
  prices::TTime_Set& series = model.Prices();
  if (in_.OpenDialog && in_.OpenDialog(this, model)) {
    const int32_t previous = model.GridCount();
    const GridSize size =
        SizeGrid(model.GridEnd() - model.GridStart(), series.Tick, series.Count(), ToolbarForm,
                 [&model](double step) { return model.NextFinerBarSize(step); });
    series.Tick = size.Tick;
    setEnabled(false);
    if (const foundation::Outcome allocated = model.AllocateBars(size.Count, model.UserObjectCount());
        !allocated) {
      foundation::ShowFailure(allocated);
      model.AllocateBars(previous, model.UserObjectCount());
    }
    setEnabled(true);
    activateWindow();
    model.SelectObjects(true, false);
    model.ClearCalculated();
  }
  LoadDefaultIndexes();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  if (!ToolbarForm) RepaintChart();
  CloseModuleWindows();
  QDir::setCurrent(QString::fromStdString(foundation::ProgramFolder()));
  SetWholeView();
  if (profile_) profile_->SetTrainingPercent(85);
  RepaintChart();
  if (ToolbarForm) ShowMemoryStatus();
  Timer1Timer();
}

void TForm1::BitBtn5Click() {
  foundation::ShowFailureBox(SaveDefaultIndexes(StockIndexDefaultsFile(), in_.Model->Prices()));
}

void TForm1::ResetEventsView() {
  events_calculated_ = false;
  events_view_mode_ = 0;
  for (std::string& label : event_labels_) label.clear();
  controls_["CheckBox2"]->setEnabled(in_.Model->Calculated() && in_.Model->Prices().Loaded);
}

void TForm1::BitBtn1Click() {
  calculation_cancelled_ = false;
  CloseModuleWindows();
  ModelObject& model = *in_.Model;
  prices::TTime_Set& series = model.Prices();
  const foundation::ChartRecord& event = (*in_.Charts)[foundation::ChartEvent];
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));
  series.SeriesZone = foundation::ChartZone(event);
  RefreshChart1Aspects();
  model.SelectObjects(in_.ObjectUse && in_.ObjectUse->UseAsteroids,
                      in_.ObjectUse && in_.ObjectUse->UseEclipsePoints);
  model.ComputePositions(calculation_cancelled_, in_.Settings->UsePlanetaryHours);
  if (calculation_cancelled_) return;
  events_view_mode_ = 2;
  const bool loaded = series.Loaded && series.Count() > 0;
  for (int32_t i = 1; i <= model.GridCount(); ++i)
    model.SetBarPrice(i, loaded ? series.ValueAt(prices::ColClose, model.BarTime(i)) : MissingValue);
  ResetEventsView();
  RepaintChart();
  Timer1Timer();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 2, 0);
}

void TForm1::FillEventLines() {
  std::vector<std::string> lines;
  in_.EventsModel->ToStrings(lines, true, in_.EventTexts());
  events_combo_->clear();
  for (const std::string& line : lines) events_combo_->addItem(QString::fromStdString(line));
}

void TForm1::ShowEventKindStatus() {
  if (!in_.EventsModel) return;
  const bool asteroids = in_.Swiss && astro::SwissAvailable(*in_.Swiss);
  for (int slot = 0; slot < in_.EventsModel->End(); ++slot) {
    events::EventRecord event;
    if (!in_.EventsModel->GetEvent(slot, event)) continue;
    if (const std::string_view why = events::KindStatusText(event._T, asteroids); !why.empty()) {
      statusBar()->showMessage(QString::fromUtf8(why.data(), static_cast<int>(why.size())));
      return;
    }
  }
}

void TForm1::BitBtn7Click() {
  for (std::string& label : event_labels_) label.clear();
  events_calculated_ = false;
  if (!in_.Grid || !in_.EventsModel || in_.EventsModel->Count() == 0) {
    platform::ShowMessage(NoModelMessage);
    events_view_mode_ = 0;
    RepaintChart();
    return;
  }
  if (in_.ModelFormula) formula_edit_->setText(QString::fromStdString(*in_.ModelFormula));
  FillEventLines();
  const std::string formula = formula_edit_->text().left(255).toStdString();
  const foundation::Outcome done = in_.Grid->CalculateEvents(
      *in_.EventsModel, true, in_.PriceEvents, formula, in_.ScanSettings());
  if (!done && done.code() != models::EventsStopped) foundation::ShowFailure(done);
  ShowEventKindStatus();
  if (in_.Grid->EventsValid) {
    events_calculated_ = true;
    const events::EventTextSettings texts = in_.EventTexts();
    for (int slot = 0; slot < in_.EventsModel->End(); ++slot) {
      events::EventRecord event;
      if (in_.EventsModel->GetEvent(slot, event))
        event_labels_[static_cast<size_t>(slot)] =
            events::EventText(event, texts).substr(0, 60);
    }
    events_view_mode_ = 2;
    controls_["CheckBox3"]->setEnabled(true);
  } else {
    events_view_mode_ = 0;
  }
  RepaintChart();
  Timer1Timer();
}

void TForm1::SpeedButton37Click() {
  CloseModuleWindows();
  in_.Model->ClearCalculated();
  Timer1Timer();
  RepaintChart();
}

// ---------------------------------------------------------------------------------------------
// Output

void TForm1::SpeedButton33Click() {
  const uint8_t kinds = foundation::PictureKindBit(foundation::PictureToFile) |
                        foundation::PictureKindBit(foundation::PictureToClipboard) |
                        foundation::PictureKindBit(foundation::PictureToPrinter);
  const std::optional<foundation::PictureChoice> choice =
      foundation::AskPictureOptions(this, *in_.PictureOutput, kinds, 1000, 1000, &printer_);
  if (!choice) return;
  if (choice->Kind == foundation::PictureToPrinter) {
    printer_.setDocName("Document Printing ...");
    QPainter painter;
    if (!painter.begin(&printer_)) {
      platform::ShowMessage("The printer cannot print.");
      return;
    }
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    const foundation::ScreenRect rect{static_cast<int32_t>(page.width() * 0.1),
                                      static_cast<int32_t>(page.height() * 0.1),
                                      static_cast<int32_t>(page.width() * 0.9),
                                      static_cast<int32_t>(page.height() * 0.9)};
    DrawChart(painter, rect);
    painter.end();
    return;
  }
  QImage picture(choice->Width, choice->Height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    DrawChart(painter, foundation::ScreenRect{0, 0, choice->Width, choice->Height});
  }
  if (choice->Kind == foundation::PictureToClipboard) {
    platform::SetClipboardImage(picture);
    return;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  foundation::ShowFailure(foundation::WriteFileReplacing(
      choice->FileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

}  // namespace mainwin
