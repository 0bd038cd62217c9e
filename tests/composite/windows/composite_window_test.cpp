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
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "composite/windows/colour_legend_window.h"
#include "composite/windows/composite_install.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/picture_attributes_dialog.h"
#include "composite_test_support.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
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

// The diagram is the composite last computed: with "Redraw automatically" off a change of the
// term's selectors leaves its title, axis and marks alone and veils it, until "Recalculate".
TEST_F(CompositeWindowTest, TheDiagramShowsTheTermItComputed) {
  Open();
  SunMoon();
  Diagram();
  const std::string computed = diagram.Title;
  ASSERT_EQ(computed.rfind("Луна - Солнце angle Geo", 0), 0u) << computed;
  EXPECT_FALSE(window->DiagramOutOfDate());
  Own<QCheckBox>("CheckBox2")->setChecked(false);
  Choose("ComboBox2", 2);  // Mercury in place of the Moon
  Choose("ComboBox6", 1);  // the second harmonic
  Diagram();
  EXPECT_EQ(diagram.Title, computed);
  EXPECT_EQ(diagram.DiagramHarmonic, 1);
  EXPECT_TRUE(window->DiagramOutOfDate());
  EXPECT_EQ(window->ComputedOptions().Term.ObjectB, 1);
  // The veil on the window's diagram.
  auto* box = Own<QWidget>("PaintBox1");
  const QImage shown = box->grab().toImage();
  EXPECT_GT(Count(shown, qRgb(192, 0, 0)), 20);
  Click(Own<QToolButton>("SpeedButton1"));  // "Recalculate"
  EXPECT_FALSE(window->DiagramOutOfDate());
  Diagram();
  EXPECT_NE(diagram.Title, computed);
  EXPECT_NE(diagram.Title.find(f.glyphs.ObjectSlotNames[2]), std::string::npos) << diagram.Title;
  EXPECT_EQ(diagram.DiagramHarmonic, 2);
}

// Controls whose action is missing are disabled and say why; "Zigzag Options" and "Context"
// take their settings into a new marking.
TEST_F(CompositeWindowTest, ZoneButtonsActOrSayWhyNot) {
  {
    TSS_S22_New* bare = ShowCompositeWindow(nullptr, f.Context(), QFont());
    for (const char* name : {"BitBtn6"}) {
      auto* b = qobject_cast<QPushButton*>(bare->Control(name));
      ASSERT_NE(b, nullptr) << name;
      EXPECT_FALSE(b->isEnabled()) << name;
      EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    }
    EXPECT_FALSE(qobject_cast<QPushButton*>(bare->Control("BitBtn12CTX"))->isEnabled());
    delete bare;
  }
  CompositeWindowContext c = f.Context();
  int zigzags = 0;
  c.Zigzag = [&](QWidget*, const prices::IndexDefinition& D) -> std::optional<prices::IndexDefinition> {
    ++zigzags;
    EXPECT_EQ(D.ZzCriticalChange, 2.0);
    EXPECT_EQ(D.ZzField, 3);
    prices::IndexDefinition chosen = D;
    chosen.ZzCriticalChange = 6.5;
    chosen.ZzField = 1;
    return chosen;
  };
  events::EventRecord offered;
  bool accept = false;
  c.EditEvent = [&](QWidget*, events::EventRecord& E) {
    offered = E;
    if (accept) E.StaticCycle.NEV1 = 3;
    return accept;
  };
  window = ShowCompositeWindow(nullptr, c, QFont());
  SunMoon();
  EXPECT_TRUE(Own<QPushButton>("BitBtn3")->isEnabled());  // "Create Report"
  const int32_t runs = window->Analysis().MarkingRuns;
  Click(Own<QPushButton>("BitBtn6"));
  EXPECT_EQ(zigzags, 1);
  EXPECT_EQ(window->Options().ZigzagMinChange, 6.5);
  EXPECT_EQ(window->Options().ZigzagField, 1);
  EXPECT_EQ(window->Analysis().MarkingRuns, runs + 1);
  // "Context": Cancel keeps the event that holds everywhere; OK takes the edited one.
  const events::EventRecord before = window->ContextEvent();
  Click(Own<QPushButton>("BitBtn12CTX"));
  EXPECT_EQ(offered, before);
  EXPECT_EQ(window->ContextEvent(), before);
  EXPECT_EQ(window->Analysis().MarkingRuns, runs + 1);
  accept = true;
  Click(Own<QPushButton>("BitBtn12CTX"));
  EXPECT_EQ(window->ContextEvent().StaticCycle.NEV1, 3);
  EXPECT_EQ(window->Analysis().MarkingRuns, runs + 2);
}

// The saved diagram carries the maker's banner, on the graded background when asked.
TEST_F(CompositeWindowTest, TheSavedPictureCarriesTheBanner) {
  CompositeWindowContext c = f.Context();
  c.Banner = [&](QPainter& P, const QRect& R, int Style) { DrawMakerBanner(P, R, Style, f.picture.GradeBackground); };
  window = ShowCompositeWindow(nullptr, c, QFont());
  SunMoon();
  const std::string jpg = foundation::ProgramFolder() + "banner.jpg";
  for (bool grade : {true, false}) {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(jpg);
    AnswerModal<TDD_WWW>([grade](TDD_WWW& d) {
      d.findChild<QCheckBox*>("CheckBox1")->setChecked(grade);
      Click(&d, "BitBtn1");
    });
    Click(Own<QToolButton>("SpeedButton14"));
    const QImage saved(QString::fromStdString(jpg));
    ASSERT_FALSE(saved.isNull());
    // Beside the diagram's value axis, below its title strip.
    const QColor corner = saved.pixelColor(4, saved.height() * 2 / 5);
    const int offWhite = 3 * 255 - corner.red() - corner.green() - corner.blue();
    if (grade)
      EXPECT_GT(offWhite, 30) << corner.name().toStdString();
    else
      EXPECT_LT(offWhite, 15) << corner.name().toStdString();
    // The maker's name in the watermark colour somewhere in the picture.
    int named = 0;
    for (int y = 0; y < saved.height(); ++y)
      for (int x = 0; x < saved.width(); ++x) {
        const QColor p = saved.pixelColor(x, y);
        named += std::abs(p.red() - 0xFF) < 20 && std::abs(p.green() - 0xB3) < 20 && std::abs(p.blue() - 0xCF) < 20;
      }
    EXPECT_GT(named, 30) << grade;
  }
}

// The window opens inside the screen (as far as its smallest size lets it: its title bar always),
// also beside an owner at the screen's edge, and keeps its size whatever the computation writes.
TEST_F(CompositeWindowTest, TheWindowFitsTheScreenAndKeepsItsSize) {
  QWidget owner;
  owner.setGeometry(0, 0, 300, 120);
  owner.show();
  window = ShowCompositeWindow(&owner, f.Context(), QFont());
  testing_support::Settle();
  const QRect avail = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  const QSize least = window->minimumSizeHint();
  EXPECT_TRUE(avail.contains(frame.topLeft()));
  // Room for a title bar above the window.
  if (least.height() + 30 <= avail.height()) {
    EXPECT_LE(window->height() + 30, avail.height());
    EXPECT_LE(frame.bottom(), avail.bottom());
  }
  if (least.width() <= avail.width()) {
    EXPECT_LE(frame.right(), avail.right());
  }
  SunMoon();
  window->resize(window->minimumSizeHint());
  testing_support::Settle();
  const QSize size = window->size();
  for (int item : {3, 1, 0}) {  // the random target writes the longest texts
    Choose("ComboBox8", item);
    Click(Own<QToolButton>("SpeedButton1"));
    testing_support::Settle();
    EXPECT_EQ(window->size(), size) << item;
  }
}

// The first composite of a long history takes seconds: the progress window says so.
TEST(CompositeWindowLong, TheFirstCalculationShowsItsProgress) {
  struct Recorder : foundation::ProgressDisplay {
    std::vector<std::string> shown;
    std::vector<int> percents;
    int hidden = 0;
    void ShowProgress(std::string_view Caption, std::string_view, bool) override { shown.emplace_back(Caption); }
    void StartClock(int32_t, int32_t) override {}
    void UpdateEstimate(int32_t) override {}
    void SetPercent(uint8_t P) override { percents.push_back(P); }
    void HideProgress() override { ++hidden; }
    bool BreakPressed() const override { return false; }
  };
  for (int bars : {2000, 60000}) {
    CompositeFixture f(bars, composite_test::LunarCloses(130));
    Recorder progress;
    foundation::ProgressDisplay* previous = foundation::SetProgressDisplay(&progress);
    QPointer<TSS_S22_New> w = ShowCompositeWindow(nullptr, f.Context(), QFont());
    foundation::SetProgressDisplay(previous);
    EXPECT_TRUE(w->Analysis().CoordinatesAvailable);
    if (bars > 50000) {
      EXPECT_EQ(progress.shown, std::vector<std::string>{"Astronomy (Composite)"});
      EXPECT_FALSE(progress.percents.empty());
      EXPECT_EQ(progress.hidden, 1);
    } else {
      EXPECT_TRUE(progress.shown.empty());
    }
    delete w.data();
  }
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
