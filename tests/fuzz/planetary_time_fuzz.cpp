// The planetary-time file. A whole file holds 85 tables of 800,045 bytes; the input describes a
// small one: byte 0 the number of tables (bit 0: 1 or 2) and of stored values (bits 1..3), or
// with bit 7 the rest of the input is the whole file as it stands; then per table its 45-byte
// header and the doubles that overwrite its first daily values (the others rise by one degree a
// day); then doubles asked for as moments.

#include <cstring>
#include <vector>

#include "astro/planetary_time.h"
#include "foundation/binary_io.h"
#include "fuzz_support.h"

using namespace astro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size < 1 || size > 4000) return 0;
  std::string file;
  std::vector<double> moments = {PlanetaryTimeT0 + 2.4 * PlanetaryTimeDay,
                                 PlanetaryTimeT0 + 77777.5 * PlanetaryTimeDay};
  if (data[0] & 0x80) {
    file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    const size_t tables = 1 + (data[0] & 1);
    const int stored = data[0] >> 1 & 7;
    size_t at = 1;
    std::vector<double> values(PlanetaryTimeDays);
    for (size_t t = 0; t < tables; ++t) {
      std::string header(PlanetaryTableHeaderBytes, '\0');
      const size_t n = std::min(header.size(), size - std::min(size, at));
      std::memcpy(header.data(), data + at, n);
      at += n;
      for (int k = 0; k < PlanetaryTimeDays; ++k) values[k] = k;
      for (int k = 0; k < stored && at + 8 <= size; ++k, at += 8)
        std::memcpy(&values[k], data + at, 8);
      file += header;
      foundation::BinaryWriter w;
      for (double v : values) w.WriteF64(v);
      file += w.bytes();
    }
    for (; at + 8 <= size && moments.size() < 12; at += 8) {
      double t;
      std::memcpy(&t, data + at, 8);
      moments.push_back(t);
    }
  }
  TPlanetary_T tables(fuzz_support::WriteFile("metrics.dat", file));
  if (!tables.Load()) return 0;
  for (int kind = 0; kind <= 1; ++kind)
    for (int a = 0; a < PlanetaryTimeBodies; ++a)
      for (int b = a; b < PlanetaryTimeBodies; ++b) {
        if (!tables.PairTable(a, b, kind)) continue;
        tables.PairStatisticsText(a, b, kind);
        tables.PairStatus(b, a, kind);
        for (double t : moments) tables.PairTime(a, b, kind, t);
      }
  return 0;
}
