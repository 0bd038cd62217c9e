#include "events/evaluation_frame.h"

#include <algorithm>

#include "astro/aspects.h"
#include "events/orb_strength.h"

namespace events::evaluation {

using foundation::IsMissing;
using foundation::MissingValue;

Frame::Frame(const ScanMoment& Moment, const ScanSettings& Settings, bool Horary)
    : M(Moment), S(Settings), horary_(Horary) {}

const PositionRecord& Frame::Positions(int Sample) const {
  switch (Sample) {
    case Before: return M.Positions.Prev;
    case Now: return M.Positions.Cur;
    case After: return M.Positions.Next;
    default: return M.Positions.Next2;
  }
}

const foundation::ChartRecord& Frame::Chart(int Sample) const {
  switch (Sample) {
    case Before: return M.Charts.Chart1;
    case Now: return M.Charts.Chart2;
    case After: return M.Charts.Chart3;
    default: return M.Charts.Chart4;
  }
}

double Frame::Decode(PositionArray Q, int Slot, int Sample) const {
  if (horary_ && Q == ArrayGeoLon && Sample != Now) {
    const double now = Transit(ArrayGeoLon, Slot, Now);
    if (!IsMissing(now))
      return foundation::RealMod(
          360, now + (Sample - Now) * HoraryDailyMotion[Slot] * M.StepDays);
  }
  return RecordValue(Positions(Sample), Q, Slot);
}

double Frame::Transit(PositionArray Q, int Slot, int Sample) const {
  if (Q >= NumReal48Arrays) return RecordValue(Positions(Sample), Q, Slot);
  if (static_cast<unsigned>(Slot) >= foundation::NumObjectSlots) return MissingValue;
  uint64_t& have = have_[Q][Sample];
  const uint64_t bit = uint64_t{1} << Slot;
  double& v = value_[Q][Sample][Slot];
  if (!(have & bit)) {
    v = Decode(Q, Slot, Sample);
    have |= bit;
  }
  return v;
}

double Frame::Natal(PositionArray Q, int Slot, int Sample) const {
  if (horary_ && Q == ArrayGeoLon && Sample != Now) {
    const double now = ChartValue(M.Charts.Chart2, ArrayGeoLon, Slot);
    if (!IsMissing(now))
      return foundation::RealMod(
          360, now + (Sample - Now) * HoraryDailyMotion[Slot] * M.ChartStepDays);
  }
  return ChartValue(Chart(Sample), Q, Slot);
}

int Frame::AspectCount() const {
  return std::min(S.Aspects.MaxNumAspects & 0xFF, astro::MaxAspectEntries);
}

int Frame::FindAspect(int Aspect, double Lon1, double Lon2, double Orb) const {
  if (Aspect < 1 || Aspect > AspectCount() || Aspect == astro::AspectParallel ||
      Aspect == astro::AspectContraParallel)
    return 0;
  return astro::AspectHoldsOrb(S.Aspects.Angle(Aspect), Orb, Lon2, Lon1, S.Calc.DeclinationOrbis)
             ? Aspect
             : 0;
}

double Frame::AspectOffset(int Aspect, double Ref, double Lon) const {
  return foundation::AspectOffset(static_cast<uint8_t>(Aspect), S.Aspects.Angle(Aspect), Ref, Lon);
}

double Frame::Strength(double Orb, double X) const {
  const chartdata::OrbFigureRecord& o = S.OrbFigure;
  return OrbStrength(o.OrbFigureKind, Orb, 0, o.OrbFigureExpCoef, X, o.OrbFigureExpEqZero);
}

}  // namespace events::evaluation
