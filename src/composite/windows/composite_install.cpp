#include "composite/windows/composite_install.h"

#include <memory>
#include <optional>

#include <QWidget>

#include "composite/composite_colours.h"
#include "composite/composite_engine.h"
#include "composite/picture_settings.h"
#include "composite/windows/composite_window.h"
#include "events/event_scan.h"

namespace composite {

namespace {

// What every composite window of the run shares: the colour legend, the picture settings, the
// "Auto Adjust" share of the period, the moment under the mouse on a time chart, and the drawing
// and scan settings as they stood when the last window opened (the windows keep pointers to
// them, so they live as long as the registry).
struct SharedObjects {
  CompositeColors colours;
  PictureSettings picture;
  double target_period_factor = DefaultTargetPeriodFactor;
  double pointer_moment = 0;
  std::optional<models::ModelDrawSettings> draw;
  std::optional<events::ScanSettings> scan;
};

CompositeContext WindowContextOf(models::ModelsContext& Context, SharedObjects& Shared,
                                 foundation::MainWindowHost& Host) {
  Shared.draw.emplace(models::ModelDrawSettingsOf(Context));
  Shared.scan.emplace(events::ScanSettingsOf(Context.events));
  CompositeContext c;
  c.Model = Context.grid.get();
  c.Profile = Host.Profile();
  c.Glyphs = &Context.foundation.glyphs;
  c.Aspects = &Context.astro.aspects;
  c.Draw = &*Shared.draw;
  c.Random = &Context.foundation.random;
  c.Colors = &Shared.colours;
  c.Picture = &Shared.picture;
  c.PictureOutput = &Context.foundation.picture_output;
  c.Clicked = &Context.marked_moment;
  c.PointerMoment = &Shared.pointer_moment;
  c.TargetPeriodFactor = &Shared.target_period_factor;
  c.Scan = &*Shared.scan;
  return c;
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext& Context) {
  auto shared = std::make_shared<SharedObjects>();
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton18", .Caption = "Astronomy (Composite)", .Hint = "Revealing Astro Cycles",
              .Shortcut = "Ctrl+A",
              .Places = {{.Container = "PanelM25", .Order = 10, .Text = "Astronomy", .RussianText = "Астрономия"},
                         {.Container = "Solutions1", .Order = 10, .Control = "AstronomyComposite1",
                          .RussianText = "Астрономия (Композит)"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, shared](const foundation::CommandCall& Call) {
                QWidget& main = Call.Host.Window();
                TSS_S22_New* w = ShowCompositeWindow(&main, WindowContextOf(Context, *shared, Call.Host),
                                                     main.font());
                w->SpanButtonClick(8);  // the whole grid
              }});
}

}  // namespace composite
