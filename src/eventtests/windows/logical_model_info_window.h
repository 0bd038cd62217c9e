#pragma once
// "Information Window" (TSS_S3): the occurrences of the logical model's events at the bar the
// user last clicked on the main price chart, one line each. It is made hidden at start-up and
// shown by the events tab's "Info"; while it is visible, every click on the main chart (the
// MsgTimeClicked that follows it) finds the events of the model that hold at the clicked grid
// bar, and MsgFoundEventsChanged refills the list from the occurrences found. While it is
// hidden, clicks change nothing; the next showing fills the list from the occurrences found.

#include <functional>

#include "events/event_text.h"
#include "events/occurrence_list.h"
#include "foundation/windows/base_windows.h"

class QLabel;
class QListWidget;

namespace models {
class TFindDynamic;
struct MarkedMoment;
}
namespace events {
class TEventsList;
struct ScanSettings;
}

namespace eventtests {

// What the window reads; all outliving it.
struct LogicalModelInfoContext {
  models::TFindDynamic& Model;
  const events::TEventsList& Events;  // the logical model
  const models::MarkedMoment& Clicked;
  std::function<events::ScanSettings()> Scan;
  std::function<events::EventTextSettings()> Texts;
};

class TSS_S3 : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TSS_S3(const LogicalModelInfoContext& Context, QWidget* parent = nullptr);

  // MsgTimeClicked (while visible) finds the events at the clicked bar and broadcasts
  // MsgFoundEventsChanged; MsgFoundEventsChanged (while visible) refills the list.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;
  // Empties the list (the occurrences found stay).
  void ClearList();
  // The occurrences found at the last click.
  const events::TSingleEventsList& Found() const { return found_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Refill();

  LogicalModelInfoContext ctx_;
  events::TSingleEventsList found_;
  bool placed_ = false;  // centred on the screen at the first showing
  QLabel* caption_;
  QListWidget* list_;
};

}  // namespace eventtests
