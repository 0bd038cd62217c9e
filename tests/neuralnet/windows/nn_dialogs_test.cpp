// The dialogs of the neural-net window over the planted daily history: the outputs master (its
// kinds, names, colours, the OK rule of the curves and its kept defaults), the interval and save
// windows, the learning-bound cursor's dialog, the net browser's deletion and description page,
// and the results panel frame on its own.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "neuralnet/nn_workspace.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/lbc_dialog.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "neuralnet/windows/nn_read_window.h"
#include "neuralnet/windows/nn_save_window.h"
#include "nn_window_test_support.h"
#include "prices/windows/filtered_wave_window.h"
#include "prices/windows/number_input.h"
#include "strategies/windows/ask_type_yes.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using foundation::MissingValue;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Fixture for the dialogs that need prices, a profile or a workspace. It owns the list of bar
// times because the context of the outputs master holds a pointer to it, which must stay valid as
// long as a dialog uses it.
class NNDialogs : public ::testing::Test {
 protected:
  OutputsMasterContext Master() {
    OutputsMasterContext c;
    c.Prices = &w.f.prices;
    // Cleared first, as a test may ask for a context more than once and would otherwise add the
    // bars again. Bars are counted from 1 to Count inclusive.
    times.Clear();
    for (int32_t i = 1; i <= w.f.prices.Count(); ++i) times.Add(w.f.prices.Bar(i).Time);
    c.Times = &times;
    c.ViewFrom = w.f.model->StartTime;
    c.ViewTo = w.f.model->EndTime;
    c.Zigzag = w.Links().Zigzag;
    return c;
  }
  // The controls of the master's first page (the index frame of the third has its own).
  static QWidget* UpDownPage(TDSS_50Add_New& D) { return Find<QWidget>(&D, "TabSheet1"); }

  nn_test::WindowFixture w;
  foundation::TCorvaDoubleList times;
};

TEST_F(NNDialogs, TheOutputsMasterNamesEachKindAndAcceptsOnlyAResultWithABar) {
  // The dialog takes a percentage while the definition stores a fraction, so 0.5 % becomes 0.005.
  // Kind is 1 for a rise and 0 for a fall, the reverse of the combo box index.
  struct Case {
    const char* what;
    int upDown;
    double percent;
    const char* full;
    const char* shortName;
    int32_t kind;
    double critical;
  } cases[] = {
      {"rises by 0 %", 0, 0, "Price goes up 0.00 %", "Up 0.00 %", 1, 0},
      {"falls by 0.5 %", 1, 0.5, "Price goes down 0.50 %", "Down 0.50 %", 0, 0.005},
      {"rises by 3 %: never", 0, 3, "Price goes up 3.00 %", "Up 3.00 %", 1, 0.03},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that OK starts disabled again and not in the state left by
    // the previous try. The 4 is the number of outputs already there.
    TDSS_50Add_New d(Master(), 4);
    d.show();
    Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
    Find<QComboBox>(UpDownPage(d), "ComboBox1")->setCurrentIndex(c.upDown);
    Find<prices::NumberInput>(UpDownPage(d), "NumInp1")->SetValue(c.percent);
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn2")->isEnabled()) << "no Try yet";
    // Tries the definition: this names it, counts the bars that meet it and decides whether OK is
    // enabled.
    Click(&d, "BitBtn6");
    const OutputEventDefinition v = d.Value();
    EXPECT_EQ(v.FullName.str(), c.full) << c.what;
    EXPECT_EQ(v.ShortName.str(), c.shortName) << c.what;
    EXPECT_EQ(v.Kind, c.kind) << c.what;
    EXPECT_DOUBLE_EQ(v.CriticalChange, c.critical) << c.what;
    // The planted closes move by 1 % a bar: half of them rise, none by 3 %.
    const int32_t bars = d.EventBarCount();
    EXPECT_EQ(Find<QLabel>(UpDownPage(d), "StaticText1")->text(), QString("%1 points").arg(bars));
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn2")->isEnabled(), bars > 0) << c.what;
    // With closes that move by 1 % a bar nothing reaches 3 %, so this case proves that a result
    // without bars keeps OK disabled.
    if (c.percent == 3) {
      EXPECT_EQ(bars, 0);
    }
    // The fifth output takes the colours of row 4 mod 3.
    EXPECT_EQ(v.NN_Line_Color, 15401215);
    EXPECT_EQ(v.BB_Line_Color, 10193408);
  }
}

TEST_F(NNDialogs, TheCurvesOfTheMasterWaitForAResultThatReachesOne) {
  TDSS_50Add_New d(Master(), 0);
  d.show();
  // Trend changes: the turning points of the closes from the filtered wave, as +1 and -1.
  Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
  Click(&d, "SpeedButton4");
  ASSERT_TRUE(d.IsCurveKind());
  EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn2")->isEnabled());
  // Registered before the try, since trying this kind opens the filtered wave's dialog, which has
  // to be confirmed before a result exists.
  AnswerModal<prices::TII_I3>([](prices::TII_I3& z) { Click(&z, "BitBtn1"); });
  Click(&d, "BitBtn6");
  OutputEventDefinition v = d.Value();
  EXPECT_EQ(v.OutKind, OutputTurningPoints);
  EXPECT_EQ(v.Kind, 11);
  EXPECT_TRUE(v.SpeedButton4Down);
  // The wave is worked out with a changed flag in the program's shared definition; both the
  // output's copy and the shared one must end up with 0.
  EXPECT_EQ(v.Index.ZzSubKind, 0);
  EXPECT_EQ(v.FullName.str(), "Trend changes (5.00%)");
  EXPECT_EQ(w.zigzag.ZzSubKind, 0) << "the program's definition gets its flag back";
  EXPECT_TRUE(Find<QPushButton>(&d, "BitBtn2")->isEnabled());
  // A price index: the curve scaled to 0..1 reaches 1.
  Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(2);
  // A price index is computed without a further dialog, so no answer is registered for this try.
  Click(&d, "BitBtn6");
  v = d.Value();
  EXPECT_EQ(v.OutKind, OutputIndexCurve);
  EXPECT_EQ(v.Kind, IndexCurveKind);
  EXPECT_TRUE(Find<QPushButton>(&d, "BitBtn2")->isEnabled());
}

TEST_F(NNDialogs, TheMastersDefaultsAreKeptInItsSettingsFile) {
  {
    TDSS_50Add_New d(Master(), 0);
    d.show();
    Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
    Find<QComboBox>(UpDownPage(d), "ComboBox1")->setCurrentIndex(1);
    Find<prices::NumberInput>(UpDownPage(d), "NumInp1")->SetValue(2.5);
    // Stores the current choices as defaults. The block then destroys the dialog, so the second
    // one can know them only from the settings file.
    Click(&d, "BitBtn7");
  }
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(OutputsMasterSettingsFile())));
  TDSS_50Add_New d(Master(), 0);
  d.show();
  EXPECT_EQ(Find<QTabWidget>(&d, "PageControl1")->currentIndex(), 0);
  EXPECT_EQ(Find<QComboBox>(UpDownPage(d), "ComboBox1")->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(Find<prices::NumberInput>(UpDownPage(d), "NumInp1")->Value(), 2.5);
}

// A shorter interval opens in days and a longer one in years: 400 is shown as 400 days, 600 as 600
// / DaysPerYear, about 1.64275 years. Changing the unit leaves the number alone, so 400 days
// switched to years comes back as 400 * DaysPerYear.
TEST(NNIntervalDialog, DaysOrYearsByTheValueAndTheUnitChosenAtOK) {
  struct Case {
    double days;
    int unit;
    double shown;
    int switchTo;  // -1 keep
    double result;
  } cases[] = {
      {400, 0, 400, -1, 400},
      {600, 1, 600 / DaysPerYear, -1, 600},
      {400, 0, 400, 1, 400 * DaysPerYear},  // the number is read in the new unit
  };
  for (const Case& c : cases) {
    TDD_Period d(c.days, "Training Optimal Interval");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentIndex(), c.unit) << c.days;
    EXPECT_NEAR(Find<prices::NumberInput>(&d, "NumInp1")->Value(), c.shown, 1e-9) << c.days;
    if (c.unit == 1) {
      // The text has five decimals, yet Value has to return 600 to within 1e-9. The dialog must
      // therefore keep the full number and not read back the rounded text.
      EXPECT_EQ(Find<prices::NumberInput>(&d, "NumInp1")->text(), "1.64275");
    }
    if (c.switchTo >= 0) Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(c.switchTo);
    EXPECT_NEAR(d.Value(), c.result, 1e-9) << c.days;
  }
}

TEST(NNSaveWindow, AnUnusedMinimumIsMissingAndTheButtonsShowTheIntervals) {
  NNSaveFacts facts;
  facts.MinInterval = 200, facts.OptimalInterval = 400, facts.MaxInterval = 600;
  TWWQV_NN_Write d(facts);
  EXPECT_EQ(Find<QPushButton>(&d, "BitBtn4")->text().toStdString(), NetPeriodText(400));
  // Marks the minimum as unused: its button is disabled and its value becomes MissingValue, while
  // the maximum stays at 600.
  Click(&d, "CheckBox1");
  EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn3")->isEnabled());
  // The third entry of the list is the strategy "Long Term".
  Find<QListWidget>(&d, "CheckListBox1")->item(2)->setCheckState(Qt::Checked);
  const NNSaveFacts v = d.Value();
  EXPECT_EQ(v.MinIntervalValue(), MissingValue);
  EXPECT_EQ(v.MaxIntervalValue(), 600);
  EXPECT_EQ(StrategyText(v.Strategy), "Long Term");
  // An interval button edits its value in the interval dialog.
  AnswerModal<TDD_Period>([](TDD_Period& p) {
    // The number is entered before the unit is changed. This works because the unit does not
    // convert it: 2 is read in years on OK and comes back as 2 * DaysPerYear days.
    Find<prices::NumberInput>(&p, "NumInp1")->SetValue(2);
    Find<QComboBox>(&p, "ComboBox1")->setCurrentIndex(1);
    Click(&p, "BitBtn1");
  });
  Click(&d, "BitBtn5");
  EXPECT_NEAR(d.Value().MaxInterval, 2 * DaysPerYear, 1e-9);
}

TEST_F(NNDialogs, TheCursorsDialogListsTheBarsMovesAtOnceAndTellsOnOK) {
  nn_test::MessageLog log;
  const double before = w.profile->TrainingEnd();
  // The three ways out. BitBtn2 puts the cursor back to where it was, closing the window keeps the
  // last pick without a message, and BitBtn1 keeps it and sends the chart message twice.
  struct Case {
    const char* button;  // "" closes the window otherwise
    bool moved;          // the cursor keeps the last pick
    int messages;
  } cases[] = {{"BitBtn2", false, 0}, {"", true, 0}, {"BitBtn1", true, 2}};
  for (const Case& c : cases) {
    // The cursor is reset before the log is cleared, so messages caused by the reset are not
    // counted for the case.
    w.profile->SetTrainingEnd(before);
    log.got.clear();
    AnswerModal<TWW_TestVerify1>([&](TWW_TestVerify1& d) {
      QListWidget* list = d.List();
      EXPECT_EQ(list->count(), w.f.prices.Count());
      EXPECT_TRUE(list->item(list->count() - 1)->text().endsWith(FinalForecastText));
      // List rows start at 0 and bars at 1, hence the difference of one; row 10 below is bar 11
      // for the same reason.
      EXPECT_EQ(list->currentRow(), w.profile->TrainingEndIndex() - 1);
      // Two picks: the first shows that the cursor moves while the dialog is still open, the
      // second, the last bar, is the one a kept cursor must end on.
      for (int row : {10, list->count() - 1}) {
        list->scrollToItem(list->item(row));
        // A real mouse click on the middle of the row. It needs the scroll before it, since a row
        // outside the viewport could not be hit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        if (row == 10) {
          EXPECT_DOUBLE_EQ(w.profile->TrainingEnd(), w.f.prices.Bar(11).Time);
        }
      }
      // An empty name stands for closing the window without a button.
      if (*c.button) Click(&d, c.button);
      else d.reject();
    });
    const bool ok = ShowLBCDialog(nullptr, w.f.prices, *w.profile, w.Links().TimeToText);
    EXPECT_EQ(ok, std::string(c.button) == "BitBtn1") << c.button;
    EXPECT_DOUBLE_EQ(w.profile->TrainingEnd(), c.moved ? w.f.prices.Bar(w.f.prices.Count()).Time : before) << c.button;
    EXPECT_EQ(log.Count(foundation::MsgChartChanged, foundation::LearningIntervalMoved), c.messages) << c.button;
  }
}

TEST_F(NNDialogs, TheBrowserDeletesANetOnlyAfterYesAndShowsItsPage) {
  const std::string folder = foundation::ProgramFolder(foundation::NeuralNetFolder);
  NNWorkspace ws(*w.f.model, w.random);
  // The order matters: the output is placed on the time axis, and the criteria are reset once the
  // output is there. The net is saved after both.
  ws.BuildTimeAxis(w.profile->TrainingEnd(), {});
  OutputEventDefinition d;
  d.FullName = "Up";
  SetSingleOutput(d, w.f.prices, ws.TimeAxis, 255, ws.Outputs);
  ASSERT_TRUE(ws.ResetCriteria(w.PlantedCriteria(), {w.f.eventOptions, w.orbFigure}, models_test::TestGlyphs()).ok());
  // The @ ends a name in this list, so "Up@" is one output and the browser shows the single entry
  // "Up".
  ws.Net->Header.OutputNames = "Up@";
  ws.Net->Header.OptInterval = 300;
  ASSERT_TRUE(ws.SaveNetFiles(folder + "alpha").ok());
  // Same net with a far longer interval: 400 days are well below 0.66 x 1000000, so the browser
  // marks beta with N. Alpha needs 0.66 x 300 = 198 and gets Y.
  ws.Net->Header.OptInterval = 1e6;
  ASSERT_TRUE(ws.SaveNetFiles(folder + "beta").ok());
  // Only beta gets a description page, so the page's box has to be hidden for alpha and shown for
  // beta.
  testing_support::WriteHomeFile("QV_Neural_Net/Doc/beta.htm", "<html><body>About beta</body></html>");

  TWWQV_NN_Read r(400, {}, "");
  r.show();
  ASSERT_EQ(r.ShownNets().size(), 2u);
  QTableWidget* grid = Find<QTableWidget>(&r, "StringGrid1");
  EXPECT_EQ(grid->item(0, 0)->text(), "Y");  // 400 days reach 0.66 x 300
  EXPECT_EQ(grid->item(1, 0)->text(), "N");
  r.SelectRow(0);
  EXPECT_TRUE(Find<QGroupBox>(&r, "GroupBox4")->isHidden());
  r.SelectRow(1);
  EXPECT_FALSE(Find<QGroupBox>(&r, "GroupBox4")->isHidden());
  ASSERT_EQ(Find<QListWidget>(&r, "ListBox1")->count(), 1);
  EXPECT_EQ(Find<QListWidget>(&r, "ListBox1")->item(0)->text(), "Up");

  // The word has to match exactly and OK has to be pressed. A cancelled "YES" and a confirmed
  // "yess" leave both nets; a confirmed "yes" deletes alpha, the net in row 0.
  struct Case {
    const char* typed;
    bool ok;
    size_t left;
  } cases[] = {{"YES", false, 2}, {"yess", true, 2}, {"yes", true, 1}};
  for (const Case& c : cases) {
    r.SelectRow(0);
    // Called directly so that the buttons follow the new selection before one of them is clicked.
    r.Timer1Timer();
    AnswerModal<strategies::TWWAsk_Yes>([&](strategies::TWWAsk_Yes& a) {
      QTest::keyClicks(Find<QLineEdit>(&a, "Edit1"), c.typed);
      Click(&a, c.ok ? "BitBtn1" : "BitBtn2");
    });
    Click(&r, "SpeedButton1");
    EXPECT_EQ(r.AllNets().size(), c.left) << c.typed;
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "alpha.nn1")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "alpha.nn3")));
  // After the deletion beta has moved up to row 0. Its value is the full path including the .nn1
  // extension.
  r.SelectRow(0);
  Click(&r, "BitBtn2");
  EXPECT_EQ(r.Value().File, folder + "beta.nn1");
}

TEST(NNResultsPanel, ItsButtonWithoutAnOwnerOnlyTogglesAndTrackLinesGoOnReset) {
  TQV_NN_InfoWindow panel;
  panel.show();
  // No window owns this panel, so the button merely changes its own checked state; the panel must
  // stay visible.
  Click(panel.SpeedButton9());
  EXPECT_TRUE(panel.SpeedButton9()->isChecked());
  EXPECT_FALSE(panel.isHidden());
  // "Correlations Info" shows and hides the grid.
  Click(panel.SpeedButton1());
  EXPECT_FALSE(panel.GroupBox1()->isHidden());
  Click(panel.SpeedButton1());
  EXPECT_TRUE(panel.GroupBox1()->isHidden());

  NNPaintBox* box = panel.PaintBox2();
  // A fixed size makes sure that column 40, where the line is drawn and counted, lies inside the
  // box.
  box->resize(100, 50);
  box->MoveTrackLine(40);
  EXPECT_EQ(panel.ForecastTrackX, 40);
  // Counts the pixels of column 40 that are not white, so it sees a line whatever its colour. An
  // empty box gives 0.
  auto marked = [box] {
    const QImage image = box->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += image.pixel(40, y) != qRgb(255, 255, 255);
    return n;
  };
  EXPECT_GT(marked(), 10);
  // Clears both tracks, the diagram's too, although the line was moved in the forecast box alone.
  panel.ResetPanelTrackLines();
  EXPECT_EQ(panel.DiagramTrackX, foundation::NoTrackLine);
  EXPECT_EQ(panel.ForecastTrackX, foundation::NoTrackLine);
  // The box has to be drawn anew before it is grabbed again, or the image could still contain the
  // old line.
  box->Invalidate();
  EXPECT_EQ(marked(), 0);
}

}  // namespace
