// The option files: the input read as the option-array file (every group) and as the system and
// font files of the system folder; each saved, read and saved again (nothing changes). Every run
// starts from the options in force at start-up.

#include <filesystem>
#include <fstream>

#include "chartdata/option_arrays.h"
#include "fuzz_support.h"

using namespace chartdata;
using fuzz_support::Check;

namespace {

const OptionGroups kAllGroups{GroupDisplay, GroupCalculation, GroupPlaceAndFlags, GroupSavedCharts,
                              GroupWheelColours};

void Put(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Saves, reads the files back, saves again: the saved texts must not change.
template <class Save, class Load>
void ExpectStableSave(std::initializer_list<std::string> files, Save save, Load load) {
  Check(save().ok(), "the options were not saved");
  std::vector<std::string> first;
  for (const std::string& f : files) first.push_back(fuzz_support::ReadFile(f));
  load();
  Check(save().ok(), "the options were not saved");
  size_t i = 0;
  for (const std::string& f : files)
    Check(fuzz_support::ReadFile(f) == first[i++], "saved options read back as others");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 12000) return 0;
  const std::string system = SystemOptionsFileName(), fonts = FontOptionsFileName();
  static const bool folder = [&] {
    std::filesystem::create_directories(std::filesystem::path(system).parent_path());
    return true;
  }();
  Check(folder, "the system folder was not made");

  const std::string_view bytes = fuzz_support::AsText(data, size);
  OptionRecordSet options;
  LoadOptionArrays(fuzz_support::WriteFile("in.ini", bytes), kAllGroups, options.Records());
  fuzz_support::RemoveFile("back.ini");
  const std::string back = fuzz_support::Home() + "back.ini";
  ExpectStableSave(
      {back}, [&] { return SaveOptionArrays(back, kAllGroups, options.Records()); },
      [&] { LoadOptionArrays(back, kAllGroups, options.Records()); });

  OptionRecordSet systemOptions;
  Put(system, bytes);
  Put(fonts, bytes);
  LoadSystemAndFontOptions(systemOptions.Records());
  ExpectStableSave(
      {system, fonts}, [&] { return SaveSystemAndFontOptions(systemOptions.Records()); },
      [&] { LoadSystemAndFontOptions(systemOptions.Records()); });
  return 0;
}
