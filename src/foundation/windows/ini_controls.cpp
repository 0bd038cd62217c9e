/*
 * Stores the state of window controls in a settings file and puts it back. The public functions
 * walk a row of controls and hand each to WriteOne or ReadOne, which find the control's class by
 * casting and use its object name as the key. The two chains of casts must stay in step, since a
 * value has to be read the way it was written. Lists and combo boxes need their entries before
 * reading, because stored indexes and texts are matched against them.
 */
#include "foundation/windows/ini_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <set>
#include <vector>

#include "foundation/windows/edit_mask.h"

namespace foundation {
namespace {

// Ends each checked text in the stored string and splits that string again on reading, so both
// directions depend on it.
constexpr char kCheckListSeparator = '~';

// Items show a check box once they carry a check state.
bool IsCheckList(const QListWidget* list) {
  // One item with a check state makes the whole list a check list. An empty list is not one, and
  // its current row is stored instead.
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Qt::CheckStateRole).isValid()) return true;
  return false;
}

// Joins the checked texts in list order; with nothing checked the result is the empty string.
std::string CheckedItems(const QListWidget* list) {
  std::string text;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    if (item->checkState() != Qt::Checked) continue;
    text += item->text().toStdString();
    text += kCheckListSeparator;
  }
  return text;
}

// Sets a state on every item, so an empty list of pieces unchecks them all. Texts that match no
// item are ignored.
void CheckItems(QListWidget* list, const std::vector<std::string>& pieces) {
  const std::set<std::string> checked(pieces.begin(), pieces.end());
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    item->setCheckState(checked.count(item->text().toStdString()) ? Qt::Checked : Qt::Unchecked);
  }
}

// An index as stored, kept only when it names an entry (or none, -1).
int IndexOrCurrent(int stored, int count, int current) {
  // With 3 entries, -1 to 2 are taken, while 3 or -2 gives back the current index.
  return stored >= -1 && stored < count ? stored : current;
}

void WriteOne(TSpecIniFile& ini, const std::string& section, QWidget* control) {
  const std::string key = control->objectName().toStdString();
  // The mask edits come before QLineEdit, so that one which is also a line edit is stored by its
  // value and not by its text.
  if (auto* e = qobject_cast<THEditMask*>(control)) {
    ini.WriteReal(section, key, e->GetValue());
  } else if (auto* e = qobject_cast<TLongEditMask*>(control)) {
    ini.WriteInteger(section, key, e->GetValue());
  } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
    ini.WriteBool(section, key, c->isChecked());
  } else if (auto* r = qobject_cast<QRadioButton*>(control)) {
    ini.WriteBool(section, key, r->isChecked());
  } else if (auto* c = qobject_cast<QComboBox*>(control)) {
    ini.WriteInteger(section, key, c->currentIndex());
  } else if (auto* s = qobject_cast<QSpinBox*>(control)) {
    ini.WriteInteger(section, key, s->value());
  } else if (auto* s = qobject_cast<QDoubleSpinBox*>(control)) {
    ini.WriteReal(section, key, s->value());
  } else if (auto* l = qobject_cast<QListWidget*>(control)) {
    if (IsCheckList(l))
      ini.WriteString(section, key, CheckedItems(l));
    else
      ini.WriteInteger(section, key, l->currentRow());
  } else if (auto* s = qobject_cast<QScrollBar*>(control)) {
    ini.WriteInteger(section, key, s->value());
  } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
    ini.WriteString(section, key, e->text().toStdString());
  }
}

void ReadOne(const TSpecIniFile& ini, const std::string& section, QWidget* control) {
  const std::string key = control->objectName().toStdString();
  if (auto* e = qobject_cast<THEditMask*>(control)) {
    // ReadReal wants a variable to fill, but only its returned value is used here.
    double x;
    e->SetValue(ini.ReadReal(section, key, x, e->GetValue()));
  } else if (auto* e = qobject_cast<TLongEditMask*>(control)) {
    e->SetValue(ini.ReadInteger(section, key, e->GetValue()));
  } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
    c->setChecked(ini.ReadBool(section, key, c->isChecked()));
  } else if (auto* r = qobject_cast<QRadioButton*>(control)) {
    // Checking one button of an exclusive group unchecks the others, so the group is restored by
    // the button stored as checked.
    r->setChecked(ini.ReadBool(section, key, r->isChecked()));
  } else if (auto* c = qobject_cast<QComboBox*>(control)) {
    c->setCurrentIndex(
        IndexOrCurrent(ini.ReadInteger(section, key, c->currentIndex()), c->count(), c->currentIndex()));
  } else if (auto* s = qobject_cast<QSpinBox*>(control)) {
    s->setValue(ini.ReadInteger(section, key, s->value()));
  } else if (auto* s = qobject_cast<QDoubleSpinBox*>(control)) {
    double x;
    s->setValue(ini.ReadReal(section, key, x, s->value()));
  } else if (auto* l = qobject_cast<QListWidget*>(control)) {
    // The same test as in WriteOne decides between texts and a row number, so the items must carry
    // their check states before they are read.
    if (IsCheckList(l)) {
      std::vector<std::string> pieces;
      ini.ReadStrings(section, key, kCheckListSeparator, pieces);
      CheckItems(l, pieces);
    } else {
      l->setCurrentRow(
          IndexOrCurrent(ini.ReadInteger(section, key, l->currentRow()), l->count(), l->currentRow()));
    }
  } else if (auto* s = qobject_cast<QScrollBar*>(control)) {
    s->setValue(ini.ReadInteger(section, key, s->value()));
  } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setText(QString::fromStdString(ini.ReadString(section, key, e->text().toStdString())));
  }
}

}  // namespace

void WriteControls(TSpecIniFile& ini, const std::string& section,
                   std::span<QWidget* const> controls) {
  // Null entries are skipped, so a row may name controls that were not created.
  for (QWidget* control : controls)
    if (control) WriteOne(ini, section, control);
}

void WriteControls(TSpecIniFile& ini, const std::string& section,
                   std::initializer_list<QWidget*> controls) {
  // The span only points into the initializer list, whose array lives until the caller's full
  // expression ends, long enough for this call.
  WriteControls(ini, section, std::span<QWidget* const>(controls.begin(), controls.size()));
}

void ReadControls(const TSpecIniFile& ini, const std::string& section,
                  std::span<QWidget* const> controls) {
  for (QWidget* control : controls)
    if (control) ReadOne(ini, section, control);
}

void ReadControls(const TSpecIniFile& ini, const std::string& section,
                  std::initializer_list<QWidget*> controls) {
  ReadControls(ini, section, std::span<QWidget* const>(controls.begin(), controls.size()));
}

}  // namespace foundation
