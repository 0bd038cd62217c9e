// The analyzer's harmonics and activity tools on a user's road: a downloaded history opened and
// calculated, "Спектрум" pressed, its cycles extracted, then "Harmonics Box", "Ковариация",
// "Harmonic Box" of the cycle box, "Create Cycles Wave", the main window's own "Harmonic Box", and
// the activity diagram of a chosen cycle with a W cycle picked from its spectrum, and the
// astronomical cycles of that activity ("Revealing Astro Cycles", "W").

#include <QApplication>
#include <QListWidget>
#include <gtest/gtest.h>

#include "bradley/windows/bradley_window.h"
#include "events/event_record.h"
#include "mainwin/windows/main_form.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "program_fixture.h"
#include "spectrum/cycle_activity.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/spectrum_paint_box.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/autocorrelation_window.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum/windows/harmonics_box_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;

// The visible "Harmonic Box" projection, or null.
bradley::TBradley_New_QV* HarmonicBoxProjection() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<bradley::TBradley_New_QV*>(w);
        b && b->isVisible() && b->windowTitle() == "Harmonic Box")
      return b;
  return nullptr;
}

struct AnalyzerRoad {
  explicit AnalyzerRoad(int Bars = 520) {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/h.csv", Bars));
    run.Calculate();
    program_test::Press(&run.Form(), "Спектрум");
    analyzer = program_test::TopWindow<spectrum::TSS_S29N1>();
  }
  void Extract() {
    program_test::Press(analyzer, "Извлечь");
    program_test::Wait(400);  // the tools enable at the window's tick
  }
  // "См. график активности" ticked on the options page, the cycles extracted, and the
  // extracted line Row chosen: its activity diagram.
  void ShowActivityOf(int Row) {
    program_test::ChooseTab(analyzer, "Опции");
    program_test::Tick(analyzer, "См. график активности");
    program_test::ChooseTab(analyzer, "Циклы");
    Extract();
    auto* list = qobject_cast<QListWidget*>(analyzer->OwnControl("ListBox1"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), Row);
    program_test::ChooseItem(list, program_test::Plain(list->item(Row < 0 ? list->count() / 2 : Row)->text()));
  }
  ProgramRun run;
  spectrum::TSS_S29N1* analyzer = nullptr;
};

TEST(SpectrumHarmonicsRoad, HarmonicsBoxShowsEachExtractedCycleAndTheirSum) {
  AnalyzerRoad road;
  ASSERT_NE(road.analyzer, nullptr);
  EXPECT_FALSE(program_test::CanPress(road.analyzer, "Harmonics Box"));  // nothing extracted yet
  road.Extract();
  const size_t cycles = road.analyzer->ExtractedCycles().size();
  ASSERT_GT(cycles, 1u);
  program_test::Press(road.analyzer, "Harmonics Box");
  auto* box = program_test::TopWindow<spectrum::TSS_S29NN_Gr>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), "Harmonics Box");
  const int n = road.run.State().models.grid->DynBarCount();
  EXPECT_EQ(box->BarCount(), n);
  EXPECT_EQ(box->FirstBar, 0);
  EXPECT_EQ(box->LastBar, n - 1);
  ASSERT_EQ(box->Harmonics().size(), cycles);
  // The user switches the first harmonic off: the sum is the others'.
  auto* list = testing_support::Find<QListWidget>(box, "CheckListBox1");
  ASSERT_EQ(list->count(), static_cast<int>(cycles));
  EXPECT_NE(program_test::Plain(list->item(0)->text()).find("  Ampl="), std::string::npos);
  const std::string first = program_test::Plain(list->item(0)->text());
  program_test::ChooseItem(list, first);
  program_test::Key(Qt::Key_Space);
  ASSERT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  const int bar = n / 2;
  double others = 0;
  for (size_t i = 1; i < cycles; ++i) others += box->Harmonics()[i].Get(bar);
  EXPECT_NEAR(box->HarmonicSum.Get(bar), others, 1e-9);
  // Zooming narrows the shown range; the full-range button brings it back.
  program_test::Press(box, "Narrower");
  EXPECT_GT(box->FirstBar, 0);
  program_test::Press(box, "Full Range");
  EXPECT_EQ(box->FirstBar, 0);
  EXPECT_EQ(box->LastBar, n - 1);
  box->close();
}

TEST(SpectrumHarmonicsRoad, CovariationShowsTheAutocovarianceOfTheTarget) {
  AnalyzerRoad road;
  ASSERT_NE(road.analyzer, nullptr);
  program_test::Wait(400);
  program_test::Press(road.analyzer, "Ковариация");
  auto* w = program_test::TopWindow<spectrum::TSS29N_AutoCorr>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Autocorrelation");
  const foundation::TCorvaDoubleList& lags = road.analyzer->Analysis().TargetSpectrum.AutoCovariances;
  ASSERT_GT(lags.Count(), 0);
  EXPECT_EQ(w->Values.Count(), lags.Count());
  EXPECT_EQ(w->Values.Get(0), lags.Get(0));
  EXPECT_DOUBLE_EQ(w->AxisMax, lags.Count() * road.run.State().models.grid->Prices().Tick);
  w->close();
}

TEST(SpectrumHarmonicsRoad, HarmonicBoxOfTheCycleBoxOpensTheProjection) {
  AnalyzerRoad road;
  ASSERT_NE(road.analyzer, nullptr);
  EXPECT_FALSE(program_test::CanPress(road.analyzer, "Harmonic Box"));  // an empty cycle box
  road.Extract();
  program_test::Press(road.analyzer, "Доб. все циклы");
  program_test::Wait(400);
  const int events = road.analyzer->Groups().CycleBoxEvents.Count();
  ASSERT_GT(events, 0);
  program_test::Press(road.analyzer, "Harmonic Box");
  testing_support::Settle();
  bradley::TBradley_New_QV* projection = HarmonicBoxProjection();
  ASSERT_NE(projection, nullptr);
  EXPECT_EQ(projection->Model()->Events.Count(), events);
  // The events carry the fitted weights.
  int weighted = 0;
  for (const models::ModelEventItem& item : road.analyzer->Groups().CycleBoxEvents.Items())
    weighted += item.Weight != 1 && !foundation::IsMissing(item.Weight);
  EXPECT_GT(weighted, 0);
  projection->close();
}

TEST(SpectrumHarmonicsRoad, TheMainWindowsHarmonicBoxFitsTheAnalyzersCycles) {
  ProgramRun run;
  run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/h.csv", 520));
  EXPECT_FALSE(program_test::CanPress(&run.Form(), "Harmonic Box"));
  run.Calculate();
  // The style of the spectrum model is asked first; OK takes it as it is.
  program_test::WhenModal("Quarvels Style", [](QWidget& style) { program_test::Press(&style, "OK"); });
  program_test::Press(&run.Form(), "Harmonic Box");
  testing_support::Settle();
  bradley::TBradley_New_QV* projection = HarmonicBoxProjection();
  ASSERT_NE(projection, nullptr);
  EXPECT_GT(projection->Model()->Events.Count(), 0);
  EXPECT_EQ(spectrum::OpenSpectrumAnalyzer(), nullptr);  // the analyzer did its work and closed
  projection->close();
}

TEST(SpectrumHarmonicsRoad, CreateCyclesWaveGivesOneWavePerChosenCycle) {
  AnalyzerRoad road;
  ASSERT_NE(road.analyzer, nullptr);
  road.Extract();
  auto* list = qobject_cast<QListWidget*>(road.analyzer->OwnControl("ListBox1"));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(program_test::CanPress(road.analyzer, "Create Cycles Wave"));  // nothing chosen
  program_test::ChooseItem(list, program_test::Plain(list->item(0)->text()));
  program_test::Wait(400);
  program_test::Press(road.analyzer, "Create Cycles Wave");
  const models::TEvList& clipboard = road.run.State().models.model_clipboard;
  ASSERT_EQ(clipboard.Count(), 1);
  const models::ModelEventItem& wave = clipboard.ItemRef(0);
  EXPECT_EQ(wave.Event._T, events::KindWave);
  EXPECT_EQ(wave.Event.VVal1, 1);
  EXPECT_NEAR(wave.Event.Wave.UWAVE.Period, spectrum::EntryPeriod(road.analyzer->ExtractedCycles()[0]), 1e-6);
  ASSERT_TRUE(wave.Comment.has_value());
}

TEST(SpectrumHarmonicsRoad, TheActivityOfAChosenCycleGivesAWCycleForTheBox) {
  AnalyzerRoad road;
  spectrum::TSS_S29N1* analyzer = road.analyzer;
  ASSERT_NE(analyzer, nullptr);
  road.ShowActivityOf(-1);
  EXPECT_TRUE(program_test::ShowsText(analyzer, "Cycles Activity Diagram"));
  spectrum::CycleActivityPanel* panel = analyzer->Activity();
  ASSERT_FALSE(foundation::IsMissing(panel->ActivityPeriod()));
  program_test::Press(analyzer, "Claclucale Spectrum for Activity Diagram");
  const foundation::TCorvaDoubleList& spectrum = panel->ActivitySpectrumValues();
  ASSERT_EQ(spectrum.Count(), spectrum::ActivityPeriodCount);
  // The user clicks on the highest peak of the spectrum's picture.
  int peak = -1;
  for (int i = 3; i < spectrum.Count() - 4; ++i)
    if (spectrum::IsPeak(spectrum, i) && (peak < 0 || spectrum.Get(i) > spectrum.Get(peak))) peak = i;
  ASSERT_GE(peak, 0);
  auto* box = testing_support::Find<spectrum::SpectrumPaintBox>(analyzer, "PaintBox4A");
  const foundation::ScreenRect plot = spectrum::CycleActivityPanel::SpectrumPlot(box->width(), box->height());
  const int x = plot.Left + (plot.Right - plot.Left) * peak / (spectrum::ActivityPeriodCount - 1);
  program_test::ClickOn(box, QPoint(x, (plot.Top + plot.Bottom) / 2));
  ASSERT_EQ(analyzer->WCyclePeriods().size(), 1u);
  auto* wList = qobject_cast<QListWidget*>(analyzer->OwnControl("ListBox3"));
  ASSERT_NE(wList, nullptr);
  EXPECT_EQ(wList->count(), 1);
  auto* fixed = qobject_cast<QListWidget*>(analyzer->OwnControl("ListBox2"));
  ASSERT_NE(fixed, nullptr);
  bool named = false;
  for (int i = 0; i < fixed->count(); ++i) named |= fixed->item(i)->text().startsWith("W Cycle");
  EXPECT_TRUE(named);
  // "Clear" empties the W cycles again.
  program_test::Press(analyzer, "Clear");
  EXPECT_TRUE(analyzer->WCyclePeriods().empty());
}

// The search opens over the analyzer; "Calculate" lists the terms, "Delete All" may drop them,
// and "OK" hands what is left to the analyzer.
TEST(SpectrumHarmonicsRoad, RevealingAstroCyclesSearchesTheActivityOfTheChosenCycle) {
  for (const bool deleteAll : {false, true}) {
    AnalyzerRoad road(3000);  // years enough to fit and verify the planets' cycles
    spectrum::TSS_S29N1* analyzer = road.analyzer;
    ASSERT_NE(analyzer, nullptr);
    road.ShowActivityOf(0);
    program_test::Press(analyzer, "Claclucale Spectrum for Activity Diagram");
    program_test::Wait(400);
    int found = -1, listed = -1;
    program_test::WhenModal("Revealing Astronomical Cycles", [&](QWidget& w) {
      // Any correlation will do: the road follows the hand-over, not the fit.
      program_test::ChooseTab(&w, "Option");
      auto& search = *qobject_cast<spectrum::TTQV_Pl_Terms*>(&w);
      program_test::TypeInto(testing_support::Find<QWidget>(search.Criteria(), "NumInp3"), "-1");
      program_test::Press(&w, "Calculate");
      found = static_cast<int>(search.Result().Terms.size());
      listed = testing_support::Find<QListWidget>(&w, "ListBox1")->count();
      if (deleteAll && program_test::CanPress(&w, "Delete All")) program_test::Press(&w, "Delete All");
      program_test::Press(&w, "OK");
    });
    program_test::Press(analyzer, "Revealing Astro Cycles");
    ASSERT_GT(found, 0) << "the search opened and found the activity's terms";
    EXPECT_EQ(listed, found);
    auto* astro = qobject_cast<QListWidget*>(analyzer->OwnControl("ListBox4"));
    ASSERT_NE(astro, nullptr);
    EXPECT_EQ(astro->count(), static_cast<int>(analyzer->AstroTerms().size()));
    EXPECT_EQ(static_cast<int>(analyzer->AstroTerms().size()), deleteAll ? 0 : found) << deleteAll;
  }
}

TEST(SpectrumHarmonicsRoad, WSearchesTheActivityOfEachExtractedCycle) {
  AnalyzerRoad road;
  spectrum::TSS_S29N1* analyzer = road.analyzer;
  ASSERT_NE(analyzer, nullptr);
  EXPECT_FALSE(program_test::CanPress(analyzer, "Extract First 5 Astro W-Cyles"));
  road.Extract();
  program_test::Press(analyzer, "Extract First 5 Astro W-Cyles");
  // The pass turned the activity diagram on and went through the cycles (up to the last one
  // unless five terms were found before).
  EXPECT_TRUE(program_test::ShowsText(analyzer, "Cycles Activity Diagram"));
  EXPECT_FALSE(foundation::IsMissing(analyzer->Activity()->ActivityPeriod()));
  if (analyzer->AstroTerms().size() < 5) {
    EXPECT_DOUBLE_EQ(analyzer->Activity()->ActivityPeriod(),
                     spectrum::EntryPeriod(analyzer->ExtractedCycles().back()));
  }
}

}  // namespace
