#include "astro/formula_words.h"

#include <string>

#include "astro/aspect_definitions.h"
#include "foundation/point_formula.h"

namespace astro {
namespace {

std::string AspectWord(int aspect) {
  return aspect >= 1 && aspect <= MaxAspectEntries ? AspectTable[aspect].Name : std::string();
}

}  // namespace

void InstallAspectWordSource() { foundation::SetAspectNameSource(&AspectWord); }

}  // namespace astro
