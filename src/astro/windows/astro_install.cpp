#include "astro/windows/astro_install.h"

#include <QApplication>

#include "astro/asteroid_list.h"
#include "astro/planetary_time.h"
#include "astro/windows/asteroid_list_dialog.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/windows/show_failure.h"

namespace astro {

namespace {

// The most asteroids one choice of the list takes (as many as an asteroid event holds).
constexpr int kAsteroidChoiceLimit = 70;

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, AstroContext& Context) {
  CalcOptionsRecord& calc = Context.calc;
  Context.polar.SetQuestion([&calc] { return AskPolarHouseSystem(QApplication::font(), calc); });
  SetPlanetaryTimeLoadReport([](const foundation::Outcome& failure) {
    foundation::ShowFailure(failure);
  });
  Registry.Commands.Register(
      {.Name = "AsteroidList1",
       .Caption = "Asteroid List",
       .Places = {{.Container = "Tools1", .Order = 80}},
       .Action = [&Context](const foundation::CommandCall& Call) {
         // The catalogue is browsed, rebuilt and chosen from; the glyph the next chosen
         // asteroid gets is kept for the run.
         const UserObjectSettings settings = UserObjectSettingsOf(Context);
         const AsteroidScan scan{settings, Context.charts[foundation::ChartNatal],
                                 Context.foundation.random};
         if (auto picked = PickAsteroids(&Call.Host.Window(), kAsteroidChoiceLimit,
                                         Context.next_asteroid_glyph, scan))
           Context.next_asteroid_glyph = picked->NextGlyph;
       }});
}

}  // namespace astro
