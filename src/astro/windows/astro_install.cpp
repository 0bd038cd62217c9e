#include "astro/windows/astro_install.h"

#include <QApplication>

#include "astro/planetary_time.h"
#include "astro/windows/polar_house_dialog.h"
#include "foundation/windows/show_failure.h"

namespace astro {

void InstallWindows(PolarHouseRule& Rule, CalcOptionsRecord& Calc) {
  Rule.SetQuestion([&Calc] { return AskPolarHouseSystem(QApplication::font(), Calc); });
  SetPlanetaryTimeLoadReport([](const foundation::Outcome& failure) {
    foundation::ShowFailure(failure);
  });
}

}  // namespace astro
