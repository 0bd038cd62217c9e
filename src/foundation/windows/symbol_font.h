#pragma once
// The symbol font "CorvaFont" in which the program draws the glyphs of objects, signs and
// aspects.

#include <string>

class QWidget;

namespace foundation {

inline constexpr const char* SymbolFontFamily = "CorvaFont";

// True when a font family of that name (in any case) is available to the program. The fonts
// are the same for every window; Wnd names the window that asks.
bool IsFontInstalled(QWidget* Wnd, const std::string& FaceName);

// Called when the main window is created: when "CorvaFont" is not available, adds the file
// CorvaFont.ttf of the program folder to the program's fonts (for as long as it runs). When the
// file is missing or brings no such family, tells the user in Russian to install the font and
// goes on. Returns whether the font is available afterwards.
bool EnsureSymbolFont(QWidget* Wnd = nullptr);

}  // namespace foundation
