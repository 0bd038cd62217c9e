// The custom object sets of the set chooser: any file reads as records of a name and a set, and
// the records written read back the same (the first write may cut names to their length; from
// then on writes repeat themselves), through the file routines as well.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "models/standard_sets.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string_view bytes = fuzz_support::AsText(data, size);
  const std::vector<models::TStandarts> sets = models::ReadStandardSets(bytes);
  Check(sets.size() == size / models::StandardSetRecordBytes,
        "the sets read are not the whole records of the file");
  const std::string written = models::WriteStandardSets(sets);
  const std::vector<models::TStandarts> back = models::ReadStandardSets(written);
  Check(back.size() == sets.size(), "written sets read back as another number of sets");
  for (size_t i = 0; i < sets.size(); ++i)
    Check(back[i].Set == sets[i].Set, "a written set reads back as another");
  Check(models::WriteStandardSets(back) == written, "written sets read back as others");

  const std::string file = fuzz_support::WriteFile("Standard_Set_0_0.ini", bytes);
  const std::vector<models::TStandarts> loaded = models::LoadCustomSets(file);
  Check(loaded == sets, "the file routine reads other sets than the records");
  Check(static_cast<bool>(models::SaveCustomSets(file, back)), "sets read cannot be saved");
  Check(models::LoadCustomSets(file) == back, "saved sets read back as others");
  return 0;
}
