// The pages of the events model editor, one per event kind: the controls of each page with the
// fields they edit, and the rules of the page beyond its controls' families.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "events/evaluation_helpers.h"
#include "events/price_change.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/glyphs.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/edit_mask.h"
#include "models/windows/editor_pages.h"
#include "models/windows/motion_preview_box.h"
#include "models/windows/price_change_frame.h"
#include "prices/bar_quantities.h"

namespace models {

using events::EventRecord;
using foundation::ObjectSet;
using namespace kit;

namespace {

// Item lists are one string split at '&', and the item's index is what goes into the field. Bound
// to "_CM", item 0 is the time in orb and item 1 the culmination, which is why the hooks below put
// such a list on item 1 when the orb is 0.
const QString ModeAspect = QStringLiteral("Находим время аспектирования&Находим момент кульминации");
// The index is the stored coordinate, so items must keep their places: 3 is the spherical angle, 7
// the phases. The position page relies on this when it turns item 3 away and when it compares the
// index with 2.
const QString Coord8 = QStringLiteral(
    "Эклиптика&Пр Восхождение&Гелио&Сфер. Угол&Гео Широта&Склонение&Гелио Широта&Фазы");
// The same first three coordinates as in Coord8, at the same indexes 0 to 2.
const QString Coord3 = QStringLiteral("Эклиптика&Пр Восхождение&Гелио");
const QString Dignities = QStringLiteral("Управление&Экзальтация&Изгнание&Падение");

// The hooks use the result without a null check, so a name given here has to match a combo box in
// the page's list of controls.
QComboBox* Box(TEditorPages& p, const char* n) { return p.Get<QComboBox>(n); }
// As with Box, the callers dereference the result at once; the name must be that of an Angle line
// of the page.
foundation::THEditMask* Mask(TEditorPages& p, const char* n) {
  return p.Get<foundation::THEditMask>(n);
}
// Unlike Box and Mask this tolerates a name the page does not have and then does nothing.
void Enable(TEditorPages& p, const char* n, bool on) {
  if (auto* w = p.Get<QWidget>(n)) w->setEnabled(on);
}
// The activated signal comes from a choice by the user and not from setCurrentIndex, so a handler
// may move its own list without being called again, and showing an event does not run it. With p
// as the context object the connection ends when the pages are destroyed.
void OnChosen(TEditorPages& p, const char* n, std::function<void()> f) {
  QObject::connect(Box(p, n), &QComboBox::activated, &p, std::move(f));
}
// The editingFinished signal comes on Return or when the edit loses the focus, not on each key, so
// half-typed values do not switch the mode list.
void OnLeft(TEditorPages& p, const char* n, std::function<void()> f) {
  QObject::connect(Mask(p, n), &QLineEdit::editingFinished, &p, std::move(f));
}

// An interval page: the two bounds in order, and the culmination exactly when they are equal.
PageHooks Interval(const char* low, const char* high, const char* lowEdit, const char* highEdit,
                   const char* mode) {
  // Swaps bounds entered in reverse and derives the mode from them: 20 and 10 are stored as 10 and
  // 20 with _CM 0, while 10 and 10 give _CM 1. The lambdas here keep the bare key and control
  // names, so the arguments must be string literals or live as long as the page specs do.
  auto order = [=](EventRecord& e) {
    double a = FieldNumber(e, low), b = FieldNumber(e, high);
    if (a > b) std::swap(a, b);
    SetFieldNumber(e, low, a);
    SetFieldNumber(e, high, b);
    e._CM = a == b;
  };
  PageHooks h;
  // The mode is overwritten from the bounds whenever the event is read, so the mode list of an
  // interval page has no say of its own.
  h.Read = [order](TEditorPages&, EventRecord& e) { order(e); };
  // Derives _CM afresh and writes it into the event too, so a record whose stored mode disagrees
  // with its bounds is brought in line as soon as it is shown. The boolean serves as the index:
  // equal bounds select item 1.
  h.Show = [=](TEditorPages& p, EventRecord& e) {
    e._CM = FieldNumber(e, low) == FieldNumber(e, high);
    Box(p, mode)->setCurrentIndex(e._CM);
  };
  h.Wire = [=](TEditorPages& p) {
    // Leaving either edit compares both, because a change of one bound is enough to make the pair
    // equal or unequal. Equality does not depend on the order of the bounds, so nothing is swapped
    // on screen here.
    for (const char* edit : {lowEdit, highEdit})
      OnLeft(p, edit, [&p, lowEdit, highEdit, mode] {
        // Compares the packed values as they stand in the edits; the event is not read for this
        // and keeps its old bounds for the moment.
        const bool equal = foundation::EditPackedValue(Mask(p, lowEdit)) ==
                           foundation::EditPackedValue(Mask(p, highEdit));
        Box(p, mode)->setCurrentIndex(equal);
      });
  };
  return h;
}

// Orb 0 on an aspect page selects the culmination item.
void OrbCheck(TEditorPages& p, const char* orb, const char* mode) {
  // Works one way: an orb of 0 forces item 1, but a non-zero orb does not bring item 0 back, so
  // the user may still ask for the culmination with an orb entered. Since the Tick hooks call it
  // as well, item 0 does not last while the orb is 0.
  if (Mask(p, orb)->GetValue() == 0) Box(p, mode)->setCurrentIndex(1);
}

// Enabled only while the aspect set is exactly {1}.
void HarmonicEnable(TEditorPages& p, const char* aspects, const char* spin) {
  // The whole set is compared, so {1, 3} disables the spin edit just as {3} or an empty set does.
  Enable(p, spin, p.ButtonSet(aspects) == ObjectSet{1});
}

// The three standard-situation buttons.
void StandardButton(TEditorPages& p, const char* n, int kind, int mode) {
  // The kind picks the working event and the mode picks which group of situations the dialog
  // offers; the two are passed separately although the three pages here use equal numbers for
  // both.
  QObject::connect(p.Get<QPushButton>(n), &QPushButton::clicked, &p, [&p, kind, mode] {
    // Has to come first: the dialog starts from the working event, and its result replaces that
    // event whole, so values still only on screen would be lost.
    p.ControlsToEvent();
    if (!p.Context().StandardSituation) return;
    // An empty result means Cancel; the working event then stays as it was just read from the
    // controls.
    if (std::optional<EventRecord> e = p.Context().StandardSituation(&p, p.Buffers()[kind], mode)) {
      p.Buffers()[kind] = *e;
      // The buffer is replaced before the controls are filled from it; in the other order the page
      // would show the old event and the next reading would write it back.
      p.EventToControls();
      // Direct/Retro is the page that connects a preview to this signal. It is sent after the
      // buffer has changed, so the redraw finds the new event.
      if (kind == events::KindDirectRetro) emit p.PreviewChanged();
    }
  });
}

// Lower limit for an orb: 0, 0.05 and negative values become 0.2, while 0.2 and above pass
// unchanged.
double Floor02(double v) { return v < 0.2 ? 0.2 : v; }

// The kinds whose events never culminate.
void NeverCulmination(TEditorPages&, EventRecord& e) { e._CM = 0; }

// Joins the names in table order for the check list of the patterns page, which numbers its items
// from 1. The order of PatternTable therefore decides which number stands for which pattern, and a
// display name must not contain '&', since that would split it in two.
QString PatternNames() {
  QStringList names;
  for (const auto& pattern : events::PatternTable) names << QString::fromUtf8(pattern.DisplayName);
  return names.join(QLatin1Char('&'));
}

PageSpec ZodiacPage() {
  PageSpec page;
  page.Kind = 0;
  page.Heading = QStringLiteral("Одна из планет входит(находится) в один из Знаков или Домов");
  // P4 is a coded list: items 0 to 2 store their own index, but item 3 stores 10. The codes stand
  // in the same order as the captions, so an item added to one needs its partner in the other.
  page.Controls = {
      Text(QStringLiteral("Найти время ")),
      List("Pos_ComboBox3", "_CM", QStringLiteral("Нахождения&Вхождения")),
      List("Pos_ComboBox_IngressType", "P6",
           QStringLiteral("Ингрессия&Ингрессия в 1-й градус&Ингрессия в 30-й градус")),
      Br(), Chart("Pos_ComboBox2", "P0"), Objects("Pos_BitBtn3", "P1", "P0"),
      Text(QStringLiteral("в"), "Label3"),
      Br(), Text(QStringLiteral("Зодиак")),
      Coded("Pos_ComboBox1", "P4", QStringLiteral("Эклиптика&Пр Восхождение&Гелио&Siderial"),
            {0, 1, 2, 10}),
      Signs("Pos_BitBtn4", "P3"), Text(QStringLiteral("или")), Houses("Pos_BitBtn5", "P2"),
      List("Pos_ComboBox_HouseNatTr", "P5", QStringLiteral("Natal Дома&Transit Дома")),
      Br(), Button("BitBtn10", QStringLiteral("Стандартные критерии"))};
  // The word between the object and the sign follows the mode: one text for entering, the other
  // for being there.
  page.Hooks.Show = [](TEditorPages& p, EventRecord& e) {
    p.Get<QLabel>("Label3")->setText(e._CM ? QStringLiteral("Вхождение") : QStringLiteral("в"));
  };
  page.Hooks.Wire = [](TEditorPages& p) {
    // Sets the same word from the list itself, because the event has not been read at this point
    // and its _CM would still be the old one.
    OnChosen(p, "Pos_ComboBox3", [&p] {
      p.Get<QLabel>("Label3")->setText(Box(p, "Pos_ComboBox3")->currentIndex() == 1
                                           ? QStringLiteral("Вхождение")
                                           : QStringLiteral("в"));
    });
    // Writes P4 into the working event at once. The step from item 3 to 10 repeats the codes of
    // the list above by hand and must agree with them. The house button is left usable for the
    // ecliptic, item 0, alone.
    OnChosen(p, "Pos_ComboBox1", [&p] {
      const int item = Box(p, "Pos_ComboBox1")->currentIndex();
      SetFieldNumber(p.Buffers()[0], "P4", item == 3 ? 10 : item);
      Enable(p, "Pos_BitBtn5", item == 0);
    });
    StandardButton(p, "BitBtn10", 0, 0);
  };
  page.Hooks.Tick = [](TEditorPages& p) {
    // The kind of ingress has a meaning only when the entry is looked for, that is with item 1 of
    // the mode list.
    Enable(p, "Pos_ComboBox_IngressType", Box(p, "Pos_ComboBox3")->currentIndex() == 1);
  };
  return page;
}

PageSpec DirectRetroPage() {
  PageSpec page;
  page.Kind = 1;
  page.Heading = QStringLiteral("Движение одной из планет");
  // Check boxes share a field here, each with its own bit: V4 holds the direction in bits 0 and 1,
  // V2 the speed in bits 0 to 2 and V3 the acceleration in bits 0 and 1. Direct and retrograde
  // together thus give the set {0, 1}.
  page.Controls = {
      Text(QStringLiteral("Найти время "), "Label12"),
      List("Vel_ComboBox3", "_CM", QStringLiteral("Планета движется&Изменяет характер движения")),
      Br(), Chart("Vel_ComboBox_Rasw", "V0"), Objects("Vel_BitBtn1", "V1", "V0"),
      List("Vel_ComboBox2", "V5", QStringLiteral("Эклиптика&Пр Восхождение")),
      Br(), Text(QStringLiteral("Направление")),
      Flag("Vel_CheckBox_Dir", "V4", 0, QStringLiteral("Прямое")),
      Flag("Vel_CheckBox_Retro", "V4", 1, QStringLiteral("Ретрогр.")),
      Text(QStringLiteral("and"), "Label18"),
      Br(), Text(QStringLiteral("Скорость")),
      Flag("Vel_CheckBox_Stat", "V2", 0, QStringLiteral("Стац.")),
      Flag("Vel_CheckBox_Slow", "V2", 1, QStringLiteral("Медл.")),
      Flag("Vel_CheckBox_Fast", "V2", 2, QStringLiteral("Быстрое")),
      Br(), Text(QStringLiteral("Ускорение")),
      Flag("Vel_CheckBox_Accelerate", "V3", 0, QStringLiteral("Ускоряется")),
      Flag("Vel_CheckBox_SlowDown", "V3", 1, QStringLiteral("Замедляется")),
      Br(), Button("BitBtn9", QStringLiteral("->")),
      Button("BitBtn8", QStringLiteral("Стандартные критерии"))};
  // With _CM set the conditions are read as alternatives, otherwise as all required, and the label
  // between direction and speed says which.
  page.Hooks.Show = [](TEditorPages& p, EventRecord& e) {
    p.Get<QLabel>("Label18")->setText(e._CM ? QStringLiteral("or") : QStringLiteral("and"));
  };
  page.Hooks.Wire = [](TEditorPages& p) {
    auto* preview = new MotionPreviewBox(p.Buffers(), p.Context(),
                                         p.findChild<QWidget*>(QStringLiteral("TabSheet1")));
    // A call of update() only schedules a repaint, so several signals in a row end in one redraw.
    // The overload without arguments has to be named because QWidget has more than one update.
    QObject::connect(&p, &TEditorPages::PreviewChanged, preview, qOverload<>(&QWidget::update));
    OnChosen(p, "Vel_ComboBox3", [&p] {
      // The event is read first because both the label below and the preview take the mode from
      // it; without this they would show the state before the choice.
      p.ControlsToEvent();
      p.Get<QLabel>("Label18")->setText(p.Buffers()[1]._CM ? QStringLiteral("or")
                                                           : QStringLiteral("and"));
      emit p.PreviewChanged();
    });
    // Chart and coordinate are taken into the working event without sending PreviewChanged from
    // here; the arrow button below asks for the redraw.
    for (const char* n : {"Vel_ComboBox_Rasw", "Vel_ComboBox2"})
      OnChosen(p, n, [&p] { p.ControlsToEvent(); });
    QObject::connect(p.Get<QPushButton>("BitBtn9"), &QPushButton::clicked, &p, [&p] {
      p.ControlsToEvent();
      emit p.PreviewChanged();
    });
    StandardButton(p, "BitBtn8", 1, 1);
  };
  return page;
}

PageSpec AspectsPage() {
  PageSpec page;
  page.Kind = 2;
  page.Heading = QStringLiteral("Одна из планет образует аспект к другой планете");
  // The aspect button refers to the harmonic spin edit by name, so renaming "Asp_HSpinEdit" means
  // changing it here, at its own line and in the Tick hook.
  page.Controls = {
      Chart("Asp_ComboBox1", "A0"), Objects("Asp_BitBtn1", "A1", "A0"),
      Status("Asp_BitBtn14", "A11"), Text(QStringLiteral("образует аспект")),
      Aspects("Asp_BitBtn2", "A2", "Asp_HSpinEdit"),
      Br(), Text(QStringLiteral("К")), Chart("Asp_ComboBox2", "A3"),
      Objects("Asp_BitBtn3", "A4", "A3"), Status("BitBtn14", "A44"),
      Br(), Text(QStringLiteral("Зодиак")), List("Asp_ComboBox3", "V7", Coord8),
      Text(QStringLiteral("Движение")),
      Flag("Asp_CheckBox1", "A5", 0, QStringLiteral("Склад.")),
      Flag("Asp_CheckBox2", "A5", 1, QStringLiteral("Распад.")),
      List("Asp_ComboBox_LeftRight", "A8", QStringLiteral("Все&Впереди&Позади")),
      Flag("Asp_Horary_CheckBox", "A55", 0, QStringLiteral("Horary")),
      Br(), Text(QStringLiteral("H=")), Spin("Asp_HSpinEdit", "A9", 1, 32),
      Text(QStringLiteral("Orb=")), Angle("Asp_HEditMask1", "A6", 2),
      List("Asp_ComboBox4", "_CM", ModeAspect),
      Br(), Button("BitBtn11", QStringLiteral("Стандартные критерии")),
      // Filled by the editor in model mode: an aspect in orb its grid is too coarse for.
      Br(), Text(QString(), "Asp_Label_InOrb")};
  page.Hooks.Wire = [](TEditorPages& p) {
    OnLeft(p, "Asp_HEditMask1", [&p] { OrbCheck(p, "Asp_HEditMask1", "Asp_ComboBox4"); });
    StandardButton(p, "BitBtn11", 2, 2);
  };
  // The horary box needs exactly one of applying and separating: with both checked or with neither
  // it is disabled. The orb check is repeated here because an orb can also become 0 without the
  // user leaving the edit, for instance when another event is shown.
  page.Hooks.Tick = [](TEditorPages& p) {
    const bool applying = p.Get<QCheckBox>("Asp_CheckBox1")->isChecked();
    const bool separating = p.Get<QCheckBox>("Asp_CheckBox2")->isChecked();
    Enable(p, "Asp_Horary_CheckBox", applying != separating);
    HarmonicEnable(p, "Asp_BitBtn2", "Asp_HSpinEdit");
    OrbCheck(p, "Asp_HEditMask1", "Asp_ComboBox4");
  };
  return page;
}

PageSpec MiddlePointsPage() {
  PageSpec page;
  page.Kind = 3;
  page.Heading = QStringLiteral("Планета аспектирует среднюю точку двух других планет");
  // The two planets of the midpoint share the chart field M0, so a midpoint cannot mix charts; the
  // planet aspecting it has a chart of its own in M4.
  page.Controls = {
      Chart("Med_ComboBox_Rasw1", "M0"), Objects("Med_BitBtn_Planet1", "M1", "M0"),
      Text(QStringLiteral("/")), Objects("Med_BitBtn_Planet2", "M2", "M0"),
      Aspects("Med_BitBtn_Asp", "M3", "Med_HSpinEdit"),
      Chart("Med_ComboBox_Rasw2", "M4"), Objects("Med_BitBtn_Planet3", "M5", "M4"),
      Br(), Text(QStringLiteral("Зодиак")),
      Coded("Med_ComboBox_Pos_Mera", "M7", Coord3, {0, 1, 2}),
      Text(QStringLiteral("H=")), Spin("Med_HSpinEdit", "M8", 1, 32),
      Text(QStringLiteral("Orb=")), Angle("Med_HEditMask", "M6", 2),
      List("Med_ComboBox_ContMera", "_CM", ModeAspect)};
  page.Hooks.Wire = [](TEditorPages& p) {
    OnLeft(p, "Med_HEditMask", [&p] { OrbCheck(p, "Med_HEditMask", "Med_ComboBox_ContMera"); });
  };
  page.Hooks.Tick = [](TEditorPages& p) {
    HarmonicEnable(p, "Med_BitBtn_Asp", "Med_HSpinEdit");
    OrbCheck(p, "Med_HEditMask", "Med_ComboBox_ContMera");
  };
  return page;
}

PageSpec PositionPage() {
  PageSpec page;
  page.Kind = 4;
  page.Heading = QStringLiteral("Одна из планет находится :");
  page.Controls = {
      Chart("Cord_ComboBox_Rasw", "C0"), Objects("Cord_BitBtn_Planet1", "C1", "C0"),
      Text(QStringLiteral("Зодиак")), List("Cord_ComboBox_Mera", "C3", Coord8),
      Signs("Cord_BitBtn_Zod", "C2"),
      Br(), Text(QStringLiteral("С")), Angle("Cord_HEditMask_AngleMin", "C4", 4),
      Text(QStringLiteral("До")), Angle("Cord_HEditMask_AngleMax", "C5", 4),
      Br(), Shown(List("Cord_ComboBox_ContMera", "_CM",
                       QStringLiteral("Найти время нахождения планеты в интервале&Найти время "
                                      "вхождения планеты в интервал")))};
  // Bounds are ordered as plain numbers, with no wrap at 0°: 350 and 10 are stored as 10 and 350.
  page.Hooks = Interval("C4", "C5", "Cord_HEditMask_AngleMin", "Cord_HEditMask_AngleMax",
                        "Cord_ComboBox_ContMera");
  // The hook made by Interval is copied into the new one before the assignment replaces it.
  // Without the call of wire(p) leaving an angle edit would no longer move the mode list.
  page.Hooks.Wire = [wire = page.Hooks.Wire](TEditorPages& p) {
    wire(p);
    // The spherical angle, item 3, is not accepted on this page and falls back to item 2. The full
    // list is kept all the same so that the later items hold their indexes in C3.
    OnChosen(p, "Cord_ComboBox_Mera", [&p] {
      if (Box(p, "Cord_ComboBox_Mera")->currentIndex() == 3)
        Box(p, "Cord_ComboBox_Mera")->setCurrentIndex(2);
    });
  };
  // Signs go with the three longitudes and right ascensions at indexes 0 to 2; from item 3 on the
  // button is disabled.
  page.Hooks.Tick = [](TEditorPages& p) {
    Enable(p, "Cord_BitBtn_Zod", Box(p, "Cord_ComboBox_Mera")->currentIndex() <= 2);
  };
  return page;
}

// The keys V1 to V5 occur on the Direct/Retro page as well but name other fields there: a key is
// looked up in the parameter block of the event's own kind.
PageSpec SpeedPage() {
  PageSpec page;
  page.Kind = 5;
  page.Heading = QStringLiteral("Одна из планет имеет скорость");
  page.Controls = {
      Chart("Vel1_ComboBox_Rasw1", "V1"), Objects("Vel1_BitBtn_Planet1", "V2", "V1"),
      List("Vel1_ComboBox_Mera", "V3", Coord3),
      List("Vel1_ComboBox_Type", "V6", QStringLiteral("Retrograde&Direct&All")),
      Br(), Text(QStringLiteral("С")), Angle("Vel1_HEditMask_VelMin", "V4", 2),
      Text(QStringLiteral("До")), Angle("Vel1_HEditMask_VelMax", "V5", 2),
      Text(QStringLiteral("гр/день")),
      Br(), Shown(List("Vel1_ComboBox_ContMera", "_CM",
                       QStringLiteral("Найти время когда планета имеет заданную скорость&Найти "
                                      "момент когда планета достигает заданной скорости")))};
  page.Hooks = Interval("V4", "V5", "Vel1_HEditMask_VelMin", "Vel1_HEditMask_VelMax",
                        "Vel1_ComboBox_ContMera");
  return page;
}

PageSpec SpeedDifferencePage() {
  PageSpec page;
  page.Kind = 6;
  page.Heading = QStringLiteral("Разность скоростей :");
  // Both sides read their objects from the one chart field D1; the first side takes a single
  // object, the second a set.
  page.Controls = {
      Text(QStringLiteral("Скорость между :")), Chart("VelDif_ComboBox_Rasw1", "D1"),
      Single("VelDif_BitBtn_Planet1", "D2", "D1"), Text(QStringLiteral("И")),
      Objects("VelDif_BitBtn_Planet2", "D3", "D1"),
      Br(), Text(QStringLiteral("Зодиак")), List("VelDif_ComboBox_Mera", "D4", Coord3),
      List("VelDif_ComboBox_Type", "D7", QStringLiteral("Apply&Separate&All")),
      Br(), Text(QStringLiteral("С")), Angle("VelDif_HEditMask_VelMin", "D5", 2),
      Text(QStringLiteral("До")), Angle("VelDif_HEditMask_VelMax", "D6", 2),
      Text(QStringLiteral("Гр/День")),
      Br(), Shown(List("VelDif_ComboBox_ContMera", "_CM",
                       QStringLiteral("Найти время когда разность скоростей в заданных "
                                      "пределах&Найти момент когда разность скоростей достигает "
                                      "заданной величины")))};
  page.Hooks = Interval("D5", "D6", "VelDif_HEditMask_VelMin", "VelDif_HEditMask_VelMax",
                        "VelDif_ComboBox_ContMera");
  return page;
}

PageSpec PlanetaryPhasePage() {
  PageSpec page;
  page.Kind = 7;
  page.Heading = QStringLiteral("Фазы Планет :");
  // The glyph list starts at object 1, so item 0 stands for object 1 and item 8 for object 9.
  page.Controls = {Chart("Fasa_ComboBox_Rasw1", "F1"), Glyphs("ComboBox_Phase_Pl", "F0", 1, 9),
                   Br()};
  for (int n = 1; n <= 8; ++n) {
    // Static, so that the pointers handed to Flag stay valid after this function returns. Slot 0
    // stays empty to let names[n] belong to phase n, and the array is filled once, on the first
    // pass.
    static const std::array<std::string, 9> names = [] {
      std::array<std::string, 9> a;
      for (int i = 1; i <= 8; ++i) a[i] = "Fasa_CheckBox" + std::to_string(i);
      return a;
    }();
    page.Controls.push_back(Flag(names[n].c_str(), "F2", n, QString::number(n)));
  }
  page.Controls.push_back(Br());
  page.Controls.push_back(Text(QStringLiteral("Трети")));
  // The thirds use the members 1 to 3 of F3, matching their captions, and not 0 to 2.
  page.Controls.push_back(Flag("Fasa_CheckBox_Part1", "F3", 1, QStringLiteral("1-я треть")));
  page.Controls.push_back(Flag("Fasa_CheckBox_Part2", "F3", 2, QStringLiteral("2-я треть")));
  page.Controls.push_back(Flag("Fasa_CheckBox_Part3", "F3", 3, QStringLiteral("3-я треть")));
  return page;
}

PageSpec AngleDifferencePage() {
  PageSpec page;
  page.Kind = 8;
  page.Heading = QStringLiteral("Угол между двумя планетами равен :");
  // The codes of AN8 are not its indexes: item 2, "no difference", is stored as 0, items 0 and 1
  // as 1 and 2. The hooks below therefore write 0 into the event but select item 2 on screen.
  page.Controls = {
      Chart("Angl_Rasw1_ComboBox", "AN1"), Objects("Angl_Planet1_BitBtn", "AN2", "AN1"),
      List("Angl_MinusPlus_ComboBox", "AN61", QStringLiteral("-&/")),
      Chart("Angl_Rasw2_ComboBox", "AN3"), Objects("Angl_Planet2_BitBtn", "AN4", "AN3"),
      Br(), Text(QStringLiteral("=")), Angle("Angl_Angl_HEditMask", "AN5", 3),
      Text(QStringLiteral("ORB=")), Angle("Angl_Orb_HEditMask", "AN6", 3),
      Otherwise(2, Coded("Angl_AspType_ComboBox", "AN8",
                         QStringLiteral("Складывающ.&Распадающ.&Без разницы"), {1, 2, 0})),
      Br(), Text(QStringLiteral("Зодиак")), List("Angl_Mera_ComboBox", "AN7", Coord8),
      List("Angl_Continue_ComboBox", "_CM", ModeAspect),
      Br(), Text(QStringLiteral("Transit Sun - 30° - Tranist Sun   means Sun position in 30° of "
                                "Zodiac"))};
  // The orb alone decides the mode here. AN6 of 0 gives _CM 1 and clears AN8, since applying or
  // separating has no meaning at the exact moment; an orb of 1.5 gives _CM 0 and leaves AN8 as
  // chosen.
  page.Hooks.Read = [](TEditorPages&, EventRecord& e) {
    e._CM = e.AngleDifference.AN6 == 0;
    if (e._CM == 1) e.AngleDifference.AN8 = 0;
  };
  // Does the reverse for a stored record: one marked as a culmination gets orb 0, so that reading
  // the page again arrives at the same mode. The event itself is changed, not just the display.
  page.Hooks.Show = [](TEditorPages&, EventRecord& e) {
    if (e._CM == 1) {
      e.AngleDifference.AN8 = 0;
      e.AngleDifference.AN6 = 0;
    }
  };
  page.Hooks.Wire = [](TEditorPages& p) {
    auto culminate = [&p] {
      Box(p, "Angl_Continue_ComboBox")->setCurrentIndex(1);
      Box(p, "Angl_AspType_ComboBox")->setCurrentIndex(2);
    };
    OnLeft(p, "Angl_Orb_HEditMask", [&p, culminate] {
      if (Mask(p, "Angl_Orb_HEditMask")->GetValue() == 0) culminate();
    });
    OnChosen(p, "Angl_Continue_ComboBox", [&p] {
      if (Box(p, "Angl_Continue_ComboBox")->currentIndex() == 1)
        Box(p, "Angl_AspType_ComboBox")->setCurrentIndex(2);
    });
  };
  // Same two steps as the handler for leaving the orb edit, so that an orb of 0 that came in
  // another way is covered too.
  page.Hooks.Tick = [](TEditorPages& p) {
    if (Mask(p, "Angl_Orb_HEditMask")->GetValue() == 0) {
      Box(p, "Angl_Continue_ComboBox")->setCurrentIndex(1);
      Box(p, "Angl_AspType_ComboBox")->setCurrentIndex(2);
    }
  };
  return page;
}

PageSpec OrbitPage() {
  PageSpec page;
  page.Kind = 9;
  page.Heading = QStringLiteral("Прохождение планеты чарез :");
  page.Controls = {
      Chart("Orbit_Rasw1_ComboBox2", "O1"),
      Offering(ObjectSet::Range(1, 9), Objects("Orbit_Planet1_BitBtn", "O2", "O1")),
      Text(QStringLiteral("Orb=")), Angle("Orbit_Orb_HEditMask1", "O4", 2), Br(),
      Flag("Orbit_Orbit_CheckBox0", "O3", 0, QStringLiteral("Перигелий")),
      Flag("Orbit_Orbit_CheckBox1", "O3", 1, QStringLiteral("Афелий")),
      Flag("Orbit_Orbit_CheckBox2", "O3", 2, QStringLiteral("Собств. Северный Узел")),
      Br(), Flag("Orbit_Orbit_CheckBox3", "O3", 3, QStringLiteral("Собств. Южный Узел")),
      Flag("Orbit_Orbit_CheckBox4", "O3", 4, QStringLiteral("in Perigee (closest)")),
      Flag("Orbit_Orbit_CheckBox5", "O3", 5, QStringLiteral("in Apogee (furthest)"))};
  // The orb is never stored below 0.2. Perigee and apogee, members 4 and 5, are moments of extreme
  // distance, so either one makes the event a culmination.
  page.Hooks.Read = [](TEditorPages&, EventRecord& e) {
    e.Orbit.O4 = Floor02(e.Orbit.O4);
    if (e.Orbit.O3.Contains(4) || e.Orbit.O3.Contains(5)) e._CM = 1;
  };
  return page;
}

PageSpec PatternsPage() {
  PageSpec page;
  page.Kind = 10;
  page.Heading = QStringLiteral("Планеты образуют фигуру");
  page.Controls = {
      Chart("Figure_Rasw1_ComboBox", "F1"), Objects("Figure_Planet1_BitBtn", "F2", "F1"),
      Status("Figure_Planet1_Status_BitBtn", "F2A"),
      Chart("Figure_Rasw2_ComboBox", "F3"), Objects("Figure_Planet2_BitBtn", "F4", "F3"),
      Br(), Text(QStringLiteral("Фигуры")),
      CheckList("Figure_Kind_CheckListBox", "F5", 1, PatternNames()),
      Text(QStringLiteral("Orb=")), Angle("Figure_Orb_HEditMask", "F6", 2),
      List("Figure_Mera_ComboBox", "F7", QStringLiteral("Geo&Helio"))};
  // The page lets an orb of 0 be typed, but the event gets at least 0.2.
  page.Hooks.Read = [](TEditorPages&, EventRecord& e) {
    e.Patterns.F6 = Floor02(e.Patterns.F6);
  };
  return page;
}

PageSpec BackFrontPage() {
  PageSpec page;
  page.Kind = 11;
  page.Heading = QStringLiteral("Одна из планет впереди/сзади другой :");
  page.Controls = {
      Chart("LeftRight_ComboBox_Rasw1", "LR1"), Objects("LeftRight_BitBtn_Planet1", "LR2", "LR1"),
      List("LeftRight_ComboBox_LeftRight", "LR5", QStringLiteral("Впереди&Сзади")),
      Chart("LeftRight_ComboBox_Rasw2", "LR3"), Single("LeftRight_BitBtn_Planet2", "LR4", "LR3"),
      Br(), Text(QStringLiteral("Максимальный угол")),
      Angle("LeftRight_HEditMask_Angle", "LR6", 3)};
  // The page has no control for the mode, so the hook clears it; otherwise a value already in the
  // record would stay.
  page.Hooks.Read = NeverCulmination;
  return page;
}

PageSpec BetweenPage() {
  PageSpec page;
  page.Kind = 12;
  page.Heading = QStringLiteral("Одна из планет в окружении других :");
  // The two surrounding planets BT4 and BT5 are single objects taken from one chart, BT3, while
  // the planet between them may be any of a set.
  page.Controls = {
      Chart("Between_ComboBox_Rasw1", "BT1"), Objects("Between_BitBtn_Planet1", "BT2", "BT1"),
      Text(QStringLiteral("в окружении")), Chart("Between_ComboBox_Rasw2", "BT3"),
      Single("Between_BitBtn_Planet2", "BT4", "BT3"), Single("Between_BitBtn_Planet3", "BT5", "BT3"),
      Br(), Text(QStringLiteral("Максимальный угол")), Angle("Between_HEditMask_Angle", "BT6", 3)};
  page.Hooks.Read = NeverCulmination;
  return page;
}

PageSpec TowardsFromPage() {
  PageSpec page;
  page.Kind = 13;
  page.Heading = QStringLiteral("Одна из планет приближается/удаляется к/от углу :");
  page.Controls = {
      Chart("ComeTo_ComboBox_Rasw1", "CT1"), Objects("ComeTo_BitBtn_Planet1", "CT2", "CT1"),
      List("ComeTo_ComboBox_ComeTo", "CT5", QStringLiteral("Приближается&Удаляется")),
      Chart("ComeTo_ComboBox_Rasw2", "CT3"), Single("ComeTo_BitBtn_Planet2", "CT4", "CT3"),
      Br(), Text(QStringLiteral("Угол")), Angle("ComeTo_HEditMask_Angle", "CT6", 3),
      List("ComeTo_Zod_ComboBox", "CT0", QStringLiteral("Geo&Helio&Phase&In Mundo"))};
  page.Hooks.Read = NeverCulmination;
  return page;
}

std::vector<PageSpec> BuildSpecs() {
  std::vector<PageSpec> pages(events::NumEventKinds);
  // Gives every place its kind beforehand, so a kind without a builder still has a valid entry:
  // its number, no controls and no hooks.
  for (int k = 0; k < events::NumEventKinds; ++k) pages[k].Kind = k;
  const PageSpec made[] = {
      ZodiacPage(), DirectRetroPage(), AspectsPage(), MiddlePointsPage(), PositionPage(),
      SpeedPage(), SpeedDifferencePage(), PlanetaryPhasePage(), AngleDifferencePage(), OrbitPage(),
      PatternsPage(), BackFrontPage(), BetweenPage(), TowardsFromPage()};
  // A page goes to the place its own Kind names, so the order of the array above does not matter.
  // Kind must be below NumEventKinds, as the index is not checked, and of two pages with one Kind
  // the later would win.
  for (const PageSpec& page : made) pages[static_cast<size_t>(page.Kind)] = page;
  BuildPagesOf14To41(pages);
  return pages;
}
}  // namespace

const std::vector<PageSpec>& EditorPageSpecs() {
  // Built at the first call and then shared by all editors for the life of the program. Hooks must
  // for that reason keep no state of one editor; they get theirs through the TEditorPages
  // argument.
  static const std::vector<PageSpec> specs = BuildSpecs();
  return specs;
}

}  // namespace models
