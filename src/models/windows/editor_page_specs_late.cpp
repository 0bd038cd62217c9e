// The pages of kinds 14 to 41 of the events model editor.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <cstring>

#include "astro/aspect_definitions.h"
#include "events/event_text.h"
#include "events/price_change.h"
#include "foundation/bit_sets.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/progress.h"
#include "models/best_bar_grades.h"
#include "models/windows/editor_pages.h"
#include "models/windows/price_change_frame.h"
#include "platform/prompts.h"
#include "prices/bar_quantities.h"

namespace models {

using events::EventRecord;
using foundation::ObjectSet;
using namespace kit;

namespace {

// As in the first file of pages, the result is used unchecked, so the name must be that of a combo
// box on the page.
QComboBox* Box(TEditorPages& p, const char* n) { return p.Get<QComboBox>(n); }
// Hides or shows a control by name and does nothing when the page has none of that name.
void Show(TEditorPages& p, const char* n, bool on) {
  if (auto* w = p.Get<QWidget>(n)) w->setVisible(on);
}
// Builds the '&' separated form the list lines expect; an item containing '&' would fall apart
// into two.
QString Join(const QStringList& l) { return l.join(QLatin1Char('&')); }
// Takes the length from the view and does not look for a terminating zero, so ranges of string
// views work as they are.
template <class Range>
QString Names(const Range& r) {
  QStringList l;
  for (auto s : r) l << QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  return Join(l);
}
TFFr_Changes* Frame(TEditorPages& p, const char* n) { return p.Get<TFFr_Changes>(n); }

// The item's index is the value stored in PD3 of the dignity page and in RS10 of the rule status
// page, so the order must not change.
const QString Dignities = QStringLiteral("Управление&Экзальтация&Изгнание&Падение");
// The order High-Low, Close-Open, Open-Low is shared by the marks in ShowCombinationCount and the
// grades in SelectBarGrades, which address the frames by index. Frame 1 is the one with a
// direction.
const char* const BarFrames[3] = {"Fr_PriceEv_PrBarStruct_LowHigh",
                                  "Fr_PriceEv_PrBarStruct_OpenClose",
                                  "Fr_PriceEv_PrBarStruct_LowOpen"};

// The 48 asteroids of the "48" button.
constexpr int MostImportantAsteroids[48] = {
    1,    2,    3,    4,    5,   6,    10,  34,  42,   55,   71,  97,  103,  120, 1027, 1221,
    1862, 407,  1198, 273,  2063, 1108, 2060, 763, 78,  433,  944, 2938, 430, 1566, 114, 1181,
    93,   128,  1143, 3361, 2878, 399,  26,  16,  80,  1866, 1170, 140, 896,  81,  1685, 30};

// Goes through a bit set, so the memo shows the numbers sorted and without duplicates, whatever
// order the slots had: 5, 3, 3 comes out as 3 and 5.
void ShowAsteroids(TEditorPages& p, const EventRecord& e) {
  foundation::Bits62000 bits;
  foundation::ClearBits62000(bits);
  for (int i = 0; i < events::AsteroidSlots; ++i) {
    // A slot holding 0 is an empty one and is passed over.
    const int32_t n = events::AsteroidNumber(e.AsteroidAspect, i);
    if (n != 0) foundation::SetBit62000(bits, n);
  }
  std::vector<std::string> lines;
  foundation::BitsToRangeLines(bits, lines);
  QStringList text;
  for (const auto& l : lines) text << QString::fromStdString(l);
  p.Get<QPlainTextEdit>("Memo_Asteroid_Set")->setPlainText(text.join(QLatin1Char('\n')));
}

// The counterpart of ShowAsteroids: the memo's lines, with numbers and ranges, are turned into
// bits, and the bits into the slots of the event.
void ReadAsteroids(TEditorPages& p, EventRecord& e) {
  std::vector<std::string> lines;
  for (const QString& l : p.Get<QPlainTextEdit>("Memo_Asteroid_Set")->toPlainText().split('\n'))
    lines.push_back(l.toStdString());
  foundation::Bits62000 bits;
  foundation::ClearBits62000(bits);
  foundation::RangeListToBits(bits, lines);
  // Zeroed first, so slots beyond the last number count as empty when the event is shown again.
  int32_t numbers[events::AsteroidSlots] = {};
  int count = 0;
  bool more = false;
  // Walks the bits upwards with 62000 included, so the slots are filled in ascending order and
  // each number once.
  for (int32_t n = 0; n <= 62000; ++n) {
    if (!foundation::InBit62000(bits, n)) continue;
    // Tested before storing, so a list that exactly fills the slots raises no message; the first
    // number beyond them does. What stays in the event are the smallest numbers, not those typed
    // first.
    if (count == events::AsteroidSlots) {
      more = true;
      break;
    }
    numbers[count++] = n;
  }
  // Copies the whole slot array, empty slots included, so numbers of an earlier, longer list do
  // not survive. The size comes from the local array, and ATA2 has to be at least as large.
  std::memcpy(e.AsteroidAspect.ATA2, numbers, sizeof numbers);
  if (more) platform::MessageBox("No more than 70 in one event!", "");
}

// Load and Save both pass their name through here, so a name typed without the extension leads to
// the same file in both.
std::string AsteroidListFile(const std::string& name) {
  return foundation::WithExtension(name, ".asteroid_list");
}

// The buttons change just the memo's text; the event gets the numbers when ReadAsteroids next
// runs. The memo is the context of the connections, so they end with it.
void WireAsteroidButtons(TEditorPages& p) {
  auto* memo = p.Get<QPlainTextEdit>("Memo_Asteroid_Set");
  QObject::connect(p.Get<QPushButton>("SpeedButton1"), &QPushButton::clicked, memo,
                   &QPlainTextEdit::clear);
  // Replaces the whole text, one number per line. The order of the array is of no consequence,
  // since ReadAsteroids sorts.
  QObject::connect(p.Get<QPushButton>("BitBtn23"), &QPushButton::clicked, memo, [memo] {
    QStringList l;
    for (int n : MostImportantAsteroids) l << QString::number(n);
    memo->setPlainText(l.join(QLatin1Char('\n')));
  });
  const std::string filter = "Asteroid List (*.asteroid_list)";
  // The filter is captured by value because the handler outlives this function. Cancel, an empty
  // name or a file that cannot be read leave the memo as it is. Trimming takes off the newline
  // that Save puts at the end, so no empty line is left.
  QObject::connect(p.Get<QPushButton>("BitBtn19"), &QPushButton::clicked, memo, [memo, filter] {
    const auto name = platform::OpenFileName("Load List", foundation::ProgramFolder(), filter);
    if (!name || name->empty()) return;
    if (const auto text = foundation::ReadWholeFile(AsteroidListFile(*name)))
      memo->setPlainText(QString::fromStdString(*text).trimmed());
  });
  // "Add": the chosen asteroids' numbers below the memo's lines.
  QObject::connect(p.Get<QPushButton>("BitBtn15"), &QPushButton::clicked, memo, [&p, memo] {
    if (!p.Context().PickAsteroids) return;
    // The limit is the full number of slots and does not count what the memo holds already. The
    // list may therefore grow too long here; ReadAsteroids cuts it, and numbers added twice merge
    // there.
    for (const int32_t n : p.Context().PickAsteroids(memo->window(), events::AsteroidSlots))
      memo->appendPlainText(QString::number(n));
  });
  QObject::connect(p.Get<QPushButton>("BitBtn20"), &QPushButton::clicked, memo, [memo, filter] {
    const auto name = platform::SaveFileName("Save List", foundation::ProgramFolder(), filter);
    if (!name || name->empty()) return;
    (void)foundation::WriteFileReplacing(AsteroidListFile(*name),
                                         memo->toPlainText().toStdString() + "\n");
  });
}

// The captions of the Price Regression page.
void PriceRegressionCaptions(TEditorPages& p) {
  // With shift 5 and lag 2 the labels read "5 trades ago", "+5 trades ago" and, at the end, "than
  // ... 7 trades ago". With shift 0 they fall back to "current" and a plain "trades ago".
  const int shift = p.Get<QSpinBox>("SpinEdit4")->value();
  const int lag = p.Get<QSpinBox>("SpinEdit2")->value();
  const QString ago = QStringLiteral("%1 trades ago").arg(shift);
  p.Get<QLabel>("Label122")->setText(shift ? ago : QStringLiteral("current"));
  p.Get<QLabel>("Label19")->setText(shift ? QStringLiteral("+") + ago : QStringLiteral("trades ago"));
  p.Get<QLabel>("Label77")->setText(shift ? ago : QStringLiteral("current"));
  const QString quantity = Box(p, "ComboBox3")->currentText();
  p.Get<QLabel>("Panel14")->setText(quantity);
  p.Get<QLabel>("Panel15")->setText(quantity);
  // A lag of 0 leaves no second moment to compare with, so everything that describes it is hidden.
  for (const char* n : {"Label59", "Panel15", "Label19", "Label123", "Label2"}) Show(p, n, lag != 0);
  // The second moment is counted from now, not from the shifted one, hence the sum of shift and
  // lag.
  p.Get<QLabel>("Label123")->setText(
      QStringLiteral("than %1 %2 trades ago").arg(quantity).arg(shift + lag));
}

}  // namespace

// The combination count of the Price Bar Proportions page.
void ShowCombinationCount(TEditorPages& p) {
  // The three conditions are independent, so their counts multiply: 3, 6 and 4 choices make 72
  // combinations.
  const int n = Frame(p, BarFrames[0])->CombinationCount(true) *
                Frame(p, BarFrames[1])->CombinationCount(false) *
                Frame(p, BarFrames[2])->CombinationCount(false);
  p.Get<QLabel>("Panel17")->setText(QStringLiteral("%1 combinations").arg(n));
  const char* images[3] = {"Image5", "Image6", "Image7"};
  for (int i = 0; i < 3; ++i) {
    // Set to zero before the frame fills it, so nothing undefined reaches the test whether the
    // condition is used. Mark i belongs to frame i.
    events::PriceChangeSpec spec{};
    Frame(p, BarFrames[i])->ReadChange(spec);
    Show(p, images[i], events::PriceChangeSpecUsed(spec));
  }
}

namespace {

// Puts one combination of the best-grade search on the three frames, each followed by its
// kind-change step.
void SelectBarGrades(TEditorPages& p, const BarGradeCombination& c) {
  // All four lists are set before any frame runs its change step, so no frame reports a change
  // while another still holds the old combination.
  Frame(p, BarFrames[0])->GradeList()->setCurrentIndex(c.HighLow);
  Frame(p, BarFrames[1])->DirectionList()->setCurrentIndex(c.Direction);
  Frame(p, BarFrames[1])->GradeList()->setCurrentIndex(c.CloseOpen);
  Frame(p, BarFrames[2])->GradeList()->setCurrentIndex(c.OpenLow);
  for (const char* f : BarFrames) Frame(p, f)->ComboBox1Change();
}

}  // namespace

void BitBtnBestClick(TEditorPages& p) {
  prices::TPrice_Ev_Abstract* source = p.PriceEvents();
  // Without price events, or with a last index below the first, it returns before anything is
  // touched and the page keeps its settings.
  if (!source || source->LastIndex() < source->FirstIndex()) return;
  p.ControlsToEvent();
  // All three frames go to grades together, because the search works on a grade index for each of
  // them. The change step is called directly, as the list was moved by code and not by the user.
  for (const char* f : BarFrames) {
    Frame(p, f)->KindList()->setCurrentIndex(events::PriceChangeGrade);
    Frame(p, f)->ComboBox1Change();
  }
  // The search starts from the page as the switch to "Fuzzy Grade" left it, so the price events
  // are prepared for the grade counts its loops use.
  p.ControlsToEvent();
  // A copy, so the search keeps its starting point whatever happens to the working event in the
  // meantime.
  const EventRecord graded = p.Buffers()[events::KindBarProportions];
  const int64_t start = foundation::NowMs();
  // The progress window with its Break only for a search that lasts.
  bool shown = false;
  // The callback answers whether to stop: false goes on, true breaks off.
  const BarGradeSearchResult r =
      FindBestBarGrades(*source, graded, [&](int32_t tried, int32_t total) {
        if (!shown) {
          // During the first 300 ms it neither opens the window nor asks for a break, so a short
          // search runs without a flicker.
          if (foundation::NowMs() - start < 300) return false;
          foundation::ShowProgress("Best", "Set to last Price Bar", true);
          shown = true;
        }
        // With 50 of 200 tried this gives 25. The product is a 32-bit one and holds up to
        // 21,474,836 tried combinations.
        foundation::SetPercent(static_cast<uint8_t>(100 * tried / total));
        // Comes before the question below, so a press of Break waiting to be handled can still
        // count in the same call.
        foundation::LetBreakThrough();
        return foundation::BreakPressed();
      });
  // Paired with ShowProgress through the flag, since a search under the time limit opened no
  // window to hide.
  if (shown) foundation::HideProgress();
  // When no combination was found to be best, the last one tried is put on the frames, so they end
  // in a definite state either way.
  SelectBarGrades(p, r.Best.value_or(r.Last));
  // Takes the chosen grades into the working event; the selection above changed the controls
  // alone.
  p.ControlsToEvent();
  ShowCombinationCount(p);
  // The time runs from before the search to this point and so includes putting the result on the
  // page. The closing word is added when the search was broken off.
  p.Get<QLabel>("LabelBest")
      ->setText(QStringLiteral("%1 of %2 tried, %3 ms%4")
                    .arg(r.Tried)
                    .arg(r.Total)
                    .arg(foundation::NowMs() - start)
                    .arg(r.Broken ? QStringLiteral(", broken") : QString()));
}

namespace {

PageSpec CalendarPage() {
  PageSpec page;
  page.Kind = 14;
  page.Heading = QStringLiteral("Дни недели");
  // DAY1 holds which of the three sub-pages is in use, and the lists on them number their items
  // from 1, so Monday, the 1st and January are all 1. The weekday list is given no items here
  // because its glyphs come from the editor's settings; the Wire hook fills it.
  page.Controls = {
      SubPages("PageControl_Day", "DAY1", QStringLiteral("Day of Week&Day of Month&Month of Year")),
      On(0, CheckList("CheckListBox_DayWeek", "DAY2", 1, {})),
      On(1, CheckList("CheckListBox_DayMonth", "DAY3", 1, [] {
           QStringList l;
           for (int d = 1; d <= 31; ++d)
             l << QStringLiteral("%1 %2").arg(d).arg(
                 QString::fromStdString(foundation::OrdinalSuffix(d)));
           return Join(l);
         }())),
      On(2, CheckList("CheckListBox_MonthYear", "DAY4", 1, Names(foundation::MonthShortNames))),
      Br(), Otherwise(1, Coded("ComboBox__DayWeek_Cont", "_CM", QStringLiteral("Continue&Ingress"),
                               {0, 1}))};
  page.Hooks.Wire = [](TEditorPages& p) {
    // Monday to Sunday with the glyph of the day's ruler.
    static constexpr int rulers[7] = {1, 4, 2, 5, 3, 6, 0};
    // Done when the page is wired, since the specs are shared and know no glyph settings. The
    // symbol font is needed for the ruler's glyph, and the items go in from Monday on, to match
    // the numbering from 1.
    auto* list = p.Get<QListWidget>("CheckListBox_DayWeek");
    list->setFont(foundation::SymbolFont(11));
    for (int d = 0; d < 7; ++d) {
      auto* item = new QListWidgetItem(
          QStringLiteral("DAY ") + QString::fromStdString(foundation::GlyphText(
                                       p.Context().Glyphs.ObjectGlyph[rulers[d]])),
          list);
      // An item shows a check box only once it has a check state, so the state is set explicitly
      // and not just the flag.
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    for (const char* n : {"CheckListBox_DayWeek", "CheckListBox_DayMonth", "CheckListBox_MonthYear"})
      p.Get<QListWidget>(n)->setFlow(QListView::TopToBottom);
  };
  return page;
}

PageSpec VoidOfCoursePage() {
  PageSpec page;
  page.Kind = 15;
  page.Heading = QStringLiteral("Свободный курс Луны");
  // The chart is the one thing to choose on this page; no hooks are needed.
  page.Controls = {Chart("ComboBox_Course_Asp_Rasw", "VC0")};
  return page;
}

PageSpec PictureAspectPage() {
  PageSpec page;
  page.Kind = 16;
  const QString signs = QStringLiteral("+&-&0&+1/2&-1/2&+1/3&-1/3");
  page.Heading = QStringLiteral("Аспект планетарных фигур");
  // The two chart lists have no key because both are packed into the single field PT9, which the
  // hooks below split and join. The object button for PT8 therefore names the second list itself
  // as its chart. The zodiac codes leave out 3, so item 3 is stored as 4 and item 4 as 5.
  page.Controls = {
      Chart("ComboBox_Pict_Kind1", ""),
      List("ComboBox_Pict_Sign1", "PT4", signs), TransitGlyphs("ComboBox_Pict_Obj1", "PT1"),
      List("ComboBox_Pict_Sign2", "PT5", signs), TransitGlyphs("ComboBox_Pict_Obj2", "PT2"),
      List("ComboBox_Pict_Sign3", "PT6", signs), TransitGlyphs("ComboBox_Pict_Obj3", "PT3"),
      List("ComboBox_Pict_Sign5", "PT65", signs), TransitGlyphs("ComboBox_Pict_Obj5", "PT35"),
      Text(QStringLiteral("+")), Angle("HEditMask_Pict_Offset", "PT100", 3),
      Br(), Aspects("BitBtn_Pict_Asp", "PT7"), Chart("ComboBox_Pict_Kind2", ""),
      Objects("BitBtn_Pict_Obj4", "PT8", "ComboBox_Pict_Kind2"),
      Br(), Text(QStringLiteral("H=")), Spin("SpinEdit_Pict_H", "PT11", 1, 12),
      Text(QStringLiteral("Orb=")), Angle("HEditMask_Pict_Orb", "PT10", 2),
      Text(QStringLiteral("Зодиак")),
      Coded("ComboBox_Pict_Zodiac", "PT12",
            QStringLiteral("Geo Longitude&Right Asc&Helio Longitude&Geo Latitude&Declination"),
            {0, 1, 2, 4, 5}),
      Br(), List("ComboBox_Pict_Cont", "_CM",
                 QStringLiteral("Находим время аспектирования&Находим момент кульминации"))};
  // Splits PT9 into two list items: 3 gives 0 and 0, 1 gives 0 and 1, 0 gives 1 and 0, and 2 gives
  // 1 and 1.
  page.Hooks.Show = [](TEditorPages& p, EventRecord& e) {
    const int code = e.PictureAspect.PT9;
    Box(p, "ComboBox_Pict_Kind1")->setCurrentIndex(code == 1 || code == 3 ? 0 : 1);
    Box(p, "ComboBox_Pict_Kind2")->setCurrentIndex(code == 0 || code == 3 ? 0 : 1);
  };
  page.Hooks.Read = [](TEditorPages& p, EventRecord& e) {
    const int first = Box(p, "ComboBox_Pict_Kind1")->currentIndex();
    const int second = Box(p, "ComboBox_Pict_Kind2")->currentIndex();
    // The exact inverse of the Show hook: first 0 with second 1 gives 1, which Show turns back
    // into 0 and 1. The two tables must be changed together.
    e.PictureAspect.PT9 = first == 0 ? (second == 0 ? 3 : 1) : (second == 0 ? 0 : 2);
  };
  return page;
}

PageSpec FirstPlanetBeforePage() {
  PageSpec page;
  page.Kind = 17;
  page.Heading = QStringLiteral("Первая планета перед ...");
  // The glyph lists start at object 0, so here the item's index is the object itself.
  page.Controls = {Chart("ComboBox_First_Rasw", "FPB1"), Glyphs("ComboBox_First_Obj1", "FPB2"),
                   Text(QStringLiteral("первая планета перед")),
                   Glyphs("ComboBox_First_Obj2", "FPB3")};
  return page;
}

PageSpec InterceptionPage() {
  PageSpec page;
  page.Kind = 18;
  page.Heading = QStringLiteral("Планета во включенном доме");
  // IPL4 chooses between a planet and a set of houses, and the lines marked 0 or 1 belong to the
  // sub-page of that number. The chart the houses are taken from applies to both and stands
  // outside the sub-pages.
  page.Controls = {
      SubPages("PageControl_Intercepted", "IPL4",
               QStringLiteral("Planet in Intercepted House&House Is Intercepted")),
      On(0, Chart("ComboBox_Intercept_Rasw", "IPL1")),
      On(0, Single("BitBtn_Intercept_Obj", "IPL2", "IPL1")),
      On(1, Most(12, Houses("BitBtn_Intercepted_House", "IPL5"))),
      Br(), Text(QStringLiteral("дома из")), Chart("ComboBox_Intercept_HouseFrom", "IPL3"),
      Text(QStringLiteral("карты"))};
  return page;
}

PageSpec ZodiacReceptionPage() {
  PageSpec page;
  page.Kind = 19;
  page.Heading = QStringLiteral("Зодиакальная Рецепция");
  page.Controls = {Chart("Zod_Recept_Rasw", "ZR1"), Glyphs("ZodReception_Obj1", "ZR2"),
                   Glyphs("ZodReception_Obj2", "ZR3")};
  return page;
}

PageSpec HouseReceptionPage() {
  PageSpec page;
  page.Kind = 20;
  page.Heading = QStringLiteral("Домовая Рецепция");
  // Houses are entered as their numbers 1 to 12, with no offset as in the glyph lists.
  page.Controls = {Chart("House_Recept_Rasw", "HR1"), Spin("HReception_H1", "HR2", 1, 12),
                   Spin("HReception_H2", "HR3", 1, 12)};
  return page;
}

PageSpec RuleStatusPage() {
  PageSpec page;
  page.Kind = 21;
  page.Heading = QStringLiteral("Статус Управителя");
  // RS3 appears twice, as the kind list and as the sub-pages, so both need the same seven entries
  // in the same order. RS10 likewise has a list on sub-page 4 and another on sub-page 5, and the
  // Read hook decides which of them counts.
  page.Controls = {
      Text(QStringLiteral("Управит.")), Chart("Hous_Rule_Stattus_Rasw", "RS1"),
      Text(QStringLiteral("Дома")), Spin("Rule_H", "RS2", 1, 12), Text(QStringLiteral("Дом из")),
      Chart("ComboBox_Rule_Use_House_From", "RS1A"),
      Br(), List("Rule_Kind", "RS3",
                 QStringLiteral("In Zodiac&In House&Direct/Retrograde&Aspect to another Rule&Zodiac "
                                "position Dignity&House Position Dignity&Intercepted")),
      Br(), Shown(SubPages("PageControl1", "RS3",
                           QStringLiteral("В Знаке&В Доме&Директн./Ретр.&Аспект к Управителю&"
                                          "Достоинства&Достоинства по Дому&Во включенном доме"))),
      On(0, Signs("Rule_In_Zod", "RS4")), On(1, Houses("Rule_In_H", "RS5")),
      On(2, List("Rule_DirRetro", "RS6", QStringLiteral("Директн.&Ретр."))),
      On(3, Text(QStringLiteral("Управ."))),
      On(3, Offering(ObjectSet::Range(1, 15), Aspects("Rule_Asp", "RS8"))),
      On(3, Spin("Rule_H1", "RS7", 1, 12)), On(3, Angle("Rule_Orb", "RS9", 2)),
      On(4, Shown(List("ComboBox_SRule_Dignity1", "RS10", Dignities))),
      On(5, Shown(List("ComboBox_SRule_Dignity2", "RS10", Dignities)))};
  // Takes the dignity from the list of the kind in use; the other list may show something
  // different. For kinds other than 4 and 5 the field is left alone. RS3 must already hold the
  // page's kind at this point.
  page.Hooks.Read = [](TEditorPages& p, EventRecord& e) {
    const char* list = e.RuleStatus.RS3 == 4   ? "ComboBox_SRule_Dignity1"
                       : e.RuleStatus.RS3 == 5 ? "ComboBox_SRule_Dignity2"
                                               : nullptr;
    // An index of -1 means nothing is selected; it would turn into 255 in the byte field, so the
    // old value stays.
    if (list && Box(p, list)->currentIndex() >= 0)
      e.RuleStatus.RS10 = static_cast<uint8_t>(Box(p, list)->currentIndex());
  };
  page.Hooks.Wire = [](TEditorPages& p) {
    auto* sub = p.Get<QTabWidget>("PageControl1");
    sub->tabBar()->setEnabled(false);  // the sub-page follows the kind list only
    // This signal comes for changes made by code too, unlike activated, so the sub-page also
    // follows when another event is shown.
    QObject::connect(Box(p, "Rule_Kind"), &QComboBox::currentIndexChanged, sub,
                     &QTabWidget::setCurrentIndex);
  };
  return page;
}

PageSpec StelliumPage() {
  PageSpec page;
  page.Kind = 23;
  // The check box and the angle of the centre have no key, as together they stand for the one
  // field IS6; the hooks translate between them.
  page.Controls = {
      Text(QStringLiteral("Стеллиум")), Chart("ComboBox_InSector_Rasw", "IS1"),
      Objects("BitBtn_InSector_Obj", "IS3", "IS1"),
      Br(), Text(QStringLiteral("Не менее")), Spin("SpinEdit_InSector_N", "IS4", 2, 12),
      Text(QStringLiteral("Планет в секторе")), Angle("HEditMask_InSector_Arc", "IS5", 3),
      Br(), Text(QStringLiteral("Зодиак")),
      List("ComboBox_InSector_Mera", "IS7", QStringLiteral("Geo&Helio")),
      Text(QStringLiteral("Гармоника")), Text(QStringLiteral("H")),
      Spin("SpinEdit_InSector_H", "IS2", 1, 100),
      Br(), Text(QStringLiteral("Центр Стеллиума в")),
      Flag("CheckBox_InSector_Arc_Center", "", 0, QStringLiteral("используем")),
      Angle("HEditMask_InSector_Arc_Center", "", 3)};
  // The value 1e10 in IS6 means that no centre is used, and the edit then shows 0. Otherwise the
  // degrees are turned into packed form: 12.5 degrees appear as 12.30, twelve degrees and thirty
  // minutes.
  page.Hooks.Show = [](TEditorPages& p, EventRecord& e) {
    const bool used = e.Stellium.IS6 != 1e10;
    p.Get<QCheckBox>("CheckBox_InSector_Arc_Center")->setChecked(used);
    p.Get<foundation::THEditMask>("HEditMask_InSector_Arc_Center")
        ->SetValue(used ? static_cast<double>(foundation::DegToDms(e.Stellium.IS6)) : 0);
  };
  // Writes the same literal 1e10 that Show compares with, so the exact comparison there holds. A
  // centre of 0 degrees is a real value and stays distinct from none.
  page.Hooks.Read = [](TEditorPages& p, EventRecord& e) {
    e.Stellium.IS6 = p.Get<QCheckBox>("CheckBox_InSector_Arc_Center")->isChecked()
                         ? foundation::DmsToDeg(foundation::EditPackedValue(
                               p.Get<foundation::THEditMask>("HEditMask_InSector_Arc_Center")))
                         : 1e10;
  };
  page.Hooks.Tick = [](TEditorPages& p) {
    p.Get<QWidget>("HEditMask_InSector_Arc_Center")
        ->setEnabled(p.Get<QCheckBox>("CheckBox_InSector_Arc_Center")->isChecked());
  };
  return page;
}

PageSpec DignityPage() {
  PageSpec page;
  page.Kind = 24;
  page.Heading = QStringLiteral("Достоинства планет");
  // The chart list is cut down to two items, and the objects offered to the range 0 to 9.
  page.Controls = {
      WithItems(QStringLiteral("Natal &Transit"), Chart("ComboBox_Dignity_Rasw", "PD1")),
      Offering(ObjectSet::Range(0, 9), Objects("BitBtn_Dignity_Planets", "PD4", "PD1")),
      List("ComboBox_Dignity_Zod", "PD2", QStringLiteral("Положение в Знаке&Положение в Доме")),
      List("ComboBox_Dignity_Dignity", "PD3", Dignities)};
  return page;
}

PageSpec MoonAspectPage() {
  PageSpec page;
  page.Kind = 25;
  page.Heading = QStringLiteral("Первый/Последний аспект Луны");
  // The objects whose aspects are looked at, MA3A, and the planet finally aspected, MA3, are
  // separate sets but come from the same chart MA1.
  page.Controls = {
      Chart("ComboBox_MoonAspect_Rasw", "MA1"),
      List("ComboBox_MoonAspect_Kind", "MA2",
           QStringLiteral("Первый аспект&Последний аспект&Аспект перед свободным уходом")),
      Br(), Text(QStringLiteral("Аспекты к")),
      Objects("BitBtn_MoonAspect_Use_Objects", "MA3A", "MA1"),
      Br(), Text(QStringLiteral("Луна аспектирует")),
      Offering(ObjectSet::Range(1, 7), Aspects("BitBtn_MoonAspect_Asp", "MA5")),
      Text(QStringLiteral("планету")), Objects("BitBtn_MoonAspect_Planet", "MA3", "MA1"),
      Status("BitBtn_MoonAspect_Planet_Status", "MA4")};
  return page;
}

PageSpec AsteroidAspectPage() {
  PageSpec page;
  page.Kind = 26;
  page.Heading = QStringLiteral("Аспекты к Астероидам");
  page.Controls = {
      Text({}, "Shape1"), Text(QStringLiteral("Астероиды")),
      Chart("ComboBox_AsteroidAsteroid_Rasw", "ATA1"), Memo("Memo_Asteroid_Set"),
      Button("SpeedButton1", QStringLiteral("Clear")), Button("BitBtn19", QStringLiteral("Load")),
      Button("BitBtn20", QStringLiteral("Save")), Button("BitBtn23", QStringLiteral("48")),
      Button("BitBtn15", QStringLiteral("Add")),
      Br(), Text(QStringLiteral("аспект")), Most(120, Aspects("BitBtn_Asteroid_Asp", "ATA3")),
      Text(QStringLiteral("к")), Chart("ComboBox_Asteroid_PlanetRasw", "ATA4"),
      Objects("BitBtn_Asteroid_PlanetSet", "ATA5", "ATA4"), Text(QStringLiteral("Orb=")),
      Angle("HEditMask_Asteroid_Orb", "ATA6", 2),
      Br(), List("ComboBox_AsteroidContinue", "_CM",
                 QStringLiteral("Find the time when the aspect is in orb&Find the culmination of "
                                "the aspect"))};
  // The memo has no key; these two hooks carry its text to and from the slots.
  page.Hooks.Show = [](TEditorPages& p, EventRecord& e) { ShowAsteroids(p, e); };
  page.Hooks.Read = [](TEditorPages& p, EventRecord& e) { ReadAsteroids(p, e); };
  page.Hooks.Wire = [](TEditorPages& p) {
    WireAsteroidButtons(p);
    // The asteroid ephemeris is never available, so the page stays disabled and its mark red.
    for (const char* n :
         {"ComboBox_AsteroidAsteroid_Rasw", "Memo_Asteroid_Set", "SpeedButton1", "BitBtn19",
          "BitBtn20", "BitBtn23", "BitBtn15", "BitBtn_Asteroid_Asp", "ComboBox_Asteroid_PlanetRasw",
          "BitBtn_Asteroid_PlanetSet", "HEditMask_Asteroid_Orb", "ComboBox_AsteroidContinue"})
      p.Get<QWidget>(n)->setEnabled(false);
    auto* shape = p.Get<QLabel>("Shape1");
    // The label has no text and would have next to no size of its own, so the mark is given one.
    shape->setFixedSize(16, 16);
    shape->setStyleSheet(QStringLiteral("background: #FF0000"));
  };
  return page;
}

PageSpec AgePage() {
  PageSpec page;
  page.Kind = 29;
  page.Controls = {
      Text(QStringLiteral("Возраст")),
      List("ComboBox_TrsTime_Kind", "TST1", QStringLiteral("До&После&Между")),
      RealText("MaskEdit_TrsTime_T1", "TST2"), Text(QStringLiteral("и"), "Label_TrsTime_And"),
      RealText("MaskEdit_TrsTime_T2", "TST3"), Text(QStringLiteral("Лет после дня рождения"))};
  // The second age belongs to item 2, "between"; for before and after one age is enough, so the
  // edit and the word in front of it are hidden.
  page.Hooks.Tick = [](TEditorPages& p) {
    const bool between = Box(p, "ComboBox_TrsTime_Kind")->currentIndex() == 2;
    Show(p, "MaskEdit_TrsTime_T2", between);
    Show(p, "Label_TrsTime_And", between);
  };
  return page;
}

PageSpec StaticCyclePage() {
  PageSpec page;
  page.Kind = 30;
  page.Controls = {
      List("ComboBox_NumKind", "NEV1",
           QStringLiteral("Const&Solar System Gravity center&Gravity Center-Jupiter&Speed of Solar "
                          "System Gravity center&Static Cycle")),
      Chart("ComboBox_NumRasw", "NEV2"),
      Br(), Text(QStringLiteral("Sin("), "Label_Num_Sin"), Number("NumInp_Num_Cycle", "NEV3", 7),
      Text(QStringLiteral("(in days)*T+"), "Label_Num_Days"),
      Angle("HEditMask_Num_AddAngle", "NEV4", 4), Text(QStringLiteral(")"), "Label_Num_End")};
  // Period and angle are parameters of the sine, which is used by item 4 alone. The labels around
  // them carry names just so that the whole formula can be hidden with them.
  page.Hooks.Tick = [](TEditorPages& p) {
    const bool cycle = Box(p, "ComboBox_NumKind")->currentIndex() == 4;
    for (const char* n : {"Label_Num_Sin", "NumInp_Num_Cycle", "Label_Num_Days",
                          "HEditMask_Num_AddAngle", "Label_Num_End"})
      Show(p, n, cycle);
  };
  return page;
}

PageSpec AngleFunctionPage() {
  PageSpec page;
  page.Kind = 31;
  page.Controls = {
      Text(QStringLiteral("Angle Difference")), TransitGlyphs("ComboBox_NumAngl_Obj1", "NUMANGL2"),
      Text(QStringLiteral("and")), TransitGlyphs("ComboBox_NumAngl_Obj2", "NUMANGL3"),
      Br(), Coded("ComboBox_NumAngl_Mera", "NUMANGL4",
                  QStringLiteral("Geo&Helio&Declination&Phase&In Mundo"), {0, 2, 5, 7, 8}),
      List("ComboBox_NumAngl_Kind", "NUMANGL5", QStringLiteral("Position&Speed")),
      List("ComboBox_NumAngl_Func", "NUMANGL6",
           QStringLiteral("Itself&Sin&Cos&Max&Min&Extremum&Value=0")),
      Text(QStringLiteral("H")), Spin("SpinEdit_NumAngl_H", "NUMANGL7", 1, 300)};
  // NUMANGL1 has no control on this page and is always set to 1. The functions 3 to 6, from Max to
  // Value=0, describe moments and set _CM; Itself, Sin and Cos give a running value and clear it.
  page.Hooks.Read = [](TEditorPages&, EventRecord& e) {
    e.AngleFunction.NUMANGL1 = 1;
    e._CM = e.AngleFunction.NUMANGL6 >= 3 && e.AngleFunction.NUMANGL6 <= 6;
  };
  return page;
}

PageSpec PlanetaryHoursPage() {
  PageSpec page;
  page.Kind = 32;
  page.Controls = {
      Text(QStringLiteral("Transiting Planetary Hours")),
      List("ComboBox15", "_CM", QStringLiteral("Position&Ingress")),
      Most(120, Offering(ObjectSet::Range(0, 6), Objects("BitBtn_PlanetaryH_S", "PL_HOURS1", "")))};
  return page;
}

PageSpec PlanetaryTimeWavePage() {
  PageSpec page;
  page.Kind = 33;
  // Serves both object lists, so an index of 0 to 6 means the same body in METR2 and METR3.
  const QString seven = QStringLiteral("Sun&Moon&Mercury&Venus&Mars&Jupiter&Saturn");
  page.Controls = {
      List("ComboBox_Planetary_Time_Metric", "METR1", QStringLiteral("Geo&Helio")),
      List("ComboBox_Planetary_Time_Func", "METR11", QStringLiteral("Sin&Cos")),
      List("ComboBox_Planetary_Time_Obj1", "METR2", seven),
      List("ComboBox_Planetary_Time_Obj2", "METR3", seven),
      Br(), Number("NumInp_Planetary_Time_Scale", "METR4", 11),
      List("ComboBox__Planetary_Time_Algorithm", "METR5",
           QStringLiteral("Algorithm A&Algorithm B&Algorithm C&Algorithm D"))};
  // The page has no control for the mode, so the hook clears it.
  page.Hooks.Read = [](TEditorPages&, EventRecord& e) { e._CM = 0; };
  return page;
}

PageSpec PriceRegressionPage() {
  PageSpec page;
  page.Kind = 34;
  page.Controls = {
      Text(QStringLiteral("Compare")), List("ComboBox3", "PRICE5", Names(prices::PriceQuantityNames)),
      Text(QStringLiteral("current"), "Label122"), Text(QStringLiteral("and"), "Label59"),
      Panel("Panel15"), Text(QStringLiteral("trades ago"), "Label19"),
      Br(), Text(QStringLiteral("The current")), Panel("Panel14"),
      Text(QStringLiteral("current"), "Label77"), Text(QStringLiteral("is")),
      Price("FFr_Changes_Event34_Kind0", "PRICE3"), Text({}, "Label123"),
      Br(), Text(QStringLiteral("Shift Factor")), Spin("SpinEdit4", "PRICE0", 0, 1000),
      Spin("SpinEdit2", "PRICE2", 0, 2), Text(QStringLiteral("trades ago"), "Label2")};
  page.Hooks.Wire = [](TEditorPages& p) {
    // Comes before the captions are first written, so the frame is set up when the page's texts
    // are.
    Frame(p, "FFr_Changes_Event34_Kind0")->DoWhenFormCreate(-1, &p, "Lower", "Higher", false, true);
    // Set before the signals below are connected, so the choice of the starting quantity does not
    // yet run the captions.
    Box(p, "ComboBox3")->setCurrentIndex(3);
    // Both signals also come when code changes the value, so the captions follow an event being
    // shown as well as the user.
    for (const char* n : {"SpinEdit4", "SpinEdit2"})
      QObject::connect(p.Get<QSpinBox>(n), &QSpinBox::valueChanged, &p,
                       [&p] { PriceRegressionCaptions(p); });
    QObject::connect(Box(p, "ComboBox3"), &QComboBox::currentIndexChanged, &p,
                     [&p] { PriceRegressionCaptions(p); });
    // The signals report changes only, so the captions of the starting state need this one call.
    PriceRegressionCaptions(p);
  };
  return page;
}

PageSpec BarProportionsPage() {
  PageSpec page;
  page.Kind = 35;
  page.Controls = {
      Text(QStringLiteral("Price bar proportions")), Spin("SpinEdit3", "PRICE1", 0, 700),
      Text(QStringLiteral("trades ago from the current moment")),
      Br(), Text(QStringLiteral("High-Low=")), Price(BarFrames[0], "PRICE3"), Text(QStringLiteral("●"), "Image5"),
      Br(), Text(QStringLiteral("and")), Text(QStringLiteral("Close-Open=")),
      Price(BarFrames[1], "PRICE5"), Text(QStringLiteral("●"), "Image6"),
      Br(), Text(QStringLiteral("and")), Text(QStringLiteral("Open-Low=")),
      Price(BarFrames[2], "PRICE7"), Text(QStringLiteral("●"), "Image7"),
      Br(), Panel("Panel17"), Button("BitBtnBest", QStringLiteral("Best")), Text({}, "LabelBest")};
  page.Hooks.Wire = [](TEditorPages& p) {
    // All three frames are set up before KindChanged is connected below; a signal in between would
    // count combinations over frames not yet ready. Of the three the middle one gets the words for
    // a direction.
    Frame(p, BarFrames[0])->DoWhenFormCreate(-1, &p, "", "", true, false);
    Frame(p, BarFrames[1])->DoWhenFormCreate(-1, &p, "Negative", "Positive", true, true);
    Frame(p, BarFrames[2])->DoWhenFormCreate(-1, &p, "", "", true, false);
    p.Get<QPushButton>("BitBtnBest")->setToolTip(QStringLiteral("Set to last Price Bar"));
    QObject::connect(p.Get<QPushButton>("BitBtnBest"), &QPushButton::clicked, &p,
                     [&p] { BitBtnBestClick(p); });
    for (const char* f : BarFrames)
      QObject::connect(Frame(p, f), &TFFr_Changes::KindChanged, &p,
                       [&p] { ShowCombinationCount(p); });
  };
  // Catches changes that do not come with KindChanged, so the count and the marks keep up with the
  // frames.
  page.Hooks.Tick = [](TEditorPages& p) { ShowCombinationCount(p); };
  return page;
}

// The pages of the wavelet and the wave: the event's text in the symbol font.
PageSpec EventTextPage(int Kind, const char* Panel_) {
  PageSpec page;
  page.Kind = Kind;
  page.Controls = {Panel(Panel_)};
  // There is nothing to edit, so the page has no Read hook and the text is made anew from the
  // event each time it is shown. The lambda keeps the bare name, which must be a literal or live
  // as long as the specs.
  page.Hooks.Show = [Panel_](TEditorPages& p, EventRecord& e) {
    auto* panel = p.Get<QLabel>(Panel_);
    panel->setFont(foundation::SymbolFont(12));
    panel->setText(QString::fromStdString(
        events::EventText(e, p.Context().EventTexts(), true, events::MaxOrbLabel)));
  };
  return page;
}

}  // namespace

void BuildPagesOf14To41(std::vector<PageSpec>& pages) {
  const PageSpec made[] = {
      CalendarPage(), VoidOfCoursePage(), PictureAspectPage(), FirstPlanetBeforePage(),
      InterceptionPage(), ZodiacReceptionPage(), HouseReceptionPage(), RuleStatusPage(),
      StelliumPage(), DignityPage(), MoonAspectPage(), AsteroidAspectPage(), AgePage(),
      StaticCyclePage(), AngleFunctionPage(), PlanetaryHoursPage(), PlanetaryTimeWavePage(),
      PriceRegressionPage(), BarProportionsPage(),
      EventTextPage(events::KindWavelet, "Panel18"), EventTextPage(events::KindWave, "Panel19")};
  // Expects the vector at its full size already, as the index is not checked. The list has gaps,
  // 22 for one, and a kind not built here keeps the entry it came with.
  for (const PageSpec& page : made) pages[static_cast<size_t>(page.Kind)] = page;
}
}  // namespace models
