#pragma once
// The windows the main window's commands open over the main window's context: the statistics,
// the price information, the golden mean, MESA, turning points, chaos theory, the filtered wave,
// the added price data, the natal wheel and the view settings. mainwin::InstallWindows
// registers them as commands; each takes the main window as the host it runs on.

#include <QPainter>
#include <functional>
#include <string>

#include "foundation/screen_mapping.h"
#include "foundation/windows/main_window_host.h"
#include "foundation/windows/program_registry.h"
#include "mainwin/mainwin_context.h"
#include "prices/windows/filtered_wave_window.h"

namespace mainwin {

// The model's plain text of a moment and its time axis over a span, as the price windows take
// them; the model outlives them.
std::function<std::string(double)> PlainMomentText(const ModelObject& Model);
std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> ModelTimeAxis(
    const ModelObject& Model);

// What the filtered wave works on: the model, its place and the program's turning-point
// definition (also for the index frames of the analysis windows).
prices::FilteredWaveModel ZigzagWindowModel(MainWinContext& Context);

// "Stat Info": the statistics of the price events, modal.
void ShowStatistics(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Price Data Information": the information window over the model and the pointer.
void ShowPriceInformation(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Golden Mean Analyzer" over the model, the program's levels and the event chart's place.
void ShowGoldenMean(foundation::MainWindowHost& Host, MainWinContext& Context);
// "MESA Projection" on the chart, the viewed range and the serve-panel box.
void ShowMesa(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Magnify Window": the grid's marked intervals marked over an enlarged chart, modal.
void ShowMagnify(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Turning Points Analyzer" likewise, with the program's standard ratios.
void ShowTurningPoints(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Chaos Theory" over the history with the model's time texts.
void ShowChaos(foundation::MainWindowHost& Host, MainWinContext& Context);
// "Add Price Data": the add-records dialog, then the notice that prices were added.
void AddPriceData(foundation::MainWindowHost& Host, MainWinContext& Context);

// ---- The fast solutions ----
// "Fast Astronomy Solution" (AstroBox false) and "Astro Box": the "Fast Solution" dialog for an
// astro-cycle model, then the astronomical cycles of its target searched at once (two terms at
// least, the style's criteria) and handed to a neural net ("Astro Model"): trained as a net, or
// for the "Astro Box" the linear model only with the box opened on it.
void RunFastAstroSolution(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                          MainWinContext& Context, bool AstroBox);
// "Fast Spectrum Solution": the dialog for a spectrum model, then a spectrum analyzer on the
// target extracts its cycles into the cycle box and hands them to a neural net ("Spectrum
// Model") trained with the style's regime; the analyzer closes, the projection stays.
void RunFastSpectrumSolution(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                             MainWinContext& Context);
// "Harmonic Box": the style dialog for a spectrum model, then an analyzer prepared as for the
// fast spectrum solution (without the target file) fits its cycle box and hands it to the
// "Harmonic Box" projection; the analyzer closes. Cancel in the style dialog does nothing.
void RunHarmonicBox(foundation::MainWindowHost& Host, foundation::ProgramRegistry& Registry,
                    MainWinContext& Context);
// The fast spectrum solution trains a net (not the linear model only) when the style extracts a
// count of strongest cycles, takes its basic interval from the last bars (mode 2), or the
// trader's option asks for a net (1).
bool FastSpectrumTrainsNet(int32_t StrongestCycles, int32_t IntervalMode, int32_t FastSolutionModelOption);
// The message shown while a neural net trains (true then: the command stops).
bool RefusedWhileTraining();

// The single windows the main window's commands show: the natal wheel ("TSS_Natal"), the view
// settings ("TSS_S13") and the time frame ("TSS_IntervalN", made with the program's windows).
void RegisterMainWindowWindows(foundation::WindowRegistry& Windows, MainWinContext& Context);
// "Natal Wheel" and "Main Window View": the window refreshed (the wheel), given the main
// window's font and shown.
void ShowNatalWheel(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows);
void ShowViewSettings(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows);

}  // namespace mainwin
