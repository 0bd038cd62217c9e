#pragma once
// "Read Model": the model files of the DYN folder with the description of the one selected and,
// when a ".doc" file of the same name lies beside it, its document.

#include <QStringList>
#include <string>

#include "foundation/windows/base_windows.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace models {

// The files of Folder whose names match Mask ("*.lmd"), in either case, sorted by name.
QStringList ModelFilesIn(const std::string& Folder, const std::string& Mask);
// The description a model file gives: [OPTIONS] USERNAME, else [OPTIONS] Header.
std::string ModelDescription(const std::string& FileName);

class TDD_GetHypFile : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // The files of DYN that match Mask; with EventsFiles also the events files (*.hyp) of DYN
  // (the saved criteria lists) and of Lib (where the spectrum analyzer saves its cycle box),
  // after them.
  TDD_GetHypFile(const std::string& Mask, QWidget* parent = nullptr, bool EventsFiles = false);
  // The absolute path of the chosen file; empty when none was chosen.
  std::string Value() const { return chosen_; }

 private:
  void RefreshButtons();
  void ShowDescription();
  std::string SelectedPath() const;
  std::string DocumentOf(const std::string& path) const;

  std::string chosen_;
  QListWidget* models_;
  QPlainTextEdit* description_;
  QPushButton* ok_;
  QPushButton* more_;
};

// The absolute path of the model file chosen in DYN (or, with EventsFiles, of an events file
// of DYN or Lib), or "" (Cancel, nothing chosen). The process's current folder is left as it was.
std::string ChooseModelFile(QWidget* Parent, const std::string& Mask, bool EventsFiles = false);

// Whether FileName is an events file (*.hyp, either case) rather than a model file.
bool IsEventsFile(const std::string& FileName);

}  // namespace models
