#include "models/windows/models_install.h"

#include <memory>

#include "astro/asteroid_list.h"
#include "astro/windows/asteroid_list_dialog.h"
#include "foundation/chart_accessors.h"
#include "models/windows/black_box_weights_window.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/knowledge_window.h"
#include "models/windows/planet_status_dialog.h"

namespace models {

namespace {

using foundation::CommandCall;

// The numbers of the asteroids chosen in the asteroid list, which starts without a glyph for
// them (the events keep numbers only); none on Cancel.
std::vector<int32_t> ChosenAsteroidNumbers(QWidget* Parent, int Limit, astro::AstroContext& Astro) {
  const astro::UserObjectSettings settings = astro::UserObjectSettingsOf(Astro);
  const astro::AsteroidScan scan{settings, Astro.charts[foundation::ChartNatal],
                                 Astro.foundation.random};
  std::vector<int32_t> numbers;
  if (const auto picked = astro::PickAsteroids(Parent, Limit, astro::GlyphRecord{}, scan))
    for (const std::string& line : picked->Chosen)
      if (const double n = astro::AsteroidFieldValue(line, 1); !foundation::IsMissing(n))
        numbers.push_back(static_cast<int32_t>(n));
  return numbers;
}

// The program's events model editor: its working events (one per kind) live as long as the
// registry; they are made with the editor, once the glyphs are loaded.
void RegisterEditor(foundation::ProgramRegistry& Registry, ModelsContext& Context) {
  auto buffers = std::make_shared<std::unique_ptr<EditorEventBuffers>>();
  Registry.Windows.Register(
      {.Class = "TWW_EdEv",
       .Make = [&Context, buffers](foundation::MainWindowHost&, int) -> QWidget* {
         const foundation::FoundationContext& f = Context.foundation;
         const foundation::ChartRecord& chart1 = Context.astro.charts[foundation::ChartNatal];
         if (!*buffers) *buffers = std::make_unique<EditorEventBuffers>(DefaultEditorEventBuffers(f.glyphs));
         EditorPageContext c = ProgramEditorPageContext(f.glyphs, Context.astro.aspects,
                                                        foundation::ObjectsWithValues(chart1));
         c.Scan = [&events = Context.events] { return events::ScanSettingsOf(events); };
         c.Chart1 = &chart1;
         c.PickAsteroids = [&astro = Context.astro](QWidget* Parent, int Limit) {
           return ChosenAsteroidNumbers(Parent, Limit, astro);
         };
         auto* editor = new TWW_EdEv(**buffers, c);
         editor->SetProgramObjects({Context.grid.get(), Context.prices.price_events.get(),
                                    &Context.knowledge, &Context.model_clipboard,
                                    Context.efficiency_test, Context.choose_rule_model});
         return editor;
       },
       .MadeAtStart = true});
  Registry.Commands.Register(
      {.Name = "BitBtn6",
       .Caption = "Edit Model",
       .Hint = "Edit Model",
       .Places = {{.Container = "TabSheet2", .Order = 10, .RussianText = "Редактор моделей"}},
       .Action = [&Registry, &Context](const CommandCall& Call) {
         auto* editor = Registry.Windows.Get<TWW_EdEv>("TWW_EdEv", Call.Host);
         if (!editor) return;
         editor->setFont(Call.Host.Window().font());
         editor->OpenModelMode(&Context.events.events_model);
         editor->show();
         editor->raise();
       }});
}

void RegisterKnowledge(foundation::ProgramRegistry& Registry, ModelsContext& Context) {
  Registry.Windows.Register(
      {.Class = "TWW_Knowl",
       .Make = [&Registry, &Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         KnowledgeWindowContext c;
         c.Base = &Context.knowledge;
         c.Model = Context.grid.get();
         c.Marked = [&marked = Context.marked_moment] { return marked; };
         c.ScanSettings = [&events = Context.events] { return events::ScanSettingsOf(events); };
         c.EventTexts = [&events = Context.events] { return events::EventTextSettingsOf(events); };
         c.Dates = &Context.foundation.dates;
         // The event of a one-event item is tested by the event-test windows, above this library.
         c.EfficiencyTest = [&Context](QWidget* Parent, const events::EventRecord& Event) {
           if (Context.astro_event_test) Context.astro_event_test(Parent, Event);
         };
         // A one-event item is edited in the program's events model editor, its note as the
         // name.
         c.EditEvent = [&Registry, &Host](QWidget*, const HeadedEvent& Item) -> std::optional<HeadedEvent> {
           auto* editor = Registry.Windows.Get<TWW_EdEv>("TWW_EdEv", Host);
           return editor ? EditEventDialog(*editor, Item, 120, false) : std::nullopt;
         };
         return new TWW_Knowl(std::move(c), &Host.Window());
       }});
  Registry.Commands.Register(
      {.Name = "Knowledge1",
       .Caption = "Knowledge",
       .Places = {{.Container = "Tools1", .Order = 50}},
       .Action = [&Registry](const CommandCall& Call) {
         QWidget* w = Registry.Windows.Get("TWW_Knowl", Call.Host);
         if (!w) return;
         w->show();
         w->raise();
       }});
}

void RegisterWeights(foundation::ProgramRegistry& Registry, ModelsContext& Context) {
  Registry.Windows.Register(
      {.Class = "TSS_S1",
       .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         return new TSS_S1(Context.black_box, Context.black_box_status, Context.black_box_mode,
                           Context.grid->ModelObjectFlags, Context.foundation.glyphs,
                           Context.astro.aspects.MaxNumAspects, &Host.Window());
       }});
  Registry.Commands.Register(
      {.Name = "CorrectDynamicWeights1",
       .Caption = "Correct Dynamic Weights",
       .Places = {{.Container = "Tools1", .Order = 60}},
       .Action = [&Registry](const CommandCall& Call) {
         // One editor at a time; one that is not shown is made anew over the weights and the
         // grid's objects as they are now.
         if (QWidget* old = Registry.Windows.Existing("TSS_S1"); old && !old->isVisible())
           delete old;
         QWidget* w = Registry.Windows.Get("TSS_S1", Call.Host);
         if (!w) return;
         w->setFont(Call.Host.Window().font());
         w->show();
         w->raise();
       }});
}

void RegisterCriteria(foundation::ProgramRegistry& Registry, ModelsContext& Context) {
  Registry.Commands.Register(
      {.Name = "ChoicesOfCriteria1",
       .Caption = "Choices of Criteria",
       .Places = {{.Container = "Tools1", .Order = 70}},
       .Action = [&Registry, &Context](const CommandCall& Call) {
         // The generated events go onto the model clipboard, where the editor and the
         // analysis windows take them from.
         TEvList generated;
         ChooseCriteriaOptions o;
         o.TargetList = &generated;
         o.Clipboard = &Context.model_clipboard;
         if (auto* editor = qobject_cast<TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv")))
           o.Buffers = &editor->Buffers();
         o.Glyphs = &Context.foundation.glyphs;
         o.Aspects = &Context.astro.aspects;
         o.OrbFigure = &Context.chartdata.system.OrbFigure;
         o.MaxNumAspects = Context.astro.aspects.MaxNumAspects;
         o.NatalChart = &Context.astro.charts[foundation::ChartNatal];
         if (ChooseCriteriaDialog(&Call.Host.Window(), o, Context.criteria_choices) &&
             generated.Count() > 0)
           generated.CopyToClipboard(Context.model_clipboard);
       }});
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, ModelsContext& Context) {
  RegisterEditor(Registry, Context);
  RegisterKnowledge(Registry, Context);
  RegisterWeights(Registry, Context);
  RegisterCriteria(Registry, Context);
}

bool EditEventInProgramEditor(foundation::ProgramRegistry& Registry,
                              foundation::MainWindowHost& Host, events::EventRecord& Event) {
  auto* editor = Registry.Windows.Get<TWW_EdEv>("TWW_EdEv", Host);
  if (!editor) return false;
  const std::optional<HeadedEvent> edited =
      EditEventDialog(*editor, HeadedEvent{Event, {}}, 255, false);
  if (edited) Event = edited->Event;
  return edited.has_value();
}

}  // namespace models
