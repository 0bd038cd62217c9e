/*
 * Runs a search for astronomical cycle terms in the model's prices, or in an activity handed in by
 * a calling analyzer, and shows the found terms as a list, a spectrum, a composite and a table.
 * Calculate reads target and criteria from the pages, runs the search with a progress callback
 * that keeps window messages flowing, and stores the outcome in result_, which the pictures,
 * deletions and exports then read. List rows and result_.Terms share their index, so both must
 * change together. The busy_ flag guards against what the message loop lets in during a search. A
 * caller's data must be set before the first show, and the first show must come before a
 * calculation, because it fills in criteria and automatic targets.
 */
#include "spectrum/windows/astro_cycles_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "events/event_kinds.h"
#include "events/user_wave.h"
#include "foundation/axes.h"
#include "foundation/glyphs.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "prices/price_series.h"
#include "spectrum/astro_coordinates.h"
#include "spectrum/windows/criteria_frame.h"

namespace spectrum {

using foundation::MakeControl;
using foundation::ScreenRect;

namespace {

// Converts days to years for the spectrum axis. The axis changes to years once the longest period
// passes 1.5 of these, about 547.9 days.
constexpr double YearDays = 365.24219879;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A box the window draws itself.
class Box final : public QWidget {
 public:
  Box(const char* Name, QWidget* parent, std::function<void(QPainter&, int, int)> Paint,
      std::function<void(int, int)> Move = {})
      : QWidget(parent), paint_(std::move(Paint)), move_(std::move(Move)) {
    setObjectName(Name);
    // Without tracking, Qt reports moves only while a button is held, and the readouts under the
    // spectrum would not follow a plain hover.
    setMouseTracking(true);
    setMinimumSize(300, 180);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, width(), height());
  }
  // The width goes along with X so that the handler can rebuild the chart's horizontal range
  // itself, without having stored anything from the last paint.
  void mouseMoveEvent(QMouseEvent* e) override {
    if (move_) move_(e->pos().x(), width());
  }

 private:
  std::function<void(QPainter&, int, int)> paint_;
  std::function<void(int, int)> move_;
};

// The item data of a line of the analyzer's search: the term is one the analyzer already keeps.
constexpr int KnownRole = Qt::UserRole + 1;

// The lines of the analyzer's search in bold: the selected one in white on blue, a known term in
// grey, a new one in black behind a red "New".
class TermLineDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    Painter->save();
    QFont bold = Option.font;
    bold.setBold(true);
    Painter->setFont(bold);
    const bool selected = (Option.state & QStyle::State_Selected) != 0;
    Painter->fillRect(Option.rect, selected ? QColor(40, 161, 255) : QColor(Qt::white));
    const QFontMetrics metrics(bold);
    // The indent is applied to known terms as well, so their text lines up with that of the new
    // ones. sizeHint measures the same "NEW  " prefix, and the two must stay in step or long lines
    // are cut off.
    const int indent = metrics.horizontalAdvance("NEW  ");
    QRect text = Option.rect.adjusted(2, 0, 0, 0);
    const bool known = Index.data(KnownRole).toBool();
    if (!known) {
      Painter->setPen(Qt::red);
      Painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, "New");
    }
    Painter->setPen(selected ? QColor(Qt::white) : known ? QColor(Qt::gray) : QColor(Qt::black));
    text.setLeft(text.left() + indent);
    Painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, Index.data(Qt::DisplayRole).toString());
    Painter->restore();
  }
  // Measures with the bold font that paint uses, because the view's normal font would give too
  // narrow a width. The extra 4 pixels leave room for paint's left inset of 2.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QFont bold = Option.font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return {metrics.horizontalAdvance("NEW  " + Index.data(Qt::DisplayRole).toString()) + 4, metrics.height() + 1};
  }
};

// The fallback is static so that the returned reference stays valid after the call when the
// context brings no glyph settings.
const foundation::GlyphSettings& Glyphs(const AstroCyclesContext& C) {
  static const foundation::GlyphSettings fallback;
  return C.Glyphs ? *C.Glyphs : fallback;
}

// The program's log of requests that find no neural-net window yet.
void LogRequest(const strategies::NNRequest& R) {
  qInfo("Neural-net request: show net %d, linear %d, regime %d, bars %d, astro box %d, smoothing %g, "
        "hidden units %d, model \"%s\"",
        R.ShowNN, R.ShowLinear, R.RequestRegimeKind, R.RequestBars, R.AstroBox, R.RequestSmoothing,
        R.RequestHidden, R.RequestModelName.c_str());
}

}  // namespace

TTQV_Pl_Terms::TTQV_Pl_Terms(const AstroCyclesContext& Context, const prices::IndexDefinition& Definition,
                             int32_t MinTerms_, QWidget* parent)
    : TCorvaFontForm(parent), MinTerms(MinTerms_), context_(Context), manual_definition_(Definition),
      window_events_(std::make_unique<models::TEvList>()) {
  setObjectName("TQV_Pl_Terms");
  setWindowTitle("Revealing Astronomical Cycles");
  // By default the window frees itself on closing. Code that holds it on the stack or in a
  // unique_ptr has to turn this off and set IsDialog.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  terms_ = MakeControl<QListWidget>(this, "ListBox1");
  terms_->setMinimumWidth(440);  // a term's line with its r and T
  left->addWidget(MakeControl<QLabel>(this, "Label1", "Active cycles"));
  left->addWidget(terms_, 1);
  calculate_ = MakeControl<QPushButton>(this, "BitBtn1", "Calculate");
  wave_ = MakeControl<QPushButton>(this, "BitBtn2", "Create Planetary Wave");
  create_nn_ = MakeControl<QCheckBox>(this, "CheckBox1", "Create NN Projection Line");
  gauge_ = MakeControl<QProgressBar>(this, "Gauge1");
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  status_ = MakeControl<QLabel>(this, "Panel1");
  break_ = MakeControl<QPushButton>(this, "BitBtn4", "Break");
  delete_ = MakeControl<QPushButton>(this, "SpeedButton1", "Delete");
  delete_all_ = MakeControl<QPushButton>(this, "SpeedButton2", "Delete All");
  ok_ = MakeControl<QPushButton>(this, "BitBtnOK", "OK");
  // These belong to special uses: SetCaller shows the two delete buttons, ShowOkButton the OK
  // button, and a caller's search shows Break while it runs.
  for (QPushButton* b : {break_, delete_, delete_all_, ok_}) b->hide();
  auto* deletes = new QHBoxLayout;
  deletes->addWidget(delete_);
  deletes->addWidget(delete_all_);
  left->addLayout(deletes);
  left->addWidget(create_nn_);
  left->addWidget(calculate_);
  left->addWidget(break_);
  left->addWidget(wave_);
  left->addWidget(ok_);
  left->addWidget(gauge_);
  left->addWidget(status_);

  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  layout->addWidget(pages_, 1);
  // "Option".
  frame_ = new TTFrame_Composite_Criteria(Glyphs(context_), *context_.Aspects, 1, pages_);
  pages_->addTab(frame_, "Option");
  // "Target".
  auto* target = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* tv = new QVBoxLayout(target);
  target_mode_ = MakeControl<QComboBox>(target, "ComboBox1");
  target_mode_->addItems({"Auto Ajust Oscillator", "Manually"});
  target_frame_ = MakeControl<prices::TFrame_Stock_Index>(target, "Frame_Stock_Index1");
  target_frame_->Setup(-1, this, context_.Zigzag, foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1));
  tv->addWidget(target_mode_);
  tv->addWidget(target_frame_, 1);
  pages_->addTab(target, "Target");
  // "Planetary Spectrum".
  auto* spectrum = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* sv = new QVBoxLayout(spectrum);
  spectrum_box_ = new Box("PaintBox1", spectrum, [this](QPainter& P, int W, int H) { PaintSpectrum(P, W, H); },
                          [this](int X, int W) { SpectrumMouseMove(X, W); });
  auto* readouts = new QHBoxLayout;
  term_readout_ = MakeControl<QLabel>(spectrum, "Panel2");
  period_readout_ = MakeControl<QLabel>(spectrum, "Panel3");
  auto* red = MakeControl<QLabel>(spectrum, "Panel4", "Red stripes - planetary terms");
  red->setStyleSheet("color: red");
  auto* teal = MakeControl<QLabel>(spectrum, "Panel5", "Simple Spectrum");
  teal->setStyleSheet("color: teal");
  readouts->addWidget(term_readout_, 1);
  readouts->addWidget(red);
  readouts->addWidget(teal);
  readouts->addWidget(period_readout_, 1);
  sv->addWidget(spectrum_box_, 1);
  sv->addLayout(readouts);
  pages_->addTab(spectrum, "Planetary Spectrum");
  // "Composite".
  composite_box_ = new Box("PaintBox2", pages_, [this](QPainter& P, int W, int H) { PaintComposite(P, W, H); });
  pages_->addTab(composite_box_, "Composite");
  // "Table".
  auto* table = MakeControl<QWidget>(pages_, "TabSheet5");
  auto* tb = new QVBoxLayout(table);
  table_ = MakeControl<QTableWidget>(table, "StringGrid1");
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->setFont(QFont(foundation::SymbolFontFamily, 12));
  table_->hide();
  table_legend_ = MakeControl<QLabel>(table, "Label2", "G - Geo H- Helio P- Planetary Phase");
  tb->addWidget(table_, 1);
  tb->addWidget(table_legend_);
  pages_->addTab(table, "Table");

  connect(calculate_, &QPushButton::clicked, this, &TTQV_Pl_Terms::BitBtn1Click);
  connect(wave_, &QPushButton::clicked, this, &TTQV_Pl_Terms::BitBtn2Click);
  connect(break_, &QPushButton::clicked, this, &TTQV_Pl_Terms::BitBtn4Click);
  connect(delete_, &QPushButton::clicked, this, &TTQV_Pl_Terms::SpeedButton1Click);
  connect(delete_all_, &QPushButton::clicked, this, &TTQV_Pl_Terms::SpeedButton2Click);
  // OK is ignored during a search, since accepting then would end the dialog while the search is
  // still working on its members.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (!busy_) accept();
  });
  connect(terms_, &QListWidget::itemDoubleClicked, this, &TTQV_Pl_Terms::BitBtn2Click);
  // The composite picture shows the current row's term, so it is redrawn whenever that row
  // changes.
  connect(terms_, &QListWidget::currentRowChanged, this, [this] { composite_box_->update(); });
  connect(target_mode_, &QComboBox::currentIndexChanged, this,
          [this](int Mode) { target_frame_->setVisible(Mode == 1); });
  if (context_.DefaultProjectionOptions) frame_->SetCriteria(context_.DefaultProjectionOptions->AstroCriteria);
  resize(1000, 640);
  CompleteCreation();
}

// Looks a control up by its object name and returns the first match, or null. The window() test
// skips controls of dialogs that are children of this window, which findChildren also reaches and
// which may carry the same names.
QWidget* TTQV_Pl_Terms::Control(const char* Name) const {
  for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(Name)))
    if (w->window() == this) return w;
  return nullptr;
}

void TTQV_Pl_Terms::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgPriceDataReplaced) close();
}

TTQV_Pl_Terms::~TTQV_Pl_Terms() = default;

// Switches the window to serving an analyzer. Target and KnownTerms are kept as pointers, so both
// must outlive the window. It has to run before the first show, because showEvent looks at
// caller_target_ once to choose between the caller's criteria and the default ones.
void TTQV_Pl_Terms::SetCaller(const prices::TTempArray* Target, double MinPeriodDays,
                              const foundation::CompositeCriteria& Criteria, const std::vector<TTerm>* KnownTerms) {
  caller_target_ = Target;
  caller_min_period_ = MinPeriodDays;
  caller_criteria_ = Criteria;
  known_terms_ = KnownTerms;
  create_nn_->hide();
  wave_->hide();  // the analyzer takes the terms themselves
  delete_->show();
  delete_all_->show();
  // A view does not take ownership of its delegate, so the list is made its parent and frees it.
  terms_->setItemDelegate(new TermLineDelegate(terms_));
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &TTQV_Pl_Terms::Timer1Timer);
  // Selection changes are not connected to the delete buttons. Polling every 300 ms keeps their
  // enabled state current, and the direct call below sets it right from the start.
  timer->start(300);
  Timer1Timer();
}

void TTQV_Pl_Terms::ShowOkButton() { ok_->show(); }

// Merely raises a flag. The search's progress callback lets this click through by running the
// message loop, then returns false to end the search.
void TTQV_Pl_Terms::BitBtn4Click() { stop_requested_ = true; }

void TTQV_Pl_Terms::Timer1Timer() {
  delete_->setEnabled(!busy_ && !terms_->selectedItems().isEmpty());
  delete_all_->setEnabled(!busy_ && !result_.Terms.empty());
}

// Keeps the terms whose rows are not selected, relying on row i showing term i. With terms A, B, C
// and row 1 selected, A and C remain. A term without a row is kept too.
void TTQV_Pl_Terms::SpeedButton1Click() {
  if (busy_) return;
  std::vector<TTerm> kept;
  for (int row = 0; row < static_cast<int>(result_.Terms.size()); ++row)
    if (row >= terms_->count() || !terms_->item(row)->isSelected()) kept.push_back(result_.Terms[static_cast<size_t>(row)]);
  result_.Terms = std::move(kept);
  CallerTermsChanged();
}

void TTQV_Pl_Terms::SpeedButton2Click() {
  if (busy_) return;
  result_.Terms.clear();
  CallerTermsChanged();
}

// Brings everything derived from the terms up to date after a search or a deletion. The events are
// rebuilt from scratch because Merge later passes both terms and events to the analyzer, and a
// deleted term must not leave its event behind.
void TTQV_Pl_Terms::CallerTermsChanged() {
  ListTerms();
  window_events_->Clear();
  AstroCycleTermEvents(result_.Terms, criteria_, Glyphs(context_), *window_events_);
  status_->setText(QString::number(result_.Terms.size()) + " terms");
  Timer1Timer();
  spectrum_box_->update();
  composite_box_->update();
}

// Adds the rows in the order of result_.Terms, on which the deletion, the wave creation and the
// composite picture rely. A term counts as known when the analyzer's list holds one with the same
// configuration; without such a list it is marked as new, which shows only where the bold delegate
// is installed.
void TTQV_Pl_Terms::ListTerms() {
  terms_->clear();
  for (const TTerm& t : result_.Terms) {
    auto* item = new QListWidgetItem(Q(t.Text(Glyphs(context_))), terms_);
    const bool known = known_terms_ && std::any_of(known_terms_->begin(), known_terms_->end(),
                                                   [&](const TTerm& o) { return SameConfiguration(o, t); });
    item->setData(KnownRole, known);
  }
  terms_->setSelectionMode(result_.Terms.empty() ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
}

// Besides the caption, this makes a completed search accept the dialog. A stopped search leaves it
// open.
void TTQV_Pl_Terms::SetCalculateAsOk(bool On) {
  calculate_as_ok_ = On;
  calculate_->setText(On ? "OK" : "Calculate");
}

void TTQV_Pl_Terms::SetCreateNN(bool On) { create_nn_->setChecked(On); }
void TTQV_Pl_Terms::HideCreateNN() { create_nn_->hide(); }

// Call this after the window is shown, since the first showEvent replaces the criteria in the
// frame. Without a current solution style the frame stays as it is.
void TTQV_Pl_Terms::LoadSolutionCriteria() {
  if (context_.CurrentSolutionStyle) frame_->SetCriteria(context_.CurrentSolutionStyle->AstroCriteria);
}

void TTQV_Pl_Terms::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // The setup is done once. Show events come again, for instance when the window is restored after
  // being minimized, and would otherwise overwrite what the user has chosen.
  if (shown_) return;
  shown_ = true;
  if (context_.Model) targets_.ComputeAuto(context_.Model->Prices());
  // The default options' criteria with the objects the search offers: a copy, the program's
  // options stay as they are.
  if (caller_target_) {
    // The analyzer's criteria with the objects it handed in, not the default set.
    frame_->SetCriteria(caller_criteria_);
    // The analyzer's activity is the target: there is no target to choose.
    pages_->removeTab(pages_->indexOf(target_mode_->parentWidget()));
    return;
  }
  foundation::CompositeCriteria k = context_.DefaultProjectionOptions ? context_.DefaultProjectionOptions->AstroCriteria
                                                                      : foundation::CompositeCriteria{};
  k.InvolvedObjects = foundation::ObjectSet::Range(0, 9);
  if (context_.Model && context_.Model->Prices().IsIntraday()) {
    k.InvolvedObjects.Include(18);
    k.InvolvedObjects.Include(27);
  }
  frame_->SetCriteria(k);
  // An automatic definition shows a substitute in the frame and leaves manual_definition_ alone
  // until Calculate is pressed in manual mode.
  const bool automatic = prices::IsAutoIndexCode(manual_definition_.Kind);
  target_mode_->setCurrentIndex(automatic ? 0 : 1);
  target_frame_->SetDefinition(automatic ? AstroCycleTargets::AutoDefinition(10) : manual_definition_);
  // Set explicitly because the combo box signals only a change of index. Choosing index 0 when it
  // already stands there would leave the frame visible.
  target_frame_->setVisible(!automatic);
}

void TTQV_Pl_Terms::closeEvent(QCloseEvent* e) {
  // Closing is refused during a search: the progress callback works through this window, and
  // deletion on close would destroy it under the running call.
  if (busy_) {
    e->ignore();
    return;
  }
  // A dialog's owner destroys it, on the stack or through a unique_ptr. Deletion by Qt as well
  // would free it twice, so the attribute is cleared again at the moment of closing.
  if (IsDialog) setAttribute(Qt::WA_DeleteOnClose, false);
  TCorvaFontForm::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// The calculation

void TTQV_Pl_Terms::BitBtn1Click() {
  // The progress callback runs the message loop, so another click can arrive here before the first
  // call has returned; busy_ turns it away. Without a model or a profile nothing happens either.
  if (busy_ || !context_.Model || !context_.Profile) return;
  busy_ = true;
  // 1. The target and the criteria.
  targets_.UseManual = target_mode_->currentIndex() == 1;
  // Manual targets are computed afresh for each run, as the definition may have been edited. The
  // automatic ones come from the first showEvent.
  if (targets_.UseManual) {
    target_frame_->GetDefinition(manual_definition_);
    targets_.ComputeManual(context_.Model->Prices(), manual_definition_);
  }
  criteria_ = frame_->GetCriteria();
  terms_->clear();
  // 2.-13. The search, with the shared progress window and its Break; the analyzer's search with
  // a Break of its own.
  stop_requested_ = false;
  if (caller_target_) {
    break_->show();
    // Greys the delete buttons at once instead of at the next timer tick.
    Timer1Timer();
  } else {
    foundation::ShowProgress("Revealing Astronomical Cycles", "Terms", true);
  }
  AstroCycleInput in;
  in.Model = context_.Model;
  in.Profile = context_.Profile;
  in.Targets = &targets_;
  in.Criteria = criteria_;
  in.CallerTarget = caller_target_;
  in.MinPeriodDays = caller_min_period_;
  if (caller_target_) in.SpectrumPeriods = 251;
  const bool own_break = caller_target_ != nullptr;
  // Reports progress and tells the search whether to go on; false stops it. The 64-bit product is
  // formed before the division, so 37 of 150 gives 3700 / 150 = 24 percent, while 37 / 150 first
  // would give 0. A total of zero counts as 100 percent.
  in.Progress = [this, own_break](int64_t Done, int64_t Total) {
    const int percent = Total > 0 ? static_cast<int>(100 * Done / Total) : 100;
    gauge_->setValue(percent);
    if (own_break) {
      // Messages run before the flag is read, so a click on Break that is already waiting takes
      // effect in this same step.
      platform::ProcessMessages();
      return !stop_requested_;
    }
    foundation::SetPercent(static_cast<uint8_t>(percent));
    platform::ProcessMessages();
    foundation::LetBreakThrough();
    return !foundation::BreakPressed();
  };
  result_ = SearchAstroCycles(in);
  if (own_break)
    break_->hide();
  else
    foundation::HideProgress();
  gauge_->setValue(0);
  ListTerms();
  FillTable();
  const int32_t inputs = 1 + AstroCycleEventCount(result_.Terms, criteria_, MinTerms);
  status_->setText(QString::number(result_.Terms.size()) + " terms, " + QString::number(inputs) + " inputs for NN");
  // Cleared before CallerTermsChanged, which would otherwise leave the delete buttons disabled,
  // and before the repaints, since both pictures stay blank while it is set.
  busy_ = false;
  spectrum_box_->update();
  composite_box_->update();
  // This comes before the test for a stopped search, so the terms present in the result after a
  // Break also get their events. The status text set above is replaced by the plain count of
  // terms.
  if (caller_target_) {
    // The events stay with the window for its caller; nothing goes to the clipboard.
    CallerTermsChanged();
    return;
  }
  // After a Break nothing goes to the clipboard, no request is sent, and a dialog stays open for
  // another try.
  if (result_.Stopped) return;
  HandOverTerms(create_nn_->isChecked(), nullptr);
  if (calculate_as_ok_) accept();
}

// Turns the current terms into a model, copies it to the clipboard if there is one, and sends a
// neural-net request when asked. Target may be null; it is passed on to AstroCycleEvents together
// with the local model. The clipboard is filled and waiting messages are run before the request
// goes out.
void TTQV_Pl_Terms::HandOverTerms(bool CreateNN, models::TEvList* Target) {
  models::TEvList model;
  AstroCycleEvents(result_.Terms, criteria_, MinTerms, Glyphs(context_), model, Target);
  if (context_.ModelClipboard) model.CopyToClipboard(*context_.ModelClipboard);
  platform::ProcessMessages();
  if (!CreateNN) return;
  static const foundation::T_QV_All_Options defaults;
  strategies::NNRequestMessage message;
  // Missing context parts are replaced here: default options for the solution style, and the
  // window's own channel for the shared one. The filled last_request_ is what gets logged when no
  // receiver is set.
  MakeNNRequest(LinearOnly, UseSolutionOptions,
                context_.CurrentSolutionStyle ? *context_.CurrentSolutionStyle : defaults, last_request_,
                context_.NNChannel ? *context_.NNChannel : own_channel_, message);
  sent_ = true;
  // The window is minimized around the sending and restored afterwards, also when the request is
  // only logged.
  showMinimized();
  if (context_.SendNNRequest)
    context_.SendNNRequest(message);
  else
    LogRequest(last_request_);
  showNormal();
}

void TTQV_Pl_Terms::BitBtn2Click() {
  const QList<QListWidgetItem*> selected = terms_->selectedItems();
  if (selected.isEmpty()) return;
  // The waves start from the editor's present wave if the context offers one, else from a default
  // wave record. PlanetaryWaveEvent then combines this template with each selected term.
  const events::EventRecord wave_template = context_.EditorWave ? context_.EditorWave()
                                                                : events::DefaultEventRecord(events::KindWave, Glyphs(context_));
  models::TEvList list;
  for (int row = 0; row < terms_->count(); ++row) {
    // The size test protects the lookup in result_.Terms should the list ever hold more rows than
    // there are terms.
    if (!terms_->item(row)->isSelected() || row >= static_cast<int>(result_.Terms.size())) continue;
    const events::EventRecord e = PlanetaryWaveEvent(result_.Terms[static_cast<size_t>(row)], wave_template);
    list.AddEvent(e, events::WaveText(e.Wave.UWAVE, Glyphs(context_)),
                  {1.0, foundation::MissingValue, foundation::MissingValue, models::DefaultKernelWidth});
  }
  if (context_.ModelClipboard) list.CopyToClipboard(*context_.ModelClipboard);
  const std::string formula = PlanetaryWaveFormula(list.Count());
  if (!formula.empty() && context_.SetEditorFormula) context_.SetEditorFormula(formula);
  // Sent last, because the message carries no data of its own: clipboard and formula have to be in
  // place before other windows react to it.
  if (list.Count() > 0) foundation::BroadcastToForms(foundation::MsgPasteModelToVazidAdezod, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Pictures

void TTQV_Pl_Terms::FillTable() {
  // The grid has one row and one column per object taking part, plus a header of glyphs in row 0
  // and column 0, so 3 objects give 4 x 4 cells. ObjectColumn maps an object slot to its place
  // from 1 on; 0 marks an object without a place.
  const int n = static_cast<int>(foundation::CountObjectSet(result_.TermObjects));
  table_->clear();
  table_->setRowCount(n + 1);
  table_->setColumnCount(n + 1);
  const foundation::GlyphSettings& g = Glyphs(context_);
  for (int s = 0; s < foundation::NumObjectSlots; ++s) {
    const int c = result_.ObjectColumn[static_cast<size_t>(s)];
    if (c == 0) continue;
    const QString glyph = Q(foundation::GlyphText(g.ObjectGlyph[static_cast<size_t>(s)]));
    table_->setItem(0, c, new QTableWidgetItem(glyph));
    table_->setItem(c, 0, new QTableWidgetItem(glyph));
  }
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      // Every inner cell gets an item, because the loop over the terms below uses item() without a
      // null check.
      auto* item = new QTableWidgetItem;
      if (r < c) item->setBackground(QColor(192, 192, 192));
      table_->setItem(r, c, item);
    }
  for (const TTerm& t : result_.Terms) {
    const int c = result_.ObjectColumn[static_cast<size_t>(t.Object1)];
    const int r = result_.ObjectColumn[static_cast<size_t>(t.Object2)];
    // Object1 chooses the column and Object2 the row: places 2 and 3 give row 3, column 2, below
    // the greyed half. Both objects of a term must have a place, since the corner cell 0, 0 holds
    // no item.
    QTableWidgetItem* item = table_->item(r, c);
    const TermCoordinate* k = CoordinateOfCycleKind(t.CoordKind);
    // Letters are appended, so several terms of the same pair collect in one cell, for example
    // "GH". A kind without coordinates shows as "?".
    item->setText(item->text() + QChar(k ? k->TableLetter : '?'));
    item->setBackground(QColor(255, 166, 165));
    item->setFont(QFont("DejaVu Sans", 9));
  }
  table_->setVisible(true);
}

// Draws one red stripe per term, placed by its period and as high as its correlation, with the
// simple spectrum over them. During a search or without terms the box stays white, as there is no
// range to scale by.
void TTQV_Pl_Terms::PaintSpectrum(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (busy_ || result_.Terms.empty()) return;
  const ScreenRect all{0, 0, Width, Height};
  const ScreenRect chart = foundation::PercentRect0(all, 2, 2, 98, 70);
  const ScreenRect axis = foundation::PercentRect0(all, 2, 70, 98, 99);
  const double lo = result_.ShortestPeriod, hi = result_.LongestPeriod;
  Canvas.setPen(Qt::black);
  // A longest period of 600 days lies above the limit of about 547.9, so the axis is in years and
  // ends near 1.64.
  if (hi > 1.5 * YearDays)
    foundation::DrawScaleAxis(Canvas, axis, "y", lo / YearDays, hi / YearDays);
  else
    foundation::DrawScaleAxis(Canvas, axis, "d", lo, hi);
  Canvas.setPen(QPen(Qt::red, 2));
  for (const TTerm& t : result_.Terms) {
    const int x = foundation::ValueToPixel(chart.Left, chart.Right, lo, hi, t.PeriodDays);
    // Bottom is passed before Top because pixels count downward; this way a higher correlation
    // gives a taller stripe.
    const int y = foundation::ValueToPixel(chart.Bottom, chart.Top, result_.LowestCorrelation,
                                           result_.HighestCorrelation, t.Correlation);
    Canvas.drawLine(x, chart.Bottom, x, y);
  }
  Canvas.setPen(QPen(QColor(0, 128, 128), 1));
  result_.SimpleSpectrum.DrawLine(Canvas, chart);
}

// Turns the mouse position into a period and names the nearest term. The percentages must match
// those in PaintSpectrum or the readout drifts from the picture; the height of 100 is arbitrary,
// as only left and right are used.
void TTQV_Pl_Terms::SpectrumMouseMove(int X, int Width) {
  if (result_.Terms.empty()) return;
  const ScreenRect chart = foundation::PercentRect0({0, 0, Width, 100}, 2, 2, 98, 70);
  const double p = static_cast<double>(
      foundation::LinearInterp(result_.ShortestPeriod, result_.LongestPeriod, chart.Left, chart.Right, X));
  period_readout_->setText(Q(foundation::PeriodToText(0, p)));
  // A term must lie within a hundredth of the shown range. For periods from 10 to 410 days that is
  // 4 days: at 210, a term of 207 is named before one of 213.5, and one of 215 is not considered.
  // At equal distance the earlier term stays.
  const double near = (result_.LongestPeriod - result_.ShortestPeriod) / 100;
  const TTerm* best = nullptr;
  for (const TTerm& t : result_.Terms)
    if (std::fabs(t.PeriodDays - p) < near && (!best || std::fabs(t.PeriodDays - p) < std::fabs(best->PeriodDays - p)))
      best = &t;
  term_readout_->setText(best ? Q(best->ShortText(Glyphs(context_))) : QString());
}

void TTQV_Pl_Terms::PaintComposite(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  // Uses the current row, not the selection, so a single term is drawn even when several are
  // selected. It is -1 when there is no current row.
  const int row = terms_->currentRow();
  if (busy_ || row < 0 || row >= static_cast<int>(result_.Terms.size())) return;
  const ScreenRect all{0, 0, Width, Height};
  result_.Terms[static_cast<size_t>(row)].DrawComposite(Canvas, foundation::PercentRect0(all, 5, 5, 95, 70));
  // The axis takes the same 5 to 95 percent of the width as the composite above it, which keeps
  // the degrees aligned with the curve.
  foundation::DrawZodiacAxis(Canvas, foundation::PercentRect0(all, 5, 75, 95, 100), 0, 360, Glyphs(context_), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Entry points

void ShowAstroCyclesWindow(QWidget* Parent, const AstroCyclesContext& Context,
                           const prices::IndexDefinition& Definition, bool CreateNN, bool LinearOnly,
                           bool Modal, bool UseSolutionOptions, int32_t MinTerms) {
  auto* w = new TTQV_Pl_Terms(Context, Definition, MinTerms, Parent);
  // The window deletes itself on closing, which can happen inside exec(). The guard then becomes
  // null, and the final close() is skipped instead of touching a destroyed object.
  QPointer<TTQV_Pl_Terms> guard(w);
  // Changing window flags hides a widget that is already visible, so this is done before showing.
  w->setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  if (Modal) {
    // In the modal case the options are set first, because exec() returns only after the dialog
    // has ended.
    w->LinearOnly = LinearOnly;
    w->SetCreateNN(CreateNN);
    w->SetCalculateAsOk(true);
    w->UseSolutionOptions = UseSolutionOptions;
    w->exec();
  } else {
    // The order matters here: the first show computes the automatic targets and loads the default
    // criteria, the solution's criteria may then replace them, and BitBtn1Click runs the whole
    // search before the window is closed below.
    w->show();
    w->SetCreateNN(CreateNN);
    w->LinearOnly = LinearOnly;
    if (UseSolutionOptions) w->LoadSolutionCriteria();
    w->UseSolutionOptions = UseSolutionOptions;
    w->BitBtn1Click();
  }
  if (guard) guard->close();
}

bool ExtractAstroCyclesDialog(QWidget* Parent, const AstroCyclesContext& Context, models::TEvList& Target) {
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  TTQV_Pl_Terms w(Context, automatic, 0, Parent);
  w.setAttribute(Qt::WA_DeleteOnClose, false);  // closing keeps the dialog
  w.IsDialog = true;
  w.LinearOnly = false;
  w.SetCreateNN(false);
  w.HideCreateNN();
  w.SetCalculateAsOk(true);
  foundation::PlaceNearCursor(&w, true, true);
  const bool ok = w.exec() == QDialog::Accepted;
  // Calculate has already handed the terms over once with no target. This second pass builds the
  // events again for Target and sends no request.
  if (ok) w.HandOverTerms(false, &Target);
  return ok;
}

namespace {

// The window over the analyzer's activity, its "Calculate" closing it with OK.
std::unique_ptr<TTQV_Pl_Terms> AnalyzerSearchWindow(QWidget* Parent, const AstroCyclesContext& Context,
                                                    const AnalyzerAstroCycles& Call) {
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  auto w = std::make_unique<TTQV_Pl_Terms>(Context, automatic, 0, Parent);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->IsDialog = true;
  // Done before the window is handed out, so that neither caller can show it without the
  // analyzer's data.
  w->SetCaller(Call.Target, Call.MinPeriodDays, Call.Criteria, Call.Terms);
  return w;
}

// Needs the window alive, as it reads the terms and events from it. CallerTermsChanged has kept
// the two in agreement, including after deletions.
void Merge(const TTQV_Pl_Terms& W, const AnalyzerAstroCycles& Call) {
  MergeAstroCycles(W.Result().Terms, W.WindowEvents(), Call.Terms, Call.Events);
}

}  // namespace

bool ExtractAstroCyclesForAnalyzer(QWidget* Parent, const AstroCyclesContext& Context,
                                   const AnalyzerAstroCycles& Call) {
  auto w = AnalyzerSearchWindow(Parent, Context, Call);
  // "Calculate" leaves the terms to look at, delete or break off; "OK" hands them over.
  w->ShowOkButton();
  foundation::PlaceNearCursor(w.get(), true, true);
  // On any other ending than OK the analyzer's terms and events are left as they were.
  const bool ok = w->exec() == QDialog::Accepted;
  if (ok) Merge(*w, Call);
  return ok;
}

void RunAstroCyclesForAnalyzer(QWidget* Parent, const AstroCyclesContext& Context,
                               const AnalyzerAstroCycles& Call) {
  auto w = AnalyzerSearchWindow(Parent, Context, Call);
  // Showing first is required even though nobody has to press anything: the first showEvent puts
  // the analyzer's criteria into the frame, from which the search reads them. The search then runs
  // to its end inside BitBtn1Click, and its result is merged without asking.
  w->show();
  w->BitBtn1Click();
  platform::ProcessMessages();
  Merge(*w, Call);
  w->close();
}

}  // namespace spectrum
