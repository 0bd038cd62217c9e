#pragma once
// Helpers of the model tests: a model object over a small daily history (tests/data/models),
// with the records its computations read, and the owner's grid over that history.

#include <QImage>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "astro/calc_options.h"
#include "astro/chart_computation.h"
#include "astro/time_axis.h"
#include "astro/time_zones.h"
#include "events/event_kinds.h"
#include "foundation/chart_record.h"
#include "foundation/date_options.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "events/event_record.h"
#include "foundation/point_formula.h"
#include "foundation/progress.h"
#include "models/find_dynamic.h"
#include "models/model_drawing.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"

namespace models_test {

// The bars of a "Date,Open,High,Low,Close,Volume" file (dates M/D/YYYY) appended to Series.
void LoadHistory(prices::TTime_Set& Series, const std::string& Path);

// A model over tests/data/models/daily_index.csv (320 daily bars, 2003-01-02 .. 2004-03-24),
// placed in New York.
struct ModelFixture {
  ModelFixture();
  // The same over another history file of that form.
  explicit ModelFixture(const std::string& HistoryPath);

  prices::PriceRecords priceRecords;
  prices::TTime_Set prices;
  foundation::ChartTableArray charts{};
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture;
  astro::TradingTimeSettings trading;
  astro::T_TZ zones;
  foundation::DateOptions dates;
  events::EventOptions eventOptions;
  models::ModelViewOptions view;
  std::unique_ptr<models::TFindDynamic> model;

  models::PositionSettings Positions() { return {{calc, picture}, trading}; }
  models::ModelTextSettings Texts() const { return {zones, dates}; }
  models::ModelDrawSettings Draw() const { return {view, eventOptions, zones, {dates, trading}}; }

  // The owner's grid: from the first bar to AheadBars bar steps after the last, N points at the
  // series' own step (one day), the step then made exact; objects selected.
  void LayGrid(int32_t AheadBars);
};

// A progress window whose Break is pressed at its first progress step.
class BreakingProgress final : public foundation::ProgressDisplay {
 public:
  BreakingProgress() { previous_ = foundation::SetProgressDisplay(this); }
  ~BreakingProgress() override { foundation::SetProgressDisplay(previous_); }
  void ShowProgress(std::string_view, std::string_view Label, bool CanBreak) override {
    label = std::string(Label);
    canBreak = CanBreak;
    pressed = false;
  }
  void StartClock(int32_t, int32_t To) override { clockTo = To; }
  void UpdateEstimate(int32_t) override {}
  void SetPercent(uint8_t Percent) override { percents.push_back(Percent); }
  void HideProgress() override { hidden = true; }
  bool BreakPressed() const override { return pressed; }
  // The click on Break arrives where the real window's would: while the loop lets it through,
  // once the gauge has moved.
  void LetBreakThrough() override {
    if (!percents.empty()) pressed = true;
  }

  std::string label;
  bool canBreak = false, pressed = false, hidden = false;
  int32_t clockTo = 0;
  std::vector<int> percents;

 private:
  foundation::ProgressDisplay* previous_ = nullptr;
};

// Saves a picture under the test's program folder and, with QUARVEL_KEEP_PICTURES set, also
// into that folder (to look at it); returns the path in the program folder.
std::string SavePicture(const QImage& Image, const std::string& Name);

// The default glyph settings, for event records and texts.
const foundation::GlyphSettings& TestGlyphs();
// A transit-transit conjunction of the objects of First with those of Second within Orb.
events::EventRecord TransitConjunction(foundation::ObjectSet First, foundation::ObjectSet Second,
                                       double Orb = 5);
// The constant (kind 30, first byte 0): it holds at every moment.
events::EventRecord ConstantEvent();

}  // namespace models_test
