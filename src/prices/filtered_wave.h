#pragma once
// The filtered wave: the zigzag of one price column by a turning-point definition (kind 5), its
// last turning point, the interval of its last swings, the swings' proportions and average
// length, and the sub-kinds built on the line (detrended ramps, trend zones, trend phase). The
// index computation of kind 5 and the filtered-wave window share it.

#include <cstdint>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/missing_value.h"
#include "prices/index_definition.h"
#include "prices/work_column.h"

namespace prices {

class TTime_Set;

// The turning-point definition the program starts with: the high/low zigzag line of the close
// at 5 %, curvature 1.
IndexDefinition InitialZigzagDefinition();

// Line := the zigzag of Definition's turning-point fields over Series: the field ZzField, the
// high/low scheme ZzHighLow (with the series' Zigzag_Algorithm and LastSwingPercent),
// ZzSmoothPasses passes and ZzCriticalChange percent. Swings (when given) receives the swings
// the filter reports (the plain filter reports none).
void ComputeZigzagLine(const TTime_Set& Series, const IndexDefinition& Definition,
                       TTempArray& Line, foundation::TCorvaDoubleList* Swings);

// Line := the sub-kind SubKind (1..10) of the zigzag line whose turns are Marks
// (TTempArray::MarkTurns of the line): missing everywhere but on each swing from one turning
// bar to the next, which takes TTime_Set::SlopeValue of the swing (+1 at its end when it ends
// at a top, -1 when at a bottom). Other sub-kinds leave Line as it is.
void ApplyZigzagSubKind(const TTime_Set& Series, const std::vector<int8_t>& Marks,
                        int32_t SubKind, double Curvature, TTempArray& Line);

// The last turning point of a line: its bar, moment, line value and direction (+1 top, -1
// bottom); Time missing when the line has none.
struct LastTurningPoint {
  int32_t Bar = 0;
  double Time = foundation::MissingValue;
  double Value = foundation::MissingValue;
  int32_t Direction = 0;
};

// One computation of the filtered wave.
struct FilteredWaveResult {
  TTempArray Line;                      // the zigzag, or its sub-kind
  foundation::TCorvaDoubleList Swings;  // the swings' proportions and the two totals
  int32_t Turnings = 0;                 // tops and bottoms of the zigzag
  LastTurningPoint Last;
  // The last swings: from the fourth turning point counted back from the end (the first bar
  // when there are fewer) to the last bar.
  double LastSwingsStart = foundation::MissingValue;
  double LastSwingsEnd = foundation::MissingValue;
};

// The filtered wave of Definition over Series into Out (whose columns are reused).
void ComputeFilteredWave(const TTime_Set& Series, const IndexDefinition& Definition,
                         FilteredWaveResult& Out);

// The average length of the swings in days: the first total of Swings (their spans, Julian
// centuries) over the second (their number); missing when the first is missing or the second
// is not positive.
double AverageSwingDays(const foundation::TCorvaDoubleList& Swings);

}  // namespace prices
