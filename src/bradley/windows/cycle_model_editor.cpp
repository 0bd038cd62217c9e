/*
 * Edits the events and weights of a cycle model on a private copy, so that Cancel simply drops the
 * changes. The buttons change work_ and then call Relist, which rebuilds the visible list; row i
 * of the list is therefore item i of work_, and the handlers index by that. EditCycleModel runs
 * the dialog and returns a new list after OK.
 */
#include "bradley/windows/cycle_model_editor.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "bradley/cycle_chart.h"
#include "eventtests/windows/read_hypothesis_dialog.h"
#include "events/event_text.h"
#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"

namespace bradley {

TCIR_EditW::TCIR_EditW(const models::TEvList& Events, const events::EventTextSettings& Texts,
                       CycleEventEditor EditEvent, QWidget* parent)
    : foundation::TCorvaFontForm(parent),
      texts_(Texts),
      edit_event_(std::move(EditEvent)),
      template_(events::DefaultEventRecord(events::KindAspects, Texts.Glyphs)) {
  setObjectName("CIR_EditW");
  setWindowTitle("Edit Cycle Model");
  work_.Assign(Events);
  // The kind is copied in a separate step beside the events, as EditCycleModel does for its
  // result.
  work_.CycType = Events.CycType;
  resize(640, 420);
  auto* top = new QVBoxLayout(this);
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setFont(foundation::SymbolFont(11));
  top->addWidget(list_, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(foundation::MakeControl<QLabel>(this, "Label1", "W="));
  weight_ = foundation::MakeControl<QDoubleSpinBox>(this, "NumInp1");
  weight_->setRange(-1000, 1000);
  weight_->setDecimals(2);
  weight_->setToolTip("The weight of the chosen events");
  row->addWidget(weight_);
  auto* apply = foundation::MakeControl<QPushButton>(this, "SpeedButton1", "Set");
  apply->setToolTip("Give the chosen events this weight");
  row->addWidget(apply);
  auto* edit = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Ред.");
  edit->setToolTip(edit_event_ ? "Edit the chosen event" : "Edit: not available here");
  // Without an event editor these two buttons are disabled, while weights, deletion, clearing and
  // reading files still work.
  edit->setEnabled(static_cast<bool>(edit_event_));
  auto* add = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Новая");
  add->setToolTip(edit_event_ ? "New event" : "New: not available here");
  add->setEnabled(static_cast<bool>(edit_event_));
  auto* del = foundation::MakeControl<QPushButton>(this, "BitBtn4", "Удал.");
  del->setToolTip("Delete the chosen event");
  auto* clear = foundation::MakeControl<QPushButton>(this, "BitBtn5", "Очист.");
  clear->setToolTip("Clear the model");
  auto* read = foundation::MakeControl<QPushButton>(this, "BitBtn8", "Чтение гипотез");
  read->setToolTip("Read Hypothesis File");
  for (QPushButton* b : {edit, add, del, clear, read}) row->addWidget(b);
  top->addLayout(row);
  const foundation::OkCancelRow ok = foundation::MakeOkCancelRow(this, "BitBtn6", "BitBtn7");
  top->addLayout(ok.row);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int Row) {
    // Relist clears the list before refilling it, which can report row -1; the range test ignores
    // that and leaves the weight field alone.
    if (Row >= 0 && Row < work_.Count()) weight_->setValue(work_.ItemRef(Row).Weight);
  });
  connect(apply, &QPushButton::clicked, this, &TCIR_EditW::ApplyWeight);
  connect(del, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    if (row < 0) return;
    work_.Delete(row);
    // The event after the deleted one moves into its row and becomes current. Deleting row 4 of 5
    // rows counted from 0 selects row 3, and deleting the only event gives -1, which selects
    // nothing.
    Relist(std::min(row, work_.Count() - 1));
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    work_.Clear();
    Relist(-1);
  });
  connect(read, &QPushButton::clicked, this, &TCIR_EditW::ReadHypotheses);
  connect(edit, &QPushButton::clicked, this, &TCIR_EditW::EditChosen);
  connect(add, &QPushButton::clicked, this, &TCIR_EditW::AddNew);
  Relist(0);
}

// Rebuilds the rows from work_. A Select outside the list leaves no row chosen, and an earlier
// multiple selection is lost.
void TCIR_EditW::Relist(int Select) {
  list_->clear();
  char weight[64];
  for (const models::ModelEventItem& item : work_.Items()) {
    std::snprintf(weight, sizeof weight, "%g", item.Weight);
    list_->addItem(QString::fromStdString(std::string(weight) + "  " +
                                          events::EventText(item.Event, texts_, true, "MAXORB")));
  }
  if (Select >= 0 && Select < list_->count()) list_->setCurrentRow(Select);
}

void TCIR_EditW::ApplyWeight() {
  const int row = list_->currentRow();
  if (row < 0) return;
  // The current row gets the weight even when it is not among the selected ones.
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected() || i == row) work_.ItemRef(i).Weight = weight_->value();
  Relist(row);
}

void TCIR_EditW::EditChosen() {
  const int row = list_->currentRow();
  if (row < 0 || row >= work_.Count() || !edit_event_) return;
  // The event is edited in place inside work_, so the result of the editor is not needed: the rows
  // are rebuilt either way.
  edit_event_(this, work_.ItemRef(row).Event);
  Relist(row);
}

void TCIR_EditW::AddNew() {
  // The template is a member passed by reference, so whatever the editor writes to it is the
  // starting point for the next new event.
  if (!edit_event_ || !edit_event_(this, template_)) return;
  // A new event starts with weight 1 and is selected at the end of the list, ready for another
  // weight to be set.
  work_.AddEvent(template_, std::nullopt, {1.0});
  Relist(work_.Count() - 1);
}

void TCIR_EditW::ReadHypotheses() {
  std::vector<std::string> names;
  if (!eventtests::ShowReadHypothesisFiles(this, texts_, names)) return;
  for (const std::string& name : names) {
    // Pending messages are handled between files, so the window can repaint during a long import.
    platform::ProcessMessages();
    auto read = ImportHypothesisFile(work_, foundation::ProgramFolder("DYN") + name);
    if (!read) {
      foundation::ShowFailure(read.outcome());
      // The first failure stops the import. Leaving the loop instead of the method lets Relist
      // show what the earlier files have already added.
      break;
    }
  }
  // Keeps the current row, or takes the first one if none was current.
  Relist(list_->currentRow() < 0 ? 0 : list_->currentRow());
}

std::optional<models::TEvList> EditCycleModel(QWidget* Parent, const models::TEvList& Events,
                                              const events::EventTextSettings& Texts,
                                              CycleEventEditor EditEvent) {
  TCIR_EditW editor(Events, Texts, std::move(EditEvent), Parent);
  if (editor.exec() != QDialog::Accepted) return std::nullopt;
  models::TEvList out;
  out.Assign(editor.Value());
  // The kind always comes from the caller's list, as the dialog offers no way to change it.
  out.CycType = Events.CycType;
  return out;
}

}  // namespace bradley
