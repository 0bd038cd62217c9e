#pragma once
// TTrainingRegime: which bars a training run of a neural net draws from, stored inside every net
// file. Its stored form is 33 bytes: RegimeKind (byte), RegimeBars (int32), two reserved doubles,
// Smoothing (double), ErrorKind (int32). Net files of version "NN v6.0" hold the first 29 bytes
// and those of "NN v5.0" the first 21; reading such a file sets Smoothing to 6.0 (v5) and keeps
// ErrorKind.

#include <cstdint>

#include "foundation/binary_io.h"
#include "foundation/double_list.h"
#include "foundation/typed_lists.h"

class QPainter;

namespace foundation {
struct ScreenRect;
}

namespace neuralnet {

// The versions of the net file, by the text of its version block.
enum NetFileVersion : uint8_t { NetFileV5, NetFileV6, NetFileV7 };

inline constexpr size_t RegimeBytesV7 = 33;
inline constexpr size_t RegimeBytesV6 = 29;
inline constexpr size_t RegimeBytesV5 = 21;
// The bytes of the regime in a net file of Version.
size_t RegimeBytes(NetFileVersion Version);

// Regime kinds (the items of the regime choices).
enum RegimeKindCode : uint8_t {
  RegimeAllBars = 0,        // "All Price Bars"
  RegimeLastBars = 1,       // "Use Last %x Price Bars before LBC"
  RegimeLinearBars = 2,     // "Use Last %x Linear Distributed Price Bars before LBC"
  RegimeMultiframe = 3,     // "Multiframe Training"
  RegimeManual = 4,         // "Manually"
};

// Error kinds of the training step.
enum ErrorKindCode : int32_t {
  ErrorAbsolute = 0,    // "Minimize absolute Error": T - O
  ErrorInversions = 1,  // "Inversions Scheme": (T - 0.5)^2 - (O - 0.5)^2
};

class TTrainingRegime {
 public:
  uint8_t RegimeKind = RegimeLastBars;
  int32_t RegimeBars = 1000;
  double Reserved1 = 5.0;  // stored, read by nothing
  double Reserved2 = 2.2;
  // Per-bar weights of the manual kind: 0 de-emphasised, 1 regular, 2 emphasised.
  foundation::TCorvaIntegerList BarWeights;
  double Smoothing = 6.0;  // "Stock Market Memory" of multiframe training
  int32_t ErrorKind = ErrorAbsolute;

  // The stored fields of From (all but the per-bar weights).
  void AssignStored(const TTrainingRegime& From);

  // BarWeights := one weight 1 per moment of Times.
  void SetUniformWeights(const foundation::TCorvaDoubleList& Times);

  // The 33-byte form.
  void WriteToStream(foundation::BinaryWriter& Out) const;
  // The form of Version: the fields it lacks are set as described above. False, with the
  // regime unchanged, when the bytes run out.
  bool ReadFromStream(foundation::BinaryReader& In, NetFileVersion Version);

  // The small picture of the kind in a box of 49 x 24 pixels at Rect's top left.
  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) const;
};

}  // namespace neuralnet
