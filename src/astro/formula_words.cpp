/*
 * Copies the aspect names from the definitions table into a list.
 */
#include "astro/formula_words.h"

namespace astro {

std::vector<std::string> AspectWords(const AspectDefinitionsRecord& Definitions) {
  // The extra element lets words[k] match AspectTable[k] without an offset.
  std::vector<std::string> words(MaxAspectEntries + 1);
  for (int k = 1; k <= MaxAspectEntries; ++k) words[k] = Definitions.AspectTable[k].Name;
  return words;
}

}  // namespace astro
