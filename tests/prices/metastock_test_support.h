#pragma once
// Hand-made MetaStock database files laid out byte by byte: MASTER, EMASTER and XMASTER
// records and data files of MBF fields in a chosen layout.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "prices/mbf_reals.h"
#include "support/test_support.h"

namespace prices_test {

struct MsSecurity {
  int File;              // F<File>.DAT / .MWD
  std::string Name, Symbol;
  char Periodicity = 'D';
  uint16_t Interval = 0;
  int Fields = 7;
  int32_t FirstDate = 0, LastDate = 0;  // YYYYMMDD
  uint8_t FieldBits = 0;                // XMASTER byte 70: 1 date, 2 High, 4 Low, 8 Close,
                                        // 16 Volume, 32 Open, 64 Open interest, 128 time
  std::string LongName = {};            // EMASTER's, when not the name itself
};

inline void PutText(std::string& r, size_t at, const std::string& text, size_t length, char pad) {
  std::string t = text.substr(0, length);
  t.resize(length, pad);
  r.replace(at, length, t);
}
inline void PutMbf(std::string& r, size_t at, double v) {
  prices::ToMbfSingle(v, reinterpret_cast<uint8_t*>(r.data()) + at);
}
inline void PutU16(std::string& r, size_t at, uint16_t v) {
  r[at] = static_cast<char>(v & 0xFF);
  r[at + 1] = static_cast<char>(v >> 8);
}
// (year - 1900) x 10000 + month x 100 + day of a YYYYMMDD number.
inline double ShortDate(int32_t d) { return d == 0 ? 0 : d - 19000000.0; }

inline std::string MasterFile(const std::vector<MsSecurity>& Securities) {
  std::string f(53, '\0');
  f[0] = static_cast<char>(Securities.size());
  for (const MsSecurity& s : Securities) {
    std::string r(53, '\0');
    r[0] = static_cast<char>(s.File);
    r[3] = static_cast<char>(4 * s.Fields);
    r[4] = static_cast<char>(s.Fields);
    PutText(r, 7, s.Name, 16, ' ');
    PutMbf(r, 25, ShortDate(s.FirstDate));
    PutMbf(r, 29, ShortDate(s.LastDate));
    r[33] = s.Periodicity;
    PutU16(r, 34, s.Interval);
    PutText(r, 36, s.Symbol, 14, ' ');
    f += r;
  }
  return f;
}

// Names beyond 16 characters go to the long name.
inline std::string EmasterFile(const std::vector<MsSecurity>& Securities) {
  std::string f(192, '\0');
  for (const MsSecurity& s : Securities) {
    std::string r(192, '\0');
    r[0] = '3', r[1] = '0';
    r[2] = static_cast<char>(s.File);
    r[6] = static_cast<char>(s.Fields);
    PutText(r, 11, s.Symbol, 14, '\0');
    PutText(r, 32, s.Name, 16, '\0');
    if (!s.LongName.empty())
      PutText(r, 139, s.LongName, 45, '\0');
    else if (s.Name.size() > 16)
      PutText(r, 139, s.Name, 45, '\0');
    r[60] = s.Periodicity;
    const float first = static_cast<float>(ShortDate(s.FirstDate));
    const float last = static_cast<float>(ShortDate(s.LastDate));
    std::memcpy(r.data() + 64, &first, 4);
    std::memcpy(r.data() + 72, &last, 4);
    f += r;
  }
  return f;
}

inline std::string XmasterFile(const std::vector<MsSecurity>& Securities) {
  std::string f(150, '\0');
  for (const MsSecurity& s : Securities) {
    std::string r(150, '\0');
    r[0] = 1;
    PutText(r, 1, s.Symbol, 15, '\0');
    PutText(r, 16, s.Name, 46, '\0');
    r[62] = s.Periodicity;
    PutU16(r, 63, s.Interval);
    PutU16(r, 65, static_cast<uint16_t>(s.File));
    r[70] = static_cast<char>(s.FieldBits);
    std::memcpy(r.data() + 108, &s.FirstDate, 4);
    std::memcpy(r.data() + 116, &s.LastDate, 4);
    f += r;
  }
  return f;
}

struct MsBar {
  int32_t Date;  // YYYYMMDD
  double Time;   // HHMMSS
  double O, H, L, C, V, OI;
};

// A data file whose records hold the fields of Layout in its order: D date, T time, O Open,
// H High, L Low, C Close, V Volume, I Open interest ("DOHLCVI" the common seven fields).
inline std::string MsDataFile(const std::string& Layout, const std::vector<MsBar>& Bars) {
  const size_t length = 4 * Layout.size();
  std::string f(length, '\0');
  PutU16(f, 2, static_cast<uint16_t>(Bars.size() + 1));
  for (const MsBar& b : Bars) {
    std::string r(length, '\0');
    for (size_t k = 0; k < Layout.size(); ++k) {
      double v = 0;
      switch (Layout[k]) {
        case 'D': v = ShortDate(b.Date); break;
        case 'T': v = b.Time; break;
        case 'O': v = b.O; break;
        case 'H': v = b.H; break;
        case 'L': v = b.L; break;
        case 'C': v = b.C; break;
        case 'V': v = b.V; break;
        case 'I': v = b.OI; break;
      }
      PutMbf(r, 4 * k, v);
    }
    f += r;
  }
  return f;
}

}  // namespace prices_test
