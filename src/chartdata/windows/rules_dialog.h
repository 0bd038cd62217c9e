#pragma once
// The Rules dialog (TDD_Rules): the rulers, exaltations, detriments, falls and dominant planet of
// every sign, the "Classical" and "Modern" presets and the rulership files. It edits a copy of
// the tables (EditRulerships shows it modally).

#include <array>
#include <optional>

#include "chartdata/windows/object_set_dialog.h"
#include "foundation/rulerships.h"
#include "foundation/windows/base_windows.h"

class QListWidget;
class QPushButton;

namespace chartdata {

class TDD_Rules : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  // Shows Value; the signs and objects in the glyphs of Names, whose object names the object
  // chooser lists.
  TDD_Rules(const foundation::RulershipTablesRecord& Value, const ObjectSetNames& Names,
            QWidget* parent = nullptr);

  // The tables as edited.
  const foundation::RulershipTablesRecord& Value() const { return work_; }

private:
  // The table of button i (0..3); the dominant planet is button 4.
  foundation::ObjectSet& TableSet(int table, int sign);
  int SelectedSign() const;
  void Refresh();
  void SetButtonClick(int table);
  void DominantClick();
  void LoadPreset(const foundation::RulershipTablesRecord& preset);
  void ReadClick();
  void WriteClick();
  void SaveAsDefaultClick();

  foundation::RulershipTablesRecord work_;
  ObjectSetNames names_;
  QListWidget* signs_;
  std::array<QPushButton*, 5> set_buttons_{};
};

// Shows the Rules dialog modally for Value with Parent's font (the application's without one):
// the edited tables on OK, nothing on Cancel.
std::optional<foundation::RulershipTablesRecord> EditRulerships(
    QWidget* Parent, const foundation::RulershipTablesRecord& Value, const ObjectSetNames& Names);

}  // namespace chartdata
