#include "neural_net_support.h"

#include <gtest/gtest.h>

#include "events/event_record.h"
#include "models/events_model_list.h"

namespace nn_road {

std::string WriteMoonSunCriteria(const std::string& Path, const foundation::GlyphSettings& Glyphs) {
  models::TEvList criteria;
  events::EventRecord aspect = events::DefaultEventRecord(events::KindAspects, Glyphs);
  aspect.Aspects.A0 = aspect.Aspects.A3 = events::ChartTransit;
  aspect.Aspects.A1 = foundation::ObjectSet{0};
  aspect.Aspects.A4 = foundation::ObjectSet{1};
  aspect.Aspects.A2 = foundation::ObjectSet{1};
  aspect.Aspects.A6 = 90;
  events::EventRecord constant = events::DefaultEventRecord(events::KindStaticCycle, Glyphs);
  constant.StaticCycle.NEV1 = 0;
  for (const events::EventRecord& e : {aspect, constant})
    criteria.AddEvent(e, std::nullopt, {1, foundation::MissingValue, foundation::MissingValue, 2.7});
  EXPECT_TRUE(criteria.SaveToFile(Path, "").ok());
  return Path;
}

}  // namespace nn_road
