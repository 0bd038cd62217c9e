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

// The saved texts of the settings.
std::vector<std::string> Saved(const std::string& name, const astro::TradingTimeSettings& trading,
                               const foundation::DateOptions& dates) {
  fuzz_support::RemoveFile(name + ".coord");
  fuzz_support::RemoveFile(name + ".main");
  IniFile coord(fuzz_support::Home() + name + ".coord"),
      main(fuzz_support::Home() + name + ".main");
  astro::SaveTraderCoordTimeSettings(coord, main, trading, dates);
  std::vector<std::string> a, b;
  coord.GetStrings(a);
  main.GetStrings(b);
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void LoadSaved(const std::string& name, astro::TradingTimeSettings& trading,
               foundation::DateOptions& dates) {
  const IniFile coord(fuzz_support::Home() + name + ".coord");
  const IniFile main(fuzz_support::Home() + name + ".main");
  astro::LoadTraderCoordTimeSettings(coord, main, trading, dates);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 4000) return 0;
  astro::TradingTimeSettings trading;
  foundation::DateOptions dates;
  const IniFile in(fuzz_support::WriteFile("trader.ini", fuzz_support::AsText(data, size)));
  astro::LoadTraderCoordTimeSettings(in, in, trading, dates);
  // The hours are written with five or six decimals, so the first save may round them; what it
  // wrote must then read back and save as the same texts.
  Saved("a", trading, dates);
  LoadSaved("a", trading, dates);
  const std::vector<std::string> second = Saved("b", trading, dates);
  LoadSaved("b", trading, dates);
  Check(Saved("c", trading, dates) == second, "saved time settings read back as others");
  return 0;
}
