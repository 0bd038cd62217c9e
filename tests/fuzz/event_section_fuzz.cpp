// Event sections: every section of an ini file read as an event (both object numberings), its
// text built, written back and read again (the same event, header, weight and orbs).

#include <cstring>
#include <vector>

#include "events/event_record.h"
#include "events/event_section.h"
#include "events/event_text.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/spec_ini_file.h"
#include "fuzz_support.h"

using namespace events;
using foundation::TSpecIniFile;
using fuzz_support::Check;

namespace {

// The default glyphs and the 24 built-in aspects.
const foundation::GlyphSettings kGlyphs;
const EventTextSettings kText{kGlyphs, 24};

struct ReadEvent {
  EventRecord Event;
  double Weight = foundation::MissingValue;
  double OrbProp = foundation::MissingValue;
  double OrbShift = foundation::MissingValue;
  std::string Header;

  bool Read(const TSpecIniFile& ini, const std::string& section, int mode) {
    return ReadEventSection(Event, Weight, ini, section, Header, OrbProp, OrbShift, mode);
  }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The keys and values of a section, in order.
std::vector<std::string> SectionText(const TSpecIniFile& ini, const std::string& section) {
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  for (std::string& key : keys) key += "=" + ini.ReadString(section, key, "");
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 8000) return 0;
  const TSpecIniFile ini(fuzz_support::WriteFile("events.ini", fuzz_support::AsText(data, size)));
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  if (sections.size() > 8) sections.resize(8);

  fuzz_support::RemoveFile("back.ini");
  TSpecIniFile out(fuzz_support::Home() + "back.ini");
  for (const std::string& section : sections) {
    for (int mode = 0; mode <= 1; ++mode) {
      ReadEvent e;
      if (!e.Read(ini, section, mode)) continue;
      Check(e.Event._T < NumEventKinds, "an event of an unknown kind was read");
      EventText(e.Event, kText);
      EventText(e.Event, kText, false);

      WriteEventSection(e.Event, out, "Written", e.Weight, e.Header, e.OrbProp, e.OrbShift);
      ReadEvent back;
      Check(back.Read(out, "Written", 0), "a written event does not read back");
      // Reals are written with a fixed number of decimals (and -0 as 0), so the event read back
      // is compared through what it writes.
      WriteEventSection(back.Event, out, "Again", back.Weight, back.Header, back.OrbProp,
                        back.OrbShift);
      Check(SectionText(out, "Again") == SectionText(out, "Written"),
            "a written event reads back as another");
      std::string header = e.Header;  // a CR inside a value is stored as a blank
      for (char& c : header)
        if (c == '\r') c = ' ';
      Check(back.Header == header, "a written header reads back differently");
      Check(SameBits(back.Weight, e.Weight) && SameBits(back.OrbProp, e.OrbProp) &&
                SameBits(back.OrbShift, e.OrbShift),
            "a written weight or orb reads back differently");
    }
  }
  return 0;
}
