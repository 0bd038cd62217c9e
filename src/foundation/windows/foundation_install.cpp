#include "foundation/windows/foundation_install.h"

#include "foundation/progress.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/progress_windows.h"

namespace foundation {

void InstallProgressWindows() {
  CreateProgressWindows();
  SetProgressPictureDisplay(ProgressPictureWindow());
  SetProgressDisplay(ProgressWindow());
}

void InstallWindows(ProgramRegistry& Registry, FoundationContext&) {
  KeepWindowsInsideScreen();
  Registry.Windows.Register({.Class = "TTT_Progr",
                             .Make = [](MainWindowHost&, int) -> QWidget* {
                               InstallProgressWindows();
                               return ProgressWindow();
                             },
                             .MadeAtStart = true,
                             .ProcessWide = true});
  Registry.Windows.Register({.Class = "TProgressPicture",
                             .Make = [](MainWindowHost&, int) -> QWidget* {
                               InstallProgressWindows();
                               return ProgressPictureWindow();
                             },
                             .MadeAtStart = true,
                             .ProcessWide = true});
}

}  // namespace foundation
