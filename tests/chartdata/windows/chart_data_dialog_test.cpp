#include "chartdata/windows/chart_data_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "atlas_test_support.h"
#include "chartdata/atlas_link.h"
#include "chartdata/chart_db_file.h"
#include "chartdata/chart_notes.h"
#include "chartdata/favourite_charts.h"
#include "chartdata/chart_db_record.h"
#include "chartdata/windows/chart_import_window.h"
#include "chartdata/windows/chart_info_window.h"
#include "chartdata/windows/chart_search_dialog.h"
#include "chartdata/windows/computer_location_dialog.h"
#include "chartdata/windows/data_bank_dialog.h"
#include "chartdata/windows/favourite_charts_window.h"
#include "chartdata/windows/note_dialogs.h"
#include "chartdata/windows/town_atlas_dialog.h"
#include "chartdata_test_support.h"
#include "foundation/program_files.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/folder_browser.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace chartdata;
using foundation::ChartRecord;
using foundation::THEditMask;
using foundation::TLongEditMask;
using testing_support::Click;
using testing_support::Find;

ChartRecord Chart(const char* name, int year, int month, int day, double time, double zone) {
  ChartRecord c;
  c.Name = name;
  c.Year = year;
  c.Month = month;
  c.Day = day;
  c.LocalTime = time;
  c.Zone = zone;
  c.Place = "Somewhere";
  c.Latitude = -33.52;
  c.Longitude = 151.12;
  c.Note.Title = "a@b";
  return c;
}

ChartDataOptions Natal() {
  ChartDataOptions o;
  o.Caption = "Natal";
  o.ShowDb = o.AllowDbWrite = o.ShowAddress = o.LocationEnabled = true;
  return o;
}

ChartDbRecord Rec(const char* name, int16_t year) {
  ChartDbRecord r;
  r.Name = name;
  r.Year = year;
  r.Month = 5;
  r.Day = 6;
  r.LocalTime = 7.08;
  r.Zone = 3;
  r.Place = "Tula";
  r.Latitude = 54.12;
  r.Longitude = 37.37;
  return r;
}

QStringList Names(const QWidget* d) {
  QStringList names;
  auto* list = Find<QListWidget>(d, "ListBox1");
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

double Packed(const QWidget* d, const char* name) { return Find<THEditMask>(d, name)->GetValue(); }
bool Checked(const QWidget* d, const char* name) {
  return Find<QRadioButton>(d, name)->isChecked();
}
int ZoneRow(const QWidget* d) { return Find<QComboBox>(d, "ComboBoxZone")->currentIndex(); }

// A chart database folder the browser remembers, holding base.WDD with the given records.
ChartDataSettings RememberingFile(const std::vector<ChartDbRecord>& records, int index = 0) {
  const std::string file = testing_support::TestHome() + "db/base.WDD";
  testing_support::WriteHomeFile("db/keep.txt", "");
  EXPECT_TRUE(WriteChartDbFile(records, file).ok());
  ChartDataSettings s;
  s.Det_0_12_or_0_24 = 1;
  s.System.D_Data_SaveDrive = '/';
  s.System.D_Data_SaveDirectory = testing_support::TestHome() + "db";
  s.System.D_Data_SaveFileN = "base.WDD";
  s.System.D_Data_ListBox1ItemIndex = index;
  return s;
}

TEST(ChartDataDialog, TheZoneListSelectsTheFirstEqualRow) {
  const struct {
    double zone;
    int row;
  } cases[] = {{-5.0, 15}, {5.5, 0}, {0.0, 8}, {-10.3, 21}, {100.0, 0}, {3.0, 11}};
  for (const auto& c : cases) EXPECT_EQ(ChartDataZoneRow(c.zone), c.row) << c.zone;
  EXPECT_STREQ(ChartDataZones[15].Name, "EST");
}

TEST(ChartDataDialog, FieldsShowTheChartAndOkWritesThemBack) {
  ChartDataSettings settings;  // "0..12"
  ChartRecord chart = Chart("New chart", 1990, 2, 1, 13.15, -5.0);
  const ChartRecord before = chart;
  testing_support::AnswerModal<TDATA_DLG>([&](TDATA_DLG& d) {
    EXPECT_EQ(d.windowTitle(), "New_chart");
    EXPECT_DOUBLE_EQ(Packed(&d, "HEditMask1"), 1.15);
    EXPECT_TRUE(Checked(&d, "RadioButtonPm"));
    EXPECT_EQ(ZoneRow(&d), 15);
    EXPECT_TRUE(Checked(&d, "RadioButtonZoneW"));
    EXPECT_DOUBLE_EQ(Packed(&d, "HEditMask4"), 5.0);
    EXPECT_TRUE(Checked(&d, "RadioButtonS"));
    EXPECT_TRUE(Checked(&d, "RadioButtonE"));
    EXPECT_EQ(Find<QComboBox>(&d, "ComboBox1")->currentText(), "Фев");
    EXPECT_EQ(Find<QCalendarWidget>(&d, "Calendar1")->selectedDate(), QDate(1990, 2, 1));
    // A calendar day goes into the day field.
    Find<QCalendarWidget>(&d, "Calendar1")->setSelectedDate(QDate(1990, 2, 14));
    EXPECT_EQ(Find<TLongEditMask>(&d, "LongEditMask3")->GetValue(), 14);
    // A zone row sets the field and its side.
    Find<QComboBox>(&d, "ComboBoxZone")->activated(9);
    Find<QComboBox>(&d, "ComboBoxZone")->setCurrentIndex(9);
    EXPECT_TRUE(Checked(&d, "RadioButtonZoneE"));
    Click(&d, "BitBtnOk");
  });
  ChartDataOptions options = Natal();
  options.Caption = "New chart";
  const std::optional<ChartRecord> edited = EditChartData(nullptr, chart, settings, options);
  ASSERT_TRUE(edited);
  chart = *edited;
  EXPECT_DOUBLE_EQ(chart.LocalTime, 13.15);
  EXPECT_EQ(chart.Day, 14);
  EXPECT_DOUBLE_EQ(chart.Zone, 1.0);
  EXPECT_DOUBLE_EQ(chart.Latitude, -33.52);
  EXPECT_EQ(chart.Place, "Somewhere");
  EXPECT_EQ(chart.Note, before.Note);

  // Cancel changes nothing; an empty caption gives "Data".
  const ChartRecord untouched = before;
  ChartDataOptions plain;
  testing_support::AnswerModal<TDATA_DLG>([](TDATA_DLG& d) {
    EXPECT_EQ(d.windowTitle(), "Data");
    Find<QLineEdit>(&d, "Edit1")->setText("Other");
    Click(&d, "BitBtnCancel");
  });
  EXPECT_FALSE(EditChartData(nullptr, untouched, settings, plain));
}

TEST(ChartDataDialog, YearSpinStopsShortOfTheBounds) {
  const struct {
    int year;
    const char* button;
    int after;
  } cases[] = {{-4499, "YearDown", -4499}, {3998, "YearUp", 3999}, {3999, "YearUp", 3999},
               {2000, "YearDown", 1999}};
  for (const auto& c : cases) {
    TDATA_DLG d(Chart("A", c.year, 1, 1, 12, 0), {}, {});
    Click(&d, c.button);
    EXPECT_EQ(d.Value().Year, c.after) << c.year << " " << c.button;
    EXPECT_EQ(Find<QCalendarWidget>(&d, "Calendar1")->isVisibleTo(&d), c.after > 0);
  }
}

TEST(ChartDataDialog, DateOnlyKeepsTheTimeZoneAndPlace) {
  ChartDataOptions o;
  o.Caption = "TMin";
  o.DateOnly = true;
  ChartRecord chart = Chart("Bound", 2001, 3, 4, 5.06, 7.0);
  ChartDataSettings settings;
  testing_support::AnswerModal<TDATA_DLG>([](TDATA_DLG& d) {
    EXPECT_FALSE(Find<QWidget>(&d, "HEditMask1")->isVisible());
    EXPECT_FALSE(Find<QWidget>(&d, "PanelDb")->isVisible());
    Find<QLineEdit>(&d, "LongEditMask1")->setText("2002");
    Click(&d, "BitBtnOk");
  });
  const std::optional<ChartRecord> edited = EditChartData(nullptr, chart, settings, o);
  ASSERT_TRUE(edited);
  chart = *edited;
  EXPECT_EQ(chart.Year, 2002);
  EXPECT_DOUBLE_EQ(chart.LocalTime, 5.06);
  EXPECT_DOUBLE_EQ(chart.Zone, 7.0);
  EXPECT_EQ(chart.Place, "Somewhere");
}

TEST(ChartDataDialog, TheBrowserListsCopiesAddsAndDeletesRecords) {
  ChartDataSettings settings = RememberingFile({Rec("Anna", 1960), Rec("Boris", 1970)}, 1);
  const std::string file = settings.System.D_Data_SaveDirectory + "/base.WDD";
  ChartRecord chart = Chart("Editing", 1990, 2, 1, 13.15, -5.0);
  testing_support::ScriptedPrompts prompts;
  testing_support::AnswerModal<TDATA_DLG>([&](TDATA_DLG& d) {
    EXPECT_EQ(Names(&d), (QStringList{"Anna", "Boris"}));
    EXPECT_EQ(Find<QLabel>(&d, "LabelCount")->text(), "2");
    EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->currentRow(), 1);  // the remembered index
    QTest::keyClicks(Find<QLineEdit>(&d, "EditFind"), "an");
    EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->currentRow(), 0);
    Click(&d, "BitBtnExport");
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), "Anna");
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit2")->text(), "Tula");
    EXPECT_EQ(ZoneRow(&d), 11);
    EXPECT_DOUBLE_EQ(Packed(&d, "HEditMask1"), 7.08);  // "0..24"

    Find<QLineEdit>(&d, "Edit1")->setText("Added");
    Click(&d, "BitBtnAddDb");
    EXPECT_EQ(Names(&d), (QStringList{"Anna", "Boris", "Added"}));

    // Nothing selected: nothing asked, the file read again.
    Find<QListWidget>(&d, "ListBox1")->clearSelection();
    Click(&d, "BitBtnDelete");
    EXPECT_TRUE(prompts.Asked().empty());
    EXPECT_EQ(Names(&d), (QStringList{"Anna", "Boris", "Added"}));
    prompts.Answer(platform::PromptAnswer::Yes);
    auto* list = Find<QListWidget>(&d, "ListBox1");
    list->clearSelection();
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    Click(&d, "BitBtnDelete");
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, "Do you want delete 2 charts");
    EXPECT_EQ(Names(&d), QStringList{"Boris"});

    prompts.Input(testing_support::TestHome() + "db/fresh");
    Click(&d, "BitBtnNewDb");
    Click(&d, "BitBtnCancel");
  });
  EXPECT_FALSE(EditChartData(nullptr, chart, settings, Natal()));
  foundation::Result<ChartDbContents> stored = ReadChartDbFile(file);
  ASSERT_TRUE(stored.ok());
  ASSERT_EQ(stored->Records.size(), 1u);
  EXPECT_EQ(stored->Records[0].Name, "Boris");
  EXPECT_EQ(testing_support::ReadFileBytes(testing_support::TestHome() + "db/fresh.WDD"), "");
  // The browser's place is kept however the window closed; the chart is not changed.
  EXPECT_EQ(settings.System.D_Data_SaveFileN, "base.WDD");
  EXPECT_EQ(settings.System.D_Data_ListBox1ItemIndex, 0);
  EXPECT_EQ(chart.Name, "Editing");
}

TEST(ChartDataDialog, AFoundChartIsShownInTheBrowser) {
  const std::string folder = foundation::ProgramFolder() + "found";
  ASSERT_TRUE(WriteChartDbFile(std::vector{Rec("Anna", 1960), Rec("Boris", 1970)},
                               folder + "/two.PAV")
                  .ok());
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  TDATA_DLG d(Chart("Editing", 1990, 2, 1, 12, 0), {}, Natal());
  d.show();
  // The search window lets events through while it scans on showing: answer it once it is the
  // modal window.
  std::function<void()> answer = [&answer] {
    auto* f = qobject_cast<TDD_Find*>(QApplication::activeModalWidget());
    if (!f) {
      QTimer::singleShot(10, answer);
      return;
    }
    Find<QLineEdit>(f, "Edit1")->setText("bor");
    Click(f, "BitBtn3");
    Click(f, "BitBtn1");
  };
  QTimer::singleShot(0, answer);
  Click(&d, "BitBtnSearch");
  EXPECT_EQ(Names(&d), (QStringList{"Anna", "Boris"}));
  EXPECT_EQ(Find<QListWidget>(&d, "ListBox1")->currentRow(), 1);
  EXPECT_EQ(d.Settings().System.D_Data_SaveDirectory, folder);
  EXPECT_EQ(d.Settings().System.D_Data_SaveFileN, "two.PAV");
  d.reject();
}

TEST(ChartDataDialog, TheOutsideAtlasAnswerTheLocationAndTheNoteComeIn) {
  ChartRecord chart = Chart("Editing", 1990, 2, 1, 12, 0);
  ChartDataSettings settings;
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  testing_support::AnswerModal<TDATA_DLG>([&](TDATA_DLG& d) {
    // Without the answer file: told, nothing changed.
    d.OnMessage(AscLinkMessage, AscLinkReady, 0);
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(d.Value().Place, "Somewhere");
    testing_support::WriteHomeFile(AscLinkFileName,
                                   AscLinkBytes({"Far away", -3.3, -12.34, -56.07}));
    d.OnMessage(AscLinkMessage, AscLinkReady + 1, 0);  // other answers are ignored
    EXPECT_EQ(d.Value().Place, "Somewhere");
    d.OnMessage(AscLinkMessage, AscLinkReady, 0);
    const ChartRecord far = d.Value();
    EXPECT_EQ(far.Place, "Far away");
    EXPECT_DOUBLE_EQ(far.Zone, -3.3);
    EXPECT_DOUBLE_EQ(far.Latitude, -12.34);
    EXPECT_DOUBLE_EQ(far.Longitude, -56.07);
    EXPECT_EQ(ZoneRow(&d), 13);

    testing_support::AnswerModal<TDD_CompLocation>([](TDD_CompLocation& l) {
      Find<QLineEdit>(&l, "Edit1")->setText("Office");
      Click(&l, "BitBtn1");
    });
    Click(&d, "BitBtnLocation");
    testing_support::AnswerModal<TDD_Address>([](TDD_Address& a) {
      Find<QLineEdit>(&a, "Edit1")->setText("new@mail");
      Click(&a, "BitBtn1");
    });
    Click(&d, "BitBtnAddress");
    Click(&d, "BitBtnCancel");
  });
  EXPECT_FALSE(EditChartData(nullptr, chart, settings, Natal()));
  // The location is kept although the chart was not changed.
  EXPECT_EQ(settings.System.Location_Place, "Office");
  EXPECT_EQ(chart.Note.Title, "a@b");
  EXPECT_EQ(chart.Place, "Somewhere");
}

TEST(ChartDataDialog, TheMenusOpenTheImportAndInformationWindows) {
  chartdata_test::CopyFixture("chart_db/charts.WDD", "CORVANE.WDD");
  ChartDataSettings settings = RememberingFile({Rec("Anna", 1960)});
  TDATA_DLG d(Chart("Editing", 1990, 2, 1, 12, 0), settings, Natal());
  d.show();
  testing_support::AnswerModal<TTT_Import>([](TTT_Import& i) {
    Click(&i, "BitBtn4");
    Find<QListWidget>(&i, "ListBox1")->setCurrentRow(1);
    Click(&i, "BitBtn1");
  });
  d.findChild<QAction*>("MenuImport")->trigger();
  EXPECT_EQ(d.Value().Name, "Sydney");
  testing_support::AnswerModal<TSS_Info>([](TSS_Info& info) {
    auto* lines = info.findChild<QListWidget*>();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 2);
    EXPECT_TRUE(lines->item(0)->text().endsWith("base.WDD"));
    EXPECT_TRUE(lines->item(1)->text().startsWith("Anna  6.5.1960"));
    info.reject();
  });
  d.findChild<QAction*>("MenuInformation")->trigger();
}

TEST(ChartDataDialog, DataBankChartsReplaceTheListAndLeaveTheFileAlone) {
  ChartDataSettings settings = RememberingFile({Rec("Anna", 1960)});
  const std::string file = settings.System.D_Data_SaveDirectory + "/base.WDD";
  const std::string bytes = testing_support::ReadFileBytes(file);
  ChartDbRecord bach = Rec("Bach", 1685);
  bach.Note.Title = "MU,Musician";
  testing_support::WriteHomeFile("Tob_db.pav", ProtectPavRecord(DbRecordToPavRecord(bach), 9));
  TDATA_DLG d(Chart("Editing", 1990, 2, 1, 12, 0), settings, Natal());
  d.show();
  ASSERT_TRUE(Find<QWidget>(&d, "BitBtnDataBank")->isEnabled());
  testing_support::AnswerModal<TDD_DataBank>([](TDD_DataBank& bank) {
    Click(&bank, "BitBtnSelectAll");
    Click(&bank, "BitBtn1");
  });
  Click(&d, "BitBtnDataBank");
  EXPECT_EQ(Names(&d), QStringList{"Bach@MU,Musician"});
  EXPECT_EQ(Find<QLabel>(&d, "LabelCount")->text(), "1");
  EXPECT_FALSE(Find<QWidget>(&d, "BitBtnAddDb")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(&d, "BitBtnDelete")->isEnabled());
  Click(&d, "BitBtnExport");
  EXPECT_EQ(d.Value().Year, 1685);
  EXPECT_EQ(testing_support::ReadFileBytes(file), bytes);
  d.reject();
}

TEST(ChartDataDialog, AFileNotReadCompletelyIsNeverRewritten) {
  ChartDataSettings settings = RememberingFile({Rec("Anna", 1960)});
  const std::string file = settings.System.D_Data_SaveDirectory + "/base.WDD";
  const std::string bytes = testing_support::ReadFileBytes(file) + "a cut record";
  testing_support::WriteHomeFile("db/base.WDD", bytes);
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny(platform::PromptAnswer::Yes);
  TDATA_DLG d(Chart("Editing", 1990, 2, 1, 12, 0), settings, Natal());
  d.show();
  EXPECT_EQ(Names(&d), QStringList{"Anna"});
  Click(&d, "BitBtnAddDb");
  Find<QListWidget>(&d, "ListBox1")->item(0)->setSelected(true);
  Click(&d, "BitBtnDelete");
  EXPECT_EQ(testing_support::ReadFileBytes(file), bytes);
  // Both refusals are told.
  const std::vector<std::string> told = prompts.Messages();
  const auto namesTheFile = [](const std::string& m) {
    return m.find("base.WDD") != std::string::npos;
  };
  EXPECT_EQ(std::count_if(told.begin(), told.end(), namesTheFile), 2)
      << ::testing::PrintToString(told);
  d.reject();
}

TEST(ChartDataDialog, HereNowAtlasNotesAndFavouritesFillTheFields) {
  chartdata_test::WriteSmallAtlas();
  ChartDataSettings settings;
  settings.Det_0_12_or_0_24 = 1;
  settings.System.Location_Lat = -12.3;
  settings.System.Location_Long = -45.06;
  settings.System.Location_Place = "Here";
  settings.System.Location_DGreen = -3.0;
  TDATA_DLG d(Chart("A/B", 1990, 2, 1, 12, 1.0), settings, Natal());
  d.show();

  d.findChild<QAction*>("HereOnly")->trigger();
  EXPECT_EQ(Find<QLineEdit>(&d, "Edit2")->text(), "Here");
  EXPECT_TRUE(Checked(&d, "RadioButtonS"));
  EXPECT_TRUE(Checked(&d, "RadioButtonW"));
  EXPECT_DOUBLE_EQ(d.Value().Zone, 1.0);  // not changed
  EXPECT_EQ(ZoneRow(&d), 9);
  d.findChild<QAction*>("HereAndNow")->trigger();
  EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), "Здесь и сейчас...");
  EXPECT_DOUBLE_EQ(d.Value().Zone, -3.0);
  EXPECT_EQ(ZoneRow(&d), 0);
  d.findChild<QAction*>("NowOnly")->trigger();
  EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text(), QString("C") + "ейчас...");
  EXPECT_EQ(d.Value().Year, QDate::currentDate().year());

  // The atlas: a town in summer time.
  Find<QLineEdit>(&d, "LongEditMask1")->setText("1990");
  Find<QLineEdit>(&d, "LongEditMask2")->setText("7");
  ASSERT_TRUE(Find<QWidget>(&d, "BitBtnTowns")->isEnabled());
  testing_support::AnswerModal<TDD_Towns>([](TDD_Towns& atlas) {
    QTest::keyClicks(Find<QLineEdit>(&atlas, "Edit1"), "uni");
    QTest::keyClicks(Find<QLineEdit>(&atlas, "Edit2"), "n");
    QTest::keyClicks(Find<QLineEdit>(&atlas, "Edit3"), "bu");
    Click(&atlas, "BitBtn1");
  });
  Click(&d, "BitBtnTowns");
  const ChartRecord town = d.Value();
  EXPECT_EQ(town.Place, "Buffalo");
  EXPECT_DOUBLE_EQ(town.Latitude, 42.53);
  EXPECT_DOUBLE_EQ(town.Longitude, -78.53);
  EXPECT_DOUBLE_EQ(town.Zone, -4.0);
  EXPECT_EQ(ZoneRow(&d), 14);

  // The notes mark follows the notes file of the name and date.
  Find<QLineEdit>(&d, "Edit1")->setText("A/B");
  Find<QLineEdit>(&d, "LongEditMask2")->setText("2");
  Find<QLineEdit>(&d, "LongEditMask3")->setText("1");
  EXPECT_EQ(NotesFileName("A/B", 1990, 2, 1),
            foundation::ProgramFolder() + "A$RegSl$B@1990_2_1.NTS");
  ASSERT_TRUE(WriteNotesFile(NotesFileName("A/B", 1990, 2, 1), {"line"}).ok());
  QTest::qWait(350);
  EXPECT_TRUE(Find<QWidget>(&d, "ShapeNotes")->isVisibleTo(&d));

  // A favourite fills the fields with its note.
  ChartDbRecord favourite = Rec("Loved", 1945);
  favourite.Note.Title = "loved@x";
  ASSERT_TRUE(WriteChartDbFile(std::vector{favourite}, FavouriteChartsFileName()).ok());
  testing_support::AnswerModal<TDD_Favorite>([](TDD_Favorite& f) {
    Find<QListWidget>(&f, "ListBox1")->setCurrentRow(0);
    Click(&f, "BitBtn1");
  });
  Click(&d, "BitBtnFavorite");
  const ChartRecord loved = d.Value();
  EXPECT_EQ(loved.Name, "Loved");
  EXPECT_EQ(loved.Year, 1945);
  EXPECT_EQ(loved.Note.Title, "loved@x");
  EXPECT_EQ(loved.Place, "Tula");
  d.reject();
}

}  // namespace
