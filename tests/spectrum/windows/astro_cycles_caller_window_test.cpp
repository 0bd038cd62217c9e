// The search of astronomical cycles as the spectrum analyzer runs it: the window keeps the
// analyzer's object set when shown, and the analyzer hands it the activity of the chosen cycle on
// the grid bars of its samples, that cycle's period as the shortest, and keeps what it finds.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>

#include <cmath>
#include <numbers>

#include "astro/aspect_definitions.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "models/events_model_list.h"
#include "prices/work_column.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum_test_support.h"

namespace {

using namespace spectrum;

class AstroCyclesForAnalyzer : public ::testing::Test {
 protected:
  AstroCyclesForAnalyzer()
      : history(2500,
                [](double t) {
                  return 100 * (1 + 0.05 * std::cos((spectrum_test::MoonSunAngle(t) - 70) * std::numbers::pi / 180));
                },
                false, spectrum_test::RegularSky) {}
  AstroCyclesContext Astro() {
    AstroCyclesContext c;
    c.Model = history.model.get();
    c.Profile = history.profile.get();
    c.Glyphs = &history.glyphs;
    c.Aspects = &aspects;
    c.ModelClipboard = &history.clipboard;
    return c;
  }
  spectrum_test::HistoryFixture history;
  astro::AspectDefinitionsRecord aspects;
};

TEST_F(AstroCyclesForAnalyzer, ShowKeepsTheObjectsTheAnalyzerHandedIn) {
  prices::TTempArray target(history.model->DynBarCount() + 1);
  foundation::CompositeCriteria k;
  k.InvolvedObjects = foundation::ObjectSet{0, 1};
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  QPointer<TTQV_Pl_Terms> w = new TTQV_Pl_Terms(Astro(), automatic, 0);
  w->SetCaller(&target, 20, k);
  w->show();
  EXPECT_EQ(w->Criteria()->GetCriteria().InvolvedObjects, (foundation::ObjectSet{0, 1}));
  delete w.data();
}

TEST_F(AstroCyclesForAnalyzer, TheWPassHandsOverEachCyclesActivityOnTheGrid) {
  struct Call {
    double minPeriod;
    std::vector<double> target;
  };
  std::vector<Call> calls;
  SpectrumAnalyzerContext context = history.Context();
  context.RevealAstroCycles = [&](QWidget* Parent, const AnalyzerAstroCycles& C, bool Automatic) {
    EXPECT_TRUE(Automatic);
    calls.push_back({C.MinPeriodDays, {}});
    for (int32_t b = 0; b < C.Target->Count(); ++b) calls.back().target.push_back((*C.Target)[b]);
    RunAstroCyclesForAnalyzer(Parent, Astro(), C);
    return true;
  };
  QPointer<TSS_S29N1> analyzer = ShowSpectrumAnalyzer(nullptr, context, QFont());
  analyzer->BitBtn1Click();
  const size_t cycles = analyzer->ExtractedCycles().size();
  ASSERT_GT(cycles, 0u);
  analyzer->ExtractAstroWCycles(1000);  // more terms than any pass finds: every cycle is asked
  ASSERT_EQ(calls.size(), cycles);
  const SpectrumAnalysis& a = analyzer->Analysis();
  const Call& last = calls.back();
  EXPECT_DOUBLE_EQ(last.minPeriod, EntryPeriod(analyzer->ExtractedCycles().back()));
  // The activity sits on the grid bars of the samples it came from.
  const foundation::TCorvaDoubleList& activity = analyzer->Activity()->ActivitySeries();
  ASSERT_EQ(activity.Count(), a.TargetSpectrum.Count());
  for (int32_t i : {0, activity.Count() / 2, activity.Count() - 1})
    if (!foundation::IsMissing(activity.Get(i)))
      EXPECT_EQ(last.target[static_cast<size_t>(a.FirstBar + i)], activity.Get(i)) << i;
  // The pass turned the activity diagram on.
  EXPECT_TRUE(qobject_cast<QCheckBox*>(analyzer->OwnControl("CheckBox2"))->isChecked());
  delete analyzer.data();
}

}  // namespace
