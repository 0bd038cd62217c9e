#pragma once
// The program block: what the program sets up before its first window opens and saves after
// the last one closes. It owns the program's state (app/program_state.h), the registry of the
// commands and windows every subsystem installs, and the main window.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "foundation/windows/program_registry.h"

namespace mainwin {
class TForm1;
}

namespace app {

// The windows that live for the whole run, in the order they are made after the main window.
// Those not built, and the modal dialogs that are made for each showing, are passed over.
inline constexpr std::array<const char*, 31> StartWindowOrder = {
    "TWKQExpertTools", "TTT_Progr",     "TDD_ObjSet",      "TSS_S13",         "TProgressPicture",
    "TDD_Select",      "TWW_EdEv",      "TSS_S2",          "TTT_Import",      "TDD_Find",
    "TDD_Find2",       "TSS_StpInfo",   "TCIR_Chart",      "TWW_Knowl",       "TSS_Info",
    "TSS_Strat",       "TSS_S31",       "TSS_S17",         "TSS_Mirror",      "TNEU_INFOW",
    "TSS_IntervalN",   "TSS_S3",        "TW_AdvisorKQExp", "TSS_StratNew",    "TSS_Natal",
    "TSS_S1",          "TII_I3_Add",    "TII_I5",          "TUUQV_UseObj",    "TWSp_Committee",
    "TWWQV_Clipboard"};

// The sample daily history (resources/samples/) that the first start of a fresh program folder
// puts into its price folder (TIME_SET).
inline constexpr const char* SampleHistoryFileName = "Sample Daily.csv";

class ProgramBlock {
 public:
  ProgramBlock();
  ~ProgramBlock();

  ProgramState& State() { return *state_; }
  const ProgramState& State() const { return *state_; }
  foundation::ProgramRegistry& Registry() { return *registry_; }
  foundation::CommandRegistry& Commands() { return registry_->Commands; }

  // The whole start of the program, as main() runs it: InstallSubsystems, the program folder
  // seeded with the default data files on its first start and its data folders made where they
  // are missing (a price folder made so gets the sample history), StartUp, CreateWindows, and
  // what the charts computed at start-up say of their accuracy in the status bar. Returns the
  // main window (not yet shown).
  mainwin::TForm1& Start();

  // Each subsystem's one install function, in layering order: its commands and windows, and
  // where a lower module reaches up (the prompts' dialogs, the polar house question, the
  // planetary-time load report, the text import's dialogs) the higher one registering itself
  // there, with its context. Called once, after the application object exists and before
  // StartUp.
  void InstallSubsystems();
  // Start-up before the windows: the planetary-picture formula, the system, font and option
  // files (and the window scale they hold), the picture file name, charts 1..3 (now, at New
  // York), chart 1's aspects and the zone history.
  void StartUp();
  // The windows that live for the whole run: the main window first, then the registered
  // single windows of StartWindowOrder in that order, then any other window a subsystem
  // registered as made at start. Returns the main window (owned by the
  // program block).
  mainwin::TForm1& CreateWindows();
  // The class names of the windows CreateWindows made, in the order it made them.
  const std::vector<std::string>& CreatedWindows() const { return created_; }
  // Shut-down after the message loop: saves the trader settings, the option files, the
  // planetary-picture formula and the picture file name, and frees the windows and tables.
  void ShutDown();

 private:
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<foundation::ProgramRegistry> registry_;
  std::unique_ptr<mainwin::TForm1> main_window_;
  std::vector<std::string> created_;
};

// Makes MainWindow the window the price events keep disabled while they prepare their
// distributions (until it is destroyed).
void InstallMainWindowLock(QWidget& MainWindow);

}  // namespace app
