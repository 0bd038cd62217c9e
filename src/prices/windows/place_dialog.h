#pragma once
// The place dialog TSS_Data: the trading start (12-hour clock with am/pm), the time zone, the
// latitude and longitude of the prices' place, and the program's time-zone history, before a
// price history is loaded. It edits a PricePlace (EditPricePlace shows it modally) and works on
// the zone history it is given: reading, clearing and saving the history count at once.

#include <functional>
#include <optional>
#include <string>

#include "astro/time_zones.h"
#include "foundation/windows/base_windows.h"
#include "prices/price_import.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace foundation {
class THEditMask;
}

namespace prices {

// A place chosen in the town atlas; 1e10 for a value the atlas does not know.
struct AtlasChoice {
  std::string Place;
  double Latitude = 1e10;   // decimal degrees, north positive
  double Longitude = 1e10;  // decimal degrees, east positive
  double Zone = 1e10;       // hours east
};
// The town atlas as the dialog reaches it: given the current place name, the choice, or nothing
// when none was made. While none is set the "Atlas" button is disabled. A windows-layer hook,
// set when an atlas window is installed; returns the previous one.
using AtlasPicker =
    std::function<std::optional<AtlasChoice>(QWidget* Parent, const std::string& Place)>;
AtlasPicker SetPlaceDialogAtlas(AtlasPicker Picker);

// What a ready-solution script uses to confirm the dialog without a user (windows-layer hooks):
// the hook runs once when the dialog is next activated (and is cleared then), and a close
// request closes the dialog on its next timer tick. Both belong to the window thread.
void SetPlaceDialogActivationHook(std::function<void(QDialog*)> Hook);
void RequestPlaceDialogClose();
// True while a hook or a close request waits for a dialog.
bool PlaceDialogScriptPending();

class TSS_Data : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Shows Value (the trading start editable only when TradingStartEnabled) and ZoneHistory,
  // which it reads, clears and saves.
  TSS_Data(const PricePlace& Value, bool TradingStartEnabled, astro::T_TZ& ZoneHistory,
           QWidget* parent = nullptr);
  ~TSS_Data() override;

  // The values as OK takes them from the controls.
  PricePlace Value() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FormShow();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void Timer1Timer();
  void ListZoneHistory();

  PricePlace place_;
  bool trading_start_enabled_;
  astro::T_TZ& zone_history_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label4_;
  foundation::THEditMask* start_edit_;
  QRadioButton* am_;
  QRadioButton* pm_;
  foundation::THEditMask* zone_edit_;
  QRadioButton* zone_east_;
  QRadioButton* zone_west_;
  QPlainTextEdit* memo_;
  foundation::THEditMask* lat_edit_;
  QRadioButton* north_;
  QRadioButton* south_;
  foundation::THEditMask* lon_edit_;
  QRadioButton* east_;
  QRadioButton* west_;
  QPushButton* atlas_;
  QPushButton* by_default_;
  QPushButton* cancel_;
  QTimer* timer_;
};

// Shows the dialog modally with Owner's font: the edited place on OK, nothing on Cancel.
std::optional<PricePlace> EditPricePlace(QWidget* Owner, const PricePlace& Value,
                                         bool TradingStartEnabled, astro::T_TZ& ZoneHistory);

}  // namespace prices
