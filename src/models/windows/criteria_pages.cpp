/*
 * Describes the pages of the criteria window as data: each row pairs a caption and a tag with the
 * lines of controls and, where the page generates events, a function for that. Small helpers wrap
 * the page kit's line builders, and one function per page ties control names to members of that
 * page's part of the choices. The lines hold pointers to members, not values, so the same rows
 * serve whichever CriteriaChoices they are given. Generation takes the same path from the other
 * end: the row's function picks the page's part out of the choices and passes it to the generator,
 * which appends to the caller's vector. The order of lines matters, because many are placed beside
 * the one before them. The rows are built once, on the first call of CriteriaPages, and shared
 * from then on.
 */
#include "models/windows/criteria_pages.h"

#include "models/criteria_generators.h"
#include "models/windows/status_button.h"

namespace models {

namespace {

using namespace foundation::page_lines;
using foundation::Field;
using foundation::THEditMaskType;
using C = CriteriaChoices;

// Lines over the choices, the kinds the pages use.
CriteriaLine Note(const char* Name) { return Text<C>({}, Name); }
// C has to be spelled out here because there is no argument to deduce it from; the wrapper keeps
// that out of the page lists.
CriteriaLine Row() { return Br<C>(); }

// A planet set (with the natal/transit selector Chart saying what its chooser offers); the
// remembered sets last from one opening to the next.
template <class Part>
CriteriaLine Planets(const char* Name,
                     ObjectSet Part::*Set_,
                     Part C::*Page,
                     const char* Chart,
                     int Offer = OfferByChart) {
  // The selector is recorded by name, so its own line may come later in the page, as it does
  // wherever ChartOf follows Planets. Renaming a selector means changing both places: the compiler
  // sees two unrelated strings. Offer goes into the line's Tag and Chart into its Aux, the pair
  // CriteriaOffer is defined over.
  return Stretched(
      1,
      Kept(Tagged(Offer,
                  OfferedBy(Chart, Set<C>(Name, Field(Page, Set_), foundation::SetOfObjects)))));
}
// For sets whose offer does not depend on a chart: aspects, signs, houses and harmonics. Kind says
// which, and the line is remembered like a planet set but gets no offer tag and no selector name.
template <class Part>
CriteriaLine SetOf(int Kind, const char* Name, ObjectSet Part::*Set_, Part C::*Page) {
  return Kept(Set<C>(Name, Field(Page, Set_), Kind));
}
// The natal/transit selector beside the set before it.
template <class Part>
CriteriaLine ChartOf(const char* Name, int Part::*Chart_, Part C::*Page) {
  // Has to come directly after the set it belongs to, since Beside attaches it to the preceding
  // line. Another set may still name the same selector from further away, as the second set of the
  // Middle Points pair does.
  return Beside(Chart<C>(Name, Field(Page, Chart_)));
}
// A planet-status filter's button beside the set before it.
template <class Part>
CriteriaLine StatusOf(const char* Name, events::PlanetStatusFilter Part::*Filter, Part C::*Page) {
  // A status filter has no line builder of its own here, so it is a custom control of the kind
  // "status" with two functions: the first brings the choices into the button, the second reads
  // the button back. Both capture the member pointers by value and therefore stay valid after
  // StatusOf has returned.
  return Beside(Kept(Custom<C>(
                    Name,
                    "status",
                    [Page, Filter](QWidget* w, const C& c) {
                      // The cast is unchecked: whatever widget is made for the kind "status" must
                      // be a TStatusButton, or this is undefined behaviour. The same holds for the
                      // read below.
                      static_cast<TStatusButton*>(w)->SetFilter((c.*Page).*Filter);
                    },
                    [Page, Filter](QWidget* w, C& c) {
                      // When the button has no filter to give, the assignment is skipped and the
                      // choices keep the filter they had, instead of being reset to a default.
                      if (const auto& f = static_cast<TStatusButton*>(w)->Filter())
                        (c.*Page).*Filter = *f;
                    })),
                1);
}
// The marker beside an orb that shows while the extended region widens the orbs.
CriteriaLine Marker(const char* Name) { return Beside(Custom<C>(Name, "marker")); }
// The "Num of Copies" panel (shown in copies mode) and its spin edit.
template <class Part>
std::vector<CriteriaLine> Copies(const char* Panel,
                                 const char* Spin_,
                                 int Part::*Count,
                                 Part C::*Page) {
  // The box comes first because the two lines after it are placed on it. The result is a vector of
  // three lines rather than a single line, so a page adds it through Joined. The spin edit runs
  // from 1 to 20, so zero copies cannot be entered.
  return {Box<C>(Panel),
          On(0, Text<C>(QStringLiteral("Num of Copies"))),
          On(0, Spin<C>(Spin_, Field(Page, Count), 1, 20))};
}
// Shorthand for Field that accepts a member of whatever type, be it a number, a flag or an orb.
// The result type names just C, so fields over different parts and types can go to the same line
// builders.
template <class T, class Part>
foundation::FieldOf<C> Of(T Part::*Member, Part C::*Page) {
  return Field(Page, Member);
}

// Puts the parts one after another without changing their order, which the Beside and On lines
// rely on. For the Aspects page that is 16 lines followed by the 3 of the copies panel, 19 in all;
// an empty part would add nothing.
std::vector<CriteriaLine> Joined(std::initializer_list<std::vector<CriteriaLine>> Parts) {
  std::vector<CriteriaLine> all;
  // The elements of an initializer list are const, so the lines are copied, not moved. This
  // happens while the table is built, which is once.
  for (const auto& p : Parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The generator of a page over its part of the choices.
template <auto Page, auto Generate>
void Generated(const C& s,
               const CriteriaContext& c,
               const CoordinateCrossing*,
               std::vector<events::EventRecord>& made) {
  // Page and Generate are template arguments rather than captured values, so each instantiation is
  // an ordinary function that fits the CriteriaGenerator pointer; a lambda with captures would
  // not. The time grid is left unnamed because these generators do not take it, but the parameter
  // must stay for the signature to match.
  Generate(s.*Page, c, made);
}

// Each of the two sides is a run of three lines: the set, its natal/transit selector, its status
// filter. Keep each run together, because the selector and the filter are placed beside what
// precedes them. The same applies further down to the orb's edit, button, marker and stretch,
// which share the line of the "Orb=" list.
std::vector<CriteriaLine> AspectLines() {
  using P = AspectCriteria;
  // The helpers deduce the part from both the member and this pointer, so a member of another
  // page's part does not compile. The other pages use the same P and page pair.
  constexpr auto page = &C::Aspects;
  // Joined is needed because Copies returns several lines, which cannot stand as one element among
  // single lines.
  return Joined(
      {{Labelled("Label13", Planets("Asp_BitBtn1", &P::First, page, "Asp_ComboBox_Rasw1")),
        ChartOf("Asp_ComboBox_Rasw1", &P::FirstChart, page),
        StatusOf("BitBtn6", &P::FirstStatus, page),
        Labelled("Label15", Planets("Asp_BitBtn3", &P::Second, page, "Asp_ComboBox_Rasw2")),
        ChartOf("Asp_ComboBox_Rasw2", &P::SecondChart, page),
        StatusOf("BitBtn7", &P::SecondStatus, page),
        Captioned("Aspects", SetOf(foundation::SetOfAspects, "Asp_BitBtn2", &P::Aspects, page)),
        Labelled("Label16",
                 Kept(List<C>("Asp_ComboBox_PosMera",
                              Of(&P::CoordinateItem, page),
                              "Geo Longitude&Right Ascension&Helio Longitude&Geo Latitude&"
                              "Declination&Helio Latitude&Phase&Mundane"))),
        Captioned("Exactness",
                  Kept(List<C>("Asp_ComboBox_ContMera",
                               Of(&P::ExactnessItem, page),
                               "Aspect in Orb&Aspect Culminates"))),
        Labelled(
            "Label3",
            Kept(List<C>("Asp_ComboBox_LeftRight", Of(&P::FrontBackItem, page), "All&Front&Back"))),
        // "Manually" takes the orb from the orb/step table, which the button "Orb" edits.
        Labelled("Label25", List<C>("ComboBox14", Of(&P::ManualOrb, page), "Orb=&Manually")),
        Beside(Kept(Angle<C>("Asp_HEditMask_Orb", Of(&P::OrbDms, page), THEditMaskType::L180, 80))),
        Beside(Hidden(Button<C>("OrbButton", "Orb"))),
        Marker("Shape2"),
        Beside(Stretch<C>()),
        Flag<C>(
            "SpeedButton8", Of(&P::WithVelocity, page), 0, "Take into account planets velocity")},
       Copies("Panel7", "SpinEdit6", &P::Copies, page)});
}

// Three sets but two selectors: PairChart holds one natal/transit choice for both members of the
// pair, so the first two sets cannot be put on different sides. The sets are remembered through
// their helpers, while the lists and the orb are not wrapped in Kept as they are on the Aspects
// page.
std::vector<CriteriaLine> MiddlePointLines() {
  using P = MiddlePointCriteria;
  constexpr auto page = &C::MiddlePoints;
  return {
      Note("Label26"),
      // The pair's two sets share the first selector.
      Captioned("Pair", Planets("Med_BitBtn_Planet1", &P::First, page, "Med_ComboBox_Rasw1")),
      ChartOf("Med_ComboBox_Rasw1", &P::PairChart, page),
      Labelled("Label23", Planets("Med_BitBtn_Planet2", &P::Second, page, "Med_ComboBox_Rasw1")),
      Captioned("Third", Planets("Med_BitBtn_Planet3", &P::Third, page, "Med_ComboBox_Rasw2")),
      ChartOf("Med_ComboBox_Rasw2", &P::ThirdChart, page),
      Captioned("Aspects", SetOf(foundation::SetOfAspects, "Med_BitBtn_Asp", &P::Aspects, page)),
      Labelled("Label29",
               List<C>("Med_ComboBox_Pos_Mera",
                       Of(&P::CoordinateItem, page),
                       "Гео Долгота&Пр. Восхожд.&Гелио Долгота")),
      Captioned("Exactness",
                List<C>("Med_ComboBox_ContMera",
                        Of(&P::ExactnessItem, page),
                        "Аспект в орбе&Аспект кульминирует")),
      Labelled("Label25",
               Angle<C>("Med_HEditMask_Orb", Of(&P::OrbDms, page), THEditMaskType::L180, 90)),
      Marker("Shape3"),
      Beside(Stretch<C>())};
}

// The planets and the houses have separate natal/transit choices, Chart and HouseChart. The None
// and All buttons are bound to no field; the sign and house sets beside them carry the choice.
// Mind the names: the signs have None on SpeedButton9 and All on SpeedButton10, but the houses
// have None on SpeedButton12 and All on SpeedButton11.
std::vector<CriteriaLine> PositionLines() {
  using P = PositionCriteria;
  constexpr auto page = &C::Position;
  return {
      Note("Label5"),
      Captioned("Planets", Planets("Pos_BitBtn3", &P::Objects, page, "Pos_ComboBox2")),
      ChartOf("Pos_ComboBox2", &P::Chart, page),
      // Quick choices beside the signs and houses: none, or all twelve.
      Captioned("Signs",
                Stretched(1, SetOf(foundation::SetOfSigns, "Pos_BitBtn4", &P::Signs, page))),
      Beside(Button<C>("SpeedButton9", "None")),
      Beside(Button<C>("SpeedButton10", "All")),
      Note("Label4"),
      Captioned("Houses",
                Stretched(1, SetOf(foundation::SetOfHouses, "Pos_BitBtn5", &P::Houses, page))),
      Beside(Button<C>("SpeedButton12", "None")),
      Beside(Button<C>("SpeedButton11", "All")),
      Labelled("Label6",
               List<C>("Pos_ComboBox1", Of(&P::CoordinateItem, page), "Гео&Гелио&Siderial")),
      Labelled("Label8",
               List<C>("Pos_ComboBox3", Of(&P::IngressItem, page), "Положение&Вхождение")),
      Labelled(
          "Label61",
          List<C>("Pos_ComboBox_HouseNatTr", Of(&P::HouseChart, page), "Natal Дома&Transit Дома"))};
}

// The two pattern kinds are separate flags, so both can be chosen for one run. The Row between
// them puts the second flag on a line of its own within the group; it needs On as well, or the
// break would fall outside the box. The orb is not placed on the group and follows it on the page.
std::vector<CriteriaLine> PatternLines() {
  using P = PatternCriteria;
  constexpr auto page = &C::Patterns;
  return {
      Note("Label57"),
      Captioned("First planets",
                Planets("Figure_Planet1_BitBtn", &P::First, page, "Figure_Rasw1_ComboBox")),
      ChartOf("Figure_Rasw1_ComboBox", &P::FirstChart, page),
      Captioned("Second planets",
                Planets("Figure_Planet2_BitBtn", &P::Second, page, "Figure_Rasw2_ComboBox")),
      ChartOf("Figure_Rasw2_ComboBox", &P::SecondChart, page),
      Group<C>("GroupBox1"),
      On(0, Flag<C>("Figure_Kind_CheckBox1", Of(&P::GrandTrine, page), 0, "Grand Trine")),
      On(0, Row()),
      On(0, Flag<C>("Figure_Kind_CheckBox2", Of(&P::GrandSquare, page), 0, "Grand Square")),
      Captioned("Orb=",
                Angle<C>("Figure_Orb_HEditMask", Of(&P::OrbDms, page), THEditMaskType::L180, 15))};
}

// The set is tagged OfferTransit, so its button offers the transit objects whatever the selector
// beside it says; the selector still sets Chart for the generator. The step texts are particular
// to this page: the eighth is 10 deg here but 8 deg on the angle grid page, so the two lists are
// not interchangeable.
std::vector<CriteriaLine> CoordinateLines() {
  using P = CoordinateCriteria;
  constexpr auto page = &C::Coordinates;
  return {Captioned("Planets", Planets("Coord_Button", &P::Objects, page, "", OfferTransit)),
          ChartOf("ComboBox1", &P::Chart, page),
          Captioned("Coordinate",
                    List<C>("Coord_ComboBox", Of(&P::CoordinateItem, page), "Geo&Helio&Phase")),
          Captioned("Step",
                    List<C>("ComboBox3",
                            Of(&P::StepItem, page),
                            "10 min&15 min&30 min&1 deg&2 deg&3 deg&5 deg&10 deg")),
          Flag<C>("CheckBox1", Of(&P::Presence, page), 0, "Presence")};
}

// OfferRetrograde depends on the selector's side as well as on the kind of object, so the
// selector's name has to be passed here too. Retrograde and Direct are independent flags, not two
// states of one choice.
std::vector<CriteriaLine> MotionLines() {
  using P = MotionCriteria;
  constexpr auto page = &C::Retrogrades;
  return {
      Captioned("Planets", Planets("BitBtn8", &P::Objects, page, "ComboBox_Retr", OfferRetrograde)),
      ChartOf("ComboBox_Retr", &P::Chart, page),
      Flag<C>("CheckBox14", Of(&P::Retrograde, page), 0, "Retrograde"),
      Flag<C>("CheckBox15", Of(&P::Direct, page), 0, "Direct")};
}

// The orb is given as a multiple of the step and counts to each side of a grid point. With a step
// of 10 deg, 0.5 gives 5 deg, so the intervals around 10 and 20 deg just meet at 15; 0.55 gives
// 5.5 deg, and they overlap from 14.5 to 15.5.
std::vector<CriteriaLine> AngleGridLines() {
  using P = AngleGridCriteria;
  constexpr auto page = &C::AngleGrid;
  // Three parts are joined so that the copies panel stands between the choices and the preview: 14
  // lines, then 3, then 3. Angle, Middle Points and Motion are not wrapped in Kept, unlike
  // Position and Aspects between Planets, so moving a flag between those groups means checking its
  // wrapper.
  return Joined(
      {{Captioned("First planets",
                  Planets("Angl_Planet1_BitBtn", &P::First, page, "Angl_Rasw1_ComboBox")),
        ChartOf("Angl_Rasw1_ComboBox", &P::FirstChart, page),
        Captioned(
            "Second planets",
            Most(200, Planets("Angl_Planet2_BitBtn", &P::Second, page, "Angl_Rasw2_ComboBox"))),
        ChartOf("Angl_Rasw2_ComboBox", &P::SecondChart, page),
        Captioned("Manual table", Button<C>("BitBtn18", "Step")),
        Captioned("Coordinates",
                  Kept(CheckList<C>("CheckListBox2",
                                    Of(&P::CoordinateLines, page),
                                    0,
                                    "Эклиптика&Пр Восхождение&Гелио&Фазы"))),
        Captioned("Step",
                  Kept(List<C>("ComboBox4",
                               Of(&P::StepItem, page),
                               "10 min&15 min&30 min&1 deg&2 deg&3 deg&5 deg&8 deg&10 deg&"
                               "12 deg&15 deg&20 deg&30 deg&45 deg&60 deg&Manually"))),
        Captioned(
            "Orb",
            Stretched(
                1,
                Kept(List<C>("ComboBox11",
                             Of(&P::OrbItem, page),
                             "0.5   Step  (non overlapped intrevals)&"
                             "0.55  Step  (overlapped intrevals)&0.6  Step  (overlapped intrevals)&"
                             "0.65  Step  (overlapped intrevals)&0.7  Step  (overlapped intrevals)&"
                             "0.75  Step  (overlapped intrevals)&0.8  Step  (overlapped intrevals)&"
                             "0.9  Step  (overlapped intrevals)&1.0  Step  (overlapped intrevals)&"
                             "1.1  Step  (overlapped intrevals)&1.2  Step  (overlapped intrevals)&"
                             "1.3  Step  (overlapped intrevals)&1.4  Step  (overlapped intrevals)&"
                             "1.5  Step  (overlapped intrevals)&1.75  Step  (overlapped intrevals)&"
                             "2.0  Step  (overlapped intrevals)&3.0  Step  (overlapped intrevals)&"
                             "4.0  Step  (overlapped intrevals)")))),
        Marker("Shape4"),
        Kept(Flag<C>("CheckBox16", Of(&P::Position, page), 0, "Position")),
        Kept(Flag<C>("CheckBox17", Of(&P::AspectsBetween, page), 0, "Aspects between Planets")),
        Flag<C>("CheckBox7", Of(&P::Angle, page), 0, "Angle"),
        Flag<C>("CheckBox8", Of(&P::MiddlePoints, page), 0, "Middle Points"),
        Captioned("Motion", List<C>("ComboBox16", Of(&P::ApplySeparate, page), "All&Appl/Sep"))},
       Copies("Panel8", "SpinEdit7", &P::Copies, page),
       {Custom<C>("PaintBox1", "preview"),
        // The composite-terms import and the clipboard button stay hidden, as the window makes
        // them.
        Hidden(Button<C>("BitBtn20", "Comp")),
        Hidden(Button<C>("BitBtn21", "from Clipboard"))}});
}

// Each of the two sets has its own selector, so the planets that form the picture and the planet
// aspected to it can come from different sides. The harmonic's spin edit starts at 1, which keeps
// a zero harmonic from being entered.
std::vector<CriteriaLine> PictureLines() {
  using P = PictureAspectCriteria;
  constexpr auto page = &C::Pictures;
  return {
      Captioned("Picture planets",
                Planets("BitBtn_Pict_Obj1", &P::Picture, page, "ComboBox_Pict_Kind1")),
      ChartOf("ComboBox_Pict_Kind1", &P::PictureChart, page),
      Captioned("Aspected planets",
                Planets("BitBtn_Pict_Obj2", &P::Aspected, page, "ComboBox_Pict_Kind2")),
      ChartOf("ComboBox_Pict_Kind2", &P::AspectedChart, page),
      Captioned("Aspects", SetOf(foundation::SetOfAspects, "BitBtn_Pict_Asp", &P::Aspects, page)),
      Captioned("Exactness",
                List<C>("ComboBox_Pict_Cont",
                        Of(&P::ExactnessItem, page),
                        "Аспект в орбе&Аспект кульминирует")),
      Labelled("Label7",
               List<C>("ComboBox2",
                       Of(&P::CoordinateItem, page),
                       "Geo&Right Ascension&Helio&Geo Latitude&Declination")),
      Captioned("H=", Spin<C>("SpinEdit3", Of(&P::Harmonic, page), 1, 12)),
      Labelled("Label58",
               Angle<C>("HEditMask_Pict_Orb", Of(&P::OrbDms, page), THEditMaskType::L180, 20)),
      Marker("Shape5"),
      Beside(Stretch<C>()),
      Flag<C>("CheckBox18", Of(&P::TwoTermPictures, page), 0, "Use 2 term pictures")};
}

// Side offers no "All", unlike the similar list on the Aspects page. Front is therefore the first
// text here and the second one there, so an item position from one page does not carry over to the
// other.
std::vector<CriteriaLine> FrontBackLines() {
  using P = FrontBackCriteria;
  constexpr auto page = &C::FrontBack;
  return {
      Captioned("First planets",
                Planets("LeftRight_BitBtn_Planet1", &P::First, page, "LeftRight_ComboBox_Rasw1")),
      ChartOf("LeftRight_ComboBox_Rasw1", &P::FirstChart, page),
      Captioned("Second planets",
                Planets("LeftRight_BitBtn_Planet2", &P::Second, page, "LeftRight_ComboBox_Rasw2")),
      ChartOf("LeftRight_ComboBox_Rasw2", &P::SecondChart, page),
      Captioned(
          "Side",
          List<C>("LeftRight_ComboBox_LeftRight", Of(&P::SideItem, page), "Front Of&Back To")),
      Captioned(
          "Max Angle",
          Angle<C>(
              "LeftRight_HEditMask_Angle", Of(&P::MaxAngleDms, page), THEditMaskType::L180, 180))};
}

// Direction is a single choice with "both" as a text of its own, whereas the coordinates are a
// check list where several can be ticked for one run. The steps start at 5 degrees, so the first
// text means something else than on the other pages with a step list.
std::vector<CriteriaLine> TowardsFromLines() {
  using P = TowardsFromCriteria;
  constexpr auto page = &C::TowardsFrom;
  return {
      Captioned("First planets",
                Planets("ComeTo_BitBtn_Planet1", &P::First, page, "ComeTo_ComboBox_Rasw1")),
      ChartOf("ComeTo_ComboBox_Rasw1", &P::FirstChart, page),
      Captioned("Second planets",
                Planets("ComeTo_BitBtn_Planet2", &P::Second, page, "ComeTo_ComboBox_Rasw2")),
      ChartOf("ComeTo_ComboBox_Rasw2", &P::SecondChart, page),
      Captioned(
          "Direction",
          List<C>("ComeTo_ComboBox_ComeTo", Of(&P::DirectionItem, page), "towards&from&both")),
      Captioned("Step",
                List<C>("ComboBox12",
                        Of(&P::StepItem, page),
                        "5 derees&10 degrees&15 degrees&20 degrees&30 degrees")),
      Captioned(
          "Coordinates",
          CheckList<C>("CheckListBox4", Of(&P::Coordinates, page), 0, "Geo&Helio&Phase&In Mundo"))};
}

// OfferPhases limits the button to the planets 1..9 on either side; the selector sets Chart
// without widening that offer.
std::vector<CriteriaLine> PhaseLines() {
  using P = PhaseCriteria;
  constexpr auto page = &C::Phases;
  return {Captioned("Planets",
                    Planets("BitBtn9", &P::Objects, page, "Phase_ComboBox_Rasw", OfferPhases)),
          ChartOf("Phase_ComboBox_Rasw", &P::Chart, page),
          Flag<C>("CheckBox3", Of(&P::Subdivision, page), 0, "Subdivision")};
}

// SetOfHarmonics is a set kind defined with these pages, not one of the kit's own kinds, so
// whatever opens the set choosers has to know it. The minimum number of planets starts at 2, since
// one planet alone makes no group. Geo and Helio are separate flags and can both be set.
std::vector<CriteriaLine> StelliumLines() {
  using P = StelliumCriteria;
  constexpr auto page = &C::Stellium;
  return {Captioned("Planets", Planets("BitBtn10", &P::Objects, page, "ComboBox5")),
          ChartOf("ComboBox5", &P::Chart, page),
          Captioned("Harmonics", SetOf(SetOfHarmonics, "BitBtn11", &P::Harmonics, page)),
          Captioned("Maximum Sector", Spin<C>("SpinEdit1", Of(&P::MaxSector, page), 1, 170)),
          Captioned("Minimum planets in stellium",
                    Spin<C>("SpinEdit2", Of(&P::MinPlanets, page), 2, 100)),
          Captioned("Divide on", Spin<C>("SpinEdit4", Of(&P::Divisions, page), 2, 150)),
          Captioned("Stellium Position",
                    List<C>("ComboBox7",
                            Of(&P::Anywhere, page),
                            "Center of Gravity located ...&Anywhere on Zodiac")),
          Captioned("Step",
                    List<C>("ComboBox17",
                            Of(&P::CentreStepItem, page),
                            "1 deg&2 deg&3 deg&4 deg&5 deg&10 deg")),
          Flag<C>("CheckBox4", Of(&P::Geo, page), 0, "Geo"),
          Flag<C>("CheckBox5", Of(&P::Helio, page), 0, "Helio")};
}

// The distances count the starting sign as the first: from Aries, "The same Sign" is Aries, "Next
// Sign" is Taurus and "4 th" is Cancer, three signs on. The twelve texts thus cover the whole
// circle. The All button has no field of its own; the choice is in the check list.
std::vector<CriteriaLine> ZodiacalLines() {
  using P = ZodiacalAspectCriteria;
  constexpr auto page = &C::Zodiacal;
  return {Captioned("First planets", Planets("BitBtn12", &P::First, page, "ComboBox6")),
          ChartOf("ComboBox6", &P::FirstChart, page),
          StatusOf("BitBtn13", &P::FirstStatus, page),
          Captioned("Second planets", Planets("BitBtn14", &P::Second, page, "ComboBox8")),
          ChartOf("ComboBox8", &P::SecondChart, page),
          StatusOf("BitBtn15", &P::SecondStatus, page),
          Captioned("Kind",
                    List<C>("ComboBox9",
                            Of(&P::KindItem, page),
                            "Zodiacal aspect&House aspect&Siderial aspect")),
          Captioned("Houses",
                    List<C>("ComboBox10", Of(&P::HousesItem, page), "Natal Houses&Transit Houses")),
          Captioned("Distances",
                    CheckList<C>("CheckListBox1",
                                 Of(&P::Distances, page),
                                 0,
                                 "The same Sign&Next Sign&3 rd Sign&4 th&5 th&6 th&7 th&"
                                 "8 th&9 th&10 th&11 th&12 th")),
          Button<C>("SpeedButton16", "All")};
}

// Neither set has a selector line, so this page keeps no natal/transit choice. The six flags are
// independent of each other, and more than one can be set for the same pair of objects.
std::vector<CriteriaLine> AngleFunctionLines() {
  using P = AngleFunctionCriteria;
  constexpr auto page = &C::AngleFunctions;
  return {Captioned("First objects", Planets("BitBtn16", &P::First, page, "")),
          Captioned("Second objects", Planets("BitBtn17", &P::Second, page, "")),
          Captioned(
              "Coordinates",
              CheckList<C>("CheckListBox3", Of(&P::Lines, page), 0, "Geo&Helio&Declination&Phase")),
          Captioned("Quantity", List<C>("ComboBox13", Of(&P::Velocity, page), "Position&Velocity")),
          Captioned("Max Harmonic", Spin<C>("SpinEdit5", Of(&P::MaxHarmonic, page), 1, 100)),
          Flag<C>("CheckBox9", Of(&P::Difference, page), 0, "Angle Difference"),
          Flag<C>("CheckBox10", Of(&P::SinCos, page), 0, "Sin/Cos"),
          Flag<C>("CheckBox19", Of(&P::Maximum, page), 0, "Maximum"),
          Flag<C>("CheckBox20", Of(&P::Minimum, page), 0, "Minimum"),
          Flag<C>("CheckBox21", Of(&P::Extremum, page), 0, "Extremum"),
          Flag<C>("CheckBox22", Of(&P::Zero, page), 0, "=Zero")};
}

// Takes no objects and no chart: the two flags are the whole choice.
std::vector<CriteriaLine> CalendarLines() {
  using P = CalendarCriteria;
  constexpr auto page = &C::Calendar;
  return {Flag<C>("CheckBox11", Of(&P::DaysOfWeek, page), 0, "Days of Week"),
          Flag<C>("CheckBox12", Of(&P::DaysOfMonth, page), 0, "Days of Month  (1..31)")};
}

// The spin edit is given an empty field, so its value, 0 to 500, does not travel through the
// choices like those of the other pages. Code that needs it has to read the control itself.
std::vector<CriteriaLine> OptionLines() {
  return {Group<C>("GroupBox2", "Extended Orb Optimization"),
          On(0, Text<C>("Extended Region")),
          On(0, Spin<C>("SpinEdit8", {}, 0, 500))};
}

// Generated cannot serve this page because GenerateCoordinateRanges also takes the time grid,
// ahead of the vector. The pointer is passed on just as it comes, null included, so a null grid is
// for the generator to deal with.
void GenerateCoordinates(const C& s,
                         const CriteriaContext& c,
                         const CoordinateCrossing* model,
                         std::vector<events::EventRecord>& made) {
  GenerateCoordinateRanges(s.Coordinates, c, model, made);
}
// The hours page has a single item directly in the choices instead of a part of its own, which is
// also why its line uses Field with one pointer. The grid is ignored here as in Generated.
void GenerateHours(const C& s,
                   const CriteriaContext& c,
                   const CoordinateCrossing*,
                   std::vector<events::EventRecord>& made) {
  GeneratePlanetaryHours(s.HoursIngressItem, c, made);
}

// The order of the rows is the order of the pages. Tags are not unique: 0 stands twice and -1 five
// times, so a page's generator has to be taken from its row, not looked up by tag.
std::vector<CriteriaPage> BuildPages() {
  // A row's lines and its generator must use the same part of the choices. The compiler checks
  // that a part fits its generator but not that the lines edit that part, so a mismatched pair
  // would build and then generate from choices the page does not show.
  std::vector<CriteriaPage> pages = {
      {"Aspects", 2, AspectLines(), Generated<&C::Aspects, GenerateAspects>},
      {"Middle Points", 3, MiddlePointLines(), Generated<&C::MiddlePoints, GenerateMiddlePoints>},
      {"Position", 0, PositionLines(), Generated<&C::Position, GeneratePositions>},
      // The Patterns page carries the tag of the Position page.
      {"Patterns", 0, PatternLines(), Generated<&C::Patterns, GeneratePatterns>},
      {"Coordinates", 4, CoordinateLines(), GenerateCoordinates},
      {"Retrogrates", 1, MotionLines(), Generated<&C::Retrogrades, GenerateMotion>},
      {"Angle Between (FAM)", 8, AngleGridLines(), Generated<&C::AngleGrid, GenerateAngleGrid>},
      {"Pl. Picture Aspects", 16, PictureLines(), Generated<&C::Pictures, GeneratePictureAspects>},
      {"Back/Front", 11, FrontBackLines(), Generated<&C::FrontBack, GenerateFrontBack>},
      {"Move Towards/From",
       13,
       TowardsFromLines(),
       Generated<&C::TowardsFrom, GenerateTowardsFrom>},
      {"Planetary Phases", 7, PhaseLines(), Generated<&C::Phases, GeneratePhases>},
      {"Stellium", 23, StelliumLines(), Generated<&C::Stellium, GenerateStellia>},
      {"Zodiacal Aspects", 27, ZodiacalLines(), Generated<&C::Zodiacal, GenerateZodiacalAspects>},
      {"Angle Between (Value)",
       31,
       AngleFunctionLines(),
       Generated<&C::AngleFunctions, GenerateAngleFunctions>},
      {"Days of Week", 14, CalendarLines(), Generated<&C::Calendar, GenerateCalendar>},
      {"Planetary Hours",
       32,
       {Captioned("Mode", List<C>("ComboBox15", Field(&C::HoursIngressItem), "Position&Ingress"))},
       GenerateHours}};
  // These rows get no lines and leave Generate at its null default, so a caller must test it
  // before calling. They fill indexes 16 to 20 and put Options at 21; taking them out would move
  // Options to 16.
  for (int i = 0; i < 5; ++i) pages.push_back({"Reserved", -1, {}});
  // Null generator as well: this page sets options and adds no events.
  pages.push_back({"Options", 1000, OptionLines()});
  return pages;
}

}  // namespace

const std::vector<CriteriaPage>& CriteriaPages() {
  // A local static is initialised on the first call, and C++ makes that safe when threads race for
  // it. The returned reference and pointers into the rows stay valid afterwards, as nothing can
  // change the const vector.
  static const std::vector<CriteriaPage> pages = BuildPages();
  return pages;
}

}  // namespace models
