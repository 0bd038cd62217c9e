#pragma once
// A text of at most N characters kept inside its record: the in-memory form of the short string
// fields of fixed records (chart place and name, note title ...). It holds UTF-8 without any heap
// storage, so records that contain it stay plain structs, copied whole by assignment.
// Assigning a longer text keeps its first N characters.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace foundation {

template <size_t N>
class ShortText {
 public:
  static constexpr size_t MaxChars = N;

  constexpr ShortText() = default;
  ShortText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
  ShortText(const char* text) { assign(text); }       // NOLINT
  ShortText(const std::string& text) { assign(text); }  // NOLINT

  ShortText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  ShortText& operator=(const char* text) { return *this = std::string_view(text); }
  ShortText& operator=(const std::string& text) { return *this = std::string_view(text); }

  void assign(std::string_view text) {
    const std::string_view kept = platform::Utf8Prefix(text, N);
    size_ = static_cast<uint16_t>(kept.size());
    if (size_ > 0) std::memmove(data_, kept.data(), size_);
  }
  void clear() { size_ = 0; }

  std::string_view view() const { return std::string_view(data_, size_); }
  std::string str() const { return std::string(data_, size_); }
  operator std::string_view() const { return view(); }  // NOLINT

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }  // bytes of the UTF-8 form
  size_t CharCount() const { return platform::Utf8CharCount(view()); }

  friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const char* b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const std::string& b) { return a.view() == b; }

 private:
  uint16_t size_ = 0;
  char data_[4 * N] = {};  // N characters of at most four UTF-8 bytes
};

}  // namespace foundation
