#pragma once
// "Edit Cycle Model" (TCIR_EditW): the modal editor of a cycle model's events on a working copy:
// the weight of the chosen lines, deleting and clearing, and the events of hypothesis files of
// "DYN/" read in with weight 1. OK hands the copy back.

#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QDoubleSpinBox;
class QListWidget;

namespace bradley {

class TCIR_EditW : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TCIR_EditW(const models::TEvList& Events, const events::EventTextSettings& Texts,
             QWidget* parent = nullptr);
  const models::TEvList& Value() const { return work_; }

 private:
  void Relist(int Select);
  void ApplyWeight();
  void ReadHypotheses();

  models::TEvList work_;
  events::EventTextSettings texts_;
  QListWidget* list_;
  QDoubleSpinBox* weight_;
};

// Shows the editor modally; the edited events after OK.
std::optional<models::TEvList> EditCycleModel(QWidget* Parent, const models::TEvList& Events,
                                              const events::EventTextSettings& Texts);

}  // namespace bradley
