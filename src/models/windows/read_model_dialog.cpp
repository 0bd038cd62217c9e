#include "models/windows/read_model_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/program_starter.h"

namespace models {

using foundation::MakeControl;

QStringList ModelFilesIn(const std::string& Folder, const std::string& Mask) {
  QDir dir(QString::fromStdString(Folder));
  dir.setNameFilters({QString::fromStdString(Mask)});
  dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();  // name filters match without regard to case
}

std::string ModelDescription(const std::string& FileName) {
  const foundation::TSpecIniFile ini(FileName);
  const std::string user = ini.ReadString("OPTIONS", "USERNAME", "");
  return user.empty() ? ini.ReadString("OPTIONS", "Header", "") : user;
}

bool IsEventsFile(const std::string& FileName) {
  return QFileInfo(QString::fromStdString(FileName)).suffix().compare(QStringLiteral("hyp"), Qt::CaseInsensitive) ==
         0;
}

TDD_GetHypFile::TDD_GetHypFile(const std::string& Mask, QWidget* parent, bool EventsFiles)
    : TCorvaFontForm(parent) {
  setObjectName(QStringLiteral("DD_GetHypFile"));
  setWindowTitle(QStringLiteral("Read Model"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Models"), this));
  models_ = MakeControl<QListWidget>(this, "ListBox1");
  // Each line keeps its file's path.
  const auto list = [this](const std::string& Folder, const std::string& FilesMask, const QString& Shown) {
    for (const QString& name : ModelFilesIn(Folder, FilesMask)) {
      auto* item = new QListWidgetItem(Shown + name, models_);
      item->setData(Qt::UserRole, QString::fromStdString(Folder) + name);
    }
  };
  list(foundation::ProgramFolder(foundation::DynFolder), Mask, {});
  if (EventsFiles) {
    list(foundation::ProgramFolder(foundation::DynFolder), "*.hyp", {});
    list(foundation::ProgramFolder(foundation::LibFolder), "*.hyp",
         QString::fromLatin1(foundation::LibFolder) + QLatin1Char('/'));
  }
  layout->addWidget(models_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Model Description"), this));
  description_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  description_->setReadOnly(true);
  description_->setMaximumHeight(60);
  layout->addWidget(description_);
  more_ = MakeControl<QPushButton>(this, "BitBtn3", QStringLiteral("More Information"));
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_ = buttons.ok;
  buttons.row->insertWidget(0, more_);
  layout->addLayout(buttons.row);
  connect(models_, &QListWidget::currentRowChanged, this, [this] {
    ShowDescription();
    RefreshButtons();
  });
  connect(models_, &QListWidget::itemDoubleClicked, this, [this] { chosen_ = SelectedPath(); });
  connect(ok_, &QPushButton::clicked, this, [this] { chosen_ = SelectedPath(); });
  connect(more_, &QPushButton::clicked, this, [this] {
    const std::string doc = DocumentOf(SelectedPath());
    if (!doc.empty()) platform::OpenDocument(doc);
  });
  auto* timer = new QTimer(this);
  timer->setInterval(500);
  connect(timer, &QTimer::timeout, this, [this] { RefreshButtons(); });
  timer->start();
  RefreshButtons();
  resize(360, 420);
}

std::string TDD_GetHypFile::SelectedPath() const {
  auto* item = models_->currentItem();
  return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

std::string TDD_GetHypFile::DocumentOf(const std::string& path) const {
  if (path.empty()) return {};
  const QFileInfo info(QString::fromStdString(path));
  QDir dir = info.dir();
  // The document beside the model, its extension in either case.
  for (const QString& name : dir.entryList({info.completeBaseName() + QStringLiteral(".doc")}, QDir::Files))
    return dir.filePath(name).toStdString();
  return {};
}

void TDD_GetHypFile::RefreshButtons() {
  const std::string path = SelectedPath();
  ok_->setEnabled(!path.empty());
  more_->setEnabled(!DocumentOf(path).empty());
}

void TDD_GetHypFile::ShowDescription() {
  description_->clear();
  const std::string path = SelectedPath();
  if (!path.empty()) description_->setPlainText(QString::fromStdString(ModelDescription(path)));
}

std::string ChooseModelFile(QWidget* Parent, const std::string& Mask, bool EventsFiles) {
  TDD_GetHypFile dialog(Mask, Parent, EventsFiles);
  return foundation::ShowModal(dialog).value_or(std::string());
}

}  // namespace models
