#pragma once
// The pages of the events model editor as the page kit (foundation/windows/page_kit.h) describes
// them: a page's lines each bound to one field of its kind's parameter block by the field's key
// (or to the header's "_CM"), the few rules of a page the lines do not cover as hooks beside
// them, the working event of each kind's page and what the pages read from outside.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/chart_accessors.h"
#include "foundation/object_set.h"
#include "foundation/windows/page_kit.h"

class QWidget;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
struct GlyphSettings;
}

namespace models {

struct ObjectSetChoice;
class TEditorPages;

// The working event of each kind's page.
using EditorEventBuffers = std::array<events::EventRecord, events::NumEventKinds>;
// Every buffer at its kind's default record.
EditorEventBuffers DefaultEditorEventBuffers(const foundation::GlyphSettings& Glyphs);

// The objects the object buttons offer on the transit side: 0..35, 38 and 39.
foundation::ObjectSet EditorTransitObjects();

// What the pages read from outside and the dialogs they open (tests put their own in).
struct EditorPageContext {
  const foundation::GlyphSettings& Glyphs;
  const astro::AspectDefinitionsRecord& Aspects;
  // The objects offered on the natal side when there is no chart 1 below.
  foundation::ObjectSet NatalObjects;
  std::function<std::optional<foundation::ObjectSet>(QWidget*, const ObjectSetChoice&)> ChooseSet;
  // Each gives the edited copy on OK, nothing on Cancel.
  std::function<std::optional<events::PlanetStatusFilter>(QWidget*,
                                                          const events::PlanetStatusFilter&)>
      EditStatus;
  // The standard situations of a page (mode 0 Zodiac, 1 Direct/Retro, 2 Aspects).
  std::function<std::optional<events::EventRecord>(QWidget*, const events::EventRecord&, int)>
      StandardSituation;
  // What the motion preview evaluates with: the scan's records and chart 1 (no preview without).
  std::function<events::ScanSettings()> Scan;
  const foundation::ChartRecord* Chart1 = nullptr;
  // The asteroid list of the Asteroid Aspect page's "Add": the numbers of the asteroids chosen
  // (at most Limit), none on Cancel; without it "Add" does nothing.
  std::function<std::vector<int32_t>(QWidget*, int Limit)> PickAsteroids{};

  // What the event texts of the editor's lists read.
  events::EventTextSettings EventTexts() const { return {Glyphs, Aspects.MaxNumAspects}; }
  // The objects offered on the natal side: those with a value in chart 1 as it is now.
  foundation::ObjectSet NatalObjectsNow() const {
    return Chart1 ? foundation::ObjectsWithValues(*Chart1) : NatalObjects;
  }
};

// The pages' lines: the page kit's lines over an event, each bound to one field of its kind's
// parameter block by the field's key (or to the header's "_CM").
using Family = foundation::LineKind;
using PageControl = foundation::PageLine<events::EventRecord>;

// Builders that keep a page's list short.
namespace kit {
PageControl Text(const QString& caption, const char* name = "");
PageControl Br();
PageControl Chart(const char* name, const char* key);
// Object buttons: the objects offered by the chart field (or list) chartKey.
PageControl Objects(const char* name, const char* key, const char* chartKey);
PageControl Single(const char* name, const char* key, const char* chartKey);
// Aspect button; a harmonic spin edit named harmonicSpin that does not show 1 makes a chosen
// set {1}.
PageControl Aspects(const char* name, const char* key, const char* harmonicSpin = "");
PageControl Signs(const char* name, const char* key);
PageControl Houses(const char* name, const char* key);
// Planet-status button.
PageControl Status(const char* name, const char* key);
// Degrees edit (packed D.MMSS on screen) of 2, 3 or 4 degree positions.
PageControl Angle(const char* name, const char* key, int digits);
PageControl List(const char* name, const char* key, const QString& items);
PageControl Coded(const char* name, const char* key, const QString& items, std::vector<int> codes);
PageControl Flag(const char* name, const char* key, int bit, const QString& caption);
PageControl CheckList(const char* name, const char* key, int first, const QString& items);
PageControl Spin(const char* name, const char* key, int min, int max);
PageControl Number(const char* name, const char* key, int decimals);
PageControl SubPages(const char* name, const char* key, const QString& pages);
// Price-change frame.
PageControl Price(const char* name, const char* key);
// Glyphs of objects first..last; the item index + first is the object.
PageControl Glyphs(const char* name, const char* key, int first = 0, int last = 9);
// Glyphs of EditorTransitObjects; a code not listed keeps the item shown.
PageControl TransitGlyphs(const char* name, const char* key);
PageControl Button(const char* name, const QString& caption);
PageControl Panel(const char* name);
PageControl RealText(const char* name, const char* key);
PageControl Memo(const char* name);
using foundation::page_lines::Most;
using foundation::page_lines::Offering;
using foundation::page_lines::On;
using foundation::page_lines::Otherwise;
using foundation::page_lines::Shown;
using foundation::page_lines::WithItems;
}  // namespace kit

using PageHooks = foundation::PageHooks<TEditorPages, events::EventRecord>;

struct PageSpec {
  int Kind = 0;
  QString Heading;
  std::vector<PageControl> Controls;
  PageHooks Hooks;
};

// The pages of every kind, in kind order.
const std::vector<PageSpec>& EditorPageSpecs();
// The pages of kinds 14 to 41 into their places (editor_page_specs_late.cpp).
void BuildPagesOf14To41(std::vector<PageSpec>& Pages);
// "<n> combinations" of the Price Bar Proportions page, and the marks of its used conditions.
void ShowCombinationCount(TEditorPages& Pages);
// "Set to last Price Bar": the three conditions of the Price Bar Proportions page switched to
// "Fuzzy Grade" and set to the grades whose classes the last bar of the pages' price events
// fits best; nothing without price events or bars. Its time is shown beside the button.
void BitBtnBestClick(TEditorPages& Pages);

// The numeric value of a field (or "_CM") of a record of its kind, and its setting.
double FieldNumber(const events::EventRecord& Event, const char* Key);
void SetFieldNumber(events::EventRecord& Event, const char* Key, double Value);

}  // namespace models
