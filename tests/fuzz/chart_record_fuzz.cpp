// The stored chart header (387 bytes) and chart note (141 bytes): read from the input one after
// the other, their texts split into note lines, written and read again; what is written of a
// record reads back as a record that writes the same bytes.

#include <vector>

#include "foundation/binary_io.h"
#include "foundation/chart_record.h"
#include "foundation/program_files.h"
#include "fuzz_support.h"

using namespace foundation;
using fuzz_support::Check;

namespace {

template <class Record, class Read, class Write>
void ExpectStable(const Record& record, Read read, Write write) {
  BinaryWriter first;
  write(first, record);
  BinaryReader in(first.bytes());
  Record back;
  Check(read(in, back), "a written record does not read back");
  BinaryWriter second;
  write(second, back);
  Check(second.bytes() == first.bytes(), "a written record reads back as another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BinaryReader in(fuzz_support::AsText(data, size));
  ChartHeaderRecord header;
  if (ReadChartHeaderRecord(in, header))
    ExpectStable(header, ReadChartHeaderRecord, WriteChartHeaderRecord);
  NoteRecord note;
  if (ReadNoteRecord(in, note)) {
    ExpectStable(note, ReadNoteRecord, WriteNoteRecord);
    std::vector<std::string> lines;
    std::string name;
    NoteToLines(note, lines, name, 40);
    NoteRecord again;
    LinesToNote(lines, name, again);
  }
  return 0;
}
