/*
 * Lists the rule models of a folder, shows the description of a clicked line and hands back the
 * path chosen with OK. The lines are loaded when the window is shown, with the path stored as item
 * data behind the visible text. Closing saves the current row in a variable shared by the window's
 * instances, from which the next showing restores it.
 */
#include "eventtests/windows/bayer_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/window_builder.h"

namespace eventtests {

namespace {

// The line current when the window last closed; the run's memory of it.
int last_bayer_index = 0;

}  // namespace

TWW_Bayer::TWW_Bayer(QWidget* parent, std::string Folder)
    : foundation::TAjustXYForm(parent),
      folder_(Folder.empty() ? foundation::ProgramFolder(foundation::BayerFolder) : std::move(Folder)) {
  using foundation::MakeControl;
  setObjectName("WW_Bayer");
  setWindowTitle("Bayer Criteria");
  list_ = MakeControl<QListWidget>(this, "ListBox1");
  memo_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo_->setReadOnly(true);
  ok_ = MakeControl<QPushButton>(this, "BitBtn1", "OK");
  cancel_ = MakeControl<QPushButton>(this, "BitBtn2", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* column = new QVBoxLayout(this);
  column->addWidget(list_, 1);
  column->addWidget(memo_, 1);
  column->addLayout(buttons);
  resize(460, 420);
  // The description follows a click, not a change of the current row, so the row restored at
  // showing leaves the memo empty until it is clicked.
  connect(list_, &QListWidget::itemClicked, this, [this] { ShowDescription(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    const QListWidgetItem* item = list_->currentItem();
    // Set before accept(), which ends the modal loop. Without a current line the path is empty,
    // and ChooseRuleModel's caller sees the same result as after Cancel.
    chosen_ = item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  CompleteCreation();
}

void TWW_Bayer::showEvent(QShowEvent* e) {
  foundation::TAjustXYForm::showEvent(e);
  setWindowTitle("Правила Бейера");
  cancel_->setText("Отмена");
  if (screen()) move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  // Emptied first, so that a repeated showing does not double the lines.
  list_->clear();
  memo_->clear();
  for (const RuleModelLine& line : ListRuleModels(folder_)) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.Text), list_);
    item->setData(Qt::UserRole, QString::fromStdString(line.Path));
  }
  // The folder may hold fewer models than last time: remembered row 7 in a list of 5 becomes 4. An
  // empty list is skipped, since its upper limit would be -1, below the lower one.
  if (list_->count() > 0) list_->setCurrentRow(std::clamp(last_bayer_index, 0, list_->count() - 1));
}

void TWW_Bayer::ShowDescription() {
  memo_->clear();
  const QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  QStringList lines;
  for (const std::string& l : RuleModelDescription(item->data(Qt::UserRole).toString().toStdString()))
    lines << QString::fromStdString(l);
  memo_->setPlainText(lines.join('\n'));
}

void TWW_Bayer::done(int r) {
  // accept() and reject() both pass through done(), so Cancel saves the row too. With no current
  // line currentRow() is -1, which is stored as 0.
  last_bayer_index = std::max(0, list_->currentRow());
  foundation::TAjustXYForm::done(r);
}

std::string ChooseRuleModel(QWidget* Parent) {
  TWW_Bayer w(Parent);
  if (w.exec() != QDialog::Accepted) return {};
  return w.ChosenModelFile();
}

}  // namespace eventtests
