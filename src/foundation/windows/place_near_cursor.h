#pragma once
// Placing a pop-up window beside the mouse pointer.

#include <QPoint>
#include <QSize>

class QWidget;

namespace foundation {

// Where a control of the given size goes for a pointer at cursor on a screen of the given size
// (coordinates relative to the screen): left of the pointer when there is room (more than 9
// pixels), else at the pointer; against the right edge when it would pass it; above the pointer
// when it would pass the bottom edge, else at it; a negative coordinate becomes 1. Only the
// coordinates asked for change; the others are taken from current.
QPoint NearCursorPosition(QPoint cursor, QSize control, QSize screen, QPoint current, bool SetLeft,
                          bool SetTop);

// Moves Control beside the mouse pointer on the screen that holds the pointer.
void PlaceNearCursor(QWidget* Control, bool SetLeft, bool SetTop);

}  // namespace foundation
