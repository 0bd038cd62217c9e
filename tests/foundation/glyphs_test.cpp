#include <gtest/gtest.h>

#include "foundation/glyphs.h"

using namespace foundation;

TEST(Glyphs, TablesFollowTheFontSpecs) {
  ResetFontSpecs();
  InitGlyphTables();
  EXPECT_EQ(ObjectGlyph[0], 91);
  EXPECT_EQ(ObjectGlyph[39], 161);
  EXPECT_EQ(SignGlyph[1], 165);
  EXPECT_EQ(SignGlyph[12], 198);
  EXPECT_EQ(HouseGlyph[1], ObjectGlyph[18]);
  EXPECT_EQ(HouseGlyph[12], ObjectGlyph[29]);
  EXPECT_EQ(AspectGlyph[24], 215);
  EXPECT_EQ(AspectGlyph[84], 201);
  ObjectFontSpecs[0].Ch = 65;
  InitGlyphTables();
  EXPECT_EQ(ObjectGlyph[0], 65);
  ResetFontSpecs();
  InitGlyphTables();
}

TEST(Glyphs, GlyphTextIsTheCodePointInUtf8) {
  EXPECT_EQ(GlyphText(91), "[");
  EXPECT_EQ(GlyphText(165), "\xC2\xA5");
  EXPECT_EQ(GlyphText(255), "\xC3\xBF");
}
