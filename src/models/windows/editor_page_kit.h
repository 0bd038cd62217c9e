#pragma once
// The parts every page of the events model editor is made of. A page is described as a list of
// controls, each bound to one field of its kind's parameter block by the field's key (or to the
// header's "_CM"); the kit builds the controls, shows a buffer in them and reads them back, and
// the few rules of a page that the families do not cover are small hooks beside its list.

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/object_set.h"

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
  // The objects that have a value in chart 1 (offered on the natal side).
  foundation::ObjectSet NatalObjects;
  std::function<std::optional<foundation::ObjectSet>(QWidget*, const ObjectSetChoice&)> ChooseSet;
  std::function<bool(QWidget*, events::PlanetStatusFilter&)> EditStatus;
  // The standard situations of a page (mode 0 Zodiac, 1 Direct/Retro, 2 Aspects).
  std::function<bool(QWidget*, events::EventRecord&, int)> StandardSituation;
  // What the motion preview evaluates with: the scan's records and chart 1 (no preview without).
  std::function<events::ScanSettings()> Scan;
  const foundation::ChartRecord* Chart1 = nullptr;

  // What the event texts of the editor's lists read.
  events::EventTextSettings EventTexts() const { return {Glyphs, Aspects.MaxNumAspects}; }
};

// The families of page controls.
enum class Family : uint8_t {
  Text,          // a label
  Break,         // the next controls start a new line
  Chart,         // "Natal" / "Transit": the chart selector
  Objects,       // object button: a set of objects offered by the chart field Aux
  Single,        // single-object button: one object number
  Aspects,       // aspect button; Aux names the page's harmonic spin edit
  Signs,         // sign button
  Houses,        // house button
  Status,        // planet-status button
  Angle,         // degrees edit (packed D.MMSS on screen), A = degree digits 2, 3 or 4
  List,          // list of Items: the item index, or the code of Codes
  Flag,          // check box: bit A of a flag byte, or member A of a set
  CheckList,     // check list of Items: item i = member i + A
  Spin,          // integer A..B
  Number,        // decimal number with A decimals
  SubPages,      // sub-pages named by Items: the index of the shown one
  Price,         // price-change frame
  Glyphs,        // glyphs of objects 0..9, item index = object
  TransitGlyphs, // glyphs of EditorTransitObjects, each item carrying its object number
  Button,        // a command button (no field)
  Panel,         // a text panel (no field)
  RealText,      // a decimal number as text; a text that does not read keeps the field
  Memo,          // lines of text (no field; the page's hooks read and show it)
};

struct PageControl {
  Family Kind = Family::Text;
  const char* Name = "";
  const char* Key = "";       // the field; "" for none
  QString Items;              // texts separated by "&" (lists), or the caption
  const char* Aux = "";       // see Family
  int A = 0, B = 0;
  std::vector<int> Codes;     // List: the code stored for each item
  int MaxCount = 100;         // set buttons: most members; 0 on Objects: no limit set
  foundation::ObjectSet Offer;  // set buttons: the members offered when not empty
  bool ShowOnly = false;      // shown from the buffer, not read back
  int Sub = -1;               // the sub-page of the page's SubPages control it stands on
  int Fallback = -1;          // List with Codes: the item shown for a code not listed
};

// Builders that keep a page's list short.
namespace kit {
PageControl Text(const QString& caption, const char* name = "");
PageControl Br();
PageControl Chart(const char* name, const char* key);
PageControl Objects(const char* name, const char* key, const char* chartKey);
PageControl Single(const char* name, const char* key, const char* chartKey);
PageControl Aspects(const char* name, const char* key, const char* harmonicSpin = "");
PageControl Signs(const char* name, const char* key);
PageControl Houses(const char* name, const char* key);
PageControl Status(const char* name, const char* key);
PageControl Angle(const char* name, const char* key, int digits);
PageControl List(const char* name, const char* key, const QString& items);
PageControl Coded(const char* name, const char* key, const QString& items, std::vector<int> codes);
PageControl Flag(const char* name, const char* key, int bit, const QString& caption);
PageControl CheckList(const char* name, const char* key, int first, const QString& items);
PageControl Spin(const char* name, const char* key, int min, int max);
PageControl Number(const char* name, const char* key, int decimals);
PageControl SubPages(const char* name, const char* key, const QString& pages);
PageControl Price(const char* name, const char* key);
// Glyphs of objects first..last; the item index + first is the object.
PageControl Glyphs(const char* name, const char* key, int first = 0, int last = 9);
PageControl TransitGlyphs(const char* name, const char* key);
PageControl Button(const char* name, const QString& caption);
PageControl Panel(const char* name);
PageControl RealText(const char* name, const char* key);
PageControl Memo(const char* name);
// A list with codes showing item for a code it does not list.
PageControl Otherwise(int item, PageControl c);
// A list whose items are given later (names of a table) keeps Items empty; Items(c, texts) fills.
PageControl WithItems(const QString& items, PageControl c);
// The same control on sub-page n.
PageControl On(int n, PageControl c);
// The same control shown only.
PageControl Shown(PageControl c);
PageControl Most(int maxCount, PageControl c);
PageControl Offering(foundation::ObjectSet offer, PageControl c);
}  // namespace kit

// The rules of a page beyond its controls' families. Read runs after the controls were read into
// the buffer, Show before they show it, Wire once after they were built, Tick on every timer tick
// while the window is visible.
struct PageHooks {
  std::function<void(TEditorPages&, events::EventRecord&)> Read;
  std::function<void(TEditorPages&, events::EventRecord&)> Show;
  std::function<void(TEditorPages&)> Wire;
  std::function<void(TEditorPages&)> Tick;
};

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
