#pragma once
// Opening an HTML page or a web address: in the program's help window
// (foundation/windows/help_window.h) or in the desktop's browser.

#include <string>

namespace foundation {

// The shell opens Url (a web address or a local file). When it cannot, the user is told
// "Can"t get URL: " and the address (Yes and No; the answer is not used).
void ShowHtmlPage(const std::string& Url);

// InOwnWindow: a new help window shows Url (its "Do not show me anymore" box shown when
// ShowBox); otherwise, and for a web address, as ShowHtmlPage(Url).
void ShowHtmlPage(const std::string& Url, bool ShowBox, bool InOwnWindow);

}  // namespace foundation
