#pragma once
// Settings of the turning-point filters of the work column (TTempArray::Zigzag and
// TTempArray::ZigzagSmoothed, prices/work_column.h). Both are trader options: the filtered-wave
// window and the turning-points analyzer set them, the trader options file stores them. They
// affect only the high/low scheme (ZigzagSmoothed).
//
// A bottom candidate b is a bar lower than its previous neighbour and not higher than its next
// one (neighbours: the nearest bars whose source value is present). It is confirmed at the
// first later local top whose swing beats the critical change, unless the series first falls
// below b or runs out of bars; tops mirror this. Bottoms and tops alternate; after the last
// confirmed point the line runs to the extreme of the rest of the series.

#include <cstdint>

namespace prices {

// 0: the swing is measured on the smoothed field; 1: on High and Low.
inline uint8_t Zigzag_Algorithm = 0;
// The share in percent of the critical change that the last, not yet confirmed swing needs.
inline int32_t LastSwingPercent = 50;

}  // namespace prices
