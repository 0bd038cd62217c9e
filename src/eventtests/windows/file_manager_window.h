#pragma once
// "File Manager" (TSS_S36): the program's data and model files by kind (price histories,
// information files, hypothesis lists, models of every kind, knowledge bases), a preview of the
// chosen file, printing of the preview and deletion of the chosen files. Not modal; frees itself
// when closed.

#include <QPixmap>
#include <QPrinter>
#include <string>

#include "events/event_text.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QWidget;

namespace eventtests {

class TSS_S36 : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TSS_S36(const events::EventTextSettings& Texts, QWidget* parent = nullptr);

  // The folder the file list shows.
  const std::string& Folder() const { return folder_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ChooseKind(int Index);
  void ShowFolder(const std::string& Folder);
  void ReadFileList();
  void Preview();
  void DeleteClick();
  void PrintClick();

  events::EventTextSettings texts_;
  std::string folder_;
  std::string mask_;
  QPrinter printer_;
  QPixmap picture_;

  QLabel* folder_label_ = nullptr;
  QListWidget* folders_ = nullptr;  // DirectoryListBox1
  QListWidget* files_ = nullptr;    // FileListBox1
  QComboBox* kinds_ = nullptr;      // ComboBox2
  QComboBox* shown_as_ = nullptr;   // ComboBox1
  QPushButton* delete_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* update_ = nullptr;
  QLabel* preview_label_ = nullptr;
  QTextEdit* preview_ = nullptr;    // RichEdit1
  QWidget* picture_panel_ = nullptr;  // Panel4 with its paint box
};

// Opens the file manager over Owner with Owner's font.
void ShowFileManager(QWidget* Owner, const events::EventTextSettings& Texts);

}  // namespace eventtests
