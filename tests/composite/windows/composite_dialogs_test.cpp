// The report options: their settings file and components, the filters' states; the price index
// dialog's Cancel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "astro/aspect_definitions.h"
#include "composite/harmonics.h"
#include "composite/windows/price_index_dialog.h"
#include "composite/windows/report_options_dialog.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace composite;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Row i of the dialog's check list carries the text of harmonic item i, so the row numbers in
// these tests are harmonic item numbers too.
QStringList Harmonics() {
  QStringList items;
  for (int i = 0; i < HarmonicItemCount; ++i) items << QString::fromStdString(HarmonicItemText(i));
  return items;
}

// The settings objects are declared ahead of the dialog because members are built in order of
// declaration and the dialog's constructor takes them. On destruction the dialog goes first, while
// what it was given still exists.
struct Options {
  foundation::GlyphSettings glyphs;
  astro::AspectDefinitionsRecord aspects;
  foundation::ObjectSet objects{0, 1, 2};
  TSS_S22_AddSum dialog{objects, Harmonics(), glyphs, aspects};
  QListWidget* harmonics() { return Find<QListWidget>(&dialog, "CheckListBox1"); }
  // Gives the fully ticked rows in ascending order, so a test can compare the whole selection with
  // one vector, unticked rows included.
  std::vector<int> Ticked() {
    std::vector<int> t;
    for (int i = 0; i < harmonics()->count(); ++i)
      if (harmonics()->item(i)->checkState() == Qt::Checked) t.push_back(i);
    return t;
  }
};

TEST(CompositeReportOptions, TheSettingsFileRoundTrips) {
  const std::string file = foundation::ProgramFolder() + "report.ini";
  {
    Options o;
    Find<QComboBox>(&o.dialog, "ComboBox1")->setCurrentIndex(6);
    Find<QCheckBox>(&o.dialog, "CheckBox9")->setChecked(true);
    Find<QScrollBar>(&o.dialog, "ScrollBar1")->setValue(55);
    // Row 0 is unticked explicitly, so the expected selection is exactly rows 1 and 64 whatever
    // the dialog ticks when it is built.
    o.harmonics()->item(0)->setCheckState(Qt::Unchecked);
    o.harmonics()->item(1)->setCheckState(Qt::Checked);
    o.harmonics()->item(64)->setCheckState(Qt::Checked);
    // The set is replaced after the dialog was built, yet the file must hold 3 and 30: the dialog
    // works on the caller's set and not on a copy made at construction.
    o.objects = foundation::ObjectSet{3, 30};
    ASSERT_TRUE(o.dialog.SaveSettings(file).ok());
  }
  // A second fixture starts again with objects 0, 1 and 2, so the values checked below can only
  // have come through the file.
  Options back;
  back.dialog.LoadSettings(file, true);
  EXPECT_EQ(Find<QComboBox>(&back.dialog, "ComboBox1")->currentIndex(), 6);
  EXPECT_TRUE(Find<QCheckBox>(&back.dialog, "CheckBox9")->isChecked());
  EXPECT_EQ(Find<QScrollBar>(&back.dialog, "ScrollBar1")->value(), 55);
  EXPECT_EQ(back.Ticked(), (std::vector<int>{1, 64}));
  EXPECT_EQ(back.objects, (foundation::ObjectSet{3, 30}));
  EXPECT_EQ(back.dialog.CheckedHarmonicCount(0), 2);
  // The second argument is a zero-based position among the ticked rows: with rows 1 and 64 ticked,
  // position 1 gives row 64.
  EXPECT_EQ(back.dialog.CheckedHarmonic(0, 1), 64);
  EXPECT_EQ(back.dialog.CheckedHarmonicCount(3), 1);  // declination: one harmonic
  EXPECT_EQ(back.dialog.CheckedHarmonicCountOfCode(4), 1);
  // The check list as the texts of the ticked items each followed by "~".
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Harmonics are stored by text and not by row number: row 1 is written as 2H and row 64 as 1/2H.
  // Changing an item's text therefore changes what older files select.
  EXPECT_NE(text.find("CheckListBox1=2H~1/2H~"), std::string::npos) << text;
  EXPECT_NE(text.find("OBJECTS=3,30,"), std::string::npos);
}

// A file whose check list names no harmonic of the list leaves the first one ticked.
TEST(CompositeReportOptions, NoKnownHarmonicKeepsTheFirst) {
  const std::string file = foundation::ProgramFolder() + "report.ini";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadSettings opens it.
  std::ofstream(file) << "[OPTIONS]\nCheckListBox1=99H~\nComboBox3=2\n";
  Options o;
  // With row 0 cleared beforehand, the tick expected below must be set by LoadSettings itself.
  o.harmonics()->item(0)->setCheckState(Qt::Unchecked);
  o.dialog.LoadSettings(file, false);
  EXPECT_EQ(o.Ticked(), std::vector<int>{0});
  EXPECT_EQ(Find<QComboBox>(&o.dialog, "ComboBox3")->currentIndex(), 2);
}

// A component chosen in another folder with another extension is written as <name>.in2 into
// the Solutions folder.
TEST(CompositeReportOptions, ComponentsGoToTheSolutionsFolder) {
  EXPECT_EQ(TSS_S22_AddSum::ComponentFile("/tmp/elsewhere/my comp.txt"),
            foundation::ProgramFolder("Solutions") + "my comp.in2");
  Options o;
  testing_support::ScriptedPrompts prompts;
  prompts.Input("/tmp/elsewhere/my comp.txt");
  o.dialog.SaveAsComponent();
  EXPECT_TRUE(std::filesystem::exists(foundation::ProgramFolder("Solutions") + "my comp.in2"));
}

// Filter 1 is unusable without a correlation even when zones are possible, and filter 2 is
// unusable without zones even when a correlation is. Filters 0 and 4 need neither, and filter 8 is
// usable with zones alone.
TEST(CompositeReportOptions, FiltersNeedWhatTheyTest) {
  struct Case {
    int filter;
    bool correlation, zones, usable;
  };
  for (const Case& c : {Case{4, false, false, true}, Case{0, false, false, true}, Case{1, false, true, false},
                        Case{2, true, false, false}, Case{9, true, true, true}, Case{8, false, true, true}}) {
    Options o;
    o.dialog.CorrelationPossible = c.correlation;
    o.dialog.ZonesPossible = c.zones;
    Find<QComboBox>(&o.dialog, "ComboBox1")->setCurrentIndex(c.filter);
    // Called directly because a combo box does not signal a change when it is set to the index it
    // already has, and the two flags above are plain assignments.
    o.dialog.UpdateFilterState();
    EXPECT_EQ(Find<QPushButton>(&o.dialog, "BitBtn1")->isEnabled(), c.usable) << c.filter;
    const std::string memo = Find<QTextEdit>(&o.dialog, "Memo1")->toPlainText().toStdString();
    if (c.usable) {
      EXPECT_EQ(memo, o.dialog.FilterDescription()) << c.filter;
    }
    if (c.filter == 1) {
      // Searching backwards from position 0 can match only at the very start, so this is a "begins
      // with" test that lets further text follow the message.
      EXPECT_EQ(memo.rfind("Cannot use this criterion because it is impossible to calculate the correlation on B "
                           "interval.To define verifying interval",
                           0),
                0u)
          << memo;
    }
    if (c.filter == 2) {
      EXPECT_NE(memo.find("Cannot calculate the predictable zones.Please check \"splite\" option."), std::string::npos);
    }
  }
}

TEST(CompositePriceIndex, CancelKeepsTheDefinition) {
  const prices::IndexDefinition d = prices::QuantityDefinition(3);
  // The answer has to be registered before the dialog is shown, since the modal call does not
  // return until something closes it.
  AnswerModal<TDD_Stock_Index>([](TDD_Stock_Index& dialog) { Click(&dialog, "BitBtn2"); });
  EXPECT_FALSE(ShowPriceIndexDialog(nullptr, d, {}).has_value());
  AnswerModal<TDD_Stock_Index>([](TDD_Stock_Index& dialog) { Click(&dialog, "BitBtn1"); });
  const std::optional<prices::IndexDefinition> same = ShowPriceIndexDialog(nullptr, d, {});
  ASSERT_TRUE(same.has_value());
  // Accepting without an edit must return an equal definition, while the cancelled call above
  // returns no value at all. Callers can thus tell "unchanged" from "cancelled".
  EXPECT_TRUE(prices::IndexDefinitionsEqual(*same, d));
}

}  // namespace
