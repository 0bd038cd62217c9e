/*
 * Shows the trading results of one event's occurrences for a pair of offsets, one to buy at and
 * one to sell at. The constructor builds the controls, and the first show sets the captions and
 * makes the first calculation, which closes the window if it yields no trades. After that, a
 * change of offset or sort order goes through SpinChange, and a search for better offsets goes
 * through Optimise; both end in Recalculate, which refreshes the statistics, trade lists, texts
 * and preview. offsets_ holds the current pair for all of these steps. calculating_ is cleared
 * while the spin edits are set from code or a search runs, so that signals and close requests
 * arriving then are ignored.
 */
#include "eventtests/windows/events_information_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/axes.h"
#include "foundation/break_key.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/progress_windows.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::BgrToQColor;
using foundation::MakeControl;
using foundation::ValueToPixel;

namespace {

// The range of the spin edits before the opener narrows it.
constexpr int kSpinLimit = 300;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// Text is a UTF-8 literal; the labels made without one get their value later, in ShowTexts.
QLabel* Label(QWidget* Parent, const char* Name, const char* Text = "") {
  return MakeControl<QLabel>(Parent, Name, QString::fromUtf8(Text));
}

}  // namespace

// Builds the controls and their layout but calculates nothing; the first figures wait for
// showEvent. request_ is the window's own copy, so limiting its values below leaves the opener's
// request unchanged.
TSS_S34A::TSS_S34A(const EventsInformationRequest& Request, const EventsInformationContext& Context,
                   QWidget* parent)
    : foundation::TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      request_(Request),
      ctx_(Context) {
  setObjectName("SS_S34A");
  setWindowTitle("Events Information");
  setAttribute(Qt::WA_DeleteOnClose);
  info_ = std::make_unique<EventsInformation>(ctx_.Model, request_.Moments, request_.IntervalStart,
                                              request_.IntervalEnd, ctx_.Trader);
  // N is the number of offsets on each side of the event and must be at least 1, as the preview
  // spreads -N to N over its width. The curve is then cut, or padded with zeros, to 2N+1 values,
  // so that offset j is found at index j+N: with N = 3 there are 7 values, offset -3 at index 0
  // and offset 3 at index 6. PaintPreview relies on this size and does not check it again.
  request_.N = std::clamp(request_.N, 1, MaxHalfWidth);
  request_.MeanCurve.resize(static_cast<size_t>(2 * request_.N + 1), 0);
  offsets_.Buy = request_.BuyOffset;
  offsets_.Sell = request_.SellOffset;

  // ---- The caption panel ----
  auto* top = MakeControl<QWidget>(this, "Panel1");
  caption_ = new QLabel(Q(request_.Caption), top);
  caption_->setFont(foundation::SymbolFont(10));
  strategy_box_ = MakeControl<QComboBox>(top, "ComboBox3");
  strategy_box_->addItems({"Bullish strategy", "Bearish strategy"});
  progress_panel_ = MakeControl<QWidget>(top, "Panel2");
  gauge_ = MakeControl<QProgressBar>(progress_panel_, "Gauge1");
  gauge_->setRange(0, 100);
  break_button_ = MakeControl<QPushButton>(progress_panel_, "BitBtn3", "Break");
  auto* progress_row = new QHBoxLayout(progress_panel_);
  progress_row->setContentsMargins(0, 0, 0, 0);
  progress_row->addWidget(gauge_, 1);
  progress_row->addWidget(break_button_);
  progress_panel_->hide();
  auto* top_row = new QHBoxLayout(top);
  top_row->setContentsMargins(2, 2, 2, 2);
  top_row->addWidget(caption_, 1);
  top_row->addWidget(progress_panel_, 1);
  top_row->addWidget(strategy_box_);

  // ---- The figures ----
  auto* figures = new QGridLayout;
  start_label_ = Label(this, "Label1", "Start Date :");
  start_date_ = Label(this, "Label2");
  finish_label_ = Label(this, "Label3", "Finish Date :");
  finish_date_ = Label(this, "Label4");
  win_label_ = Label(this, "Label5", "Number of winning trades :");
  win_count_ = Label(this, "Label6");
  loss_label_ = Label(this, "Label7", "Number of losing trades :");
  loss_count_ = Label(this, "Label8");
  largest_win_label_ = Label(this, "Label10", "Largest winning trade");
  largest_win_ = Label(this, "Label12");
  largest_loss_label_ = Label(this, "Label11", "Largest losing trade");
  largest_loss_ = Label(this, "Label13");
  // Each pair is one row of the grid, the caption on the left and its figure on the right.
  const std::array<std::pair<QLabel*, QLabel*>, 6> rows = {{{start_label_, start_date_},
                                                            {finish_label_, finish_date_},
                                                            {win_label_, win_count_},
                                                            {loss_label_, loss_count_},
                                                            {largest_win_label_, largest_win_},
                                                            {largest_loss_label_, largest_loss_}}};
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    figures->addWidget(rows[static_cast<size_t>(r)].first, r, 0);
    figures->addWidget(rows[static_cast<size_t>(r)].second, r, 1);
  }

  strategy_group_ = MakeControl<QGroupBox>(this, "GroupBox2", "Traders Strategy");
  buy_label_ = Label(strategy_group_, "Label14", "Buy");
  sell_label_ = Label(strategy_group_, "Label15", "Sell");
  buy_spin_ = MakeControl<QSpinBox>(strategy_group_, "SpinEdit1");
  sell_spin_ = MakeControl<QSpinBox>(strategy_group_, "SpinEdit2");
  for (QSpinBox* s : {buy_spin_, sell_spin_}) s->setRange(-kSpinLimit, kSpinLimit);
  profit_button_ = MakeControl<QPushButton>(strategy_group_, "BitBtn1", "Optimize Profit");
  risk_button_ = MakeControl<QPushButton>(strategy_group_, "BitBtn2", "Optimize Risk");
  auto* strategy_grid = new QGridLayout(strategy_group_);
  strategy_grid->addWidget(buy_label_, 0, 0);
  strategy_grid->addWidget(buy_spin_, 0, 1);
  strategy_grid->addWidget(sell_label_, 1, 0);
  strategy_grid->addWidget(sell_spin_, 1, 1);
  strategy_grid->addWidget(profit_button_, 2, 0);
  strategy_grid->addWidget(risk_button_, 2, 1);

  recommended_group_ = MakeControl<QGroupBox>(this, "GroupBox3", "Recommended Strategy");
  recommended_ = MakeControl<QListWidget>(recommended_group_, "ListBox1");
  (new QVBoxLayout(recommended_group_))->addWidget(recommended_);

  preview_group_ = MakeControl<QGroupBox>(this, "GroupBox4", "Preview");
  preview_ = new prices::TurningPaintBox(
      "PaintBox1", [this](QPainter& p, int w, int h) { PaintPreview(p, w, h); });
  preview_->setParent(preview_group_);
  preview_->setMinimumSize(180, 100);
  (new QVBoxLayout(preview_group_))->addWidget(preview_);

  auto* winning_group = MakeControl<QGroupBox>(this, "GroupBox5", "Winning Trades");
  winning_box_ = MakeControl<QComboBox>(winning_group, "ComboBox1");
  (new QVBoxLayout(winning_group))->addWidget(winning_box_);
  auto* losing_group = MakeControl<QGroupBox>(this, "GroupBox6", "Losing Trades");
  losing_box_ = MakeControl<QComboBox>(losing_group, "ComboBox2");
  (new QVBoxLayout(losing_group))->addWidget(losing_box_);
  auto* sort_group = MakeControl<QGroupBox>(this, "GroupBox7", "Sort by");
  sort_box_ = MakeControl<QComboBox>(sort_group, "ComboBox4");
  sort_box_->addItems({"Data", "$"});
  (new QVBoxLayout(sort_group))->addWidget(sort_box_);

  summary_group_ = MakeControl<QGroupBox>(this, "GroupBox1", "Summary");
  summary_ = MakeControl<QPlainTextEdit>(summary_group_, "Memo1");
  summary_->setReadOnly(true);
  (new QVBoxLayout(summary_group_))->addWidget(summary_);
  note_ = MakeControl<QLabel>(this, "Panel3", Q(request_.Note));
  note_->setWordWrap(true);
  // An empty note is hidden, so it takes no room at the bottom of the layout.
  note_->setVisible(!request_.Note.empty());

  auto* upper = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addLayout(figures);
  left->addWidget(strategy_group_);
  upper->addLayout(left);
  upper->addWidget(recommended_group_, 1);
  upper->addWidget(preview_group_, 1);
  auto* lists = new QHBoxLayout;
  lists->addWidget(winning_group, 1);
  lists->addWidget(losing_group, 1);
  lists->addWidget(sort_group);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(top);
  layout->addLayout(upper, 1);
  layout->addLayout(lists);
  layout->addWidget(summary_group_);
  layout->addWidget(note_);
  resize(760, 520);

  // The opener's range.
  for (QSpinBox* s : {buy_spin_, sell_spin_}) s->setRange(-request_.N, request_.N);
  // Connected after the items and ranges are set, so that building the controls cannot start a
  // calculation. The sort order uses the same handler as the offsets because the trade lists are
  // filled again within Recalculate.
  connect(buy_spin_, &QSpinBox::valueChanged, this, [this] { SpinChange(); });
  connect(sell_spin_, &QSpinBox::valueChanged, this, [this] { SpinChange(); });
  connect(sort_box_, &QComboBox::currentIndexChanged, this, [this] { SpinChange(); });
  connect(profit_button_, &QPushButton::clicked, this, [this] { Optimise(OptimiseGoal::Profit); });
  connect(risk_button_, &QPushButton::clicked, this, [this] { Optimise(OptimiseGoal::Risk); });
  // The click just sets a flag; the running search reads it at its next progress call.
  connect(break_button_, &QPushButton::clicked, this, [this] { break_pressed_ = true; });
  CompleteCreation();
}

TSS_S34A::~TSS_S34A() = default;

// The choice is read from the combo at each calculation or search. An index other than 1,
// including -1 for no selection, counts as bullish.
TradeStrategy TSS_S34A::Strategy() const {
  return strategy_box_->currentIndex() == 1 ? TradeStrategy::Bearish : TradeStrategy::Bullish;
}

// A window can get more than one show event, for example after being hidden or minimised. shown_
// keeps FormShow to the first, since a second run would put the strategy back to bullish.
void TSS_S34A::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// Calculates twice: first with the request's offsets, to find out whether there are trades at all,
// then with the offsets as the spin edits accept them.
void TSS_S34A::FormShow() {
  // These captions replace the English ones given in the constructor.
  start_label_->setText(QStringLiteral("Начальная дата :"));
  finish_label_->setText(QStringLiteral("Конечная дата :"));
  win_label_->setText(QStringLiteral("Кол. выигрыей :"));
  loss_label_->setText(QStringLiteral("Кол. проигрышей :"));
  summary_group_->setTitle(QStringLiteral("Вывод"));
  buy_label_->setText(QStringLiteral("Покупка"));
  sell_label_->setText(QStringLiteral("Продажа"));
  profit_button_->setText(QStringLiteral("Оптимиз. дохода"));
  risk_button_->setText(QStringLiteral("Оптимиз. риска"));
  largest_win_label_->setText(QStringLiteral("Максимальный выигрыш"));
  largest_loss_label_->setText(QStringLiteral("Максимальный проигрыш"));
  recommended_group_->setTitle(QStringLiteral("Рекомендуемая стратегия"));
  strategy_group_->setTitle(QStringLiteral("Cтратегия"));
  preview_group_->setTitle(QStringLiteral("Вид"));
  strategy_box_->setCurrentIndex(0);
  // opening_ covers this one calculation, so a pair without trades closes the window here, while
  // the same result later just shows empty figures.
  opening_ = true;
  Recalculate();
  opening_ = false;
  // The members can still be used after close(), because Qt defers the deletion asked for by
  // WA_DeleteOnClose until control returns to the event loop.
  if (!isVisible()) return;  // nothing to trade: closed
  // With calculating_ off, the two setValue calls do not start a calculation on a half-set pair.
  // The spin edits also limit the values: with N = 10, a buy offset of -15 becomes -10. SpinChange
  // then reads both back into offsets_.
  calculating_ = false;
  buy_spin_->setValue(offsets_.Buy);
  sell_spin_->setValue(offsets_.Sell);
  calculating_ = true;
  SpinChange();
}

// Takes the pair from the spin edits and recalculates. Does nothing while calculating_ is off,
// which is when the code itself is setting them.
void TSS_S34A::SpinChange() {
  if (!calculating_) return;
  if (sell_spin_->value() < buy_spin_->value()) {
    // The buy offset must not lie after the sell offset, so a reversed pair is exchanged: buy 5
    // and sell 2 become buy 2 and sell 5. Without the blockers, the first setValue would call
    // SpinChange again with both edits at 2. Both edits have the same range, so the exchanged
    // values fit.
    const QSignalBlocker b1(buy_spin_), b2(sell_spin_);
    const int buy = buy_spin_->value();
    buy_spin_->setValue(sell_spin_->value());
    sell_spin_->setValue(buy);
  }
  offsets_.Buy = buy_spin_->value();
  offsets_.Sell = sell_spin_->value();
  Recalculate();
}

void TSS_S34A::Recalculate() {
  // The request's offsets come here without passing through SpinChange, so the order is put right
  // here as well.
  if (offsets_.Sell < offsets_.Buy) std::swap(offsets_.Buy, offsets_.Sell);
  offsets_.Strategy = Strategy();
  stats_ = info_->Recalculate(offsets_);
  if (stats_.Trades() == 0 && opening_) {
    close();
    return;
  }
  if (!calculating_) return;
  // The lists in info_ are filled before ShowTexts, which makes its texts from info_.
  info_->FillTradeLists(sort_box_->currentIndex() == 1);
  ShowTexts();
  preview_->Invalidate();
}

// Puts the texts made from the current statistics into the controls. The lists are cleared first,
// so repeated calculations do not add up, and each trade combo goes back to its first line.
void TSS_S34A::ShowTexts() {
  const EventsInformationTexts t = MakeEventsInformationTexts(*info_, stats_, offsets_, ctx_.Texts);
  recommended_->clear();
  for (const std::string& line : t.Recommended) recommended_->addItem(Q(line));
  start_date_->setText(Q(t.StartDate));
  finish_date_->setText(Q(t.FinishDate));
  win_count_->setText(Q(t.WinningCount));
  loss_count_->setText(Q(t.LosingCount));
  largest_win_->setText(Q(t.LargestWin));
  largest_loss_->setText(Q(t.LargestLoss));
  QStringList summary;
  for (const std::string& line : t.Summary) summary << Q(line);
  summary_->setPlainText(summary.join('\n'));
  auto fill = [](QComboBox* Box, const std::vector<std::string>& Lines) {
    Box->clear();
    for (const std::string& line : Lines) Box->addItem(Q(line));
    if (Box->count() > 0) Box->setCurrentIndex(0);
  };
  fill(winning_box_, t.WinningLines);
  fill(losing_box_, t.LosingLines);
}

// Searches the spin edits' range, -N to N, for the best pair for Goal under the chosen strategy,
// then shows that pair. The search runs inside this call and handles window messages at each
// progress step, so other handlers can run before it returns.
void TSS_S34A::Optimise(OptimiseGoal Goal) {
  break_pressed_ = false;
  // Both stop flags are cleared first, or a break left from earlier would end this search at its
  // first progress call.
  foundation::BreakKeyFlag = 0;
  calculating_ = false;
  progress_panel_->show();
  // Messages are still handled during the search, so the controls that could start another search
  // or change its input are disabled. The Break button sits on the progress panel, outside this
  // list, and stays usable.
  for (QWidget* w : {static_cast<QWidget*>(profit_button_), static_cast<QWidget*>(risk_button_),
                     static_cast<QWidget*>(strategy_group_), static_cast<QWidget*>(sort_box_),
                     static_cast<QWidget*>(strategy_box_)})
    w->setEnabled(false);
  const OptimiseResult best =
      info_->Optimise(Goal, Strategy(), buy_spin_->minimum(), buy_spin_->maximum(), [this](int Percent) {
        gauge_->setValue(Percent);
        // Lets the gauge repaint and a click on Break arrive; the return value then tells the
        // search whether to go on.
        foundation::ProcessMessagesFor(*this);
        return !break_pressed_ && foundation::BreakKeyFlag == 0;
      });
  foundation::BreakKeyFlag = 0;
  for (QWidget* w : {static_cast<QWidget*>(profit_button_), static_cast<QWidget*>(risk_button_),
                     static_cast<QWidget*>(strategy_group_), static_cast<QWidget*>(sort_box_),
                     static_cast<QWidget*>(strategy_box_)})
    w->setEnabled(true);
  // The spin edits are set while calculating_ is still off, so their signals are ignored and
  // offsets_ is filled directly. The flag must be on again before Recalculate, which otherwise
  // returns before refreshing the display.
  buy_spin_->setValue(best.Buy);
  sell_spin_->setValue(best.Sell);
  offsets_.Buy = best.Buy;
  offsets_.Sell = best.Sell;
  calculating_ = true;
  progress_panel_->hide();
  Recalculate();
}

// Close requests can arrive through the message handling inside Optimise. Accepting one would let
// the window be deleted while the search still uses info_ and the gauge; after Break or the end of
// the search, closing works again.
void TSS_S34A::closeEvent(QCloseEvent* e) {
  // The optimisation works on the window's objects until it ends.
  if (!calculating_) {
    e->ignore();
    return;
  }
  foundation::TAjustXYForm::closeEvent(e);
}

// The statistics shown were worked out from the price data, so the window closes when these are
// replaced; other messages go to the base form.
void TSS_S34A::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgPriceDataReplaced)
    close();
  else
    foundation::TAjustXYForm::OnMessage(msg, wparam, lparam);
}

// Draws the mean curve over offsets -N to N, scaled to its own lowest and highest values, with an
// arrow from the buy point to the sell point.
void TSS_S34A::PaintPreview(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const int32_t k = request_.N;
  const std::vector<double>& curve = request_.MeanCurve;
  double min = 1e16, max = -1e16;
  for (const double v : curve) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // A flat curve has no height to scale by, so the box stays white.
  if (min == max) return;
  auto point = [&](int32_t j) {
    // Offset -k falls on the left edge and k on the right. The vertical pixel range is given from
    // bottom to top, as y grows downwards, so higher values are drawn higher.
    return QPoint(ValueToPixel(0, Width - 1, -k, k, j),
                  ValueToPixel(Height - 1, 0, min, max, curve[static_cast<size_t>(j + k)]));
  };
  for (int32_t j = -k; j < k; ++j) {
    // Each segment takes its colour from its right end: red when higher than the left end, blue
    // when lower or equal.
    const bool rising = curve[static_cast<size_t>(j + k + 1)] > curve[static_cast<size_t>(j + k)];
    Canvas.setPen(QPen(rising ? Qt::red : Qt::blue, 1));
    Canvas.drawLine(point(j), point(j + 1));
  }
  // Dots mark the single offsets up to k = 12, that is 25 points; on longer curves they are left
  // out.
  if (k <= 12) {
    Canvas.setPen(QPen(BgrToQColor(foundation::ColorPurple), 1));
    Canvas.setBrush(Qt::yellow);
    for (int32_t j = -k; j <= k; ++j) Canvas.drawEllipse(point(j), 2, 2);
    Canvas.setBrush(Qt::NoBrush);
  }
  const int32_t buy = offsets_.Buy, sell = offsets_.Sell;
  // point() indexes the curve without a check, so both offsets must lie within -k to k. Testing
  // the lower end for buy and the upper end for sell is enough, because Recalculate keeps buy at
  // or below sell.
  if (buy != NoOffset && sell != NoOffset && buy >= -k && sell <= k) {
    Canvas.setPen(QPen(BgrToQColor(foundation::ColorTeal), 2));
    const QPoint a = point(buy), b = point(sell);
    foundation::DrawArrowAngle(Canvas, a.x(), a.y(), b.x(), b.y(), 0.25, 12);
  }
}

// Returns the open window, or null when the first calculation found no trades. show() runs
// showEvent, and with it that calculation, before it returns, so the window may already be closed
// here; the QPointer also covers the case that it has been deleted.
TSS_S34A* ShowEventsInformation(const EventsInformationRequest& Request,
                                const EventsInformationContext& Context, const QFont& Font,
                                QWidget* Parent) {
  auto* w = new TSS_S34A(Request, Context, Parent);
  w->setFont(Font);
  QPointer<TSS_S34A> alive(w);
  w->show();
  return alive && alive->isVisible() ? alive.data() : nullptr;
}

}  // namespace eventtests
