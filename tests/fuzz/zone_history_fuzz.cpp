// A zone-history file: loaded, asked for the zone around every change, listed, saved and loaded
// again (the same changes).

#include <cmath>
#include <cstring>

#include "astro/date_texts.h"
#include "astro/time_zones.h"
#include "foundation/date_options.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "fuzz_support.h"

using astro::T_TZ;
using astro::ZoneChange;
using fuzz_support::Check;

namespace {

bool SameChange(const ZoneChange& a, const ZoneChange& b) {
  return a.ZoneHours == b.ZoneHours && a.Year == b.Year && a.Month == b.Month && a.Day == b.Day &&
         a.Hour == b.Hour;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  T_TZ zones;
  if (!zones.LoadFromFile(fuzz_support::WriteFile("zones.tz", fuzz_support::AsText(data, size))))
    return 0;
  const auto& changes = zones.Changes();
  for (size_t i = 0; i < changes.size() && i < 50; ++i) {
    const ZoneChange& c = changes[i];
    zones.ZoneAt(c.UtT, 0);
    zones.ZoneAt(c.UtT - foundation::OneDay, 0);
    zones.ZoneAtDate(c.Year, c.Month, c.Day, c.Hour, 0);
    zones.FirstChangeBetween(c.UtT - foundation::OneDay, c.UtT + foundation::OneDay);
    astro::DateTimeText(0, c.UtT, foundation::DateOptions{});
  }
  std::vector<std::string> lines;
  zones.ListToStrings(lines);
  Check(lines.size() == changes.size(), "the list has another number of lines");

  const std::string saved = fuzz_support::Home() + "saved.tz";
  Check(zones.SaveToFile(saved).ok(), "a history was not saved");
  T_TZ back;
  Check(back.LoadFromFile(saved).ok(), "a saved history does not load");
  Check(back.Changes().size() == changes.size(), "a saved history loads another number of changes");
  for (size_t i = 0; i < changes.size(); ++i)
    Check(SameChange(back.Changes()[i], changes[i]), "a saved change reads back differently");
  return 0;
}
