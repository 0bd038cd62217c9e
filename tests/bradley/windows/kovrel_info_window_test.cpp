// The information window's efficiency test of an aspect term: up to five stretches drawn as
// their own coloured lines, more as one yellow mean curve; and the Sort page's threshold.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>

#include "bradley/windows/kovrel_info_window.h"
#include "foundation/windows/draw_box.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using neuralnet::NNInputElement;

// An aspect term of orb 8.4 whose values run in Stretches stretches of five bars, each ending
// in a bar of 0; the reference of a bar follows its raw value.
struct AspectTerm {
  explicit AspectTerm(int Stretches) {
    NNInputElement e;
    e.Kind = neuralnet::InputAspectGeoTransit;
    e.Weight = 2.0;
    e.Orb = 8.4;
    e.Width = 3;
    for (int s = 0; s < Stretches; ++s) {
      // The second stretch zigzags: no later stretch covers its line.
      const std::vector<int8_t> bytes = s == 1 ? std::vector<int8_t>{-25, -125, -50, -100, -75}
                                               : std::vector<int8_t>{125, 100, 75, 50, 25};
      for (int8_t b : bytes) e.Bytes.push_back(s % 2 ? b : static_cast<int8_t>(-b));
      e.Bytes.push_back(0);
    }
    e.BarCount = static_cast<int32_t>(e.Bytes.size());
    for (int32_t i = 1; i <= e.BarCount; ++i) reference.push_back(neuralnet::NNInputRawValue(e, i) * 10 + i % 3);
    model.Elements.push_back(e);
  }
  neuralnet::NNInputModel model;
  std::vector<double> reference;
};

int CountColour(const QImage& Picture, QColor C) {
  int n = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x) n += Picture.pixelColor(x, y) == C;
  return n;
}

TEST(KovrelInfoWindow, FiveStretchesAreDrawnApartAndSixAsTheirMean) {
  for (int stretches : {5, 6}) {
    AspectTerm term(stretches);
    bradley::TNEU_INFOW w;
    w.SetInputs({.TermModel = &term.model, .ReferenceValues = term.reference});
    w.show();
    testing_support::Settle();
    auto* list = testing_support::Find<QListWidget>(&w, "ListBox1");
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    EXPECT_DOUBLE_EQ(w.EfficiencyOrb(), 8.4);
    ASSERT_EQ(w.EfficiencySeries().size(), static_cast<size_t>(stretches));
    auto* box = testing_support::Find<foundation::DrawBox>(&w, "PaintBox2");
    ASSERT_TRUE(box->isVisible());
    const QImage picture = box->grab().toImage();
    const int red = CountColour(picture, QColor(255, 0, 0));
    const int yellow = CountColour(picture, QColor(255, 255, 0));
    if (stretches == 5) {
      EXPECT_GT(red, 0) << "the second stretch in red";
    } else {
      EXPECT_EQ(red, 0) << "no stretch of its own";
      EXPECT_GT(yellow, 20) << "the mean curve";
    }
  }
}

TEST(KovrelInfoWindow, TheSortPagesThresholdStartsAtATenthOfTheLargestWeight) {
  neuralnet::NNInputModel model;
  for (double weight : {2.0, -1.2, 0.15, 0.99}) {
    NNInputElement e;
    e.Kind = neuralnet::InputEvent;
    e.Weight = weight;
    model.Elements.push_back(e);
  }
  bradley::TNEU_INFOW w;
  w.SetInputs({.TermModel = &model});
  w.show();
  testing_support::Settle();
  EXPECT_DOUBLE_EQ(w.MaxAbsWeight(), 2.0);
  EXPECT_DOUBLE_EQ(w.WeightThreshold(), 0.2);
  auto* scroll = testing_support::Find<QScrollBar>(&w, "ScrollBar1");
  EXPECT_EQ(scroll->value(), 100);
  scroll->setValue(500);
  EXPECT_DOUBLE_EQ(w.WeightThreshold(), 1.0);
  EXPECT_EQ(testing_support::Find<QGroupBox>(&w, "GroupBox1")->title(), "2 from 4 terms");
  // The list shows the heaviest term first.
  auto* list = testing_support::Find<QListWidget>(&w, "ListBox1");
  ASSERT_EQ(list->count(), 4);
  EXPECT_TRUE(list->item(0)->text().endsWith("  2.00000000000000E+000"));
  EXPECT_TRUE(list->item(3)->text().endsWith("  1.50000000000000E-001"));
}

}  // namespace
