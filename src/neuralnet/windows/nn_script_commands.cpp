/*
 * Registers the script commands that open, set up, train and rank neural-net windows during a
 * solution run. RUN_NN opens a window and puts it into the run's context; the commands wrapped by
 * OnNet find it there, so they have an effect only after it. Commands that may work for long first
 * call StopLink, which lets Break raise the frame's StopRequested flag. The two thickness commands
 * go over all open net windows instead and can write the best net's signals into the report
 * through WriteBuySellTable. A window locked by RUN_NN is released by NN_MINIMIZE or UNLOCK_ALL.
 */
#include "neuralnet/windows/nn_script_commands.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <ostream>

#include "foundation/colour.h"
#include "foundation/pair_lists.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/main_window_host.h"
#include "foundation/windows/predictor_form.h"
#include "models/find_dynamic.h"
#include "neuralnet/bss_simulator.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_window.h"
#include "strategies/windows/solution_progress_window.h"

namespace neuralnet {

namespace {

using foundation::Outcome;
using strategies::SolutionRunContext;

// Gives null when the run holds no window or one of another class, so callers must test the
// result.
TWWQV_NN* NetOf(SolutionRunContext& C) { return qobject_cast<TWWQV_NN*>(C.NNWindow.data()); }

// Break stops the net's work.
void StopLink(SolutionRunContext& C, TTQV_NN_Window& Frame) {
  if (!C.Progress) return;
  // The callback can outlive the frame, so it holds a QPointer, which turns null when the frame is
  // destroyed; a plain reference would dangle. It only raises a flag and does not itself end the
  // work.
  C.Progress->LinkModuleStop([frame = QPointer<TTQV_NN_Window>(&Frame)] {
    if (frame) frame->StopRequested = true;
  });
}

// A command on the net of the run: nothing while none is open.
strategies::SolutionCommand OnNet(std::function<Outcome(std::string_view, SolutionRunContext&,
                                                        TWWQV_NN&, TTQV_NN_Window&)> Run) {
  // The window is looked up at each call, not at registration. If the user closes it in
  // mid-script, the remaining net commands return Ok and the script goes on.
  return [Run = std::move(Run)](std::string_view Argument, SolutionRunContext& C) {
    TWWQV_NN* w = NetOf(C);
    if (!w || !w->Frame()) return Outcome::Ok();
    return Run(Argument, C, *w, *w->Frame());
  };
}

// The step-by-step pause before a training; the "Training" button hidden meanwhile.
void TrainingPause(SolutionRunContext& C, TTQV_NN_Window& F, QWidget* Options) {
  if (!C.Arguments.StepByStep || !C.Progress) return;
  // The window may be closed during the pause and take the button with it, hence the guarded
  // pointer and the second test before show(). The same holds for F, so callers must check their
  // own pointer after this returns.
  QPointer<QToolButton> training(F.TrainingButton());
  if (training) training->hide();
  C.Progress->ModulePause({.HelpPage = "vary_nn.htm",
                           .Tip = "Now you can vary the parameters for Neural Net",
                           .StartControl = Options,
                           .EndControl = Options});
  if (training) training->show();
}

// "NN Options", where the advisor's path starts and ends.
QWidget* OptionsButton(TTQV_NN_Window& F) { return F.findChild<QWidget*>("SpeedButton6"); }

void SetRegimeOfStyle(const foundation::TrainingRegimeRecord& R, TTQV_NN_Window& F) {
  F.SetRegime(R.Kind, R.Bars, R.StockMarketMemory, R.HiddenUnits);
}

// The output of the relative oscillator of the close with the windows 1, N and N.
OutputEventDefinition RelOscOutput(int32_t N) {
  // N serves as both the second and the third window: N = 20 gives "Rel. Osc. (1,20,20)" as the
  // full and the short name.
  OutputEventDefinition d;
  d.OutKind = OutputIndexCurve;
  d.Kind = IndexCurveKind;
  d.Index.Kind = prices::IndexKindRelativeOscillator;
  d.Index.RpoWindow1 = 1, d.Index.RpoWindow2 = N, d.Index.RpoWindow3 = N, d.Index.RpoMethod = 1;
  d.Index.RpoField = prices::ColClose;
  d.FullName = "Rel. Osc. (1," + std::to_string(N) + "," + std::to_string(N) + ")";
  d.ShortName = d.FullName;
  d.NN_Line_Color = 255, d.BB_Line_Color = 0xFF0000, d.Target_Line_Color = 0;
  return d;
}

// Ranks the open nets by their VerifyCorrelation, sets each one's forecast line width from its
// rank and leaves the buy/sell signals on only where the rank is marked Best.
void RankNets(SolutionRunContext& C, bool WithBuySell, foundation::ProgramRegistry& Registry) {
  // Cleared first, so that a ranking without a best net leaves no name from an earlier one.
  if (C.State) C.State->BestModelName.clear();
  const std::vector<TWWQV_NN*> nets = OpenNeuralNetWindows();
  std::vector<double> correlations;
  // A window without a frame still adds an entry, a missing value. This keeps ranks[i] in step
  // with nets[i] in the loop below.
  for (TWWQV_NN* w : nets)
    correlations.push_back(w->Frame() ? w->Frame()->VerifyCorrelation : foundation::MissingValue);
  const std::vector<strategies::NetRank> ranks = strategies::RankNetsByQuality(correlations);
  for (size_t i = 0; i < nets.size(); ++i) {
    TTQV_NN_Window* f = nets[i]->Frame();
    if (!f) continue;
    f->ForecastWidth()->setValue(ranks[i].Thickness);
    f->ShowBuySellSignals(ranks[i].Best);
    // Width and signals are set for each net with a frame; the name and the report table below are
    // for the best only.
    if (!ranks[i].Best) continue;
    if (C.State && nets[i]->ServePanel()) {
      const QLabel* title = nets[i]->ServePanel()->TitlePanel();
      // The tool tip, when there is one, takes precedence over the visible title.
      const QString name = title->toolTip().isEmpty() ? title->text() : title->toolTip();
      C.State->BestModelName = foundation::CutToChars(name.toStdString(), 255);
    }
    if (WithBuySell && C.Arguments.Report) WriteBuySellTable(*f, *C.Arguments.Report);
  }
  // One repaint after the loop shows all the changed widths and signals together.
  if (foundation::MainWindowHost* host = Registry.Commands.Host()) host->RepaintChart();
}

}  // namespace

// Runs the buy/sell simulation on the first output's line and writes the signals it reports as
// future ones as an HTML table. Nothing at all is written without outputs, model or net, when
// neither line is both trained and shown, or when there are no such signals.
void WriteBuySellTable(const TTQV_NN_Window& Net, std::ostream& Out) {
  const NNWorkspace& ws = Net.Workspace();
  const NNWindowLinks& links = Net.Links();
  if (ws.Outputs.empty() || !links.Model || !ws.Net) return;
  // A line counts only if the net's header has it trained and its box is checked in the window.
  const bool net = ws.Net->Header.TrainNet && Net.ShowNNBox()->isChecked();
  const bool linear = ws.Net->Header.TrainLinear && Net.ShowLinearBox()->isChecked();
  if (!net && !linear) return;
  foundation::TCorvaDoubleList line;
  // With both lines available the neural-net line is used; the linear one serves only when the
  // other is absent. Index 0 here and in Outputs[0] below keeps the line and its signal settings
  // on the same output.
  for (double v : ws.Line(net ? SeriesNNAxis : SeriesLinAxis, 0)) line.Add(v);
  const BSSSettings& settings = ws.Outputs[0]->Definition.BSS;
  TBSS simulator(*links.Model, ws.TimeAxis);
  simulator.SetOscillator(settings);
  // The range is inclusive, so the last index is Count() - 1 and the whole time axis is simulated.
  simulator.SimulateList(line, settings, 0, ws.TimeAxis.Count() - 1);
  // These two are only the fallback for a window that supplies no text settings; being static,
  // they are built once.
  static const astro::T_TZ zones;
  static const foundation::DateOptions dates;
  const models::ModelTextSettings texts =
      links.TextSettings ? links.TextSettings() : models::ModelTextSettings{zones, dates};
  foundation::TCorvaDoubleAndIntList future;
  // Only the list of future signals is wanted, so the other three results are passed as null. In
  // each pair Value holds the signal and Tag its index on the time axis.
  simulator.ProfitProfile(nullptr, nullptr, nullptr, &future, texts);
  if (future.Count() == 0) return;
  Out << "<p align=\"center\"><table border=\"1\" width=\"49%\"><tr><td width=\"45%\"><p "
         "align=\"center\"><b>Buy/Sell Signals&nbsp;</b></td><td width=\"55%\"> <p "
         "align=\"center\"><b>Data</b></td></tr>\n";
  for (int32_t i = 0; i < future.Count(); ++i) {
    const foundation::TDoubleAndInt& pair = future.Items(i);
    // The signal is stored as a double; rounding makes 1.9999 a 2, where a bare cast would give 1.
    const int32_t signal = static_cast<int32_t>(std::lround(pair.Value));
    const std::string name = SignalName(signal);
    // The sign picks the look: above 0 is the red sell cell, anything else the blue buy cell. The
    // pictures are named without a path, so they must lie beside the report page.
    const std::string cell =
        pair.Value > 0
            ? "<font color=\"#FF0000\"><img border=\"0\" src=\"sell_signal.jpg\">" + name + "</font>"
            : "<font color=\"#0000FF\"><img border=\"0\" src=\"buy_signal.jpg\">" + name + "</font>";
    const std::string date = links.Model->TimeToText(ws.TimeAxis.Get(pair.Tag), false, false, true, texts);
    Out << "<tr><td><p align=\"center\"><b>" << cell << "</b></td><td><p align=\"center\"><b>"
        << date << "</b></td></tr>\n";
  }
  Out << "</table><br><br><br>\n";
}

// The handlers keep a reference to Registry, which must therefore outlive the table; Links is
// copied into the RUN_NN handler.
void RegisterNeuralNetScriptCommands(strategies::SolutionCommandTable& T,
                                     foundation::ProgramRegistry& Registry, NetLinksOn Links) {
  using strategies::ScriptArgumentInt;
  T.Register("RUN_NN", [&Registry, Links](std::string_view Argument, SolutionRunContext& C) {
    foundation::MainWindowHost* host = Registry.Commands.Host();
    // Leaves before C.NNWindow is set, so a net opened earlier in the run stays the target of the
    // commands that follow.
    if (!host || !host->Profile()) return Outcome::Ok();
    // -1 stands for "no number given" and leaves the hidden units of the window as they are.
    const int32_t hidden = Argument.empty() ? -1 : ScriptArgumentInt(Argument, 1, ",", -1);
    TWWQV_NN* w = ShowNeuralNet(Links(*host), host->Window().font(), &host->Window());
    if (!w || !w->Frame()) return Outcome::Ok();
    // From here on the commands wrapped by OnNet act on this window; a second RUN_NN redirects
    // them to its own.
    C.NNWindow = w;
    TTQV_NN_Window& f = *w->Frame();
    f.StopRequested = false;  // a net of this run starts unstopped
    f.ShowBuySellSignals(true);
    if (C.Progress) f.ProgressLabel = qobject_cast<QLabel*>(C.Progress->StatusLabel());
    f.ZonesBox()->setChecked(C.Arguments.PredictableZones);
    strategies::LockModuleWindow(w);
    StopLink(C, f);
    strategies::PlaceModuleWindow(w);
    if (hidden != -1) f.SetHiddenUnits(hidden);
    return Outcome::Ok();
  });
  T.Register("NN_GET_QV_OPTIONS_COMPOSITE", OnNet([](auto, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    // In step-by-step mode the style's regime is not applied, so the window keeps its own
    // settings.
    if (!C.Arguments.StepByStep && C.Style) SetRegimeOfStyle(C.Style->AstroTraining, F);
    return Outcome::Ok();
  }));
  T.Register("NN_GET_QV_OPTIONS_SPECTRUM", OnNet([](auto, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    if (!C.Arguments.StepByStep && C.Style) SetRegimeOfStyle(C.Style->SpectrumTraining, F);
    return Outcome::Ok();
  }));
  T.Register("NN_MODEL_FROM_CLIPBOARD", OnNet([](auto, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    StopLink(C, F);
    F.TakeCriteriaFromGlobalList();
    return Outcome::Ok();
  }));
  T.Register("NN_MODEL_FROM_FILE", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    const auto file = strategies::SolutionFile(A);
    // An argument that yields no file name is the only failure passed to the script. A file that
    // does not exist, or a load that fails, leaves the command at Ok.
    if (!file) return file.outcome();
    if (QFileInfo::exists(QString::fromStdString(*file))) {
      StopLink(C, F);
      (void)F.LoadCriteriaFile(*file);
    }
    return Outcome::Ok();
  }));
  T.Register("NN_MODEL_FROM_STRING", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    StopLink(C, F);
    (void)F.LoadCriteriaText(std::string(A));
    return Outcome::Ok();
  }));
  T.Register("NN_SET_TRAIN_LAST_N_POINTS", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    StopLink(C, F);
    // "500,20" passes 500 and 20, "500" alone passes 500 and -1; without a first number 1000 is
    // used.
    F.SetLastBarsRegime(ScriptArgumentInt(A, 1, " ,;", 1000), ScriptArgumentInt(A, 2, " ,;", -1));
    // Lets go of the progress window's label that RUN_NN handed over.
    F.ProgressLabel = nullptr;
    return Outcome::Ok();
  }));
  T.Register("NN_SET_MULTIFRAME_TRAINING", OnNet([](auto, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    StopLink(C, F);
    F.SetMultiframeRegime(foundation::MissingValue);
    F.ProgressLabel = nullptr;
    return Outcome::Ok();
  }));
  T.Register("NN_GET_OUTPUTS", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    const auto file = strategies::SolutionFile(A);
    if (!file) return file.outcome();
    StopLink(C, F);
    (void)F.LoadOutputsFile(*file);
    return Outcome::Ok();
  }));
  T.Register("NN_SET_VISIBLE_TARGETS", OnNet([](auto, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    F.SetCheckedItems({0});
    return Outcome::Ok();
  }));
  T.Register("NN_SET_VISIBLE_COLORS", OnNet([](std::string_view A, SolutionRunContext&, TWWQV_NN& W, TTQV_NN_Window& F) {
    const int32_t c1 = foundation::ColorByName(strategies::ScriptField(A, 1, ","), -1);
    const int32_t c2 = foundation::ColorByName(strategies::ScriptField(A, 2, ","), -1);
    F.SetOutputColors(c1, c2);
    // -1 marks a colour name that was not recognised. SetOutputColors receives it as it is, but
    // the panel and its title are recoloured only with a known first colour.
    if (c1 != -1 && W.ServePanel()) {
      foundation::TEEServePanel& panel = *W.ServePanel();
      QPalette pal = panel.TitlePanel()->palette();
      pal.setColor(QPalette::WindowText, foundation::BgrToQColor(c1));
      panel.TitlePanel()->setPalette(pal);
      panel.SetPanelColor(c1);
    }
    return Outcome::Ok();
  }));
  T.Register("NN_SET_DRAWBUTTOM", OnNet([](auto, SolutionRunContext& C, TWWQV_NN& W, TTQV_NN_Window&) {
    if (!C.Arguments.PredictableZones && W.ServePanel()) W.ServePanel()->SecondButton()->setChecked(false);
    return Outcome::Ok();
  }));
  T.Register("NN_SET_CAPTION", OnNet([](std::string_view A, SolutionRunContext&, TWWQV_NN& W, TTQV_NN_Window& F) {
    const QString caption = QString::fromStdString(std::string(A));
    if (W.ServePanel()) W.ServePanel()->SetTitle(caption);
    W.setWindowTitle(caption);
    // The window and panel titles take the whole caption, while the model name is cut to 50
    // characters.
    F.ModelName = foundation::CutToChars(A, 50);
    return Outcome::Ok();
  }));
  T.Register("NN_SET_RPO_OUTPUTS", OnNet([](std::string_view A, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    const int32_t n = ScriptArgumentInt(A, 1, " ,;", 0);
    // A missing, zero or negative window length leaves the present output unchanged.
    if (n > 0) F.SetOutput(RelOscOutput(n));
    return Outcome::Ok();
  }));
  T.Register("NN_HIDE_INFO_PANEL", OnNet([](auto, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    F.ResultsButton()->setChecked(false);
    // setChecked sends no clicked signal, so the handler is called by hand, after the button has
    // its new state.
    F.SpeedButton9Click();
    return Outcome::Ok();
  }));
  T.Register("NN_TO_MAIN_WINDOW", OnNet([](auto, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    F.MainWindowButton()->click();
    return Outcome::Ok();
  }));
  T.Register("NN_MINIMIZE", OnNet([](auto, SolutionRunContext&, TWWQV_NN& W, TTQV_NN_Window&) {
    W.showMinimized();
    strategies::UnlockModuleWindow(&W);
    return Outcome::Ok();
  }));
  // Not wrapped in OnNet, because the spectrum window has to be unlocked even when no net is open.
  T.Register("UNLOCK_ALL", [](std::string_view, SolutionRunContext& C) {
    if (TWWQV_NN* w = NetOf(C)) {
      strategies::UnlockModuleWindow(w);
      if (w->Frame()) w->Frame()->ProgressLabel = nullptr;
    }
    strategies::UnlockModuleWindow(qobject_cast<QWidget*>(C.SpectrumWindow.data()));
    return Outcome::Ok();
  });
  T.Register("NN_TRAIN", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN& W, TTQV_NN_Window& F) {
    // Both the pause and the training can see the window closed, after which F is dangling. Hence
    // the test before F is used again and once more before the label is released.
    QPointer<TTQV_NN_Window> alive(&F);
    TrainingPause(C, F, OptionsButton(F));
    if (!alive) return Outcome::Ok();
    StopLink(C, F);
    F.TrainSteps(ScriptArgumentInt(A, 1, ",", 10000));
    if (alive) F.ProgressLabel = nullptr;
    return Outcome::Ok();
  }));
  T.Register("NN_TRAIN_WITH_PZ", OnNet([](std::string_view A, SolutionRunContext& C, TWWQV_NN&, TTQV_NN_Window& F) {
    QPointer<TTQV_NN_Window> alive(&F);
    TrainingPause(C, F, OptionsButton(F));
    if (!alive) return Outcome::Ok();
    StopLink(C, F);
    // "5000;200;8000" passes the three numbers in that order; those left out become 10000, 100 and
    // 10000. Here spaces and semicolons separate too, while NN_TRAIN splits at commas only.
    F.TrainVerifyRetrain(ScriptArgumentInt(A, 1, " ,;", 10000), ScriptArgumentInt(A, 2, " ,;", 100),
                         ScriptArgumentInt(A, 3, " ,;", 10000));
    if (alive) F.ProgressLabel = nullptr;
    return Outcome::Ok();
  }));
  T.Register("NN_SET_TRAINING_REGIME", OnNet([](std::string_view A, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    TTrainingRegime& r = F.Workspace().Regime;
    // Clamped before the cast to one byte: 300 becomes 255, where the bare cast would wrap it to
    // 44. A field left out keeps its current value.
    r.RegimeKind = static_cast<uint8_t>(std::clamp(ScriptArgumentInt(A, 1, " ,;", r.RegimeKind), 0, 255));
    r.RegimeBars = ScriptArgumentInt(A, 2, " ,;", r.RegimeBars);
    // The regime was written straight into the workspace, so the views must be told to redraw.
    F.RepaintViews();
    return Outcome::Ok();
  }));
  // Works on all open nets and so needs no net in the run's context; unlike NN_SET_THICKNESS_PZ it
  // also adds the best net's signal table when the run has a report.
  T.Register("NN_SET_THICKNESS_PZ_WITH_BSS", [&Registry](std::string_view, SolutionRunContext& C) {
    RankNets(C, true, Registry);
    return Outcome::Ok();
  });
  T.Register("NN_SET_THICKNESS_PZ", [&Registry](std::string_view, SolutionRunContext& C) {
    RankNets(C, false, Registry);
    return Outcome::Ok();
  });
  T.Register("NN_HIGHLIGHT_FIRST_BARS", OnNet([](std::string_view A, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    F.HighlightSpin()->setValue(ScriptArgumentInt(A, 1, ",", 0));
    return Outcome::Ok();
  }));
  T.Register("NN_DISABLE_BSS", OnNet([](auto, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    // Holds until a ranking command runs, which sets the signals of each open net anew.
    F.ShowBuySellSignals(false);
    return Outcome::Ok();
  }));
  T.Register("NN_ENABLE_BSS", OnNet([](auto, SolutionRunContext&, TWWQV_NN&, TTQV_NN_Window& F) {
    F.ShowBuySellSignals(true);
    return Outcome::Ok();
  }));
}

}  // namespace neuralnet
