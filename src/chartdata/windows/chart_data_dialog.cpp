#include "chartdata/windows/chart_data_dialog.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "chartdata/atlas_link.h"
#include "chartdata/chart_db_record.h"
#include "chartdata/chart_notes.h"
#include "chartdata/data_bank.h"
#include "chartdata/favourite_charts.h"
#include "chartdata/town_atlas.h"
#include "chartdata/windows/chart_file_converter_window.h"
#include "chartdata/windows/chart_import_window.h"
#include "chartdata/windows/chart_info_window.h"
#include "chartdata/windows/computer_location_dialog.h"
#include "chartdata/windows/data_bank_dialog.h"
#include "chartdata/windows/favourite_charts_window.h"
#include "chartdata/windows/chart_search_dialog.h"
#include "chartdata/windows/note_dialogs.h"
#include "chartdata/windows/town_atlas_dialog.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/folder_browser.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/pointer_glide.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace chartdata {

const ChartDataZone ChartDataZones[22] = {
    {100.0, "Определенное Пользователем"},
    {10.0, "GST or AEST"},
    {9.0, "JST"},
    {9.3, "ACST"},
    {8.0, "AWST or CCT"},
    {7.3, "JT"},
    {7.0, "SSUT"},
    {5.3, "IST"},
    {0.0, "Среднее Гринвичское"},
    {1.0, "Центральное Европейское"},
    {2.0, "Восточное Европейское"},
    {3.0, "Зимнее Московское"},
    {4.0, "Летнее Московское"},
    {-3.3, "NST or ADT"},
    {-4.0, "EDT or EWT"},
    {-5.0, "EST"},
    {-5.0, "CDT or CWT"},
    {-6.0, "CST or MDT or MWT"},
    {-7.0, "MST or PDT or PWT"},
    {-8.0, "PST"},
    {-10.0, "AHST"},
    {-10.3, "HST"},
};

int ChartDataZoneRow(double Zone) {
  for (int row = 1; row < 22; ++row)
    if (ChartDataZones[row].Zone == Zone) return row;
  return 0;
}

namespace {

using foundation::MakeControl;
using foundation::MakeMaskEdit;
using foundation::MakeRadioPair;
using foundation::SignedPackedValue;
using foundation::MissingValue;
using foundation::THEditMask;
using foundation::THEditMaskType;
using foundation::TLongEditMask;

constexpr int MinYear = -4500;
constexpr int MaxYear = 4000;
constexpr const char* MonthNames[12] = {"Янв",  "Фев",  "Март", "Апр",  "Май",  "Июнь",
                                        "Июль", "Авг",  "Сент", "Окт",  "Нояб", "Дек"};
constexpr const char* DbFileMasks[] = {"*.PAV", "*.DDD", "*.GLJ", "*.WDD"};
constexpr int NamePlaceChars = 78;

TLongEditMask* LongEdit(QWidget* parent, const char* name, int min, int max) {
  auto* edit = MakeControl<TLongEditMask>(parent, name);
  edit->SetMinValue(min);
  edit->SetMaxValue(max);
  return edit;
}

// The integer a bounded edit's text stands for, its held value when the text does not read or
// lies outside its bounds (the text is checked only when the focus leaves the edit).
int32_t EditInt(const TLongEditMask* edit) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  return ok && v >= edit->GetMinValue() && v <= edit->GetMaxValue() ? v : edit->GetValue();
}

QString CaptionOf(const std::string& caption) {
  QString text = caption.empty() ? QStringLiteral("Data") : QString::fromStdString(caption);
  return text.replace(u' ', u'_');
}

}  // namespace

TDATA_DLG::TDATA_DLG(const foundation::ChartRecord& Chart, const ChartDataSettings& Settings,
                     const ChartDataOptions& Options, QWidget* parent)
    : TCorvaFontForm(parent), chart_(Chart), settings_(Settings), options_(Options) {
  setObjectName("DATA_DLG");
  const bool full = !Options.DateOnly;

  name_ = MakeControl<QLineEdit>(this, "Edit1");
  year_ = LongEdit(this, "LongEditMask1", MinYear, MaxYear);
  year_->SetValue(1995);
  year_up_ = MakeControl<QToolButton>(this, "YearUp");
  year_up_->setArrowType(Qt::UpArrow);
  year_down_ = MakeControl<QToolButton>(this, "YearDown");
  year_down_->setArrowType(Qt::DownArrow);
  month_ = LongEdit(this, "LongEditMask2", 1, 12);
  month_->SetLongType(foundation::TLongType::L_1_12);
  month_box_ = MakeControl<QComboBox>(this, "ComboBox1");
  for (const char* m : MonthNames) month_box_->addItem(QString::fromUtf8(m));
  day_ = LongEdit(this, "LongEditMask3", 1, 31);
  day_->SetLongType(foundation::TLongType::L_1_31);
  time_ = MakeMaskEdit(this, "HEditMask1", THEditMaskType::H24, 24);
  time_->SetValue(12);
  QWidget* amPm = MakeRadioPair(this, am_, "RadioButtonAm", "am", pm_, "RadioButtonPm", "pm");
  am_->setChecked(true);
  hours_box_ = MakeControl<QComboBox>(this, "ComboBox12_24");
  hours_box_->addItems({"0..12", "0..24"});
  hours_box_->setCurrentIndex(Settings.Det_0_12_or_0_24 == 0 ? 0 : 1);
  place_ = MakeControl<QLineEdit>(this, "Edit2");
  place_->setMaxLength(NamePlaceChars);
  latitude_ = MakeMaskEdit(this, "HEditMask2", THEditMaskType::L90, 90);
  QWidget* latSign = MakeRadioPair(this, north_, "RadioButtonN", "N", south_, "RadioButtonS", "S");
  longitude_ = MakeMaskEdit(this, "HEditMask3", THEditMaskType::L180, 180);
  QWidget* lonSign = MakeRadioPair(this, east_, "RadioButtonE", "E", west_, "RadioButtonW", "W");
  zone_ = MakeMaskEdit(this, "HEditMask4", THEditMaskType::H24, 24);
  QWidget* zoneSign =
      MakeRadioPair(this, zone_east_, "RadioButtonZoneE", "E", zone_west_, "RadioButtonZoneW", "W");
  zone_box_ = MakeControl<QComboBox>(this, "ComboBoxZone");
  for (const ChartDataZone& z : ChartDataZones) zone_box_->addItem(QString::fromUtf8(z.Name));
  calendar_ = MakeControl<QCalendarWidget>(this, "Calendar1");
  calendar_->setGridVisible(true);
  sex_box_ = MakeControl<QComboBox>(this, "ComboBoxSex");
  sex_box_->addItems({"Female", "Male"});
  relation_box_ = MakeControl<QComboBox>(this, "ComboBoxRelation");
  for (int kind = 0; kind < 5; ++kind)
    relation_box_->addItem(QString::fromStdString(foundation::RelationName(kind)));

  towns_ = MakeControl<QPushButton>(this, "BitBtnTowns", "Города");
  acs_ = MakeControl<QPushButton>(this, "BitBtnAcs", "ACS");
  now_ = MakeControl<QPushButton>(this, "BitBtnNow", "Сейчас");
  now_menu_ = new QMenu(this);
  now_menu_->setObjectName("PopupMenuNow");
  now_menu_->addAction("Здесь и Сейчас", this, [this] { HereAndNow(true, true); })
      ->setObjectName("HereAndNow");
  now_menu_->addAction("Сейчас", this, [this] { HereAndNow(false, true); })
      ->setObjectName("NowOnly");
  now_menu_->addAction("Here Only", this, [this] { HereAndNow(true, false); })
      ->setObjectName("HereOnly");
  location_ = MakeControl<QPushButton>(this, "BitBtnLocation", "Location");
  location_->setToolTip("Computer Location");
  notes_ = MakeControl<QPushButton>(this, "BitBtnNotes", "Заметки");
  address_ = MakeControl<QPushButton>(this, "BitBtnAddress", "@");
  address_->setToolTip("E-Mail");
  favourites_ = MakeControl<QPushButton>(this, "BitBtnFavorite", "Favorite");
  favourites_->setToolTip("Favorite Charts");
  converter_ = MakeControl<QPushButton>(this, "BitBtnConvertor", "Конвертор");
  notes_mark_ = MakeControl<QLabel>(this, "ShapeNotes", "✎");
  notes_mark_->setToolTip("Заметки");
  show_db_ = MakeControl<QCheckBox>(this, "CheckBoxShowDb", "Исп. БД");

  // The database browser.
  browser_panel_ = new QWidget(this);
  browser_panel_->setObjectName("PanelDb");
  drive_box_ = MakeControl<QComboBox>(browser_panel_, "DriveComboBox1");
  folder_list_ = MakeControl<QListWidget>(browser_panel_, "DirectoryListBox1");
  file_list_ = MakeControl<QListWidget>(browser_panel_, "FileListBox1");
  browser_ = new foundation::FolderBrowser(drive_box_, folder_list_, file_list_, this);
  browser_->SetMasks({std::begin(DbFileMasks), std::end(DbFileMasks)});
  records_ = MakeControl<QListWidget>(browser_panel_, "ListBox1");
  records_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  count_ = MakeControl<QLabel>(browser_panel_, "LabelCount", "0");
  find_ = MakeControl<QLineEdit>(browser_panel_, "EditFind");
  export_ = MakeControl<QPushButton>(browser_panel_, "BitBtnExport", "<<");
  export_->setToolTip("Export Record");
  auto* search = MakeControl<QPushButton>(browser_panel_, "BitBtnSearch", "Поиск");
  bank_ = MakeControl<QPushButton>(browser_panel_, "BitBtnDataBank", "Банк Данных");
  delete_ = MakeControl<QPushButton>(browser_panel_, "BitBtnDelete", "Удалить");
  new_db_ = MakeControl<QPushButton>(browser_panel_, "BitBtnNewDb", "Новая БД");
  add_db_ = MakeControl<QPushButton>(browser_panel_, "BitBtnAddDb", "Добавить");

  const foundation::OkCancelRow buttons =
      foundation::MakeOkCancelRow(this, "BitBtnOk", "BitBtnCancel", "Ввод", "Отмена");
  ok_ = buttons.ok;

  // The masked edits show degrees, minutes and seconds in full.
  const int maskWidth = fontMetrics().horizontalAdvance(QStringLiteral("000 h 00 m 00 s")) + 24;
  for (THEditMask* e : {time_, latitude_, longitude_, zone_}) e->setMinimumWidth(maskWidth);

  // The menus: the windows reached from here alone.
  auto* menuBar = new QMenuBar(this);
  QMenu* charts = menuBar->addMenu("Карты");
  charts->addAction("Import Chart...", this, [this] { ImportClick(); })
      ->setObjectName("MenuImport");
  charts->addAction("Информация...", this, [this] { InformationClick(); })
      ->setObjectName("MenuInformation");

  // Layout: the fields in a grid, the buttons at their right, the browser below.
  auto* fields = new QGridLayout;
  const auto label = [&](const char* name, const char* caption) {
    return MakeControl<QLabel>(this, name, caption);
  };
  auto* yearRow = new QHBoxLayout;
  yearRow->setSpacing(0);
  yearRow->addWidget(year_);
  auto* yearSpin = new QVBoxLayout;
  yearSpin->setSpacing(0);
  yearSpin->addWidget(year_up_);
  yearSpin->addWidget(year_down_);
  yearRow->addLayout(yearSpin);
  auto* monthRow = new QHBoxLayout;
  monthRow->addWidget(month_);
  monthRow->addWidget(month_box_);
  fields->addWidget(label("Label1", "Имя"), 0, 0);
  fields->addWidget(name_, 0, 1, 1, 3);
  fields->addWidget(label("Label2", "Год"), 1, 0);
  fields->addLayout(yearRow, 1, 1);
  fields->addWidget(label("Label3", "Месяц"), 2, 0);
  fields->addLayout(monthRow, 2, 1);
  fields->addWidget(label("Label4", "День"), 3, 0);
  fields->addWidget(day_, 3, 1);
  QLabel* timeLabel = label("Label5", "Время");
  fields->addWidget(timeLabel, 4, 0);
  fields->addWidget(time_, 4, 1);
  fields->addWidget(amPm, 4, 2);
  fields->addWidget(hours_box_, 4, 3);
  QLabel* placeLabel = label("Label6", "Место");
  fields->addWidget(placeLabel, 5, 0);
  fields->addWidget(place_, 5, 1, 1, 3);
  QLabel* latLabel = label("Label7", "Широта");
  fields->addWidget(latLabel, 6, 0);
  fields->addWidget(latitude_, 6, 1);
  fields->addWidget(latSign, 6, 2);
  QLabel* lonLabel = label("Label8", "Долгота");
  fields->addWidget(lonLabel, 7, 0);
  fields->addWidget(longitude_, 7, 1);
  fields->addWidget(lonSign, 7, 2);
  QLabel* zoneLabel = label("Label9", "dT Гринвич");
  fields->addWidget(zoneLabel, 8, 0);
  fields->addWidget(zone_, 8, 1);
  fields->addWidget(zoneSign, 8, 2);
  fields->addWidget(zone_box_, 8, 3);
  auto* sexRelation = new QWidget(this);
  sexRelation->setObjectName("PanelSexRelation");
  auto* sexRow = new QHBoxLayout(sexRelation);
  sexRow->setContentsMargins(0, 0, 0, 0);
  sexRow->addWidget(sex_box_);
  sexRow->addWidget(relation_box_);
  fields->addWidget(sexRelation, 9, 1, 1, 3);

  auto* tools = new QGridLayout;
  tools->addWidget(towns_, 0, 0);
  tools->addWidget(acs_, 0, 1);
  tools->addWidget(now_, 1, 0);
  tools->addWidget(location_, 1, 1);
  tools->addWidget(notes_, 2, 0);
  tools->addWidget(notes_mark_, 2, 1);
  tools->addWidget(address_, 3, 0);
  tools->addWidget(favourites_, 3, 1);
  tools->addWidget(converter_, 4, 0);
  tools->addWidget(show_db_, 4, 1);

  auto* upper = new QHBoxLayout;
  upper->addLayout(fields, 3);
  upper->addWidget(calendar_, 2);
  upper->addLayout(tools, 1);

  auto* browserLayout = new QGridLayout(browser_panel_);
  browserLayout->setContentsMargins(0, 0, 0, 0);
  auto* filesGroup = new QGroupBox("Файлы БД", browser_panel_);
  auto* filesLayout = new QVBoxLayout(filesGroup);
  filesLayout->addWidget(drive_box_);
  auto* listsRow = new QHBoxLayout;
  listsRow->addWidget(folder_list_);
  listsRow->addWidget(file_list_);
  filesLayout->addLayout(listsRow);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(search);
  fileButtons->addWidget(new_db_);
  filesLayout->addLayout(fileButtons);
  auto* recordsGroup = new QGroupBox("Записи БД", browser_panel_);
  auto* recordsLayout = new QGridLayout(recordsGroup);
  recordsLayout->addWidget(MakeControl<QLabel>(recordsGroup, "LabelFind", "Поиск"), 0, 0);
  recordsLayout->addWidget(find_, 0, 1);
  recordsLayout->addWidget(count_, 0, 2);
  recordsLayout->addWidget(records_, 1, 0, 1, 3);
  auto* recordButtons = new QHBoxLayout;
  recordButtons->addWidget(export_);
  recordButtons->addWidget(add_db_);
  recordButtons->addWidget(delete_);
  recordButtons->addWidget(bank_);
  recordsLayout->addLayout(recordButtons, 2, 0, 1, 3);
  browserLayout->addWidget(filesGroup, 0, 0);
  browserLayout->addWidget(recordsGroup, 0, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(upper);
  layout->addWidget(browser_panel_, 1);
  layout->addLayout(buttons.row);

  // Date only: the name and the date alone.
  for (QWidget* w : std::initializer_list<QWidget*>{
           timeLabel, time_, amPm, hours_box_, placeLabel, place_, latLabel, latitude_, latSign,
           lonLabel, longitude_, lonSign, zoneLabel, zone_, zoneSign, zone_box_, towns_, acs_,
           now_, location_, notes_, notes_mark_, converter_, show_db_})
    w->setVisible(full);
  sexRelation->setVisible(Options.ShowSexRelation);
  address_->setVisible(Options.ShowAddress);
  setWindowTitle(CaptionOf(Options.Caption));

  connect(year_up_, &QToolButton::clicked, this, [this] { StepYear(1); });
  connect(year_down_, &QToolButton::clicked, this, [this] { StepYear(-1); });
  for (TLongEditMask* e : {year_, month_, day_}) {
    connect(e, &QLineEdit::textChanged, this, [this] { DateFieldChanged(); });
    connect(e, &QLineEdit::editingFinished, this, [this] { DateFieldLeft(); });
  }
  connect(month_box_, &QComboBox::activated, this, [this](int index) {
    month_->SetValue(index + 1);
    DateFieldChanged();
  });
  connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
    if (!calendar_guard_) day_->SetValue(calendar_->selectedDate().day());
  });
  connect(zone_box_, &QComboBox::activated, this, [this](int row) {
    if (row >= 1 && row < 22) {
      zone_->SetValue(std::fabs(ChartDataZones[row].Zone));
      (ChartDataZones[row].Zone >= 0 ? zone_east_ : zone_west_)->setChecked(true);
    }
  });
  connect(hours_box_, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
  connect(towns_, &QPushButton::clicked, this, [this] { TownsClick(); });
  connect(acs_, &QPushButton::clicked, this, [this] { AcsClick(); });
  connect(now_, &QPushButton::clicked, this, [this] { now_menu_->popup(QCursor::pos()); });
  connect(location_, &QPushButton::clicked, this, [this] { LocationClick(); });
  connect(notes_, &QPushButton::clicked, this, [this] { NotesClick(); });
  connect(address_, &QPushButton::clicked, this, [this] { AddressClick(); });
  connect(favourites_, &QPushButton::clicked, this, [this] { FavouritesClick(); });
  connect(converter_, &QPushButton::clicked, this, [this] { ConverterClick(); });
  connect(show_db_, &QCheckBox::toggled, this, [this] { ApplyShowDb(); });
  connect(browser_, &foundation::FolderBrowser::FileChosen, this,
          [this](const QString& path) { LoadFile(path.toStdString()); });
  connect(records_, &QListWidget::itemSelectionChanged, this, [this] {
    const QListWidgetItem* item = records_->currentItem();
    records_->setToolTip(item ? item->text() : QString());
    UpdateButtons();
  });
  connect(records_, &QListWidget::itemDoubleClicked, this, [this] { ExportClick(); });
  connect(find_, &QLineEdit::textEdited, this, [this](const QString& t) { FindTyped(t); });
  connect(export_, &QPushButton::clicked, this, [this] { ExportClick(); });
  connect(bank_, &QPushButton::clicked, this, [this] { DataBankClick(); });
  connect(search, &QPushButton::clicked, this, [this] { FindClick(); });
  connect(add_db_, &QPushButton::clicked, this, [this] { AddClick(); });
  connect(new_db_, &QPushButton::clicked, this, [this] { NewDbClick(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(ok_, &QPushButton::pressed, this, [this] {
    settings_.Det_0_12_or_0_24 = hours_box_->currentIndex() == 0 ? 0 : 1;
  });
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { UpdateButtons(); });

  LoadChart(Chart);
  db_write_ = Options.ShowDb && Options.AllowDbWrite;
  show_db_->setChecked(Options.ShowDb && full);
  show_db_->setEnabled(Options.ShowDb);
  location_->setEnabled(Options.LocationEnabled);
  towns_->setEnabled(AtlasAvailable());
  acs_->setEnabled(AtlasLinkProgramAvailable());
  ApplyShowDb();
  UpdateButtons();
  CompleteCreation();
}

TDATA_DLG::~TDATA_DLG() = default;

bool TDATA_DLG::TwelveHours() const { return hours_box_->currentIndex() == 0; }

void TDATA_DLG::LoadChart(const foundation::ChartRecord& Chart) {
  name_->setText(QString::fromUtf8(Chart.Name.view()));
  calendar_guard_ = true;
  year_->SetValue(std::clamp(Chart.Year, MinYear, MaxYear));
  month_->SetValue(std::clamp(Chart.Month, 1, 12));
  day_->SetValue(std::clamp(Chart.Day, 1, 31));
  calendar_guard_ = false;
  month_box_->setCurrentIndex(month_->GetValue() - 1);
  DateFieldChanged();
  ShowTime(Chart.LocalTime);
  ShowZone(Chart.Zone);
  ShowLatitude(Chart.Latitude);
  ShowLongitude(Chart.Longitude);
  place_->setText(QString::fromUtf8(Chart.Place.view()));
  note_ = Chart.Note;
  if (options_.ShowSexRelation) {
    if (Chart.Sex < sex_box_->count()) sex_box_->setCurrentIndex(Chart.Sex);
    if (Chart.Relation >= 0 && Chart.Relation < relation_box_->count())
      relation_box_->setCurrentIndex(Chart.Relation);
  }
}

void TDATA_DLG::ShowTime(double LocalTime) {
  if (TwelveHours()) {
    bool pm = false;
    double h12 = LocalTime;
    foundation::HourTo12(LocalTime, pm, h12);
    time_->SetValue(h12);
    (pm ? pm_ : am_)->setChecked(true);
  } else {
    time_->SetValue(LocalTime);
  }
}

void TDATA_DLG::ShowZone(double Zone) {
  zone_->SetValue(std::fabs(Zone));
  (Zone >= 0 ? zone_east_ : zone_west_)->setChecked(true);
  ZoneBoxFollows();
}

void TDATA_DLG::ShowLatitude(double Latitude) {
  latitude_->SetValue(std::fabs(Latitude));
  (Latitude > 0 ? north_ : south_)->setChecked(true);
}

void TDATA_DLG::ShowLongitude(double Longitude) {
  longitude_->SetValue(std::fabs(Longitude));
  (Longitude > 0 ? east_ : west_)->setChecked(true);
}

void TDATA_DLG::ZoneBoxFollows() {
  zone_box_->setCurrentIndex(ChartDataZoneRow(SignedPackedValue(zone_, zone_east_)));
}

double TDATA_DLG::FieldTime() const {
  const double t = foundation::EditPackedValue(time_);
  return TwelveHours() ? foundation::HourFrom12(pm_->isChecked(), t) : t;
}

foundation::ChartRecord TDATA_DLG::Value() const {
  foundation::ChartRecord c = chart_;
  c.Note = note_;
  c.Name = name_->text().toStdString();
  c.Year = EditInt(year_);
  c.Month = EditInt(month_);
  c.Day = EditInt(day_);
  if (!options_.DateOnly) {
    c.LocalTime = FieldTime();
    c.Latitude = SignedPackedValue(latitude_, north_);
    c.Zone = SignedPackedValue(zone_, zone_east_);
    c.Longitude = SignedPackedValue(longitude_, east_);
    c.Place = foundation::CutToChars(place_->text().toStdString(), NamePlaceChars);
  }
  if (options_.ShowSexRelation) {
    c.Sex = static_cast<uint8_t>(sex_box_->currentIndex());
    c.Relation = relation_box_->currentIndex();
  }
  return c;
}

ChartDataSettings TDATA_DLG::Settings() const {
  ChartDataSettings s = settings_;
  if (!browser_->Directory().empty()) {
    s.System.D_Data_SaveDrive = '/';
    s.System.D_Data_SaveDirectory = browser_->Directory();
    s.System.D_Data_SaveFileN =
        QFileInfo(QString::fromStdString(db_.FileName)).fileName().toStdString();
    s.System.D_Data_ListBox1ItemIndex = records_->currentRow();
  }
  return s;
}

ChartDbRecord TDATA_DLG::FieldsRecord() const {
  // The chart as OK would write it, with the note copy; no height.
  ChartDbRecord r = ChartToDbRecord(Value());
  r.Height = 0;
  return r;
}

void TDATA_DLG::TakeRecord(const ChartDbRecord& Rec) {
  name_->setText(QString::fromUtf8(Rec.Name.view()));
  calendar_guard_ = true;
  year_->SetValue(std::clamp<int>(Rec.Year, MinYear, MaxYear));
  month_->SetValue(std::clamp<int>(Rec.Month, 1, 12));
  day_->SetValue(std::clamp<int>(Rec.Day, 1, 31));
  calendar_guard_ = false;
  DateFieldChanged();
  DateFieldLeft();
  ShowTime(Rec.LocalTime);
  note_ = Rec.Note;
  ShowZone(Rec.Zone);
  ShowLatitude(Rec.Latitude);
  ShowLongitude(Rec.Longitude);
  place_->setText(QString::fromUtf8(Rec.Place.view()));
}

void TDATA_DLG::DateFieldChanged() {
  const int year = EditInt(year_), month = EditInt(month_), day = EditInt(day_);
  calendar_->setVisible(year > 0);
  const QDate date(year, month, day);
  if (!date.isValid()) return;
  const bool guard = calendar_guard_;
  calendar_guard_ = true;
  calendar_->setSelectedDate(date);
  calendar_guard_ = guard;
}

void TDATA_DLG::DateFieldLeft() {
  const int month = EditInt(month_);
  if (month >= 1 && month <= 12) month_box_->setCurrentIndex(month - 1);
}

void TDATA_DLG::StepYear(int Step) {
  const int next = EditInt(year_) + Step;
  // The spin never lands on either bound.
  if (next <= MinYear || next >= MaxYear) return;
  year_->SetValue(next);
  DateFieldChanged();
}

void TDATA_DLG::ApplyShowDb() {
  const bool shown = show_db_->isChecked();
  browser_panel_->setVisible(shown);
  const int scale = settings_.System.WindowScalePercent;
  int height = shown ? (scale == 100 ? 521 : (scale + 1) * 514 / 100)
                     : (scale == 100 ? 327 : (scale + 1) * 320 / 100);
  if (options_.DateOnly) height -= 100;
  new_db_->setVisible(db_write_ && shown);
  add_db_->setVisible(db_write_ && shown);
  layout()->activate();
  resize(std::max(width(), 760), std::max(height, minimumSizeHint().height()));
}

void TDATA_DLG::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    RestoreBrowser();
    timer_->start();
  }
  TCorvaFontForm::showEvent(e);
}

void TDATA_DLG::RestoreBrowser() {
  const SystemOptionsRecord& s = settings_.System;
  if (s.D_Data_SaveDrive == ' ' || s.D_Data_SaveDirectory.empty()) {
    browser_->SetDirectory(foundation::ProgramFolder());
    return;
  }
  browser_->SetDirectory(s.D_Data_SaveDirectory);
  if (!browser_->SelectFile(s.D_Data_SaveFileN)) return;
  if (s.D_Data_ListBox1ItemIndex >= 0 && s.D_Data_ListBox1ItemIndex < records_->count()) {
    records_->clearSelection();
    records_->setCurrentRow(s.D_Data_ListBox1ItemIndex);
  }
}

void TDATA_DLG::done(int r) {
  timer_->stop();
  settings_ = Settings();
  TCorvaFontForm::done(r);
}

void TDATA_DLG::LoadFile(const std::string& FileName) {
  db_ = ChartDbContents();
  db_.FileName = FileName;
  db_loaded_ = false;
  if (ChartDbKindOf(FileName) != ChartDbUnknown) {
    foundation::Result<ChartDbContents> read = ReadChartDbFile(FileName);
    // What does not read stays out of the list; the list is then never written back.
    if (read) {
      db_ = std::move(*read);
      db_loaded_ = true;
    }
  }
  for (ChartDbRecord& rec : db_.Records) rec.Origin = 1;
  ListRecords(0);
}

void TDATA_DLG::ListRecords(int Row) {
  records_->clear();
  for (const ChartDbRecord& rec : db_.Records)
    records_->addItem(QString::fromUtf8(rec.Name.view()));
  if (Row >= 0 && Row < records_->count()) records_->setCurrentRow(Row);
  count_->setText(QString::number(records_->count()));
  UpdateButtons();
}

void TDATA_DLG::ExportClick() {
  const int row = records_->currentRow();
  if (row < 0 || row >= static_cast<int>(db_.Records.size())) return;
  TakeRecord(db_.Records[row]);
}

void TDATA_DLG::AddClick() {
  if (db_.FileName.empty()) return;
  if (!db_loaded_) {
    foundation::ShowFailure(foundation::Outcome::Fail(
        ChartDbCannotReadCode, "Cannot read the file \"" + db_.FileName + "\"."));
    return;
  }
  const int keep = records_->currentRow();
  foundation::ShowFailure(AddChartDbRecord(db_, FieldsRecord(), options_.Write));
  ListRecords(keep);
}

void TDATA_DLG::NewDbClick() {
  const std::optional<std::string> chosen =
      platform::SaveFileName("Новая БД", foundation::ProgramFolder(),
                             "Pavilon (*.pav);;Corvane Windows (*.wdd);;Glintrak (*.glj);;"
                             "Corvane Dos (*.ddd)");
  if (!chosen || chosen->empty()) return;
  std::string name = *chosen;
  if (QFileInfo(QString::fromStdString(name)).suffix().isEmpty()) name += ".WDD";
  foundation::ShowFailure(WriteChartDbFile({}, name, options_.Write));
  browser_->Refresh();
}

void TDATA_DLG::DeleteClick() {
  std::vector<int> indices;
  for (int row = 0; row < records_->count(); ++row)
    if (records_->item(row)->isSelected()) indices.push_back(row);
  const std::string file = db_.FileName;
  if (!indices.empty() &&
      platform::MessageBox("Do you want delete " + std::to_string(indices.size()) + " charts", "",
                           platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes)
    foundation::ShowFailure(DeleteChartDbRecords(file, indices, options_.Write));
  LoadFile(file);
}

void TDATA_DLG::FindClick() {
  const std::optional<FoundChartRecord> found = FindChartRecord(this, foundation::ProgramFolder());
  if (!found) return;
  browser_->SetDirectory(found->Folder);
  if (!browser_->SelectFile(found->FileName)) return;
  if (found->Index < 0 || found->Index >= records_->count()) return;
  records_->clearSelection();
  records_->setCurrentRow(found->Index);
  records_->setFocus();
  foundation::GlidePointerTo(records_, QPoint(records_->width() / 2, 5));
}

void TDATA_DLG::DataBankClick() {
  std::optional<std::vector<ChartDbRecord>> taken = SelectFromDataBank(this);
  if (!taken) return;
  // The charts taken belong to no file: "Add to DB" and "Delete" wait for a file to be chosen.
  records_->clear();
  db_ = ChartDbContents();
  db_loaded_ = false;
  db_.Records = std::move(*taken);
  for (ChartDbRecord& rec : db_.Records) {
    rec.Origin = 1;
    records_->addItem(QString::fromUtf8(rec.Name.view()));
  }
  if (records_->count() > 0) records_->setCurrentRow(0);
  count_->setText(QString::number(records_->count()));
  UpdateButtons();
}

void TDATA_DLG::FindTyped(const QString& Text) {
  if (Text.isEmpty()) return;
  for (int row = 0; row < records_->count(); ++row)
    if (records_->item(row)->text().startsWith(Text, Qt::CaseInsensitive)) {
      records_->clearSelection();
      records_->setCurrentRow(row);
      return;
    }
}

void TDATA_DLG::TownsClick() {
  const double t = foundation::DateToT(EditInt(year_), EditInt(month_), EditInt(day_), 12);
  const std::optional<AtlasChoice> town = PickTownFromAtlas(this, t);
  if (!town || town->Latitude == MissingValue || town->Longitude == MissingValue) return;
  place_->setText(QString::fromStdString(town->Place));
  ShowLatitude(town->Latitude);
  ShowLongitude(town->Longitude);
  if (town->Zone != MissingValue) ShowZone(town->Zone);
}

void TDATA_DLG::AcsClick() {
  AtlasLinkRequest request;
  request.Day = EditInt(day_);
  request.Month = EditInt(month_);
  request.Year = EditInt(year_);
  request.Caption = windowTitle().toStdString();
  request.Latitude = foundation::DmsToDeg(SignedPackedValue(latitude_, north_));
  request.Longitude = foundation::DmsToDeg(SignedPackedValue(longitude_, east_));
  foundation::ShowFailure(StartAtlasLinkProgram(request));
}

void TDATA_DLG::OnMessage(int msg, int wparam, intptr_t lparam) {
  if (msg != AscLinkMessage || wparam != AscLinkReady) {
    TCorvaFontForm::OnMessage(msg, wparam, lparam);
    return;
  }
  const foundation::Result<AscLinkRecord> answer = ReadAscLinkFile();
  if (!foundation::ShowFailure(answer.outcome())) return;
  place_->setText(QString::fromStdString(foundation::CutToChars(answer->Place, NamePlaceChars)));
  latitude_->SetValue(std::fabs(answer->Latitude));
  (answer->Latitude >= 0 ? north_ : south_)->setChecked(true);
  longitude_->SetValue(std::fabs(answer->Longitude));
  (answer->Longitude >= 0 ? east_ : west_)->setChecked(true);
  ShowZone(answer->Zone);
}

void TDATA_DLG::HereAndNow(bool Here, bool Now) {
  if (Now) {
    name_->setText(Here ? QStringLiteral("Здесь и сейчас...") : QStringLiteral("Cейчас..."));
    const QDateTime now = QDateTime::currentDateTime();
    calendar_guard_ = true;
    year_->SetValue(now.date().year());
    month_->SetValue(now.date().month());
    day_->SetValue(now.date().day());
    calendar_guard_ = false;
    DateFieldChanged();
    DateFieldLeft();
    const QTime t = now.time();
    ShowTime(t.hour() + t.minute() / 100.0 + t.second() / 10000.0);
  }
  if (Here) {
    const ComputerLocation here = LocationOf(settings_.System);
    ShowLatitude(here.Latitude);
    ShowLongitude(here.Longitude);
    place_->setText(QString::fromStdString(here.Place));
    if (Now)
      ShowZone(here.Zone);
    else
      ZoneBoxFollows();
  }
}

void TDATA_DLG::LocationClick() {
  const double t = foundation::DateToT(EditInt(year_), EditInt(month_), EditInt(day_), 12);
  if (const std::optional<ComputerLocation> here =
          EditComputerLocation(this, LocationOf(settings_.System), t))
    SetLocation(settings_.System, *here);
}

void TDATA_DLG::NotesClick() {
  EditNotesFile(this, NotesFileName(name_->text().toStdString(), EditInt(year_), EditInt(month_),
                                    EditInt(day_)));
  UpdateButtons();
}

void TDATA_DLG::AddressClick() {
  if (const std::optional<foundation::NoteRecord> note = EditNoteAddress(this, note_))
    note_ = *note;
}

void TDATA_DLG::FavouritesClick() {
  // The favourites see the chart as on OK, the time on the 24-hour clock.
  if (const std::optional<ChartDbRecord> chosen =
          ChooseFavouriteChart(this, FieldsRecord(), FavouriteChartsFileName()))
    TakeRecord(*chosen);
}

void TDATA_DLG::ConverterClick() {
  RunChartFileConverter(this, foundation::ProgramFolder());
  browser_->Refresh();
}

void TDATA_DLG::ImportClick() {
  const std::optional<ImportedChart> imported = ImportChart(this, DefaultImportChartSources());
  if (imported && imported->Loaded) TakeRecord(imported->Chart);
}

void TDATA_DLG::InformationClick() {
  // The chosen database: its file, then one line per chart.
  std::vector<std::string> lines;
  if (!db_.FileName.empty()) lines.push_back(db_.FileName);
  for (const ChartDbRecord& r : db_.Records)
    lines.push_back(r.Name.str() + "  " + std::to_string(r.Day) + "." + std::to_string(r.Month) +
                    "." + std::to_string(r.Year) + "  " + r.Place.str());
  ShowChartInformation(this, lines);
}

void TDATA_DLG::UpdateButtons() {
  const bool selected = records_->currentRow() >= 0 && records_->count() > 0;
  export_->setEnabled(selected);
  add_db_->setEnabled(!db_.FileName.empty());
  delete_->setEnabled(!db_.FileName.empty() && !records_->selectedItems().isEmpty());
  bank_->setEnabled(DataBankFileExists());
  am_->setEnabled(TwelveHours());
  pm_->setEnabled(TwelveHours());
  notes_mark_->setVisible(
      !options_.DateOnly &&
      QFileInfo::exists(QString::fromStdString(NotesFileName(
          name_->text().toStdString(), EditInt(year_), EditInt(month_), EditInt(day_)))));
}

std::optional<foundation::ChartRecord> EditChartData(QWidget* Parent,
                                                     const foundation::ChartRecord& Chart,
                                                     ChartDataSettings& Settings,
                                                     const ChartDataOptions& Options) {
  TDATA_DLG dialog(Chart, Settings, Options, Parent);
  foundation::PlaceNearCursor(&dialog, true, true);
  const bool ok = dialog.exec() == QDialog::Accepted;
  const ChartDataSettings after = dialog.Settings();
  Settings.System = after.System;
  if (!ok) return std::nullopt;
  Settings.Det_0_12_or_0_24 = after.Det_0_12_or_0_24;
  return dialog.Value();
}

}  // namespace chartdata
