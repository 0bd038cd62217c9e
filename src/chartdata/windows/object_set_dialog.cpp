#include "chartdata/windows/object_set_dialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/point_formula.h"
#include "foundation/windows/window_builder.h"

namespace chartdata {
namespace {

constexpr int kMemberRole = Qt::UserRole;

struct Member {
  int number;
  std::string name;
};

std::vector<Member> MembersOf(int kind, const ObjectSetNames& names) {
  std::vector<Member> members;
  switch (kind) {
    case foundation::SetOfObjects:
      for (int i = 0; i < foundation::NumObjectSlots; ++i)
        members.push_back({i, names.Glyphs.ObjectSlotNames[i]});
      break;
    case foundation::SetOfAspects:
      for (int k = 1; k <= std::min(names.Aspects.MaxNumAspects, astro::MaxAspectEntries); ++k)
        members.push_back({k, names.Aspects.AspectTable[k].Name});
      break;
    case foundation::SetOfSigns:
      for (int n = 1; n <= foundation::NumSigns; ++n)
        members.push_back({n, foundation::SignNames[n]});
      break;
    default:
      break;
  }
  return members;
}

}  // namespace

TDD_ObjSet::TDD_ObjSet(const foundation::ObjectSet& Value, const foundation::ObjectSet& Allowed,
                       const std::string& Caption, int Kind, int MaxCount,
                       const ObjectSetNames& Names, QWidget* parent)
    : TCorvaFontForm(parent), max_count_(MaxCount) {
  setObjectName("DD_ObjSet");
  setWindowTitle(QString::fromStdString(Caption));
  list_ = foundation::MakeControl<QListWidget>(this, "CheckListBox1");
  for (const Member& m : MembersOf(Kind, Names)) {
    auto* item = new QListWidgetItem(QString::fromStdString(m.name), list_);
    item->setData(kMemberRole, m.number);
    const bool allowed = Allowed.Contains(m.number);
    item->setFlags(allowed ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                           : Qt::ItemFlags());
    item->setCheckState(Value.Contains(m.number) ? Qt::Checked : Qt::Unchecked);
  }
  connect(list_, &QListWidget::itemChanged, this, &TDD_ObjSet::ItemChanged);

  all_ = foundation::MakeControl<QPushButton>(this, "BitBtn2", "All");
  clear_ = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Clear");
  all_->setEnabled(MaxCount != 1);
  clear_->setEnabled(MaxCount != 1);
  connect(all_, &QPushButton::clicked, this, &TDD_ObjSet::AllClick);
  connect(clear_, &QPushButton::clicked, this, &TDD_ObjSet::ClearClick);
  auto* ok = foundation::MakeControl<QPushButton>(this, "BitBtn1", "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(all_);
  buttons->addWidget(clear_);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(260, 420);
  CompleteCreation();
}

foundation::ObjectSet TDD_ObjSet::Value() const {
  foundation::ObjectSet s;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked) s.Include(list_->item(i)->data(kMemberRole).toInt());
  return s;
}

int TDD_ObjSet::TickedCount() const { return foundation::CountObjectSet(Value()); }

void TDD_ObjSet::ItemChanged(QListWidgetItem* item) {
  // A tick beyond the largest count is taken back.
  if (item->checkState() == Qt::Checked && TickedCount() > max_count_) {
    const QSignalBlocker block(list_);
    item->setCheckState(Qt::Unchecked);
  }
}

void TDD_ObjSet::AllClick() {
  const QSignalBlocker block(list_);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    if ((item->flags() & Qt::ItemIsUserCheckable) && TickedCount() < max_count_)
      item->setCheckState(Qt::Checked);
  }
}

void TDD_ObjSet::ClearClick() {
  const QSignalBlocker block(list_);
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    if (item->flags() & Qt::ItemIsUserCheckable) item->setCheckState(Qt::Unchecked);
  }
}

foundation::ObjectSet EditObjectSet(QWidget* Parent, const foundation::ObjectSet& Value,
                                    const foundation::ObjectSet& Allowed,
                                    const std::string& Caption, int Kind, uint8_t MaxCount,
                                    const ObjectSetNames& Names) {
  TDD_ObjSet dialog(Value, Allowed, Caption, Kind, MaxCount, Names, Parent);
  dialog.exec();
  return dialog.Value();
}

TDD_ObjSet* OpenObjectSetDialog(QWidget* Parent, const foundation::ObjectSet& Value,
                                const foundation::ObjectSet& Allowed, const std::string& Caption,
                                int Kind, uint8_t MaxCount, const ObjectSetNames& Names,
                                std::function<void(const foundation::ObjectSet&)> Done) {
  auto* dialog = new TDD_ObjSet(Value, Allowed, Caption, Kind, MaxCount, Names, Parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [dialog, done = std::move(Done)](int) { done(dialog->Value()); });
  dialog->open();
  return dialog;
}

}  // namespace chartdata
