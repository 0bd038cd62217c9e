// A solution-style file (its first line): read over the defaults, summarised, written as text and
// read again.

#include "foundation/glyphs.h"
#include "foundation/solution_style.h"
#include "fuzz_support.h"

using namespace foundation;
using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 4000) return 0;
  T_QV_All_Options style;
  LoadAllOptionsFromFile(style,
                         fuzz_support::WriteFile("style.qvs", fuzz_support::AsText(data, size)));
  CompositeCriteriaSummary(style.AstroCriteria);
  SpectrumModelSummary(style.SpectrumModel, GlyphSettings{});
  std::vector<std::string> inputs;
  AllOptionsInputsToStrings(style, inputs);

  // The first text written may read back as another style: an empty or blank name or input
  // list is stored as a blank and an empty object set as an empty field, which read as the
  // defaults. What that style writes must then read back as itself.
  T_QV_All_Options back;
  AllOptionsFromText(back, AllOptionsToText(style));
  const std::string text = AllOptionsToText(back);
  T_QV_All_Options again;
  AllOptionsFromText(again, text);
  Check(AllOptionsToText(again) == text, "a written style reads back as another");
  return 0;
}
