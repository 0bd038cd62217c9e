// The Bradley barometer window over a daily history that follows the Moon's phase: opening a
// model through "Read Black Box Index" and calculating it, the term sliders, the drawn curves,
// the styles that allow editing and optimising, saving a custom model, the strategy and the
// export, the optimisation's run and its stop rules, the harmonic box and the close on new
// price data.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "astro/windows/save_time_series_dialog.h"
#include "bradley/windows/black_box_index_window.h"
#include "bradley/windows/bradley_window.h"
#include "bradley/windows/term_panel.h"
#include "bradley_test_support.h"
#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/colour_grid.h"
#include "prices/price_series_view.h"
#include "strategies/windows/strategy_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using bradley::TBradley_New_QV;
using bradley_test::TransitAspect;
using foundation::MissingValue;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Answers the next modal dialog of class Dialog once one is shown, however many messages run
// before it opens.
template <class Dialog>
void AnswerWhenShown(std::function<void(Dialog&)> Act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, Act] {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      Act(*d);
    }
  });
  poll->start();
}

struct Term {
  std::string header;
  double weight;
  int32_t active = 1;
};
const std::vector<Term> TwoTerms = {{"Moon - Sun", 1}, {"Level", 1}};

class BradleyWindowTest : public testing::Test {
 protected:
  BradleyWindowTest() : g(30, bradley_test::LunarHistoryFile()) {
    g.grid.SetPriceView(&view);
    g.grid.UseWorkerThreads = true;
    profile.SetTrainingPercent(85);
    main_last = g.grid.DynBarCount();
  }
  ~BradleyWindowTest() override { delete window.data(); }

  // A model in DYN: the Moon conjunct and opposite the Sun in term 0, the constant in term 1.
  std::string ModelFile(const std::string& Name, const std::string& Header,
                        const std::vector<Term>& Terms = TwoTerms) {
    bradley::TBradleyTEvList m(g.grid);
    bradley_test::BuildModel(m,
                             {{TransitAspect(1, 0, 1, 15), 0, 1.0},
                              {TransitAspect(1, 0, 2, 15), 0, -1.0},
                              {models_test::ConstantEvent(), 1, 0.5}},
                             {});
    m.CountGroups = 0;
    EXPECT_TRUE(m.ResetGroups().ok());
    for (const Term& t : Terms) {
      EXPECT_TRUE(m.AddGroup(t.header).ok());
      m.Weights.Put(m.CountGroups - 1, t.weight);
    }
    m.Events.Header = Header;
    const std::string folder = foundation::ProgramFolder(foundation::DynFolder);
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = folder + Name;
    EXPECT_TRUE(m.SaveModel(path).ok());
    bool anyInactive = false;
    std::string active;
    for (const Term& t : Terms) {
      active += std::to_string(t.active) + ",";
      anyInactive = anyInactive || t.active == 0;
    }
    if (anyInactive) {
      foundation::TSpecIniFile ini(path);
      EXPECT_TRUE(ini.WriteString("OPTIONS", "Brad_Active", active));
      EXPECT_TRUE(ini.UpdateFile().ok());
    }
    return path;
  }
  bradley::BradleyWindowInputs Inputs(const std::string& File) {
    bradley::BradleyWindowInputs in;
    in.Dynamic = &g.grid;
    in.Profile = &profile;
    in.Strategies = &strategies;
    in.Chart = {&g.grid, &profile, &viewOptions, &g.f.eventOptions, &g.f.zones, &g.f.dates,
                &g.f.trading};
    in.Aspects = &g.aspects;
    in.OrbFigure = &g.orbFigure;
    in.Rulerships = &g.rulerships;
    in.Calc = &g.f.calc;
    in.Glyphs = &models_test::TestGlyphs();
    in.Clicked = &clicked;
    in.PointerMoment = &pointer;
    in.Random = &random;
    in.PanelBox = &panels;
    in.MainFirstBar = &main_first;
    in.MainLastBar = &main_last;
    in.RepaintMainChart = [this] { ++main_repaints; };
    in.DefaultEvent = events::DefaultEventRecord(events::KindAspects, models_test::TestGlyphs());
    in.ModelFileName = File;
    return in;
  }
  TBradley_New_QV* Open(const std::string& File) {
    window = bradley::ShowBradleyWindow(Inputs(File), QFont());
    return window;
  }
  bradley::TBradleyTEvList& Model() { return *window->Model(); }
  // Pixels of Colour in the projection over the main chart's whole grid.
  int Pixels(QRgb Colour) {
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      window->DrawProjection(p, {0, 0, 499, 299}, 1);
    }
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == Colour ? 1 : 0;
    return n;
  }

  bradley_test::GridFixture g;
  prices::TimeSetView view{g.f.prices};
  foundation::PredictorProfileOptions profileOptions;
  foundation::TPredictorProfile profile{&g.grid, profileOptions};
  strategies::StrategiesContext strategies;
  models::ModelViewOptions viewOptions;
  models::MarkedMoment clicked;
  double pointer = MissingValue;
  foundation::RandomGenerator random;
  QWidget panels;
  int32_t main_first = 1, main_last = 1;
  int main_repaints = 0;
  QPointer<TBradley_New_QV> window;
};

TEST_F(BradleyWindowTest, OpensAModelChosenInTheBlackBoxIndexAndCalculatesIt) {
  ModelFile("lunar.brd", "Moon@3Moon phases@Lunar cycle^Daily@12:00:00");
  ModelFile("other.legend", "Other@2Another model@x@13:00:00");
  AnswerWhenShown<bradley::TMM_BB_Read>([](bradley::TMM_BB_Read& d) {
    EXPECT_EQ(d.windowTitle(), "Select the Bradley Style Model");
    ASSERT_EQ(d.Entries().size(), 2u);
    EXPECT_EQ(d.Entries()[0].FileName, "lunar.brd");  // the first mask's files first
    EXPECT_EQ(d.Entries()[1].FileName, "other.legend");
    Click(&d, "BitBtn1");
  });
  Open("");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Bradley Barometer: Moon phases");
  EXPECT_EQ(window->ServePanel()->TitlePanel()->toolTip(), "Moon phases");
  ASSERT_EQ(window->TermPanels().size(), 2u);
  EXPECT_TRUE(Model().Calculated);
  EXPECT_EQ(Model().Style, 3);
  const int32_t n = g.grid.DynBarCount();
  // "Use Last" 700 covers the grid of 350 points from its first.
  EXPECT_NE(Model().Combined.Get(1), MissingValue);
  EXPECT_NE(Model().Combined.Get(n), MissingValue);
  EXPECT_GT(Model().ZeroCross.Count(), 10);
  EXPECT_GT(main_repaints, 0);
}

// A tool button shows what its font can draw: its caption's characters are all in the font,
// or it carries a picture.
TEST_F(BradleyWindowTest, EveryToolButtonShowsACaptionItsFontHasOrAPicture) {
  Open(ModelFile("b.brd", "Moon@2Buttons@x@t"));
  const QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
  ASSERT_GT(buttons.size(), 10);
  int pictures = 0;
  for (QToolButton* b : buttons) {
    // The window's own buttons: not the tab bar's scroll arrows, nor the colour cells.
    if (b->objectName().isEmpty() || qobject_cast<QTabBar*>(b->parentWidget()) ||
        qobject_cast<foundation::ColourGrid*>(b->parentWidget()))
      continue;
    if (!b->icon().isNull()) {
      ++pictures;
      continue;
    }
    const QString text = b->text();
    EXPECT_FALSE(text.isEmpty()) << b->objectName().toStdString();
    const QFontMetrics metrics(b->font());
    for (char32_t c : text.toUcs4())
      EXPECT_TRUE(metrics.inFontUcs4(c) || c == ' ')
          << b->objectName().toStdString() << " U+" << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(pictures, 3);  // "Save", "Pan", "Zoom rectangle"
}

TEST_F(BradleyWindowTest, TermSlidersRecombineFromTheKeptHits) {
  Open(ModelFile("w.brd", "Moon@2Weights@x@t", {{"Moon - Sun", 0.123456}, {"Level", 1}}));
  bradley::TTermPanel* moon = window->TermPanels()[0];
  EXPECT_EQ(moon->Slider()->value(), 506);
  EXPECT_NEAR(Model().Weights.Get(0), 0.12, 1e-12);
  EXPECT_NEAR(moon->Weight(), 0.12, 1e-12);

  const size_t hits = Model().BarHits(10).size();
  moon->Slider()->setValue(750);  // -10 + 20 x 0.75
  EXPECT_DOUBLE_EQ(Model().Weights.Get(0), 5);
  EXPECT_TRUE(Model().Calculated);
  EXPECT_EQ(Model().BarHits(10).size(), hits);
  for (int32_t i : {1, 40, 200}) EXPECT_DOUBLE_EQ(Model().Combined.Get(i), Model().BarometerAt(i));
  Click(Find<QToolButton>(moon->Panel(), "BitBtnUp"));
  EXPECT_EQ(moon->Slider()->value(), 751);
  EXPECT_DOUBLE_EQ(Model().Weights.Get(0), 5.02);
  // An unchecked term counts 0.
  Click(moon->UseBox());
  EXPECT_EQ(Model().UseWeights.Get(0), 0);
  EXPECT_DOUBLE_EQ(Model().Combined.Get(40), Model().GroupSums[1].Get(40));

  // The slider's weight is what the model saves.
  testing_support::ScriptedPrompts prompts;
  prompts.Input(testing_support::TestHome() + "saved");
  Click(window, "SpeedButton3");
  const foundation::TSpecIniFile ini(testing_support::TestHome() + "saved.brd");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Weights", ""), "5.02;1;0;");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_UseWeights", ""), "0,1,0,");
}

TEST_F(BradleyWindowTest, SpeedTurningZonesAndInverseDraw) {
  Open(ModelFile("d.brd", "Moon@2Drawn@x@t"));
  main_first = 1;
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), teal = qRgb(0, 128, 128);
  const int barometer = Pixels(red);
  EXPECT_GT(barometer, 300);
  EXPECT_EQ(Pixels(blue), 0);
  EXPECT_EQ(Pixels(teal), 0);
  Click(window, "CheckBoxDerive");
  EXPECT_GT(Pixels(blue), 300);
  Click(window, "CheckBoxTurnPoints");
  EXPECT_GT(Pixels(teal), 500);
  const int yellowBefore = Pixels(qRgb(255, 255, 0));
  Click(window, "CheckBoxZones");
  EXPECT_GT(Pixels(qRgb(255, 255, 0)), yellowBefore);

  const double b = Model().Combined.Get(100), d = Model().CombinedDiff.Get(100);
  const int32_t crossings = Model().ZeroCross.Count();
  Click(window, "CheckBoxInverse");
  EXPECT_DOUBLE_EQ(Model().Combined.Get(100), -b);
  EXPECT_DOUBLE_EQ(Model().CombinedDiff.Get(100), -d);
  EXPECT_EQ(Model().ZeroCross.Count(), crossings);

  // The window's own chart, looked at once.
  window->resize(1000, 600);
  QTest::qWait(50);
  models_test::SavePicture(window->grab().toImage(), "bradley_window.png");
}

TEST_F(BradleyWindowTest, TheStyleDecidesWhetherTheModelMayBeEditedAndOptimised) {
  const struct {
    char digit;
    bool edit, optimise;
  } cases[] = {{'1', true, false}, {'2', true, true}, {'5', true, true}, {'6', false, false}};
  for (const auto& c : cases) {
    Open(ModelFile("s.brd", std::string("Moon@") + c.digit + "Styled@x@t"));
    QTest::qWait(350);
    EXPECT_EQ(Find<QToolButton>(window, "SpeedButton2")->isEnabled(), c.edit) << c.digit;
    EXPECT_EQ(Find<QToolButton>(window, "SpeedButton12")->isEnabled(), c.optimise) << c.digit;
    delete window.data();
  }
}

TEST_F(BradleyWindowTest, ACustomModelKeepsItsStyleAndTheDescriptionTypedAtSaving) {
  Open(ModelFile("c.brd", "Moon@4Custom one@x@t"));
  ASSERT_EQ(Model().Style, 4);
  testing_support::ScriptedPrompts prompts;
  prompts.Input("").Input(testing_support::TestHome() + "custom.txt");
  Click(window, "SpeedButton3");
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Inpot Model Description");
  bradley::TBradleyTEvList read(g.grid);
  ASSERT_TRUE(read.LoadModel(testing_support::TestHome() + "custom.brd").ok());
  EXPECT_EQ(read.Style, 4);
  EXPECT_EQ(bradley::HeaderModelName(read.Events.Header), " ");
  EXPECT_EQ(read.Events.Header.substr(0, 23), "Custom@4 @Custom model@");
  bradley::BlackBoxEntry entry{"custom.brd", read.Events.Header, ""};
  EXPECT_EQ(entry.Tradable(), "Custom");
  EXPECT_EQ(entry.InformationLines(), std::vector<std::string>{"Custom model"});
  EXPECT_EQ(entry.Created().size(), 8u);
}

TEST_F(BradleyWindowTest, AnInactiveTermShowsNoSlider) {
  Open(ModelFile("a.brd", "Moon@2Active@x@t", {{"Moon - Sun", 1, 1}, {"Level", 1, 0}}));
  ASSERT_EQ(window->TermPanels().size(), 2u);
  EXPECT_TRUE(window->TermPanels()[0]->SliderShown());
  EXPECT_FALSE(window->TermPanels()[1]->SliderShown());
  foundation::BroadcastToForms(foundation::MsgBradleyTermVisibility, 0, 0);
  EXPECT_FALSE(window->TermPanels()[1]->SliderShown());
}

TEST_F(BradleyWindowTest, SendsTheBarometerAndItsSpeedToTheStrategyTable) {
  Open(ModelFile("t.brd", "Moon@2Sent@x@t"));
  Find<QSpinBox>(window, "SpinEdit7")->setValue(100);
  Click(window, "BitBtn2");
  Click(window, "CheckBoxDerive");
  AnswerModal<strategies::TSS_S31>([](strategies::TSS_S31& d) { Click(&d, "BitBtn1"); });
  Click(window, "SpeedButton4");
  ASSERT_EQ(strategies.table.Count(), 2);
  const auto* curve = dynamic_cast<strategies::TCurveElement*>(strategies.table.At(1));
  const auto* derive = dynamic_cast<strategies::TCurveElement*>(strategies.table.At(2));
  ASSERT_TRUE(curve && derive);
  EXPECT_EQ(curve->Name, "Bradley");
  EXPECT_EQ(derive->Name, "Bradley Derive");
  EXPECT_EQ(curve->Color, foundation::ViewGridColors[1]);
  EXPECT_EQ(derive->Color, foundation::BlendColor(0xFFFFFF, foundation::ViewGridColors[1], 0, 100, 70));
  const int32_t n = g.grid.DynBarCount();
  double lo = 2, hi = -1;
  for (int32_t i = 1; i <= n; ++i) {
    const double v = curve->Values.GetValue(i);
    if (i < n - 100) {
      EXPECT_EQ(v, MissingValue) << i;
    } else {
      ASSERT_NE(v, MissingValue) << i;
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);

  // With a full table nothing is asked and nothing sent.
  while (strategies.table.FindFreeStrategySlot() != -1)
    strategies.table.Store(strategies.table.FindFreeStrategySlot(),
                           strategies::TCurveElement::CreateFromSingles(g.grid, -1, "x", {}));
  Click(window, "SpeedButton4");
}

TEST_F(BradleyWindowTest, TheExportWritesOnlyThePointsWithABarometer) {
  Open(ModelFile("e.brd", "Moon@2Export@x@t"));
  Find<QSpinBox>(window, "SpinEdit7")->setValue(100);
  Click(window, "BitBtn2");
  AnswerModal<astro::TDD_SaveTimeSeries>([&](astro::TDD_SaveTimeSeries& d) {
    EXPECT_EQ(d.Lines().size(), 101u);
    d.reject();
  });
  Click(window, "SpeedButtonExel");
}

TEST_F(BradleyWindowTest, TheOptimisationRaisesTheTrainingCorrelationUntilItsGoal) {
  Open(ModelFile("o.brd", "Moon@2Optimised@x@t"));
  QTest::qWait(350);
  auto* toggle = Find<QToolButton>(window, "SpeedButton12");
  ASSERT_TRUE(toggle->isEnabled());
  Click(toggle);
  EXPECT_TRUE(Find<QGroupBox>(window, "GroupBox4")->isVisible());
  EXPECT_FALSE(Find<QWidget>(window, "Panel1")->isVisible());
  // The detrended oscillator of the closes, highest at new moon.
  ASSERT_EQ(Find<QComboBox>(window, "ComboBoxPrice")->currentIndex(), bradley::TargetDetrended);
  Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
  Find<QSpinBox>(window, "SpinEdit6")->setValue(30);

  Click(window, "BitBtnOpt");
  EXPECT_FALSE(window->Optimizing());
  EXPECT_EQ(Find<QGroupBox>(window, "GroupBox4")->title(), "Optimization, Finished");
  EXPECT_GE(window->TrainingCorrelation(), 30);
  EXPECT_GT(window->TrainingHistory().Count(), 0);
  EXPECT_EQ(window->RandomizeCount(), 1);
  EXPECT_EQ(Find<QSpinBox>(window, "SpinEdit7")->value(), 700);
  EXPECT_TRUE(Find<QStatusBar>(window, "StatusBar1")->currentMessage().contains("with a hit between"));
  // The run ends at the first refresh that reaches the goal, long before its step limit.
  EXPECT_LT(window->TrainingHistory().Count(), 20);
  // The conjunctions, at the tops of the oscillator, learned to count up.
  EXPECT_GT(Model().Events.ItemRef(0).Weight, 0);
  // The Edit Model grid shows the learned weights at once.
  auto* weights = Find<QTableWidget>(window->EditWindow(), "StringGrid1");
  ASSERT_GT(weights->rowCount(), 0);
  ASSERT_EQ(window->EditWindow()->TermEvents()[0], 0);
  EXPECT_EQ(weights->item(0, 2)->text().toStdString(),
            foundation::FormatFixed(Model().Events.ItemRef(0).Weight, 10, 7));

  // A second run by steps goes on from the learned weights.
  const double learned = Model().Events.ItemRef(0).Weight;
  Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(0);
  Find<QSpinBox>(window, "SpinEdit5")->setValue(1000);
  const int32_t before = window->TrainingHistory().Count();
  Click(window, "BitBtnOpt");
  EXPECT_EQ(window->RandomizeCount(), 1);
  EXPECT_NE(Model().Events.ItemRef(0).Weight, 0);
  EXPECT_NEAR(Model().Events.ItemRef(0).Weight, learned, std::abs(learned));
  // Refreshes after steps 50, 500 and 1,000, and at the end.
  EXPECT_EQ(window->TrainingHistory().Count(), before + 4);

  Click(window, "BitBtnRandomize");
  EXPECT_EQ(window->RandomizeCount(), 2);
  for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(Model().Events.ItemRef(e).Weight, 0);
  EXPECT_EQ(window->TrainingHistory().Count(), 0);
}

// With "Inv." the run teaches the barometer that is shown, turned over: its training
// correlation rises as without it, and "Correlation reaches" stops the run at the goal.
TEST_F(BradleyWindowTest, TheOptimisationLearnsTheInvertedBarometerAsItIsShown) {
  Open(ModelFile("i.brd", "Moon@2Inverted@x@t"));
  QTest::qWait(350);
  Click(window, "CheckBoxInverse");
  ASSERT_TRUE(Find<QCheckBox>(window, "CheckBoxInverse")->isChecked());
  Click(window, "SpeedButton12");
  Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(0);
  Find<QSpinBox>(window, "SpinEdit5")->setValue(3000);
  Click(window, "BitBtnOpt");
  ASSERT_GE(window->TrainingCorrelation(), 30);
  // The conjunctions, at the tops of the oscillator, count down in the turned curve.
  EXPECT_LT(Model().Events.ItemRef(0).Weight, 0);
  for (int32_t i = 1; i <= Model().PointCount(); ++i)
    if (Model().Combined.Get(i) != MissingValue) {
      EXPECT_DOUBLE_EQ(Model().Combined.Get(i), -Model().BarometerAt(i)) << i;
      break;
    }

  // From weights 0 again, the correlation rule ends the run once the goal is reached.
  Click(window, "BitBtnRandomize");
  Find<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
  Find<QSpinBox>(window, "SpinEdit6")->setValue(30);
  Click(window, "BitBtnOpt");
  EXPECT_EQ(Find<QGroupBox>(window, "GroupBox4")->title(), "Optimization, Finished");
  EXPECT_GE(window->TrainingCorrelation(), 30);
  EXPECT_LT(window->TrainingHistory().Count(), 20);
}

TEST_F(BradleyWindowTest, TheHarmonicBoxOpensTheModelClipboard) {
  models::TEvList clipboard;
  for (int a : {1, 2}) {
    events::EventRecord e = TransitAspect(1, 0, a, 10);
    clipboard.AddEvent(e, std::nullopt, {1, MissingValue, MissingValue, 2.7});
  }
  foundation::Outcome saved;
  window = bradley::OpenHarmonicBox(clipboard, Inputs(""), QFont(), nullptr, &saved);
  ASSERT_TRUE(saved.ok());
  ASSERT_TRUE(window);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(models::ModelHandOverFile())));
  EXPECT_EQ(window->windowTitle(), "Harmonic Box");
  EXPECT_EQ(window->ModelName(), "Harmonic Box");
  EXPECT_EQ(Model().Events.Count(), 2);
  EXPECT_TRUE(Model().Calculated);
}

TEST_F(BradleyWindowTest, ClosesWhenThePriceDataAreReplaced) {
  Open(ModelFile("r.brd", "Moon@2Closed@x@t"));
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  testing_support::Settle();
  EXPECT_FALSE(window);
}

}  // namespace
