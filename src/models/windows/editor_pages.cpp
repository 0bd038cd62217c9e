/*
 * Ties the widgets of a tabbed editor to fields of event records, with one tab per page spec and
 * one buffered record per event kind. A control names its field by a text key, which is looked up
 * in the record's own kind each time a value is shown or read, so no control holds a record
 * address. The kit builders turn a widget name and key into a line description, and TEditorPages
 * builds the sheets from those lines and then copies all buffers to the widgets or back. Page
 * hooks run before the lines are shown and after they are read.
 */
#include "models/windows/editor_pages.h"

#include <QComboBox>
#include <QSpinBox>
#include <cstring>

#include "astro/aspect_definitions.h"
#include "events/event_fields.h"
#include "foundation/glyphs.h"
#include "foundation/time_scale.h"
#include "models/windows/object_set_chooser.h"
#include "models/windows/price_change_frame.h"
#include "models/windows/status_button.h"

namespace models {

using events::EventRecord;
using foundation::ObjectSet;
namespace fields = events::fields;

// Slot k holds the default record of kind k; the page code relies on this when it indexes the
// buffers by page.Kind.
EditorEventBuffers DefaultEditorEventBuffers(const foundation::GlyphSettings& Glyphs) {
  EditorEventBuffers b;
  for (int k = 0; k < events::NumEventKinds; ++k) b[k] = events::DefaultEventRecord(k, Glyphs);
  return b;
}

// Objects 36 and 37 stay out. The highest number here, 39, is also the upper limit of the loop in
// TransitGlyphs, so the two must change together.
ObjectSet EditorTransitObjects() {
  ObjectSet s = ObjectSet::Range(0, 35);
  s.Include(38);
  s.Include(39);
  return s;
}

// ---------------------------------------------------------------------------------------------
// Fields by key

namespace {

// A null At means the record's kind has no such key; readers then yield zero or an empty value,
// and writers do nothing.
struct Slot {
  uint8_t* At = nullptr;
  fields::Type Type = fields::Type::Byte;
};

// _CM lives in the record itself, the other keys in Params at an offset taken from the table of
// kind _T. The same key can therefore land elsewhere in another kind, and the result must not be
// kept after _T changes or the record goes away.
Slot SlotOf(EventRecord& e, const char* key) {
  if (std::strcmp(key, "_CM") == 0) return {&e._CM, fields::Type::Byte};
  for (const fields::Field& f : fields::KindFields(e._T))
    if (std::strcmp(f.Key, key) == 0) return {e.Params + f.Offset, f.Kind};
  return {};
}

}  // namespace

double FieldNumber(const EventRecord& Event, const char* Key) {
  // The cast only lets SlotOf serve const records too; nothing is written through it here.
  const Slot s = SlotOf(const_cast<EventRecord&>(Event), Key);
  if (!s.At) return 0;
  switch (s.Type) {
    case fields::Type::SignedByte: return fields::Load<int8_t>(s.At);
    case fields::Type::Integer: return fields::Load<int32_t>(s.At);
    case fields::Type::Real: return fields::Load<double>(s.At);
    // One unsigned byte. For a Set field this would be its first byte alone, which is why ByKey
    // loads sets by another route.
    default: return *s.At;
  }
}

// Casting to a whole number drops the fraction, so 2.9 is stored as 2. The value must fit the
// field's type.
void SetFieldNumber(EventRecord& Event, const char* Key, double Value) {
  const Slot s = SlotOf(Event, Key);
  if (!s.At) return;
  switch (s.Type) {
    case fields::Type::SignedByte: fields::Store<int8_t>(s.At, static_cast<int8_t>(Value)); break;
    case fields::Type::Integer: fields::Store<int32_t>(s.At, static_cast<int32_t>(Value)); break;
    case fields::Type::Real: fields::Store<double>(s.At, Value); break;
    // Compared with zero instead of cast, so 0.5 counts as true; the cast in the default branch
    // would make it 0.
    case fields::Type::Boolean: *s.At = Value != 0; break;
    default: *s.At = static_cast<uint8_t>(Value); break;
  }
}

namespace {

// T has to match the field's declared type, since the slot's type is not checked against it. An
// unknown key gives a value-initialised T.
template <class T>
T LoadAt(EventRecord& e, const char* key) {
  const Slot s = SlotOf(e, key);
  return s.At ? fields::Load<T>(s.At) : T{};
}
template <class T>
void StoreAt(EventRecord& e, const char* key, const T& v) {
  const Slot s = SlotOf(e, key);
  if (s.At) fields::Store<T>(s.At, v);
}

foundation::THEditMaskType MaskOf(int digits) {
  return digits == 2   ? foundation::THEditMaskType::L90
         : digits == 3 ? foundation::THEditMaskType::L360
                       : foundation::THEditMaskType::LPlusMinus360;
}

// The field of key: a set for the lines that show sets, a flag's number or set as the field
// holds it, a number for the others.
foundation::FieldOf<EventRecord> ByKey(const char* key, Family kind) {
  const bool set = kind == Family::Set || kind == Family::CheckList;
  // The lambdas capture the key as a pointer, not a copy of its text, so it must outlive the
  // control, as a string literal does.
  return {[key, kind, set](const EventRecord& e) -> foundation::LineValue {
            EventRecord& r = const_cast<EventRecord&>(e);
            // A flag's field type is known only once a record is at hand, because it depends on
            // the record's kind; hence the lookup on each call.
            if (set || (kind == Family::Flag && SlotOf(r, key).Type == fields::Type::Set))
              return LoadAt<ObjectSet>(r, key);
            return FieldNumber(e, key);
          },
          [key](EventRecord& e, const foundation::LineValue& v) {
            // The type held by the value picks the store. Anything other than a set or a double
            // makes std::get throw.
            if (const auto* s = std::get_if<ObjectSet>(&v)) StoreAt(e, key, *s);
            else SetFieldNumber(e, key, std::get<double>(v));
          }};
}

// Degrees in the field, packed degrees on screen.
foundation::FieldOf<EventRecord> DegreesByKey(const char* key) {
  return {[key](const EventRecord& e) -> foundation::LineValue {
            return static_cast<double>(foundation::DegToDms(FieldNumber(e, key)));
          },
          [key](EventRecord& e, const foundation::LineValue& v) {
            SetFieldNumber(e, key, foundation::DmsToDeg(std::get<double>(v)));
          }};
}

// A line of kind f bound to key (a line without a key is neither shown nor read, but object
// buttons always are).
PageControl Bound(Family f, const char* name, const char* key, const QString& items = {}) {
  // An absent key is an empty string, never a null pointer, because its first character is read
  // here.
  const bool bound = *key || f == Family::Set || f == Family::Single;
  PageControl c = foundation::page_lines::Line<EventRecord>(
      f, name, bound ? ByKey(key, f) : foundation::FieldOf<EventRecord>{}, items);
  c.Key = key;
  return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

namespace kit {
namespace lines = foundation::page_lines;
PageControl Text(const QString& caption, const char* name) {
  return lines::Text<EventRecord>(caption, name);
}
PageControl Br() { return lines::Br<EventRecord>(); }
PageControl Chart(const char* n, const char* k) {
  // The order of the items matters: Offered takes value 1, the second item, as the transit chart
  // and any other value as natal.
  return Bound(Family::Chart, n, k, QStringLiteral("Natal&Transit"));
}
// Aux names the field or combo box that tells which chart the objects belong to; when it is empty,
// Offered starts from all objects.
PageControl Objects(const char* n, const char* k, const char* chart) {
  PageControl c = Bound(Family::Set, n, k);
  c.Aux = chart;
  return c;
}
PageControl Single(const char* n, const char* k, const char* chart) {
  PageControl c = Bound(Family::Single, n, k);
  c.Aux = chart;
  c.MaxCount = 1;
  return c;
}
// Here Aux is the name of a spin box, not of a chart: the Chosen service reads it to decide
// whether the chosen set is cut down.
PageControl Aspects(const char* n, const char* k, const char* spin) {
  PageControl c = Bound(Family::Set, n, k);
  c.SetKind = foundation::SetOfAspects;
  c.Aux = spin;
  return c;
}
PageControl Signs(const char* n, const char* k) {
  PageControl c = Bound(Family::Set, n, k);
  c.SetKind = foundation::SetOfSigns;
  return c;
}
PageControl Houses(const char* n, const char* k) {
  PageControl c = Bound(Family::Set, n, k);
  c.SetKind = foundation::SetOfHouses;
  return c;
}
// The callbacks cast the widget unchecked, so the maker registered under "status" in Services must
// go on creating a TStatusButton.
PageControl Status(const char* n, const char* k) {
  PageControl c = lines::Custom<EventRecord>(
      n, "status",
      [k](QWidget* w, const EventRecord& e) {
        static_cast<TStatusButton*>(w)->SetFilter(
            LoadAt<events::PlanetStatusFilter>(const_cast<EventRecord&>(e), k));
      },
      [k](QWidget* w, EventRecord& e) {
        // With no filter in the button nothing is stored, and the field keeps its earlier value.
        if (const auto& f = static_cast<TStatusButton*>(w)->Filter()) StoreAt(e, k, *f);
      });
  c.Key = k;
  return c;
}
PageControl Angle(const char* n, const char* k, int digits) {
  PageControl c = lines::Angle<EventRecord>(
      n, *k ? DegreesByKey(k) : foundation::FieldOf<EventRecord>{}, MaskOf(digits));
  c.Key = k;
  return c;
}
PageControl List(const char* n, const char* k, const QString& items) {
  return Bound(Family::List, n, k, items);
}
PageControl Coded(const char* n, const char* k, const QString& items, std::vector<int> codes) {
  PageControl c = Bound(Family::List, n, k, items);
  c.Codes = std::move(codes);
  return c;
}
// A has a different meaning in each family: the bit here, the first element in CheckList, the
// minimum in Spin, the decimals in Number.
PageControl Flag(const char* n, const char* k, int bit, const QString& caption) {
  PageControl c = Bound(Family::Flag, n, k, caption);
  c.A = bit;
  return c;
}
PageControl CheckList(const char* n, const char* k, int first, const QString& items) {
  PageControl c = Bound(Family::CheckList, n, k, items);
  c.A = first;
  return c;
}
PageControl Spin(const char* n, const char* k, int min, int max) {
  PageControl c = Bound(Family::Spin, n, k);
  c.A = min;
  c.B = max;
  return c;
}
PageControl Number(const char* n, const char* k, int decimals) {
  PageControl c = Bound(Family::Number, n, k);
  c.A = decimals;
  return c;
}
PageControl SubPages(const char* n, const char* k, const QString& pages) {
  return Bound(Family::SubPages, n, k, pages);
}
PageControl Price(const char* n, const char* k) {
  PageControl c = lines::Custom<EventRecord>(
      n, "price",
      [k](QWidget* w, const EventRecord& e) {
        static_cast<TFFr_Changes*>(w)->ShowChange(
            LoadAt<events::PriceChangeSpec>(const_cast<EventRecord&>(e), k));
      },
      [k](QWidget* w, EventRecord& e) {
        // Reading starts from the stored spec, so whatever ReadChange leaves untouched survives
        // the store.
        auto spec = LoadAt<events::PriceChangeSpec>(e, k);
        static_cast<TFFr_Changes*>(w)->ReadChange(spec);
        StoreAt(e, k, spec);
      });
  c.Key = k;
  return c;
}
// Both ends are included: 1 and 3 give the codes 1, 2, 3. If first is above last, the list of
// codes is empty.
PageControl Glyphs(const char* n, const char* k, int first, int last) {
  PageControl c = Bound(Family::Glyphs, n, k);
  for (int o = first; o <= last; ++o) c.Codes.push_back(o);
  return c;
}
PageControl TransitGlyphs(const char* n, const char* k) {
  PageControl c = Bound(Family::Glyphs, n, k);
  const ObjectSet s = EditorTransitObjects();
  // Because of the gap, position and object number part ways after 35: object 38 is at position
  // 36. The codes carry the real numbers.
  for (int o = 0; o <= 39; ++o)
    if (s.Contains(o)) c.Codes.push_back(o);
  c.Fallback = foundation::KeepShownItem;
  return c;
}
PageControl Button(const char* n, const QString& caption) {
  return lines::Button<EventRecord>(n, caption);
}
PageControl Panel(const char* n) { return lines::Panel<EventRecord>(n); }
PageControl RealText(const char* n, const char* k) { return Bound(Family::RealText, n, k); }
PageControl Memo(const char* n) { return lines::Memo<EventRecord>(n); }
}  // namespace kit

// ---------------------------------------------------------------------------------------------
// The page control

TEditorPages::TEditorPages(EditorEventBuffers& Buffers, EditorPageContext Context, QWidget* parent)
    : QTabWidget(parent), buffers_(Buffers), context_(std::move(Context)), kit_(this, Services()) {
  setObjectName(QStringLiteral("PageControl_1A"));
  for (const PageSpec& page : EditorPageSpecs()) {
    auto* sheet = new QWidget(this);
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page.Kind));
    kit_.Build(sheet, page.Controls, foundation::PageLayout::Flow, page.Heading, page.Kind);
    // The name is a string_view, which need not end in a zero byte, so its length is passed along.
    const std::string_view name = events::EventKindName(page.Kind);
    addTab(sheet, QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  }
  // Wiring waits for a second loop so that a hook can find widgets on any page, including later
  // ones.
  for (const PageSpec& page : EditorPageSpecs())
    if (page.Hooks.Wire) page.Hooks.Wire(*this);
  RefillGlyphLists();
}

// Runs while kit_ is still being constructed, so it only captures this; the members are read
// later, when the callbacks are called.
foundation::PageServices TEditorPages::Services() {
  foundation::PageServices s;
  s.SetText = [this](const ObjectSet& set, int kind) {
    return QString::fromStdString(
        foundation::ObjectSetToText(set, kind, context_.Glyphs, context_.Aspects.MaxNumAspects));
  };
  s.ObjectText = [this](int o) {
    const auto& g = context_.Glyphs;
    // Numbers outside 0 to 39 fall back to the glyph of object 0, which keeps the array index in
    // range.
    return QString::fromStdString(
        foundation::GlyphText(o >= 0 && o < 40 ? g.ObjectGlyph[o] : g.ObjectGlyph[0]));
  };
  s.Offered = [this](const foundation::LineShape& line, int kind) { return Offered(line, kind); };
  s.ChooseSet = [this](QWidget* parent, const foundation::SetRequest& r)
      -> std::optional<ObjectSet> {
    if (!context_.ChooseSet) return std::nullopt;
    return context_.ChooseSet(parent, ChoiceOf(r));
  };
  // An aspect set chosen while the page's harmonic is not 1 is the conjunction alone.
  s.Chosen = [this](const foundation::LineShape& line, ObjectSet& set) {
    if (line.SetKind != foundation::SetOfAspects || !*line.Aux) return;
    auto* spin = Get<QSpinBox>(line.Aux);
    // With the spin box at 5, a choice of aspects 1 and 4 is reduced to 1 alone. At 1, or if the
    // spin box is not found, the choice stands.
    if (spin && spin->value() != 1) set = ObjectSet{1};
  };
  s.Makers["status"] = [this](QWidget* parent) -> QWidget* {
    return new TStatusButton(parent, context_.Glyphs, context_.EditStatus,
                             QStringLiteral("Статус"), 12);
  };
  s.Makers["price"] = [](QWidget* parent) -> QWidget* { return new TFFr_Changes(parent); };
  return s;
}

void TEditorPages::RefillGlyphLists() { kit_.RefillGlyphs(); }

void TEditorPages::EventToControls() {
  for (const PageSpec& page : EditorPageSpecs()) {
    EventRecord& e = buffers_[page.Kind];
    // The hook goes first, so the lines are filled from the record as the hook leaves it.
    if (page.Hooks.Show) page.Hooks.Show(*this, e);
    kit_.Show(page.Controls, e);
  }
  // Done once after the loop, when every page already shows its record.
  ShowCombinationCount(*this);
  emit PreviewChanged();
}

// Reads all pages, not just the visible one. The hook comes after the lines, so it works on
// freshly read fields and can override them.
void TEditorPages::ControlsToEvent() {
  for (const PageSpec& page : EditorPageSpecs()) {
    EventRecord& e = buffers_[page.Kind];
    kit_.Read(page.Controls, e);
    if (page.Hooks.Read) page.Hooks.Read(*this, e);
  }
}

// Works on a copy, so the page's current input can be had without changing its buffer. A kind
// without a page returns its buffer as stored, and one outside the buffers makes at() throw.
events::EventRecord TEditorPages::PageEvent(int Kind) {
  for (const PageSpec& page : EditorPageSpecs()) {
    if (page.Kind != Kind) continue;
    EventRecord e = buffers_[static_cast<size_t>(Kind)];
    kit_.Read(page.Controls, e);
    if (page.Hooks.Read) page.Hooks.Read(*this, e);
    return e;
  }
  return buffers_.at(static_cast<size_t>(Kind));
}

// The kind doubles as the tab index, which holds only while the page specs are listed in kind
// order from 0. Other values leave the current page as it is.
void TEditorPages::SetPage(int Kind) {
  if (Kind >= 0 && Kind < count()) setCurrentIndex(Kind);
}

int TEditorPages::CurrentPage() const { return currentIndex(); }

// Ticks reach every page that has the hook, whether or not it is showing.
void TEditorPages::TimerTick() {
  for (const PageSpec& page : EditorPageSpecs())
    if (page.Hooks.Tick) page.Hooks.Tick(*this);
}

// The name is tried first as a field key, then as a combo box. If neither exists the result is 0,
// and an empty selection gives -1; Offered treats both as natal.
int TEditorPages::ChartOf(events::EventRecord& e, const char* aux) const {
  if (SlotOf(e, aux).At) return static_cast<int>(FieldNumber(e, aux));
  auto* box = Get<QComboBox>(aux);
  return box ? box->currentIndex() : 0;
}

ObjectSet TEditorPages::Offered(const foundation::LineShape& c, int Kind) {
  // The widgets are read first so that a chart just switched on screen already counts. As a side
  // effect, asking what is offered updates every page's buffer.
  ControlsToEvent();
  EventRecord& e = buffers_[Kind];
  ObjectSet allowed;
  switch (c.SetKind) {
    case foundation::SetOfObjects:
      allowed = !*c.Aux                  ? foundation::AllObjectsSet()
                : ChartOf(e, c.Aux) == 1 ? EditorTransitObjects()
                                         : context_.NatalObjectsNow();
      // For objects the line's own offer only narrows the set: an object the chart does not allow
      // stays out even if the offer lists it.
      if (!c.Offer.IsEmpty()) allowed &= c.Offer;
      break;
    case foundation::SetOfAspects:
      allowed = ObjectSet::Range(1, context_.Aspects.MaxNumAspects);
      allowed.Exclude(22);
      allowed.Exclude(23);
      // For aspects the offer replaces the set instead, so it can bring back 22 or 23, excluded
      // just above.
      if (!c.Offer.IsEmpty()) allowed = c.Offer;
      break;
    // Signs and houses both end up here, each numbered 1 to 12; Aux and Offer play no part.
    default: allowed = ObjectSet::Range(1, 12); break;
  }
  return allowed;
}

}  // namespace models
