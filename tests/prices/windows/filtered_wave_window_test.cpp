// The filtered wave window over real histories (daily and five-minute bars): the critical
// change from the definition and the slider, the magnified interval with its buttons and drags,
// the segment cursor of intraday data, the line through the first free indicator column and the
// program's turning-point definition, OK and Cancel, the GLJ export, a series without a free
// column, and the index selector frame opening the window.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "astro/calc_options.h"
#include "chartdata/chart_db_record.h"
#include "foundation/point_formula.h"
#include "foundation/break_key.h"
#include "foundation/model_views.h"
#include "foundation/time_scale.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/swing_height_range.h"
#include "prices/windows/filtered_wave_window.h"
#include "prices/windows/index_selector_frame.h"
#include "prices_test_support.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace prices;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

constexpr ColumnMap kOhlcv = {1, 2, 3, 4, 5, 0, 0};

class FilteredWaveWindow : public testing::Test {
 protected:
  // The history of a fixture file with its date and time layouts and bar step.
  void Load(const char* File, int Date, int Time, double Tick) {
    prices_test::ScriptedImportDialogs dialogs;
    std::string bad;
    int32_t lines = 0;
    const foundation::Outcome r =
        series.LoadText(testing_support::TestDataPath(std::string("prices/") + File), Date, Time,
                        0, kOhlcv, bad, 150, lines, nullptr, nullptr, false, false, 0, false,
                        false, false);
    ASSERT_TRUE(r.ok()) << r.message();
    series.Tick = Tick;
  }
  void LoadDaily() { Load("daily_walk.csv", 12, 0, foundation::OneDay); }
  FilteredWaveModel Model() {
    FilteredWaveModel m;
    m.Series = &series;
    m.Grid = &grid;
    m.Settings = &records.settings;
    m.ZigzagDefinition = &program;
    m.Latitude = 40.2530;  // 40°25'30"
    m.Longitude = -74.0030;
    m.Chart = [this] { return astro::ChartSettings{calc, picture}; };
    m.TimeToText = [](double T) { return std::to_string(T); };
    return m;
  }
  IndexDefinition Definition(double Change) const {
    IndexDefinition d = InitialZigzagDefinition();
    d.ZzHighLow = false;
    d.ZzCriticalChange = Change;
    d.MaWindow = 77;  // a field of another kind, which the window keeps
    return d;
  }
  TII_I3& Open(double Change) {
    window = std::make_unique<TII_I3>(Definition(Change), Model());
    window->resize(1000, 680);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  QScrollBar* Slider() { return Find<QScrollBar>(window.get(), "ScrollBar1"); }
  // A left-button drag across a chart from x1 to x2 at mid height.
  void Drag(const char* Box, int X1, int X2) {
    QWidget* box = Find<QWidget>(window.get(), Box);
    const int y = box->height() / 3;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(X1, y));
    QTest::mouseMove(box, QPoint((X1 + X2) / 2, y));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(X2, y));
  }

  PriceRecords records;
  TTime_Set series{foundation::OneDay, records.Environment()};
  prices_test::SeriesGrid grid{series, 300};
  IndexDefinition program = InitialZigzagDefinition();
  astro::CalcOptionsRecord calc;
  foundation::PlanetaryPictureRecord picture{};
  std::unique_ptr<TII_I3> window;
};

TEST_F(FilteredWaveWindow, TheCriticalChangeChoosesTheSliderRange) {
  LoadDaily();
  struct Case {
    double given, shown;
    int range, position;
  };
  for (const Case& c : {Case{-3, 3, 1, 120}, Case{0.2, 0.2, 3, 160}, Case{12, 12, 0, 240},
                        Case{1, 1, 2, 200}}) {
    TII_I3& w = Open(c.given);
    EXPECT_EQ(w.CriticalChange(), c.shown) << c.given;
    EXPECT_EQ(Find<QComboBox>(&w, "ComboBox2")->currentIndex(), c.range) << c.given;
    EXPECT_EQ(Slider()->value(), c.position) << c.given;
    EXPECT_EQ(program.ZzCriticalChange, c.shown) << "the program's definition follows";
  }
  // The slider at its end in "0%- 0.5%" is half a percent; the range then rescales it.
  Open(0.2);
  Slider()->setValue(400);
  EXPECT_DOUBLE_EQ(window->CriticalChange(), 0.5);
  EXPECT_EQ(Find<QLabel>(window.get(), "Label2")->text(), "Critical change= 0.500%");
  Find<QComboBox>(window.get(), "ComboBox2")->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(window->CriticalChange(), 20);
  EXPECT_EQ(program.ZzCriticalChange, 20);
}

TEST_F(FilteredWaveWindow, TheLineGoesThroughTheFirstFreeColumnAndOkReturnsTheSettings) {
  LoadDaily();
  series.PriceColumnTable[7].ColumnName = "in use";
  TII_I3& w = Open(1);
  ASSERT_EQ(w.DrawingColumn(), 8);
  const FilteredWaveResult& r = w.Result();
  ASSERT_GT(r.Turnings, 10) << "a percent on a year of daily bars";
  EXPECT_EQ(Find<QLabel>(&w, "Panel5")->text(), QString::number(r.Turnings) + " turnings");
  for (int32_t i = 1; i <= series.Count(); ++i)
    EXPECT_EQ(series.Bar(i).Values[8], r.Line[i]) << i;
  EXPECT_TRUE(series.PriceColumnTable[8].ColumnName.empty());
  // The last swings box tells the trend after the last turning point.
  EXPECT_EQ(Find<QGroupBox>(&w, "GroupBox1")->title(),
            r.Last.Direction == 1 ? "Last Swings (Downtrend)" : "Last Swings (Uptrend)");

  // The settings of the controls go into the program's definition at once and come back on OK.
  Find<QComboBox>(&w, "ComboBox1")->setCurrentIndex(1);  // High
  Find<QComboBox>(&w, "ComboBox4")->setCurrentIndex(1);  // detrended
  Click(&w, "CheckBox4");
  Find<QComboBox>(&w, "ComboBox5")->setCurrentIndex(1);
  Find<QComboBox>(&w, "ComboBox3")->setCurrentIndex(0);
  EXPECT_EQ(records.settings.Zigzag_Algorithm, 1);
  EXPECT_EQ(records.settings.DETRENDED_ZIGZAG_BASIS, 0);
  EXPECT_EQ(program.ZzField, ColHigh);
  EXPECT_EQ(program.ZzSubKind, 1);
  EXPECT_TRUE(program.ZzSkipGaps);
  for (int32_t i = 1; i <= series.Count(); ++i) {
    const double v = series.Bar(i).Values[8];
    EXPECT_TRUE(foundation::IsMissing(v) || (v >= -1 && v <= 1)) << i;
  }
  const std::optional<IndexDefinition> d = w.Value();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Kind, IndexKindTurningPoints);
  EXPECT_EQ(d->ZzField, ColHigh);
  EXPECT_EQ(d->ZzSubKind, 1);
  EXPECT_EQ(d->ZzCriticalChange, 1);
  EXPECT_TRUE(d->ZzSkipGaps);
  EXPECT_EQ(d->MaWindow, 77);

  // Without a selected column the charts stay empty and OK gives nothing.
  Find<QComboBox>(&w, "ComboBox1")->setCurrentIndex(-1);
  EXPECT_FALSE(w.Value());
}

TEST_F(FilteredWaveWindow, TheMagnifiedIntervalItsButtonsAndDrags) {
  LoadDaily();
  const double day = foundation::OneDay;
  const double start = series.Bar(1).Time, end = series.Bar(series.Count()).Time;
  // At least 100 grid points: the first hundred; fewer: everything.
  TII_I3& w = Open(1);
  EXPECT_DOUBLE_EQ(w.MagnifyStart(), start);
  EXPECT_DOUBLE_EQ(w.MagnifyEnd(), grid.BarTime(100));
  grid.Points = 99;
  Open(1);
  EXPECT_DOUBLE_EQ(window->MagnifyStart(), start);
  EXPECT_DOUBLE_EQ(window->MagnifyEnd(), end);

  // A drag on the overview wider than a bar step takes its span; a narrower one is ignored.
  QWidget* overview = Find<QWidget>(window.get(), "PaintBox1");
  const int left = overview->width() * 10 / 100, right = overview->width() * 95 / 100;
  const int quarter = left + (right - left) / 4, half = left + (right - left) / 2;
  Drag("PaintBox1", half, quarter);
  const double a = window->MagnifyStart(), b = window->MagnifyEnd();
  EXPECT_NEAR(b - a, (end - start) / 4, (end - start) / (right - left) * 2);
  Drag("PaintBox1", quarter, quarter + 1);
  EXPECT_EQ(window->MagnifyStart(), a);
  EXPECT_EQ(window->MagnifyEnd(), b);
  // On the magnified chart the limit is three bar steps.
  QWidget* magnified = Find<QWidget>(window.get(), "PaintBox2");
  const int mLeft = magnified->width() * 10 / 100, mRight = magnified->width() * 95 / 100;
  const double perPixel = (b - a) / (mRight - mLeft);
  const int twoSteps = static_cast<int>(2 * day / perPixel);
  Drag("PaintBox2", mLeft, mLeft + twoSteps);
  EXPECT_EQ(window->MagnifyEnd(), b);
  Drag("PaintBox2", mLeft, mRight - 1);
  EXPECT_LT(window->MagnifyEnd(), b);
  EXPECT_GE(window->MagnifyEnd() - window->MagnifyStart(), 3 * day);

  // The interval buttons; zoom in on four bar steps is refused; the whole interval.
  Click(window.get(), "SpeedButton8");
  EXPECT_EQ(window->MagnifyStart(), start);
  EXPECT_EQ(window->MagnifyEnd(), end);
  Click(window.get(), "SpeedButton9");
  const double a1 = start + 0.06 * (end - start), b1 = end - 0.06 * (end - start);
  EXPECT_NEAR(window->MagnifyStart(), a1, 1e-12);
  EXPECT_NEAR(window->MagnifyEnd(), b1, 1e-12);
  Click(window.get(), "SpeedButton11");  // shift left, kept to the start
  EXPECT_NEAR(window->MagnifyStart(), std::max(start, a1 - 0.06 * (b1 - a1)), 1e-12);
  // Zoom in until it is refused: the interval stops above three bar steps.
  double width = 0;
  for (int k = 0; k < 200 && width != window->MagnifyEnd() - window->MagnifyStart(); ++k) {
    width = window->MagnifyEnd() - window->MagnifyStart();
    Click(window.get(), "SpeedButton9");
  }
  EXPECT_GE(width, 3 * day);
  EXPECT_LT(width, 3 * day / 0.88);

  // The pointer over the magnified chart shows its moment.
  QTest::mouseMove(magnified, QPoint(mLeft, 10));
  EXPECT_FALSE(Find<QLabel>(window.get(), "Panel7")->text().isEmpty());
}

TEST_F(FilteredWaveWindow, TheSegmentCursorTakesASessionOfIntradayData) {
  LoadDaily();
  EXPECT_FALSE(Find<QToolButton>(&Open(1), "SpeedButton1")->isEnabled()) << "daily data";
  Load("intraday_5min_ampm.csv", 15, 4, foundation::OneDay / 288);
  ASSERT_TRUE(series.IsIntraday());
  Open(0.1);
  auto* segment = Find<QToolButton>(window.get(), "SpeedButton1");
  ASSERT_TRUE(segment->isEnabled());
  Click(segment);
  ASSERT_TRUE(segment->isChecked());
  QWidget* overview = Find<QWidget>(window.get(), "PaintBox1");
  // A click on the first bars of the history takes their session, whole.
  QTest::mouseClick(overview, Qt::LeftButton, {},
                    QPoint(overview->width() * 10 / 100 + 2, overview->height() / 2));
  const int32_t first = 1;
  int32_t last = first;
  while (last < series.Count() && series.Segment(last + 1) == series.Segment(first)) ++last;
  ASSERT_GE(last - first + 1, 5);
  EXPECT_DOUBLE_EQ(window->MagnifyStart(), series.Bar(first).Time);
  EXPECT_DOUBLE_EQ(window->MagnifyEnd(), series.Bar(last).Time);
}

TEST_F(FilteredWaveWindow, TheExportWritesTheChosenTurningPoints) {
  LoadDaily();
  TII_I3& w = Open(1);
  std::vector<int8_t> marks;
  w.Result().Line.MarkTurns(marks);
  int tops = 0, all = 0;
  for (int32_t i = 1; i <= series.Count(); ++i) all += marks[i] != 0, tops += marks[i] == 1;
  ASSERT_GT(all, tops);
  struct Case {
    const char* radio;
    int records;
    const char* name;
  };
  for (const Case& c : {Case{"RadioButton3", all, "Turning Point"},
                        Case{"RadioButton1", tops, "High"}}) {
    const std::string file = testing_support::TestHome() + "turns.glj";
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    AnswerModal<TII_I3_Add>([&](TII_I3_Add& ask) {
      Click(&ask, c.radio);
      Click(&ask, "BitBtn1");
    });
    Click(&w, "BitBtn_Save");
    const std::string bytes =
        testing_support::ReadFileBytes(testing_support::TestHome() + "turns.GLJ");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.records) * chartdata::GljRecordBytes) << c.name;
    chartdata::ChartDbRecord first;
    ASSERT_TRUE(chartdata::GljRecordToDbRecord(std::string_view(bytes).substr(0, 227), first));
    EXPECT_EQ(first.Name.str(), c.name);
  }
  // Cancel in the choice writes nothing.
  testing_support::ScriptedPrompts none;
  AnswerModal<TII_I3_Add>([](TII_I3_Add& ask) { Click(&ask, "BitBtn2"); });
  Click(&w, "BitBtn_Save");
  EXPECT_TRUE(none.Asked().empty());
}

TEST_F(FilteredWaveWindow, OkCancelAndASeriesWithoutAFreeColumn) {
  LoadDaily();
  struct Case {
    const char* button;
    bool confirmed;
  };
  for (const Case& c : {Case{"BitBtn1", true}, Case{"BitBtn2", false}}) {
    AnswerModal<TII_I3>([&](TII_I3& w) {
      Find<QScrollBar>(&w, "ScrollBar1")->setValue(80);  // 2 % in "0% - 10%"
      Click(&w, c.button);
    });
    const std::optional<IndexDefinition> d = ShowZigzagDialog(QFont(), Definition(3), Model());
    EXPECT_EQ(d.has_value(), c.confirmed) << c.button;
    if (d) {
      EXPECT_DOUBLE_EQ(d->ZzCriticalChange, 2);
    }
    EXPECT_DOUBLE_EQ(program.ZzCriticalChange, 2) << "rewritten at every computation";
  }
  for (int col = 7; col < NumValueColumns; ++col)
    series.PriceColumnTable[static_cast<size_t>(col)].ColumnName = "in use";
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  EXPECT_FALSE(ShowZigzagDialog(QFont(), Definition(3), Model()));
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], NoFreeColumnMessage);
}

TEST_F(FilteredWaveWindow, TheIndexFrameOpensItOnItsTurningPointFields) {
  LoadDaily();
  TFrame_Stock_Index frame;
  frame.Setup(-1, nullptr, FilteredWaveEditor(Model()), foundation::ObjectSet::Range(0, 11));
  IndexDefinition shown = DefaultIndexDefinition();
  shown.Kind = IndexKindTurningPoints;
  frame.SetDefinition(shown);
  frame.Timer1Timer();
  AnswerModal<TII_I3>([](TII_I3& w) {
    EXPECT_DOUBLE_EQ(w.CriticalChange(), 5);
    Find<QScrollBar>(&w, "ScrollBar1")->setValue(40);  // 1 % in "0% - 10%"
    Click(&w, "BitBtn1");
  });
  Click(&frame, "SpeedButton1");
  IndexDefinition read;
  frame.GetDefinition(read);
  EXPECT_EQ(read.Kind, IndexKindTurningPoints);
  EXPECT_DOUBLE_EQ(read.ZzCriticalChange, 1);
}

TEST_F(FilteredWaveWindow, TheChartsDrawTheLineInRedOverTheIndexInBlack) {
  LoadDaily();
  TII_I3& w = Open(1);
  struct Case {
    void (TII_I3::*paint)(QPainter&, int, int);
    const char* name;
  };
  for (const bool index : {true, false}) {
    if (Find<QCheckBox>(&w, "CheckBox1")->isChecked() != index) Click(&w, "CheckBox1");
    for (const Case& c : {Case{&TII_I3::PaintOverview, "overview"},
                          Case{&TII_I3::PaintMagnified, "magnified"},
                          Case{&TII_I3::PaintLastSwings, "last swings"}}) {
      QImage image(400, 200, QImage::Format_RGB32);
      {
        QPainter p(&image);
        (w.*c.paint)(p, image.width(), image.height());
      }
      int red = 0, black = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          red += image.pixel(x, y) == qRgb(255, 0, 0), black += image.pixel(x, y) == qRgb(0, 0, 0);
      EXPECT_GT(red, 20) << c.name;
      EXPECT_EQ(black > 20, index) << c.name << " " << index;
    }
  }
}

TEST_F(FilteredWaveWindow, TheTimeAxesAreTallEnoughForLabelsThatCanBeRead) {
  LoadDaily();
  // The axis labels grow with the strip the axis gets: about a tenth of its height.
  std::vector<int> strips;
  FilteredWaveModel m = Model();
  m.DrawTimeAxis = [&strips](QPainter&, const foundation::ScreenRect& Rect, double, double) {
    strips.push_back(Rect.Bottom - Rect.Top);
  };
  window = std::make_unique<TII_I3>(Definition(1), m);
  window->resize(1000, 680);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  struct Case {
    const char* name;
    void (TII_I3::*paint)(QPainter&, int, int);
  };
  for (const Case& c : {Case{"PaintBox1", &TII_I3::PaintOverview},
                        Case{"PaintBox2", &TII_I3::PaintMagnified}}) {
    SCOPED_TRACE(c.name);
    QWidget* box = Find<QWidget>(window.get(), c.name);
    QImage image(box->size(), QImage::Format_RGB32);
    strips.clear();
    {
      QPainter p(&image);
      (window.get()->*c.paint)(p, image.width(), image.height());
    }
    ASSERT_FALSE(strips.empty());
    EXPECT_GE(strips.back(), 60);
    EXPECT_LE(strips.back(), box->height() / 2);  // the chart keeps at least half the box
  }
  // A tall box keeps the lowest fifth for its axis.
  QImage tall(400, 800, QImage::Format_RGB32);
  strips.clear();
  {
    QPainter p(&tall);
    window->PaintOverview(p, tall.width(), tall.height());
  }
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0], 800 - 1 - 640);
}

TEST_F(FilteredWaveWindow, TheCallersColumnAndTheBreakKeys) {
  LoadDaily();
  TTempArray column;
  TII_I3 w(Definition(2), Model(), &column);
  w.show();
  ASSERT_EQ(column.Count(), series.Count());
  for (int32_t i = 1; i <= series.Count(); ++i) EXPECT_EQ(column[i], w.Result().Line[i]) << i;
  // The keys reach the window whichever control has the focus.
  auto* passes = Find<QSpinBox>(&w, "SpinEdit2");
  passes->setFocus();
  for (const QString& key : {QString("x"), QString("X"), QString("ч"), QString("Ч")}) {
    foundation::BreakKeyFlag = 0;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(passes, &press);
    EXPECT_EQ(foundation::BreakKeyFlag, 1) << key.toStdString();
  }
  foundation::BreakKeyFlag = 0;
}

}  // namespace
