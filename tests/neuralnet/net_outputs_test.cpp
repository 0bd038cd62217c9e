// The outputs of a net from small price histories (price-change bars, turning points as marks
// and as a curve, an index curve), their targets, the outputs file and the forecast target
// file.

#include <gtest/gtest.h>

#include <vector>

#include "foundation/program_files.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet_test_support.h"
#include "support/test_support.h"

namespace {

using foundation::MissingValue;
using neuralnet::OutputEventDefinition;
using neuralnet::TStockEventStruct;
using nn_test::PriceFixture;

// An output without event bars gives an empty list, the same as one whose bars list is empty, so
// the tables below write {} for outputs that carry a curve or marks instead.
std::vector<int32_t> BarsOf(const TStockEventStruct& Output) {
  const auto* bars = Output.EventBars();
  if (!bars) return {};
  return {bars->Values().begin(), bars->Values().end()};
}

// Walks the curve's own bounds, Hi included, so the comparison also catches a curve that is longer
// or shorter than the times it was built for.
std::vector<double> CurveOf(const TStockEventStruct& Output) {
  std::vector<double> v;
  for (int32_t i = Output.Curve().Lo(); i <= Output.Curve().Hi(); ++i) v.push_back(Output.Curve().GetValue(i));
  return v;
}

// The plainest index there is: its values equal the closes handed to the fixture, which lets the
// expected curves be worked out by hand.
prices::IndexDefinition CloseIndex() {
  prices::IndexDefinition d;
  d.Kind = prices::IndexKindMovingAverage;
  d.MaField = prices::ColClose;  // no window: the close itself
  return d;
}

// The changes are taken against the earlier close. Bar 3 goes from 101 to 99, which is -2 / 101 =
// -1.98 %, so it just misses the 2 % threshold and only bar 1 with -2.9 % counts as a fall. With a
// threshold of 0 the unchanged bar 4 counts both as a rise and as a fall.
TEST(NetOutputs, PriceChangeBarsByDirectionAndThreshold) {
  // Changes to the next close: +3 %, -2.9 %, +1 %, -2 %, 0, +6.1 %.
  PriceFixture f({100, 103, 100, 101, 99, 99, 105}, {100, 100, 100, 100, 98, 100, 100});
  struct Case {
    const char* what;
    int32_t direction;  // 1 falls
    double threshold;
    int32_t measure;  // 0 to the next close, 1 within the bar
    std::vector<int32_t> bars;
  };
  // Bar 6 is the last price and has no next close. It appears in no row, not even in the one
  // measured within the bar, where it rises by 5 / 105 = 4.8 %.
  const Case cases[] = {
      {"rises by 2 %", 0, 0.02, 0, {0, 5}},
      {"falls by 2 %", 1, 0.02, 0, {1}},
      {"rises by 0 or more", 0, 0, 0, {0, 2, 4, 5}},
      {"falls by 0 or more", 1, 0, 0, {1, 3, 4}},
      // Within the bar (close - open) / close where the open differs: +2.9 %, +1 %, +1 %, -1 %;
      // the bars whose open equals the close take the change to the next close.
      {"rises within the bar by 1 %", 0, 0.0099, 1, {0, 1, 2, 3, 4}},
  };
  // Three times beyond the prices are asked for, so the target check below also covers bars that
  // have no price yet.
  const foundation::TCorvaDoubleList times = f.Times(3);
  for (const Case& c : cases) {
    OutputEventDefinition d;
    d.OutKind = neuralnet::OutputPriceChange;
    d.ComboBox1ItemIndex = c.direction;
    // The threshold is a fraction, not a percentage. The last row uses 0.0099 because bar 3 rises
    // within the bar by 1 / 101 = 0.990 %, which a threshold of 0.01 would leave out.
    d.CriticalChange = c.threshold;
    d.ComboBox3ItemIndex = c.measure;
    const TStockEventStruct out(f.prices, d, times);
    EXPECT_TRUE(out.UsesEventBars());
    EXPECT_EQ(BarsOf(out), c.bars) << c.what;
    // The targets must agree with the bars at every time: 1 on a marked bar and 0 elsewhere. The
    // times ahead of the prices get 0 as well, not MissingValue.
    for (int32_t b = 0; b < times.Count(); ++b) {
      const bool marked = std::find(c.bars.begin(), c.bars.end(), b) != c.bars.end();
      EXPECT_EQ(out.TargetAt(b), marked ? 1.0 : 0.0) << c.what << " " << b;
    }
  }
}

// One price series is read in five ways, chosen by the five button switches, of which each row
// sets one. The first bar and the last are no extremes, though bar 7 holds the equal lowest close.
TEST(NetOutputs, TurningPointsAsBarsMarksAndCurve) {
  // Tops at bars 1, 3 and 6, bottoms at 2 and 4 (the plateau 4, 4 turns at its first bar).
  PriceFixture f({1, 3, 2, 5, 4, 4, 6, 1});
  const foundation::TCorvaDoubleList times = f.Times();
  struct Case {
    const char* what;
    bool tops, bottoms, all, marks, curve;
    std::vector<int32_t> bars;
    std::vector<double> values;
  };
  // In the curve row each bottom is 0 and each top is 1 whatever its price. Bar 5 lies halfway
  // between the bottom at 4 and the top at 6 and so gets 0.5. Bars 0 and 7 lie outside the first
  // and last extreme and have no value.
  const Case cases[] = {
      {"tops", true, false, false, false, false, {1, 3, 6}, {}},
      {"bottoms", false, true, false, false, false, {2, 4}, {}},
      {"all extremes", false, false, true, false, false, {1, 2, 3, 4, 6}, {}},
      {"+1/-1 marks", false, false, false, true, false, {}, {MissingValue, 1, -1, 1, -1, MissingValue, 1, MissingValue}},
      // Straight lines between the extremes from bar 2 on, then taken to 0..1.
      {"a curve", false, false, false, false, true, {}, {MissingValue, 1, 0, 1, 0, 0.5, 1, MissingValue}},
  };
  for (const Case& c : cases) {
    OutputEventDefinition d;
    d.OutKind = neuralnet::OutputTurningPoints;
    d.Index = CloseIndex();
    d.Index.ZzSubKind = 1;  // the line's kind: its value to the power of the curvature
    d.Index.ZzCurvature = 1;
    d.SpeedButton1Down = c.tops;
    d.SpeedButton2Down = c.bottoms;
    d.SpeedButton3Down = c.all;
    d.SpeedButton4Down = c.marks;
    d.SpeedButton5Down = c.curve;
    const TStockEventStruct out(f.prices, d, times);
    // Checked for the marks and the curve too, where it proves that they bring no event bars.
    EXPECT_EQ(BarsOf(out), c.bars) << c.what;
    // Rows with bars leave their values empty, so the curve is compared only for the marks and the
    // curve.
    if (!c.values.empty()) {
      EXPECT_FALSE(out.UsesEventBars());
      EXPECT_EQ(CurveOf(out), c.values) << c.what;
      // Bar 7 comes after the last extreme. Unlike an output of bars, which answers 0 there, these
      // outputs have no target for it.
      EXPECT_EQ(out.TargetAt(7), MissingValue);
    }
    // Bars draw in mode 0, the curve in 1 and the marks in 2.
    EXPECT_EQ(out.DrawMode(), c.curve ? 1 : c.marks ? 2 : 0) << c.what;
  }
}

// For 1, 3, 2, 6 the values 1 and 6 are set aside, which leaves the range 2 to 3. Each close
// becomes (close - 2) / 1, so the two set aside land outside 0..1, at -1 and 4.
TEST(NetOutputs, IndexCurveScaledByItsTrimmedRangeWithTheLevelOfZero) {
  // The range of a few values is taken after setting their least and greatest aside.
  struct Case {
    std::vector<double> closes;
    std::vector<double> curve;
    double zeroLevel;
  };
  // In the second row -2 and 5 are set aside and the range is -1 to 3. The close 3 becomes (3 + 1)
  // / 4 = 1, and zero itself lies at (0 + 1) / 4 = 0.25. The first and the third row never reach
  // zero, so they have no such level. In the third the range has no width to divide by.
  const Case cases[] = {
      {{1, 3, 2, 6}, {-1, 1, 0, 4}, MissingValue},
      {{-2, -1, 1, 3, 5, 0}, {-0.25, 0, 0.5, 1, 1.5, 0.25}, 0.25},
      {{5, 5, 5}, {5, 5, 5}, MissingValue},  // a flat index keeps its values
  };
  for (const Case& c : cases) {
    PriceFixture f(c.closes);
    OutputEventDefinition d;
    d.OutKind = neuralnet::OutputIndexCurve;
    d.Index = CloseIndex();
    const TStockEventStruct out(f.prices, d, f.Times(1));
    std::vector<double> expected = c.curve;
    expected.push_back(MissingValue);  // the day ahead has no price
    EXPECT_EQ(CurveOf(out), expected);
    // The level is read from the output's own definition, where building the output has put it;
    // the definition passed in did not set it.
    EXPECT_EQ(out.Definition.ZeroLevel, c.zeroLevel);
    EXPECT_EQ(out.DrawMode(), 1);
  }
}

// Makes the fields depend on N wherever it can, so that a value read from another output's section
// shows up as a difference. The switches for N = 1 and N = 2 differ for the same reason, and the
// Cyrillic name tests text outside ASCII.
OutputEventDefinition Defined(int N) {
  OutputEventDefinition d;
  d.OutKind = static_cast<uint8_t>(N);
  d.CriticalChange = 0.015 * (N + 1);
  d.ComboBox1ItemIndex = N % 2;
  d.ComboBox3ItemIndex = N;
  d.SpeedButton1Down = N == 1;
  d.SpeedButton3Down = true;
  d.SpeedButton5Down = N == 2;
  d.Kind = 10 + N;
  d.Index = CloseIndex();
  d.Index.MaWindow = 5 + N;
  d.BSS.MinChange = 12.5;
  d.BSS.Period = 9 + N;
  d.FullName = "Выход " + std::to_string(N);
  d.ShortName = "O" + std::to_string(N);
  neuralnet::SetOutputColours(d, N);
  return d;
}

// Compares field by field, so a failure names the field. ZeroLevel is not compared, as the output
// works it out from the prices. A field newly added to the file needs a line here to be covered.
void ExpectSameDefinition(const OutputEventDefinition& A, const OutputEventDefinition& B) {
  EXPECT_EQ(A.OutKind, B.OutKind);
  EXPECT_EQ(A.CriticalChange, B.CriticalChange);
  EXPECT_EQ(A.ComboBox1ItemIndex, B.ComboBox1ItemIndex);
  EXPECT_EQ(A.ComboBox3ItemIndex, B.ComboBox3ItemIndex);
  EXPECT_EQ(A.SpeedButton1Down, B.SpeedButton1Down);
  EXPECT_EQ(A.SpeedButton2Down, B.SpeedButton2Down);
  EXPECT_EQ(A.SpeedButton3Down, B.SpeedButton3Down);
  EXPECT_EQ(A.SpeedButton4Down, B.SpeedButton4Down);
  EXPECT_EQ(A.SpeedButton5Down, B.SpeedButton5Down);
  EXPECT_EQ(A.Kind, B.Kind);
  EXPECT_EQ(A.Index, B.Index);
  EXPECT_EQ(A.BSS, B.BSS);
  EXPECT_EQ(A.FullName, B.FullName);
  EXPECT_EQ(A.ShortName, B.ShortName);
  EXPECT_EQ(A.NN_Line_Color, B.NN_Line_Color);
  EXPECT_EQ(A.BB_Line_Color, B.BB_Line_Color);
  EXPECT_EQ(A.Target_Line_Color, B.Target_Line_Color);
}

// Sections count from 0, so OUTPUT1 holds Defined(1): its change is 0.015 x 2 = 0.03 and its
// period 9 + 1 = 10. The exact text is checked first, because a round trip alone would not notice
// a format changed in both the writer and the reader.
TEST(NetOutputsFile, ThreeOutputsComeBackWithEveryStoredField) {
  PriceFixture f({1, 3, 2, 5, 4, 4, 6, 1});
  const foundation::TCorvaDoubleList times = f.Times();
  neuralnet::OutputList outputs;
  for (int n = 0; n < 3; ++n) outputs.push_back(std::make_unique<TStockEventStruct>(f.prices, Defined(n), times));
  const std::string path = testing_support::TestHome() + "QV_Neural_Net/net.nn1";
  ASSERT_TRUE(neuralnet::WriteOutputsFile(path, outputs).ok());
  const std::string text = testing_support::ReadFileBytes(path);
  EXPECT_NE(text.find("[OPTIONS]\r\nCount=3\r\n"), std::string::npos);
  EXPECT_NE(text.find("[OUTPUT1]\r\nOutKind=1\r\nOutBSS=12.50000;0;10;40.00000;60.00000\r\n"
                      "CriticalChange=0.0300000000\r\nComboBox1ItemIndex=1\r\nComboBox3ItemIndex=1\r\n"
                      "SpeedButton1Down=1\r\n"),
            std::string::npos)
      << text;

  neuralnet::OutputList read;
  ASSERT_TRUE(neuralnet::ReadOutputsFile(path, f.prices, times, read).ok());
  ASSERT_EQ(read.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    ExpectSameDefinition(read[static_cast<size_t>(n)]->Definition, outputs[static_cast<size_t>(n)]->Definition);
    EXPECT_EQ(read[static_cast<size_t>(n)]->FullName, "Выход " + std::to_string(n));
  }
  // Rewritten with fewer outputs, the file keeps no section of the third.
  outputs.pop_back();
  // Writing to the same path must replace the old sections, or OUTPUT2 would outlive its output.
  ASSERT_TRUE(neuralnet::WriteOutputsFile(path, outputs).ok());
  EXPECT_EQ(testing_support::ReadFileBytes(path).find("[OUTPUT2]"), std::string::npos);
}

// Every real of an output reads back as written: the buy/sell levels once came back cut at the
// line's 255 characters (1e240 as the upper level read back as the default 60).
TEST(NetOutputsFile, RealsOfEverySizeComeBackAsWritten) {
  PriceFixture f({1, 3, 2, 5});
  const foundation::TCorvaDoubleList times = f.Times();
  // The list spans the greatest double, the smallest one above zero and values of both signs.
  // 2.5e15 + 0.5 needs the last bit of its mantissa, and 40 is the lower level's usual value.
  const double reals[] = {1e240, -1e240, 1.7976931348623157e308, 4.9e-324, -1e-300, 0.1234567890123,
                          2.5e15 + 0.5, 40.0};
  neuralnet::OutputList outputs;
  for (const double x : reals) {
    OutputEventDefinition d = Defined(0);
    d.CriticalChange = x;
    d.BSS.MinChange = -x;
    d.BSS.LowerLevel = x;
    // A third mostly has no short decimal form, so the text must carry enough digits to give back
    // the same double.
    d.BSS.UpperLevel = x / 3;
    // With these two whole numbers the line is close to its longest, which makes the length check
    // below a strict one.
    d.BSS.Algorithm = -2147483647;
    d.BSS.Period = 2147483647;
    EXPECT_LE(neuralnet::BSSSettingsToText(d.BSS).size(), 255u) << x;
    // Starts from the defaults, so a part lost at the end of the text would keep its default and
    // fail the comparison.
    neuralnet::BSSSettings back;
    neuralnet::BSSSettingsFromText(neuralnet::BSSSettingsToText(d.BSS), back);
    EXPECT_EQ(back, d.BSS) << neuralnet::BSSSettingsToText(d.BSS);
    outputs.push_back(std::make_unique<TStockEventStruct>(f.prices, d, times));
  }
  const std::string path = testing_support::TestHome() + "Lib/reals.nn_out";
  ASSERT_TRUE(neuralnet::WriteOutputsFile(path, outputs).ok());
  neuralnet::OutputList read;
  ASSERT_TRUE(neuralnet::ReadOutputsFile(path, f.prices, times, read).ok());
  ASSERT_EQ(read.size(), outputs.size());
  for (size_t n = 0; n < read.size(); ++n)
    ExpectSameDefinition(read[n]->Definition, outputs[n]->Definition);
}

// Only some keys carry over. The second section lacks them all, yet the critical change, the
// fourth button and the line colour come from the first, while the fifth button, the name and the
// buy/sell settings start afresh.
TEST(NetOutputsFile, KeysMissingFromALaterSectionKeepTheEarlierValues) {
  PriceFixture f({1, 2, 1, 2});
  testing_support::WriteHomeFile("part.nn_out",
                                 "[OPTIONS]\r\nCount=5\r\n"
                                 "[OUTPUT0]\r\nOutKind=0\r\nCriticalChange=0.04\r\nSpeedButton4Down=1\r\n"
                                 "SpeedButton5Down=1\r\nFullName=First\r\nNN_Line_Color=77\r\n"
                                 "OutBSS=20;1\r\n"
                                 "[OUTPUT1]\r\nOutKind=2\r\nIIINNDEX_Kind=1\r\n");
  neuralnet::OutputList read;
  ASSERT_TRUE(neuralnet::ReadOutputsFile(testing_support::TestHome() + "part.nn_out", f.prices, f.Times(), read).ok());
  // Count promises five, but reading stops at the first absent section and still succeeds.
  ASSERT_EQ(read.size(), 2u);  // the sections end with the second
  const OutputEventDefinition& first = read[0]->Definition;
  EXPECT_EQ(first.BSS.MinChange, 20);
  EXPECT_EQ(first.BSS.Algorithm, 1);
  // The text 20;1 gives just the first two settings; the period it omits is 7.
  EXPECT_EQ(first.BSS.Period, 7);
  const OutputEventDefinition& second = read[1]->Definition;
  EXPECT_EQ(second.OutKind, neuralnet::OutputIndexCurve);
  EXPECT_EQ(second.CriticalChange, 0.04);
  EXPECT_TRUE(second.SpeedButton4Down);
  EXPECT_FALSE(second.SpeedButton5Down);
  EXPECT_EQ(second.FullName, "");
  EXPECT_EQ(second.NN_Line_Color, 77);
  EXPECT_EQ(second.BSS, neuralnet::BSSSettings{});

  testing_support::WriteHomeFile("empty.nn_out", "; nothing\r\n");
  // The list still holds two outputs from the read above. A file without sections must succeed and
  // empty it.
  ASSERT_TRUE(neuralnet::ReadOutputsFile(testing_support::TestHome() + "empty.nn_out", f.prices, f.Times(), read).ok());
  EXPECT_TRUE(read.empty());
}

// Unlike the outputs file, which is written anew, this one is updated in place, so a key already
// in its section survives.
TEST(NetOutputsFile, TargetFileHoldsOneIndexCurve) {
  testing_support::WriteHomeFile("Solutions/Target.out", "[OUTPUT0]\r\nOwnKey=kept\r\n");
  prices::IndexDefinition index = CloseIndex();
  index.MaWindow = 20;
  ASSERT_TRUE(neuralnet::WriteTargetOutFile(index).ok());
  const foundation::TSpecIniFile ini(neuralnet::TargetOutFile());
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 1);
  EXPECT_EQ(ini.ReadInteger("OUTPUT0", "OutKind", 0), 2);
  EXPECT_EQ(ini.ReadInteger("OUTPUT0", "Kind", 0), 4);
  // These two colours are the ones SetOutputColours gives to output 0, as the table below shows.
  EXPECT_EQ(ini.ReadInteger("OUTPUT0", "NN_Line_Color", 0), 255);
  EXPECT_EQ(ini.ReadInteger("OUTPUT0", "BB_Line_Color", 0), 16711680);
  EXPECT_EQ(ini.ReadString("OUTPUT0", "OwnKey", ""), "kept");
  std::string name;
  prices::IndexDefinitionName(index, name);
  EXPECT_EQ(ini.ReadString("OUTPUT0", "FullName", ""), name);
  // Reading the index back from the section proves that its window of 20 was stored, not just its
  // name.
  prices::IndexDefinition back;
  prices::ReadIndexDefinition(ini, "OUTPUT0", back);
  EXPECT_EQ(back, index);

  struct Colours {
    int32_t index, nn, lin, target;
  };
  for (const Colours c : {Colours{0, 255, 16711680, 0}, Colours{4, 15401215, 10193408, 6946928},
                          Colours{5, 6786047, 9021279, 6975277}}) {
    OutputEventDefinition d;
    neuralnet::SetOutputColours(d, c.index);
    EXPECT_EQ(d.NN_Line_Color, c.nn);
    EXPECT_EQ(d.BB_Line_Color, c.lin);
    EXPECT_EQ(d.Target_Line_Color, c.target);
  }
}

}  // namespace
