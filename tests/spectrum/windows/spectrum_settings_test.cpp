// The analyzer's settings files and script commands: a component in the stored layout comes
// into the controls and is written back key for key; target files, the calculation subset and
// the solution style's spectrum options take only what is theirs; the script commands take bare
// names of files in Solutions and numbers only, and drive the extraction and the closing.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include <filesystem>
#include <map>
#include <string>

#include "foundation/program_files.h"
#include "foundation/solution_style.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/edit_mask.h"
#include "prices/index_definition.h"
#include "prices/windows/number_input.h"
#include "spectrum/windows/spectrum_analyzer_script.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum_test_support.h"
#include "support/test_support.h"

namespace {

using namespace spectrum;
namespace fs = std::filesystem;

// Each test opens one analyzer on a generated history with a 45-day cycle and then drives it the
// way a script does. Run passes only a command and its argument, so a command acts on whichever
// analyzer is open, and tests keep one window at a time. Results are read back through the
// window's named controls and through history, which holds the cycle box.
class SpectrumSettingsTest : public ::testing::Test {
 protected:
  // Load commands take bare names looked up in the Solutions folder, so the test data has to be
  // there before a command runs. Without overwrite_existing, copy_file would throw as soon as an
  // earlier test had left its copies behind.
  SpectrumSettingsTest() : history(1200, spectrum_test::SineCloses(45), false) {
    const std::string solutions = foundation::ProgramFolder(foundation::SolutionsFolder);
    fs::create_directories(solutions);
    for (const char* name : {"Cycles.in3", "Target.out"})
      fs::copy_file(testing_support::TestDataPath(std::string("spectrum/") + name), solutions + name,
                    fs::copy_options::overwrite_existing);
  }
  // The QPointer turns null when SPECTRUM_CLOSE or the test itself has already destroyed the
  // window, and deleting null does nothing. A window still open goes here, before the history
  // whose context it was given.
  void TearDown() override { delete window.data(); }

  // The analyzer as RUN_SPECTRUM opens it (no calculation).
  TSS_S29N1* Open(SpectrumAnalyzerContext Context) {
    window = RunSpectrum(nullptr, Context, QFont());
    return window;
  }
  TSS_S29N1* Open() { return Open(history.Context()); }

  // The value a control shows: spin edits and the long edit as integers, combo boxes as item
  // indices, numeric inputs as reals.
  double Shown(const char* name) const {
    // A wrong name gives null, which every qobject_cast below passes on as null, so the call ends
    // in the failure and -1 instead of a crash.
    QWidget* c = window->OwnControl(name);
    EXPECT_NE(c, nullptr) << name;
    if (auto* s = qobject_cast<QSpinBox*>(c)) return s->value();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentIndex();
    if (auto* n = qobject_cast<prices::NumberInput*>(c)) return n->Value();
    if (auto* e = qobject_cast<foundation::TLongEditMask*>(c)) return e->GetValue();
    ADD_FAILURE() << name << " is not a stored control";
    return -1;
  }
  // Keyed by control name, so two snapshots compare equal whatever order the names were listed in,
  // and one comparison covers the whole set.
  std::map<std::string, double> ShownAll(std::initializer_list<const char*> names) const {
    std::map<std::string, double> m;
    for (const char* n : names) m[n] = Shown(n);
    return m;
  }
  static foundation::Outcome Run(const char* Command, const char* Argument = "", bool StepByStep = false) {
    return RunSpectrumScriptCommand(Command, Argument, StepByStep);
  }

  spectrum_test::HistoryFixture history;
  QPointer<TSS_S29N1> window;
};

// These are both control names and keys of the OPTIONS section, so one list serves for reading the
// screen and the file. SpinEdit1, the maximum period, is not among them.
constexpr std::initializer_list<const char*> kStored = {
    "SpinEdit8", "NumInp2", "ComboBox1", "SpinEdit5",  "SpinEdit4",     "SpinEdit2", "SpinEdit3", "SpinEdit7",
    "NumInp1",   "NumInp3", "ComboBox2", "ComboBox3", "ComboBox4", "LongEditMask1", "SpinEdit6"};

TEST_F(SpectrumSettingsTest, AStoredComponentComesIntoTheControlsAndIsWrittenBackKeyForKey) {
  Open();
  ASSERT_TRUE(Run("SPECTRUM_LOAD_INI", "Cycles.in3").ok());
  const std::map<std::string, double> expected = {
      {"SpinEdit8", 300}, {"NumInp2", 1.5}, {"ComboBox1", 0}, {"SpinEdit5", 500},  {"SpinEdit4", 2},
      {"SpinEdit2", 1},   {"SpinEdit3", 5}, {"SpinEdit7", 9}, {"NumInp1", 1.25},    {"NumInp3", 15},
      {"ComboBox2", 1},   {"ComboBox3", 2}, {"ComboBox4", 1}, {"LongEditMask1", 1500}, {"SpinEdit6", 8}};
  EXPECT_EQ(ShownAll(kStored), expected);
  EXPECT_EQ(qobject_cast<QLabel*>(window->OwnControl("Panel22"))->text().toStdString(), "MultiFrame Spectrum");
  // The target and the W cycle criteria have no entry in kStored, so they are checked through the
  // window's own accessors.
  EXPECT_EQ(window->TargetIndex().Kind, prices::IndexKindMacd);
  EXPECT_EQ(window->WCycleCriteria().Algorithm, 2);
  EXPECT_EQ(window->WCycleCriteria().CyclesToCompute, 7.5);
  EXPECT_EQ(window->WCycleCriteria().Overtones, 5);
  EXPECT_EQ(window->WCycleCriteria().OrbMoon, 30);

  const std::string copy = foundation::ProgramFolder(foundation::SolutionsFolder) + "Copy.in3";
  window->SaveSettings(copy);
  // The comparison is with the untouched test data, not with the copy in Solutions that the
  // command read.
  const foundation::TSpecIniFile original(testing_support::TestDataPath("spectrum/Cycles.in3")), written(copy);
  // Values are compared as text, so a number written in another format fails too. The two defaults
  // differ on purpose: a key absent from both files gives "-" against "?" and fails instead of
  // passing unnoticed.
  for (const char* key : kStored)
    EXPECT_EQ(written.ReadString("OPTIONS", key, "-"), original.ReadString("OPTIONS", key, "?")) << key;
  // The literal pins the number kept in files. Renumbering the constant would still pass the check
  // of Kind above but would fail here.
  EXPECT_EQ(written.ReadString("STOCK_INDEX", "IIINNDEX_Kind", "-"), "4");
  // The criteria are one packed string, so they are parsed back and compared as a whole with those
  // the window holds.
  foundation::CompositeCriteria back;
  foundation::CompositeCriteriaFromText(back, written.ReadString("WCYCLES", "WCYCLES_STR", ""));
  EXPECT_EQ(back, window->WCycleCriteria());
}

TEST_F(SpectrumSettingsTest, TargetFilesAndTheCalculationSubsetTakeOnlyWhatIsTheirs) {
  Open();
  // The test needs a starting target that differs from the MACD one in Cycles.in3; otherwise
  // loading that component later would prove nothing.
  const int kindShown = window->TargetIndex().Kind;
  ASSERT_NE(kindShown, prices::IndexKindMacd);
  // A component without its target keeps the target shown.
  {
    foundation::TSpecIniFile edit(foundation::ProgramFolder(foundation::SolutionsFolder) + "NoTarget.in3");
    edit.WriteInteger("OPTIONS", "SpinEdit5", 640);
    edit.WriteInteger("OPTIONS", "ComboBox2", 0);
    ASSERT_TRUE(edit.UpdateFile().ok());
  }
  ASSERT_TRUE(Run("SPECTRUM_LOAD_INI", "NoTarget.in3").ok());
  EXPECT_EQ(Shown("SpinEdit5"), 640);
  EXPECT_EQ(window->TargetIndex().Kind, kindShown);
  // The caption follows the basic interval: ComboBox2 at 0 gives this text, while the 1 stored in
  // Cycles.in3 gives "MultiFrame Spectrum".
  EXPECT_EQ(qobject_cast<QLabel*>(window->OwnControl("Panel22"))->text().toStdString(), "Basic Interval (BI)");

  // The target file: the target, and the default index of the next opening by this window.
  ASSERT_TRUE(Run("SPECTRUM_LOAD_TARGET", "Target.out").ok());
  EXPECT_EQ(window->TargetIndex().Kind, prices::IndexKindIntradayChange);
  EXPECT_EQ(Shown("SpinEdit5"), 640);

  // The calculation subset: its five controls come back, never the target or the period range.
  window->SaveCalcSettings(TSS_S29N1::DefaultSettingsFile(false));
  // Taken right after saving, so it holds what the subset file should bring back, SpinEdit5 at 640
  // among it.
  const std::map<std::string, double> subset = ShownAll({"NumInp2", "SpinEdit5", "SpinEdit8", "ComboBox3", "ComboBox1"});
  qobject_cast<QSpinBox*>(window->OwnControl("SpinEdit5"))->setValue(900);
  qobject_cast<QSpinBox*>(window->OwnControl("SpinEdit8"))->setValue(77);
  qobject_cast<QSpinBox*>(window->OwnControl("SpinEdit6"))->setValue(11);
  // SpinEdit1 is not a stored key, so neither the component nor the subset may move it.
  const double maxPeriod = Shown("SpinEdit1");
  ASSERT_TRUE(Run("SPECTRUM_LOAD_INI", "Cycles.in3").ok());  // another target
  // SpinEdit5 goes from 640 to 900 by hand, to 500 from the component and back to 640 here.
  // SpinEdit6 goes from 11 to the component's 8 and stays there, because the subset does not carry
  // it. The target likewise stays the component's MACD.
  window->RestoreCalcSettings();
  EXPECT_EQ(ShownAll({"NumInp2", "SpinEdit5", "SpinEdit8", "ComboBox3", "ComboBox1"}), subset);
  EXPECT_EQ(window->TargetIndex().Kind, prices::IndexKindMacd);
  EXPECT_EQ(Shown("SpinEdit6"), 8);
  EXPECT_EQ(Shown("SpinEdit1"), maxPeriod);
}

TEST_F(SpectrumSettingsTest, ScriptArgumentsAreBareNamesInSolutionsAndNumbers) {
  // Nothing open: refused.
  EXPECT_FALSE(Run("SPECTRUM_SET_LAST_CYCLES", "5").ok());
  Open();
  // A file that would be read: the full settings of the program's Ini folder.
  {
    // The file has to exist, so that the first refusal below is owed to the path and not to a
    // missing file. Were it read, SpinEdit5 would show 333 and the later comparison would fail.
    foundation::TSpecIniFile outside(TSS_S29N1::DefaultSettingsFile(true));
    outside.WriteInteger("OPTIONS", "SpinEdit5", 333);
    ASSERT_TRUE(outside.UpdateFile().ok());
  }
  struct Case {
    const char* command;
    const char* argument;
    bool ok;
  };
  // Names with a folder part are refused even when they lead back into Solutions, as are empty and
  // missing ones. The cycle count must be a finite number; the bar count must be a whole number
  // above zero, so 2.5, 0 and -40 all fail. The last row is an unknown command.
  const Case refused[] = {
      {"SPECTRUM_LOAD_INI", "../Ini/QV_Spectrum_1B.ini", false},
      {"SPECTRUM_LOAD_INI", "..", false},
      {"SPECTRUM_LOAD_INI", "", false},
      {"SPECTRUM_LOAD_INI", "Missing.in3", false},
      {"SPECTRUM_LOAD_TARGET", "../Solutions/Target.out", false},
      {"SPECTRUM_LOAD_TARGET", "/etc/hostname", false},
      {"SPECTRUM_SET_LAST_CYCLES", "many", false},
      {"SPECTRUM_SET_LAST_CYCLES", "", false},
      {"SPECTRUM_SET_LAST_CYCLES", "nan", false},
      {"SPECTRUM_SET_LAST_CYCLES", "inf", false},
      {"SPECTRUM_SET_MAXPRICEBARS", "12x", false},
      {"SPECTRUM_SET_MAXPRICEBARS", "2.5", false},
      {"SPECTRUM_SET_MAXPRICEBARS", "0", false},
      {"SPECTRUM_SET_MAXPRICEBARS", "-40", false},
      {"SPECTRUM_LOAD_SOMETHING", "Cycles.in3", false},
  };
  // A refused command must also leave no trace, so the stored controls and the target are compared
  // once all the refusals are through.
  const std::map<std::string, double> before = ShownAll(kStored);
  const int kind = window->TargetIndex().Kind;
  for (const Case& c : refused) {
    const foundation::Outcome o = Run(c.command, c.argument);
    EXPECT_FALSE(o.ok()) << c.command << " " << c.argument;
    EXPECT_FALSE(o.message().empty()) << c.command << " " << c.argument;
  }
  EXPECT_EQ(ShownAll(kStored), before);
  EXPECT_EQ(window->TargetIndex().Kind, kind);

  struct Taken {
    const char* command;
    const char* argument;
    std::map<std::string, double> shown;
  };
  // Command names ignore case, and a cycle count may have spaces around it and a decimal comma: "
  // 9,25 " becomes 9.25. Each command also switches the basic interval to the mode that uses its
  // number. The rows run on the same window, so each starts from what the one before left.
  const Taken taken[] = {
      {"SPECTRUM_SET_LAST_CYCLES", "7.5", {{"ComboBox2", IntervalByPeriod}, {"NumInp3", 7.5}}},
      {"spectrum_set_last_cycles", " 9,25 ", {{"ComboBox2", IntervalByPeriod}, {"NumInp3", 9.25}}},
      {"SPECTRUM_SET_MAXPRICEBARS", "800", {{"ComboBox2", IntervalLastBars}, {"LongEditMask1", 800}}},
  };
  for (const Taken& t : taken) {
    ASSERT_TRUE(Run(t.command, t.argument).ok()) << t.command << " " << t.argument;
    for (const auto& [name, value] : t.shown) EXPECT_EQ(Shown(name.c_str()), value) << t.command << " " << name;
  }
}

TEST_F(SpectrumSettingsTest, TheStyleOptionsComeInUnlessTheScriptRunsStepByStep) {
  foundation::T_QV_All_Options style;
  foundation::SpectrumModelOptions& s = style.SpectrumModel;
  s.BasicIntervalMode = IntervalLastBars;
  s.LastBars = 700;
  s.Cycles = 8.5;
  s.Overtones = 3;
  s.MinimalOvertone = 11;
  s.MinimalPeriod = 10;
  s.CriticalPeriod = 250;
  s.MetricChoice = MetricOther;
  s.Metric = {foundation::MetricPlanetaryTime, 4, 4, 1, 0};
  s.WaveletCycles = 3;
  SpectrumAnalyzerContext c = history.Context();
  c.SolutionStyle = &style;
  Open(c);
  const std::map<std::string, double> before = ShownAll(kStored);
  // A step-by-step run still reports success but takes nothing from the style.
  ASSERT_TRUE(Run("SPECTRUM_GET_QV_OPTIONS", "", true).ok());
  EXPECT_EQ(ShownAll(kStored), before);
  EXPECT_EQ(window->StyleWCycles, 0);

  ASSERT_TRUE(Run("SPECTRUM_GET_QV_OPTIONS").ok());
  // Shows which control each option lands in, for example Cycles in NumInp3, Overtones in
  // SpinEdit3, MinimalPeriod in SpinEdit6 and CriticalPeriod in SpinEdit8.
  EXPECT_EQ(ShownAll({"ComboBox2", "LongEditMask1", "NumInp3", "SpinEdit3", "SpinEdit7", "SpinEdit6", "SpinEdit8",
                      "ComboBox4"}),
            (std::map<std::string, double>{{"ComboBox2", IntervalLastBars}, {"LongEditMask1", 700}, {"NumInp3", 8.5},
                                           {"SpinEdit3", 3}, {"SpinEdit7", 11}, {"SpinEdit6", 10},
                                           {"SpinEdit8", 250}, {"ComboBox4", MetricOther}}));
  // WaveletCycles is read from this field, not from a control; the extraction command uses it
  // later.
  EXPECT_EQ(window->StyleWCycles, 3);
  EXPECT_EQ(window->MetricChoice(), s.Metric);
  EXPECT_EQ(window->OtherMetric().Options, s.Metric) << "the other metric is built on the style's choice";
}

TEST_F(SpectrumSettingsTest, TheScriptsExtractionFillsTheCycleBoxAndCloseFreesTheWindow) {
  Open();
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 0) << "a script's analyzer waits for its extraction";
  // One command does the whole chain: it calculates the periodogram, extracts the cycles and puts
  // them in the box, with no "Recalculate" before it.
  ASSERT_TRUE(Run("SPECTRUM_EXTRACT_CYCLES").ok());
  EXPECT_FALSE(window->Loading);
  EXPECT_GT(window->Analysis().Periodogram.Count(), 0);
  ASSERT_FALSE(window->ExtractedCycles().empty());
  EXPECT_FALSE(history.box.CycleBoxList.empty());
  EXPECT_GT(history.box.CycleBoxModel.Count(), 0);
  ASSERT_TRUE(Run("SPECTRUM_CLOSE").ok());
  // No events are processed in between, so the command has to destroy the window before it
  // returns; a deferred deletion would fail here.
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(OpenSpectrumAnalyzer(), nullptr);
  EXPECT_FALSE(history.box.CycleBoxList.empty()) << "the cycle box outlives the window";
  EXPECT_FALSE(Run("SPECTRUM_EXTRACT_CYCLES").ok());
}

// The extraction then searches the astronomical W cycles of the extracted cycles, as many as the
// style asks for; a style asking none searches nothing.
TEST_F(SpectrumSettingsTest, TheScriptsExtractionSearchesTheStylesWCycles) {
  for (const int32_t count : {0, 2}) {
    foundation::T_QV_All_Options style;
    style.SpectrumModel.WaveletCycles = count;
    SpectrumAnalyzerContext c = history.Context();
    c.SolutionStyle = &style;
    int searches = 0;
    // Stands in for the search and only counts its calls. It adds no terms, so the style's count
    // is never reached: with 2 asked for and five cycles extracted, five calls are expected.
    c.RevealAstroCycles = [&](QWidget*, const AnalyzerAstroCycles&, bool Automatic) {
      EXPECT_TRUE(Automatic);
      ++searches;
      return true;
    };
    Open(c);
    // Has to come before the extraction, because the window's W cycle count is 0 until the style's
    // options are taken.
    ASSERT_TRUE(Run("SPECTRUM_GET_QV_OPTIONS").ok());
    ASSERT_TRUE(Run("SPECTRUM_EXTRACT_CYCLES").ok());
    // No term is found, so every extracted cycle is searched when any is asked for.
    EXPECT_EQ(searches, count == 0 ? 0 : static_cast<int>(window->ExtractedCycles().size())) << count;
    // Each pass needs its own window, and this one must go while the style and the counter its
    // context refers to still exist.
    delete window.data();
  }
}

// The metric and settings controls sit at the window's right: at its narrowest the window
// fits a screen 1280 pixels wide, so that none of them is beyond the screen's edge.
TEST_F(SpectrumSettingsTest, TheWindowFitsAScreen1280PixelsWide) {
  Open();
  const QSize least = window->minimumSizeHint();
  EXPECT_LE(least.width(), 1280);
  window->resize(least);
  // Lets the layouts settle at the new size before positions are read.
  QCoreApplication::processEvents();
  for (const char* name : {"ComboBox4", "BitBtnhooseMetric", "BitBtnMetricMenu", "SpeedButtonComponent", "PageControl1"}) {
    QWidget* c = window->OwnControl(name);
    ASSERT_NE(c, nullptr) << name;
    // Maps the control's right edge to window coordinates: a control at 1200 that is 80 wide ends
    // at 1280 and just fits.
    EXPECT_LE(c->mapTo(window, QPoint(c->width(), 0)).x(), 1280) << name;
  }
}

}  // namespace
