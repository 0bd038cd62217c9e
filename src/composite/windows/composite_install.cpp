#include "composite/windows/composite_install.h"

namespace composite {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton18", .Caption = "Astronomy (Composite)", .Hint = "Revealing Astro Cycles",
              .Shortcut = "Ctrl+A",
              .Places = {{.Container = "PanelM25", .Order = 10, .Text = "Astronomy", .RussianText = "Астрономия"},
                         {.Container = "Solutions1", .Order = 10, .Control = "AstronomyComposite1",
                          .RussianText = "Астрономия (Композит)"}},
              .Enabled = foundation::WhenCalculated});
}

}  // namespace composite
