/*
 * Carries out one script run and puts back afterwards what the run changed. The main overload
 * checks the call, saves the style, builds a context on the stack and a progress window, and
 * passes the context to RunScriptLines. Scripts.Running points to that context only during this
 * call. The second overload takes scripts and style from the program's context.
 */
#include "strategies/windows/solution_script_runner.h"

#include <QFileInfo>
#include <QWidget>

#include "foundation/windows/main_window_host.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "strategies/strategies_context.h"
#include "strategies/windows/solution_progress_window.h"

namespace strategies {

void RunSolutionScript(SolutionScripts& Scripts, foundation::T_QV_All_Options& Style,
                       const SolutionRunArguments& Arguments) {
  // Tested before State is reset, since State belongs to the run in progress.
  if (Scripts.Running) return;
  Scripts.State.SolutionBreak = false;
  Scripts.State.BestModelName.clear();
  if (!QFileInfo(QString::fromStdString(Arguments.ScriptFile)).isFile()) return;
  auto lines = ReadScriptLines(Arguments.ScriptFile);
  if (!lines) return;
  // A full copy, because the context gets a pointer to the caller's own style and commands may
  // change it.
  const foundation::T_QV_All_Options kept = Style;

  SolutionRunContext context;
  context.Arguments = Arguments;
  context.Host = Scripts.Host.get();
  context.State = &Scripts.State;
  context.Style = &Style;
  foundation::MainWindowHost* main = context.Host ? context.Host->Main() : nullptr;

  auto* window = new TWWQV_T_Solutions(Scripts.State, main ? &main->Window() : nullptr);
  // Closing must only hide the window: the context points to it until it is deleted below.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->Advisor = Arguments.Advisor;
  context.Progress = window;
  if (Arguments.FinalForecast && context.Host) context.Host->SetLbcToLastPricePoint();
  window->SetStages(StageList(lines.value()));
  platform::ProcessMessagesNow();
  if (main) window->setFont(main->Window().font());
  window->move(1, 1);
  window->setWindowTitle("Quarvel: " + QFileInfo(QString::fromStdString(Arguments.ScriptFile)).fileName());
  window->SetMode(Arguments.FinalForecast);
  window->show();

  Scripts.Running = &context;
  const ScriptPassResult result = RunScriptLines(lines.value(), context, Scripts.Commands);
  Scripts.Running = nullptr;

  window->UnlinkModuleStop();
  delete window;
  context.Progress = nullptr;
  if (QObject* sa = context.SpectrumWindow.data()) {
    UnlockModuleWindow(qobject_cast<QWidget*>(sa));
    delete sa;
  }
  if (QObject* nn = context.NNWindow.data()) UnlockModuleWindow(qobject_cast<QWidget*>(nn));
  Style = kept;
  // Shown last, when Running is cleared and the style is back in force.
  if (!result.Stopped.ok()) platform::ShowMessage(result.Stopped.message());
}

void RunSolutionScript(StrategiesContext& Context, const SolutionRunArguments& Arguments) {
  if (!Context.models) return;
  RunSolutionScript(Context.scripts, Context.models->foundation.solution_style, Arguments);
}

}  // namespace strategies
