// The ini layer: any bytes read as a settings file, changed and written, must read back as the
// same lines; and any sequence of writes, deletions and erasures made through the interface
// must read back from the file as it stood in memory.

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/spec_ini_file.h"
#include "fuzz_support.h"
#include "platform/codepage.h"

using foundation::TSpecIniFile;
using fuzz_support::Check;

namespace {

bool SameReal(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// What (of Section, when given) with both lists when they differ.
void CheckSameLists(const std::vector<std::string>& a, const std::vector<std::string>& b,
                    std::string_view what, const std::string* section = nullptr) {
  if (a == b) return;
  std::string message(what);
  if (section) message += " in section \"" + fuzz_support::Escaped(*section) + "\"";
  for (const auto* list : {&a, &b}) {
    message += "\n--";
    for (const std::string& line : *list) message += "\n  " + fuzz_support::Escaped(line);
  }
  fuzz_support::Fail(message);
}

// Every line, every section's keys and every value of A are B's.
void ExpectSameContent(const TSpecIniFile& a, const TSpecIniFile& b) {
  std::vector<std::string> linesA, linesB;
  a.GetStrings(linesA);
  b.GetStrings(linesB);
  CheckSameLists(linesA, linesB, "the lines read back differ from the lines written");
  std::vector<std::string> sections;
  a.ReadSections(sections);
  for (const std::string& section : sections) {
    std::vector<std::string> keysA, keysB;
    a.ReadSection(section, keysA);
    b.ReadSection(section, keysB);
    CheckSameLists(keysA, keysB, "the keys read back differ", &section);
    for (const std::string& key : keysA)
      Check(a.ReadString(section, key, "\x01") == b.ReadString(section, key, "\x01"),
            "a value reads back differently");
  }
}

// The typed readers on every key, and their writers' promise to read back the same.
void TypedRoundTrips(const TSpecIniFile& in, TSpecIniFile& out) {
  std::vector<std::string> sections;
  in.ReadSections(sections);
  int n = 0;
  for (const std::string& section : sections) {
    std::vector<std::string> keys;
    in.ReadSection(section, keys);
    for (const std::string& key : keys) {
      if (++n > 64) return;
      double reals[8], defaults[8] = {};
      in.ReadReals(section, key, reals, defaults);
      int32_t ints[8], intDefaults[8] = {};
      in.ReadInts(section, key, ints, intDefaults);
      foundation::ObjectSet set;
      in.ReadSet(section, key, set, foundation::ObjectSet());
      std::vector<std::string> pieces;
      in.ReadStrings(section, key, '~', pieces);
      double x;
      in.ReadReal(section, key, x, 0.0);

      if (!out.WriteReals("T", "R", reals)) continue;
      double back[8];
      out.ReadReals("T", "R", back, defaults);
      for (int i = 0; i < 8; ++i)
        Check(SameReal(back[i], reals[i]), "WriteReals does not read back");
      out.WriteInts("T", "I", ints);
      int32_t intsBack[8];
      out.ReadInts("T", "I", intsBack, intDefaults);
      Check(std::memcmp(ints, intsBack, sizeof ints) == 0, "WriteInts does not read back");
      out.WriteSet("T", "S", set);
      foundation::ObjectSet setBack;
      out.ReadSet("T", "S", setBack, foundation::ObjectSet::Range(0, 5));
      Check(setBack == set, "WriteSet does not read back");
      if (std::isfinite(x)) {
        out.WriteReal("T", "X", x);
        double y;
        out.ReadReal("T", "X", y, -1.0);
        Check(y == x, "WriteReal does not read back");
      }
    }
  }
}

// Operations from the input on a new file: section, key, value texts (as the program holds
// them: UTF-8) and what to do with them.
void Operations(FuzzedDataProvider& p, const std::string& path) {
  fuzz_support::RemoveFile("ops.ini");
  {
    TSpecIniFile mem(path);
    for (int step = 0; step < 24 && p.remaining_bytes() > 0; ++step) {
      const int op = p.ConsumeIntegralInRange(0, 7);
      const std::string section = platform::DecodeFileText(p.ConsumeRandomLengthString(24));
      const std::string key = platform::DecodeFileText(p.ConsumeRandomLengthString(24));
      if (op <= 3) {
        const std::string value = platform::DecodeFileText(p.ConsumeRandomLengthString(300));
        if (mem.WriteString(section, key, value)) {
          std::string expected = value;
          for (char& c : expected)
            if (c == '\r' || c == '\n') c = ' ';
          Check(mem.ReadString(section, key, "\x01") == expected,
                "a written value reads differently");
        }
      } else if (op == 4) {
        mem.DeleteKey(section, key);
        Check(!mem.ValueExists(section, key), "a deleted key is still there");
      } else if (op == 5) {
        mem.EraseSection(section);
        Check(!mem.SectionExists(section), "an erased section is still there");
      } else if (op == 6) {
        const double x = p.ConsumeFloatingPoint<double>();
        if (std::isfinite(x) && mem.WriteReal(section, key, x)) {
          double y;
          mem.ReadReal(section, key, y, -1.0);
          Check(y == x, "WriteReal does not read back");
        }
      } else {
        std::vector<double> values(p.ConsumeIntegralInRange(0, 6));
        for (double& v : values) v = p.ConsumeFloatingPoint<double>();
        mem.WriteReals(section, key, values);
      }
    }
    // A refused name is reported once the other changes are written.
    const foundation::Outcome saved = mem.UpdateFile();
    Check(saved.ok() || saved.code() == foundation::IniKeyRefused,
          "the file could not be written");
    const TSpecIniFile back(path);
    ExpectSameContent(mem, back);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return -1;
  const std::string_view bytes = fuzz_support::AsText(data, size);

  // The bytes as a file: read, change, write, read again.
  const std::string path = fuzz_support::WriteFile("in.ini", bytes);
  {
    TSpecIniFile in(path);
    fuzz_support::RemoveFile("typed.ini");
    TSpecIniFile typed(fuzz_support::Home() + "typed.ini");
    TypedRoundTrips(in, typed);
    in.WriteString("Fuzz", "Changed", "1");
    Check(in.UpdateFile().ok(), "the file could not be written");
    const TSpecIniFile back(path);
    ExpectSameContent(in, back);
  }

  // The same bytes as operations.
  FuzzedDataProvider p(data, size);
  Operations(p, fuzz_support::Home() + "ops.ini");
  return 0;
}
