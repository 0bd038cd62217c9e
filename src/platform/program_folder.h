#pragma once
// The program folder: where every data file of the program lives.
//
// It is $QUARVEL_HOME when that is set, else $XDG_DATA_HOME/quarvel (~/.local/share/quarvel).
// The first start copies the default data files from the installed resources into it.

#include <string>

namespace platform {

// The program folder with a trailing "/". Read from the environment at each call, so a test
// that sets QUARVEL_HOME gets its own folder. The folder is created when missing.
std::string ProgramRoot();

// The folder of the installed default data files (resources/): $QUARVEL_RESOURCES, else the
// resources folder beside the program file or of the source tree it was built from.
std::string ResourcesFolder();

// Copies every default data file that the program folder lacks from the resources folder.
// Existing files are never overwritten. Returns false when the folder cannot be written.
bool SeedProgramFolder();

// Options files the original shared with its companion program in the system folder.
std::string SystemFolder();

// The folder of fixed hand-over files between windows and programs (<program folder>/Temp/).
std::string TempFolder();

}  // namespace platform
