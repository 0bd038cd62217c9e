// The dialogs of the neural-net window: the outputs master, the save window with its interval
// dialog, the learning-bound cursor's dialog, the net browser and the results panel frame.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "neuralnet/windows/nn_outputs_master.h"
#include "nn_window_test_support.h"
#include "prices/windows/number_input.h"
#include "support/window_test_support.h"

namespace {

using namespace neuralnet;
using testing_support::Click;
using testing_support::Find;

class NNDialogs : public ::testing::Test {
 protected:
  OutputsMasterContext Master() {
    OutputsMasterContext c;
    c.Prices = &w.f.prices;
    times.Clear();
    for (int32_t i = 1; i <= w.f.prices.Count(); ++i) times.Add(w.f.prices.Bar(i).Time);
    c.Times = &times;
    c.ViewFrom = w.f.model->StartTime;
    c.ViewTo = w.f.model->EndTime;
    c.Zigzag = w.Links().Zigzag;
    return c;
  }
  nn_test::WindowFixture w;
  foundation::TCorvaDoubleList times;
};

TEST_F(NNDialogs, OutputsMasterUpDown) {
  TDSS_50Add_New d(Master(), 0);
  d.show();
  Find<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
  Find<prices::NumberInput>(Find<QWidget>(&d, "TabSheet1"), "NumInp1")->SetValue(0);
  Click(&d, "BitBtn6");
  EXPECT_GT(d.EventBarCount(), 0);
  EXPECT_TRUE(Find<QPushButton>(&d, "BitBtn2")->isEnabled());
}

}  // namespace
