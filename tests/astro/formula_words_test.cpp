#include <gtest/gtest.h>

#include <string>

#include "astro/aspect_definitions.h"
#include "astro/formula_words.h"
#include "foundation/glyphs.h"
#include "foundation/point_formula.h"

namespace {

TEST(FormulaWords, AspectGlyphsAreSpeltFromTheAspectTable) {
  foundation::SetAspectNameSource(&astro::AspectWord);  // as astro::InstallWindows does
  astro::AspectTable[3].Name = "Trine";
  std::string words;
  foundation::FormulaToText(foundation::GlyphText(foundation::AspectGlyph[3]) + "7", words);
  EXPECT_EQ(words, "Trine 7");
  foundation::SetAspectNameSource(nullptr);
}

}  // namespace
