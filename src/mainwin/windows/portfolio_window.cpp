#include "mainwin/windows/portfolio_window.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "mainwin/windows/portfolio_options_window.h"
#include "platform/prompts.h"
#include "prices/open_history.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

QPushButton* Button(QWidget* Parent, const char* Name, const char* Text, const char* Hint) {
  auto* b = MakeControl<QPushButton>(Parent, Name, Text);
  b->setToolTip(Hint);
  return b;
}

std::string DataFolder() { return foundation::ProgramFolder(foundation::PortfolioDataFolder); }

}  // namespace

void SavePriceDataListAsUser(const std::vector<std::string>& DataList) {
  const std::optional<std::string> file =
      platform::SaveFileName("Save Price Data List", DataFolder(), strategies::PriceDataListFilter);
  if (!file || file->empty()) return;
  foundation::ShowFailure(strategies::SavePriceDataList(
      DataList, strategies::WithExtension(*file, strategies::PriceDataListExtension)));
}

void OpenPriceDataListAsUser(std::vector<std::string>& DataList) {
  const std::optional<std::string> file =
      platform::OpenFileName("Open Price Data List", DataFolder(), strategies::PriceDataListFilter);
  if (!file || file->empty()) return;
  foundation::Result<std::vector<std::string>> read = strategies::LoadPriceDataList(*file);
  if (!read) {
    foundation::ShowFailure(read.outcome());
    return;
  }
  DataList = std::move(*read);
}

TWWPortfolio::TWWPortfolio(PortfolioWindowLinks Links, QWidget* parent)
    : foundation::TCorvaFontForm(parent), links_(std::move(Links)) {
  setObjectName("WWPortfolio");
  setWindowTitle("Portfolio");
  setModal(false);
  auto* actions = MakeControl<QGroupBox>(this, "GroupBox1", "Portfolio Actions");
  auto* actionsRow = new QVBoxLayout(actions);
  QPushButton* create = Button(actions, "BitBtnMakePortfolio", "Create", "Make Porfolio");
  QPushButton* run = Button(actions, "BitBtn15", "Run", "Run Portfolio");
  actionsRow->addWidget(create);
  actionsRow->addWidget(run);
  actionsRow->addStretch(1);
  auto* optionsBox = MakeControl<QGroupBox>(this, "GroupBox2", "Options");
  auto* optionsRow = new QVBoxLayout(optionsBox);
  QPushButton* options = Button(optionsBox, "BitBtn2", "Options", "Porfolio Options");
  optionsRow->addWidget(options);
  optionsRow->addStretch(1);
  auto* dataBox = MakeControl<QGroupBox>(this, "GroupBox3", "Data List");
  auto* dataLayout = new QHBoxLayout(dataBox);
  auto* dataButtons = new QVBoxLayout;
  QPushButton* add = Button(dataBox, "BitBtn12", "Add", "Add Price Files");
  QPushButton* save = Button(dataBox, "BitBtn10", "Save", "Save");
  QPushButton* open = Button(dataBox, "BitBtn11", "Open", "Open");
  for (QPushButton* b : {add, save, open}) dataButtons->addWidget(b);
  dataButtons->addStretch(1);
  list_ = MakeControl<QListWidget>(dataBox, "ListBox1");
  list_->setMinimumWidth(260);
  dataLayout->addLayout(dataButtons);
  dataLayout->addWidget(list_, 1);
  auto* row = new QHBoxLayout(this);
  row->addWidget(actions);
  row->addWidget(optionsBox);
  row->addWidget(dataBox, 1);

  connect(create, &QPushButton::clicked, this, [this] {
    if (links_.MakePortfolio) links_.MakePortfolio();
  });
  connect(run, &QPushButton::clicked, this, [this] {
    if (links_.RunPortfolio) links_.RunPortfolio();
    FillPortfolioDataList();
  });
  connect(options, &QPushButton::clicked, this, &TWWPortfolio::OptionsClick);
  connect(add, &QPushButton::clicked, this, &TWWPortfolio::AddClick);
  connect(save, &QPushButton::clicked, this, &TWWPortfolio::SaveClick);
  connect(open, &QPushButton::clicked, this, &TWWPortfolio::OpenClick);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(links_.DataList->size()))
      list_->setToolTip(QString::fromStdString(strategies::EntryPriceFile((*links_.DataList)[static_cast<size_t>(row)])));
  });
  resize(620, 200);
  CompleteCreation();
}

void TWWPortfolio::FillPortfolioDataList() {
  list_->clear();
  for (const std::string& entry : *links_.DataList)
    list_->addItem(QString::fromStdString(strategies::EntryShortName(entry)));
}

void TWWPortfolio::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  FillPortfolioDataList();
}

void TWWPortfolio::changeEvent(QEvent* e) {
  foundation::TCorvaFontForm::changeEvent(e);
  // Entries added in the open dialog meanwhile show when the window is next active.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) FillPortfolioDataList();
}

void TWWPortfolio::OptionsClick() {
  if (const auto chosen = EditPortfolioOptions(this, *links_.Output)) {
    links_.Output->ReportFile = chosen->ReportFile;
    links_.Output->BarsAhead = chosen->BarsAhead;
  }
}

void TWWPortfolio::AddClick() {
  const std::optional<std::string> file =
      platform::OpenFileName("Add Price File", foundation::ProgramFolder("TIME_SET"), "Price Files (*.csv *.txt *.prn);;All (*)");
  if (!file || file->empty()) return;
  const QFileInfo info(QString::fromStdString(*file));
  if (!info.isFile()) return;
  const std::string folder = info.absolutePath().toStdString() + "/";
  links_.DataList->push_back(prices::FileEntry(info.absoluteFilePath().toStdString(), folder, 0));
  FillPortfolioDataList();
}

void TWWPortfolio::SaveClick() { SavePriceDataListAsUser(*links_.DataList); }

void TWWPortfolio::OpenClick() {
  OpenPriceDataListAsUser(*links_.DataList);
  FillPortfolioDataList();
}

}  // namespace mainwin
