#pragma once
// The Add Aspect dialog (TDD_OrbAdd): the angle, default orb, name, glyph and colour of a new
// aspect.

#include <optional>
#include <string>

#include "foundation/glyphs.h"
#include "foundation/windows/base_windows.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace foundation {
class THEditMask;
}

namespace chartdata {

// A new aspect as the dialog edits it.
struct NewAspectRecord {
  double Angle = 0;  // degrees
  double Orb = 2;    // degrees
  foundation::FontSpec Glyph;
  std::string Name;
};

class TDD_OrbAdd : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  // Shows Value (the name cut to MaxLen characters).
  TDD_OrbAdd(const NewAspectRecord& Value, int MaxLen, QWidget* parent = nullptr);

  // The values as OK takes them: the edits' angle and orb in degrees, the font record with the
  // chosen character and colour, the name cut to MaxLen.
  NewAspectRecord Value() const;

private:
  void GlyphCellClicked(int row, int column);
  void ColorClick();
  void ShowSample();

  foundation::THEditMask* angle_;
  foundation::THEditMask* orb_;
  QLineEdit* name_;
  QTableWidget* glyphs_;
  QLabel* sample_;
  foundation::FontSpec font_;
  int max_len_;
};

// Shows the dialog modally with Parent's font (the application's without one): the edited
// aspect on OK, nothing on Cancel.
std::optional<NewAspectRecord> EditNewAspect(QWidget* Parent, const NewAspectRecord& Value,
                                             int MaxLen);

}  // namespace chartdata
