/*
 * Drives adding an indicator column to a price series through the dialogs a user would see, then
 * checks the column that results. A test queues an answer for the coming dialog, calls
 * AddIndexInteractive, and inspects the chosen column's name, definition, scale group and values.
 * The values are compared with a separate CalcIndex run on the stored definition, so stored
 * numbers and definition must agree. Choices accepted in one dialog pass to the next through the
 * shared IndicatorChoices. The last test leaves the series out and takes the relative oscillator's
 * dialog through a save and a reload of its parameters.
 */
#include "prices/windows/add_indicator.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/windows/edit_mask.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "prices/filtered_wave.h"
#include "prices/price_series.h"
#include "prices/windows/indicator_dialogs.h"
#include "prices/windows/number_input.h"
#include "prices/work_column.h"
#include "prices_test_support.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

namespace {

// GoogleTest builds a new fixture for each test, so columns and remembered choices never carry
// over from one test to another. Within a test they do: successive adds fill columns 7, 8, 9 and
// so on, since the slots below 7 are already in use.
struct AddIndicator : testing::Test {
  AddIndicator() { prices_test::Fill(series, prices_test::WorkedBars()); }

  // Adds choice Choice, answering its dialog of class Dialog with Act (which presses OK or
  // Cancel).
  template <class Dialog>
  int32_t Add(int Choice, std::function<void(Dialog&)> Act) {
    // The answer has to be queued first, because the next call does not return until its modal
    // dialog is closed.
    AnswerModal<Dialog>(std::move(Act));
    return prices::AddIndexInteractive(series, Choice, remembered, nullptr);
  }
  const prices::PriceColumnEntry& Column(int c) const {
    return series.PriceColumnTable[static_cast<size_t>(c)];
  }
  // Column c holds what CalcIndex computes for its definition.
  void ExpectValuesOfItsDefinition(int c, bool AnyPresent = true) {
    // Bars and this array are both indexed from 1 to Count().
    prices::TTempArray expected(series.Count());
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its own
    // checks.
    ASSERT_EQ(series.CalcIndex(Column(c).ColumnDefinition, &expected), 1);
    int present = 0;
    for (int32_t i = 1; i <= series.Count(); ++i) {
      // EXPECT_DOUBLE_EQ never matches NaN, so bars without a value agree only because the missing
      // marker compares equal to itself.
      EXPECT_DOUBLE_EQ(series.Bar(i).Values[static_cast<size_t>(c)], expected[i]) << i;
      present += !foundation::IsMissing(expected[i]);
    }
    // Without this, a column made up entirely of missing values would match and prove nothing.
    // Callers pass false where such a column is the right result.
    if (AnyPresent) {
      EXPECT_GT(present, 0);
    }
  }

  // Must stay declared before series, whose initializer takes its environment from here; members
  // are built in declaration order and destroyed in reverse.
  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  prices::IndicatorChoices remembered;
};

TEST_F(AddIndicator, AMovingAverageTakesTheFirstFreeColumnAndIsRemembered) {
  // A name is enough to mark a column as used, so the search passes over 7 and returns 8.
  series.PriceColumnTable[7].ColumnName = "Taken";
  const int32_t c = Add<prices::TII_I1>(0, [](prices::TII_I1& d) {
    EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), "Moving Average");
    EXPECT_EQ(Find<QLabel>(&d, "Label1")->text(), "Окно");
    auto* window = Find<foundation::TLongEditMask>(&d, "LongEditMask1");
    EXPECT_EQ(window->GetValue(), 10);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(), "Exponent");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "Close");
    window->SetValue(20);
    Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(0);
    Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(1);
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(c, 8);
  EXPECT_EQ(Column(8).ColumnName, "Moving Average(W=20,High)");
  EXPECT_EQ(Column(8).ColumnScaleGroup, prices::PriceScaleGroup);
  EXPECT_EQ(Column(8).ColumnDefinition.Kind, prices::IndexKindMovingAverage);
  EXPECT_TRUE(series.VisibleColumns.Contains(8));
  ExpectValuesOfItsDefinition(8);
  EXPECT_EQ(remembered.MaWindow, 20);
  // The dialog opened on Exponent, which is method 1; index 0 is Simple, so this shows the new
  // selection was stored and not the starting one.
  EXPECT_EQ(remembered.Method, 0);
  EXPECT_EQ(remembered.Field, 1);

  // The oscillator starts from the remembered method and field.
  const int32_t osc = Add<prices::TII_I1>(1, [](prices::TII_I1& d) {
    EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), "Oscillator=Price-Moving Average");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(), "Simple");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "High");
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(osc, 9);
  // The window of 20 was not entered in this dialog. It comes from MaWindow, remembered when the
  // moving average was accepted, so the two kinds share their last window as well.
  EXPECT_EQ(Column(9).ColumnName, "Price Oscillator(W=20,High)");
  EXPECT_EQ(Column(9).ColumnScaleGroup, 0);
  ExpectValuesOfItsDefinition(9);
}

TEST_F(AddIndicator, AnOscillatorTakesTheSharedMethodAndFieldIntoItsOwnGroup) {
  remembered.Method = 2;
  // The column has no name yet, so it still counts as free although its definition already holds a
  // value.
  series.PriceColumnTable[7].ColumnDefinition.MaWindow = 33;  // another group of the slot
  const int32_t c = Add<prices::TII_I1>(1, [](prices::TII_I1& d) {
    EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), "Oscillator=Price-Moving Average");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(), "Symmetric");
    Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(7);
    Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(prices::ColLow);
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(c, 7);
  const prices::IndexDefinition& d = Column(7).ColumnDefinition;
  EXPECT_EQ(d.Kind, prices::IndexKindOscillator);
  EXPECT_EQ(d.OscWindow, 7);
  EXPECT_EQ(d.OscMethod, 2);
  EXPECT_EQ(d.OscField, prices::ColLow);
  // The definition keeps separate fields for the moving average and the oscillator. Accepting the
  // oscillator writes the Osc fields and leaves the rest of the slot's definition as it was, so 33
  // survives.
  EXPECT_EQ(d.MaWindow, 33);
  EXPECT_EQ(Column(7).ColumnName, "Price Oscillator(W=7,Low)");
  EXPECT_EQ(Column(7).ColumnScaleGroup, 0);
  ExpectValuesOfItsDefinition(7);
  // The remembered choices, unlike the column definition, have one window for both kinds, so the
  // oscillator's 7 lands in MaWindow.
  EXPECT_EQ(remembered.MaWindow, 7);
  EXPECT_EQ(remembered.Field, prices::ColLow);
}

TEST_F(AddIndicator, CancelLeavesTheColumnFreeAndEmpty) {
  {
    // Bars are written through an Editor, and the inner block ends its life before the dialog
    // runs. The value 5 plants old data in the free column so that the clearing can be seen.
    prices::TTime_Set::Editor edit(series);
    for (int32_t i = 1; i <= edit.Count(); ++i) edit.Bar(i).Values[7] = 5;
  }
  const int32_t c = Add<prices::TII_I1>(0, [](prices::TII_I1& d) { Click(&d, "BitBtn2"); });
  // Cancel still returns the column number, not -1. A caller learns that nothing was added from
  // the empty name, not from the result.
  EXPECT_EQ(c, 7);
  EXPECT_TRUE(Column(7).ColumnName.empty());
  EXPECT_FALSE(series.VisibleColumns.Contains(7));
  for (int32_t i = 1; i <= series.Count(); ++i)
    EXPECT_TRUE(foundation::IsMissing(series.Bar(i).Values[7]));
  EXPECT_EQ(remembered.MaWindow, 10);
}

TEST_F(AddIndicator, AFullTableAsksNothingAndChangesNothing) {
  // Naming each column from 7 upward leaves no free slot, so the call returns -1 before it touches
  // a column.
  for (int c = 7; c < prices::NumValueColumns; ++c)
    series.PriceColumnTable[static_cast<size_t>(c)].ColumnName = "Taken " + std::to_string(c);
  const double before = series.Bar(1).Values[7];
  EXPECT_EQ(prices::AddIndexInteractive(series, 3, remembered, nullptr), -1);
  EXPECT_EQ(Column(7).ColumnName, "Taken 7");
  EXPECT_EQ(series.Bar(1).Values[7], before);
}

TEST_F(AddIndicator, KindsWithoutADialogAndTheQuantityEntry) {
  struct Case {
    int choice;
    int32_t kind;
    uint8_t group;
  };
  // These choices add their column at once, with no dialog answer queued. The menu choice and the
  // index kind are separate numberings, which is why each case lists both.
  for (const Case k : {Case{3, prices::IndexKindMacd, 0}, Case{5, prices::IndexKindIntradayChange, 0},
                       Case{7, prices::IndexKindRsi, prices::FixedScaleGroup}}) {
    SCOPED_TRACE(k.choice);
    const int32_t c = prices::AddIndexInteractive(series, k.choice, remembered, nullptr);
    ASSERT_GT(c, 6);
    EXPECT_EQ(Column(c).ColumnName, prices::ColumnKindNames[static_cast<size_t>(k.kind)]);
    EXPECT_EQ(Column(c).ColumnDefinition.Kind, k.kind);
    EXPECT_EQ(Column(c).ColumnScaleGroup, k.group);
    // Daily bars have no intraday change.
    ExpectValuesOfItsDefinition(c, k.kind != prices::IndexKindIntradayChange);
  }
  // "More ...": the column stays free for the caller, which makes it a bar quantity.
  const int32_t more = prices::AddIndexInteractive(series, 11, remembered, nullptr);
  // The three adds above took columns 7, 8 and 9, so the next free one is 10.
  EXPECT_EQ(more, 10);
  EXPECT_TRUE(Column(10).ColumnName.empty());
  prices::SetColumnToQuantity(series, more, 8);
  EXPECT_EQ(Column(10).ColumnDefinition, prices::QuantityDefinition(8));
  EXPECT_TRUE(series.VisibleColumns.Contains(10));
  ExpectValuesOfItsDefinition(10);
}

TEST_F(AddIndicator, TurningPointsTakeTheFilteredWavesDefinitionWhateverItAnswered) {
  // The line shares the price scale; ramps and zones have their own.
  struct Case {
    int32_t sub;
    uint8_t group;
  };
  // The line's expected group is read from the close column instead of being written as a number,
  // so it follows whatever group the prices use.
  for (const Case k : {Case{0, Column(prices::ColClose).ColumnScaleGroup}, Case{1, 0}, Case{4, 0}}) {
    SCOPED_TRACE(k.sub);
    prices::IndexDefinition zz = prices::InitialZigzagDefinition();
    zz.Kind = -1;  // what the window left in the kind does not count
    zz.ZzSubKind = k.sub;
    zz.ZzCriticalChange = 2;
    int asked = 0;
    // The last argument supplies the wave definition in place of a dialog. The counter starts
    // again at 0 in each round, so the check for 1 catches both a skipped and a repeated request.
    const int32_t c = prices::AddIndexInteractive(series, 4, remembered, nullptr, [&] {
      ++asked;
      return zz;
    });
    EXPECT_EQ(asked, 1);
    ASSERT_GT(c, 6);
    EXPECT_EQ(Column(c).ColumnName, prices::ColumnKindNames[prices::IndexKindTurningPoints]);
    EXPECT_EQ(Column(c).ColumnDefinition.Kind, prices::IndexKindTurningPoints);
    EXPECT_EQ(Column(c).ColumnDefinition.ZzCriticalChange, 2);
    EXPECT_EQ(Column(c).ColumnDefinition.ZzSubKind, k.sub);
    EXPECT_EQ(Column(c).ColumnScaleGroup, k.group);
    ExpectValuesOfItsDefinition(c);
  }
}

TEST_F(AddIndicator, ARelativeOscillatorWithoutNormalisationIsTheDifferenceOfItsAverages) {
  const int32_t c = Add<prices::TII_I1_Relative>(2, [](prices::TII_I1_Relative& d) {
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->count(), 7);
    Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(3);
    Find<foundation::TLongEditMask>(&d, "LongEditMask2")->SetValue(8);
    // A third window of 0 turns normalisation off, which leaves the plain difference of the
    // averages over 3 and 8 bars that is rebuilt below.
    Find<foundation::TLongEditMask>(&d, "LongEditMask3")->SetValue(0);
    Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(3);
    Find<QSpinBox>(&d, "SpinEdit1")->setValue(4);
    Click(&d, "ColorGrid1Cell9");
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(c, 7);
  EXPECT_EQ(Column(7).ColumnName, "Relative Price Oscillator(3,8,0,Close)");
  EXPECT_EQ(Column(7).ColumnColor, 0x0000FF);
  EXPECT_EQ(Column(7).ColumnWidth, 4);
  ExpectValuesOfItsDefinition(7);
  // The two exponential averages of the close, subtracted.
  prices::IndexDefinition ma;
  ma.Kind = prices::IndexKindMovingAverage;
  // Method 1 is Exponent. The dialog's method box was left alone, so this has to match the method
  // it opens with.
  ma.MaMethod = 1;
  ma.MaField = prices::ColClose;
  ma.MaWindow = 3;
  prices::TTempArray ma1(series.Count()), ma2(series.Count());
  ASSERT_EQ(series.CalcIndex(ma, &ma1), 1);
  ma.MaWindow = 8;
  ASSERT_EQ(series.CalcIndex(ma, &ma2), 1);
  // The difference exists only where both averages do, so bars lacking either one are left out.
  // The tolerance allows for rounding between the two ways of computing it.
  for (int32_t i = 1; i <= series.Count(); ++i)
    if (!foundation::IsMissing(ma1[i]) && !foundation::IsMissing(ma2[i])) {
      EXPECT_NEAR(series.Bar(i).Values[7], ma1[i] - ma2[i], 1e-9) << i;
    }
  EXPECT_EQ(remembered.RpoWindow1, 3);
  EXPECT_EQ(remembered.RpoWindow3, 0);
}

TEST_F(AddIndicator, AdxAndHurstAskOnlyTheirWindow) {
  struct Case {
    int choice;
    int32_t shown;
    const char* name;
    uint8_t group;
  };
  for (const Case k : {Case{9, 14, " (14)", prices::FixedScaleGroup},
                       Case{10, 28, "Hurst (28)", 0}}) {
    SCOPED_TRACE(k.choice);
    // The case is captured by value, so the stored callback does not depend on the loop variable.
    const int32_t c = Add<prices::TII_I1>(k.choice, [k](prices::TII_I1& d) {
      EXPECT_EQ(Find<foundation::TLongEditMask>(&d, "LongEditMask1")->GetValue(), k.shown);
      EXPECT_TRUE(Find<QComboBox>(&d, "ComboBox1")->isHidden());
      EXPECT_TRUE(Find<QComboBox>(&d, "ComboBox2")->isHidden());
      EXPECT_TRUE(Find<QLabel>(&d, "Label2")->isHidden());
      Click(&d, "BitBtn1");
    });
    ASSERT_GT(c, 6);
    // For these two choices the kind index is the choice plus one: choice 9 takes the name of kind
    // 10 and adds " (14)", its window.
    EXPECT_EQ(Column(c).ColumnName,
              std::string(prices::ColumnKindNames[static_cast<size_t>(k.choice + 1)]) + k.name);
    EXPECT_EQ(Column(c).ColumnScaleGroup, k.group);
    ExpectValuesOfItsDefinition(c);
  }
  EXPECT_EQ(remembered.Method, 1);  // hidden values are not remembered
}

TEST_F(AddIndicator, VolatilityKeepsTheExactAlphaOfItsPeriod) {
  const int32_t c = Add<prices::TII_I4>(6, [](prices::TII_I4& d) {
    auto* period = Find<prices::NumberInput>(&d, "NumInp2");
    EXPECT_EQ(period->text(), "15.00");
    period->clear();
    // Typing a period updates the alpha box as alpha = 2 / (period + 1): 19 gives 2 / 20 = 0.10,
    // and 15 gives 2 / 16 = 0.125, shown as 0.13.
    QTest::keyClicks(period, "19");
    EXPECT_EQ(Find<prices::NumberInput>(&d, "NumInp1")->text(), "0.10");
    period->clear();
    QTest::keyClicks(period, "15");
    EXPECT_EQ(Find<prices::NumberInput>(&d, "NumInp1")->text(), "0.13");
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(c, 7);
  // The definition must hold the unrounded alpha. Reading the displayed 0.13 back would give a
  // period of 2 / 0.13 - 1, about 14.38, instead of 15. Only the column name uses the rounded
  // text.
  EXPECT_EQ(Column(7).ColumnDefinition.VolAlpha, 0.125);
  EXPECT_EQ(Column(7).ColumnDefinition.VolSource, 1);
  EXPECT_EQ(Column(7).ColumnName, "(VX) Volatility(relative,a=0.13)");
  ExpectValuesOfItsDefinition(7);
  // The period the computation takes is 2 / alpha - 1 = 15.
  prices::IndexDefinition fifteen = Column(7).ColumnDefinition;
  fifteen.VolAlpha = 2.0 / 16;
  EXPECT_TRUE(prices::IndexDefinitionsEqual(fifteen, Column(7).ColumnDefinition));
}

TEST_F(AddIndicator, BigChangesTakeModeAndMinimum) {
  const int32_t c = Add<prices::TII_I5>(8, [](prices::TII_I5& d) {
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(), "% Changes");
    EXPECT_EQ(Find<QLabel>(&d, "Label2")->text(), "%");
    // Changing the mode switches the unit label at once, from percent to points, so the minimum
    // entered next is 0.75 points.
    Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(Find<QLabel>(&d, "Label2")->text(), "points");
    Find<prices::NumberInput>(&d, "NumInp1")->SetValue(0.75);
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(c, 7);
  EXPECT_EQ(Column(7).ColumnDefinition.BigMode, 0);
  EXPECT_EQ(Column(7).ColumnDefinition.BigMinChange, 0.75);
  EXPECT_EQ(Column(7).ColumnName, "Big Changes");
  ExpectValuesOfItsDefinition(7);
}

TEST(RelativeOscillatorDialog, AParameterFileRestoresEverythingButTheColour) {
  prices::RpoParams given;
  // The save prompt is answered with "mine" without an extension; the dialog adds ".rpo", and this
  // is the resulting path.
  const std::string file = foundation::ProgramFolder() + "mine.rpo";
  {
    // The inner block destroys the first dialog and its scripted prompts before the second pair is
    // created, so the values can't travel through a live window.
    prices::TII_I1_Relative d("RPO", given);
    Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(4);
    Find<foundation::TLongEditMask>(&d, "LongEditMask2")->SetValue(30);
    Find<foundation::TLongEditMask>(&d, "LongEditMask3")->SetValue(12);
    Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(2);
    Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(6);
    Find<QSpinBox>(&d, "SpinEdit1")->setValue(3);
    Click(&d, "ColorGrid1Cell9");
    testing_support::ScriptedPrompts prompts;
    prompts.Input(foundation::ProgramFolder() + "mine");
    d.SpeedButton2Click();
    // "Default" writes method, field and windows to RPO.ini.
    d.BitBtn3Click();
  }
  const foundation::TSpecIniFile rpo(foundation::ProgramFolder() + prices::RpoIniFile);
  // The fallback of -1 is not a value set above, so a key that was never written fails the check.
  EXPECT_EQ(rpo.ReadInteger("RPO", "N_I_0_Smooth_Method", -1), 2);
  EXPECT_EQ(rpo.ReadInteger("RPO", "N_I_0_Smooth_Field", -1), 6);
  EXPECT_EQ(rpo.ReadInteger("RPO", "N_I_0_Smooth_Win2_Relative", -1), 30);
  EXPECT_EQ(foundation::TSpecIniFile(file).ReadInteger("OPTIONS", "LongEditMask3", -1), 12);

  prices::TII_I1_Relative d("RPO", given);
  testing_support::ScriptedPrompts prompts;
  prompts.Input(file);
  d.SpeedButton1Click();
  const prices::RpoParams p = d.Value();
  EXPECT_EQ(p.Window1, 4);
  EXPECT_EQ(p.Window2, 30);
  EXPECT_EQ(p.Window3, 12);
  EXPECT_EQ(p.Method, 2);
  EXPECT_EQ(p.Field, 6);
  EXPECT_EQ(p.Width, 3);
  // Cell 9 was picked before saving, yet the reloaded dialog still reports the colour it was
  // constructed with.
  EXPECT_EQ(p.Colour, given.Colour);
}

}  // namespace
