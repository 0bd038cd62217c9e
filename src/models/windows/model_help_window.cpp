#include "models/windows/model_help_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"

namespace models {

using foundation::MakeControl;

namespace {
QPointer<TWW_EdEvHelp> help_window;
}  // namespace

std::string ModelHelpFile() { return foundation::ProgramFolder() + "ModHelp.hyp"; }

TWW_EdEvHelp::TWW_EdEvHelp(const std::string& File, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName(QStringLiteral("WW_EdEvHelp"));
  setWindowTitle(QStringLiteral("How to use Model Editor ?"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  help_window = this;
  // A missing or unreadable file leaves the list empty.
  (void)examples_.LoadFromFile(File, "", 0);
  auto* layout = new QVBoxLayout(this);
  auto* group = MakeControl<QGroupBox>(this, "GroupBox1");
  group->setTitle(QStringLiteral("How to create Model "));
  auto* inner = new QVBoxLayout(group);
  list_ = MakeControl<QListWidget>(group, "ListBox1");
  for (const ModelEventItem& item : examples_.Items())
    list_->addItem(QString::fromStdString(item.Comment.value_or(std::string())));
  inner->addWidget(list_);
  layout->addWidget(group, 1);
  auto* row = new QHBoxLayout;
  how_ = MakeControl<QPushButton>(this, "BitBtn1", QStringLiteral("How?"));
  row->addStretch(1);
  row->addWidget(how_);
  layout->addLayout(row);
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { how_->setEnabled(row >= 0); });
  connect(how_, &QPushButton::clicked, this, [this] { Pick(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
  if (list_->count() > 0) list_->setCurrentRow(0);
  how_->setEnabled(list_->currentRow() >= 0);
  resize(420, 360);
}

TWW_EdEvHelp::~TWW_EdEvHelp() {
  if (help_window == this) help_window = nullptr;
}

std::optional<events::EventRecord> TWW_EdEvHelp::SelectedEvent() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= examples_.Count()) return std::nullopt;
  return examples_.GetItem(row).Event;
}

void TWW_EdEvHelp::Pick() {
  if (list_->currentRow() >= 0) foundation::BroadcastToForms(foundation::MsgEventHelpPick, 0, 0);
}

TWW_EdEvHelp* ModelHelpWindow() { return help_window; }

void ShowModelHelp(QWidget* Owner) {
  if (help_window) return;
  auto* w = new TWW_EdEvHelp(ModelHelpFile(), Owner);
  if (Owner) w->setFont(Owner->font());
  w->show();
}

}  // namespace models
