#pragma once
// The composite terms file (*.cmss): the list of terms of a sum of composites, saved and reopened
// by the composite-sum window and read as a library of terms by the criteria generation, which
// turns every term of one object pair in one coordinate at harmonic 1 into a grid of
// angle-difference events around the circle.
//
// Layout (an ini file; p is a prefix put in front of the section names so that several lists can
// share one file, empty for the composite-sum window):
//   [p Options]         Count = the number of terms
//   [p Term<i>_CONTEXT] the term's context event (event-section layout, no weight or orb keys)
//   [p Term<i>]         the term's keys (TCompTerm), i = 0 .. Count - 1
//   [Section]           VComboBox11ItemIndex, written with every term, so it holds the last
//                       term's mode. Each term section also holds its own VComboBox11ItemIndex,
//                       which a reader takes before this one; files without it read as before.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "foundation/outcome.h"
#include "foundation/spec_ini_file.h"
#include "models/criteria_generation.h"
#include "prices/index_definition.h"

namespace models {

inline constexpr int32_t CompTermKindAstro = 0;  // a body's position or a pair's angle
inline constexpr int32_t CompTermKindCycle = 1;  // a fixed cycle of Period days

// The settings of one composite term, as the terms file stores them. A new term holds the values
// below; a key missing from a term section reads as the file's default (ReadFromIni).
struct TCompTerm {
  std::string Header;  // at most 255 characters (UTF-8)
  int32_t Kind = CompTermKindAstro;
  uint8_t Zod = 0;  // coordinate code of the term
  int32_t Obj1 = 0, Obj2 = 0;
  int32_t VComboBox11ItemIndex = 0;  // basic-interval mode
  double VNumInp8Value = 0;          // cycles of stock market memory
  // Orbs (packed degrees): longitudes, declination and non-cycling pairs, geocentric latitude,
  // with the Moon, in mundo.
  double VHEditMask1Value = 0, VHEditMask2Value = 0, VHEditMask3Value = 0, VHEditMask4Value = 0,
         VHEditMask6Value = 0;
  int32_t VComboBox8ItemIndex = 0;  // algorithm of the target
  double VHarmonic = 0;
  int32_t VComboBox7ItemIndex = 0;  // pair mode
  bool VSpeedButton16Down = false;  // midpoint mode
  bool VMiddleMoveTwiceFaster = false;
  bool VSmoothTargetFunction = false;
  prices::IndexDefinition Index;  // the analysed index
  double CircleOrbis = 1.0;       // half-width of a fixed cycle in degrees
  double Period = 30.0;           // period of a fixed cycle in days
  double W = 1.0;                 // weight in the sum
  bool Selected = true;           // the term takes part in the sum
  events::EventRecord Context{};  // the context event handed over with the term; not read back

  // Reads the term's keys from Section; a missing key gives the file's default: orbs 5,
  // VNumInp8Value 10, algorithm and pair mode 1, harmonic 1, the midpoint doubled, the index
  // definition and the other fields as a new term's. The basic-interval mode is the section's
  // own key, else the file's "Section" key, else 0.
  void ReadFromIni(const std::string& Section, const foundation::TSpecIniFile& Ini);
  // Writes Section + "_CONTEXT" (the context event), then the term's keys into Section (the
  // header cut to 255 characters, as it reads), and the basic-interval mode into "Section".
  void WriteSection(foundation::TSpecIniFile& Ini, const std::string& Section) const;

  friend bool operator==(const TCompTerm&, const TCompTerm&) = default;
};

// The section of term Number under Prefix: Prefix + "Term" + Number.
std::string CompositeTermSection(const std::string& Prefix, int32_t Number);

// Writes "Count" and the sections of Terms into FileName, updating the file in place: the
// sections of an existing file that are not rewritten stay (readers go by the count).
foundation::Outcome WriteCompositeTermsFile(const std::string& FileName, const std::string& Prefix,
                                            std::span<const TCompTerm* const> Terms);

// Reads the terms of FileName under Prefix: the term sections the file holds numbered below its
// "Count" (0 when missing), in number order, each handed to Each with its number and the count
// until Each returns false. A term whose section is missing is skipped rather than read as all
// defaults, so a count far beyond the file's sections costs nothing. The count read.
int32_t ReadCompositeTermsFile(
    const std::string& FileName, const std::string& Prefix,
    const std::function<bool(int32_t Number, int32_t Count, const TCompTerm& Term)>& Each);

// The angle-grid choices the terms take their step, orb and copies from.
struct CompositeTermGrid {
  int StepItem = 7, OrbItem = 8;
  int Copies = 1;
};

struct CompositeTermsResult {
  int32_t Count = 0;   // terms in the library ("Options"/"Count")
  int64_t Steps = 0;   // angle steps of the terms taken, appended or not
  GenerationResult Generation;
};

// Reads the library FileName and appends the events of its harmonic-1 terms. A missing file or
// "Options" section gives a count of 0 and no events.
CompositeTermsResult GenerateFromCompositeTerms(const std::string& FileName,
                                                const CompositeTermGrid& Grid,
                                                const CriteriaContext& C,
                                                std::vector<events::EventRecord>& Target);

// The message shown after the import: "<count> composite terms have been added in <steps>
// events".
std::string CompositeTermsMessage(const CompositeTermsResult& R);

// The library that belongs to a chosen composite-sum file: its extension replaced by ".cmss".
std::string CompositeTermsFileFor(const std::string& CompositeSumFile);

}  // namespace models
