#pragma once
// The analyzer's commands of the solution scripts. RUN_SPECTRUM opens the analyzer prepared for
// the script (no calculation until SPECTRUM_EXTRACT_CYCLES); the other commands drive the
// analyzer open now, each given the text of its argument. A file argument is the bare name of a
// file in the program's Solutions folder: a name with a folder part is refused, so that no
// script reads a file outside it.
//
// The commands and what they do:
//   SPECTRUM_LOAD_INI name      the full settings of the component Solutions/name (*.in3)
//   SPECTRUM_LOAD_TARGET name   the target index of the target file Solutions/name
//   SPECTRUM_SET_LAST_CYCLES x  the basic interval "Depending on Period" with x cycles
//   SPECTRUM_SET_MAXPRICEBARS n the basic interval of the last n bars, the period range anew
//   SPECTRUM_GET_QV_OPTIONS     the spectrum group of the solution style in force (not when the
//                               script runs step by step: the user sets the parameters then)
//   SPECTRUM_EXTRACT_CYCLES     "Recalculate", "Extract" and "Add All Cycles"
//   SPECTRUM_CLOSE              the analyzer closes and is freed

#include <string_view>

#include "foundation/outcome.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

inline constexpr int SpectrumScriptRefused = 1;

// RUN_SPECTRUM: the analyzer opened as the main window's "Spectrum" opens it, with Loading set
// and no calculation.
TSS_S29N1* RunSpectrum(QWidget* Parent, const SpectrumAnalyzerContext& Context, const QFont& Font);

// True for the commands above (RUN_SPECTRUM aside), in any letter case.
bool IsSpectrumScriptCommand(std::string_view Command);

// One command of the list above on the analyzer open now. A refused command (no analyzer open,
// a name that is not a bare file name, a file that is not there, an argument that is not a
// number) leaves the window unchanged and says why (SpectrumScriptRefused).
foundation::Outcome RunSpectrumScriptCommand(std::string_view Command, std::string_view Argument,
                                             bool StepByStep = false);

}  // namespace spectrum
