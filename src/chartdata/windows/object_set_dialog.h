#pragma once
// The one dialog in which a set of chart objects, aspects or signs is ticked (TDD_ObjSet).
// Only members of the allowed set can be ticked, at most MaxCount of them; when the dialog
// closes the ticked set is the result.

#include <functional>
#include <string>

#include "foundation/object_set.h"
#include "foundation/windows/base_windows.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace chartdata {

// What the dialog offers: Kind 0 the chart objects 0..39, 1 the aspects 1..MaxNumAspects,
// 2 the signs 1..12.
class TDD_ObjSet : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  TDD_ObjSet(QWidget* parent, const foundation::ObjectSet& Set,
             const foundation::ObjectSet& Allowed, const std::string& Caption, int Kind,
             int MaxCount);

  // The ticked members.
  foundation::ObjectSet Chosen() const;

private:
  void AllClick();
  void ClearClick();
  void ItemChanged(QListWidgetItem* item);
  int TickedCount() const;

  QListWidget* list_;
  QPushButton* all_;
  QPushButton* clear_;
  int max_count_;
};

// Shows the dialog modally and writes the ticked set back to Set when it closes.
void ChooseObjectSet(foundation::ObjectSet& Set, const foundation::ObjectSet& Allowed,
                     const std::string& Caption, int Kind, uint8_t MaxCount);

// The same as a window-modal dialog over Parent that returns at once; Done gets the ticked set
// when the dialog closes. The dialog deletes itself afterwards.
TDD_ObjSet* OpenObjectSetDialog(QWidget* Parent, const foundation::ObjectSet& Set,
                                const foundation::ObjectSet& Allowed, const std::string& Caption,
                                int Kind, uint8_t MaxCount,
                                std::function<void(const foundation::ObjectSet&)> Done);

}  // namespace chartdata
