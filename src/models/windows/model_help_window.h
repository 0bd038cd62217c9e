#pragma once
// "How to use Model Editor ?": the example events of ModHelp.hyp in the program folder, listed by
// their comments; "How?" (or a double click) announces the pick, and the events model editor
// takes the selected example onto the page of its kind.

#include <optional>
#include <string>

#include "events/event_record.h"
#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QListWidget;
class QPushButton;

namespace models {

// The example file ModHelp.hyp in the program folder.
std::string ModelHelpFile();

class TWW_EdEvHelp : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Reads the examples of File (a missing file gives none); the first line is selected.
  explicit TWW_EdEvHelp(const std::string& File, QWidget* parent = nullptr);
  ~TWW_EdEvHelp() override;

  // The event of the selected line; none without a selection.
  std::optional<events::EventRecord> SelectedEvent() const;

 private:
  void Pick();

  TEvList examples_;
  QListWidget* list_;
  QPushButton* how_;
};

// The help window while it exists, or nullptr.
TWW_EdEvHelp* ModelHelpWindow();
// Creates the help window over ModelHelpFile() with the owner's font and shows it, unless one
// exists.
void ShowModelHelp(QWidget* Owner);

}  // namespace models
