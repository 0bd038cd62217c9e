#pragma once
// The hypothesis file (*.HYP, normally in DYN\ of the program folder): an ini file with the
// list's description in [OPTIONS] HEADER and one event section per record, Event0 onward, in
// list order. A record's section holds an empty "_H" and as "WEIGHT" the record's WeightSign;
// the statistics and marks are not stored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "foundation/outcome.h"

namespace eventtests {

class THypothesisList;
struct HypothesisRecord;

inline constexpr const char* HypothesisOptionsSection = "OPTIONS";
inline constexpr const char* HypothesisHeaderKey = "HEADER";
inline constexpr const char* HypothesisDefaultHeader = "Nonname";
inline constexpr const char* HypothesisSectionPrefix = "Event";

// Failure codes of the hypothesis file routines.
enum HypothesisFileFailure : int {
  HypothesisFileNotReadable = 1,  // the file exists but cannot be read
  HypothesisFileDamaged = 2,      // a record's section holds "_H" but no event that reads
};

// What a read added: the records taken, and the records of the file left out because the list
// was full.
struct HypothesisFileRead {
  int32_t Added = 0;
  int32_t LeftOut = 0;
};

// Reads FileName into List (cleared first unless Append): the sections Event0, Event1, ... in
// turn up to the first that holds no "_H"; each record enters without statistics and not
// selected, until the list is full. A missing file reads as empty. A file that cannot be read,
// or whose record section does not read as an event, is refused with its message and the list
// is left as it was.
foundation::Result<HypothesisFileRead> LoadHypothesisFile(THypothesisList& List,
                                                          const std::string& FileName,
                                                          bool Append);

// Writes List as FileName with the description Header: the sections Event0 to Event12000 are
// erased first (the file's other sections stay), then HEADER, then the records.
foundation::Outcome SaveHypothesisFile(const THypothesisList& List, const std::string& FileName,
                                       const std::string& Header);

// Writes the records of List for which Take holds as FileName, renumbered from Event0, each
// with the weight Weight gives it, under the description Header (the old records erased first,
// the file's other sections kept). SaveHypothesisFile and the prediction file are two uses.
foundation::Outcome SaveHypothesisRecords(
    const THypothesisList& List, const std::string& FileName, const std::string& Header,
    const std::function<bool(const HypothesisRecord&)>& Take,
    const std::function<double(const HypothesisRecord&)>& Weight);

// The description of a hypothesis or prediction file ([OPTIONS] HEADER); Default when the key
// is missing, nothing when the file cannot be read.
std::optional<std::string> HypothesisFileHeader(const std::string& FileName,
                                                const std::string& Default);

// True when FileName holds a hypothesis list (its section Event0 holds "_H"), as against an
// events file of the same extension.
bool IsHypothesisFile(const std::string& FileName);

}  // namespace eventtests
