#pragma once
// The rulership file (*.rlsh; "Corvane.rlsh" in the program folder is the "Save As default"
// file, which nothing reads at start-up): section "RRULERSHIP" with the rulers, exaltations,
// detriments, falls and dominant planet of every sign. The option arrays keep the same keys in
// their CALCULATION section.

#include <string>

#include "foundation/outcome.h"
#include "foundation/rulerships.h"

namespace chartdata {

class IniBinder;

inline constexpr const char* DefaultRulershipFileName = "Corvane.rlsh";
inline constexpr const char* RulershipSection = "RRULERSHIP";

// Binds the keys of the tables, sign by sign, in Section.
void BindRulerships(IniBinder& io, const std::string& Section,
                    foundation::RulershipTablesRecord& Tables);

// Reads the file into Tables; each missing key keeps the value in Tables.
void LoadRulershipFile(const std::string& FileName, foundation::RulershipTablesRecord& Tables);
// Writes Tables to the file; the failure when it cannot be written.
foundation::Outcome SaveRulershipFile(const std::string& FileName,
                                      const foundation::RulershipTablesRecord& Tables);

}  // namespace chartdata
