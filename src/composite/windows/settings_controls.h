#pragma once
// The composite windows' controls in their settings files: foundation's control keys, and the
// numeric inputs as reals (fixed with 10 decimals, read back with "." or ",").

#include <span>
#include <string>

class QWidget;

namespace foundation {
class TSpecIniFile;
}

namespace composite {

// In the order given; every control under its objectName.
void WriteSettingsControls(foundation::TSpecIniFile& Ini, const std::string& Section,
                           std::span<QWidget* const> Controls);
// Each control's current value is its key's default.
void ReadSettingsControls(const foundation::TSpecIniFile& Ini, const std::string& Section,
                          std::span<QWidget* const> Controls);

}  // namespace composite
