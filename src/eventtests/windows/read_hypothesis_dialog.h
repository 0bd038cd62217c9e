#pragma once
// "Read Hypothesis Files" (TSS_S15): picks one or several hypothesis and prediction files of
// the folder DYN\ with a preview of each file's description and events, and returns their
// names (without folder). A ".hyp" file is listed only when it holds a hypothesis list (the same
// extension names the events files of Lib\); extensions match in either case. Used by the
// hypothesis test's "Open" and by any window that reads hypothesis files.

#include <set>
#include <string>
#include <vector>

#include "events/event_text.h"
#include "foundation/windows/base_windows.h"

class QLabel;
class QListWidget;
class QTextEdit;

namespace eventtests {

// Lines of the file list beyond this one cannot be chosen.
inline constexpr int ReadHypothesisLastChoosableLine = 1000;
// Events previewed: sections Event0 to Event50.
inline constexpr int ReadHypothesisPreviewSections = 51;

class TSS_S15 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TSS_S15(const events::EventTextSettings& Texts, QWidget* parent = nullptr);
  ~TSS_S15() override;

  // The names of the chosen lines in line order (each once).
  std::vector<std::string> Value() const;
  // The file names of the list's lines.
  const std::vector<std::string>& FileNames() const { return file_names_; }
  // Adds the current line to the chosen ones.
  void ChooseCurrent();

 private:
  void Preview(int Line);
  void RebuildChosen();

  events::EventTextSettings texts_;
  std::vector<std::string> file_names_;
  std::set<int> chosen_;
  QListWidget *files_, *chosen_list_;
  QTextEdit* preview_;
  QLabel* file_label_;
};

// Shows the dialog modally over Owner with its font; Names gets the chosen file names (emptied
// first). True when at least one was chosen.
bool ShowReadHypothesisFiles(QWidget* Owner, const events::EventTextSettings& Texts,
                             std::vector<std::string>& Names);

}  // namespace eventtests
