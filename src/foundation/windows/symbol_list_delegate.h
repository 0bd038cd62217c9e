#pragma once
// Item drawing of lists, check lists and combo boxes shown in the symbol font: each item in the
// program's colours, on light blue when selected or focused, a red triangle at the focused one.

#include <QColor>
#include <QStyledItemDelegate>

namespace foundation {

// The colours of symbol-font items.
inline const QColor SymbolListMarkedRed{0xB7, 0x00, 0x00};   // items holding the glyph 200
inline const QColor SymbolListMarkedBlue{0x00, 0x00, 0x8E};  // items holding the glyph 199
inline const QColor SymbolListSelected{0x28, 0xA1, 0xFF};    // selected or focused background
inline const QColor SymbolListFocusMark{0xFF, 0x00, 0x00};   // the triangle at the focused item

// The text colour of a list item: red when it holds the glyph with code 200, else blue when it
// holds the glyph 199, else the list's own text colour.
QColor SymbolListTextColour(const QString& text, const QColor& own);

class SymbolListDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  enum class Control {
    List,   // a list box; an item with a check state is drawn as a check list item
    Combo,  // the drop-down list of a combo box: black text, its own item height
  };
  // item_height: the fixed item height of a list (ignored for a combo box).
  SymbolListDelegate(Control control, int item_height, QObject* parent);

  Control control() const { return control_; }
  int itemHeight() const { return item_height_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  Control control_;
  int item_height_;
};

}  // namespace foundation
