/*
 * Connects the neural-net windows to the main program. InstallWindows registers window factories,
 * menu and panel commands and message answers; the work happens later, when one of them is called
 * with a main window. At that moment the helper functions collect the pointers and callbacks that
 * a new window works through, so the window itself needs no knowledge of the program's contexts.
 * The registered functions and the links hold references to the registry, the contexts and the
 * main window, which therefore have to outlive them. Anything that goes through MainWindowLinks
 * also needs the model grid to exist.
 */
#include "neuralnet/windows/neuralnet_install.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "astro/windows/save_time_series_dialog.h"
#include "events/events_context.h"
#include "foundation/message_codes.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/program_files.h"
#include "models/windows/criteria_dialog.h"
#include "models/windows/events_model_editor.h"
#include "neuralnet/windows/back_testing_picker.h"
#include "neuralnet/windows/back_testing_run_window.h"
#include "neuralnet/windows/back_testing_scenario_editor.h"
#include "neuralnet/windows/fast_view_window.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "foundation/windows/show_failure.h"
#include "neuralnet/windows/lbc_dialog.h"
#include "platform/window_messages.h"
#include "neuralnet/windows/auto_break_inspector.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_script_commands.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "prices/prices_context.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "strategies/nn_request.h"

namespace neuralnet {

namespace {

// The panel is found by object name, so Panel 3 means the label "StatusPanel3". The result is null
// when the main window has no such label, and callers test for that.
QLabel* StatusPanel(QWidget& Main, int Panel) {
  return Main.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(Panel));
}

TQV_NN_InfoWindow* ResultsPanelOf(foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host) {
  return Registry.Windows.Get<TQV_NN_InfoWindow>("TQV_NN_InfoWindow", Host);
}

// "Buy/Sell Signals" checked or unchecked in every open neural-net window.
void ShowSignalsInEveryNet(bool On) {
  // The list leaves out windows that are already closing, so the setting reaches just those that
  // stay open. Windows opened later are not affected by this call.
  for (TWWQV_NN* host : OpenNeuralNetWindows())
    if (TTQV_NN_Window* frame = host->Frame()) frame->ShowBuySellSignals(On);
}

}  // namespace

// Builds the links shared by neural-net windows and the scenario editor. Context.grid is
// dereferenced at once, so callers check it first. Most members are addresses or callbacks that
// read live state when used; the profile pointer and the weekend choice are taken once, here.
// ResultsPanel may be null, as the scenario editor passes it.
NNWindowLinks MainWindowLinks(foundation::MainWindowHost& Host, NeuralNetContext& Net,
                              TQV_NN_InfoWindow* ResultsPanel) {
  models::ModelsContext& Context = Net.models;
  models::TFindDynamic& grid = *Context.grid;
  QWidget& main = Host.Window();
  NNWindowLinks l;
  l.Model = &grid;
  l.PriceEvents = Context.prices.price_events.get();
  l.Profile = Host.Profile();
  // The addresses of the view's limits are handed over, not their values, so the window sees the
  // moments in view after each scroll without being told.
  l.ViewStart = &Host.View().Start;
  l.ViewEnd = &Host.View().End;
  l.Chart = &Host.Chart();
  l.RepaintChart = [&Host] { Host.RepaintChart(); };
  l.PanelBox = &Host.ServePanelBox();
  l.ShowIcon = foundation::ServePanelGlyph(0);
  l.StripIcon = foundation::ServePanelGlyph(1);
  l.ResultsPanel = ResultsPanel;
  // The callbacks below hold this guarded pointer instead of a reference: it turns null when the
  // main window is destroyed, and they then return empty text or false, or do nothing.
  QPointer<QWidget> window(&main);
  l.StatusText = [window](int P) -> std::string {
    QLabel* label = window ? StatusPanel(*window, P) : nullptr;
    return label ? label->text().toStdString() : std::string();
  };
  l.SetStatusText = [window](int P, const std::string& T) {
    if (QLabel* label = window ? StatusPanel(*window, P) : nullptr) label->setText(QString::fromStdString(T));
  };
  // The cursor tool of the chart panel.
  l.LbcButtonDown = [window] {
    auto* tool = window ? window->findChild<QToolButton*>(QStringLiteral("SpeedButton100")) : nullptr;
    return tool && tool->isChecked();
  };
  // Writes to the marked moment of the shared models context, so a click in one neural-net window
  // is seen by everything else that reads that context.
  l.SetClickedMoment = [&Context](double T, int32_t Bar) {
    Context.marked_moment.Moment = T;
    Context.marked_moment.Bar = Bar;
  };
  l.PriceChartShown = [] { return true; };
  // The settings are captured by value in the two callbacks, because this local ends with the
  // function while the callbacks live on in the links.
  const models::ModelTextSettings texts{Context.astro.zone_history, Context.foundation.dates};
  l.TimeToText = [&grid, texts](double T) { return grid.TimeToTextPlain(T, texts); };
  l.TextSettings = [texts] { return texts; };
  l.DrawTimeAxis = [&grid, &Context](QPainter& P, const foundation::ScreenRect& R, double A, double B) {
    // The drawing settings are assembled afresh for each drawing, so a change of the event or
    // time-axis options shows at the next repaint without new links.
    const models::ModelDrawSettings draw{models::ModelViewOptions{}, Context.events.options,
                                         Context.astro.zone_history, astro::TimeAxisSettingsOf(Context.astro)};
    grid.DrawTimeAxis(P, R, A, B, nullptr, draw);
  };
  l.DrawCaptionBox = [&grid](QPainter& P, const foundation::ScreenRect& R) {
    grid.DrawCaptionBox(P, R, false, models::ModelViewOptions{});
  };
  prices::TTime_Set& series = grid.Prices();
  // The option is read once, while the links are built. With it off the member keeps its default
  // and no moment test is handed over; switching the option later affects only links built after
  // that.
  if (Context.trader.Exclude_Weekends_In_NN)
    l.IsNonTradingMoment = [&series](double T) { return series.IsNonTradingMoment(T); };
  l.ScanSettings = [&Context] { return events::ScanSettingsOf(Context.events); };
  l.InputSettings = [&Context] {
    return neuralnet::InputSettings{Context.events.options, Context.chartdata.system.OrbFigure};
  };
  l.EventTexts = [&Context] { return events::EventTextSettingsOf(Context.events); };
  l.Training = &Net.training;
  l.Orbs = &Net.orbs;
  // The edited orb options are saved at once, and the outcome of the save is passed to
  // ShowFailure.
  l.OrbsEdited = [&Net] { foundation::ShowFailure(SaveOrbOptions(Net)); };
  l.Random = &Context.foundation.random;
  l.Glyphs = &Context.foundation.glyphs;
  l.ModelClipboard = &Context.model_clipboard;
  l.SaveTimeSeries = [&Context](QWidget* Parent, astro::TimeSeriesExport Series, const std::string& Title) {
    astro::ShowSaveTimeSeriesDialog(Parent, std::move(Series), Title, Context.foundation.dates, Context.astro.trading);
  };
  l.OpenBradleyOnClipboard = [window] {
    if (window) platform::SendMessage(window.data(), foundation::MsgOpenHarmonicBox, 100, 0);
  };
  // The zigzag part works on the same price series and grid as the window. It takes copies of
  // TimeToText and DrawTimeAxis, so this block has to stay below the lines that set those two.
  l.Zigzag.Series = &series;
  l.Zigzag.Grid = &grid;
  l.Zigzag.Settings = &Context.prices.settings;
  l.Zigzag.ZigzagDefinition = &Context.prices.zigzag_definition;
  l.Zigzag.TimeToText = l.TimeToText;
  l.Zigzag.DrawTimeAxis = l.DrawTimeAxis;
  // -1 stands for transparency switched off; the neural-net window turns a negative value into
  // full opacity and divides others by 255, so 128 gives about 0.5.
  l.Transparency = [&Context] {
    const models::TraderSettings& t = Context.trader;
    return t.QV_AlphaBlendValue_Use ? t.QV_AlphaBlendValue : -1;
  };
  return l;
}

namespace {

// What the criteria master reads beside the window's links: the criteria generator, the
// spectrum committee and the events editor's calendar record.
void AddCriteriaLinks(NNWindowLinks& l, foundation::ProgramRegistry& Registry, spectrum::SpectrumContext& Spectrum) {
  models::ModelsContext& m = Spectrum.models;
  // The events editor is looked up at each use, because it may be opened or closed during the life
  // of the links. Without one the cast yields null, and both callbacks below handle that.
  auto editor = [&Registry] { return qobject_cast<models::TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv")); };
  l.Committee = &Spectrum.committee;
  // Returns true only if the dialog was accepted and criteria are in the list, so an OK that
  // leaves Generated empty counts as no choice. An open events editor lends its buffers to the
  // options; otherwise null is passed.
  l.ChooseCriteria = [&m, editor](QWidget* Parent, models::TEvList& Generated, bool CyclePagesOnly) {
    models::TWW_EdEv* e = editor();
    models::ChooseCriteriaOptions o = models::ProgramCriteriaOptions(m, Generated, e ? &e->Buffers() : nullptr);
    if (CyclePagesOnly) o.PageSet.Include(events::KindAngleDifference);
    return models::ChooseCriteriaDialog(Parent, o, m.criteria_choices) && Generated.Count() > 0;
  };
  // Prefers the calendar record as it stands in the open events editor, and falls back on the
  // default record when there is no editor.
  l.CalendarTemplate = [&m, editor] {
    if (models::TWW_EdEv* e = editor()) return e->Buffers()[events::KindCalendar];
    return events::DefaultEventRecord(events::KindCalendar, m.foundation.glyphs);
  };
}

// What the spectrum analyzer and the astro-cycle window opened for a neural-net window on Host
// work with.
spectrum::SpectrumAnalyzerContext AnalyzerContextOf(spectrum::SpectrumContext& Spectrum, foundation::MainWindowHost& Host) {
  // Assembled at each extraction, so the run uses the profile that Host has at that moment. Model
  // and Profile can be null here; the interactive extraction tests both before it opens the
  // analyzer.
  spectrum::SpectrumAnalyzerContext a;
  a.Model = Spectrum.models.grid.get();
  a.Profile = Host.Profile();
  a.CycleBox = &Spectrum.cycle_box;
  a.ModelClipboard = &Spectrum.models.model_clipboard;
  a.Glyphs = &Spectrum.foundation.glyphs;
  a.Zones = &Spectrum.astro.zone_history;
  a.Dates = &Spectrum.foundation.dates;
  a.PlanetaryTime = Spectrum.astro.planetary_time.get();
  a.Workbench = &Spectrum.chartdata.workbench;
  a.ShadeCriticalRegion = Spectrum.ShadeCriticalRegion;
  a.SolutionStyle = &Spectrum.foundation.solution_style;
  return a;
}

// The counterpart for the astro-cycle window, with the same rule: it is built per call, and Model
// or Profile may be null.
spectrum::AstroCyclesContext AstroContextOf(spectrum::SpectrumContext& Spectrum, foundation::MainWindowHost& Host) {
  spectrum::AstroCyclesContext a;
  a.Model = Spectrum.models.grid.get();
  a.Profile = Host.Profile();
  a.Glyphs = &Spectrum.foundation.glyphs;
  a.Aspects = &Spectrum.astro.aspects;
  a.ModelClipboard = &Spectrum.models.model_clipboard;
  a.CurrentSolutionStyle = &Spectrum.foundation.solution_style;
  return a;
}

// The inputs menu's cycle extraction over the program's grid and Host's profile: the spectrum
// analyzer run modally, which extracts at once ("Extract Cycles and Add to Cycle Box") and hands
// the cycle box's events back on its OK, and the astro-cycle dialog; and the back-testing run's
// extraction at each cursor position, with no step of the user.
void AddCycleExtractionLinks(NNWindowLinks& l, spectrum::SpectrumContext& Spectrum, foundation::MainWindowHost& Host) {
  // Runs the analyzer as a modal dialog and drives it by timer. The extraction is queued first,
  // exec() then blocks until the user closes the window, and Cycles is changed only after OK. A
  // false return means cancelled, or no grid or profile to work on.
  l.ExtractSpectrumCycles = [&Spectrum, &Host](QWidget* Parent, models::TEvList& Cycles) {
    const spectrum::SpectrumAnalyzerContext a = AnalyzerContextOf(Spectrum, Host);
    if (!a.Model || !a.Profile) return false;
    // Guarded because the analyzer might be destroyed while its event loop runs; the timer step
    // then stops, and the delete after exec() acts on null, which does nothing.
    QPointer<spectrum::TSS_S29N1> analyzer = new spectrum::TSS_S29N1(a, Parent);
    analyzer->setFont(Parent->font());
    analyzer->SetOkCancelVisible(true);
    // Both buttons close the analyzer; which one was pressed is the run's result.
    bool ok = false;
    // Qt emits pressed before clicked, so the flag is already set when a click handler closes the
    // dialog. Capturing the local by reference holds because the analyzer is deleted before this
    // function returns.
    if (auto* b = analyzer->findChild<QPushButton*>("BitBtn8", Qt::FindDirectChildrenOnly))
      QObject::connect(b, &QPushButton::pressed, analyzer, [&ok] { ok = true; });
    // Shown, the analyzer calculates; then "Extract" and "Add All Cycles".
    auto extract = std::make_shared<std::function<void()>>();
    *extract = [analyzer, weak = std::weak_ptr<std::function<void()>>(extract)] {
      if (!analyzer) return;
      // Tries again every 20 ms while a calculation is running or none has been counted yet. The
      // second test covers the time before the first calculation, when Calculating() may still be
      // false.
      if (analyzer->Calculating() || analyzer->CalcCount() == 0) {
        // The function refers to itself through a weak pointer, since a shared one would form a
        // cycle and keep it alive for good. The local "extract" owns it for as long as exec()
        // runs.
        if (auto again = weak.lock()) QTimer::singleShot(20, analyzer, *again);
        return;
      }
      // Reached once, because nothing schedules another attempt after it. The order matters:
      // cycles have to be extracted before they can be added to the box.
      analyzer->BitBtn1Click();
      analyzer->BitBtn7Click();
    };
    // Queued before exec(), which does not return until the dialog closes; the zero delay lets the
    // step run as soon as that event loop is turning.
    QTimer::singleShot(0, analyzer, *extract);
    analyzer->exec();
    delete analyzer.data();
    if (!ok) return false;
    // The whole model of the cycle box is passed on, not a list of this run's additions, so cycles
    // still in the box from earlier are included.
    Cycles.Append(Spectrum.cycle_box.CycleBoxModel);
    return true;
  };
  l.ExtractAstroCycles = [&Spectrum, &Host](QWidget* Parent, models::TEvList& Cycles) {
    const spectrum::AstroCyclesContext a = AstroContextOf(Spectrum, Host);
    if (!a.Model || !a.Profile) return false;
    return spectrum::ExtractAstroCyclesDialog(Parent, a, Cycles);
  };
  l.RunSpectrumCycles = [&Spectrum, &Host](QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles,
                                           const std::function<void()>& WhileShown) {
    spectrum::SpectrumAnalyzerContext a = AnalyzerContextOf(Spectrum, Host);
    // The target index is set on the local copy of the context, so it holds for this run and
    // leaves the shared spectrum settings alone.
    a.DefaultIndex = Target;
    SpectrumCyclesAtCursor(Parent, a, Cycles, WhileShown);
  };
  l.RunAstroCycles = [&Spectrum, &Host](QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles) {
    AstroCyclesAtCursor(Parent, AstroContextOf(Spectrum, Host), Target, Cycles);
  };
}

// What a Fast View window opened on Host works with.
FastViewLinks FastViewLinksOf(foundation::ProgramRegistry& Registry, models::ModelsContext& Context,
                              foundation::MainWindowHost& Host) {
  // Unlike the criteria callback, which uses the events editor only if it already exists, the
  // Editor callback asks the registry for one on Host. The criteria callback reports success only
  // when the dialog was accepted and the list is not empty.
  FastViewLinks l;
  l.MainModel = &Context.events.events_model;
  l.Clipboard = &Context.model_clipboard;
  l.Editor = [&Registry, &Host] { return Registry.Windows.Get<models::TWW_EdEv>("TWW_EdEv", Host); };
  l.Calculate = [&Host](bool EfficiencyTest) {
    platform::SendMessage(&Host.Window(), foundation::MsgRecalculateVazidAdezod, EfficiencyTest ? 1 : 0, 0);
  };
  l.ChooseCriteria = [&Registry, &Context](QWidget* Parent, models::TEvList& Generated) {
    auto* editor = qobject_cast<models::TWW_EdEv*>(Registry.Windows.Existing("TWW_EdEv"));
    models::ChooseCriteriaOptions o =
        models::ProgramCriteriaOptions(Context, Generated, editor ? &editor->Buffers() : nullptr);
    return models::ChooseCriteriaDialog(Parent, o, Context.criteria_choices) && Generated.Count() > 0;
  };
  l.EventTexts = [&Context] { return events::EventTextSettingsOf(Context.events); };
  l.DynFolder = foundation::ProgramFolder(foundation::DynFolder);
  l.InfoFile = models::ModelHandOverInfoFile();
  return l;
}

}  // namespace

// Called to set up the registrations; no neural-net window opens here. The lambdas copy one
// another (linksOn into runsOn, both into commands) and refer to Registry and Net, so both must
// live as long as the registered commands can be called.
void InstallWindows(foundation::ProgramRegistry& Registry, NeuralNetContext& Net) {
  models::ModelsContext& Context = Net.models;
  spectrum::SpectrumContext& Spectrum = Net.spectrum;
  // The links of a new window on Host.
  auto linksOn = [&Registry, &Net, &Spectrum](foundation::MainWindowHost& Host) {
    // Collected anew for each window, so it starts with Host's current profile and options. The
    // criteria, cycle and strategy members are added here only; links taken straight from
    // MainWindowLinks, as for the scenario editor, lack them.
    NNWindowLinks l = MainWindowLinks(Host, Net, ResultsPanelOf(Registry, Host));
    AddCriteriaLinks(l, Registry, Spectrum);
    AddCycleExtractionLinks(l, Spectrum, Host);
    l.Strategies = &Net.strategies;
    return l;
  };
  RegisterNeuralNetScriptCommands(Net.strategies.scripts.Commands, Registry, linksOn);
  foundation::WindowRegistry& w = Registry.Windows;
  // The results panel the neural-net windows take in turn: a tool window beside the main window.
  w.Register({.Class = "TQV_NN_InfoWindow",
              .Make = [](foundation::MainWindowHost& Host, int) -> QWidget* {
                // The main window is the parent and destroys the panel with itself. The panel
                // starts hidden.
                auto* panel = new TQV_NN_InfoWindow(&Host.Window());
                panel->setObjectName("QV_NN_InfoWindow1");
                panel->setWindowFlag(Qt::Tool);
                panel->setWindowTitle("Neural Net Results");
                panel->resize(605, 460);
                panel->hide();
                return panel;
              }});

  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton13", .Caption = "Neural Net", .Hint = "Create Neural Net Solutions",
              .Shortcut = "Ctrl+N",
              .Places = {{.Container = "PanelM25", .Order = 30, .RussianText = "Нейросеть"},
                         {.Container = "Solutions1", .Order = 40, .Control = "NeuralNet1",
                          .RussianText = "Нейросеть"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, linksOn](const foundation::CommandCall& Call) {
                foundation::MainWindowHost& host = Call.Host;
                // Tested before linksOn runs, because building the links dereferences the grid.
                if (!host.Profile() || !Context.grid) return;
                ShowNeuralNet(linksOn(host), host.Window().font(), &host.Window());
              }});
  // The spectrum windows' request: a new window over the clipboard's criteria, trained as asked.
  c.AnswerMessage(foundation::MsgNNRequest, [&Net, &Context, linksOn](foundation::MainWindowHost& Host,
                                                                           int WParam, intptr_t LParam) {
    // A message answer is registered without an Enabled condition, so the test that guards the
    // "Neural Net" command is made here by hand. A request that comes too early is dropped.
    if (!Host.Profile() || !Context.grid || !foundation::WhenCalculated(Host.Status())) return;
    strategies::NNRequest request;
    // Two message parameters cannot carry the whole request; the remaining values come from the
    // request channel, so the sender has to fill that before it sends the message.
    strategies::UnpackNNRequest(request, {WParam, LParam}, Net.request_channel);
    // The 0 for the step count lets the opener choose by the number of price bars: with 5000 bars
    // and the net to be trained, 15000 steps.
    OpenNeuralNetForRequest(linksOn(Host), request, Host.Window().font(), 0, &Host.Window());
  });
  // The Auto Break Inspector of an open neural-net window (the owner in LParam).
  c.AnswerMessage(foundation::MsgShowBreakInspector, [&Net](foundation::MainWindowHost& Host, int, intptr_t LParam) {
    // LParam is the address of a window's frame. It is compared as a number and not dereferenced,
    // so when no open window has that frame nothing happens.
    for (TWWQV_NN* w : OpenNeuralNetWindows())
      if (w->Frame() && reinterpret_cast<intptr_t>(w->Frame()) == LParam)
        ShowAutoBreakInspector(&Host.Window(), NeuralNetOwner(*w->Frame()), Net.auto_break);
  });
  c.Register({.Name = "EnableNeuralNetBuySellSignals1", .Caption = "Enable Neural Net Buy/Sell Signals",
              .Shortcut = "Shift+Ctrl+F5",
              .Places = {{.Container = "View1", .Order = 90, .SeparatorBefore = true}},
              .Action = [](const foundation::CommandCall&) { ShowSignalsInEveryNet(true); }});
  c.Register({.Name = "DisableNeuralNetBuySellSignals1", .Caption = "Disable Neural Net Buy/Sell Signals",
              .Shortcut = "Shift+Ctrl+F6", .Places = {{.Container = "View1", .Order = 100}},
              .Action = [](const foundation::CommandCall&) { ShowSignalsInEveryNet(false); }});
  // A back-testing run goes on the last neural-net window opened (a new one when none is).
  auto runsOn = [linksOn](foundation::MainWindowHost& Host) -> TWWQV_NN* {
    // The list is in order of creation, so back() is the newest window that is not closing. When
    // the list is empty a new window is made through linksOn, which needs the grid. Callers have
    // to handle a null result.
    const std::vector<TWWQV_NN*> open = OpenNeuralNetWindows();
    TWWQV_NN* nn = open.empty() ? ShowNeuralNet(linksOn(Host), Host.Window().font(), &Host.Window()) : open.back();
    if (!nn || !nn->Frame()) return nullptr;
    nn->raise();
    return nn;
  };
  // The scenario picker, then the run.
  c.Register({.Name = "RunBackTestingScenario1", .Caption = "Run Back Testing Scenario",
              .Places = {{.Container = "BackTesting1", .Order = 10,
                          .RussianText = "Запустить сценарий тестирования"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Net, &Context, runsOn](const foundation::CommandCall& Call) {
                foundation::MainWindowHost& host = Call.Host;
                if (!host.Profile() || !Context.grid) return;
                if (TWWQV_NN* nn = runsOn(host)) ExecuteBackTestingScenario(*nn->Frame(), Net, &host.Window());
              }});
  // The scenario editor is made once and keeps its scenario between showings.
  w.Register({.Class = "TWWQV_NN_BT", .Make = [&Net, runsOn](foundation::MainWindowHost& Host, int) -> QWidget* {
                // Runs when the registry makes the editor, and dereferences the grid; the command
                // that asks for the editor checks for a grid first. The links stay with the editor
                // for its life, including the profile pointer and the weekend test chosen at this
                // moment.
                const NNWindowLinks l = MainWindowLinks(Host, Net, nullptr);
                ScenarioEditorLinks e;
                e.Model = l.Model;
                e.Profile = l.Profile;
                e.ProfileOptions = &Net.foundation.predictor;
                e.Style = &Net.foundation.solution_style;
                e.Glyphs = l.Glyphs;
                e.Zigzag = l.Zigzag;
                e.TimeToText = l.TimeToText;
                e.IsNonTradingMoment = l.IsNonTradingMoment;
                e.ChartChanged = [&Host] { platform::SendMessage(&Host.Window(), foundation::MsgChartChanged, 0, 0); };
                // The style dialog over a model's options: they stand in for the style in force for
                // the length of the dialog, which is then put back.
                e.EditStyle = [&Net](QWidget* Parent, foundation::T_QV_All_Options& Options, int Kind) {
                  // "current" is a reference to the style in force, "kept" a copy of it. With
                  // style B in force and model options A, the dialog works on A; OK stores the
                  // edited A in Options, cancel leaves Options as it was, and B is back in force
                  // either way.
                  foundation::T_QV_All_Options& current = Net.foundation.solution_style;
                  const foundation::T_QV_All_Options kept = current;
                  current = Options;
                  SolutionStyleLinks s;
                  s.Current = &current;
                  s.Glyphs = &Net.foundation.glyphs;
                  s.Aspects = &Net.astro.aspects;
                  s.Tables = Net.astro.planetary_time.get();
                  // Kind 2 selects the spectrum model; any other value is treated as the
                  // astro-cycles model.
                  const bool ok = EditSolutionStyle(Parent, s, Kind == 2 ? SpectrumModel : AstroCyclesModel, true);
                  // The edited style has to be copied out before the next line overwrites it with
                  // the kept one.
                  if (ok) Options = current;
                  current = kept;
                  return ok;
                };
                // "Close and Execute": the scenario run as the picker's is.
                e.Execute = [&Net, &Host, runsOn](TBack_Testing_Info& Scenario) {
                  TWWQV_NN* nn = runsOn(Host);
                  if (!nn) return;
                  // The results live only for this call and are dropped when it returns; the
                  // report options are passed to the run separately.
                  BackTestResults results;
                  RunBackTesting(*nn->Frame(), Scenario, results,
                                 {Net.bt_report, Net.foundation.glyphs, &Host.Window()});
                };
                e.ReportOptions = [&Net](QWidget* Parent) { ShowBTReportOptions(Net.bt_report, Parent); };
                return new TWWQV_NN_BT(std::move(e), &Host.Window());
              }});

  c.Register({.Name = "CreateBackTestingSceanario1", .Caption = "Create/Edit Back Testing Sceanario",
              .Shortcut = "Ctrl+B",
              .Places = {{.Container = "BackTesting1", .Order = 20,
                          .RussianText = "Создать/Редактировать Сценарий Тестирования"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Registry, &Context](const foundation::CommandCall& Call) {
                // These checks must come before Get, because making the editor for the first time
                // dereferences the grid.
                if (!Call.Host.Profile() || !Context.grid) return;
                auto* editor = Registry.Windows.Get<TWWQV_NN_BT>("TWWQV_NN_BT", Call.Host);
                if (!editor) return;
                // Set at each showing, as the editor outlives a change of the main window's font.
                editor->setFont(Call.Host.Window().font());
                ShowScenarioEditor(*editor);
              }});
  c.Register({.Name = "BackTestinOptions1", .Caption = "Back Testing Options",
              .Places = {{.Container = "BackTesting1", .Order = 30, .RussianText = "Опции тестирования"}},
              .Action = [&Net](const foundation::CommandCall& Call) {
                // Edits the same report options that the scenario editor passes to its runs, so a
                // change applies from the next run on. No profile or grid is needed, hence no
                // Enabled condition.
                ShowBTReportOptions(Net.bt_report, &Call.Host.Window());
              }});
  c.Register({.Name = "SpeedButtonLBCManually", .Caption = "Set LBC manually", .Hint = "Set LBC manually",
              .Places = {{.Container = "Panel6", .Order = 140, .Text = "LBC..."}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&Context](const foundation::CommandCall& Call) {
                foundation::MainWindowHost& host = Call.Host;
                foundation::TPredictorProfile* profile = host.Profile();
                // WhenLoaded asks for less than the calculated state, so the profile and the grid,
                // both dereferenced below, are tested here.
                if (!profile || !Context.grid) return;
                models::TFindDynamic& grid = *Context.grid;
                const models::ModelTextSettings texts{Context.astro.zone_history, Context.foundation.dates};
                ShowLBCDialog(&host.Window(), grid.Prices(), *profile,
                              [&grid, texts](double T) { return grid.TimeToTextPlain(T, texts); });
              }});
  c.Register({.Name = "BitBtn14", .Caption = "Fast View", .Hint = "Fast View",
              .Places = {{.Container = "TabSheet2", .Order = 100, .RussianText = "Быстрый просмотр"}},
              .Action = [&Registry, &Context](const foundation::CommandCall& Call) {
                // Each click makes another window, with links of its own; none is reused. The main
                // window is its parent.
                auto* w = new TSS_FastView(FastViewLinksOf(Registry, Context, Call.Host), &Call.Host.Window());
                w->setFont(Call.Host.Window().font());
                w->show();
              }});
}

}  // namespace neuralnet
