#pragma once
// The Orbs dialog (TDD_Orb): the orb of every object under every aspect, the natal and synastry
// orb vectors and the declination orb; adding and deleting aspects, the equidistant aspect
// series, and reading and writing orb files. The dialog edits a copy of the orb settings
// (EditOrbs shows it modally); reading and writing files work on that copy.

#include <optional>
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
  // Shows Value; the objects are named by Glyphs.ObjectSlotNames.
  TDD_Orb(const OrbSettings& Value, const foundation::GlyphSettings& Glyphs,
          QWidget* parent = nullptr);

  // The settings as edited, the grids as they were last read back (on OK, before a file is
  // written, and before the aspects change).
  const OrbSettings& Value() const { return work_; }

protected:
  // OK reads the grids back first.
  void accept() override;

private:
  void Fill();
  void FillOrbGrid();
  void UpdateButtons();
  // The orb grid into the working copy; orbs that do not fit a byte are clamped with a warning.
  void ReadBackOrbGrid();
  // Everything the dialog shows into the working copy.
  void Apply();

  void OrbCellClicked(int row, int column);
  void SetSelectedClick();
  void AddClick();
  void DeleteClick();
  void MakeClick();
  void ReadClick();
  void WriteClick();
  void AsDefaultClick();

  OrbSettings work_;
  const foundation::GlyphSettings& glyphs_;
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

// Shows the Orbs dialog modally for Value with Parent's font (the application's without one):
// the edited settings on OK, nothing on Cancel.
std::optional<OrbSettings> EditOrbs(QWidget* Parent, const OrbSettings& Value,
                                    const foundation::GlyphSettings& Glyphs);

}  // namespace chartdata
