#pragma once
// The planet-status dialog TW_EdEvStatus: the sign, house, ruled-house and motion conditions of a
// planet-status filter, each in use only while its "Use" box is checked, joined by OR or AND.

#include <functional>
#include <optional>

#include "events/event_subrecords.h"
#include "foundation/object_set.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
struct GlyphSettings;
}

namespace models {

struct ObjectSetChoice;
using SetChooser =
    std::function<std::optional<foundation::ObjectSet>(QWidget*, const ObjectSetChoice&)>;

class TW_EdEvStatus : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TW_EdEvStatus(const events::PlanetStatusFilter& Filter, const foundation::GlyphSettings& Glyphs,
                SetChooser Choose, QWidget* parent = nullptr);
  // The filter as OK stores it: the lists' lines, and the conditions not in use cleared.
  events::PlanetStatusFilter Value() const;

 private:
  void ChooseSet(int row);
  void ShowSets();
  void ClearStatus();

  events::PlanetStatusFilter filter_;
  const foundation::GlyphSettings& glyphs_;
  SetChooser choose_;
  QPushButton* set_buttons_[3];
  QCheckBox* use_[4];
  QComboBox* house_chart_;
  QComboBox* ruled_chart_;
  QComboBox* motion_;
  QComboBox* logic_;
  QLabel* joins_[3];
};

// Edits Filter modally: the edited filter on OK, nothing on Cancel.
std::optional<events::PlanetStatusFilter> EditPlanetStatus(QWidget* Parent,
                                                           const events::PlanetStatusFilter& Filter,
                                                           const foundation::GlyphSettings& Glyphs,
                                                           const SetChooser& Choose);

}  // namespace models

namespace models {
struct EditorPageContext;
// The editor pages' context with the program's own dialogs: the object-set chooser, the
// planet-status dialog and the standard situations (their lines remembered across calls).
EditorPageContext ProgramEditorPageContext(const foundation::GlyphSettings& Glyphs,
                                           const astro::AspectDefinitionsRecord& Aspects,
                                           const foundation::ObjectSet& NatalObjects);
}  // namespace models
