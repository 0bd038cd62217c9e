#pragma once
// The stored binary forms of the program, in one place: a little-endian reader over a byte buffer
// that checks every read against the end of the buffer and every length byte against its field,
// a matching writer, the 6-byte real, Pascal short strings and the 26-byte ObjectSet.
//
// Records are read and written field by field through these, never by casting a struct.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "foundation/missing_value.h"

namespace foundation {

template <std::size_t Bytes>
struct ByteSet;
using ObjectSet = ByteSet<26>;

// The platform's 6-byte real as stored: byte 0 the exponent biased by 129 (0 means zero), bytes
// 1..5 the mantissa below an implied leading 1, least significant byte first, the sign in the top
// bit of byte 5. About 12 significant digits, magnitudes up to about 1.7e38.
struct Real48 {
  std::array<uint8_t, 6> Bytes{};
  friend bool operator==(const Real48&, const Real48&) = default;
};
static_assert(sizeof(Real48) == 6);

// The 6-byte form of x, rounded to the nearest. A value beyond the format's range (and NaN or an
// infinity) becomes MissingValue; magnitudes below its smallest normal value become 0.
Real48 DoubleToReal48(double x);

// The value of a 6-byte real (every 6-byte real has an exact double).
inline double Real48ToDouble(const Real48& r) {
  const uint8_t e = r.Bytes[0];
  if (e == 0) return 0.0;
  uint64_t mantissa = 0;  // 39 bits
  for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | r.Bytes[i];
  const bool negative = (mantissa >> 39) & 1;
  mantissa &= (uint64_t{1} << 39) - 1;
  // Exponent e - 129, 39 fraction bits; a double takes them as its top 39 of 52.
  const uint64_t bits = (uint64_t{negative} << 63) | (uint64_t(e - 129 + 1023) << 52) | (mantissa << 13);
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Reads little-endian values from a byte buffer. A read that would pass the end, or a field whose
// length byte exceeds its size, fails: it returns false, leaves the output unchanged and the
// position where it was, and marks the reader failed (ok() stays false from then on).
class BinaryReader {
 public:
  BinaryReader() = default;
  explicit BinaryReader(std::string_view bytes) : data_(bytes) {}
  explicit BinaryReader(std::span<const uint8_t> bytes)
      : data_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

  bool ok() const { return ok_; }
  size_t size() const { return data_.size(); }
  size_t position() const { return pos_; }
  size_t remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  // Moves to an absolute position (at most size()).
  bool Seek(size_t position);
  bool Skip(size_t count);

  bool ReadBytes(void* out, size_t count);
  // The next count bytes as they are.
  bool ReadBytes(std::string& out, size_t count);

  bool ReadU8(uint8_t& v) { return ReadScalar(v); }
  bool ReadI8(int8_t& v) { return ReadScalar(v); }
  bool ReadU16(uint16_t& v) { return ReadScalar(v); }
  bool ReadI16(int16_t& v) { return ReadScalar(v); }
  bool ReadU32(uint32_t& v) { return ReadScalar(v); }
  bool ReadI32(int32_t& v) { return ReadScalar(v); }
  bool ReadU64(uint64_t& v) { return ReadScalar(v); }
  bool ReadI64(int64_t& v) { return ReadScalar(v); }
  bool ReadF32(float& v) { return ReadScalar(v); }
  bool ReadF64(double& v) { return ReadScalar(v); }
  bool ReadBool(bool& v);  // one byte, non-zero is true

  bool ReadReal48(Real48& v);
  bool ReadReal48(double& v);  // converted

  // A Pascal short string of field_chars characters: a length byte (at most field_chars), then
  // field_chars bytes in Windows-1251; out gets the text as UTF-8. Consumes field_chars + 1 bytes.
  bool ReadShortString(std::string& out, size_t field_chars);
  // A zero-terminated Windows-1251 text in a field of field_bytes bytes; the terminator must lie
  // inside the field. out gets UTF-8. Consumes field_bytes bytes.
  bool ReadZeroTerminated(std::string& out, size_t field_bytes);

  // The 26 bytes of an ObjectSet.
  bool ReadObjectSet(ObjectSet& out);

  // Reads an array of values, all or nothing.
  template <typename T, size_t N>
  bool ReadArray(std::array<T, N>& out) {
    if (!Require(sizeof(T) * N)) return false;
    for (auto& v : out) ReadScalar(v);
    return true;
  }
  template <size_t N>
  bool ReadReal48Array(std::array<double, N>& out) {
    if (!Require(6 * N)) return false;
    for (auto& v : out) ReadReal48(v);
    return true;
  }

 private:
  bool Require(size_t count) {
    if (count > remaining()) {
      ok_ = false;
      return false;
    }
    return true;
  }
  template <typename T>
  bool ReadScalar(T& v) {
    if (!Require(sizeof(T))) return false;
    // The host is little-endian (x86-64, AArch64), as is every stored form.
    std::memcpy(&v, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }

  std::string_view data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Writes little-endian values into a growing byte string.
class BinaryWriter {
 public:
  const std::string& bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }
  size_t size() const { return bytes_.size(); }

  void WriteBytes(const void* data, size_t count) {
    bytes_.append(static_cast<const char*>(data), count);
  }
  void WriteBytes(std::string_view data) { bytes_.append(data); }
  void WriteZeros(size_t count) { bytes_.append(count, '\0'); }

  void WriteU8(uint8_t v) { WriteScalar(v); }
  void WriteI8(int8_t v) { WriteScalar(v); }
  void WriteU16(uint16_t v) { WriteScalar(v); }
  void WriteI16(int16_t v) { WriteScalar(v); }
  void WriteU32(uint32_t v) { WriteScalar(v); }
  void WriteI32(int32_t v) { WriteScalar(v); }
  void WriteU64(uint64_t v) { WriteScalar(v); }
  void WriteI64(int64_t v) { WriteScalar(v); }
  void WriteF32(float v) { WriteScalar(v); }
  void WriteF64(double v) { WriteScalar(v); }
  void WriteBool(bool v) { WriteU8(v ? 1 : 0); }

  void WriteReal48(const Real48& v) { WriteBytes(v.Bytes.data(), v.Bytes.size()); }
  void WriteReal48(double v) { WriteReal48(DoubleToReal48(v)); }

  // A Pascal short string of field_chars characters: text converted to Windows-1251 (characters
  // outside it become "?"), cut to field_chars (at most 255), a length byte, the bytes, zeros to
  // fill the field.
  void WriteShortString(std::string_view text, size_t field_chars);
  // A zero-terminated Windows-1251 text in a field of field_bytes bytes (cut to field_bytes - 1
  // characters, zeros after it).
  void WriteZeroTerminated(std::string_view text, size_t field_bytes);

  void WriteObjectSet(const ObjectSet& set);

  template <typename T, size_t N>
  void WriteArray(const std::array<T, N>& values) {
    for (const auto& v : values) WriteScalar(v);
  }
  template <size_t N>
  void WriteReal48Array(const std::array<double, N>& values) {
    for (double v : values) WriteReal48(v);
  }

 private:
  template <typename T>
  void WriteScalar(T v) {
    WriteBytes(&v, sizeof(T));
  }

  std::string bytes_;
};

}  // namespace foundation
