#include "astro/windows/astro_install.h"

#include <QApplication>

#include "astro/formula_words.h"
#include "astro/houses.h"
#include "astro/planetary_time.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/planetary_time_source.h"
#include "foundation/point_formula.h"
#include "foundation/windows/show_failure.h"

namespace astro {

void InstallWindows() {
  foundation::SetAspectNameSource(&AspectWord);
  foundation::SetPlanetaryTimeTablesSource(&ProgramPlanetaryTime());
  SetPolarHouseQuestion([]() { return AskPolarHouseSystem(QApplication::font()); });
  SetPlanetaryTimeLoadReport([](const foundation::Outcome& failure) {
    foundation::ShowFailure(failure);
  });
}

}  // namespace astro
