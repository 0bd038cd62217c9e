// The colour legend's file: any text gives eleven colours (a key that is missing or not a
// number keeps its colour), and the colours written read back the same.

#include "composite/composite_colours.h"
#include "fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  const std::string file = fuzz_support::WriteFile("CompositeIni.ini", fuzz_support::AsText(data, size));
  composite::CompositeColors colours;
  composite::ReadCompositeColors(colours, file);
  const std::string copy = fuzz_support::Home() + "Copy.ini";
  fuzz_support::RemoveFile("Copy.ini");
  Check(composite::WriteCompositeColors(colours, copy).ok(), "the colours could not be written");
  composite::CompositeColors back;
  composite::ReadCompositeColors(back, copy);
  Check(back == colours, "the colours written do not read back the same");
  return 0;
}
