#include "chartdata/windows/favourite_charts_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "chartdata/favourite_charts.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"

namespace chartdata {

TDD_Favorite::TDD_Favorite(const ChartDbRecord& Editing, const std::string& FileName,
                           QWidget* parent)
    : TCorvaFontForm(parent), editing_(Editing), file_name_(FileName) {
  setObjectName("DD_Favorite");
  setWindowTitle("Favorite Charts");
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  add_button_ = foundation::MakeControl<QPushButton>(this, "SpeedButton1", "Add to ...");
  add_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  add_button_->setToolTip("Add to ...");
  delete_button_ = foundation::MakeControl<QPushButton>(this, "SpeedButton2", "Delete");
  delete_button_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  delete_button_->setToolTip("Delete");
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_button_ = buttons.ok;

  auto* tools = new QHBoxLayout;
  tools->addWidget(add_button_);
  tools->addWidget(delete_button_);
  tools->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons.row);
  resize(300, 360);

  connect(add_button_, &QPushButton::clicked, this, [this] { AddClick(); });
  connect(delete_button_, &QPushButton::clicked, this, [this] { DeleteClick(); });
  // The buttons follow the highlighted entry: the list takes a current row of its own when it
  // gets the focus, with nothing highlighted.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  UpdateButtons();
  CompleteCreation();
}

void TDD_Favorite::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    // The buttons show their pictures only.
    setWindowTitle(QString());
    add_button_->setText(QString());
    delete_button_->setText(QString());
    LoadList();
  }
  TCorvaFontForm::showEvent(e);
}

void TDD_Favorite::LoadList() {
  list_->clear();
  favourites_ = ChartDbContents();
  favourites_.FileName = file_name_;
  load_failure_ = foundation::Outcome::Ok();
  foundation::Result<ChartDbContents> read = LoadFavouriteCharts(file_name_);
  if (read)
    favourites_ = std::move(*read);
  else
    load_failure_ = read.outcome();
  for (const ChartDbRecord& r : favourites_.Records)
    list_->addItem(QString::fromUtf8(r.Name.view()));
  UpdateButtons();
}

void TDD_Favorite::AddClick() {
  if (foundation::ShowFailure(load_failure_))
    foundation::ShowFailure(AddFavouriteChart(favourites_, editing_));
  LoadList();
}

void TDD_Favorite::DeleteClick() {
  const int row = list_->currentRow();
  if (row < 0) return;
  if (foundation::ShowFailure(load_failure_))
    foundation::ShowFailure(DeleteFavouriteChart(favourites_, row));
  LoadList();
}

void TDD_Favorite::UpdateButtons() {
  const bool selected = list_->currentRow() >= 0 && !list_->selectedItems().isEmpty();
  delete_button_->setEnabled(selected);
  ok_button_->setEnabled(selected);
}

ChartDbRecord TDD_Favorite::Value() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(favourites_.Records.size())) return editing_;
  return favourites_.Records[row];
}

std::optional<ChartDbRecord> ChooseFavouriteChart(QWidget* Parent, const ChartDbRecord& Editing,
                                                  const std::string& FileName) {
  TDD_Favorite dialog(Editing, FileName, Parent);
  return foundation::ShowModal(dialog);
}

}  // namespace chartdata
