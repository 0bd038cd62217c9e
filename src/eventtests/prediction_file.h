#pragma once
// The prediction file (DYN\<name>.PRD): the hypothesis file's layout holding only the records
// used in the prediction, renumbered from Event0, each with its ratio as "WEIGHT"; it reads
// back as a hypothesis file. Beside it the notes file (<name>.INF), plain text lines.

#include <optional>
#include <string>
#include <vector>

#include "foundation/outcome.h"

namespace eventtests {

class THypothesisList;

inline constexpr const char* PredictionExtension = ".PRD";
inline constexpr const char* PredictionNotesExtension = ".INF";

// Name with its extension (after the last "." of its file-name part) replaced by Ext, or Ext
// appended when it has none.
std::string WithFileExtension(const std::string& Name, const std::string& Ext);

// Writes the records of List marked UseInPrediction as FileName with the description
// Description.
foundation::Outcome WritePredictionFile(const THypothesisList& List, const std::string& FileName,
                                        const std::string& Description);

// The notes beside a prediction file (its name with the extension ".INF"): written as lines,
// read back as lines (nothing when there is no notes file).
foundation::Outcome WritePredictionNotes(const std::string& PredictionName,
                                         const std::vector<std::string>& Lines);
std::optional<std::vector<std::string>> ReadPredictionNotes(const std::string& PredictionName);

}  // namespace eventtests
