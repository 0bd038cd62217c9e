#pragma once
// The neural net's commands of the solution scripts: RUN_NN opens a net window that the run
// drives (locked, in the bottom-right corner, its progress in the run's status line, Break
// stopping its training), and the NN_* commands set its criteria, outputs, regime, colours and
// caption, train it and project it. NN_SET_THICKNESS_PZ(_WITH_BSS) ranks every open net by the
// correlation it measured over its verifying bars. Each command does nothing while no net is
// open; a file name with a folder part stops the script.

#include <functional>
#include <iosfwd>

#include "foundation/windows/program_registry.h"
#include "neuralnet/windows/nn_window_links.h"
#include "strategies/solution_script.h"

namespace neuralnet {

class TTQV_NN_Window;

// The links of a new net window on the main window.
using NetLinksOn = std::function<NNWindowLinks(foundation::MainWindowHost& Host)>;

void RegisterNeuralNetScriptCommands(strategies::SolutionCommandTable& Table,
                                     foundation::ProgramRegistry& Registry, NetLinksOn Links);

// The HTML table of the net's future buy/sell signals (of the first output's whole-axis
// forecast), nothing when there are none.
void WriteBuySellTable(const TTQV_NN_Window& Net, std::ostream& Out);

}  // namespace neuralnet
