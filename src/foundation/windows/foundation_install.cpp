#include "foundation/windows/foundation_install.h"

#include "foundation/progress.h"
#include "foundation/windows/progress_windows.h"

namespace foundation {

void InstallWindows() {
  CreateProgressWindows();
  SetProgressPictureDisplay(ProgressPictureWindow());
  SetProgressDisplay(ProgressWindow());
}

}  // namespace foundation
