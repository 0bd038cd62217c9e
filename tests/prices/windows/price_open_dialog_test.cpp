// The price file open dialog driven through its controls: the folder and its files, the
// recognition shown in the layout lists, Load and Append with the place dialog and their
// messages, the bar size and horizon handed back, the cut by dragging, saving as text, and a
// dialog closed without changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "foundation/break_key.h"
#include "foundation/time_scale.h"
#include "prices/open_history.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/windows/import_dialogs.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/record_dialogs.h"
#include "prices/windows/split_gap_dialog.h"
#include "astro/windows/trade_days_dialog.h"
#include "csi_test_support.h"
#include "metastock_test_support.h"
#include "prices_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using prices_test::StandardBarSizes;
using testing_support::Click;
using testing_support::Find;

class PriceOpenDialog : public testing::Test {
 protected:
  PriceOpenDialog() {
    previous_ = SetTextImportDialogs(&dialogs_);
    values.Memory.LastOpenDirectory = folder;
  }
  ~PriceOpenDialog() override { SetTextImportDialogs(previous_); }

  // A fixture of tests/data/prices in the dialog's folder; its path.
  std::string Copy(const std::string& name, const std::string& as = {}) {
    const std::string to = folder + (as.empty() ? name : as);
    return testing_support::WriteHomeFile(
        to.substr(testing_support::TestHome().size()),
        testing_support::ReadFileBytes(testing_support::TestDataPath("prices/" + name)));
  }
  std::string Write(const std::string& name, const std::string& text) {
    return testing_support::WriteHomeFile("prices/" + name, text);
  }

  // Shows the dialog; Act drives it and the dialog is closed with "Выход" afterwards.
  PriceOpenResult Open(std::function<void(TFF_Open&)> Act) {
    QTimer::singleShot(0, [Act] {
      auto* d = qobject_cast<TFF_Open*>(QApplication::activeModalWidget());
      EXPECT_NE(d, nullptr);
      if (!d) return;
      Act(*d);
      if (d->isVisible()) Click(d, "BitBtn2");
    });
    return ShowPriceOpenDialog(nullptr, series, StandardBarSizes, values);
  }

  TTime_Set& Series() { return series; }

  PriceRecords records;
  TTime_Set series{foundation::OneDay, records.Environment()};
  const std::string folder = testing_support::TestHome() + "prices/";
  PriceOpenValues values;

 private:
  WindowImportDialogs dialogs_{records.zones};
  TextImportDialogs* previous_ = nullptr;
};

void ClickFile(TFF_Open& d, const char* name) {
  testing_support::ClickItem(Find<QListWidget>(&d, "FileListBox1"), name);
}

QStringList Files(TFF_Open& d) {
  QStringList names;
  auto* list = Find<QListWidget>(&d, "FileListBox1");
  for (int k = 0; k < list->count(); ++k) names << list->item(k)->text();
  return names;
}

// The place dialog that the next load asks, answered with OK as it stands once it is shown (the
// dialog lets messages run before the load starts, so the answer waits for it).
void AcceptPlace() {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, tries = 0]() mutable {
    if (auto* place = qobject_cast<TSS_Data*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      Click(place, "BitBtn1");
    } else if (++tries > 1000) {
      ADD_FAILURE() << "the place dialog was not shown";
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

QString Text(TFF_Open& d, const char* label) { return Find<QLabel>(&d, label)->text(); }
int Index(TFF_Open& d, const char* combo) { return Find<QComboBox>(&d, combo)->currentIndex(); }

double LocalMoment(const PriceSettings& s, int y, int m, int d, double hours) {
  return prices_test::Moment(y, m, d, hours, s.PriceTimeZone);
}

TEST_F(PriceOpenDialog, ListsTheTextFilesOfBothSpellingsAndRemembersTheFolder) {
  for (const char* name : {"a.ASC", "b.asc", "c.Txt", "d.csv", "e.PRN", "f.lst", "g.CSF",
                           "h.dat", "i.ascii"})
    Write(name, "x\n");
  Write("sub/j.txt", "x\n");
  values.Memory.LastOpenFile = folder + "c.Txt";
  const PriceOpenResult r = Open([this](TFF_Open& d) {
    EXPECT_EQ(d.windowTitle(), "Download Price History");
    EXPECT_EQ(Files(d), QStringList({"a.ASC", "b.asc", "c.Txt", "d.csv", "e.PRN", "f.lst",
                                     "g.CSF"}));
    // The remembered file is selected and examined again (it holds no prices).
    EXPECT_EQ(Find<QListWidget>(&d, "FileListBox1")->currentItem()->text(), "c.Txt");
    EXPECT_EQ(Find<QPlainTextEdit>(&d, "Memo1")->toPlainText(), "x");
    EXPECT_EQ(Text(d, "Label6"), "Неизвестный формат !");
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(&d, "DriveComboBox1")->isVisible());
    auto* folders = Find<QListWidget>(&d, "DirectoryListBox1");
    EXPECT_FALSE(folders->findItems("sub", Qt::MatchEndsWith).isEmpty());
    auto* pages = Find<QTabWidget>(&d, "PageControl1");
    EXPECT_EQ(pages->tabText(0), "Text Format");
    EXPECT_TRUE(pages->isTabEnabled(1));
    EXPECT_TRUE(pages->isTabEnabled(2));
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn1")->text(), "Загрузить");
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn4")->text(), "Присоединить");
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn2")->text(), "Выход");
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn3")->isVisible());
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox3")->itemText(4), "ДАТА  9:45pm");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 d");
    EXPECT_EQ(Find<QSpinBox>(&d, "SpinEdit1Bars")->value(), 10);
    EXPECT_TRUE(Find<QCheckBox>(&d, "CheckBox1")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(&d, "CheckBox2")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&d, "CheckBox3")->isChecked());

    // The search selects the first name that begins with the text, in either case.
    QTest::keyClicks(Find<QLineEdit>(&d, "Edit1"), "E");
    EXPECT_EQ(Find<QListWidget>(&d, "FileListBox1")->currentItem()->text(), "e.PRN");

    // Into the sub-folder and its one file.
    QListWidgetItem* sub = folders->findItems("sub", Qt::MatchEndsWith).front();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                      folders->visualItemRect(sub).center());
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {},
                       folders->visualItemRect(sub).center());
    EXPECT_EQ(Files(d), QStringList({"j.txt"}));
    ClickFile(d, "j.txt");
  });
  EXPECT_FALSE(r.Changed);
  EXPECT_EQ(r.Values.Memory.LastOpenDirectory, folder + "sub/");
  EXPECT_EQ(r.Values.Memory.LastOpenFile, folder + "sub/j.txt");
  EXPECT_EQ(r.Values.Memory.LastOpenPage, 0);
  EXPECT_TRUE(r.LastLoad.ok());
}

TEST_F(PriceOpenDialog, RecognisesAndLoadsADailyDownload) {
  Copy("daily_download.csv");
  values.ModelStart = 1;
  values.ModelEnd = 2;
  testing_support::ScriptedPrompts prompts;
  const PriceOpenResult r = Open([this](TFF_Open& d) {
    ClickFile(d, "daily_download.csv");
    EXPECT_EQ(Find<QPlainTextEdit>(&d, "Memo1")->toPlainText().split('\n').size(), 7);
    EXPECT_TRUE(Find<QPlainTextEdit>(&d, "Memo1")
                    ->toPlainText()
                    .startsWith("Date,Open,High,Low,Close,Volume\n2019-12-02,149.60"));
    EXPECT_EQ(Text(d, "Label6"), "Содержание");
    EXPECT_EQ(Index(d, "ComboBox1"), 12);
    EXPECT_EQ(Index(d, "ComboBox3"), 0);
    EXPECT_EQ(Index(d, "ComboBox4"), 0);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 d");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(),
              "YYYY/MM/DD  Open High Low Close Vol  O.I.");
    // The one readable pair: the marker stays silver on silver.
    const QPalette marker = Find<QLabel>(&d, "Panel6")->palette();
    EXPECT_EQ(marker.color(QPalette::Window), marker.color(QPalette::WindowText));
    EXPECT_TRUE(d.Layouts()[12][0].Usable);
    EXPECT_EQ(Find<QGroupBox>(&d, "GroupBox1")->title(),
              "Date Format (31 Января 1979  =  1979/1/31)");
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());

    AcceptPlace();
    Click(&d, "BitBtn1");
    EXPECT_EQ(series.Count(), 40);
    EXPECT_EQ(d.windowTitle(), QString::fromStdString("File: " + folder + "daily_download.csv"));
    EXPECT_EQ(Text(d, "Panel7"), "40 records");
    EXPECT_FALSE(Text(d, "Label10").isEmpty());
    EXPECT_TRUE(d.ResultFlag());
    // The Close column of a close-only series is shown; this one has bodies.
    EXPECT_FALSE(series.CloseOnly);
  });
  ASSERT_TRUE(r.Changed);
  EXPECT_TRUE(r.LastLoad.ok());
  EXPECT_TRUE(prompts.Messages().empty());
  const PriceSettings& s = records.settings;
  EXPECT_NEAR(series.Bar(1).Time, LocalMoment(s, 2019, 12, 2, s.TradingStart), 1e-12);
  EXPECT_DOUBLE_EQ(series.Bar(1).Close(), 150.0);
  EXPECT_NEAR(series.Tick, foundation::OneDay, 1e-15);
  EXPECT_DOUBLE_EQ(r.Values.ModelStart, series.TimeMin);
  EXPECT_NEAR(r.Values.ModelEnd, series.TimeMax + 10 * foundation::OneDay, 1e-12);
  EXPECT_DOUBLE_EQ(r.Place.TradingStart, s.TradingStart);
  EXPECT_DOUBLE_EQ(r.Place.Zone, s.PriceTimeZone);
}

// Opened again, the dialog comes back on the file it closed on, recognised as before, so that
// it loads at once.
TEST_F(PriceOpenDialog, ReopeningKeepsTheChosenFileRecognised) {
  Copy("intraday_5min_ampm.csv");
  Copy("daily_download.csv");
  PriceOpenResult r = Open([this](TFF_Open& d) {
    ClickFile(d, "intraday_5min_ampm.csv");
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_GT(series.Count(), 0);
  });
  values = r.Values;
  const int32_t bars = series.Count();
  r = Open([&](TFF_Open& d) {
    EXPECT_EQ(Find<QListWidget>(&d, "FileListBox1")->currentItem()->text(),
              "intraday_5min_ampm.csv");
    EXPECT_EQ(Index(d, "ComboBox1"), 15);
    EXPECT_EQ(Index(d, "ComboBox3"), 4);
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    AcceptPlace();
    Click(&d, "BitBtn1");
    EXPECT_EQ(series.Count(), bars);
  });
  EXPECT_TRUE(r.LastLoad.ok());
}

// A load that left bars out says how many each rule took: repeats ("Исключить выходные", on
// by default), the trading-day filter, equal moments.
TEST_F(PriceOpenDialog, TellsHowManyBarsEachRuleLeftOut) {
  Write("dups.txt", "Date Open High Low Close\n"
                    "01/03/2000 10 11 9 10\n01/03/2000 12 13 11 12\n01/04/2000 10 11 9 10\n"
                    "01/05/2000 13 14 12 13\n01/08/2000 14 15 13 14\n01/10/2000 14 15 13 14.5\n"
                    "01/11/2000 15 16 14 15\n");
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  Open([this](TFF_Open& d) {
    ClickFile(d, "dups.txt");
    Click(&d, "CheckBox3");  // the trading-day filter: 8 January 2000 is a Saturday
    AcceptPlace();
    Click(&d, "BitBtn1");
    EXPECT_EQ(series.Count(), 4);
  });
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text,
            "Загружено записей: 4\r\nПропущено повторов (\"Исключить выходные\"): 1\r\n"
            "Пропущено вне торговых дней (\"Filter\"): 1\r\n"
            "Пропущено записей с тем же моментом: 1");
}

TEST_F(PriceOpenDialog, LoadsIntradayFilesWithAmPmTimes) {
  Copy("intraday_5min_ampm.csv");
  Copy("intraday_hourly_ampm.txt");
  series.Tick = foundation::OneDay / 24;
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  const PriceOpenResult r = Open([this](TFF_Open& d) {
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 h");
    ClickFile(d, "intraday_5min_ampm.csv");
    EXPECT_EQ(Index(d, "ComboBox3"), 4);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(),
              "M / D/YYYY hh:mm:ss(am,pm)  Open High Low Close Vol  O.I.");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "5 min");
    // Several pairs read the file, but all the same way (month first; the plainer clock layout
    // takes no am/pm): one reading, no warning.
    const QPalette marker = Find<QLabel>(&d, "Panel6")->palette();
    EXPECT_EQ(marker.color(QPalette::Window), marker.color(QPalette::WindowText));
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 158);
    const PriceSettings& s = records.settings;
    // 12:00 PM is noon, 1:00 PM an hour later, the bars in order.
    const double noon = LocalMoment(s, 2020, 1, 13, 12);
    EXPECT_EQ(series.IndexAtOrBefore(1, noon + 1e-9), 31);
    EXPECT_NEAR(series.Bar(31).Time, noon, 1e-9);
    EXPECT_NEAR(series.Bar(43).Time, noon + foundation::OneDay / 24, 1e-9);
    EXPECT_EQ(series.OutOfOrderCount, 0);

    ClickFile(d, "intraday_hourly_ampm.txt");
    EXPECT_EQ(Index(d, "ComboBox1"), 8);
    EXPECT_EQ(Index(d, "ComboBox3"), 2);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 h");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 47);  // the last line is a bar, the heading is not
    EXPECT_NEAR(series.Bar(1).Time, LocalMoment(s, 2020, 1, 13, 0), 1e-9);   // 12:00am
    EXPECT_NEAR(series.Bar(13).Time, LocalMoment(s, 2020, 1, 13, 12), 1e-9);  // 12:00pm
    EXPECT_NEAR(series.Bar(14).Time, LocalMoment(s, 2020, 1, 13, 13), 1e-9);  // 1:00pm
  });
  // One hour of the hourly file repeats the hour before and is left out.
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text,
            "Загружено записей: 47\r\nПропущено повторов (\"Исключить выходные\"): 1");
  EXPECT_TRUE(r.Changed);
  EXPECT_NEAR(series.Tick, foundation::OneDay / 24, 1e-15);
  EXPECT_NEAR(r.Values.ModelEnd, series.TimeMax + 10 * foundation::OneDay / 24, 1e-12);
}

// The first days of December written month first load as the daily bars they are, with no
// warning; an ISO date with its time is one reading; the warning stays for a file that two
// readings fit alike.
TEST_F(PriceOpenDialog, WarnsOfSeveralFormatsOnlyWhereTwoReadingsRemain) {
  Write("december.csv", "Date,Open,High,Low,Close,Volume\n"
                        "12/01/2023,100,101,99,100.5,1000\n12/04/2023,100.5,102,100,101,1000\n"
                        "12/05/2023,101,102,100,101.5,1000\n12/06/2023,101.5,103,101,102,1000\n");
  Write("iso_minutes.csv", "Date Time,Open,High,Low,Close\n"
                           "2023-12-01 09:30:00,100,101,99,100.5\n"
                           "2023-12-01 09:35:00,100.5,102,100,101\n"
                           "2023-12-01 09:40:00,101,102,100,101.5\n"
                           "2023-12-01 09:45:00,101.5,103,101,102\n");
  Write("one_day.csv", "Date,Time,Open,High,Low,Close\n01/02/2024,9:30,1,2,0.5,1.5\n"
                       "01/02/2024,10:30,1,2,0.5,1.5\n01/02/2024,11:30,1,2,0.5,1.5\n"
                       "01/02/2024,12:30,1,2,0.5,1.5\n");
  const auto warns = [](TFF_Open& d) {
    const QPalette marker = Find<QLabel>(&d, "Panel6")->palette();
    return marker.color(QPalette::Window) == QColor(Qt::red) &&
           marker.color(QPalette::WindowText) == QColor(Qt::white);
  };
  Open([&](TFF_Open& d) {
    ClickFile(d, "iso_minutes.csv");
    EXPECT_EQ(Index(d, "ComboBox1"), 12);
    EXPECT_EQ(Index(d, "ComboBox3"), 3);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "5 min");
    EXPECT_FALSE(warns(d));

    ClickFile(d, "one_day.csv");
    EXPECT_TRUE(warns(d));

    ClickFile(d, "december.csv");
    EXPECT_FALSE(warns(d));
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 d");
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    AcceptPlace();
    Click(&d, "BitBtn1");
  });
  ASSERT_EQ(series.Count(), 4);
  const PriceSettings& s = records.settings;
  EXPECT_NEAR(series.Bar(1).Time, LocalMoment(s, 2023, 12, 1, s.TradingStart), 1e-9);
  EXPECT_NEAR(series.Bar(4).Time, LocalMoment(s, 2023, 12, 6, s.TradingStart), 1e-9);
  EXPECT_NEAR(series.Tick, foundation::OneDay, 1e-15);
}

TEST_F(PriceOpenDialog, UnknownFormatsCannotBeLoaded) {
  Write("notes.txt", "Some notes\nabout nothing in particular\nat all\nend\n");
  Copy("intraday_5min_ampm.csv");
  testing_support::ScriptedPrompts prompts;  // no message may come
  const PriceOpenResult r = Open([this](TFF_Open& d) {
    ClickFile(d, "notes.txt");
    EXPECT_EQ(Text(d, "Label6"), "Неизвестный формат !");
    EXPECT_TRUE(Text(d, "Panel4").startsWith("No layout reads the line: ")) << Text(d, "Panel4").toStdString();
    EXPECT_EQ(Find<QLabel>(&d, "Panel6")->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    // Load on an unusable pair does nothing, not even through a double click.
    auto* list = Find<QListWidget>(&d, "FileListBox1");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->currentItem()).center());
    EXPECT_EQ(series.Count(), 0);

    // A pair the recognition refused shows why in the message line.
    ClickFile(d, "intraday_5min_ampm.csv");
    auto* dates = Find<QComboBox>(&d, "ComboBox1");
    dates->setCurrentIndex(6);
    emit dates->activated(6);
    EXPECT_FALSE(Text(d, "Panel4").isEmpty());
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn1")->isEnabled());
    Click(&d, "BitBtn1");
    EXPECT_EQ(series.Count(), 0);
  });
  // Nothing was loaded; the recognition of the second file chose another bar size.
  EXPECT_FALSE(series.Loaded);
  EXPECT_TRUE(r.Changed);
  EXPECT_NEAR(series.Tick, 5 * foundation::OneDay / 1440, 1e-15);
}

TEST_F(PriceOpenDialog, ReportsLoadAndAppendFailures) {
  const std::string gone = Copy("daily_download.csv", "gone.csv");
  Copy("daily_download.csv");
  // The lines the recognition reads are good (so it takes the file); a later value is not.
  std::string more = "Date,Open,High,Low,Close,Volume\n";
  std::string badLine;
  double day = foundation::DateToT(2020, 2, 3, 12);
  for (int k = 2; k <= 1300; ++k, day += foundation::OneDay) {
    int32_t y = 0, m = 0, dd = 0;
    double h = 0, packed = 0;
    foundation::TToDate(day, y, m, dd, h, packed);
    char line[64];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,1,2,%s,1.5,10", y, m, dd,
                  k == 1290 ? "x" : "0.5");
    if (k == 1290) badLine = line;
    more += std::string(line) + "\n";
  }
  Write("more.csv", more);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok).Answer(platform::PromptAnswer::Ok);
  const PriceOpenResult r = Open([&](TFF_Open& d) {
    ClickFile(d, "gone.csv");
    QFile::remove(QString::fromStdString(gone));
    Click(&d, "BitBtn1");
    EXPECT_EQ(d.LastLoad().code(), LoadFileMissing);
    EXPECT_FALSE(d.ResultFlag());

    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 40);
    // The appended file stops at its bad line; the series keeps what it had.
    ClickFile(d, "more.csv");
    Click(&d, "BitBtn4");
    EXPECT_EQ(d.LastLoad().code(), LoadBadLine);
    EXPECT_EQ(series.Count(), 40);
    EXPECT_TRUE(d.ResultFlag());  // the load before still counts
  });
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0].text, "Файл " + gone + " не найден");
  EXPECT_EQ(prompts.Asked()[0].caption, "");
  EXPECT_EQ(prompts.Asked()[1].text, "Ошибка формата\r\nстрока \"" + badLine + "\" номер 1290");
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.LastLoad.code(), LoadBadLine);
}

// A CSI folder beside the text files: its page lists the index, picks daily bars, loads an
// entry through the place dialog and tells of a data file that is missing.
TEST_F(PriceOpenDialog, ListsAndLoadsTheSecuritiesOfACsiFolder) {
  using prices_test::CsiIndexRecord;
  Copy("daily_download.csv");
  testing_support::WriteHomeFile(
      "prices/QMASTER", CsiIndexRecord("CORN", "CNZ9") + CsiIndexRecord("WHEAT", "WHH0"));
  testing_support::WriteHomeFile(
      "prices/F001.DTA", prices_test::CsiDataFile({{1000131, 250, 260, 245, 255, 1200, 30},
                                                   {1000201, 255, 270, 250, 265, 900},
                                                   {1000202, 265, 266, 200, 201, 800}}));
  values.Memory.LastOpenPage = 1;
  const auto bar = Find<QComboBox>;
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::No);
  const PriceOpenResult r = Open([&](TFF_Open& d) {
    auto* pages = Find<QTabWidget>(&d, "PageControl1");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(pages->isTabEnabled(1));
    auto* list = Find<QListWidget>(&d, "ListBoxCSI");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "WHEAT                WH/H0");
    bar(&d, "ComboBox2")->setCurrentIndex(prices_test::Row1H);
    list->setCurrentRow(1);
    EXPECT_EQ(bar(&d, "ComboBox2")->currentText(), "1 d");
    Click(&d, "BitBtn1");
    EXPECT_EQ(d.LastLoad().code(), LoadFileMissing);
    EXPECT_EQ(series.Count(), 0);

    list->setCurrentRow(0);
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 3);
    EXPECT_EQ(d.windowTitle(), "Временной ряд : F001.DTA (SCI Format)");
    EXPECT_EQ(Text(d, "Panel7"), "3 records");
    EXPECT_TRUE(d.ResultFlag());
  });
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "File F002.DTA does not exist !");
  EXPECT_EQ(prompts.Asked()[0].caption, "");
  EXPECT_EQ(prompts.Asked()[0].buttons, platform::PromptButtons::YesNo);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Values.Memory.LastOpenPage, 1);
  EXPECT_NEAR(series.Tick, foundation::OneDay, 1e-15);
  const PriceSettings& s = records.settings;
  EXPECT_NEAR(series.Bar(1).Time, LocalMoment(s, 2000, 1, 31, s.TradingStart), 1e-12);
  EXPECT_DOUBLE_EQ(series.Bar(3).Close(), 201);
  EXPECT_EQ(series.FileName, "F001.DTA");
}

// A MetaStock folder: its page lists the securities in the grid with their texts, finds one
// by its name, loads it with the bar size its records suggest and comes back on the same row.
TEST_F(PriceOpenDialog, ListsAndLoadsTheSecuritiesOfAMetaStockFolder) {
  using prices_test::MsBar;
  testing_support::WriteHomeFile(
      "prices/MASTER", prices_test::MasterFile({{1, "ALPHA", "ALP", 'D', 0, 7, 20040315, 20040318},
                                                {2, "BETA", "BET", 'I', 5, 8}}));
  testing_support::WriteHomeFile(
      "prices/F1.DAT", prices_test::MsDataFile("DOHLCVI", {{20040315, 0, 10, 11, 9, 10.5, 100, 0},
                                                   {20040316, 0, 10.5, 12, 10, 11, 100, 0},
                                                   {20040317, 0, 11, 12, 10, 11.5, 100, 0}}));
  testing_support::WriteHomeFile(
      "prices/F2.DAT", prices_test::MsDataFile("DTOHLCVI", {{20040315, 93000, 1, 2, 0.5, 1.5, 10, 0},
                                                   {20040315, 93500, 1.5, 2, 1, 1.75, 10, 0},
                                                   {20040315, 94000, 1.75, 2, 1, 1.5, 10, 0},
                                                   {20040315, 94500, 1.5, 2, 1, 1.25, 10, 0}}));
  values.Memory.LastOpenPage = 2;
  values.Memory.LastMetaStockRow = 1;
  const PriceOpenResult r = Open([&](TFF_Open& d) {
    auto* grid = Find<QTableWidget>(&d, "StringGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "ALP");
    EXPECT_EQ(grid->item(0, 2)->text(), "Daily");
    EXPECT_EQ(grid->item(0, 3)->text(), "15/03/2004");
    EXPECT_EQ(grid->item(1, 2)->text(), "Intradaily-5min");
    EXPECT_EQ(Text(d, "StatusPanel0"), "Ready");

    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 4);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "5 min");
    EXPECT_EQ(Text(d, "StatusPanel2"), "5 read");
    EXPECT_EQ(series.FileName, "BETA");

    QTest::keyClicks(Find<QLineEdit>(&d, "Edit2"), "al");
    EXPECT_EQ(grid->currentRow(), 0);
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 3);
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "1 d");
  });
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(r.Values.Memory.LastOpenPage, 2);
  EXPECT_EQ(r.Values.Memory.LastMetaStockRow, 0);
  EXPECT_NEAR(series.Tick, foundation::OneDay, 1e-15);
  const PriceSettings& s = records.settings;
  EXPECT_NEAR(series.Bar(1).Time, LocalMoment(s, 2004, 3, 15, s.TradingStart), 1e-12);
  EXPECT_DOUBLE_EQ(series.Bar(3).Close(), 11.5);
}

// The histories: hidden while empty, filled by loads, written at closing, reopened by a
// script that loads an entry and closes the dialog, from whatever page was active.
TEST_F(PriceOpenDialog, HistoriesReopenSourcesAndScriptsOpenThem) {
  const std::string download = Copy("daily_download.csv");
  const PriceOpenResult first = Open([&](TFF_Open& d) {
    EXPECT_FALSE(Find<QGroupBox>(&d, "GroupBox3")->isVisible());
    EXPECT_FALSE(Find<QToolButton>(&d, "SpeedButton4")->isEnabled());
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 40);
    QTest::qWait(400);  // the refresh shows the histories
    EXPECT_TRUE(Find<QGroupBox>(&d, "GroupBox3")->isVisible());
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox6")->currentText(), QString::fromStdString(download));
    EXPECT_EQ(Find<QToolButton>(&d, "SpeedButton4")->toolTip(),
              QString::fromStdString("Add to Portfolio: " + download));
    Click(&d, "SpeedButton4");
  });
  EXPECT_EQ(first.PortfolioEntries, std::vector<std::string>{FileEntry(download, folder, 0)});
  EXPECT_EQ(ReadOpenHistory(FileHistoryFile),
            std::vector<std::string>{FileEntry(download, folder, 0)});
  EXPECT_EQ(ReadOpenHistory(FolderHistoryFile), std::vector<std::string>{FolderEntry(folder, 0)});

  // A script opens the entry with the MetaStock page active: the text page loads it.
  series.Clear();
  values.Memory.LastOpenPage = 2;
  values.OpenDialogHook = [&](TFF_Open& d) {
    d.OpenHistoryEntry(FileEntry(download, folder, 0), false);
    EXPECT_EQ(Find<QTabWidget>(&d, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(Series().Count(), 0);
    d.OpenHistoryEntry("nonsense*" + folder + "*x", true);  // not a page: nothing
    d.OpenHistoryEntry(FileEntry(folder + "gone.csv", folder, 0), true);
    EXPECT_EQ(Series().Count(), 0);
    AcceptPlace();
    d.OpenHistoryEntry(FileEntry(download, folder, 0), true);
    d.RequestClose();
  };
  testing_support::ScriptedPrompts prompts;
  const PriceOpenResult r = ShowPriceOpenDialog(nullptr, series, StandardBarSizes, values);
  EXPECT_EQ(series.Count(), 40);
  EXPECT_TRUE(r.Changed);
  EXPECT_FALSE(r.Values.OpenDialogHook);
  EXPECT_TRUE(prompts.Messages().empty());
}

// The tools beside Load: the record view and the split remover change the loaded series, the
// trading-days dialog hands its edit back; each reached through its button.
TEST_F(PriceOpenDialog, ToolButtonsEditTheSeriesAndTheCalendar) {
  Copy("daily_download.csv");
  const PriceOpenResult r = Open([&](TFF_Open& d) {
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn5")->isEnabled());
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 40);
    QTest::qWait(400);
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn5")->isEnabled());
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn9")->isEnabled());

    testing_support::AnswerModal<TFF_Vew>([](TFF_Vew& v) {
      QAbstractItemModel* m = Find<QTableView>(&v, "StringGrid1")->model();
      m->setData(m->index(0, 4), "1000,5");
      v.reject();
    });
    Click(&d, "BitBtn5");
    EXPECT_DOUBLE_EQ(series.Bar(1).Close(), 1000.5);

    // The typed close is a split of 1000.5 to 151.34: shares 1 -> 6 bring it in line.
    testing_support::AnswerModal<TFF_Open5_Splite>([](TFF_Open5_Splite& g) {
      EXPECT_EQ(Find<QListWidget>(&g, "ListBox1")->currentRow(), 0);
      Find<QSpinBox>(&g, "SpinEdit2")->setValue(6);
      QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>(&g, "BitBtn1")->isEnabled(), 2000);
      Click(&g, "BitBtn1");
      g.reject();
    });
    Click(&d, "BitBtn9");
    EXPECT_NEAR(series.Bar(1).Close(), 1000.5 / 6, 1e-9);

    testing_support::AnswerModal<astro::TDD_TradeDays>([](astro::TDD_TradeDays& t) {
      Find<QComboBox>(&t, "ComboBox1")->setCurrentIndex(1);
      Click(&t, "BitBtn1");
    });
    Click(&d, "BitBtn14");
  });
  ASSERT_TRUE(r.Trading.has_value());
  EXPECT_EQ(r.Trading->ProgramTradingCalendar.Mode, 1);
  EXPECT_EQ(records.trading.ProgramTradingCalendar.Mode, 0);  // the caller keeps the edit
}

TEST_F(PriceOpenDialog, AppendsAFileAndShowsTheWholeSpan) {
  Copy("daily_download.csv");
  Write("later.csv", "Date,Open,High,Low,Close,Volume\n2020-02-03,1,2,0.5,1.5,10\n"
                     "2020-02-04,1,2,0.5,1.6,10\n2020-02-05,1,2,0.5,1.7,10\n"
                     "2020-02-06,1,2,0.5,1.8,10\n2020-02-07,1,2,0.5,1.9,10\n");
  TFF_Open* shown = nullptr;
  PriceOpenValues during;
  Open([&](TFF_Open& d) {
    shown = &d;
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ClickFile(d, "later.csv");
    Click(&d, "BitBtn4");
    during = d.Value();
    EXPECT_NE(d.windowTitle().indexOf(" + "), -1);
  });
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(series.Count(), 45);
  // Appending shows exactly the series' span.
  EXPECT_DOUBLE_EQ(during.ModelStart, series.TimeMin);
  EXPECT_DOUBLE_EQ(during.ModelEnd, series.TimeMax);
}

TEST_F(PriceOpenDialog, CutsTheDraggedIntervalInEitherDirection) {
  Copy("daily_download.csv");
  for (bool leftward : {false, true}) {
    series.Clear();
    values.ModelStart = values.ModelEnd = 0;
    double firstKept = 0, lastClose = 0;
    const PriceOpenResult r = Open([&](TFF_Open& d) {
      ClickFile(d, "daily_download.csv");
      AcceptPlace();
      Click(&d, "BitBtn1");
      ASSERT_EQ(series.Count(), 40);
      lastClose = series.Bar(40).Close();
      const double start = d.Value().ModelStart, end = d.Value().ModelEnd;
      auto* box = Find<QWidget>(&d, "PaintBox1");
      // From a quarter of the box to beyond the last bar (into the horizon).
      QPoint a(box->width() / 4, box->height() / 2), b(box->width() - 2, box->height() / 2);
      if (leftward) std::swap(a, b);
      const double ta = start + (end - start) * (box->width() / 4) / (box->width() - 1.0);
      firstKept = ta;
      QTest::mousePress(box, Qt::LeftButton, {}, a);
      QTest::mouseMove(box, (a + b) / 2);
      QTest::mouseRelease(box, Qt::LeftButton, {}, b);
      EXPECT_LT(series.Count(), 40);
      EXPECT_GT(series.Count(), 20);
      EXPECT_TRUE(d.ResultFlag());
      EXPECT_EQ(Text(d, "Panel7"), QString::number(series.Count()) + " records");
      // The viewed interval is the cut, ending at the last bar.
      EXPECT_NEAR(d.Value().ModelEnd, series.TimeMax, 1e-9);
    });
    EXPECT_TRUE(r.Changed);
    EXPECT_NEAR(series.TimeMin, firstKept, 3 * foundation::OneDay) << leftward;
    // The drag beyond the last bar keeps it.
    EXPECT_EQ(series.Bar(series.Count()).Close(), lastClose) << leftward;
  }
}

TEST_F(PriceOpenDialog, ClosingWithoutChangesKeepsTheStepAndTheSpan) {
  // 5 hours: the list opens on "6 h", yet closing changes nothing.
  series.Tick = 5 * foundation::OneDay / 24;
  values.ModelStart = 3;
  values.ModelEnd = 4;
  PriceOpenResult r = Open([](TFF_Open& d) {
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox2")->currentText(), "6 h");
    Find<QSpinBox>(&d, "SpinEdit1Bars")->setValue(25);
  });
  EXPECT_FALSE(r.Changed);
  EXPECT_DOUBLE_EQ(series.Tick, 5 * foundation::OneDay / 24);
  EXPECT_EQ(r.Values.ModelStart, 3);
  EXPECT_EQ(r.Values.ModelEnd, 4);
  EXPECT_EQ(r.Values.Memory.BarsAhead, 25);

  // Another bar size is a change; "4 h" is four hours. Without a series the span stays.
  r = Open([](TFF_Open& d) { Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(prices_test::Row4H); });
  EXPECT_TRUE(r.Changed);
  EXPECT_DOUBLE_EQ(series.Tick, 4 * foundation::OneDay / 24);
  EXPECT_EQ(r.Values.ModelEnd, 4);
}

TEST_F(PriceOpenDialog, TheHorizonReachesBeyondTheLastBar) {
  Copy("daily_download.csv");
  values.Memory.BarsAhead = 50000;
  const PriceOpenResult r = Open([](TFF_Open& d) {
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
  });
  ASSERT_TRUE(r.Changed);
  EXPECT_NEAR(r.Values.ModelEnd, series.TimeMax + 50000 * foundation::OneDay, 1e-9);
  EXPECT_EQ(r.Values.Memory.BarsAhead, 50000);
}

TEST_F(PriceOpenDialog, PreviewShowsThePriceOnLightYellowWithTheCloseInRed) {
  Copy("daily_download.csv");
  Open([](TFF_Open& d) {
    auto* box = Find<QWidget>(&d, "PaintBox1");
    QImage empty = box->grab().toImage();
    EXPECT_EQ(empty.pixelColor(box->width() / 2, box->height() / 3), QColor(255, 255, 182));
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    const QImage image = box->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, image.height() - 1), QColor(255, 255, 182));
    // The Close line in red and the bars in black run across the upper 60 %.
    int red = 0, black = 0;
    for (int y = 0; y < image.height() * 6 / 10; ++y)
      for (int x = 0; x < image.width(); ++x) {
        red += image.pixelColor(x, y) == QColor(255, 0, 0);
        black += image.pixelColor(x, y) == QColor(0, 0, 0);
      }
    EXPECT_GT(red, image.width() / 4);
    EXPECT_GT(black, image.width() / 4);
  });
}

TEST_F(PriceOpenDialog, SavesTheSeriesAsText) {
  Copy("daily_download.csv");
  const std::string saved = folder + "saved";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(saved);
  Open([](TFF_Open& d) {
    EXPECT_FALSE(Find<QPushButton>(&d, "BitBtn8")->isEnabled());
    ClickFile(d, "daily_download.csv");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_TRUE(Find<QPushButton>(&d, "BitBtn8")->isEnabled());
    Click(&d, "BitBtn8");
    // The new file is listed.
    EXPECT_TRUE(Files(d).contains("saved.csv"));
    EXPECT_EQ(Find<QListWidget>(&d, "FileListBox1")->currentItem()->text(),
              "daily_download.csv");
  });
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].kind, platform::PromptKind::SaveFile);
  EXPECT_NE(prompts.Asked()[0].filter.find("*.csv"), std::string::npos);
  const std::string text = testing_support::ReadFileBytes(saved + ".csv");
  // A daily series: the date, then " \t" before each value.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "02.12.2019 \t149.6 \t151.1 \t148.7 \t150 \t1000000");
}

TEST_F(PriceOpenDialog, DecimalCommaChoiceAndColumnOrder) {
  Write("comma.txt",
        "Datum Eröffnung\n30.12.1999\t10,5\t11,25\t10\t10,75\n31.12.1999\t10,75\t12\t10,5\t11,5\n"
        "03.01.2000\t11,5\t12\t11\t11,75\n04.01.2000\t11,75\t12,5\t11,5\t12\n");
  Copy("daily_download.csv");
  Open([this](TFF_Open& d) {
    EXPECT_TRUE(Find<QRadioButton>(&d, "RadioButton1")->isChecked());
    // The recognition proposes the separator the file's values use.
    ClickFile(d, "comma.txt");
    EXPECT_TRUE(Find<QRadioButton>(&d, "RadioButton2")->isChecked());
    EXPECT_EQ(records.settings.DecimalCommaMode, 1);
    EXPECT_EQ(Index(d, "ComboBox1"), 8);
    ClickFile(d, "daily_download.csv");
    EXPECT_TRUE(Find<QRadioButton>(&d, "RadioButton1")->isChecked());
    EXPECT_EQ(records.settings.DecimalCommaMode, 0);
    Click(&d, "RadioButton2");
    EXPECT_EQ(records.settings.DecimalCommaMode, 1);
    ClickFile(d, "comma.txt");
    // The popup's second order reads Volume first.
    QTimer::singleShot(0, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      menu->actions().at(1)->trigger();
      menu->close();
    });
    Click(&d, "BitBtn6");
    EXPECT_EQ(d.Columns(), (ColumnMap{2, 3, 4, 5, 1, 6, 8}));
    QTimer::singleShot(0, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      menu->actions().at(0)->trigger();
      menu->close();
    });
    Click(&d, "BitBtn6");
    AcceptPlace();
    Click(&d, "BitBtn1");
    ASSERT_EQ(series.Count(), 4);
    EXPECT_DOUBLE_EQ(series.Bar(1).Open(), 10.5);
    EXPECT_DOUBLE_EQ(series.Bar(1).High(), 11.25);
  });
}

TEST_F(PriceOpenDialog, TickerFieldsSelectThePrefixKindAndXSetsTheBreakKey) {
  Write("ticker.csv", "Ticker,Date,Open,High,Low,Close\nIBM,01/31/2000,1,2,0.5,1.5\n"
                      "IBM,02/01/2000,1,2,0.5,1.5\nIBM,02/02/2000,1,2,0.5,1.5\n");
  foundation::BreakKeyFlag = 0;
  Open([](TFF_Open& d) {
    ClickFile(d, "ticker.csv");
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox4")->currentText(), "smth,###");
    EXPECT_TRUE(d.Layouts()[5][0].Usable);
    QTest::keyClick(&d, Qt::Key_X);
  });
  EXPECT_EQ(foundation::BreakKeyFlag, 1);
  foundation::BreakKeyFlag = 0;
}

}  // namespace
