#pragma once
// "Стандартные ситуации" (TWW_EdEvA): one page of ready-made situations for the event kind of
// the caller's page; OK writes the selected line into a copy of the caller's event.

#include <array>
#include <optional>

#include "events/event_record.h"
#include "foundation/windows/base_windows.h"
#include "models/standard_situations.h"

class QListWidget;
class QTabWidget;

namespace models {

class TWW_EdEvA : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Shows page Page (0..2) with each list on its remembered line (a line that does not exist is
  // skipped); the other pages cannot be chosen.
  TWW_EdEvA(const events::EventRecord& Event, int Page, const StandardSituationLines& Remembered,
            QWidget* parent = nullptr);
  // The copy with the selected line of the page applied (unchanged without a selection).
  events::EventRecord Value() const;
  // The lists' current lines (-1 where none is selected).
  StandardSituationLines Lines() const;

 private:
  events::EventRecord event_;
  int page_;
  QTabWidget* pages_;
  std::array<QListWidget*, NumStandardSituationPages> lists_{};
};

// Edits Event with the standard situations of Page: the edited copy on OK, nothing on Cancel.
// The lists' lines are remembered in Remembered either way.
std::optional<events::EventRecord> EditStandardSituation(QWidget* Owner,
                                                         const events::EventRecord& Event,
                                                         int Page,
                                                         StandardSituationLines& Remembered);

}  // namespace models
