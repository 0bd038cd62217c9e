#pragma once
// The program's HTML viewer, "Help": local pages (help pages, reports) shown in a text browser
// without scripts, with an address line, printing and an optional "Do not show me anymore" box.
// Web addresses, in the address line or as links of a page, go to the desktop's browser.

#include <QString>
#include <QUrl>
#include <string>

#include "foundation/windows/base_windows.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace foundation {

inline constexpr const char* HelpIniFileName = "KQStat_HelpIni.ini";

// Whether Address is for the desktop's browser rather than a local page: a URL with a scheme
// other than file ("https:", "mailto:" ...) or a name starting with "www.".
bool IsWebAddress(const std::string& Address);

class TWW_Html_Help : public TCorvaFontForm {
  Q_OBJECT
 public:
  // Shows Url; the check box is shown only when ShowBox. Frees itself when closed.
  TWW_Html_Help(const std::string& Url, bool ShowBox, QWidget* parent = nullptr);

  // Shows the page at Address: a local file (a path or a file: URL, with an optional #anchor);
  // a web address goes to the desktop's browser and the page shown stays.
  void Navigate(const QString& Address);
  // The page shown, as a local file name ("" when none could be read).
  QString ShownFile() const { return shown_file_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void LinkClicked(const QUrl& Link);
  void Print();

  QLineEdit* address_;
  QPushButton* go_;
  QPushButton* print_;
  QCheckBox* box_;
  QTextBrowser* browser_;
  QString shown_file_;
  bool show_box_;
};

}  // namespace foundation
