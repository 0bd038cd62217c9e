// The stored event record (399 bytes) read field by field and its text built; what is written of
// it reads back as the same record.

#include "events/event_record.h"
#include "events/event_text.h"
#include "foundation/binary_io.h"
#include "foundation/glyphs.h"
#include "fuzz_support.h"

using namespace events;
using fuzz_support::Check;

namespace {

// The default glyphs and the 24 built-in aspects.
const foundation::GlyphSettings kGlyphs;
const EventTextSettings kText{kGlyphs, 24};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz_support::AsText(data, size);
  foundation::BinaryReader in(bytes);
  EventRecord e;
  if (!ReadEventRecord(in, e)) {
    Check(size < EventRecordBytes, "a whole record does not read");
    return 0;
  }
  EventText(e, kText);
  EventText(e, kText, false, "ORB");
  foundation::BinaryWriter out;
  WriteEventRecord(out, e);
  Check(out.size() == EventRecordBytes, "a record is written with another size");
  foundation::BinaryReader again(out.bytes());
  EventRecord back;
  Check(ReadEventRecord(again, back) && back == e, "a written record reads back as another");
  return 0;
}
