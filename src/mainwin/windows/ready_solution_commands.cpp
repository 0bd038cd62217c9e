#include "mainwin/windows/ready_solution_commands.h"

#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/main_window_host.h"
#include "mainwin/windows/main_window_commands.h"
#include "mainwin/windows/script_chooser_window.h"
#include "strategies/windows/solution_script_runner.h"

namespace mainwin {

namespace {

ScriptChooserLinks ChooserLinks(foundation::MainWindowHost& Host, MainWinContext& Context) {
  return {.Profile = Host.Profile(),
          .Style = neuralnet::SolutionStyleLinksOf(Context.foundation, Context.astro),
          .Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context))};
}

void RunReadySolution(foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host,
                      MainWinContext& Context) {
  if (QWidget* view = Registry.Windows.Existing("TSS_S13"); view && view->isVisible()) view->close();
  const ScriptChoice c = ChooseSolutionScript(&Host.Window(), ChooserLinks(Host, Context),
                                              Context.settings.LastSolutionScript);
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  Context.settings.LastSolutionScript = c.Script;
  if (c.Script.empty()) return;
  strategies::RunSolutionScript(Context.strategies, {.ScriptFile = c.Script,
                                                     .StepByStep = c.StepByStep,
                                                     .FinalForecast = c.FinalForecast,
                                                     .Advisor = c.Advisor,
                                                     .PredictableZones = c.PredictableZones,
                                                     .Variant = c.Variant,
                                                     .CheckedVariants = c.CheckedVariants});
}

}  // namespace

void RegisterReadySolutionCommands(foundation::ProgramRegistry& Registry, MainWinContext& Context) {
  Registry.Commands.Register(
      {.Name = "SpeedButton3",
       .Caption = "Quarvels",
       .Hint = "Use Ready Quarvels (prepared models)",
       .Shortcut = "Ctrl+T",
       .Places = {{.Container = "PanelM25", .Order = 40, .RussianText = "Готовые Решения"},
                  {.Container = "Solutions1", .Order = 50, .Control = "Quarvels1", .RussianText = "Готовые Решения"}},
       .Enabled = foundation::WhenCalculated,
       .Action = [&Registry, &Context](const foundation::CommandCall& Call) {
         RunReadySolution(Registry, Call.Host, Context);
       }});
}

}  // namespace mainwin
