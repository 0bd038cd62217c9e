#include "astro/windows/astro_install.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/houses.h"
#include "astro/planetary_time.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/planetary_time_source.h"
#include "foundation/point_formula.h"
#include "support/scripted_prompts.h"

namespace astro {
namespace {

// Puts back what InstallWindows registered, so later tests of the program see none of it.
struct Uninstall {
  ~Uninstall() {
    foundation::SetAspectNameSource(nullptr);
    foundation::SetPlanetaryTimeTablesSource(nullptr);
    SetPolarHouseQuestion(nullptr);
    SetPlanetaryTimeLoadReport({});
    ResetPolarHouseAnswer();
    FreePlanetaryTimeTables();
  }
};

TEST(AstroInstall, RegistersWhatTheLowerLayersAskFor) {
  Uninstall uninstall;
  InstallWindows();

  // The foundation spells aspect glyphs with the aspect table's names.
  AspectTable[3].Name = "Trine";
  std::string words;
  foundation::FormulaToText(foundation::GlyphText(foundation::AspectGlyph[3]), words);
  EXPECT_EQ(words, "Trine ");  // each word with its blank
  ResetAspectDefinitions();

  // The bar metric reads the program-wide tables; a file missing at first use is shown.
  ASSERT_EQ(foundation::PlanetaryTimeTablesSource(), &ProgramPlanetaryTime());
  ResetPlanetaryTimeSession();
  CreatePlanetaryTimeTables();
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Ok);
    EXPECT_TRUE(foundation::IsMissing(
        foundation::PlanetaryTimeTablesSource()->PairTime(0, 0, 0, PlanetaryTimeT0 + 0.01)));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find("Metrics_qv.dat is missing"), std::string::npos);
  }

  // A chart the user computes beyond the polar circle puts the question in its dialog.
  ResetPolarHouseAnswer();
  CalcOptions.House_System = HousePlacidus;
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
    EXPECT_EQ(HouseSystemFor(polar), HousePlacidus);  // declined: the system in force
  }
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace astro
