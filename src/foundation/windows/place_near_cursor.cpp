#include "foundation/windows/place_near_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace foundation {

QPoint NearCursorPosition(QPoint cursor, QSize control, QSize screen, QPoint current, bool SetLeft,
                          bool SetTop) {
  const int x = cursor.x(), y = cursor.y(), w = control.width(), h = control.height();
  QPoint result = current;
  if (SetLeft) {
    int left = x + w > screen.width() ? screen.width() - w : (x - w > 9 ? x - w : x);
    result.setX(left < 0 ? 1 : left);
  }
  if (SetTop) {
    int top = y + h > screen.height() ? y - h : y;
    result.setY(top < 0 ? 1 : top);
  }
  return result;
}

void PlaceNearCursor(QWidget* Control, bool SetLeft, bool SetTop) {
  if (!Control || (!SetLeft && !SetTop)) return;
  const QPoint cursor = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(cursor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // Work in the screen's coordinates, then back to the control's.
  QPoint current = Control->isWindow() ? Control->pos() : Control->mapToGlobal(QPoint(0, 0));
  QPoint place = NearCursorPosition(cursor - area.topLeft(), Control->frameSize(), area.size(),
                                    current - area.topLeft(), SetLeft, SetTop) +
                 area.topLeft();
  if (!Control->isWindow() && Control->parentWidget())
    place = Control->parentWidget()->mapFromGlobal(place);
  Control->move(place);
}

}  // namespace foundation
