#pragma once
// The Rules dialog (TDD_Rules): the rulers, exaltations, detriments, falls and dominant planet of
// every sign, the "Classical" and "Modern" presets and the rulership files. It works on a copy of
// the tables; OK copies it into foundation::RulershipTables.

#include <array>

#include "foundation/rulerships.h"
#include "foundation/windows/base_windows.h"

class QListWidget;
class QPushButton;

namespace chartdata {

class TDD_Rules : public foundation::TCorvaFontForm {
  Q_OBJECT
public:
  explicit TDD_Rules(QWidget* parent = nullptr);

  const foundation::RulershipTablesRecord& WorkingCopy() const { return work_; }

protected:
  void showEvent(QShowEvent* event) override;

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
  void OkClick();

  foundation::RulershipTablesRecord work_;
  QListWidget* signs_;
  std::array<QPushButton*, 5> set_buttons_{};
};

// Creates the Rules dialog with the main window's font, shows it modally, frees it.
void ShowRulesDialog(const QFont& Font);

}  // namespace chartdata
