#pragma once
// The ratio of one hypothesis drawn into a list line: a bar whose length and colour follow the
// ratio (ratio 2 fills the whole width, ratio 1 half of it), its deviation in percent with the
// hits, and two green lines at the edges of the chance band.

#include <cstdint>
#include <string>

#include "foundation/screen_mapping.h"

class QPainter;

namespace eventtests {

struct HypothesisRecord;

// The bar's fill and the text's colour (stored blue-green-red values), by the ratio; Selected
// takes the second column of colours.
struct RatioBarColours {
  int32_t Fill = 0;
  int32_t Text = 0;
};
RatioBarColours RatioBarColoursOf(double Ratio, bool Selected);

// "<RatioPercentText> (<Hits>)" cut to its first 12 characters.
std::string RatioBarText(const HypothesisRecord& Rec);

// Draws the record into Rect (Right and Bottom outside it): a white box with a black frame, the
// bar from Left + 1 between Top + 1 and Bottom - 1, the text centred in the chart font, and the
// band's lines.
void DrawRatioBar(QPainter& Canvas, const HypothesisRecord& Rec, const foundation::ScreenRect& Rect,
                  bool Selected);

}  // namespace eventtests
