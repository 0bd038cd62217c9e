#include "astro/windows/astro_install.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "astro/calc_options.h"
#include "astro/houses.h"
#include "astro/planetary_time.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "support/scripted_prompts.h"

namespace astro {
namespace {

// Puts back the load report InstallWindows registered, so later tests of the program see none.
struct Uninstall {
  ~Uninstall() { SetPlanetaryTimeLoadReport({}); }
};

TEST(AstroInstall, RegistersWhatTheComputationsAskFor) {
  Uninstall uninstall;
  foundation::FoundationContext foundation;
  AstroContext context(foundation);
  CalcOptionsRecord& calc = context.calc;
  PolarHouseRule& rule = context.polar;
  calc.House_System = HousePlacidus;
  foundation::ProgramRegistry registry;
  InstallWindows(registry, context);

  // Planetary-time tables whose file is missing at first use show it.
  ResetPlanetaryTimeSession();
  {
    TPlanetary_T tables(PlanetaryTimeFile());
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Ok);
    EXPECT_TRUE(foundation::IsMissing(tables.PairTime(0, 0, 0, PlanetaryTimeT0 + 0.01)));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find("Metrics_qv.dat is missing"), std::string::npos);
  }

  // A chart the user computes beyond the polar circle puts the question in its dialog.
  foundation::ChartRecord polar{};
  polar.Latitude = 69;
  bool asked = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TDD_AfterPolar*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    asked = true;
    dialog->findChild<QPushButton*>("BitBtn2")->click();  // Cancel
  });
  {
    AttendedChartScope attended;
    EXPECT_EQ(HouseSystemFor(polar, calc.House_System, &rule), HousePlacidus);  // declined
  }
  EXPECT_TRUE(asked);
  EXPECT_EQ(calc.House_System, HousePlacidus);
}

}  // namespace
}  // namespace astro
