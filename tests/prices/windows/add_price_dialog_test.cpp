// The add-records dialog driven through its controls: typing, deleting, appending a file after
// its recognition and saving, each checked on the series afterwards.

#include "prices/windows/add_price_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fstream>

#include "foundation/missing_value.h"
#include "foundation/time_scale.h"
#include "prices/index_definition.h"
#include "prices/record_adding.h"
#include "prices_test_support.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using foundation::OneDay;
using testing_support::Click;
using testing_support::Find;

constexpr double kZone = 0;

// Twenty daily bars from 1 March 2004, noon, in a series at zone 0; the model runs 30 days on.
struct AddDialogFixture : ::testing::Test {
  PriceRecords records;
  TTime_Set s{OneDay, records.Environment()};
  AddPriceContext context;
  QTemporaryDir folder;

  void SetUp() override {
    records.settings.PriceTimeZone = kZone;
    // These bars run through the weekends.
    records.trading.ProgramTradingCalendar.ExcludeWeekends = false;
    records.dates.AmPmClock = 1;  // the editor's date text then ends in " AM" or " PM"
    std::vector<prices_test::BarSpec> bars;
    for (int k = 0; k < 20; ++k)
      bars.push_back({foundation::DateToT(2004, 3, 1 + k, 12), 10.0 + k, 11.0 + k, 9.0 + k,
                      10.5 + k, 100});
    prices_test::Fill(s, bars);
    s.Loaded = 1;
    s.PriceColumnTable[7].ColumnName = "Index";  // an index column in use
    context.ModelStart = s.Bar(1).Time;
    context.ModelEnd = s.Bar(20).Time + 30 * OneDay;
    context.Folder = folder.path().toStdString();
  }
  void SetCell(TFF_Add& d, int Col, const QString& Text) {
    Find<QTableWidget>(&d, "StringGrid2")->item(0, Col)->setText(Text);
  }
  QString Cell(TFF_Add& d, int Col) {
    return Find<QTableWidget>(&d, "StringGrid2")->item(0, Col)->text();
  }
  void WriteFile(const char* Name, const std::vector<std::string>& Lines) {
    std::ofstream out(folder.filePath(Name).toStdString());
    for (const std::string& l : Lines) out << l << "\r\n";
  }
  // The Close range a series of the same bars gets: the ranges were recomputed after a change.
  double FreshCloseMax() {
    std::vector<prices_test::BarSpec> bars;
    for (int32_t i = 1; i <= s.Count(); ++i) {
      const TSingle_Time_Set& b = s.Bar(i);
      bars.push_back({b.Time, b.Open(), b.High(), b.Low(), b.Close(), b.Values[ColVolume],
                      b.Values[ColOpenInt]});
    }
    TTime_Set fresh(OneDay, records.Environment());
    prices_test::Fill(fresh, bars);
    return fresh.Max[ColClose];
  }
  bool IndexColumnsCleared() const { return s.PriceColumnTable[7].ColumnName.empty(); }
};

TEST_F(AddDialogFixture, TypesTheNextBarFromTheEditorAsShown) {
  TFF_Add d(s, context);
  d.show();
  EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "20  Records");
  EXPECT_EQ(Find<QTableWidget>(&d, "StringGrid1")->rowCount(), 15);
  // The editor offers the bar after the last one, in the 12-hour date text, with its prices.
  EXPECT_TRUE(Cell(d, 0).endsWith(" PM")) << Cell(d, 0).toStdString();
  EXPECT_EQ(Cell(d, 4).trimmed(), "29.5000");
  SetCell(d, 4, "30,25");
  Click(&d, "AddRecord");
  ASSERT_EQ(s.Count(), 21);
  EXPECT_NEAR(s.Bar(21).Time, foundation::DateToT(2004, 3, 21, 12), 1e-9);
  EXPECT_DOUBLE_EQ(s.Bar(21).Close(), 30.25);
  EXPECT_DOUBLE_EQ(s.Max[ColClose], FreshCloseMax());
  EXPECT_TRUE(IndexColumnsCleared());
  EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "21  Records");
  // The date moves on, the typed prices stay.
  EXPECT_TRUE(Cell(d, 0).startsWith("22.03.2004")) << Cell(d, 0).toStdString();
  EXPECT_EQ(Cell(d, 4), "30,25");
}

// With weekends excluded the editor proposes the next trading day: after a Friday the Monday,
// after the day before a holiday the day after it.
TEST_F(AddDialogFixture, ProposesTheNextTradingDay) {
  records.trading.ProgramTradingCalendar.ExcludeWeekends = true;
  records.trading.Holidays[2][23] = true;  // 24 March
  s.Delete(20);  // the last bar is now Friday, 19 March 2004
  TFF_Add d(s, context);
  d.show();
  EXPECT_TRUE(Cell(d, 0).startsWith("22.03.2004")) << Cell(d, 0).toStdString();
  Click(&d, "AddRecord");
  ASSERT_EQ(s.Count(), 20);
  EXPECT_NEAR(s.Bar(20).Time, foundation::DateToT(2004, 3, 22, 12), 1e-9);
  EXPECT_TRUE(Cell(d, 0).startsWith("23.03.2004")) << Cell(d, 0).toStdString();
  Click(&d, "AddRecord");
  EXPECT_TRUE(Cell(d, 0).startsWith("25.03.2004")) << Cell(d, 0).toStdString();
  EXPECT_NEAR(NextBarMoment(s, context.ModelStart), foundation::DateToT(2004, 3, 25, 12), 1e-9);

  // Nothing the calendar allows within a year: the next bar step as it is.
  records.trading.Holidays = {};
  for (auto& month : records.trading.Holidays) month.fill(true);
  EXPECT_NEAR(NextBarMoment(s, context.ModelStart), s.TimeMax + OneDay, 1e-9);
}

TEST_F(AddDialogFixture, RefusesBadEarlyAndLateRecordsWithTheirMessages) {
  struct Case {
    const char* Date;
    std::string Message;
  };
  const Case cases[] = {
      {"31.02.x  10:00", "Error in data string !"},
      {"10.03.2004  10:00", EarlierBarMessage},
      {"10.03.2004  10:00 AM", EarlierBarMessage},
      {"19.04.2004  12:00 PM", "You should expand time span (\"TMax\"-button) !"},
  };
  for (const Case& c : cases) {
    TFF_Add d(s, context);
    d.show();
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Ok);
    SetCell(d, 0, c.Date);
    Click(&d, "AddRecord");
    ASSERT_EQ(prompts.Messages().size(), 1u) << c.Date;
    EXPECT_EQ(prompts.Messages()[0], c.Message) << c.Date;
    EXPECT_EQ(s.Count(), 20) << c.Date;
    EXPECT_FALSE(IndexColumnsCleared()) << c.Date;  // nothing changed
  }
}

TEST_F(AddDialogFixture, DeletesTheSelectedBarAndRecomputes) {
  TFF_Add d(s, context);
  d.show();
  auto* grid = Find<QTableWidget>(&d, "StringGrid1");
  auto* remove = Find<QPushButton>(&d, "DeleteRecord");
  EXPECT_FALSE(remove->isEnabled());
  // The last row shows the last bar, the highest of the series.
  grid->selectRow(14);
  ASSERT_TRUE(remove->isEnabled());
  Click(remove);
  ASSERT_EQ(s.Count(), 19);
  EXPECT_DOUBLE_EQ(s.Bar(19).Close(), 28.5);
  EXPECT_DOUBLE_EQ(s.Max[ColClose], FreshCloseMax());
  EXPECT_DOUBLE_EQ(s.TimeMax, s.Bar(19).Time);
  EXPECT_TRUE(IndexColumnsCleared());
  // The first row of fifteen shows bar 5 now: deleting it takes that bar.
  grid->selectRow(0);
  Click(remove);
  ASSERT_EQ(s.Count(), 18);
  EXPECT_DOUBLE_EQ(s.Bar(5).Close(), 15.5);
  EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "18  Records");
}

TEST_F(AddDialogFixture, AppendsARecognisedFileInTimeOrder) {
  // Newest first, with a heading: recognised as DD.MM.YYYY, marked reversed, read backwards.
  WriteFile("later.txt", {"Date Open High Low Close Volume", "26.03.2004 40 41 39 40.5 700",
                          "25.03.2004 30 31 29 30.5 600", "24.03.2004 20 21 19 20.5 500",
                          "23.03.2004 10 11 9 10.5 400", "22.03.2004 5 6 4 5.5 300"});
  TFF_Add d(s, context);
  d.show();
  auto* files = Find<QListWidget>(&d, "FileListBox1");
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  EXPECT_EQ(Find<QLabel>(&d, "Panel3")->text(), "Содержание");
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentIndex(), 8);
  EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentIndex(), 0);
  EXPECT_EQ(Find<QLabel>(&d, "Label4")->text(), "Date Open High Low Close Volume");
  EXPECT_TRUE(Find<QComboBox>(&d, "ComboBox1")->currentText().startsWith("DD.MM.YYYY"));
  Click(&d, "AddFromFile");
  ASSERT_EQ(s.Count(), 25);
  for (int k = 21; k <= 25; ++k) EXPECT_LT(s.Bar(k - 1).Time, s.Bar(k).Time) << k;
  EXPECT_DOUBLE_EQ(s.Bar(21).Close(), 5.5);
  EXPECT_DOUBLE_EQ(s.Bar(25).Close(), 40.5);
  EXPECT_DOUBLE_EQ(s.Max[ColClose], FreshCloseMax());
  EXPECT_TRUE(IndexColumnsCleared());
  EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "25  Records");
}

TEST_F(AddDialogFixture, NamesTheDamagedLineOfAFileItCannotRead) {
  std::vector<std::string> lines = {"heading"};
  for (int k = 0; k < 20; ++k)
    lines.push_back((k == 3 ? std::string("xx") : std::to_string(10 + k)) + ".04.2004 1 2 1 1");
  WriteFile("damaged.asc", lines);
  TFF_Add d(s, context);
  d.show();
  Find<QListWidget>(&d, "FileListBox1")->setCurrentRow(0);
  EXPECT_EQ(Find<QLabel>(&d, "Panel3")->text(), "Неизвестный формат !");
  EXPECT_EQ(Find<QLabel>(&d, "Label4")->text(),
            "That is possible there is an error in the line number 5 !");
}

TEST_F(AddDialogFixture, SavesTheHistoryAsAnAscFileThatReadsBack) {
  s.Delete(20);
  s.Delete(19);
  TTime_Set::Editor(s).Bar(3).Values[ColClose] = 12.123456789;
  TFF_Add d(s, context);
  d.show();
  testing_support::ScriptedPrompts prompts;
  prompts.Input(folder.filePath("saved.txt").toStdString());
  Click(&d, "SaveToFile");
  const QString saved = folder.filePath("saved.ASC");
  ASSERT_TRUE(QFile::exists(saved));
  prices_test::ScriptedImportDialogs dialogs;
  TTime_Set back(OneDay, records.Environment());
  std::string bad;
  int32_t lines = 0;
  ASSERT_TRUE(back.LoadText(saved.toStdString(), 8, 0, 0, ColumnMap{1, 2, 3, 4, 5, 6, 7}, bad,
                            150, lines, nullptr, nullptr, false, false, 0, true, true, false)
                  .ok());
  ASSERT_EQ(back.Count(), 18);
  EXPECT_DOUBLE_EQ(back.Bar(3).Close(), 12.123456789);
  EXPECT_DOUBLE_EQ(back.Bar(18).Values[ColVolume], 100);
}

}  // namespace
