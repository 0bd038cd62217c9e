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
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"

namespace bradley {

TCIR_EditW::TCIR_EditW(const models::TEvList& Events, const events::EventTextSettings& Texts,
                       QWidget* parent)
    : foundation::TCorvaFontForm(parent), texts_(Texts) {
  setObjectName("CIR_EditW");
  setWindowTitle("Edit Cycle Model");
  work_.Assign(Events);
  work_.CycType = Events.CycType;
  resize(640, 420);
  auto* top = new QVBoxLayout(this);
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
  edit->setToolTip("Edit: not available yet");
  edit->setEnabled(false);
  auto* add = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Новая");
  add->setToolTip("New: not available yet");
  add->setEnabled(false);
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
    if (Row >= 0 && Row < work_.Count()) weight_->setValue(work_.ItemRef(Row).Weight);
  });
  connect(apply, &QPushButton::clicked, this, &TCIR_EditW::ApplyWeight);
  connect(del, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    if (row < 0) return;
    work_.Delete(row);
    Relist(std::min(row, work_.Count() - 1));
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    work_.Clear();
    Relist(-1);
  });
  connect(read, &QPushButton::clicked, this, &TCIR_EditW::ReadHypotheses);
  Relist(0);
}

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
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected() || i == row) work_.ItemRef(i).Weight = weight_->value();
  Relist(row);
}

void TCIR_EditW::ReadHypotheses() {
  std::vector<std::string> names;
  if (!eventtests::ShowReadHypothesisFiles(this, texts_, names)) return;
  for (const std::string& name : names) {
    platform::ProcessMessages();
    auto read = ImportHypothesisFile(work_, foundation::ProgramFolder("DYN") + name);
    if (!read) {
      foundation::ShowFailure(read.outcome());
      break;
    }
  }
  Relist(list_->currentRow() < 0 ? 0 : list_->currentRow());
}

std::optional<models::TEvList> EditCycleModel(QWidget* Parent, const models::TEvList& Events,
                                              const events::EventTextSettings& Texts) {
  TCIR_EditW editor(Events, Texts, Parent);
  if (editor.exec() != QDialog::Accepted) return std::nullopt;
  models::TEvList out;
  out.Assign(editor.Value());
  out.CycType = Events.CycType;
  return out;
}

}  // namespace bradley
