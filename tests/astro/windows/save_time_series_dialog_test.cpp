// The export dialog: the lines it shows as its choices change, its panels, and the file it
// writes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "astro/windows/save_time_series_dialog.h"
#include "foundation/time_scale.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using astro::TDD_SaveTimeSeries;
using astro::TimeSeriesExport;
using testing_support::Click;
using testing_support::Find;

// A week of daily values at 15:00 universal time from Friday 2003-01-03.
TimeSeriesExport Week() {
  TimeSeriesExport s;
  s.Mode = 1;
  for (int day = 0; day < 7; ++day)
    s.Pairs.Add(foundation::DateToT(2003, 1, 3, 15) + day * foundation::OneDay, day * 0.5);
  return s;
}

int Rows(const QWidget* D) { return Find<QListWidget>(D, "ListBox1")->count(); }
QString Row(const QWidget* D, int I) { return Find<QListWidget>(D, "ListBox1")->item(I)->text(); }

TEST(SaveTimeSeriesDialog, TheChoicesShapeTheListedLines) {
  const astro::TradingTimeSettings trading;
  TDD_SaveTimeSeries d(Week(), "Composite", {}, trading);
  d.show();
  EXPECT_TRUE(Find<QWidget>(&d, "Panel1")->isVisible());
  EXPECT_EQ(Find<QLabel>(&d, "Panel3")->text(), "Composite");
  ASSERT_EQ(Rows(&d), 7);
  EXPECT_EQ(Row(&d, 0), "03.01.2003  15:00:00   \t   0.0000000");
  Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(1);  // AM/PM
  EXPECT_EQ(Row(&d, 0), "03.01.2003  03:00:00 PM   \t   0.0000000");
  Find<QComboBox>(&d, "ComboBox3")->setCurrentIndex(1);  // Exclude weekends
  EXPECT_EQ(Rows(&d), 5);
  Find<QComboBox>(&d, "ComboBox3")->setCurrentIndex(2);  // Mark weekends
  EXPECT_EQ(Rows(&d), 7);
  EXPECT_TRUE(Row(&d, 1).startsWith("* "));
}

TEST(SaveTimeSeriesDialog, NumbersShowNoDatePanelAndNoCaption) {
  TimeSeriesExport s;
  s.Pairs.Add(1.5, -2);
  const astro::TradingTimeSettings trading;
  TDD_SaveTimeSeries d(s, "", {}, trading);
  d.show();
  EXPECT_FALSE(Find<QWidget>(&d, "Panel1")->isVisible());
  EXPECT_FALSE(Find<QWidget>(&d, "Panel3")->isVisible());
  EXPECT_EQ(Row(&d, 0), "   1.5000000   \t  -2.0000000");
}

TEST(SaveTimeSeriesDialog, SaveWritesTheLinesAsATextFile) {
  testing_support::ScriptedPrompts prompts;
  const std::string chosen = testing_support::TestHome() + "curve.dat";
  prompts.Input(chosen);
  const astro::TradingTimeSettings trading;
  TDD_SaveTimeSeries d(Week(), "", {}, trading);
  d.show();
  Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(6);
  Click(&d, "BitBtn1");
  EXPECT_FALSE(d.isVisible());
  const std::string text = testing_support::ReadFileBytes(testing_support::TestHome() + "curve.txt");
  // "Янв." in the program's code page.
  EXPECT_EQ(text.substr(0, 29), "3 \xDF\xED\xE2. 2003   \t   0.0000000\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
  EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST(SaveTimeSeriesDialog, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
  testing_support::ScriptedPrompts prompts;
  testing_support::WriteHomeFile("block", "a file, not a folder");
  prompts.Input(testing_support::TestHome() + "block/curve.txt");
  prompts.Answer(platform::PromptAnswer::Ok);
  const astro::TradingTimeSettings trading;
  TDD_SaveTimeSeries d(Week(), "", {}, trading);
  d.show();
  Click(&d, "BitBtn1");
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(prompts.Messages().size(), 1u);
}

}  // namespace
