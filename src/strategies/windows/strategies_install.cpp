/*
 * Enters the strategy windows and the commands around them into the program's registry.
 * InstallWindows registers the two strategy windows with the button that opens one of them, then
 * the interval selection, the resistance line and three entries without an action. The windows are
 * built later, when a Make or Action function runs. These functions hold Registry and Context by
 * reference, so both must stay alive as long as the entries do.
 */
#include "strategies/windows/strategies_install.h"

#include <memory>

#include "strategies/windows/interval_selection_window.h"
#include "strategies/windows/resistance_lines_window.h"
#include "strategies/windows/strategy_window.h"

namespace strategies {

namespace {

using foundation::CommandCall;

// The price chart of the strategy windows over the program's grid and records.
StrategyWindowInputs StrategyInputsOf(models::ModelsContext& M,
                                      const models::ModelViewOptions& View,
                                      const foundation::TPredictorProfile* Profile) {
  StrategyWindowInputs in;
  // The chart's inputs are filled by position, so their order must match the fields of the struct.
  // Most are addresses of live parts of M and View, not copies, and these have to outlast the
  // window that reads them.
  in.Chart = {M.grid.get(), Profile,           &View, &M.events.options, &M.astro.zone_history,
              &M.foundation.dates, &M.astro.trading};
  in.Clicked = &M.marked_moment;
  return in;
}

// The view options sit in a shared pointer that the Make function copies. This keeps the address
// handed to the window valid as long as the registered function exists.
void RegisterStrategyWindows(foundation::ProgramRegistry& Registry, StrategiesContext& Context) {
  // The grid's drawing options the strategy charts read (the defaults: header and price shown).
  auto view = std::make_shared<models::ModelViewOptions>();
  // Both windows are made at start, so that their lists follow every element sent.
  Registry.Windows.Register(
      {.Class = "TSS_StratNew",
       .Make = [&Context, view](foundation::MainWindowHost& Host, int) -> QWidget* {
         // Context.models is read when the window is made, not at registration, so it must be set
         // by then.
         return new TSS_StratNew(Context, StrategyInputsOf(*Context.models, *view, Host.Profile()),
                                 &Host.Window());
       },
       .MadeAtStart = true});
  Registry.Windows.Register(
      {.Class = "TSS_Strat",
       .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         return new TSS_Strat(Context, &Host.Window());
       },
       .MadeAtStart = true});
  Registry.Commands.Register(
      {.Name = "SpeedButtonStrat",
       .Caption = "Strategy",
       .Hint = "Strategy",
       .Places = {{.Container = "Panel3", .Order = 80}},
       .Enabled = foundation::WhenLoaded,
       .Action = [&Registry](const CommandCall& Call) {
         // The window is looked up by the class name registered above, so the two texts must
         // agree. It lives on between clicks, so profile and font are taken afresh from the
         // calling host each time.
         auto* w = Registry.Windows.Get<TSS_StratNew>("TSS_StratNew", Call.Host);
         if (!w) return;
         w->SetProfile(Call.Host.Profile());
         w->setFont(Call.Host.Window().font());
         w->show();
         w->raise();
       }});
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, StrategiesContext& Context) {
  RegisterStrategyWindows(Registry, Context);
  Registry.Commands.Register(
      {.Name = "IntervalSelection1",
       .Caption = "Interval Selection",
       .Hint = "Mark grid bars by a rule on a price column or with the mouse",
       .Places = {{.Container = "Tools1", .Order = 130}},
       .Enabled = foundation::WhenCalculated,
       .Action = [&Registry, &Context](const CommandCall& Call) {
         models::ModelsContext& m = *Context.models;
         // A local value whose address goes into the call below, so it is valid only until this
         // action returns.
         const models::ModelDrawSettings draw = models::ModelDrawSettingsOf(m);
         ShowIntervalSelection(
             &Call.Host.Window(),
             {.Model = m.grid.get(),
              .Draw = &draw,
              .Strategies = &Context.table,
              .Magnify = [&Registry] { Registry.Commands.Run("MagnifyingWindow1"); }});
         Call.Host.RepaintChart();
       }});
  Registry.Commands.Register(
      {.Name = "ResistanceLines1",
       .Caption = "Resistance Lines",
       .Hint = "Draw a resistance or trend line on the price chart",
       .Places = {{.Container = "Tools1", .Order = 135}},
       .Enabled = foundation::WhenCalculated,
       .Action = [&Context](const CommandCall& Call) {
         models::TFindDynamic* grid = Context.models->grid.get();
         // Without a grid there is nothing to draw on, and the line window's constructor
         // dereferences the model.
         if (!grid) return;
         foundation::MainWindowHost& host = Call.Host;
         // The Chart function works out the edges at each call, so the line follows zoom and
         // scroll. It keeps the grid pointer and a reference to the host, and both must outlive
         // the window.
         const ResistanceLinesInputs in{
             .Model = grid,
             .PanelBox = &host.ServePanelBox(),
             .ChartBox = &host.Chart(),
             .Chart = [grid, &host] { return PriceChartMapping(*grid, host); }};
         // Each use opens another window with its own line. No pointer is kept, as the window
         // deletes itself when closed.
         auto* w = new TSS_Resist_Lines(in, &host.Window());
         w->setFont(host.Window().font());
         w->show();
       }});
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton3", .Caption = "Quarvels", .Hint = "Use Ready Quarvels (prepared models)",
              .Shortcut = "Ctrl+T",
              .Places = {{.Container = "PanelM25", .Order = 40, .RussianText = "Готовые Решения"},
                         {.Container = "Solutions1", .Order = 50, .Control = "Quarvels1",
                          .RussianText = "Готовые Решения"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "QuarvelOutlook1", .Caption = "Quarvel Outlook", .Shortcut = "Ctrl+Alt+T",
              .Places = {{.Container = "Solutions1", .Order = 60}}, .Enabled = foundation::WhenCalculated});
  // Gives no Enabled rule, unlike the two entries before it, so the field's default applies.
  c.Register({.Name = "BitBtn10", .Caption = "Save", .Hint = "Save",
              .Places = {{.Container = "TabSheet3", .Order = 10}}});
}

}  // namespace strategies
