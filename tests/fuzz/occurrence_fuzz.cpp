// Compact occurrence records (186 bytes each, as the event searches keep and store them): two
// records from the input compared, hashed, expanded into events and listed with their dates.
// Equal records must hash alike, whichever comes first. (A record holding NaN in a compared
// real differs even from itself.)

#include <cstring>

#include "events/event_occurrence.h"
#include "events/event_text.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "events/occurrence_list.h"
#include "fuzz_support.h"

using namespace events;
using fuzz_support::Check;

namespace {

// The default glyphs and the 24 built-in aspects.
const foundation::GlyphSettings kGlyphs;
const EventTextSettings kText{kGlyphs, 24};

// The record from 186 bytes. Its flags hold 0 or 1, as in every record the program builds (the
// searches make occurrences from events read field by field).
EventOccurrence FromBytes(const uint8_t* bytes) {
  EventOccurrence occ;
  std::memcpy(&occ, bytes, EventOccurrenceBytes);
  const auto flag = [](bool& field) {
    uint8_t b;
    std::memcpy(&b, &field, 1);
    b = b != 0;
    std::memcpy(&field, &b, 1);
  };
  flag(occ.Aspects.A55);
  flag(occ.PricePatterns.PRICE8);
  return occ;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < EventOccurrenceBytes) return 0;
  const EventOccurrence a = FromBytes(data);
  EventOccurrence b =
      FromBytes(data + (size >= 2 * EventOccurrenceBytes ? EventOccurrenceBytes : 0));
  if (size < 2 * EventOccurrenceBytes) b.Hit ^= data[size - 1] & 1;

  Check(SameOccurrence(a, b) == SameOccurrence(b, a), "comparing two records depends on the order");
  if (SameOccurrence(a, b))
    Check(OccurrenceHash(a) == OccurrenceHash(b), "equal records hash apart");

  EventRecord ea = DefaultEventRecord(a.Kind, kGlyphs);
  EventRecord eb = DefaultEventRecord(b.Kind, kGlyphs);
  CompactToEvent(a, ea);
  CompactToEvent(b, eb);
  SameEvent(ea, eb);
  EventText(ea, kText);
  EventText(eb, kText, false);

  TSingleEventsList list;
  list.Add(a);
  list.AddUnique(b);
  list.Add(b);
  list.SortByTime();
  list.SortPasses(2);
  std::vector<std::string> lines;
  list.ToStrings(lines, true, kText);
  list.ToDatedStrings(lines, data[0] % 13, 0, kText, foundation::DateOptions{});
  return 0;
}
