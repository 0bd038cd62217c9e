#pragma once
// TWW_TabInf ("Table"): the dialog in which the user chooses where a text table (the lines of a
// list) goes: a DOS or Windows text file, the clipboard or the printer, with a preview of the
// table. The caller sets the "in" fields, shows it modally and reads the "out" fields after OK;
// the export itself is the caller's.

#include <QListWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace foundation {

class TWW_TabInf : public TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWW_TabInf(QWidget* parent = nullptr);
  ~TWW_TabInf() override;

  // In: the proposed path; out: the chosen path (folder + "/" + file name).
  std::string FileName;
  // In: the table is in the symbol font, so only a Windows file is offered.
  bool WindowsOnly = false;
  // In: initial state of the tab check box; out: checked and enabled.
  bool TabSeparated = false;
  // In: whether the tab check box may be enabled.
  bool TabAllowed = true;
  // In: the list whose items are the table's lines.
  QListWidget* Source = nullptr;
  // In: a title line put above the table (at most 255 characters).
  std::string Header;
  // Out: false for "Dos File", true for "Windows File".
  bool AnsiFile = true;
  // Out: 0 file, 1 clipboard, 2 printer.
  uint8_t Destination = 0;
  // The printer the set-up button sets up; the window's own when none is given.
  QPrinter* Printer = nullptr;
  QPrinter& PrinterInUse();

  // The folder the directory list shows.
  std::string Directory() const;
  void SetDirectory(const std::string& Folder);

  QComboBox* DriveComboBox1;
  QListWidget* DirectoryListBox1;
  QListWidget* FileListBox1;
  QLineEdit* Edit1;
  QLabel* Label1;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // Dos File
  QRadioButton* RadioButton2;  // Windows File
  QRadioButton* RadioButton3;  // File
  QRadioButton* RadioButton4;  // Clipboard
  QRadioButton* RadioButton5;  // Print
  QCheckBox* CheckBox1;        // tab separation
  QFrame* Panel1;
  QLabel* Label2;
  QSpinBox* SpinEdit1;  // printer font size
  QToolButton* SpeedButton1;
  QGroupBox* GroupBox2;
  QPlainTextEdit* RichEdit1;
  QCheckBox* CheckBox2;  // the preview in words
  QLineEdit* Edit2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void FillPreview();
  void FillFileList();
  void UpdateTabCheckBox();
  void DriveChange();
  void DirectoryActivated(QListWidgetItem* Item);
  void FileListClick();
  void BitBtn1Click();

  QString directory_;
  std::unique_ptr<QPrinter> own_printer_;
};

}  // namespace foundation
