/*
 * Turns periodogram peaks into text entries holding a period and a grid index, and reads those
 * entries back. ExtractCycles scans the shown range and sends each accepted peak through PeakEntry
 * and CycleEntry to AddEntry; ExtractedCycleText and KeepStrongestCycles parse the text again. The
 * index is a position in the periodogram used for extraction, so ranking entries makes sense only
 * against that same grid.
 */
#include "spectrum/cycle_extraction.h"

#include <algorithm>
#include <cctype>

#include "foundation/bar_metric.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"
#include "spectrum/periodogram.h"

namespace spectrum {

using foundation::IsMissing;
using foundation::MissingValue;

namespace {

std::string Word(const std::string& S, int32_t N) {
  return foundation::ExtractWord(N, S, foundation::CharSet(" "));
}

}  // namespace

std::string CapitalPeriodText(double Days) {
  std::string s = foundation::PeriodToText(1, Days);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsPeak(const foundation::TCorvaDoubleList& A, int32_t B) {
  if (B < 3 || B + 3 >= A.Count()) return false;
  const auto a = [&](int32_t i) { return A.Get(i); };
  // A trough also gives a positive product, so a(B + 1) < a(B) decides that B is the higher point.
  // An equal pair anywhere in the seven values rejects the peak.
  return (a(B) - a(B - 1)) * (a(B) - a(B + 1)) > 0 && a(B + 1) < a(B) && a(B - 2) < a(B - 1) &&
         a(B - 3) < a(B - 2) && a(B + 2) < a(B + 1) && a(B + 3) < a(B + 2);
}

double ParabolicVertex(double PL, double PC, double AL, double AC, double AR) {
  // With PL 10, PC 11 and amplitudes 1, 3, 2 this is 10 + 3.5 / 3, about 11.17, shifted towards
  // the higher side. The divisor is 0 for three amplitudes on a line; a peak accepted by IsPeak
  // makes it negative.
  return PL - (PC - PL) * (2 * AC - 1.5 * AL - 0.5 * AR) / (AL + AR - 2 * AC);
}

double EntryUnitPeriod(const SpectrumAnalysis& Analysis, int32_t I) {
  const double p = Analysis.PeriodGrid.Get(I);
  return Analysis.Metric == MetricTime ? p / DayInCenturies : p;
}

std::string CycleEntry(double Period, int32_t Index) {
  std::string e = foundation::RealToStrFixed(20, 10, Period) + " " + std::to_string(Index);
  if (e.size() > 50) e.resize(50);
  return e;
}

std::string PeakEntry(const SpectrumAnalysis& Analysis, int32_t B) {
  const foundation::TCorvaDoubleList& A = Analysis.Periodogram;
  const double v = ParabolicVertex(EntryUnitPeriod(Analysis, B - 1), EntryUnitPeriod(Analysis, B),
                                   A.Get(B - 1), A.Get(B), A.Get(B + 1));
  return CycleEntry(v, B);
}

double EntryPeriod(const std::string& Entry) {
  double v = 0;
  return foundation::TextToReal(Word(Entry, 1), v) ? v : MissingValue;
}

int32_t EntryIndex(const std::string& Entry) {
  return foundation::StrToIntDef(Word(Entry, 2), -1);
}

bool AddEntry(std::vector<std::string>& Entries, const std::string& Entry) {
  // The whole text is compared, so extracting an unchanged peak again adds nothing, but a
  // different refined period at the same index makes a new entry.
  if (std::find(Entries.begin(), Entries.end(), Entry) != Entries.end()) return false;
  Entries.push_back(Entry);
  return true;
}

int32_t ExtractCycles(const SpectrumAnalysis& Analysis, std::vector<std::string>& Entries) {
  const foundation::TCorvaDoubleList& A = Analysis.Periodogram;
  if (A.Count() == 0 || Analysis.ViewLast - Analysis.ViewFirst <= 4) return 0;
  int32_t added = 0;
  // A view of 100..200 scans 96..196. Count - 4 keeps the three right neighbours inside the list
  // should the view run past it.
  const int32_t last = std::min(Analysis.ViewLast - 4, A.Count() - 4);
  for (int32_t b = std::max(3, Analysis.ViewFirst - 4); b <= last; ++b) {
    if (Analysis.ThresholdCurve.Get(b) > A.Get(b) || !IsPeak(A, b)) continue;
    if (AddEntry(Entries, PeakEntry(Analysis, b))) ++added;
  }
  return added;
}

int32_t NearestPeak(const foundation::TCorvaDoubleList& A, int32_t Q) {
  for (int32_t i = 0; i <= 100; ++i) {
    // The higher index is tried first and wins a tie. Q may lie outside the list, since IsPeak
    // rejects such indices.
    if (IsPeak(A, Q + i)) return Q + i;
    if (IsPeak(A, Q - i)) return Q - i;
  }
  return -1;
}

std::string ExtractedCycleText(const SpectrumAnalysis& Analysis, const std::string& Entry,
                               double Tick, const foundation::TMetric* Scale,
                               const foundation::GlyphSettings& Glyphs) {
  const double v = EntryPeriod(Entry);
  if (IsMissing(v)) return {};
  switch (Analysis.Metric) {
    case MetricTime:
      return CapitalPeriodText(v) + " REGULAR CYCLE " +
             Analysis.NearestAstroMark(v);
    case MetricPriceBars:
      return foundation::FormatFixed(v, 9, 4) + " BAR CYCLE";
    default:
      if (!Scale || IsMissing(Scale->UnitsPerBar)) return {};
      // Undoes the scaling of UpdatePeriodRange: with 2 units per bar and a tick of one day, 60
      // units become 30 bars and so 30 days.
      return foundation::MetricOptionsShortCaption(Scale->Options, Glyphs) + " " +
             CapitalPeriodText(v * Tick / (Scale->UnitsPerBar * DayInCenturies)) +
             " CYCLE";
  }
}

}  // namespace spectrum

namespace spectrum {

void KeepStrongestCycles(const foundation::TCorvaDoubleList& Periodogram, int32_t Count,
                         std::vector<std::string>& Entries) {
  if (Count < 0 || static_cast<size_t>(Count) >= Entries.size()) return;
  std::vector<size_t> order(Entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto amplitude = [&](size_t i) {
    const double a = Periodogram.Get(EntryIndex(Entries[i]));
    return IsMissing(a) ? -1e300 : a;
  };
  // Ranks indices, not the entries, so the kept ones can be copied in their old order. Amplitudes
  // 2, 5, 3 with Count 2 rank as 1, 2, 0 and keep entries 1 and 2; among equal amplitudes the
  // earlier entry wins.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return amplitude(a) > amplitude(b); });
  std::vector<bool> keep(Entries.size());
  for (int32_t k = 0; k < Count; ++k) keep[order[static_cast<size_t>(k)]] = true;
  std::vector<std::string> kept;
  for (size_t i = 0; i < Entries.size(); ++i)
    if (keep[i]) kept.push_back(std::move(Entries[i]));
  Entries = std::move(kept);
}

}  // namespace spectrum
