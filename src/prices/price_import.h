#pragma once
// Loading a price history from a text file into the series (TTime_Set::LoadText), appending a
// further text file (TTime_Set::AppendText) and writing the history back as text
// (TTime_Set::SaveText); the loaders themselves are members of TTime_Set (price_series.h).
//
// Before a load the place dialog asks for the trading start, the zone and the place of the
// prices, since every bar's moment is the file's local date and time in universal time. A line
// that does not read stops the load in the bad-line dialog (exit, ignore it, ignore all). Both
// dialogs are windows: the windows library registers them (prices/windows/import_dialogs.h);
// without a registration the place is confirmed as it stands and a bad line ends the load.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/price_text_file.h"

class QObject;

namespace prices {

// The place of the prices as the place dialog edits it.
struct PricePlace {
  double TradingStart = 9.5;  // local hours
  double Zone = -5.0;         // hours east
  double Latitude = 0;        // decimal degrees, north positive
  double Longitude = 0;       // decimal degrees, east positive
  std::string PlaceName;      // the event chart's place (the atlas may change it)
};

// The place as the records hold it: the settings' trading start and zone, the event chart's
// latitude, longitude and place name.
PricePlace PricePlaceOf(const PriceEnvironment& Environment);

enum BadLineAnswer : int { BadLineExit = 0, BadLineIgnore = 1, BadLineIgnoreAll = 2 };

class TextImportDialogs {
 public:
  virtual ~TextImportDialogs() = default;
  // Shows Place (the trading start editable only when TradingStartEnabled); true with the
  // edited values on OK, false with Place unchanged on Cancel.
  virtual bool ConfirmPlace(QObject* Owner, PricePlace& Place, bool TradingStartEnabled) = 0;
  // The line that does not read and its number; a BadLineAnswer.
  virtual int AskBadLine(QObject* Owner, const std::string& Line, int32_t LineNumber) = 0;
};

// Registers the dialogs (nullptr: none); prices::InstallWindows registers the windows. Returns
// the previous registration.
TextImportDialogs* SetTextImportDialogs(TextImportDialogs* Dialogs);

// Every character below 32 except the tab becomes a blank.
std::string ControlCharsToBlanks(std::string_view Text);

// What a text load tells beside its success when some bars were left out: the bars kept and
// how many each rule dropped (empty when none was).
std::string DroppedBarsMessage(int32_t Kept, const TTime_Set::DroppedBars& Dropped);

// The name part of a path ("\" or "/" separated).
std::string FileNamePart(std::string_view Path);

}  // namespace prices
