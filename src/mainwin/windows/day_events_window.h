#pragma once
// "Аспекты на день": the events of one to thirty days at a chosen place, each at its local moment
// of exactness, with the alarm clock that warns a chosen number of minutes before each marked
// event culminates. A new window for each opening; it stays on top and frees itself when closed,
// writing its settings to "DayAspects.ini".

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/aspect_definitions.h"
#include "astro/chart_computation.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "events/occurrence_list.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/main_window_host.h"
#include "mainwin/day_events.h"
#include "mainwin/mainwin_context.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QTimer;

namespace mainwin {

// What the window reads; every record outlives it.
struct DayEventsInputs {
  const foundation::ChartRecord* Natal = nullptr;  // chart 1
  const foundation::ChartRecord* Place = nullptr;  // chart 3
  std::function<astro::ChartSettings()> Charts;
  std::function<events::ScanSettings()> Scan;
  std::function<events::EventTextSettings()> Text;
  const foundation::DateOptions* Dates = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  std::string* LastTableFile = nullptr;  // the table window's last file
};

class TD_History : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TD_History(const DayEventsInputs& Inputs, QWidget* parent = nullptr);
  ~TD_History() override;
  const DayEventsInputs& Inputs() const { return in_; }
  // Whether the line's alarm is set and whether its event is still to come.
  bool AlarmMarked(int Row) const { return Row >= 0 && Row < int(marks_.size()) && marks_[Row]; }
  bool Coming(int Row) const { return Row >= 0 && Row < int(future_.size()) && future_[Row]; }

  // The alarm's tick (every 2 seconds) and the clock's (every second).
  void AlarmTick();
  void ClockTick();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  friend class DayEventsDelegate;
  void BuildControls();
  void ShowSettings();
  DayEventsSettings SettingsFromControls() const;
  void MonthChanged(int Index);
  void YearChanged(int Year);
  void ChooseAspects();
  void ChooseRadix();
  void ChooseTransit();
  void PickTown();
  void Calculate();
  void FillList();
  void ToggleAlarm(int Row);
  void ShowInterpretation(int Row);
  double ZoneHours() const;
  // The zone (hours, east positive) and the place (degrees, north and east positive) shown.
  void ShowZone(double Hours);
  void ShowPlace(double Latitude, double Longitude);
  double NowT() const;

  DayEventsInputs in_;
  DayEventsSettings settings_;
  events::TSingleEventsList list_;
  std::vector<double> moments_;
  std::vector<uint8_t> marks_, future_;
  std::vector<events::EventOccurrence> shown_;
  std::unique_ptr<TMemoInfo> memo_;
  bool computed_ = false;
  bool stop_ = false;
  bool running_ = false;
  bool close_pending_ = false;

  QComboBox* month_;
  QSpinBox* year_;
  QCalendarWidget* calendar_;
  QSpinBox* days_;
  QCheckBox* kinds_[NumDayEventKinds];
  QCheckBox* hours_;
  QPushButton* calculate_;
  QPushButton* stop_button_;
  QProgressBar* gauge_;
  QTimeEdit* zone_;
  QRadioButton* zone_east_;
  QRadioButton* zone_west_;
  QDoubleSpinBox* lat_;
  QRadioButton* north_;
  QRadioButton* south_;
  QDoubleSpinBox* lon_;
  QRadioButton* east_;
  QRadioButton* west_;
  QCheckBox* alarm_;
  QSpinBox* minutes_;
  QListWidget* events_;
  QLabel* clock_;
  QPlainTextEdit* memo_box_;
  QTimer* alarm_timer_;
  QTimer* clock_timer_;
};

// What the window reads in the program.
DayEventsInputs DayEventsInputsOf(MainWinContext& Context);
// The main window's "Day Events": a new window in the main window's font.
TD_History* ShowDayEvents(foundation::MainWindowHost& Host, MainWinContext& Context);

}  // namespace mainwin
