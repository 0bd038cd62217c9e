#include "spectrum/windows/spectrum_install.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "events/event_record.h"
#include "foundation/message_codes.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "models/find_dynamic.h"
#include "models/windows/events_model_editor.h"
#include "platform/window_messages.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/committee_window.h"
#include "spectrum/windows/spectrum_analyzer_script.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "foundation/bare_file_name.h"
#include "strategies/windows/solution_progress_window.h"
#include "spectrum/windows/time_metric_dialog.h"

namespace spectrum {

namespace {

using foundation::CommandCall;

// The index definition of the automatic targets.
constexpr int32_t AutomaticTargets = 100;

// The analyzer over the program's grid, the main window's profile and the program's cycle box.
AstroCyclesContext AstroCyclesContextOf(SpectrumContext& Context, foundation::ProgramRegistry& Registry,
                                        foundation::MainWindowHost& Host);

TWSp_Committee* ShowCommitteeWindow(foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host);

SpectrumAnalyzerContext AnalyzerContextOf(SpectrumContext& Context, foundation::MainWindowHost& Host,
                                          foundation::ProgramRegistry& Registry) {
  SpectrumAnalyzerContext a;
  a.Model = Context.models.grid.get();
  a.Profile = Host.Profile();
  a.CycleBox = &Context.cycle_box;
  a.ModelClipboard = &Context.models.model_clipboard;
  a.Glyphs = &Context.foundation.glyphs;
  a.Zones = &Context.astro.zone_history;
  a.Dates = &Context.foundation.dates;
  a.PlanetaryTime = Context.astro.planetary_time.get();
  a.Workbench = &Context.chartdata.workbench;
  a.ShadeCriticalRegion = Context.ShadeCriticalRegion;
  a.DrawTimeAxis = [&Context](QPainter& P, const foundation::ScreenRect& R, double A, double B) {
    Context.models.grid->DrawTimeAxis(P, R, A, B, nullptr, models::ModelDrawSettingsOf(Context.models));
  };
  a.Trading = &Context.astro.trading;
  a.RevealAstroCycles = [&Context, &Registry, &Host](QWidget* Parent, const AnalyzerAstroCycles& Call,
                                                    bool Automatic) {
    const AstroCyclesContext astro = AstroCyclesContextOf(Context, Registry, Host);
    if (!Automatic) return ExtractAstroCyclesForAnalyzer(Parent, astro, Call);
    RunAstroCyclesForAnalyzer(Parent, astro, Call);
    return true;
  };
  a.SolutionStyle = &Context.foundation.solution_style;
  a.EditTimeMetric = [&Context](QWidget* Parent, foundation::MetricOptions& Options) {
    return EditTimeMetric(Parent, Options, Context.foundation.glyphs, Context.astro.planetary_time.get());
  };
  a.ShowCommittee = [&Registry, &Host] { return ShowCommitteeWindow(Registry, Host); };
  return a;
}

// The search of the astronomical cycles over the program's grid; its planetary waves take the
// events model editor's current wave event.
AstroCyclesContext AstroCyclesContextOf(SpectrumContext& Context, foundation::ProgramRegistry& Registry,
                                        foundation::MainWindowHost& Host) {
  AstroCyclesContext a;
  a.Model = Context.models.grid.get();
  a.Profile = Host.Profile();
  a.Glyphs = &Context.foundation.glyphs;
  a.Aspects = &Context.astro.aspects;
  a.ModelClipboard = &Context.models.model_clipboard;
  a.CurrentSolutionStyle = &Context.foundation.solution_style;
  if (auto* editor = qobject_cast<models::TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv"))) {
    QPointer<models::TWW_EdEv> alive(editor);
    a.EditorWave = [alive, &Glyphs = Context.foundation.glyphs] {
      return alive ? alive->Buffers()[events::KindWave] : events::DefaultEventRecord(events::KindWave, Glyphs);
    };
  }
  a.NNChannel = &Context.nn_channel;
  a.SendNNRequest = Context.send_nn_request;
  return a;
}

// The committee window of the run, shown.
TWSp_Committee* ShowCommitteeWindow(foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host) {
  auto* w = Registry.Windows.Get<TWSp_Committee>("TWSp_Committee", Host);
  if (w) {
    w->show();
    w->raise();
  }
  return w;
}

}  // namespace

namespace {

// The analyzer's commands of the solution scripts. RUN_SPECTRUM opens the analyzer the run
// drives (locked, in the bottom-right corner); the others work on it while it is open. Only a
// file name that leads out of Solutions stops the script; a missing file, a number that does
// not read or a closed analyzer leave the line without effect.
void RegisterScriptCommands(strategies::SolutionCommandTable& Table, SpectrumContext& Context,
                            foundation::ProgramRegistry& Registry) {
  using strategies::SolutionRunContext;
  Table.Register("RUN_SPECTRUM", [&Context, &Registry](std::string_view, SolutionRunContext& C) {
    foundation::MainWindowHost* host = Registry.Commands.Host();
    if (!host) return foundation::Outcome::Ok();
    QWidget& main = host->Window();
    TSS_S29N1* w = RunSpectrum(&main, AnalyzerContextOf(Context, *host, Registry), main.font());
    C.SpectrumWindow = w;
    strategies::LockModuleWindow(w);
    strategies::PlaceModuleWindow(w);
    return foundation::Outcome::Ok();
  });
  for (const char* name : {"SPECTRUM_LOAD_INI", "SPECTRUM_LOAD_TARGET", "SPECTRUM_SET_LAST_CYCLES",
                           "SPECTRUM_SET_MAXPRICEBARS", "SPECTRUM_GET_QV_OPTIONS",
                           "SPECTRUM_EXTRACT_CYCLES", "SPECTRUM_CLOSE"}) {
    const std::string command = name;
    Table.Register(command, [command](std::string_view Argument, SolutionRunContext& C) {
      auto* w = qobject_cast<TSS_S29N1*>(C.SpectrumWindow.data());
      if (!w) return foundation::Outcome::Ok();
      const bool steps = C.Arguments.StepByStep;
      const foundation::Outcome done = RunSpectrumScriptCommand(command, Argument, steps);
      if (done.code() == foundation::NotBareFileNameCode) return done;
      if (command == "SPECTRUM_EXTRACT_CYCLES" && steps && C.Progress && C.SpectrumWindow)
        C.Progress->ModulePause({.HelpPage = "vary_spectr.htm",
                                 .Tip = "Now you can vary the parameters for the Spectrum Module",
                                 .StartControl = w->findChild<QWidget*>("Panel10"),
                                 .EndControl = w->findChild<QWidget*>("GroupBoxPeriods")});
      return foundation::Outcome::Ok();
    });
  }
  // The "Revealing Astronomical Cycles" window on the target of Solutions/Target.out, with the
  // style's astro-cycle regime and at least one term: modal in step-by-step runs (the user
  // starts the calculation), otherwise it calculates at once and closes.
  Table.Register("RUN_COMPOSITE", [&Context, &Registry](std::string_view, SolutionRunContext& C) {
    foundation::MainWindowHost* host = Registry.Commands.Host();
    if (!host) return foundation::Outcome::Ok();
    prices::IndexDefinition target;
    const std::string file = foundation::ProgramFolder(foundation::SolutionsFolder) + "Target.out";
    if (QFileInfo::exists(QString::fromStdString(file)))
      prices::ReadIndexDefinition(foundation::TSpecIniFile(file), "OUTPUT0", target);
    ShowAstroCyclesWindow(&host->Window(), AstroCyclesContextOf(Context, Registry, *host), target,
                          false, false, C.Arguments.StepByStep, true, 1);
    return foundation::Outcome::Ok();
  });
  Table.Register("CLOSE_COMPOSITE", [](std::string_view, SolutionRunContext& C) {
    if (C.Progress) C.Progress->UnlinkModuleStop();
    return foundation::Outcome::Ok();
  });
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, SpectrumContext& Context,
                    strategies::SolutionCommandTable& ScriptCommands) {
  // The request goes to the main window, whose receiver reads the side values of the channel.
  Context.send_nn_request = [&Registry](const strategies::NNRequestMessage& Message) {
    if (foundation::MainWindowHost* host = Registry.Commands.Host())
      platform::SendMessage(&host->Window(), foundation::MsgNNRequest, Message.WParam, Message.LParam);
  };
  RegisterScriptCommands(ScriptCommands, Context, Registry);
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "RvealingAstroCycles1", .Caption = "Revealing Astro Cycles",
              .Places = {{.Container = "Solutions1", .Order = 20}}, .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry](const CommandCall& Call) {
                prices::IndexDefinition automatic;
                automatic.Kind = AutomaticTargets;
                auto* w = new TTQV_Pl_Terms(AstroCyclesContextOf(Context, Registry, Call.Host), automatic, 0,
                                            &Call.Host.Window());
                w->setFont(Call.Host.Window().font());
                w->show();
              }});
  c.Register({.Name = "SpeedButton14", .Caption = "Spectrum", .Hint = "Revealing Fixed Cycles", .Shortcut = "Ctrl+S",
              .Places = {{.Container = "PanelM25", .Order = 20, .RussianText = "Спектрум"},
                         {.Container = "Solutions1", .Order = 30, .Control = "Spectrum",
                          .RussianText = "Спектрум"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry](const CommandCall& Call) {
                QWidget& main = Call.Host.Window();
                ShowSpectrumAnalyzer(&main, AnalyzerContextOf(Context, Call.Host, Registry), main.font());
              }});
  // The cycles of the analyzer fitted and projected at once: the analyzer opens and calculates,
  // extracts its cycles, puts them all into the cycle box, hands the fitted model to the
  // "Harmonic Box" projection (MsgOpenHarmonicBox) and closes.
  c.Register({.Name = "SpeedButtonHarmonicBox", .Caption = "Harmonic Box", .Hint = "Harmonic Box",
              .Places = {{.Container = "PanelM25", .Order = 70, .Text = "Harmonic Box"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry](const CommandCall& Call) {
                QWidget& main = Call.Host.Window();
                TSS_S29N1* w = ShowSpectrumAnalyzer(&main, AnalyzerContextOf(Context, Call.Host, Registry), main.font());
                if (!w || w->Calculating()) return;
                w->BitBtn1Click();
                w->BitBtn7Click();
                w->SpeedButton5Click();
                w->close();
              }});
  Registry.Windows.Register({.Class = "TWSp_Committee",
                             .Instances = foundation::WindowInstances::Single,
                             .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
                               auto* w = new TWSp_Committee(Context.committee, &Host.Window());
                               w->setFont(Host.Window().font());
                               return w;
                             },
                             // Made at start by the program's window order.
                             .MadeAtStart = false});
  c.Register({.Name = "SpectrumCommittee1", .Caption = "Spectrum Committee",
              .Places = {{.Container = "Tools1", .Order = 20}},
              .Action = [&Registry](const CommandCall& Call) { ShowCommitteeWindow(Registry, Call.Host); }});
}

}  // namespace spectrum
