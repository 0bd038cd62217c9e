#pragma once
// The object-set chooser TDD_ObjSet: one check box per member that may be chosen, each beside its
// glyph in the symbol font, quick group buttons, "All" and "Clear", a limit on how many members
// may be checked at once and, for chart objects, named custom sets kept in Standard_Set_0_0.ini.
// ChooseObjectSet is how every window picks objects, aspects, signs or houses.

#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/windows/page_kit.h"
#include "foundation/windows/base_windows.h"
#include "models/standard_sets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
struct GlyphSettings;
}

namespace models {

// The names and glyphs the chooser shows.
struct ObjectSetNames {
  const foundation::GlyphSettings& Glyphs;
  const astro::AspectDefinitionsRecord& Aspects;
};

// What one call chooses from: the kind (0 objects, 1 aspects, 2 signs, 3 houses), the members
// that may be chosen and the most that may be checked at once (1: a single member).
struct ObjectSetChoice {
  foundation::ObjectSet Chosen;
  foundation::ObjectSet Allowed;
  std::string Caption;
  int Kind = foundation::SetOfObjects;
  int MaxCount = 100;
};
// What a set button of a kit page asks for.
ObjectSetChoice ChoiceOf(const foundation::SetRequest& Request);

class TDD_ObjSet : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TDD_ObjSet(const ObjectSetChoice& Choice, const ObjectSetNames& Names,
             QWidget* parent = nullptr);

  // The checked members.
  foundation::ObjectSet Value() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildItems();
  void ArrangeItems();
  void ShowSelectionState();
  // The limit rule after a click on (or a change of) Clicked.
  void Test(int Clicked);
  void SetMember(int member, bool checked);
  void CheckAll();
  void ClearAll();
  void GroupButtonClicked(int group);
  void LoadCustomSetList();
  void StoreCustomSets();
  void AddToSet();
  void ChooseCustomSet();
  void DeleteCustomSet();
  std::string MemberText(int member) const;
  uint8_t MemberGlyph(int member) const;

  ObjectSetChoice choice_;
  ObjectSetNames names_;
  int first_ = 0, last_ = 0;
  int column_width_ = 0, row_height_ = 0, check_height_ = 0;
  std::vector<int> shown_;  // the members shown, ascending
  std::array<QCheckBox*, 201> checks_{};
  std::array<QLabel*, 201> glyphs_{};
  std::array<foundation::ObjectSet, 3> groups_{};
  std::array<QPushButton*, 3> group_buttons_{};
  std::vector<TStandarts> custom_sets_;

  QWidget* item_panel_;
  QLabel* status_panel_;
  QPushButton* all_button_;
  QPushButton* clear_button_;
  QPushButton* customize_button_;
  QGroupBox* custom_group_;
  QListWidget* custom_list_;
};

// Shows the chooser modally: the checked members after OK, nothing after Cancel.
std::optional<foundation::ObjectSet> ChooseObjectSet(QWidget* Parent, const ObjectSetChoice& Choice,
                                                     const ObjectSetNames& Names);

}  // namespace models
