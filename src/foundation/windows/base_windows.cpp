#include "foundation/windows/base_windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListView>
#include <typeinfo>

#include "foundation/window_scale.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/symbol_list_delegate.h"

namespace foundation {
namespace {

bool InSymbolFont(const QWidget* w) {
  return w->font().family().compare(SymbolFontFamily, Qt::CaseInsensitive) == 0;
}

// The character height of a font in pixels.
int FontPixelHeight(const QWidget* w) {
  const QFont& font = w->font();
  if (font.pixelSize() > 0) return font.pixelSize();
  return qRound(font.pointSizeF() * w->logicalDpiY() / 72.0);
}

// Lists keep a delegate of their own; only the one every view starts with is replaced.
bool HasStandardDelegate(const QAbstractItemView* view) {
  const QAbstractItemDelegate* delegate = view->itemDelegate();
  return delegate && typeid(*delegate) == typeid(QStyledItemDelegate);
}

// The delegates a combo box starts with (its style chooses one of the two).
bool HasStandardDelegate(const QComboBox* combo) {
  const QAbstractItemDelegate* delegate = combo->itemDelegate();
  if (!delegate) return true;
  const QByteArray name = delegate->metaObject()->className();
  return name == "QComboBoxDelegate" || name == "QComboMenuDelegate" ||
         typeid(*delegate) == typeid(QStyledItemDelegate);
}

// The drop-down list of a combo box belongs to the combo box, not to the window.
bool InsideComboBox(const QWidget* w, const QWidget* form) {
  for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p)) return true;
  return false;
}

// The scale the windows open with; a windows-layer value, set by the program block.
uint8_t window_scale_percent = 100;

}  // namespace

void SetWindowScalePercent(uint8_t Percent) { window_scale_percent = Percent; }
uint8_t WindowScalePercent() { return window_scale_percent; }

TCorvaFontForm::TCorvaFontForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void TCorvaFontForm::OnMessage(int, int, intptr_t) {}

void TCorvaFontForm::CompleteCreation() {
  if (created_) return;
  created_ = true;
  InstallSymbolFontDrawing();
  ApplyWindowScale();
}

void TCorvaFontForm::SetCancelButton(QAbstractButton* button) { cancel_button_ = button; }

void TCorvaFontForm::ApplyWindowScale() {}

void TCorvaFontForm::ScaleDesignedSize(bool height) {
  const int percent = window_scale_percent;
  if (percent <= 100) return;
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  const QSize designed = size();
  resize(ScaledLength(designed.width(), percent),
         height ? ScaledLength(designed.height(), percent) : designed.height());
}

void TCorvaFontForm::InstallSymbolFontDrawing() {
  for (QListView* list : findChildren<QListView*>()) {
    if (!InSymbolFont(list) || !HasStandardDelegate(list) || InsideComboBox(list, this)) continue;
    list->setItemDelegate(new SymbolListDelegate(SymbolListDelegate::Control::List,
                                                 FontPixelHeight(list) + 2, list));
    list->setUniformItemSizes(true);
  }
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    if (!InSymbolFont(combo) || !HasStandardDelegate(combo)) continue;
    combo->setItemDelegate(new SymbolListDelegate(SymbolListDelegate::Control::Combo, 0, combo));
  }
}

bool TCorvaFontForm::event(QEvent* e) {
  if (e->type() == QEvent::Polish) CompleteCreation();
  return QDialog::event(e);
}

void TCorvaFontForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (cancel_button_ && cancel_button_->isEnabled() && cancel_button_->isVisible()) {
      cancel_button_->click();
      e->accept();
    } else {
      e->ignore();
    }
    return;
  }
  QDialog::keyPressEvent(e);
}

void TAjustXForm::ApplyWindowScale() { ScaleDesignedSize(false); }

void TAjustXYForm::ApplyWindowScale() { ScaleDesignedSize(true); }

void TAjustXYAutoSaveForm::ApplyWindowScale() { ScaleDesignedSize(true); }

}  // namespace foundation
