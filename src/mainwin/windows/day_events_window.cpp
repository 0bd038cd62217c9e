#include "mainwin/windows/day_events_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "astro/astro_context.h"
#include "astro/date_texts.h"
#include "events/events_context.h"
#include "chartdata/windows/town_atlas_dialog.h"
#include "events/event_record.h"
#include "foundation/break_key.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/axes_export.h"
#include "foundation/windows/html_table_dialog.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/object_set_chooser.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

std::string DayAspectsFile() { return foundation::ProgramFolder() + "DayAspects.ini"; }
std::string InterpretationFile() { return foundation::ProgramFolder() + "Daytr.lst"; }

// The symbol font's alarm mark.
constexpr char16_t AlarmGlyph = 63;

}  // namespace

// The event list: black for a coming event, grey for a past one, the alarm mark in red.
class DayEventsDelegate final : public QStyledItemDelegate {
 public:
  DayEventsDelegate(TD_History& Owner, QObject* parent)
      : QStyledItemDelegate(parent), owner_(Owner) {}
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    return {QStyledItemDelegate::sizeHint(o, i).width() + 20, 18};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const int row = i.row();
    const bool selected = o.state & QStyle::State_Selected;
    p->fillRect(o.rect, selected ? o.palette.highlight() : o.palette.base());
    QFont f(foundation::SymbolFontFamily);
    f.setPixelSize(o.rect.height() - 2);
    p->setFont(f);
    const bool future = row < static_cast<int>(owner_.future_.size()) && owner_.future_[row];
    p->setPen(selected ? o.palette.highlightedText().color() : (future ? Qt::black : Qt::gray));
    p->drawText(o.rect.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                i.data(Qt::DisplayRole).toString());
    if (row < static_cast<int>(owner_.marks_.size()) && owner_.marks_[row]) {
      QFont mark(foundation::SymbolFontFamily);
      mark.setPixelSize(15);
      p->setFont(mark);
      p->setPen(Qt::red);
      p->drawText(o.rect.adjusted(1, 1, 0, 0), Qt::AlignTop | Qt::AlignLeft,
                  QString(QChar(AlarmGlyph)));
    }
  }

 private:
  TD_History& owner_;
};

TD_History::TD_History(const DayEventsInputs& Inputs, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), in_(Inputs) {
  setObjectName("TD_History");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  BuildControls();
  ShowSettings();
  alarm_timer_ = new QTimer(this);
  alarm_timer_->setInterval(2000);
  connect(alarm_timer_, &QTimer::timeout, this, &TD_History::AlarmTick);
  alarm_timer_->start();
  clock_timer_ = new QTimer(this);
  clock_timer_->setInterval(1000);
  connect(clock_timer_, &QTimer::timeout, this, &TD_History::ClockTick);
  clock_timer_->start();
  ClockTick();
}

TD_History::~TD_History() = default;

void TD_History::BuildControls() {
  setWindowTitle("Аспекты на день");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 0);

  auto* date_row = new QHBoxLayout;
  month_ = MakeControl<QComboBox>(this, "ComboBox1");
  for (std::string_view m : foundation::MonthShortNames) month_->addItem(Utf8(std::string(m)));
  year_ = MakeControl<QSpinBox>(this, "SpinEdit1");
  year_->setRange(FirstCalendarYear, LastCalendarYear);
  date_row->addWidget(month_);
  date_row->addWidget(year_);
  left->addLayout(date_row);
  calendar_ = MakeControl<QCalendarWidget>(this, "Calendar1");
  calendar_->setDateRange(QDate(FirstCalendarYear, 1, 1), QDate(LastCalendarYear, 12, 31));
  calendar_->setNavigationBarVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  left->addWidget(calendar_);

  auto* days_row = new QHBoxLayout;
  days_row->addWidget(MakeControl<QLabel>(this, "Label2", "a."));
  days_row->addWidget(MakeControl<QLabel>(this, "Label1", "на"));
  days_ = MakeControl<QSpinBox>(this, "SpinEdit2");
  days_->setRange(1, MaxDays);
  days_row->addWidget(days_);
  days_row->addStretch();
  left->addLayout(days_row);

  static const char* const KindCaptions[NumDayEventKinds] = {
      "Аспекты Натал/Транз", "Аспекты Транз/Транз", "Вхождение в Знак", "Вхождение в Дом",
      "Направление Движения"};
  for (int i = 0; i < NumDayEventKinds; ++i) {
    const std::string name = "CheckBox" + std::to_string(i + 1);
    kinds_[i] = MakeControl<QCheckBox>(this, name.c_str(), KindCaptions[i]);
    left->addWidget(kinds_[i]);
  }
  hours_ = MakeControl<QCheckBox>(this, "CheckBox7", "Planetary Hours");
  left->addWidget(hours_);

  auto* sets = new QHBoxLayout;
  auto* aspects = MakeControl<QPushButton>(this, "BitBtn2", "Аспекты");
  auto* radix = MakeControl<QPushButton>(this, "BitBtn3", "Радикальные Объекты");
  auto* transit = MakeControl<QPushButton>(this, "BitBtn4", "Транзит. Объекты");
  for (QPushButton* b : {aspects, radix, transit}) sets->addWidget(b);
  left->addLayout(sets);
  connect(aspects, &QPushButton::clicked, this, &TD_History::ChooseAspects);
  connect(radix, &QPushButton::clicked, this, &TD_History::ChooseRadix);
  connect(transit, &QPushButton::clicked, this, &TD_History::ChooseTransit);

  auto* place = new QGridLayout;
  // A line of the place: its label, its edit and the two buttons of its sides.
  const auto place_line = [this, place](int Row, const char* LabelName, const char* Label,
                                        QWidget* Edit, std::array<const char*, 4> Sides) {
    place->addWidget(MakeControl<QLabel>(this, LabelName, Label), Row, 0);
    place->addWidget(Edit, Row, 1);
    auto* sides = new QWidget(this);
    auto* row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);
    auto* a = MakeControl<QRadioButton>(sides, Sides[0], Sides[1]);
    auto* b = MakeControl<QRadioButton>(sides, Sides[2], Sides[3]);
    row->addWidget(a);
    row->addWidget(b);
    place->addWidget(sides, Row, 2);
    return std::pair{a, b};
  };
  zone_ = MakeControl<QTimeEdit>(this, "GreenEdit");
  zone_->setDisplayFormat("HH:mm:ss");
  zone_->setTime(QTime(12, 0, 0));
  std::tie(zone_east_, zone_west_) =
      place_line(0, "Label3", "Поправка", zone_, {"RadioButton1", "E", "RadioButton2", "W"});
  lat_ = MakeControl<QDoubleSpinBox>(this, "LatEdit");
  lat_->setRange(0, 90);
  lat_->setDecimals(4);
  std::tie(north_, south_) =
      place_line(1, "LabelLat", "Широта", lat_, {"RadioN", "N", "RadioS", "S"});
  lon_ = MakeControl<QDoubleSpinBox>(this, "LongEdit");
  lon_->setRange(0, 180);
  lon_->setDecimals(4);
  std::tie(east_, west_) =
      place_line(2, "LabelLong", "Долгота", lon_, {"RadioE", "E", "RadioW", "W"});
  auto* atlas = MakeControl<QPushButton>(this, "BitBtn6", "Atlas");
  atlas->setToolTip("Atlas");
  place->addWidget(atlas, 3, 1);
  connect(atlas, &QPushButton::clicked, this, &TD_History::PickTown);
  left->addLayout(place);

  auto* alarm_row = new QHBoxLayout;
  alarm_ = MakeControl<QCheckBox>(this, "CheckBox6", "Будильник");
  alarm_->setChecked(true);
  minutes_ = MakeControl<QSpinBox>(this, "SpinEdit3");
  minutes_->setRange(0, 300);
  alarm_row->addWidget(alarm_);
  alarm_row->addWidget(minutes_);
  alarm_row->addWidget(MakeControl<QLabel>(this, "Label4", "минут"));
  alarm_row->addStretch();
  left->addLayout(alarm_row);

  auto* run_row = new QHBoxLayout;
  calculate_ = MakeControl<QPushButton>(this, "BitBtn1", "Пересчет");
  stop_button_ = MakeControl<QPushButton>(this, "BitBtn7", "Прервать");
  stop_button_->setEnabled(false);
  run_row->addWidget(calculate_);
  run_row->addWidget(stop_button_);
  left->addLayout(run_row);
  connect(calculate_, &QPushButton::clicked, this, &TD_History::Calculate);
  connect(stop_button_, &QPushButton::clicked, this, [this] { stop_ = true; });
  gauge_ = MakeControl<QProgressBar>(this, "Gauge1");
  gauge_->setRange(0, 100);
  gauge_->hide();
  left->addWidget(gauge_);
  left->addStretch();

  auto* right = new QVBoxLayout;
  top->addLayout(right, 1);
  auto* tools = new QHBoxLayout;
  clock_ = MakeControl<QLabel>(this, "Panel4");
  clock_->setFrameShape(QFrame::Panel);
  clock_->setFrameShadow(QFrame::Sunken);
  tools->addWidget(clock_, 1);
  auto* table = MakeControl<QPushButton>(this, "BitBtn5", "Table");
  table->setToolTip("Export the list");
  auto* html = MakeControl<QPushButton>(this, "BitBtn8", "HTML");
  html->setToolTip("HTML Document");
  tools->addWidget(table);
  tools->addWidget(html);
  right->addLayout(tools);
  events_ = MakeControl<QListWidget>(this, "ListBox1");
  events_->setItemDelegate(new DayEventsDelegate(*this, events_));
  events_->setUniformItemSizes(true);
  QFont symbol(foundation::SymbolFontFamily);
  symbol.setPixelSize(15);
  events_->setFont(symbol);
  right->addWidget(events_, 1);
  memo_box_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo_box_->setReadOnly(true);
  memo_box_->setMaximumHeight(80);
  memo_box_->hide();
  right->addWidget(memo_box_);
  connect(events_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ToggleAlarm(events_->row(item)); });
  connect(events_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowInterpretation(events_->row(item)); });
  connect(table, &QPushButton::clicked, this, [this] {
    const std::string title = std::string(in_.Natal->Name.view()) + " / DAILY ASPECTS";
    foundation::ShowListInTableWindow(*events_, title, *in_.LastTableFile, in_.Glyphs);
  });
  connect(html, &QPushButton::clicked, this,
          [this] { foundation::PrintListBoxAsHtml(*events_, this); });
  connect(month_, &QComboBox::activated, this, &TD_History::MonthChanged);
  connect(year_, &QSpinBox::valueChanged, this, &TD_History::YearChanged);
  connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int Y, int M) {
    year_->blockSignals(true);
    year_->setValue(Y);
    year_->blockSignals(false);
    month_->setCurrentIndex(M - 1);
  });
  resize(900, 620);
}

void TD_History::ShowSettings() {
  const foundation::ChartRecord& natal = *in_.Natal;
  settings_ = DayEventsSettings{};
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    if (natal.ObjectFlags[i] == 1) settings_.RadixSet.Include(i);
  ReadDayAspects(DayAspectsFile(), settings_);
  for (int i = 0; i < NumDayEventKinds; ++i) kinds_[i]->setChecked(settings_.Kinds[i]);
  days_->setValue(settings_.Days);
  const QDate today = QDate::currentDate();
  year_->setValue(today.year());
  month_->setCurrentIndex(today.month() - 1);
  calendar_->setSelectedDate(today);
  const foundation::ChartRecord& place = *in_.Place;
  ShowZone(foundation::ChartZone(place));
  ShowPlace(foundation::ChartLatitude(place), foundation::ChartLongitude(place));
  memo_ = std::make_unique<TMemoInfo>(InterpretationFile());
}

DayEventsSettings TD_History::SettingsFromControls() const {
  DayEventsSettings s = settings_;
  for (int i = 0; i < NumDayEventKinds; ++i) s.Kinds[i] = kinds_[i]->isChecked();
  s.PlanetaryHours = hours_->isChecked();
  s.Days = days_->value();
  return s;
}

void TD_History::MonthChanged(int Index) {
  const QDate shown = calendar_->selectedDate();
  const CalendarDate d =
      ChangeMonth({year_->value(), shown.month(), shown.day()}, Index + 1);
  year_->blockSignals(true);
  year_->setValue(d.Year);
  year_->blockSignals(false);
  calendar_->setSelectedDate(QDate(d.Year, d.Month, d.Day));
  calendar_->setCurrentPage(d.Year, d.Month);
}

void TD_History::YearChanged(int Year) {
  const QDate shown = calendar_->selectedDate();
  const int y = CalendarYear(Year);
  const int day = std::min(shown.day(), DaysInMonth(y, shown.month()));
  calendar_->setSelectedDate(QDate(y, shown.month(), day));
  calendar_->setCurrentPage(y, shown.month());
}

void TD_History::ChooseAspects() {
  foundation::ObjectSet allowed = foundation::ObjectSet::Range(1, 24) - foundation::ObjectSet{19, 20, 23};
  if (auto s = models::ChooseObjectSet(
          this, {settings_.UseAspects, allowed, "", foundation::SetOfAspects, 100},
          {*in_.Glyphs, *in_.Aspects}))
    settings_.UseAspects = *s;
}

void TD_History::ChooseRadix() {
  foundation::ObjectSet allowed;
  for (int i = 0; i < foundation::NumObjectSlots; ++i)
    if (in_.Natal->ObjectFlags[i] != 0) allowed.Include(i);
  if (auto s = models::ChooseObjectSet(
          this, {settings_.RadixSet, allowed, "Natal", foundation::SetOfObjects, 100},
          {*in_.Glyphs, *in_.Aspects}))
    settings_.RadixSet = *s;
}

void TD_History::ChooseTransit() {
  if (auto s = models::ChooseObjectSet(this,
                                       {settings_.UseTrans, foundation::AllObjectsSet(),
                                        "Transit", foundation::SetOfObjects, 100},
                                       {*in_.Glyphs, *in_.Aspects}))
    settings_.UseTrans = *s;
}

void TD_History::PickTown() {
  const QDate d = calendar_->selectedDate();
  auto town = chartdata::PickTownFromAtlas(this, foundation::DateToT(d.year(), d.month(), d.day(), 12));
  if (!town) return;
  if (!foundation::IsMissing(town->Latitude) && !foundation::IsMissing(town->Longitude))
    ShowPlace(town->Latitude, town->Longitude);
  if (!foundation::IsMissing(town->Zone)) ShowZone(town->Zone);
}

void TD_History::ShowZone(double Hours) {
  (Hours >= 0 ? zone_east_ : zone_west_)->setChecked(true);
  const int seconds = static_cast<int>(std::lround(std::fabs(Hours) * 3600)) % 86400;
  zone_->setTime(QTime(0, 0).addSecs(seconds));
}

void TD_History::ShowPlace(double Latitude, double Longitude) {
  (Latitude > 0 ? north_ : south_)->setChecked(true);
  lat_->setValue(std::fabs(Latitude));
  (Longitude > 0 ? east_ : west_)->setChecked(true);
  lon_->setValue(std::fabs(Longitude));
}

double TD_History::ZoneHours() const {
  const double h = zone_->time().msecsSinceStartOfDay() / 3600000.0;
  return zone_west_->isChecked() ? -h : h;
}

double TD_History::NowT() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  return foundation::DateToT(d.year(), d.month(), d.day(),
                             now.time().msecsSinceStartOfDay() / 3600000.0) -
         ZoneHours() * foundation::OneDay / 24;
}

void TD_History::Calculate() {
  if (running_) return;
  running_ = true;
  computed_ = false;
  settings_ = SettingsFromControls();
  const QDate d = calendar_->selectedDate();
  DayEventsPlace place{{d.year(), d.month(), d.day()},
                       ZoneHours(),
                       south_->isChecked() ? -lat_->value() : lat_->value(),
                       west_->isChecked() ? -lon_->value() : lon_->value()};
  stop_ = false;
  stop_button_->setEnabled(true);
  calculate_->setEnabled(false);
  gauge_->setValue(0);
  gauge_->show();
  const astro::ChartSettings charts = in_.Charts();
  const events::ScanSettings scan = in_.Scan();
  DayEventsProgress progress{[this](int P) {
                               gauge_->setValue(P);
                               platform::ProcessMessages();
                             },
                             [this] { return stop_; }};
  const bool done =
      SearchDayEvents(settings_, place, {*in_.Natal, *in_.Place, charts, scan},
                      DayStepsPerDay(settings_.UseTrans, settings_.Days), list_, progress);
  if (done) FillList();
  stop_button_->setEnabled(false);
  calculate_->setEnabled(true);
  gauge_->hide();
  computed_ = done;
  running_ = false;
  if (close_pending_) close();
}

void TD_History::FillList() {
  std::vector<std::string> lines;
  list_.ToDatedStrings(lines, settings_.Days == 1 ? 5 : 3, ZoneHours(), in_.Text(), *in_.Dates);
  events_->clear();
  moments_.assign(lines.size(), foundation::MissingValue);
  shown_.assign(lines.size(), events::EventOccurrence{});
  for (size_t i = 0; i < lines.size(); ++i) {
    list_.GetItem(static_cast<int32_t>(i), shown_[i]);
    moments_[i] = shown_[i].Moment;
    events_->addItem(Utf8(lines[i]));
  }
  marks_.assign(lines.size(), 0);
  future_.assign(lines.size(), 0);
  const double now = NowT();
  for (size_t i = 0; i < lines.size(); ++i) future_[i] = moments_[i] > now ? 1 : 0;
}

void TD_History::ToggleAlarm(int Row) {
  if (Row < 0 || Row >= static_cast<int>(marks_.size()) || !future_[Row]) return;
  marks_[Row] = marks_[Row] ? 0 : 1;
  events_->viewport()->update();
}

void TD_History::ShowInterpretation(int Row) {
  memo_box_->clear();
  if (Row < 0 || Row >= static_cast<int>(shown_.size()) || !memo_) return;
  const events::EventOccurrence& o = shown_[Row];
  if (o.Kind != events::KindAspects || o.Aspects.A3 != events::ChartNatal ||
      o.Aspects.A0 != events::ChartTransit)
    return;
  const int aspect = o.Aspects.A2 >= 1 && o.Aspects.A2 <= in_.Aspects->MaxNumAspects ? o.Aspects.A2 : 0;
  std::string text;
  if (memo_->Lookup(o.Aspects.A4, static_cast<uint8_t>(aspect), o.Aspects.A1, text)) {
    memo_box_->setPlainText(Utf8(" " + text));
    memo_box_->show();
  }
}

void TD_History::AlarmTick() {
  if (moments_.empty() || !alarm_->isChecked()) return;
  const double now = NowT();
  const int32_t due = DueAlarm(moments_, marks_, now, minutes_->value());
  if (due >= 0) {
    events_->setCurrentRow(due);
    marks_[due] = 0;
    if (isMinimized()) showNormal();
    QApplication::beep();
    platform::MessageBox(AlarmText(MinutesUntil(moments_[due], now)), "");
    events_->viewport()->update();
    return;
  }
  bool changed = false;
  for (size_t i = 0; i < moments_.size(); ++i)
    if (future_[i] && moments_[i] < now) {
      future_[i] = 0;
      changed = true;
    }
  if (changed) events_->viewport()->update();
}

void TD_History::ClockTick() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const double t = foundation::DateToT(d.year(), d.month(), d.day(),
                                       now.time().msecsSinceStartOfDay() / 3600000.0);
  clock_->setText(Utf8(astro::DateTimeTextWithWeekday(0, true, 0, t, *in_.Dates)));
}

void TD_History::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  if (text.size() == 1 && foundation::IsBreakKey(text.at(0).unicode()))
    foundation::BreakKeyFlag.store(1);
  TCorvaFontForm::keyPressEvent(e);
}

void TD_History::closeEvent(QCloseEvent* e) {
  stop_ = true;
  if (running_) {
    // The search ends at its next step and closes the window then.
    close_pending_ = true;
    e->ignore();
    return;
  }
  alarm_timer_->stop();
  clock_timer_->stop();
  settings_ = SettingsFromControls();
  if (auto o = WriteDayAspects(DayAspectsFile(), settings_); !o.ok())
    platform::ShowMessage(o.message());
  TCorvaFontForm::closeEvent(e);
}

DayEventsInputs DayEventsInputsOf(MainWinContext& Context) {
  astro::AstroContext& a = Context.astro;
  events::EventsContext& e = Context.events;
  return {&a.charts[foundation::ChartNatal],
          &a.charts[foundation::ChartEvent],
          [&a] { return astro::QuietChartSettingsOf(a); },
          [&e] { return events::ScanSettingsOf(e); },
          [&e] { return events::EventTextSettingsOf(e); },
          &Context.foundation.dates,
          &Context.foundation.glyphs,
          &a.aspects,
          &Context.foundation.last_table_file_name};
}

TD_History* ShowDayEvents(foundation::MainWindowHost& Host, MainWinContext& Context) {
  auto* w = new TD_History(DayEventsInputsOf(Context), &Host.Window());
  w->setFont(Host.Window().font());
  w->show();
  w->raise();
  return w;
}

}  // namespace mainwin
