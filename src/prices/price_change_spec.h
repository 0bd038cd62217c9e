#pragma once
// The price-change condition: how a price quantity must move for a price event to hold, in
// points, in percent or into a grade (a quantile class) of the quantity's usual moves. The price
// events test it; the event records of the event engine carry it in their parameter block, so it
// is packed to its stored 17 bytes and a zero record is a points condition of 0.

#include <cstdint>

#include "foundation/object_set.h"

namespace prices {

enum PriceChangeType : uint8_t {
  PriceChangePoints = 0,
  PriceChangePercent = 1,
  PriceChangeGrade = 2,
  PriceChangeNotUsed = 3,
};

#pragma pack(push, 1)
struct PriceChangeSpec {
  uint8_t Type;        // a PriceChangeType
  double Value;        // points or percent: the threshold; positive up, zero or negative down
  int32_t GradeIndex;  // grade: the grade asked for, negative for a fall
  int32_t GradeCount;  // grade: the number of classes of rises (and of falls), 2..20
};
#pragma pack(pop)
static_assert(sizeof(PriceChangeSpec) == 17);

// A condition that is not used.
inline constexpr PriceChangeSpec UnusedPriceChange{PriceChangeNotUsed, 0, 1, 2};

// The membership of X in the class Lower..Upper: exp(-g^2) with
// g = ((X - mid) + Shift * half) * Sharpness / half, so 1 at its centre and e^-1 at its bounds
// (Shift 0, Sharpness 1); 1 for a class of no width or when the arithmetic fails.
double GradeMembership(double Lower, double Upper, double X, double Shift, double Sharpness);

// The bar quantities that take both signs; their changes read as positive or negative.
inline constexpr foundation::ObjectSet SignedBarQuantities =
    foundation::ObjectSet{8, 82} | foundation::ObjectSet::Range(15, 27) |
    foundation::ObjectSet::Range(37, 40) | foundation::ObjectSet::Range(45, 48) |
    foundation::ObjectSet::Range(57, 66) | foundation::ObjectSet::Range(69, 80);

}  // namespace prices
