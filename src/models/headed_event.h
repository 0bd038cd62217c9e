#pragma once
// One event with its header (the name a model or the knowledge base gives it), as the one-event
// dialog of the events model editor edits them.

#include <string>

#include "events/event_record.h"

namespace models {

struct HeadedEvent {
  events::EventRecord Event;
  std::string Header;
};

}  // namespace models
