/*
 * Walks the controls in the order given and stores numeric inputs as reals, while the other
 * controls go through foundation's generic control functions.
 */
#include "composite/windows/settings_controls.h"

#include <QWidget>

#include "foundation/spec_ini_file.h"
#include "foundation/windows/ini_controls.h"
#include "prices/windows/number_input.h"

namespace composite {

void WriteSettingsControls(foundation::TSpecIniFile& Ini, const std::string& Section,
                           std::span<QWidget* const> Controls) {
  for (QWidget* c : Controls) {
    if (auto* number = qobject_cast<prices::NumberInput*>(c))
      Ini.WriteReal(Section, number->objectName().toStdString(), number->Value());
    else
      foundation::WriteControls(Ini, Section, {c});
  }
}

// The same cast as in writing picks the branch, so a numeric input is read back by the call that
// matches how it was stored.
void ReadSettingsControls(const foundation::TSpecIniFile& Ini, const std::string& Section,
                          std::span<QWidget* const> Controls) {
  for (QWidget* c : Controls) {
    if (auto* number = qobject_cast<prices::NumberInput*>(c)) {
      double x = 0;
      number->SetValue(Ini.ReadReal(Section, number->objectName().toStdString(), x, number->Value()));
    } else {
      // The one-element list keeps mixed control kinds in sequence.
      foundation::ReadControls(Ini, Section, {c});
    }
  }
}

}  // namespace composite
