#include "astro/calc_options.h"

namespace astro {

CalcOptionsRecord CalcOptions;

}  // namespace astro
