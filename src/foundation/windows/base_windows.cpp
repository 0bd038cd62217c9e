#include "foundation/windows/base_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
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

// One edge of a frame of length Length starting at Start into [Low, High): the far end first,
// then the near one, so that a frame longer than the range keeps its near edge inside.
int IntoRange(int Start, int Length, int Low, int High) {
  if (Start + Length > High) Start = High - Length;
  return std::max(Start, Low);
}

// Windows that place themselves or are no windows of their own.
bool PlacesItself(const QWidget& W) {
  const Qt::WindowType type = W.windowType();
  return type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop ||
         type == Qt::SplashScreen || type == Qt::SubWindow;
}

// The property that marks a window placed at its first showing.
constexpr const char* PlacedProperty = "quarvelPlacedInsideScreen";

// Places every top-level window when it is first shown: the show event comes before the window
// system maps the window, after a dialog has put itself over its parent.
class InsideScreenRule : public QObject {
 public:
  bool eventFilter(QObject* Target, QEvent* Event) override {
    if (Event->type() != QEvent::Show || !Target->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(Target);
    if (!w->isWindow() || PlacesItself(*w) || w->property(PlacedProperty).toBool()) return false;
    w->setProperty(PlacedProperty, true);
    PlaceInsideScreen(*w, EstimatedFrame(*w));
    return false;
  }

 private:
  // The title bar that a window system adds above a framed window, as the style draws one.
  static QMargins EstimatedFrame(const QWidget& W) {
    if (W.windowFlags() & Qt::FramelessWindowHint) return {};
    const int title = W.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &W);
    constexpr int border = 4;
    return {border, std::max(title, W.fontMetrics().height() + 8), border, border};
  }
};

}  // namespace

QRect FrameInsideScreen(const QRect& Frame, const QRect& Available) {
  if (!Available.isValid()) return Frame;
  return {IntoRange(Frame.left(), Frame.width(), Available.left(), Available.left() + Available.width()),
          IntoRange(Frame.top(), Frame.height(), Available.top(), Available.top() + Available.height()),
          Frame.width(), Frame.height()};
}

void PlaceInsideScreen(QWidget& Window, const QMargins& Margins) {
  const QRect inner = Window.geometry();
  QScreen* screen = QGuiApplication::screenAt(inner.center());
  if (!screen) screen = Window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame the window system reports, or Margins where it has not told it yet.
  const QRect reported = Window.frameGeometry();
  const QMargins frame = reported != inner ? QMargins(inner.left() - reported.left(),
                                                      inner.top() - reported.top(),
                                                      reported.right() - inner.right(),
                                                      reported.bottom() - inner.bottom())
                                           : Margins;
  const QRect placed =
      FrameInsideScreen(inner.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
  // The inside's geometry, never the position, which some window systems take as the frame's.
  if (placed != inner) Window.setGeometry(placed);
}

void KeepWindowsInsideScreen() {
  static QPointer<InsideScreenRule> rule;
  if (rule || !qApp) return;
  rule = new InsideScreenRule;
  rule->setParent(qApp);
  qApp->installEventFilter(rule);
}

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
