// The orbs and aspects file: read into the aspect tables (from the defaults every time), saved,
// read and saved again (the same file).

#include "chartdata/orb_file.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 12000) return 0;
  chartdata::OptionRecordSet read;
  // Any input: a count out of range is a warning, and the records keep what was read.
  (void)chartdata::LoadOrbFile(
      fuzz_support::WriteFile("in.or3", fuzz_support::AsText(data, size)), read.Records());
  fuzz_support::RemoveFile("a.or3");
  fuzz_support::RemoveFile("b.or3");
  const std::string a = fuzz_support::Home() + "a.or3", b = fuzz_support::Home() + "b.or3";
  Check(chartdata::SaveOrbFile(a, read.Records()).ok(), "the orb file was not saved");
  chartdata::OptionRecordSet again;
  Check(chartdata::LoadOrbFile(a, again.Records()).ok(), "a saved orb file reads with a warning");
  Check(chartdata::SaveOrbFile(b, again.Records()).ok(), "the orb file was not saved");
  Check(fuzz_support::ReadFile(a) == fuzz_support::ReadFile(b),
        "a saved orb file reads back as another");
  return 0;
}
