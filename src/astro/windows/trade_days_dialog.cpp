#include "astro/windows/trade_days_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/window_builder.h"

namespace astro {

namespace {

using foundation::MakeControl;

const char* const DayNames[] = {"Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"};

foundation::THEditMask* MakeHourEdit(QWidget* parent, const char* name) {
  auto* edit = MakeControl<foundation::THEditMask>(parent, name);
  edit->SetHEditMaskType(foundation::THEditMaskType::H24);
  edit->setToolTip(QStringLiteral("Use Military Time (0..24)"));
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00  h 00 m  00 s")) + 16);
  return edit;
}

QComboBox* MakeDayList(QWidget* parent, const char* name) {
  auto* list = MakeControl<QComboBox>(parent, name);
  for (const char* day : DayNames) list->addItem(QString::fromLatin1(day));
  return list;
}

void ShowHours(foundation::THEditMask* edit, double hours) {
  edit->SetValue(static_cast<double>(foundation::DegToDms(hours)));
}

// A weekday 1..7 as its list index (other values show no day).
int DayIndex(int32_t day) { return day >= 1 && day <= 7 ? day - 1 : -1; }

}  // namespace

TDD_TradeDays::TDD_TradeDays(const TradingTimeSettings& Value, const std::string& Caption,
                             QWidget* parent)
    : TCorvaFontForm(parent), value_(Value) {
  setObjectName(QStringLiteral("DD_TradeDays"));
  setWindowTitle(QStringLiteral("Trade Days (Hours)"));

  caption_panel_ = MakeControl<QLabel>(this, "Panel2",
                               QString::fromStdString(foundation::CutToChars(Caption, 255)));
  caption_panel_->setAlignment(Qt::AlignCenter);
  caption_panel_->setFrameShape(QFrame::Panel);
  caption_panel_->setVisible(!Caption.empty());

  mode_box_ = MakeControl<QComboBox>(this, "ComboBox1");
  mode_box_->addItems({QStringLiteral("Daily Data"), QStringLiteral("Daily Intraday"),
                       QStringLiteral("Weekly Intraday")});
  weekends_check_ =
      MakeControl<QCheckBox>(this, "CheckBox1", QStringLiteral("Exclude Saturday, Sunday"));

  daily_group_ = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("The Market is Open"));
  day_start_edit_ = MakeHourEdit(daily_group_, "HEditMask1");
  day_end_edit_ = MakeHourEdit(daily_group_, "HEditMask2");
  auto* daily = new QGridLayout(daily_group_);
  daily->addWidget(MakeControl<QLabel>(daily_group_, "Label1", QStringLiteral("from")), 0, 0);
  daily->addWidget(day_start_edit_, 0, 1);
  daily->addWidget(MakeControl<QLabel>(daily_group_, "Label2", QStringLiteral("to")), 1, 0);
  daily->addWidget(day_end_edit_, 1, 1);

  weekly_group_ = MakeControl<QGroupBox>(this, "GroupBox2", QStringLiteral("The Market is Open"));
  week_start_day_box_ = MakeDayList(weekly_group_, "ComboBox2");
  week_start_hour_edit_ = MakeHourEdit(weekly_group_, "HEditMask3");
  week_end_day_box_ = MakeDayList(weekly_group_, "ComboBox3");
  week_end_hour_edit_ = MakeHourEdit(weekly_group_, "HEditMask4");
  auto* weekly = new QGridLayout(weekly_group_);
  weekly->addWidget(MakeControl<QLabel>(weekly_group_, "Label3", QStringLiteral("from")), 0, 0);
  weekly->addWidget(week_start_day_box_, 0, 1);
  weekly->addWidget(week_start_hour_edit_, 0, 2);
  weekly->addWidget(MakeControl<QLabel>(weekly_group_, "Label4", QStringLiteral("to")), 1, 0);
  weekly->addWidget(week_end_day_box_, 1, 1);
  weekly->addWidget(week_end_hour_edit_, 1, 2);

  auto* holidaysLabel = MakeControl<QLabel>(this, "Label5", QStringLiteral("Holidays"));
  holidays_edit_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  holidays_edit_->setToolTip(QStringLiteral("mm;dd"));

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");

  auto* left = new QVBoxLayout;
  left->addWidget(mode_box_);
  left->addWidget(weekends_check_);
  left->addWidget(daily_group_);
  left->addWidget(weekly_group_);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(holidaysLabel);
  right->addWidget(holidays_edit_, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_panel_);
  layout->addLayout(body, 1);
  layout->addLayout(buttons.row);
  resize(480, 300);

  connect(mode_box_, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  FormShow();
  CompleteCreation();
}

void TDD_TradeDays::FormShow() {
  const TradingCalendar& calendar = value_.ProgramTradingCalendar;
  const HolidayTable& days = value_.Holidays;
  QStringList lines;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d)
      if (days[m - 1][d - 1]) lines << QStringLiteral("%1;%2").arg(m).arg(d);
  holidays_edit_->setPlainText(lines.join(u'\n'));
  mode_box_->setCurrentIndex(calendar.Mode <= 2 ? calendar.Mode : -1);
  weekends_check_->setChecked(calendar.ExcludeWeekends);
  ShowHours(day_start_edit_, calendar.DayStart);
  ShowHours(day_end_edit_, calendar.DayEnd);
  week_start_day_box_->setCurrentIndex(DayIndex(calendar.WeekStartDay));
  ShowHours(week_start_hour_edit_, calendar.WeekStartHour);
  week_end_day_box_->setCurrentIndex(DayIndex(calendar.WeekEndDay));
  ShowHours(week_end_hour_edit_, calendar.WeekEndHour);
  ModeChange();
}

void TDD_TradeDays::ModeChange() {
  const int mode = mode_box_->currentIndex();
  weekends_check_->setVisible(mode == 0 || mode == 1);
  daily_group_->setVisible(mode == 1);
  weekly_group_->setVisible(mode == 2);
}

TradingTimeSettings TDD_TradeDays::Value() const {
  TradingTimeSettings v = value_;
  HolidayTable& days = v.Holidays;
  days = HolidayTable{};
  for (const QString& line : holidays_edit_->toPlainText().split(u'\n')) {
    int32_t month = 0, day = 0;
    if (ParseHolidayItem(line.toStdString(), month, day)) days[month - 1][day - 1] = true;
  }
  TradingCalendar& calendar = v.ProgramTradingCalendar;
  if (mode_box_->currentIndex() >= 0)
    calendar.Mode = static_cast<uint8_t>(mode_box_->currentIndex());
  calendar.ExcludeWeekends = weekends_check_->isChecked();
  calendar.DayStart = day_start_edit_->GetRealValue();
  calendar.DayEnd = day_end_edit_->GetRealValue();
  if (week_start_day_box_->currentIndex() >= 0)
    calendar.WeekStartDay = week_start_day_box_->currentIndex() + 1;
  calendar.WeekStartHour = week_start_hour_edit_->GetRealValue();
  if (week_end_day_box_->currentIndex() >= 0)
    calendar.WeekEndDay = week_end_day_box_->currentIndex() + 1;
  calendar.WeekEndHour = week_end_hour_edit_->GetRealValue();
  return v;
}

std::optional<TradingTimeSettings> EditTradeDays(QWidget* Parent, const TradingTimeSettings& Value,
                                                 const std::string& Caption) {
  TDD_TradeDays dialog(Value, Caption, Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  return foundation::ShowModal(dialog);
}

}  // namespace astro
