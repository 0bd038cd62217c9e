#pragma once
// The "Trade Days (Hours)" dialog (TDD_TradeDays): edits a trading calendar and its holidays,
// the program-wide ones through ShowTradeDays. The mode decides which parts show: the weekend
// switch for the daily modes, the daily market hours for "Daily Intraday", the weekly window
// for "Weekly Intraday". OK writes every field back; Cancel changes nothing.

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
  // Edits Calendar and Days; Caption goes into the top panel (hidden when empty).
  TDD_TradeDays(TradingCalendar& Calendar, HolidayTable& Days, const std::string& Caption,
                QWidget* parent = nullptr);

  QLabel* Panel2;             // the caller's caption
  QComboBox* ComboBox1;       // mode
  QCheckBox* CheckBox1;       // "Exclude Saturday, Sunday"
  QGroupBox* GroupBox1;       // daily market hours
  foundation::THEditMask* HEditMask1;  // from
  foundation::THEditMask* HEditMask2;  // to
  QGroupBox* GroupBox2;       // weekly market window
  QComboBox* ComboBox2;       // start day
  foundation::THEditMask* HEditMask3;  // start hour
  QComboBox* ComboBox3;       // end day
  foundation::THEditMask* HEditMask4;  // end hour
  QPlainTextEdit* Memo1;      // holidays, one month;day a line
  QPushButton* BitBtn1;       // OK
  QPushButton* BitBtn2;       // Cancel

 private:
  void FormShow();
  void ModeChange();
  void BitBtn1Click();

  TradingCalendar& calendar_;
  HolidayTable& days_;
};

// Shows the dialog modally for the program-wide calendar and holidays, with Parent's font (the
// application's when none is given).
void ShowTradeDays(const std::string& Caption, QWidget* Parent = nullptr);

}  // namespace astro
