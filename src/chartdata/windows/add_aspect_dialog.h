#pragma once
// The Add Aspect dialog (TDD_OrbAdd): the angle, default orb, name, glyph and colour of a new
// aspect.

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

class TDD_OrbAdd : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  // Angle and Orb in degrees; Name is cut to MaxLen characters.
  TDD_OrbAdd(QWidget* parent, double Angle, double Orb, const foundation::FontSpec& Glyph,
             const std::string& Name, int MaxLen);

  // The values as OK takes them: the edits' angle and orb in degrees, the font record with the
  // chosen character and colour, the name cut to MaxLen.
  double Angle() const;
  double Orb() const;
  foundation::FontSpec Glyph() const;
  std::string Name() const;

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

// Shows the dialog modally; on OK writes back the angle and orb (degrees), the name cut to MaxLen
// and the font record with the chosen character and colour, and returns true. Otherwise changes
// nothing and returns false.
bool AddAspectDialog(const QFont& Font, double& Angle, double& Orb, foundation::FontSpec& Glyph,
                     std::string& Name, uint8_t MaxLen);

}  // namespace chartdata
