#pragma once
// The "Trade Days (Hours)" dialog (TDD_TradeDays): edits a trading calendar and its holidays
// (EditTradeDays). The mode decides which parts show: the weekend
// switch for the daily modes, the daily market hours for "Daily Intraday", the weekly window
// for "Weekly Intraday". OK gives every field; Cancel nothing.

#include <optional>
#include <string>

#include "astro/time_axis.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace foundation {
class THEditMask;
}

namespace astro {

class TDD_TradeDays : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Shows Value; Caption goes into the top panel (hidden when empty).
  TDD_TradeDays(const TradingTimeSettings& Value, const std::string& Caption,
                QWidget* parent = nullptr);

  // The calendar and holidays as the controls show them.
  TradingTimeSettings Value() const;

 private:
  void FormShow();
  void ModeChange();

  TradingTimeSettings value_;
  QLabel* caption_panel_;
  QComboBox* mode_box_;
  QCheckBox* weekends_check_;           // "Exclude Saturday, Sunday"
  QGroupBox* daily_group_;              // daily market hours
  foundation::THEditMask* day_start_edit_;
  foundation::THEditMask* day_end_edit_;
  QGroupBox* weekly_group_;             // weekly market window
  QComboBox* week_start_day_box_;
  foundation::THEditMask* week_start_hour_edit_;
  QComboBox* week_end_day_box_;
  foundation::THEditMask* week_end_hour_edit_;
  QPlainTextEdit* holidays_edit_;       // one month;day a line
};

// Shows the dialog modally for Value, with Parent's font (the application's when none is
// given): the edited calendar and holidays on OK, nothing on Cancel.
std::optional<TradingTimeSettings> EditTradeDays(QWidget* Parent, const TradingTimeSettings& Value,
                                                 const std::string& Caption);

}  // namespace astro
