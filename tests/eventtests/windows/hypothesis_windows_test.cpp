// The hypothesis test window over the daily index, its sort window with the prediction file's
// dialog, and the read dialog: a list read when the window is shown, tested (and broken off),
// refused when the last price lies outside the grid, a state's runs on the info chart, the sort
// levels and the prediction, the prediction file saved only once its name is confirmed, and the
// files the read dialog offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "eventtests/hypothesis_file.h"
#include "eventtests/prediction_file.h"
#include "eventtests/windows/hypothesis_sort_window.h"
#include "eventtests/windows/hypothesis_test_window.h"
#include "eventtests/windows/read_hypothesis_dialog.h"
#include "eventtests_test_support.h"
#include "foundation/file_replace.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using eventtests::TDD_Find;
using eventtests::TDD_Find2;
using eventtests_test::Bench;
using testing_support::Find;
using testing_support::Settle;

using eventtests_test::Always;

// Joins without adding a separator, so the folder path must already end in one. An empty name
// gives the bare folder, which the save test looks for in the dialog's text.
std::string Dyn(const std::string& Name) { return foundation::ProgramFolder(foundation::DynFolder) + Name; }

// Owns the test window through a raw pointer, and the context handed to that window holds
// callbacks that capture the fixture. The window therefore has to be gone before the bench is,
// which TearDown sees to, since it runs before the members are destroyed.
class HypothesisWindows : public testing::Test {
 protected:
  void SetUp() override {
    b.ComputePositions();
    // Bars 11 to 60 inclusive are 60 - 11 + 1 = 50 bars, the number of hits later expected of a
    // state that holds on every bar.
    ASSERT_TRUE(b.model.AddMarkedInterval(11, 60));
    // The current file name outlives a single test, and the save test changes it, so each test
    // sets it again before a window reads it.
    eventtests::CurrentHypothesisFile() = "Corvane.hyp";
  }
  // The pointer is still null when a test stops before Show; the close is guarded for that, and
  // deleting a null pointer does nothing.
  void TearDown() override {
    if (w) w->close();
    delete w;
  }
  // Replaces the parts that would need a user or the main window. The event callbacks return fixed
  // conjunctions, and the last field points at the fixture's record of the clicked moment, so a
  // test can read what a click on the chart left there.
  eventtests::HypothesisTestContext Context() {
    return {.Model = b.model,
            .Scan = [this] { return b.Scan(); },
            .Texts = [this] { return b.Texts(); },
            .Draw = [this] { return b.f.Draw(); },
            .NewEvent = [] { return eventtests_test::Conjunction(0, 1, 8, 0); },
            .EditEvent = [this](QWidget*, const events::EventRecord& e) -> std::optional<events::EventRecord> {
              // Counts the calls and hands the event back unchanged, as if the user had accepted
              // it without an edit.
              ++edits;
              return e;
            },
            .Generate = [](QWidget*) {
              std::vector<events::EventRecord> g;
              // Gives five records, for 2 to 6. The loop's b hides the fixture's bench, which this
              // lambda does not capture anyway.
              for (int b = 2; b <= 6; ++b) g.push_back(eventtests_test::Conjunction(0, b, 6, 0));
              return g;
            },
            .Clicked = &clicked};
  }
  // The test window shown over a DYN\Corvane.hyp of Events.
  TDD_Find* Show(const std::vector<events::EventRecord>& Events) {
    eventtests::THypothesisList list;
    for (const events::EventRecord& e : Events) list.Add(e);
    // The file has to exist before the window is shown, because showing is what reads it. EXPECT
    // is used since the ASSERT macros return without a value, which a function returning a pointer
    // cannot do.
    EXPECT_TRUE(eventtests::SaveHypothesisFile(list, Dyn("Corvane.hyp"), "start").ok());
    w = new TDD_Find(Context());
    w->show();
    Settle();
    return w;
  }
  void Press(const char* Name) { testing_support::Click(w, Name); }

  Bench b;
  TDD_Find* w = nullptr;
  int edits = 0;
  models::MarkedMoment clicked;
};

TEST_F(HypothesisWindows, ATestScoresTheListReadOnShowingAndAddedRecordsStartUntested) {
  Show({Always(), eventtests_test::Conjunction(0, 1, 8, 0), eventtests_test::Conjunction(0, 1, 8, 1)});
  ASSERT_EQ(w->Hypotheses().Count(), 3);
  EXPECT_TRUE(w->windowTitle().endsWith("(3)"));
  Press("BitBtn7");
  ASSERT_TRUE(w->Tested());
  // The first record holds on every bar, so it hits all 50 bars of the marked interval.
  EXPECT_EQ(w->Hypotheses().Item(0).Hits, 50);
  EXPECT_GT(w->Hypotheses().Item(2).Count, 3);
  // Calls the timer's handler directly, so the checks below need not wait for a real tick.
  w->Timer1Timer();
  EXPECT_TRUE(Find<QWidget>(w, "GroupBox1")->isVisible());
  // Compares only the total after the slash; how many of the three records pass the filter is left
  // open.
  EXPECT_EQ(w->FilterCounts().right(2), "/3");
  EXPECT_TRUE(Find<QLabel>(w, "Label7")->text().endsWith("= 20.00%"));
  // The Sun is in both states; its mean deviation is the mean of theirs.
  EXPECT_LT(w->ObjectDeviation()[0], 1e10);
  // Object 9 takes part in neither conjunction, and 1e10 is what its entry then holds, so that
  // number means "no deviation" and not a very large one.
  EXPECT_EQ(w->ObjectDeviation()[9], 1e10);

  // An added record starts without statistics and the list is untested; generating as well.
  Press("BitBtn6");
  EXPECT_EQ(edits, 1);
  ASSERT_EQ(w->Hypotheses().Count(), 4);
  EXPECT_FALSE(w->Tested());
  EXPECT_EQ(w->Hypotheses().Item(3).Count, 0);
  // The neutral ratio: an untested record counts neither for nor against.
  EXPECT_EQ(w->Hypotheses().Item(3).Ratio, 1.0);
  // Tested once more, so that the flag is set again and the reset by generating shows on its own.
  Press("BitBtn7");
  ASSERT_TRUE(w->Tested());
  Press("BitBtn14");
  // The four records present plus the five generated ones.
  EXPECT_EQ(w->Hypotheses().Count(), 9);
  EXPECT_FALSE(w->Tested());
  EXPECT_FALSE(w->Hypotheses().ShowStatistics());
}

TEST_F(HypothesisWindows, BreakKeepsTheListUntestedAndATestBeyondTheGridIsRefused) {
  std::vector<events::EventRecord> many;
  // As 9 and 7 have no common factor, the pair of the two remainders repeats only after 63 steps,
  // so all 40 records differ. The list is long enough to give the break something to interrupt.
  for (int i = 0; i < 40; ++i) many.push_back(eventtests_test::Conjunction(0, 1 + i % 9, 2 + i % 7, 1));
  Show(many);
  // Break is pressed as soon as the test lets the window's messages run.
  QTimer::singleShot(0, w, [this] { Press("BitBtn10"); });
  // The click returns only when the test has ended, so the break queued above has to take effect
  // inside this call.
  Press("BitBtn7");
  EXPECT_FALSE(w->Tested());
  EXPECT_TRUE(w->Idle());
  // A broken test lists no partial results, and the Break button goes away with it.
  EXPECT_EQ(Find<QListWidget>(w, "ListBox3")->count(), 0);
  EXPECT_FALSE(Find<QWidget>(w, "BitBtn10")->isVisible());

  // The grid cut short of the last price: the test says why and scores nothing.
  b.model.EndTime = b.model.StartTime + (b.model.EndTime - b.model.StartTime) / 2;
  // Has to be in place before the press, because the refusal shows a message that waits for an
  // answer.
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  Press("BitBtn7");
  // Comparing the whole list also proves that this was the only message.
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{eventtests::HypothesisOutsideGridMessage});
  EXPECT_FALSE(w->Tested());
}

TEST_F(HypothesisWindows, AStateHoldingAtTheLastGridBarIsListedOpenOnTheInfoChart) {
  Show({Always()});
  // No test is run here: the runs come from the selected record alone.
  Find<QCheckBox>(w, "CheckBox1")->setChecked(true);
  Find<QListWidget>(w, "ListBox1")->setCurrentRow(0);
  const QStringList lines = w->InfoLines();
  // A state that never stops holding forms a single run over the grid, hence one line.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains(" - "));
  // The suffix marks a run whose end was not seen because the grid stopped first.
  EXPECT_TRUE(lines[0].endsWith(" (open)"));
}

TEST_F(HypothesisWindows, SaveWritesIntoDynWhateverFolderTheDialogShows) {
  Show({Always()});
  testing_support::ScriptedPrompts prompts;
  // The answers are used up in order: first the path, then the header. Of the path only the name
  // "mine" survives; its folder is replaced by DYN and its extension by HYP.
  prompts.Input(testing_support::TestHome() + "elsewhere/mine.txt").Input("Mine");
  Press("BitBtn5");
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0].value, Dyn("Corvane.hyp")) << "the dialog opens in DYN";
  EXPECT_NE(prompts.Asked()[0].text.find(Dyn("")), std::string::npos) << "and says so";
  EXPECT_EQ(eventtests::HypothesisFileHeader(Dyn("mine.HYP"), ""), "Mine");
  // Saving also makes the new file the current one.
  EXPECT_EQ(eventtests::CurrentHypothesisFile(), "mine.HYP");
}

TEST_F(HypothesisWindows, TheSortChoosesByLevelsAndBuildsThePrediction) {
  Show({Always(), eventtests_test::Conjunction(0, 1, 8, 0), eventtests_test::Conjunction(0, 3, 8, 0)});
  Press("BitBtn7");
  ASSERT_TRUE(w->Tested());
  TDD_Find2* s = w->OpenSort();
  Settle();
  EXPECT_EQ(Find<QLabel>(s, "Label2")->text(), "Up=1.30");
  // The lower level is the reciprocal of the upper one: 1 / 1.30 = 0.77.
  EXPECT_EQ(Find<QLabel>(s, "Label3")->text(), "Down=0.77");
  // A record made strong: it alone passes.
  w->Hypotheses().Item(1).Ratio = 1.5;
  w->Hypotheses().Item(1).Count = 200;
  // The record was changed behind the window's back, so it has to be told to choose again. Only
  // record 1, with 1.5 above the level 1.30, is then used.
  s->HypothesesChanged();
  EXPECT_EQ(s->UsedIndices(), std::vector<int32_t>{1});
  EXPECT_TRUE(s->UseLabel().endsWith("(1 from 3)"));

  // Works out independently of the window on which bars the chosen state holds. Bars count from 1,
  // so bar n is kept at index n - 1.
  const std::vector<uint8_t> holds = [&] {
    std::vector<uint8_t> h;
    for (int32_t bar = 1; bar <= b.model.DynBarCount(); ++bar)
      h.push_back(b.model.EventHappensAt(bar, w->Hypotheses().Item(1).Event, nullptr, b.Scan()));
    return h;
  }();
  // Without a bar on which the state holds, the loop below would never check the value for held
  // bars.
  ASSERT_NE(std::count(holds.begin(), holds.end(), 1), 0);
  // Mode 1 expects the natural logarithms of the values of mode 0: ln 1.5 is about 0.405 and ln 1
  // is 0, so a bar without the state is neutral in both.
  for (const auto [mode, held, other] : {std::tuple{0, 1.5, 1.0}, std::tuple{1, std::log(1.5), 0.0}}) {
    Find<QComboBox>(s, "ComboBox1")->setCurrentIndex(mode);
    testing_support::Click(s, "BitBtn4");
    EXPECT_TRUE(s->ChartReady());
    // Bar 0 lies before the computed bars and keeps 1.0 in both modes, even where the neutral
    // value is 0.
    EXPECT_EQ(b.model.Bar(0).DynamicValue, 1.0);
    for (int32_t bar = 1; bar <= b.model.DynBarCount(); ++bar)
      ASSERT_DOUBLE_EQ(b.model.Bar(bar).DynamicValue, holds[static_cast<size_t>(bar - 1)] ? held : other)
          << mode << " " << bar;
  }
  s->grab();  // the chart and the histogram draw

  // On the chart a drag of four pixels is a click at a moment, one of five a range of bars.
  testing_support::MessageProbe probe(foundation::MsgTimeClicked);
  QWidget* chart = Find<QWidget>(s, "PaintBox2");
  // Press, move and release at one height, so only the horizontal distance decides between click
  // and range.
  auto drag = [&](int From, int To) {
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(From, 50));
    QTest::mouseMove(chart, QPoint(To, 50));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(To, 50));
  };
  drag(100, 104);
  EXPECT_NE(clicked.Moment, foundation::MissingValue);
  EXPECT_EQ(clicked.Bar, b.model.TimeToBar(clicked.Moment));
  drag(100, 105);
  // A range clears the moment and sets the bar to -1, so a reader of the record can tell it from
  // the click made just before.
  EXPECT_EQ(clicked.Moment, foundation::MissingValue);
  EXPECT_EQ(clicked.Bar, -1);
  EXPECT_LT(clicked.RangeFirst, clicked.RangeLast);
  EXPECT_GE(clicked.RangeFirst, 1);
  // Both kinds of drag are announced by the same message, once each.
  EXPECT_EQ(probe.wparams.size(), 2u);

  // "Delete Unselected" leaves the test window the records used, listed alone.
  testing_support::Click(s, "BitBtn3");
  EXPECT_EQ(w->Hypotheses().Count(), 1);
  EXPECT_TRUE(Find<QCheckBox>(s, "CheckBox1")->isChecked());
  EXPECT_EQ(Find<QListWidget>(w, "ListBox1")->count(), 1);
}

TEST_F(HypothesisWindows, APredictionFileIsWrittenOnlyOnceItsNameIsConfirmed) {
  Show({Always(), eventtests_test::Conjunction(0, 1, 8, 0)});
  Press("BitBtn7");
  TDD_Find2* s = w->OpenSort();
  Settle();
  w->Hypotheses().Item(1).Ratio = 2.0;
  w->Hypotheses().Item(1).Count = 100;
  s->HypothesesChanged();
  ASSERT_EQ(s->UsedIndices(), std::vector<int32_t>{1});
  const std::string old = "[OPTIONS]\r\nHEADER=kept\r\n";
  testing_support::WriteHomeFile("DYN/moon.PRD", old);
  testing_support::WriteHomeFile("DYN/moon.INF", "old notes\r\n");
  // Both runs below enter the same data, so only the answer to the prompt can make the difference
  // in what is written. Selecting the file must first bring up its old header and notes.
  auto fill = [](eventtests::TSS_S20& d) {
    Find<QListWidget>(&d, "FileListBox1")->setCurrentRow(0);  // moon.PRD: its notes shown
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), "moon.PRD");
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit2")->text(), "kept");
    EXPECT_EQ(Find<QPlainTextEdit>(&d, "Memo1")->toPlainText(), "old notes");
    Find<QLineEdit>(&d, "Edit2")->setText("Mars");
    Find<QPlainTextEdit>(&d, "Memo1")->setPlainText("new notes");
  };
  {
    // No: the dialog stays open and nothing is written; Cancel then.
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::No);
    // The answer is arranged before the dialog opens, because the call that opens it does not
    // return until the dialog is closed.
    testing_support::AnswerModal<eventtests::TSS_S20>([&](eventtests::TSS_S20& d) {
      fill(d);
      testing_support::Click(&d, "BitBtn1");
      EXPECT_TRUE(d.isVisible());
      // After the No the dialog is still open; without this click the call would never return.
      testing_support::Click(&d, "BitBtn2");
    });
    s->PreparePredictionFile();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], "File moon.PRD is already exist , replace(Y) ?");
    // The prediction and its notes are checked separately, as they are two files and neither may
    // be touched before the Yes.
    EXPECT_EQ(foundation::ReadWholeFile(Dyn("moon.PRD")), old);
    EXPECT_EQ(foundation::ReadWholeFile(Dyn("moon.INF")), "old notes\r\n");
  }
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Yes);
  testing_support::AnswerModal<eventtests::TSS_S20>([&](eventtests::TSS_S20& d) {
    fill(d);
    testing_support::Click(&d, "BitBtn1");
  });
  s->PreparePredictionFile();
  // The notes end with a line break in the file, although none was entered in the memo.
  EXPECT_EQ(foundation::ReadWholeFile(Dyn("moon.INF")), "new notes\r\n");
  EXPECT_EQ(eventtests::HypothesisFileHeader(Dyn("moon.PRD"), ""), "Mars");
  eventtests::THypothesisList back;
  ASSERT_TRUE(eventtests::LoadHypothesisFile(back, Dyn("moon.PRD"), false).ok());
  // Of the two records in the window only the one chosen by the sort is written.
  ASSERT_EQ(back.Count(), 1);
  EXPECT_TRUE(back.Item(0).Event == w->Hypotheses().Item(1).Event);
}

TEST(ReadHypothesisFiles, OffersHypothesisListsAndPredictionsAndReturnsEachChosenOnce) {
  Bench b;
  eventtests::THypothesisList list;
  list.Add(eventtests_test::Conjunction(0, 1, 8, 1));
  ASSERT_TRUE(eventtests::SaveHypothesisFile(list, Dyn("a.hyp"), "Lunar").ok());
  ASSERT_TRUE(eventtests::SaveHypothesisFile(list, Dyn("b.HYP"), "Solar").ok());
  testing_support::WriteHomeFile("DYN/nameless.Hyp", "[Event0]\r\n_H=\r\n_T=0\r\n");
  // An events file of the same extension: not a hypothesis list.
  testing_support::WriteHomeFile("DYN/model.hyp", "[OPTIONS]\r\nHEADER=model\r\n[Item0]\r\n_T=2\r\n");
  // Marked only after the lists above were saved, so the mark can affect the prediction file
  // alone.
  list.Item(0).UseInPrediction = true;
  ASSERT_TRUE(eventtests::WritePredictionFile(list, Dyn("p.prd"), "Forecast").ok());

  eventtests::TSS_S15 d(b.Texts());
  QListWidget* files = Find<QListWidget>(&d, "ListBox1");
  QStringList shown;
  for (int i = 0; i < files->count(); ++i) shown << files->item(i)->text();
  // Lists show the file name with the header in brackets, "Nonname" standing in for a missing one,
  // and the extension matches in any case. The prediction comes last and shows its header only;
  // model.hyp is left out.
  EXPECT_EQ(shown, (QStringList{"a.hyp (Lunar)", "b.HYP (Solar)", "nameless.Hyp (Nonname)", "Forecast"}));
  EXPECT_TRUE(d.Value().empty()) << "a current line is not a choice";
  files->setCurrentRow(3);
  // The line of a prediction does not show its file name, so the label has to.
  EXPECT_EQ(Find<QLabel>(&d, "StaticText1")->text(), "File : p.prd");
  d.ChooseCurrent();
  files->setCurrentRow(0);
  d.ChooseCurrent();
  d.ChooseCurrent();
  // a.hyp was chosen twice but comes back once, and ahead of p.prd although that was chosen first.
  EXPECT_EQ(d.Value(), (std::vector<std::string>{"a.hyp", "p.prd"}));
  EXPECT_EQ(Find<QListWidget>(&d, "ListBox2")->count(), 2);
  testing_support::Click(&d, "BitBtn4");
  EXPECT_TRUE(d.Value().empty());
}

TEST(ReadHypothesisFiles, ThePreviewSkipsAMissingSection) {
  Bench b;
  eventtests::THypothesisList list;
  for (int i = 0; i < 4; ++i) list.Add(eventtests_test::Conjunction(0, 1 + i, 8, 1));
  ASSERT_TRUE(eventtests::SaveHypothesisFile(list, Dyn("gap.hyp"), "gap").ok());
  std::string file = foundation::ReadWholeFile(Dyn("gap.hyp")).value_or("");
  // Both names are 8 characters long, so the rest of the file keeps its place. Were the section
  // not found, replace would throw and the test would fail here.
  file.replace(file.find("[Event2]"), 8, "[Other2]");
  testing_support::WriteHomeFile("DYN/gap.hyp", file);
  eventtests::TSS_S15 d(b.Texts());
  Find<QListWidget>(&d, "ListBox1")->setCurrentRow(0);
  const QStringList lines = Find<QTextEdit>(&d, "RichEdit1")->toPlainText().split('\n');
  // The title and the three records left of four: the gap neither ends the preview nor leaves an
  // empty line.
  ASSERT_EQ(lines.size(), 4) << lines.join("|").toStdString();
  EXPECT_EQ(lines[0], "gap");
}

}  // namespace
