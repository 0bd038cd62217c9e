#pragma once
// The spectrum committee: several amplitude spectra (for example those of a series of training
// ends) overlaid on one logarithmic period axis, so that the cycles that stay strong whatever
// the training end are seen at once, with period marks and the marked period intervals that
// are the committee's result. Also what the analyzer hands it: the committee spectrum of its
// periodogram and the training ends of the "Many" run.
//
// Periods in days. Drawing goes to any painter (the committee's own window or another window's
// box), so the overlay and the period lines are public routines here.

#include <QPainter>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/pair_lists.h"
#include "foundation/screen_mapping.h"

namespace foundation {
class TMetric;
}

namespace spectrum {

class SpectrumAnalysis;

// One spectrum of the committee: (period in days, amplitude) pairs, its name and its check.
struct CommitteeSpectrum {
  std::string Name;
  foundation::TCorvaDoubleAndDoubleList Pairs;
  bool Checked = true;
};

// The palette of the spectra (Windows colour values): red, blue, lime, aqua, black, purple,
// olive, teal; spectrum i takes entry i mod 8.
inline constexpr std::array<int32_t, 8> CommitteePalette = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                            0x000000, 0x800080, 0x008080, 0x808000};

// Every valid amplitude a becomes a N / S (S the sum of the valid amplitudes, N the number of
// pairs, missing ones included); nothing when S is 0.
void NormaliseCommitteeSpectrum(foundation::TCorvaDoubleAndDoubleList& Pairs);

class SpectrumCommittee {
 public:
  std::vector<CommitteeSpectrum> Spectra;
  foundation::TCorvaDoubleList PeriodMarks;
  // The period range of every spectrum added so far; none (lowest above highest) at first.
  double FullMin = 1e10, FullMax = 0;
  double ViewMin = 1e10, ViewMax = 0;
  // The marked intervals [start, end] in days: the committee's result.
  foundation::TCorvaDoubleAndDoubleList Intervals;

  bool HasRange() const { return FullMin <= FullMax; }
  // Appends a normalised copy, widens the full range to every spectrum's periods and shows it.
  void AddSpectrum(const foundation::TCorvaDoubleAndDoubleList& Pairs, const std::string& Name);
  // Every spectrum and period mark gone; the ranges stay.
  void ClearSpectra();
  // Spectrum I gone (nothing for an index outside the list); the ranges stay.
  void DeleteSpectrum(int32_t I);
  // The view over the full range, when there is one.
  void ShowFullRange();
  enum class Zoom { Wider, Narrower, Longer, Shorter };
  // Both ends kept inside the full range; false (unchanged) when there is none or the low end
  // would pass the high end.
  bool ZoomView(Zoom Z);
  // A drag from pixel X0 to X1 over Left..Right: nothing when X0 = X1; else the periods at both
  // (kept inside the full range) become the view (Magnify) or a marked interval.
  bool Drag(int32_t Left, int32_t Right, int32_t X0, int32_t X1, bool Magnify);

  int32_t PeriodToPixel(int32_t Left, int32_t Right, double Period) const;
  // 0 on a floating-point fault.
  double PixelToPeriod(int32_t Left, int32_t Right, int32_t X) const;
};

// The chart rectangle of the overlay in Rect (5..95 % x 5..75 %).
foundation::ScreenRect CommitteeChartRect(const foundation::ScreenRect& Rect);
// The committee chart in Rect: white, the marked intervals in yellow, the checked spectra in
// their colours (pen Width, one more for the Selected one), the period axis and the period
// marks. Returns the chart rectangle.
foundation::ScreenRect DrawCommitteeOverlay(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                            const SpectrumCommittee& Committee, int32_t Width, int32_t Selected);
// Teal vertical lines over the chart of Rect, one per period inside the shown range: the
// periods another window (the interacting cycles, the neural net's spectrum) lays over the
// committee's overlay.
void DrawPeriodLines(QPainter& Canvas, const foundation::ScreenRect& Rect, const SpectrumCommittee& Committee,
                     const foundation::TCorvaDoubleList& Periods);

// The committee spectrum of the analyzer's periodogram: (period in days, amplitude) for each
// present value; for another metric only with its units per bar; none for price bars.
foundation::TCorvaDoubleAndDoubleList CommitteeSpectrumOf(const SpectrumAnalysis& Analysis, double Tick,
                                                          const foundation::TMetric* Scale);

// The "Many" run: N training ends from c = Last - SharePercent / 100 (Last - First) to LBC.
struct CommitteeRunPlan {
  double Start = 0;  // c
  std::vector<double> TrainingEnds;
  // The resolution in days that the completed run marks: (LBC - c) / (N 2 day).
  double ResolutionDays = 0;
};
CommitteeRunPlan PlanCommitteeRun(double FirstMoment, double LastMoment, double Lbc, int32_t N,
                                  int32_t SharePercent);

}  // namespace spectrum
