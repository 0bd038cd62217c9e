#pragma once
// The shape of a dialog that edits values, as a small example every new window follows; it is
// not part of the program's menus.
//
// - The values it edits are one plain record (TemplateValues).
// - The dialog is constructed from that record; Value() returns the record as the controls show
//   it. Checks on OK live in accept(), which stays open on a bad value.
// - One free function EditTemplateValues(parent, values) shows it modally: nothing on Cancel,
//   the edited copy on OK. The caller commits the copy where it belongs.
// - Controls are private members named for what they are; the names settings files and tests
//   know them by are their objectName (Edit1, SpinEdit1, CheckBox1, BitBtn1, BitBtn2).

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/windows/base_windows.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace foundation {

struct TemplateValues {
  std::string Name;  // must not be blank
  int32_t Count = 1;  // 1..99
  bool Enabled = false;

  friend bool operator==(const TemplateValues&, const TemplateValues&) = default;
};

class TemplateDialog : public TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TemplateDialog(const TemplateValues& Values, QWidget* parent = nullptr);

  TemplateValues Value() const;

 protected:
  // OK: a blank name is refused with a message and the dialog stays open.
  void accept() override;

 private:
  QLineEdit* name_edit_;
  QSpinBox* count_spin_;
  QCheckBox* enabled_check_;
};

std::optional<TemplateValues> EditTemplateValues(QWidget* Parent, const TemplateValues& Values);

}  // namespace foundation
