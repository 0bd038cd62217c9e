#pragma once
// "Edit Cycle Model" (TCIR_EditW): the modal editor of a cycle model's events on a working copy:
// the weight of the chosen lines, deleting and clearing, and the events of hypothesis files of
// "DYN/" read in with weight 1, and an event edited or a new one made in the one-event editor
// the opener gives. OK hands the copy back.

#include <functional>

#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QDoubleSpinBox;
class QListWidget;

namespace bradley {

// Edits one event; false when cancelled.
using CycleEventEditor = std::function<bool(QWidget*, events::EventRecord&)>;

class TCIR_EditW : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TCIR_EditW(const models::TEvList& Events, const events::EventTextSettings& Texts,
             CycleEventEditor EditEvent = {}, QWidget* parent = nullptr);
  const models::TEvList& Value() const { return work_; }

 private:
  void Relist(int Select);
  void ApplyWeight();
  void ReadHypotheses();
  void EditChosen();
  void AddNew();

  models::TEvList work_;
  events::EventTextSettings texts_;
  QListWidget* list_;
  QDoubleSpinBox* weight_;
  CycleEventEditor edit_event_;
  events::EventRecord template_;  // the last new event, the start of the next
};

// Shows the editor modally; the edited events after OK.
std::optional<models::TEvList> EditCycleModel(QWidget* Parent, const models::TEvList& Events,
                                              const events::EventTextSettings& Texts,
                                              CycleEventEditor EditEvent = {});

}  // namespace bradley
