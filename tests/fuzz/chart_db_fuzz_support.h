#pragma once
// What the harnesses of the chart database kinds check: the input read as a file of its kind
// lists each record at most once (what does not read is counted, never listed in its place), a
// file that did not read completely is never rewritten, and what is written of a complete file
// reads back completely as records that write the same bytes again.

#include <algorithm>
#include <string>
#include <string_view>

#include "chartdata/chart_db_file.h"
#include "fuzz_support.h"
#include "platform/codepage.h"

namespace fuzz_support {

// True when a written text file could be taken for UTF-8: its readers accept UTF-8, so such a
// file of the single-byte code pages reads back as other characters (the one ambiguity the text
// formats leave).
inline bool ReadsAsUtf8(std::string_view bytes) {
  return platform::IsValidUtf8(bytes) && std::any_of(bytes.begin(), bytes.end(), [](char c) {
           return static_cast<unsigned char>(c) >= 0x80;
         });
}

inline void CheckChartDbKind(std::string_view bytes, const std::string& extension,
                             const chartdata::ChartDbWriteOptions& options = {}) {
  using namespace chartdata;
  FuzzSetUp();
  const std::string path = WriteFile("in" + extension, bytes);
  TBDFileLoader loader;
  Check(OpenChartDb(loader, path, ChartDbKindOf(path)), "the input file does not open");
  const int count = ChartDbRecordCount(loader);
  CloseChartDb(loader);
  foundation::Result<ChartDbContents> read = ReadChartDbFile(path);
  Check(read.ok(), "the input file does not read");
  const ChartDbContents& db = *read;
  Check(static_cast<int>(db.Records.size()) + db.Unread + db.Deleted >= count,
        "fewer records were read or counted as unread or deleted than the file holds");
  for (const chartdata::ChartDbRecord& rec : db.Records)
    Check(rec.State != DeletedRecordState, "a record marked deleted is listed");
  if (ChartDbKindOf(path) != ChartDbDdd)
    Check(static_cast<int>(db.Records.size()) <= count, "more records listed than the file holds");

  ChartDbContents copy = db;
  const foundation::Outcome add = AddChartDbRecord(copy, ChartDbRecord(), options);
  if (!db.Complete() || ChartDbKindOf(path) == ChartDbFil) {
    Check(!add.ok(), "a file not read completely was rewritten");
    Check(ReadFile(path) == bytes, "a refused rewrite changed the file");
    return;
  }
  if (add.code() == ChartDbUnwritableCode) {
    Check(ReadFile(path) == bytes, "a refused rewrite changed the file");
    return;
  }
  Check(add.ok(), "a complete file was not rewritten");
  const std::string first = ReadFile(path);
  foundation::Result<ChartDbContents> again = ReadChartDbFile(path);
  Check(again.ok() && again->Complete(), "a written file does not read back completely");
  Check(again->Records.size() <= copy.Records.size(), "a written file reads back longer");
  const std::string second = Home() + "again" + extension;
  Check(WriteChartDbFile(again->Records, second, options).ok(), "a read file is not written");
  if (ChartDbKindOf(path) != ChartDbDdd || !ReadsAsUtf8(first))
    Check(ReadFile(second) == first, "a written file reads back as another");
}

}  // namespace fuzz_support
