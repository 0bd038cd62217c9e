#pragma once
// For the tests of windows that open a page in the program's help window (link the foundation's
// windows library).

#include <QApplication>
#include <string>

#include "foundation/windows/help_window.h"

namespace testing_support {

// The page the help window shows ("" when none is open); the window is closed.
inline std::string ShownHelpPage() {
  std::string shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<foundation::TWW_Html_Help*>(w); h && h->isVisible()) {
      shown = h->ShownFile().toStdString();
      h->close();
    }
  return shown;
}

}  // namespace testing_support
