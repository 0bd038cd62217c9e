/*
 * Lets the user build a logical model out of events, or edit one single event, around the tabbed
 * pages that hold one event per kind. OpenModelMode attaches a model and PrepareOneEvent detaches
 * it; the model commands do nothing while model_ is null. Events travel through buffers_, indexed
 * by kind: list to page goes by way of LoadEventIntoPage, page to list by ControlsToEvent followed
 * by a read of the buffer of the current page. So a command that uses the current event has to
 * call ControlsToEvent first. Edits of the model end in Announce, and a timer sets the state of
 * most buttons by polling.
 */
#include "models/windows/events_model_editor.h"

#include <QCloseEvent>
#include <QColor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>
#include <memory>

#include "astro/aspect_definitions.h"
#include "events/event_fields.h"
#include "events/event_periods.h"
#include "events/event_section.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "models/in_orb_reach.h"
#include "models/knowledge_base.h"
#include "models/windows/clipboard_picker.h"
#include "models/windows/knowledge_info_dialog.h"
#include "models/windows/model_help_window.h"
#include "models/windows/read_model_dialog.h"
#include "platform/prompts.h"

namespace models {

using events::EventRecord;
using foundation::MakeControl;

// Indexed by event kind; the value is the row in view_list_ whose check box shows or hides that
// page, and -1 keeps the page out in every case. Kind 4 holds 0 and follows Astronomy, kind 34
// holds 4 and follows Price Events. The list has to grow with NumEventKinds: an entry left out
// would silently become 0 and land under Astronomy.
const std::array<int, events::NumEventKinds> EditorPageCategories = {
    1, 1, 1, 1, 0, 0, 0, 0, 0, 0,   // 0..9
    1, 1, 1, 1, 3, 1, 1, 1, 1, 1,   // 10..19
    1, 1, -1, 1, 1, 1, 1, 1, -1, 3, // 20..29
    2, 0, 1, 0, 4, 4, -1, 4, -1, 3, // 30..39
    3, 0};

// SaveDefault writes this file and OpenModelMode reads it; both use the section EVENTS, so name
// and section must stay the same on both sides.
std::string DefaultEventFile() { return foundation::ProgramFolder() + "QV_EdEv.ini"; }

namespace {

constexpr const char* ModelFilter = "Astro Model (*.LMD)";

// The literals hold Cyrillic as well as Latin text, so they are decoded as UTF-8.
QString Caption(const char* s) { return QString::fromUtf8(s); }

// The first character of hint is read, so pass an empty string rather than null for a button
// without a tooltip.
QPushButton* HintedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = MakeControl<QPushButton>(parent, name, Caption(caption));
  if (*hint) b->setToolTip(Caption(hint));
  return b;
}

// A Windows colour keeps red in the lowest byte and blue in the third, the reverse of the usual
// RGB order. For 0xFF8000 this gives red 0, green 128, blue 255. Passing the number to QColor
// whole would swap red and blue.
QIcon ColourSquare(int32_t windowsColour) {
  QPixmap p(16, 16);
  p.fill(QColor(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF, (windowsColour >> 16) & 0xFF));
  return QIcon(p);
}

}  // namespace

// Builds all controls, then connects them, so that filling them triggers none of the handlers. The
// pages get buffers_ itself, which is why an event written into buffers_ appears after
// EventToControls without any further handover. The editor has no model yet when this returns; one
// of the two modes has to be entered before it is shown.
TWW_EdEv::TWW_EdEv(EditorEventBuffers& Buffers, const EditorPageContext& Context, QWidget* parent)
    : TCorvaFontForm(parent), buffers_(Buffers) {
  setObjectName(QStringLiteral("WW_EdEv"));
  setWindowTitle(QStringLiteral("Events Model Editor"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* outer = new QVBoxLayout(this);
  pages_ = new TEditorPages(buffers_, Context, this);
  outer->addWidget(pages_, 3);

  auto* lower = new QHBoxLayout;
  outer->addLayout(lower, 2);
  model_panel_ = MakeControl<QWidget>(this, "Panel2");
  auto* panel = new QVBoxLayout(model_panel_);
  panel->setContentsMargins(0, 0, 0, 0);
  model_list_ = MakeControl<QListWidget>(model_panel_, "ComboBox1");
  model_list_->setFont(foundation::SymbolFont(11));
  panel->addWidget(model_list_, 1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(new QLabel(QStringLiteral("Font Size"), model_panel_));
  font_size_ = MakeControl<QSpinBox>(model_panel_, "SpinEdit1");
  font_size_->setRange(10, 32);
  font_size_->setValue(15);
  commands->addWidget(font_size_);
  add_ = HintedButton(model_panel_, "BitBtn1", "+", "Add Event");
  delete_ = HintedButton(model_panel_, "BitBtn2", "-", "Delete Event");
  replace_ = HintedButton(model_panel_, "BitBtn3", "Замена", "Replace Event");
  colour_ = HintedButton(model_panel_, "BitBtn24", "Color", "Events Color");
  clear_ = HintedButton(model_panel_, "BitBtnClear", "Clear", "");
  for (QPushButton* b : {add_, delete_, replace_, colour_, clear_}) commands->addWidget(b);
  commands->addStretch(1);
  panel->addLayout(commands);
  auto* formula_row = new QHBoxLayout;
  formula_row->addWidget(MakeControl<QLabel>(model_panel_, "Label1", QStringLiteral("Логич. модель")));
  formula_edit_ = MakeControl<QLineEdit>(model_panel_, "Edit1");
  formula_edit_->setText(QStringLiteral("L1"));
  formula_row->addWidget(formula_edit_, 1);
  refresh_ = HintedButton(model_panel_, "BitBtn4", "Refresh", "Refresh");
  formula_row->addWidget(refresh_);
  formula_state_ = MakeControl<QLabel>(model_panel_, "Image1");
  formula_state_->setFixedWidth(24);
  formula_row->addWidget(formula_state_);
  panel->addLayout(formula_row);
  auto* files = new QHBoxLayout;
  new_ = HintedButton(model_panel_, "BitBtnNew", "New", "New Model");
  read_ = HintedButton(model_panel_, "BitBtn21", "Read", "Read Model");
  save_ = HintedButton(model_panel_, "BitBtnSave", "Save", "Save Model");
  save_as_ = HintedButton(model_panel_, "BitBtn22", "Save as", "Save Model As");
  bayer_ = HintedButton(model_panel_, "BitBtnBayer", "Bayer", "Bayer Criteria");
  for (QPushButton* b : {new_, read_, save_, save_as_, bayer_}) files->addWidget(b);
  files->addStretch(1);
  panel->addLayout(files);
  lower->addWidget(model_panel_, 3);

  auto* side = new QVBoxLayout;
  lower->addLayout(side, 2);
  kinds_list_ = MakeControl<QListWidget>(this, "ComboBox2");
  kinds_list_->setFlow(QListView::TopToBottom);
  kinds_list_->setWrapping(true);
  QFont bold = kinds_list_->font();
  bold.setBold(true);
  kinds_list_->setFont(bold);
  side->addWidget(kinds_list_, 1);
  side->addWidget(new QLabel(QStringLiteral("View"), this));
  view_list_ = MakeControl<QListWidget>(this, "CheckListBox2");
  // The order of these names is the numbering used in EditorPageCategories: Astronomy is 0, Price
  // Events is 4. Moving or inserting a name means renumbering that table.
  for (const char* c : {"Astronomy", "Astrology", "Math", "Smth. in Time", "Price Events"}) {
    auto* item = new QListWidgetItem(QString::fromLatin1(c), view_list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  view_list_->setMaximumHeight(110);
  side->addWidget(view_list_);
  auto* tools = new QHBoxLayout;
  help_ = HintedButton(this, "BitBtn17", "Подсказка", "Help");
  clipboard_ = HintedButton(this, "BitBtn5", "Cl", "Get Events from Clipboard");
  efficiency_ = HintedButton(this, "BitBtn12", "Test", "Efficiency Test");
  knowledge_ = HintedButton(this, "BitBtn18", "DB", "");
  save_default_ = HintedButton(this, "BitBtnSaveDefault", "Default", "");
  for (QPushButton* b : {help_, clipboard_, efficiency_, knowledge_, save_default_}) tools->addWidget(b);
  tools->addWidget(MakeControl<QLabel>(this, "Label112", QStringLiteral("v1.1")));
  side->addLayout(tools);
  header_edit_ = MakeControl<QLineEdit>(this, "Edit2");
  side->addWidget(header_edit_);
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn6", "BitBtn7");
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  side->addLayout(buttons.row);
  // The header line and the OK and Cancel buttons belong to the one-event mode; PrepareOneEvent
  // shows them and OpenModelMode hides them again.
  header_edit_->hide();
  ok_->hide();
  cancel_->hide();
  // The efficiency test waits for its window.
  for (QPushButton* b : {efficiency_, knowledge_, help_, colour_}) b->setEnabled(false);

  connect(add_, &QPushButton::clicked, this, [this] { Add(); });
  connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(replace_, &QPushButton::clicked, this, [this] { Replace(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearModel(); });
  connect(refresh_, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(new_, &QPushButton::clicked, this, [this] { NewModel(); });
  connect(read_, &QPushButton::clicked, this, [this] { ReadModel(); });
  // ChooseRuleModel is an optional callback, so it is tested before the call. An empty file name
  // means that nothing is loaded.
  connect(bayer_, &QPushButton::clicked, this, [this] {
    if (!model_ || !objects_.ChooseRuleModel) return;
    const std::string file = objects_.ChooseRuleModel(this);
    if (!file.empty()) LoadModelFile(file);
  });
  connect(save_, &QPushButton::clicked, this, [this] { SaveModel(); });
  connect(save_as_, &QPushButton::clicked, this, [this] { SaveModelAs(); });
  connect(save_default_, &QPushButton::clicked, this, [this] { SaveDefault(); });
  connect(help_, &QPushButton::clicked, this, [this] { ShowModelHelp(this); });
  connect(clipboard_, &QPushButton::clicked, this, [this] { TakeFromClipboard(); });
  connect(knowledge_, &QPushButton::clicked, this, [this] { AddToKnowledge(); });
  connect(efficiency_, &QPushButton::clicked, this, [this] { TestEfficiency(); });
  connect(model_list_, &QListWidget::itemClicked, this, [this] { SelectedToPage(); });
  // Setting the text from code does not raise editingFinished, so this runs only for input by the
  // user. The text is stored as typed, cut to 255 characters; the upper-casing is done by
  // BitBtn4Click.
  connect(formula_edit_, &QLineEdit::editingFinished, this, [this] {
    if (model_) Formula = formula_edit_->text().left(255).toStdString();
  });
  // The spin value is turned into a pixel size three smaller, but not below 8, and bold starts at
  // 14: 15 gives 12 pixels bold, 10 gives 8 pixels plain. The initial 15 was set before this
  // connection, so the list keeps its first font until the user changes the value.
  connect(font_size_, &QSpinBox::valueChanged, this, [this](int v) {
    QFont f = model_list_->font();
    f.setBold(v > 13);
    f.setPixelSize(std::max(8, v - 3));
    model_list_->setFont(f);
  });
  // The kind comes from the item data and not from the row, because hidden kinds have no row here.
  connect(kinds_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    pages_->SetPage(item->data(Qt::UserRole).toInt());
  });
  connect(view_list_, &QListWidget::itemChanged, this, [this] { ShowPageTabs(); });
  // The opposite direction: when the page changes by its tab or from code, the matching row is
  // marked. If the kind has no row, the selection stays where it was.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int kind) {
    for (int i = 0; i < kinds_list_->count(); ++i)
      if (kinds_list_->item(i)->data(Qt::UserRole).toInt() == kind) {
        const QSignalBlocker block(kinds_list_);
        kinds_list_->setCurrentRow(i);
      }
  });
  // The timer belongs to the form and ends with it. It runs also while the form is hidden, where
  // Tick stops early.
  timer_ = new QTimer(this);
  timer_->setInterval(500);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_->start();
  pages_->SetPage(0);
  Tick();
  resize(1000, 760);
}

std::string TWW_EdEv::HeaderText() const { return header_edit_->text().toStdString(); }

// The message carries no details; both parameters are zero, so a receiver has to look at the model
// or the formula itself.
void TWW_EdEv::Announce() { foundation::BroadcastToForms(foundation::MsgEventModelEdited, 0, 0); }

// The fields of objects_ must be filled before this call, since Dynamic and PriceEvents are copied
// from it here and not looked up later. The formula line is not set here but when the window is
// shown.
void TWW_EdEv::OpenModelMode(events::TEventsList* Model) {
  model_ = Model;
  dynamic_ = objects_.Dynamic;
  pages_->SetPriceEvents(objects_.PriceEvents);
  model_panel_->show();
  header_edit_->hide();
  ok_->hide();
  cancel_->hide();
  // The default event, when one was saved, comes onto the page of its kind.
  const std::string file = DefaultEventFile();
  const foundation::TSpecIniFile ini(file);
  if (ini.SectionExists("EVENTS")) {
    EventRecord e;
    // ReadEventSection needs places for these values, but only the event is used. The starting
    // values are the ones SaveDefault writes.
    double weight = 1, prop = 1e10, shift = 1e10;
    std::string header;
    if (events::ReadEventSection(e, weight, ini, "EVENTS", header, prop, shift, 0))
      LoadEventIntoPage(e);
  }
  // This comes after the default event, so the first event of a model that has any is loaded last
  // and its page is the one on top. With an empty model the default event remains in view.
  FillModelList(-1);
  if (model_ && model_->Count() > 0) {
    if (model_list_->currentRow() < 0) model_list_->setCurrentRow(0);
    SelectedToPage();
  }
  Tick();
}

// Clearing model_ and dynamic_ switches off the model commands, the efficiency test and the
// knowledge base. They stay off until OpenModelMode is called again.
void TWW_EdEv::PrepareOneEvent(const EventRecord& Event, const std::string& Header) {
  model_ = nullptr;
  dynamic_ = nullptr;
  pages_->SetPriceEvents(nullptr);
  model_panel_->hide();
  header_edit_->setText(QString::fromStdString(Header));
  header_edit_->show();
  // The page is chosen before the buffer is written, because the buffer index is taken from the
  // page that is really shown.
  pages_->SetPage(Event._T);
  buffers_[pages_->CurrentPage()] = Event;
  pages_->EventToControls();
  ok_->show();
  cancel_->show();
}

void TWW_EdEv::showEvent(QShowEvent* event) {
  TCorvaFontForm::showEvent(event);
  setWindowTitle(QStringLiteral("Редактор логических моделей"));
  if (model_) formula_edit_->setText(QString::fromStdString(Formula));
  pages_->RefillGlyphLists();
  // Each showing starts with all groups ticked, whatever was unticked before.
  for (int i = 0; i < view_list_->count(); ++i) view_list_->item(i)->setCheckState(Qt::Checked);
  ShowPageTabs();
  // The controls are filled from the buffers once more, after the glyph lists were rebuilt. Input
  // that was not read back by ControlsToEvent is replaced here.
  pages_->EventToControls();
  clipboard_->setVisible(dynamic_ != nullptr);
  efficiency_->setVisible(dynamic_ != nullptr);
  help_->setEnabled(QFileInfo::exists(QString::fromStdString(ModelHelpFile())));
}

// The help window is a separate window and is closed along with the editor if there is one.
void TWW_EdEv::closeEvent(QCloseEvent* event) {
  if (TWW_EdEvHelp* help = ModelHelpWindow()) help->close();
  TCorvaFontForm::closeEvent(event);
}

// The help window only signals that something was picked; the event itself is fetched from it
// here. If the window is gone or nothing is selected, the page stays as it is.
void TWW_EdEv::OnMessage(int msg, int, intptr_t) {
  if (msg != foundation::MsgEventHelpPick) return;
  if (TWW_EdEvHelp* help = ModelHelpWindow())
    if (const auto e = help->SelectedEvent()) LoadEventIntoPage(*e);
}

void TWW_EdEv::TakeFromClipboard() {
  if (!objects_.Clipboard) return;
  if (const auto e = PickClipboardEvent(this, *objects_.Clipboard, Context().EventTexts()))
    LoadEventIntoPage(*e);
}

// The controls are read back first so that the entry is made from what the user sees. The entry is
// added only when the dialog reports through accepted that it was confirmed.
void TWW_EdEv::AddToKnowledge() {
  if (!dynamic_ || !objects_.Knowledge) return;
  pages_->ControlsToEvent();
  bool accepted = false;
  TKnowledge item =
      CreateKnowledgeAsk(this, buffers_[pages_->CurrentPage()], Context().EventTexts(), accepted);
  if (accepted) objects_.Knowledge->Add(std::move(item));
}

// Replaces the buffer of the event's kind, so whatever stood on that page is lost. A kind beyond
// the table is ignored, which keeps the index into buffers_ in range.
void TWW_EdEv::LoadEventIntoPage(const EventRecord& Event) {
  const int kind = Event._T;
  if (kind >= events::NumEventKinds) return;
  buffers_[kind] = Event;
  // The group of this kind may be unticked, so its tab is brought back before the page is
  // selected. ShowPageTabs then keeps the tab because it belongs to the current page.
  pages_->setTabVisible(kind, true);
  pages_->SetPage(kind);
  pages_->EventToControls();
  ShowPageTabs();
}

// Rebuilds the tabs and the list of kinds together from the ticked groups. The current page stays
// visible even when its group is unticked, unless its category is -1.
void TWW_EdEv::ShowPageTabs() {
  const QSignalBlocker block(kinds_list_);
  kinds_list_->clear();
  // Read once before the loop, because hiding tabs can move QTabWidget to another page.
  const int shown = pages_->CurrentPage();
  for (int k = 0; k < events::NumEventKinds; ++k) {
    const int category = EditorPageCategories[k];
    bool visible = false;
    if (category >= 0)
      visible = view_list_->item(category)->checkState() == Qt::Checked || k == shown;
    pages_->setTabVisible(k, visible);
    if (!visible) continue;
    auto* item = new QListWidgetItem(pages_->tabText(k), kinds_list_);
    // Rows and kinds differ as soon as a page is hidden. With Astrology unticked, Astronomy ticked
    // and page 0 in view, row 0 is kind 0 and row 1 is already kind 4.
    item->setData(Qt::UserRole, k);
    if (k == shown) kinds_list_->setCurrentItem(item);
  }
}

// Rebuilds the list and selects a row: -1 selects none, a row past the end becomes the last one.
// Selecting a row this way does not raise itemClicked, so callers that want the event on its page
// must load it themselves.
void TWW_EdEv::FillModelList(int select) {
  model_list_->clear();
  if (!model_) return;
  std::vector<std::string> lines;
  model_->ToStrings(lines, true, Context().EventTexts());
  int line = 0;
  // Indexes for which GetEvent fails are skipped, and line advances only for events that exist, in
  // step with the texts from ToStrings. If index 2 were such a gap, index 3 would stand in row 2
  // and carry 3 in its data. Calls to the model therefore need the stored index, not the row.
  for (int i = 0; i < model_->End(); ++i) {
    EventRecord e;
    if (!model_->GetEvent(i, e)) continue;
    auto* item = new QListWidgetItem(ColourSquare(e._C), QString::fromStdString(lines[line++]),
                                     model_list_);
    item->setData(Qt::UserRole, i);
  }
  if (select >= model_list_->count()) select = model_list_->count() - 1;
  model_list_->setCurrentRow(select);
}

void TWW_EdEv::SelectedToPage() {
  auto* item = model_list_->currentItem();
  if (!item || !model_) return;
  EventRecord e;
  if (!model_->GetEvent(item->data(Qt::UserRole).toInt(), e)) return;
  LoadEventIntoPage(e);
}

// Adds the event as it stands on the current page. A refusal by AddEvent is reported, and the list
// is rebuilt in either case.
void TWW_EdEv::Add() {
  if (!model_) return;
  pages_->ControlsToEvent();
  EventRecord& e = buffers_[pages_->CurrentPage()];
  e.UVL1 = true;
  if (!model_->AddEvent(e, AutoColor))
    platform::MessageBox("no more than 51 events", "");
  // The count is taken before the list is cleared, and one more is past the end on purpose: with 3
  // rows before, 4 is asked for, and the 4 rows afterwards clamp it to row 3, the last.
  FillModelList(model_list_->count() + 1);
  Announce();
}

void TWW_EdEv::Delete() {
  if (!model_) return;
  const int row = model_list_->currentRow();
  if (row >= 0) {
    model_->DeleteEvent(model_list_->item(row)->data(Qt::UserRole).toInt(), AutoColor);
    FillModelList(-1);
    if (model_list_->count() > 0) {
      // The same row is kept, so the event that followed the deleted one is selected. After
      // deleting row 4 of five, four rows remain and min(4, 3) selects row 3.
      model_list_->setCurrentRow(std::min(row, model_list_->count() - 1));
      EventRecord e;
      if (model_->GetEvent(model_list_->currentItem()->data(Qt::UserRole).toInt(), e)) {
        pages_->SetPage(e._T);
        // The remaining event goes onto its page as well, so that page and selection agree for a
        // following Replace. When the list becomes empty, the page keeps its contents.
        buffers_[e._T] = e;
        pages_->EventToControls();
      }
    }
  } else {
    model_list_->setCurrentRow(-1);
  }
  Announce();
}

// Puts the event of the current page in place of the selected one. Its kind may differ from the
// old one, since the page decides.
void TWW_EdEv::Replace() {
  const int row = model_list_->currentRow();
  if (!model_ || row < 0) return;
  const int index = model_list_->item(row)->data(Qt::UserRole).toInt();
  pages_->ControlsToEvent();
  EventRecord& e = buffers_[pages_->CurrentPage()];
  EventRecord old;
  model_->GetEvent(index, old);
  // The colour belongs to the place in the model and not to the page, so the old event's colour is
  // carried over before the new one is stored.
  e._C = old._C;
  e.UVL1 = true;
  model_->SetEvent(index, e);
  FillModelList(row);
  Announce();
}

void TWW_EdEv::ClearModel() {
  if (!model_) return;
  model_->Clear();
  FillModelList(-1);
  formula_edit_->setText(QStringLiteral("L1"));
  Announce();
}

// Makes the formula line the effective Formula, in capitals and cut to 255 characters: l1+l2
// becomes L1+L2, while the line itself keeps what was typed.
void TWW_EdEv::BitBtn4Click() {
  if (!model_) return;
  Formula = formula_edit_->text().toUpper().left(255).toStdString();
  Announce();
}

void TWW_EdEv::NewModel() {
  if (!model_) return;
  ClearModel();
  const auto name = platform::SaveFileName("New Model", foundation::ProgramFolder(foundation::DynFolder),
                                           ModelFilter);
  // Only the name is recorded here, which enables Save; this step does not write the model to
  // disk.
  if (name && !name->empty()) model_->FileName = foundation::WithExtension(*name, ".lmd");
}

void TWW_EdEv::ReadModel() {
  if (!model_) return;
  const std::string file = ChooseModelFile(this, "*.lmd", true);
  if (!file.empty()) LoadModelFile(file);
}

// Shared by Read and the Bayer button. There are two kinds of file: an events file is turned into
// a model by ReadEventsFile, anything else is loaded by the model itself, which also supplies the
// formula.
void TWW_EdEv::LoadModelFile(const std::string& file) {
  std::string formula;
  if (IsEventsFile(file)) {
    if (!ReadEventsFile(file, formula)) return;
  } else {
    foundation::ShowFailure(model_->LoadFromFile(file, formula));
  }
  formula_edit_->setText(QString::fromStdString(formula));
  FillModelList(-1);
  if (model_->Count() > 0) {
    model_list_->setCurrentRow(0);
    SelectedToPage();
    // setText above does not raise editingFinished, so the member Formula has to be taken from the
    // line explicitly.
    BitBtn4Click();
  }
  Announce();
}

// The parameter Formula hides the member of the same name; the caller passes it on to the formula
// line. It must come in empty, because the terms are appended to it. The file is read into a list
// of its own first, so a failed read leaves the model untouched.
bool TWW_EdEv::ReadEventsFile(const std::string& File, std::string& Formula) {
  TEvList read;
  const foundation::Result<int32_t> loaded = read.LoadFromFile(File, "");
  if (!loaded.ok()) {
    foundation::ShowFailure(loaded.outcome());
    return false;
  }
  // The events become the model's L1, L2, ... joined by "+": the model holds when any of them
  // does. The file keeps its own layout: the model is saved only under a name of its own.
  model_->Clear();
  model_->FileName.clear();
  model_->UserName.clear();
  int32_t taken = 0;
  for (int32_t i = 0; i < read.Count(); ++i) {
    // Stops at the first event the model refuses, so taken always matches the terms in the
    // formula. Three accepted events give L1+L2+L3. Colours are not assigned one by one here but
    // for all events at the end.
    if (!model_->AddEvent(read.GetItem(i).Event, false)) break;
    ++taken;
    Formula += (taken > 1 ? "+L" : "L") + std::to_string(taken);
  }
  // A file without events gets the same formula as a cleared model.
  if (Formula.empty()) Formula = "L1";
  if (taken < read.Count())
    platform::ShowMessage("The model holds " + std::to_string(taken) + " of the " +
                          std::to_string(read.Count()) + " events of " + File);
  model_->CycleColors();
  return true;
}

// Saves the formula as it stands in the line, not the member Formula. Without a file name nothing
// happens; SaveModelAs is the way to give one.
void TWW_EdEv::SaveModel() {
  if (!model_ || model_->FileName.empty()) return;
  foundation::ShowFailure(model_->SaveToFile(model_->FileName, formula_edit_->text().toStdString()));
}

void TWW_EdEv::SaveModelAs() {
  if (!model_) return;
  const auto name = platform::SaveFileName("Save Model As",
                                           foundation::ProgramFolder(foundation::DynFolder), ModelFilter);
  if (!name || name->empty()) return;
  std::string user = model_->UserName;
  // Cancelling this question keeps the earlier model name and does not stop the saving.
  if (platform::InputQuery("", "Model Name", user))
    model_->UserName = QString::fromStdString(user).left(250).toStdString();
  foundation::ShowFailure(model_->SaveToFile(foundation::WithExtension(*name, ".LMD"),
                                             formula_edit_->text().toStdString()));
}

// Works without a model too, since it needs only the current page. Weight 1, an empty header and
// the two values of 1e10 are fillers that OpenModelMode reads and drops.
void TWW_EdEv::SaveDefault() {
  pages_->ControlsToEvent();
  foundation::TSpecIniFile ini(DefaultEventFile());
  events::WriteEventSection(buffers_[pages_->CurrentPage()], ini, "EVENTS", 1, "", 1e10, 1e10);
  foundation::ShowFailure(ini.UpdateFile());
}

// Runs every 500 ms and is also called directly after a mode change. The first two buttons are set
// even on a hidden form; the rest, with its formula check and orb search, is spared until the form
// is visible.
void TWW_EdEv::Tick() {
  save_->setEnabled(model_ && !model_->FileName.empty());
  new_->setEnabled(model_ != nullptr);
  if (!isVisible()) return;
  pages_->TimerTick();
  knowledge_->setEnabled(dynamic_ && dynamic_->PositionsValid && objects_.Knowledge);
  ShowInOrbNotice();
  efficiency_->setEnabled(dynamic_ && objects_.EfficiencyTest);
  bayer_->setEnabled(model_ && objects_.ChooseRuleModel);
  if (!model_) return;
  std::string message;
  // The member Formula is checked, so typing shows up here only after the line is left or Refresh
  // is pressed. The mark is 0 for exact moments, 1 for intervals and a cross for everything else;
  // an invalid formula also blocks Save As.
  const auto state = model_->CheckFormula(Formula, message, evaluator_);
  formula_state_->setText(state == events::FormulaExactMoments ? QStringLiteral("0")
                          : state == events::FormulaIntervals  ? QStringLiteral("1")
                                                               : QStringLiteral("×"));
  save_as_->setEnabled(state != events::FormulaInvalid);
}

void TWW_EdEv::TestEfficiency() {
  if (!dynamic_ || !objects_.EfficiencyTest) return;
  ControlsToEvent();
  const EventRecord& e = buffers_[static_cast<size_t>(CurrentPage())];
  // A state that lasts cannot be tested; a Moon aspect on bars of a fifth of a day or more
  // stands for its moment.
  if (e._CM != 1 && !events::MoonAspectCountsAsInstant(e, dynamic_->Prices().Tick)) {
    platform::MessageBox(InstantEventsOnlyMessage);
    return;
  }
  // e refers to the page's buffer and is not a copy, so it changes when that buffer is written
  // again.
  objects_.EfficiencyTest(parentWidget(), e);
}

// Called by every visible Tick, so the result of the grid search is kept in in_orb_text_ together
// with the key it was found for. On other pages, or without valid positions, the notice is emptied
// and hidden while the stored result is kept.
void TWW_EdEv::ShowInOrbNotice() {
  auto* notice = pages_->Get<QLabel>("Asp_Label_InOrb");
  if (!notice) return;
  std::string text;
  if (dynamic_ && dynamic_->PositionsValid && pages_->CurrentPage() == events::KindAspects) {
    // PageEvent reads the controls without touching the buffer, so the notice follows unfinished
    // input and the timer does not store it.
    const EventRecord e = pages_->PageEvent(events::KindAspects);
    // The grid is walked again only when the event or the grid changed.
    const InOrbKey key{e, dynamic_->GridGeneration(), dynamic_->StartTime, dynamic_->EndTime};
    // The event is compared byte by byte. A difference in bytes that do not matter costs only one
    // more search, never an outdated notice.
    const bool same = in_orb_key_ &&
                      std::memcmp(&in_orb_key_->Event, &e, sizeof(EventRecord)) == 0 &&
                      in_orb_key_->Generation == key.Generation &&
                      in_orb_key_->Start == key.Start && in_orb_key_->End == key.End;
    if (!same) {
      in_orb_key_ = key;
      in_orb_text_ = NeverInOrbNotice(*dynamic_, e, Context().Aspects);
    }
    text = in_orb_text_;
  }
  // The style is set once only, since this runs twice a second.
  if (notice->styleSheet().isEmpty()) notice->setStyleSheet("color: #a00000;");
  notice->setText(QString::fromStdString(text));
  notice->setVisible(!text.empty());
}

// Edits one event in a modal window and returns the result, or nothing if the user cancels or the
// kind is under construction. When the program's editor itself is used, it is left without a model
// afterwards and needs OpenModelMode before it can serve a model again.
std::optional<HeadedEvent> EditEventDialog(TWW_EdEv& ProgramEditor, const HeadedEvent& Value,
                                           int MaxLen, bool OwnWindow) {
  if (events::fields::IsUnderConstruction(Value.Event._T)) return std::nullopt;
  std::unique_ptr<TWW_EdEv> own;
  TWW_EdEv* editor = &ProgramEditor;
  // A visible editor keeps its model; the call gets an editor of its own.
  if (OwnWindow || ProgramEditor.isVisible()) {
    // The extra editor is given the buffers and context of the program's editor. It is destroyed
    // on return, so the result is copied out before that.
    own = std::make_unique<TWW_EdEv>(ProgramEditor.Buffers(), ProgramEditor.Context(),
                                     ProgramEditor.parentWidget());
    editor = own.get();
  }
  editor->PrepareOneEvent(Value.Event, Value.Header);
  if (editor->exec() != QDialog::Accepted) return std::nullopt;
  editor->ControlsToEvent();
  // The user may have moved to another page, so the kind is that of the page in view and not of
  // the event passed in. _T is set to match it.
  const int kind = editor->CurrentPage();
  HeadedEvent edited{editor->Buffers()[kind], {}};
  edited.Event._T = static_cast<uint8_t>(kind);
  // The shorter limit wins: MaxLen 40 leaves 40 characters, 300 leaves 255, a negative one leaves
  // an empty header. The cut is made on the QString, so the resulting UTF-8 string can have more
  // bytes than MaxLen.
  edited.Header = QString::fromStdString(editor->HeaderText())
                      .left(255)
                      .left(std::max(0, MaxLen))
                      .toStdString();
  return edited;
}

}  // namespace models
