#include "foundation/windows/html_page.h"

#include <QApplication>

#include "foundation/windows/help_window.h"
#include "platform/program_starter.h"
#include "platform/prompts.h"

namespace foundation {

void ShowHtmlPage(const std::string& Url) {
  if (platform::OpenDocument(Url)) return;
  platform::MessageBox("Can\"t get URL: " + Url, "", platform::PromptButtons::YesNo);
}

void ShowHtmlPage(const std::string& Url, bool ShowBox, bool InOwnWindow) {
  // The help window shows local pages only: a web address goes to the browser in any case.
  if (!InOwnWindow || IsWebAddress(Url)) {
    ShowHtmlPage(Url);
    return;
  }
  auto* window = new TWW_Html_Help(Url, ShowBox);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QWidget::close);
  window->show();
}

}  // namespace foundation
