#pragma once
// "Clipboard": one event of the model clipboard, chosen from the list of their texts.

#include <optional>

#include "events/event_record.h"
#include "events/event_text.h"
#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QListWidget;

namespace models {

class TWW_EdEvA2 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Lists a copy of Clipboard's events; the first line is selected.
  TWW_EdEvA2(const TEvList& Clipboard, const events::EventTextSettings& Texts,
             QWidget* parent = nullptr);
  // The event of the selected line, none without a selection.
  std::optional<events::EventRecord> Value() const;

 private:
  TEvList events_;
  QListWidget* list_;
};

// The event picked from the model clipboard; none on Cancel, without a selection or from an empty
// clipboard.
std::optional<events::EventRecord> PickClipboardEvent(QWidget* Parent, const TEvList& Clipboard,
                                                      const events::EventTextSettings& Texts);

}  // namespace models
