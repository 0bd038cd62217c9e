#pragma once
// The run of a ready-solution script: RunSolutionScript reads the script, shows the progress
// window with the stages, moves the learning-bound cursor to the last price point for a final
// forecast, runs the lines (strategies/solution_script.h) with the commands that the windows
// libraries registered, and at the end frees the spectrum analyzer it opened, unlocks the
// neural-net window it leaves with its projection, and puts back the solution style that was in
// force before the run. A command that refused its line (a file name with a folder part) stops
// the script; the message names the line.
//
// The main window's ready-solutions command, the Outlook report and the portfolio run (with its
// report stream) call it.

#include "foundation/solution_style.h"
#include "strategies/solution_script.h"

namespace strategies {

struct StrategiesContext;

// Runs one script over Scripts (commands, run state, host) with Style the solution style in
// force. A missing script ends at once, without window or message; a run does not start while
// another runs.
void RunSolutionScript(SolutionScripts& Scripts, foundation::T_QV_All_Options& Style,
                       const SolutionRunArguments& Arguments);
// The same over the program's context: its scripts and the style in force.
void RunSolutionScript(StrategiesContext& Context, const SolutionRunArguments& Arguments);

}  // namespace strategies
