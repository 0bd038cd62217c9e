#include "prices/standard_ratios.h"

#include <charconv>
#include <cstdio>

#include "foundation/spec_ini_file.h"

namespace prices {

namespace {

constexpr const char* kSection = "FIB";

std::string Key(char kind, int32_t slot) { return kind + std::to_string(slot); }

// A stored value: fixed-point, "," accepted as the decimal point; Default when unreadable.
double ParseValue(std::string text, double Default) {
  for (char& c : text)
    if (c == ',') c = '.';
  double v = Default;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && ptr == end && !text.empty() ? v : Default;
}

}  // namespace

StandardRatioRecord::StandardRatioRecord() {
  const double builtIn[] = {0.382, 0.5, 0.618, 1, 1.618, 2, 2.618, 3, 4.236};
  for (size_t k = 0; k < std::size(builtIn); ++k) Slots[k] = {builtIn[k], true};
}

std::vector<double> StandardRatioRecord::Marks() const {
  std::vector<double> marks;
  for (const StandardRatioSlot& s : Slots)
    if (s.Shown && s.Value != EmptyRatioSlot) {
      marks.push_back(s.Value);
      marks.push_back(-s.Value);
    }
  return marks;
}

int32_t StandardRatioRecord::Add(double Value) {
  for (int32_t k = 0; k < StandardRatioSlotCount; ++k) {
    StandardRatioSlot& s = Slots[static_cast<size_t>(k)];
    if (s.Value == EmptyRatioSlot) {
      s = {Value, true};
      return k;
    }
  }
  return -1;
}

void StandardRatioRecord::Delete(int32_t Slot) {
  if (Slot >= 0 && Slot < StandardRatioSlotCount) Slots[static_cast<size_t>(Slot)] = {};
}

std::string StandardRatioText(double Value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%6.4f", Value);
  std::string s;
  for (const char* p = buffer; *p; ++p)
    if (*p != ' ') s += *p;
  return s;
}

void LoadStandardRatios(const std::string& FileName, StandardRatioRecord& Table) {
  const foundation::IniFile ini(FileName);
  if (!ini.SectionExists(kSection)) return;
  for (int32_t k = 0; k < StandardRatioSlotCount; ++k) {
    StandardRatioSlot& s = Table.Slots[static_cast<size_t>(k)];
    s.Value = ParseValue(ini.ReadString(kSection, Key('V', k), ""), EmptyRatioSlot);
    s.Shown = ini.ReadInteger(kSection, Key('B', k), 0) != 0;
  }
}

foundation::Outcome SaveStandardRatios(const std::string& FileName,
                                       const StandardRatioRecord& Table) {
  foundation::IniFile ini(FileName);
  for (int32_t k = 0; k < StandardRatioSlotCount; ++k) {
    const StandardRatioSlot& s = Table.Slots[static_cast<size_t>(k)];
    char value[64];
    std::snprintf(value, sizeof value, "%.10f", s.Value);
    ini.WriteString(kSection, Key('V', k), value);
    ini.WriteString(kSection, Key('B', k), s.Shown ? "1" : "0");
  }
  return ini.UpdateFile();
}

}  // namespace prices
