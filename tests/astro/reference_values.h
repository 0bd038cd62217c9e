#pragma once
// A table of worked values, each with the tolerance of its quoted digits.

#include <gtest/gtest.h>

#include <initializer_list>

namespace astro_test {

struct Expected {
  const char* what;
  double got;
  double want;
  double tolerance;
};

inline void ExpectAll(std::initializer_list<Expected> rows) {
  for (const Expected& r : rows) EXPECT_NEAR(r.got, r.want, r.tolerance) << r.what;
}

}  // namespace astro_test
