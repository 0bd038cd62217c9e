#pragma once
// Cycles found in the periodogram: local maxima that rise strictly over three indices on each
// side and stand above the threshold curve, with their period refined between grid points by a
// parabola through the three amplitudes around the peak. An extracted cycle is kept as one text
// entry: the refined period right-aligned in 20 characters with 10 decimals, a blank and the
// periodogram index. Periods of the entries are in days (time), bars (price bars) or metric
// units (another metric).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/double_list.h"

namespace foundation {
class TMetric;
struct GlyphSettings;
}  // namespace foundation

namespace spectrum {

class SpectrumAnalysis;

// The values rise strictly over three indices towards B from each side (B - 3 .. B + 3 must lie
// in the list; false otherwise).
bool IsPeak(const foundation::TCorvaDoubleList& A, int32_t B);

// The abscissa of the vertex of the parabola through AL, AC, AR taken at equal spacing PC - PL
// from PL.
double ParabolicVertex(double PL, double PC, double AL, double AC, double AR);

// The period of grid index I in the unit of the entries.
double EntryUnitPeriod(const SpectrumAnalysis& Analysis, int32_t I);
// The entry of the refined peak at index B.
std::string PeakEntry(const SpectrumAnalysis& Analysis, int32_t B);
// The entry text of a period and an index, cut to 50 characters.
std::string CycleEntry(double Period, int32_t Index);
// The period and the index of an entry (the first and the second word); MissingValue and -1
// when they do not read.
double EntryPeriod(const std::string& Entry);
int32_t EntryIndex(const std::string& Entry);
// Entry appended to Entries unless an equal one is there; true when appended.
bool AddEntry(std::vector<std::string>& Entries, const std::string& Entry);

// "Extract": every peak of the shown range (from 4 indices left of it, never on its last 4 and
// never closer than 3 indices to either end) above the threshold, in index order. Nothing for an
// empty periodogram or a range of fewer than 6 indices. The number of entries added.
int32_t ExtractCycles(const SpectrumAnalysis& Analysis, std::vector<std::string>& Entries);
// The nearest peak to index Q, looked for at Q, Q+1, Q-1, ... up to 100 away, anywhere in
// 3..count-4 without the threshold; -1 when none.
int32_t NearestPeak(const foundation::TCorvaDoubleList& A, int32_t Q);

// PeriodToText (style 1) of a period in days, in capitals: how the cycle lists name a period.
std::string CapitalPeriodText(double Days);

// The line of the extracted list of an entry: by metric, the period text and what it is (the
// astronomical mark nearest to a time cycle).
std::string ExtractedCycleText(const SpectrumAnalysis& Analysis, const std::string& Entry,
                               double Tick, const foundation::TMetric* Scale,
                               const foundation::GlyphSettings& Glyphs);

}  // namespace spectrum

namespace spectrum {

// Entries keeps its Count strongest cycles (by the periodogram's amplitude at each entry's
// index), in their order; all of them when there are no more than Count.
void KeepStrongestCycles(const foundation::TCorvaDoubleList& Periodogram, int32_t Count,
                         std::vector<std::string>& Entries);

}  // namespace spectrum
