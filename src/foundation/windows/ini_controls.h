#pragma once
// Saving and restoring rows of window controls in a settings file: one key per control, named
// after the control's objectName, the value chosen by the control's class (the first that
// matches, in this order):
//   THEditMask        its packed value, as a real (TSpecIniFile::WriteReal)
//   TLongEditMask     its value, as an integer
//   QCheckBox         checked, as a boolean ("1" / "0")
//   QRadioButton      checked, as a boolean
//   QComboBox         the current index
//   QSpinBox          the value
//   QDoubleSpinBox    the value, as a real (the numeric input of the forms)
//   QListWidget       the current row; a list whose items carry check boxes (a check state)
//                     is a check list instead: the text of every checked item followed by "~"
//                     (Sun~Moon~)
//   QScrollBar        the position
//   QLineEdit         the text
// Controls of other classes are skipped. Reading takes each control's current value as the
// default, so a missing key leaves the control as it is; an index outside the list is ignored.

#include <initializer_list>
#include <span>
#include <string>

#include "foundation/spec_ini_file.h"

class QWidget;

namespace foundation {

void WriteControls(TSpecIniFile& ini, const std::string& section,
                   std::span<QWidget* const> controls);
void WriteControls(TSpecIniFile& ini, const std::string& section,
                   std::initializer_list<QWidget*> controls);

// A check list checks exactly the items whose whole text is one of the stored "~"-separated
// pieces (case-sensitive); every other item is unchecked.
void ReadControls(const TSpecIniFile& ini, const std::string& section,
                  std::span<QWidget* const> controls);
void ReadControls(const TSpecIniFile& ini, const std::string& section,
                  std::initializer_list<QWidget*> controls);

}  // namespace foundation
