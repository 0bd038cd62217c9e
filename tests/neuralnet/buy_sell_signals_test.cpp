// The buy/sell signals of a forecast: the marks on the lines of the outputs that carry signals,
// the settings the editor's searches try and the order of their results, and the report's
// rich text.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/time_scale.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet_test_support.h"

namespace {

using namespace neuralnet;
using foundation::MissingValue;

// A 60-bar history and its axis ten days beyond; output 0 a curve of the closes (it carries
// signals), output 1 a price event (it does not).
class BuySellSignals : public ::testing::Test {
 protected:
  // The order matters: the axis is built before the outputs, which are made on it, and before the
  // lines, which are sized by its count. The curve is added first and so becomes output 0.
  BuySellSignals() {
    std::vector<double> closes;
    for (int i = 0; i < 60; ++i) closes.push_back(100 + 10 * std::sin(i * 0.5));
    p = std::make_unique<nn_test::PriceFixture>(closes);
    p->model->StartTime = p->prices.Bar(1).Time;
    p->model->EndTime = p->prices.Bar(60).Time + 10 * foundation::OneDay;
    ws = std::make_unique<NNWorkspace>(*p->model, random);
    ws->BuildTimeAxis(p->prices.Bar(40).Time, {});
    OutputEventDefinition curve;
    curve.OutKind = OutputIndexCurve;
    curve.Index = prices::QuantityDefinition(0);
    OutputEventDefinition event;
    for (const OutputEventDefinition& d : {curve, event})
      ws->Outputs.push_back(std::make_unique<TStockEventStruct>(p->prices, d, ws->TimeAxis));
    // A line swinging between 0 and 1 with a period of 12 points: bottoms at 6, 18, 30 ...
    const size_t n = static_cast<size_t>(ws->TimeAxis.Count());
    for (int g : {SeriesNNView, SeriesNNAxis, SeriesLinView, SeriesLinAxis})
      for (int32_t k = 0; k < 2; ++k) {
        SeriesLine& line = ws->Line(g, k);
        line.resize(n);
        // The cosine begins at a top, so tops fall on 0, 12, 24 ... between the bottoms, and the
        // same shape is put into the lines of both outputs.
        for (size_t i = 0; i < n; ++i) line[i] = 0.5 + 0.5 * std::cos(static_cast<double>(i) * M_PI / 6);
      }
    // The view starts and ends between turning points, which lets the test see how the edges of a
    // range are treated.
    ws->ViewFirst = 10;
    ws->ViewLast = 45;
  }
  // A fixed seed keeps the runs repeatable. The generator and the prices are declared before the
  // workspace that is built on them, so they are destroyed after it.
  foundation::RandomGenerator random{5};
  std::unique_ptr<nn_test::PriceFixture> p;
  std::unique_ptr<NNWorkspace> ws;
};

// Packs place and kind into one number: a sell at 12 gives 12, a buy at 18 gives -18. A mark at
// point 0 would lose its sign.
std::vector<int32_t> MarkedPoints(const SeriesLine& Marks) {
  std::vector<int32_t> at;
  for (size_t i = 0; i < Marks.size(); ++i)
    if (Marks[i] != 0) at.push_back(static_cast<int32_t>(Marks[i] > 0 ? i : -static_cast<int32_t>(i)));
  return at;
}

TEST_F(BuySellSignals, OnlyTheOutputsThatCarrySignalsAreMarkedOverTheirRanges) {
  ws->Line(SeriesNNViewMarks, 1) = {7.0};  // left as it is
  RecalcSignalMarks(*ws, SignalsView);
  // Buys (negative) at the bottoms, sells at the tops, inside the viewed range only (from its
  // first point, which the line leaves rising).
  EXPECT_EQ(MarkedPoints(ws->Line(SeriesNNViewMarks, 0)), (std::vector<int32_t>{-10, 12, -18, 24, -30, 36, -42}));
  EXPECT_EQ(ws->Line(SeriesNNViewMarks, 0), ws->Line(SeriesLinViewMarks, 0));
  // Recalculating the view fills only the lines of the view; those of the whole axis stay empty
  // until asked for.
  EXPECT_TRUE(ws->Line(SeriesNNAxisMarks, 0).empty());
  EXPECT_EQ(ws->Line(SeriesNNViewMarks, 1), SeriesLine{7.0});
  RecalcSignalMarks(*ws, SignalsWhole);
  const std::vector<int32_t> whole = MarkedPoints(ws->Line(SeriesNNAxisMarks, 0));
  ASSERT_FALSE(whole.empty());
  // The top at point 0 gets no mark: the first signal is the Buy at the first bottom.
  EXPECT_EQ(whole.front(), -6);
  // The last mark may be a Buy, which is negative here, hence the absolute value.
  EXPECT_GT(std::abs(whole.back()), 60);  // beyond the history
  EXPECT_TRUE(ws->Line(SeriesLinAxisMarks, 1).empty());

  const models::ModelTextSettings texts{p->zones, p->dates};
  // Outputs are numbered from 1 in this call, so 2 means output 1, and 1 in the next call means
  // output 0.
  EXPECT_TRUE(ViewSignalText(*ws, 2, SignalTextProfile, texts).empty());  // output 1: no signals
  const ProfileText past = ViewSignalText(*ws, 1, SignalTextPast, texts);
  // All seven marks of the view, from 10 to 42, lie inside the 60 bars of history, so each of them
  // counts as past.
  ASSERT_EQ(past.size(), 7u);
  for (size_t i = 0; i < past.size(); ++i)
    EXPECT_EQ(past[i].Text.substr(0, 4), i % 2 == 0 ? "Buy " : "Sell") << past[i].Text;
}

TEST_F(BuySellSignals, TheSearchesRunEveryCandidateOnTheLineAndStopWhenAsked) {
  TBSS simulator(*p->model, ws->TimeAxis);
  foundation::TCorvaDoubleList list;
  for (double v : ws->Line(SeriesNNAxis, 0)) list.Add(v);
  const TBSS_Proj_Line line(list, "NN: Close");
  BSSSettings base;
  int32_t tried = 0;
  std::vector<TAlg_Info> r = SearchSignalSettings(simulator, line, base, 0, 59, [&](const BSSSettings&, int32_t Done) {
    tried = Done;
    return true;
  });
  EXPECT_EQ(tried, 49);
  // The swings of the line are full ones: every MinChange up to 50 trades the same bars.
  ASSERT_EQ(r.size(), 49u);
  EXPECT_EQ(r.front().TotalProfit, r.back().TotalProfit);
  // Running the simulator again with the settings of the first result must give the profit stored
  // with it, which ties each result to its own settings.
  simulator.Simulate(line, r.front().Settings, 0, 59);
  EXPECT_EQ(r.front().TotalProfit, simulator.TotalProfit);
  EXPECT_EQ(r.front().Text.rfind("Pofit=", 0), 0u);
  EXPECT_NE(r.front().Text.find("% win)"), std::string::npos);

  base.Algorithm = BSSTurningPointsDSlow;
  base.Period = 3;
  // One oscillator serves the whole search, since the candidates differ in the change and the two
  // levels but share algorithm and period.
  simulator.SetOscillator(base);
  r = SearchSignalSettings(simulator, line, base, 0, 59, [&](const BSSSettings&, int32_t Done) {
    tried = Done;
    return true;
  });
  // Eleven values for each of three settings: 11 * 11 * 11.
  EXPECT_EQ(tried, 1331);
  for (size_t i = 1; i < r.size(); ++i) EXPECT_GE(r[i - 1].TotalProfit, r[i].TotalProfit);
  r = SearchSignalSettings(simulator, line, base, 0, 59, [&](const BSSSettings&, int32_t Done) {
    tried = Done;
    // The callback returns false at the hundredth candidate, and none is tried after it. The
    // results gathered up to then are still returned.
    return Done < 100;
  });
  EXPECT_EQ(tried, 100);
  EXPECT_LE(r.size(), 100u);
}

TEST(BuySellChart, TheButtonsAndTheDragMoveTheShownIntervalInsideTheAnalysedOne) {
  struct Case {
    // Traced: zooming in on 10..110 takes 6 off each side. Zooming out from 16..104 adds 5, since
    // 6 % of 88 is 5.28. Moving 100..110 right by one stops the end at 110 and so narrows it to
    // 101..110. From 106..110 that would leave too little, and there is no new interval; a zoom-in
    // that would end too narrow gives back the old one.
    ChartMove Move;
    int32_t First, Last;
    std::optional<std::pair<int32_t, int32_t>> Shown;
  };
  // Analysed 10..110; a = 6 % of the shown width, rounded (0 moves by one point).
  for (const Case& c : {Case{ChartWhole, 40, 60, std::pair{10, 110}}, Case{ChartZoomIn, 10, 110, std::pair{16, 104}},
                        Case{ChartZoomOut, 16, 104, std::pair{11, 109}}, Case{ChartZoomOut, 50, 55, std::pair{49, 56}},
                        Case{ChartRight, 50, 100, std::pair{53, 103}}, Case{ChartRight, 100, 110, std::pair{101, 110}},
                        Case{ChartRight, 106, 110, std::nullopt}, Case{ChartLeft, 0, 20, std::pair{0, 19}},
                        Case{ChartZoomIn, 50, 54, std::pair{50, 54}}}) {
    SCOPED_TRACE(std::to_string(c.Move) + " " + std::to_string(c.First));
    EXPECT_EQ(MovedInterval(c.Move, c.First, c.Last, 10, 110), c.Shown);
  }
  // A drag may run right to left: its ends are put in order, then cut to the analysed range, so 80
  // to 5 becomes 10..80. A drag of two points is too short and gives nothing.
  EXPECT_EQ(DraggedInterval(80, 5, 10, 110), (std::pair{10, 80}));
  EXPECT_EQ(DraggedInterval(100, 200, 10, 110), (std::pair{100, 110}));
  EXPECT_EQ(DraggedInterval(50, 52, 10, 110), std::nullopt);
}

TEST(BuySellSearch, TheTwoSearchesTryTheirGridsInOrder) {
  BSSSettings base;
  base.Period = 9;
  const std::vector<BSSSettings> turning = SearchCandidates(base);
  // The change runs from 2 to 50 in steps of 1, which makes 49 candidates.
  ASSERT_EQ(turning.size(), 49u);
  EXPECT_EQ(turning.front().MinChange, 2.0);
  EXPECT_EQ(turning.back().MinChange, 50.0);
  base.Algorithm = BSSTurningPointsRsi;
  const std::vector<BSSSettings> confirmed = SearchCandidates(base);
  ASSERT_EQ(confirmed.size(), 1331u);
  struct Case {
    size_t At;
    double MinChange, Lower, Upper;
  };
  // The upper level turns fastest, then the lower, then the change, so the place is 121 * change +
  // 11 * lower + upper, counted in steps of 4.8, 4 and 4. The last is 121 * 10 + 11 * 10 + 10 =
  // 1330.
  for (const Case& c : {Case{0, 2, 10, 50}, Case{1, 2, 10, 54}, Case{11, 2, 14, 50}, Case{121, 6.8, 10, 50},
                        Case{1330, 50, 50, 90}}) {
    SCOPED_TRACE(c.At);
    // Steps of 4.8 are not exact in binary, so the change is compared with a tolerance, the levels
    // exactly.
    EXPECT_NEAR(confirmed[c.At].MinChange, c.MinChange, 1e-9);
    EXPECT_EQ(confirmed[c.At].LowerLevel, c.Lower);
    EXPECT_EQ(confirmed[c.At].UpperLevel, c.Upper);
    EXPECT_EQ(confirmed[c.At].Algorithm, BSSTurningPointsRsi);
    EXPECT_EQ(confirmed[c.At].Period, 9);
  }
}

TEST(BuySellSearch, ResultsSortLargestFirstAndEqualNeighboursChangePlacesEachPass) {
  auto results = [](std::initializer_list<std::pair<double, const char*>> Items) {
    std::vector<TAlg_Info> r;
    // The win percentage is set to 100 minus the profit, so the two sorts must give opposite
    // orders and cannot be mistaken for each other.
    for (const auto& [profit, text] : Items) r.push_back({{}, profit, 100 - profit, text});
    return r;
  };
  auto texts = [](const std::vector<TAlg_Info>& R) {
    std::string s;
    for (const TAlg_Info& a : R) s += a.Text;
    return s;
  };
  std::vector<TAlg_Info> r = results({{1, "a"}, {3, "b"}, {2, "c"}});
  SortByProfit(r);
  EXPECT_EQ(texts(r), "bca");
  SortByWinPercent(r);
  EXPECT_EQ(texts(r), "acb");
  // Two equal profits over two passes end where they began; over three, swapped.
  r = results({{5, "x"}, {5, "y"}});
  SortByProfit(r);
  EXPECT_EQ(texts(r), "xy");
  // There are as many passes as results, and each swaps equal neighbours: x and y go yx, xy, yx,
  // while z stays last. A stable library sort would leave xyz and change the order users see.
  r = results({{5, "x"}, {5, "y"}, {1, "z"}});
  SortByProfit(r);
  EXPECT_EQ(texts(r), "yxz");
}

TEST(BuySellReport, TheRichTextKeepsColoursWeightsAndEscapes) {
  const ProfileText text{{"Total Profit=$12.30", 0, true}, {"Sell {1} \\ Продажа", 255, false}};
  const std::string rtf = ProfileToRtf(text);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // The empty entry before the first semicolon is the default colour, so the colours of the text
  // are numbered from 1.
  EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf1\\b Total Profit=$12.30\\par"), std::string::npos);
  // Braces and backslashes are escaped because they are RTF syntax. A letter beyond ASCII is
  // written as its decimal code, 1055 for the first Cyrillic one, with a ? for readers that cannot
  // show it.
  EXPECT_NE(rtf.find("\\cf2\\b0 Sell \\{1\\} \\\\ \\u1055?"), std::string::npos);
  EXPECT_EQ(rtf.back(), '\n');
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    // The character after a backslash is skipped, so escaped braces do not count; the remaining
    // ones must pair up for the document to open.
    if (rtf[i] == '\\') ++i;
    else depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
  }
  EXPECT_EQ(depth, 0);
}

TEST(BuySellReport, TheIntervalsOfTheReport) {
  struct Case {
    int32_t Item, First, Last;
  };
  // With 100 points and a range of 40..70, item 1 runs from 40 to the last point, 99, and item 2
  // keeps to the range. Item 0 takes everything, and so does a number with no meaning of its own,
  // such as 5.
  for (const Case& c : {Case{0, 0, 99}, Case{1, 40, 99}, Case{2, 40, 70}, Case{5, 0, 99}}) {
    // Starting from -1 shows that both ends are written in every case, even where the first is 0.
    int32_t first = -1, last = -1;
    ReportRange(c.Item, 40, 70, 100, first, last);
    EXPECT_EQ(first, c.First) << c.Item;
    EXPECT_EQ(last, c.Last) << c.Item;
  }
}

}  // namespace
