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
// The named colours of the charts, as stored values.
inline constexpr int32_t ColorRed = 0x0000FF;
inline constexpr int32_t ColorDarkRed = 0x000096;
inline constexpr int32_t ColorLime = 0x00FF00;
inline constexpr int32_t ColorYellow = 0x00FFFF;
inline constexpr int32_t ColorBlue = 0xFF0000;
inline constexpr int32_t ColorTeal = 0x808000;
inline constexpr int32_t ColorPurple = 0x800080;
inline constexpr int32_t ColorGrey = 0x808080;
inline constexpr int32_t ColorSilver = 0xC0C0C0;

// A QColor as the stored value (alpha dropped).
inline int32_t QColorToBgr(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace foundation
