#include "foundation/windows/predictor_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "foundation/axes.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "projection_fakes.h"

namespace {

using namespace foundation;
using projection_fakes::FakeModel;
using projection_fakes::FakePrices;

constexpr int32_t Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00A300;

// A projection window as the forecasting windows build one: its serve panel on the main
// window, the "Use" box and the strip button of that panel, and a projection that shades the
// verifying interval of the profile over the chart (days 0..100 across the rectangle).
class TestProjection : public TPredictorForm {
 public:
  TestProjection(QWidget* mainWindow, int32_t colour, const TPredictorProfile* profile = nullptr)
      : colour_(colour), profile_(profile) {
    panel_ = new TEEServePanel(mainWindow);
    panel_->SetPanelColor(colour);
  }
  ~TestProjection() override { delete panel_; }

  void DrawProjection(QPainter& canvas, const ScreenRect& rect, uint8_t flag) override {
    drawn.push_back(rect);
    flags.push_back(flag);
    if (profile_) profile_->DrawIntervalsOnChart(canvas, rect, 0, 100 * OneDay);
  }
  bool IsUsed() override { return panel_->UseCheckBox()->isChecked(); }
  TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override { return panel_->SecondButton()->isChecked(); }
  int32_t ProjectionColor() override { return colour_; }

  std::vector<ScreenRect> drawn;
  std::vector<int> flags;

 private:
  int32_t colour_;
  const TPredictorProfile* profile_;
  TEEServePanel* panel_;
};

// A plain program window that records the projection commands it receives.
class Listener : public TCorvaFontForm {
 public:
  void OnMessage(int msg, int wparam, intptr_t) override {
    if (msg == MsgPredictorCommand) codes.push_back(wparam);
  }
  std::vector<int> codes;
};

TEST(ServePanel, LayoutAndControls) {
  QWidget mainWindow;
  TEEServePanel a(&mainWindow), b(&mainWindow);
  EXPECT_EQ(a.size(), QSize(165, 40));
  EXPECT_EQ(a.parentWidget(), &mainWindow);
  EXPECT_EQ(a.TitlePanel()->text(), "YES");
  EXPECT_EQ(a.TitlePanel()->geometry(), QRect(0, 0, 165, 16));
  EXPECT_EQ(a.ColorShape()->size(), QSize(15, 15));
  EXPECT_EQ(a.ColorShape()->BrushColor(), QColor(Qt::red));
  EXPECT_EQ(a.Lamp()->ShapeKind(), ServePanelShape::Kind::Ellipse);
  EXPECT_EQ(a.Lamp()->geometry().left(), a.ColorShape()->geometry().right() + 2);
  EXPECT_EQ(a.FirstButton()->size(), QSize(27, 22));
  EXPECT_LT(a.Lamp()->geometry().right() + 1, a.FirstButton()->geometry().left()) << "a gap";
  EXPECT_LT(a.FirstButton()->geometry().right(), a.SecondButton()->geometry().left());
  EXPECT_LT(a.SecondButton()->geometry().right(), a.UseCheckBox()->geometry().left());
  EXPECT_TRUE(a.UseCheckBox()->isChecked());
  EXPECT_EQ(a.UseCheckBox()->text(), "Use");

  // The second button goes down and up again by itself; each panel has a group of its own.
  mainWindow.show();
  EXPECT_FALSE(a.SecondButton()->isChecked());
  QTest::mouseClick(a.SecondButton(), Qt::LeftButton);
  EXPECT_TRUE(a.SecondButton()->isChecked());
  EXPECT_FALSE(b.SecondButton()->isChecked());
  QTest::mouseClick(a.SecondButton(), Qt::LeftButton);
  EXPECT_FALSE(a.SecondButton()->isChecked());
  EXPECT_NE(a.GroupIndex(), b.GroupIndex());
  EXPECT_GT(a.GroupIndex(), 100);

  a.SetPanelColor(Blue);
  EXPECT_EQ(a.ColorShape()->BrushColor(), QColor(Qt::blue));
}

// A caption wider than the title shows its beginning, cut at the end, in the plain and the bold
// font; the whole caption stays the title's text and its tooltip.
TEST(ServePanel, LongTitleKeepsItsBeginning) {
  QWidget mainWindow;
  struct Case {
    QString caption;
    bool bold;
    bool cut;
  };
  const Case cases[] = {{"Mesa Wavelet", false, false},
                        {"Mesa Wavelet", true, false},
                        {"Turning Points (TP) Analyzer with a much longer caption", false, true},
                        {"Turning Points (TP) Analyzer with a much longer caption", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString() + (c.bold ? " bold" : ""));
    TEEServePanel panel(&mainWindow);
    panel.SetTitle(c.caption);
    QFont font = panel.TitlePanel()->font();
    font.setBold(c.bold);
    panel.TitlePanel()->setFont(font);
    auto* title = static_cast<ServePanelTitle*>(panel.TitlePanel());
    const QString shown = title->ShownText();
    EXPECT_EQ(title->text(), c.caption);
    EXPECT_EQ(title->toolTip(), c.caption);
    EXPECT_LE(title->fontMetrics().horizontalAdvance(shown), title->width());
    if (c.cut) {
      EXPECT_TRUE(shown.startsWith("Turning Po")) << shown.toStdString();
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    } else {
      EXPECT_EQ(shown, c.caption);
    }
  }
}

TEST(ProjectionRegistry, WindowsRegisterAndChooseAFreeColour) {
  QWidget mainWindow;
  EXPECT_EQ(LeastUsedPredictorColor(), Red);
  auto red = std::make_unique<TestProjection>(&mainWindow, Red);
  auto blue = std::make_unique<TestProjection>(&mainWindow, Blue);
  const auto windows = ProjectionWindows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], red.get());
  EXPECT_EQ(windows[1], blue.get());
  EXPECT_EQ(LeastUsedPredictorColor(), Green);
  red.reset();
  EXPECT_EQ(ProjectionWindows().size(), 1u);
  EXPECT_EQ(LeastUsedPredictorColor(), Red);
}

TEST(ProjectionRegistry, ServePanelsAreStackedDownTheLeftEdge) {
  QWidget mainWindow;
  TestProjection first(&mainWindow, Red), closing(&mainWindow, Blue), third(&mainWindow, Green);
  first.ServePanel()->move(50, 50);
  third.ServePanel()->resize(165, 30);
  closing.SetTag(ClosingPredictorTag);
  third.ServePanel()->move(70, 90);
  mainWindow.resize(180, 60);  // the box of the main window, made for one panel
  StackServePanels();
  EXPECT_EQ(first.ServePanel()->pos(), QPoint(1, 1));
  EXPECT_EQ(third.ServePanel()->pos(), QPoint(1, 41));
  // The box holds the lower panel whole (its scroll area scrolls to it).
  EXPECT_TRUE(mainWindow.rect().contains(third.ServePanel()->geometry())) << mainWindow.height();
}

TEST(ProjectionRegistry, CloseAllReleasesTheChartMouseFirst) {
  QWidget mainWindow;
  auto mouseWindow = std::make_unique<TestProjection>(&mainWindow, Red);
  auto other = std::make_unique<TestProjection>(&mainWindow, Blue);
  Listener listener;  // after the projection windows: it hears the close last
  mouseWindow->show();
  other->show();
  SetChartMouseWindow(mouseWindow.get());

  BroadcastToForms(MsgPredictorCommand, PredictorCloseAll, 0);

  for (TestProjection* w : {mouseWindow.get(), other.get()}) {
    EXPECT_EQ(w->Tag(), ClosingPredictorTag);
    EXPECT_TRUE(w->ClosingFlag());
    EXPECT_TRUE(w->IsClosing());
    EXPECT_FALSE(w->isVisible());
  }
  // The release went out once, from the window that had the mouse, before the close reached
  // the listener.
  EXPECT_EQ(listener.codes, (std::vector<int>{PredictorReleaseMouse, PredictorCloseAll}));

  // Other codes leave a projection window alone.
  TestProjection fresh(&mainWindow, Green);
  fresh.show();
  BroadcastToForms(MsgPredictorCommand, PredictorStackPanels, 0);
  EXPECT_EQ(fresh.Tag(), 0);
  EXPECT_TRUE(fresh.isVisible());
  SetChartMouseWindow(nullptr);
}

// 101 daily bars on days 0..100 behind the profile of the chart.
struct ChartFixture : ::testing::Test {
  QWidget mainWindow;
  FakePrices prices = FakePrices::Daily(101);
  FakeModel model{&prices, 0.0, 100 * OneDay, 101, true};
  PredictorProfileOptions options;
  TPredictorProfile profile{&model, options};
};

TEST_F(ChartFixture, RepaintDrawsStripsAndOverlays) {
  TestProjection strip(&mainWindow, Red), overlay(&mainWindow, Blue), unused(&mainWindow, Green);
  TestProjection closing(&mainWindow, Red);
  strip.ServePanel()->SecondButton()->setChecked(true);
  unused.ServePanel()->UseCheckBox()->setChecked(false);
  closing.SetTag(ClosingPredictorTag);

  EXPECT_EQ(CountStripProjections(), 1);
  const ProjectionBands bands = SplitChartArea(ScreenRect{0, 0, 200, 400}, CountStripProjections());
  QImage image(200, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawProjections(painter, bands);
  painter.end();

  ASSERT_EQ(strip.drawn.size(), 1u);
  EXPECT_TRUE(SameRect(strip.drawn[0], bands.Strips[0]));
  ASSERT_EQ(overlay.drawn.size(), 1u);
  EXPECT_TRUE(SameRect(overlay.drawn[0], bands.Price));
  EXPECT_EQ(overlay.flags, std::vector<int>{1});
  EXPECT_TRUE(unused.drawn.empty());
  EXPECT_TRUE(closing.drawn.empty());
  EXPECT_EQ(image.pixelColor(100, bands.Strips[0].Bottom - 1), QColor(Qt::black));

  QImage alternative(200, 400, QImage::Format_RGB32);
  QPainter p2(&alternative);
  DrawProjectionsInChart(p2, ScreenRect{0, 0, 200, 400});
  p2.end();
  EXPECT_TRUE(SameRect(strip.drawn.back(), ScreenRect{0, 0, 200, 400}));
}

TEST_F(ChartFixture, ProjectionFollowsTheTrainingEnd) {
  TestProjection window(&mainWindow, Red, &profile);
  auto paint = [&] {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawProjectionsInChart(painter, ScreenRect{0, 0, 200, 100});
    return image;
  };
  const QColor verifying = BgrToQColor(options.VerifyingColor());

  profile.SetTrainingPercent(40);  // verifying days 40..70: pixels 80..140
  QImage image = paint();
  EXPECT_EQ(image.pixelColor(110, 50), verifying);
  EXPECT_EQ(image.pixelColor(150, 50), QColor(Qt::white));

  ASSERT_TRUE(profile.ShiftTrainingEnd(20));  // days 60..80: pixels 120..160
  image = paint();
  EXPECT_EQ(image.pixelColor(110, 50), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(150, 50), verifying);
  EXPECT_EQ(profile.TrainingEndBar(), 61);
  EXPECT_EQ(profile.CountBarsIn(IntervalVerifying), 21);
}

}  // namespace
