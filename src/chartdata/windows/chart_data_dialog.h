#pragma once
// The chart data dialog (TDATA_DLG): the birth or event data of one chart of the chart table
// (name, date, local time, zone, place, coordinates, optionally sex and relation, the note),
// with a browser of chart database files below: list a file's charts, copy one into the fields,
// add the fields as a record, delete records, create an empty database. The place comes from the
// town atlas, the outside atlas program or the computer's location; charts also come from the
// favourites, the converter and the import window.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "chartdata/chart_db_file.h"
#include "chartdata/computer_location.h"
#include "chartdata/option_arrays.h"
#include "foundation/chart_record.h"
#include "foundation/windows/base_windows.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace foundation {
class FolderBrowser;
class THEditMask;
class TLongEditMask;
}  // namespace foundation

namespace chartdata {

// How a caller opens the dialog.
struct ChartDataOptions {
  std::string Caption;          // empty gives "Data"; blanks become "_"
  bool ShowDb = false;          // the database browser shown (and its box enabled)
  bool AllowDbWrite = false;    // with ShowDb: "New DB" and "Add to DB"
  bool ShowAddress = false;     // the button of the chart's note
  bool ShowSexRelation = false; // the sex and relation boxes, written back on OK
  bool LocationEnabled = false; // the "Computer Location" button
  bool DateOnly = false;        // only the name and the date
  // What writing a GLJ database needs (the chart settings its positions are computed with).
  ChartDbWriteOptions Write;
};

// The settings the dialog reads and keeps: the 12/24-hour entry (taken on OK) and the system
// options (the browser's place, taken however the window closes; the computer's location).
struct ChartDataSettings {
  uint8_t Det_0_12_or_0_24 = 0;
  SystemOptionsRecord System;
};

// The zone list: row 0 a zone typed by hand, rows 1..21 fixed zones (packed hours, east
// positive).
struct ChartDataZone {
  double Zone;
  const char* Name;
};
extern const ChartDataZone ChartDataZones[22];
// The first row 1..21 whose zone equals Zone exactly, else 0.
int ChartDataZoneRow(double Zone);

class TDATA_DLG : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDATA_DLG(const foundation::ChartRecord& Chart, const ChartDataSettings& Settings,
            const ChartDataOptions& Options, QWidget* parent = nullptr);
  ~TDATA_DLG() override;

  // The chart with the header, name, note (and sex and relation when shown) as the fields show
  // them; its other members as given.
  foundation::ChartRecord Value() const;
  // The settings as they stand (the browser's place as of now).
  ChartDataSettings Settings() const;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  bool TwelveHours() const;
  void LoadChart(const foundation::ChartRecord& Chart);
  void ShowTime(double LocalTime);
  void ShowZone(double Zone);
  void ShowLatitude(double Latitude);
  void ShowLongitude(double Longitude);
  void ZoneBoxFollows();
  double FieldTime() const;
  ChartDbRecord FieldsRecord() const;
  void TakeRecord(const ChartDbRecord& Rec);
  void DateFieldChanged();
  void DateFieldLeft();
  void StepYear(int Step);
  void ApplyShowDb();
  void LoadFile(const std::string& FileName);
  // Lists the records' names, Row current.
  void ListRecords(int Row);
  void RestoreBrowser();
  void StoreBrowser();
  void ExportClick();
  void AddClick();
  void NewDbClick();
  void DeleteClick();
  void FindClick();
  void DataBankClick();
  void FindTyped(const QString& Text);
  void TownsClick();
  void AcsClick();
  void HereAndNow(bool Here, bool Now);
  void LocationClick();
  void NotesClick();
  void AddressClick();
  void FavouritesClick();
  void ConverterClick();
  void ImportClick();
  void InformationClick();
  void UpdateButtons();

  foundation::ChartRecord chart_;
  ChartDataSettings settings_;
  ChartDataOptions options_;
  foundation::NoteRecord note_;
  bool db_write_ = false;
  bool calendar_guard_ = false;
  // The records of the chosen file, each with Origin 1.
  ChartDbContents db_;
  bool db_loaded_ = false;

  QLineEdit* name_;
  foundation::TLongEditMask* year_;
  QToolButton* year_up_;
  QToolButton* year_down_;
  QComboBox* month_box_;
  foundation::TLongEditMask* month_;
  foundation::TLongEditMask* day_;
  foundation::THEditMask* time_;
  QRadioButton* am_;
  QRadioButton* pm_;
  QComboBox* hours_box_;
  QLineEdit* place_;
  foundation::THEditMask* latitude_;
  QRadioButton* north_;
  QRadioButton* south_;
  foundation::THEditMask* longitude_;
  QRadioButton* east_;
  QRadioButton* west_;
  foundation::THEditMask* zone_;
  QRadioButton* zone_east_;
  QRadioButton* zone_west_;
  QComboBox* zone_box_;
  QCalendarWidget* calendar_;
  QComboBox* sex_box_;
  QComboBox* relation_box_;
  QPushButton* towns_;
  QPushButton* acs_;
  QPushButton* now_;
  QMenu* now_menu_;
  QPushButton* location_;
  QPushButton* notes_;
  QPushButton* address_;
  QPushButton* favourites_;
  QPushButton* converter_;
  QLabel* notes_mark_;
  QCheckBox* show_db_;
  QWidget* browser_panel_;
  QComboBox* drive_box_;
  QListWidget* folder_list_;
  QListWidget* file_list_;
  foundation::FolderBrowser* browser_;
  QListWidget* records_;
  QLabel* count_;
  QLineEdit* find_;
  QPushButton* export_;
  QPushButton* delete_;
  QPushButton* bank_;
  QPushButton* new_db_;
  QPushButton* add_db_;
  QPushButton* ok_;
  QTimer* timer_;
};

// Shows the dialog for Chart beside the mouse: the edited chart on OK, nothing on Cancel.
// Settings is what the dialog remembers: the browser's place and the computer's location are
// kept however the window closes, the 12/24-hour choice on OK only.
std::optional<foundation::ChartRecord> EditChartData(QWidget* Parent,
                                                     const foundation::ChartRecord& Chart,
                                                     ChartDataSettings& Settings,
                                                     const ChartDataOptions& Options);

}  // namespace chartdata
