#pragma once
// The page kit: pages whose controls each show and edit one field of a record (a window's
// settings, an event's parameters). A page is described rather than programmed: a list of
// lines, each naming its control (the objectName settings files and tests know it by), the kind
// of control, its caption or items, and the field of the record it edits. The kit lays out a
// page's controls, shows a record in them and reads them back. What a page does beyond that (a
// control that follows another, a rule applied on reading) stays in a few hooks the window keeps
// beside the description.
//
//   struct Smoothing {
//     int Method = 0;
//     bool Centred = true;
//     double OrbDms = 2.3;  // packed degrees, as the edit shows them
//     foundation::ObjectSet Bodies{0};
//   };
//   using namespace foundation::page_lines;
//   using Line = foundation::PageLine<Smoothing>;
//   using S = Smoothing;
//   const std::vector<Line> lines = {
//       Captioned("Method", List<S>("ComboBox1", Field(&S::Method), "Mean&Median")),
//       Flag<S>("CheckBox1", Field(&S::Centred), 0, "Centred"),
//       Captioned("Orb", Angle<S>("HEditMask1", Field(&S::OrbDms), THEditMaskType::L90)),
//       Captioned("Bodies", Set<S>("BitBtn1", Field(&S::Bodies), SetOfObjects))};
//   foundation::PageKit kit(window, services);  // services: set captions and the set chooser
//   kit.Build(sheet, lines, foundation::PageLayout::Form);
//   kit.Show(lines, settings);  // the record into the controls
//   kit.Read(lines, settings);  // the controls back into the record
// tests/foundation/windows/page_kit_test.cpp builds this page.

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/windows/edit_mask.h"

namespace foundation {

// The kinds of lines.
enum class LineKind : uint8_t {
  Text,       // a label showing Items (no field)
  Break,      // flow layout: the next lines start a new row
  Stretch,    // room that grows, in the row of the line before
  Chart,      // "Natal" / "Transit": the chart selector 0 or 1
  List,       // a list of Items: the item index, or the code Codes gives the item
  Flag,       // a check box captioned Items: bit A of a number, or member A of a set
  CheckList,  // a check list of Items: item i checked is member i + A of a set
  Spin,       // a whole number A..B
  Number,     // a decimal number with A decimals
  Angle,      // an angle edit of Mask (at most Most when not 0): its packed D.MMSS value
  RealText,   // a decimal number as text; a text that does not read keeps the field
  SubPages,   // sub-pages named by Items: the index of the one shown
  Group,      // a frame titled Items, holding the lines that stand On it (no field)
  Box,        // the same without a frame
  Set,        // a button showing a set of SetKind, edited in the set chooser
  Single,     // a button showing one object number, chosen as a set of one
  Glyphs,     // the glyphs of the objects Codes names: the object of the item
  Button,     // a command button captioned Items (no field)
  Panel,      // a text panel (no field)
  Memo,       // lines of text (no field; the page's hooks read and show it)
  Custom,     // a control the window makes (Services.Makers[Aux]), shown and read by the line
};

// A List (or Glyphs) line showing a code it does not list keeps the item it showed.
inline constexpr int KeepShownItem = -2;

// What a line is, apart from the field it edits.
struct LineShape {
  LineKind Kind = LineKind::Text;
  const char* Name = "";   // the control's objectName; "" for none
  const char* Key = "";    // the field's name, where the record's fields have names
  QString Items;           // texts separated by "&" (lists), or the caption
  // Form layout: the text of the line's label, or the name of a label whose text the window
  // sets later.
  QString Caption;
  const char* CaptionName = "";
  const char* Aux = "";    // Set, Single: the chart line (or field) that says what is offered;
                           // Custom: the maker
  int A = 0, B = 0;        // see LineKind
  std::vector<int> Codes;  // List: the code stored for each item; Glyphs: the objects
  int Fallback = -1;       // List with Codes, Glyphs: the item for a code not listed
  THEditMaskType Mask = THEditMaskType::L360;
  double Most = 0;         // Angle: the largest value when not 0
  int SetKind = SetOfObjects;  // Set: what the set holds (ObjectSetKind, or a kind of the window)
  int MaxCount = 100;      // Set, Single: the most members
  ObjectSet Offer;         // Set, Single: the members offered, when not empty
  int Tag = 0;             // what the window makes of the line; the kit does not look at it
  int Sub = -1;            // the page of the last SubPages, Group or Box line it stands on
  int Stretch = 0;         // its share of the row's room
  bool ShowOnly = false;   // shown from the record, never read back
  bool Kept = false;       // the window keeps its value from one opening to the next
  bool Beside = false;     // form layout: stands in the row of the line before
  bool Hidden = false;     // made hidden
};

// What a line shows: a number (an item or code, a state, a count, packed degrees) or a set.
using LineValue = std::variant<double, ObjectSet>;

// Where a line's value lives in a record.
template <class Record>
struct FieldOf {
  std::function<LineValue(const Record&)> Get;
  std::function<void(Record&, const LineValue&)> Set;
  explicit operator bool() const { return static_cast<bool>(Get); }
};

namespace page_lines_detail {
template <class T>
LineValue ToValue(const T& v) {
  if constexpr (std::is_same_v<T, ObjectSet>) return v;
  else return static_cast<double>(v);
}
template <class T>
void FromValue(T& to, const LineValue& v) {
  if constexpr (std::is_same_v<T, ObjectSet>) {
    if (const auto* s = std::get_if<ObjectSet>(&v)) to = *s;
  } else if (const auto* d = std::get_if<double>(&v)) {
    if constexpr (std::is_same_v<T, bool>) to = *d != 0;
    else to = static_cast<T>(*d);
  }
}
}  // namespace page_lines_detail

// A member of the record, or a member of one of its members, as a field: a number of any
// arithmetic type (a yes/no included) or a set.
template <class Record, class T>
FieldOf<Record> Field(T Record::*member) {
  return {[member](const Record& r) { return page_lines_detail::ToValue(r.*member); },
          [member](Record& r, const LineValue& v) { page_lines_detail::FromValue(r.*member, v); }};
}
template <class Record, class Part, class T>
FieldOf<Record> Field(Part Record::*part, T Part::*member) {
  return {[part, member](const Record& r) { return page_lines_detail::ToValue((r.*part).*member); },
          [part, member](Record& r, const LineValue& v) {
            page_lines_detail::FromValue((r.*part).*member, v);
          }};
}

// A line of a page over Record: its shape, its field, and for a Custom line how its control
// shows and reads the record.
template <class Record>
struct PageLine : LineShape {
  FieldOf<Record> Value;
  std::function<void(QWidget*, const Record&)> ShowIn;
  std::function<void(QWidget*, Record&)> ReadInto;
};

// The rules of a page beyond its lines, on the window (Owner) that shows it: Read runs after
// the lines were read into the record, Show before they show it, Wire once after the page was
// built, Tick on every tick of the window's timer.
template <class Owner, class Record>
struct PageHooks {
  std::function<void(Owner&, Record&)> Read;
  std::function<void(Owner&, Record&)> Show;
  std::function<void(Owner&)> Wire;
  std::function<void(Owner&)> Tick;
};

// How a page's lines are laid out: in rows that Break lines end (a heading above), or as a
// form with a label beside each line.
enum class PageLayout : uint8_t { Flow, Form };

// What a set button asks the chooser for.
struct SetRequest {
  ObjectSet Chosen;
  ObjectSet Allowed;
  int Kind = SetOfObjects;
  int MaxCount = 100;
};

// What the kit needs from the window it builds pages for.
struct PageServices {
  // A set button's caption.
  std::function<QString(const ObjectSet&, int SetKind)> SetText;
  // The glyph text of one object (Single buttons, Glyphs lists).
  std::function<QString(int Object)> ObjectText;
  // What a Set or Single line offers now; Page is the number the page was built with.
  std::function<ObjectSet(const LineShape&, int Page)> Offered;
  // Asks for a set; nothing when the user cancelled (or there is no chooser).
  std::function<std::optional<ObjectSet>(QWidget* Parent, const SetRequest&)> ChooseSet;
  // A set just chosen, before it is kept (a page's rule may change it).
  std::function<void(const LineShape&, ObjectSet&)> Chosen;
  // The makers of the Custom lines' controls by their Aux.
  std::map<std::string, std::function<QWidget*(QWidget* Parent)>, std::less<>> Makers;
  int GlyphPointSize = 12;  // the symbol font of glyph buttons and lists
};

// Builds pages from their lines and moves records between them and their controls. The kit
// lives as long as the window whose pages it built; the lines must outlive it (page
// descriptions are built once and kept).
class PageKit {
 public:
  PageKit(QWidget* Window, PageServices Services);
  PageKit(const PageKit&) = delete;
  PageKit& operator=(const PageKit&) = delete;

  // Lays out Sheet from Lines (Sheet gets the layout); Page is handed to Services.Offered.
  template <class Record>
  void Build(QWidget* Sheet, const std::vector<PageLine<Record>>& Lines, PageLayout Layout,
             const QString& Heading = {}, int Page = 0) {
    std::vector<const LineShape*> shapes;
    for (const PageLine<Record>& l : Lines) shapes.push_back(&l);
    BuildShapes(Sheet, shapes, Layout, Heading, Page);
  }

  // Shows R in the lines' controls.
  template <class Record>
  void Show(const std::vector<PageLine<Record>>& Lines, const Record& R) {
    for (const PageLine<Record>& l : Lines) {
      QWidget* w = Control(l);
      if (!w) continue;
      if (l.Kind == LineKind::Custom) {
        if (l.ShowIn) l.ShowIn(w, R);
      } else if (l.Value) {
        ShowValue(l, w, l.Value.Get(R));
      }
    }
  }

  // Reads the lines' controls into R (the Kept lines only when KeptOnly). A flag's number or
  // set starts empty: its flags say every bit or member.
  template <class Record>
  void Read(const std::vector<PageLine<Record>>& Lines, Record& R, bool KeptOnly = false) const {
    const auto taken = [KeptOnly](const LineShape& l) {
      return !l.ShowOnly && (l.Kept || !KeptOnly);
    };
    for (const PageLine<Record>& l : Lines)
      if (l.Kind == LineKind::Flag && l.Value && taken(l) && Control(l))
        l.Value.Set(R, Empty(l.Value.Get(R)));
    for (const PageLine<Record>& l : Lines) {
      QWidget* w = Control(l);
      if (!w || !taken(l)) continue;
      if (l.Kind == LineKind::Custom) {
        if (l.ReadInto) l.ReadInto(w, R);
      } else if (l.Value) {
        if (const std::optional<LineValue> v = ReadValue(l, w, l.Value.Get(R))) l.Value.Set(R, *v);
      }
    }
  }

  // The control a line made (nullptr before the line's page was built).
  QWidget* Control(const LineShape& Line) const;
  // The control of the lines named Name.
  template <class T>
  T* Get(const char* Name) const;
  // The set a Set button holds (empty before it showed one), and a new one for it.
  ObjectSet ButtonSet(const char* Name) const;
  void SetButtonSet(const char* Name, const ObjectSet& S);
  // The glyph lists refilled (the glyphs changed), keeping the item each shows.
  void RefillGlyphs();
  // Every Set and Single button's caption renewed.
  void RefreshCaptions();
  const PageServices& Services() const { return services_; }

 private:
  void BuildShapes(QWidget* Sheet, const std::vector<const LineShape*>& Lines, PageLayout Layout,
                   const QString& Heading, int Page);
  QWidget* Make(const LineShape& Line, QWidget* Parent, int Page);
  void ShowValue(const LineShape& Line, QWidget* W, const LineValue& V);
  std::optional<LineValue> ReadValue(const LineShape& Line, QWidget* W,
                                     const LineValue& Before) const;
  void Choose(const LineShape& Line, QWidget* Button, int Page);
  void Caption(const LineShape& Line, QWidget* Button);
  void FillGlyphs(const LineShape& Line, QWidget* List);
  QWidget* Named(const char* Name) const;
  static LineValue Empty(const LineValue& Like);

  QWidget* window_;
  PageServices services_;
  std::map<const LineShape*, QWidget*> controls_;
  std::map<QString, QWidget*> named_;
  std::map<QWidget*, ObjectSet> sets_;  // Set buttons
  std::map<QWidget*, int> objects_;     // Single buttons
  std::map<QWidget*, const LineShape*> lines_;
};

template <class T>
T* PageKit::Get(const char* Name) const {
  return qobject_cast<T*>(Named(Name));
}

// Builders that keep a page's list of lines short.
namespace page_lines {

template <class R>
PageLine<R> Line(LineKind Kind, const char* Name, FieldOf<R> Value = {},
                 const QString& Items = {}) {
  PageLine<R> l;
  l.Kind = Kind;
  l.Name = Name;
  l.Items = Items;
  l.Value = std::move(Value);
  return l;
}
template <class R>
PageLine<R> Text(const QString& Caption, const char* Name = "") {
  return Line<R>(LineKind::Text, Name, {}, Caption);
}
template <class R>
PageLine<R> Br() { return Line<R>(LineKind::Break, ""); }
template <class R>
PageLine<R> Stretch() { return Line<R>(LineKind::Stretch, ""); }
template <class R>
PageLine<R> Chart(const char* Name, FieldOf<R> Value) {
  return Line<R>(LineKind::Chart, Name, std::move(Value), QStringLiteral("Natal&Transit"));
}
template <class R>
PageLine<R> List(const char* Name, FieldOf<R> Value, const QString& Items) {
  return Line<R>(LineKind::List, Name, std::move(Value), Items);
}
template <class R>
PageLine<R> Coded(const char* Name, FieldOf<R> Value, const QString& Items,
                  std::vector<int> Codes) {
  PageLine<R> l = List<R>(Name, std::move(Value), Items);
  l.Codes = std::move(Codes);
  return l;
}
template <class R>
PageLine<R> Flag(const char* Name, FieldOf<R> Value, int Bit, const QString& Caption) {
  PageLine<R> l = Line<R>(LineKind::Flag, Name, std::move(Value), Caption);
  l.A = Bit;
  return l;
}
template <class R>
PageLine<R> CheckList(const char* Name, FieldOf<R> Value, int First, const QString& Items) {
  PageLine<R> l = Line<R>(LineKind::CheckList, Name, std::move(Value), Items);
  l.A = First;
  return l;
}
template <class R>
PageLine<R> Spin(const char* Name, FieldOf<R> Value, int Min, int Max) {
  PageLine<R> l = Line<R>(LineKind::Spin, Name, std::move(Value));
  l.A = Min;
  l.B = Max;
  return l;
}
template <class R>
PageLine<R> Number(const char* Name, FieldOf<R> Value, int Decimals) {
  PageLine<R> l = Line<R>(LineKind::Number, Name, std::move(Value));
  l.A = Decimals;
  return l;
}
template <class R>
PageLine<R> Angle(const char* Name, FieldOf<R> Value, THEditMaskType Mask, double Most = 0) {
  PageLine<R> l = Line<R>(LineKind::Angle, Name, std::move(Value));
  l.Mask = Mask;
  l.Most = Most;
  return l;
}
template <class R>
PageLine<R> RealText(const char* Name, FieldOf<R> Value) {
  return Line<R>(LineKind::RealText, Name, std::move(Value));
}
template <class R>
PageLine<R> SubPages(const char* Name, FieldOf<R> Value, const QString& Pages) {
  return Line<R>(LineKind::SubPages, Name, std::move(Value), Pages);
}
template <class R>
PageLine<R> Group(const char* Name, const QString& Title = {}) {
  return Line<R>(LineKind::Group, Name, {}, Title);
}
template <class R>
PageLine<R> Box(const char* Name) { return Line<R>(LineKind::Box, Name); }
template <class R>
PageLine<R> Set(const char* Name, FieldOf<R> Value, int SetKind) {
  PageLine<R> l = Line<R>(LineKind::Set, Name, std::move(Value));
  l.SetKind = SetKind;
  return l;
}
template <class R>
PageLine<R> Single(const char* Name, FieldOf<R> Value) {
  PageLine<R> l = Line<R>(LineKind::Single, Name, std::move(Value));
  l.MaxCount = 1;
  return l;
}
// The glyphs of the objects First..Last; the item index + First is the object.
template <class R>
PageLine<R> Glyphs(const char* Name, FieldOf<R> Value, int First = 0, int Last = 9) {
  PageLine<R> l = Line<R>(LineKind::Glyphs, Name, std::move(Value));
  for (int o = First; o <= Last; ++o) l.Codes.push_back(o);
  return l;
}
template <class R>
PageLine<R> Button(const char* Name, const QString& Caption) {
  return Line<R>(LineKind::Button, Name, {}, Caption);
}
template <class R>
PageLine<R> Panel(const char* Name) { return Line<R>(LineKind::Panel, Name); }
template <class R>
PageLine<R> Memo(const char* Name) { return Line<R>(LineKind::Memo, Name); }
// A control the window makes with Services.Makers[Maker].
template <class R>
PageLine<R> Custom(const char* Name, const char* Maker,
                   std::function<void(QWidget*, const R&)> ShowIn = {},
                   std::function<void(QWidget*, R&)> ReadInto = {}) {
  PageLine<R> l = Line<R>(LineKind::Custom, Name);
  l.Aux = Maker;
  l.ShowIn = std::move(ShowIn);
  l.ReadInto = std::move(ReadInto);
  return l;
}

// The same line changed in one respect.
template <class R>
PageLine<R> Captioned(const QString& Caption, PageLine<R> l) {
  l.Caption = Caption;
  return l;
}
template <class R>
PageLine<R> Labelled(const char* LabelName, PageLine<R> l) {
  l.CaptionName = LabelName;
  return l;
}
template <class R>
PageLine<R> Otherwise(int Item, PageLine<R> l) {
  l.Fallback = Item;
  return l;
}
template <class R>
PageLine<R> WithItems(const QString& Items, PageLine<R> l) {
  l.Items = Items;
  return l;
}
template <class R>
PageLine<R> On(int Sub, PageLine<R> l) {
  l.Sub = Sub;
  return l;
}
template <class R>
PageLine<R> Shown(PageLine<R> l) {
  l.ShowOnly = true;
  return l;
}
template <class R>
PageLine<R> Kept(PageLine<R> l) {
  l.Kept = true;
  return l;
}
template <class R>
PageLine<R> Beside(PageLine<R> l, int Stretch = 0) {
  l.Beside = true;
  l.Stretch = Stretch;
  return l;
}
template <class R>
PageLine<R> Stretched(int Stretch, PageLine<R> l) {
  l.Stretch = Stretch;
  return l;
}
template <class R>
PageLine<R> Hidden(PageLine<R> l) {
  l.Hidden = true;
  return l;
}
template <class R>
PageLine<R> Most(int MaxCount, PageLine<R> l) {
  l.MaxCount = MaxCount;
  return l;
}
template <class R>
PageLine<R> Offering(ObjectSet Offer, PageLine<R> l) {
  l.Offer = Offer;
  return l;
}
template <class R>
PageLine<R> OfferedBy(const char* ChartLine, PageLine<R> l) {
  l.Aux = ChartLine;
  return l;
}
template <class R>
PageLine<R> Tagged(int Tag, PageLine<R> l) {
  l.Tag = Tag;
  return l;
}

}  // namespace page_lines
}  // namespace foundation
