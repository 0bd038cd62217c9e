/*
 * Moves hypothesis lists between memory and ini files in which each record is a numbered section.
 * Both directions depend on the numbering being unbroken: a save numbers the records it takes from
 * 0 without gaps, and a load walks the numbers until one has no record. A load collects everything
 * before it touches the list, while a save edits the ini object and ends with UpdateFile, whose
 * outcome it returns. SaveHypothesisFile is the general save with every record taken.
 */
#include "eventtests/hypothesis_file.h"

#include <vector>

#include "eventtests/hypothesis_list.h"
#include "events/event_section.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace eventtests {

using foundation::Outcome;

namespace {

std::string SectionName(int32_t I) { return HypothesisSectionPrefix + std::to_string(I); }

// Asks only whether the key exists, since its stored value is empty and could not tell a record
// from a missing one.
bool HoldsRecord(const foundation::TSpecIniFile& Ini, int32_t I) {
  return Ini.ValueExists(SectionName(I), "_H");
}

Outcome NotReadable(const std::string& FileName) {
  return Outcome::Fail(HypothesisFileNotReadable, "Cannot read the file " + FileName + ".");
}

}  // namespace

foundation::Result<HypothesisFileRead> LoadHypothesisFile(THypothesisList& List,
                                                          const std::string& FileName,
                                                          bool Append) {
  const foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed()) return NotReadable(FileName);
  // Appending to a list of 11990 records leaves room for 10, so a file of 15 gives Added 10 and
  // LeftOut 5.
  const int32_t room = HypothesisCapacity - (Append ? List.Count() : 0);
  std::vector<events::EventRecord> read;
  HypothesisFileRead result;
  for (int32_t i = 0; HoldsRecord(ini, i); ++i) {
    // Records past the room are counted but not parsed, so damage in one of them does not refuse
    // the file.
    if (static_cast<int32_t>(read.size()) >= room) {
      ++result.LeftOut;
      continue;
    }
    events::EventRecord e;
    double weight = 1, orbProp = foundation::MissingValue, orbShift = foundation::MissingValue;
    std::string header;
    // The weight, header and orbs are read because the call needs places for them; only the event
    // goes on into the list.
    if (!events::ReadEventSection(e, weight, ini, SectionName(i), header, orbProp, orbShift, 0))
      return Outcome::Fail(HypothesisFileDamaged, "The hypothesis " + SectionName(i) + " of " +
                                                      FileName + " is damaged; nothing was read.");
    read.push_back(e);
  }
  // The list changes only from here on, after every record taken has parsed; clearing earlier
  // would lose the old list on a damaged file.
  if (!Append) List.Clear();
  for (const events::EventRecord& e : read) List.Add(e);
  result.Added = static_cast<int32_t>(read.size());
  return result;
}

Outcome SaveHypothesisRecords(const THypothesisList& List, const std::string& FileName,
                              const std::string& Header,
                              const std::function<bool(const HypothesisRecord&)>& Take,
                              const std::function<double(const HypothesisRecord&)>& Weight) {
  if (Outcome o = foundation::CheckNotReadOnly(FileName); !o) return o;
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed()) return NotReadable(FileName);
  // Without this, saving 3 records over 10 would leave Event3 to Event9 to be read back as part of
  // the list. The bound is inclusive because a full list ends at Event11999, and Event12000 must
  // be absent for a load to stop there.
  for (int32_t i = 0; i <= HypothesisCapacity; ++i) ini.EraseSection(SectionName(i));
  ini.WriteString(HypothesisOptionsSection, HypothesisHeaderKey, Header);
  int32_t written = 0;
  for (int32_t i = 0; i < List.Count(); ++i) {
    const HypothesisRecord& rec = List.Item(i);
    if (!Take(rec)) continue;
    // The number advances only for records taken; using i instead would leave gaps, and a load
    // stops at the first gap.
    events::WriteEventSection(rec.Event, ini, SectionName(written++), Weight(rec), "",
                              foundation::MissingValue, foundation::MissingValue);
  }
  return ini.UpdateFile();
}

Outcome SaveHypothesisFile(const THypothesisList& List, const std::string& FileName,
                           const std::string& Header) {
  return SaveHypothesisRecords(
      List, FileName, Header, [](const HypothesisRecord&) { return true; },
      [](const HypothesisRecord& Rec) { return static_cast<double>(WeightSign(Rec)); });
}

std::optional<std::string> HypothesisFileHeader(const std::string& FileName,
                                                const std::string& Default) {
  const foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed()) return std::nullopt;
  return ini.ReadString(HypothesisOptionsSection, HypothesisHeaderKey, Default);
}

bool IsHypothesisFile(const std::string& FileName) {
  const foundation::TSpecIniFile ini(FileName);
  return !ini.ReadFailed() && HoldsRecord(ini, 0);
}

}  // namespace eventtests
