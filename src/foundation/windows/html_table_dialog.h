#pragma once
// The "HTML Document" dialog through which a list is saved as a one-column HTML table, and
// then, when asked, opened in the desktop's browser.

#include <string>

#include "foundation/windows/base_windows.h"

class QComboBox;
class QListWidget;

namespace foundation {

class TDHTML_PrintTable : public TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TDHTML_PrintTable(QWidget* parent = nullptr);
  // Whether the browser is to open the file once written ("Создать HTML-файл и запустить браузер").
  bool Value() const;

 private:
  QComboBox* choice_;
};

// The dialog; on OK the file chosen (made ".htm") receives ListBox as an HTML table, its texts
// escaped, and is opened in the browser when the dialog asked for it.
void PrintListBoxAsHtml(QListWidget& ListBox, QWidget* Parent = nullptr);

}  // namespace foundation
