/*
 * Registers two commands and carries them out: one lets the user choose a scenario and runs it,
 * the other builds an HTML report through steps on the main window. Both end up in
 * strategies::RunSolutionScript with a script path and a variant. For the report, RunOutlookReport
 * gets a MainWindowOutlook to call back, which can move the training end, run the script, save the
 * chart and close module windows, while the page text gathers in memory and reaches the disk in
 * one write. The last chosen scenario stays in the context's settings between runs.
 */
#include "mainwin/windows/ready_solution_commands.h"

#include <QDir>
#include <QFileInfo>
#include <sstream>

#include "foundation/file_replace.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/main_window_host.h"
#include "mainwin/outlook_report.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/main_window_commands.h"
#include "mainwin/windows/outlook_report_window.h"
#include "platform/jpeg_writer.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "mainwin/windows/script_chooser_window.h"
#include "strategies/windows/solution_script_runner.h"

namespace mainwin {

namespace {

// Built anew for each chooser, so the profile and the current style are those of the moment the
// command starts.
ScriptChooserLinks ChooserLinks(foundation::MainWindowHost& Host, MainWinContext& Context) {
  return {.Profile = Host.Profile(),
          .Style = neuralnet::SolutionStyleLinksOf(Context.foundation, Context.astro),
          .Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context))};
}

// The chooser is modal, so the run starts after it has closed and its choice has been copied into
// c.
void RunReadySolution(foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host,
                      MainWinContext& Context) {
  if (QWidget* view = Registry.Windows.Existing("TSS_S13"); view && view->isVisible()) view->close();
  const ScriptChoice c = ChooseSolutionScript(&Host.Window(), ChooserLinks(Host, Context),
                                              Context.settings.LastSolutionScript);
  // Sent before the test for an empty script, so the forms get this message after a cancelled
  // chooser too.
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  // A cancelled chooser stores an empty path here, and the next one then opens on its first entry.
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

void ProcessMessages(int Times) {
  for (int i = 0; i < Times; ++i) platform::ProcessMessagesNow();
}

// The Outlook report's passes over the main window.
class MainWindowOutlook final : public OutlookSteps {
 public:
  // Holds both arguments by reference, so the object must not outlive the form or the context;
  // RunOutlook keeps it on its stack.
  MainWindowOutlook(TForm1& Form, MainWinContext& Context) : form_(Form), context_(Context) {}
  // The training end moves before the broadcast and the repaint, so forms that react to the
  // message already read the new position.
  void SetLbc(double T) override {
    if (form_.Profile()) form_.Profile()->SetTrainingEnd(T);
    foundation::BroadcastToForms(foundation::MsgChartChanged, 1001, 0);
    form_.RepaintChart();
  }
  std::string LbcText(double T) override { return context_.model->TimeToText(T, false, false, true); }
  // Events still pending are handled before the script starts. The mode switches are not set here
  // and keep the defaults of the run's parameters; the zoom comes last, when the run has returned.
  void RunScript(const OutlookValues& V) override {
    ProcessMessages(1);
    strategies::RunSolutionScript(context_.strategies,
                                  {.ScriptFile = V.Script, .Variant = V.Variant, .CheckedVariants = V.CheckedVariants});
    form_.ZoomAroundCurrentBar(V.BarsBefore, V.BarsAfter);
  }
  // Resizes the live chart to the picture's size, grabs it and puts the old size back before the
  // file is written, so a failed save leaves the chart as it was. The result is that of SaveJpeg.
  bool SavePicture(const std::string& FileName, int32_t Width, int32_t Height) override {
    QWidget& chart = form_.Chart();
    const QSize was = chart.size();
    chart.resize(Width, Height);
    const QImage picture = chart.grab().toImage();
    chart.resize(was);
    return platform::SaveJpeg(picture, FileName, 85);
  }
  // Pending events are handled before the forms are told and again after the module windows are
  // asked to close, so work queued by either step is done before the report goes on.
  void CloseRun() override {
    ProcessMessages(3);
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    form_.CloseModuleWindows();
    ProcessMessages(4);
  }
  // Reads the break flag in the shared strategies context anew at each call, so a break set during
  // a run is seen at the next question.
  bool Stopped() override { return context_.strategies.scripts.State.SolutionBreak; }

 private:
  TForm1& form_;
  MainWinContext& context_;
};

// Returns without a message when the host is not a TForm1 or has no profile, since the steps need
// the form and the dates come from the profile.
void RunOutlook(foundation::MainWindowHost& Host, MainWinContext& Context) {
  auto* form = dynamic_cast<TForm1*>(&Host);
  foundation::TPredictorProfile* profile = Host.Profile();
  if (!form || !profile) return;
  const prices::TTime_Set& prices = Context.model->Prices();
  // Bars that follow the training end: with 1000 bars and a training end at index 900 this is 100.
  OutlookWindowLinks links{.BarsAfterLbc = prices.Count() - profile->TrainingEndIndex(),
                           .Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context))};
  TWWQV_T_Solutions_Preview window(links, &Host.Window());
  window.setFont(Host.Window().font());
  // The folder is made before the file dialog opens in it; mkpath also succeeds when the folder
  // exists.
  QDir().mkpath(QString::fromStdString(foundation::ProgramFolder("Reports")));
  const std::optional<std::string> chosen = platform::SaveFileName(
      "Quarvel Outlook", foundation::ProgramFolder("Reports") + "outlook.htm", "HTML Report|*.htm");
  // The tests run from left to right, so the options window does not open when no file name was
  // given.
  if (!chosen || chosen->empty() || window.exec() != QDialog::Accepted) return;
  const OutlookValues values = window.Values();
  const std::string report = OutlookReportFile(*chosen);
  const double t0 = profile->TrainingEnd();
  // Bars count from 1, so Bar(Count()) is the last one. With no bars the end falls back to t0 and
  // the range is a single moment.
  const double t1 = prices.Count() > 0 ? prices.Bar(prices.Count()).Time : t0;
  MainWindowOutlook steps(*form, Context);
  std::ostringstream page;
  RunOutlookReport(values, report, t0, t1, Context.foundation.solution_style, steps, page);
  // On failure the message is shown and the viewers stay closed, so they do not open a page that
  // was not written.
  if (const foundation::Outcome o = foundation::WriteFileReplacing(report, page.str()); !o) {
    platform::ShowMessage(o.message());
    return;
  }
  // The report opens in the user's browser, and in the program's own viewer beside it.
  foundation::ShowHtmlPage(report);
  foundation::ShowHtmlPage(report, false, true);
}

}  // namespace

// The actions keep references to Registry and Context, so both must live as long as the commands
// can be run. The host is taken from each call instead of being stored.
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
  Registry.Commands.Register({.Name = "QuarvelOutlook1",
                              .Caption = "Quarvel Outlook",
                              .Hint = "Quarvels Outlook Report",
                              .Shortcut = "Ctrl+Alt+T",
                              .Places = {{.Container = "Solutions1", .Order = 60}},
                              .Enabled = foundation::WhenCalculated,
                              .Action = [&Context](const foundation::CommandCall& Call) { RunOutlook(Call.Host, Context); }});
}

}  // namespace mainwin
