// The composite window's settings file: any text reads into the settings (a key that is missing,
// not a number or out of its control's range keeps its value), and the settings written read
// back the same, and are written the same again.

#include "composite/composite_settings.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  const std::string file = fuzz_support::WriteFile("QV_Composite_1.ini", fuzz_support::AsText(data, size));
  composite::CompositeSettings settings;
  composite::LoadCompositeSettings(file, settings);
  fuzz_support::RemoveFile("Copy.in1");
  const std::string copy = fuzz_support::Home() + "Copy.in1";
  Check(composite::SaveCompositeSettings(copy, settings).ok(), "the settings could not be written");
  const std::string first = fuzz_support::ReadFile(copy);
  composite::CompositeSettings back;
  composite::LoadCompositeSettings(copy, back);
  Check(back == settings, "the settings written do not read back the same");
  Check(composite::SaveCompositeSettings(copy, back).ok(), "the settings could not be written again");
  Check(fuzz_support::ReadFile(copy) == first, "the settings are written differently the second time");
  return 0;
}
