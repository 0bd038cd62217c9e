#pragma once
// The foundation's part of the program's state: the settings records of the toolbox (the
// glyphs, the date texts, the rulerships, the projection profile, the solution style, the
// picture output) and its run-time objects (the one random generator). The program state holds
// one; every higher subsystem's context reaches it (docs/ARCHITECTURE.md, "Program state and
// contexts").

#include <string>

#include "foundation/axes.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/picture_output.h"
#include "foundation/predictor_profile.h"
#include "foundation/random_generator.h"
#include "foundation/rulerships.h"
#include "foundation/solution_style.h"

namespace foundation {

struct FoundationContext {
  FoundationContext() = default;
  FoundationContext(const FoundationContext&) = delete;
  FoundationContext& operator=(const FoundationContext&) = delete;

  // ---- Settings ----
  // The rulers, exaltations, detriments, falls and dominants of the signs.
  RulershipTablesRecord rulerships;
  // The glyph fonts and glyph tables, and the object names (the font file).
  GlyphSettings glyphs;
  // The date order and the clock of every date text.
  DateOptions dates;
  // The split of the price history into training, verifying and testing, and its colours.
  PredictorProfileOptions predictor;
  // The solution style in force.
  T_QV_All_Options solution_style;
  // The picture output's proposed name and sizes.
  PictureOutputSettings picture_output;

  // ---- Run-time objects ----
  // The program's one random generator.
  RandomGenerator random;
  // The file name the table window proposes (the one last chosen).
  std::string last_table_file_name = DefaultTableFileName;
};

}  // namespace foundation
