#include "models/windows/planet_status_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <cstring>

#include "chartdata/option_arrays.h"
#include "models/windows/object_set_chooser.h"
#include "support/window_test_support.h"

namespace models {
namespace {

using testing_support::Click;
using testing_support::Find;

TEST(ModelsPlanetStatusDialog, OnlyConditionsInUseSurviveOk) {
  chartdata::OptionRecordSet options;
  events::PlanetStatusFilter f{};
  f.Houses.Include(4);
  f.Motion = 2;
  std::optional<foundation::ObjectSet> answer;
  TW_EdEvStatus d(f, options.glyphs, [&answer](QWidget*, const ObjectSetChoice& c) {
    EXPECT_EQ(c.Allowed, foundation::ObjectSet::Range(1, 12));
    return answer;
  });
  EXPECT_FALSE(Find<QCheckBox>(&d, "CheckBoxUse1")->isChecked());  // no signs
  EXPECT_TRUE(Find<QCheckBox>(&d, "CheckBoxUse2")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(&d, "CheckBoxUse4")->isChecked());
  // Checking "Use" without choosing signs keeps the set empty; signs chosen but not in use go.
  Find<QCheckBox>(&d, "CheckBoxUse1")->setChecked(true);
  answer = foundation::ObjectSet{1, 5};
  Click(&d, "BitBtn3");  // ruled houses, left unused
  Find<QCheckBox>(&d, "CheckBoxUse4")->setChecked(false);
  const events::PlanetStatusFilter v = d.Value();
  EXPECT_TRUE(v.Signs.IsEmpty());
  EXPECT_TRUE(v.Houses.Contains(4));
  EXPECT_TRUE(v.RuledHouses.IsEmpty());
  EXPECT_EQ(v.Motion, 0);
}

TEST(ModelsPlanetStatusDialog, CancelLeavesTheFilterAndClearEmptiesAll) {
  chartdata::OptionRecordSet options;
  events::PlanetStatusFilter f{};
  f.Signs.Include(3);
  f.Motion = 1;
  const events::PlanetStatusFilter before = f;
  testing_support::AnswerModal<TW_EdEvStatus>([](TW_EdEvStatus& d) {
    Click(&d, "BitBtnClear");
    Click(&d, "BitBtnCancel");
  });
  EXPECT_FALSE(EditPlanetStatus(nullptr, f, options.glyphs, {}));
  EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0);
  testing_support::AnswerModal<TW_EdEvStatus>([](TW_EdEvStatus& d) {
    Click(&d, "BitBtnClear");
    Click(&d, "BitBtnOk");
  });
  const std::optional<events::PlanetStatusFilter> cleared =
      EditPlanetStatus(nullptr, f, options.glyphs, {});
  ASSERT_TRUE(cleared);
  EXPECT_TRUE(cleared->Signs.IsEmpty());
  EXPECT_EQ(cleared->Motion, 0);
}

}  // namespace
}  // namespace models
