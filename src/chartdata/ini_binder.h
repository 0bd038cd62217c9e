#pragma once
// One description of a settings file's keys serves both its reader and its writer: each key is
// bound to the variable it stores, and the binder either reads the variable from the file (the
// value in memory, or a stated default, when the key is missing or does not read) or writes it.
// So a file's read and write orders can never drift apart.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "foundation/object_set.h"
#include "foundation/spec_ini_file.h"

namespace chartdata {

class IniBinder {
 public:
  enum class Mode { Read, Write };

  IniBinder(foundation::TSpecIniFile& ini, Mode mode) : ini_(ini), mode_(mode) {}

  bool Reading() const { return mode_ == Mode::Read; }
  bool Writing() const { return mode_ == Mode::Write; }
  foundation::TSpecIniFile& Ini() { return ini_; }
  // Writes the file when a write changed it: success when nothing needed writing or the write
  // succeeded, else the ini layer's failure (a refused key among them).
  foundation::Outcome Finish();

  void Bool(const std::string& section, const std::string& key, bool& v);
  // An integer kept in the width of T (8, 16 or 32 bits): a read value keeps its low bits.
  template <class T>
  void Integer(const std::string& section, const std::string& key, T& v,
               std::optional<int32_t> Default = {}) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
    if (Reading())
      v = static_cast<T>(ini_.ReadInteger(section, key, Default.value_or(static_cast<int32_t>(v))));
    else
      ini_.WriteInteger(section, key, static_cast<int32_t>(v));
  }
  // A single real in the fixed-point form.
  void Real(const std::string& section, const std::string& key, double& v,
            std::optional<double> Default = {});
  // A text; MaxChars > 0 cuts a read text to that many characters.
  void String(const std::string& section, const std::string& key, std::string& v,
              int MaxChars = 0, const std::optional<std::string>& Default = {});
  void Set(const std::string& section, const std::string& key, foundation::ObjectSet& v);
  // A comma list of bytes; a missing item keeps the value in memory.
  void Bytes(const std::string& section, const std::string& key, std::span<uint8_t> v);
  // A comma list of 16-bit values stored from signed 16-bit flags; a missing item keeps the flag.
  void Flags(const std::string& section, const std::string& key, std::span<int16_t> v);

 private:
  foundation::TSpecIniFile& ini_;
  Mode mode_;
};

}  // namespace chartdata
