// The turning-points analyzer over a wavy daily history: what opening sets, the swing-height
// slider, the distribution chart with its read-out and the bands dragged on it, the standard
// ratios and their file, the sweep into the statistic window, what it draws on the main chart,
// and how it closes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>

#include <cmath>
#include <numbers>

#include "astro/calc_options.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "prices/price_series.h"
#include "prices/standard_ratios.h"
#include "prices/windows/number_input.h"
#include "prices/windows/ratio_statistic_window.h"
#include "prices/windows/turning_points_window.h"
#include "prices_test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using foundation::MissingValue;
using foundation::OneDay;
using testing_support::Click;
using testing_support::Find;

// Waves of 37 and 11 bars on a slow rise: tops and bottoms a few percent apart.
double Wave(int k) {
  return 100 * std::exp(0.12 * std::sin(2 * std::numbers::pi * k / 37) +
                        0.05 * std::sin(2 * std::numbers::pi * k / 11 + 1) + 0.0004 * k);
}

class TurningPointsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Bars(900); }
  void TearDown() override { delete window.data(); }

  void Bars(int n) {
    std::vector<prices_test::BarSpec> bars;
    for (int k = 1; k <= n; ++k) {
      const double c = Wave(k);
      bars.push_back({k * OneDay, c, c * 1.004, c * 0.996, c});
    }
    prices_test::Fill(series, bars);
    series.Tick = OneDay;
    view_start = series.Bar(1).Time;
    view_end = series.Bar(n).Time;
  }

  TWW_Zigzag* Open() {
    TurningPointLinks links;
    links.ViewStart = &view_start;
    links.ViewEnd = &view_end;
    links.WholeView = [this] { return whole; };
    links.Chart = &chart;
    links.PanelBox = &panels;
    links.TimeToText = [](double T) { return "T" + std::to_string(static_cast<int>(T / OneDay)); };
    window = ShowTurningPointsAnalyzer(series, calc, ratios, std::move(links), QFont());
    window->ServePanel()->UseCheckBox()->setChecked(true);
    return window;
  }
  QImage Distribution(int w = 500, int h = 260) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    window->PaintDistribution(p, w, h);
    return image;
  }
  template <class C>
  C* Control(const char* name) {
    return Find<C>(window.data(), name);
  }
  int Y(double v) const {
    return foundation::ValueToPixel(kChart.Bottom, kChart.Top, series.Min[ColClose],
                                    series.Max[ColClose], v);
  }

  static constexpr foundation::ScreenRect kChart{0, 0, 399, 299};
  prices::PriceRecords records;
  TTime_Set series{OneDay, records.Environment()};
  astro::CalcOptionsRecord calc;
  StandardRatioRecord ratios;
  double view_start = 0, view_end = 0;
  bool whole = true;
  QWidget chart, panels;
  QPointer<TWW_Zigzag> window;
};

TEST_F(TurningPointsWindowTest, OpeningSetsCloseCloseAndFivePercentAndComputes) {
  series.Environment().Settings->Zigzag_Algorithm = 1;
  series.Environment().Settings->LastSwingPercent = 70;
  Open();
  EXPECT_EQ(series.Settings().Zigzag_Algorithm, 0);
  EXPECT_EQ(Control<QComboBox>("ComboBox9")->currentText(), "Close-Close");
  EXPECT_EQ(Control<QSpinBox>("SpinEdit5")->value(), 70);
  EXPECT_EQ(window->SwingHeight(), 5);
  EXPECT_EQ(Control<QComboBox>("ComboBox2")->currentText(), "0% - 10%");
  EXPECT_EQ(Control<QScrollBar>("ScrollBar1")->value(), 200);
  EXPECT_EQ(Control<QLabel>("Label2")->text(), " 5.000%");
  EXPECT_EQ(Control<QComboBox>("ComboBox3")->currentText(), "Price");
  ASSERT_GT(window->TurnPoints().Count(), 20);
  EXPECT_EQ(Control<QLabel>("Label4")->text(),
            QString("%1 TP").arg(window->TurnPoints().Count()));
  EXPECT_GT(window->Terms().Ratios.Count(), 9);
  EXPECT_EQ(Control<QComboBox>("ComboBox5")->currentIndex(),
            window->Terms().Ratios.Count() < 51 ? 0 : 2);
  const bool top = window->TurnPoints().LastSide == 1;
  EXPECT_EQ(Control<QLabel>("Panel7")->text(), top ? "Forecast BOTTOM" : "Forecast TOP");
  EXPECT_FALSE(window->IsServeButtonDown());
  EXPECT_TRUE(window->ServePanel()->SecondButton()->isHidden());
}

TEST_F(TurningPointsWindowTest, TheSliderScalesByItsRange) {
  Open();
  auto* range = Control<QComboBox>("ComboBox2");
  auto* bar = Control<QScrollBar>("ScrollBar1");
  struct Case {
    int range, position;
    double height;
    const char* label;
  };
  for (const Case& c : {Case{3, 400, 0.5, " 0.500%"}, Case{3, 1, 0.00125, " 0.001%"},
                        Case{0, 200, 10, "10.000%"}, Case{1, 200, 5, " 5.000%"},
                        Case{2, 100, 0.5, " 0.500%"}}) {
    bar->setValue(c.position);
    range->setCurrentIndex(c.range);
    EXPECT_EQ(bar->value(), c.position);
    EXPECT_DOUBLE_EQ(window->SwingHeight(), c.height) << c.range << " " << c.position;
    EXPECT_EQ(Control<QLabel>("Label2")->text(), c.label);
  }
}

TEST_F(TurningPointsWindowTest, TooFewRatiosShowNoInfoAndIgnoreTheMouse) {
  Bars(120);  // a few turning points only
  Open();
  ASSERT_LT(window->Forecast().SampleCount, 3);
  const QImage image = Distribution();
  EXPECT_EQ(image.pixel(5, 5), qRgb(192, 192, 192));
  EXPECT_FALSE(window->Painted());
  window->DistributionMouseDown(100, 100);
  window->DistributionMouseUp(300, 100);
  EXPECT_TRUE(window->Bands().empty());
  // A sample of 9 ratios or fewer disables "Filter".
  window->Timer1Timer();
  EXPECT_FALSE(Control<QSpinBox>("SpinEdit2")->isEnabled());
  EXPECT_FALSE(Control<QLabel>("Label5")->isEnabled());
}

TEST_F(TurningPointsWindowTest, ADragMakesTheSameBandEitherWayAndTheListKeepsIt) {
  Open();
  Control<QComboBox>("ComboBox3")->setCurrentIndex(0);  // the ratio scale
  Distribution();
  ASSERT_TRUE(window->Painted());
  const foundation::ScreenRect plot = window->PlotRect();
  const int a = plot.Left + (plot.Right - plot.Left) / 4, b = plot.Left + (plot.Right - plot.Left) / 2;
  window->DistributionMouseDown(a, plot.Top);
  window->DistributionMouseUp(b, plot.Top);
  window->DistributionMouseDown(b, plot.Top);
  window->DistributionMouseUp(a, plot.Top);
  window->DistributionMouseDown(a, plot.Top);
  window->DistributionMouseUp(a, plot.Top);  // a click: a band of zero width
  window->DistributionMouseDown(plot.Left - 1, plot.Top);
  window->DistributionMouseUp(b, plot.Top);  // begins outside the plot: none
  const auto& bands = window->Bands();
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].LevelLow, bands[1].LevelLow);
  EXPECT_EQ(bands[0].LevelHigh, bands[1].LevelHigh);
  EXPECT_LT(bands[0].LevelLow, bands[0].LevelHigh);
  EXPECT_EQ(bands[2].LevelLow, bands[2].LevelHigh);
  const TProportion_2Terms& t = window->Terms();
  const RatioDefinition def = t.Definition();
  const int32_t last = window->TurnPoints().Count() - 1;
  for (const TLine_Type& band : bands) {
    EXPECT_EQ(band.Side, window->TurnPoints().LastSide);
    EXPECT_DOUBLE_EQ(window->TurnPoints().Project(def, last, band.RatioLow), band.LevelLow);
  }
  auto* list = Control<QListWidget>("ListBox1");
  ASSERT_EQ(list->count(), 3);
  EXPECT_TRUE(list->item(0)->text().startsWith(window->TurnPoints().LastSide == -1 ? "Top TP  "
                                                                                 : "Bottom TP  "));
  list->setCurrentRow(1);
  Click(window.data(), "SpeedButton1");
  EXPECT_EQ(window->Bands().size(), 2u);
  // A recalculation keeps the bands.
  Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
  EXPECT_EQ(window->Bands().size(), 2u);
  Click(window.data(), "SpeedButton2");
  EXPECT_TRUE(window->Bands().empty());
  EXPECT_EQ(list->count(), 0);
}

TEST_F(TurningPointsWindowTest, TheReadOutNamesTheRatioAndTheProjectedLevel) {
  Open();
  Distribution();
  const foundation::ScreenRect plot = window->PlotRect();
  window->DistributionMouseMove(plot.Left, plot.Top, false);
  const TurningPointForecast& f = window->Forecast();
  const char* side = window->TurnPoints().LastSide == -1 ? "TOP" : "BOTTOM";
  EXPECT_DOUBLE_EQ(window->HoverLevel(), f.LevelMin);
  EXPECT_TRUE(window->ReadOut().contains(QString("  %1 Price=").arg(side))) << window->ReadOut().toStdString();
  EXPECT_TRUE(window->ReadOut().startsWith("Ratio="));
  EXPECT_TRUE(foundation::IsMissing(window->HoverTime()));
  // The time kind on its "TP Time" scale keeps the moment instead.
  Control<QComboBox>("ComboBox4")->setCurrentIndex(RatioRetracementTime);
  EXPECT_EQ(Control<QComboBox>("ComboBox3")->itemText(1), "TP Time");
  Distribution();
  window->DistributionMouseMove(window->PlotRect().Right, plot.Top, false);
  EXPECT_TRUE(foundation::IsMissing(window->HoverLevel()));
  EXPECT_DOUBLE_EQ(window->HoverTime(), window->Forecast().LevelMax);
  EXPECT_TRUE(window->ReadOut().contains(QString("  %1 TP data=T").arg(side)));
}

TEST_F(TurningPointsWindowTest, StripesStandSeventyPixelsHighWithoutTheHistogram) {
  Open();
  Control<QComboBox>("ComboBox3")->setCurrentIndex(0);
  Control<QCheckBox>("CheckBox1")->setChecked(false);
  const QImage image = Distribution(500, 700);
  const foundation::ScreenRect plot = window->PlotRect();
  ASSERT_GT(plot.Bottom - plot.Top, 200);
  const QColor side = window->TurnPoints().LastSideColor();
  // Every stripe is one of the three shades of the side colour (halfway from white, three
  // quarters, the colour itself: the other channels at about 128, 64 or 0), from the area's
  // bottom 70 up.
  const auto paleness = [&](const QColor& c) {
    return side == TopTurnColor ? c.red() : c.blue();
  };
  int stripes = 0;
  for (int x = plot.Left; x <= plot.Right; ++x) {
    const QColor c = image.pixelColor(x, plot.Bottom - 1);
    if (c == Qt::white || c == Qt::black) continue;
    ++stripes;
    const int p = paleness(c);
    EXPECT_TRUE(std::abs(p - 128) <= 1 || std::abs(p - 64) <= 1 || p == 0) << x << " " << p;
    EXPECT_EQ(image.pixelColor(x, plot.Bottom - 69), c) << x;
    EXPECT_EQ(image.pixelColor(x, plot.Bottom - 75), QColor(Qt::white)) << x;
  }
  EXPECT_GT(stripes, 3);
}

TEST_F(TurningPointsWindowTest, TheViewTabMarksTheHoveredLevelInTheSideColour) {
  Open();
  Distribution();
  const foundation::ScreenRect plot = window->PlotRect();
  window->DistributionMouseMove((plot.Left + plot.Right) / 2, plot.Top, false);
  ASSERT_FALSE(foundation::IsMissing(window->HoverLevel()));
  QImage image(300, 200, QImage::Format_RGB32);
  {
    QPainter p(&image);
    window->PaintView(p, 300, 200);
  }
  const QRgb side = window->TurnPoints().LastSideColor().rgb();
  int longest = 0;
  for (int y = 0; y < 200; ++y) {
    int n = 0;
    for (int x = 60; x < 300; ++x) n += image.pixel(x, y) == side;
    longest = std::max(longest, n);
  }
  EXPECT_GT(longest, 200);  // a line across the chart area (x 60..300)
}

// The value scale left of the bars has its base line on its right edge, against the bars, and
// nothing but its labels further left.
TEST_F(TurningPointsWindowTest, TheViewTabsScaleStandsAgainstTheBars) {
  Open();
  constexpr int W = 300, H = 200;
  QImage image(W, H, QImage::Format_RGB32);
  {
    QPainter p(&image);
    window->PaintView(p, W, H);
  }
  const foundation::ScreenRect scale = foundation::PercentRect0({0, 0, W, H}, 1, 4, 20, 97);
  const auto blackIn = [&](int x) {
    int n = 0;
    for (int y = scale.Top; y <= scale.Bottom; ++y) n += image.pixel(x, y) == qRgb(0, 0, 0);
    return n;
  };
  EXPECT_GE(blackIn(scale.Right - 1), scale.Bottom - scale.Top) << "the base line";
  EXPECT_EQ(blackIn(scale.Left + 1), 0);
}

TEST_F(TurningPointsWindowTest, BandsAndTheProfileWidenThePriceScale) {
  Open();
  const double closeMax = series.Max[ColClose];
  window->WidenPriceRanges();
  const TurningPointForecast& f = window->Forecast();
  EXPECT_LE(series.Min[ColClose], f.LevelMin);
  EXPECT_GE(series.Max[ColClose], f.LevelMax);
  // A price band far above the data widens every price column to it; the profile unchecked no
  // longer widens, and leaves no strip.
  Control<QComboBox>("ComboBox3")->setCurrentIndex(1);
  Distribution();
  const foundation::ScreenRect plot = window->PlotRect();
  window->DistributionMouseDown(plot.Right, plot.Top);
  window->DistributionMouseUp(plot.Right, plot.Top);
  ASSERT_EQ(window->Bands().size(), 1u);
  Control<QCheckBox>("CheckBox2")->setChecked(false);
  EXPECT_EQ(window->ProfileWidth(kChart), 0);
  series.ComputeRanges();
  const double top = window->Bands()[0].LevelHigh;
  window->WidenPriceRanges();
  for (int c : {ColOpen, ColHigh, ColLow, ColClose})
    EXPECT_EQ(series.Max[static_cast<size_t>(c)], std::max(top, closeMax)) << c;
  Control<QCheckBox>("CheckBox2")->setChecked(true);
  EXPECT_GT(window->ProfileWidth(kChart), 0);
  EXPECT_LE(window->ProfileWidth(kChart), 40);
  Control<QComboBox>("ComboBox4")->setCurrentIndex(RatioRetracementTime);
  EXPECT_EQ(window->ProfileWidth(kChart), 0);
}

TEST_F(TurningPointsWindowTest, TheMainChartShowsBandsSelectedInLimeAndSkipsTimeBandsAroundTheView) {
  Open();
  Control<QComboBox>("ComboBox3")->setCurrentIndex(1);
  Distribution();
  const foundation::ScreenRect plot = window->PlotRect();
  const int mid = (plot.Left + plot.Right) / 2;
  window->DistributionMouseDown(mid, plot.Top);
  window->DistributionMouseUp(mid, plot.Top);
  ASSERT_EQ(window->Bands().size(), 1u);
  const double level = window->Bands()[0].LevelLow;
  Control<QCheckBox>("CheckBox7")->setChecked(false);  // no hover lines
  const auto draw = [&] {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    window->DrawProjection(p, kChart, 1);
    return image;
  };
  const QColor side = window->TurnPoints().LastSide == 1 ? TopTurnColor : BottomTurnColor;
  EXPECT_EQ(draw().pixel(200, Y(level)), side.rgb());
  Control<QListWidget>("ListBox1")->setCurrentRow(0);
  EXPECT_EQ(draw().pixel(200, Y(level)), qRgb(0, 255, 0));

  // A time band from before the view to after it is not drawn; one inside it is.
  Control<QComboBox>("ComboBox4")->setCurrentIndex(RatioRetracementTime);
  Distribution();
  window->ClearBands();
  window->DistributionMouseDown(window->PlotRect().Left, plot.Top);
  window->DistributionMouseUp(window->PlotRect().Right, plot.Top);
  ASSERT_EQ(window->Bands().size(), 1u);
  const TLine_Type band = window->Bands()[0];
  ASSERT_LT(band.TimeLow, band.TimeHigh);
  view_start = band.TimeLow - 10 * OneDay;
  view_end = band.TimeHigh + 10 * OneDay;
  const int left = foundation::ValueToPixel(kChart.Left, kChart.Right, view_start, view_end,
                                            band.TimeLow);
  EXPECT_EQ(draw().pixel(left, 150), side.rgb());
  view_start = band.TimeLow + OneDay / 4;
  view_end = band.TimeHigh - OneDay / 4;
  const QImage around = draw();
  for (int x = 0; x < 400; x += 7) ASSERT_EQ(around.pixel(x, 150), qRgb(255, 255, 255)) << x;
}

TEST_F(TurningPointsWindowTest, TheStripCarriesTheScaleOnlyWhenFirstAndTheZigzagIsClipped) {
  Open();
  view_start = series.Bar(300).Time;
  view_end = series.Bar(600).Time;
  whole = false;
  series.ComputeWindowRanges(view_start, view_end);
  const auto strip = [&](int index) {
    QImage image(460, 330, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    window->DrawProfile(p, {400, 0, 440, 300}, index, kChart);
    return image;
  };
  const QImage first = strip(0), second = strip(1);
  // The first strip's left 60 % holds the value scale (black text); the second strip's left
  // edge is a teal line, and no scale.
  int blackFirst = 0, blackSecond = 0;
  for (int x = 401; x < 424; ++x)
    for (int y = 5; y < 295; ++y) {
      blackFirst += first.pixel(x, y) == qRgb(0, 0, 0);
      blackSecond += second.pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_GT(blackFirst, 20);
  EXPECT_EQ(blackSecond, 0);
  EXPECT_EQ(second.pixel(400, 150), qRgb(0, 128, 128));
  // The zigzag stays inside the chart and reaches its left edge.
  const QRgb side = window->TurnPoints().LastSideColor().rgb();
  int atLeft = 0;
  for (int y = 0; y < 300; ++y) atLeft += first.pixel(0, y) == side || first.pixel(1, y) == side;
  EXPECT_GT(atLeft, 0);
}

TEST_F(TurningPointsWindowTest, StandardRatiosAddDeleteAndOutliveTheWindowInTheirFile) {
  const std::string file = foundation::ProgramFolder() + StandardRatiosFileName;
  QFile::remove(QString::fromStdString(file));
  Open();
  auto* list = Control<QListWidget>("CheckListBox1");
  ASSERT_EQ(list->count(), 9);
  Find<NumberInput>(window.data(), "NumInp3")->SetValue(0.707);
  Click(window.data(), "BitBtn4");
  ASSERT_EQ(list->count(), 10);
  EXPECT_EQ(list->item(9)->text(), "0.7070");
  list->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(ratios.Slots[0].Shown);
  list->setCurrentRow(1);
  Click(window.data(), "SpeedButton3");
  EXPECT_EQ(ratios.Slots[1].Value, EmptyRatioSlot);
  // With all 30 slots used "Add" does nothing.
  while (ratios.Add(2.5) >= 0) {
  }
  const StandardRatioRecord full = ratios;
  Click(window.data(), "BitBtn4");
  for (int k = 0; k < StandardRatioSlotCount; ++k)
    EXPECT_EQ(ratios.Slots[static_cast<size_t>(k)].Value, full.Slots[static_cast<size_t>(k)].Value);
  window->close();
  ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
  ratios = StandardRatioRecord();
  Open();
  EXPECT_EQ(ratios.Slots[1].Value, full.Slots[1].Value);
  EXPECT_FALSE(ratios.Slots[0].Shown);
  EXPECT_EQ(Control<QListWidget>("CheckListBox1")->count(), StandardRatioSlotCount);
}

TEST_F(TurningPointsWindowTest, AddAndSumPoolRatiosInTheStatisticWindow) {
  Open();
  TWW_Zigzag_Stat& stat = window->StatWindow();
  const int32_t n = window->Terms().Ratios.Count();
  Click(window.data(), "BitBtn2");
  EXPECT_EQ(stat.PriceRatios.Count(), n);
  EXPECT_EQ(stat.ZigzagCount, 1);
  Control<QComboBox>("ComboBox4")->setCurrentIndex(RatioRetracementTime);
  Click(window.data(), "BitBtn2");
  EXPECT_EQ(stat.TimeRatios.Count(), window->Terms().Ratios.Count());
  EXPECT_EQ(stat.ZigzagCount, 1);
  stat.BitBtn1Click();

  Control<QComboBox>("ComboBox4")->setCurrentIndex(RatioRetracementPrice);
  Click(window.data(), "BitBtn3");
  EXPECT_TRUE(stat.isVisible());
  EXPECT_GT(stat.ZigzagCount, 0);
  EXPECT_LE(stat.ZigzagCount, 10);
  EXPECT_GT(stat.PriceRatios.Count(), 0);
  EXPECT_GT(stat.TimeRatios.Count(), 0);
  // The height comes back; the kind stays where the sweep left it.
  EXPECT_EQ(window->SwingHeight(), 5);
  EXPECT_EQ(Control<QLabel>("Label2")->text(), " 5.000%");
  EXPECT_EQ(Control<QComboBox>("ComboBox4")->currentIndex(), RatioRetracementTime);
}

TEST_F(TurningPointsWindowTest, ReplacedPriceDataAndTheCloseCommandCloseTheWindow) {
  for (auto [msg, wparam] : {std::pair{foundation::MsgPriceDataReplaced, 1},
                             std::pair{foundation::MsgPredictorCommand,
                                       int{foundation::PredictorCloseAll}}}) {
    Open();
    QPointer<foundation::TEEServePanel> panel = window->ServePanel();
    window->OnMessage(msg, wparam, 0);
    testing_support::Settle();
    EXPECT_TRUE(window.isNull()) << msg;
    EXPECT_TRUE(panel.isNull()) << msg;
  }
}

}  // namespace
