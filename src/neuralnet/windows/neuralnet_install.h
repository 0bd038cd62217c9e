#pragma once
// The one place where the windows of the neural nets, their back-testing scenarios and buy/sell
// signals enter the program: "Neural Net" opens a numbered neural-net window over the model grid
// (with the results panel the windows take in turn), "Set LBC manually" the learning-bound
// cursor's list of bars; the neural-net request of the spectrum windows opens a window set up for
// it. The commands not built yet stand registered without an action: each
// keeps its place in the main window's menus and panels, disabled, with its hint (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "models/models_context.h"
#include "neuralnet/nn_settings.h"
#include "spectrum/spectrum_context.h"
#include "strategies/strategies_context.h"
#include "neuralnet/windows/nn_window_links.h"

namespace neuralnet {

class TQV_NN_InfoWindow;

// Registers the commands and the answer to the neural-net request (MsgNNRequest, its side values
// in Context's channel); Context (the spectrum's, until this subsystem has its own; it reaches the
// model grid), Strategies (the table "st" sends forecasts to; none: "st" does nothing) and
// Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, spectrum::SpectrumContext& Context,
                    strategies::StrategiesContext* Strategies = nullptr);

// What a neural-net window opened on the main window Host receives: the grid, the price events,
// the profile, the chart and its viewed moments, the serve-panel box, the status panels and the
// cursor tool of the main window (found by their names), the results panel, and the settings of
// the contexts. Training and Orbs are the run's shared training and orb-learning settings.
NNWindowLinks MainWindowLinks(foundation::MainWindowHost& Host, models::ModelsContext& Context,
                              TQV_NN_InfoWindow* ResultsPanel, NNTrainingSettings& Training,
                              NNOrbOptions& Orbs);

}  // namespace neuralnet
