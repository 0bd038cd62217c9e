// The rulership file: read over the default tables, saved and read again (the same tables).

#include "chartdata/rulership_file.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  foundation::RulershipTablesRecord tables = foundation::ModernRulerships();
  chartdata::LoadRulershipFile(fuzz_support::WriteFile("in.rlsh", fuzz_support::AsText(data, size)),
                               tables);
  fuzz_support::RemoveFile("back.rlsh");
  const std::string back = fuzz_support::Home() + "back.rlsh";
  Check(chartdata::SaveRulershipFile(back, tables).ok(), "the rulership file was not saved");
  foundation::RulershipTablesRecord again = foundation::ClassicalRulerships();
  chartdata::LoadRulershipFile(back, again);
  Check(again == tables, "saved rulership tables read back as others");
  return 0;
}
