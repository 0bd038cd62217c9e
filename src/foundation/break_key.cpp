/*
 * Defines the single atomic break flag, which starts at 0.
 */
#include "foundation/break_key.h"

namespace foundation {

std::atomic<uint8_t> BreakKeyFlag{0};

}  // namespace foundation
