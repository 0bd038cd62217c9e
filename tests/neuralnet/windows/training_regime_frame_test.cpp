// The training-regime frame: which inputs each kind shows, the record handed in and read back
// (held to the ranges of the controls), and the kind's picture following the controls.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QSpinBox>

#include "foundation/windows/draw_box.h"
#include "neuralnet/windows/training_regime_frame.h"
#include "prices/windows/number_input.h"
#include "support/window_test_support.h"

namespace {

using neuralnet::TFFr_Training_Regime;
using testing_support::Find;

TEST(TrainingRegimeFrame, EachKindShowsOnlyItsOwnInputs) {
  TFFr_Training_Regime f;
  f.show();
  struct Case {
    int Kind;
    bool Bars, Memory;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false},
                       Case{3, false, true}, Case{4, false, false}}) {
    f.SetRegime({.Kind = c.Kind, .Bars = 500, .StockMarketMemory = 6.0, .HiddenUnits = 20});
    EXPECT_EQ(Find<QWidget>(&f, "Panel5")->isVisible(), c.Bars) << "kind " << c.Kind;
    EXPECT_EQ(Find<QWidget>(&f, "Panel10")->isVisible(), c.Memory) << "kind " << c.Kind;
    EXPECT_TRUE(Find<QSpinBox>(&f, "SpinEdit2")->isVisible()) << "kind " << c.Kind;
  }
  // Choosing in the list does the same as handing a regime in.
  Find<QComboBox>(&f, "ComboBox1")->setCurrentIndex(3);
  EXPECT_FALSE(Find<QWidget>(&f, "Panel5")->isVisible());
  EXPECT_TRUE(Find<QWidget>(&f, "Panel10")->isVisible());
  EXPECT_EQ(Find<QComboBox>(&f, "ComboBox1")->itemText(2),
            "Use Last %x Linear Distributed Price Bars before LBC");
}

TEST(TrainingRegimeFrame, TheRegimeReadsBackWithinTheRangesOfTheControls) {
  struct Case {
    foundation::TrainingRegimeRecord In, Out;
  };
  for (const Case& c : {
           Case{{3, 2500, 12.5, 64}, {3, 2500, 12.5, 64}},
           Case{{1, 99, 1.5, 0}, {1, 100, 2.0, 1}},                  // below: the least values
           Case{{2, 20000000, 5000.0, 20000}, {2, 10000000, 1000.0, 10000}},  // above: the greatest
           Case{{9, 1000, 6.0, 32}, {4, 1000, 6.0, 32}},              // an unknown kind: the last
       }) {
    TFFr_Training_Regime f;
    f.SetRegime(c.In);
    EXPECT_EQ(f.GetRegime(), c.Out) << "kind " << c.In.Kind << " bars " << c.In.Bars;
  }
  const TFFr_Training_Regime fresh;
  EXPECT_EQ(fresh.GetRegime(), (foundation::TrainingRegimeRecord{1, 100, 2.0, 32}));
}

TEST(TrainingRegimeFrame, ThePictureFollowsTheKindAndTheBars) {
  TFFr_Training_Regime f;
  f.show();
  auto* box = Find<foundation::DrawBox>(&f, "PaintBox1");
  EXPECT_EQ(box->size(), QSize(49, 24));
  const auto picture = [&](const foundation::TrainingRegimeRecord& R) {
    f.SetRegime(R);
    return box->grab().toImage();
  };
  const QImage last500 = picture({1, 500, 6.0, 32});
  EXPECT_NE(last500, picture({1, 900, 6.0, 32})) << "the bar count is drawn";
  EXPECT_NE(last500, picture({3, 500, 6.0, 32})) << "each kind has its picture";
  EXPECT_NE(picture({3, 500, 6.0, 32}), picture({3, 500, 40.0, 32})) << "the memory is drawn";
}

}  // namespace
