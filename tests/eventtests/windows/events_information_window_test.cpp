// The events information window: its opening and captions, the spin edits and the zero
// statistics, the optimisation and the close on new price data.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>

#include "eventtests/windows/events_information_window.h"
#include "eventtests_test_support.h"
#include "foundation/message_codes.h"
#include "support/window_test_support.h"

namespace {

using eventtests::EventsInformationRequest;
using eventtests::TSS_S34A;
using eventtests_test::Bench;
using eventtests_test::WriteDailyHistory;
using testing_support::Find;
using testing_support::Settle;

// Flat at 100; two bars after the occurrences at 50 and 100 the close is 110 and 95.
std::vector<double> Closes() { return eventtests_test::FlatCloses(300, {{52, 110}, {102, 95}}); }

class InformationWindow : public testing::Test {
 protected:
  void SetUp() override { b.trader.GetInvolvedPrices_TBeg = b.trader.GetInvolvedPrices_TEnd = -1; }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSS_S34A*>(w)) delete w;
  }
  EventsInformationRequest Request(int Buy, int Sell, std::vector<int> Bars = {50, 100}) const {
    EventsInformationRequest r;
    r.Caption = "Sun conjunct Moon";
    r.N = 5;
    r.IntervalStart = b.model.StartTime;
    r.IntervalEnd = b.model.EndTime;
    r.Moments = {foundation::MissingValue};
    for (const int bar : Bars) r.Moments.push_back(b.At(bar, 0.25));
    for (int k = -5; k <= 5; ++k) r.MeanCurve.push_back(k * k);
    r.BuyOffset = Buy;
    r.SellOffset = Sell;
    return r;
  }
  TSS_S34A* Open(int Buy, int Sell, std::vector<int> Bars = {50, 100}) {
    TSS_S34A* w = eventtests::ShowEventsInformation(Request(Buy, Sell, Bars), {b.model, b.trader, b.f.Texts()},
                                                    QFont(), nullptr);
    Settle();
    return w;
  }
  static QString Text(const QWidget* W, const char* Name) { return Find<QLabel>(W, Name)->text(); }

  Bench b{WriteDailyHistory("info.csv", Closes())};
};

TEST_F(InformationWindow, OpensOnThePickedOffsetsWithItsFiguresAndRussianCaptions) {
  TSS_S34A* w = Open(0, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Events Information");
  EXPECT_EQ(Text(w, "Label1"), QStringLiteral("Начальная дата :"));
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox3")->currentText(), "Bullish strategy");
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit1")->minimum(), -5);
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit2")->value(), 2);
  EXPECT_EQ(w->Information().Points().size(), 2u);  // the one without a moment dropped
  EXPECT_EQ(Text(w, "Label6"), "1 ( 50.0% )");
  EXPECT_EQ(Text(w, "Label12"), "10.00000$( 10.00%)");
  EXPECT_TRUE(Find<QPlainTextEdit>(w, "Memo1")->toPlainText().startsWith(
      "If you invest $1000 , your profit will be $   45.00 or  4.50% for 2 action   2.25%/action"));
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox1")->count(), 1);
  EXPECT_FALSE(Find<QWidget>(w, "Panel2")->isVisible());
  EXPECT_FALSE(Find<QWidget>(w, "Panel3")->isVisible());

  // A sale before the purchase is swapped.
  Find<QSpinBox>(w, "SpinEdit1")->setValue(3);
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit1")->value(), 2);
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit2")->value(), 3);
  EXPECT_EQ(w->Offsets().Buy, 2);

}

TEST_F(InformationWindow, OffsetsWithNothingToTradeLeaveTheWindowOpenWithZeroFigures) {
  TSS_S34A* w = Open(0, 2, {50});
  ASSERT_NE(w, nullptr);
  // Before the occurrence the closes are all equal: no begin price is found.
  Find<QSpinBox>(w, "SpinEdit1")->setValue(-5);
  Find<QSpinBox>(w, "SpinEdit2")->setValue(-4);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Statistics().Trades(), 0);
  EXPECT_EQ(Text(w, "Label6"), "0 (  0.0% )");
  EXPECT_EQ(Text(w, "Label12"), "");
}

TEST_F(InformationWindow, WithoutATradeAtTheOpeningItCloses) {
  // The efficiency test hands no offsets while no pair is selected.
  EXPECT_EQ(Open(eventtests::NoOffset, eventtests::NoOffset), nullptr);
  Settle();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TSS_S34A*>(w), nullptr);
}

TEST_F(InformationWindow, TheOptimisationTakesTheBestPair) {
  TSS_S34A* w = Open(0, 2);
  ASSERT_NE(w, nullptr);
  testing_support::Click(w, "BitBtn1");  // Optimize Profit
  // The search does no worse than the pair the window opened with.
  EXPECT_GE(w->Statistics().Capital, 1.045 - 1e-12);
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit1")->value(), w->Offsets().Buy);
  EXPECT_EQ(Find<QSpinBox>(w, "SpinEdit2")->value(), w->Offsets().Sell);
  EXPECT_FALSE(Find<QWidget>(w, "Panel2")->isVisible());
  testing_support::Click(w, "BitBtn2");  // Optimize Risk
  EXPECT_GE(w->Statistics().WinCount, 1);

  QPointer<TSS_S34A> alive(w);
  w->OnMessage(foundation::MsgPriceDataReplaced, 1, 0);
  Settle();
  EXPECT_TRUE(alive.isNull());
}

}  // namespace
