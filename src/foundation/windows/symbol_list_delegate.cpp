#include "foundation/windows/symbol_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QWidget>

#include "foundation/windows/symbol_font.h"

namespace foundation {

QColor SymbolListTextColour(const QString& text, const QColor& own) {
  if (text.contains(QChar(200))) return SymbolListMarkedRed;
  if (text.contains(QChar(199))) return SymbolListMarkedBlue;
  return own;
}

SymbolListDelegate::SymbolListDelegate(Control control, int item_height, QObject* parent)
    : QStyledItemDelegate(parent), control_(control), item_height_(item_height) {}

void SymbolListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QWidget* view = option.widget;
  const QPalette palette = view ? view->palette() : option.palette;
  const QString text = index.data(Qt::DisplayRole).toString();
  const bool selected = option.state & QStyle::State_Selected;
  const bool focused = option.state & QStyle::State_HasFocus;
  // An item with a check state is a check list item (list items are checkable by default, so
  // the flag says nothing).
  const bool check_item = control_ == Control::List && index.data(Qt::CheckStateRole).isValid();

  painter->save();
  QRect rect = option.rect;
  if (check_item) {
    // The check box stands left of the item, as in a check list box; the item is drawn after it.
    QStyleOptionViewItem check(option);
    initStyleOption(&check, index);
    QStyle* style = view ? view->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, view);
    check.rect = box;
    check.state &= ~QStyle::State_HasFocus;
    check.state |= check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, view);
    rect.setLeft(box.right() + 3);
  }

  QColor pen;
  if (control_ == Control::Combo)
    pen = Qt::black;
  else if (check_item)
    pen = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  else
    pen = SymbolListTextColour(text, palette.color(QPalette::Text));

  painter->fillRect(rect, selected || focused ? SymbolListSelected : palette.color(QPalette::Base));

  QFont font = view ? view->font() : option.font;
  if (check_item) font.setFamily(SymbolFontFamily);
  font.setPixelSize(std::max(1, rect.height() - 1));
  painter->setFont(font);
  painter->setPen(pen);
  painter->drawText(QRect(rect.left() + 5, rect.top(), std::max(0, rect.width() - 5), rect.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);

  if (focused) {
    const int left = rect.left(), top = rect.top(), bottom = rect.top() + rect.height();
    const QPolygon triangle({QPoint(left, top), QPoint(left + 4, (top + bottom) / 2),
                             QPoint(left, bottom - 1)});
    painter->setPen(SymbolListFocusMark);
    painter->setBrush(SymbolListFocusMark);
    painter->drawPolygon(triangle);
  }
  painter->restore();
}

QSize SymbolListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (control_ == Control::List) size.setHeight(item_height_);
  return size;
}

}  // namespace foundation
