#include "chartdata/windows/rules_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartdata/rulership_file.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace chartdata {
namespace {

constexpr const char* kFilter = "Rules (*.rlsh)";
const foundation::ObjectSet kPlanets = foundation::ObjectSet::Range(0, 9);

}  // namespace

TDD_Rules::TDD_Rules(const foundation::RulershipTablesRecord& Value, const ObjectSetNames& Names,
                     QWidget* parent)
    : TCorvaFontForm(parent), work_(Value), names_(Names) {
  setObjectName("DD_Rules");
  setWindowTitle("Rules");

  signs_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  signs_->setFont(foundation::SymbolFont(16));
  for (int n = 1; n <= foundation::NumSigns; ++n)
    signs_->addItem(QString(QChar(Names.Glyphs.SignGlyph[n])));
  signs_->setCurrentRow(0);
  connect(signs_, &QListWidget::currentRowChanged, this, [this](int) { Refresh(); });

  static const char* const kLabels[5] = {"Управл.", "Экзальт.", "Изгнание", "Падение",
                                         "Главный Управитель"};
  auto* tables = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    const std::string label = "Label" + std::to_string(i + 1);
    const std::string button = "Button" + std::to_string(i + 1);
    tables->addWidget(foundation::MakeControl<QLabel>(this, label.c_str(), kLabels[i]), 0, i);
    set_buttons_[i] = foundation::MakeControl<QPushButton>(this, button.c_str());
    set_buttons_[i]->setFont(foundation::SymbolFont(14));
    set_buttons_[i]->setMinimumWidth(90);
    tables->addWidget(set_buttons_[i], 1, i);
    if (i < 4)
      connect(set_buttons_[i], &QPushButton::clicked, this, [this, i] { SetButtonClick(i); });
  }
  connect(set_buttons_[4], &QPushButton::clicked, this, &TDD_Rules::DominantClick);

  auto* classical = foundation::MakeControl<QPushButton>(this, "Button6", "Classical");
  auto* modern = foundation::MakeControl<QPushButton>(this, "Button7", "Modern");
  auto* read = foundation::MakeControl<QPushButton>(this, "Button8", "Read");
  auto* write = foundation::MakeControl<QPushButton>(this, "Button9", "Write");
  auto* asDefault = foundation::MakeControl<QPushButton>(this, "Button10", "Save As default");
  connect(classical, &QPushButton::clicked, this,
          [this] { LoadPreset(foundation::ClassicalRulerships()); });
  connect(modern, &QPushButton::clicked, this,
          [this] { LoadPreset(foundation::ModernRulerships()); });
  connect(read, &QPushButton::clicked, this, &TDD_Rules::ReadClick);
  connect(write, &QPushButton::clicked, this, &TDD_Rules::WriteClick);
  connect(asDefault, &QPushButton::clicked, this, &TDD_Rules::SaveAsDefaultClick);
  auto* files = new QHBoxLayout;
  for (QPushButton* b : {classical, modern, read, write, asDefault}) files->addWidget(b);
  files->addStretch(1);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");

  auto* right = new QVBoxLayout;
  right->addLayout(tables);
  right->addLayout(files);
  right->addStretch(1);
  right->addLayout(buttons.row);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(signs_);
  layout->addLayout(right, 1);
  signs_->setMaximumWidth(60);
  resize(620, 300);
  Refresh();
  CompleteCreation();
}

foundation::ObjectSet& TDD_Rules::TableSet(int table, int sign) {
  switch (table) {
    case 0: return work_.Rules[sign];
    case 1: return work_.Exalt[sign];
    case 2: return work_.Isgnanie[sign];
    default: return work_.Depression[sign];
  }
}

int TDD_Rules::SelectedSign() const { return std::clamp(signs_->currentRow(), 0, 11) + 1; }

void TDD_Rules::Refresh() {
  const int sign = SelectedSign();
  auto text = [this](const foundation::ObjectSet& s) {
    return QString::fromStdString(foundation::ObjectSetToText(
        s, foundation::SetOfObjects, names_.Glyphs, names_.Aspects.MaxNumAspects));
  };
  for (int i = 0; i < 4; ++i) set_buttons_[i]->setText(text(TableSet(i, sign)));
  set_buttons_[4]->setText(text(foundation::ObjectSet{work_.Dominant[sign]}));
}

void TDD_Rules::SetButtonClick(int table) {
  const int sign = SelectedSign();
  OpenObjectSetDialog(this, TableSet(table, sign), kPlanets, "", foundation::SetOfObjects, 10,
                      names_, [this, table, sign](const foundation::ObjectSet& chosen) {
                        TableSet(table, sign) = chosen;
                        Refresh();
                      });
}

void TDD_Rules::DominantClick() {
  const int sign = SelectedSign();
  OpenObjectSetDialog(this, foundation::ObjectSet{work_.Dominant[sign]}, kPlanets, "",
                      foundation::SetOfObjects, 1, names_,
                      [this, sign](const foundation::ObjectSet& chosen) {
                        const foundation::ObjectSet planets = chosen & kPlanets;
                        if (foundation::CountObjectSet(chosen) == 1 &&
                            foundation::CountObjectSet(planets) == 1)
                          for (int p = 0; p <= 9; ++p)
                            if (planets.Contains(p)) work_.Dominant[sign] = static_cast<uint8_t>(p);
                        Refresh();
                      });
}

void TDD_Rules::LoadPreset(const foundation::RulershipTablesRecord& preset) {
  work_ = preset;
  Refresh();
}

void TDD_Rules::ReadClick() {
  const std::optional<std::string> name =
      platform::OpenFileName("Read", foundation::ProgramFolder(), kFilter);
  if (!name) return;
  LoadRulershipFile(*name, work_);
  Refresh();
}

void TDD_Rules::WriteClick() {
  const std::optional<std::string> name =
      platform::SaveFileName("Write", foundation::ProgramFolder(), kFilter);
  if (!name) return;
  foundation::ShowFailure(SaveRulershipFile(foundation::WithExtension(*name, ".rlsh"), work_));
}

void TDD_Rules::SaveAsDefaultClick() {
  foundation::ShowFailure(SaveRulershipFile(foundation::ProgramFolder() + DefaultRulershipFileName, work_));
}

std::optional<foundation::RulershipTablesRecord> EditRulerships(
    QWidget* Parent, const foundation::RulershipTablesRecord& Value, const ObjectSetNames& Names) {
  TDD_Rules dialog(Value, Names, Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  return foundation::ShowModal(dialog);
}

}  // namespace chartdata
