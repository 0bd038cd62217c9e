/*
 * Turns the main window's commands into open windows. The show functions gather pointers,
 * references and callbacks from MainWinContext and the host, then hand them to a window, so the
 * windows work on the program's live records instead of private copies. The fast solutions instead
 * drive an analysis window by calling its button handlers in a fixed order, letting messages run
 * in between and holding the window through a QPointer, since it may close at any of those points.
 * RegisterMainWindowWindows stores factories under class names, and ShowNatalWheel and
 * ShowViewSettings later fetch their windows by the same names. The context, its model and the
 * host must therefore outlive whatever is opened here.
 */
#include "mainwin/windows/main_window_commands.h"

#include "astro/search.h"
#include "chartdata/windows/program_chart_dialog.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/broadcast.h"
#include "mainwin/windows/fast_solution_dialog.h"
#include "mainwin/windows/golden_mean_window.h"
#include "mainwin/windows/information_window.h"
#include "mainwin/windows/magnify_window.h"
#include "mainwin/windows/natal_window.h"
#include "mainwin/windows/statistics_window.h"
#include "mainwin/windows/time_frame_window.h"
#include "mainwin/windows/view_settings_window.h"
#include "models/bar_size_table.h"
#include "prices/price_series.h"
#include "prices/windows/add_price_dialog.h"
#include "prices/windows/chaos_window.h"
#include "prices/windows/mesa_window.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "platform/window_messages.h"
#include "prices/windows/turning_points_window.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace mainwin {

std::function<std::string(double)> PlainMomentText(const ModelObject& Model) {
  // Capturing the reference parameter binds to the model itself, so the closure stays valid after
  // this function returns, for as long as the model exists.
  return [&Model](double T) { return Model.TimeToText(T, false, false, true); };
}

std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> ModelTimeAxis(
    const ModelObject& Model) {
  return [&Model](QPainter& Canvas, const foundation::ScreenRect& Rect, double StartT,
                  double EndT) { Model.DrawTimeAxis(Canvas, Rect, StartT, EndT, nullptr); };
}

// Mixes live and fixed inputs. Series, grid, settings and definition are pointers into the
// context, so later edits show through them. Latitude and longitude are copied from the event
// chart here, so a window already given this record keeps the old place when that chart changes.
prices::FilteredWaveModel ZigzagWindowModel(MainWinContext& Context) {
  prices::FilteredWaveModel m;
  ModelObject& model = *Context.model;
  m.Series = &model.Prices();
  m.Grid = &model;
  m.Settings = &Context.prices.settings;
  m.ZigzagDefinition = &Context.prices.zigzag_definition;
  const foundation::ChartRecord& event = Context.astro.charts[foundation::ChartEvent];
  m.Latitude = event.Latitude;
  m.Longitude = event.Longitude;
  // The chart settings are worked out anew at each call, not fixed when the record is filled.
  m.Chart = [&astro = Context.astro] { return astro::ChartSettingsOf(astro); };
  m.TimeToText = PlainMomentText(model);
  m.DrawTimeAxis = ModelTimeAxis(model);
  return m;
}

void ShowStatistics(foundation::MainWindowHost& Host, MainWinContext& Context) {
  QWidget& window = Host.Window();
  ShowStatisticsWindow(&window, *Context.prices.price_events, PlainMomentText(*Context.model),
                       window.font());
}

void ShowPriceInformation(foundation::MainWindowHost& Host, MainWinContext& Context) {
  QWidget& window = Host.Window();
  ShowInformationWindow(&window, *Context.model, Context.chart_pointer,
                        Context.settings.PriceChartShown, window.font());
}

// Splits its inputs in two: the model, levels, pointer and strategies go as pointers to live data,
// while what the longitude callback needs is copied beforehand.
void ShowGoldenMean(foundation::MainWindowHost& Host, MainWinContext& Context) {
  const foundation::ChartRecord& event = Context.astro.charts[foundation::ChartEvent];
  const double latitude = foundation::ChartLatitude(event);
  const double longitude = foundation::ChartLongitude(event);
  // No high-latitude question: the longitudes are taken on worker threads and need no houses.
  const astro::ChartSettings settings = astro::QuietChartSettingsOf(Context.astro);
  GoldenMeanContext context;
  context.Model = Context.model.get();
  context.Levels = &Context.proportion_levels;
  context.Pointer = &Context.chart_pointer;
  context.Strategies = &Context.strategies;
  context.Grid = Context.models.grid.get();
  // Settings and place are captured by value, so a call on a worker thread reads nothing from the
  // context that the main thread may be changing. BodyLongitudeAt takes the longitude before the
  // latitude; both are doubles, so swapping them would still compile.
  context.Longitude = [settings, latitude, longitude](int Body, double T) {
    return astro::BodyLongitudeAt(Body, T, longitude, latitude, settings);
  };
  ShowGoldenMeanAnalyzer(&Host.Window(), context, Host.Window().font());
}

// Does nothing without a predictor profile, because the projection takes it by reference. The
// view's start and end go as pointers, so the window can follow the range as it moves.
void ShowMesa(foundation::MainWindowHost& Host, MainWinContext& Context) {
  const foundation::TPredictorProfile* profile = Host.Profile();
  if (!profile) return;
  prices::MesaChartLinks links;
  links.ViewStart = &Host.View().Start;
  links.ViewEnd = &Host.View().End;
  links.Chart = &Host.Chart();
  links.RepaintChart = [&Host] { Host.RepaintChart(); };
  links.PanelBox = &Host.ServePanelBox();
  links.ShowIcon = foundation::ServePanelGlyph(0);
  links.StripIcon = foundation::ServePanelGlyph(1);
  prices::TTime_Set& series = Context.model->Prices();
  // The option is read once, when the window opens. With it off the callback stays empty, and an
  // empty std::function must be tested before it is called.
  if (Context.models.trader.Exclude_Weekends_In_NN)
    links.IsNonTradingMoment = [&series](double T) { return series.IsNonTradingMoment(T); };
  links.Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context));
  prices::ShowMesaProjection(series, *profile, links, Host.Window().font(), &Host.Window());
}

void ShowMagnify(foundation::MainWindowHost& Host, MainWinContext& Context) {
  MagnifyContext c;
  c.Factors = &Context.magnify;
  c.View = ViewSettingsRecords{&Context.model->Prices(), &Context.settings.PriceChartShown,
                               &Context.prices.settings, &Context.foundation.predictor};
  ShowMagnifyWindow(&Host.Window(), Context.model->Grid(), c);
  // Comes after the magnify window has returned, so that changes made through the pointers above,
  // such as the view settings, appear on the main chart.
  Host.RepaintChart();
}

void ShowTurningPoints(foundation::MainWindowHost& Host, MainWinContext& Context) {
  const ModelObject& model = *Context.model;
  prices::TurningPointLinks links;
  links.ViewStart = &Host.View().Start;
  links.ViewEnd = &Host.View().End;
  // A callback rather than a value: the host is asked at the moment of the call, in step with the
  // live start and end pointers above.
  links.WholeView = [&Host] { return Host.WholeGridViewed(); };
  links.Chart = &Host.Chart();
  links.PanelBox = &Host.ServePanelBox();
  links.ShowIcon = foundation::ServePanelGlyph(0);
  links.StripIcon = foundation::ServePanelGlyph(1);
  links.TimeToText = PlainMomentText(model);
  links.DrawTimeAxis = ModelTimeAxis(model);
  // The links are moved from here, so nothing may read them after this call.
  prices::ShowTurningPointsAnalyzer(Context.model->Prices(), Context.astro.calc,
                                    Context.standard_ratios, std::move(links),
                                    Host.Window().font(), &Host.Window());
}

void ShowChaos(foundation::MainWindowHost& Host, MainWinContext& Context) {
  const ModelObject& model = *Context.model;
  prices::ChaosTimeTexts texts;
  texts.TimeToText = PlainMomentText(model);
  texts.DrawTimeAxis = ModelTimeAxis(model);
  texts.Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context));
  prices::ShowChaosTheory(Context.model->Prices(), std::move(texts), Host.Window().font(),
                          &Host.Window());
}

void AddPriceData(foundation::MainWindowHost& Host, MainWinContext& Context) {
  ModelObject& model = *Context.model;
  prices::ShowAddPriceDialog(&Host.Window(), model.Prices(),
                             {model.GridStart(), model.GridEnd(), model.Prices().FilePath,
                              Context.settings.PriceChartShown});
  // Sent unconditionally once the dialog call returns, so the forms are told only after the dialog
  // has finished with the price series.
  foundation::BroadcastToForms(foundation::MsgPriceDataAdded, 0, 0);
}

namespace {

// The style dialog over the style in force for the models of Kind; true on OK.
bool EditStyleFor(QWidget* Parent, MainWinContext& Context, FastSolutionKind Kind) {
  // Only AstroCycles selects the astro model; every other kind falls through to the spectrum
  // model, so a new FastSolutionKind needs its own case here.
  return neuralnet::EditSolutionStyle(
      Parent, neuralnet::SolutionStyleLinksOf(Context.foundation, Context.astro),
      Kind == FastSolutionKind::AstroCycles ? neuralnet::AstroCyclesModel : neuralnet::SpectrumModel, false);
}

bool EditSpectrumStyle(QWidget* Parent, MainWinContext& Context) {
  return EditStyleFor(Parent, Context, FastSolutionKind::Spectrum);
}

// The dialog's inputs for a model kind: its "Style" edits the style in force for that model.
FastSolutionInputs FastSolutionInputsOf(MainWinContext& Context, FastSolutionKind Kind) {
  FastSolutionInputs in;
  in.Kind = Kind;
  in.Style = &Context.foundation.solution_style;
  // Uses the kind K passed by the dialog at the call, not the Kind the inputs were made for, so
  // the dialog decides whose style is edited.
  in.EditStyle = [&Context](QWidget* Parent, FastSolutionKind K) {
    return EditStyleFor(Parent, Context, K);
  };
  in.Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel(Context));
  return in;
}

// Handling messages can close and destroy windows, so a caller must test its QPointer again after
// this before touching the window. A count of zero or less does nothing.
void LetMessagesRun(int Times) {
  for (int i = 0; i < Times; ++i) platform::ProcessMessagesNow();
}

}  // namespace

// Shows the message only when it refuses, so a command can call this first and simply return on
// true.
bool RefusedWhileTraining() {
  if (!neuralnet::AnyNeuralNetTraining()) return false;
  platform::ShowMessage("You should stop Neural Net training!\nPress \"Stop\" button in Neural Net window.");
  return true;
}

// Checks the profile and grid before the dialog, so the user is not asked for choices that could
// not be used. The window is then fully set up before BitBtn1Click, because that call starts the
// calculation at once.
void RunFastAstroSolution(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                          MainWinContext& Context, bool AstroBox) {
  if (!Host.Profile() || !Context.models.grid) return;
  if (!ShowFastSolution(&Host.Window(), FastSolutionInputsOf(Context, FastSolutionKind::AstroCycles))) return;
  auto* w = Registry.Windows.Get<spectrum::TTQV_Pl_Terms>("TTQV_Pl_Terms", Host);
  if (!w) return;
  // The click below may let the window be closed and deleted, which would leave w dangling. The
  // QPointer turns null in that case, and the close at the end is skipped.
  QPointer<spectrum::TTQV_Pl_Terms> alive(w);
  // Read after the dialog has been accepted, so it is the target as it stands then.
  w->SetTarget(ReadTargetIndex());
  w->MinTerms = 2;
  // Must precede show: in Qt, changing the flags of a window hides it until it is shown again.
  w->setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  w->show();
  w->SetCreateNN(true);
  w->LinearOnly = AstroBox;
  w->LoadSolutionCriteria();
  w->UseSolutionOptions = true;
  w->BitBtn1Click();  // calculates and sends the request
  if (alive) alive->close();
}

// One condition is enough. For example (5, 0, 0), (0, 2, 0) and (0, 0, 1) give true, while (0, 1,
// 0) gives false and leaves the linear model only.
bool FastSpectrumTrainsNet(int32_t StrongestCycles, int32_t IntervalMode, int32_t FastSolutionModelOption) {
  return StrongestCycles != 0 || IntervalMode == 2 || FastSolutionModelOption == 1;
}

namespace {

// A new analyzer as the fast solutions take it: the calculation settings of the last "Save as
// Default" (not the full settings), the target of Solutions/Target.out with ReadTarget, shown,
// its cycles extracted and put into the cycle box, only the style's count of strongest ones
// kept when it has one. Null when it closed meanwhile.
QPointer<spectrum::TSS_S29N1> PreparedAnalyzer(foundation::MainWindowHost& Host,
                                               foundation::ProgramRegistry& Registry,
                                               const foundation::T_QV_All_Options& Style, bool ReadTarget) {
  QPointer<spectrum::TSS_S29N1> analyzer = Registry.Windows.Get<spectrum::TSS_S29N1>("TSS_S29N1", Host);
  if (!analyzer) return nullptr;
  // The restored defaults come first and the target's index settings after them, so loading the
  // defaults cannot undo what the target file sets.
  analyzer->RestoreCalcSettings();
  analyzer->LoadAllSettings = false;
  if (ReadTarget) analyzer->LoadIndexSettings(neuralnet::TargetOutFile());
  analyzer->show();
  analyzer->BitBtn1Click();  // "Extract"
  // Lets the messages queued by the extraction be handled before the next button call. The window
  // can vanish meanwhile, hence the test that follows.
  LetMessagesRun(3);
  if (!analyzer) return nullptr;
  analyzer->BitBtn7Click();  // "Add All Cycles"
  LetMessagesRun(3);
  if (!analyzer) return nullptr;
  // The style's "Extract first" count.
  if (Style.SpectrumModel.WaveletCycles > 0) analyzer->AddStrongestCycles(Style.SpectrumModel.WaveletCycles);
  // No test is needed after this one: the returned QPointer is already null if the window closed,
  // and both callers check it.
  LetMessagesRun(3);
  return analyzer;
}

}  // namespace

// Also requires the request store, since PackNNRequest is given it by reference. The style is a
// reference to the record the dialog edits, so the values used below are the ones just accepted.
void RunFastSpectrumSolution(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                             MainWinContext& Context) {
  if (!Host.Profile() || !Context.models.grid || !Context.nn_requests) return;
  if (!ShowFastSolution(&Host.Window(), FastSolutionInputsOf(Context, FastSolutionKind::Spectrum))) return;
  const foundation::T_QV_All_Options& style = Context.foundation.solution_style;
  QPointer<spectrum::TSS_S29N1> analyzer = PreparedAnalyzer(Host, Registry, style, true);
  if (!analyzer) return;
  analyzer->showMinimized();
  const bool net = FastSpectrumTrainsNet(style.SpectrumModel.WaveletCycles, style.SpectrumModel.BasicIntervalMode,
                                         Context.models.trader.Spectrum_FastSolutionModel);
  const foundation::TrainingRegimeRecord& t = style.SpectrumTraining;
  strategies::NNRequest request;
  strategies::NNRequestMessage message;
  // The two flags are complementary, so exactly one is set. A style with 5 strongest cycles makes
  // net true and passes 1, 0; when no condition holds, 0, 1 is passed.
  strategies::PackNNRequest(request, net ? 1 : 0, net ? 0 : 1, t.Kind, t.Bars, 0, t.StockMarketMemory,
                            t.HiddenUnits, "Spectrum Model", *Context.nn_requests, message);
  // The analyzer stays open, though minimized, until this returns, and is closed only afterwards.
  // The send may itself lead to its closing, so the pointer is tested again.
  platform::SendMessage(&Host.Window(), foundation::MsgNNRequest, message.WParam, message.LParam);
  if (analyzer) analyzer->close();
  platform::ProcessMessagesNow();
}

// Takes the style from the style dialog alone and packs no neural net request, so unlike the fast
// spectrum solution it does not need the request store. The edited style still decides how many
// strongest cycles PreparedAnalyzer keeps.
void RunHarmonicBox(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                    MainWinContext& Context) {
  if (!Host.Profile() || !Context.models.grid) return;
  if (!EditSpectrumStyle(&Host.Window(), Context)) return;
  QPointer<spectrum::TSS_S29N1> analyzer =
      PreparedAnalyzer(Host, Registry, Context.foundation.solution_style, false);
  if (!analyzer) return;
  analyzer->SpeedButton5Click();  // "Harmonic Box": MsgOpenHarmonicBox opens the projection
  if (analyzer) analyzer->close();
  platform::ProcessMessagesNow();
}

// Only stores factories; the lambdas read the context when a window is made, so the context must
// outlive the registry's use of them. Each window gets the main window as its parent, which in Qt
// deletes it along with itself.
void RegisterMainWindowWindows(foundation::WindowRegistry& Windows, MainWinContext& Context) {
  Windows.Register({.Class = "TSS_Natal",
                    .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
                      chartdata::ChartDataContext& c = Context.chartdata;
                      // Filled by position, so the order must match the members of
                      // NatalWindowInputs. The inner lambda's capture of c refers to the context's
                      // chart data, not to the local name, and so remains valid after Make
                      // returns.
                      NatalWindowInputs natal{&Context.astro.charts[foundation::ChartNatal],
                                              &Context.astro.aspect_lists[0],
                                              &c.wheel_contexts[0],
                                              [&c] { return chartdata::WheelSettingsOf(c); },
                                              &c.last_wheel_positions,
                                              &Context.foundation.picture_output,
                                              &Context.foundation.dates};
                      return new TSS_Natal(natal, &Host.Window());
                    }});
  Windows.Register({.Class = "TSS_S13",
                    .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
                      return new TSS_S13(
                          ViewSettingsRecords{&Context.model->Prices(),
                                              &Context.settings.PriceChartShown,
                                              &Context.prices.settings,
                                              &Context.foundation.predictor},
                          &Host.Window());
                    }});
  Windows.Register(
      {.Class = "TSS_IntervalN",
       .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         QWidget* window = &Host.Window();
         // Dereferences the model, and this window is made at start, so the model must exist
         // before the start-up windows are created.
         return new TSS_IntervalN(
             *Context.model, Context.astro.charts[foundation::ChartEvent],
             models::StandardBarIntervals,
             [window, &Context](foundation::ChartRecord& Chart, const std::string& Caption) {
               return chartdata::EditProgramChart(window, Context.chartdata, Chart,
                                                  chartdata::IntervalBoundOptions(Caption));
             },
             window);
       },
       .MadeAtStart = true});
}

// Get may give null, and then nothing is shown. Font and refresh come before show, so the wheel
// appears already up to date. The raise matters when the window is already visible, since show
// alone would not bring it to the front.
void ShowNatalWheel(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows) {
  auto* natal = Windows.Get<TSS_Natal>("TSS_Natal", Host);
  if (!natal) return;
  natal->setFont(Host.Window().font());
  natal->Refresh();
  natal->show();
  natal->raise();
}

void ShowViewSettings(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows) {
  // The untyped Get is enough, as only QWidget methods are used. The name must match the one
  // registered above, or no window is found.
  QWidget* view = Windows.Get("TSS_S13", Host);
  if (!view) return;
  view->setFont(Host.Window().font());
  view->show();
  view->raise();
}

}  // namespace mainwin
