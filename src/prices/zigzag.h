#pragma once
// The turning-point filters of the work column (TTempArray::Zigzag and
// TTempArray::ZigzagSmoothed, prices/work_column.h). Their two trader options, Zigzag_Algorithm
// and LastSwingPercent, are fields of PriceSettings (prices/price_settings.h): the filtered-wave
// window and the turning-points analyzer set them, the trader options file stores them. They
// affect only the high/low scheme (ZigzagSmoothed).
//
// A bottom candidate b is a bar lower than its previous neighbour and not higher than its next
// one (neighbours: the nearest bars whose source value is present). It is confirmed at the
// first later local top whose swing beats the critical change, unless the series first falls
// below b or runs out of bars; tops mirror this. Bottoms and tops alternate; after the last
// confirmed point the line runs to the extreme of the rest of the series.

#include "prices/price_settings.h"
#include "prices/work_column.h"
