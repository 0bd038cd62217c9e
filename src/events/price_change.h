#pragma once
// The price-change condition of the price events (kinds 34 and 35): how a price quantity
// must move, in points, in percent or into a grade of its usual moves. Its stored text, its
// display texts, its comparison, and the grade membership that the price tests give a hit.

#include <string>
#include <string_view>

#include "events/event_subrecords.h"
#include "foundation/object_set.h"
#include "prices/price_change_spec.h"

namespace events {

using prices::GradeMembership;
using prices::PriceChangeGrade;
using prices::PriceChangeNotUsed;
using prices::PriceChangePercent;
using prices::PriceChangePoints;
using prices::PriceChangeType;
using prices::SignedBarQuantities;

// True unless the condition is of type 3 (not used).
bool PriceChangeSpecUsed(const PriceChangeSpec& Spec);
// -1, 0 or +1: the sign of Value (points, percent) or of GradeIndex (grade); 0 for other types.
int PriceChangeDirection(const PriceChangeSpec& Spec);
// Equal types and, for points and percent, equal values; for grades equal index and count. Two
// conditions of the same other type (not used) are equal.
bool SamePriceChange(const PriceChangeSpec& A, const PriceChangeSpec& B);

// The stored text "Type;Value;GradeIndex;GradeCount".
std::string PriceChangeIniText(const PriceChangeSpec& Spec);
// Reads the stored text; a missing or unreadable word gives its default (type 0, value 1,
// index 1, count 2). A type outside 0..3 reads as 3 (not used).
PriceChangeSpec ParsePriceChangeIniText(std::string_view Text);

// The name of grade GradeIndex (its absolute value) among GradeCount grades: "No Changes" for
// grade 0, a percentage above 9 grades, the grade table for 2..9 grades. Grades beyond the table
// and counts below 2 give "".
std::string PriceChangeText(int32_t GradeCount, int32_t GradeIndex);
// The display text: the amount (" pt.", " %" or the grade in " GRADE(...)" for Mode 0, " (...)"
// for Mode 1) after the up or down word by the direction; "No Changes" without direction. A
// condition not in use gives "".
std::string PriceChangeSpecText(const PriceChangeSpec& Spec, std::string_view UpWord,
                                std::string_view DownWord, int Mode);

}  // namespace events
