/*
 * Checks that the glyph tables take their codes from the font specs when rebuilt, and that a code
 * becomes UTF-8 text.
 */
#include <gtest/gtest.h>

#include "foundation/glyphs.h"

using namespace foundation;

TEST(Glyphs, TablesFollowTheFontSpecs) {
  GlyphSettings g;
  EXPECT_EQ(g.ObjectGlyph[0], 91);
  EXPECT_EQ(g.ObjectGlyph[39], 161);
  EXPECT_EQ(g.SignGlyph[1], 165);
  EXPECT_EQ(g.SignGlyph[12], 198);
  // House n shares object slot n + 17, checked at both ends.
  EXPECT_EQ(g.HouseGlyph[1], g.ObjectGlyph[18]);
  EXPECT_EQ(g.HouseGlyph[12], g.ObjectGlyph[29]);
  EXPECT_EQ(g.AspectGlyph[24], 215);
  EXPECT_EQ(g.AspectGlyph[84], 201);
  g.ObjectFontSpecs[0].Ch = 65;
  EXPECT_EQ(g.ObjectGlyph[0], 91);  // the tables change when rebuilt
  g.InitGlyphTables();
  EXPECT_EQ(g.ObjectGlyph[0], 65);
  g.ResetFontSpecs();
  g.InitGlyphTables();
  EXPECT_EQ(g.ObjectGlyph[0], 91);
  EXPECT_EQ(g.ObjectSlotNames[0], "Солнце");
}

TEST(Glyphs, GlyphTextIsTheCodePointInUtf8) {
  EXPECT_EQ(GlyphText(91), "[");
  // Codes above 127 need two bytes: 165 splits into 2 and 37, giving 0xC0 + 2 and 0x80 + 37.
  EXPECT_EQ(GlyphText(165), "\xC2\xA5");
  EXPECT_EQ(GlyphText(255), "\xC3\xBF");
}
