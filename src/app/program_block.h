#pragma once
// The program block: what the program sets up before its first window opens and saves after
// the last one closes. It owns the program-wide chart records' set-up and the aspect lists.

#include <array>

#include "astro/aspects.h"

class QWidget;

namespace app {

// The four aspect lists of the whole run; list 0 holds the aspects of charts 1 and 2.
extern std::array<astro::AspectList, 4> AspectLists;

// Each subsystem's one install function, in layering order: where a lower module reaches up
// (the prompts' dialogs, the progress windows, the aspect names, the planetary-time tables, the
// polar house question, the text import's dialogs), the higher one registers itself there.
// Called once, after the application object exists and before StartUp.
void InstallSubsystems();
// Start-up before the windows: the system, font and option files, charts 1..3 (now, at
// New York), chart 1's aspects, the zone history and the planetary-time tables.
void StartUp();
// Shut-down after the message loop: saves the option files and frees the global tables.
void ShutDown();

// Makes MainWindow the window the price events keep disabled while they prepare their
// distributions (until it is destroyed).
void InstallMainWindowLock(QWidget& MainWindow);

}  // namespace app
