// The favourite charts: any file reads as a list (every record listed at most once, what does not
// read counted), a list not read completely is never rewritten, and an added favourite is found
// again in the file with the others, as is the list after a deletion.

#include <string>

#include "chartdata/chart_db_record.h"
#include "chartdata/favourite_charts.h"
#include "fuzz_support.h"

using fuzz_support::Check;
using namespace chartdata;

namespace {

ChartDbRecord Editing() {
  ChartDbRecord r;
  r.Name = "Added favourite";
  r.Year = 2001;
  r.Month = 2;
  r.Day = 3;
  r.LocalTime = 4.05;
  r.Zone = 1;
  r.Latitude = 55.45;
  r.Longitude = 37.35;
  return r;
}

// The listed records as the file stores them.
std::string Stored(const ChartDbContents& db) {
  std::string bytes;
  for (const ChartDbRecord& r : db.Records) bytes += DbRecordToPavRecord(r);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string bytes(fuzz_support::AsText(data, size));
  const std::string file = fuzz_support::WriteFile("Favirite.pav", bytes);
  foundation::Result<ChartDbContents> read = LoadFavouriteCharts(file);
  Check(read.ok(), "a favourites file that exists does not read");
  ChartDbContents db = *read;
  Check(static_cast<int>(db.Records.size()) + db.Unread + db.Deleted <=
            static_cast<int>(size / ChartDbRecordBytes) + (size % ChartDbRecordBytes ? 1 : 0),
        "more favourites listed than the file holds");
  for (const ChartDbRecord& r : db.Records)
    Check(r.Origin == 1 && r.State != DeletedRecordState, "a favourite is listed as another");

  const foundation::Outcome add = AddFavouriteChart(db, Editing());
  if (!read->Complete()) {
    Check(!add.ok(), "a favourites file not read completely was rewritten");
    Check(fuzz_support::ReadFile(file) == bytes, "a refused rewrite changed the file");
    return 0;
  }
  Check(add.ok(), "a favourite was not added");
  foundation::Result<ChartDbContents> again = LoadFavouriteCharts(file);
  Check(again.ok() && again->Complete(), "the favourites written do not read back completely");
  Check(again->Records.size() == read->Records.size() + 1, "the favourites read back as others");
  Check(Stored(*again) == Stored(db), "the favourites written read back as others");

  ChartDbContents after = *again;
  Check(static_cast<bool>(DeleteFavouriteChart(after, 0)), "a favourite was not deleted");
  foundation::Result<ChartDbContents> third = LoadFavouriteCharts(file);
  Check(third.ok() && Stored(*third) == Stored(after),
        "the favourites left after a deletion read back as others");
  return 0;
}
