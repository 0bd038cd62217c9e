#include "models/standard_situations.h"

#include <cstddef>

#include "astro/aspects.h"
#include "events/event_kinds.h"

namespace models {

using events::EventRecord;
using foundation::ObjectSet;

namespace {

struct SignSituation {
  const char* Text;
  ObjectSet Signs;
  uint8_t Ingress;
};
const ObjectSet Fire{1, 5, 9}, Earth{2, 6, 10}, Air{3, 7, 11}, Water{4, 8, 12},
    Cardinal{1, 4, 7, 10}, Fixed{2, 5, 8, 11}, Mutable{3, 6, 9, 12};
const SignSituation SignSituations[] = {
    {"Планета в огненных знаках", Fire, 0},
    {"Планета в земных знаках", Earth, 0},
    {"Планета в воздушных знаках", Air, 0},
    {"Планета в водных знаках", Water, 0},
    {"Планета входит в огненный знак", Fire, 1},
    {"Планета входит в земной знак", Earth, 1},
    {"Планета входит в воздушный знак", Air, 1},
    {"Планета входит в водный знак", Water, 1},
    {"Планета в кардинальных знаках", Cardinal, 0},
    {"Планета в фиксированных знаках", Fixed, 0},
    {"Planets  are in Mutable Signs", Mutable, 0},
    {"Планета входит в кардинальный знак", Cardinal, 1},
    {"Планета входит в фиксированный знак", Fixed, 1},
    {"Планета входит в мутабельный знак", Mutable, 1},
};

struct MovingSituation {
  const char* Text;
  uint8_t Speed, Acceleration, Direction, Moment;
};
using events::Accelerate, events::SlowDown, events::MotionDirect, events::MotionRetrograde;
const MovingSituation MovingSituations[] = {
    {"Планета директна", 0, 0, MotionDirect, 0},
    {"Планета ретроградна", 0, 0, MotionRetrograde, 0},
    {"Планета изменяет направление движения", 0, 0, MotionDirect | MotionRetrograde, 1},
    {"Планета изменяет направление движения Dir->Retr", 0, 0, MotionRetrograde, 1},
    {"Планета изменяет направление движения Retr->Dir", 0, 0, MotionDirect, 1},
    {"Скорость планеты максимальна", 0, Accelerate | SlowDown, 0, 1},
};

struct AspectSituation {
  const char* Text;
  ObjectSet First, Aspects, Second;
  double Orb;
};
const AspectSituation Eclipses[] = {
    {"Солнечное затмение", ObjectSet{0}, ObjectSet{1}, ObjectSet{1}, 1.5},
    {"Лунное затмение", ObjectSet{0}, ObjectSet{5}, ObjectSet{1}, 1.5},
    {"Наложение планет на диск Солнца", ObjectSet{0}, ObjectSet{1}, ObjectSet::Range(2, 9), 0.5},
};
constexpr const char* DeclinationTexts[] = {"Parallel", "Contrparallel"};

}  // namespace

const std::vector<std::string>& StandardSituationTexts(int Page) {
  static const std::array<std::vector<std::string>, NumStandardSituationPages> texts = [] {
    std::array<std::vector<std::string>, NumStandardSituationPages> t;
    for (const auto& s : SignSituations) t[SituationSigns].push_back(s.Text);
    for (const auto& s : MovingSituations) t[SituationMoving].push_back(s.Text);
    for (const auto& s : Eclipses) t[SituationAspects].push_back(s.Text);
    for (const char* s : DeclinationTexts) t[SituationAspects].push_back(s);
    return t;
  }();
  static const std::vector<std::string> none;
  return Page >= 0 && Page < NumStandardSituationPages ? texts[static_cast<size_t>(Page)] : none;
}

bool ApplyStandardSituation(EventRecord& Event, int Page, int Line) {
  if (Line < 0 || Line >= static_cast<int>(StandardSituationTexts(Page).size())) return false;
  const auto line = static_cast<size_t>(Line);
  switch (Page) {
    case SituationSigns: {
      const SignSituation& s = SignSituations[line];
      Event.Zodiac.P2 = ObjectSet{};
      Event.Zodiac.P3 = s.Signs;
      Event._CM = s.Ingress;
      return true;
    }
    case SituationMoving: {
      const MovingSituation& s = MovingSituations[line];
      Event.DirectRetro.V2 = s.Speed;
      Event.DirectRetro.V3 = s.Acceleration;
      Event.DirectRetro.V4 = s.Direction;
      Event._CM = s.Moment;
      return true;
    }
    default: {
      auto& a = Event.Aspects;
      Event._T = events::KindAspects;
      if (line < std::size(Eclipses)) {
        const AspectSituation& s = Eclipses[line];
        a.A0 = a.A3 = events::ChartTransit;
        a.A1 = s.First;
        a.A2 = s.Aspects;
        a.A4 = s.Second;
        a.A5 = 0;
        a.A6 = s.Orb;
        a.V7 = events::CoordGeoSpheric;
        Event._CM = 0;
      } else {
        // Declination is known for the bodies up to the fifth extra one.
        const ObjectSet bodies = ObjectSet::Range(0, 14);
        a.A1 = a.A1 & bodies;
        a.A4 = a.A4 & bodies;
        a.A2 = line == std::size(Eclipses) ? ObjectSet{1} : ObjectSet{astro::AspectContraAntiscion};
        a.V7 = events::CoordDeclination;
        a.A9 = 1;
      }
      return true;
    }
  }
}

}  // namespace models
