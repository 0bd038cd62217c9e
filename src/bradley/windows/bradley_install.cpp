/*
 * Adds the Harmonic Box, Cycle Charts and Bradley Barometer commands and the cycle-chart window
 * class to the program's registry. The two barometer commands gather their data when they are
 * triggered: BradleyInputsOf collects pointers into the models context and the main window host,
 * and the open functions of the barometer window work from those. One SharedObjects, held by the
 * stored closures, gives these windows the same pointer moment. Both barometer commands hand their
 * model over through a file, so a failed save is reported here and no window opens.
 */
#include "bradley/windows/bradley_install.h"

#include <memory>

#include "bradley/windows/bradley_window.h"
#include "bradley/windows/cycle_chart_window.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/predictor_form.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/models_install.h"
#include "foundation/windows/show_failure.h"
#include "platform/prompts.h"

namespace bradley {

namespace {

using foundation::CommandCall;

// What a Bradley window opened from the main window works on: the program's grid, price events
// and records, the main chart's view and serve-panel box, the events model editor for "Add".
// What every Bradley window of the run shares: the drawing options of its price chart and the
// moment under the mouse on its chart (written before MsgPointerMoved is broadcast).
struct SharedObjects {
  models::ModelViewOptions view;
  double pointer_moment = foundation::MissingValue;
};

// Fills the inputs mostly with addresses and with closures that hold references, so Context,
// Shared, Registry and Host must all outlive the window that receives them.
BradleyWindowInputs BradleyInputsOf(strategies::StrategiesContext& Context, SharedObjects& Shared,
                                    foundation::ProgramRegistry& Registry,
                                    foundation::MainWindowHost& Host) {
  models::ModelsContext& m = *Context.models;
  BradleyWindowInputs in;
  in.Dynamic = m.grid.get();
  in.PriceEvents = m.prices.price_events.get();
  in.Profile = Host.Profile();
  in.Strategies = &Context;
  // The braces fill the members in their declared order, and Profile must be set above because it
  // is read again here.
  in.Chart = {m.grid.get(),         in.Profile,          &Shared.view, &m.events.options,
              &m.astro.zone_history, &m.foundation.dates, &m.astro.trading};
  in.Aspects = &m.astro.aspects;
  in.OrbFigure = &m.chartdata.system.OrbFigure;
  in.Rulerships = &m.foundation.rulerships;
  in.Calc = &m.astro.calc;
  in.PlanetaryTimes = m.astro.planetary_time.get();
  in.Library = &m.astro.swiss;
  in.Glyphs = &m.foundation.glyphs;
  in.Clicked = &m.marked_moment;
  in.PointerMoment = &Shared.pointer_moment;
  in.Random = &m.foundation.random;
  in.PanelBox = &Host.ServePanelBox();
  // Addresses rather than values: DrawProjection reads the bars through them at each paint and so
  // follows the main chart when it scrolls.
  in.MainFirstBar = &Host.View().First;
  in.MainLastBar = &Host.View().Last;
  in.RepaintMainChart = [&Host] { Host.RepaintChart(); };
  in.ShowIcon = foundation::ServePanelGlyph(0);
  in.StripIcon = foundation::ServePanelGlyph(1);
  in.EditEvent = [&Registry, &Host](QWidget*, events::EventRecord& Event) {
    return models::EditEventInProgramEditor(Registry, Host, Event);
  };
  in.ChooseCriteria = [&m, &Registry](QWidget* Parent, models::TEvList& Generated) {
    // The cast gives null both when no editor is found and when the window is of another type; the
    // dialog then gets no editor buffers.
    auto* editor = qobject_cast<models::TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv"));
    const models::ChooseCriteriaOptions o =
        models::ProgramCriteriaOptions(m, Generated, editor ? &editor->Buffers() : nullptr);
    // Accepting the dialog with no event generated counts as a cancel, so a caller that gets true
    // finds at least one event in Generated.
    return models::ChooseCriteriaDialog(Parent, o, m.criteria_choices) && Generated.Count() > 0;
  };
  in.DefaultEvent = events::DefaultEventRecord(events::KindAspects, m.foundation.glyphs);
  return in;
}

}  // namespace

// The stored closures keep references to Context and Registry and run long after this function has
// returned.
void InstallWindows(foundation::ProgramRegistry& Registry, strategies::StrategiesContext& Context) {
  foundation::CommandRegistry& c = Registry.Commands;
  // The main window's answer to MsgOpenHarmonicBox (WParam 100): a Bradley window on the model
  // clipboard, saved to the hand-over file. It has no control of its own.
  auto shared = std::make_shared<SharedObjects>();
  c.Register({.Name = "OpenHarmonicBox",
              .Caption = "Harmonic Box",
              .Enabled = foundation::WhenPositionsCalculated,
              .Action = [&Context, &Registry, shared](const CommandCall& Call) {
                models::ModelsContext& m = *Context.models;
                QWidget& main = Call.Host.Window();
                foundation::Outcome saved;
                // The call must stand first in the condition, since it fills saved before saved is
                // tested. OpenHarmonicBox returns null only when the save fails.
                if (!OpenHarmonicBox(m.model_clipboard,
                                     BradleyInputsOf(Context, *shared, Registry, Call.Host),
                                     main.font(), &main, &saved) &&
                    !saved)
                  platform::MessageBox(saved.message(), "", platform::PromptButtons::Ok,
                                       platform::PromptIcon::Error);
              }});
  // The cycle-chart analyzer on the program's grid.
  Registry.Windows.Register({.Class = "TCIR_WW",
                             .Instances = foundation::WindowInstances::Single,
                             .Make = [&Context, &Registry, shared](foundation::MainWindowHost& Host,
                                                                    int) -> QWidget* {
                               auto* w = new TCIR_WW(*Context.models, &Host.Window());
                               // The raw pointer stays good because the registered closure shares
                               // ownership of the object and the registry outlives the window.
                               w->PointerMoment = &shared->pointer_moment;
                               w->EditEvent = [&Registry, &Host](QWidget*, events::EventRecord& Event) {
                                 return models::EditEventInProgramEditor(Registry, Host, Event);
                               };
                               return w;
                             }});
  c.Register({.Name = "CycleCharts1",
              .Caption = "Cycle Charts",
              .Hint = "Cycle charts: the charts of every sunrise, new moon, return or ingress "
                      "scored against the price",
              .Places = {{.Container = "Tools1", .Order = 140}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Registry](const CommandCall& Call) {
                // The class is registered as single, so the window may already be open behind
                // others; raise brings it to the front.
                auto* w = Registry.Windows.Get<TCIR_WW>("TCIR_WW", Call.Host);
                if (!w) return;
                w->show();
                w->raise();
              }});
  // The barometer of the events model the main window shows; its "Open" reads a saved model.
  c.Register({.Name = "BradleyBarometer1",
              .Caption = "Bradley Barometer",
              .Hint = "Bradley Barometer of the events model, or of a saved model",
              .Places = {{.Container = "Solutions1", .Order = 45}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry, shared](const CommandCall& Call) {
                models::ModelsContext& m = *Context.models;
                QWidget& main = Call.Host.Window();
                foundation::Outcome saved;
                // A null result means that the hand-over file could not be written. An empty
                // events model is no failure and still opens a window.
                if (!OpenBradleyBarometer(m.events.events_model,
                                          BradleyInputsOf(Context, *shared, Registry, Call.Host),
                                          main.font(), &main, &saved))
                  foundation::ShowFailure(saved);
              }});
}

}  // namespace bradley
