#include <gtest/gtest.h>

#include <string>

#include "astro/aspect_definitions.h"
#include "astro/formula_words.h"
#include "foundation/glyphs.h"
#include "foundation/point_formula.h"

namespace {

TEST(FormulaWords, AspectGlyphsAreSpeltFromTheAspectTable) {
  astro::AspectDefinitionsRecord definitions;
  definitions.AspectTable[3].Name = "Trine";
  const foundation::GlyphSettings glyphs;
  std::string words;
  foundation::FormulaToText(foundation::GlyphText(glyphs.AspectGlyph[3]) + "7", words, glyphs,
                            astro::AspectWords(definitions));
  EXPECT_EQ(words, "Trine 7");
  EXPECT_EQ(astro::AspectWords(astro::AspectDefinitionsRecord{})[3], " 90°");
}

}  // namespace
