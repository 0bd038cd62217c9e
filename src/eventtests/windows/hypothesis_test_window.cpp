/*
 * Lets the user build a list of hypotheses, each an event record, test them against the model's
 * prices and look at the outcome. The records live in list_; the list widgets hold only indices
 * into it and paint each line from the record, so moving records calls for Refill, while changing
 * a mark needs only a repaint. Test runs TestAll with idle_ false, and the filter, the object
 * statistics and the flagged events are then derived from the ratios it leaves. The same idle_
 * flag carries the Break button's request, keeps the editing buttons off and holds the window open
 * during a run. Changes are passed on through Changed to the sort window, if one was opened.
 * Showing the window loads the current file into a new list, and closing it empties the list
 * again.
 */
#include "eventtests/windows/hypothesis_test_window.h"

#include "models/windows/knowledge_info_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "astro/date_texts.h"
#include "events/event_kinds.h"
#include "events/event_occurrence.h"
#include "events/event_text.h"
#include "events/occurrence_list.h"
#include "eventtests/hypothesis_file.h"
#include "eventtests/hypothesis_ratio_bar.h"
#include "eventtests/hypothesis_runs.h"
#include "eventtests/windows/hypothesis_sort_window.h"
#include "eventtests/windows/read_hypothesis_dialog.h"
#include "foundation/axes.h"
#include "foundation/bare_file_name.h"
#include "foundation/colour.h"
#include "foundation/distribution.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/clipboard.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::MissingValue;
using foundation::ValueToPixel;

namespace {

constexpr int kLineHeight = 32;
constexpr int32_t kRunColour = 10842623;
// The symbol font's marks of false and true.
constexpr char kFalseGlyph = 64, kTrueGlyph = 63;
// Stands for the average of an object that occurs in no hypothesis. It lies far above a real
// deviation, so PaintStatistics can tell it by a plain comparison and pass MissingValue instead.
constexpr double kNoObject = 1e10;

// Draws list lines through the window's own routine; the record's index is the item's data.
class LineDelegate final : public QStyledItemDelegate {
 public:
  using Draw = std::function<void(QPainter&, const QRect&, int32_t, bool)>;
  LineDelegate(Draw D, QObject* parent) : QStyledItemDelegate(parent), draw_(std::move(D)) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The focused line counts as selected too, so the current row is drawn grey even when it is
    // not part of the selection.
    const bool selected = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    // The drawing routine changes pen, brush and font on the shared painter; without save and
    // restore they would leak into the lines drawn after this one.
    p->save();
    draw_(*p, o.rect, i.data(Qt::UserRole).toInt(), selected);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {520, kLineHeight};
  }

 private:
  Draw draw_;
};

// The text "Yes" is never seen, since LineDelegate paints the line from the index alone. The index
// is a position in list_, so once records are inserted or deleted the items after them point at
// the wrong ones until Refill rebuilds them.
QListWidgetItem* LineItem(int32_t Index) {
  auto* item = new QListWidgetItem("Yes");
  item->setData(Qt::UserRole, Index);
  return item;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, const char* Hint,
                    QStyle::StandardPixmap Icon = QStyle::SP_CustomBase) {
  auto* b = foundation::MakeControl<QPushButton>(Parent, Name, Caption);
  // SP_CustomBase is the default argument and serves here as "no icon".
  if (Icon != QStyle::SP_CustomBase) b->setIcon(Parent->style()->standardIcon(Icon));
  if (Hint) b->setToolTip(Hint);
  return b;
}

}  // namespace

// One name for the whole program, returned by reference so that Open and Save can assign to it. It
// is kept without a folder, and the users here put the DYN folder before it. It outlives the
// window, so showing the window again loads the file last opened or saved.
std::string& CurrentHypothesisFile() {
  static std::string name = "Corvane.hyp";
  return name;
}

TDD_Find::TDD_Find(HypothesisTestContext Context, QWidget* parent)
    : foundation::TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), ctx_(std::move(Context)) {
  using foundation::MakeControl;
  setObjectName("DD_Find");
  setWindowTitle("Hypothesis  Test");
  list_ = std::make_unique<THypothesisList>();
  // No object has an average before the first test.
  object_deviation_.fill(kNoObject);

  auto* tabs = MakeControl<QTabWidget>(this, "PageControl1");
  auto* general = MakeControl<QWidget>(tabs, "TabSheet1");
  auto* statistic = MakeControl<QWidget>(tabs, "TabSheet2");
  tabs->addTab(general, "General");
  tabs->addTab(statistic, "Statistic");

  // ---- The tool row ----
  auto* tools = MakeControl<QWidget>(general, "Panel1");
  open_ = Button(tools, "BitBtn1", "", "Open  File of Hypothesis", QStyle::SP_DialogOpenButton);
  add_ = Button(tools, "BitBtn6", "+", "Add Logical Item To  Hypothesis File");
  insert_ = Button(tools, "BitBtn3", "Ins", "Insert Logical Item To  Hypothesis File");
  edit_ = Button(tools, "BitBtn8", "Edit", "Edit Logical Item");
  delete_ = Button(tools, "BitBtn4", "-", "Delete Logical Item From  Hypothesis File");
  clear_ = Button(tools, "BitBtn9", "", "Clear", QStyle::SP_DialogResetButton);
  save_ = Button(tools, "BitBtn5", "", "Save File of Hypothesis", QStyle::SP_DialogSaveButton);
  generate_ = Button(tools, "BitBtn14", "Gen", "Choices of Criteria");
  clipboard_ = Button(tools, "BitBtn12", "", "To clipboard", QStyle::SP_FileDialogContentsView);
  test_ = Button(tools, "BitBtn7", "Тест !", nullptr);
  break_ = Button(tools, "BitBtn10", "Прервать", nullptr);
  gauge_ = MakeControl<QProgressBar>(tools, "Gauge1");
  del_unselected_ = Button(tools, "BitBtn13", "Удал. невыдел.", nullptr);
  sort_button_ = Button(tools, "BitBtnSort", "Sort", "Hypothesis Sort");
  mark_ = MakeControl<QToolButton>(tools, "SpeedButton1");
  mark_->setText("V");
  mark_->setToolTip("Mark the chosen lines");
  unmark_ = MakeControl<QToolButton>(tools, "SpeedButton2");
  unmark_->setText("X");
  unmark_->setToolTip("Unmark the chosen lines");
  knowledge_one_ = MakeControl<QToolButton>(tools, "SpeedButton3");
  knowledge_one_->setText("KB");
  knowledge_one_->setToolTip("Add the current hypothesis to the knowledge base");
  // Without a knowledge base both buttons stay off for the life of the window; their handlers test
  // the pointer again.
  knowledge_one_->setEnabled(ctx_.Knowledge != nullptr);
  knowledge_marked_ = MakeControl<QToolButton>(tools, "SpeedButton4");
  knowledge_marked_->setText("Selected");
  knowledge_marked_->setToolTip("Add the marked hypotheses to the knowledge base");
  knowledge_marked_->setEnabled(ctx_.Knowledge != nullptr);
  info_check_ = MakeControl<QCheckBox>(tools, "CheckBox1", "Вид");
  info_check_->setToolTip("Show Info Charts");
  auto* tool_row = new QHBoxLayout(tools);
  tool_row->setContentsMargins(2, 2, 2, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{open_, add_, insert_, edit_, delete_, clear_, save_,
                                                    generate_, clipboard_, mark_, unmark_, knowledge_one_,
                                                    knowledge_marked_, info_check_})
    tool_row->addWidget(w);
  tool_row->addStretch(1);
  tool_row->addWidget(gauge_);
  tool_row->addWidget(break_);
  tool_row->addWidget(test_);
  tool_row->addWidget(del_unselected_);
  tool_row->addWidget(sort_button_);

  // ---- The filter ----
  auto* filter = MakeControl<QGroupBox>(general, "GroupBox1");
  filter->setTitle("Фильтр гипотез");
  filter_box_ = filter;
  strength_ = MakeControl<QSlider>(filter, "TrackBar1");
  strength_->setOrientation(Qt::Horizontal);
  // The slider holds hundredths: 120 means an upper level of 1.2 and a lower one of 1/1.2, about
  // 0.83. The values are set before the signals are connected, because UpdateFilterInfo uses
  // labels and a gauge that do not exist yet at this point.
  strength_->setRange(100, 200);
  strength_->setValue(120);
  frequency_ = MakeControl<QSlider>(filter, "TrackBar2");
  frequency_->setOrientation(Qt::Horizontal);
  frequency_->setRange(1, 100);
  frequency_->setValue(1);
  strength_label_ = MakeControl<QLabel>(filter, "Label7", "Сила события");
  frequency_label_ = MakeControl<QLabel>(filter, "Label8", "Частота события");
  filter_gauge_ = MakeControl<QProgressBar>(filter, "Gauge2");
  filter_counts_ = MakeControl<QLabel>(filter, "Label9");
  select_ = Button(filter, "BitBtn11", "Выделить", nullptr);
  auto* filter_row = new QHBoxLayout(filter);
  filter_row->addWidget(strength_label_);
  filter_row->addWidget(strength_, 1);
  filter_row->addWidget(frequency_label_);
  filter_row->addWidget(frequency_, 1);
  filter_row->addWidget(filter_gauge_);
  filter_row->addWidget(filter_counts_);
  filter_row->addWidget(select_);

  // ---- The list, the counts and the info chart ----
  lines_ = MakeControl<QListWidget>(general, "ListBox1");
  lines_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lines_->setUniformItemSizes(true);
  // One routine serves both the main list and the list of strongest events, so a hypothesis looks
  // the same in each. It reads list_ at the time of painting, which is why FormShow and closeEvent
  // may replace the list object.
  auto draw = [this](QPainter& p, const QRect& r, int32_t i, bool s) { DrawHypothesisLine(p, r, i, s); };
  lines_->setItemDelegate(new LineDelegate(draw, lines_));
  counts_ = MakeControl<QLabel>(general, "Label4");
  info_panel_ = MakeControl<QWidget>(general, "Panel3");
  event_label_ = MakeControl<QLabel>(info_panel_, "Label1");
  event_label_->setFont(foundation::SymbolFont(11));
  info_list_ = MakeControl<QListWidget>(info_panel_, "ListBox2");
  info_chart_ = new prices::TurningPaintBox("PaintBox2", [this](QPainter& p, int w, int h) { PaintInfo(p, w, h); });
  info_chart_->setParent(info_panel_);
  info_chart_->setMinimumSize(200, 120);
  auto* info_row = new QHBoxLayout;
  info_row->addWidget(info_list_, 1);
  info_row->addWidget(info_chart_, 2);
  auto* info_layout = new QVBoxLayout(info_panel_);
  info_layout->setContentsMargins(0, 0, 0, 0);
  info_layout->addWidget(event_label_);
  info_layout->addLayout(info_row, 1);
  info_panel_->hide();
  auto* general_layout = new QVBoxLayout(general);
  general_layout->setContentsMargins(2, 2, 2, 2);
  general_layout->addWidget(tools);
  general_layout->addWidget(filter);
  general_layout->addWidget(lines_, 3);
  general_layout->addWidget(counts_);
  general_layout->addWidget(info_panel_, 2);

  // ---- The statistics page ----
  special_ = MakeControl<QListWidget>(statistic, "ListBox3");
  special_->setItemDelegate(new LineDelegate(draw, special_));
  statistics_ = new prices::TurningPaintBox("PaintBox1", [this](QPainter& p, int w, int h) { PaintStatistics(p, w, h); });
  statistics_->setParent(statistic);
  statistics_->setMinimumSize(300, 150);
  auto* stat_layout = new QVBoxLayout(statistic);
  stat_layout->addWidget(MakeControl<QLabel>(statistic, "Label5", "Наиболее сильные события"));
  stat_layout->addWidget(special_, 1);
  stat_layout->addWidget(MakeControl<QLabel>(statistic, "Label6", "Статистика"));
  stat_layout->addWidget(statistics_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs);
  resize(820, 600);

  connect(test_, &QPushButton::clicked, this, [this] { Test(); });
  // Break does not stop the test itself. It sets idle_, and the progress callback in Test returns
  // !idle_, so the request takes effect at the next progress report.
  connect(break_, &QPushButton::clicked, this, [this] { idle_ = true; });
  connect(open_, &QPushButton::clicked, this, [this] { Open(); });
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(add_, &QPushButton::clicked, this, [this] { Add(); });
  connect(insert_, &QPushButton::clicked, this, [this] { Insert(); });
  connect(edit_, &QPushButton::clicked, this, [this] { Edit(); });
  connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(clear_, &QPushButton::clicked, this, [this] { Clear(); });
  connect(generate_, &QPushButton::clicked, this, [this] { Generate(); });
  connect(clipboard_, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
  connect(select_, &QPushButton::clicked, this, [this] { SelectPassing(); });
  connect(del_unselected_, &QPushButton::clicked, this, [this] { DeleteUnselected(); });
  connect(sort_button_, &QPushButton::clicked, this, [this] { OpenSort(); });
  connect(mark_, &QToolButton::clicked, this, [this] { Mark(true); });
  connect(knowledge_one_, &QToolButton::clicked, this, [this] { AddCurrentToKnowledge(); });
  connect(knowledge_marked_, &QToolButton::clicked, this, [this] { AddMarkedToKnowledge(); });
  connect(unmark_, &QToolButton::clicked, this, [this] { Mark(false); });
  connect(info_check_, &QCheckBox::toggled, this, [this](bool on) { SetInfoChart(on); });
  connect(lines_, &QListWidget::currentRowChanged, this, [this] { CurrentChanged(); });
  connect(lines_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The record is found through the item's data. Double-clicking flips the record's own mark,
    // which is separate from the widget's highlighted selection.
    const int32_t i = item->data(Qt::UserRole).toInt();
    list_->Item(i).Selected = !list_->Item(i).Selected;
    RepaintList();
    Changed();
  });
  // The line of the current occurrence is drawn thicker and in black, so a new current row needs a
  // repaint but no new search.
  connect(info_list_, &QListWidget::currentRowChanged, this, [this] { info_chart_->Invalidate(); });
  connect(strength_, &QSlider::valueChanged, this, [this](int v) {
    strength_up_ = v / 100.0;
    // The lower level is the reciprocal of the upper one, so rises and falls are judged by the
    // same factor: 125 gives 1.25 and 0.8.
    strength_down_ = 1 / strength_up_;
    UpdateFilterInfo();
  });
  connect(frequency_, &QSlider::valueChanged, this, [this](int v) {
    min_count_ = v;
    UpdateFilterInfo();
  });
  timer_ = new QTimer(this);
  // Button states are polled rather than pushed from each place that changes them, so they may lag
  // by up to 300 ms unless Timer1Timer is called directly. FormShow starts the timer and
  // closeEvent stops it.
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// Defined here, where the types held by the unique_ptr members are complete.
TDD_Find::~TDD_Find() = default;

// Null until OpenSort has created the window.
TDD_Find2* TDD_Find::SortWindow() const { return sort_.data(); }

void TDD_Find::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Running FormShow for them would reload the file and lose unsaved edits.
  if (!e->spontaneous()) FormShow();
}

void TDD_Find::FormShow() {
  setWindowTitle("Статистический анализ гипотез");
  // Everything below resets the window to its state before a test. The old list is dropped, so
  // edits that were not saved do not survive closing and showing the window again.
  idle_ = true;
  gauge_->hide();
  break_->hide();
  info_shown_ = false;
  info_check_->setChecked(false);
  last_price_bar_ = LastPriceGridBar(ctx_.Model);
  marked_bar_count_ = MarkedBarCount(ctx_.Model);
  occurrences_ = std::make_unique<events::TSingleEventsList>();
  list_ = std::make_unique<THypothesisList>();
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  // Only a name without a folder is joined to the DYN path. A failed load is reported, but the
  // window still opens with whatever the list then holds.
  if (foundation::IsBareFileName(CurrentHypothesisFile())) {
    const auto read = LoadHypothesisFile(*list_, dyn + CurrentHypothesisFile(), true);
    if (!read.ok()) platform::ShowMessage(read.outcome().message());
  }
  Refill();
  timer_->start();
  Timer1Timer();
}

void TDD_Find::closeEvent(QCloseEvent* e) {
  // A test is still on the call stack while ProcessMessages delivers this event. Closing now would
  // destroy list_ and occurrences_ while TestAll works on them, so the close is refused until
  // Break has ended the run.
  if (!idle_) {
    platform::MessageBox("You should press \"Break\" before colse!");
    e->ignore();
    return;
  }
  // The sort window works on this window's list, so it is closed before the list is replaced.
  if (sort_) sort_->close();
  timer_->stop();
  occurrences_.reset();
  // The list becomes an empty one instead of null because painting and row lookups read it without
  // a null check. It is replaced before the widgets are cleared; a row change signalled by clear()
  // then finds no valid row in CurrentRow and does nothing. occurrences_ may be null, and
  // ShowHypothesisInfo tests for that.
  list_ = std::make_unique<THypothesisList>();
  lines_->clear();
  special_->clear();
  foundation::TAjustXYForm::closeEvent(e);
}

// Rebuilds the items of both lists from list_. The current row and the selection are lost, so
// callers that want to keep the place set the row afterwards.
void TDD_Find::Refill() {
  lines_->clear();
  for (int32_t i = 0; i < list_->Count(); ++i) lines_->addItem(LineItem(i));
  special_->clear();
  RefreshSpecialEvents();
}

// Drops only what the info panel shows; the test results held in list_ are not touched here.
void TDD_Find::Untested() {
  info_shown_ = false;
  info_chart_->Invalidate();
  info_list_->clear();
}

void TDD_Find::Changed() {
  // The sort window keeps indices of the records it uses, which no longer fit once the list
  // changes. It is told even while hidden, since only its existence is checked.
  if (sort_) sort_->HypothesesChanged();
}

int TDD_Find::CurrentRow() const {
  const int row = lines_->currentRow();
  // Returns -1 for "none". The upper bound matters when the widget still has rows that the list no
  // longer has, as during closeEvent.
  return row >= 0 && row < list_->Count() ? row : -1;
}

void TDD_Find::RepaintList() {
  // Marks and ratios are read from the records at painting time, so a repaint is enough and the
  // items stay as they are.
  lines_->viewport()->update();
  special_->viewport()->update();
}

void TDD_Find::Timer1Timer() {
  // These buttons need records and valid positions in the model, whereas the group below needs
  // only that no test is running. Both go off during a test because the progress callback
  // processes messages, and a click could otherwise change the list while TestAll is going through
  // it.
  const bool ready = list_->Count() > 0 && ctx_.Model.PositionsValid;
  for (QWidget* w : std::initializer_list<QWidget*>{test_, save_, insert_, delete_, clear_, edit_})
    w->setEnabled(ready && idle_);
  for (QWidget* w : std::initializer_list<QWidget*>{open_, add_, generate_, clipboard_, del_unselected_})
    w->setEnabled(idle_);
  const bool chosen = !lines_->selectedItems().isEmpty();
  mark_->setEnabled(chosen);
  unmark_->setEnabled(chosen);
  // The filter judges ratios and counts, which have a meaning only after a test.
  filter_box_->setVisible(ready && list_->Tested());
  QString title = windowTitle();
  // The old count is cut off at the bracket before the new one is added. Without this each tick
  // would append another "(12)" to the title.
  if (const int bracket = title.indexOf('('); bracket >= 0) title = title.left(bracket);
  setWindowTitle(title.trimmed() + " (" + QString::number(list_->Count()) + ")");
}

// ---- The test ----------------------------------------------------------------------------------

void TDD_Find::Test() {
  // The idle_ check keeps a second test from starting inside the first while messages are being
  // processed.
  if (list_->Count() == 0 || !idle_) return;
  info_shown_ = false;
  gauge_->setValue(0);
  gauge_->show();
  break_->show();
  idle_ = false;
  special_->clear();
  // Called directly, after idle_ is false, so the buttons go off at once and not at the next timer
  // tick.
  Timer1Timer();
  // Read once before the run, so all the hypotheses are tested with the same settings.
  const events::ScanSettings scan = ctx_.Scan();
  const HypothesisTestScope scope{ctx_.Model, scan, LastPriceGridBar(ctx_.Model)};
  marked_bar_count_ = MarkedBarCount(ctx_.Model);
  // Processing messages here is what lets a click on Break arrive during the run. The callback
  // returns true to go on and false once idle_ has been set.
  const foundation::Outcome run = list_->TestAll(scope, *occurrences_, [this](int32_t percent) {
    gauge_->setValue(percent);
    platform::ProcessMessages();
    return !idle_;
  });
  gauge_->hide();
  break_->hide();
  // Needed after a normal end as well as after Break: while idle_ is false the window can neither
  // close nor start another test.
  idle_ = true;
  if (!run) {
    platform::MessageBox(run.message());
    Timer1Timer();
    return;
  }
  RepaintList();
  // Success of the run is checked apart from the list being tested. The figures below are derived
  // from ratios, so they are rebuilt only when the whole list counts as tested.
  if (list_->Tested()) {
    info_chart_->Invalidate();
    info_list_->clear();
    ComputeObjectStatistics();
    RefreshSpecialEvents();
    if (sort_) sort_->HypothesesTested();
    // The levels are read from the sliders again, so the filter agrees with them even when they
    // have never been moved and their signals never fired.
    strength_up_ = strength_->value() / 100.0;
    strength_down_ = 1 / strength_up_;
    min_count_ = frequency_->value();
    UpdateFilterInfo();
    CurrentChanged();
  }
  Timer1Timer();
}

bool TDD_Find::Passes(const HypothesisRecord& Rec) const {
  // With levels 1.25 and 0.8 and a least count of 5, a ratio of 0.7 seen 8 times passes, 1.1 seen
  // 8 times does not, and 1.5 seen 3 times fails on the count. A record with any flag set passes
  // whatever its ratio and count.
  return ((Rec.Ratio <= strength_down_ || Rec.Ratio >= strength_up_) && Rec.Count >= min_count_) ||
         Rec.Flags != 0;
}

void TDD_Find::UpdateFilterInfo() {
  // Keeps the caption in front of "=", so each update replaces the old value instead of adding to
  // it.
  auto head = [](QLabel* l) {
    const QString t = l->text();
    const int eq = t.indexOf('=');
    return eq >= 0 ? t.left(eq) : t;
  };
  strength_label_->setText(head(strength_label_) + "=" + QString::fromStdString(RatioPercentText(strength_up_)));
  frequency_label_->setText(head(frequency_label_) + "=" + QString::number(min_count_));
  // An empty list would make the share below a division by zero.
  if (list_->Count() == 0) {
    filter_gauge_->setValue(0);
    filter_counts_->clear();
    return;
  }
  int32_t n = 0;
  for (int32_t i = 0; i < list_->Count(); ++i) n += Passes(list_->Item(i)) ? 1 : 0;
  // The share is rounded to whole per cent, with halves going to the even number in the default
  // rounding mode: 1 of 3 shows 33, and 5 of 8, which is 62.5, shows 62.
  filter_gauge_->setValue(static_cast<int>(std::nearbyint(n * 100.0 / list_->Count())));
  filter_counts_->setText(QString("%1/%2").arg(n).arg(list_->Count()));
}

QString TDD_Find::FilterCounts() const { return filter_counts_->text(); }

void TDD_Find::SelectPassing() {
  // This sets every mark anew: records that fail the filter lose a mark given by hand.
  for (int32_t i = 0; i < list_->Count(); ++i) list_->Item(i).Selected = Passes(list_->Item(i));
  RepaintList();
}

void TDD_Find::ComputeObjectStatistics() {
  // For each object, averages how far the ratios of the hypotheses that use it in transit lie from
  // 1. Ratios of 1.3 and 0.9 give (0.3 + 0.1) / 2 = 0.2. The distance is absolute so that rises
  // and falls do not cancel out, and an event with several transit objects counts in full for each
  // of them.
  object_deviation_.fill(0);
  object_count_.fill(0);
  for (int32_t i = 0; i < list_->Count(); ++i) {
    foundation::ObjectSet natal, transit;
    events::EventObjectSets(list_->Item(i).Event, natal, transit, true);
    for (int j = 0; j < 40; ++j) {
      if (!transit.Contains(j)) continue;
      object_count_[static_cast<size_t>(j)] += 1;
      object_deviation_[static_cast<size_t>(j)] += std::abs(1 - list_->Item(i).Ratio);
    }
  }
  // An object without hypotheses gets kNoObject and not 0, which would read as a measured
  // deviation of nothing.
  for (size_t j = 0; j < 40; ++j)
    object_deviation_[j] = object_count_[j] == 0 ? kNoObject : object_deviation_[j] / object_count_[j];
  statistics_->Invalidate();
}

void TDD_Find::RefreshSpecialEvents() {
  special_->clear();
  if (!list_->Tested()) return;
  // The items carry the index in list_, not their row in this shorter list, so the shared drawing
  // routine finds the right record.
  for (int32_t i = 0; i < list_->Count(); ++i)
    if (list_->Item(i).Flags != 0) special_->addItem(LineItem(i));
}

// ---- Editing the list ---------------------------------------------------------------------------

void TDD_Find::Add() {
  // Checked before Untested, so an Add that cannot go ahead leaves the info panel as it is. Once
  // the editor opens the panel is already cleared, even if the user then cancels.
  if (list_->Full() || !ctx_.NewEvent || !ctx_.EditEvent) return;
  Untested();
  const std::optional<events::EventRecord> e = ctx_.EditEvent(this, ctx_.NewEvent());
  if (!e || !list_->Add(*e)) return;
  // Appending moves no other record, so one new item is enough and the existing items keep valid
  // indices.
  lines_->addItem(LineItem(list_->Count() - 1));
  special_->clear();
  Changed();
}

void TDD_Find::Insert() {
  const int row = CurrentRow();
  if (row < 0 || list_->Full() || !ctx_.NewEvent || !ctx_.EditEvent) return;
  Untested();
  const std::optional<events::EventRecord> e = ctx_.EditEvent(this, ctx_.NewEvent());
  if (!e || !list_->Insert(row, *e)) return;
  // Records from this row on have moved up by one, so the items are rebuilt and the new record is
  // made current.
  Refill();
  lines_->setCurrentRow(row);
  Changed();
}

void TDD_Find::Edit() {
  const int row = CurrentRow();
  if (row < 0 || !ctx_.EditEvent) return;
  Untested();
  const std::optional<events::EventRecord> e = ctx_.EditEvent(this, list_->Item(row).Event);
  if (!e) return;
  // An edited event is another hypothesis: it starts untested, as one added, keeping its mark.
  const bool marked = list_->Item(row).Selected;
  // Deleting first makes room in a full list. For the last of three records, Insert then gets
  // index 2 with two records left, which puts the new one at the end again.
  list_->Delete(row);
  list_->Insert(row, *e);
  list_->Item(row).Selected = marked;
  Refill();
  lines_->setCurrentRow(row);
  Changed();
}

void TDD_Find::DeleteHypothesis(int32_t Index) {
  // An index out of range is ignored. The sort window is not told here; a caller sees to that
  // itself, as Delete does.
  if (Index < 0 || Index >= list_->Count()) return;
  list_->Delete(Index);
  Refill();
}

void TDD_Find::Delete() {
  if (list_->Count() == 0) return;
  info_chart_->Invalidate();
  info_list_->clear();
  const int row = CurrentRow();
  if (row < 0) return;
  DeleteHypothesis(row);
  // The row that moved up becomes current. Deleting the last of five makes row 3 current, and
  // emptying the list gives -1, which means no current row.
  lines_->setCurrentRow(std::min(row, list_->Count() - 1));
  Changed();
}

void TDD_Find::Clear() {
  Untested();
  list_->Clear();
  Refill();
  Changed();
}

void TDD_Find::DeleteUnselected() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Unselected refers to the mark in the record and not to the highlighted lines, so highlighted
  // but unmarked hypotheses are deleted too.
  list_->DeleteUnselected();
  Refill();
  QApplication::restoreOverrideCursor();
  Changed();
  UpdateFilterInfo();
}

void TDD_Find::AddCurrentToKnowledge() {
  const int row = CurrentRow();
  if (!ctx_.Knowledge || row < 0 || row >= list_->Count()) return;
  bool accepted = false;
  models::TKnowledge item =
      models::CreateKnowledgeAsk(this, list_->Item(row).Event, ctx_.Texts(), accepted);
  // The item is built in either case and reaches the knowledge base only if the dialog was
  // accepted.
  if (accepted) ctx_.Knowledge->Add(std::move(item));
}

void TDD_Find::AddMarkedToKnowledge() {
  if (!ctx_.Knowledge) return;
  const events::EventTextSettings texts = ctx_.Texts();
  std::optional<models::KnowledgeInfoValues> info;
  for (int32_t i = 0; i < list_->Count(); ++i) {
    const HypothesisRecord& r = list_->Item(i);
    if (!r.Selected) continue;
    // One question, at the first marked record, for all of them.
    if (!info) {
      info = models::EditKnowledgeInfo(this, {.Info = "..."}, events::EventText(r.Event, texts));
      // The question comes before the first Add, so cancelling it leaves the knowledge base
      // unchanged.
      if (!info) return;
    }
    ctx_.Knowledge->Add(models::TKnowledge::CreateWith(r.Event, info->Info, info->Status));
  }
}

void TDD_Find::Mark(bool Selected) {
  // Turns the widget's highlighted lines into marks on the records, or takes those marks away.
  // Marks are what DeleteUnselected and AddMarkedToKnowledge go by.
  for (QListWidgetItem* item : lines_->selectedItems())
    list_->Item(item->data(Qt::UserRole).toInt()).Selected = Selected;
  RepaintList();
  UpdateFilterInfo();
}

void TDD_Find::Generate() {
  if (!ctx_.Generate) return;
  const std::vector<events::EventRecord> generated = ctx_.Generate(this);
  // An empty result leaves the list and the info panel alone.
  if (generated.empty()) return;
  list_->AddGenerated(generated);
  Refill();
  Changed();
}

void TDD_Find::CopyToClipboard() {
  const events::EventTextSettings texts = ctx_.Texts();
  std::string text;
  // Takes the whole list, whether marked or not, one hypothesis to a line.
  for (int32_t i = 0; i < list_->Count(); ++i)
    text += events::EventText(list_->Item(i).Event, texts, true) + "\n";
  platform::SetClipboardText(text);
}

// ---- Files --------------------------------------------------------------------------------------

void TDD_Find::Open() {
  std::vector<std::string> names;
  if (ShowReadHypothesisFiles(parentWidget() ? parentWidget() : this,
                              ctx_.Texts(), names)) {
    Untested();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
    std::string failure;
    for (const std::string& name : names) {
      platform::ProcessMessages();
      // Set before each load, so after several files the last name is the current one, even if
      // that file could not be read.
      CurrentHypothesisFile() = name;
      const auto read = LoadHypothesisFile(*list_, dyn + name, true);
      // Only the first failure is kept and the remaining files are still tried. It is shown after
      // the loop, once the normal cursor is back.
      if (!read.ok() && failure.empty()) failure = read.outcome().message();
    }
    Refill();
    QApplication::restoreOverrideCursor();
    if (!failure.empty()) platform::ShowMessage(failure);
  }
  Changed();
}

void TDD_Find::Save() {
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  // The dialog opens in DYN\ and says so: the list is always written there.
  const std::optional<std::string> chosen = platform::SaveFileName(
      "Save File of Hypothesis (into " + dyn + ")", dyn + CurrentHypothesisFile(),
      "Corvane Hypothesis |*.HYP");
  if (!chosen || chosen->empty()) return;
  std::string name = *chosen;
  // Only the name is kept from the chosen path: C:\Data\a.HYP is written as a.HYP in the DYN
  // folder. Both kinds of slash are accepted.
  if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
  name = foundation::WithExtension(name, ".HYP");
  if (!foundation::IsBareFileName(name)) return;
  std::string header = HypothesisDefaultHeader;
  // Cancelling this question does not cancel the save; the file is written with the default
  // header.
  if (!platform::InputQuery("", "Name", header)) header = HypothesisDefaultHeader;
  if (header.size() > 150) header.resize(150);
  // The name becomes current before the file is written and stays so if writing fails, so the next
  // save offers it again.
  CurrentHypothesisFile() = name;
  if (const foundation::Outcome o = SaveHypothesisFile(*list_, dyn + name, header); !o)
    platform::MessageBox(o.message());
}

// ---- The current hypothesis and its info chart ------------------------------------------------

void TDD_Find::CurrentChanged() {
  const int row = CurrentRow();
  if (row < 0) return;
  const events::EventTextSettings texts = ctx_.Texts();
  // The info is worked out only while its panel is on, because it means searching the model anew
  // for each row the user moves to.
  if (info_check_->isChecked()) {
    ShowHypothesisInfo(row);
    info_shown_ = true;
    info_chart_->Invalidate();
  }
  if (list_->Tested()) {
    const HypothesisRecord& r = list_->Item(row);
    counts_->setText(QString("%1 из %2 точек в выделенном интервале (ср. вероятн. величина %3 ).")
                         .arg(r.Hits)
                         .arg(r.Count)
                         .arg(r.Expected));
    event_label_->setText(QString::fromStdString(events::EventText(r.Event, texts, true)));
  } else {
    counts_->clear();
  }
}

void TDD_Find::SetInfoChart(bool Shown) {
  info_panel_->setVisible(Shown);
  if (!Shown) {
    // Besides hiding the panel this clears info_shown_, without which PaintInfo would go on
    // drawing the runs or moments of the last hypothesis.
    info_shown_ = false;
    return;
  }
  if (const int row = CurrentRow(); row >= 0) {
    ShowHypothesisInfo(row);
    info_shown_ = true;
  }
  info_chart_->Invalidate();
}

void TDD_Find::ShowHypothesisInfo(int32_t Index) {
  bar_holds_.clear();
  occurrence_marked_.clear();
  occurrence_moments_.clear();
  info_list_->clear();
  // A copy, because PaintInfo reads it later, when the list may have been changed or rebuilt.
  current_ = list_->Item(Index);
  const events::ScanSettings scan = ctx_.Scan();
  const events::EventTextSettings texts = ctx_.Texts();
  const models::ModelDrawSettings draw = ctx_.Draw();
  models::TFindDynamic& m = ctx_.Model;
  event_label_->setText(QString::fromStdString(events::EventText(current_.Event, texts, true)));
  // A time zone of 3 adds 3/24 of OneDay. The shift goes only into the texts; the stored moments
  // stay in model time, so they fit StartTime and EndTime when drawn.
  const double zone = m.TimeZone() * foundation::OneDay / 24;
  auto moment = [&](double T) { return astro::DateTimeTextUserStyle(T + zone, draw.Axis.Dates); };
  // Events with _CM 0 are listed as runs of bars over which they hold, and those with _CM 1 as
  // single occurrences. For other values the list stays empty and only the event text is shown.
  if (current_.Event._CM == 0) {
    bar_holds_ = StateHoldingBars(m, current_.Event, scan);
    for (const HoldingRun& run : HoldingRuns(bar_holds_)) {
      std::string line = moment(m.BarTime(run.First)) + " - " + moment(m.BarTime(run.End));
      if (run.Open) line += " (open)";
      info_list_->addItem(QString::fromStdString(line));
    }
  } else if (current_.Event._CM == 1 && occurrences_) {
    // The same list object is handed to TestAll, so it is emptied before it takes the occurrences
    // of this one event.
    occurrences_->Clear();
    (void)m.FindEventOccurrences(current_.Event, *occurrences_, nullptr, true, false, scan);
    events::EventOccurrence occ;
    for (int32_t k = 0; k < occurrences_->Count(); ++k) {
      occurrences_->GetItem(k, occ);
      // Each occurrence is put into a new copy of the event, so nothing carries over from one line
      // to the next and current_ stays as it was.
      events::EventRecord e = current_.Event;
      events::CompactToEvent(occ, e);
      std::string text = events::EventText(e, texts, true).substr(0, 50);
      if (occ.Moment != MissingValue) text = (text + "  " + moment(occ.Moment)).substr(0, 50);
      const bool marked = occ.Moment != MissingValue && m.IsTimeMarked(occ.Moment);
      // The two vectors and the rows of info_list_ must keep the same order and length, because
      // PaintInfo compares the vector index with the current row. An occurrence without a moment
      // is therefore stored as well and skipped only when drawing.
      occurrence_marked_.push_back(marked ? 1 : 0);
      occurrence_moments_.push_back(occ.Moment);
      info_list_->addItem(QString(QChar(marked ? kTrueGlyph : kFalseGlyph)) + QString::fromStdString(text));
    }
  }
}

QStringList TDD_Find::InfoLines() const {
  QStringList lines;
  for (int i = 0; i < info_list_->count(); ++i) lines << info_list_->item(i)->text();
  return lines;
}

void TDD_Find::PaintInfo(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const models::TFindDynamic& m = ctx_.Model;
  const int32_t n = m.DynBarCount();
  if (info_shown_ && current_.Event._CM == 0 && n > 0) {
    for (const HoldingRun& run : HoldingRuns(bar_holds_)) {
      const int x1 = ValueToPixel(0, Width, 1, n, run.First);
      const int x2 = ValueToPixel(0, Width, 1, n, run.End);
      // A QRect made from two points includes both, so a run whose ends fall on the same pixel is
      // still drawn one pixel wide. The maximum keeps the right edge from lying left of the left
      // one.
      Canvas.fillRect(QRect(QPoint(x1, 0), QPoint(std::max(x1, x2), Height)), foundation::BgrToQColor(kRunColour));
    }
  } else if (info_shown_ && current_.Event._CM == 1) {
    for (size_t k = 0; k < occurrence_moments_.size(); ++k) {
      if (occurrence_moments_[k] == MissingValue) continue;
      const int x = ValueToPixel(0, Width, m.StartTime, m.EndTime, occurrence_moments_[k]);
      // Moments outside the model's time span fall beyond the chart and are skipped.
      if (x < 0 || x > Width) continue;
      const bool current = static_cast<int>(k) == info_list_->currentRow();
      Canvas.setPen(current ? QPen(Qt::black, 2) : QPen(occurrence_marked_[k] ? Qt::red : Qt::blue, 1));
      Canvas.drawLine(x, 0, x, Height);
    }
  }
  // The prices are drawn last so that the closing curve lies on top of the bands and lines.
  const prices::TTime_Set& p = m.Prices();
  if (p.Loaded && p.Count() > 0)
    p.DrawColumn(Canvas, {0, 0, Width, Height}, prices::ColClose, 0, 0, m.StartTime, m.EndTime);
}

void TDD_Find::PaintStatistics(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!list_->ShowStatistics()) return;
  std::array<uint16_t, foundation::LabelledBarsMax> labels{};
  std::array<double, foundation::LabelledBarsMax> values{};
  const foundation::GlyphSettings& glyphs = ctx_.Texts().Glyphs;
  for (size_t j = 0; j < foundation::LabelledBarsMax; ++j) {
    labels[j] = glyphs.ObjectGlyph[j];
    // Turns the mark for "no hypothesis" into the missing value, so its huge number is not passed
    // on as the height of a bar.
    values[j] = object_deviation_[j] >= kNoObject ? MissingValue : object_deviation_[j];
  }
  foundation::DrawLabelledBars(Canvas, {0, 0, Width, Height}, labels, values, 9, false);
}

void TDD_Find::DrawHypothesisLine(QPainter& Canvas, const QRect& Rect, int32_t Index, bool Selected) const {
  // An item can outlive its record for a moment, for instance while closeEvent has emptied the
  // list but not yet the widgets.
  if (Index < 0 || Index >= list_->Count()) return;
  const HypothesisRecord& r = list_->Item(Index);
  // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: top 0
  // and height 32 give 31, and here 32.
  const int left = Rect.left(), top = Rect.top(), bottom = Rect.bottom() + 1;
  Canvas.fillRect(Rect, Selected ? QColor(192, 192, 192) : Qt::white);
  Canvas.setFont(foundation::SymbolFont(14));
  // drawText with a point takes the baseline. A height of 32 and an ascent of 15 give (32 + 15) /
  // 2 - 2 = 21 pixels below the top.
  const int text_y = top + (Rect.height() + Canvas.fontMetrics().ascent()) / 2 - 2;
  // Two kinds of selection meet in this routine: the parameter Selected is the widget's highlight
  // and gives the grey ground, while r.Selected is the record's mark and sets the glyph and its
  // colour.
  Canvas.setPen(r.Selected ? Qt::red : Qt::blue);
  Canvas.drawText(left + 2, text_y, QString(QChar(r.Selected ? kTrueGlyph : kFalseGlyph)));
  Canvas.setPen(Qt::black);
  Canvas.setFont(foundation::SymbolFont(11));
  const QString text = QString::fromStdString(events::EventText(r.Event, ctx_.Texts(), true));
  // The text is limited to 268 pixels so that it ends before the ratio bar, which begins at left +
  // 299.
  Canvas.drawText(QRect(left + 29, top, 268, Rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
  if (!list_->ShowStatistics()) return;
  DrawRatioBar(Canvas, r, {left + 299, top + 1, left + 449, bottom - 1}, Selected);
  QFont small(foundation::ChartFontName);
  // The font follows the line height, 23 pixels for a line of 32. The lower limit keeps the size
  // positive, which setPixelSize requires.
  small.setPixelSize(std::max(6, Rect.height() - 9));
  int target_left = left + 449;
  if (r.Flags & hfBeyondBand) {
    const QRect box(QPoint(left + 459, top + 1), QPoint(left + 500, bottom - 2));
    // The colour tells the direction: with a band of 0.2 a ratio of 1.35 is above 1.2 and gives
    // red, while 0.6 gives blue.
    Canvas.fillRect(box, r.Ratio <= 1 + r.Band ? Qt::blue : Qt::red);
    Canvas.setPen(Qt::black);
    Canvas.drawRect(box);
    Canvas.setFont(small);
    Canvas.drawText(QRect(left + 459, top + 4, 42, Rect.height() - 4), Qt::AlignHCenter | Qt::AlignTop, "Stat");
    target_left = left + 459;
  }
  if (r.Flags & hfMostlyMarked) {
    const int x = target_left + 10, h = Rect.height();
    Canvas.setBrush(Qt::blue);
    Canvas.setPen(Qt::yellow);
    Canvas.drawEllipse(x, top, h - 1, h - 1);
    // The inner circle shares the outer one's centre: for a height of 32 the outer is 31 wide, and
    // the inner is 19 with 6 pixels left on each side.
    Canvas.drawEllipse(x + 6, top + 6, h - 13, h - 13);
    Canvas.drawLine(x + h / 2, top, x + h / 2, top + h - 1);
    Canvas.drawLine(x, top + h / 2, x + h - 1, top + h / 2);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(Qt::black);
    Canvas.setFont(small);
    Canvas.drawText(QRect(x + h + 10, top + 4, 80, h - 4), Qt::AlignLeft | Qt::AlignTop,
                    QString("%1/%2").arg(r.Hits).arg(r.Count));
  }
}

TDD_Find2* TDD_Find::OpenSort() {
  // Made at the first call and reused afterwards. This window is its parent, so Qt deletes it
  // together with this window.
  if (!sort_) sort_ = new TDD_Find2(*this, this);
  // Set at each opening, so a font changed here since the last time is taken over.
  sort_->setFont(font());
  sort_->show();
  sort_->raise();
  return sort_.data();
}

}  // namespace eventtests
