#include "bradley/windows/bradley_install.h"

#include <memory>

#include "bradley/windows/bradley_window.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/predictor_form.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/events_model_editor.h"
#include "platform/prompts.h"

namespace bradley {

namespace {

using foundation::CommandCall;

// What a Bradley window opened from the main window works on: the program's grid, price events
// and records, the main chart's view and serve-panel box, the events model editor for "Add".
BradleyWindowInputs BradleyInputsOf(strategies::StrategiesContext& Context,
                                    const models::ModelViewOptions& View,
                                    foundation::ProgramRegistry& Registry,
                                    foundation::MainWindowHost& Host) {
  models::ModelsContext& m = *Context.models;
  BradleyWindowInputs in;
  in.Dynamic = m.grid.get();
  in.PriceEvents = m.prices.price_events.get();
  in.Profile = Host.Profile();
  in.Strategies = &Context;
  in.Chart = {m.grid.get(),         in.Profile,          &View, &m.events.options,
              &m.astro.zone_history, &m.foundation.dates, &m.astro.trading};
  in.Aspects = &m.astro.aspects;
  in.OrbFigure = &m.chartdata.system.OrbFigure;
  in.Rulerships = &m.foundation.rulerships;
  in.Calc = &m.astro.calc;
  in.PlanetaryTimes = m.astro.planetary_time.get();
  in.Library = &m.astro.swiss;
  in.Glyphs = &m.foundation.glyphs;
  in.Clicked = &m.marked_moment;
  in.Random = &m.foundation.random;
  in.PanelBox = &Host.ServePanelBox();
  in.MainFirstBar = &Host.View().First;
  in.MainLastBar = &Host.View().Last;
  in.RepaintMainChart = [&Host] { Host.RepaintChart(); };
  in.ShowIcon = foundation::ServePanelGlyph(0);
  in.StripIcon = foundation::ServePanelGlyph(1);
  in.EditEvent = [&Registry, &Host](QWidget*, events::EventRecord& Event) {
    auto* editor = Registry.Windows.Get<models::TWW_EdEv>("TWW_EdEv", Host);
    if (!editor) return false;
    const std::optional<models::HeadedEvent> edited =
        models::EditEventDialog(*editor, models::HeadedEvent{Event, {}}, 255, false);
    if (edited) Event = edited->Event;
    return edited.has_value();
  };
  in.ChooseCriteria = [&m, &Registry](QWidget* Parent, models::TEvList& Generated) {
    models::ChooseCriteriaOptions o;
    o.TargetList = &Generated;
    o.Clipboard = &m.model_clipboard;
    if (auto* editor = qobject_cast<models::TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv")))
      o.Buffers = &editor->Buffers();
    o.Glyphs = &m.foundation.glyphs;
    o.Aspects = &m.astro.aspects;
    o.OrbFigure = &m.chartdata.system.OrbFigure;
    o.MaxNumAspects = m.astro.aspects.MaxNumAspects;
    o.NatalChart = &m.astro.charts[foundation::ChartNatal];
    return models::ChooseCriteriaDialog(Parent, o, m.criteria_choices) && Generated.Count() > 0;
  };
  in.DefaultEvent = events::DefaultEventRecord(events::KindAspects, m.foundation.glyphs);
  return in;
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, strategies::StrategiesContext& Context) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButtonHarmonicBox", .Caption = "Harmonic Box", .Hint = "Harmonic Box",
              .Places = {{.Container = "PanelM25", .Order = 70, .Hidden = true}},
              .Enabled = foundation::WhenCalculated});
  // The main window's answer to MsgOpenHarmonicBox (WParam 100): a Bradley window on the model
  // clipboard, saved to the hand-over file. It has no control of its own.
  auto view = std::make_shared<models::ModelViewOptions>();
  c.Register({.Name = "OpenHarmonicBox",
              .Caption = "Harmonic Box",
              .Enabled = foundation::WhenPositionsCalculated,
              .Action = [&Context, &Registry, view](const CommandCall& Call) {
                models::ModelsContext& m = *Context.models;
                QWidget& main = Call.Host.Window();
                foundation::Outcome saved;
                if (!OpenHarmonicBox(m.model_clipboard,
                                     BradleyInputsOf(Context, *view, Registry, Call.Host),
                                     main.font(), &main, &saved) &&
                    !saved)
                  platform::MessageBox(saved.message(), "", platform::PromptButtons::Ok,
                                       platform::PromptIcon::Error);
              }});
}

}  // namespace bradley
