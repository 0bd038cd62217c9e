/*
 * Shows the shared clipboard of event models as coloured lines and lets the user clear, delete,
 * save or culminate them. The window keeps no copy of the events: each line's row number is the
 * clipboard index, and the handlers rely on that match. Deleting and culminating change the
 * clipboard first and then broadcast a message, whose arrival makes the window refill its list. A
 * double click goes the other way, putting one event into the working model and the editor and
 * then asking for a recalculation.
 */
#include "mainwin/windows/events_clipboard_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "events/event_kinds.h"
#include "events/events_context.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/events_model_editor.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "platform/window_messages.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

// The role that holds a line's event colour.
constexpr int ColourRole = Qt::UserRole + 1;

// A line: filled (pale when selected or focused), its text in the symbol font in the event's
// colour, and a small red triangle at the left of the focused line.
class ClipboardLineDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const bool selected = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    p->fillRect(o.rect, selected ? QColor(0xE2, 0xDA, 0xFF) : o.palette.base().color());
    QFont f(foundation::SymbolFontFamily);
    f.setBold(true);
    // The text size follows the line height: a 20-pixel line gets 19-pixel text. The lower limit
    // of 1 is there because Qt accepts only positive pixel sizes.
    f.setPixelSize(std::max(o.rect.height() - 1, 1));
    p->setFont(f);
    p->setPen(foundation::BgrToQColor(i.data(ColourRole).toInt()));
    p->drawText(o.rect.adjusted(5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                i.data(Qt::DisplayRole).toString());
    if (o.state & QStyle::State_HasFocus) {
      const int y = o.rect.center().y();
      // The triangle points right and spans 4 pixels, from the left edge to left + 4, so it stays
      // clear of the text, whose rectangle starts at left + 5.
      const QPoint mark[3] = {{o.rect.left(), y - 3}, {o.rect.left() + 4, y}, {o.rect.left(), y + 3}};
      p->setPen(Qt::red);
      p->setBrush(Qt::red);
      p->drawPolygon(mark, 3);
    }
  }
};

}  // namespace

TWWQV_Clipboard::TWWQV_Clipboard(const EventsClipboardInputs& Inputs, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), in_(Inputs) {
  setObjectName("TWWQV_Clipboard");
  setWindowTitle("Events Clipboard Content");
  setModal(false);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* clear = MakeControl<QPushButton>(this, "BitBtn2", "Clear");
  auto* remove = MakeControl<QPushButton>(this, "BitBtn4", "Delete");
  auto* save = MakeControl<QPushButton>(this, "BitBtn1", "Save");
  save->setToolTip("Save Model");
  auto* culminate = MakeControl<QPushButton>(this, "BitBtn3", "0 deg.");
  culminate->setToolTip("Make Culminations");
  culminate->setFont(QFont("Arial"));
  for (QPushButton* b : {clear, remove, save, culminate}) row->addWidget(b);
  row->addStretch();
  column->addLayout(row);
  list_ = MakeControl<QListWidget>(this, "ListBox1");
  // A view does not own its delegate, so the list is also made its parent and frees it.
  list_->setItemDelegate(new ClipboardLineDelegate(list_));
  column->addWidget(list_, 1);
  status_ = MakeControl<QLabel>(this, "StatusBar1");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  status_->setMinimumWidth(50);
  column->addWidget(status_);
  connect(clear, &QPushButton::clicked, this, [this] { models::ClearModelClipboard(*in_.Clipboard); });
  connect(remove, &QPushButton::clicked, this, &TWWQV_Clipboard::DeleteSelected);
  connect(culminate, &QPushButton::clicked, this, &TWWQV_Clipboard::MakeCulminations);
  connect(save, &QPushButton::clicked, this, &TWWQV_Clipboard::Save);
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenInEditor(list_->row(item)); });
  resize(520, 360);
  // Must come last, since it fills both the list and the status label.
  Rebuild();
}

// The base class gets every message, including the one handled here.
void TWWQV_Clipboard::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg == foundation::MsgModelClipboardChanged) Rebuild();
  TCorvaFontForm::OnMessage(msg, wparam, lparam);
}

// Refills the list from the clipboard in index order, reading the text settings anew each time, so
// changed settings show at the next call.
void TWWQV_Clipboard::Rebuild() {
  const int selected = list_->currentRow();
  list_->clear();
  const models::TEvList& clipboard = *in_.Clipboard;
  const events::EventTextSettings texts = in_.Texts();
  for (int32_t i = 0; i < clipboard.Count(); ++i) {
    const events::EventRecord& e = clipboard.ItemRef(i).Event;
    auto* item = new QListWidgetItem(QString::fromStdString(events::EventText(e, texts, true)));
    // The colour is kept as the event's own integer in blue-green-red order; the delegate converts
    // it when painting.
    item->setData(ColourRole, e._C);
    list_->addItem(item);
  }
  // The selection is restored by position, not by event. With five lines, deleting row 2 leaves
  // row 2 selected, now the following event; deleting row 4 restores nothing, as only rows 0 to 3
  // remain.
  if (selected >= 0 && selected < clipboard.Count()) list_->setCurrentRow(selected);
  status_->setText(QString::number(clipboard.Count()) + "  events");
}

void TWWQV_Clipboard::DeleteSelected() {
  const int row = list_->currentRow();
  if (row < 0) return;
  in_.Clipboard->Delete(row);
  platform::ProcessMessages();
  foundation::BroadcastToForms(foundation::MsgModelClipboardChanged, 0, 0);
}

// Works on every event in the clipboard, whatever is selected, and alters the entries in place.
void TWWQV_Clipboard::MakeCulminations() {
  for (int32_t i = 0; i < in_.Clipboard->Count(); ++i)
    events::MakeCulminationEvent(in_.Clipboard->ItemRef(i).Event);
  platform::ProcessMessages();
  foundation::BroadcastToForms(foundation::MsgModelClipboardChanged, 0, 0);
}

// Writes the whole clipboard, not just the selected line. A cancelled dialog or an empty name ends
// it silently; a failed write is reported with the outcome's message.
void TWWQV_Clipboard::Save() {
  const auto file = platform::SaveFileName("Save Model", in_.LibFolder, "Events File|*.hyp");
  if (!file || file->empty()) return;
  if (const foundation::Outcome o = in_.Clipboard->SaveToFile(*file, ""); !o.ok())
    platform::MessageBox(o.message(), "", platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

// Replaces the working model with the one chosen event, so whatever the model held before is
// dropped. Without an editor the model is still replaced and recalculated.
void TWWQV_Clipboard::OpenInEditor(int Row) {
  if (Row < 0 || Row >= in_.Clipboard->Count()) return;
  // A copy, so that the culmination below leaves the clipboard entry as it was.
  events::EventRecord chosen = in_.Clipboard->ItemRef(Row).Event;
  events::MakeCulminationEvent(chosen);
  models::TWW_EdEv* editor = in_.Editor ? in_.Editor() : nullptr;
  if (editor) {
    editor->Formula = "L1";
    // The field and the edit box are both set before the button's handler runs, so they agree when
    // it is called.
    if (auto* edit = editor->findChild<QLineEdit*>("Edit1")) edit->setText("L1");
    editor->BitBtn4Click();
  }
  events::TEventsList& model = *in_.Model;
  model.Clear();
  model.AddEvent(chosen, true);
  model.ColorByStatus();
  if (editor) {
    editor->OpenModelMode(&model);
    // The event is read back from the model instead of reusing the copy, so the editor gets it as
    // the model now holds it, after the colouring.
    events::EventRecord first;
    if (model.GetEvent(0, first)) {
      editor->SetPage(first._T);
      // A reference into the editor's own buffers, under the same index as the page just set. The
      // controls are filled last, once the buffer is final.
      events::EventRecord& buffer = editor->Buffers()[first._T];
      buffer = first;
      events::MakeCulminationEvent(buffer);
      editor->EventToControls();
    }
  }
  foundation::BroadcastToForms(foundation::MsgEventModelEdited, 0, 0);
  if (in_.Recalculate) in_.Recalculate();
}

// The callbacks hold references to the context, registry and host, so all three must outlive the
// window. The editor is looked up at each call, not once here.
EventsClipboardInputs EventsClipboardInputsOf(MainWinContext& Context,
                                              foundation::ProgramRegistry& Registry,
                                              foundation::MainWindowHost& Host) {
  events::EventsContext& e = Context.events;
  return {&Context.models.model_clipboard,
          &e.events_model,
          [&e] { return events::EventTextSettingsOf(e); },
          [&Registry, &Host] { return Registry.Windows.Get<models::TWW_EdEv>("TWW_EdEv", Host); },
          [&Host] {
            platform::SendMessage(&Host.Window(), foundation::MsgRecalculateVazidAdezod, 0, 0);
          },
          foundation::ProgramFolder("Lib\\")};
}

// The factory runs later than this call and captures by reference, so the context and registry
// must still exist then. The host's window becomes the parent and so owns the new window.
void RegisterEventsClipboardWindow(foundation::WindowRegistry& Windows, MainWinContext& Context,
                                   foundation::ProgramRegistry& Registry) {
  Windows.Register({.Class = "TWWQV_Clipboard",
                    .Make = [&Context, &Registry](foundation::MainWindowHost& Host, int) -> QWidget* {
                      return new TWWQV_Clipboard(EventsClipboardInputsOf(Context, Registry, Host),
                                                 &Host.Window());
                    },
                    .MadeAtStart = true});
}

void ShowEventsClipboard(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows) {
  auto* w = Windows.Get<TWWQV_Clipboard>("TWWQV_Clipboard", Host);
  if (!w) return;
  // Refilled before showing, so text settings changed since the last refill take effect.
  w->Rebuild();
  w->show();
  w->raise();
}

}  // namespace mainwin
