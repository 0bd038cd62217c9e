/*
 * Converts doubles to the 6-byte real and moves raw bytes, texts and object sets in and out of
 * byte buffers. The reading methods check the whole field with Require first and advance pos_
 * last, so a failed read leaves the position alone. Failure stays in ok_, which lets a caller read
 * a whole record and check once at the end. Field sizes count Windows-1251 bytes, not UTF-8 ones.
 */
#include "foundation/binary_io.h"

#include "foundation/object_set.h"
#include "platform/codepage.h"

namespace foundation {

Real48 DoubleToReal48(double x) {
  Real48 r;
  if (x == 0.0) return r;
  // The recursion ends only if MissingValue is itself finite and within the 6-byte range.
  if (!std::isfinite(x)) return DoubleToReal48(MissingValue);
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const bool negative = bits >> 63;
  int exponent = static_cast<int>((bits >> 52) & 0x7FF);  // biased by 1023
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0) return r;  // subnormal doubles lie far below the 6-byte range
  // Round the 52 fraction bits to 39, to nearest with ties to even.
  const uint64_t dropped = fraction & ((uint64_t{1} << 13) - 1);
  uint64_t mantissa = fraction >> 13;
  const uint64_t half = uint64_t{1} << 12;
  if (dropped > half || (dropped == half && (mantissa & 1))) {
    ++mantissa;
    // A mantissa of all ones rounds up to 2^39, which is the next power of two with a zero
    // fraction.
    if (mantissa >> 39) {  // carried into the implied bit
      mantissa = 0;
      ++exponent;
    }
  }
  // Rebiased after rounding, since a carry can push the exponent out of range. For 1.0 the biased
  // 1023 gives 129, so the bytes are 129 and five zeros.
  const int e = exponent - 1023 + 129;
  if (e > 255) return DoubleToReal48(MissingValue);
  if (e < 1) return r;
  r.Bytes[0] = static_cast<uint8_t>(e);
  // Bit 39 becomes the top bit of byte 5, as the loop stores the low byte first.
  mantissa |= uint64_t{negative} << 39;
  for (int i = 1; i <= 5; ++i) {
    r.Bytes[i] = static_cast<uint8_t>(mantissa & 0xFF);
    mantissa >>= 8;
  }
  return r;
}

bool BinaryReader::Seek(size_t position) {
  if (position > data_.size()) {
    ok_ = false;
    return false;
  }
  pos_ = position;
  return true;
}

bool BinaryReader::Skip(size_t count) {
  if (!Require(count)) return false;
  pos_ += count;
  return true;
}

bool BinaryReader::ReadBytes(void* out, size_t count) {
  if (!Require(count)) return false;
  // An empty reader may hold a null pointer, which memcpy must not get even for zero bytes.
  if (count > 0) std::memcpy(out, data_.data() + pos_, count);
  pos_ += count;
  return true;
}

bool BinaryReader::ReadBytes(std::string& out, size_t count) {
  if (!Require(count)) return false;
  out.assign(data_.data() + pos_, count);
  pos_ += count;
  return true;
}

bool BinaryReader::ReadBool(bool& v) {
  uint8_t b;
  if (!ReadU8(b)) return false;
  v = b != 0;
  return true;
}

bool BinaryReader::ReadReal48(Real48& v) { return ReadBytes(v.Bytes.data(), v.Bytes.size()); }

bool BinaryReader::ReadReal48(double& v) {
  Real48 r;
  if (!ReadReal48(r)) return false;
  v = Real48ToDouble(r);
  return true;
}

bool BinaryReader::ReadShortString(std::string& out, size_t field_chars) {
  if (!Require(field_chars + 1)) return false;
  const auto length = static_cast<uint8_t>(data_[pos_]);
  // Checked before pos_ moves, so a bad length consumes nothing.
  if (length > field_chars) {
    ok_ = false;
    return false;
  }
  out = platform::Cp1251ToUtf8(data_.substr(pos_ + 1, length));
  pos_ += field_chars + 1;
  return true;
}

bool BinaryReader::ReadZeroTerminated(std::string& out, size_t field_bytes) {
  if (!Require(field_bytes)) return false;
  const std::string_view field = data_.substr(pos_, field_bytes);
  const size_t end = field.find('\0');
  if (end == std::string_view::npos) {
    ok_ = false;
    return false;
  }
  out = platform::Cp1251ToUtf8(field.substr(0, end));
  pos_ += field_bytes;
  return true;
}

bool BinaryReader::ReadObjectSet(ObjectSet& out) { return ReadBytes(out.Bits.data(), out.Bits.size()); }

void BinaryWriter::WriteShortString(std::string_view text, size_t field_chars) {
  std::string bytes = platform::Utf8ToCp1251(text);
  // Cut after the conversion, when one byte is one character; cutting UTF-8 could split a
  // character.
  if (bytes.size() > field_chars) bytes.resize(field_chars);
  if (bytes.size() > 255) bytes.resize(255);  // all a length byte can say
  WriteU8(static_cast<uint8_t>(bytes.size()));
  WriteBytes(bytes);
  WriteZeros(field_chars - bytes.size());
}

void BinaryWriter::WriteZeroTerminated(std::string_view text, size_t field_bytes) {
  if (field_bytes == 0) return;
  std::string bytes = platform::Utf8ToCp1251(text);
  // A zero inside the text would end it early on reading; keep what a reader would see.
  bytes.resize(std::min(bytes.find('\0'), std::min(bytes.size(), field_bytes - 1)));
  WriteBytes(bytes);
  // Writes at least one zero: "abcdef" in a field of 5 becomes "abcd" and a terminator.
  WriteZeros(field_bytes - bytes.size());
}

void BinaryWriter::WriteObjectSet(const ObjectSet& set) { WriteBytes(set.Bits.data(), set.Bits.size()); }

}  // namespace foundation
