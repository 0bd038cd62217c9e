// The Outlook report window over scripts and styles of the program's Solutions folder: OK waits
// for a scenario, a style (or a back-tested scenario) and five bars after the LBC per position;
// the values it hands the report.

#include "mainwin/windows/outlook_report_window.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "support/window_test_support.h"

namespace {

using namespace mainwin;
using testing_support::Find;

struct OutlookWindow : testing::Test {
  OutlookWindow() {
    const QString folder = QString::fromStdString(Folder());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Write("Plain.QV", "VARIANT_MENU:a@b\n");
    Write("Tested.QV", "MODEL_BACK_TESTED\n");
    Write("Fast.qvo", "Fast\x02 \x02\n");
    Write("Nameless.QVO", "\n");
  }
  static OutlookWindowLinks Bars(int32_t N) {
    OutlookWindowLinks l;
    l.BarsAfterLbc = N;
    return l;
  }
  static std::string Folder() { return foundation::ProgramFolder("Solutions"); }
  static void Write(const std::string& Name, const std::string& Text) {
    ASSERT_TRUE(foundation::WriteFileReplacing(Folder() + Name, Text));
  }
};

TEST_F(OutlookWindow, OkWaitsForAScenarioAStyleAndEnoughBars) {
  struct Case {
    int32_t Bars;
    int Row;
    bool Style;
    bool Ok;
  };
  for (const Case c : {Case{50, -1, true, false}, Case{50, 0, false, false}, Case{50, 0, true, true},
                       Case{49, 0, true, false}, Case{50, 1, false, true}, Case{49, 1, false, false}}) {
    TWWQV_T_Solutions_Preview w(Bars(c.Bars));
    auto* styles = Find<QListWidget>(&w, "CheckListBox2");
    ASSERT_EQ(styles->count(), 2);
    EXPECT_EQ(styles->item(0)->text(), "Fast (Fast.qvo)");
    EXPECT_EQ(styles->item(1)->text(), "Nameless.QVO");
    EXPECT_EQ(Find<QListWidget>(&w, "ListBox1")->currentRow(), -1) << "no scenario is chosen at first";
    Find<QListWidget>(&w, "ListBox1")->setCurrentRow(c.Row);
    if (c.Style) styles->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Find<QSpinBox>(&w, "SpinEdit1")->value(), 10);
    w.Tick();
    EXPECT_EQ(Find<QPushButton>(&w, "BitBtn1")->isEnabled(), c.Ok) << c.Bars << " bars, row " << c.Row;
  }
}

TEST_F(OutlookWindow, TheValuesOfTheReport) {
  TWWQV_T_Solutions_Preview w(Bars(500));
  Find<QListWidget>(&w, "ListBox1")->setCurrentRow(0);
  Find<QListWidget>(&w, "CheckListBox2")->item(1)->setCheckState(Qt::Checked);
  Find<QSpinBox>(&w, "SpinEdit1")->setValue(4);
  Find<QSpinBox>(&w, "SpinEdit2")->setValue(640);
  const OutlookValues v = w.Values();
  EXPECT_EQ(v.Script, Folder() + "Plain.QV");
  EXPECT_FALSE(v.BackTested);
  EXPECT_EQ(v.Variant, 0);
  EXPECT_EQ(v.CheckedVariants.count(), 2u);
  ASSERT_EQ(v.Styles.size(), 1u);
  EXPECT_EQ(v.Styles[0].FileName, "Nameless.QVO");
  EXPECT_EQ(v.Positions, 4);
  EXPECT_EQ(v.PictureWidth, 640);
  EXPECT_EQ(v.PictureHeight, 250);
  EXPECT_EQ(v.BarsBefore, 50);
  EXPECT_EQ(v.BarsAfter, 100);
}

}  // namespace
