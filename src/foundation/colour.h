#pragma once
// Colours are stored as the original's 32-bit blue-green-red values (red in the low byte). The
// one conversion between them, their parts and Qt's colours.

#include <QColor>
#include <cstdint>

namespace foundation {

// The stored value of a colour from its red, green and blue parts (0..255 each).
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A blue-green-red colour value as a QColor.
inline QColor BgrToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// A QColor as the stored value (alpha dropped).
inline int32_t QColorToBgr(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace foundation
