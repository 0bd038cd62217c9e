// Loading, appending and saving price text files: whole small files in the supported layouts,
// the place and bad-line dialogs (scripted), and the result codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "astro/time_axis.h"
#include "foundation/chart_accessors.h"
#include "foundation/chart_record.h"
#include "prices/index_definition.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"
#include "prices_test_support.h"
#include "support/test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using prices_test::Moment;
using testing_support::TestDataPath;
using testing_support::WriteHomeFile;

constexpr ColumnMap kOhlcv = {1, 2, 3, 4, 5, 0, 0};
constexpr double kDay = foundation::OneDay;

class PriceImport : public testing::Test {
 protected:
  // The code of the load's outcome; its message in message.
  int Load(const std::string& file, int date, int time, bool reverse = false,
           bool exclude = false, bool ignoreCancel = false, bool tradeDays = false,
           const ColumnMap& map = kOhlcv) {
    const foundation::Outcome r = s.LoadText(file, date, time, 0, map, bad, 150, lines, nullptr,
                                             nullptr, exclude, reverse, 0, ignoreCancel, false,
                                             tradeDays);
    message = r.message();
    return r.code();
  }
  int Append(const std::string& file, int date, int time, bool exclude = false,
             double maxTime = 1e11) {
    const foundation::Outcome r = s.AppendText(file, date, time, 0, kOhlcv, bad, 150, lines,
                                               nullptr, nullptr, exclude, false, 0, false,
                                               maxTime, false);
    message = r.message();
    return r.code();
  }
  void ExpectAscending() {
    for (int i = 2; i <= s.Count(); ++i) EXPECT_LT(s.Bar(i - 1).Time, s.Bar(i).Time) << i;
  }

  prices_test::ScriptedImportDialogs dialogs;
  prices::PriceRecords state;
  TTime_Set s{kDay, state.Environment()};
  std::string bad, message;
  int32_t lines = 0;
};

TEST_F(PriceImport, DailyFileWithHeadingAndTruncatedLastLine) {
  const std::string file = TestDataPath("prices/daily.txt");
  ASSERT_EQ(Load(file, 5, 0), LoadOk);
  EXPECT_EQ(dialogs.PlaceAsked, 1);
  EXPECT_TRUE(dialogs.LastTradingStartEnabled);
  EXPECT_TRUE(dialogs.BadLines.empty());
  ASSERT_EQ(s.Count(), 4);
  EXPECT_EQ(lines, 6);  // the heading and the cut line are counted, the empty line is not
  EXPECT_EQ(bad, "12/3");
  EXPECT_EQ(s.Loaded, 1);
  EXPECT_EQ(s.FilePath, file);
  EXPECT_EQ(s.FileName, "daily.txt");
  EXPECT_EQ(s.CloseOnly, 0);
  EXPECT_DOUBLE_EQ(s.Bar(1).Time, Moment(1999, 12, 27, 9.5, -5));
  EXPECT_DOUBLE_EQ(s.Bar(4).Time, Moment(1999, 12, 30, 9.5, -5));
  EXPECT_EQ(s.Bar(2).High(), 11.5);
  EXPECT_EQ(s.Bar(4).Volume(), 2000);
  EXPECT_EQ(s.Bar(4).OpenInt(), MissingValue);
  EXPECT_DOUBLE_EQ(s.TimeMax, s.Bar(4).Time);
  EXPECT_FLOAT_EQ(s.Bar(2).Slot(23), 0.5f * 10.75f + 0.5f * 11.25f);  // statistics computed
}

TEST_F(PriceImport, ThePlaceDialogSetsZoneStartAndEventChart) {
  PricePlace place;
  place.TradingStart = 10.25;
  place.Zone = 2;
  place.Latitude = 40.5;
  place.Longitude = -74.25;
  place.PlaceName = "New York";
  dialogs.NewPlace = place;
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  EXPECT_EQ(state.settings.TradingStart, 10.25);
  EXPECT_EQ(state.settings.PriceTimeZone, 2);
  EXPECT_DOUBLE_EQ(s.Bar(1).Time, Moment(1999, 12, 27, 10.25, 2));
  const foundation::ChartRecord& chart = state.event_chart;
  EXPECT_NEAR(chart.Latitude, 40.30, 1e-9);  // packed D.MMSS
  EXPECT_NEAR(chart.Longitude, -74.15, 1e-9);
  EXPECT_NEAR(chart.Zone, 2.0, 1e-9);
  EXPECT_EQ(chart.Place, "New York");
}

TEST_F(PriceImport, TradingStartIsAskedOnlyWithoutTimes) {
  ASSERT_EQ(Load(TestDataPath("prices/intraday_ampm.txt"), 5, 4), LoadOk);
  EXPECT_FALSE(dialogs.LastTradingStartEnabled);
}

TEST_F(PriceImport, FailedStartsKeepTheLoadedHistory) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  // A missing file, or a folder, is found before anything is cleared or asked.
  EXPECT_EQ(Load(TestDataPath("prices/missing.txt"), 5, 0), LoadFileMissing);
  EXPECT_EQ(Load(TestDataPath("prices"), 5, 0), LoadFileMissing);
  EXPECT_EQ(Load(TestDataPath("prices/missing.txt"), 5, 0, true), LoadFileMissing);
  EXPECT_EQ(dialogs.PlaceAsked, 1);
  // A cancelled place dialog.
  dialogs.AcceptPlace = false;
  EXPECT_EQ(Load(TestDataPath("prices/newest_first.txt"), 8, 0), LoadPlaceCancelled);
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Loaded, 1);
  EXPECT_EQ(s.FileName, "daily.txt");
  // A script's load goes on with the values shown.
  EXPECT_EQ(Load(TestDataPath("prices/newest_first.txt"), 8, 0, false, false, true), LoadOk);
  EXPECT_EQ(s.FileName, "newest_first.txt");
}

TEST_F(PriceImport, CommentsAreNotLinesAndBadLinesAsk) {
  dialogs.Answers = {BadLineIgnore, BadLineIgnore};
  ASSERT_EQ(Load(TestDataPath("prices/bad_lines.txt"), 5, 0), LoadOk);
  ASSERT_EQ(dialogs.BadLines.size(), 2u);
  EXPECT_EQ(dialogs.BadLines[0].Number, 4);
  EXPECT_EQ(dialogs.BadLines[0].Line, "12/3l/1999 10.8 11 10 10.9");
  EXPECT_EQ(dialogs.BadLines[1].Number, 6);
  EXPECT_EQ(s.Count(), 5);
  EXPECT_EQ(lines, 8);
}

TEST_F(PriceImport, IgnoreAllAsksOnce) {
  dialogs.Answers = {BadLineIgnoreAll};
  ASSERT_EQ(Load(TestDataPath("prices/bad_lines.txt"), 5, 0), LoadOk);
  EXPECT_EQ(dialogs.BadLines.size(), 1u);
  EXPECT_EQ(s.Count(), 5);
}

// What a failed or stopped load must leave as it was: the bars, the paths, the index columns.
struct SeriesPicture {
  explicit SeriesPicture(const TTime_Set& s)
      : count(s.Count()), loaded(s.Loaded), path(s.FilePath), name(s.FileName),
        timeMax(s.TimeMax), column7(s.PriceColumnTable[7].ColumnName) {
    for (int i = 1; i <= s.Count(); ++i) {
      times.push_back(s.Bar(i).Time);
      closes.push_back(s.Bar(i).Close());
      column7Values.push_back(s.Bar(i).Values[7]);
      averages.push_back(s.Bar(i).Slot(23));
    }
  }
  bool operator==(const SeriesPicture&) const = default;
  int32_t count;
  uint8_t loaded;
  std::string path, name;
  double timeMax;
  std::string column7;
  std::vector<double> times, closes, column7Values;
  std::vector<float> averages;  // a bar statistic
};

TEST_F(PriceImport, ExitKeepsTheLoadedHistory) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  IndexDefinition ma;
  ma.Kind = IndexKindMovingAverage;
  ma.MaWindow = 2;
  ma.MaField = ColClose;
  ASSERT_EQ(s.CalcIndex(ma, nullptr), 7);
  const SeriesPicture before(s);
  dialogs.Answers = {BadLineExit};
  EXPECT_EQ(Load(TestDataPath("prices/bad_lines.txt"), 5, 0), LoadBadLine);
  EXPECT_TRUE(message.empty());  // the user's own choice is not reported
  EXPECT_EQ(SeriesPicture(s), before);
}

TEST_F(PriceImport, ALoadWithoutBarsFailsAndKeepsTheHistory) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const SeriesPicture before(s);
  const std::string empty = WriteHomeFile("empty.txt", "");
  EXPECT_EQ(Load(empty, 5, 0), LoadNoBars);
  EXPECT_EQ(message, "Файл " + empty + " не содержит ни одной записи");
  EXPECT_EQ(SeriesPicture(s), before);
  // Every line passed over: a heading, then bad lines ignored.
  dialogs.Answers = {BadLineIgnoreAll};
  EXPECT_EQ(Load(WriteHomeFile("words.txt", "Date Close\nnot\na\nprice\n"), 5, 0), LoadNoBars);
  EXPECT_EQ(SeriesPicture(s), before);
  // Nor from imported records that are all refused.
  const std::vector<foundation::TSData> none = {
      prices_test::Record(-4718, 3, 10, MissingValue, 1, 2, 3, 4)};
  EXPECT_EQ(s.LoadRecords(none, nullptr, "F001.DTA", nullptr).code(), LoadNoBars);
  EXPECT_EQ(s.LoadRecords({}, nullptr, "F001.DTA", nullptr).code(), LoadNoBars);
  EXPECT_EQ(SeriesPicture(s), before);
}

TEST_F(PriceImport, IntradayWithAmPm) {
  ASSERT_EQ(Load(TestDataPath("prices/intraday_ampm.txt"), 5, 4), LoadOk);
  ASSERT_EQ(s.Count(), 6);
  const double hours[] = {9.5, 11 + 59 / 60.0, 12, 12.5, 16};
  for (int i = 1; i <= 5; ++i)
    EXPECT_NEAR(s.Bar(i).Time, Moment(1999, 12, 30, hours[i - 1], -5), 1e-12) << i;
  EXPECT_NEAR(s.Bar(6).Time, Moment(1999, 12, 31, 0.25, -5), 1e-12);
  ExpectAscending();
  EXPECT_EQ(s.OutOfOrderCount, 0);
}

TEST_F(PriceImport, NewestFirstLoadsAscending) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  ASSERT_EQ(Load(TestDataPath("prices/newest_first.txt"), 8, 0, true), LoadOk);
  ASSERT_EQ(s.Count(), 4);
  EXPECT_EQ(s.OutOfOrderCount, 0);
  ExpectAscending();
  EXPECT_EQ(s.Bar(1).Close(), 11.5);
  // Reversed in memory: no hand-over file anywhere.
  EXPECT_FALSE(std::filesystem::exists(cwd / "Temp.$$$"));
  EXPECT_FALSE(std::filesystem::exists(testing_support::TestHome() + "Temp.$$$"));

  ASSERT_EQ(Load(TestDataPath("prices/newest_first.txt"), 8, 0, false), LoadOk);
  EXPECT_EQ(s.OutOfOrderCount, 3);
  ExpectAscending();
  EXPECT_EQ(s.Bar(4).Close(), 14.5);
  EXPECT_EQ(s.PrevSlot(4), 3);
}

TEST_F(PriceImport, DecimalCommaFile) {
  state.settings.DecimalCommaMode = 1;
  ASSERT_EQ(Load(TestDataPath("prices/decimal_comma.txt"), 8, 0), LoadOk);
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Bar(1).Open(), 10.5);
  EXPECT_EQ(s.Bar(1).High(), 11.25);
  EXPECT_EQ(s.Bar(2).Close(), 11.5);
  EXPECT_EQ(s.Bar(2).Volume(), 800);
}

TEST_F(PriceImport, EqualMomentsAndDoubles) {
  const std::string file = WriteHomeFile(
      "dup.txt", "01/03/2000 10 11 9 10\n01/03/2000 12 13 11 12\n01/04/2000 12 13 11 12\n"
                 "01/05/2000 12 13 11 12\n01/06/2000 13 13 11 12\n");
  ASSERT_EQ(Load(file, 5, 0), LoadOk);
  ASSERT_EQ(s.Count(), 4);  // the second bar of 3 January goes
  EXPECT_EQ(s.Bar(1).Close(), 10);
  EXPECT_EQ(s.LastDropped, (TTime_Set::DroppedBars{0, 0, 1}));
  ASSERT_EQ(Load(file, 5, 0, false, true), LoadOk);
  EXPECT_EQ(s.Count(), 3);  // and with doubles excluded the same prices of 5 January too
  EXPECT_EQ(s.LastDropped, (TTime_Set::DroppedBars{1, 0, 1}));
  EXPECT_EQ(DroppedBarsMessage(s.Count(), s.LastDropped),
            "Загружено записей: 3\r\nПропущено повторов (\"Исключить выходные\"): 1\r\n"
            "Пропущено записей с тем же моментом: 1");
  // Appending the file again with doubles excluded: its bars before the last one are simply
  // not taken, the last one repeats the history's last bar.
  ASSERT_EQ(Append(file, 5, 0, true), LoadOk);
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.LastDropped, (TTime_Set::DroppedBars{1, 0, 0}));
}

TEST_F(PriceImport, TradeDayFilterDropsWeekends) {
  const std::string file = WriteHomeFile(
      "week.txt", "12/31/1999 10 11 9 10\n01/01/2000 10 11 9 10.5\n01/03/2000 10 11 9 11\n"
                  "01/04/2000 10 11 9 11.5\n");
  state.trading.ProgramTradingCalendar = astro::TradingCalendar{};
  ASSERT_EQ(Load(file, 5, 0, false, false, false, true), LoadOk);
  ASSERT_EQ(s.Count(), 3);  // Saturday, 1 January 2000, is not a trading day
  EXPECT_EQ(s.Bar(2).Close(), 11);
  EXPECT_EQ(s.LastDropped, (TTime_Set::DroppedBars{0, 1, 0}));
  EXPECT_EQ(DroppedBarsMessage(s.Count(), s.LastDropped),
            "Загружено записей: 3\r\nПропущено вне торговых дней (\"Filter\"): 1");
  ASSERT_EQ(Load(file, 5, 0), LoadOk);
  EXPECT_FALSE(s.LastDropped.Any());
  EXPECT_EQ(DroppedBarsMessage(s.Count(), s.LastDropped), "");
}

TEST_F(PriceImport, AppendAddsFromTheLastMomentOn) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const std::string more = WriteHomeFile(
      "more.txt", "12/29/1999 1 1 1 1\n12/30/1999 2 2 2 2\n01/03/2000 12 13 11.5 12.5\n"
                  "01/04/2000 12.5 13 12 12.8\n");
  ASSERT_EQ(Append(more, 5, 0, true), LoadOk);
  ASSERT_EQ(s.Count(), 6);
  EXPECT_EQ(s.Bar(4).Close(), 11.9);  // the bar at the last moment is not doubled
  EXPECT_EQ(s.Bar(6).Close(), 12.8);
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(s.FileName, "daily.txt + more.txt");
  EXPECT_EQ(s.FilePath, TestDataPath("prices/daily.txt") + " + " + more);
  EXPECT_DOUBLE_EQ(s.TimeMax, Moment(2000, 1, 4, 9.5, -5));
  // Without excluding doubles a bar at the last moment is kept beside it.
  ASSERT_EQ(Append(WriteHomeFile("same.txt", "01/04/2000 9 9 9 9\n"), 5, 0), LoadOk);
  EXPECT_EQ(s.Count(), 7);
  // Later than MaxTime: dropped.
  ASSERT_EQ(Append(WriteHomeFile("late.txt", "01/05/2000 9 9 9 9\n01/06/2000 9 9 9 9\n"), 5,
                   0, false, Moment(2000, 1, 5, 12, -5)),
            LoadOk);
  EXPECT_EQ(s.Count(), 8);
}

TEST_F(PriceImport, AppendToAnEmptySeriesTakesEveryBar) {
  ASSERT_EQ(Append(TestDataPath("prices/newest_first.txt"), 8, 0), LoadOk);
  EXPECT_EQ(s.Count(), 4);
  EXPECT_EQ(s.Loaded, 1);
  ExpectAscending();
  EXPECT_EQ(s.FileName, "newest_first.txt");
  EXPECT_EQ(dialogs.PlaceAsked, 0);
}

TEST_F(PriceImport, AFailedAppendAddsNothing) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const SeriesPicture before(s);
  const std::string more = WriteHomeFile(
      "more.txt", "01/03/2000 12 13 11.5 12.5\n01/04/2000 12.5 13 12 12.8\nbroken\n"
                  "01/05/2000 12.5 13 12 12.9\n");
  EXPECT_EQ(Append(more, 5, 0), LoadBadLine);
  EXPECT_EQ(message, "Ошибка формата\r\nстрока \"broken\" номер 3");
  EXPECT_EQ(bad, "broken");
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(SeriesPicture(s), before);
  EXPECT_EQ(Append(TestDataPath("prices/none.txt"), 5, 0), LoadFileMissing);
  EXPECT_EQ(message, "Файл " + TestDataPath("prices/none.txt") + " не найден");
}

class BreakOnProgress final : public LoadProgress {
 public:
  explicit BreakOnProgress(TTime_Set& s) : s_(s) {}
  void ShowProgress() override { ++shown; }
  void SetProgressText(const std::string& Text) override {
    texts.push_back(Text);
    s_.BreakRequested = 1;
  }
  void HideProgress() override { ++hidden; }
  int shown = 0, hidden = 0;
  std::vector<std::string> texts;

 private:
  TTime_Set& s_;
};

TEST_F(PriceImport, BreakEndsTheLoadAndKeepsTheHistory) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const SeriesPicture before(s);
  std::string text;
  for (int k = 0; k < 150; ++k) text += "19990101 " + std::to_string(10 + k) + "\n";
  const std::string file = WriteHomeFile("long.txt", text);
  BreakOnProgress progress(s);
  const foundation::Outcome r = s.LoadText(file, 14, 0, 0, kOhlcv, bad, 150, lines, &progress,
                                           nullptr, false, false, 0, false, false, false);
  EXPECT_EQ(r.code(), LoadBreak);
  EXPECT_TRUE(r.message().empty());
  s.BreakRequested = 0;
  EXPECT_EQ(SeriesPicture(s), before);
  EXPECT_EQ(lines, 100);
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_EQ(progress.texts[0], "Line 100");
  EXPECT_EQ(progress.shown, 1);
  EXPECT_EQ(progress.hidden, 1);
  // An append stopped the same way adds nothing.
  EXPECT_EQ(s.AppendText(file, 14, 0, 0, kOhlcv, bad, 150, lines, &progress, nullptr, false,
                         false, 0, false, 1e11, false)
                .code(),
            LoadBreak);
  s.BreakRequested = 0;
  EXPECT_EQ(SeriesPicture(s), before);
}

// A device that fails once the first g_failAfter bytes of a file are read (unless they are all).
size_t g_failAfter = 0;
struct FailingFile {
  std::string bytes;
  size_t at = 0;
};
ssize_t ReadFailing(void* cookie, char* buf, size_t size) {
  auto* f = static_cast<FailingFile*>(cookie);
  if (f->at >= f->bytes.size()) return 0;
  if (f->at >= g_failAfter) {
    errno = EIO;
    return -1;
  }
  const size_t n = std::min({size, g_failAfter - f->at, f->bytes.size() - f->at});
  std::memcpy(buf, f->bytes.data() + f->at, n);
  f->at += n;
  return static_cast<ssize_t>(n);
}
int CloseFailing(void* cookie) {
  delete static_cast<FailingFile*>(cookie);
  return 0;
}
std::FILE* OpenFailing(const std::string& path) {
  auto* f = new FailingFile{testing_support::ReadFileBytes(path)};
  return fopencookie(f, "rb", {ReadFailing, nullptr, nullptr, CloseFailing});
}

TEST_F(PriceImport, AReadErrorInTheMiddleFailsAndKeepsTheHistory) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const SeriesPicture before(s);
  std::string text;
  for (int k = 1; k <= 28; ++k)
    text += "199902" + std::string(k < 10 ? "0" : "") + std::to_string(k) + " 10 11 9 10.5\n";
  const std::string file = WriteHomeFile("feb.txt", text);
  g_failAfter = text.size() / 2;
  SetTextFileOpen(OpenFailing);
  for (bool reverse : {false, true}) {
    EXPECT_EQ(Load(file, 14, 0, reverse), LoadReadError) << reverse;
    EXPECT_EQ(message, "Ошибка чтения файла " + file);
    EXPECT_EQ(SeriesPicture(s), before);
  }
  EXPECT_EQ(Append(file, 14, 0), LoadReadError);
  EXPECT_EQ(SeriesPicture(s), before);
  // The whole file read: it loads.
  g_failAfter = text.size();
  EXPECT_EQ(Load(file, 14, 0), LoadOk);
  EXPECT_EQ(s.Count(), 28);
  SetTextFileOpen(nullptr);
}

TEST_F(PriceImport, EveryLoadFreesTheSixIndexColumns) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const auto average = [](int32_t window) {
    IndexDefinition d;
    d.Kind = IndexKindMovingAverage;
    d.MaWindow = window;
    d.MaField = ColClose;
    return d;
  };
  for (int w = 1; w <= 6; ++w) ASSERT_EQ(s.CalcIndex(average(w), nullptr), 6 + w);
  for (const bool appending : {false, true}) {
    if (appending)
      ASSERT_EQ(Append(WriteHomeFile("jan.txt", "01/03/2000 12 13 11.5 12.5\n"), 5, 0), LoadOk);
    else
      ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
    for (int c = 7; c <= 12; ++c) {
      EXPECT_TRUE(s.PriceColumnTable[c].ColumnName.empty()) << c << " " << appending;
      EXPECT_EQ(s.PriceColumnTable[c].ColumnDefinition.Kind, IndexKindFree) << c;
      EXPECT_FALSE(s.VisibleColumns.Contains(c)) << c;
    }
    // A definition asked again is computed anew, not answered by a stale column.
    ASSERT_EQ(s.CalcIndex(average(2), nullptr), 7);
    EXPECT_DOUBLE_EQ(s.Bar(2).Values[7], (s.Bar(1).Close() + s.Bar(2).Close()) / 2);
    for (int w = 3; w <= 6; ++w) s.CalcIndex(average(w), nullptr);
  }
}

TEST_F(PriceImport, AnEmptyFieldBetweenCommasIsAMissingValue) {
  const std::string file = WriteHomeFile(
      "gap.csv", "Date,Open,High,Low,Close,Volume\n1985-01-04,3.1,3.12,3.08,3.09,1000\n"
                 "1985-01-07,3.09,,3.07,3.1,2086758\n1985-01-08,3.1,3.15 , 3.05,3.12,3000\n");
  ASSERT_EQ(Load(file, 12, 0), LoadOk);
  ASSERT_EQ(s.Count(), 3);
  const TSingle_Time_Set& gap = s.Bar(2);
  EXPECT_EQ(gap.Open(), 3.09);
  EXPECT_EQ(gap.High(), 3.09);  // missing, so the Open stands in
  EXPECT_EQ(gap.Low(), 3.07);
  EXPECT_EQ(gap.Close(), 3.1);
  EXPECT_EQ(gap.Volume(), 2086758);
  EXPECT_EQ(s.Bar(3).High(), 3.15);  // blanks around a comma belong to it
  EXPECT_EQ(s.Bar(3).Low(), 3.05);
}

TEST_F(PriceImport, SavedHistoryReadsBackTheSameValues) {
  const std::string file = WriteHomeFile(
      "exact.txt", "01/03/2000 1234.5678901234 1300.125 0.1 1234.0000000001 123456789\n"
                   "01/04/2000 0.30000000000000004 1e3 7.7e-7 98765.4321\n"
                   // Fixed-point texts of these passed the end of the line that is read back.
                   "01/05/2000 1.2e132 112.5 1e-300 -3.5e200 4e40\n");
  ASSERT_EQ(Load(file, 5, 0), LoadOk);
  s.SeriesZone = state.settings.PriceTimeZone;
  const std::string saved = testing_support::TestHome() + "saved.asc";
  ASSERT_TRUE(s.SaveText(saved, " \t"));
  const std::string bytes = testing_support::ReadFileBytes(saved);
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
            "03.01.2000 \t1234.5678901234 \t1300.125 \t0.1 \t1234.0000000001 \t123456789");

  TTime_Set back(kDay, state.Environment());
  ASSERT_EQ(back.LoadText(saved, 8, 0, 0, kOhlcv, bad, 150, lines, nullptr, nullptr, false,
                          false, 0, false, false, false)
                .code(),
            LoadOk);
  ASSERT_EQ(back.Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(back.Bar(i).Time, s.Bar(i).Time);
    for (int c = 0; c <= ColVolume; ++c) EXPECT_EQ(back.Bar(i).Values[c], s.Bar(i).Values[c]);
  }
  EXPECT_EQ(back.Bar(2).Volume(), MissingValue);
}

TEST_F(PriceImport, SavedIntradayHistoryKeepsTheTime) {
  ASSERT_EQ(Load(TestDataPath("prices/intraday_ampm.txt"), 5, 4), LoadOk);
  s.Tick = kDay / 24;
  s.SeriesZone = state.settings.PriceTimeZone;
  const std::string saved = testing_support::TestHome() + "intraday.asc";
  ASSERT_TRUE(s.SaveText(saved, " "));
  TTime_Set back(kDay / 24, state.Environment());
  ASSERT_EQ(back.LoadText(saved, 8, 3, 0, kOhlcv, bad, 150, lines, nullptr, nullptr, false,
                          false, 0, false, false, false)
                .code(),
            LoadOk);
  ASSERT_EQ(back.Count(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(back.Bar(i).Time, s.Bar(i).Time, 1e-12) << i;
}

TEST_F(PriceImport, LoadRecords) {
  ASSERT_EQ(Load(TestDataPath("prices/daily.txt"), 5, 0), LoadOk);
  const std::vector<foundation::TSData> records = {
      prices_test::Record(2001, 3, 1, MissingValue, 1, 2, 0.5, 1.5, 10, 3),
      prices_test::Record(2001, 3, 2, MissingValue, 1.5, 2, 1, 1.75, 20, 4)};
  dialogs.AcceptPlace = false;
  EXPECT_EQ(s.LoadRecords(records, nullptr, "F001.DTA", nullptr).code(), LoadPlaceCancelled);
  EXPECT_EQ(s.Count(), 4);
  dialogs.AcceptPlace = true;
  ASSERT_TRUE(s.LoadRecords(records, nullptr, "F001.DTA", nullptr));
  EXPECT_TRUE(dialogs.LastTradingStartEnabled);
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.FileName, "F001.DTA");
  EXPECT_EQ(s.Loaded, 1);
  EXPECT_EQ(s.Bar(2).OpenInt(), 4);
  EXPECT_DOUBLE_EQ(s.Bar(1).Time, Moment(2001, 3, 1, 9.5, -5));
  EXPECT_EQ(s.CloseOnly, 0);
}

TEST(ControlChars, BecomeBlanksExceptTabs) {
  EXPECT_EQ(ControlCharsToBlanks(std::string("a\x01" "b\tc\x1f", 6)), "a b\tc ");
  EXPECT_EQ(FileNamePart("C:\\Data\\ES.TXT"), "ES.TXT");
  EXPECT_EQ(FileNamePart("/a/b.txt"), "b.txt");
}

}  // namespace
