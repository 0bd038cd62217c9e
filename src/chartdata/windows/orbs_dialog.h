#pragma once
// The Orbs dialog (TDD_Orb): the orb of every object under every aspect, the natal and synastry
// orb vectors and the declination orb; adding and deleting aspects, the equidistant aspect
// series, and reading and writing orb files. The dialog copies everything it may change when it
// is created; Cancel puts the copy back.

#include <string>

#include "astro/aspect_definitions.h"
#include "chartdata/orb_file.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace foundation {
class THEditMask;
}

namespace chartdata {

// A cell's text: the orb in the "%4.1f" form followed by "°" (" 2.0°").
std::string OrbCellText(double Orb);
// A cell's text read back: without control characters, blanks and "°", the first "," as ".";
// 2 when it does not read as a number.
double ReadOrbCellText(const std::string& Text);

class TDD_Orb : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  explicit TDD_Orb(QWidget* parent = nullptr);

  // The dialog's working copy of the orb table, which the orb grid edits.
  const astro::AspectOrbTableArray& WorkingOrbs() const { return orbs_; }

private:
  void Fill();
  void FillOrbGrid();
  void UpdateButtons();
  // The orb grid into the working copy; orbs that do not fit a byte are clamped with a warning.
  void ReadBackOrbGrid();
  // Everything the dialog shows into the globals, as OK does.
  void Apply();

  void OrbCellClicked(int row, int column);
  void SetSelectedClick();
  void AddClick();
  void DeleteClick();
  void MakeClick();
  void ReadClick();
  void WriteClick();
  void AsDefaultClick();
  void OkClick();
  void CancelClick();

  OrbSettingsSnapshot saved_;
  astro::AspectOrbTableArray orbs_{};
  double shown_declination_ = 0;  // the packed value the declination edit was filled with

  QTableWidget* orb_grid_;
  QTableWidget* natal_grid_;
  QTableWidget* synastry_grid_;
  foundation::THEditMask* declination_;
  QLineEdit* selected_value_;
  QComboBox* step_;
  QPushButton* add_;
  QPushButton* delete_;
};

// Creates the Orbs dialog with the caller's font, shows it modally and frees it.
void ShowOrbsDialog(const QFont& Font);

}  // namespace chartdata
