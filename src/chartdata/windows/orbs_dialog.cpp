/*
 * Edits a working set of orb settings through an orb table, two vector grids and a declination
 * field, and hands it back when the window is accepted. Fill copies work_ into the controls and
 * Apply copies the controls into work_; in between, typed changes exist only in the cells. Adding,
 * deleting and making aspects therefore read the orb grid back before they refill it, and both
 * ways of saving run Apply first. Loading a file skips the read-back and refills everything from
 * work_.
 */
#include "chartdata/windows/orbs_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chartdata/option_arrays.h"
#include "chartdata/windows/add_aspect_dialog.h"
#include "foundation/chart_accessors.h"
#include "foundation/point_formula.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace chartdata {
namespace {

constexpr const char* kFilter = "Corvane Orbis (*.OR3)";
constexpr const char* kUnusedOrb = "**";  // the natal vector cell taken from the orb table
// Parallel to the items of step_: entry 0 belongs to "10°" and entry 3 to "4°", so both lists must
// change together.
constexpr double kSteps[] = {10, 6, 5, 4};
// Add Aspect stays enabled while fewer aspects than this are defined.
constexpr int kAddLimit = 82;

// A cell remembers the value it was filled with and its text: while it still shows that text it
// reads back as that value, so what the "%4.1f" form rounds is not lost.
constexpr int kValueRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;

// The number is kept beside the text because the text may not contain it at all: a natal cell
// showing "**" carries -1.
QTableWidgetItem* ValueCell(double value, const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setData(kValueRole, value);
  item->setData(kTextRole, item->text());
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Returns the stored number while the text is unchanged, otherwise parses the text. A vector value
// of 2.04 shows as 2.0° and still reads back as 2.04; typing 2.5 over it gives 2.5. A missing item
// counts as 2, the same fallback ReadOrbCellText uses for text it cannot parse.
double CellValue(const QTableWidgetItem* item) {
  if (!item) return 2;
  if (item->text() == item->data(kTextRole).toString()) return item->data(kValueRole).toDouble();
  return ReadOrbCellText(item->text().toStdString());
}

// Blanks are ignored, so "* *" also counts as the marker.
bool ShowsUnused(const QTableWidgetItem* item) {
  return item && item->text().simplified().remove(' ') == QLatin1String(kUnusedOrb);
}

QTableWidget* MakeGrid(QWidget* parent, const char* name) {
  auto* grid = foundation::MakeControl<QTableWidget>(parent, name);
  grid->horizontalHeader()->setDefaultSectionSize(56);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  return grid;
}

// A vector grid: row i the coordinate kind i, column 0 "H=1", column 1 "H>1".
void FillVectorGrid(QTableWidget* grid, const OrbVectorTable& v, bool natal) {
  // clear() drops the header labels along with the items, so the labels have to be set again on
  // each fill.
  grid->clear();
  grid->setRowCount(OrbVectorColumns);
  grid->setColumnCount(2);
  grid->setHorizontalHeaderLabels({"H=1", "H>1"});
  QStringList kinds;
  for (int i = 0; i < OrbVectorColumns; ++i)
    kinds << QString::fromStdString(foundation::CoordKindNameRu(i));
  grid->setVerticalHeaderLabels(kinds);
  for (int i = 0; i < OrbVectorColumns; ++i)
    for (int h = 0; h < 2; ++h) {
      // The grid is the table turned round: the harmonic is the first index of v but the grid's
      // column. In the synastry grid -1 has no special form and appears as a number.
      const double x = v[h][i];
      grid->setItem(i, h, ValueCell(x, natal && x == -1 ? kUnusedOrb : OrbCellText(x)));
    }
}

// Inverse of FillVectorGrid. Typing "**" stores -1, whatever number the cell held before.
void ReadVectorGrid(const QTableWidget* grid, OrbVectorTable& v) {
  for (int i = 0; i < OrbVectorColumns; ++i)
    for (int h = 0; h < 2; ++h) {
      const QTableWidgetItem* item = grid->item(i, h);
      v[h][i] = ShowsUnused(item) ? -1 : CellValue(item);
    }
}

}  // namespace

// One decimal, padded to four characters, then the degree sign: 8.5 becomes " 8.5°" and 10 becomes
// "10.0°".
std::string OrbCellText(double Orb) { return foundation::FormatFixed(Orb, 4, 1) + "°"; }

// Accepts what OrbCellText writes as well as looser typing: blanks and degree signs may stand
// anywhere, and the first comma is taken as the decimal point. " 1,5°" is reduced to "1.5" and
// gives 1.5; text that is still no number gives 2.
double ReadOrbCellText(const std::string& Text) {
  std::string s;
  for (size_t i = 0; i < Text.size(); ++i) {
    // Unsigned, because where char is signed the bytes of a UTF-8 sign would be negative and the
    // next test would drop them as blanks.
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c <= ' ') continue;
    // The degree sign is two bytes long here, hence the extra step of i.
    if (Text.compare(i, 2, "°") == 0) {
      ++i;
      continue;
    }
    s += Text[i];
  }
  const size_t comma = s.find(',');
  if (comma != std::string::npos) s[comma] = '.';
  double x;
  return foundation::TextToReal(s, x) ? x : 2;
}

TDD_Orb::TDD_Orb(const OrbSettings& Value, const foundation::GlyphSettings& Glyphs,
                 QWidget* parent)
    : TCorvaFontForm(parent), work_(Value), glyphs_(Glyphs) {
  setObjectName("DD_Orb");
  setWindowTitle("Установка орбисов");

  auto* pages = foundation::MakeControl<QTabWidget>(this, "PageControl1");
  auto* natalPage = foundation::MakeControl<QWidget>(pages, "TabSheet1");
  auto* synastryPage = foundation::MakeControl<QWidget>(pages, "TabSheet2");
  pages->addTab(natalPage, "Орбисы натальной карты");
  pages->addTab(synastryPage, "Синастрия");

  // The natal page: the orb table, the other coordinate kinds and the tools beside them.
  auto* orbGroup = foundation::MakeControl<QGroupBox>(natalPage, "GroupBox1", "Геодолгота Гармоника=1 ");
  orb_grid_ = MakeGrid(orbGroup, "StringGrid1");
  connect(orb_grid_, &QTableWidget::cellClicked, this, &TDD_Orb::OrbCellClicked);
  (new QVBoxLayout(orbGroup))->addWidget(orb_grid_);

  auto* otherGroup = foundation::MakeControl<QGroupBox>(natalPage, "GroupBox2", "Другие аспекты");
  natal_grid_ = MakeGrid(otherGroup, "StringGrid2");
  (new QVBoxLayout(otherGroup))->addWidget(natal_grid_);

  selected_value_ = foundation::MakeControl<QLineEdit>(natalPage, "Edit1");
  auto* setSelected = foundation::MakeControl<QPushButton>(natalPage, "Button3", "Установить выдел.");
  connect(setSelected, &QPushButton::clicked, this, &TDD_Orb::SetSelectedClick);
  add_ = foundation::MakeControl<QPushButton>(natalPage, "Button1", "Добавить");
  delete_ = foundation::MakeControl<QPushButton>(natalPage, "Button2", "Удалить");
  connect(add_, &QPushButton::clicked, this, &TDD_Orb::AddClick);
  connect(delete_, &QPushButton::clicked, this, &TDD_Orb::DeleteClick);

  auto* eqGroup = foundation::MakeControl<QGroupBox>(natalPage, "GroupBox4", "Eqidistance Aspects");
  step_ = foundation::MakeControl<QComboBox>(eqGroup, "ComboBox1");
  step_->addItems({"10°", "6°", "5°", "4°"});
  // No step is preselected; MakeClick takes 10° in that case.
  step_->setCurrentIndex(-1);
  auto* make = foundation::MakeControl<QPushButton>(eqGroup, "Button4", "Make");
  connect(make, &QPushButton::clicked, this, &TDD_Orb::MakeClick);
  auto* eqLayout = new QHBoxLayout(eqGroup);
  eqLayout->addWidget(step_);
  eqLayout->addWidget(make);

  declination_ = foundation::MakeControl<foundation::THEditMask>(natalPage, "HEditMask1");
  declination_->SetHEditMaskType(foundation::THEditMaskType::L90);

  auto* tools = new QVBoxLayout;
  auto* setRow = new QHBoxLayout;
  setRow->addWidget(selected_value_);
  setRow->addWidget(setSelected);
  tools->addLayout(setRow);
  tools->addWidget(add_);
  tools->addWidget(delete_);
  tools->addWidget(eqGroup);
  tools->addWidget(foundation::MakeControl<QLabel>(natalPage, "Label1", "Орбис склонения"));
  tools->addWidget(declination_);
  tools->addStretch(1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(otherGroup, 1);
  lower->addLayout(tools);
  auto* natalLayout = new QVBoxLayout(natalPage);
  natalLayout->addWidget(orbGroup, 2);
  natalLayout->addLayout(lower, 1);

  auto* synGroup =
      foundation::MakeControl<QGroupBox>(synastryPage, "GroupBox3", "Синастрические Аспекты");
  synastry_grid_ = MakeGrid(synGroup, "StringGrid3");
  (new QVBoxLayout(synGroup))->addWidget(synastry_grid_);
  (new QVBoxLayout(synastryPage))->addWidget(synGroup);

  // Files and the standard buttons.
  auto* read = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Чтение");
  auto* write = foundation::MakeControl<QPushButton>(this, "BitBtn4", "Запись");
  auto* asDefault = foundation::MakeControl<QPushButton>(this, "BitBtn5", "По умолч.");
  connect(read, &QPushButton::clicked, this, &TDD_Orb::ReadClick);
  connect(write, &QPushButton::clicked, this, &TDD_Orb::WriteClick);
  connect(asDefault, &QPushButton::clicked, this, &TDD_Orb::AsDefaultClick);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  // Each button goes in at position 0, so the last one inserted stands leftmost: read, write,
  // default.
  buttons.row->insertWidget(0, asDefault);
  buttons.row->insertWidget(0, write);
  buttons.row->insertWidget(0, read);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons.row);
  resize(900, 640);
  // Fill writes to all three grids, the declination field and the Add and Delete buttons, so it
  // has to follow their creation.
  Fill();
  CompleteCreation();
}

void TDD_Orb::Fill() {
  FillOrbGrid();
  FillVectorGrid(natal_grid_, work_.Vectors.Natal, true);
  FillVectorGrid(synastry_grid_, work_.Vectors.Synastry, false);
  // The packed degrees-and-minutes form is remembered as shown, so that Apply can tell an edited
  // field from an untouched one.
  shown_declination_ = static_cast<double>(foundation::DegToDms(work_.DeclinationOrbis));
  declination_->SetValue(shown_declination_);
}

// Rebuilds the table from work_, one row per defined aspect and one column per object slot. Cell
// edits not yet read back are lost, so callers that want to keep them run ReadBackOrbGrid first.
void TDD_Orb::FillOrbGrid() {
  const astro::AspectDefinitionsRecord& definitions = work_.Definitions;
  // The count is limited before it is used as an index; a negative count gives an empty grid.
  const int count = std::clamp(definitions.MaxNumAspects, 0, astro::MaxAspectEntries);
  orb_grid_->clear();
  orb_grid_->setRowCount(count);
  orb_grid_->setColumnCount(foundation::NumObjectSlots);
  QStringList objects;
  for (const std::string& name : glyphs_.ObjectSlotNames) objects << QString::fromStdString(name);
  orb_grid_->setHorizontalHeaderLabels(objects);
  QStringList aspects;
  for (int k = 1; k <= count; ++k)
    aspects << QString::fromStdString(definitions.AspectTable[k].Name);
  orb_grid_->setVerticalHeaderLabels(aspects);
  for (int k = 1; k <= count; ++k)
    for (int j = 0; j < foundation::NumObjectSlots; ++j) {
      // The table holds tenths of a degree, and aspects count from 1 while grid rows count from 0:
      // an entry of 85 for aspect 1 shows as 8.5° in row 0.
      const double orb = definitions.AspectOrbTable[k][j] / 10.0;
      orb_grid_->setItem(k - 1, j, ValueCell(orb, OrbCellText(orb)));
    }
  UpdateButtons();
}

// Called at the end of FillOrbGrid, so the buttons follow each change of the aspect count that
// refills the grid.
void TDD_Orb::UpdateButtons() {
  add_->setEnabled(work_.Definitions.MaxNumAspects < kAddLimit);
  delete_->setEnabled(work_.Definitions.MaxNumAspects > astro::BuiltInAspectCount);
}

// Stores the cells in the orb table, grid row 0 going to aspect 1. The flag gathers over the whole
// grid, so the user gets one warning however many cells were out of range.
void TDD_Orb::ReadBackOrbGrid() {
  bool clamped = false;
  for (int row = 0; row < orb_grid_->rowCount(); ++row)
    for (int j = 0; j < foundation::NumObjectSlots; ++j)
      work_.Definitions.AspectOrbTable[row + 1][j] =
          OrbToByte(CellValue(orb_grid_->item(row, j)), clamped);
  if (clamped)
    platform::MessageBox("Orbs above " + foundation::FormatFixed(MaxOrbDegrees, 0, 1) +
                             "° (or below 0°) do not fit the orb table and were set to the nearest "
                             "value it holds.",
                         "Orbs", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

// Brings work_ up to date with the controls. It does not refill them.
void TDD_Orb::Apply() {
  ReadBackOrbGrid();
  ReadVectorGrid(natal_grid_, work_.Vectors.Natal);
  ReadVectorGrid(synastry_grid_, work_.Vectors.Synastry);
  const double packed = foundation::EditPackedValue(declination_);
  // An untouched field leaves DeclinationOrbis as it was, so the trip through the packed form
  // cannot shift it.
  if (packed != shown_declination_) {
    work_.DeclinationOrbis = foundation::DmsToDeg(packed);
    shown_declination_ = packed;
  }
}

// The cells are read before the base class ends the dialog, so the settings handed back include
// the last edits.
void TDD_Orb::accept() {
  Apply();
  TCorvaFontForm::accept();
}

// Copies the clicked orb without padding or degree sign, because SetSelectedClick parses this
// field with TextToReal directly.
void TDD_Orb::OrbCellClicked(int row, int column) {
  selected_value_->setText(QString::fromStdString(
      foundation::FormatFixed(CellValue(orb_grid_->item(row, column)), 0, 1)));
}

// Writes one orb into the selected cells. Text that is no number, or a value outside 0 to 20, is
// ignored without a message. Only the cell text changes here; the table receives it at the next
// read-back, rounded to the shown decimal, so 3.26 is written as 3.3.
void TDD_Orb::SetSelectedClick() {
  double x;
  if (!foundation::TextToReal(selected_value_->text().toStdString(), x) || x < 0 || x > 20) return;
  const QString text = QString::fromStdString(OrbCellText(x));
  for (const QTableWidgetSelectionRange& range : orb_grid_->selectedRanges())
    for (int row = range.topRow(); row <= range.bottomRow(); ++row)
      for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
        if (QTableWidgetItem* item = orb_grid_->item(row, column)) item->setText(text);
}

void TDD_Orb::AddClick() {
  int& count = work_.Definitions.MaxNumAspects;
  if (count >= kAddLimit) return;
  const int k = count + 1;
  // The entry just past the defined ones supplies the suggested angle, name and glyph. As
  // DeleteClick only lowers the count, this offers the aspect deleted last.
  const astro::AspectDefinition& next = work_.Definitions.AspectTable[k];
  const std::optional<NewAspectRecord> added =
      EditNewAspect(this, {next.Angle, 2, work_.Fonts[k], next.Name}, 10);
  if (!added) return;
  // Done only once the new aspect is confirmed, and before FillOrbGrid below would overwrite the
  // edited cells.
  ReadBackOrbGrid();
  bool clamped = false;
  AppendAspect(work_, {added->Name, added->Angle}, added->Glyph, added->Orb, clamped);
  if (clamped)
    platform::MessageBox("The orb does not fit the orb table and was set to " +
                             foundation::FormatFixed(MaxOrbDegrees, 0, 1) + "°.",
                         "Orbs", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  FillOrbGrid();
}

// Removes the last aspect, whichever row is selected, and stops at the built-in ones. The entry
// itself stays in the table beyond the count.
void TDD_Orb::DeleteClick() {
  int& count = work_.Definitions.MaxNumAspects;
  if (count <= astro::BuiltInAspectCount) return;
  ReadBackOrbGrid();
  --count;
  FillOrbGrid();
}

void TDD_Orb::MakeClick() {
  // Edits of the built-in rows made so far are kept.
  ReadBackOrbGrid();
  const int index = step_->currentIndex();
  MakeEquidistantAspects(work_, index >= 0 && index < 4 ? kSteps[index] : 10);
  FillOrbGrid();
}

// Cell edits are not read back first, so after a file is chosen the refill replaces them with what
// work_ holds. Cancelling the file prompt leaves the cells alone.
void TDD_Orb::ReadClick() {
  const std::optional<std::string> name =
      platform::OpenFileName("Read", foundation::ProgramFolder(), kFilter);
  if (!name) return;
  foundation::ShowFailureBox(LoadOrbFile(foundation::WithExtension(*name, ".OR3"), work_),
                             OrbFileCaption, platform::PromptIcon::Warning);
  Fill();
}

// Apply runs only after a name was chosen, so the file gets the values on screen. Saving does not
// wait for OK.
void TDD_Orb::WriteClick() {
  const std::optional<std::string> name =
      platform::SaveFileName("Write", foundation::ProgramFolder(), kFilter);
  if (!name) return;
  Apply();
  foundation::ShowFailure(SaveOrbFile(foundation::WithExtension(*name, ".OR3"), work_));
}

// Writes to the fixed default name in the program folder without asking for one.
void TDD_Orb::AsDefaultClick() {
  Apply();
  foundation::ShowFailure(SaveOrbFile(foundation::ProgramFolder() + DefaultOrbFileName, work_));
}

// Without a parent the dialog takes the application's font.
std::optional<OrbSettings> EditOrbs(QWidget* Parent, const OrbSettings& Value,
                                    const foundation::GlyphSettings& Glyphs) {
  TDD_Orb dialog(Value, Glyphs, Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  return foundation::ShowModal(dialog);
}

}  // namespace chartdata
