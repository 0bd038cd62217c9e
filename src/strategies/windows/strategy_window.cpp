#include "strategies/windows/strategy_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "astro/windows/save_time_series_dialog.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/check_list_box.h"
#include "foundation/windows/window_builder.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"
#include "strategies/windows/bitmap_size_dialog.h"
#include "strategies/windows/chart_box.h"
#include "strategies/windows/strategy_dialog.h"
#include "strategies/windows/strategy_sum_window.h"

namespace strategies {

using foundation::MissingValue;
using foundation::ScreenRect;

namespace {

inline constexpr const char* StockChartLine = "Stock Chart";
// Says that a sum takes at least two curves, in step with the test in OpenSum.
inline constexpr const char* TooFewCurvesMessage =
    "Для суммирования должно быть построено по крайней мере 2 кривые !";

QToolButton* ToolButton(QWidget* Parent, const char* Name, const QString& Text,
                        const QString& Hint) {
  auto* b = foundation::MakeControl<QToolButton>(Parent, Name, Text);
  b->setToolTip(Hint);
  b->setAutoRaise(true);
  return b;
}

// QRect's right and bottom are the last pixels inside it, not one past them: a rectangle 300 wide
// from x = 0 gives Right = 299. PaintAll fills by the same inclusive corners.
ScreenRect ToScreen(const QRect& R) { return {R.left(), R.top(), R.right(), R.bottom()}; }

}  // namespace

// ---------------------------------------------------------------------------------------------

TSS_StratNew::TSS_StratNew(StrategiesContext& Context, const StrategyWindowInputs& Inputs,
                           QWidget* parent)
    : foundation::TAjustXForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      context_(Context),
      in_(Inputs),
      marked_moment_(MissingValue) {
  setObjectName("SS_StratNew");
  setWindowTitle("Trader's Strategy");

  // The tool panel.
  auto* tools = foundation::MakeControl<QWidget>(this, "Panel3");
  pointer_mode_ = ToolButton(tools, "SpeedButton5", "Pointer", "Pointer");
  zoom_mode_ = ToolButton(tools, "SpeedButton6", "Zoom", "Zoom");
  for (QToolButton* b : {pointer_mode_, zoom_mode_}) b->setCheckable(true);
  zoom_mode_->setChecked(true);
  // One group that may also be all up.
  connect(pointer_mode_, &QToolButton::toggled, this, [this](bool on) {
    // Unchecking the other button fires its own toggled with on false, which its handler ignores,
    // so the two do not chase each other.
    if (on) zoom_mode_->setChecked(false);
  });
  connect(zoom_mode_, &QToolButton::toggled, this, [this](bool on) {
    if (on) pointer_mode_->setChecked(false);
  });
  auto* toolRow = new QHBoxLayout(tools);
  toolRow->setContentsMargins(2, 2, 2, 2);
  toolRow->addWidget(pointer_mode_);
  toolRow->addWidget(zoom_mode_);
  const std::tuple<const char*, const char*, const char*, ViewStep> steps[] = {
      {"SpeedButton8", "[ ]", "Whole interval", ViewStep::Whole},
      {"SpeedButton7", "< >", "Expand viewed interval", ViewStep::Widen},
      {"SpeedButton9", "> <", "Narrow viewed interval", ViewStep::Narrow},
      {"SpeedButton10", ">>", "Shift right", ViewStep::Later},
      {"SpeedButton11", "<<", "Shift left", ViewStep::Earlier}};
  for (const auto& [name, text, hint, step] : steps) {
    QToolButton* b = ToolButton(tools, name, text, hint);
    // s is a copy, as the steps array does not outlive the constructor.
    connect(b, &QToolButton::clicked, this, [this, s = step] { Step(s); });
    toolRow->addWidget(b);
  }
  toolRow->addStretch(1);

  // The "Strategy" page: the chart above the bottom panel.
  pages_ = foundation::MakeControl<QTabWidget>(this, "TabbedNotebook1");
  auto* strategyPage = new QWidget;
  chart_ = new ChartBox("PaintBox1", strategyPage);
  chart_->setMinimumSize(300, 200);
  chart_->OnPaint = [this](QPainter& p, const QRect& r) { PaintAll(p, ToScreen(r)); };
  chart_->OnMouse = [this](int kind, QMouseEvent& e) { Mouse(kind, e); };
  auto* bottom = foundation::MakeControl<QWidget>(strategyPage, "Panel1");
  caption_label_ = foundation::MakeControl<QLabel>(bottom, "Label1", "View Strategy Element");
  list_ = foundation::MakeControl<foundation::TCorvaCheckListBox>(bottom, "CheckListBox1");
  list_->setMinimumHeight(90);
  moment_label_ = foundation::MakeControl<QLabel>(bottom, "Label2", "");
  price_label_ = foundation::MakeControl<QLabel>(bottom, "Label3", "");
  delete_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn1", "Delete");
  clipboard_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn2", "-> Clipboard");
  print_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn3", "Print");
  printer_setup_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn5", "Printer Cfg.");
  sum_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn6", "Sum");
  save_ = foundation::MakeControl<QPushButton>(bottom, "BitBtn4", "Save");
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(caption_label_);
  listColumn->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {delete_, clipboard_, print_, printer_setup_, sum_, save_})
    buttons->addWidget(b);
  buttons->addStretch(1);
  auto* labels = new QVBoxLayout;
  labels->addWidget(moment_label_);
  labels->addWidget(price_label_);
  labels->addStretch(1);
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->setContentsMargins(2, 2, 2, 2);
  bottomRow->addLayout(listColumn, 2);
  bottomRow->addLayout(buttons);
  bottomRow->addLayout(labels, 1);
  auto* strategyLayout = new QVBoxLayout(strategyPage);
  strategyLayout->setContentsMargins(0, 0, 0, 0);
  strategyLayout->addWidget(chart_, 3);
  strategyLayout->addWidget(bottom, 1);
  pages_->addTab(strategyPage, "Strategy");

  // The "Options" page.
  auto* options = new QWidget;
  view_volume_ = foundation::MakeControl<QCheckBox>(options, "CheckBox1", "View Volume");
  view_scale_ = foundation::MakeControl<QCheckBox>(options, "CheckBox2", "View Scale");
  view_scale_->setChecked(true);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(view_volume_);
  optionsLayout->addWidget(view_scale_);
  optionsLayout->addStretch(1);
  pages_->addTab(options, "Options");
  for (QCheckBox* c : {view_volume_, view_scale_})
    connect(c, &QCheckBox::toggled, this, [this] { Repaint(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(tools);
  layout->addWidget(pages_, 1);
  resize(640, 520);

  // A changed tick alters what DrawElements and DrawElementsInRange draw, so forms that show
  // elements through them are told to redraw too. OnMessage here does nothing on
  // MsgStrategyRepaint, so the broadcast cannot set off another one.
  connect(list_, &foundation::TCorvaCheckListBox::StateChanged, this, [this] {
    Repaint();
    foundation::BroadcastToForms(foundation::MsgStrategyRepaint, 0, 0);
  });
  connect(list_, &foundation::TCorvaCheckListBox::Clicked, this, [this] {
    Repaint();
    foundation::BroadcastToForms(foundation::MsgStrategyRepaint, 0, 0);
  });
  connect(list_, &foundation::TCorvaCheckListBox::DoubleClicked, this, [this] { Repaint(); });
  connect(delete_, &QPushButton::clicked, this, &TSS_StratNew::DeleteSelected);
  connect(clipboard_, &QPushButton::clicked, this, &TSS_StratNew::CopyToClipboard);
  connect(print_, &QPushButton::clicked, this, &TSS_StratNew::Print);
  connect(printer_setup_, &QPushButton::clicked, this, [this] { platform::ChoosePrinter(printer_); });
  connect(sum_, &QPushButton::clicked, this, &TSS_StratNew::OpenSum);
  connect(save_, &QPushButton::clicked, this, &TSS_StratNew::SaveSelected);

  // Polls the list's selection: Tick sets Delete and Save to match the current line, so they may
  // lag behind a new selection by one interval.
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TSS_StratNew::Tick);
  timer_->start();

  // Needs list_ and chart_, as it fills the one and redraws the other. Elements already in the
  // table are not listed yet; they appear with the first MsgStrategyChanged.
  ResetElementList();
  const int32_t n = in_.Chart.Model ? in_.Chart.Model->DynBarCount() : 1;
  SetView({1, std::max(n, 1)});
  Tick();
  CompleteCreation();
}

TSS_StratNew::~TSS_StratNew() = default;

// Runs at each show, so a window that closeEvent had hidden comes back over the whole bar range,
// with no marker, no pending press and no focus rectangle; an earlier zoom is dropped. The bar
// count and the volume column are read anew, because the model may have changed in between.
void TSS_StratNew::showEvent(QShowEvent* e) {
  foundation::TAjustXForm::showEvent(e);
  caption_label_->setText("Изображаем элемент стратегии");
  delete_->setText("Удалить");
  clipboard_->setText("-> Clipboard");
  print_->setText("Печать");
  printer_setup_->setText("Установки");
  view_volume_->setText("Volume");
  view_scale_->setText("Масштаб");
  view_volume_->setEnabled(in_.Chart.Model &&
                           in_.Chart.Model->Prices().VisibleColumns.Contains(prices::ColVolume));
  marked_moment_ = MissingValue;
  press_ = {-10000, 0};
  chart_->SetFocusRect({});
  SetView({1, std::max(in_.Chart.Model->DynBarCount(), 1)});
}

void TSS_StratNew::closeEvent(QCloseEvent* e) {
  // Closing hides the window; it lives for the run.
  hide();
  // An accepted close would let Qt carry on with closing, which includes deletion for a window set
  // to delete on close.
  e->ignore();
}

// ---- The list ----

void TSS_StratNew::ResetElementList() {
  // The table is not touched, so a caller that drops the elements has to free them itself, as
  // OnMessage does.
  list_->Items().Clear();
  list_->Items().Add(StockChartLine);
  list_->SetState(0, foundation::csChecked);
  Repaint();
}

// Every line comes back ticked, whatever the user had unticked before. Empty slots get no line, so
// line s matches slot s only while the filled slots run from 1 without a gap; LineChecked, Tick,
// DeleteSelected and SaveSelected count on that match.
void TSS_StratNew::RebuildList() {
  list_->Items().Clear();
  list_->Items().Add(StockChartLine);
  list_->SetState(0, foundation::csChecked);
  for (int32_t s = 1; s <= StrategySlotCount; ++s) {
    const TStrategyElement* e = context_.table.At(s);
    if (!e) continue;
    const int line = list_->Items().Add(e->Name);
    list_->SetState(line, foundation::csChecked);
    list_->SetItemColor(line, foundation::BgrToQColor(e->Color));
  }
  Repaint();
}

bool TSS_StratNew::LineChecked(int32_t Line) const {
  return Line < list_->Items().Count() && list_->GetState(Line) == foundation::csChecked;
}

void TSS_StratNew::DrawElements(QPainter& Canvas, const ScreenRect& Rect) {
  DrawStrategyElements(Canvas, Rect, context_.table,
                       [this](int32_t s) { return LineChecked(s); }, nullptr);
}

// The two unnamed doubles are not used; the bar range alone is passed on as the limit.
void TSS_StratNew::DrawElementsInRange(QPainter& Canvas, const ScreenRect& Rect, int32_t FirstBar,
                                       int32_t LastBar, double, double) {
  const BarView range{FirstBar, LastBar};
  DrawStrategyElements(Canvas, Rect, context_.table,
                       [this](int32_t s) { return LineChecked(s); }, &range);
}

void TSS_StratNew::OnMessage(int msg, int wparam, intptr_t) {
  if (msg == foundation::MsgPredictorCommand && wparam == foundation::PredictorCloseAll) {
    // The main window closes the analysis windows before the grid changes (a new history, a new
    // time frame, "Calculate"): the elements made on the old grid go with them.
    context_.table.FreeAllStrategyElements();
    // Follows the freeing of the table, since lines left over would name slots that are now empty.
    ResetElementList();
  } else if (msg == foundation::MsgChartChanged) {
    Repaint();
  } else if (msg == foundation::MsgStrategyChanged) {
    RebuildList();
  } else if (msg == foundation::MsgTimeClicked) {
    // Mouse reports a dragged range with Moment at MissingValue, and copying that here takes the
    // marker away.
    if (in_.Clicked) marked_moment_ = in_.Clicked->Moment;
    Repaint();
  }
}

// ---- The chart ----

void TSS_StratNew::Repaint() { chart_->update(); }

void TSS_StratNew::SetView(const BarView& View) {
  view_ = View;
  const models::TFindDynamic* m = in_.Chart.Model;
  // MomentAtX repeats this choice between the model's own bounds and the bar times. The two have
  // to change together, or the pointer would read other times than those drawn.
  if (View.First == 1 && View.Last == m->DynBarCount()) {
    view_start_ = m->StartTime;
    view_end_ = m->EndTime;
  } else {
    view_start_ = m->BarTime(View.First);
    view_end_ = m->BarTime(View.Last);
  }
  Repaint();
}

void TSS_StratNew::Step(ViewStep S) {
  if (std::optional<BarView> v = StepStrategyView(S, view_, in_.Chart.Model->DynBarCount()))
    SetView(*v);
  else
    Repaint();
}

// Draws into whatever rectangle it gets, for the screen as well as for the bitmap and the printer.
// The order is the stacking: white ground, price chart, elements, marker line, caption box. The
// painter is saved and restored so that pens set on the way do not reach the caller.
void TSS_StratNew::PaintAll(QPainter& Canvas, const ScreenRect& Rect) {
  Canvas.save();
  Canvas.fillRect(QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right, Rect.Bottom)), Qt::white);
  const prices::TTime_Set& prices = in_.Chart.Model->Prices();
  // Volume takes both the column in the data and the tick on the Options page.
  const bool volume = prices.VisibleColumns.Contains(prices::ColVolume) && view_volume_->isChecked();
  layout_ = LayoutStrategyChart(Rect, view_scale_->isChecked(), volume);
  if (LineChecked(0))
    DrawStrategyPriceChart(Canvas, layout_, in_.Chart, {volume, true}, view_start_, view_end_,
                           close_min_, close_max_);
  DrawElementsInRange(Canvas, layout_.Price, view_.First, view_.Last);
  // Both bounds are strict, so a moment on the very edge of the view gets no line. Inside, the
  // position is linear: with a view from 100 to 200 and a price area from x = 0 to 400, moment 125
  // falls at x = 100.
  if (marked_moment_ != MissingValue && view_start_ < marked_moment_ &&
      marked_moment_ < view_end_) {
    Canvas.setPen(QPen(foundation::BgrToQColor(foundation::ColorTeal), 1));
    const int x = foundation::ValueToPixel(layout_.Price.Left, layout_.Price.Right, view_start_,
                                           view_end_, marked_moment_);
    Canvas.drawLine(x, layout_.Price.Top, x, layout_.Price.Bottom);
    Canvas.drawLine(x, layout_.TimeAxis.Top, x, layout_.TimeAxis.Bottom);
  }
  in_.Chart.Model->DrawCaptionBox(Canvas, Rect, true, *in_.Chart.View);
  Canvas.restore();
}

// The inverse of the marker's placement in PaintAll. The view is a parameter because Mouse also
// has to read pixels by the view that was current at the press, when view_ may have moved on.
double TSS_StratNew::MomentAtX(int32_t X, const BarView& View) const {
  const models::TFindDynamic* m = in_.Chart.Model;
  const double t1 = View.First == 1 && View.Last == m->DynBarCount() ? m->StartTime
                                                                      : m->BarTime(View.First);
  const double t2 = View.First == 1 && View.Last == m->DynBarCount() ? m->EndTime
                                                                      : m->BarTime(View.Last);
  return static_cast<double>(
      foundation::LinearInterp(t1, t2, layout_.Price.Left, layout_.Price.Right, X));
}

// Kind 0 is a press, 1 a move, anything else a release. A release acts in two parts: first the
// tool's own effect (a pointer click or a zoom), then the report to the other forms, a bar range
// for a drag and a moment for a click.
void TSS_StratNew::Mouse(int Kind, QMouseEvent& E) {
  const QPoint p = E.position().toPoint();
  models::TFindDynamic& m = *in_.Chart.Model;
  const int32_t n = m.DynBarCount();
  if (Kind == 0) {
    press_ = current_ = p;
    // Kept because a zoom on release replaces view_ before the drag is turned into bars for the
    // report.
    press_view_ = view_;
    return;
  }
  if (Kind == 1) {
    const double t = MomentAtX(p.x(), view_);
    moment_label_->setText(QString::fromStdString(m.TimeToText(t, false, true, true, in_.Chart.Texts())));
    prices::TTime_Set& prices = m.Prices();
    // Works out the extremes for the viewed times, so it has to run before WinMin and WinMax are
    // read.
    prices.ComputeWindowRanges(view_start_, view_end_);
    const double lo = prices.WinMin[prices::ColClose], hi = prices.WinMax[prices::ColClose];
    // A flat price range or an area without height gives no scale to read a price from, so the
    // label is cleared instead.
    if (hi > lo && layout_.Price.Bottom != layout_.Price.Top) {
      // Bottom goes with lo because y grows downwards: with closes from 10 to 20, Bottom = 200 and
      // Top = 100, y = 150 reads 15 and shows $15.00.
      const double price = static_cast<double>(foundation::LinearInterp(
          lo, hi, layout_.Price.Bottom, layout_.Price.Top, p.y()));
      price_label_->setText(QString::fromStdString(
          "$" + foundation::DelChar(foundation::RealToStrFixed(7, 2, price), ' ')));
    } else {
      price_label_->clear();
    }
    if (press_.x() != -10000 && (E.buttons() & Qt::LeftButton)) {
      current_ = p;
      chart_->SetFocusRect(QRect(press_, current_));
    }
    return;
  }
  // Release.
  if (press_.x() == -10000) return;
  models::MarkedMoment* clicked = in_.Clicked;
  auto broadcast = [] { foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0); };
  // Zoom's button is not asked, so with both buttons up a drag zooms as well.
  if (pointer_mode_->isChecked()) {
    if (std::abs(p.x() - press_.x()) < 5 && m.PositionsValid && clicked) {
      clicked->Moment = MomentAtX(p.x(), view_);
      clicked->Bar = m.TimeToNearestBar(clicked->Moment);
      broadcast();
    }
    chart_->SetFocusRect({});
  } else {
    const BarView b = DraggedBars(view_, layout_.Price, press_.x(), p.x(), n);
    // The same limit of three bars as in the sum window: 10..12 zooms, 10..11 does not.
    if (b.Last - b.First >= 2) SetView(b);
  }
  // Starts from no moment, so that a drag reports a range alone; the click branch below fills
  // Moment and Bar again. A click leaves RangeFirst and RangeLast as the last drag set them.
  if (clicked) {
    clicked->Moment = MissingValue;
    clicked->Bar = -1;
  }
  // More than 2 pixels of sideways travel count as a drag: from x = 50, a release at 52 is a click
  // and one at 53 a range.
  if (std::abs(p.x() - press_.x()) > 2) {
    // Measured in press_view_: in bars 1..100 a drag over the second quarter gives about 26..50.
    // Measured in view_, by then zoomed to 26..50, the same pixels would come out near 32..38.
    const BarView b = DraggedBars(press_view_, layout_.Price, press_.x(), p.x(), n);
    if (clicked) {
      clicked->RangeFirst = b.First;
      clicked->RangeLast = b.Last;
    }
    if (m.PositionsValid) broadcast();
  } else if (m.PositionsValid) {
    const double t = MomentAtX(p.x(), press_view_);
    // A click beside the model's time range is neither sent nor marked.
    if (t >= m.StartTime && t <= m.EndTime) {
      if (clicked) {
        clicked->Moment = t;
        clicked->Bar = m.TimeToNearestBar(t);
      }
      broadcast();
      // Set directly as well, so the marker appears even when there is no Clicked for OnMessage to
      // copy from.
      marked_moment_ = t;
    }
  }
  // No press is pending any more: later moves draw no focus rectangle, and a stray release returns
  // early.
  press_ = {-10000, 0};
  chart_->SetFocusRect({});
  Repaint();
}

// ---- Buttons ----

void TSS_StratNew::Tick() {
  const int line = list_->ItemIndex();
  const bool element = line >= 1 && line < list_->Items().Count();
  delete_->setEnabled(element);
  // The left side guards the lookup, so At is asked just for a line that stands for a slot. An
  // element that is not a TCurveElement can be deleted but not saved.
  save_->setEnabled(element && dynamic_cast<TCurveElement*>(context_.table.At(line)) != nullptr);
}

// The slot and its line go under the same number, so the list does not name an element that is
// gone. Taking out the single line keeps the other ticks, where RebuildList would tick them all.
void TSS_StratNew::DeleteSelected() {
  const int line = list_->ItemIndex();
  // Tested again because the button's state may be one timer interval old.
  if (line < 1 || !context_.table.At(line)) return;
  context_.table.DeleteSlot(line);
  list_->Items().Delete(line);
  // Brings the buttons in line with the new selection at once instead of at the next timeout.
  Tick();
  Repaint();
  foundation::BroadcastToForms(foundation::MsgStrategyRepaint, 0, 0);
}

void TSS_StratNew::CopyToClipboard() {
  // A cancelled size leaves the clipboard as it was.
  if (!EditBitmapSize(this, context_.bitmap_size)) return;
  const BitmapSize size = context_.bitmap_size.Current;
  QImage picture(size.Width, size.Height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the image is handed on; an image should not be
    // passed along while it is still being painted.
    QPainter p(&picture);
    // The corners are inclusive: a picture 640 wide is painted from 0 to 639.
    PaintAll(p, {0, 0, size.Width - 1, size.Height - 1});
  }
  platform::SetClipboardImage(picture);
}

void TSS_StratNew::Print() {
  QPainter p;
  if (!platform::BeginPrinting(p, printer_, "FT Document")) return;
  const QRect page = platform::PrintableArea(printer_);
  const ScreenRect all{0, 0, page.width(), page.height()};
  // Leaves a tenth of the page free at the left and top and a twentieth at the right and bottom:
  // on a page 2000 units wide the chart runs from about 200 to 1900.
  PaintAll(p, foundation::PercentRect0(all, 10, 10, 95, 95));
  p.end();
}

void TSS_StratNew::OpenSum() {
  if (CountSumCurves(context_.table) > 1) {
    // A local object, gone when exec has returned, so each opening starts with fresh rows and
    // weights. It works on the same table; a curve sent from there is announced by
    // MsgStrategyChanged, on which RebuildList adds its line.
    TSS_StratS sum(context_, in_, this);
    sum.setFont(font());
    sum.exec();
  } else {
    platform::MessageBox(TooFewCurvesMessage, "", platform::PromptButtons::Ok);
  }
}

void TSS_StratNew::SaveSelected() {
  const int line = list_->ItemIndex();
  const auto* curve = dynamic_cast<const TCurveElement*>(context_.table.At(line));
  // The cast gives null for an empty slot as well as for an element that is not a curve. Dates and
  // Trading are tested because the call at the end dereferences them.
  if (!curve || !in_.Chart.Dates || !in_.Chart.Trading) return;
  const models::TFindDynamic& m = *in_.Chart.Model;
  astro::TimeSeriesExport series;
  series.Mode = 1;
  series.Zone = m.TimeZone();
  const int32_t n = m.DynBarCount();
  for (int32_t b = 1; b <= n; ++b) {
    const double v = curve->Values.GetValue(b);
    // Bars without a value are left out, so the series may hold fewer than n pairs.
    if (v == MissingValue) continue;
    // Spreads the bars evenly from StartTime to EndTime: with 5 bars from 100 to 200, bar 2 gets
    // 100 + 100 * 1 / 4 = 125. A single bar takes StartTime, as n - 1 would be a division by zero.
    const double t = n > 1 ? m.StartTime + (m.EndTime - m.StartTime) * (b - 1) / (n - 1)
                           : m.StartTime;
    series.Pairs.Add(t, v);
  }
  astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", *in_.Chart.Dates,
                                  *in_.Chart.Trading);
}

// ---------------------------------------------------------------------------------------------

TSS_Strat::TSS_Strat(StrategiesContext& Context, QWidget* parent)
    : foundation::TCorvaFontForm(parent), context_(Context) {
  setObjectName("SS_Strat");
  setWindowTitle("Trader's Strategy");
}

// With no list to consult, it admits the slots up to lines_, the count taken at the last
// MsgStrategyChanged. That covers the elements as long as the filled slots have no gap: a count of
// 3 stands for slots 1 to 3.
void TSS_Strat::DrawElements(QPainter& Canvas, const ScreenRect& Rect) {
  DrawStrategyElements(Canvas, Rect, context_.table, [this](int32_t s) { return s <= lines_; },
                       nullptr);
}

void TSS_Strat::DrawElementsInRange(QPainter& Canvas, const ScreenRect& Rect, int32_t FirstBar,
                                    int32_t LastBar, double, double) {
  const BarView range{FirstBar, LastBar};
  DrawStrategyElements(Canvas, Rect, context_.table, [this](int32_t s) { return s <= lines_; },
                       &range);
}

// lines_ follows these messages alone, so an element stored without the broadcast stays undrawn
// while its slot lies above the old count.
void TSS_Strat::OnMessage(int msg, int wparam, intptr_t) {
  if (msg == foundation::MsgPredictorCommand && wparam == foundation::PredictorCloseAll) {
    context_.table.FreeAllStrategyElements();
    // Reset by hand, because emptying the table here sends no MsgStrategyChanged that would bring
    // a new count.
    lines_ = 0;
  } else if (msg == foundation::MsgStrategyChanged) {
    lines_ = context_.table.Count();
  }
}

}  // namespace strategies
