// The editor's small dialogs and the commands that open them: the standard situations, the help
// window with its examples, the model clipboard picker, the knowledge button and the best-grade
// search of the Price Bar Proportions page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "chartdata/option_arrays.h"
#include "events/price_event_records.h"
#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/windows/edit_mask.h"
#include "models/windows/clipboard_picker.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/knowledge_info_dialog.h"
#include "models/windows/model_help_window.h"
#include "models/windows/planet_status_dialog.h"
#include "models/windows/price_change_frame.h"
#include "models/windows/standard_situations_dialog.h"
#include "editor_test_support.h"
#include "models_test_support.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace models {
namespace {

using events::EventRecord;
using foundation::ObjectSet;
using testing_support::Click;
using testing_support::Find;

// Builds a zodiac event for one object with P3 set to {1} and leaves every other field, _CM
// included, at its default. Tests tell events apart by the object number in P1, and set _CM to 1
// themselves when they need an ingress.
EventRecord ZodiacEvent(int planet) {
  EventRecord e;
  e._T = events::KindZodiac;
  e.Zodiac.P1 = ObjectSet{planet};
  e.Zodiac.P3 = ObjectSet{1};
  return e;
}

// Three calls share one `lines` array, so each dialog opens on what the one before it left there.
// The first is cancelled, the second accepts the remembered line and the third works on another
// page.
TEST(StandardSituationsDialog, ShowsOnlyTheCallersPageAndRemembersItsLinesEitherWay) {
  StandardSituationLines lines{};
  EventRecord e = ZodiacEvent(4);
  const EventRecord before = e;
  std::vector<int> rows;
  // The answer has to be arranged before the call that opens the dialog, because that call returns
  // only once the dialog is closed. What the handler sees is copied into `rows`, since the dialog
  // can't be asked afterwards.
  testing_support::AnswerModal<TWW_EdEvA>([&](TWW_EdEvA& d) {
    auto* pages = Find<QTabWidget>(&d, "PageControl1");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->isTabEnabled(1));
    EXPECT_FALSE(pages->isTabEnabled(2));
    for (const char* n : {"ListBox1", "ListBox2", "ListBox3"})
      rows.push_back(Find<QListWidget>(&d, n)->currentRow());
    // Row 5 is chosen and then cancelled: the event must stay as it was, yet lines[0] must become
    // 5. This separates remembering the line from accepting it.
    Find<QListWidget>(&d, "ListBox1")->setCurrentRow(5);
    Click(&d, "BitBtn2");  // Cancel
  });
  EXPECT_FALSE(EditStandardSituation(nullptr, e, SituationSigns, lines));
  EXPECT_EQ(rows, (std::vector<int>{0, 0, 0})) << "the first line of every list at first";
  EXPECT_EQ(e, before);
  EXPECT_EQ(lines[0], 5);

  testing_support::AnswerModal<TWW_EdEvA>([&](TWW_EdEvA& d) {
    EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->currentRow(), 5);
    Click(&d, "BitBtn1");  // OK on "ingress into Earth Signs"
  });
  const std::optional<EventRecord> ingress =
      EditStandardSituation(nullptr, e, SituationSigns, lines);
  ASSERT_TRUE(ingress);
  e = *ingress;
  // Accepting row 5 replaces P3 {1} with the three earth signs and sets _CM to 1, while the object
  // in P1 is kept. The dialog fills in the situation and not the planet.
  EXPECT_EQ(e.Zodiac.P3, (ObjectSet{2, 6, 10}));
  EXPECT_EQ(e._CM, 1);
  EXPECT_EQ(e.Zodiac.P1, ObjectSet{4});

  // The aspects page has its own pair of buttons: BitBtn5 accepts and BitBtn6 cancels, in place of
  // BitBtn1 and BitBtn2 of the signs page.
  testing_support::AnswerModal<TWW_EdEvA>([&](TWW_EdEvA& d) {
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn6")->text(), QString::fromUtf8("Отмена"));
    Find<QListWidget>(&d, "ListBox3")->setCurrentRow(1);
    Click(&d, "BitBtn5");
  });
  EventRecord aspect;
  aspect._T = events::KindAspects;
  const std::optional<EventRecord> eclipse =
      EditStandardSituation(nullptr, aspect, SituationAspects, lines);
  ASSERT_TRUE(eclipse);
  EXPECT_EQ(eclipse->Aspects.A2, ObjectSet{5});  // the lunar eclipse: Sun opposite Moon
  // Each page keeps its own line: 5 from the signs page, 0 for the list nobody touched and 1 from
  // the aspects page.
  EXPECT_EQ(lines, (StandardSituationLines{5, 0, 1}));
}

// Here no `lines` array is passed in. The row chosen at the first click has to survive inside the
// program until the second click opens a new dialog.
TEST(StandardSituationsDialog, TheProgramsPagesOpenItFromTheirButtonAndKeepItsLinesAcrossCalls) {
  chartdata::OptionRecordSet options;
  EditorEventBuffers buffers = DefaultEditorEventBuffers(options.glyphs);
  TEditorPages pages(buffers, ProgramEditorPageContext(options.glyphs, options.aspects,
                                                       foundation::ObjectsWithValues(options.charts[0])));
  pages.show();
  pages.SetPage(events::KindZodiac);
  testing_support::AnswerModal<TWW_EdEvA>([](TWW_EdEvA& d) {
    Find<QListWidget>(&d, "ListBox1")->setCurrentRow(4);
    Click(&d, "BitBtn1");
  });
  Click(pages.Get<QPushButton>("BitBtn10"));
  EXPECT_EQ(buffers[events::KindZodiac].Zodiac.P3, (ObjectSet{1, 5, 9}));
  EXPECT_EQ(buffers[events::KindZodiac]._CM, 1);
  // -1 is no row a test could choose, so if the second click opened no dialog the comparison with
  // 4 would fail.
  int shown = -1;
  testing_support::AnswerModal<TWW_EdEvA>([&](TWW_EdEvA& d) {
    shown = Find<QListWidget>(&d, "ListBox1")->currentRow();
    Click(&d, "BitBtn2");
  });
  Click(pages.Get<QPushButton>("BitBtn10"));
  EXPECT_EQ(shown, 4);
}

// Member order matters: `priceEvents` is built from `fixture.prices`, and `editor` comes last so
// that it is destroyed before the objects whose addresses it was given. The buffers, context and
// options come from the EditorRecords base, which is constructed before any member.
class EditorDialogsTest : public ::testing::Test, protected models_test::EditorRecords {
 protected:
  events::TEventsList model;
  TEvList clipboard;
  TKnowledgeDB knowledge;
  models_test::ModelFixture fixture;
  prices::TPrice_Ev_TTime_Set priceEvents{fixture.prices};
  TWW_EdEv editor{buffers, context};

  // Brings the editor up in model mode. The program objects are handed over before the mode is
  // chosen, and Tick is called by hand so that the state of the buttons is up to date without
  // waiting for a timer.
  void Open() {
    editor.SetProgramObjects({fixture.model.get(), &priceEvents, &knowledge, &clipboard});
    editor.OpenModelMode(&model);
    editor.show();
    editor.Tick();
  }
  // The editor's own button (the pages reuse some names).
  QPushButton* Button(const char* name) {
    // Only a button sitting directly on the editor or on Panel2 is accepted, which leaves out the
    // pages' buttons of the same name. ADD_FAILURE is used because a fatal assertion can't stand
    // in a function that returns a value.
    for (QPushButton* b : editor.findChildren<QPushButton*>(QString::fromLatin1(name)))
      if (b->parentWidget() == &editor || b->parentWidget()->objectName() == "Panel2") return b;
    ADD_FAILURE() << name;
    return nullptr;
  }
};

TEST_F(EditorDialogsTest, AHelpExamplePickedWithHowComesOntoItsPageAndTheModelStays) {
  // A run that stopped at an ASSERT never reaches the removal at the end, so a leftover file is
  // cleared here too. Otherwise the button could be enabled from the start.
  std::filesystem::remove(ModelHelpFile());
  Open();
  EXPECT_FALSE(Button("BitBtn17")->isEnabled()) << "no ModHelp.hyp";
  TEvList examples;
  // One example has a title and the other has none, so the list must show the title for the first
  // and an empty line for the second.
  examples.AddEvent(ZodiacEvent(3), std::string("Venus in Aries"), {});
  EventRecord retro;
  retro._T = events::KindDirectRetro;
  retro.DirectRetro.V1 = ObjectSet{5};
  retro.DirectRetro.V4 = events::MotionRetrograde;
  examples.AddEvent(retro, std::nullopt, {});
  ASSERT_TRUE(examples.SaveToFile(ModelHelpFile(), "").ok());
  // Hiding and showing again is what makes the editor notice the new file; no Tick is needed for
  // this button.
  editor.hide();
  editor.show();
  ASSERT_TRUE(Button("BitBtn17")->isEnabled());
  Click(Button("BitBtn17"));
  TWW_EdEvHelp* help = ModelHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  Click(Button("BitBtn17"));
  EXPECT_EQ(ModelHelpWindow(), help) << "one help window at a time";
  auto* list = Find<QListWidget>(help, "ListBox1");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Venus in Aries");
  EXPECT_EQ(list->item(1)->text(), "");
  // The untitled example is picked, so it must be found by its row. Its kind moves the editor to
  // the direct and retrograde page, and its fields land in that page's buffer while the model
  // still counts 0 events.
  list->setCurrentRow(1);
  Click(help, "BitBtn1");
  EXPECT_EQ(editor.CurrentPage(), events::KindDirectRetro);
  EXPECT_EQ(buffers[events::KindDirectRetro].DirectRetro.V1, ObjectSet{5});
  EXPECT_EQ(buffers[events::KindDirectRetro].DirectRetro.V4, events::MotionRetrograde);
  EXPECT_EQ(model.Count(), 0);
  // The help window goes with the editor.
  editor.close();
  testing_support::Settle();
  EXPECT_EQ(ModelHelpWindow(), nullptr);
  std::filesystem::remove(ModelHelpFile());
}

TEST_F(EditorDialogsTest, AHelpFileThatIsMissingGivesAnEmptyListAndNoHow) {
  // The window is built directly on a path that doesn't exist, without the editor, whose button
  // would be disabled in that case.
  TWW_EdEvHelp help(ModelHelpFile() + ".missing");
  EXPECT_EQ(Find<QListWidget>(&help, "ListBox1")->count(), 0);
  EXPECT_FALSE(Find<QPushButton>(&help, "BitBtn1")->isEnabled());
  EXPECT_FALSE(help.SelectedEvent());
}

TEST_F(EditorDialogsTest, TheClipboardButtonPutsThePickedEventOnItsPageOnly) {
  Open();
  // The clipboard is filled after Open: the editor holds its address and sees the new events
  // without being told.
  clipboard.AddEvent(ZodiacEvent(2), std::nullopt, {});
  clipboard.AddEvent(ZodiacEvent(6), std::nullopt, {});
  ASSERT_TRUE(Button("BitBtn5")->isVisible());
  testing_support::AnswerModal<TWW_EdEvA2>([](TWW_EdEvA2& d) {
    auto* list = Find<QListWidget>(&d, "ListBox1");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    list->setCurrentRow(1);
    Click(&d, "BitBtn1");
  });
  // Starting from the aspects page makes the later check of the current page prove that the pick
  // itself changed it.
  editor.SetPage(events::KindAspects);
  Click(Button("BitBtn5"));
  EXPECT_EQ(editor.CurrentPage(), events::KindZodiac);
  EXPECT_EQ(buffers[events::KindZodiac].Zodiac.P1, ObjectSet{6});
  EXPECT_EQ(model.Count(), 0);

  // Cancel, and an empty clipboard, bring nothing.
  const EventRecord shown = buffers[events::KindZodiac];
  testing_support::AnswerModal<TWW_EdEvA2>([](TWW_EdEvA2& d) { Click(&d, "BitBtn2"); });
  Click(Button("BitBtn5"));
  // With the clipboard empty even OK has no line to return, so the picker gives back nothing, just
  // as Cancel does. It is called directly here, not through the button.
  clipboard.Clear();
  testing_support::AnswerModal<TWW_EdEvA2>([](TWW_EdEvA2& d) {
    EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->count(), 0);
    Click(&d, "BitBtn1");
  });
  EXPECT_FALSE(PickClipboardEvent(nullptr, clipboard, {options.glyphs, 30}));
  EXPECT_EQ(buffers[events::KindZodiac], shown);
}

TEST_F(EditorDialogsTest, TheKnowledgeButtonAddsThePagesEventOnceThePositionsAreComputed) {
  Open();
  EXPECT_FALSE(Button("BitBtn18")->isEnabled());
  EXPECT_FALSE(Button("BitBtn12")->isEnabled()) << "the efficiency test waits for its window";
  // The flag is set by hand and nothing is computed; the button depends on it, but changes only at
  // the next Tick.
  fixture.model->PositionsValid = true;
  editor.Tick();
  ASSERT_TRUE(Button("BitBtn18")->isEnabled());
  editor.SetPage(events::KindZodiac);
  // A buffer written directly isn't on the controls yet. EventToControls brings the two into step
  // before the button is clicked.
  buffers[events::KindZodiac] = ZodiacEvent(5);
  editor.EventToControls();
  // The same click is made twice: a rejected dialog leaves the knowledge base empty, an accepted
  // one adds a single entry holding the page's event.
  testing_support::AnswerModal<TDD_KnEd>([](TDD_KnEd& d) { d.reject(); });
  Click(Button("BitBtn18"));
  EXPECT_EQ(knowledge.Count(), 0);
  testing_support::AnswerModal<TDD_KnEd>([](TDD_KnEd& d) { d.accept(); });
  Click(Button("BitBtn18"));
  ASSERT_EQ(knowledge.Count(), 1);
  ASSERT_EQ(knowledge.Item(0).Events.size(), 1u);
  EXPECT_EQ(knowledge.Item(0).FirstEvent()->Zodiac.P1, ObjectSet{5});

  // In a one-event dialog neither the clipboard nor the knowledge base is offered.
  editor.hide();
  // PositionsValid is still true here, so the knowledge button is disabled by the one-event mode
  // alone.
  editor.PrepareOneEvent(ZodiacEvent(1), "");
  editor.show();
  editor.Tick();
  EXPECT_FALSE(Button("BitBtn5")->isVisible());
  EXPECT_FALSE(Button("BitBtn18")->isEnabled());
  editor.hide();
}

// In model mode the aspect page says, as the page stands, that its aspect never holds in orb on
// the grid of the model: the Sun and the Moon within 4 degrees on daily bars.
TEST_F(EditorDialogsTest, TheAspectPageNamesAnAspectThatNeverHoldsInOrbOnTheGrid) {
  // The grid must be laid before positions can be computed on it, and both come before Open.
  // Worker threads are switched off so that the computation stays on the test's thread.
  fixture.LayGrid(30);
  fixture.model->UseWorkerThreads = false;
  ASSERT_TRUE(fixture.model->ComputePositions(false, fixture.Positions()));
  Open();
  editor.SetPage(events::KindAspects);
  EventRecord& e = buffers[events::KindAspects];
  e._CM = 0;
  e.Aspects.A0 = e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A1 = ObjectSet{0};
  e.Aspects.A4 = ObjectSet{1};
  e.Aspects.A2 = ObjectSet{1};
  // An orb of 4 gives a window 8 degrees wide, while the Moon gains about 12 degrees a day on the
  // Sun, so daily bars can step right over the aspect. An orb of 8 makes the window 16 degrees,
  // wider than one day's step.
  e.Aspects.A6 = 4;
  e.Aspects.A9 = 1;
  e.Aspects.A55 = false;
  editor.EventToControls();
  editor.Tick();
  auto* notice = editor.Pages()->Get<QLabel>("Asp_Label_InOrb");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  // The first 43 characters are exactly the quoted text, so the wording after them is left open.
  EXPECT_EQ(notice->text().left(43), "Never holds in orb on the current grid: the");
  // Read from the controls as they stand: a wider orb, or the culmination, may hold.
  if (qEnvironmentVariableIsSet("QUARVEL_SHOT"))
    editor.grab().save(qEnvironmentVariable("QUARVEL_SHOT") + ".inorb.png");
  // Only the control is changed and the buffer isn't, which is why A6 is still 4 after the notice
  // has gone.
  editor.Pages()->Get<foundation::THEditMask>("Asp_HEditMask1")->SetValue(8);
  editor.Tick();
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(buffers[events::KindAspects].Aspects.A6, 4) << "the page's buffer is left alone";
  // Going back to 4 brings the notice up again, so that the combo box alone accounts for its
  // disappearance below.
  editor.Pages()->Get<foundation::THEditMask>("Asp_HEditMask1")->SetValue(4);
  editor.Tick();
  EXPECT_TRUE(notice->isVisible());
  editor.Pages()->Get<QComboBox>("Asp_ComboBox4")->setCurrentIndex(1);
  editor.Tick();
  EXPECT_FALSE(notice->isVisible());
  editor.hide();
}

TEST_F(EditorDialogsTest, BestSwitchesTheThreeConditionsToFuzzyGradesThatFitTheLastBar) {
  TEditorPages& pages = *editor.Pages();
  const char* frames[3] = {"Fr_PriceEv_PrBarStruct_LowHigh", "Fr_PriceEv_PrBarStruct_OpenClose",
                           "Fr_PriceEv_PrBarStruct_LowOpen"};
  EventRecord& bar = buffers[events::KindBarProportions];
  // The three conditions start as three different kinds: points, not used and grade. The search
  // must turn them all into grades, but only the last already has a grade count to keep, its 4.
  bar.BarProportions.PRICE3 = {prices::PriceChangePoints, 2, 1, 5};
  bar.BarProportions.PRICE5 = {prices::PriceChangeNotUsed, 0, 1, 5};
  bar.BarProportions.PRICE7 = {prices::PriceChangeGrade, 1, 2, 4};
  editor.show();
  editor.SetPage(events::KindBarProportions);
  editor.EventToControls();
  const EventRecord before = bar;
  auto* best = pages.Get<QPushButton>("BitBtnBest");
  ASSERT_NE(best, nullptr);
  // Without price events (a one-event dialog) or without bars the page stays as it is.
  Click(best);
  EXPECT_EQ(bar, before);
  prices::PriceRecords records;
  // A time set over fresh records has no bars, so price events are present here but there is
  // nothing to fit.
  prices::TTime_Set empty{foundation::OneDay, records.Environment()};
  prices::TPrice_Ev_TTime_Set none{empty};
  pages.SetPriceEvents(&none);
  Click(best);
  EXPECT_EQ(bar, before);

  priceEvents.Prepare(nullptr);
  // Replaces the pointer to the local `none` before that object goes out of scope; the pages
  // belong to the editor and live longer.
  pages.SetPriceEvents(&priceEvents);
  Click(best);
  for (const char* f : frames)
    EXPECT_EQ(pages.findChild<TFFr_Changes*>(f)->KindList()->currentIndex(), prices::PriceChangeGrade)
        << f;
  const auto& p = bar.BarProportions;
  const prices::PriceChangeSpec specs[3] = {p.PRICE3, p.PRICE5, p.PRICE7};
  // The unary plus passes a plain copy of the value, because EXPECT_EQ takes its arguments by
  // reference.
  for (const auto& s : specs) EXPECT_EQ(+s.Type, prices::PriceChangeGrade);
  // The grade counts stand as the switch left them: 2 where the kind was another.
  EXPECT_EQ(+specs[0].GradeCount, 2);
  EXPECT_EQ(+specs[2].GradeCount, 4);
  // Bars are numbered from 1 here, so the count is also the number of the last bar.
  const int32_t last = fixture.prices.Count();
  // The grades are evaluated again outside the page, so the check doesn't rely on what the search
  // reports about itself.
  const double found = events::BarProportionValue(priceEvents, bar, last);
  EXPECT_NE(found, foundation::MissingValue) << "the grades put on the page hold at the last bar";
  EXPECT_GT(found, 0);
  EXPECT_TRUE(pages.Get<QLabel>("LabelBest")->text().startsWith("90 of 90 tried"))
      << pages.Get<QLabel>("LabelBest")->text().toStdString();
}

TEST_F(EditorDialogsTest, BreakEndsASearchThatLastsAndSaysSo) {
  editor.show();
  editor.SetPage(events::KindBarProportions);
  priceEvents.Prepare(nullptr);
  editor.Pages()->SetPriceEvents(&priceEvents);
  // Every look at the clock finds 100 ms more: the progress window comes up at the third
  // combination, and Break is pressed at its first step.
  static int64_t now;
  // The clock is a lambda without captures, which can use `now` only because it is static. A
  // static keeps its value between runs, hence the reset.
  now = 0;
  const foundation::MillisecondClock previous = foundation::SetMillisecondClock([] { return now += 100; });
  models_test::BreakingProgress progress;
  Click(editor.Pages()->Get<QPushButton>("BitBtnBest"));
  // The clock is shared by the whole program and must be put back. No fatal assertion stands
  // between the two calls, so this line is reached even when a check fails.
  foundation::SetMillisecondClock(previous);
  EXPECT_TRUE(progress.canBreak);
  EXPECT_TRUE(progress.hidden);
  const QString said = editor.Pages()->Get<QLabel>("LabelBest")->text();
  EXPECT_TRUE(said.startsWith("3 of ") && said.endsWith(", broken")) << said.toStdString();
}

TEST_F(EditorDialogsTest, TheTestButtonOpensTheEfficiencyTestOfInstantaneousEventsOnly) {
  std::vector<EventRecord> tested;
  // Open isn't used because it hands over only four objects, and without the fifth, the callback,
  // the test button stays disabled. The callback here just records the events it receives.
  editor.SetProgramObjects({fixture.model.get(), &priceEvents, &knowledge, &clipboard,
                            [&](QWidget*, const EventRecord& e) { tested.push_back(e); }});
  editor.OpenModelMode(&model);
  editor.show();
  editor.Tick();
  ASSERT_TRUE(Button("BitBtn12")->isEnabled());
  editor.SetPage(events::KindZodiac);

  // An ingress is an instant.
  EventRecord ingress = ZodiacEvent(4);
  // _CM = 1 is the only difference from the event refused below, so it alone decides whether the
  // test opens.
  ingress._CM = 1;
  buffers[events::KindZodiac] = ingress;
  editor.EventToControls();
  Click(Button("BitBtn12"));
  ASSERT_EQ(tested.size(), 1u);
  EXPECT_EQ(tested[0].Zodiac.P1, ObjectSet{4});
  EXPECT_EQ(tested[0]._CM, 1);

  // A position that lasts is refused with the message.
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  buffers[events::KindZodiac] = ZodiacEvent(4);
  editor.EventToControls();
  Click(Button("BitBtn12"));
  EXPECT_EQ(tested.size(), 1u);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(prompts.Messages()[0].rfind("It\"s possible to create the efficiency test", 0), 0u);
}

}  // namespace
}  // namespace models
