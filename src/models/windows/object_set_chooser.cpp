#include "models/windows/object_set_chooser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro/aspect_definitions.h"
#include "foundation/glyphs.h"
#include "foundation/point_formula.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace models {

using foundation::MakeControl;
using foundation::ObjectSet;

namespace {

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TDD_ObjSet::TDD_ObjSet(const ObjectSetChoice& Choice, const ObjectSetNames& Names,
                       QWidget* parent)
    : TAjustXYForm(parent), choice_(Choice), names_(Names) {
  setObjectName(QStringLiteral("DD_ObjSet"));
  setWindowTitle(Utf8(choice_.Caption));
  resize(560, 420);

  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  outer->addLayout(body, 1);

  item_panel_ = MakeControl<QWidget>(this, "Panel2");
  item_panel_->setMinimumSize(260, 200);
  body->addWidget(item_panel_, 1);

  auto* side = new QVBoxLayout;
  body->addLayout(side);
  for (int k = 0; k < 3; ++k) {
    const std::string name = "SpeedButton" + std::to_string(k + 1);
    group_buttons_[k] = MakeControl<QPushButton>(this, name.c_str());
    group_buttons_[k]->setCheckable(true);
    side->addWidget(group_buttons_[k]);
    connect(group_buttons_[k], &QPushButton::clicked, this, [this, k] { GroupButtonClicked(k); });
  }
  all_button_ = MakeControl<QPushButton>(this, "BitBtnAll", QStringLiteral("Все"));
  clear_button_ = MakeControl<QPushButton>(this, "BitBtnClear", QStringLiteral("Очистка"));
  customize_button_ = MakeControl<QPushButton>(this, "SpeedButtonCustomize",
                                               QStringLiteral("Customize"));
  customize_button_->setCheckable(true);
  side->addWidget(all_button_);
  side->addWidget(clear_button_);
  side->addWidget(customize_button_);
  side->addStretch(1);
  connect(all_button_, &QPushButton::clicked, this, [this] { CheckAll(); });
  connect(clear_button_, &QPushButton::clicked, this, [this] { ClearAll(); });

  custom_group_ = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("Customized Sets"));
  auto* custom_layout = new QVBoxLayout(custom_group_);
  custom_list_ = MakeControl<QListWidget>(custom_group_, "ListBox1");
  custom_layout->addWidget(custom_list_);
  auto* custom_row = new QHBoxLayout;
  auto* add = MakeControl<QPushButton>(custom_group_, "BitBtnAddSet", QStringLiteral("Add to Set"));
  auto* choose = MakeControl<QPushButton>(custom_group_, "BitBtnChooseSet", QStringLiteral("Choose"));
  auto* remove = MakeControl<QPushButton>(custom_group_, "BitBtnDeleteSet", QStringLiteral("Delete"));
  custom_row->addWidget(add);
  custom_row->addWidget(choose);
  custom_row->addWidget(remove);
  custom_layout->addLayout(custom_row);
  body->addWidget(custom_group_);
  custom_group_->hide();
  connect(customize_button_, &QPushButton::toggled, this, [this](bool down) {
    custom_group_->setVisible(down);
    if (down) custom_group_->raise();
  });
  connect(add, &QPushButton::clicked, this, [this] { AddToSet(); });
  connect(choose, &QPushButton::clicked, this, [this] { ChooseCustomSet(); });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteCustomSet(); });
  connect(custom_list_, &QListWidget::itemDoubleClicked, this, [this] { ChooseCustomSet(); });

  auto* bottom = new QHBoxLayout;
  status_panel_ = MakeControl<QLabel>(this, "Panel3");
  bottom->addWidget(status_panel_, 1);
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  bottom->addLayout(buttons.row);
  outer->addLayout(bottom);

  customize_button_->setVisible(choice_.Kind == foundation::SetOfObjects);
  LoadCustomSetList();
  BuildItems();
}

std::string TDD_ObjSet::MemberText(int m) const {
  switch (choice_.Kind) {
    case foundation::SetOfObjects: return names_.Glyphs.ObjectSlotNames[m];
    case foundation::SetOfAspects: return names_.Aspects.AspectTable[m].Name;
    case foundation::SetOfSigns: return foundation::SignNames[m];
    default: return names_.Glyphs.ObjectSlotNames[17 + m];
  }
}

uint8_t TDD_ObjSet::MemberGlyph(int m) const {
  switch (choice_.Kind) {
    case foundation::SetOfObjects: return names_.Glyphs.ObjectGlyph[m];
    case foundation::SetOfAspects: return names_.Glyphs.AspectGlyph[m];
    case foundation::SetOfSigns: return names_.Glyphs.SignGlyph[m];
    default: return names_.Glyphs.HouseGlyph[m];
  }
}

void TDD_ObjSet::BuildItems() {
  switch (choice_.Kind) {
    case foundation::SetOfObjects:
      first_ = 0, last_ = 39;
      choice_.Allowed &= foundation::AllObjectsSet();
      break;
    case foundation::SetOfAspects: first_ = 1, last_ = names_.Aspects.MaxNumAspects; break;
    default: first_ = 1, last_ = 12; break;
  }
  const QFontMetrics metrics(font());
  check_height_ = metrics.height() + 1;
  const QFont glyph_font = foundation::SymbolFont(10);
  const int panel_height = QFontMetrics(glyph_font).height() + 4;
  for (int m = first_; m <= last_; ++m) {
    if (!choice_.Allowed.Contains(m)) continue;
    shown_.push_back(m);
    auto* check = new QCheckBox(item_panel_);
    check->setObjectName(QStringLiteral("Member%1").arg(m));
    check->setFixedWidth(120);
    check->setChecked(choice_.Chosen.Contains(m));
    connect(check, &QCheckBox::clicked, this, [this, m] {
      Test(m);
      ShowSelectionState();
    });
    auto* glyph = new QLabel(item_panel_);
    glyph->setFixedWidth(20);
    glyph->setFont(glyph_font);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setText(Utf8(foundation::GlyphText(MemberGlyph(m))));
    const std::string text = MemberText(m);
    if (choice_.Kind == foundation::SetOfObjects && text == "***") {
      check->setEnabled(false);
      check->setText(QStringLiteral("Reserved"));
      QFont f(QStringLiteral("Arial"), 8);
      f.setItalic(true);
      check->setFont(f);
      check->setStyleSheet(QStringLiteral("color: #008080"));
    } else {
      check->setText(Utf8(text));
    }
    check->setFixedHeight(check_height_);
    checks_[m] = check;
    glyphs_[m] = glyph;
    column_width_ = std::max(column_width_, 120 + 20);
    row_height_ = std::max({row_height_, check_height_, panel_height});
  }
  column_width_ += 2;
  row_height_ += 3;
  for (int m : shown_) glyphs_[m]->setFixedHeight(row_height_);
  ArrangeItems();

  const bool single = choice_.MaxCount == 1;
  all_button_->setEnabled(!single);
  clear_button_->setEnabled(!single);

  struct Group {
    const char* caption;
    ObjectSet set;
  };
  std::array<Group, 3> g{};
  switch (choice_.Kind) {
    case foundation::SetOfObjects:
      g = {Group{"Планеты", ObjectSet::Range(0, 9)}, Group{"Кард Кусп", ObjectSet{18, 21, 24, 27}},
           Group{"Все Кусп", ObjectSet::Range(18, 29)}};
      break;
    case foundation::SetOfAspects:
      g = {Group{"Мажор", ObjectSet::Range(1, 5)}, Group{"Минор", ObjectSet::Range(6, 9)}, Group{}};
      break;
    case foundation::SetOfHouses:
      g = {Group{"Кардинал", ObjectSet{1, 4, 7, 10}}, Group{"Succeed", ObjectSet{2, 5, 8, 11}},
           Group{"Cadent", ObjectSet{3, 6, 9, 12}}};
      break;
    default: break;
  }
  for (int k = 0; k < 3; ++k) {
    groups_[k] = g[k].set;
    group_buttons_[k]->setText(g[k].caption ? QString::fromUtf8(g[k].caption) : QString());
    group_buttons_[k]->setChecked(false);
    group_buttons_[k]->setVisible(!g[k].set.IsEmpty());
    // The cusp buttons only when some of their cusps may be chosen.
    const bool usable = choice_.Kind != foundation::SetOfObjects || k == 0 ||
                        !(choice_.Allowed & g[k].set).IsEmpty();
    group_buttons_[k]->setEnabled(usable);
  }
  ShowSelectionState();
}

void TDD_ObjSet::ArrangeItems() {
  if (row_height_ == 0) return;
  const int rows = std::max(1, (item_panel_->height() - 2) / row_height_);
  for (size_t i = 0; i < shown_.size(); ++i) {
    const int m = shown_[i];
    const int c = static_cast<int>(i) / rows + 1, r = static_cast<int>(i) % rows + 1;
    glyphs_[m]->move(column_width_ * (c - 1) + 1, row_height_ * (r - 1) + 1);
    checks_[m]->move(column_width_ * (c - 1) + 21,
                     row_height_ * (r - 1) + (row_height_ - check_height_) / 2 + 1);
  }
}

void TDD_ObjSet::resizeEvent(QResizeEvent* event) {
  TAjustXYForm::resizeEvent(event);
  ArrangeItems();
}

void TDD_ObjSet::ShowSelectionState() {
  int count = 0;
  for (int m : shown_) {
    const bool on = checks_[m]->isChecked();
    count += on;
    QFont f = glyphs_[m]->font();
    f.setBold(on);
    glyphs_[m]->setFont(f);
    glyphs_[m]->setStyleSheet(on ? QStringLiteral("color: red") : QStringLiteral("color: black"));
  }
  status_panel_->setText(QStringLiteral("%1 objects").arg(count));
}

foundation::ObjectSet TDD_ObjSet::Value() const {
  ObjectSet s;
  for (int m : shown_)
    if (checks_[m]->isChecked()) s.Include(m);
  return s;
}

void TDD_ObjSet::Test(int Clicked) {
  ObjectSet set = Value();
  int size = foundation::CountObjectSet(set);
  if (size > choice_.MaxCount) {
    for (int m : shown_) {
      if (size <= choice_.MaxCount) break;
      if (m == Clicked || !checks_[m]->isChecked()) continue;
      checks_[m]->setChecked(false);
      set.Exclude(m);
      --size;
    }
  }
  if (set.IsEmpty() && choice_.MaxCount == 1 && !shown_.empty())
    checks_[shown_.front()]->setChecked(true);
}

// A change made by a button runs the limit rule as a click would.
void TDD_ObjSet::SetMember(int m, bool checked) {
  if (checks_[m]->isChecked() == checked) return;
  checks_[m]->setChecked(checked);
  Test(m);
}

void TDD_ObjSet::CheckAll() {
  int counter = 0;
  for (int m : shown_) {
    if (counter >= choice_.MaxCount) break;
    if (checks_[m]->isChecked())
      ++counter;
    else
      SetMember(m, true);
  }
  ShowSelectionState();
}

void TDD_ObjSet::ClearAll() {
  for (int m : shown_) SetMember(m, false);
  ShowSelectionState();
}

void TDD_ObjSet::GroupButtonClicked(int k) {
  const bool down = group_buttons_[k]->isChecked();
  int counter = 0;
  for (int m : shown_) {
    if (!groups_[k].Contains(m)) continue;
    if (counter >= choice_.MaxCount) break;
    const bool was = checks_[m]->isChecked();
    SetMember(m, down);
    if (was) ++counter;
  }
  ShowSelectionState();
}

void TDD_ObjSet::LoadCustomSetList() {
  custom_sets_ = LoadCustomSets(StandardSetFile(choice_.Kind));
  custom_list_->clear();
  for (const TStandarts& s : custom_sets_) custom_list_->addItem(Utf8(s.Name));
}

void TDD_ObjSet::StoreCustomSets() {
  // A failed write keeps the old file; the list read back from it shows what was kept.
  (void)SaveCustomSets(StandardSetFile(choice_.Kind), custom_sets_);
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  LoadCustomSetList();
}

void TDD_ObjSet::AddToSet() {
  std::string name;
  platform::InputQuery("Type Name of set", "Name", name);
  const QString cut = Utf8(name).left(static_cast<int>(StandardSetNameChars));
  if (!cut.isEmpty()) custom_sets_.push_back({cut.toStdString(), Value()});
  StoreCustomSets();
}

void TDD_ObjSet::ChooseCustomSet() {
  const int row = custom_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(custom_sets_.size())) return;
  for (int m : shown_) SetMember(m, custom_sets_[row].Set.Contains(m));
  ShowSelectionState();
  customize_button_->setChecked(false);
}

void TDD_ObjSet::DeleteCustomSet() {
  const int row = custom_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(custom_sets_.size())) return;
  custom_sets_.erase(custom_sets_.begin() + row);
  StoreCustomSets();
}

ObjectSetChoice ChoiceOf(const foundation::SetRequest& Request) {
  ObjectSetChoice choice;
  choice.Chosen = Request.Chosen;
  choice.Allowed = Request.Allowed;
  choice.Kind = Request.Kind;
  choice.MaxCount = Request.MaxCount;
  return choice;
}

std::optional<foundation::ObjectSet> ChooseObjectSet(QWidget* Parent, const ObjectSetChoice& Choice,
                                                     const ObjectSetNames& Names) {
  TDD_ObjSet dialog(Choice, Names, Parent);
  return foundation::ShowModal(dialog);
}

}  // namespace models
