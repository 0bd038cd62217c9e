/*
 * Sets up the chart table and moves note and chart header records between memory and their stored
 * bytes. Each reader mirrors its writer field by field, so the order and the size limits in a pair
 * must change together. A reader works on local variables and assigns the caller's record only
 * after the last field has been read.
 */
#include "foundation/chart_record.h"

#include "foundation/binary_io.h"

namespace foundation {

void InitChartTable(ChartTableArray& ChartTable) {
  for (ChartRecord& chart : ChartTable) chart = ChartRecord{};
  ChartTable[ChartNatal].Name = "No Name 1";
  ChartTable[ChartSecond].Name = "No Name 2";
  ChartTable[ChartEvent].Name = "Event-1";
}

bool ReadNoteRecord(BinaryReader& in, NoteRecord& note) {
  std::string title;
  std::string text;
  const size_t start = in.position();
  if (!in.ReadShortString(title, 70) || !in.ReadZeroTerminated(text, 70)) {
    // Fields read before the failure have moved the position, so it goes back to the start of the
    // record.
    in.Seek(start);
    return false;
  }
  note.Title = title;
  note.Text = text;
  return true;
}

void WriteNoteRecord(BinaryWriter& out, const NoteRecord& note) {
  out.WriteShortString(note.Title, 70);
  out.WriteZeroTerminated(note.Text, 70);
}

bool ReadChartHeaderRecord(BinaryReader& in, ChartHeaderRecord& rec) {
  ChartHeaderRecord r;
  std::string place;
  std::string name;
  const size_t start = in.position();
  // The chain stops at the first field that fails. The fields take 12 + 16 + 79 + 24 + 256 = 387
  // bytes, each short string being its length byte plus its full capacity.
  const bool ok = in.ReadI32(r.Year) && in.ReadI32(r.Month) && in.ReadI32(r.Day) &&
                  in.ReadF64(r.LocalTime) && in.ReadF64(r.Zone) && in.ReadShortString(place, 78) &&
                  in.ReadF64(r.Latitude) && in.ReadF64(r.Longitude) && in.ReadF64(r.Height) &&
                  in.ReadShortString(name, 255);
  if (!ok) {
    in.Seek(start);
    return false;
  }
  r.Place = place;
  r.Name = name;
  rec = r;
  return true;
}

void WriteChartHeaderRecord(BinaryWriter& out, const ChartHeaderRecord& rec) {
  out.WriteI32(rec.Year);
  out.WriteI32(rec.Month);
  out.WriteI32(rec.Day);
  out.WriteF64(rec.LocalTime);
  out.WriteF64(rec.Zone);
  out.WriteShortString(rec.Place, 78);
  out.WriteF64(rec.Latitude);
  out.WriteF64(rec.Longitude);
  out.WriteF64(rec.Height);
  out.WriteShortString(rec.Name, 255);
}

}  // namespace foundation
