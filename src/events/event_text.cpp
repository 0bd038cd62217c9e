/*
 * Turns an event record into a one-line description. EventText uses the event's kind as an index
 * into kKindTexts and calls the chosen TextWriter method, which reads the parameters of that kind
 * and joins text fragments. The writer carries the caller's settings, so sets, longitudes and
 * filters use the same glyph choice throughout. An unknown kind gives an empty text, as do some
 * kinds whose needed sets are empty. The result is cut to the length limit at the very end.
 */
#include "events/event_text.h"

#include <array>
#include <iterator>
#include <cmath>

#include "events/event_kinds.h"
#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"
#include "foundation/bit_sets.h"
#include "foundation/chart_accessors.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/text_toolbox.h"
#include "prices/bar_quantities.h"

namespace events {

namespace {

using foundation::ObjectSetToText;

// A table entry, or "" for an index outside the table.
template <size_t N>
std::string Entry(const std::array<const char*, N>& table, int i) {
  return (i >= 0 && static_cast<size_t>(i) < N) ? table[i] : "";
}

// Chart 0 adds no word. Any code other than 0 and 1 falls outside the table and also gives an
// empty text.
constexpr std::array<const char*, 2> kChartPrefix = {"", "TRANS"};
// Indexed by coordinate code. Most texts leave code 0 unsaid by testing for it first, so GEO
// appears only where Coord is called without that test, as in AngleFunctionText.
constexpr std::array<const char*, 11> kCoordinateNames = {
    "GEO",       "R ASC", "HELIO",   "SPHERIC", "GEO LAT", "DECLIN",
    "HELIO LAT", "PHASE", "MUNDANE", "ILLUM",   "SIDERIAL"};
constexpr std::array<const char*, 4> kDignityNames = {"IN DIGNITY", "IN EXALTATION", "IN DETREMENT",
                                                      "IN FALL"};
// Entry 0 is a filler that lets the phases 1 to 8 index the table directly.
constexpr std::array<const char*, 9> kMoonPhaseNames = {"",
                                                        "NEW MOON",
                                                        "WAXING CRESCENT MOON",
                                                        "FIRST QUARTER MOON",
                                                        "WAXING GIBBOUS MOON",
                                                        "FULL MOON",
                                                        "WANNING GIBBOUS MOON",
                                                        "LAST QUARTER MOON",
                                                        "WANING CRESCENT MOON"};
// The ruler of each weekday 1 (Monday) .. 7 (Sunday).
constexpr std::array<uint8_t, 8> kDayRulers = {0, 1, 4, 2, 5, 3, 6, 0};
// The blank first entry keeps pattern numbers 1 to 10 equal to their positions.
constexpr std::array<const char*, 11> kPatternNames = {
    "",          "GRAND TRINE",    "GRAND SQUARE",      "MYSTIC RECTANGLE",
    "KITE",      "T SQUARE",       "THE FINGER OF GOD", "120-60-180",
    "60-60-120", "GRAND QUINTILE", "GRAND SEXTILE"};

// The texts of the kinds with the glyphs and aspect count they are written with.
class TextWriter {
 public:
  explicit TextWriter(const EventTextSettings& Settings) : settings_(Settings) {}

  std::string Glyph(uint8_t c) { return foundation::GlyphText(c); }

  // The kind argument chooses whether the numbers are named as objects, aspects, signs or houses;
  // the four helpers below differ only in that.
  std::string SetText(const ObjectSet& s, int kind) const {
    return ObjectSetToText(s, kind, settings_.Glyphs, settings_.AspectCount);
  }
  std::string Objects(const ObjectSet& s) const { return SetText(s, foundation::SetOfObjects); }
  std::string Aspects(const ObjectSet& s) const { return SetText(s, foundation::SetOfAspects); }
  std::string Signs(const ObjectSet& s) const { return SetText(s, foundation::SetOfSigns); }
  std::string Houses(const ObjectSet& s) const { return SetText(s, foundation::SetOfHouses); }
  // A single number goes through the set route as a set of one, so it is written just as it would
  // be in a list.
  std::string One(int n) { return Objects(ObjectSet{n}); }
  std::string OneHouse(int n) { return Houses(ObjectSet{n}); }

  std::string Angle(double x) { return foundation::AngleToText(1, x); }
  std::string Lon(double x) const { return foundation::LongitudeToText(1, x, settings_.Glyphs); }
  // Changes only a to z and leaves other bytes alone.
  std::string Upper(std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  }
  std::string Period(double days) { return Upper(foundation::PeriodToText(1, days)); }
  // Adds no space after the word, unlike TransWord, so callers place their own spacing.
  std::string Prefix(int chart) { return Entry(kChartPrefix, chart); }
  std::string Coord(int code) { return Entry(kCoordinateNames, code); }
  std::string Dignity(int d) { return Entry(kDignityNames, d); }
  // "TRANS " before a transit object of the reception kinds.
  std::string TransWord(int chart) { return chart == ChartTransit ? "TRANS " : ""; }

  // A _CM of 0 gets the holding mark and any other value the exact mark.
  std::string Mark(uint8_t cm) { return Glyph(cm == 0 ? MarkHolds : MarkExact); }
  std::string Exact() { return Glyph(MarkExact) + "!"; }
  std::string Orb(std::string_view label, double x) {
    return "  " + std::string(label) + " " + Angle(x);
  }
  // The filter's text, or "" when the filter is not in use.
  std::string Status(const PlanetStatusFilter& f) {
    return PlanetStatusInUse(f) ? PlanetStatusText(f, settings_.Glyphs) : "";
  }
  // " (status) " after an object list whose filter is in use.
  std::string StatusAfter(const PlanetStatusFilter& f) {
    return PlanetStatusInUse(f) ? " (" + PlanetStatusText(f, settings_.Glyphs) + ") " : "";
  }
  // The up and down words come from the caller, since price texts use words in one kind and glyphs
  // in another. The percent sign is taken out of the finished text.
  std::string Change(const PriceChangeSpec& spec, std::string_view up, std::string_view down,
                     int mode) {
    return foundation::DelChar(PriceChangeSpecText(spec, up, down, mode), '%');
  }
  std::string Number(int64_t n) { return std::to_string(n); }
  // Lists are built by adding a comma after each item, and this removes the last one. A text that
  // is empty or ends otherwise is left alone.
  void DropLastComma(std::string& s) {
    if (!s.empty() && s.back() == ',') s.pop_back();
  }

  // Needs objects and at least one place, signs or houses. Houses count only with a P5 of 0 or 1,
  // so with another P5 and no signs the text is empty.
  std::string ZodiacText(const EventRecord& e) {
    const auto& p = e.Zodiac;
    if (p.P1.IsEmpty()) return "";
    std::string signs, houses;
    if (!p.P3.IsEmpty()) signs = "(" + Signs(p.P3) + ")";
    if (!p.P2.IsEmpty()) {
      if (p.P5 == 0)
        houses = "(" + Houses(p.P2) + ")";
      else if (p.P5 == 1)
        houses = "(" + Houses(p.P2) + " " + "TRANS" + ")";
    }
    std::string where;
    // With both places present they are joined by OR; otherwise the one that is filled stands
    // alone.
    if (!signs.empty() && !houses.empty())
      where = signs + " OR " + houses;
    else
      where = signs.empty() ? houses : signs;
    if (where.empty()) return "";
    std::string t = Prefix(p.P0) + " (" + Objects(p.P1) + ")" + Mark(e._CM) + where;
    if (p.P4 != 0) t += "  " + Coord(p.P4);
    if (p.P6 == 1) t += " FIRST";
    if (p.P6 == 2) t += " LAST";
    return t;
  }

  std::string DirectRetroText(const EventRecord& e) {
    const auto& p = e.DirectRetro;
    if (p.V1.IsEmpty()) return "";
    std::string speed;
    // A mask of 7 writes nothing about speed. Any other mask is listed in brackets, so the slow
    // and fast bits together give "(SLOW,FAST)".
    if (p.V2 != 7) {
      if (p.V2 & SpeedStationary) speed += "STATIONARY,";
      if (p.V2 & SpeedSlow) speed += "SLOW,";
      if (p.V2 & SpeedFast) speed += "FAST,";
      DropLastComma(speed);
      speed = "(" + speed + ")";
    }
    std::string glyphs;
    // Both bits set (3) says nothing special and is left out, except when _CM is 1, where the
    // glyphs are always written.
    if (!(p.V3 == 3 && e._CM != 1)) {
      if (p.V3 & Accelerate) glyphs += Glyph(MarkApplying);
      if (p.V3 & SlowDown) glyphs += Glyph(MarkSeparating);
      glyphs = "(" + glyphs + ")";
    }
    std::string motion;
    if (!(p.V4 == 3 && e._CM != 1)) {
      // Both motions give "D,#". Direct alone first gives "D,", and DropLastComma then leaves "D".
      if (p.V4 & MotionDirect) motion += "D,";
      if (p.V4 & MotionRetrograde) motion += "#";
      DropLastComma(motion);
      motion = "(" + motion + ")";
    }
    std::string t = Prefix(p.V0) + " (" + Objects(p.V1) + ") ";
    if (e._CM == 1) t += Glyph(MarkExact);
    t += speed + glyphs + motion;
    if (p.V5 != 0) t += "  " + Coord(p.V5);
    return t;
  }

  std::string AspectsText(const EventRecord& e, bool showOrb, std::string_view label) {
    const auto& p = e.Aspects;
    const std::string x = Objects(p.A1) + StatusAfter(p.A11);
    const std::string y = Objects(p.A4) + StatusAfter(p.A44);
    const std::string aspects = Aspects(p.A2);
    // An aspect needs two sides and at least one aspect; without them there is no text, not even
    // empty brackets.
    if (x.empty() || aspects.empty() || y.empty()) return "";
    std::string t = Prefix(p.A0) + "(" + x + ") (" + aspects + ") " + Prefix(p.A3) + "(" + y + ")";
    // With a _CM of 1 the exact mark takes the place of the direction words, whatever A5 holds.
    // With a _CM of 0, an A5 of 0 or 3 singles out no direction and writes nothing.
    if ((p.A5 != 0 && p.A5 != 3) || e._CM != 0) {
      if (e._CM == 1) {
        t += Exact();
      } else {
        if (p.A5 & Applying) t += " APPLY";
        if (p.A5 & Separating) t += " SEPARATE";
      }
    }
    if (p.V7 != 0) t += "  " + Coord(p.V7);
    // The orb appears only for a _CM of 0 and only when the caller asks for it.
    if (e._CM == 0 && showOrb) t += Orb(label, p.A6);
    if (p.A8 == 1) t += " FRONT";
    if (p.A8 == 2) t += " BACK";
    // Harmonic 1 is the plain case and stays unsaid; an A9 of 5 adds " H5".
    if (p.A9 != 1) t += " H" + Number(p.A9);
    if (p.A55) t += " HORARY";
    return t;
  }

  // Has no test for empty sets, unlike AspectsText, so an unfinished event still gives a text with
  // gaps in its brackets.
  std::string MiddlePointsText(const EventRecord& e, bool showOrb, std::string_view label) {
    const auto& p = e.MiddlePoints;
    std::string t = Prefix(p.M0) + "(" + Objects(p.M1) + " / " + Objects(p.M2) + ") " +
                    Aspects(p.M3) + " " + Prefix(p.M4) + "(" + Objects(p.M5) + ")";
    if (p.M7 != 0) t += " " + Coord(p.M7) + " ";
    if (e._CM == 1) t += Exact();
    if (e._CM == 0 && showOrb) t += Orb(label, p.M6);
    if (p.M8 != 1) t += " H" + Number(p.M8);
    return t;
  }

  std::string PositionText(const EventRecord& e) {
    const auto& p = e.Position;
    // Signs are named for coordinate codes 0, 1, 2 and 7 only; with code 4, GEO LAT, they are left
    // out. AngleDifferenceText makes the same choice between a longitude and a plain angle, so the
    // two tests should stay alike.
    const std::string signs = (p.C3 < 3 || p.C3 == 7) ? Signs(p.C2) : "";
    // A _CM of 0 writes the range from C4 to C5; otherwise C4 alone is the value and C5 is not
    // used.
    const std::string range = e._CM == 0 ? "( " + Angle(p.C4) + ".." + Angle(p.C5) + ") " + signs
                                         : Angle(p.C4) + " " + signs;
    std::string t = Prefix(p.C0) + "(" + Objects(p.C1) + ") " + Mark(e._CM) + " " + range + " ";
    if (p.C3 != 0) t += "  " + Coord(p.C3);
    return t;
  }

  std::string SpeedText(const EventRecord& e) {
    const auto& p = e.Speed;
    std::string t = Prefix(p.V1) + "(" + Objects(p.V2) + ") V ";
    // As in PositionText, the second limit is written only for a _CM of 0.
    if (e._CM == 0)
      t += Angle(p.V4) + ".." + Angle(p.V5);
    else
      t += Glyph(MarkExact) + " " + Angle(p.V4);
    if (p.V3 != 0) t += "  " + Coord(p.V3);
    // Uses the signs of DirectRetroText, "#" for 0 and "D" for 1. Any other value leaves the
    // direction of motion unsaid.
    if (p.V6 == 0) t += "#";
    if (p.V6 == 1) t += "D";
    return t;
  }

  std::string SpeedDifferenceText(const EventRecord& e) {
    const auto& p = e.SpeedDifference;
    // The first term is a single object and the second a set, both under the one chart prefix at
    // the start.
    std::string t = Prefix(p.D1) + "  V (" + One(p.D2) + ") - " + "V (" + Objects(p.D3) + ") ";
    if (e._CM == 0)
      t += Angle(p.D5) + ".." + Angle(p.D6);
    else
      t += Glyph(MarkExact) + " " + Angle(p.D5);
    if (p.D4 != 0) t += "  " + Coord(p.D4);
    // A D7 other than 0 or 1 adds no glyph.
    if (p.D7 == 0) t += Glyph(MarkTowards);
    if (p.D7 == 1) t += Glyph(MarkFrom);
    return t;
  }

  std::string PlanetaryPhaseText(const EventRecord& e) {
    const auto& p = e.PlanetaryPhase;
    std::string t = Prefix(p.F1) + " ";
    // Only the Moon has named phases; for other objects the phase numbers are listed, followed by
    // the object.
    if (p.F0 == foundation::SlotMoon) {
      // The two short forms need exactly 1 to 4 or exactly 5 to 8. A set such as {1, 2, 3} falls
      // through to the loop and lists its three phase names.
      if (p.F2 == ObjectSet::Range(1, 4)) {
        t += " MOON INCREASING LIGHT";
      } else if (p.F2 == ObjectSet::Range(5, 8)) {
        t += " MOON DECREASING LIGHT";
      } else {
        for (int phase = 1; phase <= 8; ++phase)
          if (p.F2.Contains(phase)) t += " " + Entry(kMoonPhaseNames, phase);
      }
    } else {
      for (int phase = 1; phase <= 8; ++phase)
        if (p.F2.Contains(phase)) t += " " + Number(phase);
      t += " " + One(p.F0) + " PHASE ";
    }
    // All three thirds together are no restriction and are not written. An empty set also writes
    // nothing, because the list stays empty; {1, 3} gives two items joined by a comma.
    if (!(p.F3 == ObjectSet::Range(1, 3))) {
      std::string thirds;
      for (int n = 1; n <= 3; ++n) {
        if (!p.F3.Contains(n)) continue;
        if (!thirds.empty()) thirds += ",";
        thirds += Number(n) + Upper(foundation::OrdinalSuffix(n)) + " THIRD";
      }
      if (!thirds.empty()) t += " (" + thirds + ")";
    }
    return t;
  }

  std::string AngleDifferenceText(const EventRecord& e, std::string_view label) {
    const auto& p = e.AngleDifference;
    std::string t;
    // Writes a position instead of an angle between two sides when both sides name the same chart
    // and the same objects, or when AN61 is 1. A nonzero AN61 then selects the form with a slash
    // between the two sides; with 0 only the AN3 and AN4 side is named.
    if ((p.AN2 == p.AN4 && p.AN1 == p.AN3) || p.AN61 == 1) {
      if (p.AN61 != 0)
        t = Prefix(p.AN3) + Objects(p.AN4) + " / " + Prefix(p.AN1) + Objects(p.AN2) + " POSITION ";
      else
        t = Prefix(p.AN3) + " POSITION " + Objects(p.AN4) + " ";
      t += (p.AN7 < 3 || p.AN7 == 7) ? Lon(p.AN5) : Angle(p.AN5);
    } else {
      // Only this form needs both sets; the position forms above are written even when a set is
      // empty.
      if (p.AN4.IsEmpty() || p.AN2.IsEmpty()) return "";
      t = Prefix(p.AN3) + "(" + Objects(p.AN4) + ") " + "-" + Angle(p.AN5) + "-" + " " +
          Prefix(p.AN1) + "(" + Objects(p.AN2) + ")";
    }
    if (p.AN7 != 0) t += " " + Coord(p.AN7);
    if (e._CM == 1) t += " " + Exact();
    if (e._CM == 0) {
      t += Orb(label, p.AN6);  // shown whatever ShowOrb says
      // A value of 3 is excluded here, so at most one of the two glyphs can apply.
      if (p.AN8 != 0 && p.AN8 != 3) {
        if (p.AN8 & Applying)
          t += Glyph(MarkApplying);
        else if (p.AN8 & Separating)
          t += Glyph(MarkSeparating);
      }
    }
    return t;
  }

  std::string OrbitText(const EventRecord& e) {
    const auto& p = e.Orbit;
    // Every entry but the first begins with a space, so the loop can join them without a
    // separator: {0, 2} gives "PERIHELION ASC.NODE".
    static constexpr std::array<const char*, 6> kPoints = {"PERIHELION", " APHELION", " ASC.NODE",
                                                           " DSC.NODE",  " PERIGEE",  " APOGEE"};
    std::string points;
    for (int i = 0; i < 6; ++i)
      if (p.O3.Contains(i)) points += kPoints[i];
    const std::string objects = Objects(p.O2);
    // Returns no text unless there is both an object and a point.
    if (objects.empty() || points.empty()) return "";
    return Prefix(p.O1) + "(" + objects + ")  " + points;
  }

  std::string PatternsText(const EventRecord& e) {
    const auto& p = e.Patterns;
    std::string patterns;
    // The limits match the pattern check used when an event section is read, and each name brings
    // its own leading space.
    for (int n = 1; n <= 10; ++n)
      if (p.F5.Contains(n)) patterns += " " + Entry(kPatternNames, n);
    // The filter belongs to the first object set only and stands directly after it.
    std::string t = Prefix(p.F1) + " " + Objects(p.F2) + StatusAfter(p.F2A) + " " + patterns + " " +
                    Prefix(p.F3) + " " + Objects(p.F4);
    if (p.F7 == 1) t += " HELIO";
    return t;
  }

  std::string BackFrontText(const EventRecord& e) {
    const auto& p = e.BackFront;
    // An LR5 of 0 means front and every other value back, so there is no unsaid case.
    return Prefix(p.LR1) + " (" + Objects(p.LR2) + ") " + (p.LR5 == 0 ? "FRONT" : "BACK") + " " +
           Prefix(p.LR3) + " " + One(p.LR4);
  }

  std::string BetweenText(const EventRecord& e) {
    const auto& p = e.Between;
    // One chart prefix, from BT3, covers both bounding objects.
    return Prefix(p.BT1) + " (" + Objects(p.BT2) + ") BETWEEN " + Prefix(p.BT3) + " " +
           One(p.BT4) + "," + One(p.BT5);
  }

  std::string TowardsFromText(const EventRecord& e) {
    const auto& p = e.TowardsFrom;
    std::string t = Prefix(p.CT1) + " (" + Objects(p.CT2) + ") " +
                    Glyph(p.CT5 == 0 ? MarkTowards : MarkFrom) + " " + Prefix(p.CT3) + " " +
                    One(p.CT4) + " TO " + Angle(p.CT6);
    // CT0 has codes of its own and must not be passed to Coord: here 2 is PHASE, while Coord would
    // give HELIO for 2.
    if (p.CT0 == 1) t += " HELIO";
    if (p.CT0 == 2) t += " PHASE";
    if (p.CT0 == 3) t += " IN MUNDO";
    return t;
  }

  std::string CalendarText(const EventRecord& e) {
    const auto& p = e.Calendar;
    std::string t;
    // DAY1 decides which of the three sets is used, and the other two are ignored even when
    // filled. An unknown DAY1 returns before the exact mark could be added.
    switch (p.DAY1) {
      case 0:
        t = "DAY OF WEEK: ";
        // A weekday is shown as its ruling object, not as a number: day 1 gives object 1 and day 7
        // gives object 0.
        for (int day = 1; day <= 7; ++day)
          if (p.DAY2.Contains(day)) t += One(kDayRulers[day]);
        break;
      case 1:
        t = "DAY OF MONTH: ";
        for (int day = 1; day <= 31; ++day)
          if (p.DAY3.Contains(day)) t += Number(day) + "  ";
        break;
      case 2:
        t = "MONTH OF YEAR: ";
        for (int month = 1; month <= 12; ++month)
          if (p.DAY4.Contains(month)) t += Upper(foundation::MonthShortName(month)) + " ";
        break;
      default: return "";
    }
    if (e._CM == 1) t += Exact();
    return t;
  }

  std::string VoidOfCourseText(const EventRecord& e) {
    return Prefix(e.VoidOfCourse.VC0) + " VOID OF COURSE MOON";
  }

  std::string PictureText(const EventRecord& e) {
    const auto& p = e.PictureAspect;
    // Joins up to four terms, each a coefficient paired with its object; PictureTermText decides
    // how a pair is written.
    std::string t = PictureTermText(p.PT4, One(p.PT1)) + PictureTermText(p.PT5, One(p.PT2)) +
                    PictureTermText(p.PT6, One(p.PT3)) + PictureTermText(p.PT65, One(p.PT35));
    if (p.PT100 != 0) t += " +" + Angle(p.PT100) + " ";
    std::string t1, t2;
    // The value says which side carries the transit word: 0 the left, 1 the right, 2 both. Any
    // other value marks neither.
    switch (p.PT9) {
      case 0: t1 = "TRANS"; break;
      case 1: t2 = "TRANS"; break;
      case 2: t1 = t2 = "TRANS"; break;
      default: break;
    }
    t += " " + t1 + " " + Aspects(p.PT7) + " " + Objects(p.PT8) + " " + t2;
    if (e._CM == 1) t += Exact();
    // The harmonic is written number first here, "5H", where AspectsText writes "H5".
    if (p.PT11 != 1) t += " " + Number(p.PT11) + "H";
    if (p.PT12 != 0) t += " " + Coord(p.PT12) + " ";
    return t;
  }

  std::string FirstPlanetBeforeText(const EventRecord& e) {
    const auto& p = e.FirstPlanetBefore;
    // FPB3 is named before FPB2, the reverse of their numbering, and both share the chart in FPB1.
    return TransWord(p.FPB1) + One(p.FPB3) + " FIRST BEFORE " + TransWord(p.FPB1) + One(p.FPB2);
  }

  std::string InterceptionText(const EventRecord& e) {
    const auto& p = e.Interception;
    // IPL4 chooses between an intercepted object and intercepted houses. Each form has its own
    // chart field, IPL1 for the object and IPL3 for the houses.
    if (p.IPL4 == 0) return TransWord(p.IPL1) + One(p.IPL2) + " INTERCEPTED";
    if (p.IPL4 == 1)
      return std::string(p.IPL3 == 1 ? " TRANS" : "") + " HOUSE" + "  " + Houses(p.IPL5) +
             " INTERCEPTED";
    return "";
  }

  std::string ZodiacReceptionText(const EventRecord& e) {
    const auto& p = e.ZodiacReception;
    // Both objects of the reception share one chart, so the same word stands before each.
    return TransWord(p.ZR1) + One(p.ZR2) + " ZOD RECEPTION " + TransWord(p.ZR1) + One(p.ZR3);
  }

  std::string HouseReceptionText(const EventRecord& e) {
    const auto& p = e.HouseReception;
    // Like the zodiac reception, but the two numbers are houses and so go through OneHouse.
    return TransWord(p.HR1) + OneHouse(p.HR2) + " RECEPTION " + TransWord(p.HR1) + OneHouse(p.HR3);
  }

  std::string RuleStatusText(const EventRecord& e) {
    const auto& p = e.RuleStatus;
    std::string t = TransWord(p.RS1) + " RULE OF " + OneHouse(p.RS2) + " ";
    // RS3 selects what is said about the rule of house RS2, and only the fields of that case are
    // read. Cases 4 and 5 share the dignity in RS10, and an unknown value leaves just the opening
    // words.
    switch (p.RS3) {
      case 0: t += "IN " + Signs(p.RS4); break;
      case 1: t += "IN " + Houses(p.RS5) + " "; break;
      case 2:
        if (p.RS6 == 0) t += " DIRECT";
        if (p.RS6 == 1) t += " RETROGRADE";
        break;
      case 3: t += " " + Aspects(p.RS8) + " RULE OF " + OneHouse(p.RS7); break;
      case 4: t += " ZOD POSITION  " + Dignity(p.RS10); break;
      case 5: t += " HOUSE POSITION " + Dignity(p.RS10); break;
      case 6: t += " INTERCEPTED"; break;
      default: break;
    }
    if (p.RS1A == 1) t += " (USE TRANS HOUSE)";
    return t;
  }

  // A fixed text that reads nothing from the record; the parameter is there so the method fits the
  // Plain adapter.
  std::string TermText(const EventRecord&) { return "TERM"; }

  std::string StelliumText(const EventRecord& e) {
    const auto& p = e.Stellium;
    std::string t = "STELLIUM " + Prefix(p.IS1) + " " + Objects(p.IS3) + " ARC " + Angle(p.IS5) +
                    " N " + Number(p.IS4);
    if (p.IS7 == 1) t += " HELIO";
    // The same rule as in the other texts: harmonic 1 is left unsaid.
    if (p.IS2 != 1) t += " H" + Number(p.IS2);
    // The centre is optional, and a missing value must be caught here or it would be written as a
    // longitude.
    if (!foundation::IsMissing(p.IS6)) t += " CENTER " + Lon(p.IS6);
    return t;
  }

  std::string DignityText(const EventRecord& e) {
    const auto& p = e.Dignity;
    // Stays empty when PD2 is neither 0 nor 1; the objects and the dignity are still written.
    std::string where;
    if (p.PD2 == 0) where = "ZOD POSITION";
    if (p.PD2 == 1) where = "HOUSE POSITION";
    return Prefix(p.PD1) + " " + Objects(p.PD4) + " " + where + " " + Dignity(p.PD3);
  }

  std::string MoonAspectText(const EventRecord& e) {
    const auto& p = e.MoonAspect;
    static constexpr std::array<const char*, 3> kForms = {
        "MAKES FIRST ASPECT ", "MAKES LAST ASPECT ", "ASPECT BEFORE VOID COURSE "};
    std::string t = Prefix(p.MA1) + " MOON ";
    // A form number past the table drops the form together with its aspects, and the objects are
    // still written. The test also guards the index.
    if (p.MA2 < kForms.size()) t += std::string(kForms[p.MA2]) + Aspects(p.MA5) + " TO ";
    t += Objects(p.MA3);
    // Tested here although Status makes the same test, so an unused filter does not leave an extra
    // space.
    if (PlanetStatusInUse(p.MA4)) t += " " + Status(p.MA4);
    return t;
  }

  std::string AsteroidAspectText(const EventRecord& e, bool showOrb, std::string_view label) {
    const auto& p = e.AsteroidAspect;
    // Collecting the numbers as bits removes duplicates and sorts them, so slots holding 5, 3, 4
    // and 4 become the single run 3 to 5. A slot of 0 is empty and skipped.
    foundation::Bits62000 numbers;
    for (int i = 0; i < AsteroidSlots; ++i)
      if (const int32_t n = AsteroidNumber(p, i); n != 0) foundation::SetBit62000(numbers, n);
    std::string t = Prefix(p.ATA4) + " " + Objects(p.ATA5) + " " + Aspects(p.ATA3) + " " +
                    Prefix(p.ATA1) + " ASTEROIDS(" + foundation::BitsToRangeText(numbers) + ")";
    if (e._CM == 0 && showOrb) t += Orb(label, p.ATA6);
    return t;
  }

  std::string DistanceText(const EventRecord& e) {
    const auto& p = e.Distance;
    static constexpr std::array<const char*, 3> kMeasures = {"ZOD DISTANCE", "HOUSE DISTANCE",
                                                             "SIDERIAL ZOD DISTANCE"};
    const std::string a = Prefix(p.ZA1) + " " + Objects(p.ZA2) + StatusAfter(p.ZA3);
    const std::string b = Prefix(p.ZA4) + " " + Objects(p.ZA5) + StatusAfter(p.ZA6);
    std::string t;
    // With an unknown measure the objects and the measure are both left out, and only the numbers
    // follow.
    if (p.ZA7 < kMeasures.size()) t = a + "  " + kMeasures[p.ZA7] + "  " + b + " IS ";
    for (int n = 0; n <= 11; ++n)
      if (p.ZA9.Contains(n)) t += Number(n) + ",";
    // When ZA9 is empty the text ends in " IS " and nothing is removed.
    DropLastComma(t);
    // The unit follows the measure: houses for 1, signs for the two zodiac measures.
    if (p.ZA7 == 1) t += "   HOUSES";
    if (p.ZA7 == 0 || p.ZA7 == 2) t += "   SIGNS";
    return t;
  }

  std::string AgeText(const EventRecord& e) {
    const auto& p = e.Age;
    const std::string first = foundation::FormatFixed(p.TST2);
    // TST3 is used only by the "between" form; the other two forms need just the first limit.
    switch (p.TST1) {
      case 0: return "TRANSIT DATA LESS THAN " + first + " Y";
      case 1: return "TRANSIT DATA MORE THAN " + first + " Y";
      case 2:
        return "TRANSIT DATA BETWEEN " + first + " Y AND " + foundation::FormatFixed(p.TST3) + " Y";
      default: return "";
    }
  }

  std::string StaticCycleText(const EventRecord& e) {
    const auto& p = e.StaticCycle;
    switch (p.NEV1) {
      case 0: return "CONST";
      case 1: return Prefix(p.NEV2) + " GRAVITY CENTER RADIUS";
      case 2: return Prefix(p.NEV2) + " GR CENTER MINUS JUPITER LONG";
      case 3: return Prefix(p.NEV2) + " SPEED OF GRAVITY CENTER RADIUS";
      case 4:
        // The sign of NEV3 selects the unit. Zero or more is a period in days written through
        // Period; a negative value is written without its sign as a factor of BARS, so -0.5 gives
        // 0.5 times BARS.
        if (p.NEV3 >= 0) return "SIN(" + Period(p.NEV3) + "*T+" + Angle(p.NEV4) + ")";
        return "SIN(" + foundation::FormatFixed(-p.NEV3, 9, 4) + "*BARS+" + Angle(p.NEV4) + ")";
      case 5: return "SIN(" + One(p.NEV6) + "-" + One(p.NEV7) + "+" + Angle(p.NEV4) + ")";
      default: return "";
    }
  }

  std::string AngleFunctionText(const EventRecord& e) {
    const auto& p = e.AngleFunction;
    static constexpr std::array<const char*, 3> kSingle = {" POSITION", " SPEED", " ACCELERATION"};
    static constexpr std::array<const char*, 3> kPair = {"ANGLE BETWEEN ", "SPEED BETWEEN ",
                                                         "ACCELERATION BETWEEN "};
    const bool transit = p.NUMANGL1 == ChartTransit;
    std::string t;
    // Naming the same object twice asks for that object's own position, speed or acceleration; two
    // different objects give the form for the angle between them. NUMANGL5 indexes the wording in
    // both cases.
    if (p.NUMANGL3 == p.NUMANGL2) {
      t = transit ? "TRANS " + One(p.NUMANGL3) + "  " : One(p.NUMANGL3) + " ";
      t += Coord(p.NUMANGL4) + Entry(kSingle, p.NUMANGL5);
    } else {
      t = Entry(kPair, p.NUMANGL5) + One(p.NUMANGL3) + " AND " + One(p.NUMANGL2) +
          (transit ? " TRANS " : "   ") + Coord(p.NUMANGL4);
    }
    // The harmonic is added before the function is wrapped around the text, so it ends up inside
    // the brackets of SIN or COS.
    if (p.NUMANGL7 != 1) t += "  " + Number(p.NUMANGL7) + "H";
    static constexpr std::array<const char*, 4> kExtremes = {"MAX", "MIN", "EXTREMUM", "ZERO"};
    switch (p.NUMANGL6) {
      case 1: return "SIN( " + t + " )";
      case 2: return "COS( " + t + " )";
      case 3:
      case 4:
      case 5:
      case 6: return "( " + t + " )" + Glyph(MarkExact) + kExtremes[p.NUMANGL6 - 3];
      // Selects the extreme by NUMANGL6 - 3, so 3 gives MAX and 6 gives ZERO. The case labels
      // above keep the index within the four entries.
      default: return t;
    }
  }

  std::string PlanetaryHoursText(const EventRecord& e) {
    std::string t = Objects(e.PlanetaryHours.PL_HOURS1) + " PLANETARY HOUR";
    if (e._CM == 1) t += Exact();
    return t;
  }

  std::string ExperimentalText(const EventRecord& e) {
    const auto& p = e.Experimental;
    std::string t = One(p.METR2);
    // The second object is named only when it differs from the first.
    if (p.METR3 != p.METR2) t += "-" + One(p.METR3);
    if (p.METR1 == 1) t += " HELIO";
    if (p.METR11 == 0) t += " TIME SIN WAVE";
    if (p.METR11 == 1) t += " TIME COS WAVE";
    // A scale of 0 has no period.
    const double period = 360 / p.METR4;
    t += "; PERIOD: " + (std::isfinite(period) ? Angle(period) : std::string()) +
         "  ALGORITHM: " + Number(p.METR5);
    return t;
  }

  std::string PriceRegressionText(const EventRecord& e) {
    const auto& p = e.PriceRegression;
    const std::string name = BarQuantityTextName(p.PRICE5);
    // A nonzero PRICE2 describes a move between two bars: a PRICE0 of 1 and a PRICE2 of 5 name
    // bars 6 and 1. The sum is made in 64 bits so that two large values cannot overflow.
    if (p.PRICE2 != 0)
      return name + "  " + BarsBeforeText(int64_t{p.PRICE0} + p.PRICE2) + Glyph(MarkExact) +
             BarsBeforeText(p.PRICE0) + " MOVE " + Upper(Change(p.PRICE3, " UP", " DOWN", 0));
    // Quantities that can be negative are worded as positive or negative. The others get blanks in
    // place of those words, since their sign says nothing.
    const bool signedQuantity = SignedBarQuantities.Contains(p.PRICE5);
    return name + "  " + BarsBeforeText(p.PRICE0) + Glyph(MarkExact) + " IS " +
           Upper(signedQuantity ? Change(p.PRICE3, " POSITIVE", " NEGATIVE", 0)
                                : Change(p.PRICE3, " ", " ", 0));
  }

  std::string BarProportionsText(const EventRecord& e) {
    const auto& p = e.BarProportions;
    std::string t = p.PRICE1 == 0 ? "" : Number(p.PRICE1) + " BEFORE";
    const std::string up = Glyph(MarkApplying), down = Glyph(MarkSeparating);
    // Each of the three proportions appears only when its condition is in use, so an event without
    // any gives at most the "BEFORE" part.
    if (PriceChangeSpecUsed(p.PRICE3)) t += " H-L " + Change(p.PRICE3, up, down, 1) + ";";
    if (PriceChangeSpecUsed(p.PRICE5)) t += " C-O " + Change(p.PRICE5, up, down, 1) + ";";
    if (PriceChangeSpecUsed(p.PRICE7)) t += " O-L " + Change(p.PRICE7, up, down, 1) + ";";
    return Upper(t);
  }

  std::string PricePatternsText(const EventRecord&) { return "PRICE PATTERN"; }

  std::string PriceItselfText(const EventRecord& e) {
    const auto& p = e.PriceItself;
    std::string t;
    // PR_M0 changes only the opening words; the period and the remainders are written alike for
    // both forms. Any other value gives no text.
    if (p.PR_M0 == 0)
      t = "PRICE BAR PATTERN; PERIOD:" + Number(p.PR_M1) + " REMAINDER: ";
    else if (p.PR_M0 == 1)
      t = "INTRADAY BAR PATTERN; PERIOD:" + Number(p.PR_M1) + " REMAINDER: ";
    else
      return "";
    // PR_M2 holds the accepted remainders, and members above 200 would not be shown.
    for (int n = 0; n <= 200; ++n)
      if (p.PR_M2.Contains(n)) t += " " + Number(n);
    return t;
  }

  std::string BeforeAfterText(const EventRecord&) { return "IMPORTANT POINT"; }

  std::string WaveletText(const EventRecord& e) {
    const auto& p = e.Wavelet;
    return "REGALAR WAVELET PERIOD: " + Period(p.INTERACT_1) + " PHASE:" + Angle(p.INTERACT_2) +
           "  WIDTH: " + Angle(p.INTERACT_3);
  }

  std::string UserWaveText(const EventRecord& e) {
    return WaveText(e.Wave.UWAVE, settings_.Glyphs);
  }

  // Adapts a text that neither shows an orb nor depends on ShowOrb.
  template <std::string (TextWriter::*Text)(const EventRecord&)>
  std::string Plain(const EventRecord& e, bool, std::string_view) {
    // Each use of this template has the three-parameter signature of KindTextFn, which lets
    // methods that need only the record stand in the same table as those that show an orb.
    return (this->*Text)(e);
  }
  template <std::string (TextWriter::*Text)(const EventRecord&, std::string_view)>
  std::string WithLabel(const EventRecord& e, bool, std::string_view label) {
    // Hands the label on but drops the ShowOrb flag, because AngleDifferenceText shows its orb in
    // either case.
    return (this->*Text)(e, label);
  }
  // Used for kinds 28 and 38, which are valid but have no description.
  std::string Empty(const EventRecord&) { return ""; }

 private:
  // Held by reference, so the settings must outlive the writer; EventText meets this by creating
  // the writer for the length of one call.
  const EventTextSettings& settings_;
};

// The text of each kind: the record, ShowOrb and the orb label.
using KindTextFn = std::string (TextWriter::*)(const EventRecord&, bool, std::string_view);

// The position in this table is the kind number. AspectsText, MiddlePointsText and
// AsteroidAspectText stand here without an adapter, because they take all three arguments
// themselves.
constexpr KindTextFn kKindTexts[] = {
    &TextWriter::Plain<&TextWriter::ZodiacText>,               // 0
    &TextWriter::Plain<&TextWriter::DirectRetroText>,          // 1
    &TextWriter::AspectsText,                     // 2
    &TextWriter::MiddlePointsText,                // 3
    &TextWriter::Plain<&TextWriter::PositionText>,             // 4
    &TextWriter::Plain<&TextWriter::SpeedText>,                // 5
    &TextWriter::Plain<&TextWriter::SpeedDifferenceText>,      // 6
    &TextWriter::Plain<&TextWriter::PlanetaryPhaseText>,       // 7
    &TextWriter::WithLabel<&TextWriter::AngleDifferenceText>,  // 8
    &TextWriter::Plain<&TextWriter::OrbitText>,                // 9
    &TextWriter::Plain<&TextWriter::PatternsText>,             // 10
    &TextWriter::Plain<&TextWriter::BackFrontText>,            // 11
    &TextWriter::Plain<&TextWriter::BetweenText>,              // 12
    &TextWriter::Plain<&TextWriter::TowardsFromText>,          // 13
    &TextWriter::Plain<&TextWriter::CalendarText>,             // 14
    &TextWriter::Plain<&TextWriter::VoidOfCourseText>,         // 15
    &TextWriter::Plain<&TextWriter::PictureText>,              // 16
    &TextWriter::Plain<&TextWriter::FirstPlanetBeforeText>,    // 17
    &TextWriter::Plain<&TextWriter::InterceptionText>,         // 18
    &TextWriter::Plain<&TextWriter::ZodiacReceptionText>,      // 19
    &TextWriter::Plain<&TextWriter::HouseReceptionText>,       // 20
    &TextWriter::Plain<&TextWriter::RuleStatusText>,           // 21
    &TextWriter::Plain<&TextWriter::TermText>,                 // 22
    &TextWriter::Plain<&TextWriter::StelliumText>,             // 23
    &TextWriter::Plain<&TextWriter::DignityText>,              // 24
    &TextWriter::Plain<&TextWriter::MoonAspectText>,           // 25
    &TextWriter::AsteroidAspectText,              // 26
    &TextWriter::Plain<&TextWriter::DistanceText>,             // 27
    &TextWriter::Plain<&TextWriter::Empty>,                    // 28
    &TextWriter::Plain<&TextWriter::AgeText>,                  // 29
    &TextWriter::Plain<&TextWriter::StaticCycleText>,          // 30
    &TextWriter::Plain<&TextWriter::AngleFunctionText>,        // 31
    &TextWriter::Plain<&TextWriter::PlanetaryHoursText>,       // 32
    &TextWriter::Plain<&TextWriter::ExperimentalText>,         // 33
    &TextWriter::Plain<&TextWriter::PriceRegressionText>,      // 34
    &TextWriter::Plain<&TextWriter::BarProportionsText>,       // 35
    &TextWriter::Plain<&TextWriter::PricePatternsText>,        // 36
    &TextWriter::Plain<&TextWriter::PriceItselfText>,          // 37
    &TextWriter::Plain<&TextWriter::Empty>,                    // 38
    &TextWriter::Plain<&TextWriter::BeforeAfterText>,          // 39
    &TextWriter::Plain<&TextWriter::WaveletText>,              // 40
    &TextWriter::Plain<&TextWriter::UserWaveText>,             // 41
};
// Checks only the number of entries. Two swapped lines would still compile, so the order has to be
// kept by hand.
static_assert(std::size(kKindTexts) == NumEventKinds, "every kind has its text, in kind order");

}  // namespace

std::string BarQuantityTextName(int32_t Quantity) {
  // Both limits are tested because the quantity is signed and comes straight from the record.
  if (Quantity < 0 || Quantity >= prices::NumBarQuantities) return "";
  return prices::BarQuantityTextNames[Quantity];
}

std::string EventText(const EventRecord& Event, const EventTextSettings& Settings, bool ShowOrb,
                      std::string_view OrbLabel) {
  // Guards the table lookup below, since a record may carry a kind number the table has no entry
  // for.
  if (Event._T >= NumEventKinds) return "";
  TextWriter writer(Settings);
  // The cut is made once, on the finished text, so the methods of the individual kinds need not
  // watch their length.
  return foundation::CutToChars((writer.*kKindTexts[Event._T])(Event, ShowOrb, OrbLabel),
                                foundation::ShortStringMax);
}

}  // namespace events
