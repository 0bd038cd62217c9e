#pragma once
// Helpers of the work-column tests: a column from values, and the comparison of a column with
// expected values (missing values exactly, the others to 1e-12).

#include <gtest/gtest.h>

#include <vector>

#include "prices/work_column.h"

namespace prices_test {

inline prices::TTempArray Column(const std::vector<double>& Values) {
  prices::TTempArray c(static_cast<int32_t>(Values.size()));
  for (size_t k = 0; k < Values.size(); ++k) c[static_cast<int32_t>(k) + 1] = Values[k];
  return c;
}

inline void ExpectValues(const prices::TTempArray& C, const std::vector<double>& Expected) {
  ASSERT_EQ(C.Count(), static_cast<int32_t>(Expected.size()));
  for (int32_t i = 1; i <= C.Count(); ++i) {
    const double e = Expected[static_cast<size_t>(i - 1)];
    if (e == foundation::MissingValue)
      EXPECT_EQ(C[i], e) << "value " << i;
    else
      EXPECT_NEAR(C[i], e, 1e-12) << "value " << i;
  }
}

}  // namespace prices_test
