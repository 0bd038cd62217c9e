#pragma once
// For the tests of windows that open a page in the program's help window (link the foundation's
// windows library).

#include <QApplication>
#include <QDir>
#include <string>

#include "foundation/windows/help_window.h"
#include "support/test_support.h"

namespace testing_support {

// The page the help window shows ("" when none is open), a page of this test's program folder
// before one an earlier test of the same process left open; every help window is closed.
inline std::string ShownHelpPage() {
  const QString home = QDir(QString::fromStdString(TestHome())).canonicalPath() + "/";
  std::string shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<foundation::TWW_Html_Help*>(w); h && h->isVisible()) {
      const QString file = h->ShownFile();
      if (shown.empty() || file.startsWith(home)) shown = file.toStdString();
      h->close();
    }
  return shown;
}

}  // namespace testing_support
