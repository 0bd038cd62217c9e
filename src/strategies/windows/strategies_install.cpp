#include "strategies/windows/strategies_install.h"

namespace strategies {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButtonStrat", .Caption = "Strategy", .Hint = "Strategy",
              .Places = {{.Container = "Panel3", .Order = 80}}, .Enabled = foundation::WhenLoaded});
  c.Register({.Name = "SpeedButton3", .Caption = "Quarvels", .Hint = "Use Ready Quarvels (prepared models)",
              .Shortcut = "Ctrl+T",
              .Places = {{.Container = "PanelM25", .Order = 40, .RussianText = "Готовые Решения"},
                         {.Container = "Solutions1", .Order = 50, .Control = "Quarvels1",
                          .RussianText = "Готовые Решения"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "QuarvelOutlook1", .Caption = "Quarvel Outlook", .Shortcut = "Ctrl+Alt+T",
              .Places = {{.Container = "Solutions1", .Order = 60}}, .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "SpeedButtonComp_NN", .Caption = "Fast Astronomy Solution",
              .Hint = "Fast Astronomy Solution", .Shortcut = "Ctrl+Alt+A",
              .Places = {{.Container = "PanelM25", .Order = 50, .Text = "Fast Astro"},
                         {.Container = "Solutions1", .Order = 80, .Control = "FastAstronomySolution1"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "SpeedButtonSpectr_NN", .Caption = "Fast Spectrum Solution",
              .Hint = "Fast Spectrum Solution", .Shortcut = "Ctrl+Alt+S",
              .Places = {{.Container = "PanelM25", .Order = 60, .Text = "Fast Spectrum"},
                         {.Container = "Solutions1", .Order = 70, .Control = "FastSpectrumSolution1"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "SpeedButtonAstroBox", .Caption = "Astro Box", .Hint = "Astro Box",
              .Places = {{.Container = "PanelM25", .Order = 80}}, .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "BitBtn10", .Caption = "Save", .Hint = "Save",
              .Places = {{.Container = "TabSheet3", .Order = 10}}});
}

}  // namespace strategies
