#pragma once
// Colours are stored as the original's 32-bit blue-green-red values (red in the low byte).

#include <QColor>
#include <cstdint>

namespace foundation {

// A blue-green-red colour value as a QColor.
inline QColor BgrToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace foundation
