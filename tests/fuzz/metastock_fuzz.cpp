// A MetaStock folder: byte 0 chooses the index written (0 MASTER, 1 EMASTER, 2 XMASTER) and,
// read as a field set, the fields of a data file read on its own; the rest is split between the
// index and the data file of every security. Listing reaches the last security in as many answers as the count
// says, and a security's load keeps fewer records than it read, each within its day.

#include <string>

#include <algorithm>

#include "foundation/binary_io.h"
#include "foundation/missing_value.h"
#include "fuzz_support.h"
#include "prices/metastock_library.h"

using namespace prices;
using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < 2 || size > 8000) return 0;
  const int kind = data[0] % 3;
  const std::string_view bytes = fuzz_support::AsText(data + 1, size - 1);
  const size_t half = bytes.size() / 2;
  const char* names[3] = {"MASTER", "EMASTER", "XMASTER"};
  for (const char* n : names) fuzz_support::RemoveFile(n);
  fuzz_support::WriteFile(names[kind], bytes.substr(0, half));
  const std::string_view dataFile = bytes.substr(half);

  MsflLibrary lib;
  lib.Initialize("MSFL ReadOnly", "fuzz", 6510);
  uint8_t folder = 0;
  Check(lib.OpenDirectory(fuzz_support::Home(), folder) == MsflOk, "an index did not open");
  int32_t count = 0;
  lib.GetSecurityCount(folder, count);
  MsflSecurity s;
  int32_t r = count > 0 ? lib.GetFirstSecurityInfo(folder, s) : MsflLastSecurity;
  int listed = 0;
  while (count > 0 && (r == MsflOk || r == MsflLastSecurity)) {
    ++listed;
    Check(listed <= count, "more securities than the count");
    MsflDateText(s.FirstDate);
    MsflTimeText(s.FirstTime);
    MsflPeriodicityText(s.Periodicity, s.Interval);
    if (listed <= 3) {
      for (const char* ext : {".DAT", ".MWD"})
        fuzz_support::WriteFile("F" + std::to_string(listed) + ext, dataFile);
      const MsflSecurityLoad load = ReadMsflSecurity(lib, s.Handle);
      Check(load.Kept.size() < static_cast<size_t>(std::max(load.Reads, 1)),
            "more records kept than read");
      for (const foundation::TSData& bar : load.Kept)
        Check(foundation::IsMissing(bar.Time) || (bar.Time >= 0 && bar.Time < 24),
              "a time of day outside the day");
    }
    if (r == MsflLastSecurity) break;
    r = lib.GetNextSecurityInfo(s.Handle, s);
  }
  Check(count == 0 || r == MsflLastSecurity, "the listing did not end on the last security");
  Check(listed == count, "fewer securities than the count");
  (void)ReadMsflDataFile(dataFile, static_cast<MsflFieldSet>(data[0]));
  lib.CloseDirectory(folder);
  lib.Shutdown();
  return 0;
}
