/*
 * Builds the window for a weighted sum of composite terms and passes its controls' values to a
 * SumOfComposite, which holds the terms, curves, view and test interval. A change usually runs in
 * three steps: the sum is altered, RefreshTermList rebuilds the list from sum_->Terms, and
 * Recompute calculates the curve and asks for repaints. List rows are used as indices into
 * sum_->Terms, so the two must stay in the same order. Optimisations run inside WithProgress,
 * whose callback keeps the window responsive and reports a stop request. Painting reads the
 * current state of the sum, so the paint functions hold no copies of terms.
 */
#include "composite/windows/sum_of_composite_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "astro/windows/save_time_series_dialog.h"
#include "composite/composite_diagram.h"
#include "composite/composite_report.h"
#include "composite/sum_of_composite_texts.h"
#include "composite/windows/paint_box.h"
#include "composite/windows/price_index_dialog.h"
#include "foundation/axes.h"
#include "foundation/glyphs.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/random_generator.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/info_list_window.h"
#include "foundation/windows/window_builder.h"
#include "models/composite_terms.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"
#include "platform/message_loop.h"
#include "platform/jpeg_writer.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"

namespace composite {

using foundation::MakeControl;
using foundation::MissingValue;

namespace {

// fromStdString reads the bytes as UTF-8, which the Russian menu texts passed through here depend
// on.
QString Q(const std::string& S) { return QString::fromStdString(S); }

QToolButton* Tool(QWidget* Parent, const char* Name, const QString& Text, const QString& Tip) {
  auto* b = MakeControl<QToolButton>(Parent, Name, Text);
  b->setToolTip(Tip);
  return b;
}

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Text, const QString& Tip = {}) {
  auto* b = MakeControl<QPushButton>(Parent, Name, Text);
  if (!Tip.isEmpty()) b->setToolTip(Tip);
  return b;
}

// The fallback is static because a reference is returned: it has to outlive the call when no glyph
// settings are linked.
const foundation::GlyphSettings& Glyphs(const SumOfCompositeLinks& L) {
  static const foundation::GlyphSettings fallback;
  return L.Glyphs ? *L.Glyphs : fallback;
}

constexpr const char* Phrase = "\"Использовать/Не использовать\"";

// The optimisations' menu items and the interval codes they search on.
struct MenuItem {
  const char* Name;
  const char* Text;
  int32_t Code;  // -1 profit, -2 weights
};
// The order matters: ShowOptimisationMenu enables the actions by position, with its six flags
// listed in this same sequence. Codes that are not negative are interval codes and go to
// OptimiseSubset.
const std::array<MenuItem, 6> MenuItems = {{
    {"N1", " оптимизацию для корреляции на интервале КОНТРОЛЯ   (B)", IntervalB},
    {"N2", " оптимизацию для корреляции на интервале ПОИСК ОПТИМУМА+КОНТРОЛЬ  (A+B)", IntervalAB},
    {"N3", " оптимизацию для корреляции на интервале ПОИСК ОПТИМУМА  (A)", IntervalA},
    {"N4", " оптимизацию для корреляции на интервале  ОТБОРА (S)", IntervalS},
    {"N5", " оптимизацию прибыли на интервале  ОТБОРА", -1},
    {"N6", "Оптимизация весов при ОПТИМИЗАЦИИ интервала", -2},
}};

// A value outside the three named cases gets the last text, so the term panel has a name for any
// number.
const char* AlgorithmName(int32_t Algorithm) {
  switch (Algorithm) {
    case TargetSynodic: return "Synodic algorithm";
    case TargetAutoAdjust: return "Auto Adjust";
    case TargetSimpleIndex: return "Simple Index";
    default: return "Random Value";
  }
}

}  // namespace

// Model and Profile are dereferenced at once, so both links must be set before the window is
// created. Draw may be null; then there are no text settings and the sum's Texts is not assigned
// here. The sum has to exist before the controls, because their handlers and paint functions use
// it.
TSS_S22NNN_SumNew1::TSS_S22NNN_SumNew1(const SumOfCompositeLinks& Links, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window), links_(Links) {
  setObjectName("SS_S22NNN_SumNew1");
  setWindowTitle("Сумма композитов");
  sum_ = std::make_unique<SumOfComposite>(*links_.Model, *links_.Profile);
  if (links_.Draw) {
    texts_ = std::make_unique<models::ModelTextSettings>(links_.Draw->Texts());
    // The sum gets a plain pointer; the window keeps ownership through texts_, so that object must
    // stay alive as long as the sum uses it.
    sum_->Texts = texts_.get();
  }
  sum_->AnalysedIndex = prices::DefaultIndexDefinition();
  BuildControls();
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &TSS_S22NNN_SumNew1::Timer1Timer);
  // The tick every 300 ms refreshes the button states. It is needed for the "Keep first" count,
  // whose spin box has no change handler of its own.
  timer_->start(300);
  resize(1100, 720);
  CompleteCreation();
}

TSS_S22NNN_SumNew1::~TSS_S22NNN_SumNew1() = default;

// Controls get their initial values first and the handlers for terms and settings are connected at
// the end. Filling the combo boxes therefore cannot start a Recompute while the chart or the
// correlation label is still missing.
void TSS_S22NNN_SumNew1::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  // The term list.
  auto* list_box = MakeControl<QGroupBox>(this, "GroupBox1", "Составляющие композита");
  auto* lv = new QVBoxLayout(list_box);
  terms_ = MakeControl<QListWidget>(list_box, "CheckListBox1");
  QFont symbol("CorvaFont");
  symbol.setPointSize(12);
  terms_->setFont(symbol);
  terms_->setMinimumWidth(420);  // the term box below shows the whole title
  count_panel_ = MakeControl<QLabel>(list_box, "Panel6");
  auto* row1 = new QHBoxLayout;
  delete_ = Button(list_box, "BitBtn1", "Del", "Delete Composite Term");
  auto* clear = Button(list_box, "BitBtn2", "Clear", "Clear All Terms");
  auto* sort = Button(list_box, "BitBtn7", "W", "Range Terms by Weights");
  auto* del_unchecked = Button(list_box, "BitBtn12", "Del Uncheck.");
  for (QWidget* w : {static_cast<QWidget*>(delete_), static_cast<QWidget*>(clear), static_cast<QWidget*>(sort),
                     static_cast<QWidget*>(del_unchecked)})
    row1->addWidget(w);
  auto* row2 = new QHBoxLayout;
  auto* open = Tool(list_box, "BitBtn9", "Open", "Open Composite Terms List File");
  save_ = Button(list_box, "BitBtn10", "Сохранить", "Save Composite Terms List File");
  auto* add_file = Tool(list_box, "BitBtn11", "Add", "Add Composite Terms List File");
  to_events_ = Tool(list_box, "BitBtn13", "Events", "To Events Clipboard");
  orb_ = MakeControl<QComboBox>(list_box, "ComboBox2");
  for (int i = 0; i < SumOrbItemCount; ++i) orb_->addItem(SumOrbItemText(i));
  orb_->setCurrentIndex(SumOrbDefaultItem);
  for (QWidget* w : {static_cast<QWidget*>(open), static_cast<QWidget*>(save_), static_cast<QWidget*>(add_file),
                     static_cast<QWidget*>(to_events_), static_cast<QWidget*>(orb_)})
    row2->addWidget(w);
  keep_panel_ = MakeControl<QWidget>(list_box, "Panel9");
  auto* kp = new QHBoxLayout(keep_panel_);
  kp->setContentsMargins(0, 0, 0, 0);
  keep_first_ = Button(keep_panel_, "BitBtn8", "Keep first");
  keep_count_ = MakeControl<QSpinBox>(keep_panel_, "SpinEdit2");
  keep_count_->setRange(0, 100000);
  keep_count_->setValue(10);
  keep_label_ = MakeControl<QLabel>(keep_panel_, "Label2");
  kp->addWidget(keep_first_);
  kp->addWidget(keep_count_);
  kp->addWidget(keep_label_);
  show_term_ = MakeControl<QCheckBox>(list_box, "CheckBox2", "Показать выбранный период");
  lv->addWidget(terms_, 1);
  lv->addWidget(count_panel_);
  lv->addLayout(row1);
  lv->addLayout(row2);
  lv->addWidget(keep_panel_);
  lv->addWidget(show_term_);
  // The term box.
  auto* box = MakeControl<QGroupBox>(list_box, "GroupBox4", "Элемент композита");
  auto* bv = new QVBoxLayout(box);
  auto* term_box = new PaintBox("PaintBox2", box);
  term_box->setMinimumHeight(170);
  // The term is looked up at every paint instead of being captured, so deleting a term cannot
  // leave this function with a dangling pointer. Without a selection the box stays white.
  term_box->OnPaint = [this](QPainter& P, int W, int H) {
    P.fillRect(QRect(0, 0, W, H), Qt::white);
    if (TCompTerm* t = SelectedTerm()) t->DrawBox(P, {0, 0, W, H}, Glyphs(links_));
  };
  term_box_ = term_box;
  term_panel_ = MakeControl<QLabel>(box, "Panel7");
  // An ignored horizontal size hint lets a long index name be cut off instead of widening the
  // whole list column.
  term_panel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bv->addWidget(term_box, 1);
  bv->addWidget(term_panel_);
  lv->addWidget(box, 1);
  outer->addWidget(list_box);

  auto* right = new QVBoxLayout;
  outer->addLayout(right, 1);
  // The optimisation panel.
  auto* opt = MakeControl<QGroupBox>(this, "GroupBox3", "Оптимизация");
  auto* og = new QHBoxLayout(opt);
  auto* optimise = Button(opt, "BitBtn3", "Оптимизировать");
  auto* stop = Button(opt, "BitBtn4", "Прервать");
  auto* randomize = Button(opt, "BitBtn5", "Randomize");
  index_name_ = MakeControl<QLabel>(opt, "Panel29");
  index_name_->setFrameShape(QFrame::StyledPanel);
  index_name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* edit_index = Button(opt, "BitBtnStockIndex", "Edit");
  og->addWidget(optimise);
  og->addWidget(stop);
  og->addWidget(randomize);
  og->addWidget(MakeControl<QLabel>(opt, "Label1", "Индекс"));
  og->addWidget(index_name_, 1);
  og->addWidget(edit_index);
  right->addWidget(opt);
  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenu1");
  for (size_t k = 0; k < MenuItems.size(); ++k) {
    const MenuItem& m = MenuItems[k];
    // The weights item stands without the "use / do not use" phrase; the other five get it in
    // front of their own text, which begins with a space for that reason.
    const std::string text = m.Code == -2 ? std::string(m.Text) : std::string(Phrase) + m.Text;
    items_[k] = menu_->addAction(Q(text));
    items_[k]->setObjectName(m.Name);
    // The code is captured by value because the loop variable is gone when the action fires. -2
    // and -1 are tested before the remaining codes are taken as intervals.
    connect(items_[k], &QAction::triggered, this, [this, code = m.Code] {
      if (code == -2) OptimiseWeights();
      else if (code == -1) OptimiseProfit();
      else OptimiseSubset(code);
    });
  }
  // The sum chart.
  auto* sum_box = MakeControl<QGroupBox>(this, "GroupBox2", "Сумма (Черная линия)");
  auto* sv = new QVBoxLayout(sum_box);
  auto* bar = new QHBoxLayout;
  const std::array<std::pair<const char*, const char*>, 5> spans = {
      {{"SpeedButton8", "Whole"}, {"SpeedButton7", "Zoom Out"}, {"SpeedButton9", "Zoom In"},
       {"SpeedButton10", "Forward"}, {"SpeedButton11", "Back"}}};
  const std::array<const char*, 5> span_texts = {"[ ]", "-", "+", ">", "<"};
  // The three arrays run in parallel. The number given to Navigate is the one in the button's
  // object name: the third entry is SpeedButton9, "Zoom In", shown as "+" and sent as 9.
  const std::array<int, 5> span_buttons = {8, 7, 9, 10, 11};
  for (size_t k = 0; k < spans.size(); ++k) {
    QToolButton* b = Tool(sum_box, spans[k].first, span_texts[k], spans[k].second);
    connect(b, &QToolButton::clicked, this, [this, n = span_buttons[k]] { Navigate(n); });
    bar->addWidget(b);
  }
  const std::array<std::pair<const char*, const char*>, 4> modes = {
      {{"SpeedButton5", "Pointer"}, {"SpeedButton6", "Zoom"}, {"SpeedButton2", "Buy/Sell Test Interval"},
       {"SpeedButton1", "Zoom and Buy/Sell Test Interval"}}};
  const std::array<const char*, 4> mode_texts = {"^", "Z", "$", "Z$"};
  for (size_t k = 0; k < modes.size(); ++k) {
    modes_[k] = Tool(sum_box, modes[k].first, mode_texts[k], modes[k].second);
    modes_[k]->setCheckable(true);
    // Auto-exclusive checkable buttons with the same parent release one another, so one mode is
    // active at a time. ChartMouseUp goes by the index: 0 pointer, 1 zoom, 2 test interval, 3 both
    // zoom and test interval.
    modes_[k]->setAutoExclusive(true);
    bar->addWidget(modes_[k]);
  }
  modes_[0]->setChecked(true);
  auto* picture = Tool(sum_box, "SpeedButton12", "BMP", "Picture");
  report_ = Tool(sum_box, "SpeedButton3", "HTML", "Composite Report");
  report_->setVisible(links_.InternUse);
  auto* exportb = Tool(sum_box, "SpeedButtonExel", "XLS", "Export");
  auto* strategy = Tool(sum_box, "SpeedButton4", "Strategy", "Sum as a Strategy Curve");
  auto* info = Tool(sum_box, "SpeedButton13", "Inf", "Buy/Sell Prices");
  connect(info, &QToolButton::clicked, this, [this] {
    if (sum_) foundation::ShowInfoList("Buy/Sell Prices", sum_->TradeList, this);
  });
  for (QToolButton* b : {picture, report_, exportb, strategy, info}) bar->addWidget(b);
  bar->addStretch(1);
  interval_box_ = MakeControl<QComboBox>(sum_box, "ComboBox1");
  // The row number serves as the interval code: the change handler stores it in interval_, and
  // OptimiseSubset selects a row by its code. Inserting or reordering items would break both.
  for (int k = IntervalA; k <= IntervalDollar; ++k) interval_box_->addItem(CurveIntervalText(k));
  interval_box_->setCurrentIndex(interval_);
  correlation_ = MakeControl<QLabel>(sum_box, "Panel8");
  correlation_->setMinimumWidth(170);
  bar->addWidget(interval_box_);
  bar->addWidget(correlation_);
  sv->addLayout(bar);
  auto* chart = new PaintBox("PaintBox1", sum_box);
  chart->setMinimumSize(420, 300);
  // With tracking on, moves arrive without a pressed button too, which ChartMouseMove needs to
  // follow the pointer's time.
  chart->setMouseTracking(true);
  chart->OnPaint = [this](QPainter& P, int W, int H) { DrawChart(P, QRect(0, 0, W, H), true); };
  chart->OnPress = [this](int X, int Y, int, int, Qt::MouseButton) { ChartMouseDown(X, Y); };
  chart->OnMove = [this](int X, int Y, int W, int, Qt::MouseButton) { ChartMouseMove(X, Y, W); };
  chart->OnRelease = [this](int X, int Y, int W, int, Qt::MouseButton) { ChartMouseUp(X, Y, W); };
  chart_ = chart;
  sv->addWidget(chart, 1);
  // The strip receives a function instead of a text, so the result of the latest calculation is
  // available whenever it asks; Recompute requests its repaint.
  PaintBox* test = TestResultStrip("PaintBox3", sum_box, [this] { return sum_->TestText; });
  test_strip_ = test;
  sv->addWidget(test);
  auto* settings = new QHBoxLayout;
  smooth_ = MakeControl<QSpinBox>(sum_box, "SpinEdit1");
  smooth_->setRange(0, 1000);
  spread_ = new prices::NumberInput("NumInp1", -1000, 1000, 2, 0, sum_box);
  buy_sell_ = MakeControl<QCheckBox>(sum_box, "CheckBox1", "Точки покупки/продажи");
  auto* ok = Button(sum_box, "BitBtn6", "OK");
  settings->addWidget(MakeControl<QLabel>(sum_box, "Label5", "Сгладить"));
  settings->addWidget(smooth_);
  settings->addWidget(MakeControl<QLabel>(sum_box, "Label8", "Min спрэд"));
  settings->addWidget(spread_);
  settings->addWidget(buy_sell_);
  settings->addWidget(ok);
  settings->addStretch(1);
  sv->addLayout(settings);
  right->addWidget(sum_box, 1);

  // Handlers.
  connect(terms_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = terms_->row(item);
    if (row < 0 || row >= static_cast<int>(sum_->Terms.size())) return;
    const bool on = item->checkState() == Qt::Checked;
    if (sum_->Terms[static_cast<size_t>(row)]->Selected == on) return;
    sum_->Terms[static_cast<size_t>(row)]->Selected = on;
    Recompute();
  });
  connect(terms_, &QListWidget::currentRowChanged, this, &TSS_S22NNN_SumNew1::ShowSelectedTerm);
  connect(delete_, &QPushButton::clicked, this, [this] {
    const int row = terms_->currentRow();
    if (row < 0 || row >= static_cast<int>(sum_->Terms.size())) return;
    // Erasing the unique_ptr destroys the term. The list is rebuilt straight after, because until
    // then the rows below the deleted one point to the wrong terms.
    sum_->Terms.erase(sum_->Terms.begin() + row);
    RefreshTermList();
    Recompute();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    sum_->Terms.clear();
    RefreshTermList();
    Recompute();
  });
  // Unlike the deleting buttons, sorting refills the list without starting a Recompute.
  connect(sort, &QPushButton::clicked, this, [this] {
    sum_->SortByWeight();
    RefreshTermList();
  });
  connect(keep_first_, &QPushButton::clicked, this, [this] {
    sum_->KeepFirst(keep_count_->value());
    RefreshTermList();
    Recompute();
  });
  connect(del_unchecked, &QPushButton::clicked, this, [this] {
    sum_->DeleteUnselected();
    RefreshTermList();
    Recompute();
  });
  connect(open, &QToolButton::clicked, this, [this] { OpenTermsFile(true); });
  connect(add_file, &QToolButton::clicked, this, [this] { OpenTermsFile(false); });
  connect(save_, &QPushButton::clicked, this, &TSS_S22NNN_SumNew1::SaveTermsFile);
  connect(to_events_, &QToolButton::clicked, this, &TSS_S22NNN_SumNew1::ExportEvents);
  if (!links_.ModelClipboard) to_events_->setToolTip("To Events Clipboard: the program has no model clipboard here");
  // The selected term's curve is drawn over the sum by DrawChart, so a repaint is enough and
  // nothing has to be calculated.
  connect(show_term_, &QCheckBox::clicked, chart_, [this] { chart_->update(); });
  connect(optimise, &QPushButton::clicked, this, &TSS_S22NNN_SumNew1::ShowOptimisationMenu);
  // The click merely sets a flag. A running optimisation notices it in the WithProgress callback,
  // after the message loop has delivered the click.
  connect(stop, &QPushButton::clicked, this, [this] { break_requested_ = true; });
  connect(randomize, &QPushButton::clicked, this, &TSS_S22NNN_SumNew1::RandomizeWeights);
  connect(edit_index, &QPushButton::clicked, this, &TSS_S22NNN_SumNew1::EditIndex);
  connect(picture, &QToolButton::clicked, this, &TSS_S22NNN_SumNew1::SavePicture);
  connect(report_, &QToolButton::clicked, this, &TSS_S22NNN_SumNew1::WriteReport);
  connect(exportb, &QToolButton::clicked, this, &TSS_S22NNN_SumNew1::ExportSum);
  // The export dialog takes its date and trading settings from Draw->Axis, so the button is off
  // without that link.
  if (!links_.Draw) exportb->setEnabled(false);
  connect(strategy, &QToolButton::clicked, this, &TSS_S22NNN_SumNew1::SendStrategy);
  if (!links_.SendStrategyCurve) {
    strategy->setEnabled(false);
    strategy->setToolTip("Sum as a Strategy Curve: the strategy table is not available here");
  }
  connect(interval_box_, &QComboBox::currentIndexChanged, this, [this](int k) {
    interval_ = k;
    Recompute();
  });
  connect(smooth_, &QSpinBox::valueChanged, this, [this] { Recompute(); });
  connect(buy_sell_, &QCheckBox::clicked, this, [this] { Recompute(); });
  // The spread input has no change handler here, so this button applies a newly typed value; any
  // other Recompute picks it up as well.
  connect(ok, &QPushButton::clicked, this, [this] { Recompute(); });
}

// The first showing sets the view to all bars and the test interval to the bars from the training
// end to the last one. The "shown_once" property guards this, so hiding and showing the window
// again keeps the user's zoom and test interval.
void TSS_S22NNN_SumNew1::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  if (property("shown_once").toBool()) return;
  setProperty("shown_once", true);
  sum_->SetView(1, sum_->Bars());
  sum_->TestFirstBar = sum_->TrainingEndBar();
  sum_->TestLastBar = sum_->Bars();
  break_requested_ = false;
  std::string name;
  prices::IndexDefinitionName(sum_->AnalysedIndex, name);
  index_name_->setText(Q(name));
  // The index is loaded before the sum is recomputed, in the same order as in EditIndex, so that
  // the calculation meets the index named in the label.
  sum_->LoadIndex();
  Recompute();
}

void TSS_S22NNN_SumNew1::OnMessage(int msg, int wparam, intptr_t lparam) {
  // The chart is repainted on this message, and the base class still receives it like every other
  // message.
  if (msg == foundation::MsgChartChanged) chart_->update();
  TCorvaFontForm::OnMessage(msg, wparam, lparam);
}

// Takes a snapshot of the controls at the moment of the call. The interval comes from interval_
// and not from the combo box, so code that changes the box with its signals blocked must set the
// member too.
SumSettings TSS_S22NNN_SumNew1::Settings() const {
  SumSettings s;
  s.SmoothPasses = smooth_->value();
  s.BuySell = buy_sell_->isChecked();
  s.MinSpread = spread_->Value();
  s.Interval = interval_;
  return s;
}

// The sum takes over ownership of the term; the caller's pointer is empty afterwards.
void TSS_S22NNN_SumNew1::AddTerm(std::unique_ptr<TCompTerm> Term) {
  sum_->AddTerm(std::move(Term));
  Recompute();
  RefreshTermList();
}

void TSS_S22NNN_SumNew1::Recompute() {
  sum_->Recompute(Settings());
  bool red = false;
  const std::string text = sum_->CorrelationText(Settings(), red);
  // rfind with start position 0 is a prefix test. "Correlation=0.35" counts as known and is
  // coloured red or blue by the flag; a text with another beginning keeps the default colour
  // whatever the flag says.
  const bool known = text.rfind("Correlation=", 0) == 0;
  correlation_->setText(Q(text));
  correlation_->setStyleSheet(!known ? "" : red ? "color: red" : "color: blue");
  chart_->update();
  test_strip_->update();
  term_box_->update();
}

void TSS_S22NNN_SumNew1::RefreshTermList() {
  {
    // Clearing and refilling would otherwise emit row and tick changes while the list is half
    // built. The block ends with the inner scope, and ShowSelectedTerm is then called by hand in
    // place of the suppressed signal.
    const QSignalBlocker block(terms_);
    // The row is read before clear() loses it. With row 4 selected, a list of 6 terms keeps row 4,
    // a list of 3 falls back to row 0, and an empty list gets -1.
    const int row = terms_->currentRow();
    terms_->clear();
    for (const std::unique_ptr<TCompTerm>& t : sum_->Terms) {
      auto* item = new QListWidgetItem(Q(SumOfComposite::TermLine(*t)), terms_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(t->Selected ? Qt::Checked : Qt::Unchecked);
    }
    // The box shows a term from the first one on.
    terms_->setCurrentRow(row >= 0 && row < terms_->count() ? row : terms_->count() > 0 ? 0 : -1);
  }
  ShowSelectedTerm();
  count_panel_->setText(QString::number(sum_->Terms.size()) + " Terms");
  // Called directly so that the buttons fit the new list at once instead of up to 300 ms later.
  Timer1Timer();
}

// Runs on a row change and after each rebuild of the list. The chart is repainted along with the
// term box because it may carry the selected term's curve.
void TSS_S22NNN_SumNew1::ShowSelectedTerm() {
  if (TCompTerm* t = SelectedTerm()) {
    std::string name;
    prices::IndexDefinitionName(t->Index, name);
    term_panel_->setText(Q("Index: " + name + "  Algorithm:" + AlgorithmName(t->VComboBox8ItemIndex)));
  } else {
    term_panel_->clear();
  }
  term_box_->update();
  chart_->update();
}

// Returns null when no row is current or the row lies beyond the terms, which can happen between a
// deletion and the rebuild of the list. The pointer belongs to sum_->Terms and must not be kept
// across a change of that vector.
TCompTerm* TSS_S22NNN_SumNew1::SelectedTerm() const {
  const int row = terms_->currentRow();
  return row >= 0 && row < static_cast<int>(sum_->Terms.size()) ? sum_->Terms[static_cast<size_t>(row)].get() : nullptr;
}

void TSS_S22NNN_SumNew1::Timer1Timer() {
  const int count = static_cast<int>(sum_->Terms.size());
  delete_->setEnabled(SelectedTerm() != nullptr);
  keep_panel_->setVisible(count > 0);
  // Keeping the first N makes sense when there are more than N terms: with a count of 10 the
  // button is off at 10 terms and on at 11.
  keep_first_->setEnabled(keep_count_->value() < count);
  keep_label_->setText("from " + QString::number(count) + " only");
  save_->setEnabled(count > 0);
  to_events_->setEnabled(count > 0 && links_.ModelClipboard);
}

// ---------------------------------------------------------------------------------------------
// Optimisations

void TSS_S22NNN_SumNew1::ShowOptimisationMenu() {
  // The sum is asked each time the menu opens, so the enabled items match its present state.
  const SumOptimisations o = sum_->Optimisations();
  const std::array<bool, 6> on = {o.CorrelationB, o.CorrelationAB, o.CorrelationA, o.CorrelationS, o.Profit, o.Weights};
  for (size_t k = 0; k < on.size(); ++k) items_[k]->setEnabled(on[k]);
  menu_->popup(QCursor::pos());
}

// Shared frame of the three optimisations: Step receives the progress callback and runs to its end
// before this method returns. That is why callers may pass lambdas that capture their local
// variables by reference.
void TSS_S22NNN_SumNew1::WithProgress(const std::function<void(const SumProgress&)>& Step) {
  // Cleared before the start, since a stop pressed while nothing was running would otherwise end
  // the new run at its first progress call.
  break_requested_ = false;
  foundation::ShowProgress("Optimization ...", "", true);
  Step([this](int Percent) {
    // The clamp comes before the narrowing cast; without it 260 would wrap to 4 in a uint8_t.
    foundation::SetPercent(static_cast<uint8_t>(std::clamp(Percent, 0, 100)));
    // Rebuilding the list at every progress call lets the user see the terms as they stand during
    // the run.
    RefreshTermList();
    // Pending clicks must be delivered before the flags are read in the next line; otherwise a
    // stop would not be noticed until a later call. Returning false asks the optimisation to stop.
    platform::ProcessMessages();
    return !foundation::BreakPressed() && !break_requested_;
  });
  foundation::HideProgress();
  RefreshTermList();
  // Calculates the sum from the terms as the run left them, whether it finished or was
  // interrupted.
  Recompute();
}

void TSS_S22NNN_SumNew1::OptimiseWeights() {
  WithProgress([this](const SumProgress& P) { sum_->OptimiseWeights(Settings(), P); });
}

void TSS_S22NNN_SumNew1::OptimiseSubset(int32_t Code) {
  {
    // Without the block the index change would start a Recompute of its own before the
    // optimisation. As the handler then does not run, interval_ is set by hand, and this has to
    // happen before Settings() reads it.
    const QSignalBlocker block(interval_box_);
    interval_box_->setCurrentIndex(Code);
  }
  interval_ = Code;
  SumSettings s = Settings();
  foundation::RandomGenerator own;
  // The linked generator is shared with the rest of the program; the local one stands in when
  // there is none and lives until the run is over.
  foundation::RandomGenerator& r = links_.Random ? *links_.Random : own;
  WithProgress([&](const SumProgress& P) { sum_->OptimiseSubset(Code, s, r, P); });
}

void TSS_S22NNN_SumNew1::OptimiseProfit() {
  // The correlation interval chosen in the window is left as it is here, unlike in OptimiseSubset.
  SumSettings s = Settings();
  foundation::RandomGenerator own;
  foundation::RandomGenerator& r = links_.Random ? *links_.Random : own;
  WithProgress([&](const SumProgress& P) { sum_->OptimiseProfit(s, r, P); });
}

// A single step without the progress window, so there is nothing to interrupt.
void TSS_S22NNN_SumNew1::RandomizeWeights() {
  foundation::RandomGenerator own;
  sum_->Randomize(Settings(), links_.Random ? *links_.Random : own);
  RefreshTermList();
  Recompute();
}

void TSS_S22NNN_SumNew1::EditIndex() {
  const std::optional<prices::IndexDefinition> chosen = ShowPriceIndexDialog(this, sum_->AnalysedIndex, links_.Zigzag);
  // Closing the dialog without a choice leaves the index, the label and the sum unchanged.
  if (!chosen) return;
  sum_->AnalysedIndex = *chosen;
  std::string name;
  prices::IndexDefinitionName(sum_->AnalysedIndex, name);
  index_name_->setText(Q(name));
  sum_->LoadIndex();
  RefreshTermList();
  Recompute();
}

// ---------------------------------------------------------------------------------------------
// Files

void TSS_S22NNN_SumNew1::SaveTermsFile() {
  const std::optional<std::string> chosen =
      platform::SaveFileName("Save Composite Terms List File", foundation::ProgramFolder("DYN\\"), "Composite Sum|*.cmss");
  if (!chosen || chosen->empty()) return;
  const std::string file = models::CompositeTermsFileFor(*chosen);
  // The writer takes plain pointers to the base type. They borrow the terms, which stay owned by
  // the sum, and are used for this one call.
  std::vector<const models::TCompTerm*> list;
  for (const std::unique_ptr<TCompTerm>& t : sum_->Terms) list.push_back(t.get());
  const foundation::Outcome written = models::WriteCompositeTermsFile(file, "", list);
  if (!written) platform::ShowMessage(written.message());
}

void TSS_S22NNN_SumNew1::OpenTermsFile(bool Replace) {
  const std::optional<std::string> chosen =
      platform::OpenFileName(Replace ? "Open Composite Terms List File" : "Add Composite Terms List File",
                             foundation::ProgramFolder("DYN\\"), "Composite Sum|*.cmss");
  if (!chosen || chosen->empty() || !links_.Model || !links_.Profile) return;
  // Terms are dropped after the file has been chosen, so cancelling the dialog keeps the present
  // list. When adding, the terms read are appended behind the existing ones.
  if (Replace) sum_->Terms.clear();
  foundation::RandomGenerator own;
  foundation::RandomGenerator& r = links_.Random ? *links_.Random : own;
  foundation::ShowProgress("Composite Terms", "", false);
  models::ReadCompositeTermsFile(*chosen, "", [&](int32_t Number, int32_t Count, const models::TCompTerm& Read) {
    // The test on Count avoids a division by zero; term 3 of 12 shows as 25 percent.
    foundation::SetPercent(static_cast<uint8_t>(Count > 0 ? Number * 100 / Count : 0));
    platform::ProcessMessages();
    auto t = std::make_unique<TCompTerm>(links_.Model);
    // What the file reader delivers is the models' plain term; the window's own type is created
    // for the model and filled from it together with the profile.
    t->ReadSection(Read, *links_.Model, *links_.Profile, r);
    sum_->Terms.push_back(std::move(t));
    return true;
  });
  foundation::HideProgress();
  RefreshTermList();
  Recompute();
}

void TSS_S22NNN_SumNew1::ExportEvents() {
  if (!links_.ModelClipboard) return;
  // The clipboard is emptied first, so the events replace its former content instead of being
  // added to it.
  models::ClearModelClipboard(*links_.ModelClipboard);
  // The same values go with every event: the first is 1, the next two are marked as missing, and
  // the last is the default kernel width.
  const models::EventItemValues values{1.0, MissingValue, MissingValue, models::DefaultKernelWidth};
  for (const events::EventRecord& e : SumTermEvents(sum_->Terms, orb_->currentIndex())) {
    links_.ModelClipboard->AddEvent(e, std::nullopt, values);
    platform::ProcessMessages();
  }
  // Sent once after the loop, so receivers are told when all the events are in place.
  foundation::BroadcastToForms(foundation::MsgModelClipboardChanged, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Pictures, export, strategy and report

void TSS_S22NNN_SumNew1::SavePicture() {
  // Passing false for OnScreen leaves out the test interval bar and the drag frame and lets the
  // banner be drawn if there is one.
  SaveChartPicture(this, links_.PictureOutput, 1000, 600,
                   [this](QPainter& P, const QRect& R) { DrawChart(P, R, false); });
}

void TSS_S22NNN_SumNew1::ExportSum() {
  if (!links_.Draw || !links_.Model) return;
  astro::TimeSeriesExport series;
  series.Mode = 1;
  series.Zone = links_.Model->TimeZone();
  // Bars count from 1. Those where the sum has no value are skipped, so the exported series can
  // have gaps in time.
  for (int32_t i = 1; i <= sum_->Bars(); ++i)
    if (const double v = sum_->SumCurve->GetValue(i); !foundation::IsMissing(v))
      series.Pairs.Add(links_.Model->BarTime(i), v);
  astro::ShowSaveTimeSeriesDialog(this, std::move(series), "", links_.Draw->Axis.Dates, links_.Draw->Axis.Trading);
}

void TSS_S22NNN_SumNew1::SendStrategy() {
  // The link may be empty; the button is disabled in that case.
  if (links_.SendStrategyCurve) links_.SendStrategyCurve(this, sum_->StrategyValues());
}

// Collects the texts, saves one picture of the sum and one per term beside the chosen file, then
// writes the HTML and opens it. Cancelling the file dialog leaves nothing behind.
void TSS_S22NNN_SumNew1::WriteReport() {
  if (!links_.Model || !links_.Draw) return;
  const std::optional<std::string> chosen =
      platform::SaveFileName("Composite Report", foundation::ProgramFolder("Temp\\"), "HTML File|*.htm");
  if (!chosen || chosen->empty()) return;
  const std::string file = ReportFileName(*chosen);
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  models::TFindDynamic& m = *links_.Model;
  const models::ModelTextSettings texts = links_.Draw->Texts();
  const auto date = [&](double T) { return m.TimeToText(T, true, false, true, texts); };
  SumReportTexts t;
  t.GridStart = date(m.BarTime(1));
  const double end = links_.Profile ? links_.Profile->TrainingEnd() : m.BarTime(sum_->Bars());
  t.TrainingEnd = date(end);
  const double v0 = m.BarTime(sum_->ViewFirstBar), v1 = m.BarTime(sum_->ViewLastBar);
  t.ViewStart = date(v0);
  t.ViewEnd = date(v1);
  // Tells where the training end lies relative to the view. For a view from time 100 to 200, an
  // end at 250 gives 0, at 150 gives 1 and at 50 gives 2; the edges count as 0 on the right and 1
  // on the left.
  t.TrainingPlace = end >= v1 ? 0 : end >= v0 ? 1 : 2;
  t.TermCount = static_cast<int32_t>(sum_->Terms.size());
  prices::IndexDefinitionName(sum_->AnalysedIndex, t.IndexName);
  t.PictureBase = ReportPictureBase(file);
  const int quality = links_.Quality ? links_.Quality() : 80;
  // Pictures take the chart's present size but are at least 400 by 240 pixels.
  const QSize size = chart_->size().expandedTo(QSize(400, 240));
  std::vector<std::string> failed;
  // A failed picture does not stop the report: its name is remembered, the rest is still written,
  // and the first failed name is shown at the end.
  const auto save = [&](const QImage& Image, const std::string& Name) {
    if (!platform::SaveJpeg(Image, (folder / Name).string(), quality)) failed.push_back(Name);
  };
  {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    DrawChart(p, image.rect(), false);
    // The painter has to finish before the image is saved, as it may still hold drawing that has
    // not reached the image.
    p.end();
    save(image, t.PictureBase + "_sum.jpg");
  }
  for (int32_t k = 0; k < t.TermCount; ++k) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined content, so the background is filled here; for the sum picture
    // DrawChart does it.
    image.fill(Qt::white);
    QPainter p(&image);
    sum_->Terms[static_cast<size_t>(k)]->DrawReportPicture(p, {0, 0, size.width(), size.height()}, sum_->ViewFirstBar,
                                                           sum_->ViewLastBar, Glyphs(links_), *links_.Draw);
    p.end();
    // Terms are numbered from 0, so three terms give the endings _0, _1 and _2. The report texts
    // carry the same base name and count, so a change of this pattern must be matched there.
    save(image, t.PictureBase + "_" + std::to_string(k) + ".jpg");
  }
  // Binary mode keeps the explicit "\r\n" as written; text mode on Windows would turn it into
  // "\r\r\n".
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : SumReportLines(t)) out << line << "\r\n";
  // Closing flushes the buffer, so the test after it also catches errors that appear when the last
  // data is written, besides a failed open.
  out.close();
  if (!out) {
    platform::ShowMessage("The report could not be written: " + file);
    return;
  }
  if (!failed.empty()) platform::ShowMessage("The picture could not be saved: " + failed.front());
  foundation::ShowHtmlPage(file, false, true);
}

// ---------------------------------------------------------------------------------------------
// The chart

void TSS_S22NNN_SumNew1::Navigate(int Button) {
  // The chart is repainted when the sum reports a change; the curve itself is not recalculated.
  if (sum_->Navigate(Button)) chart_->update();
}

// Serves the screen, the saved picture and the report. Things drawn later lie on top: first the
// common time chart, then the selected term, then either the screen marks or the banner.
void TSS_S22NNN_SumNew1::DrawChart(QPainter& Canvas, const QRect& Rect, bool OnScreen) {
  Canvas.fillRect(Rect, Qt::white);
  // With no model, or a view of less than two bars, there is no time span to scale, and the area
  // stays white.
  if (!links_.Model || sum_->ViewLastBar <= sum_->ViewFirstBar) return;
  // QRect::right() is the last pixel inside, while this rectangle ends one past it: for a width of
  // 800 starting at 0, right() is 799 and Right becomes 800.
  const foundation::ScreenRect r{Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1};
  TimeChartInput in;
  in.Model = links_.Model;
  in.Profile = links_.Profile;
  in.Draw = links_.Draw;
  in.Clicked = links_.Clicked;
  in.Curve = sum_->SumCurve.get();
  in.Signals = sum_->Signals.get();
  in.First = sum_->ViewFirstBar;
  in.Last = sum_->ViewLastBar;
  in.ShowBuySell = buy_sell_->isChecked();
  in.DrawIndex = true;
  in.DrawTarget = false;
  in.PenWidth = 2;
  in.IndexColor = 0x0000FF;
  DrawCompositeTimeChart(Canvas, r, in);
  const int h = Rect.height();
  // The overlay, the test bar and the drag frame use this band from 7 to 68 percent of the height;
  // at 300 pixels it runs from 21 to 204. Multiplying before dividing keeps the integer result
  // from collapsing to zero.
  const int chart_top = Rect.top() + h * 7 / 100, chart_bottom = Rect.top() + h * 68 / 100;
  const auto x_of = [&](int32_t Bar) {
    return foundation::ValueToPixel(Rect.left(), Rect.right(), sum_->ViewFirstBar, sum_->ViewLastBar, Bar);
  };
  if (TCompTerm* t = SelectedTerm(); t && show_term_->isChecked() && t->Curve) {
    // The range is taken from the visible bars, so the term fills the band on a scale of its own.
    // Its shape can be compared with the sum, its height cannot.
    t->Curve->UpdateMinMaxInRange(sum_->ViewFirstBar, sum_->ViewLastBar);
    Canvas.setPen(QPen(Qt::blue, 1));
    t->Curve->DrawRange(Canvas, {r.Left, chart_top, r.Right, chart_bottom}, t->Curve->Min, t->Curve->Max,
                        sum_->ViewFirstBar, sum_->ViewLastBar);
  }
  if (OnScreen) {
    // The test interval is cut to the view. With bars 100 to 200 visible, a test from 150 to 400
    // is marked from 150 to 200, while one from 10 to 50 puts x1 left of x0 and draws nothing.
    const int x0 = x_of(std::max(sum_->TestFirstBar, sum_->ViewFirstBar)), x1 = x_of(std::min(sum_->TestLastBar, sum_->ViewLastBar));
    if (x1 > x0) Canvas.fillRect(QRect(x0, chart_bottom, x1 - x0, 9), QColor(0, 255, 0));
    // -1000 means that no drag is going on. The smaller and larger x are sorted because the user
    // may drag to the left.
    if (drag_x0_ != -1000) {
      Canvas.setPen(QPen(Qt::gray, 1, Qt::DotLine));
      Canvas.drawRect(QRect(QPoint(std::min(drag_x0_, drag_x_), chart_top), QPoint(std::max(drag_x0_, drag_x_), chart_bottom)));
    }
  } else if (links_.Banner) {
    // The maker's banner (a graded one included) laid lightly over the chart, which stays legible.
    QImage banner(Rect.size(), QImage::Format_ARGB32_Premultiplied);
    banner.fill(Qt::transparent);
    // The banner is painted on a transparent image of its own and then laid down as a whole, so
    // the opacity applies once and overlapping parts of it do not add up.
    QPainter bp(&banner);
    links_.Banner(bp, banner.rect(), 2);
    bp.end();
    Canvas.save();
    Canvas.setOpacity(0.3);
    Canvas.drawImage(Rect.topLeft(), banner);
    Canvas.restore();
  }
}

// Both ends start at the same x, so the frame has no width until the pointer moves.
void TSS_S22NNN_SumNew1::ChartMouseDown(int X, int) { drag_x0_ = drag_x_ = X; }

void TSS_S22NNN_SumNew1::ChartMouseMove(int X, int, int Width) {
  if (!links_.Model) return;
  models::TFindDynamic& m = *links_.Model;
  // Moves without a pressed button skip this part and just update the pointer's time.
  if (drag_x0_ != -1000) {
    drag_x_ = X;
    chart_->update();
  }
  // The pixel is interpolated between the times of the first and last visible bar, so the middle
  // of the chart gives the midpoint in time.
  const double t = static_cast<double>(foundation::LinearInterp(m.BarTime(sum_->ViewFirstBar),
                                                                m.BarTime(sum_->ViewLastBar), 0, Width, X));
  if (links_.PointerMoment) *links_.PointerMoment = t;
  if (texts_) setWindowTitle(Q(m.TimeToText(t, false, false, true, *texts_)));
  // Sent after PointerMoment has been stored, so forms that react to the message find the new time
  // there.
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
}

void TSS_S22NNN_SumNew1::ChartMouseUp(int X, int, int Width) {
  if (!links_.Model || drag_x0_ == -1000) return;
  models::TFindDynamic& m = *links_.Model;
  const int32_t n = sum_->Bars();
  // Less than 5 pixels between press and release counts as a click, which tolerates a slightly
  // shaking hand.
  const bool click = std::abs(X - drag_x0_) < 5;
  const auto bar_of = [&](int Px) {
    return foundation::ValueToPixel(sum_->ViewFirstBar, sum_->ViewLastBar, 0, Width, Px);
  };
  // Sorting the two pixels makes p the left bar for either drag direction, and the limits hold it
  // to 1 at least and q to the last bar at most, even if the mouse was released outside the chart.
  const int32_t p = std::max(1, bar_of(std::min(drag_x0_, X))), q = std::min(n, bar_of(std::max(drag_x0_, X)));
  // Reset after the last use of the start position and before the repaint, which would otherwise
  // still show the drag frame.
  drag_x0_ = -1000;
  if (modes_[0]->isChecked()) {
    if (links_.Clicked && m.PositionsValid)
      MarkClickedOnChart(*links_.Clicked, m, sum_->ViewFirstBar, sum_->ViewLastBar, X, Width, click, p, q);
  } else if (!click && q - p > 1) {
    // Reached after a real drag that spans at least two bar steps: 10 to 12 is accepted, 10 to 11
    // is ignored. The fourth mode enters both branches, so its drag sets the view and the test
    // interval together.
    if (modes_[1]->isChecked() || modes_[3]->isChecked()) sum_->SetView(p, q);
    if (modes_[2]->isChecked() || modes_[3]->isChecked()) {
      sum_->TestFirstBar = p;
      sum_->TestLastBar = q;
    }
  }
  // In pointer mode a repaint is enough for the other intervals, but with S or $ chosen the sum is
  // recomputed after every release; the three other modes recompute for any interval.
  if (interval_ == IntervalS || interval_ == IntervalDollar || !modes_[0]->isChecked()) Recompute();
  chart_->update();
}

}  // namespace composite
