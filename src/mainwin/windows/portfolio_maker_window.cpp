#include "mainwin/windows/portfolio_maker_window.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/line_reader.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "prices/windows/index_selector_frame.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

// The files of Folder matching Pattern (any case), in the folder's order.
QStringList FilesOf(const QString& Folder, const QString& Pattern) {
  return QDir(Folder).entryList({Pattern}, QDir::Files, QDir::Unsorted);
}

// A style's display name: field 1 of its first line split on the character 2.
std::string StyleDisplayName(const std::string& File) {
  foundation::LineStreamReader reader;
  std::string line;
  if (!foundation::LineStreamOpen(reader, File) || !foundation::LineStreamReadLn(reader, line, 4096))
    return " ";
  line = line.substr(0, line.find('\x02'));
  return line.empty() ? " " : line;
}

QToolButton* ToolButton(QWidget* Parent, const char* Name, const char* Text, const char* Hint) {
  auto* b = MakeControl<QToolButton>(Parent, Name);
  b->setText(Text);
  b->setToolTip(Hint);
  return b;
}

}  // namespace

TWWPortfolio_Maker::TWWPortfolio_Maker(PortfolioMakerInputs Inputs, QWidget* parent)
    : foundation::TCorvaFontForm(parent), inputs_(std::move(Inputs)) {
  setObjectName("WWPortfolio_Maker");
  setWindowTitle("Portfolio Maker");
  auto* pricesBox = MakeControl<QGroupBox>(this, "GroupBox1", "Price History Data");
  prices_ = MakeControl<QListWidget>(pricesBox, "CheckListBox1");
  (new QVBoxLayout(pricesBox))->addWidget(prices_);
  auto* scriptsBox = MakeControl<QGroupBox>(this, "GroupBox2", "Solution's Script");
  scripts_ = MakeControl<QListWidget>(scriptsBox, "ListBox1");
  (new QVBoxLayout(scriptsBox))->addWidget(scripts_);
  auto* stylesBox = MakeControl<QGroupBox>(this, "GroupBox3", "Solution's Style");
  styles_ = MakeControl<QListWidget>(stylesBox, "ListBox2");
  (new QVBoxLayout(stylesBox))->addWidget(styles_);
  auto* targetBox = MakeControl<QGroupBox>(this, "GroupBox4", "Target");
  target_ = MakeControl<prices::TFrame_Stock_Index>(targetBox, "Frame_Stock_Index1");
  (new QVBoxLayout(targetBox))->addWidget(target_);
  target_->Setup(-1, this, nullptr, foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1));

  auto* reportBox = MakeControl<QGroupBox>(this, "GroupBox5", "Report");
  auto* reportGrid = new QGridLayout(reportBox);
  name_ = MakeControl<QLineEdit>(reportBox, "Edit1");
  name_->setText("Name");
  header_ = MakeControl<QLineEdit>(reportBox, "Edit2");
  header_->setText("Comment");
  reportGrid->addWidget(MakeControl<QLabel>(reportBox, "Label1", "Name"), 0, 0);
  reportGrid->addWidget(name_, 0, 1);
  reportGrid->addWidget(MakeControl<QLabel>(reportBox, "Label2", "Comment"), 1, 0);
  reportGrid->addWidget(header_, 1, 1);
  add_ = MakeControl<QPushButton>(reportBox, "BitBtn1", "Add");
  add_->setToolTip("Add the checked price files to the portfolio");
  add_->setEnabled(false);
  reportGrid->addWidget(add_, 2, 1);

  auto* contentBox = MakeControl<QGroupBox>(this, "GroupBox6", "Portfolio");
  auto* contentLayout = new QVBoxLayout(contentBox);
  auto* tools = new QHBoxLayout;
  QToolButton* del = ToolButton(contentBox, "SpeedButton1", "Delete", "Delete");
  QToolButton* clear = ToolButton(contentBox, "SpeedButton2", "Clear", "Clear");
  QToolButton* open = ToolButton(contentBox, "SpeedButton3", "Open", "Open Portfolio");
  QToolButton* save = ToolButton(contentBox, "SpeedButton4", "Save", "Save Portfolio");
  for (QToolButton* b : {open, save, del, clear}) tools->addWidget(b);
  tools->addStretch(1);
  content_ = MakeControl<QListWidget>(contentBox, "ListBox3");
  contentLayout->addLayout(tools);
  contentLayout->addWidget(content_);

  auto* close = MakeControl<QPushButton>(this, "BitBtn2", "Close");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(close);

  auto* grid = new QGridLayout(this);
  grid->addWidget(pricesBox, 0, 0, 2, 1);
  grid->addWidget(scriptsBox, 0, 1);
  grid->addWidget(stylesBox, 1, 1);
  grid->addWidget(targetBox, 0, 2);
  grid->addWidget(reportBox, 1, 2);
  grid->addWidget(contentBox, 2, 0, 1, 3);
  grid->addLayout(closeRow, 3, 0, 1, 3);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 2);

  connect(add_, &QPushButton::clicked, this, &TWWPortfolio_Maker::AddClick);
  connect(del, &QToolButton::clicked, this, &TWWPortfolio_Maker::DeleteClick);
  connect(clear, &QToolButton::clicked, this, &TWWPortfolio_Maker::ClearClick);
  connect(open, &QToolButton::clicked, this, &TWWPortfolio_Maker::OpenClick);
  connect(save, &QToolButton::clicked, this, &TWWPortfolio_Maker::SaveClick);
  connect(prices_, &QListWidget::itemClicked, this, [this] { name_->clear(); });
  timer_ = new QTimer(this);
  timer_->setInterval(500);
  connect(timer_, &QTimer::timeout, this, &TWWPortfolio_Maker::Timer1Timer);
  resize(1040, 620);
  CompleteCreation();
}

void TWWPortfolio_Maker::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  if (!shown_) FormShow();
  shown_ = true;
  timer_->start();
  Timer1Timer();
}

void TWWPortfolio_Maker::FormShow() {
  for (const std::string& entry : inputs_.DataList) {
    auto* item = new QListWidgetItem(QString::fromStdString(strategies::EntryPriceFile(entry)), prices_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setToolTip(item->text());
  }
  if (prices_->count() > 0) prices_->setCurrentRow(0);
  const QString folder = QString::fromStdString(inputs_.SolutionsFolder);
  scripts_->addItems(FilesOf(folder, "*.QVS"));
  scripts_->addItems(FilesOf(folder, "*.QV"));
  if (scripts_->count() > 0) scripts_->setCurrentRow(0);
  prices::IndexDefinition target = prices::DefaultIndexDefinition();
  if (QFileInfo::exists(QString::fromStdString(inputs_.TargetFile))) {
    const foundation::TSpecIniFile ini(inputs_.TargetFile);
    prices::ReadIndexDefinition(ini, "OUTPUT0", target);
  }
  target_->SetDefinition(target);
  for (const QString& file : FilesOf(folder, "*.QVO")) {
    const std::string name = StyleDisplayName(inputs_.SolutionsFolder + file.toStdString());
    auto* item = new QListWidgetItem(
        name == " " ? file : QString::fromStdString(name) + " (" + file + ")", styles_);
    item->setData(Qt::UserRole, file);
  }
  if (styles_->count() > 0) styles_->setCurrentRow(0);
}

void TWWPortfolio_Maker::Timer1Timer() {
  bool checked = false;
  for (int i = 0; i < prices_->count(); ++i) checked = checked || prices_->item(i)->checkState() == Qt::Checked;
  add_->setEnabled(checked && scripts_->currentItem() && styles_->currentItem());
}

void TWWPortfolio_Maker::AddClick() {
  Timer1Timer();
  if (!add_->isEnabled()) return;
  prices::IndexDefinition target = prices::DefaultIndexDefinition();
  target_->GetDefinition(target);
  for (int i = 0; i < prices_->count(); ++i) {
    if (prices_->item(i)->checkState() != Qt::Checked) continue;
    items_.push_back({.Security = inputs_.DataList[static_cast<size_t>(i)],
                      .Solution = scripts_->currentItem()->text().toStdString(),
                      .Style = styles_->currentItem()->data(Qt::UserRole).toString().toStdString(),
                      .Target = target,
                      .Header = header_->text().toStdString(),
                      .Name = name_->text().toStdString()});
  }
  FillContent();
}

void TWWPortfolio_Maker::DeleteClick() {
  const int row = content_->currentRow();
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  items_.erase(items_.begin() + row);
  FillContent();
}

void TWWPortfolio_Maker::ClearClick() {
  items_.clear();
  FillContent();
}

void TWWPortfolio_Maker::OpenClick() {
  const std::optional<std::string> file =
      platform::OpenFileName("Open Portfolio", inputs_.PortfolioFolder, strategies::PortfolioFileFilter);
  if (!file || file->empty()) return;
  foundation::Result<strategies::PortfolioList> read = strategies::LoadPortfolioFile(*file);
  if (!read) {
    foundation::ShowFailure(read.outcome());
    return;
  }
  items_ = std::move(*read);
  FillContent();
}

void TWWPortfolio_Maker::SaveClick() {
  const std::optional<std::string> file =
      platform::SaveFileName("Save Portfolio", inputs_.PortfolioFolder, strategies::PortfolioFileFilter);
  if (!file || file->empty()) return;
  foundation::ShowFailure(strategies::SavePortfolioFile(
      items_, strategies::WithExtension(*file, strategies::PortfolioFileExtension)));
}

void TWWPortfolio_Maker::FillContent() {
  content_->clear();
  for (const strategies::PortfolioSecurity& item : items_)
    content_->addItem(QString::fromStdString(item.Describe()));
}

}  // namespace mainwin
