/*
 * Implements a list box whose rows carry a check box, a text, an enabled flag and a number,
 * together with the string list behind it. An item is kept as one string of four fields split by
 * "|", which the accessors parse and rebuild when called. The list reports to the widget through
 * two callbacks: a change to the list itself clears the selection and resets the scroll bar, while
 * a change to one item repaints its row. Mouse and key input goes through SetItemIndex and Toggle,
 * and painting reads the items straight from the list.
 */
#include "foundation/windows/check_list_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/text_toolbox.h"
#include "foundation/windows/symbol_font.h"

namespace foundation {
namespace {

constexpr char FieldSeparator = '|';
// The positions of the fields in a stored string. FieldDefaults follows the same order, so the two
// must change together.
constexpr int StateField = 0, TextField = 1, EnabledField = 2, TagField = 3, FieldCount = 4;
const char* const FieldDefaults[FieldCount] = {"0", "", "1", "0"};

// The marker of an item drawn in the symbol font: its second "@"-separated word is shown.
constexpr std::string_view SymbolFontMarker = "SetCorvaneFont@";

const QColor SelectedRowColor(179, 255, 255);

using Fields = std::array<std::string, FieldCount>;

// The four fields of a stored string; a missing or empty field takes its default (the text
// stays empty). Fields beyond the fourth are dropped.
Fields SplitFields(std::string_view S) {
  Fields f;
  size_t start = 0;
  // The bound is <= so that an empty field after a trailing separator is still read. After the
  // last field start becomes size + 1, which ends the loop: "1|Bold" fills two fields and leaves
  // the other two to the defaults.
  for (int k = 0; k < FieldCount && start <= S.size(); ++k) {
    const size_t end = std::min(S.find(FieldSeparator, start), S.size());
    f[k] = std::string(S.substr(start, end - start));
    start = end + 1;
  }
  for (int k = 0; k < FieldCount; ++k)
    if (f[k].empty()) f[k] = FieldDefaults[k];
  return f;
}

std::string JoinFields(const Fields& f) {
  return f[StateField] + FieldSeparator + f[TextField] + FieldSeparator + f[EnabledField] +
         FieldSeparator + f[TagField];
}

// Brings a caller's string to the full four-field form. Without a separator the whole string is
// the text, so "Bold" becomes "0|Bold|1|0"; with one it is read as fields, so "1|Bold" becomes
// "1|Bold|1|0". A text holding "|" therefore cannot be passed as plain text.
std::string Normalise(std::string_view S) {
  if (S.find(FieldSeparator) == std::string_view::npos) {
    Fields f = SplitFields({});
    f[TextField] = std::string(S);
    return JoinFields(f);
  }
  return JoinFields(SplitFields(S));
}

// The result points into Stored, so it must not outlive that string or a change to it. Get copies
// it for this reason.
std::string_view TextOf(const std::string& Stored) {
  const size_t a = Stored.find(FieldSeparator);
  if (a == std::string::npos) return Stored;
  const size_t b = Stored.find(FieldSeparator, a + 1);
  return std::string_view(Stored).substr(a + 1, b == std::string::npos ? b : b - a - 1);
}

bool ReadInt(const std::string& S, int32_t& N) { return ShortToInt(S, N); }

// Compares as UTF-16 text rather than as bytes, so that case is also ignored for letters outside
// ASCII.
int CompareTexts(std::string_view A, std::string_view B) {
  return QString::fromUtf8(A.data(), static_cast<qsizetype>(A.size()))
      .compare(QString::fromUtf8(B.data(), static_cast<qsizetype>(B.size())), Qt::CaseInsensitive);
}

// Windows' MulDiv: A B / C rounded to the nearest integer, halves away from zero.
int MulDiv(int A, int B, int C) {
  return C == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(A) * B / C));
}

// The cycle of a click. coCheckUncheckGray goes unchecked, grayed, checked and back;
// coCheckGrayUncheck goes unchecked, checked, grayed and back. In the two-state order a grayed
// item becomes unchecked.
TCheckState NextState(TCheckOrder Order, TCheckState State) {
  switch (Order) {
    case coCheckUncheckGray:
      return State == csUnchecked ? csGrayed : State == csChecked ? csUnchecked : csChecked;
    case coCheckGrayUncheck:
      return State == csUnchecked ? csChecked : State == csChecked ? csGrayed : csUnchecked;
    case coCheckUncheck:
    default:
      return State == csUnchecked ? csChecked : csUnchecked;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCheckListStrings

std::string TCheckListStrings::Get(int Index) const {
  if (!InList(Index)) return {};
  return std::string(TextOf(items_[Index].stored));
}

void TCheckListStrings::Put(int Index, std::string_view S) {
  if (!InList(Index)) return;
  items_[Index].stored = Normalise(S);
  ItemChanged(Index);
}

int TCheckListStrings::Add(std::string_view S) { return AddObject(S, nullptr); }

int TCheckListStrings::AddObject(std::string_view S, void* Object) {
  std::string stored = Normalise(S);
  // The place is found before stored is moved into the item, as TextOf looks into that string. In
  // an unsorted list the item goes to the end.
  const int place = sorted_ ? SortedPlace(TextOf(stored)) : Count();
  items_.insert(items_.begin() + place, Item{std::move(stored), Object});
  ListChanged();
  return place;
}

void TCheckListStrings::Insert(int Index, std::string_view S) {
  // Index may equal Count(), which appends; anything beyond is ignored.
  if (Index < 0 || Index > Count()) return;
  items_.insert(items_.begin() + Index, Item{Normalise(S), nullptr});
  ListChanged();
}

void TCheckListStrings::Delete(int Index) {
  if (!InList(Index)) return;
  items_.erase(items_.begin() + Index);
  ListChanged();
}

void TCheckListStrings::Clear() {
  items_.clear();
  ListChanged();
}

// Copies the items alone: this list keeps its own callbacks and its sorted flag, so a widget stays
// connected to its list. Object pointers are copied as they are, and both lists then refer to the
// same objects.
void TCheckListStrings::Assign(const TCheckListStrings& Source) {
  if (&Source == this) return;
  items_ = Source.items_;
  ListChanged();
}

const std::string& TCheckListStrings::Stored(int Index) const {
  // Gives the returned reference something lasting to refer to when Index is out of range.
  static const std::string none;
  return InList(Index) ? items_[Index].stored : none;
}

void* TCheckListStrings::Objects(int Index) const {
  return InList(Index) ? items_[Index].object : nullptr;
}

TCheckState TCheckListStrings::State(int Index) const {
  if (!InList(Index)) return csUnchecked;
  int32_t n;
  if (!ReadInt(SplitFields(items_[Index].stored)[StateField], n)) return csUnchecked;
  // The numbers must agree with the values of TCheckState, since SetState writes the enumerator as
  // a number. Any number other than 1 or 2 counts as unchecked.
  return n == 1 ? csChecked : n == 2 ? csGrayed : csUnchecked;
}

void TCheckListStrings::SetState(int Index, TCheckState State) {
  if (!InList(Index)) return;
  // The setters split the string, replace one field and join it again, so the other three fields
  // survive the change.
  Fields f = SplitFields(items_[Index].stored);
  f[StateField] = std::to_string(static_cast<int>(State));
  items_[Index].stored = JoinFields(f);
  ItemChanged(Index);
}

bool TCheckListStrings::ItemEnabled(int Index) const {
  if (!InList(Index)) return true;
  int32_t n;
  // An item counts as enabled unless its field reads as 0; an unreadable field leaves it enabled.
  return !ReadInt(SplitFields(items_[Index].stored)[EnabledField], n) || n != 0;
}

void TCheckListStrings::SetItemEnabled(int Index, bool Enabled) {
  if (!InList(Index)) return;
  Fields f = SplitFields(items_[Index].stored);
  f[EnabledField] = Enabled ? "1" : "0";
  items_[Index].stored = JoinFields(f);
  ItemChanged(Index);
}

int32_t TCheckListStrings::ItemTag(int Index) const {
  if (!InList(Index)) return 0;
  int32_t n;
  return ReadInt(SplitFields(items_[Index].stored)[TagField], n) ? n : 0;
}

void TCheckListStrings::SetItemTag(int Index, int32_t Tag) {
  if (!InList(Index)) return;
  Fields f = SplitFields(items_[Index].stored);
  f[TagField] = std::to_string(Tag);
  items_[Index].stored = JoinFields(f);
  ItemChanged(Index);
}

void TCheckListStrings::Sort() {
  if (sorted_ || Count() < 2) return;
  // The stable sort keeps items whose texts differ in case alone in their present order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return CompareTexts(TextOf(a.stored), TextOf(b.stored)) < 0;
  });
  // The index -1 stands for all rows. The view is repainted, but the selection keeps its row
  // number, which ListChanged would have cleared.
  ItemChanged(-1);
}

void TCheckListStrings::SetSorted(bool Sorted) {
  // The flag is set after sorting, because Sort returns at once when it is already set.
  if (Sorted && !sorted_) Sort();
  sorted_ = Sorted;
}

// Gives the place after any equal texts, so later additions follow earlier ones: "b" added to "a",
// "B", "c" goes to 2. The binary search relies on the items being in CompareTexts order.
int TCheckListStrings::SortedPlace(std::string_view Text) const {
  const auto place = std::upper_bound(
      items_.begin(), items_.end(), Text, [](std::string_view text, const Item& item) {
        return CompareTexts(text, TextOf(item.stored)) < 0;
      });
  return static_cast<int>(place - items_.begin());
}

void TCheckListStrings::ListChanged() {
  if (OnListChanged) OnListChanged();
}

void TCheckListStrings::ItemChanged(int Index) {
  if (OnItemChanged) OnItemChanged(Index);
}

// ---------------------------------------------------------------------------------------------
// TCorvaCheckListBox

TCorvaCheckListBox::TCorvaCheckListBox(QWidget* parent)
    : QAbstractScrollArea(parent), colors_(MaxColoredItem + 1, QColor(Qt::black)) {
  color_ = palette().color(QPalette::Base);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The scroll bar counts rows, not pixels, so one step is one row.
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setTracking(true);
  // From here on changes to items_ reach the view through these callbacks; the widget's own
  // setters for items need no repaint of their own.
  items_.OnListChanged = [this] { UpdateRowCount(); };
  items_.OnItemChanged = [this](int Index) {
    if (Index < 0)
      viewport()->update();
    else
      RepaintRow(Index);
  };
  ApplyBorder();
  UpdateItemHeight();
  resize(121, 97);
}

void TCorvaCheckListBox::SetItems(const TCheckListStrings& Items) { items_.Assign(Items); }

void TCorvaCheckListBox::SetState(int Index, TCheckState State) { items_.SetState(Index, State); }

void TCorvaCheckListBox::SetItemEnabled(int Index, bool Enabled) {
  items_.SetItemEnabled(Index, Enabled);
}

void TCorvaCheckListBox::SetItemIndex(int Row) {
  // -1 is allowed and removes the selection. Other values outside the list leave it as it was.
  if (Row < -1 || Row >= items_.Count()) return;
  const int old = item_index_;
  item_index_ = Row;
  if (old >= 0) RepaintRow(old);
  if (Row >= 0) {
    ScrollToRow(Row);
    RepaintRow(Row);
  }
}

// Colours belong to row numbers, not to items: they stay in place when items are inserted, deleted
// or sorted. Rows above MaxColoredItem take the palette's text colour.
QColor TCorvaCheckListBox::ItemColor(int Index) const {
  if (Index >= 0 && Index <= MaxColoredItem) return colors_[Index];
  return palette().color(QPalette::Text);
}

void TCorvaCheckListBox::SetItemColor(int Index, const QColor& Color) {
  if (Index < 0 || Index > MaxColoredItem) return;
  colors_[Index] = Color;
  RepaintRow(Index);
}

void TCorvaCheckListBox::Toggle(int Index) {
  if (Index < 0 || Index >= items_.Count() || !items_.ItemEnabled(Index)) return;
  TCheckState state = NextState(check_order_, items_.State(Index));
  // The callback runs before the new state is stored and the signal after it, so a callback that
  // asks the list still finds the old state.
  if (OnStateChange) OnStateChange(this, Index, state);
  items_.SetState(Index, state);
  emit StateChanged(Index, state);
}

void TCorvaCheckListBox::SetCheckCtl3D(bool On) {
  check_ctl3d_ = On;
  viewport()->update();
}

void TCorvaCheckListBox::SetCheckStyle(TCheckStyle Style) {
  check_style_ = Style;
  viewport()->update();
}

void TCorvaCheckListBox::SetColor(const QColor& Color) {
  color_ = Color;
  viewport()->update();
}

void TCorvaCheckListBox::SetGrayCheckMark(bool On) {
  gray_check_mark_ = On;
  viewport()->update();
}

void TCorvaCheckListBox::SetIntegralHeight(bool On) {
  integral_height_ = On;
  ApplyIntegralHeight();
}

void TCorvaCheckListBox::SetItemHeight(int Height) {
  // At least 1, because the row height is a divisor in RowAt, UpdateScrollBar and
  // ApplyIntegralHeight. A later font change replaces the height set here.
  item_height_ = std::max(1, Height);
  UpdateScrollBar();
  ApplyIntegralHeight();
  viewport()->update();
}

void TCorvaCheckListBox::SetShowFocusRect(bool On) {
  show_focus_rect_ = On;
  viewport()->update();
}

void TCorvaCheckListBox::SetBorderSingle(bool On) {
  border_single_ = On;
  ApplyBorder();
}

void TCorvaCheckListBox::SetCtl3D(bool On) {
  ctl3d_ = On;
  ApplyBorder();
}

int TCorvaCheckListBox::RowAt(const QPoint& Point) const {
  if (Point.y() < 0) return -1;
  // With the scroll bar at 3 and rows of 16 pixels, y = 40 gives 3 + 2 = row 5.
  const int row = verticalScrollBar()->value() + Point.y() / item_height_;
  return row < RowCount() ? row : -1;
}

// For a row scrolled out of view the rectangle lies outside the viewport, above it with a negative
// top, and updating it then paints nothing.
QRect TCorvaCheckListBox::RowRect(int Row) const {
  return QRect(0, (Row - verticalScrollBar()->value()) * item_height_, viewport()->width(),
               item_height_);
}

void TCorvaCheckListBox::UpdateRowCount() {
  // After an insertion, deletion or assignment the old index could point to another item, so the
  // selection is dropped.
  item_index_ = -1;
  UpdateScrollBar();
  viewport()->update();
}

void TCorvaCheckListBox::UpdateItemHeight() {
  const QFont& f = font();
  const int dpi = logicalDpiY();
  // A font set in pixels has no point size, so it is converted first: 12 pixels at 96 dpi are 9
  // points.
  const int points = f.pointSizeF() > 0 ? qRound(f.pointSizeF()) : MulDiv(f.pixelSize(), 72, dpi);
  // The row is 120 % of the font height plus 3 pixels, but no lower than the check box. For 9
  // points at 96 dpi: 12 pixels, then 14, then 17.
  item_height_ = std::max(CheckBoxSize, MulDiv(MulDiv(points, dpi, 72), 120, 100) + 3);
  UpdateScrollBar();
  ApplyIntegralHeight();
  viewport()->update();
}

void TCorvaCheckListBox::UpdateScrollBar() {
  // Counts whole rows, so that the last row can be scrolled fully into view. A viewport of 100
  // pixels with rows of 17 shows 5; 12 rows then give the range 0 to 7.
  const int visible = std::max(1, viewport()->height() / item_height_);
  verticalScrollBar()->setRange(0, std::max(0, RowCount() - visible));
  verticalScrollBar()->setPageStep(visible);
}

// Fits the widget's height to whole rows plus the border. Rows of 17 pixels and a border of 4 turn
// a height of 97 into 5 * 17 + 4 = 89.
void TCorvaCheckListBox::ApplyIntegralHeight() {
  if (!integral_height_ || adjusting_height_) return;
  // Twice the line width that ApplyBorder sets, for the top and bottom edges; the two places must
  // agree.
  const int border = border_single_ ? (ctl3d_ ? 4 : 2) : 0;
  const int rows = std::max(1, height() / item_height_);
  const int wanted = rows * item_height_ + border;
  if (wanted == height()) return;
  // resize can lead back here through resizeEvent, and the flag stops that inner call.
  adjusting_height_ = true;
  resize(width(), wanted);
  adjusting_height_ = false;
}

void TCorvaCheckListBox::ApplyBorder() {
  if (!border_single_) {
    setFrameStyle(QFrame::NoFrame);
  } else if (ctl3d_) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  // The border is part of the height, so the whole-row fit is worked out again.
  ApplyIntegralHeight();
}

void TCorvaCheckListBox::RepaintRow(int Row) { viewport()->update(RowRect(Row)); }

// Scrolls no further than needed. With 5 visible rows from 0, row 7 moves the bar to 3, so that it
// becomes the bottom row.
void TCorvaCheckListBox::ScrollToRow(int Row) {
  QScrollBar* bar = verticalScrollBar();
  if (Row < bar->value())
    bar->setValue(Row);
  else if (Row >= bar->value() + bar->pageStep())
    bar->setValue(Row - bar->pageStep() + 1);
}

bool TCorvaCheckListBox::Selectable(int Index) const {
  return Index >= 0 && Index < items_.Count() && (select_disabled_ || items_.ItemEnabled(Index));
}

// Walks from Row in steps of Step, passing over rows that cannot be selected, and returns Row
// itself when there is none. From -1 with step +1 the search starts at the first item.
int TCorvaCheckListBox::NextSelectable(int Row, int Step) const {
  for (int i = Row + Step; i >= 0 && i < items_.Count(); i += Step)
    if (Selectable(i)) return i;
  return Row;
}

int TCorvaCheckListBox::LastSelectable() const {
  for (int i = items_.Count() - 1; i >= 0; --i)
    if (Selectable(i)) return i;
  // With nothing to select, the present index is returned and the End key leaves the selection
  // alone; FirstSelectable does the same for Home.
  return item_index_;
}

int TCorvaCheckListBox::FirstSelectable() const {
  for (int i = 0; i < items_.Count(); ++i)
    if (Selectable(i)) return i;
  return item_index_;
}

// ---- Drawing

void TCorvaCheckListBox::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const int top = verticalScrollBar()->value();
  const int height = viewport()->height();
  int y = 0;
  // The loop goes on while any part of a row is visible, so a cut-off row at the bottom is drawn
  // too. The space left below is filled afterwards.
  for (int row = top; row < RowCount() && y < height; ++row, y += item_height_)
    DrawCell(p, row, QRect(0, y, viewport()->width(), item_height_));
  if (y < height) p.fillRect(QRect(0, y, viewport()->width(), height - y), color_);
}

void TCorvaCheckListBox::DrawCell(QPainter& p, int Row, const QRect& Cell) {
  p.setFont(font());
  p.fillRect(Cell, Row == item_index_ ? SelectedRowColor : color_);
  const bool isItem = Row < items_.Count();
  if (isItem) {
    // The check box is centred in a square column as wide as the row is high. The text starts at
    // item_height_, and mousePressEvent uses the same limit to recognise a click on the box.
    const QRect box(Cell.left() + (item_height_ - CheckBoxSize) / 2,
                    Cell.top() + (Cell.height() - CheckBoxSize) / 2, CheckBoxSize, CheckBoxSize);
    const TCheckState state = items_.State(Row);
    DrawCheckBox(p, box, state);
    if (state != csUnchecked) DrawMark(p, box, state);

    const QRect textRect(Cell.left() + item_height_, Cell.top(),
                         Cell.width() - item_height_, Cell.height());
    const bool disabled = !isEnabled() || !items_.ItemEnabled(Row);
    p.setPen(disabled ? palette().color(QPalette::Dark) : ItemColor(Row));
    const std::string text = items_.Get(Row);
    // The marker is looked for anywhere in the text, not just at its start.
    if (text.find(SymbolFontMarker) != std::string::npos) {
      QFont symbol = font();
      symbol.setFamily(QString::fromLatin1(SymbolFontFamily));
      p.setFont(symbol);
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 QString::fromStdString(ExtractWord(2, text, "@")));
      p.setFont(font());
    } else {
      p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 QString::fromStdString(text));
    }
  }
  // Without a selection the first row carries the focus frame, so that the focus can still be
  // seen.
  const bool focusRow = Row == item_index_ || (item_index_ == -1 && Row == 0);
  if (hasFocus() && show_focus_rect_ && focusRow) {
    QPen dotted(palette().color(QPalette::Text), 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's width and
    // height, hence the -1.
    p.drawRect(Cell.adjusted(0, 0, -1, -1));
  }
}

void TCorvaCheckListBox::DrawCheckBox(QPainter& p, const QRect& Box, TCheckState State) {
  const QPalette& pal = palette();
  const bool grayInside =
      State == csGrayed && (NewStyle() || gray_check_mark_);
  p.fillRect(Box, grayInside ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
  const int l = Box.left(), t = Box.top(), r = Box.right(), b = Box.bottom();
  if (check_ctl3d_) {
    // Sunken frame: shadow over highlight outside, black over button face inside.
    p.setPen(pal.color(QPalette::Dark));
    // The dark lines stop one pixel short at the bottom left and top right, where the light lines
    // take the corners. The inner pair divides its corners the same way.
    p.drawLine(l, b - 1, l, t);
    p.drawLine(l, t, r - 1, t);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(l, b, r, b);
    p.drawLine(r, b, r, t);
    p.setPen(Qt::black);
    p.drawLine(l + 1, b - 2, l + 1, t + 1);
    p.drawLine(l + 1, t + 1, r - 2, t + 1);
    p.setPen(pal.color(QPalette::Button));
    p.drawLine(l + 1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, b - 1, r - 1, t + 1);
  } else {
    p.setPen(NewStyle() ? pal.color(QPalette::Dark) : QColor(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Box.adjusted(0, 0, -1, -1));
  }
}

void TCorvaCheckListBox::DrawMark(QPainter& p, const QRect& Box, TCheckState State) {
  // Three pixels clear the two-pixel sunken frame and leave a gap of one.
  const QRect in = Box.adjusted(3, 3, -3, -3);
  const QColor ink =
      State == csGrayed && gray_check_mark_ ? palette().color(QPalette::Dark) : QColor(Qt::black);
  p.setPen(ink);
  const int l = in.left(), t = in.top(), r = in.right(), b = in.bottom();
  if (NewStyle()) {
    // A tick: three parallel two-segment lines.
    for (int k = 0; k < 3; ++k) {
      // The short stroke falls two pixels and the long one rises four to the right edge. These
      // offsets are fixed, so the long stroke runs at 45 degrees when the inner area is 7 pixels
      // wide.
      p.drawLine(l, t + 2 + k, l + 2, t + 4 + k);
      p.drawLine(l + 2, t + 4 + k, r, t + k);
    }
  } else if (State == csGrayed && !check_ctl3d_) {
    // A chequered pattern: odd rows start one pixel further right, and every second pixel is set.
    for (int y = t; y <= b; ++y)
      for (int x = l + (y - t) % 2; x <= r; x += 2) p.drawPoint(x, y);
  } else {
    p.drawLine(l, t, r, b);
    p.drawLine(l, b, r, t);
    if (check_ctl3d_) {
      // One more line on either side of both diagonals makes the cross three pixels thick.
      p.drawLine(l + 1, t, r, b - 1);
      p.drawLine(l, t + 1, r - 1, b);
      p.drawLine(l + 1, b, r, t + 1);
      p.drawLine(l, b - 1, r - 1, t);
    }
  }
}

// ---- Events

void TCorvaCheckListBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The height is settled first, since the number of visible rows depends on it.
  ApplyIntegralHeight();
  UpdateScrollBar();
}

void TCorvaCheckListBox::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange)
    UpdateItemHeight();
  else if (e->type() == QEvent::EnabledChange)
    viewport()->update();
}

// The distances are in rows, not pixels, so the viewport is repainted instead of having its
// contents shifted.
void TCorvaCheckListBox::scrollContentsBy(int, int) { viewport()->update(); }

void TCorvaCheckListBox::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
}

void TCorvaCheckListBox::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void TCorvaCheckListBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space:
      // Without a selection the index is -1, which Toggle ignores.
      Toggle(item_index_);
      break;
    case Qt::Key_End:
      SetItemIndex(LastSelectable());
      break;
    case Qt::Key_Home:
      SetItemIndex(FirstSelectable());
      break;
    case Qt::Key_Up:
      if (item_index_ > 0) SetItemIndex(NextSelectable(item_index_, -1));
      break;
    case Qt::Key_Down:
      if (item_index_ < items_.Count() - 1) SetItemIndex(NextSelectable(item_index_, +1));
      break;
    default:
      QAbstractScrollArea::keyPressEvent(e);
      return;
  }
  // The keys handled above are accepted even when the selection stays where it is, so they do not
  // travel on to the parent.
  e->accept();
}

void TCorvaCheckListBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  const QPoint pos = e->position().toPoint();
  const int row = RowAt(pos);
  if (row < 0 || row >= items_.Count()) return;
  // A disabled row can be selected when select_disabled_ is set, but Toggle still refuses to
  // change its state.
  if (!Selectable(row)) return;
  SetItemIndex(row);
  const bool inCheckBoxColumn = pos.x() < item_height_;
  if (inCheckBoxColumn && (check_mode_ == cmCheckboxClick || check_mode_ == cmBoth)) Toggle(row);
}

void TCorvaCheckListBox::mouseReleaseEvent(QMouseEvent* e) {
  QAbstractScrollArea::mouseReleaseEvent(e);
  // Sent for a release anywhere in the viewport, including the empty space below the last row.
  if (e->button() == Qt::LeftButton && viewport()->rect().contains(e->position().toPoint()))
    emit Clicked();
}

// The second press of a double click is a press as well, then the double click itself.
void TCorvaCheckListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  mousePressEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const int row = RowAt(e->position().toPoint());
  // The press just handled normally selects the row; the comparison keeps a row that refused the
  // selection from being toggled. In cmDoubleClick mode the presses change nothing, so a double
  // click toggles once, anywhere in the row.
  if (row >= 0 && row == item_index_ && (check_mode_ == cmDoubleClick || check_mode_ == cmBoth))
    Toggle(row);
  emit DoubleClicked();
}

}  // namespace foundation
