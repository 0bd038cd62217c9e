#include "astro/trader_time_settings.h"

#include "astro/time_axis.h"
#include "foundation/date_options.h"

namespace astro {

namespace {

constexpr const char* Section = "OPTIONS";

// A stored option byte; a value outside a byte counts as not stored.
uint8_t ReadByteOption(const foundation::IniFile& Ini, const char* Key) {
  const int32_t v = Ini.ReadInteger(Section, Key, 0);
  return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

}  // namespace

void LoadTraderCoordTimeSettings(const foundation::IniFile& TraderCoord,
                                 const foundation::IniFile& MainIni) {
  TradeTimeFromText(ProgramTradingCalendar, TraderCoord.ReadString(Section, "Trade_Time", ""));
  HolidaysFromText(TraderCoord.ReadString(Section, "Gap_Holidays", ""));
  foundation::DateOrder = ReadByteOption(MainIni, "TIME_STYLE");
  foundation::AmPmClock = ReadByteOption(MainIni, "MILITARY_TIME");
}

void SaveTraderCoordTimeSettings(foundation::IniFile& TraderCoord, foundation::IniFile& MainIni) {
  TraderCoord.WriteString(Section, "Trade_Time", TradeTimeToText(ProgramTradingCalendar));
  TraderCoord.WriteString(Section, "Gap_Holidays", HolidaysToText());
  MainIni.WriteInteger(Section, "TIME_STYLE", foundation::DateOrder);
  MainIni.WriteInteger(Section, "MILITARY_TIME", 0);
}

}  // namespace astro
