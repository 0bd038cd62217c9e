#include "astro/formula_words.h"

#include "astro/aspect_definitions.h"

namespace astro {

std::string AspectWord(int aspect) {
  return aspect >= 1 && aspect <= MaxAspectEntries ? AspectTable[aspect].Name : std::string();
}

}  // namespace astro
