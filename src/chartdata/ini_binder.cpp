#include "chartdata/ini_binder.h"

#include <vector>

#include "foundation/text_toolbox.h"

namespace chartdata {

foundation::Outcome IniBinder::Finish() {
  return ini_.Modified() ? ini_.UpdateFile() : ini_.Refusal();
}

void IniBinder::Bool(const std::string& section, const std::string& key, bool& v) {
  if (Reading())
    v = ini_.ReadBool(section, key, v);
  else
    ini_.WriteBool(section, key, v);
}

void IniBinder::Real(const std::string& section, const std::string& key, double& v,
                     std::optional<double> Default) {
  if (Reading())
    ini_.ReadReal(section, key, v, Default.value_or(v));
  else
    ini_.WriteReal(section, key, v);
}

void IniBinder::String(const std::string& section, const std::string& key, std::string& v,
                       int MaxChars, const std::optional<std::string>& Default) {
  if (Writing()) {
    ini_.WriteString(section, key, v);
    return;
  }
  v = ini_.ReadString(section, key, Default.value_or(v));
  if (MaxChars > 0) v = foundation::CutToChars(v, MaxChars);
}

void IniBinder::Set(const std::string& section, const std::string& key, foundation::ObjectSet& v) {
  if (Reading()) {
    const foundation::ObjectSet current = v;
    ini_.ReadSet(section, key, v, current);
  } else {
    ini_.WriteSet(section, key, v);
  }
}

void IniBinder::Bytes(const std::string& section, const std::string& key, std::span<uint8_t> v) {
  if (Reading()) {
    const std::vector<uint8_t> current(v.begin(), v.end());
    ini_.ReadBytes(section, key, v, current);
  } else {
    ini_.WriteBytes(section, key, v);
  }
}

void IniBinder::Flags(const std::string& section, const std::string& key, std::span<int16_t> v) {
  std::vector<uint16_t> words(v.size());
  for (size_t i = 0; i < v.size(); ++i) words[i] = static_cast<uint16_t>(v[i]);
  if (Reading()) {
    const std::vector<uint16_t> current = words;
    ini_.ReadWords(section, key, words, current);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int16_t>(words[i]);
  } else {
    ini_.WriteWords(section, key, words);
  }
}

}  // namespace chartdata
