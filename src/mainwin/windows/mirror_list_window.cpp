#include "mainwin/windows/mirror_list_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/windows/window_builder.h"

namespace mainwin {

using foundation::MakeControl;

TSS_Mirror::TSS_Mirror(MirrorList& List, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window), list_(List) {
  setObjectName("TSS_Mirror");
  setWindowTitle("Mirror List");
  setModal(false);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  names_ = MakeControl<QComboBox>(this, "ComboBox1");
  auto* del = MakeControl<QPushButton>(this, "BitBtn1", "Del");
  auto* clear = MakeControl<QPushButton>(this, "BitBtn2", "Clear");
  row->addWidget(names_, 1);
  row->addWidget(del);
  row->addWidget(clear);
  column->addLayout(row);
  auto* scroll = MakeControl<QScrollArea>(this, "ScrollBox1");
  picture_ = MakeControl<QLabel>(scroll, "PaintBox1");
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setWidget(picture_);
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(scroll, 1);
  connect(names_, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
  connect(del, &QPushButton::clicked, this, &TSS_Mirror::DeleteChosen);
  connect(clear, &QPushButton::clicked, this, [this] {
    list_.clear();
    Refresh();
  });
  resize(480, 360);
}

void TSS_Mirror::showEvent(QShowEvent* e) {
  Refresh();
  TCorvaFontForm::showEvent(e);
}

void TSS_Mirror::Refresh() {
  {
    const QSignalBlocker quiet(names_);
    names_->clear();
    for (const MirrorEntry& e : list_) names_->addItem(QString::fromStdString(e.Name));
    names_->setCurrentIndex(static_cast<int>(list_.size()) - 1);
  }
  names_->setVisible(!list_.empty());
  ShowChosen();
}

void TSS_Mirror::ShowChosen() {
  const int i = names_->currentIndex();
  if (i < 0 || i >= static_cast<int>(list_.size())) {
    picture_->clear();
    picture_->resize(0, 0);
    return;
  }
  const QImage& image = list_[static_cast<size_t>(i)].Picture;
  picture_->setPixmap(QPixmap::fromImage(image));
  picture_->resize(image.size());
}

void TSS_Mirror::DeleteChosen() {
  const int i = names_->currentIndex();
  if (i < 0 || i >= static_cast<int>(list_.size())) return;
  list_.erase(list_.begin() + i);
  Refresh();
}

TWKQExpertTools::TWKQExpertTools(QWidget* parent) : TCorvaFontForm(parent, Qt::Window) {
  setObjectName("TWKQExpertTools");
  setWindowTitle("Tools");
  setModal(false);
  resize(320, 200);
}

}  // namespace mainwin
