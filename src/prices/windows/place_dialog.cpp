#include "prices/windows/place_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>
#include <vector>

#include "astro/time_zones.h"
#include "foundation/break_key.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace prices {
namespace {

using foundation::MakeControl;
using foundation::MakeMaskEdit;
using foundation::MakeRadioPair;
using foundation::THEditMask;
using foundation::THEditMaskType;

double Degrees(const THEditMask* edit) {
  return foundation::DmsToDeg(foundation::EditPackedValue(edit));
}

void ShowDegrees(THEditMask* edit, double degrees) {
  edit->SetValue(static_cast<double>(foundation::DegToDms(std::fabs(degrees))));
}

// The hooks, touched by the window thread only.
AtlasPicker place_dialog_atlas;
std::function<void(QDialog*)> activation_hook;
bool close_request = false;

}  // namespace

AtlasPicker SetPlaceDialogAtlas(AtlasPicker Picker) {
  std::swap(place_dialog_atlas, Picker);
  return Picker;
}

void SetPlaceDialogActivationHook(std::function<void(QDialog*)> Hook) {
  activation_hook = std::move(Hook);
}

void RequestPlaceDialogClose() { close_request = true; }

bool PlaceDialogScriptPending() { return activation_hook || close_request; }

TSS_Data::TSS_Data(const PricePlace& Value, bool TradingStartEnabled, astro::T_TZ& ZoneHistory,
                   QWidget* parent)
    : TCorvaFontForm(parent),
      place_(Value),
      trading_start_enabled_(TradingStartEnabled),
      zone_history_(ZoneHistory) {
  setObjectName("SS_Data");
  setWindowTitle("   ");

  label1_ = MakeControl<QLabel>(this, "Label1", "Trading starts at");
  // The 12-hour clock: 12 h 30 m pm is half past noon, 12 h 30 m am half past midnight.
  start_edit_ = MakeMaskEdit(this, "HEditMask1", THEditMaskType::H12);
  QWidget* halfOfDay = MakeRadioPair(this, am_, "RadioButton1", "am", pm_, "RadioButton2", "pm");

  label2_ = MakeControl<QLabel>(this, "Label2", "Time zone");
  zone_edit_ = MakeMaskEdit(this, "GreenEdit", THEditMaskType::H24);
  QWidget* zoneSign =
      MakeRadioPair(this, zone_east_, "RadioButton3", "E", zone_west_, "RadioButton4", "W");

  auto* label5 = MakeControl<QLabel>(this, "Label5", "Time zone history");
  memo_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo_->setReadOnly(true);

  label3_ = MakeControl<QLabel>(this, "Label3", "Latitude");
  lat_edit_ = MakeMaskEdit(this, "LatEdit", THEditMaskType::L90);
  QWidget* latSign = MakeRadioPair(this, north_, "RadioN", "N", south_, "RadioS", "S");
  label4_ = MakeControl<QLabel>(this, "Label4", "Longitude");
  lon_edit_ = MakeMaskEdit(this, "LongEdit", THEditMaskType::L180);
  QWidget* lonSign = MakeRadioPair(this, east_, "RadioE", "E", west_, "RadioW", "W");

  atlas_ = MakeControl<QPushButton>(this, "BitBtn3", "Atlas");
  auto* read = MakeControl<QPushButton>(this, "BitBtn4", "Read");
  auto* clear = MakeControl<QPushButton>(this, "BitBtn5", "Clear");
  by_default_ = MakeControl<QPushButton>(this, "BitBtn6", "by Default");
  connect(atlas_, &QPushButton::clicked, this, &TSS_Data::BitBtn3Click);
  connect(read, &QPushButton::clicked, this, &TSS_Data::BitBtn4Click);
  connect(clear, &QPushButton::clicked, this, &TSS_Data::BitBtn5Click);
  connect(by_default_, &QPushButton::clicked, this, &TSS_Data::BitBtn6Click);

  auto* fields = new QGridLayout;
  fields->addWidget(label1_, 0, 0);
  fields->addWidget(start_edit_, 0, 1);
  fields->addWidget(halfOfDay, 0, 2);
  fields->addWidget(label2_, 1, 0);
  fields->addWidget(zone_edit_, 1, 1);
  fields->addWidget(zoneSign, 1, 2);
  fields->addWidget(label3_, 2, 0);
  fields->addWidget(lat_edit_, 2, 1);
  fields->addWidget(latSign, 2, 2);
  fields->addWidget(label4_, 3, 0);
  fields->addWidget(lon_edit_, 3, 1);
  fields->addWidget(lonSign, 3, 2);
  fields->addWidget(atlas_, 4, 1);

  auto* history = new QVBoxLayout;
  history->addWidget(label5);
  history->addWidget(memo_);
  auto* historyButtons = new QHBoxLayout;
  historyButtons->addWidget(read);
  historyButtons->addWidget(clear);
  historyButtons->addWidget(by_default_);
  history->addLayout(historyButtons);

  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  top->addLayout(history);

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  cancel_ = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons.row);

  for (QWidget* w : std::initializer_list<QWidget*>{label1_, start_edit_, halfOfDay})
    w->setEnabled(TradingStartEnabled);

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TSS_Data::Timer1Timer);
  timer_->start();

  resize(560, 260);
  CompleteCreation();
}

TSS_Data::~TSS_Data() { activation_hook = nullptr; }

void TSS_Data::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  FormShow();
}

void TSS_Data::FormShow() {
  close_request = false;
  label1_->setText("Начало торгов");
  label2_->setText("Временная Зона");
  label3_->setText("Широта");
  label4_->setText("Долгота");
  atlas_->setText("Атлас");
  cancel_->setText("Отмена");

  bool pm = false;
  double start = 0;
  foundation::HourTo12(place_.TradingStart, pm, start);
  (pm ? pm_ : am_)->setChecked(true);
  ShowDegrees(start_edit_, start);
  ShowDegrees(zone_edit_, place_.Zone);
  (place_.Zone > 0 ? zone_east_ : zone_west_)->setChecked(true);
  ShowDegrees(lat_edit_, place_.Latitude);
  (place_.Latitude > 0 ? north_ : south_)->setChecked(true);
  ShowDegrees(lon_edit_, place_.Longitude);
  (place_.Longitude > 0 ? east_ : west_)->setChecked(true);

  atlas_->setEnabled(static_cast<bool>(place_dialog_atlas));
  // A missing default history is no failure: the history stays as it is.
  if (const foundation::Outcome loaded = astro::LoadZoneHistory(zone_history_);
      loaded.code() == astro::ZoneFileUnreadable)
    foundation::ShowFailure(loaded);
  ListZoneHistory();
}

bool TSS_Data::event(QEvent* e) {
  const bool handled = TCorvaFontForm::event(e);
  if (e->type() == QEvent::WindowActivate && activation_hook) {
    // Taken first: the messages let run below may activate the dialog again.
    const std::function<void(QDialog*)> hook = std::move(activation_hook);
    activation_hook = nullptr;
    platform::ProcessMessagesNow();
    hook(this);
  }
  return handled;
}

void TSS_Data::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (text.size() == 1 && foundation::IsBreakKey(text.at(0).unicode()))
    foundation::BreakKeyFlag = 1;
  TCorvaFontForm::keyPressEvent(e);
}

PricePlace TSS_Data::Value() const {
  PricePlace p = place_;
  p.TradingStart = foundation::HourFrom12(pm_->isChecked(), Degrees(start_edit_));
  p.Zone = Degrees(zone_edit_) * (zone_west_->isChecked() ? -1 : 1);
  p.Latitude = Degrees(lat_edit_) * (north_->isChecked() ? 1 : -1);
  p.Longitude = Degrees(lon_edit_) * (east_->isChecked() ? 1 : -1);
  return p;
}

void TSS_Data::BitBtn3Click() {
  if (!place_dialog_atlas) return;
  const std::optional<AtlasChoice> chosen = place_dialog_atlas(this, place_.PlaceName);
  if (!chosen) return;
  const AtlasChoice& choice = *chosen;
  if (foundation::IsMissing(choice.Latitude) || foundation::IsMissing(choice.Longitude)) return;
  place_.PlaceName = foundation::CutToChars(choice.Place, 78);
  ShowDegrees(lat_edit_, choice.Latitude);
  (choice.Latitude > 0 ? north_ : south_)->setChecked(true);
  ShowDegrees(lon_edit_, choice.Longitude);
  (choice.Longitude > 0 ? east_ : west_)->setChecked(true);
  if (!foundation::IsMissing(choice.Zone)) {
    ShowDegrees(zone_edit_, choice.Zone);
    (choice.Zone >= 0 ? zone_east_ : zone_west_)->setChecked(true);
  }
}

void TSS_Data::BitBtn4Click() {
  const std::optional<std::string> file = platform::OpenFileName(
      "", foundation::ProgramFolder(), "Time Zone History (*.TZ *.tz)");
  if (!file || file->empty()) return;
  foundation::ShowFailure(zone_history_.LoadFromFile(*file));
  ListZoneHistory();
}

void TSS_Data::BitBtn5Click() {
  zone_history_.Clear();
  ListZoneHistory();
}

void TSS_Data::BitBtn6Click() {
  foundation::ShowFailure(
      zone_history_.SaveToFile(foundation::ProgramFolder() + astro::ZoneHistoryFileName));
}

void TSS_Data::Timer1Timer() {
  if (close_request) {
    close_request = false;
    reject();
    return;
  }
  by_default_->setEnabled(!zone_history_.Changes().empty());
}

void TSS_Data::ListZoneHistory() {
  std::vector<std::string> lines;
  zone_history_.ListToStrings(lines);
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  memo_->setPlainText(text.join('\n'));
  by_default_->setEnabled(!lines.empty());
}

std::optional<PricePlace> EditPricePlace(QWidget* Owner, const PricePlace& Value,
                                         bool TradingStartEnabled, astro::T_TZ& ZoneHistory) {
  TSS_Data dialog(Value, TradingStartEnabled, ZoneHistory, Owner);
  if (Owner) dialog.setFont(Owner->font());
  return foundation::ShowModal(dialog);
}

}  // namespace prices
