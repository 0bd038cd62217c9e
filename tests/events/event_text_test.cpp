/*
 * Compares the text that EventText builds from an event record with a string written out
 * beforehand, covering many event kinds in tables of cases. A case fills a record, Check formats
 * it with shared settings, and the result must match to the character, spaces included. Expected
 * strings join fixed words with pieces from the same glyph, angle and longitude formatters the
 * program uses, so they pin the choice and order of the parts while the number and glyph formats
 * are taken from those formatters. An empty expected string stands for a record with nothing to
 * say. The last test works alone and checks the length limit.
 */
#include "events/event_text.h"

#include <gtest/gtest.h>

#include <functional>

#include "event_test_builders.h"
#include "events/planet_status_filter.h"
#include "events/user_wave.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"

namespace events {
namespace {

using testing_builders::Event;

using foundation::GlyphText;

// The texts are written with the default glyphs and the 24 built-in aspects.
const foundation::GlyphSettings kGlyphs;
// Defined after kGlyphs on purpose: objects at namespace scope in one source file are initialised
// in the order they are written, and this one is built from the glyph table.
const EventTextSettings kText{kGlyphs, 24};

// Takes a raw glyph code. The helpers O, S, H and A take an index and look the code up in kGlyphs,
// so a change in the default glyphs moves the expected texts along with the real ones.
std::string G(uint8_t c) { return GlyphText(c); }
std::string O(int slot) { return GlyphText(kGlyphs.ObjectGlyph[slot]); }
std::string S(int sign) { return GlyphText(kGlyphs.SignGlyph[sign]); }
// House numbers go in as they are, with no shift: H(10) reads entry 10 of the table, just as RS2 =
// 10 does in the rule cases.
std::string H(int house) { return GlyphText(kGlyphs.HouseGlyph[house]); }
std::string A(int aspect) { return GlyphText(kGlyphs.AspectGlyph[aspect]); }
std::string Ang(double x) { return foundation::AngleToText(1, x); }
std::string Lon(double x) { return foundation::LongitudeToText(1, x, kGlyphs); }
// Event texts show periods in capitals, so the formatter's result is raised here before it is
// compared.
std::string Period(double days) {
  std::string p = foundation::PeriodToText(1, days);
  // The loop changes the string in place and touches ASCII a to z alone. Bytes of multi-byte
  // characters lie outside that range and stay whole.
  for (char& c : p)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return p;
}
// The mark that ends many texts of form 1, the exact moment. Texts of form 0 in these tables do
// not carry it.
const std::string kExact = G(247) + "!";

class EventTextTest : public ::testing::Test {};

// One row of a table. The function receives a record to fill, which lets a row set the fields of
// its own kind without a separate test body.
struct TextCase {
  const char* name;
  std::function<void(EventRecord&)> make;
  std::string text;
  // Kept last with a default, so a row names it just when it wants the orb left out.
  bool showOrb = true;
};

void Check(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    // A new record per row keeps the parameters of one case from leaking into the next.
    EventRecord e;
    c.make(e);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // tells which one failed. The word MAXORB in the expected texts is the label passed here, so
    // changing it means changing those strings too.
    EXPECT_EQ(EventText(e, kText, c.showOrb, "MAXORB"), c.text) << c.name;
  }
}

TEST_F(EventTextTest, ZodiacMotionAspectsAndPositions) {
  PlanetStatusFilter filter{};
  // Sign 2 makes the filter non-empty, so the aspect case that uses it has a filter text to print.
  filter.Signs.Include(2);
  Check({
      {"zodiac in signs or houses",
       [](EventRecord& e) {
         // This assignment replaces the whole record, so it has to come before the parameters;
         // placed after them it would wipe them.
         e = Event(KindZodiac);
         auto& p = e.Zodiac;
         // P0 puts TRANS at the front and P5 puts it behind the houses. The two flags are
         // independent, and a zero P0 still leaves the leading space seen in the next case.
         p.P0 = 1;
         p.P1 = {0};
         p.P3 = {1};
         p.P2 = {1, 4};
         p.P5 = 1;
         p.P4 = 2;
         p.P6 = 1;
       },
       "TRANS (" + O(0) + ")" + G(246) + "(" + S(1) + ") OR (" + H(1) + H(4) +
           " TRANS)  HELIO FIRST"},
      {"zodiac ingress into natal houses",
       [](EventRecord& e) {
         e = Event(KindZodiac, 1);
         auto& p = e.Zodiac;
         // Signs are left empty here, so the OR and the sign brackets vanish and the houses stand
         // alone. Form 1 also turns glyph 246 into 247.
         p.P1 = {3};
         p.P2 = {7};
         p.P6 = 2;
       },
       " (" + O(3) + ")" + G(247) + "(" + H(7) + ") LAST"},
      {"zodiac without signs and houses",
       [](EventRecord& e) {
         e = Event(KindZodiac);
         // An object without a sign or a house gives an empty text, not a half-built one.
         e.Zodiac.P1 = {0};
       },
       ""},
      {"direct/retro",
       [](EventRecord& e) {
         e = Event(KindDirectRetro);
         auto& p = e.DirectRetro;
         p.V1 = {2};
         // V2, V3 and V4 are bit sets. Here 4 selects FAST, V3 = 1 selects glyph 244 and V4 = 2
         // selects #.
         p.V2 = 4;
         p.V3 = 1;
         p.V4 = 2;
         p.V5 = 1;
       },
       " (" + O(2) + ") (FAST)(" + G(244) + ")(#)  R ASC"},
      {"direct/retro change of any kind",
       [](EventRecord& e) {
         e = Event(KindDirectRetro, 1);
         auto& p = e.DirectRetro;
         p.V0 = 1;
         p.V1 = {2};
         // 7 is 4 + 2 + 1, all the speed states, and no list of them is printed. V3 and V4 at 3
         // are also complete, yet form 1 prints both of their members.
         p.V2 = 7;
         p.V3 = 3;
         p.V4 = 3;
       },
       "TRANS (" + O(2) + ") " + G(247) + "(" + G(244) + G(245) + ")(D,#)"},
      {"direct/retro, all motions while they last",
       [](EventRecord& e) {
         e = Event(KindDirectRetro);
         auto& p = e.DirectRetro;
         p.V1 = {2};
         // 3 is 1 + 2, which gives STATIONARY and SLOW without FAST. In form 0 the complete values
         // 3 in V3 and V4 restrict nothing and are left out, unlike in the form 1 case above.
         p.V2 = 3;
         p.V3 = 3;
         p.V4 = 3;
       },
       " (" + O(2) + ") (STATIONARY,SLOW)"},
      {"aspect",
       [](EventRecord& e) {
         e = Event(KindAspects);
         auto& p = e.Aspects;
         p.A0 = 1;
         p.A1 = {0};
         p.A2 = {1, 5};
         p.A4 = {4};
         p.A5 = 1;
         p.A6 = 4;
         p.A8 = 1;
         // A9 = 2 prints H2, while the value 1 used in the following cases prints nothing.
         p.A9 = 2;
         p.A55 = true;
       },
       "TRANS(" + O(0) + ") (" + A(1) + A(5) + ") (" + O(4) + ") APPLY  MAXORB " + Ang(4) +
           " FRONT H2 HORARY"},
      {"aspect culmination shows the exact mark and no orb",
       [](EventRecord& e) {
         e = Event(KindAspects, 1);
         auto& p = e.Aspects;
         p.A1 = {0};
         p.A2 = {1};
         p.A3 = 1;
         p.A4 = {4};
         // An orb is set although the text has none: form 1 drops it even with showOrb true and
         // puts the exact mark in its place.
         p.A6 = 4;
         p.A9 = 1;
         p.V7 = 5;
       },
       "(" + O(0) + ") (" + A(1) + ") TRANS(" + O(4) + ")" + kExact + "  DECLIN"},
      {"aspect without the orb",
       [](EventRecord& e) {
         e = Event(KindAspects);
         auto& p = e.Aspects;
         p.A1 = {0};
         p.A2 = {1};
         p.A4 = {4};
         // A5 = 1 printed APPLY above; 3 adds no word. The orb of 4 is also silent here, this time
         // because the row passes showOrb as false.
         p.A5 = 3;
         p.A6 = 4;
         p.A9 = 1;
         p.A8 = 2;
       },
       "(" + O(0) + ") (" + A(1) + ") (" + O(4) + ") BACK", false},
      {"aspect with a status filter",
       [filter](EventRecord& e) {
         e = Event(KindAspects);
         auto& p = e.Aspects;
         p.A1 = {0};
         p.A2 = {1};
         p.A4 = {4};
         // The expected text calls PlanetStatusText on the same filter, so this row checks where
         // the filter text is placed and its brackets, not its wording.
         p.A44 = filter;
         p.A9 = 1;
         p.A6 = 2;
       },
       "(" + O(0) + ") (" + A(1) + ") (" + O(4) + " (" + PlanetStatusText(filter, kGlyphs) + ") )",
       false},
      {"aspect without aspects",
       [](EventRecord& e) {
         e = Event(KindAspects);
         // Objects on both sides are not enough. With no aspect in A2 the text is empty, and the
         // next row shows the same for a missing A4.
         e.Aspects.A1 = {0};
         e.Aspects.A4 = {1};
       },
       ""},
      {"aspect without second objects",
       [](EventRecord& e) {
         e = Event(KindAspects);
         e.Aspects.A1 = {0};
         e.Aspects.A2 = {1};
       },
       ""},
      {"middle point",
       [](EventRecord& e) {
         e = Event(KindMiddlePoints);
         auto& p = e.MiddlePoints;
         p.M0 = 1;
         p.M1 = {2};
         p.M2 = {3};
         p.M3 = {1};
         p.M5 = {0};
         // M6 is the orb and is printed in form 0. The culmination row below has the exact mark
         // instead.
         p.M6 = 1.5;
         p.M7 = 2;
         p.M8 = 2;
       },
       "TRANS(" + O(2) + " / " + O(3) + ") " + A(1) + " (" + O(0) + ") HELIO   MAXORB " + Ang(1.5) +
           " H2"},
      {"middle point culmination",
       [](EventRecord& e) {
         e = Event(KindMiddlePoints, 1);
         auto& p = e.MiddlePoints;
         p.M1 = {2};
         p.M2 = {3};
         p.M3 = {1};
         p.M5 = {0};
         p.M8 = 1;
       },
       "(" + O(2) + " / " + O(3) + ") " + A(1) + " (" + O(0) + ")" + kExact},
      {"position range",
       [](EventRecord& e) {
         e = Event(KindPosition);
         auto& p = e.Position;
         p.C1 = {1};
         // Signs 1, 5 and 9 form a complete group and are printed as the one word FIRE instead of
         // three glyphs.
         p.C2 = {1, 5, 9};
         p.C4 = 10;
         p.C5 = 20;
       },
       "(" + O(1) + ") " + G(246) + " ( " + Ang(10) + ".." + Ang(20) + ") FIRE ZOD "},
      {"position ingress in latitude",
       [](EventRecord& e) {
         e = Event(KindPosition, 1);
         auto& p = e.Position;
         p.C1 = {1};
         // Sign 2 does not appear in the expected text: with C3 = 4 the position is a latitude,
         // and just the degree and GEO LAT are shown.
         p.C2 = {2};
         p.C3 = 4;
         p.C4 = 10;
       },
       "(" + O(1) + ") " + G(247) + " " + Ang(10) + "    GEO LAT"},
      {"speed",
       [](EventRecord& e) {
         e = Event(KindSpeed);
         auto& p = e.Speed;
         p.V1 = 1;
         p.V2 = {3};
         p.V3 = 1;
         p.V4 = 1;
         p.V5 = 1.25;
         // Zero is a real choice here, not an absent one: it prints #, while 1 in the next row
         // prints D.
         p.V6 = 0;
       },
       "TRANS(" + O(3) + ") V " + Ang(1) + ".." + Ang(1.25) + "  R ASC#"},
      {"speed culmination",
       [](EventRecord& e) {
         e = Event(KindSpeed, 1);
         auto& p = e.Speed;
         p.V2 = {3};
         p.V4 = 1;
         p.V6 = 1;
       },
       "(" + O(3) + ") V " + G(247) + " " + Ang(1) + "D"},
      {"speed difference",
       [](EventRecord& e) {
         e = Event(KindSpeedDifference, 1);
         auto& p = e.SpeedDifference;
         p.D2 = 2;
         p.D3 = {3};
         p.D5 = 0.5;
         // D6 is the upper end of a range and is ignored in form 1, which prints D5 alone. The
         // form 0 row below prints both, as 0.5..1.
         p.D6 = 1;
         p.D7 = 1;
       },
       "  V (" + O(2) + ") - V (" + O(3) + ") " + G(247) + " " + Ang(0.5) + G(199)},
      {"speed difference range",
       [](EventRecord& e) {
         e = Event(KindSpeedDifference);
         auto& p = e.SpeedDifference;
         p.D1 = 1;
         p.D2 = 2;
         p.D3 = {3};
         p.D4 = 2;
         p.D5 = 0.5;
         p.D6 = 1;
         p.D7 = 0;
       },
       "TRANS  V (" + O(2) + ") - V (" + O(3) + ") " + Ang(0.5) + ".." + Ang(1) + "  HELIO" +
           G(200)},
  });
}

TEST_F(EventTextTest, PhasesAnglesAndConfigurations) {
  Check({
      {"moon increasing light",
       [](EventRecord& e) {
         e = Event(KindPlanetaryPhase);
         auto& p = e.PlanetaryPhase;
         p.F0 = 1;
         p.F1 = 1;
         // The run 1 to 4 is recognised as a whole and named INCREASING LIGHT. The set 1 and 5 in
         // the next row has no such name, so its phases are listed one by one.
         p.F2 = ObjectSet::Range(1, 4);
         p.F3 = {1, 2, 3};
       },
       "TRANS  MOON INCREASING LIGHT"},
      {"moon phases by name",
       [](EventRecord& e) {
         e = Event(KindPlanetaryPhase);
         auto& p = e.PlanetaryPhase;
         p.F0 = 1;
         p.F2 = {1, 5};
         p.F3 = {1, 2, 3};
       },
       "  NEW MOON FULL MOON"},
      {"planet phases and thirds",
       [](EventRecord& e) {
         e = Event(KindPlanetaryPhase);
         auto& p = e.PlanetaryPhase;
         p.F0 = 3;
         p.F2 = {2, 3};
         // Two of the three thirds are listed. The full set 1, 2, 3 in the moon rows restricts
         // nothing and is not printed.
         p.F3 = {1, 3};
       },
       "  2 3 " + O(3) + " PHASE  (1ST THIRD,3RD THIRD)"},
      {"angle difference shows its orb and motion even without ShowOrb",
       [](EventRecord& e) {
         e = Event(KindAngleDifference);
         auto& p = e.AngleDifference;
         p.AN2 = {0};
         p.AN3 = 1;
         p.AN4 = {4};
         p.AN5 = 17;
         // Kept in the text although this row passes showOrb as false, because this kind ignores
         // that switch. Note also that the object of AN4 is printed before that of AN2.
         p.AN6 = 1;
         p.AN8 = 2;
       },
       "TRANS(" + O(4) + ") -" + Ang(17) + "- (" + O(0) + ")  MAXORB " + Ang(1) + G(245), false},
      {"angle difference midpoint position",
       [](EventRecord& e) {
         e = Event(KindAngleDifference, 1);
         auto& p = e.AngleDifference;
         p.AN2 = {0};
         p.AN3 = 1;
         p.AN4 = {4};
         p.AN5 = 100;
         // Changes the meaning of AN5: it is now the position of the midpoint of the two objects,
         // printed as a longitude, and no longer the angle between them.
         p.AN61 = 1;
       },
       "TRANS" + O(4) + " / " + O(0) + " POSITION " + Lon(100) + " " + kExact},
      {"angle difference of one object in latitude",
       [](EventRecord& e) {
         e = Event(KindAngleDifference);
         auto& p = e.AngleDifference;
         p.AN1 = 1;
         p.AN2 = {5};
         p.AN3 = 1;
         // The same object on both sides turns the pair into a single object, so the text gives
         // its position and AN5 = 45 is read as a latitude.
         p.AN4 = {5};
         p.AN5 = 45;
         p.AN6 = 2;
         p.AN7 = 4;
         p.AN8 = 3;
       },
       "TRANS POSITION " + O(5) + " " + Ang(45) + " GEO LAT  MAXORB " + Ang(2)},
      {"angle difference without first objects",
       [](EventRecord& e) {
         e = Event(KindAngleDifference);
         e.AngleDifference.AN4 = {4};
         e.AngleDifference.AN3 = 1;
       },
       ""},
      {"orbit",
       [](EventRecord& e) {
         e = Event(KindOrbit);
         e.Orbit.O2 = {2};
         // Point numbers start at 0, so 0 is PERIHELION and 3 is DSC.NODE. Having no point is
         // expressed by an empty set, as in the next row, which gives an empty text.
         e.Orbit.O3 = {0, 3};
       },
       "(" + O(2) + ")  PERIHELION DSC.NODE"},
      {"orbit without points",
       [](EventRecord& e) {
         e = Event(KindOrbit);
         e.Orbit.O2 = {2};
       },
       ""},
      {"patterns",
       [](EventRecord& e) {
         e = Event(KindPatterns);
         auto& p = e.Patterns;
         p.F1 = 1;
         p.F2 = {0};
         p.F4 = {4, 5};
         p.F5 = {1, 5};
         // HELIO is chosen by 1 here, while P4, M7 and D4 choose it by 2. The values cannot be
         // carried over from one kind to another.
         p.F7 = 1;
       },
       "TRANS " + O(0) + "  GRAND TRINE T SQUARE  " + O(4) + O(5) + " HELIO"},
      {"back",
       [](EventRecord& e) {
         e = Event(KindBackFront);
         auto& p = e.BackFront;
         p.LR1 = 1;
         p.LR2 = {2, 3};
         // The object after BACK is slot 0, taken from a field this row leaves at zero. Slot 0 is
         // a real object, so a blank field still names one.
         p.LR5 = 1;
       },
       "TRANS (" + O(2) + O(3) + ") BACK  " + O(0)},
      {"between",
       [](EventRecord& e) {
         e = Event(KindBetween);
         auto& p = e.Between;
         p.BT2 = {4};
         // One flag puts a single TRANS before the pair. The first of the pair is again slot 0
         // from a field left at zero, and BT5 gives the second.
         p.BT3 = 1;
         p.BT5 = 2;
       },
       " (" + O(4) + ") BETWEEN TRANS " + O(0) + "," + O(2)},
      {"towards in mundo",
       [](EventRecord& e) {
         e = Event(KindTowardsFrom);
         auto& p = e.TowardsFrom;
         p.CT0 = 3;
         p.CT1 = 1;
         p.CT2 = {2};
         p.CT6 = 90;
       },
       "TRANS (" + O(2) + ") " + G(200) + "  " + O(0) + " TO " + Ang(90) + " IN MUNDO"},
      {"days of the week by their rulers",
       [](EventRecord& e) {
         e = Event(KindCalendar);
         // Days are numbered 1 to 7, while glyph slots start at 0: day 1 prints slot 1 and day 7
         // wraps round to slot 0.
         e.Calendar.DAY2 = {1, 7};
       },
       "DAY OF WEEK: " + O(1) + O(0)},
      {"days of the month",
       [](EventRecord& e) {
         e = Event(KindCalendar, 1);
         e.Calendar.DAY1 = 1;
         e.Calendar.DAY3 = {1, 15};
       },
       "DAY OF MONTH: 1  15  " + kExact},
      {"months keep their stored names",
       [](EventRecord& e) {
         e = Event(KindCalendar);
         e.Calendar.DAY1 = 2;
         // Months count from 1, so 12 is the last one. Their names are stored text and not glyphs,
         // and the expected string must keep the same encoding as the program's table.
         e.Calendar.DAY4 = {1, 12};
       },
       "MONTH OF YEAR: Янв Дек "},
      {"calendar of another form",
       [](EventRecord& e) {
         e = Event(KindCalendar, 1);
         // Values 0, 1 and 2 select weekday, month day and month. The next value selects nothing
         // and gives an empty text.
         e.Calendar.DAY1 = 3;
       },
       ""},
      {"void of course",
       [](EventRecord& e) {
         e = Event(KindVoidOfCourse);
         e.VoidOfCourse.VC0 = 1;
       },
       "TRANS VOID OF COURSE MOON"},
      {"planetary picture, a zero term disappears",
       [](EventRecord& e) {
         e = Event(KindPictureAspect, 1);
         auto& p = e.PictureAspect;
         p.PT1 = 0;
         p.PT2 = 1;
         p.PT3 = 2;
         p.PT35 = 3;
         // PT4, PT5, PT6 and PT65 are the signs of the four objects above: 0 is plus, 1 is minus,
         // 2 removes the term and 3 is plus one half. Object 2 is therefore missing from the text,
         // and zero does not mean absent.
         p.PT4 = 0;
         p.PT5 = 1;
         p.PT6 = 2;
         p.PT65 = 3;
         p.PT100 = 30;
         p.PT7 = {1};
         p.PT8 = {4};
         p.PT9 = 0;
         p.PT11 = 2;
         p.PT12 = 2;
       },
       "+" + O(0) + "-" + O(1) + "+1/2" + O(3) + " +" + Ang(30) + "  TRANS " + A(1) + " " + O(4) +
           " " + kExact + " 2H HELIO "},
      {"planetary picture, objects in transit",
       [](EventRecord& e) {
         e = Event(KindPictureAspect);
         auto& p = e.PictureAspect;
         // With all four terms removed and no constant in PT100, nothing of the sum remains and
         // the text starts with spaces. PT9 = 1 moves TRANS from the sum to the objects at the
         // end.
         p.PT4 = p.PT5 = 2;
         p.PT6 = p.PT65 = 2;
         p.PT7 = {1};
         p.PT8 = {4};
         p.PT9 = 1;
         p.PT11 = 1;
       },
       "  " + A(1) + " " + O(4) + " TRANS"},
  });
}

TEST_F(EventTextTest, HousesRulesAndGroups) {
  Check({
      {"first planet before",
       [](EventRecord& e) {
         e = Event(KindFirstPlanetBefore);
         auto& p = e.FirstPlanetBefore;
         p.FPB1 = 1;
         p.FPB2 = 0;
         p.FPB3 = 1;
       },
       "TRANS " + O(1) + " FIRST BEFORE TRANS " + O(0)},
      {"planet intercepted",
       [](EventRecord& e) {
         e = Event(KindInterception);
         auto& p = e.Interception;
         p.IPL1 = 1;
         p.IPL2 = 3;
       },
       "TRANS " + O(3) + " INTERCEPTED"},
      {"houses intercepted",
       [](EventRecord& e) {
         e = Event(KindInterception);
         auto& p = e.Interception;
         // Switches the event from a planet to houses. TRANS then comes from IPL3 and the list
         // from IPL5, in place of IPL1 and IPL2; a value of 2, as below, gives an empty text.
         p.IPL4 = 1;
         p.IPL3 = 1;
         p.IPL5 = {2, 8};
       },
       " TRANS HOUSE  " + H(2) + H(8) + " INTERCEPTED"},
      {"interception of another form",
       [](EventRecord& e) {
         e = Event(KindInterception);
         e.Interception.IPL4 = 2;
       },
       ""},
      {"zodiac reception",
       [](EventRecord& e) {
         e = Event(KindZodiacReception);
         e.ZodiacReception.ZR2 = 2;
         e.ZodiacReception.ZR3 = 3;
       },
       O(2) + " ZOD RECEPTION " + O(3)},
      {"house reception",
       [](EventRecord& e) {
         e = Event(KindHouseReception);
         auto& p = e.HouseReception;
         p.HR1 = 1;
         p.HR2 = 1;
         p.HR3 = 2;
       },
       "TRANS " + H(1) + " RECEPTION TRANS " + H(2)},
      {"rule aspect to another rule",
       [](EventRecord& e) {
         e = Event(KindRuleStatus);
         auto& p = e.RuleStatus;
         p.RS1 = 1;
         p.RS1A = 1;
         p.RS2 = 10;
         // Selects which of the later fields are read: 3 takes the aspects of RS8 and the second
         // house of RS7, 4 takes the dignity in RS10, and 0 takes the signs in RS4.
         p.RS3 = 3;
         p.RS7 = 4;
         p.RS8 = {1};
       },
       "TRANS  RULE OF " + H(10) + "  " + A(1) + " RULE OF " + H(4) + " (USE TRANS HOUSE)"},
      {"rule in a dignity",
       [](EventRecord& e) {
         e = Event(KindRuleStatus);
         auto& p = e.RuleStatus;
         p.RS2 = 10;
         p.RS3 = 4;
         p.RS10 = 2;
       },
       " RULE OF " + H(10) + "  ZOD POSITION  IN DETREMENT"},
      {"rule in signs",
       [](EventRecord& e) {
         e = Event(KindRuleStatus);
         auto& p = e.RuleStatus;
         p.RS2 = 1;
         p.RS4 = {4};
       },
       " RULE OF " + H(1) + " IN " + S(4)},
      {"term", [](EventRecord& e) { e = Event(KindTerm, 1); }, "TERM"},
      {"stellium",
       [](EventRecord& e) {
         e = Event(KindStellium);
         auto& p = e.Stellium;
         p.IS1 = 1;
         p.IS2 = 2;
         p.IS3 = {1, 2};
         p.IS4 = 3;
         p.IS5 = 60;
         // The missing value, not an arbitrary number, is what leaves CENTER out. The next row
         // stores 100 and gets it printed as a longitude.
         p.IS6 = foundation::MissingValue;
         p.IS7 = 1;
       },
       "STELLIUM TRANS " + O(1) + O(2) + " ARC " + Ang(60) + " N 3 HELIO H2"},
      {"stellium with a centre",
       [](EventRecord& e) {
         e = Event(KindStellium);
         auto& p = e.Stellium;
         p.IS2 = 1;
         p.IS3 = {1};
         p.IS4 = 2;
         p.IS5 = 30;
         p.IS6 = 100;
       },
       "STELLIUM  " + O(1) + " ARC " + Ang(30) + " N 2 CENTER " + Lon(100)},
      {"dignity",
       [](EventRecord& e) {
         e = Event(KindDignity);
         auto& p = e.Dignity;
         p.PD2 = 1;
         p.PD3 = 1;
         p.PD4 = {4};
       },
       " " + O(4) + " HOUSE POSITION IN EXALTATION"},
      {"dignity out of the table",
       [](EventRecord& e) {
         e = Event(KindDignity);
         auto& p = e.Dignity;
         // Both this value and the 200 below lie past the word tables. They must add no words
         // rather than read beyond the end, so just the object and the separating spaces remain.
         p.PD2 = 9;
         p.PD3 = 200;
         p.PD4 = {4};
       },
       " " + O(4) + "  "},
      {"last moon aspect",
       [](EventRecord& e) {
         e = Event(KindMoonAspect);
         auto& p = e.MoonAspect;
         p.MA1 = 1;
         p.MA2 = 1;
         p.MA3 = {0};
         p.MA5 = {1, 2};
       },
       "TRANS MOON MAKES LAST ASPECT " + A(1) + A(2) + " TO " + O(0)},
      {"asteroid aspect",
       [](EventRecord& e) {
         e = Event(KindAsteroidAspect);
         auto& p = e.AsteroidAspect;
         p.ATA1 = 1;
         // The list has gaps and no order: 433, 2, 1 and 3 with zeros between. The text skips the
         // zeros, sorts the numbers and joins neighbours, which gives 1..3,433.
         p.ATA2[0] = 433;
         p.ATA2[4] = 2;
         p.ATA2[9] = 1;
         p.ATA2[12] = 3;
         p.ATA3 = {1};
         p.ATA5 = {0};
         p.ATA6 = 2;
       },
       " " + O(0) + " " + A(1) + " TRANS ASTEROIDS(1..3,433)  MAXORB " + Ang(2)},
      {"asteroid aspect without the orb",
       [](EventRecord& e) {
         e = Event(KindAsteroidAspect);
         auto& p = e.AsteroidAspect;
         p.ATA2[0] = 7;
         p.ATA3 = {1};
         p.ATA5 = {0};
         p.ATA6 = 2;
       },
       " " + O(0) + " " + A(1) + "  ASTEROIDS(7)", false},
      {"house distance",
       [](EventRecord& e) {
         e = Event(KindDistance);
         auto& p = e.Distance;
         p.ZA2 = {0};
         p.ZA4 = 1;
         p.ZA5 = {1};
         p.ZA7 = 1;
         // Distance 0 is a valid member and is printed, unlike the zeros in the asteroid list. ZA7
         // decides whether the numbers count houses or signs.
         p.ZA9 = {0, 6};
       },
       " " + O(0) + "  HOUSE DISTANCE  TRANS " + O(1) + " IS 0,6   HOUSES"},
      {"sidereal sign distance",
       [](EventRecord& e) {
         e = Event(KindDistance);
         auto& p = e.Distance;
         p.ZA2 = {0};
         p.ZA5 = {1};
         p.ZA7 = 2;
         p.ZA9 = {3};
       },
       " " + O(0) + "  SIDERIAL ZOD DISTANCE   " + O(1) + " IS 3   SIGNS"},
      {"kind 28",
       [](EventRecord& e) {
         e = Event(KindReserved28);
         // A parameter that is not zero proves that the empty text comes from the kind itself and
         // not from a blank record.
         e.Params[0] = 4;
       },
       ""},
  });
}

TEST_F(EventTextTest, CyclesFunctionsAndPrices) {
  // Built once outside the table because the row needs it twice: in the record and in the expected
  // text, which comes from WaveText. That row thus checks that the wave is passed on unchanged.
  UserWave wave{};
  wave.Coef1 = 1;
  wave.Obj1 = 0;
  wave.Coef2 = -1;
  wave.Obj2 = 1;
  wave.Harmonics[0] = {1, 0, 1};
  Check({
      {"age between",
       [](EventRecord& e) {
         e = Event(KindAge);
         auto& p = e.Age;
         // 2 uses both ages as limits. The row below leaves it at 0, and then TST2 alone is the
         // upper limit.
         p.TST1 = 2;
         p.TST2 = 30;
         p.TST3 = 45.5;
       },
       "TRANSIT DATA BETWEEN 30.00 Y AND 45.50 Y"},
      {"age till",
       [](EventRecord& e) {
         e = Event(KindAge);
         e.Age.TST2 = 90;
       },
       "TRANSIT DATA LESS THAN 90.00 Y"},
      {"constant", [](EventRecord& e) { e = Event(KindStaticCycle); }, "CONST"},
      {"barycentre",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         e.StaticCycle.NEV1 = 2;
         e.StaticCycle.NEV2 = 1;
       },
       "TRANS GR CENTER MINUS JUPITER LONG"},
      {"static cycle in days",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         auto& p = e.StaticCycle;
         p.NEV1 = 4;
         p.NEV3 = 30;
         p.NEV4 = 10;
       },
       "SIN(" + Period(30) + "*T+" + Ang(10) + ")"},
      {"static cycle in bars",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         auto& p = e.StaticCycle;
         p.NEV1 = 4;
         // The sign selects the unit: a positive length is in days, a negative one in bars. The
         // minus is dropped, so -5 is printed as 5.0000 padded to nine characters.
         p.NEV3 = -5;
       },
       "SIN(   5.0000*BARS+" + Ang(0) + ")"},
      {"static cycle of two objects",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         auto& p = e.StaticCycle;
         p.NEV1 = 5;
         p.NEV6 = 2;
         p.NEV7 = 3;
       },
       "SIN(" + O(2) + "-" + O(3) + "+" + Ang(0) + ")"},
      {"static cycle of an unknown sub-kind",
       [](EventRecord& e) {
         e = Event(KindStaticCycle);
         // The first value past the known sub-kinds, the last of which is the two-object cycle
         // with 5. It gives an empty text.
         e.StaticCycle.NEV1 = 6;
       },
       ""},
      {"angle maximum between two objects",
       [](EventRecord& e) {
         e = Event(KindAngleFunction);
         auto& p = e.AngleFunction;
         p.NUMANGL1 = 1;
         p.NUMANGL2 = 3;
         p.NUMANGL3 = 4;
         // Chooses the function round the angle: 3 is the maximum, 1 the sine, and 0 prints the
         // expression without brackets.
         p.NUMANGL6 = 3;
         p.NUMANGL7 = 2;
       },
       "( ANGLE BETWEEN " + O(4) + " AND " + O(3) + " TRANS GEO  2H )" + G(247) + "MAX"},
      {"sine of one object's speed",
       [](EventRecord& e) {
         e = Event(KindAngleFunction);
         auto& p = e.AngleFunction;
         p.NUMANGL2 = 4;
         // Equal numbers in NUMANGL2 and NUMANGL3 mean one object, so the words ANGLE BETWEEN
         // disappear. The same rule shortens the time wave when METR2 equals METR3.
         p.NUMANGL3 = 4;
         p.NUMANGL4 = 5;
         p.NUMANGL5 = 1;
         p.NUMANGL6 = 1;
         p.NUMANGL7 = 1;
       },
       "SIN( " + O(4) + " DECLIN SPEED )"},
      {"one transit object itself",
       [](EventRecord& e) {
         e = Event(KindAngleFunction);
         auto& p = e.AngleFunction;
         p.NUMANGL1 = 1;
         p.NUMANGL2 = 4;
         p.NUMANGL3 = 4;
         p.NUMANGL5 = 2;
         p.NUMANGL7 = 1;
       },
       "TRANS " + O(4) + "  GEO ACCELERATION"},
      {"planetary hour",
       [](EventRecord& e) {
         e = Event(KindPlanetaryHours, 1);
         e.PlanetaryHours.PL_HOURS1 = {5};
       },
       O(5) + " PLANETARY HOUR" + kExact},
      {"time wave",
       [](EventRecord& e) {
         e = Event(KindExperimental);
         auto& p = e.Experimental;
         p.METR1 = 1;
         p.METR11 = 1;
         p.METR2 = 0;
         p.METR3 = 1;
         // The period of 180 fits 360 / 2. When METR4 is zero, as in the next row, the period is
         // left blank, so there is no division by zero.
         p.METR4 = 2;
         p.METR5 = 3;
       },
       O(0) + "-" + O(1) + " HELIO TIME COS WAVE; PERIOD: " + Ang(180) + "  ALGORITHM: 3"},
      {"time wave without a scale",
       [](EventRecord& e) {
         e = Event(KindExperimental);
         auto& p = e.Experimental;
         p.METR2 = 2;
         p.METR3 = 2;
       },
       O(2) + " TIME SIN WAVE; PERIOD:   ALGORITHM: 0"},
      {"price move by grade",
       [](EventRecord& e) {
         e = Event(KindPriceRegression, 1);
         auto& p = e.PriceRegression;
         p.PRICE2 = 1;
         p.PRICE5 = 3;
         // The members are type, value, grade index and grade count. Type 2 describes the move by
         // a grade in words, here grade 2 of 5, and the value 1 is not printed.
         p.PRICE3 = {2, 1, 2, 5};
       },
       "CLOSE  1 PRICE BARS BEFORE" + G(247) + "NOW MOVE  UP  GRADE(LOW)"},
      {"a quantity of both signs in percent",
       [](EventRecord& e) {
         e = Event(KindPriceRegression, 1);
         auto& p = e.PriceRegression;
         p.PRICE0 = 2;
         p.PRICE5 = 8;
         // Quantity 8 can take either sign, so the text says NEGATIVE besides printing the value.
         // Type 1 also has no PT. after the number, unlike type 0 in the next row.
         p.PRICE3 = {1, -2, 1, 2};
       },
       "!(C-O)  2 PRICE BARS BEFORE" + G(247) + " IS  NEGATIVE -2.00000 "},
      {"a price level in points",
       [](EventRecord& e) {
         e = Event(KindPriceRegression, 1);
         auto& p = e.PriceRegression;
         p.PRICE5 = 3;
         p.PRICE3 = {0, 10, 1, 2};
       },
       "CLOSE  NOW" + G(247) + " IS   10.00000 PT."},
      {"a quantity out of the table",
       [](EventRecord& e) {
         e = Event(KindPriceRegression, 1);
         auto& p = e.PriceRegression;
         // An index past the table of quantities leaves the name blank while the rest of the text
         // is still built. Grade index 0 in the next line reads as NO CHANGES.
         p.PRICE5 = 500;
         p.PRICE3 = {2, 1, 0, 5};
       },
       "  NOW" + G(247) + " IS NO CHANGES"},
      {"bar proportions",
       [](EventRecord& e) {
         e = Event(KindBarProportions, 1);
         auto& p = e.BarProportions;
         p.PRICE1 = 2;
         p.PRICE3 = {2, 1, 1, 3};
         // Type 3 switches a proportion off, so the text goes straight from H-L to O-L. Type 0 is
         // in use and means points, as PRICE7 shows.
         p.PRICE5 = {3, 0, 0, 0};
         p.PRICE7 = {0, -1.5, 0, 0};
       },
       "2 BEFORE H-L " + G(244) + "  (LOW); O-L " + G(245) + " -1.50000 PT.;"},
      {"bar proportions with nothing in use",
       [](EventRecord& e) {
         e = Event(KindBarProportions, 1);
         auto& p = e.BarProportions;
         // All three have to be switched off by hand, because a type left at zero would count as a
         // condition in points. With none in use even the bar number is not printed.
         p.PRICE3.Type = p.PRICE5.Type = p.PRICE7.Type = 3;
       },
       ""},
      {"price patterns", [](EventRecord& e) { e = Event(KindPricePatterns, 1); }, "PRICE PATTERN"},
      {"bar count pattern",
       [](EventRecord& e) {
         e = Event(KindPriceItself, 1);
         auto& p = e.PriceItself;
         p.PR_M1 = 5;
         p.PR_M2 = {0, 3};
       },
       "PRICE BAR PATTERN; PERIOD:5 REMAINDER:  0 3"},
      {"intraday bar count pattern",
       [](EventRecord& e) {
         e = Event(KindPriceItself, 1);
         auto& p = e.PriceItself;
         p.PR_M0 = 1;
         p.PR_M1 = 7;
       },
       "INTRADAY BAR PATTERN; PERIOD:7 REMAINDER: "},
      {"kind 38", [](EventRecord& e) { e = Event(KindReservedPrice, 1); }, ""},
      {"important point", [](EventRecord& e) { e = Event(KindBeforeAfter, 1); }, "IMPORTANT POINT"},
      {"wavelet",
       [](EventRecord& e) {
         e = Event(KindWavelet, 1);
         auto& p = e.Wavelet;
         p.INTERACT_1 = 10;
         // Both lengths are 10 but go through different formatters: the period is printed as a
         // time, the width as an angle.
         p.INTERACT_3 = 10;
       },
       "REGALAR WAVELET PERIOD: " + Period(10) + " PHASE:" + Ang(0) + "  WIDTH: " + Ang(10)},
      {"wave",
       [wave](EventRecord& e) {
         e = Event(KindWave);
         e.Wave.UWAVE = wave;
       },
       WaveText(wave, kGlyphs)},
      {"a kind above 41", [](EventRecord& e) { e = Event(42); }, ""},
  });
}

TEST_F(EventTextTest, LongTextsAreCut) {
  EventRecord e = Event(KindPriceItself);
  // The 201 numbers take 493 digits and 201 spaces, 694 characters before the heading is added, so
  // the limit is far exceeded.
  e.PriceItself.PR_M2 = ObjectSet::Range(0, 200);
  const std::string text = EventText(e, kText);
  // The length has to be exactly 255: a shorter result would mean that more was cut than needed.
  EXPECT_EQ(foundation::CharLength(text), 255);
  // Searching backwards from position 0 can match at the very start alone, so this tests the
  // beginning and shows that the cut removes the end of the text.
  EXPECT_EQ(text.rfind("PRICE BAR PATTERN; PERIOD:0 REMAINDER:  0 1 2", 0), 0u);
}

}  // namespace
}  // namespace events
