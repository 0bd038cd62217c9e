// The main window's commands that open the windows of the price data, the options and the
// charts: each enabled with its hint once a history is calculated, each opening its window, and
// what each changes after the window closes; the knowledge base the window loads and saves.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "astro/swiss_ephemeris.h"
#include "chartdata/option_arrays.h"
#include "chartdata/windows/chart_data_dialog.h"
#include "chartdata/windows/object_use_dialog.h"
#include "chartdata/windows/options_dialog.h"
#include "foundation/windows/edit_mask.h"
#include "events/event_kinds.h"
#include "events/event_record.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "program_fixture.h"
#include "mainwin/windows/add_indicator_window.h"
#include "mainwin/windows/golden_mean_window.h"
#include "prices/windows/mesa_window.h"
#include "prices/windows/turning_points_window.h"
#include "mainwin/windows/information_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/natal_window.h"
#include "mainwin/windows/statistics_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/time_frame_window.h"
#include "models/windows/black_box_weights_window.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/knowledge_window.h"
#include "models/windows/planet_status_dialog.h"
#include "platform/program_folder.h"
#include "prices/windows/chaos_window.h"
#include "prices/windows/filtered_wave_window.h"
#include "platform/window_messages.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;
using testing_support::MessageProbe;

namespace {

// The program with a daily history of 300 bars opened and its positions calculated.
struct CalculatedWindow {
  program_test::ProgramRun run;
  mainwin::TForm1* form = &run.Form();
  app::ProgramState& state = run.State();

  CalculatedWindow() {
    run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/c.csv", 300));
    run.Calculate();
    form->Timer1Timer();
  }
  // Runs the command as its menu entry or button does.
  void Run(const char* Name) {
    if (QAction* entry = form->findChild<QAction*>(Name)) {
      ASSERT_TRUE(entry->isEnabled()) << Name;
      entry->trigger();
    } else {
      Click(form, Name);
    }
  }
  template <class Window>
  int Open() {
    testing_support::Settle();
    return static_cast<int>(form->findChildren<Window*>().size());
  }
  template <class Window>
  Window* Registered(const char* Class) {
    return qobject_cast<Window*>(run.Block().Registry().Windows.Existing(Class));
  }
};

TEST(MainWindowCommands, TheWindowCommandsAreEnabledWithTheirHints) {
  CalculatedWindow w;
  struct Case {
    const char* name;
    const char* hint;
  };
  for (const Case& c : {Case{"SpeedButtonStat", "Stat Info"},
                        Case{"SpeedButton17", "Price Data Information"},
                        Case{"SpeedButton12", "TMin / TMax"},
                        Case{"SpeedButton34", "Natal Wheel"},
                        Case{"SpeedButton4", "First Trade Date"},
                        Case{"BitBtn4", "Options"},
                        Case{"SpeedButton20", "Chaos Theory"},
                        Case{"SpeedButton21", "Turning Points Analyzer"}}) {
    auto* b = Find<QToolButton>(w.form, c.name);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_TRUE(b->isEnabled()) << c.name;
    EXPECT_EQ(b->toolTip().toStdString(), c.hint) << c.name;
  }
  for (const char* entry : {"PriceDataInformation1", "GoldenMeanAnalyzer1", "MinTmax1",
                            "QuarvelOptions1", "FirstTradeData1", "CorrectDynamicWeights1",
                            "ChaosTheory1", "MesaProjection1", "ZigzagAnalyzer1"})
    EXPECT_TRUE(w.form->findChild<QAction*>(entry)->isEnabled()) << entry;
  // The object-use button sits in the box that asks for "Calculate".
  Click(w.form, "SpeedButton37");
  w.form->Timer1Timer();
  EXPECT_TRUE(Find<QWidget>(w.form, "BitBtn8")->isEnabled());
}

TEST(MainWindowCommands, TheModelessWindowsOpenOverTheMainWindow) {
  CalculatedWindow w;
  w.Run("SpeedButton17");
  EXPECT_EQ(w.Open<mainwin::TSS_S18>(), 1);
  w.Run("PriceDataInformation1");
  EXPECT_EQ(w.Open<mainwin::TSS_S18>(), 2);
  w.Run("GoldenMeanAnalyzer1");
  ASSERT_EQ(w.Open<mainwin::TSS_Dorwin>(), 1);
  EXPECT_TRUE(w.form->findChild<mainwin::TSS_Dorwin*>()->isVisible());
  // The MESA projection opens with its serve panel on the "Solutions" page.
  w.Run("MesaProjection1");
  ASSERT_EQ(w.Open<prices::TMM_Mesa>(), 1);
  EXPECT_TRUE(w.form->findChild<prices::TMM_Mesa*>()->isVisible());
  // Each turning-points command opens another analyzer, its panel's strip button hidden.
  w.Run("ZigzagAnalyzer1");
  w.Run("SpeedButton21");
  ASSERT_EQ(w.Open<prices::TWW_Zigzag>(), 2);
  for (auto* a : w.form->findChildren<prices::TWW_Zigzag*>()) {
    EXPECT_TRUE(a->isVisible());
    ASSERT_NE(a->ServePanel(), nullptr);
    EXPECT_FALSE(a->IsServeButtonDown());
    EXPECT_FALSE(a->ServePanel()->FirstButton()->icon().isNull());
  }
}

// The MESA window's panel buttons show the main window's pictures and its index frame opens the
// filtered wave; its future moments skip the weekends of the trading calendar while
// Exclude_Weekends_In_NN is set.
TEST(MainWindowCommands, MesaProjectionsTakeThePanelPicturesAndTheTradingCalendar) {
  CalculatedWindow w;
  const prices::TTime_Set& series = w.form->Model().Prices();
  const auto future = [&series](const prices::TMM_Mesa& m) {
    std::vector<double> t(m.TimeTable().begin() + series.Count(), m.TimeTable().end());
    return t;
  };
  w.Run("MesaProjection1");
  ASSERT_EQ(w.Open<prices::TMM_Mesa>(), 1);
  auto* filtered = w.form->findChild<prices::TMM_Mesa*>();
  EXPECT_FALSE(filtered->ServePanel()->FirstButton()->icon().isNull());
  EXPECT_FALSE(filtered->ServePanel()->SecondButton()->icon().isNull());
  EXPECT_TRUE(Find<QToolButton>(filtered, "SpeedButton1")->isEnabled());
  const std::vector<double> trading = future(*filtered);
  ASSERT_FALSE(trading.empty());
  for (double t : trading) EXPECT_FALSE(series.IsNonTradingMoment(t)) << t;

  w.state.models.trader.Exclude_Weekends_In_NN = false;
  w.Run("MesaProjection1");
  ASSERT_EQ(w.Open<prices::TMM_Mesa>(), 2);
  const QList<prices::TMM_Mesa*> both = w.form->findChildren<prices::TMM_Mesa*>();
  const std::vector<double> every = future(*(both[0] == filtered ? both[1] : both[0]));
  EXPECT_GT(every.size(), trading.size());
  EXPECT_TRUE(std::any_of(every.begin(), every.end(),
                          [&series](double t) { return series.IsNonTradingMoment(t); }));
}

// A refit (here a new order) draws the main chart anew, whose cached picture would otherwise
// keep the projection of the old fit.
TEST(MainWindowCommands, AMesaRefitRedrawsTheMainChart) {
  CalculatedWindow w;
  w.Run("MesaProjection1");
  ASSERT_EQ(w.Open<prices::TMM_Mesa>(), 1);
  auto* mesa = w.form->findChild<prices::TMM_Mesa*>();
  testing_support::Settle();
  const QImage before = w.form->PaintBoxM()->grab().toImage();
  Find<QSpinBox>(mesa, "SpinEdit1")->setValue(60);
  testing_support::Settle();
  EXPECT_NE(w.form->PaintBoxM()->grab().toImage(), before);
}

TEST(MainWindowCommands, StatInfoShowsTheStatisticsModally) {
  CalculatedWindow w;
  bool shown = false;
  AnswerModal<mainwin::TWWQV_Stat>([&](mainwin::TWWQV_Stat& d) {
    shown = true;
    d.reject();
  });
  w.Run("SpeedButtonStat");
  EXPECT_TRUE(shown);
}

TEST(MainWindowCommands, TheTimeFrameWindowIsMadeAtStartAndItsCloseReplacesThePriceData) {
  CalculatedWindow w;
  auto* frame = w.Registered<mainwin::TSS_IntervalN>("TSS_IntervalN");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(w.form->Model().Calculated());
  MessageProbe replaced(foundation::MsgPriceDataReplaced);
  bool shown = false;
  AnswerModal<mainwin::TSS_IntervalN>([&](mainwin::TSS_IntervalN& d) {
    shown = &d == frame;
    d.reject();
  });
  w.Run("MinTmax1");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(w.form->Model().Calculated());
  EXPECT_GE(replaced.wparams.size(), 2u);
  for (int p : replaced.wparams) EXPECT_EQ(p, 1);
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, w.form->Model().GridCount()}));
}

TEST(MainWindowCommands, OptionsBroadcastByWhetherTheCalculationChanged) {
  struct Case {
    std::optional<bool> answer;
    bool replaced;     // MsgPriceDataReplaced 1 and the model no longer calculated
    bool chartChanged; // MsgChartChanged 0
  };
  // Cancel puts back the settings the window previewed, with a repaint.
  for (const Case& c : {Case{std::nullopt, false, true}, Case{false, false, true},
                        Case{true, true, false}}) {
    CalculatedWindow w;
    // Cancel; OK as it opened; OK with the mean node, a calculation option.
    AnswerModal<chartdata::TSS_KQOptions>([&](chartdata::TSS_KQOptions& d) {
      EXPECT_EQ(d.parentWidget(), w.form);
      if (!c.answer) return Click(&d, "BitBtn2");
      if (*c.answer) Find<QComboBox>(&d, "ComboBox2")->setCurrentIndex(1);
      Click(&d, "BitBtn1");
    });
    MessageProbe replaced(foundation::MsgPriceDataReplaced);
    MessageProbe changed(foundation::MsgChartChanged);
    w.Run("BitBtn4");
    EXPECT_EQ(!replaced.wparams.empty(), c.replaced);
    EXPECT_EQ(w.form->Model().Calculated(), !c.replaced);
    EXPECT_EQ(changed.wparams == std::vector<int>{0}, c.chartChanged);
  }
}

TEST(MainWindowCommands, TheObjectUseWindowStoresItsSwitchesAndAsksForANewCalculation) {
  CalculatedWindow w;
  MessageProbe replaced(foundation::MsgPriceDataReplaced);
  AnswerModal<chartdata::TUUQV_UseObj>([](chartdata::TUUQV_UseObj& d) {
    Find<QCheckBox>(&d, "CheckBox1")->setChecked(true);
    d.accept();
  });
  Click(w.form, "SpeedButton37");
  w.form->Timer1Timer();
  Click(w.form, "BitBtn8");
  EXPECT_TRUE(w.state.chartdata.object_use.UseAsteroids);
  EXPECT_FALSE(w.state.chartdata.object_use.UseEclipsePoints);
  EXPECT_EQ(replaced.wparams, std::vector<int>{1});
  // The next calculation takes the asteroids.
  Click(w.form, "BitBtn1");
  EXPECT_TRUE(w.state.models.grid->ObjectSet().Contains(foundation::SlotChiron));
}

TEST(MainWindowCommands, FirstTradeDateEditsChartOneAndTheNatalWheelShowsIt) {
  CalculatedWindow w;
  // Chart 1 showing the Sun to Pluto.
  auto& flags = w.state.astro.charts[foundation::ChartNatal].ObjectFlags;
  for (int slot = foundation::SlotSun; slot <= foundation::SlotPluto; ++slot)
    flags[static_cast<size_t>(slot)] = foundation::ObjectPrimary;
  Click(w.form, "BitBtn1");
  w.Run("SpeedButton34");
  auto* natal = w.Registered<mainwin::TSS_Natal>("TSS_Natal");
  ASSERT_NE(natal, nullptr);
  EXPECT_TRUE(natal->isVisible());
  EXPECT_GT(Find<QListWidget>(natal, "ListBox1")->count(), 9);
  EXPECT_FALSE(natal->grab().isNull());

  // Cancel changes nothing.
  QString caption;
  AnswerModal<chartdata::TDATA_DLG>([&](chartdata::TDATA_DLG& d) {
    caption = d.windowTitle();
    Click(&d, "BitBtnCancel");
  });
  w.Run("FirstTradeData1");
  EXPECT_EQ(caption, "Natal");
  EXPECT_TRUE(w.form->Model().Calculated());

  // A new first trade date: chart 1 with its aspects anew, the model to calculate again and the
  // wheel refreshed.
  foundation::ChartRecord& chart1 = w.state.astro.charts[foundation::ChartNatal];
  AnswerModal<chartdata::TDATA_DLG>([](chartdata::TDATA_DLG& d) {
    Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(1987);
    Find<foundation::TLongEditMask>(&d, "LongEditMask2")->SetValue(10);
    Find<foundation::TLongEditMask>(&d, "LongEditMask3")->SetValue(19);
    Find<QLineEdit>(&d, "Edit1")->setText("Crash");
    Click(&d, "BitBtnOk");
  });
  const double sunBefore = chart1.GeoLon[0];
  Find<QListWidget>(natal, "ListBox1")->clear();
  w.Run("SpeedButton4");
  EXPECT_FALSE(w.form->Model().Calculated());
  EXPECT_NE(chart1.GeoLon[0], sunBefore);
  EXPECT_EQ(chart1.Year, 1987);
  EXPECT_EQ(chart1.Name, "Crash");
  // The chart database's copy of chart 1 follows.
  EXPECT_EQ(w.state.chartdata.current_charts_db.Record(0).Name, "Crash");
  EXPECT_GT(Find<QListWidget>(natal, "ListBox1")->count(), 9);
}

}  // namespace

TEST(MainWindowCommands, CorrectDynamicWeightsEditsTheProgramsWeightsInOneWindow) {
  CalculatedWindow w;
  w.state.models.black_box.AspectsInUse.Include(1);
  MessageProbe changed(foundation::MsgDynamicWeightsChanged);
  w.Run("CorrectDynamicWeights1");
  auto* editor = w.Registered<models::TSS_S1>("TSS_S1");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->CurrentAspect(), 1);
  // One row and column per object of the grid, the Sun and the Moon first.
  auto* grid = Find<QTableWidget>(editor, "StringGrid1");
  ASSERT_GT(grid->rowCount(), 2);
  Find<QLineEdit>(editor, "LongEditMask1")->setText("7");
  Click(editor, "BitBtn1");
  EXPECT_EQ(w.state.models.black_box.Weight(models::Direction0To180, 1, foundation::SlotSun,
                                       foundation::SlotMoon), int8_t{7});
  EXPECT_FALSE(changed.wparams.empty());
  // The command again raises the same editor.
  w.Run("CorrectDynamicWeights1");
  EXPECT_EQ(w.Registered<models::TSS_S1>("TSS_S1"), editor);
  EXPECT_EQ(w.Open<models::TSS_S1>(), 1);
}

TEST(MainWindowCommands, TheEventsViewTellsWhyAnEventOfAKindNeverHolds) {
  struct Case {
    int kind;
    bool told;
  };
  for (const Case& c : {Case{events::KindAspects, false}, Case{events::KindAsteroidAspect, true}}) {
    CalculatedWindow w;
    // As where the system has no ephemeris library.
    w.state.astro.swiss = astro::SwissFunctionTableRecord{};
    w.form->statusBar()->clearMessage();
    ASSERT_TRUE(w.state.events.events_model.AddEvent(
        events::DefaultEventRecord(c.kind, w.state.foundation.glyphs), true));
    w.state.events.model_formula = "L1";
    Click(w.form, "BitBtn7");
    const std::string_view why = events::KindStatusText(events::KindAsteroidAspect, false);
    EXPECT_EQ(w.form->statusBar()->currentMessage().toStdString() == why, c.told) << c.kind;
  }
}

// On daily bars the Moon moves more than twice the search orb (5 degrees) against the Sun: their
// conjunction within 4 degrees never holds in orb, and Calculate names it in the status line
// (beside the reason of a kind that never holds here, when the model has one).
TEST(MainWindowCommands, TheEventsViewNamesAnAspectThatNeverHoldsInOrb) {
  auto sunMoon = [](const foundation::GlyphSettings& Glyphs, double Orb) {
    events::EventRecord e = events::DefaultEventRecord(events::KindAspects, Glyphs);
    e._CM = 0;
    e.Aspects.A0 = e.Aspects.A3 = events::ChartTransit;
    e.Aspects.A1 = foundation::ObjectSet{foundation::SlotSun};
    e.Aspects.A4 = foundation::ObjectSet{foundation::SlotMoon};
    e.Aspects.A2 = foundation::ObjectSet{1};
    e.Aspects.A6 = Orb;
    e.Aspects.A9 = 1;
    e.Aspects.A55 = false;
    return e;
  };
  const std::string never =
      "L2 never holds in orb on this grid: its pair moves more than twice the search orb from "
      "bar to bar. Find the culmination of the aspect instead, or use a finer grid.";
  struct Case {
    double orb;
    bool asteroids;
    std::string status;
  };
  const std::string asteroid(events::KindStatusText(events::KindAsteroidAspect, false));
  for (const Case& c : {Case{4, false, never}, Case{8, false, ""},
                        Case{4, true, asteroid + "  " + never}}) {
    SCOPED_TRACE(c.orb);
    CalculatedWindow w;
    // As where the system has no ephemeris library.
    w.state.astro.swiss = astro::SwissFunctionTableRecord{};
    w.form->statusBar()->clearMessage();
    events::EventRecord first = c.asteroids
                                    ? events::DefaultEventRecord(events::KindAsteroidAspect,
                                                                 w.state.foundation.glyphs)
                                    : sunMoon(w.state.foundation.glyphs, 10);
    ASSERT_TRUE(w.state.events.events_model.AddEvent(first, true));
    ASSERT_TRUE(
        w.state.events.events_model.AddEvent(sunMoon(w.state.foundation.glyphs, c.orb), true));
    w.state.events.model_formula = "L1+L2";
    Click(w.form, "BitBtn7");
    EXPECT_EQ(w.form->statusBar()->currentMessage().toStdString(), c.status);
  }
}

TEST(MainWindowCommands, TheKnowledgeBaseIsReloadedAtTheFirstShowAndSavedOnRequestAtClose) {
  for (const platform::PromptAnswer answer : {platform::PromptAnswer::Yes,
                                              platform::PromptAnswer::No}) {
    app::ProgramBlock block;
    mainwin::TForm1& form = block.Start();
    models::TKnowledgeDB& knowledge = block.State().models.knowledge;
    const foundation::GlyphSettings& glyphs = block.State().foundation.glyphs;
    const std::filesystem::path file = knowledge.FileName();
    std::filesystem::remove(file);
    // What the base held before the first show is replaced by its file.
    knowledge.Add(models::TKnowledge::CreateWith(
        events::DefaultEventRecord(events::KindAspects, glyphs), "stale", 0));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(knowledge.Count(), 0);
    EXPECT_FALSE(knowledge.Modified());

    knowledge.Add(models::TKnowledge::CreateWith(
        events::DefaultEventRecord(events::KindAspects, glyphs), "new moon", 1));
    const std::string question = mainwin::KnowledgeChangedQuestion(knowledge.FileName());
    {
      testing_support::ScriptedPrompts prompts;
      prompts.Answer(platform::PromptAnswer::Yes).Answer(answer);
      EXPECT_TRUE(form.close());
      const std::vector<std::string> asked = prompts.Messages();
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(asked[1], question);
    }
    // Saved under the base's own name, the one the next start reads.
    const std::string written = knowledge.FileName();
    models::TKnowledgeDB saved;
    ASSERT_TRUE(saved.ReloadFrom(written));
    EXPECT_EQ(saved.Count(), answer == platform::PromptAnswer::Yes ? 1 : 0);
    block.ShutDown();
    std::filesystem::remove(file);
    std::filesystem::remove(written);
  }
}

TEST(MainWindowCommands, TheKnowledgeWindowEditsAnItemInTheProgramsEventsEditor) {
  CalculatedWindow w;
  w.state.models.knowledge.Add(models::TKnowledge::CreateWith(
      events::DefaultEventRecord(events::KindAspects, w.state.foundation.glyphs), "new moon", 0));
  w.state.models.knowledge.SetModified(false);
  w.Run("Knowledge1");
  auto* window = w.form->findChild<models::TWW_Knowl*>("WW_Knowl");
  ASSERT_TRUE(window);
  Find<QTabWidget>(window, "PageControl1")->setCurrentIndex(1);
  Find<QListWidget>(window, "ListBox1")->setCurrentRow(0);
  AnswerModal<models::TWW_EdEv>([](models::TWW_EdEv& d) {
    EXPECT_EQ(Find<QLineEdit>(&d, "Edit2")->text(), "new moon");
    d.SetPage(events::KindOrbit);
    Find<QLineEdit>(&d, "Edit2")->setText("full moon");
    Click(&d, "BitBtn6");
  });
  window->findChild<QAction*>("EditItem1")->trigger();
  const models::TKnowledge& item = w.state.models.knowledge.Item(0);
  EXPECT_EQ(item.FirstEvent()->_T, events::KindOrbit);
  EXPECT_EQ(item.Info, "full moon");
  EXPECT_TRUE(w.state.models.knowledge.Modified());
  w.state.models.knowledge.SetModified(false);
}

TEST(MainWindowCommands, ChaosTheoryAnalysesTheHistoryWithTheModelsTimeAxis) {
  CalculatedWindow w;
  w.Run("SpeedButton20");
  w.Run("ChaosTheory1");
  ASSERT_EQ(w.Open<prices::TWW_QVMemoryStatus>(), 2);
  auto* chaos = w.form->findChild<prices::TWW_QVMemoryStatus*>();
  EXPECT_TRUE(chaos->isVisible());
  EXPECT_GT(chaos->Diagram().Points.ValidPairCount(), 2);
  // Its index frames open the filtered wave.
  const QList<QToolButton*> waves = chaos->findChildren<QToolButton*>("SpeedButton1");
  EXPECT_EQ(waves.size(), 3);
  for (QToolButton* b : waves) EXPECT_TRUE(b->isEnabled());
  // The time strip is the model's time axis over the history.
  QImage strip(400, 40, QImage::Format_RGB32);
  {
    QPainter p(&strip);
    chaos->PaintTimeStrip(p, strip.width(), strip.height());
  }
  int inked = 0;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) inked += (strip.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(inked, 20);
}

// Answers the modal dialog of class Dialog that comes up next, passing over the one still
// closing meanwhile.
template <class Dialog>
void AnswerNextModal(std::function<void(Dialog&)> Act, int Tries = 200) {
  QTimer::singleShot(10, [Act, Tries] {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) return Act(*d);
    if (Tries > 0) return AnswerNextModal<Dialog>(Act, Tries - 1);
    ADD_FAILURE() << "the dialog did not come";
  });
}

TEST(MainWindowCommands, TheTurningPointIndicatorTakesTheFilteredWavesSettings) {
  CalculatedWindow w;
  AnswerModal<mainwin::TSS_AddIndex>([](mainwin::TSS_AddIndex& add) {
    Find<QListWidget>(&add, "ListBox1")->setCurrentRow(4);  // "Filtered Wave (Zigzag)"
    AnswerNextModal<prices::TII_I3>([](prices::TII_I3& wave) {
      EXPECT_DOUBLE_EQ(wave.CriticalChange(), 5);
      Find<QScrollBar>(&wave, "ScrollBar1")->setValue(40);  // 1 % in "0% - 10%"
      Find<QComboBox>(&wave, "ComboBox4")->setCurrentIndex(1);
      Click(&wave, "BitBtn2");  // the indicator takes the settings even so
    });
    Click(&add, "BitBtn1");
  });
  w.Run("SpeedButton25");
  testing_support::Settle();
  EXPECT_DOUBLE_EQ(w.state.prices.zigzag_definition.ZzCriticalChange, 1);
  const prices::TTime_Set& series = w.form->Model().Prices();
  int found = 0;
  for (int c = 7; c < prices::NumValueColumns; ++c) {
    const prices::PriceColumnEntry& e = series.PriceColumnTable[static_cast<size_t>(c)];
    if (e.ColumnName.empty() || e.ColumnDefinition.Kind != prices::IndexKindTurningPoints) continue;
    ++found;
    EXPECT_DOUBLE_EQ(e.ColumnDefinition.ZzCriticalChange, 1);
    EXPECT_EQ(e.ColumnDefinition.ZzSubKind, 1);
    EXPECT_EQ(e.ColumnScaleGroup, 0);
  }
  EXPECT_EQ(found, 1);

  // The main window's message opens it on the program's definition, which OK replaces.
  AnswerModal<prices::TII_I3>([](prices::TII_I3& wave) {
    EXPECT_DOUBLE_EQ(wave.CriticalChange(), 1);
    Find<QComboBox>(&wave, "ComboBox4")->setCurrentIndex(2);
    Click(&wave, "BitBtn1");
  });
  w.form->OnMessage(foundation::MsgZigzagDialog, 100, 0);
  EXPECT_EQ(w.state.prices.zigzag_definition.ZzSubKind, 2);
  EXPECT_EQ(w.state.prices.zigzag_definition.Kind, prices::IndexKindTurningPoints);
}

TEST(MainWindowCommands, UsedTurningPointsAnalyzersTakeStripsAtTheRightOfThePriceArea) {
  CalculatedWindow w;
  const auto paintedRight = [&] {
    w.form->PaintBoxM()->repaint();
    QApplication::processEvents();
    return w.form->LastPaint().PriceArea.Right;
  };
  w.Run("ZigzagAnalyzer1");
  w.Run("ZigzagAnalyzer1");
  const auto analyzers = w.form->findChildren<prices::TWW_Zigzag*>();
  ASSERT_EQ(analyzers.size(), 2u);
  const QWidget* box = w.form->PaintBoxM();
  const foundation::ScreenRect chart =
      foundation::PercentRect({0, 0, box->width(), box->height()}, 10, 1, 100, 100);
  int strips = 0;
  for (prices::TWW_Zigzag* a : analyzers) {
    ASSERT_TRUE(a->IsUsed());
    strips += a->ProfileWidth(chart);
  }
  ASSERT_GT(strips, 2 * mainwin::FreeRightStrip);
  const int used = paintedRight();
  // Without their profiles, or unused, they leave the narrow free strip only.
  for (prices::TWW_Zigzag* a : analyzers) Find<QCheckBox>(a, "CheckBox2")->setChecked(false);
  const int free = paintedRight();
  EXPECT_NEAR(free - used, strips - mainwin::FreeRightStrip, 1);
  for (prices::TWW_Zigzag* a : analyzers) {
    Find<QCheckBox>(a, "CheckBox2")->setChecked(true);
    a->ServePanel()->UseCheckBox()->setChecked(false);
  }
  EXPECT_EQ(paintedRight(), free);
}

// Choosing the "VazidAdezod" page and back leaves the window as wide as it was, also at its
// narrowest; on that page an open MESA projection draws over the rows of the events view, above
// its time axis (at most the lowest 100 pixels of the chart).
TEST(MainWindowCommands, TheEventsPageKeepsTheWindowWidthAndDrawsProjectionsOverItsRows) {
  CalculatedWindow w;
  w.Run("MesaProjection1");
  ASSERT_EQ(w.Open<prices::TMM_Mesa>(), 1);
  auto* mesa = w.form->findChild<prices::TMM_Mesa*>();
  auto* use = mesa->ServePanel()->findChild<QCheckBox*>();
  ASSERT_NE(use, nullptr);
  auto* pages = Find<QListWidget>(w.form, "ListView1");
  // The narrowest first, before the page was ever shown.
  for (const bool narrowest : {true, false}) {
    w.form->resize(narrowest ? w.form->minimumSizeHint().width() : 1100, 760);
    testing_support::Settle();
    const int width = w.form->width();
    for (const int page : {1, 0}) {
      pages->setCurrentRow(page);
      testing_support::Settle();
      w.form->PaintBoxM()->grab();
      testing_support::Settle();
      EXPECT_EQ(w.form->width(), width) << narrowest << " page " << page;
    }
  }
  pages->setCurrentRow(1);
  testing_support::Settle();
  const QImage drawn = w.form->PaintBoxM()->grab().toImage();
  use->click();
  testing_support::Settle();
  const QImage bare = w.form->PaintBoxM()->grab().toImage();
  ASSERT_EQ(drawn.size(), bare.size());
  int top = drawn.height(), bottom = -1;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != bare.pixel(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, 0) << "no projection drawn";
  EXPECT_LT(bottom, drawn.height() - 100);
  EXPECT_LT(top, drawn.height() / 2);
}
