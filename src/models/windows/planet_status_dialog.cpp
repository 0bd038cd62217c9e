#include "models/windows/planet_status_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>
#include <memory>

#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/editor_page_kit.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/standard_situations_dialog.h"

namespace models {

using foundation::MakeControl;
using foundation::ObjectSet;

namespace {

ObjectSet ToObjectSet(const events::Set128& s) {
  ObjectSet o;
  std::memcpy(o.Bits.data(), s.Bits.data(), s.Bits.size());
  return o;
}
events::Set128 ToSet128(const ObjectSet& o) {
  events::Set128 s;
  std::memcpy(s.Bits.data(), o.Bits.data(), s.Bits.size());
  return s;
}
events::Set128& SetOf(events::PlanetStatusFilter& f, int row) {
  return row == 0 ? f.Signs : row == 1 ? f.Houses : f.RuledHouses;
}

}  // namespace

TW_EdEvStatus::TW_EdEvStatus(const events::PlanetStatusFilter& Filter,
                             const foundation::GlyphSettings& Glyphs, SetChooser Choose,
                             QWidget* parent)
    : TCorvaFontForm(parent), filter_(Filter), glyphs_(Glyphs), choose_(std::move(Choose)) {
  setObjectName(QStringLiteral("W_EdEvStatus"));
  setWindowTitle(QStringLiteral("Фильтр"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  const char* labels[4] = {"Планета в знаке", "Планета в доме", "Планета управляет домом", "Движение"};
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(new QLabel(QString::fromUtf8(labels[row]), this), row * 2, 0);
    const std::string use = "CheckBoxUse" + std::to_string(row + 1);
    use_[row] = MakeControl<QCheckBox>(this, use.c_str(), QStringLiteral("Использ."));
    grid->addWidget(use_[row], row * 2, 3);
    if (row < 3) {
      const std::string name = "BitBtn" + std::to_string(row + 1);
      set_buttons_[row] = MakeControl<QPushButton>(this, name.c_str());
      set_buttons_[row]->setFont(foundation::SymbolFont(11));
      set_buttons_[row]->setMinimumWidth(120);
      grid->addWidget(set_buttons_[row], row * 2, 1);
      connect(set_buttons_[row], &QPushButton::clicked, this, [this, row] { ChooseSet(row); });
      const std::string join = "LabelJoin" + std::to_string(row + 1);
      joins_[row] = MakeControl<QLabel>(this, join.c_str(), QStringLiteral("OR"));
      grid->addWidget(joins_[row], row * 2 + 1, 1);
    }
  }
  house_chart_ = MakeControl<QComboBox>(this, "ComboBox1");
  ruled_chart_ = MakeControl<QComboBox>(this, "ComboBox2");
  for (QComboBox* b : {house_chart_, ruled_chart_}) b->addItems({QStringLiteral("Natal"), QStringLiteral("Transit")});
  grid->addWidget(new QLabel(QStringLiteral("Дома"), this), 2, 2);
  grid->addWidget(house_chart_, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Дома"), this), 4, 2);
  grid->addWidget(ruled_chart_, 5, 2);
  motion_ = MakeControl<QComboBox>(this, "ComboBox3");
  motion_->addItems({QStringLiteral("Не учитывается"), QStringLiteral("Директное"),
                     QStringLiteral("Ретроградное")});
  grid->addWidget(motion_, 6, 1);
  logic_ = MakeControl<QComboBox>(this, "ComboBox4");
  logic_->addItems({QStringLiteral("OR"), QStringLiteral("AND")});
  grid->addWidget(new QLabel(QStringLiteral("Логика"), this), 8, 0);
  grid->addWidget(logic_, 8, 1);
  auto* clear = MakeControl<QPushButton>(this, "BitBtnClear", QStringLiteral("Очистить"));
  grid->addWidget(clear, 8, 3);
  outer->addLayout(foundation::MakeOkCancelRow(this, "BitBtnOk", "BitBtnCancel").row);

  house_chart_->setCurrentIndex(filter_.HouseChart);
  ruled_chart_->setCurrentIndex(filter_.RuledHouseChart);
  motion_->setCurrentIndex(filter_.Motion);
  logic_->setCurrentIndex(filter_.Logic);
  for (int row = 0; row < 3; ++row) use_[row]->setChecked(!ToObjectSet(SetOf(filter_, row)).IsEmpty());
  use_[3]->setChecked(filter_.Motion != 0);
  connect(logic_, &QComboBox::activated, this, [this](int i) {
    for (QLabel* l : joins_) l->setText(i == 1 ? QStringLiteral("AND") : QStringLiteral("OR"));
  });
  connect(clear, &QPushButton::clicked, this, [this] { ClearStatus(); });
  auto* timer = new QTimer(this);
  timer->setInterval(300);
  connect(timer, &QTimer::timeout, this, [this] { ShowSets(); });
  timer->start();
  ShowSets();
}

void TW_EdEvStatus::ShowSets() {
  for (int row = 0; row < 3; ++row)
    set_buttons_[row]->setText(QString::fromStdString(foundation::ObjectSetToText(
        ToObjectSet(SetOf(filter_, row)), row == 0 ? foundation::SetOfSigns : foundation::SetOfHouses,
        glyphs_, 0)));
}

void TW_EdEvStatus::ChooseSet(int row) {
  ObjectSetChoice choice{ToObjectSet(SetOf(filter_, row)), ObjectSet::Range(1, 12), "",
                         row == 0 ? foundation::SetOfSigns : foundation::SetOfHouses, 100};
  if (!choose_) return;
  if (const auto chosen = choose_(this, choice)) SetOf(filter_, row) = ToSet128(*chosen);
  ShowSets();
}

void TW_EdEvStatus::ClearStatus() {
  for (int row = 0; row < 3; ++row) SetOf(filter_, row) = events::Set128{};
  filter_.Motion = 0;
  motion_->setCurrentIndex(0);
  for (QCheckBox* u : use_) u->setChecked(false);
  ShowSets();
}

events::PlanetStatusFilter TW_EdEvStatus::Value() const {
  events::PlanetStatusFilter f = filter_;
  if (house_chart_->currentIndex() >= 0) f.HouseChart = static_cast<uint8_t>(house_chart_->currentIndex());
  if (ruled_chart_->currentIndex() >= 0)
    f.RuledHouseChart = static_cast<uint8_t>(ruled_chart_->currentIndex());
  if (logic_->currentIndex() >= 0) f.Logic = static_cast<uint8_t>(logic_->currentIndex());
  if (motion_->currentIndex() >= 0) f.Motion = static_cast<uint8_t>(motion_->currentIndex());
  for (int row = 0; row < 3; ++row)
    if (!use_[row]->isChecked()) SetOf(f, row) = events::Set128{};
  if (!use_[3]->isChecked()) f.Motion = 0;
  return f;
}

std::optional<events::PlanetStatusFilter> EditPlanetStatus(QWidget* Parent,
                                                           const events::PlanetStatusFilter& Filter,
                                                           const foundation::GlyphSettings& Glyphs,
                                                           const SetChooser& Choose) {
  TW_EdEvStatus dialog(Filter, Glyphs, Choose, Parent);
  return foundation::ShowModal(dialog);
}

EditorPageContext ProgramEditorPageContext(const foundation::GlyphSettings& Glyphs,
                                           const astro::AspectDefinitionsRecord& Aspects,
                                           const foundation::ObjectSet& NatalObjects) {
  EditorPageContext c{Glyphs, Aspects, NatalObjects, {}, {}, {}, {}, nullptr};
  c.ChooseSet = [&Glyphs, &Aspects](QWidget* parent, const ObjectSetChoice& choice) {
    return ChooseObjectSet(parent, choice, {Glyphs, Aspects});
  };
  c.EditStatus = [&Glyphs, choose = c.ChooseSet](QWidget* parent,
                                                  const events::PlanetStatusFilter& f) {
    return EditPlanetStatus(parent, f, Glyphs, choose);
  };
  c.StandardSituation = [lines = std::make_shared<StandardSituationLines>()](
                            QWidget* parent, const events::EventRecord& e, int page) {
    return EditStandardSituation(parent, e, page, *lines);
  };
  return c;
}

}  // namespace models
