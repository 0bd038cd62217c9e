// The three trader settings files (one input split into the trader-coordinates file, the main
// settings file and RPO.ini): read, saved and read again; what a save wrote must read back and
// save as the same files.

#include "foundation/chart_record.h"
#include "foundation/program_files.h"
#include "fuzz_support.h"
#include "models/trader_settings.h"
#include "prices/price_settings.h"

using fuzz_support::Check;

namespace {

struct Records {
  models::TraderSettings trader;
  foundation::ChartTableArray charts{};
  prices::PriceRecords priceRecords;
  prices::TTime_Set series{foundation::OneDay, priceRecords.Environment()};
  prices::PriceSettings prices;
  astro::TradingTimeSettings trading;
  foundation::DateOptions dates;
  astro::CalcOptionsRecord calc;
  foundation::PredictorProfileOptions predictor;
  events::EventOptions events;
  models::TraderRecords View() {
    return {trader, charts, series, prices, trading, dates, calc, predictor, events};
  }
};

std::string SavedFiles(Records& r) {
  Check(models::SaveTraderCoord(r.View()).ok(), "the trader settings were not saved");
  const std::string& home = fuzz_support::Home();
  return fuzz_support::ReadFile(home + models::TraderCoordFileName) + "\n--\n" +
         fuzz_support::ReadFile(home + foundation::MainIniFileName());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 6000) return 0;
  FuzzedDataProvider in(data, size);
  fuzz_support::WriteFile(models::TraderCoordFileName, in.ConsumeRandomLengthString(3000));
  fuzz_support::WriteFile(foundation::MainIniFileName(), in.ConsumeRandomLengthString(3000));
  fuzz_support::WriteFile(models::RpoFileName, in.ConsumeRemainingBytesAsString());
  Records r;
  models::LoadTraderCoord(r.View());
  // The first save may round what was read (reals to ten decimals, texts to their length).
  SavedFiles(r);
  models::LoadTraderCoord(r.View());
  const std::string second = SavedFiles(r);
  models::LoadTraderCoord(r.View());
  Check(SavedFiles(r) == second, "saved trader settings read back as others");
  return 0;
}
