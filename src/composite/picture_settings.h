#pragma once
// The size and background of the pictures the composite windows save: program-wide for the
// run, set in the "Picture Attributes" dialog, not stored in a file.

#include <cstdint>

namespace composite {

struct PictureSettings {
  int32_t PictureWidth = 600;
  int32_t PictureHeight = 300;
  bool GradeBackground = true;  // the maker's banner with a graded background

  friend bool operator==(const PictureSettings&, const PictureSettings&) = default;
};

}  // namespace composite
