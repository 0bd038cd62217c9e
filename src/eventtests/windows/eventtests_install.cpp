/*
 * Connects the event test windows to the rest of the program. InstallWindows fills function slots
 * of the shared models context, through which editors elsewhere open a test, and registers window
 * factories and commands with the program registry. Little work happens during installation
 * itself: the lambdas keep references to the registry and the context, and read grid, events,
 * prices and settings when a user action calls them. Registered windows are fetched by class name
 * and then shown, while the efficiency tests, the document designer and the file manager are
 * opened by direct calls. Since the lambdas outlive the installation, both referenced objects must
 * outlive them.
 */
#include "eventtests/windows/eventtests_install.h"

#include <QWidget>

#include "eventtests/windows/bayer_window.h"
#include "eventtests/windows/efficiency_test_window.h"
#include "eventtests/windows/document_designer_window.h"
#include "eventtests/windows/file_manager_window.h"
#include "eventtests/windows/formula_efficiency_test_window.h"
#include "eventtests/windows/hypothesis_sort_window.h"
#include "eventtests/windows/hypothesis_test_window.h"
#include "eventtests/windows/logical_model_info_window.h"
#include "eventtests/windows/transit_information_window.h"
#include "foundation/expression.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/editor_pages.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/models_install.h"
#include "platform/prompts.h"

namespace eventtests {

namespace {

// What a test opened by the program works with: the grid, the main window's profile, the
// price events, the trader settings and the main window's view.
EfficiencyTestContext ProgramTestContext(models::ModelsContext& Context,
                                         const foundation::TPredictorProfile* Profile) {
  // Read once because the drawing settings and PriceChartShown below both come from it, so the two
  // agree. Profile is handed on as it came and may be null, and get() passes a plain pointer while
  // the price events stay owned by the context.
  const models::ModelDrawSettings draw = models::ModelDrawSettingsOf(Context);
  return {.Model = *Context.grid,
          .Profile = Profile,
          .PriceEvents = Context.prices.price_events.get(),
          .Trader = Context.trader,
          .Scan = events::ScanSettingsOf(Context.events),
          .Texts = events::EventTextSettingsOf(Context.events),
          .Draw = draw,
          .Random = Context.foundation.random,
          .PriceChartShown = draw.View.PriceChartShown,
          .ControlSeed = std::nullopt};
}

// The hypothesis test over the program's grid: its events edited in the program's events
// editor, new ones taken from the editor's current page, generated ones from "Choices of
// Criteria".
void RegisterHypothesisTest(foundation::ProgramRegistry& Registry, models::ModelsContext& Context) {
  // The factory and the command meet only through the class name "TDD_Find": the command further
  // down asks the registry for that name, so the two strings must stay equal.
  Registry.Windows.Register(
      {.Class = "TDD_Find",
       .Make = [&Registry, &Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         // Looks the editor up at each use instead of keeping a pointer, and may yield null, which
         // the callers below check. It holds Host by reference, so Host must live as long as the
         // window that stores these callbacks.
         auto editor = [&Registry, &Host] {
           return Registry.Windows.Get<models::TWW_EdEv>("TWW_EdEv", Host);
         };
         // Scan, Texts and Draw are functions rather than values, so a window left open gets the
         // settings in force at the moment it asks, not those of its creation. Clicked and
         // Knowledge are addresses inside the context for the same reason.
         HypothesisTestContext c{
             .Model = *Context.grid,
             .Scan = [&Context] { return events::ScanSettingsOf(Context.events); },
             .Texts = [&Context] { return events::EventTextSettingsOf(Context.events); },
             .Draw = [&Context] { return models::ModelDrawSettingsOf(Context); },
             .NewEvent = [editor] {
               // Without an editor the result is a default event record, not an error, so the
               // caller receives a record either way.
               models::TWW_EdEv* e = editor();
               return e ? e->Pages()->PageEvent(e->CurrentPage()) : events::EventRecord{};
             },
             .EditEvent = [&Registry, &Host](QWidget*, const events::EventRecord& Event)
                 -> std::optional<events::EventRecord> {
               // Event is const, so the editor works on a copy. The copy is returned only when the
               // editor reports success; otherwise nullopt tells the caller to keep its event as
               // it was.
               events::EventRecord edited = Event;
               if (!models::EditEventInProgramEditor(Registry, Host, edited)) return std::nullopt;
               return edited;
             },
             .Generate = [&Context, editor](QWidget* Parent) {
               // The dialog delivers its events through this list, which the options are built
               // around, so it has to be declared before them and stay alive until the loop has
               // copied the events out.
               models::TEvList generated;
               models::TWW_EdEv* e = editor();
               // The editor's buffers are optional here: without an editor the options get a null
               // pointer and the dialog is opened all the same.
               models::ChooseCriteriaOptions o =
                   models::ProgramCriteriaOptions(Context, generated, e ? &e->Buffers() : nullptr);
               std::vector<events::EventRecord> events;
               // A dialog that is not confirmed skips the loop, so the caller gets an empty vector
               // and has nothing to add.
               if (models::ChooseCriteriaDialog(Parent, o, Context.criteria_choices))
                 for (const models::ModelEventItem& item : generated.Items()) events.push_back(item.Event);
               return events;
             },
             .Clicked = &Context.marked_moment,
             .Knowledge = &Context.knowledge,
             .ShowTransits = [&Registry, &Host](QWidget* Parent) {
               // The transit window takes the font of the window that asked for it; with no window
               // or no Parent the font is left alone.
               if (TSS_S17* t = ShowTransitInformation(Registry, Host); t && Parent)
                 t->setFont(Parent->font());
             }};
         // The main window becomes the parent, so Qt destroys this window along with it. The
         // context is moved because it is not used here again.
         return new TDD_Find(std::move(c), &Host.Window());
       }});
  Registry.Commands.Register(
      {.Name = "HypothesisTest1",
       .Caption = "Hypothesis Test",
       .Places = {{.Container = "Tools1", .Order = 75}},
       .Enabled = foundation::WhenCalculated,
       .Action = [&Registry](const foundation::CommandCall& Call) {
         // The font is set at each call, so a font changed in the main window since the last
         // opening is taken over. show() does not bring an already visible window to the front,
         // hence raise().
         auto* w = Registry.Windows.Get<TDD_Find>("TDD_Find", Call.Host);
         if (!w) return;
         w->setFont(Call.Host.Window().font());
         w->show();
         w->raise();
       }});
}

// The Russian text says that the logical expression is undefined; it is shown when the model holds
// no events.
constexpr const char* kNoModelMessage = "Логическое выражение неопределено !";

// The events tab's formula test: the formula of a model with events, true at exact moments only.
void OpenFormulaTest(foundation::MainWindowHost& Host, models::ModelsContext& Context) {
  // The checks run from the cheapest to the most specific: events present, formula of the right
  // class, profile present. Each failure returns before the window is opened.
  const events::TEventsList& model = Context.events.events_model;
  if (model.Count() == 0) {
    platform::ShowMessage(kNoModelMessage);
    return;
  }
  // Only the first 255 bytes count: a formula of 300 bytes loses its last 45, a shorter one stays
  // whole. The check below and the test window both use this same string, so what was checked is
  // what is tested.
  const std::string formula = Context.events.model_formula.substr(0, 255);
  foundation::ExprEvaluator evaluator;
  std::string message;
  // CheckFormula also fills message, but the user sees one fixed text for every class other than
  // exact moments.
  const events::FormulaClass kind = model.CheckFormula(formula, message, evaluator);
  if (kind != events::FormulaExactMoments) {
    platform::ShowMessage(models::InstantEventsOnlyMessage);
    return;
  }
  // The formula test takes the profile by dereferencing it, so a null one must end here; this
  // happens without a message. ProgramTestContext differs in passing the pointer on, null or not.
  const foundation::TPredictorProfile* profile = Host.Profile();
  if (!profile) return;
  const models::ModelDrawSettings draw = models::ModelDrawSettingsOf(Context);
  ShowFormulaEfficiencyTest({.Model = *Context.grid,
                             .Profile = *profile,
                             .Trader = Context.trader,
                             .Draw = draw,
                             .Random = Context.foundation.random,
                             .PriceChartShown = draw.View.PriceChartShown},
                            Host.Window().font(), 0, formula, &Host.Window());
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, EventTestsContext& Tests) {
  // Context names a member of Tests, so the lambdas that capture it refer to that member and not
  // to a local of this function; they stay valid after it returns as long as Tests lives.
  models::ModelsContext& Context = Tests.models;
  // The events model editor's "Test" and the main window's event test open the window here.
  Context.efficiency_test = [&Registry, &Context](QWidget* Parent, const events::EventRecord& Event) {
    // The host is asked for at each call and may be null. Then the calling window serves as owner,
    // the profile is null, and with no Parent either the font is Qt's default.
    foundation::MainWindowHost* host = Registry.Commands.Host();
    QWidget* owner = host ? &host->Window() : Parent;
    const QFont font = owner ? owner->font() : QFont();
    ShowEfficiencyTest(Event, ProgramTestContext(Context, host ? host->Profile() : nullptr), font,
                       owner);
  };
  Registry.Windows.Register({.Class = "TSS_S17",
                             .Make = [&Tests](foundation::MainWindowHost& Host, int) {
                               return new TSS_S17(Tests, &Host.Window());
                             }});
  RegisterHypothesisTest(Registry, Context);
  // The knowledge base tests the event of an item, which may last, without a profile or price
  // events.
  Context.astro_event_test = [&Registry, &Context](QWidget* Parent, const events::EventRecord& Event) {
    foundation::MainWindowHost* host = Registry.Commands.Host();
    QWidget* owner = host ? &host->Window() : Parent;
    // Starts from the ordinary test context with a null profile, then takes the price events out
    // and adds the dates and trading settings, which the ordinary test leaves unset. The last two
    // are pointers into the context.
    EfficiencyTestContext c = ProgramTestContext(Context, nullptr);
    c.PriceEvents = nullptr;
    c.Dates = &Context.foundation.dates;
    c.Trading = &Context.astro.trading;
    ShowEventEfficiencyTest(Event, c, owner ? owner->font() : QFont(), owner);
  };
  // The events model editor's "Bayer" picks the rule model here.
  Context.choose_rule_model = [](QWidget* Parent) { return ChooseRuleModel(Parent); };
  foundation::CommandRegistry& c = Registry.Commands;
  // The transit window follows every click on a time chart once it is open.
  c.Register({.Name = "TransitInformation1", .Caption = "Transit Information",
              .Hint = "The sky and the nearest transit events of the moment clicked on a chart",
              .Places = {{.Container = "Tools1", .Order = 45}},
              .Enabled = foundation::WhenPositionsCalculated,
              .Action = [&Registry](const foundation::CommandCall& Call) {
                ShowTransitInformation(Registry, Call.Host);
              }});
  // Being enabled does not promise a usable formula: OpenFormulaTest still checks for events, the
  // formula's class and a profile on each click.
  c.Register({.Name = "SpeedButton28", .Caption = "Efficiency Test", .Hint = "Efficiency Test",
              .Places = {{.Container = "TabSheet2", .Order = 30, .Text = "Formula Test"}},
              .Enabled = foundation::WhenEventsCalculated,
              .Action = [&Context](const foundation::CommandCall& Call) { OpenFormulaTest(Call.Host, Context); }});
  c.Register({.Name = "BitBtn12", .Caption = "Document", .Hint = "Document",
              .Places = {{.Container = "TabSheet2", .Order = 70, .RussianText = "Документ"}},
              .Enabled = foundation::WhenEventsCalculated,
              .Action = [&Context](const foundation::CommandCall& Call) {
                // Settings are collected inside the action, so each click hands the designer the
                // current ones rather than those at installation.
                const events::ScanSettings scan = events::ScanSettingsOf(Context.events);
                ShowDocumentDesigner(
                    &Call.Host.Window(),
                    {.Input = {.Model = *Context.grid,
                               .Events = Context.events.events_model,
                               .Formula = Context.events.model_formula,
                               .PriceEvents = Context.prices.price_events.get(),
                               .Scan = scan,
                               .Texts = events::EventTextSettingsOf(Context.events),
                               .Times = models::ModelDrawSettingsOf(Context).Texts()},
                     .Draw = models::ModelDrawSettingsOf(Context)});
              }});
  // Unlike its neighbours this command names no Enabled condition, as browsing files needs no
  // calculated events. Each click makes another window.
  c.Register({.Name = "BitBtn46", .Caption = "File Manager", .Hint = "File Manager",
              .Places = {{.Container = "TabSheet2", .Order = 80, .RussianText = "Диспетчер файлов"}},
              .Action = [&Context](const foundation::CommandCall& Call) {
                ShowFileManager(&Call.Host.Window(), events::EventTextSettingsOf(Context.events));
              }});
  // The information window is made hidden at start, so that it follows the chart's clicks only
  // once "Info" shows it.
  Registry.Windows.Register(
      {.Class = "TSS_S3",
       .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         // The two functions bind a reference straight to the events part of the context, so the
         // window, made long before its first use, still reads current settings.
         return new TSS_S3({.Model = *Context.grid,
                            .Events = Context.events.events_model,
                            .Clicked = Context.marked_moment,
                            .Scan = [&events = Context.events] { return events::ScanSettingsOf(events); },
                            .Texts = [&events = Context.events] { return events::EventTextSettingsOf(events); }},
                           &Host.Window());
       },
       .MadeAtStart = true});
  c.Register({.Name = "BitBtn13", .Caption = "Info", .Hint = "Info",
              .Places = {{.Container = "TabSheet2", .Order = 90, .RussianText = "Информация"}},
              .Action = [&Registry](const foundation::CommandCall& Call) {
                // Finds the window by the class name registered just above and gives it the main
                // window's present font before showing it; a null result ends the command quietly.
                auto* info = Registry.Windows.Get<TSS_S3>("TSS_S3", Call.Host);
                if (!info) return;
                info->setFont(Call.Host.Window().font());
                info->show();
                info->raise();
              }});
}

}  // namespace eventtests
