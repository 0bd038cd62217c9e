#pragma once
// TCorvaCheckListBox: the program's own check list, a one-column grid whose rows show a check
// box and a text, with three check states, a per-item enabled flag, integer tag and text colour,
// and items drawn in the symbol font ("SetCorvaneFont@<glyphs>").
//
// Its item list TCheckListStrings keeps each item's state, enabled flag and tag inside the stored
// string itself: "state|text|enabled|tag" with state "0" unchecked, "1" checked, "2" grayed,
// enabled "1" or "0" and the tag in decimal, so the stored strings carry the whole list.
//
// The box is not a list widget: the settings routines (foundation/windows/ini_controls.h) do not
// store it; a window that keeps such a list keeps its stored strings.

#include <QAbstractScrollArea>
#include <QColor>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum TCheckState { csUnchecked, csChecked, csGrayed };
enum TCheckStyle { csAutoDetect, csNew, csWin31 };
enum TCheckMode { cmCheckboxClick, cmDoubleClick, cmBoth };
enum TCheckOrder { coCheckUncheck, coCheckUncheckGray, coCheckGrayUncheck };

class TCheckListStrings {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // The text field of the item ("" for an index outside the list).
  std::string Get(int Index) const;
  // Replaces the item with the normalised S (its state, enabled flag and tag come from S).
  void Put(int Index, std::string_view S);
  // A plain text (no "|") is stored as "0|" + text + "|1|0"; a text with "|" is read field by
  // field, an empty field taking its default (state "0", enabled "1", tag "0"). With Sorted the
  // item goes to its place in the order of texts. Returns the index.
  int Add(std::string_view S);
  int AddObject(std::string_view S, void* Object);
  // Inserts before Index (Index = Count appends); nothing for another index.
  void Insert(int Index, std::string_view S);
  void Delete(int Index);
  void Clear();
  // Copies the stored strings and objects of Source (the sorted flag stays).
  void Assign(const TCheckListStrings& Source);

  // The stored form "state|text|enabled|tag".
  const std::string& Stored(int Index) const;
  void* Objects(int Index) const;

  // A field that does not read gives unchecked, enabled, tag 0. The setters rewrite the field
  // in place, keeping the others.
  TCheckState State(int Index) const;
  void SetState(int Index, TCheckState State);
  bool ItemEnabled(int Index) const;
  void SetItemEnabled(int Index, bool Enabled);
  int32_t ItemTag(int Index) const;
  void SetItemTag(int Index, int32_t Tag);

  // Sorts by text without regard to case; nothing when the list is already sorted or holds
  // fewer than two items.
  void Sort();
  bool Sorted() const { return sorted_; }
  // True sorts once, then keeps the order as items are added.
  void SetSorted(bool Sorted);

  // Set by the owning box: the list changed (its length may differ), or item Index changed (-1:
  // every item).
  std::function<void()> OnListChanged;
  std::function<void(int)> OnItemChanged;

 private:
  struct Item {
    std::string stored;
    void* object = nullptr;
  };
  bool InList(int Index) const { return Index >= 0 && Index < Count(); }
  void ListChanged();
  void ItemChanged(int Index);
  // The place of a new item with this text in the sorted order (after equal texts).
  int SortedPlace(std::string_view Text) const;

  std::vector<Item> items_;
  bool sorted_ = false;
};

class TCorvaCheckListBox : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // Items 0 .. MaxColoredItem have a colour of their own.
  static constexpr int MaxColoredItem = 2000;
  static constexpr int CheckBoxSize = 13;

  explicit TCorvaCheckListBox(QWidget* parent = nullptr);

  TCheckListStrings& Items() { return items_; }
  const TCheckListStrings& Items() const { return items_; }
  // Replaces the list.
  void SetItems(const TCheckListStrings& Items);

  TCheckState GetState(int Index) const { return items_.State(Index); }
  void SetState(int Index, TCheckState State);
  bool ItemEnabled(int Index) const { return items_.ItemEnabled(Index); }
  void SetItemEnabled(int Index, bool Enabled);
  // -1: none.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int Row);
  // The colour of an item's text: black for items 0..2000 at first; the font colour beyond.
  QColor ItemColor(int Index) const;
  void SetItemColor(int Index, const QColor& Color);
  // Toggles the item as the click of a user would (only an enabled item of the list).
  void Toggle(int Index);

  // Published properties.
  bool CheckCtl3D() const { return check_ctl3d_; }
  void SetCheckCtl3D(bool On);
  TCheckMode CheckMode() const { return check_mode_; }
  void SetCheckMode(TCheckMode Mode) { check_mode_ = Mode; }
  TCheckOrder CheckOrder() const { return check_order_; }
  void SetCheckOrder(TCheckOrder Order) { check_order_ = Order; }
  TCheckStyle CheckStyle() const { return check_style_; }
  void SetCheckStyle(TCheckStyle Style);
  QColor Color() const { return color_; }
  void SetColor(const QColor& Color);
  bool GrayCheckMark() const { return gray_check_mark_; }
  void SetGrayCheckMark(bool On);
  bool IntegralHeight() const { return integral_height_; }
  void SetIntegralHeight(bool On);
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int Height);
  bool SelectDisabled() const { return select_disabled_; }
  void SetSelectDisabled(bool On) { select_disabled_ = On; }
  bool ShowFocusRect() const { return show_focus_rect_; }
  void SetShowFocusRect(bool On);
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool On) { items_.SetSorted(On); }
  // Single border (3-D or flat) or none.
  bool BorderSingle() const { return border_single_; }
  void SetBorderSingle(bool On);
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool On);

  // May change the new state of a toggled item before it is stored.
  std::function<void(TCorvaCheckListBox* Sender, int Index, TCheckState& NewState)> OnStateChange;

  // The row the point (viewport coordinates) lies on; -1 below the last row.
  int RowAt(const QPoint& Point) const;
  // The rectangle of a row in viewport coordinates.
  QRect RowRect(int Row) const;

 signals:
  void StateChanged(int Index, foundation::TCheckState NewState);
  void Clicked();
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  int RowCount() const { return std::max(1, items_.Count()); }
  bool NewStyle() const { return check_style_ != csWin31; }
  void UpdateRowCount();
  void UpdateItemHeight();
  void UpdateScrollBar();
  void ApplyIntegralHeight();
  void ApplyBorder();
  void RepaintRow(int Row);
  void ScrollToRow(int Row);
  // The next row to select from Row in Step (+1 / -1), skipping disabled items unless they
  // may be selected; Row itself when there is none.
  int NextSelectable(int Row, int Step) const;
  int LastSelectable() const;
  int FirstSelectable() const;
  bool Selectable(int Index) const;
  void DrawCell(QPainter& p, int Row, const QRect& Cell);
  void DrawCheckBox(QPainter& p, const QRect& Box, TCheckState State);
  void DrawMark(QPainter& p, const QRect& Box, TCheckState State);

  TCheckListStrings items_;
  int item_index_ = -1;
  int item_height_ = CheckBoxSize;
  std::vector<QColor> colors_;
  bool check_ctl3d_ = true;
  TCheckMode check_mode_ = cmBoth;
  TCheckOrder check_order_ = coCheckUncheck;
  TCheckStyle check_style_ = csAutoDetect;
  QColor color_;
  bool gray_check_mark_ = false;
  bool integral_height_ = true;
  bool select_disabled_ = true;
  bool show_focus_rect_ = true;
  bool border_single_ = true;
  bool ctl3d_ = true;
  bool adjusting_height_ = false;
};

}  // namespace foundation
