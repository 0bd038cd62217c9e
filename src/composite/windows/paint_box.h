#pragma once
// The composite windows' boxes are the program's draw boxes.

#include "foundation/windows/draw_box.h"

namespace composite {

using PaintBox = foundation::DrawBox;

}  // namespace composite
