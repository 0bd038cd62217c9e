// The composite window over a history that follows the Moon's phase: Sun-Moon "Geo" "1H" "Auto
// Adjust" gives the diagram with aspect marks and split curves, the projection beyond the last
// bar, buy/sell arrows with "Profit=", "Correlation=" on the chosen interval and both zone
// strips; the colour legend recolours it live; "Picture Attributes" saves a JPEG; the pop-up
// menu's "Spectrum" finds the month in the projection; the time chart's span and drags.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "composite/windows/colour_legend_window.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/picture_attributes_dialog.h"
#include "composite_test_support.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using testing_support::AnswerModal;
using testing_support::Click;

class CompositeWindowTest : public ::testing::Test {
 protected:
  CompositeWindowTest() : f(2000, composite_test::LunarCloses(130)) {}
  void TearDown() override { delete window.data(); }

  TSS_S22_New* Open() {
    window = ShowCompositeWindow(nullptr, f.Context(), QFont());
    return window;
  }
  template <class C = QWidget>
  C* Own(const char* Name) {
    auto* c = qobject_cast<C*>(window->Control(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
  void Choose(const char* Combo, int Item) {
    auto* c = Own<QComboBox>(Combo);
    c->setCurrentIndex(Item);
    emit c->activated(Item);
  }
  // Sun and Moon, "Geo", "1H", "Auto Adjust", split in three with the predictable zones.
  void SunMoon() {
    Own<QCheckBox>("CheckBox2")->setChecked(true);  // "Redraw automatically"
    Choose("ComboBox2", 1);
    Own<QCheckBox>("CheckBox1")->setChecked(true);
    Own<QCheckBox>("CheckBox9")->setChecked(true);
    Click(Own<QToolButton>("SpeedButton1"));
    window->Timer1Timer();
    Click(Own<QToolButton>("SpeedButton1"));
  }
  QImage Diagram(int W = 700, int H = 420) {
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    diagram = window->DrawComposite(p, {0, 0, W, H}, true, true);
    return image;
  }
  DiagramOutput diagram;
  static int Count(const QImage& Image, QRgb Colour, QRect Part = {}) {
    if (Part.isNull()) Part = Image.rect();
    int n = 0;
    for (int y = Part.top(); y <= Part.bottom(); ++y)
      for (int x = Part.left(); x <= Part.right(); ++x) n += Image.pixel(x, y) == Colour;
    return n;
  }

  CompositeFixture f;
  QPointer<TSS_S22_New> window;
};

TEST_F(CompositeWindowTest, SunMoonGivesTheWholeComposite) {
  Open();
  SunMoon();
  CompositeAnalysis& a = window->Analysis();
  ASSERT_TRUE(a.CoordinatesAvailable);
  EXPECT_EQ(a.ObjectA, 0);
  EXPECT_EQ(a.ObjectB, 1);
  EXPECT_TRUE(a.SplitAllowed);
  EXPECT_TRUE(a.Predictable);
  EXPECT_GT(a.PredictableProfile.Count(), 0);
  EXPECT_TRUE(a.ActiveZonePresent);
  EXPECT_TRUE(Own<QLabel>("Panel17")->isVisibleTo(window));
  EXPECT_TRUE(Own<QLabel>("Panel11")->isVisibleTo(window));
  EXPECT_EQ(Own<QLabel>("Panel8")->text().toStdString().rfind("Correlation=", 0), 0u);
  EXPECT_EQ(Own<QLabel>("StatusBar1")->text().toStdString().rfind("Target Function=relative oscillator for Close (Period=", 0), 0u);
  // The title, the aspect marks and the split curves in the diagram.
  const QImage d = Diagram();
  EXPECT_EQ(diagram.Title.rfind("Луна - Солнце angle Geo  (last ", 0), 0u) << diagram.Title;
  EXPECT_GT(Count(d, qRgb(0, 128, 0)), 100);  // the sextile and trine marks
  EXPECT_GT(Count(d, qRgb(0, 0, 255)), 50);   // the second split curve
  EXPECT_GT(Count(d, qRgb(255, 255, 229)), 100);  // the active zones' strip
  // The buy/sell test with its arrows and text.
  Click(Own<QCheckBox>("CheckBox4"));
  EXPECT_EQ(a.TestText.rfind("Profit=", 0), 0u) << a.TestText;
  ASSERT_TRUE(a.Signals);
  QImage chart(900, 300, QImage::Format_RGB32);
  QPainter p(&chart);
  window->DrawTimeChart(p, {0, 0, 900, 300}, true);
  p.end();
  EXPECT_GT(Count(chart, qRgb(255, 0, 0)), 100);  // the sells' arrows
  EXPECT_GT(Count(chart, qRgb(0, 0, 255)), 100);  // the buys' arrows
  // The projection goes on beyond the last price.
  const int32_t after = f.model->TimeToNearestBar(f.prices.TimeMax) + 20;
  EXPECT_FALSE(foundation::IsMissing(a.CompositeCurve->GetValue(after)));
}

TEST_F(CompositeWindowTest, TheLegendRecoloursTheDiagramLive) {
  // The window takes the colours of CompositeIni.ini as it is made.
  std::ofstream(CompositeColorsFile()) << "[COLORS]\nComposite_Min_Cold_Color=12345\n";
  Open();
  EXPECT_EQ(f.colours.CompositeMinColdColor, 12345);
  EXPECT_EQ(window->Analysis().CompositeDistribution.Color3(), 12345);
  SunMoon();
  testing_support::ScriptedPrompts prompts;
  prompts.Reply({platform::PromptAnswer::Ok, "", QColor(10, 20, 30), {}});
  prompts.Reply({platform::PromptAnswer::Ok, "", QColor(200, 100, 0), {}});
  AnswerModal<TSS_S22_Colors>([&](TSS_S22_Colors& legend) {
    Click(&legend, "BitBtn4");  // "Max Hot Color (big positive)"
    EXPECT_EQ(window->Analysis().CompositeDistribution.Color2(), 0x1E140A);
    EXPECT_EQ(f.colours.CompositeMaxHotColor, 0x1E140A);
    Click(&legend, "BitBtn10");  // clustering: both zone distributions, the top colour only
    EXPECT_EQ(window->Analysis().PlusZoneDistribution.Color2(), 0x0064C8);
    EXPECT_EQ(window->Analysis().MinusZoneDistribution.Color2(), 0x0064C8);
    const auto* shape = legend.findChild<QFrame*>("Shape4");
    EXPECT_EQ(shape->palette().color(QPalette::Window), QColor(10, 20, 30));
    Click(&legend, "BitBtn12");  // "Restore Default"
    EXPECT_EQ(f.colours, CompositeColors{});
    EXPECT_EQ(window->Analysis().CompositeDistribution.Color2(), CompositeColors{}.CompositeMaxHotColor);
    Click(&legend, "BitBtn7");
  });
  Click(Own<QPushButton>("BitBtn5"));
  // The file is written when the window goes, not by the legend.
  CompositeColors stored;
  ReadCompositeColors(stored);
  EXPECT_EQ(stored.CompositeMinColdColor, 12345);
  delete window.data();
  ReadCompositeColors(stored);
  EXPECT_EQ(stored, CompositeColors{});
}

TEST_F(CompositeWindowTest, PictureAttributesSaveAJpegOfTheDiagram) {
  Open();
  SunMoon();
  const std::string file = foundation::ProgramFolder() + "diagram.png";  // the extension becomes .jpg
  testing_support::ScriptedPrompts prompts;
  prompts.Input(file);
  AnswerModal<TDD_WWW>([](TDD_WWW& d) {
    EXPECT_FALSE(d.findChild<QWidget*>("Edit1")->isEnabled());
    d.findChild<QSpinBox*>("SpinEdit1")->setValue(640);
    d.findChild<QSpinBox*>("SpinEdit2")->setValue(320);
    Click(&d, "BitBtn1");
  });
  Click(Own<QToolButton>("SpeedButton14"));
  const std::string jpg = foundation::ProgramFolder() + "diagram.jpg";
  ASSERT_TRUE(std::filesystem::exists(jpg));
  std::ifstream in(jpg, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);
  EXPECT_EQ(QImage(QString::fromStdString(jpg)).size(), QSize(640, 320));
  EXPECT_EQ(f.picture.PictureWidth, 640);
  // Cancel saves nothing and keeps the settings.
  AnswerModal<TDD_WWW>([](TDD_WWW& d) {
    d.findChild<QSpinBox*>("SpinEdit1")->setValue(100);
    Click(&d, "BitBtn2");
  });
  Click(Own<QToolButton>("SpeedButton14"));
  EXPECT_EQ(f.picture.PictureWidth, 640);
}

TEST_F(CompositeWindowTest, TheSpectrumOfTheProjectionShowsTheMonth) {
  Open();
  SunMoon();
  auto* menu = window->findChild<QMenu*>("PopupMenu1");
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Spectrum") item = a;
  ASSERT_NE(item, nullptr);
  item->trigger();
  TSS_S22_New_Spectrum* s = window->SpectrumWindow();
  ASSERT_TRUE(s && s->isVisible());
  Click(s, "BitBtn1");  // "Calculate": the request the window answers
  ASSERT_EQ(s->Spectrum.Count(), 300);
  EXPECT_EQ(s->LastIndex, 299);
  int best = 0;
  for (int k = 1; k < s->Spectrum.Count(); ++k)
    if (s->Spectrum.Get(k) > s->Spectrum.Get(best)) best = k;
  EXPECT_NEAR(1 / s->IndexFrequency(best), composite_test::SynodicMonthDays(), 1.0);
  // The zoom in moves each end of 299 indices by Round(17.94) = 18.
  s->Navigate(9);
  EXPECT_EQ(s->FirstIndex, 18);
  EXPECT_EQ(s->LastIndex, 281);
  QImage picture(500, 300, QImage::Format_RGB32);
  QPainter p(&picture);
  s->PaintSpectrum(p, 500, 300);
  p.end();
  EXPECT_GT(Count(picture, qRgb(255, 0, 0)), 200);
}

// Zoom by a drag in zoom mode; the "$" mode sets the test range; a drag of two bars or fewer
// changes nothing; a click in pointer mode marks the moment for every window.
TEST_F(CompositeWindowTest, TheTimeChartsDrags) {
  Open();
  SunMoon();
  CompositeAnalysis& a = window->Analysis();
  const int32_t n = f.model->DynBarCount();
  window->TimeChartMouseDown(100, 50);
  window->TimeChartMouseUp(300, 50, 1000);
  EXPECT_EQ(a.ViewFirstBar, foundation::ValueToPixel(1, n, 0, 1000, 100));
  EXPECT_EQ(a.ViewLastBar, foundation::ValueToPixel(1, n, 0, 1000, 300));
  const int32_t first = a.ViewFirstBar, last = a.ViewLastBar;
  window->TimeChartMouseDown(500, 50);
  window->TimeChartMouseUp(502, 50, 1000);
  EXPECT_EQ(a.ViewFirstBar, first);
  EXPECT_EQ(a.ViewLastBar, last);
  Click(Own<QToolButton>("SpeedButton2"));  // "$"
  window->TimeChartMouseDown(0, 50);
  window->TimeChartMouseUp(1000, 50, 1000);
  EXPECT_EQ(a.TestFirstBar, first);
  EXPECT_EQ(a.TestLastBar, last);
  EXPECT_EQ(a.ViewFirstBar, first);
  Click(Own<QToolButton>("SpeedButton5"));  // the pointer
  window->TimeChartMouseDown(500, 50);
  window->TimeChartMouseUp(502, 50, 1000);
  EXPECT_EQ(f.clicked.Bar, f.model->TimeToNearestBar(f.clicked.Moment));
  EXPECT_NEAR(f.clicked.Bar, (first + last) / 2.0, 2);
  Click(Own<QToolButton>("SpeedButton8"));  // the whole grid
  EXPECT_EQ(a.ViewFirstBar, 1);
  EXPECT_EQ(a.ViewLastBar, n);
}

// The price data replaced closes the window; the training end moved recomputes.
TEST_F(CompositeWindowTest, Messages) {
  Open();
  SunMoon();
  const double cycles = window->Analysis().CyclesInLearning();
  f.profile->SetTrainingPercent(70);
  window->OnMessage(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  EXPECT_LT(window->Analysis().CyclesInLearning(), cycles * 0.9);
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 0, 0);
  testing_support::Settle();
  EXPECT_TRUE(window.isNull());
}

}  // namespace
