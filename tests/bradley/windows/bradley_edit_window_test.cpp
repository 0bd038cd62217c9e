// "Edit Model" on a model of its own: terms added (up to the last a file holds) and deleted,
// events added by the editor, the generator and a file, deleted and cleared (only those shown),
// the orb set on aspects only, typed weights, and what each change tells the barometer window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "bradley/windows/bradley_edit_window.h"
#include "bradley_test_support.h"
#include "foundation/program_files.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/symbol_font.h"
#include "platform/window_messages.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using bradley_test::TransitAspect;
using foundation::MissingValue;
using testing_support::Click;
using testing_support::Find;

// Stands for the barometer window: records the refreshes sent to it.
class Listener final : public QWidget, public platform::MessageTarget {
 public:
  // The message's lparam names the addressed window by its pointer, so a refresh sent with another
  // address is not recorded. The wparam kept here tells what kind of refresh is asked for.
  void OnMessage(int msg, int wparam, intptr_t lparam) override {
    if (msg == foundation::MsgBradleyModelChanged && lparam == reinterpret_cast<intptr_t>(this))
      refreshes.push_back(wparam);
  }
  // In order of arrival, so that a test can compare the whole list and also notice a refresh too
  // many.
  std::vector<int> refreshes;
};

// The window works on pointers to the model and the listener, and the model on the fixture's grid.
// Members are destroyed in reverse order, so the window must stay declared last and f before the
// model.
class EditWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.model->AllocateBars(20, 0).ok());
    // The one event that is no aspect. It shares term 0 with an aspect, which lets a test see what
    // an action on the term does to each kind. Events 0 and 1 belong to term 0, event 2 to term 1.
    events::EventRecord zodiac = events::DefaultEventRecord(events::KindZodiac, models_test::TestGlyphs());
    bradley_test::BuildModel(model,
                             {{TransitAspect(1, 0, 1, 8), 0, 1.0},
                              {zodiac, 0, 2.0},
                              {TransitAspect(2, 0, 1, 4), 1, 0.5}},
                             {1, 1});
    window = std::make_unique<bradley::TWBradley_New_Edit>(Inputs());
    window->show();
  }
  // The editor and the generator are replaced by functions that answer at once with fixed events,
  // so no further dialog opens and the results are known.
  bradley::BradleyEditInputs Inputs() {
    return {&model,
            &listener,
            {models_test::TestGlyphs(), astro::BuiltInAspectCount},
            [this](QWidget*, events::EventRecord& e) {
              ++edits;
              e = TransitAspect(3, 0, 2, 6);
              return true;
            },
            [](QWidget*, models::TEvList& generated) {
              for (int a : {1, 3}) {  // a conjunction (+1) and a square (-1)
                events::EventRecord e = TransitAspect(4, 5, a, 5);
                // Both events leave the generator with weight 1; a negative weight found in the
                // model later was therefore set by the window.
                generated.AddEvent(e, std::nullopt, {1, MissingValue, MissingValue, 2.7});
              }
              return true;
            },
            events::DefaultEventRecord(events::KindAspects, models_test::TestGlyphs())};
  }
  QTableWidget* Grid() { return Find<QTableWidget>(window.get(), "StringGrid1"); }
  // Qt sends activated just for a choice made by the user, not for setCurrentIndex, so the signal
  // is sent by hand to make the window change its term.
  void SelectTerm(int T) {
    auto* terms = Find<QComboBox>(window.get(), "ComboBox1");
    terms->setCurrentIndex(T);
    emit terms->activated(T);
  }

  models_test::ModelFixture f;
  bradley::TBradleyTEvList model{*f.model};
  Listener listener;
  int edits = 0;
  std::unique_ptr<bradley::TWBradley_New_Edit> window;
};

TEST_F(EditWindowTest, ListsTheEventsOfTheChosenTermWithTheirWeights) {
  EXPECT_EQ(window->windowTitle(), "Edit Model");
  EXPECT_EQ(Find<QComboBox>(window.get(), "ComboBox1")->count(), 2);
  // This grid has no heading row: row 0 is the term's first event.
  ASSERT_EQ(Grid()->rowCount(), 2);
  // Seven decimals, with a blank where a negative weight has its minus sign.
  EXPECT_EQ(Grid()->item(1, 2)->text(), " 2.0000000");
  EXPECT_TRUE(Grid()->item(0, 1)->text().contains("8"));  // the orb shown
  // The event texts and the marks are glyphs: drawn in the symbol font.
  for (int column : {0, 1})
    EXPECT_EQ(Grid()->item(0, column)->font().family(), foundation::SymbolFontFamily) << column;
  model.Events.ItemRef(0).Event.ViewMark = 1;
  // The mark was set in the model behind the window's back, so the grid has to be told to read it
  // again.
  window->Refresh();
  EXPECT_EQ(Grid()->item(0, 0)->text(), "?");
  EXPECT_EQ(Grid()->item(1, 0)->text(), "");
  SelectTerm(1);
  // These are zero-based places in the model's whole event list, not grid rows: the first row of
  // term 1 is event 2.
  EXPECT_EQ(window->TermEvents(), std::vector<int32_t>{2});
}

TEST_F(EditWindowTest, TypedWeightsAreTakenFromTheEditedCellsOnly) {
  // A weight with more decimals than the grid shows keeps them while another cell is typed.
  model.Events.ItemRef(0).Weight = 0.123456789;
  window->Refresh();
  const struct {
    const char* typed;
    double weight;
    // A comma is taken as the decimal sign. Text that is no number leaves the weight of the case
    // before, -0.25, and sends no refresh.
    bool told;
  } cases[] = {{"1,5", 1.5, true}, {"-0.25", -0.25, true}, {"abc", -0.25, false}, {"", -0.25, false}};
  for (const auto& c : cases) {
    // Emptied for each case, so that a refused text is not credited with the refresh of an earlier
    // one.
    listener.refreshes.clear();
    // Setting the item's text raises the table's change signal, as finishing an edit in the cell
    // does.
    Grid()->item(1, 2)->setText(c.typed);
    EXPECT_EQ(model.Events.ItemRef(1).Weight, c.weight) << c.typed;
    // A changed weight asks for a new sum, whereas added events report the model as uncalculated.
    EXPECT_EQ(listener.refreshes, c.told ? std::vector<int>{foundation::BradleyResum} : std::vector<int>{})
        << c.typed;
    // The cell of event 0 shows 0.1234568. Were the weights of all rows read back from the grid,
    // the digits after that would be lost here.
    EXPECT_EQ(model.Events.ItemRef(0).Weight, 0.123456789);
  }
  // After a refused text the cell returns to the last accepted weight.
  EXPECT_EQ(Grid()->item(1, 2)->text(), "-0.2500000");
}

TEST_F(EditWindowTest, AddsTermsUpToTheLastAFileHoldsAndDeletesThem) {
  testing_support::ScriptedPrompts prompts;
  // The prompts are answered in the order given: the name for the first click, the empty one for
  // the second.
  prompts.Input("Third").Input("");
  Click(window.get(), "SpeedButton2");
  EXPECT_EQ(model.CountGroups, 3);
  EXPECT_EQ(Find<QComboBox>(window.get(), "ComboBox1")->currentText(), "Third");
  Click(window.get(), "SpeedButton2");  // an empty name adds nothing
  EXPECT_EQ(model.CountGroups, 3);
  // One refresh for two clicks: the refused one tells the barometer window nothing.
  EXPECT_EQ(listener.refreshes, std::vector<int>{foundation::BradleyRebuildTerms});
  EXPECT_EQ(prompts.Asked()[0].caption, "Term");
  EXPECT_EQ(prompts.Asked()[0].text, "Input Term Name");

  // The model file ends each term name with "@": a name holding one is refused.
  prompts.Input("Sun@Moon").Answer(platform::PromptAnswer::Ok);
  Click(window.get(), "SpeedButton2");
  EXPECT_EQ(model.CountGroups, 3);
  EXPECT_EQ(prompts.Messages().back(), bradley::HeaderWithSeparatorMessage);

  while (model.CountGroups < bradley::MaxBradleyGroups) ASSERT_TRUE(model.AddGroup("x").ok());
  // The terms up to the limit were added to the model directly, so the script needs just a name
  // for this click and an OK for the refusal.
  prompts.Input("One too many").Answer(platform::PromptAnswer::Ok);
  Click(window.get(), "SpeedButton2");
  EXPECT_EQ(model.CountGroups, bradley::MaxBradleyGroups);
  EXPECT_EQ(prompts.Messages().back(), bradley::TooManyGroupsMessage);
}

TEST_F(EditWindowTest, DeletingTheOnlyTermLeavesNothingToEdit) {
  SelectTerm(1);
  // No prompt is scripted yet, since a term that is not the last goes without a question. Its
  // event goes with it, which leaves the two of term 0.
  Click(window.get(), "SpeedButton7");
  EXPECT_EQ(model.CountGroups, 1);
  EXPECT_EQ(model.Events.Count(), 2);
  // The last term goes only when the user says so.
  testing_support::ScriptedPrompts prompts;
  // One answer for each of the two tries below: the first must leave the model untouched, the
  // second empties it.
  prompts.Answer(platform::PromptAnswer::No).Answer(platform::PromptAnswer::Yes);
  SelectTerm(0);
  Click(window.get(), "SpeedButton7");
  EXPECT_EQ(model.CountGroups, 1);
  EXPECT_EQ(model.Events.Count(), 2);
  Click(window.get(), "SpeedButton7");
  ASSERT_EQ(prompts.Messages().size(), 2u);
  EXPECT_NE(prompts.Messages()[0].find("last term"), std::string::npos);
  EXPECT_EQ(model.CountGroups, 0);
  EXPECT_EQ(model.Events.Count(), 0);
  // The window gets time to follow the empty model before its controls are checked.
  QTest::qWait(350);
  EXPECT_FALSE(Find<QComboBox>(window.get(), "ComboBox1")->isVisible());
  EXPECT_FALSE(Grid()->isVisible());
  EXPECT_FALSE(Find<QWidget>(window.get(), "Panel2")->isEnabled());
}

// Term 1 is chosen first, and the events from each of the three sources must join it, behind those
// already in the model. Each source has its own rule for the weight: 1 from the editor, 1 or -1 by
// aspect from the generator, and the stored weight from a file.
TEST_F(EditWindowTest, AddsEventsFromTheEditorTheGeneratorAndAFile) {
  SelectTerm(1);
  Click(window.get(), "SpeedButton1");
  ASSERT_EQ(model.Events.Count(), 4);
  EXPECT_EQ(model.Events.ItemRef(3).Event.GrInd, 1);
  EXPECT_EQ(model.Events.ItemRef(3).Weight, 1);
  // The editor hands over just the event; the window adds the weight and the kernel width itself.
  EXPECT_EQ(model.Events.ItemRef(3).KernelWidth, 2.7);
  Click(window.get(), "SpeedButton3");
  ASSERT_EQ(model.Events.Count(), 6);
  EXPECT_EQ(model.Events.ItemRef(4).Weight, 1);   // a conjunction counts up
  EXPECT_EQ(model.Events.ItemRef(5).Weight, -1);  // a square down

  models::TEvList file;
  events::EventRecord e = TransitAspect(5, 6, 1, 3);
  // The comment and the further values are filled in on purpose, to show below which of them are
  // left behind.
  file.AddEvent(e, std::string("comment"), {0.75, 50, 1, 2.7});
  const std::string path = testing_support::TestHome() + "add.hyp";
  ASSERT_TRUE(file.SaveToFile(path, "").ok());
  testing_support::ScriptedPrompts prompts;
  // The scripted path stands in for the user's choice in the file dialog.
  prompts.Input(path);
  Click(window.get(), "SpeedButton6");
  // The file dialog opens where the model editor saves models.
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].value, foundation::ProgramFolder(foundation::DynFolder));
  ASSERT_EQ(model.Events.Count(), 7);
  const models::ModelEventItem& added = model.Events.ItemRef(6);
  EXPECT_EQ(added.Event.GrInd, 1);
  EXPECT_EQ(added.Weight, 0.75);
  // Of the file's item the event and its weight are kept, while the comment and the orb proportion
  // are not.
  EXPECT_FALSE(added.Comment);
  EXPECT_EQ(added.OrbProp, MissingValue);
  // The term's own event, one from the editor, two from the generator and one from the file.
  EXPECT_EQ(window->TermEvents().size(), 5u);
  // One refresh for each click, also for the generator's, which added two events.
  EXPECT_EQ(listener.refreshes, std::vector<int>(3, foundation::BradleyUncalculated));
}

TEST_F(EditWindowTest, TheOrbIsSetOnAspectsOnly) {
  auto* orb = Find<foundation::THEditMask>(window.get(), "HEditMask1");
  EXPECT_EQ(orb->GetValue(), 10);
  orb->SetValue(5.3);  // 5 degrees 30 minutes
  // The click works on the whole chosen term without a row being selected. Term 0 holds an aspect
  // and a zodiac event, so the one click covers both cases.
  Click(window.get(), "BitBtn1");
  EXPECT_DOUBLE_EQ(model.Events.ItemRef(0).Event.Aspects.A6, 5.5);
  EXPECT_EQ(model.Events.ItemRef(1).Event._T, events::KindZodiac);
  EXPECT_EQ(model.Events.ItemRef(2).Event.Aspects.A6, 4);  // another term
}

// What the check box hides must survive "Clear": the event without a mark and the other term's
// event both stay, although the first belongs to the chosen term.
TEST_F(EditWindowTest, ClearWithActiveOnlyDeletesOnlyTheEventsShown) {
  model.Events.ItemRef(1).Event.ViewMark = 1;
  Click(window.get(), "CheckBox1");
  EXPECT_EQ(window->TermEvents(), std::vector<int32_t>{1});
  Click(window.get(), "SpeedButton5");
  ASSERT_EQ(model.Events.Count(), 2);
  // The orb of 8 identifies the unmarked aspect of term 0.
  EXPECT_EQ(model.Events.ItemRef(0).Event.Aspects.A6, 8);
  // Deleting event 1 moves the later ones down, so the event of term 1 is now at index 1. Indices
  // taken before a deletion no longer hold.
  EXPECT_EQ(model.Events.ItemRef(1).Event.GrInd, 1);

  // "Delete" takes the selected rows.
  Click(window.get(), "CheckBox1");
  // With the filter off again the unmarked aspect reappears as the term's single row.
  ASSERT_EQ(Grid()->rowCount(), 1);
  Grid()->selectRow(0);
  Click(window.get(), "SpeedButton4");
  EXPECT_EQ(model.Events.Count(), 1);
}

}  // namespace
