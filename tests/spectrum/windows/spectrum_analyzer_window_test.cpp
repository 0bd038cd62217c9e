// The spectrum analyzer over a daily history with a planted cycle: it opens with a periodogram
// whose peak is the cycle, "Extract" and "Add All Cycles" fill the lists and put the cycle's
// sine and cosine on the model clipboard; a changed setting empties the periodogram until
// "Recalculate"; every algorithm, window function and basic interval, and the splits, draw; the
// mouse zooms and picks cycles; the price-bar metric counts in bars; the window's messages.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "events/event_kinds.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "prices/index_definition.h"
#include "foundation/windows/broadcast.h"
#include "spectrum/cycle_extraction.h"
#include "prices/windows/number_input.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum/windows/time_metric_dialog.h"
#include "foundation/glyphs.h"
#include "foundation/planetary_time_source.h"
#include "spectrum_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace spectrum;
using testing_support::Click;
using testing_support::Find;

constexpr double P0 = 45;  // days

class SpectrumAnalyzerWindowTest : public ::testing::Test {
 protected:
  SpectrumAnalyzerWindowTest() : history(2000, spectrum_test::SineCloses(P0), false) {}
  void TearDown() override { delete window.data(); }

  TSS_S29N1* Open() {
    window = ShowSpectrumAnalyzer(nullptr, history.Context(), QFont());
    return window;
  }
  // The window's own control (the index frame repeats some names).
  template <class C = QWidget>
  C* Own(const char* name) {
    auto* c = qobject_cast<C*>(window->OwnControl(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void Press(const char* name) { Click(Own<QAbstractButton>(name)); }
  // "Recalculate" once the window's timer has enabled it.
  void Recalculate() {
    window->Timer1Timer();
    Press("SpeedButton2");
  }
  // The periodogram as PaintBox3 draws it over W x H.
  QImage Picture(int W = 600, int H = 300) {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    window->PaintPeriodogram(p, W, H);
    return image;
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // The grid step at period P days, and the period of the periodogram's largest value.
  double StepAt(double P) const {
    const SpectrumAnalysis& a = window->Analysis();
    const double ratio = std::pow(a.MaxPeriod / a.MinPeriod, 1.0 / (a.Periodogram.Count() - 1));
    return P * (ratio - 1);
  }
  double PeakDays() const {
    const SpectrumAnalysis& a = window->Analysis();
    return a.PeriodGrid.Get(spectrum_test::ArgMax(a.Periodogram)) / DayInCenturies;
  }

  spectrum_test::HistoryFixture history;
  QPointer<TSS_S29N1> window;
};

TEST_F(SpectrumAnalyzerWindowTest, OpensOnTheHistoryAndHandsTheCycleToTheModelClipboard) {
  Open();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Анализатор циклов"));
  EXPECT_FALSE(Own<QPushButton>("BitBtn8")->isVisible());
  ASSERT_EQ(window->CalcCount(), 1);
  const SpectrumAnalysis& a = window->Analysis();
  // 1800 periods from 6 ticks to a third of the span before the training end, in days.
  ASSERT_EQ(a.Periodogram.Count(), 1800);
  EXPECT_EQ(a.PeriodGrid.Count(), 1801);
  const double spanDays = (history.profile->TrainingEnd() - history.model->StartTime) / DayInCenturies;
  EXPECT_EQ(Own<QSpinBox>("SpinEdit1")->value(), std::lround(spanDays / 3));
  EXPECT_EQ(Own<QComboBox>("ComboBox6")->currentIndex(), 0);
  EXPECT_EQ(a.LastBar, history.profile->TrainingEndBar());
  EXPECT_NEAR(PeakDays(), P0, StepAt(P0));

  Press("BitBtn1");  // "Extract"
  ASSERT_FALSE(window->ExtractedCycles().empty());
  auto* extracted = Own<QListWidget>("ListBox1");
  ASSERT_EQ(extracted->count(), static_cast<int>(window->ExtractedCycles().size()));
  int planted = -1;
  for (int i = 0; i < extracted->count(); ++i)
    if (std::abs(EntryPeriod(window->ExtractedCycles()[static_cast<size_t>(i)]) - P0) <= StepAt(P0))
      planted = i;
  ASSERT_GE(planted, 0);
  EXPECT_TRUE(extracted->item(planted)->text().contains(" REGULAR CYCLE "));

  // Only the planted cycle goes to the box, with its overtones above the minimum (7 days).
  for (int i = 0; i < extracted->count(); ++i) extracted->item(i)->setSelected(i == planted);
  Press("BitBtn2");
  auto* box = Own<QListWidget>("ListBox2");
  // 45, 22.5, 15, 11.25, 9 and 7.5 days of the default 6 overtones.
  ASSERT_EQ(history.box.CycleBoxList.size(), 6u);
  EXPECT_EQ(box->count(), 6);
  EXPECT_EQ(Own<QLabel>("Panel7")->text(), "6");
  ASSERT_EQ(history.clipboard.Count(), 12);
  const events::EventRecord& sine = history.clipboard.ItemRef(0).Event;
  const events::EventRecord& cosine = history.clipboard.ItemRef(1).Event;
  EXPECT_EQ(sine._T, events::KindStaticCycle);
  EXPECT_NEAR(sine.StaticCycle.NEV3, P0, StepAt(P0));
  EXPECT_EQ(sine.StaticCycle.NEV4, 0);
  EXPECT_EQ(cosine.StaticCycle.NEV4, 90);
  EXPECT_EQ(sine._COF, 100);
  EXPECT_EQ(window->Groups().CycleBoxPeriods.Count(), 1);

  // "Add All Cycles" skips the one already in the box; "Clear" empties box and clipboard.
  Press("BitBtn7");
  EXPECT_GT(history.box.CycleBoxList.size(), 6u);
  Press("BitBtn6");
  EXPECT_TRUE(history.box.CycleBoxList.empty());
  EXPECT_EQ(history.clipboard.Count(), 0);

  // The picture: red periodogram, black threshold, blue cycle lines, lime marks.
  const QImage image = Picture();
  EXPECT_GT(Count(image, qRgb(255, 0, 0)), 300);
  EXPECT_GT(Count(image, qRgb(0, 0, 0)), 300);
  EXPECT_GT(Count(image, qRgb(0, 0, 255)), 50);
  EXPECT_GT(Count(image, qRgb(0, 255, 0)), 0);
  window->grab().save(QString::fromStdString(testing_support::TestHome() + "spectrum.png"));
  if (const char* keep = std::getenv("QUARVEL_KEEP_PICTURES"))
    window->grab().save(QString::fromUtf8(keep) + "/spectrum_analyzer.png");
}

TEST_F(SpectrumAnalyzerWindowTest, ASettingChangeEmptiesThePeriodogramUntilRecalculate) {
  Open();
  auto* recalculate = Own<QToolButton>("SpeedButton2");
  window->Timer1Timer();
  EXPECT_FALSE(recalculate->isEnabled());
  Own<QSpinBox>("SpinEdit5")->setValue(600);
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 0);
  window->Timer1Timer();
  EXPECT_TRUE(recalculate->isEnabled());
  EXPECT_FALSE(Own<QPushButton>("BitBtn1")->isEnabled());
  // The hints on silver, "Recalculate" in red.
  const QImage hints = Picture();
  EXPECT_EQ(hints.pixel(599, 299), qRgb(192, 192, 192));
  int red = 0, blue = 0;
  for (int y = 0; y < hints.height(); ++y)
    for (int x = 0; x < hints.width(); ++x) {
      const QColor c = hints.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
      blue += c.blue() > 200 && c.red() < 90 && c.green() < 90;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);

  Click(recalculate);
  ASSERT_EQ(window->Analysis().Periodogram.Count(), 600);
  EXPECT_EQ(window->CalcCount(), 2);
  EXPECT_NEAR(PeakDays(), P0, StepAt(P0));
  window->Timer1Timer();
  EXPECT_FALSE(recalculate->isEnabled());

  // A change of the index in the frame: the bar quantity "Close" after the next calculation.
  QTest::keyClick(Find<QComboBox>(Own<QWidget>("Frame_Stock_Index1"), "ComboBox1"), Qt::Key_Home);
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 0);
  Recalculate();
  EXPECT_EQ(window->TargetIndex().Kind, prices::IndexKindQuantity);
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 600);

  // The training end moving empties it too.
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 0);
}

TEST_F(SpectrumAnalyzerWindowTest, EveryAlgorithmWindowAndIntervalDrawsThePlantedPeak) {
  Open();
  Own<QSpinBox>("SpinEdit5")->setValue(500);
  int taper = 0;
  for (int algorithm : {AlgorithmFourier, AlgorithmCovariance})
    for (int mode : {IntervalAllPoints, IntervalByPeriod, IntervalLastBars}) {
      Own<QComboBox>("ComboBox1")->setCurrentIndex(algorithm);
      Own<QComboBox>("ComboBox3")->setCurrentIndex(taper++ % 5);
      Own<QComboBox>("ComboBox2")->setCurrentIndex(mode);
      Recalculate();
      SCOPED_TRACE(testing::Message() << algorithm << " " << mode);
      ASSERT_EQ(window->Analysis().Periodogram.Count(), 500);
      EXPECT_NEAR(PeakDays(), P0, StepAt(P0));
      EXPECT_GT(Count(Picture(), qRgb(255, 0, 0)), 300);
    }
  // Split in two over all points: each split its own colour, its dates at the top right, and
  // no threshold curve.
  const auto blackInPlot = [](const QImage& image) {
    int n = 0;
    for (int y = 40; y < image.height() * 3 / 4; ++y)
      for (int x = 0; x < image.width() - 200; ++x) n += image.pixel(x, y) == qRgb(0, 0, 0);
    return n;
  };
  Own<QComboBox>("ComboBox2")->setCurrentIndex(IntervalAllPoints);
  Recalculate();
  EXPECT_GT(blackInPlot(Picture()), 100);
  Click(Own<QCheckBox>("CheckBox1"));
  Recalculate();
  ASSERT_EQ(window->Analysis().SplitLabels.size(), 2u);
  const QImage split = Picture();
  EXPECT_GT(Count(split, qRgb(0, 0, 255)), 200);  // split 0
  EXPECT_GT(Count(split, qRgb(0, 255, 0)), 200);  // split 1 (and the marks)
  EXPECT_EQ(blackInPlot(split), 0);
}

TEST_F(SpectrumAnalyzerWindowTest, TheMouseZoomsAndPicksCycles) {
  Open();
  QWidget* plot = Own<QWidget>("PaintBox3");
  plot->resize(800, 400);
  const SpectrumAnalysis& a = window->Analysis();
  const int n = a.Periodogram.Count();
  const int w = plot->width();
  const auto x = [&](int index) { return window->IndexToX(index, w); };

  // Magnify: a drag over more than 10 indices shows them, one over 10 or fewer does not.
  QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(x(400), 100));
  QTest::mouseMove(plot, QPoint(x(900), 120));
  QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(x(900), 120));
  EXPECT_NEAR(a.ViewFirst, 400, 3);
  EXPECT_NEAR(a.ViewLast, 900, 3);
  const int first = a.ViewFirst, last = a.ViewLast;
  QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(x(first + 100), 100));
  QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(x(first + 103), 100));
  EXPECT_EQ(a.ViewFirst, first);
  EXPECT_EQ(a.ViewLast, last);

  // The zoom buttons.
  struct Step {
    const char* button;
    int first, last;
  };
  const int s = last - first;
  const int wide = static_cast<int>(std::nearbyint(s * 0.065));
  for (const Step st : {Step{"SpeedButton7", first - wide, last + wide},
                        Step{"SpeedButton8", 0, n - 1},
                        Step{"SpeedButton11", 0, n - 1 - static_cast<int>(std::nearbyint((n - 1) * 0.06))}}) {
    Press(st.button);
    EXPECT_EQ(a.ViewFirst, st.first) << st.button;
    EXPECT_EQ(a.ViewLast, st.last) << st.button;
  }
  Press("SpeedButton8");
  Press("SpeedButton9");
  EXPECT_EQ(a.ViewFirst, static_cast<int>(std::nearbyint((n - 1) * 0.06)));

  // Nearest strongest: a click near the planted peak picks it and selects its line.
  Press("SpeedButton8");
  Click(Own<QToolButton>("SpeedButton1"));
  const int peak = spectrum_test::ArgMax(a.Periodogram);
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x(peak + 20), 100));
  ASSERT_EQ(window->ExtractedCycles().size(), 1u);
  EXPECT_EQ(EntryIndex(window->ExtractedCycles()[0]), peak);
  EXPECT_EQ(Own<QListWidget>("ListBox1")->currentRow(), 0);

  // Manual: the period under the pointer, added once.
  Click(Own<QToolButton>("SpeedButton20"));
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x(300), 100));
  ASSERT_EQ(window->ExtractedCycles().size(), 2u);
  EXPECT_NEAR(EntryPeriod(window->ExtractedCycles()[1]),
              window->XToPeriod(x(300), w) / DayInCenturies, 1e-6);
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(x(300), 100));
  EXPECT_EQ(window->ExtractedCycles().size(), 2u);
}

TEST_F(SpectrumAnalyzerWindowTest, PriceBarCyclesAreCountedInBars) {
  Open();
  auto* metric = Own<QComboBox>("ComboBox4");
  metric->setCurrentIndex(MetricPriceBars);
  emit metric->activated(MetricPriceBars);
  Own<QSpinBox>("SpinEdit5")->setValue(600);
  Recalculate();
  const SpectrumAnalysis& a = window->Analysis();
  ASSERT_EQ(a.Metric, MetricPriceBars);
  EXPECT_NEAR(a.MinPeriod, 6, 1e-9);
  // A bar a day: the cycle is 45 bars.
  const double peakBars = a.PeriodGrid.Get(spectrum_test::ArgMax(a.Periodogram));
  const double step = std::pow(a.MaxPeriod / a.MinPeriod, 1.0 / 599) - 1;
  EXPECT_NEAR(peakBars, P0, P0 * step);
  Press("BitBtnAll");  // extract and add
  ASSERT_FALSE(history.box.CycleBoxList.empty());
  for (const std::string& e : history.box.CycleBoxList) EXPECT_LT(EntryPeriod(e), 0) << e;
  EXPECT_TRUE(Own<QListWidget>("ListBox2")->item(0)->text().endsWith(" bars"));
  for (const auto& item : history.clipboard.Items()) EXPECT_LT(item.Event.StaticCycle.NEV3, 0);
}

TEST_F(SpectrumAnalyzerWindowTest, AnotherMetricThatCannotBeBuiltGivesZeros) {
  Open();
  Click(Own<QPushButton>("BitBtnAll"));
  ASSERT_FALSE(history.box.CycleBoxList.empty());
  // No planetary-time tables: the metric has no unit, its bounds stay in centuries and every
  // amplitude is 0; the switch empties the extracted list and the fixed cycles.
  auto* metric = Own<QComboBox>("ComboBox4");
  metric->setCurrentIndex(MetricOther);
  emit metric->activated(MetricOther);
  EXPECT_TRUE(window->ExtractedCycles().empty());
  EXPECT_TRUE(history.box.CycleBoxList.empty());
  EXPECT_EQ(history.clipboard.Count(), 0);
  EXPECT_GT(Picture().width(), 0);  // the hints, with "Metric is unavailable"
  Own<QSpinBox>("SpinEdit5")->setValue(300);
  Recalculate();
  const SpectrumAnalysis& a = window->Analysis();
  ASSERT_EQ(a.Periodogram.Count(), 300);
  EXPECT_NEAR(a.MinPeriod, 6 * history.prices.Tick, 1e-15);
  for (int i = 0; i < a.Periodogram.Count(); ++i) ASSERT_EQ(a.Periodogram.Get(i), 0) << i;
}

// "Save as Default" writes the full settings and the calculation subset; the next window reads
// the full file when it opens, or only the subset (which never touches the target or the range).
TEST_F(SpectrumAnalyzerWindowTest, TheSettingsFilesComeBackAtTheNextOpening) {
  Open();
  Own<QSpinBox>("SpinEdit8")->setValue(450);
  Own<QSpinBox>("SpinEdit5")->setValue(700);
  Own<QSpinBox>("SpinEdit6")->setValue(9);
  Own<QSpinBox>("SpinEdit3")->setValue(4);
  Own<QComboBox>("ComboBox1")->setCurrentIndex(AlgorithmFourier);
  Own<QComboBox>("ComboBox2")->setCurrentIndex(IntervalByPeriod);
  Own<QComboBox>("ComboBox3")->setCurrentIndex(3);
  static_cast<prices::NumberInput*>(Own("NumInp2"))->SetValue(2.25);
  static_cast<prices::NumberInput*>(Own("NumInp3"))->SetValue(20);
  prices::IndexDefinition target = window->TargetIndex();
  Press("SpeedButton4");  // "Save as Default"
  const std::string full = TSS_S29N1::DefaultSettingsFile(true), calc = TSS_S29N1::DefaultSettingsFile(false);
  EXPECT_EQ(full, foundation::ProgramFolder("Ini") + "QV_Spectrum_1B.ini");
  ASSERT_TRUE(std::filesystem::exists(full));
  ASSERT_TRUE(std::filesystem::exists(calc));
  // The [OPTIONS] keys in their order, the target and the W cycles.
  const auto keysOf = [](const std::string& File) {
    std::ifstream in(File);
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
      if (const size_t eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
    return keys;
  };
  const std::vector<std::string> fullKeys = keysOf(full);
  const std::vector<std::string> options(fullKeys.begin(), fullKeys.begin() + 15);
  EXPECT_EQ(options, (std::vector<std::string>{"SpinEdit8", "NumInp2", "ComboBox1", "SpinEdit5", "SpinEdit4",
                                               "SpinEdit2", "SpinEdit3", "SpinEdit7", "NumInp1", "NumInp3",
                                               "ComboBox2", "ComboBox3", "ComboBox4", "LongEditMask1",
                                               "SpinEdit6"}));
  EXPECT_EQ(keysOf(calc), (std::vector<std::string>{"NumInp2", "SpinEdit5", "SpinEdit8", "ComboBox3", "ComboBox1",
                                                    "WCYCLES_STR"}));
  const foundation::TSpecIniFile ini(full);
  EXPECT_TRUE(ini.SectionExists("STOCK_INDEX"));
  EXPECT_FALSE(ini.ReadString("WCYCLES", "WCYCLES_STR", "").empty());
  delete window.data();

  // The full file with another target.
  {
    foundation::TSpecIniFile edit(full);
    const prices::IndexDefinition other = prices::QuantityDefinition(1);
    ASSERT_NE(other, target);
    prices::WriteIndexDefinition(edit, "STOCK_INDEX", other);
    ASSERT_TRUE(edit.UpdateFile().ok());
    target = other;
  }
  Open();
  EXPECT_EQ(Own<QSpinBox>("SpinEdit8")->value(), 450);
  EXPECT_EQ(Own<QSpinBox>("SpinEdit5")->value(), 700);
  EXPECT_EQ(Own<QSpinBox>("SpinEdit6")->value(), 9);
  EXPECT_EQ(Own<QSpinBox>("SpinEdit3")->value(), 4);
  EXPECT_EQ(Own<QComboBox>("ComboBox1")->currentIndex(), AlgorithmFourier);
  EXPECT_EQ(Own<QComboBox>("ComboBox3")->currentIndex(), 3);
  EXPECT_EQ(static_cast<prices::NumberInput*>(Own("NumInp2"))->Value(), 2.25);
  EXPECT_EQ(static_cast<prices::NumberInput*>(Own("NumInp3"))->Value(), 20);
  EXPECT_EQ(Own<QLabel>("Panel22")->text(), "MultiFrame Spectrum");
  const auto name = [](const prices::IndexDefinition& D) {
    std::string text;
    prices::IndexDefinitionName(D, text);
    return text;
  };
  EXPECT_EQ(name(window->TargetIndex()), name(target));
  // The periodogram it opened with is of these settings.
  EXPECT_EQ(window->Analysis().Periodogram.Count(), 700);
  delete window.data();

  // Only the calculation subset: the quality comes back, the minimum period and target do not.
  window = new TSS_S29N1(history.Context());
  window->LoadAllSettings = false;
  window->show();
  EXPECT_EQ(Own<QSpinBox>("SpinEdit5")->value(), 700);
  EXPECT_EQ(Own<QComboBox>("ComboBox3")->currentIndex(), 3);
  EXPECT_EQ(Own<QSpinBox>("SpinEdit6")->value(), 6);
  EXPECT_NE(name(window->TargetIndex()), name(target));
}

// "Choose Metric" and "*" belong to "Other Metrics ...": "*" picks a body's planetary time;
// "Choose Metric" opens the time metrics where the program gives them, and is disabled otherwise.
TEST_F(SpectrumAnalyzerWindowTest, TheMetricButtonsServeTheOtherMetric) {
  SpectrumAnalyzerContext c = history.Context();
  foundation::MetricOptions offered;
  c.EditTimeMetric = [&](QWidget*, foundation::MetricOptions& O) {
    offered = O;
    O.FirstBody = 2;
    O.SecondBody = 4;
    return true;
  };
  for (bool withDialog : {false, true}) {
    window = ShowSpectrumAnalyzer(nullptr, withDialog ? c : history.Context(), QFont());
    auto* metric = Own<QComboBox>("ComboBox4");
    window->Timer1Timer();
    EXPECT_FALSE(Own<QPushButton>("BitBtnMetricMenu")->isEnabled());
    EXPECT_FALSE(Own<QPushButton>("BitBtnhooseMetric")->isEnabled());
    metric->setCurrentIndex(MetricOther);
    emit metric->activated(MetricOther);
    window->Timer1Timer();
    ASSERT_TRUE(Own<QPushButton>("BitBtnMetricMenu")->isEnabled());
    EXPECT_EQ(Own<QPushButton>("BitBtnhooseMetric")->isEnabled(), withDialog);
    auto* menu = window->findChild<QMenu*>("PopupMenu2");
    ASSERT_NE(menu, nullptr);
    QAction* mars = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == "Mars Helio Time") mars = a;
    ASSERT_NE(mars, nullptr);
    mars->trigger();
    EXPECT_EQ(window->MetricChoice(), (foundation::MetricOptions{foundation::MetricPlanetaryTime, 4, 4, 1, 0}));
    EXPECT_EQ(window->OtherMetric().Options, window->MetricChoice());
    if (withDialog) {
      Press("BitBtnhooseMetric");
      EXPECT_EQ(offered.FirstBody, 4);
      EXPECT_EQ(window->MetricChoice().FirstBody, 2);
      EXPECT_EQ(window->MetricChoice().SecondBody, 4);
      EXPECT_EQ(window->OtherMetric().Options.FirstBody, 2);
    }
    metric->setCurrentIndex(MetricTime);
    emit metric->activated(MetricTime);
    window->Timer1Timer();
    EXPECT_FALSE(Own<QPushButton>("BitBtnMetricMenu")->isEnabled());
    delete window.data();
  }
}

// "Time Metrics": the bodies, Geo or Helio and the page come back on OK, nothing on Cancel; the
// pair's curve rises whatever the tables' sense, and is grey without them.
TEST(SpectrumTimeMetrics, TheDialogGivesTheChoiceAndARisingCurve) {
  struct FallingTables : foundation::PlanetaryTimeSource {
    double PairTime(int32_t, int32_t, int32_t Kind, double T) override { return Kind == 1 ? -1000 * T : 5 * T; }
  } tables;
  const foundation::GlyphSettings glyphs;
  for (bool ok : {true, false}) {
    foundation::MetricOptions o;
    testing_support::AnswerModal<TDD_Metric>([ok](TDD_Metric& d) {
      EXPECT_EQ(d.windowTitle(), "Time Metrics");
      Find<QListWidget>(&d, "ListBox1")->setCurrentRow(4);
      Find<QListWidget>(&d, "ListBox2")->setCurrentRow(5);
      Find<QListWidget>(&d, "ListBox3")->setCurrentRow(1);
      ASSERT_EQ(d.Curve().size(), 101u);
      EXPECT_GT(d.Curve().back(), d.Curve().front());
      EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), "Available");
      Click(&d, ok ? "BitBtn1" : "BitBtn2");
    });
    EXPECT_EQ(EditTimeMetric(nullptr, o, glyphs, &tables), ok);
    EXPECT_EQ(o, ok ? (foundation::MetricOptions{foundation::MetricPlanetaryTime, 4, 5, 1, 0}) : foundation::MetricOptions{});
  }
  TDD_Metric bare(foundation::MetricOptions{}, glyphs, nullptr);
  EXPECT_TRUE(bare.Curve().empty());
  EXPECT_EQ(Find<QLabel>(&bare, "Panel1")->text(), "Not available");
}

TEST_F(SpectrumAnalyzerWindowTest, NewPriceDataClosesTheWindowAndItsFileKeepsTheBox) {
  Open();
  Press("BitBtnAll");
  ASSERT_GT(history.clipboard.Count(), 0);
  // "Save as Events File (*.hyp)": the cycle box model under the chosen name.
  testing_support::ScriptedPrompts prompts;
  const std::string file = foundation::ProgramFolder("Lib") + "cycles";
  prompts.Input(file);
  Press("BitBtn181");
  models::TEvList saved;
  ASSERT_TRUE(saved.LoadFromFile(file + ".hyp", "").ok());
  EXPECT_EQ(saved.Count(), history.box.CycleBoxModel.Count());

  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  testing_support::Settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(OpenSpectrumAnalyzer(), nullptr);
}

}  // namespace
