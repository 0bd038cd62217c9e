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

TDD_TradeDays::TDD_TradeDays(TradingCalendar& Calendar, HolidayTable& Days,
                             const std::string& Caption, QWidget* parent)
    : TCorvaFontForm(parent), calendar_(Calendar), days_(Days) {
  setObjectName(QStringLiteral("DD_TradeDays"));
  setWindowTitle(QStringLiteral("Trade Days (Hours)"));

  Panel2 = MakeControl<QLabel>(this, "Panel2",
                               QString::fromStdString(foundation::CutToChars(Caption, 255)));
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setVisible(!Caption.empty());

  ComboBox1 = MakeControl<QComboBox>(this, "ComboBox1");
  ComboBox1->addItems({QStringLiteral("Daily Data"), QStringLiteral("Daily Intraday"),
                       QStringLiteral("Weekly Intraday")});
  CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1", QStringLiteral("Exclude Saturday, Sunday"));

  GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1", QStringLiteral("The Market is Open"));
  HEditMask1 = MakeHourEdit(GroupBox1, "HEditMask1");
  HEditMask2 = MakeHourEdit(GroupBox1, "HEditMask2");
  auto* daily = new QGridLayout(GroupBox1);
  daily->addWidget(MakeControl<QLabel>(GroupBox1, "Label1", QStringLiteral("from")), 0, 0);
  daily->addWidget(HEditMask1, 0, 1);
  daily->addWidget(MakeControl<QLabel>(GroupBox1, "Label2", QStringLiteral("to")), 1, 0);
  daily->addWidget(HEditMask2, 1, 1);

  GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2", QStringLiteral("The Market is Open"));
  ComboBox2 = MakeDayList(GroupBox2, "ComboBox2");
  HEditMask3 = MakeHourEdit(GroupBox2, "HEditMask3");
  ComboBox3 = MakeDayList(GroupBox2, "ComboBox3");
  HEditMask4 = MakeHourEdit(GroupBox2, "HEditMask4");
  auto* weekly = new QGridLayout(GroupBox2);
  weekly->addWidget(MakeControl<QLabel>(GroupBox2, "Label3", QStringLiteral("from")), 0, 0);
  weekly->addWidget(ComboBox2, 0, 1);
  weekly->addWidget(HEditMask3, 0, 2);
  weekly->addWidget(MakeControl<QLabel>(GroupBox2, "Label4", QStringLiteral("to")), 1, 0);
  weekly->addWidget(ComboBox3, 1, 1);
  weekly->addWidget(HEditMask4, 1, 2);

  auto* holidaysLabel = MakeControl<QLabel>(this, "Label5", QStringLiteral("Holidays"));
  Memo1 = MakeControl<QPlainTextEdit>(this, "Memo1");
  Memo1->setToolTip(QStringLiteral("mm;dd"));

  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.cancel;
  // OK writes the fields back, then accepts.
  disconnect(BitBtn1, nullptr, this, nullptr);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  auto* left = new QVBoxLayout;
  left->addWidget(ComboBox1);
  left->addWidget(CheckBox1);
  left->addWidget(GroupBox1);
  left->addWidget(GroupBox2);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(holidaysLabel);
  right->addWidget(Memo1, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel2);
  layout->addLayout(body, 1);
  layout->addLayout(buttons.row);
  resize(480, 300);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ModeChange(); });
  FormShow();
  CompleteCreation();
}

void TDD_TradeDays::FormShow() {
  QStringList lines;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 31; ++d)
      if (days_[m - 1][d - 1]) lines << QStringLiteral("%1;%2").arg(m).arg(d);
  Memo1->setPlainText(lines.join(u'\n'));
  ComboBox1->setCurrentIndex(calendar_.Mode <= 2 ? calendar_.Mode : -1);
  CheckBox1->setChecked(calendar_.ExcludeWeekends);
  ShowHours(HEditMask1, calendar_.DayStart);
  ShowHours(HEditMask2, calendar_.DayEnd);
  ComboBox2->setCurrentIndex(DayIndex(calendar_.WeekStartDay));
  ShowHours(HEditMask3, calendar_.WeekStartHour);
  ComboBox3->setCurrentIndex(DayIndex(calendar_.WeekEndDay));
  ShowHours(HEditMask4, calendar_.WeekEndHour);
  ModeChange();
}

void TDD_TradeDays::ModeChange() {
  const int mode = ComboBox1->currentIndex();
  CheckBox1->setVisible(mode == 0 || mode == 1);
  GroupBox1->setVisible(mode == 1);
  GroupBox2->setVisible(mode == 2);
}

void TDD_TradeDays::BitBtn1Click() {
  HolidayTable days{};
  for (const QString& line : Memo1->toPlainText().split(u'\n')) {
    int32_t month = 0, day = 0;
    if (ParseHolidayItem(line.toStdString(), month, day)) days[month - 1][day - 1] = true;
  }
  days_ = days;
  if (ComboBox1->currentIndex() >= 0) calendar_.Mode = static_cast<uint8_t>(ComboBox1->currentIndex());
  calendar_.ExcludeWeekends = CheckBox1->isChecked();
  calendar_.DayStart = HEditMask1->GetRealValue();
  calendar_.DayEnd = HEditMask2->GetRealValue();
  if (ComboBox2->currentIndex() >= 0) calendar_.WeekStartDay = ComboBox2->currentIndex() + 1;
  calendar_.WeekStartHour = HEditMask3->GetRealValue();
  if (ComboBox3->currentIndex() >= 0) calendar_.WeekEndDay = ComboBox3->currentIndex() + 1;
  calendar_.WeekEndHour = HEditMask4->GetRealValue();
  accept();
}

void ShowTradeDays(const std::string& Caption, QWidget* Parent) {
  TDD_TradeDays dialog(ProgramTradingCalendar, Holidays, Caption, Parent);
  dialog.setFont(Parent ? Parent->font() : QApplication::font());
  dialog.exec();
}

}  // namespace astro
