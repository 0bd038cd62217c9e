#include "events/evaluation_frame.h"

#include <algorithm>

#include "astro/aspects.h"
#include "events/orb_strength.h"

namespace events::evaluation {

using foundation::IsMissing;
using foundation::MissingValue;

Frame::Frame(const ScanMoment& Moment, const ScanSettings& Settings, bool Horary)
    : M(Moment),
      S(Settings),
      horary_(Horary),
      aspectCount_(std::min(Settings.Aspects.MaxNumAspects & 0xFF, astro::MaxAspectEntries)) {
  shared_ = Moment.Values && !Horary;
  values_ = shared_ ? Moment.Values : &own_.emplace();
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

double Frame::HoraryNatal(int Slot, int Sample) const {
  const double now = ChartValue(M.Charts.Chart2, ArrayGeoLon, Slot);
  if (IsMissing(now)) return ChartValue(Chart(Sample), ArrayGeoLon, Slot);
  return foundation::RealMod(360, now + (Sample - Now) * HoraryDailyMotion[Slot] * M.ChartStepDays);
}

double Frame::AspectOffset(int Aspect, double Ref, double Lon) const {
  return foundation::AspectOffset(static_cast<uint8_t>(Aspect), S.Aspects.Angle(Aspect), Ref, Lon);
}

double Frame::Strength(double Orb, double X) const {
  const chartdata::OrbFigureRecord& o = S.OrbFigure;
  return OrbStrength(o.OrbFigureKind, Orb, 0, o.OrbFigureExpCoef, X, o.OrbFigureExpEqZero);
}

}  // namespace events::evaluation
