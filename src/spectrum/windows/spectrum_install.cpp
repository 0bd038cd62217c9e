#include "spectrum/windows/spectrum_install.h"

namespace spectrum {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "RvealingAstroCycles1", .Caption = "Revealing Astro Cycles",
              .Places = {{.Container = "Solutions1", .Order = 20}}, .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "SpeedButton14", .Caption = "Spectrum", .Hint = "Revealing Fixed Cycles", .Shortcut = "Ctrl+S",
              .Places = {{.Container = "PanelM25", .Order = 20, .RussianText = "Спектрум"},
                         {.Container = "Solutions1", .Order = 30, .Control = "Spectrum",
                          .RussianText = "Спектрум"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "SpectrumCommittee1", .Caption = "Spectrum Committee",
              .Places = {{.Container = "Tools1", .Order = 20}}});
}

}  // namespace spectrum
