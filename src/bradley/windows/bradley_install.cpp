#include "bradley/windows/bradley_install.h"

namespace bradley {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButtonHarmonicBox", .Caption = "Harmonic Box", .Hint = "Harmonic Box",
              .Places = {{.Container = "PanelM25", .Order = 70, .Hidden = true}},
              .Enabled = foundation::WhenCalculated});
}

}  // namespace bradley
