// The trading calendar and holidays of the trader-coordinates file and the date options of the
// main settings file (one input serves as both files): read, saved and read again.

#include "astro/time_axis.h"
#include "astro/trader_time_settings.h"
#include "foundation/date_options.h"
#include "foundation/spec_ini_file.h"
#include "fuzz_support.h"

using foundation::IniFile;
using fuzz_support::Check;

namespace {

// The saved texts of the settings now in force.
std::vector<std::string> Saved(const std::string& name) {
  fuzz_support::RemoveFile(name + ".coord");
  fuzz_support::RemoveFile(name + ".main");
  IniFile coord(fuzz_support::Home() + name + ".coord"),
      main(fuzz_support::Home() + name + ".main");
  astro::SaveTraderCoordTimeSettings(coord, main);
  std::vector<std::string> a, b;
  coord.GetStrings(a);
  main.GetStrings(b);
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void LoadSaved(const std::string& name) {
  const IniFile coord(fuzz_support::Home() + name + ".coord");
  const IniFile main(fuzz_support::Home() + name + ".main");
  astro::LoadTraderCoordTimeSettings(coord, main);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 4000) return 0;
  static const astro::TradingCalendar initial = astro::ProgramTradingCalendar;
  astro::ProgramTradingCalendar = initial;
  const IniFile in(fuzz_support::WriteFile("trader.ini", fuzz_support::AsText(data, size)));
  astro::LoadTraderCoordTimeSettings(in, in);
  // The hours are written with five or six decimals, so the first save may round them; what it
  // wrote must then read back and save as the same texts.
  Saved("a");
  LoadSaved("a");
  const std::vector<std::string> second = Saved("b");
  LoadSaved("b");
  Check(Saved("c") == second, "saved time settings read back as others");
  foundation::DateOrder = 0;
  foundation::AmPmClock = 0;
  return 0;
}
