/*
 * Edits the terms and events of a Bradley model in place, through the pointer in in_. term_events_
 * maps each grid row to an event index in the model, and the handlers use it to find what the user
 * means. A handler changes the model first, then has ShowTerm or RefreshTerms rebuild map and
 * grid, and last calls Tell with the kind of update needed. The rebuild must follow each insertion
 * or deletion, because old indexes may then point to other events. filling_ keeps the window's own
 * cell writes from being taken as typed weights.
 */
#include "bradley/windows/bradley_edit_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "events/event_periods.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace bradley {

using foundation::MissingValue;

namespace {

QToolButton* Button(QWidget* Parent, const char* Name, const char* Text) {
  auto* b = foundation::MakeControl<QToolButton>(Parent, Name, Text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

std::string WeightText(double W) { return foundation::FormatFixed(W, 10, 7); }

inline constexpr const char* LastTermQuestion =
    "This is the model's last term: delete it with all its events?";

}  // namespace

// Inputs is copied, but Model stays a shared pointer: it must not be null and must outlive the
// window, since the timer reads it every 300 ms. The two callbacks may be left empty; their
// buttons then do nothing.
TWBradley_New_Edit::TWBradley_New_Edit(const BradleyEditInputs& Inputs, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      in_(Inputs),
      last_event_(Inputs.DefaultEvent) {
  setObjectName("WBradley_New_Edit");
  setWindowTitle("Edit Model");

  auto* termRow = new QHBoxLayout;
  terms_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  add_term_ = Button(this, "SpeedButton2", "Add Term");
  delete_term_ = Button(this, "SpeedButton7", "Del Term");
  termRow->addWidget(new QLabel("Terms", this));
  termRow->addWidget(terms_, 1);
  termRow->addWidget(add_term_);
  termRow->addWidget(delete_term_);

  event_buttons_ = foundation::MakeControl<QWidget>(this, "Panel2");
  add_ = Button(event_buttons_, "SpeedButton1", "Add");
  add_list_ = Button(event_buttons_, "SpeedButton3", "Add List");
  add_file_ = Button(event_buttons_, "SpeedButton6", "Add from File");
  delete_ = Button(event_buttons_, "SpeedButton4", "Delete");
  clear_ = Button(event_buttons_, "SpeedButton5", "Clear");
  orb_ = foundation::MakeMaskEdit(event_buttons_, "HEditMask1", foundation::THEditMaskType::L90);
  orb_->SetValue(10.0);
  all_ = foundation::MakeControl<QPushButton>(event_buttons_, "BitBtn1", "All");
  selected_ = foundation::MakeControl<QPushButton>(event_buttons_, "BitBtn2", "Selected");
  active_only_ = foundation::MakeControl<QCheckBox>(event_buttons_, "CheckBox1", "Active Only");
  auto* buttonRow = new QHBoxLayout(event_buttons_);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  for (QToolButton* b : {add_, add_list_, add_file_, delete_, clear_}) buttonRow->addWidget(b);
  buttonRow->addSpacing(8);
  buttonRow->addWidget(new QLabel("Set Orb", event_buttons_));
  buttonRow->addWidget(orb_);
  buttonRow->addWidget(all_);
  buttonRow->addWidget(selected_);
  buttonRow->addWidget(active_only_);
  buttonRow->addStretch(1);

  grid_ = foundation::MakeControl<QTableWidget>(this, "StringGrid1");
  grid_->setColumnCount(3);
  grid_->setHorizontalHeaderLabels({"", "  EVENT", "  WEIGHT"});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid_->setColumnWidth(0, 25);
  grid_->setColumnWidth(2, 100);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(termRow);
  layout->addWidget(event_buttons_);
  layout->addWidget(grid_, 1);
  resize(620, 380);

  // activated and clicked fire for the user's actions and not for changes made by code, so
  // RefreshTerms has to call ShowTerm itself.
  connect(terms_, &QComboBox::activated, this, [this] { ShowTerm(); });
  connect(add_term_, &QToolButton::clicked, this, &TWBradley_New_Edit::AddTerm);
  connect(delete_term_, &QToolButton::clicked, this, &TWBradley_New_Edit::DeleteTerm);
  connect(add_, &QToolButton::clicked, this, &TWBradley_New_Edit::AddEvent);
  connect(add_list_, &QToolButton::clicked, this, &TWBradley_New_Edit::AddList);
  connect(add_file_, &QToolButton::clicked, this, &TWBradley_New_Edit::AddFromFile);
  connect(delete_, &QToolButton::clicked, this, &TWBradley_New_Edit::DeleteSelected);
  connect(clear_, &QToolButton::clicked, this, &TWBradley_New_Edit::ClearShown);
  connect(all_, &QPushButton::clicked, this, [this] { SetOrb(true); });
  connect(selected_, &QPushButton::clicked, this, [this] { SetOrb(false); });
  connect(active_only_, &QCheckBox::clicked, this, [this] { ShowTerm(); });
  // Unlike those signals, cellChanged also fires when code writes a cell, which is why FillGrid
  // and WeightTyped set filling_.
  connect(grid_, &QTableWidget::cellChanged, this, &TWBradley_New_Edit::WeightTyped);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TWBradley_New_Edit::Tick);
  timer_->start();
  // Fills the combo box and the grid, so it must come after all controls have been created.
  RefreshTerms(0);
  Tick();
  CompleteCreation();
}

// ---- Terms and grid ----

int32_t TWBradley_New_Edit::SelectedTerm() const { return terms_->currentIndex(); }

// The position in the combo box serves as the group number, so the headers must be added in model
// order. An Index out of range selects the last term: with three terms, both -1 and 3 select
// position 2.
void TWBradley_New_Edit::RefreshTerms(int32_t Index) {
  terms_->clear();
  for (const std::string& h : in_.Model->Headers) terms_->addItem(QString::fromStdString(h));
  if (terms_->count() > 0) {
    terms_->setCurrentIndex(Index < 0 || Index >= terms_->count() ? terms_->count() - 1 : Index);
    ShowTerm();
  } else {
    // Without terms the row map must be emptied too, or the grid would go on showing events of a
    // deleted term.
    term_events_.clear();
    FillGrid();
  }
}

void TWBradley_New_Edit::Refresh() { ShowTerm(); }

// Scans the model for the events of the selected term, in rising index order. With groups 0, 1, 1,
// 0 and term 1 selected, term_events_ becomes {1, 2}, so grid row 0 is model event 1. Active Only
// also leaves out events whose ViewMark is 0.
void TWBradley_New_Edit::ShowTerm() {
  term_events_.clear();
  const int32_t term = SelectedTerm();
  if (term >= 0 && term < in_.Model->CountGroups) {
    const bool activeOnly = active_only_->isChecked();
    for (int32_t e = 0; e < in_.Model->Events.Count(); ++e) {
      const events::EventRecord& r = in_.Model->Events.ItemRef(e).Event;
      if (r.GrInd == term && (!activeOnly || r.ViewMark != 0)) term_events_.push_back(e);
    }
  }
  FillGrid();
}

void TWBradley_New_Edit::FillGrid() {
  // setItem emits cellChanged; without the flag, filling the weight column would run WeightTyped
  // for each row and send a message each time.
  filling_ = true;
  grid_->setRowCount(static_cast<int>(term_events_.size()));
  const QFont symbols = foundation::SymbolFont(11);
  for (size_t r = 0; r < term_events_.size(); ++r) {
    const models::ModelEventItem& item = in_.Model->Events.ItemRef(term_events_[r]);
    auto* mark = new QTableWidgetItem(item.Event.ViewMark ? QString(QChar(63)) : QString());
    auto* text = new QTableWidgetItem(QString::fromStdString(events::EventText(item.Event, in_.Texts)));
    auto* weight = new QTableWidgetItem(QString::fromStdString(WeightText(item.Weight)));
    // The mark and the event texts are glyphs of the symbol font.
    mark->setFont(symbols);
    text->setFont(symbols);
    // With these two columns locked, the weight is the one cell of a row that can be typed into.
    mark->setFlags(mark->flags() & ~Qt::ItemIsEditable);
    text->setFlags(text->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(static_cast<int>(r), 0, mark);
    grid_->setItem(static_cast<int>(r), 1, text);
    grid_->setItem(static_cast<int>(r), 2, weight);
  }
  filling_ = false;
}

// The address of Owner travels with the broadcast, so that a receiving window can tell whether the
// changed model is its own. WParam is cut to 16 bits, which the message codes must fit.
void TWBradley_New_Edit::Tell(int WParam) {
  foundation::BroadcastToForms(foundation::MsgBradleyModelChanged, static_cast<uint16_t>(WParam),
                               reinterpret_cast<intptr_t>(in_.Owner));
}

std::vector<int32_t> TWBradley_New_Edit::SelectedEvents() const {
  // A selected row yields an index for each of its cells; the set reduces these to one per row and
  // sorts them. Selecting rows 2 and 0 thus gives the events of rows 0 and 2, each once.
  std::set<int> rows;
  for (const QModelIndex& i : grid_->selectionModel()->selectedIndexes()) rows.insert(i.row());
  // With nothing selected, the current row stands in for the selection.
  if (rows.empty() && grid_->currentRow() >= 0) rows.insert(grid_->currentRow());
  std::vector<int32_t> events;
  for (int r : rows)
    if (r >= 0 && static_cast<size_t>(r) < term_events_.size()) events.push_back(term_events_[static_cast<size_t>(r)]);
  return events;
}

// ---- Changes ----

void TWBradley_New_Edit::AddTerm() {
  std::string name;
  // Cancelling or leaving the name empty ends here, with the model unchanged and no message sent.
  if (!platform::InputQuery("Term", "Input Term Name", name) || name.empty()) return;
  if (foundation::Outcome added = in_.Model->AddGroup(name); !added) {
    platform::MessageBox(added.message(), "", platform::PromptButtons::Ok,
                         platform::PromptIcon::Warning);
    return;
  }
  RefreshTerms(-1);
  Tell(foundation::BradleyRebuildTerms);
}

void TWBradley_New_Edit::DeleteTerm() {
  const int32_t term = SelectedTerm();
  if (term < 0) return;
  // The last term takes the model's last events with it: asked first.
  if (in_.Model->CountGroups == 1 &&
      platform::MessageBox(LastTermQuestion, "", platform::PromptButtons::YesNo,
                           platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  // term comes from the combo box, which still matches the model at this point; RefreshTerms then
  // selects the last term that remains.
  in_.Model->DeleteGroup(term);
  RefreshTerms(-1);
  Tell(foundation::BradleyRebuildTerms);
}

// Works on a copy, so the caller's event keeps its own group. GrInd is overwritten with the
// selected term: an event read from a file with group 4 joins the term on screen. Callers check
// first that a term is selected, as SelectedTerm would otherwise give -1.
void TWBradley_New_Edit::AppendEvent(const events::EventRecord& Event, double Weight) {
  events::EventRecord e = Event;
  e.GrInd = SelectedTerm();
  in_.Model->Events.AddEvent(e, std::nullopt,
                             {Weight, MissingValue, MissingValue, models::DefaultKernelWidth});
}

void TWBradley_New_Edit::AddEvent() {
  if (SelectedTerm() < 0 || !in_.EditEvent) return;
  // The dialog starts from the event added last and edits a copy, so cancelling changes neither
  // last_event_ nor the model.
  events::EventRecord e = last_event_;
  if (!in_.EditEvent(this, e)) return;
  AppendEvent(e, 1.0);
  last_event_ = e;
  // With Active Only checked, a new event whose ViewMark is 0 is in the model but not in the grid.
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

void TWBradley_New_Edit::AddList() {
  if (SelectedTerm() < 0 || !in_.ChooseCriteria) return;
  models::TEvList generated;
  if (!in_.ChooseCriteria(this, generated)) return;
  // Generated events take their starting weight from BradleyAspectSign, where a single added event
  // gets 1. The message follows the loop, so the owner hears of the whole batch once.
  for (const models::ModelEventItem& item : generated.Items())
    AppendEvent(item.Event, events::BradleyAspectSign(item.Event));
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

void TWBradley_New_Edit::AddFromFile() {
  if (SelectedTerm() < 0) return;
  // Where the events model editor saves its models.
  const std::optional<std::string> file = platform::OpenFileName(
      "", foundation::ProgramFolder(foundation::DynFolder), "Model File (*.HYP *.hyp)");
  if (!file) return;
  // The file is read into a list of its own, so a failed load leaves the model untouched. Of each
  // item read, the event and its weight are passed on.
  models::TEvList read;
  if (foundation::Result<int32_t> r = read.LoadFromFile(*file, "", 0); !r) {
    platform::MessageBox(r.outcome().message(), "", platform::PromptButtons::Ok,
                         platform::PromptIcon::Error);
    return;
  }
  for (const models::ModelEventItem& item : read.Items()) AppendEvent(item.Event, item.Weight);
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

void TWBradley_New_Edit::DeleteSelected() {
  if (grid_->currentRow() < 0) return;
  // SelectedEvents gives distinct indexes in rising order, all taken before the first deletion can
  // shift any.
  in_.Model->Events.DeleteMany(SelectedEvents());
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

// Deletes what the grid lists and not necessarily the whole term: with Active Only checked, the
// term's unmarked events stay in the model.
void TWBradley_New_Edit::ClearShown() {
  in_.Model->Events.DeleteMany(term_events_);
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

void TWBradley_New_Edit::SetOrb(bool All) {
  // The mask edit holds degrees, minutes and seconds packed into one number; the events store
  // decimal degrees.
  const double x = foundation::DmsToDeg(foundation::EditPackedValue(orb_));
  for (int32_t e : All ? term_events_ : SelectedEvents()) {
    events::EventRecord& r = in_.Model->Events.ItemRef(e).Event;
    // _T decides which member of the record holds the orb; events of other kinds are passed over
    // even when selected.
    if (r._T == events::KindAspects) r.Aspects.A6 = x;
    else if (r._T == events::KindMiddlePoints) r.MiddlePoints.M6 = x;
  }
  ShowTerm();
  Tell(foundation::BradleyUncalculated);
}

void TWBradley_New_Edit::WeightTyped(int Row, int Column) {
  // Only the cell the user edited is taken back; a text that does not read keeps the weight.
  if (filling_ || Column != 2 || Row < 0 || static_cast<size_t>(Row) >= term_events_.size()) return;
  models::ModelEventItem& item = in_.Model->Events.ItemRef(term_events_[static_cast<size_t>(Row)]);
  double w = 0;
  const bool read = foundation::TextToReal(grid_->item(Row, 2)->text().toStdString(), w);
  if (read) item.Weight = w;
  // setText emits cellChanged again; the flag stops WeightTyped from calling itself. Typing 1.5
  // shows 1.5000000 in the grid's usual format, and an unreadable text is replaced by the old
  // weight.
  filling_ = true;
  grid_->item(Row, 2)->setText(QString::fromStdString(WeightText(item.Weight)));
  filling_ = false;
  // A new weight leaves the events as they were, so the owner is asked to sum again and not to
  // recalculate. Without a readable number nothing is sent.
  if (read) Tell(foundation::BradleyResum);
}

// Polls the model, so the controls also follow changes made outside this window. The panel
// disables all event buttons together; Add Term lies outside it and stays usable when the model
// has no terms.
void TWBradley_New_Edit::Tick() {
  const bool terms = in_.Model->CountGroups > 0;
  terms_->setVisible(terms);
  grid_->setVisible(terms);
  event_buttons_->setEnabled(terms);
}

}  // namespace bradley
