/*
 * Lets the user choose a signal algorithm for each projection line, try it over part of the time
 * axis and see the resulting trades as a chart and three texts. The caller fills Lines,
 * OutputSettings and the index fields before the first showing, because the line list is built
 * only then. Edits in the settings frame go into the OutputSettings entry of the line they were
 * loaded for, and a simulation reads the frame itself. Simulate leaves its trades in Simulator,
 * from which PaintChart draws them on each repaint. The analysed interval bounds every simulation
 * and search, while the shown interval is the zoomed part of it on the chart.
 */
#include "neuralnet/windows/buy_sell_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/progress.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/windows/buy_sell_text.h"
#include "platform/message_loop.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

using foundation::MakeControl;
using foundation::MissingValue;

namespace {

// The order is fixed by the switch in SetIntervals, which goes by index, and DropVerifyingInterval
// removes the entry at index 2.
const char* const IntervalTexts[] = {"Point after LBC only (no info leaks)", "All available points (info leaks!)",
                                     "Verifying points  (no info leaks)"};

QToolButton* ChartButton(QWidget* Parent, const char* Name, const char* Text, const char* Hint) {
  auto* b = MakeControl<QToolButton>(Parent, Name, Text);
  b->setToolTip(Hint);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The settings frame

TWFr_BSS::TWFr_BSS(QWidget* parent) : QWidget(parent) {
  setObjectName("WFr_BSS1");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(MakeControl<QLabel>(this, "Label1", "Kind"), 0, 0);
  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  // The item index is stored as BSSSettings::Algorithm, so a new kind also needs the clamp in
  // SetSettings widened. Index 0 is the kind without a confirming oscillator.
  combo_box1_->addItems({"Turning Points", "Turning Points + %D Slow", "Turning Points + RSI"});
  grid->addWidget(combo_box1_, 0, 1, 1, 2);
  grid->addWidget(MakeControl<QLabel>(this, "Label2", "Min Wing ="), 1, 0);
  num_inp3_ = new prices::NumberInput("NumInp3", 2, 90, 2, 10, this);
  grid->addWidget(num_inp3_, 1, 1);
  grid->addWidget(MakeControl<QLabel>(this, "Label3", "%"), 1, 2);
  group_box1_ = MakeControl<QGroupBox>(this, "GroupBox1", "TA Confirmation");
  auto* g = new QGridLayout(group_box1_);
  g->addWidget(MakeControl<QLabel>(group_box1_, "Label4", "Period"), 0, 0);
  spin_edit1_ = MakeControl<QSpinBox>(group_box1_, "SpinEdit1");
  spin_edit1_->setRange(1, 300);
  spin_edit1_->setValue(1);
  g->addWidget(spin_edit1_, 0, 1);
  g->addWidget(MakeControl<QLabel>(group_box1_, "Label5", "Min="), 1, 0);
  num_inp2_ = new prices::NumberInput("NumInp2", 2, 90, 2, 10, group_box1_);
  g->addWidget(num_inp2_, 1, 1);
  g->addWidget(MakeControl<QLabel>(group_box1_, "Label6", "Max="), 2, 0);
  num_inp4_ = new prices::NumberInput("NumInp4", 2, 90, 2, 10, group_box1_);
  g->addWidget(num_inp4_, 2, 1);
  grid->addWidget(group_box1_, 2, 0, 1, 3);
  // The first item is current by now, so this hides the confirmation group before the frame is
  // first seen.
  ShowConfirmation();
  // Shared by all the inputs. The spin box reports a value set from code as well as one typed by
  // the user, so loading_ keeps SetSettings from being announced as an edit.
  auto changed = [this] {
    ShowConfirmation();
    if (!loading_) emit Changed();
  };
  // QComboBox::activated comes only from a choice by the user, which is why SetSettings has to
  // call ShowConfirmation itself.
  connect(combo_box1_, &QComboBox::activated, this, changed);
  connect(spin_edit1_, &QSpinBox::valueChanged, this, changed);
  for (prices::NumberInput* n : {num_inp3_, num_inp2_, num_inp4_}) connect(n, &prices::NumberInput::Changed, this, changed);
}

void TWFr_BSS::ShowConfirmation() { group_box1_->setVisible(combo_box1_->currentIndex() != 0); }

// Reads the controls as they stand, including the confirmation values while their group is hidden.
// A combo box without a selection gives -1, which becomes algorithm 0.
BSSSettings TWFr_BSS::GetSettings() const {
  BSSSettings s;
  s.Algorithm = std::max(combo_box1_->currentIndex(), 0);
  s.MinChange = num_inp3_->Value();
  s.Period = spin_edit1_->value();
  s.LowerLevel = num_inp2_->Value();
  s.UpperLevel = num_inp4_->Value();
  return s;
}

// Loads the frame without emitting Changed, so a caller that wants the values kept must store them
// itself. An algorithm outside 0 to 2 is clamped, and the spin box holds the period within 1 to
// 300: a period of 0 reads back as 1.
void TWFr_BSS::SetSettings(const BSSSettings& Settings) {
  loading_ = true;
  combo_box1_->setCurrentIndex(std::clamp(Settings.Algorithm, 0, 2));
  num_inp3_->SetValue(Settings.MinChange);
  spin_edit1_->setValue(Settings.Period);
  num_inp2_->SetValue(Settings.LowerLevel);
  num_inp4_->SetValue(Settings.UpperLevel);
  ShowConfirmation();
  loading_ = false;
}

// Takes effect only for plain turning points; with a confirming oscillator chosen the call leaves
// the minimum wing as it is.
void TWFr_BSS::SetMinChange(double Value) {
  if (combo_box1_->currentIndex() == 0) num_inp3_->SetValue(Value);
}

// ---------------------------------------------------------------------------------------------
// The editor

TWWQV_BSS::TWWQV_BSS(QWidget* parent) : foundation::TCorvaFontForm(parent) {
  setObjectName("WWQV_BSS");
  setWindowTitle("Buy/Sell Signals Algorithm Editor");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  left->addWidget(combo_box1_);
  combo_box2_ = MakeControl<QComboBox>(this, "ComboBox2");
  for (const char* t : IntervalTexts) combo_box2_->addItem(t);
  combo_box2_->setCurrentIndex(0);
  left->addWidget(combo_box2_);
  frame_ = new TWFr_BSS(this);
  left->addWidget(frame_);
  auto* actions = new QHBoxLayout;
  bit_btn1_ = MakeControl<QPushButton>(this, "BitBtn1", "Simulate");
  bit_btn1_->setToolTip("Simulate the signals");
  bit_btn2_ = MakeControl<QPushButton>(this, "BitBtn2", "Search");
  bit_btn2_->setToolTip("Search the best settings");
  actions->addWidget(bit_btn1_);
  actions->addWidget(bit_btn2_);
  left->addLayout(actions);
  group_box8_ = MakeControl<QGroupBox>(this, "GroupBox8", "Info");
  auto* info = new QVBoxLayout(group_box8_);
  list_box1_ = MakeControl<QListWidget>(group_box8_, "ListBox1");
  info->addWidget(list_box1_);
  auto* infoRow = new QHBoxLayout;
  speed_button1_ = MakeControl<QToolButton>(group_box8_, "SpeedButton1", "Win/Lose");
  speed_button1_->setToolTip("Sort by the share of winning trades");
  bit_btn3_ = MakeControl<QPushButton>(group_box8_, "BitBtn3", "Close Info");
  infoRow->addWidget(speed_button1_);
  infoRow->addWidget(bit_btn3_);
  info->addLayout(infoRow);
  // Hidden until Search has results to list.
  group_box8_->hide();
  left->addWidget(group_box8_, 1);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn4", "BitBtn5");
  left->addLayout(buttons.row);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  auto* chartRow = new QHBoxLayout;
  check_box2_ = MakeControl<QCheckBox>(this, "CheckBox2", "Price Chart");
  chartRow->addWidget(check_box2_);
  chartRow->addStretch(1);
  struct MoveButton {
    const char *name, *text, *hint;
    ChartMove move;
  };
  for (const MoveButton& m :
       {MoveButton{"SpeedButton8", "[ ]", "Whole interval", ChartWhole},
        MoveButton{"SpeedButton7", "-", "Zoom out", ChartZoomOut}, MoveButton{"SpeedButton9", "+", "Zoom in", ChartZoomIn},
        MoveButton{"SpeedButton11", "<", "Scroll left", ChartLeft},
        MoveButton{"SpeedButton10", ">", "Scroll right", ChartRight}}) {
    QToolButton* b = ChartButton(this, m.name, m.text, m.hint);
    chartRow->addWidget(b);
    // The handler needs its own copy of the move, since m refers to an element of a temporary list
    // that is gone after the loop.
    const ChartMove chosen = m.move;
    connect(b, &QToolButton::clicked, this, [this, chosen] { MoveShown(chosen); });
  }
  right->addLayout(chartRow);
  paint_box1_ = MakeControl<QWidget>(this, "PaintBox1");
  paint_box1_->setMinimumSize(420, 240);
  // The paint box is a plain QWidget, so its painting and mouse handling are done in eventFilter.
  paint_box1_->installEventFilter(this);
  // Without tracking, moves arrive only while a mouse button is held, which is all that dragging
  // needs.
  paint_box1_->setMouseTracking(false);
  right->addWidget(paint_box1_, 2);
  auto* pages = MakeControl<QTabWidget>(this, "PageControl1");
  rich_edit_info_ = MakeControl<QTextEdit>(pages, "RichEditInfo");
  rich_edit_p_ = MakeControl<QTextEdit>(pages, "RichEditP");
  rich_edit_f_ = MakeControl<QTextEdit>(pages, "RichEditF");
  for (QTextEdit* t : {rich_edit_info_, rich_edit_p_, rich_edit_f_}) t->setReadOnly(true);
  pages->addTab(rich_edit_info_, "Stat");
  pages->addTab(rich_edit_p_, "Transactions in the Past");
  pages->addTab(rich_edit_f_, "Recommended Signals");
  right->addWidget(pages, 1);

  connect(bit_btn1_, &QPushButton::clicked, this, [this] { Simulate(); });
  connect(bit_btn2_, &QPushButton::clicked, this, [this] { Search(); });
  // The button is hidden along with its group, so Search has to show both again.
  connect(bit_btn3_, &QPushButton::clicked, this, [this] {
    group_box8_->hide();
    bit_btn3_->hide();
  });
  // Sorting Results and relisting at once keeps each list row equal to its index in Results, on
  // which the click handler relies.
  connect(speed_button1_, &QToolButton::clicked, this, [this] {
    SortByWinPercent(Results);
    ListResults();
  });
  // Tries the clicked result. SetSettings is silent, so the frame is stored explicitly, and the
  // pending messages are run so that it can repaint before the simulation starts.
  connect(list_box1_, &QListWidget::itemClicked, this, [this] {
    const int row = list_box1_->currentRow();
    if (row < 0 || row >= static_cast<int>(Results.size())) return;
    frame_->SetSettings(Results[static_cast<size_t>(row)].Settings);
    StoreFrame();
    platform::ProcessMessages();
    Simulate();
  });
  connect(frame_, &TWFr_BSS::Changed, this, [this] { StoreFrame(); });
  connect(combo_box1_, &QComboBox::activated, this, [this] { LineOrIntervalChosen(); });
  connect(combo_box2_, &QComboBox::activated, this, [this] { LineOrIntervalChosen(); });
  // The price chart is only another way to draw the same trades, so a repaint is enough and no
  // simulation is run.
  connect(check_box2_, &QCheckBox::clicked, this, [this] { paint_box1_->update(); });
  connect(buttons.ok, &QPushButton::clicked, this, [this] {
    StoreFrame();
    accept();
  });
  connect(buttons.cancel, &QPushButton::clicked, this, [this] { reject(); });
  resize(900, 600);
  CompleteCreation();
}

TWWQV_BSS::~TWWQV_BSS() = default;

// Takes away the choice of the verifying interval. The count check makes a second call do nothing.
void TWWQV_BSS::DropVerifyingInterval() {
  if (combo_box2_->count() > 2) combo_box2_->removeItem(2);
}

// Gives null when no line is selected or the index is outside Lines. The pointer goes into the
// vector, so it must not be kept across a change of Lines.
const EditorLine* TWWQV_BSS::ChosenLine() const {
  const int i = combo_box1_->currentIndex();
  return i >= 0 && i < static_cast<int>(Lines.size()) ? &Lines[static_cast<size_t>(i)] : nullptr;
}

// Fills the line list on the first showing only; later showings keep the line, interval and zoom.
// Selecting from code does not emit activated, so LineOrIntervalChosen is called directly to load
// the settings and simulate.
void TWWQV_BSS::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  if (shown_once_) return;
  shown_once_ = true;
  SetIntervals();
  combo_box1_->clear();
  for (const EditorLine& l : Lines) combo_box1_->addItem(QString::fromStdString(l.Line.Name));
  if (!Lines.empty()) combo_box1_->setCurrentIndex(0);
  LineOrIntervalChosen();
}

// Sets the analysed interval from the chosen text. With LBCIndex 500, LastIndex 800 and
// VerifyEndIndex 600, the choices give 500 to 800, 0 to 800 and 500 to 600. No selection is
// treated as the first choice.
void TWWQV_BSS::SetIntervals() {
  switch (combo_box2_->currentIndex()) {
    case 1: AnalysedFirst = 0, AnalysedLast = LastIndex; break;
    case 2: AnalysedFirst = LBCIndex, AnalysedLast = VerifyEndIndex; break;
    default: AnalysedFirst = LBCIndex, AnalysedLast = LastIndex; break;
  }
  // A new analysed interval drops the zoom, which could otherwise lie outside it.
  ShownFirst = AnalysedFirst;
  ShownLast = AnalysedLast;
}

// The frame is stored into the entry of the line it was loaded from before it takes another.
void TWWQV_BSS::LineOrIntervalChosen() {
  StoreFrame();
  SetIntervals();
  line_item_ = combo_box1_->currentIndex();
  if (const EditorLine* l = ChosenLine();
      l && l->Output >= 0 && l->Output < static_cast<int32_t>(OutputSettings.size()))
    frame_->SetSettings(OutputSettings[static_cast<size_t>(l->Output)]);
  if (Simulator) Simulator->Reset();
  Simulate();
}

// Writes the frame to the entry of line_item_, not of the combo box, which may already show the
// next line. Entries go by Output, so lines with the same Output share one set of settings. An
// index out of range stores nothing.
void TWWQV_BSS::StoreFrame() {
  if (line_item_ < 0 || line_item_ >= static_cast<int>(Lines.size())) return;
  const int32_t output = Lines[static_cast<size_t>(line_item_)].Output;
  if (output >= 0 && output < static_cast<int32_t>(OutputSettings.size()))
    OutputSettings[static_cast<size_t>(output)] = frame_->GetSettings();
}

// Runs the frame's settings over the analysed interval, then renews the summary, the three texts
// and the chart. Without a simulator or a line it only repaints, and the texts stay as they were.
void TWWQV_BSS::Simulate() {
  const EditorLine* line = ChosenLine();
  if (!Simulator || !line) {
    paint_box1_->update();
    return;
  }
  const BSSSettings s = frame_->GetSettings();
  Simulator->SetOscillator(s);
  Simulator->Simulate(line->Line, s, AnalysedFirst, AnalysedLast);
  Summary = Simulator->SummaryLine();
  // The fallback for an editor without a TextSettings callback; being static, the two objects are
  // built once and outlive the call.
  static const astro::T_TZ zones;
  static const foundation::DateOptions dates;
  const models::ModelTextSettings texts = TextSettings ? TextSettings() : models::ModelTextSettings{zones, dates};
  ProfileText profile, past, future;
  Simulator->ProfitProfile(&profile, &past, &future, nullptr, texts);
  ShowProfileText(*rich_edit_info_, profile);
  ShowProfileText(*rich_edit_p_, past);
  ShowProfileText(*rich_edit_f_, future);
  paint_box1_->update();
}

// Tries combinations starting from the frame's settings, lists what was found and simulates with
// the values the frame then holds. The window stays responsive because messages are run from the
// callback.
void TWWQV_BSS::Search() {
  const EditorLine* line = ChosenLine();
  if (!Simulator || !line) return;
  list_box1_->clear();
  group_box8_->show();
  bit_btn3_->show();
  speed_button1_->show();
  // Emptied before the search because messages run during it: a click on the list or the sort
  // button must not meet results of the previous search.
  Results.clear();
  const BSSSettings base = frame_->GetSettings();
  Simulator->SetOscillator(base);
  // Only a search with a confirming oscillator shows the progress window and can be broken off.
  const bool confirmed = base.Algorithm != BSSTurningPoints;
  // Used only for the percentage and to recognise the last step, so it must agree with the number
  // of combinations SearchSignalSettings tries.
  const int32_t total = base.Algorithm == BSSTurningPoints ? 49 : 1331;
  if (confirmed) foundation::ShowProgress("", "Calculate ...", true);
  // The frame shows each combination as it is tried; the pending messages run between them.
  Results = SearchSignalSettings(*Simulator, line->Line, base, AnalysedFirst, AnalysedLast,
                                 [&](const BSSSettings& Tried, int32_t Done) {
                                   frame_->SetSettings(Tried);
                                   if (!confirmed) {
                                     platform::ProcessMessages();
                                     return true;
                                   }
                                   // Progress and messages are handled on every sixteenth step and
                                   // on the last one. Step 672 of 1331 gives 67200 / 1331, shown
                                   // as 50 percent, and the last step gives 100, which fits the
                                   // byte.
                                   if (Done % 16 == 0 || Done == total) {
                                     foundation::SetPercent(static_cast<uint8_t>(Done * 100 / total));
                                     platform::ProcessMessages();
                                   }
                                   return !foundation::BreakPressed();
                                 });
  if (confirmed) foundation::HideProgress();
  // The callback changed the frame silently, so its final values are stored here, before the
  // simulation.
  StoreFrame();
  ListResults();
  Simulate();
}

// Adds one row per result in the order of Results; the click handler uses the row as an index.
void TWWQV_BSS::ListResults() {
  list_box1_->clear();
  for (const TAlg_Info& r : Results) list_box1_->addItem(QString::fromStdString(r.Text));
}

// An empty result from MovedInterval means nothing changes, and the repaint is spared.
void TWWQV_BSS::MoveShown(ChartMove M) {
  if (const auto moved = MovedInterval(M, ShownFirst, ShownLast, AnalysedFirst, AnalysedLast)) {
    ShownFirst = moved->first;
    ShownLast = moved->second;
    paint_box1_->update();
  }
}

// Replaced price data closes the editor with the same result as Cancel.
void TWWQV_BSS::OnMessage(int Msg, int WParam, intptr_t LParam) {
  if (Msg == foundation::MsgPriceDataReplaced) reject();
  else foundation::TCorvaFontForm::OnMessage(Msg, WParam, LParam);
}

// Paints the chart and turns a mouse drag into a new shown interval. An origin x of -10000 means
// that no drag is under way. Handled events return true, so the paint box does not process them
// itself.
bool TWWQV_BSS::eventFilter(QObject* o, QEvent* e) {
  if (o != paint_box1_) return foundation::TCorvaFontForm::eventFilter(o, e);
  // Turns a pixel into an axis index by proportion, using the chart rectangle of the last
  // painting. With the left edge at 10, a width of 200 and indices 100 to 150 shown, x = 110 gives
  // 125. The result is not clamped, so a point beside the chart gives an index outside the shown
  // interval.
  auto pointOf = [this](int X) {
    if (chart_rect_.width() <= 0) return ShownFirst;
    return static_cast<int32_t>(std::lround(ShownFirst + (X - chart_rect_.left()) * double(ShownLast - ShownFirst) /
                                                            chart_rect_.width()));
  };
  switch (e->type()) {
    case QEvent::Paint: {
      QPainter p(paint_box1_);
      PaintChart(p, paint_box1_->rect());
      if (drag_origin_.x() != -10000) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // Normalized, so a drag to the left or upwards also gives a proper rectangle.
        p.drawRect(QRect(drag_origin_, drag_current_).normalized());
      }
      return true;
    }
    case QEvent::MouseButtonPress:
      drag_origin_ = drag_current_ = static_cast<QMouseEvent*>(e)->position().toPoint();
      return true;
    case QEvent::MouseMove:
      if (drag_origin_.x() != -10000) {
        drag_current_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        paint_box1_->update();
      }
      return true;
    case QEvent::MouseButtonRelease: {
      if (drag_origin_.x() == -10000) return true;
      const int x = static_cast<QMouseEvent*>(e)->position().toPoint().x();
      // Both ends are converted before ShownFirst and ShownLast change, since pointOf depends on
      // them.
      const auto dragged = DraggedInterval(pointOf(drag_origin_.x()), pointOf(x), AnalysedFirst, AnalysedLast);
      // Cleared before the repaint so that the dotted rectangle disappears, even when the drag
      // gave no interval.
      drag_origin_ = {-10000, 0};
      if (dragged) ShownFirst = dragged->first, ShownLast = dragged->second;
      paint_box1_->update();
      return true;
    }
    default:
      return foundation::TCorvaFontForm::eventFilter(o, e);
  }
}

// Draws from the back forwards: background, time axis, closes, projection line, signals and
// summary. It also sets chart_rect_, which the mouse handling needs. A client of 500 by 300 gives
// a frame of 480 by 288 at offset 10, 6, whose upper 216 pixels are the chart and the rest the
// time axis.
void TWWQV_BSS::PaintChart(QPainter& P, const QRect& Client) {
  P.fillRect(Client, Qt::white);
  const int w = Client.width(), h = Client.height();
  const QRect frame(Client.left() + w * 2 / 100, Client.top() + h * 2 / 100, w * 96 / 100, h * 96 / 100);
  chart_rect_ = QRect(frame.left(), frame.top(), frame.width(), frame.height() * 3 / 4);
  const foundation::ScreenRect rect{chart_rect_.left(), chart_rect_.top(), chart_rect_.right(), chart_rect_.bottom()};
  const foundation::ScreenRect axis{frame.left(), chart_rect_.bottom() + 1, frame.right(), frame.bottom()};
  P.fillRect(chart_rect_, QColor(0xCA, 0xCA, 0xFF));
  const EditorLine* line = ChosenLine();
  // Fewer than two shown points give no time span to scale by, so only the background is drawn.
  if (!Simulator || !line || ShownLast <= ShownFirst) return;
  const foundation::TCorvaDoubleList& times = Simulator->Times;
  const double t0 = times.Get(ShownFirst), t1 = times.Get(ShownLast);
  auto xOf = [&](double T) { return foundation::ValueToPixel(rect.Left, rect.Right, t0, t1, T); };
  // Tints the part after the last price, if that moment lies strictly inside the shown span.
  if (LastPriceMoment > t0 && LastPriceMoment < t1)
    P.fillRect(QRect(QPoint(xOf(LastPriceMoment), rect.Top), QPoint(rect.Right, rect.Bottom)), QColor(0xFE, 0xCF, 0xD2));
  if (DrawTimeAxis) {
    P.setPen(Qt::black);
    DrawTimeAxis(P, axis, t0, t1);
  }
  // The closes of the shown span, least at the bottom and greatest at the top.
  const prices::TTime_Set& series = Simulator->Model.Prices();
  // MissingValue here stands for no close found yet. Both stay so when the price chart is off or
  // the span has no bars.
  double lo = MissingValue, hi = MissingValue;
  if (check_box2_->isChecked())
    for (int32_t i = ShownFirst; i <= ShownLast; ++i)
      if (series.HasBar(i + 1)) {
        // Axis indices start at 0 and bars at 1, so index i belongs to bar i + 1.
        const double c = series.Bar(i + 1).Close();
        lo = lo == MissingValue ? c : std::min(lo, c);
        hi = hi == MissingValue ? c : std::max(hi, c);
      }
  // Equal closes throughout leave no range to scale by, so the chart is then drawn as if prices
  // were off.
  const bool prices = lo != MissingValue && lo < hi;
  if (prices) {
    P.setPen(QPen(QColor(0, 128, 128), 1));
    QPolygon poly;
    // Ends at the first index without a bar, whereas the range above skips such gaps.
    for (int32_t i = ShownFirst; i <= ShownLast && series.HasBar(i + 1); ++i)
      poly << QPoint(xOf(times.Get(i)), foundation::ValueToPixel(rect.Bottom, rect.Top, lo, hi, series.Bar(i + 1).Close()));
    P.drawPolyline(poly);
  }
  P.setPen(QPen(Qt::blue, 1));
  // The projection line has its own scale from 0 at the bottom to 1 at the top, independent of the
  // prices. A segment with a missing end is left out, which leaves a gap.
  for (int32_t i = ShownFirst; i < ShownLast; ++i) {
    const double a = line->Line.Line.Get(i), b = line->Line.Line.Get(i + 1);
    if (a == MissingValue || b == MissingValue) continue;
    P.drawLine(xOf(times.Get(i)), foundation::ValueToPixel(rect.Bottom, rect.Top, 0, 1, a), xOf(times.Get(i + 1)),
               foundation::ValueToPixel(rect.Bottom, rect.Top, 0, 1, b));
  }
  // Without prices the simulator places its own signals; with them the signals are placed here, on
  // the price scale.
  if (!prices) {
    Simulator->Draw(P, rect, ShownFirst, ShownLast);
  } else {
    for (const auto& t : Simulator->Transactions) {
      const double m = times.Get(t->Bar);
      if (m < t0 || m > t1) continue;
      int32_t y = 0;
      // A trade without a close has no place on the price scale and uses its Value on the 0 to 1
      // scale. Otherwise a buy sits at the bar's low and other signals at its high: with closes
      // from 100 to 120, a buy with a low of 105 lies a quarter of the way up.
      if (t->Close == MissingValue) y = foundation::ValueToPixel(rect.Bottom, rect.Top, 0, 1, t->Value);
      else y = foundation::ValueToPixel(rect.Bottom, rect.Top, lo, hi, t->Signal == SignalBuy ? t->Low : t->High);
      // The frame of a losing trade is drawn first so that the glyph stays on top.
      if (TradeResult(*t) < 0) DrawLossFrame(P, xOf(m), y, t->Signal);
      DrawSignalGlyph(P, xOf(m), y, t->Signal);
    }
  }
  QFont f("Arial");
  f.setPixelSize(14);
  P.setFont(f);
  P.setPen(Qt::black);
  // drawText takes the baseline, so it is raised by the descent to keep the lower parts of letters
  // inside the client area.
  P.drawText(Client.left() + 3, Client.bottom() - 1 - P.fontMetrics().descent(), QString::fromStdString(Summary));
}

}  // namespace neuralnet
