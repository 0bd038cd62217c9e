// The solution-style dialog: the tabs each scenario's models show, the controls read back into
// the style, styles saved as .qvo files, read back and deleted, and the style in force changed
// only by OK ("Restore Default" included).

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "astro/aspect_definitions.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "neuralnet/windows/training_regime_frame.h"
#include "strategies/windows/ask_type_yes.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Drives the solution-style dialog through its named widgets and checks the option record it
// shows, edits and stores as .qvo files. Links() hands out pointers to the fixture's own members,
// so these must outlive each dialog, and an accepted edit appears directly in current. A style
// saved by one dialog reaches the next through the Solutions folder, which is why SetUp empties it
// of styles. Prompts and modal answers have to be scripted before the click or call that opens
// them.
class SolutionStyleDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(QString::fromStdString(Folder()));
    // A leftover style would add an entry to the dialog's list and upset the entry counts and
    // indexes expected below.
    for (const QString& f : QDir(QString::fromStdString(Folder())).entryList({"*.qvo"}, QDir::Files))
      QFile::remove(QString::fromStdString(Folder()) + f);
    current.StyleName = "Mine";
    current.AstroTraining.HiddenUnits = 77;
  }
  // Callers append a file name directly, so the returned path has to end with a separator.
  static std::string Folder() { return foundation::ProgramFolder("Solutions"); }
  SolutionStyleLinks Links() { return {.Current = &current, .Glyphs = &glyphs, .Aspects = &aspects}; }

  foundation::T_QV_All_Options current;
  foundation::GlyphSettings glyphs;
  astro::AspectDefinitionsRecord aspects;
};

TEST_F(SolutionStyleDialog, TheScenarioModelsChooseTheTabs) {
  // FirstTab is the title of tab 0 even when that tab is hidden, and Shown is the index of the tab
  // the dialog opens on. Regimes stands for the training-regime group, Buttons for the save and
  // restore buttons.
  struct Case {
    SolutionModelSet Models;
    bool Script;
    bool Astro, Spectrum;
    const char* FirstTab;
    int Shown;
    bool Regimes, Buttons;
  };
  // In these cases the dialog opens on tab 1 for a script or when the astro model is absent. The
  // first tab is retitled only for a script with both models; a script with the spectrum model
  // alone keeps "Astro Cycles" on the hidden tab.
  for (const Case& c : {
           Case{AstroCyclesModel, false, true, false, "Astro Cycles", 0, true, true},
           Case{SpectrumModel, false, false, true, "Astro Cycles", 1, true, true},
           Case{AstroCyclesModel | SpectrumModel, false, true, true, "Astro Cycles", 0, true, true},
           Case{AstroCyclesModel | SpectrumModel, true, true, true, "Extracting Wavelet Cycles", 1, false, false},
           Case{SpectrumModel, true, false, true, "Astro Cycles", 1, false, false},
       }) {
    TWWQV_T_Solutions_Options d(Links(), c.Models, c.Script);
    // isVisible() is true only once the parents are shown, so the button checks below depend on
    // this call.
    d.show();
    auto* tabs = Find<QTabWidget>(&d, "PageControl1");
    const std::string what = std::to_string(c.Models) + (c.Script ? " script" : "");
    EXPECT_EQ(tabs->isTabVisible(0), c.Astro) << what;
    EXPECT_EQ(tabs->isTabVisible(1), c.Spectrum) << what;
    EXPECT_EQ(tabs->tabText(0), c.FirstTab) << what;
    EXPECT_EQ(tabs->currentIndex(), c.Shown) << what;
    // isHidden() looks at the widget's own state, so the check would hold even on a tab page that
    // is not current, where isVisible() is false.
    EXPECT_EQ(!Find<QGroupBox>(&d, "GroupBox2")->isHidden(), c.Regimes) << what;
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtnSave")->isVisible(), c.Buttons) << what;
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn5")->isVisible(), c.Buttons) << what;
    EXPECT_EQ(Find<QPushButton>(&d, "SpeedButton1")->isChecked(), c.Script) << what;
  }
}

TEST_F(SolutionStyleDialog, TheControlsShowTheStyleAndReadItBack) {
  // Metric 0 is needed for the round trip: with another metric the 7 wavelet cycles would read
  // back as 0.
  current.SpectrumModel.MetricChoice = 0;
  current.SpectrumModel.WaveletCycles = 7;
  current.SpectrumModel.BasicIntervalMode = 2;
  current.SpectrumModel.LastBars = 2500;
  // Kind, bars, memory and hidden units, all within the ranges of the controls, so nothing is
  // clamped on the way back.
  current.SpectrumTraining = {3, 700, 14.5, 12};
  TWWQV_T_Solutions_Options d(Links(), AstroCyclesModel | SpectrumModel, false);
  EXPECT_EQ(d.Style(), current) << "shown and read back unchanged";
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->itemText(0), "Current: Mine");
  // Only "Metric: Time" keeps the wavelet cycles; the metric buttons only for other metrics.
  struct Case {
    int Metric, Extract;
    bool Buttons;
  };
  // Starting from 7 cycles, metric 0 reads back 7 with the spin box enabled, while metrics 1 and 2
  // read back 0 with it disabled. Of the three, only metric 2 enables the metric button.
  for (const Case c : {Case{0, 7, false}, Case{1, 0, false}, Case{2, 0, true}}) {
    Find<QComboBox>(&d, "ComboBox4")->setCurrentIndex(c.Metric);
    EXPECT_EQ(d.Style().SpectrumModel.WaveletCycles, c.Extract) << "metric " << c.Metric;
    EXPECT_EQ(Find<QSpinBox>(&d, "SpinEdit8")->isEnabled(), c.Metric == 0);
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtnMetric")->isEnabled(), c.Buttons);
  }
}

TEST_F(SolutionStyleDialog, AStyleIsSavedAsAFileReadBackAndDeleted) {
  testing_support::ScriptedPrompts prompts;
  TWWQV_T_Solutions_Options d(Links(), AstroCyclesModel | SpectrumModel, false);
  d.show();
  // Differs from the regime in current, so the saved file shows that the controls are written and
  // not the style in force.
  Find<TFFr_Training_Regime>(&d, "FFr_Training_Regime2")->SetRegime({1, 1500, 6.0, 40});
  // An empty short name writes nothing; a name writes the file with the .qvo extension.
  prompts.Input(Folder() + "quick.txt").Input("");
  Click(&d, "BitBtnSave");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder() + "quick.qvo")));
  // The answers are used in order, path first and then short name. The name contains \x02, the
  // character that ends the name in the file, so it must be stripped: "Quick\x02 one" is stored as
  // "Quick one".
  prompts.Input(Folder() + "quick.txt").Input("Quick\x02 one");
  Click(&d, "BitBtnSave");
  const std::optional<std::string> text = foundation::ReadWholeFile(Folder() + "quick.qvo");
  ASSERT_TRUE(text);
  // rfind with position 0 matches only at the start, so this is a starts-with test.
  EXPECT_EQ(text->rfind("Quick one\x02", 0), 0u) << "the name loses the separator: " << *text;
  // The list is reloaded with the new file selected, its style as saved.
  auto* list = Find<QComboBox>(&d, "ComboBox1");
  // Entry 0 is the current style and entry 1 the saved file. The assertion stops the test before
  // Entries()[1] is read from a shorter list.
  ASSERT_EQ(d.Entries().size(), 2u);
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(list->itemText(1), "Quick one (quick.qvo)");
  foundation::T_QV_All_Options expected = current;
  expected.StyleName = "Quick one";
  expected.SpectrumTraining = {1, 1500, 6.0, 40};
  EXPECT_EQ(d.Entries()[1].Style, expected);
  EXPECT_TRUE(Find<QPlainTextEdit>(&d, "Memo1")->isVisible());
  EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn5")->isEnabled());

  // A fresh dialog offers it; choosing it shows it; "Save Style" rewrites it with the name kept.
  TWWQV_T_Solutions_Options again(Links(), AstroCyclesModel | SpectrumModel, false);
  again.show();
  auto* list2 = Find<QComboBox>(&again, "ComboBox1");
  list2->setCurrentIndex(1);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand.
  emit list2->activated(1);
  EXPECT_EQ(again.Style(), expected);
  // One control changes, so the file read back may differ from the earlier style in Overtones
  // alone.
  Find<QSpinBox>(&again, "SpinEdit4")->setValue(20);
  Click(&again, "BitBtnSaveStyle");
  foundation::T_QV_All_Options read;
  foundation::LoadAllOptionsFromFile(read, Folder() + "quick.qvo");
  expected.SpectrumModel.Overtones = 20;
  EXPECT_EQ(read, expected);

  // Delete asks for YES; a wrong answer keeps the file.
  AnswerModal<strategies::TWWAsk_Yes>([](strategies::TWWAsk_Yes& a) {
    // The confirming button is pressed in both rounds, so it is the typed word that decides.
    Find<QLineEdit>(&a, "Edit1")->setText("NO");
    Click(&a, "BitBtn1");
  });
  Click(&again, "BitBtnDelete");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + "quick.qvo")));
  AnswerModal<strategies::TWWAsk_Yes>([](strategies::TWWAsk_Yes& a) {
    Find<QLineEdit>(&a, "Edit1")->setText("YES");
    Click(&a, "BitBtn1");
  });
  Click(&again, "BitBtnDelete");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder() + "quick.qvo")));
  EXPECT_EQ(again.Entries().size(), 1u);
  EXPECT_EQ(list2->currentIndex(), 0);
}

TEST_F(SolutionStyleDialog, OnlyOkChangesTheStyleInForce) {
  const foundation::T_QV_All_Options before = current;
  struct Case {
    bool Restore, Ok;
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    // An accepted round overwrites current through the links, so each case starts again from the
    // saved copy.
    current = before;
    AnswerModal<TWWQV_T_Solutions_Options>([c](TWWQV_T_Solutions_Options& d) {
      // Edits a control in every case, so that leaving without OK has something to discard.
      Find<TFFr_Training_Regime>(&d, "FFr_Training_Regime1")->SetRegime({0, 100, 2.0, 5});
      // Comes after the edit, so with OK the default must win over the regime just entered.
      if (c.Restore) Click(&d, "BitBtn5");
      Click(&d, c.Ok ? "BitBtn1" : "BitBtn2");
    });
    const bool ok = EditSolutionStyle(nullptr, Links(), AstroCyclesModel, false);
    EXPECT_EQ(ok, c.Ok);
    foundation::T_QV_All_Options expected = before;
    // Restoring replaces the whole record, the name included, while a plain OK changes only
    // AstroTraining. In the two cases without OK, expected stays equal to before.
    if (c.Ok && c.Restore) expected = foundation::DefaultStyle;
    if (c.Ok && !c.Restore) expected.AstroTraining = {0, 100, 2.0, 5};
    EXPECT_EQ(current, expected) << "restore " << c.Restore << " ok " << c.Ok;
  }
}

}  // namespace
