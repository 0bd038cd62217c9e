#pragma once
// The one dialog in which a set of chart objects, aspects or signs is ticked (TDD_ObjSet).
// Only members of the allowed set can be ticked, at most MaxCount of them; when the dialog
// closes the ticked set is the result (it has no Cancel: every way of closing it keeps the
// ticks).

#include <functional>
#include <string>

#include "astro/aspect_definitions.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "foundation/windows/base_windows.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace chartdata {

// The names the members are listed by: the object slots' (Glyphs.ObjectSlotNames) and the
// aspects' (Aspects.AspectTable, 1..MaxNumAspects); signs have fixed names.
struct ObjectSetNames {
  const foundation::GlyphSettings& Glyphs;
  const astro::AspectDefinitionsRecord& Aspects;
};

// What the dialog offers: Kind 0 the chart objects 0..39, 1 the aspects 1..MaxNumAspects,
// 2 the signs 1..12.
class TDD_ObjSet : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  // Shows Value ticked among the members of Kind; Allowed, Caption and MaxCount as above.
  TDD_ObjSet(const foundation::ObjectSet& Value, const foundation::ObjectSet& Allowed,
             const std::string& Caption, int Kind, int MaxCount, const ObjectSetNames& Names,
             QWidget* parent = nullptr);

  // The ticked members.
  foundation::ObjectSet Value() const;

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

// Shows the dialog modally: the ticked set when it closes.
foundation::ObjectSet EditObjectSet(QWidget* Parent, const foundation::ObjectSet& Value,
                                    const foundation::ObjectSet& Allowed,
                                    const std::string& Caption, int Kind, uint8_t MaxCount,
                                    const ObjectSetNames& Names);

// The same as a window-modal dialog over Parent that returns at once; Done gets the ticked set
// when the dialog closes. The dialog deletes itself afterwards.
TDD_ObjSet* OpenObjectSetDialog(QWidget* Parent, const foundation::ObjectSet& Value,
                                const foundation::ObjectSet& Allowed, const std::string& Caption,
                                int Kind, uint8_t MaxCount, const ObjectSetNames& Names,
                                std::function<void(const foundation::ObjectSet&)> Done);

}  // namespace chartdata
