#include "mainwin/windows/add_indicator_window.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "mainwin/windows/main_form.h"
#include "platform/window_messages.h"
#include "prices/bar_quantities.h"
#include "prices/price_settings.h"
#include "prices/prices_test_support.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

namespace {

// Stands in for the main window: answers the preview requests and counts the notices.
struct Chart : platform::MessageTarget {
  Chart(prices::TTime_Set& S, prices::IndicatorChoices& C) : series(S), choices(C) {}
  void OnMessage(int msg, int, intptr_t) override {
    if (msg == foundation::MsgAddIndexPreview) {
      ++previews;
      mainwin::AnswerAddIndexPreview(series, choices);
    }
    if (msg == foundation::MsgChartChanged) ++chart_changes;
  }
  prices::TTime_Set& series;
  prices::IndicatorChoices& choices;
  int previews = 0;
  int chart_changes = 0;
};

struct AddIndicatorWindow : testing::Test {
  AddIndicatorWindow() { prices_test::Fill(series, prices_test::WorkedBars()); }
  // Runs the command; Act works on the window and closes it.
  void Run(std::function<void(mainwin::TSS_AddIndex&)> Act) {
    AnswerModal<mainwin::TSS_AddIndex>(std::move(Act));
    mainwin::AddIndicator(nullptr, series, choices, {}, [this] { ++repaints; });
  }
  int NamedIndexColumns() const {
    int n = 0;
    for (int c = 7; c < prices::NumValueColumns; ++c)
      n += !series.PriceColumnTable[static_cast<size_t>(c)].ColumnName.empty();
    return n;
  }
  const std::string& Name(int c) const {
    return series.PriceColumnTable[static_cast<size_t>(c)].ColumnName;
  }

  prices::PriceRecords records;
  prices::TTime_Set series{foundation::OneDay, records.Environment()};
  prices::IndicatorChoices choices;
  Chart chart{series, choices};
  int repaints = 0;
};

TEST_F(AddIndicatorWindow, PreviewFollowsTheEntryAndOnlyTheKindsWithoutParameters) {
  Run([this](mainwin::TSS_AddIndex& w) {
    auto* kinds = Find<QListWidget>(&w, "ListBox1");
    auto* preview = Find<QCheckBox>(&w, "CheckBox1");
    EXPECT_EQ(kinds->count(), 12);
    EXPECT_EQ(kinds->item(11)->text(), "More ...");
    EXPECT_EQ(kinds->currentRow(), 2);
    EXPECT_EQ(Find<QListWidget>(&w, "ListBox2")->count(), 81);
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_TRUE(Find<QWidget>(&w, "ColorGrid1")->isHidden());

    kinds->setCurrentRow(3);  // MACD: shown at once
    EXPECT_EQ(w.PreviewColumn(), 7);
    EXPECT_EQ(Name(7), "MACD Histogram (12,26,9)");
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_FALSE(Find<QWidget>(&w, "ColorGrid1")->isHidden());
    EXPECT_FALSE(Find<QSpinBox>(&w, "SpinEdit1")->isHidden());

    Click(&w, "ColorGrid1Cell12");
    EXPECT_EQ(series.PriceColumnTable[7].ColumnColor, 0xFF0000);
    Find<QSpinBox>(&w, "SpinEdit1")->setValue(4);
    EXPECT_EQ(series.PriceColumnTable[7].ColumnWidth, 4);

    kinds->setCurrentRow(0);  // a moving average needs its dialog: no preview
    EXPECT_EQ(w.PreviewColumn(), -1);
    EXPECT_EQ(NamedIndexColumns(), 0);
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_TRUE(Find<QWidget>(&w, "ColorGrid1")->isHidden());
    EXPECT_TRUE(Find<QWidget>(&w, "Label1")->isHidden());
    Click(&w, "BitBtn2");
  });
  EXPECT_EQ(NamedIndexColumns(), 0);
  EXPECT_EQ(repaints, 0);
}

TEST_F(AddIndicatorWindow, OkAfterARemovedPreviewAddsTheIndicatorAndKeepsTheOthers) {
  series.PriceColumnTable[7].ColumnName = "Mine";
  Run([this](mainwin::TSS_AddIndex& w) {
    Find<QListWidget>(&w, "ListBox1")->setCurrentRow(7);  // RSI
    EXPECT_EQ(w.PreviewColumn(), 8);
    Click(&w, "CheckBox1");  // preview off: the column goes
    EXPECT_EQ(w.PreviewColumn(), -1);
    EXPECT_TRUE(Name(8).empty());
    Click(&w, "BitBtn1");
  });
  EXPECT_EQ(Name(7), "Mine");
  EXPECT_EQ(Name(8), "(RSI) Relative Strength Ind.");
  EXPECT_EQ(NamedIndexColumns(), 2);
  EXPECT_EQ(repaints, 1);
}

TEST_F(AddIndicatorWindow, MoreAddsTheChosenBarQuantityAndTheChoiceIsKept) {
  int quantity = -1;
  for (int q = 7; q < prices::NumBarQuantities; ++q)
    if (prices::BarQuantityNames[static_cast<size_t>(q)] == "% Close-Open") quantity = q;
  ASSERT_GT(quantity, 0);
  Run([&](mainwin::TSS_AddIndex& w) {
    auto* quantities = Find<QListWidget>(&w, "ListBox2");
    EXPECT_FALSE(quantities->isEnabled());
    Find<QListWidget>(&w, "ListBox1")->setCurrentRow(11);
    EXPECT_TRUE(quantities->isEnabled());
    EXPECT_EQ(Name(w.PreviewColumn()), prices::BarQuantityNames[7]);
    quantities->setCurrentRow(quantity - 7);  // the preview is replaced
    EXPECT_EQ(w.PreviewColumn(), 7);
    EXPECT_EQ(Name(7), "% Close-Open");
    EXPECT_EQ(NamedIndexColumns(), 1);
    Click(&w, "BitBtn1");
  });
  EXPECT_EQ(NamedIndexColumns(), 1);
  EXPECT_EQ(series.PriceColumnTable[7].ColumnDefinition, prices::QuantityDefinition(quantity));
  EXPECT_TRUE(series.VisibleColumns.Contains(7));

  // The next showing selects the same entries.
  const foundation::TSpecIniFile ini(foundation::ProgramFolder() + mainwin::AddIndexWinFile);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "ListBox1", -1), 11);
  Run([&](mainwin::TSS_AddIndex& w) {
    EXPECT_EQ(Find<QListWidget>(&w, "ListBox1")->currentRow(), 11);
    EXPECT_EQ(Find<QListWidget>(&w, "ListBox2")->currentRow(), quantity - 7);
    EXPECT_EQ(Name(w.PreviewColumn()), "% Close-Open");
    Click(&w, "BitBtn2");
  });
  EXPECT_EQ(NamedIndexColumns(), 1);
}

TEST_F(AddIndicatorWindow, AFullTableSaysSo) {
  for (int c = 7; c < prices::NumValueColumns; ++c)
    series.PriceColumnTable[static_cast<size_t>(c)].ColumnName = "Taken";
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  Run([](mainwin::TSS_AddIndex& w) {
    Find<QListWidget>(&w, "ListBox1")->setCurrentRow(5);
    EXPECT_EQ(w.PreviewColumn(), -1);
    Click(&w, "BitBtn1");
  });
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], mainwin::TooManyIndexesMessage);
}

}  // namespace
