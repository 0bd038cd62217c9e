#pragma once
// The one place where the windows of the neural nets, their back-testing scenarios and buy/sell
// signals enter the program: "Neural Net" opens a numbered neural-net window over the model grid
// (with the results panel the windows take in turn), "Set LBC manually" the learning-bound
// cursor's list of bars; the neural-net request of the spectrum windows opens a window set up for
// it; "Fast View" (on the events view's command row) hands events files, saved models and the
// model clipboard to the main window's logical model. The commands not built yet stand registered without an action: each
// keeps its place in the main window's menus and panels, disabled, with its hint (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include "foundation/windows/program_registry.h"
#include "neuralnet/neuralnet_context.h"
#include "neuralnet/windows/nn_window_links.h"

namespace neuralnet {

class TQV_NN_InfoWindow;

// Registers the commands and the answer to the neural-net request (MsgNNRequest, its side values
// in Context's request channel); Context and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, NeuralNetContext& Context);

// What a neural-net window opened on the main window Host receives: the grid, the price events,
// the profile, the chart and its viewed moments, the serve-panel box, the status panels and the
// cursor tool of the main window (found by their names), the results panel, and the settings of
// the contexts, the training rates and orb options among them (saved when a window edits them).
NNWindowLinks MainWindowLinks(foundation::MainWindowHost& Host, NeuralNetContext& Net,
                              TQV_NN_InfoWindow* ResultsPanel);

}  // namespace neuralnet
