#pragma once
// "Standard Models Library" (TTQV_NN_StandLib): the events files of the program's Lib folder
// offered as ready-made input sets. The user picks a file, reads its description and chooses
// whether its events join the current criteria or replace them. Protected files (*.HPP) are
// listed as "Protected Model" and read only through the events-file layer.

#include <string>
#include <vector>

#include "foundation/outcome.h"
#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace neuralnet {

// One listed file: its name (no folder), description and protection.
struct LibraryEntry {
  std::string FileName;
  std::string Description;
  bool Protected = false;
};
// The protected files, then the plain ones with the text after "HEADER=" of their first line
// that holds it ("No Info" without one). Fails when a plain file cannot be read.
foundation::Result<std::vector<LibraryEntry>> ListLibrary(const std::string& Folder);

class TTQV_NN_StandLib : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TTQV_NN_StandLib(const std::string& Folder, std::vector<LibraryEntry> Entries, QWidget* parent = nullptr);
  // The chosen file's events (empty with no selection), read on OK.
  models::TEvList ChosenModel;
  // "Replace Events" is chosen.
  bool ReplaceEvents() const;

 private:
  void Accept();
  std::string folder_;
  std::vector<LibraryEntry> entries_;
  QComboBox* action_;   // ComboBox1
  QListWidget* files_;  // ListBox1
  QPlainTextEdit* memo_;  // Memo1
};

// Shows the library over the program's Lib folder; on OK, "Replace Events" clears Criteria,
// then the chosen model is appended. False when the window was cancelled or could not open
// (the reason told to the user).
bool RunStandardLibrary(QWidget* Parent, models::TEvList& Criteria);

}  // namespace neuralnet
