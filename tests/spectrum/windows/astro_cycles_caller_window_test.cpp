// The search of astronomical cycles as the spectrum analyzer runs it: the window keeps the
// analyzer's object set when shown, and the analyzer hands it the activity of the chosen cycle on
// the grid bars of its samples, that cycle's period as the shortest, and keeps what it finds.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <numbers>

#include "astro/aspect_definitions.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "prices/work_column.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/periodogram.h"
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
  // A target on the grid bars that follows the Moon's phase.
  prices::TTempArray LunarGridTarget() const {
    const models::TFindDynamic& m = *history.model;
    prices::TTempArray target(m.DynBarCount() + 1);
    const double first = history.prices.Bar(1).Time;
    for (int32_t b = 1; b <= m.DynBarCount(); ++b)
      target[b] = std::cos((spectrum_test::MoonSunAngle((m.BarTime(b) - first) / DayInCenturies) - 70) *
                           std::numbers::pi / 180);
    return target;
  }
  // The analyzer's search shown over the lunar target, the analyzer keeping Known.
  TTQV_Pl_Terms* Search(const prices::TTempArray& Target, const std::vector<TTerm>* Known) {
    foundation::CompositeCriteria k;
    k.InvolvedObjects = foundation::ObjectSet{0, 1, 4};
    prices::IndexDefinition automatic;
    automatic.Kind = 100;
    auto* w = new TTQV_Pl_Terms(Astro(), automatic, 0);
    w->SetCaller(&Target, 0, k, Known);
    w->show();
    return w;
  }
  static QPushButton* Button(TTQV_Pl_Terms& W, const char* Name) { return qobject_cast<QPushButton*>(W.Control(Name)); }

  spectrum_test::HistoryFixture history;
  astro::AspectDefinitionsRecord aspects;
};

// The terms the analyzer keeps are grey, the others "New"; "Delete" drops the selected lines and
// "Delete All" the rest, with their events, so the analyzer takes only what is left.
TEST_F(AstroCyclesForAnalyzer, NewTermsAreMarkedAndDeletedTermsAreNotHandedOver) {
  const prices::TTempArray target = LunarGridTarget();
  QPointer<TTQV_Pl_Terms> w = Search(target, nullptr);
  w->BitBtn1Click();
  ASSERT_GE(w->Result().Terms.size(), 2u);
  const std::vector<TTerm> known = {w->Result().Terms[1]};
  delete w.data();

  w = Search(target, &known);
  Button(*w, "BitBtn1")->click();
  const std::vector<TTerm> found = w->Result().Terms;
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(w->Result().SimpleSpectrum.Count(), 251);
  auto* lines = qobject_cast<QListWidget*>(w->Control("ListBox1"));
  ASSERT_EQ(lines->count(), static_cast<int>(found.size()));
  for (int i = 0; i < lines->count(); ++i)
    EXPECT_EQ(lines->item(i)->data(Qt::UserRole + 1).toBool(), SameConfiguration(found[static_cast<size_t>(i)], known[0]))
        << i;
  w->Timer1Timer();
  EXPECT_FALSE(Button(*w, "SpeedButton1")->isEnabled()) << "nothing selected";
  EXPECT_TRUE(Button(*w, "SpeedButton2")->isEnabled());

  lines->setCurrentRow(0);
  w->Timer1Timer();
  ASSERT_TRUE(Button(*w, "SpeedButton1")->isEnabled());
  Button(*w, "SpeedButton1")->click();
  ASSERT_EQ(w->Result().Terms.size(), found.size() - 1);
  EXPECT_FALSE(SameConfiguration(w->Result().Terms[0], found[0]));
  EXPECT_EQ(lines->count(), static_cast<int>(found.size()) - 1);
  EXPECT_EQ(w->WindowEvents().Count(), AstroCycleEventCount(w->Result().Terms, w->Criteria()->GetCriteria(), 0));

  std::vector<TTerm> terms;
  models::TEvList events;
  MergeAstroCycles(w->Result().Terms, w->WindowEvents(), &terms, &events);
  for (const TTerm& t : terms) EXPECT_FALSE(SameConfiguration(t, found[0]));

  Button(*w, "SpeedButton2")->click();
  EXPECT_TRUE(w->Result().Terms.empty());
  EXPECT_EQ(lines->count(), 0);
  EXPECT_EQ(w->WindowEvents().Count(), 0);
  w->Timer1Timer();
  EXPECT_FALSE(Button(*w, "SpeedButton2")->isEnabled());
  delete w.data();
}

// "Break" in the middle of the search still lists, tabulates and draws the terms found so far.
TEST_F(AstroCyclesForAnalyzer, BreakKeepsTheTermsFoundSoFar) {
  const prices::TTempArray target = LunarGridTarget();
  QPointer<TTQV_Pl_Terms> w = Search(target, nullptr);
  QPushButton* stop = Button(*w, "BitBtn4");
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->isVisible()) << "Break shows only while the search runs";
  bool shown = false;
  QTimer::singleShot(0, w, [&] {
    shown = stop->isVisible();
    stop->click();
  });
  Button(*w, "BitBtn1")->click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(w->Result().Stopped);
  EXPECT_FALSE(stop->isVisible());
  ASSERT_FALSE(w->Result().Terms.empty());
  EXPECT_EQ(qobject_cast<QListWidget*>(w->Control("ListBox1"))->count(), static_cast<int>(w->Result().Terms.size()));
  EXPECT_GT(w->WindowEvents().Count(), 0);
  EXPECT_EQ(w->Result().SimpleSpectrum.Count(), 251);
  delete w.data();
}

TEST_F(AstroCyclesForAnalyzer, ShowKeepsTheObjectsTheAnalyzerHandedIn) {
  prices::TTempArray target(history.model->DynBarCount() + 1);
  foundation::CompositeCriteria k;
  k.InvolvedObjects = foundation::ObjectSet{0, 1};
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  QPointer<TTQV_Pl_Terms> w = new TTQV_Pl_Terms(Astro(), automatic, 0);
  w->SetCaller(&target, 20, k, nullptr);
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
    if (!foundation::IsMissing(activity.Get(i))) {
      EXPECT_EQ(last.target[static_cast<size_t>(a.FirstBar + i)], activity.Get(i)) << i;
    }
  // The pass turned the activity diagram on.
  EXPECT_TRUE(qobject_cast<QCheckBox*>(analyzer->OwnControl("CheckBox2"))->isChecked());
  delete analyzer.data();
}

}  // namespace
