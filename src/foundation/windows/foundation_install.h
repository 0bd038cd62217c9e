#pragma once
// The one place where the foundation registers its windows with its computation.

namespace foundation {

// Creates the shared progress picture and progress window and registers them as the displays of
// foundation/progress.h. The program calls it once at start-up, after the application object
// exists; tests that watch the real windows call it too.
void InstallWindows();

}  // namespace foundation
