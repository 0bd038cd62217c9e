#pragma once
// Marks drawn over composite diagrams (the window's, the terms' and the reports'): the aspect
// marks along a 0..360 axis and the numbers of the planetary phases.

#include <cstdint>
#include <string>

#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {
struct GlyphSettings;
}

namespace composite {

// A dash-dot vertical line at X over Rect in Color, with Glyph (text of the symbol font, or of
// Family, bold, size 13) centred on X one pixel below the top.
void DrawAspectMarker(QPainter& Canvas, int X, const foundation::ScreenRect& Rect,
                      const std::string& Glyph, int32_t Color, const char* Family = "CorvaFont");
// The sextiles at 60 and 300, the squares at 90 and 270, the trines at 120 and 240 and the
// opposition at 180 of a 0..360 axis across Plot, with the aspects' glyphs.
void DrawAspectMarks(QPainter& Canvas, const foundation::ScreenRect& Plot,
                     const foundation::GlyphSettings& Glyphs);
// The phase numbers "2" .. "8" in black at 45, 90, .. 315 of a 0..360 axis across Plot.
void DrawPhaseNumbers(QPainter& Canvas, const foundation::ScreenRect& Plot);

// The font face of the composite's labels where the original asks for "Areal": a sans-serif
// face that exists.
const char* LabelFontFamily();

}  // namespace composite
