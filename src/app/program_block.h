#pragma once
// The program block: what the program sets up before its first window opens and saves after
// the last one closes. It owns the program's state (app/program_state.h).

#include <memory>

#include "app/program_state.h"

class QWidget;

namespace app {

class ProgramBlock {
 public:
  ProgramBlock();

  ProgramState& State() { return *state_; }
  const ProgramState& State() const { return *state_; }

  // Each subsystem's one install function, in layering order: where a lower module reaches up
  // (the prompts' dialogs, the progress windows, the polar house question, the planetary-time
  // load report, the text import's dialogs), the higher one registers itself there, with the
  // parts of the state it works on. Called once, after the application object exists and
  // before StartUp.
  void InstallSubsystems();
  // Start-up before the windows: the system, font and option files (and the window scale they
  // hold), charts 1..3 (now, at New York), chart 1's aspects, the zone history and the
  // planetary-time tables.
  void StartUp();
  // Shut-down after the message loop: saves the option files and frees the tables.
  void ShutDown();

 private:
  std::unique_ptr<ProgramState> state_;
};

// Makes MainWindow the window the price events keep disabled while they prepare their
// distributions (until it is destroyed).
void InstallMainWindowLock(QWidget& MainWindow);

}  // namespace app
