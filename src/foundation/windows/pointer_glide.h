#pragma once
// Gliding the mouse pointer (or a window) onto a control, to show the user where to look next:
// the guided tours and the solution scripts use it with the advisor pop-up.
//
// A glide moves the pointer step by step with the help cursor shape, a few milliseconds apart,
// letting events through every tenth step, and stops early when BreakKeyFlag is set (the key x
// pressed meanwhile sets it). Where the platform does not let a program move the pointer
// (Wayland), the target is framed for as long as the glide would take instead. Glides can be
// switched off for the whole program: then the pointer stays where it is.

#include <QPoint>
#include <functional>
#include <vector>

class QWidget;

namespace foundation {

inline constexpr int GlideSteps = 300;
inline constexpr int QuickGlideSteps = 70;
inline constexpr int WindowGlideSteps = 36;

// The positions of a glide of Steps steps from Start to Target: Steps + 1 points, the first
// Start, the last exactly Target (Round(i x (Target - Start) / Steps) from Start).
std::vector<QPoint> GlidePath(QPoint Start, QPoint Target, int Steps);

// Where a glide onto Control aims, in screen coordinates: its centre, or for a list box the
// middle of its top row (5 pixels below its top).
QPoint GlideTarget(const QWidget& Control);

// Whether glides move the pointer (on at start).
bool PointerGlidesEnabled();
void SetPointerGlidesEnabled(bool On);
// Whether the platform lets the program move the pointer.
bool PlatformMovesPointer();

// From the centre of From (or from where the pointer is, when From is null) onto To, in
// GlideSteps steps 4 ms apart; GlidePointerQuick in QuickGlideSteps steps.
void GlidePointerToControl(const QWidget* From, const QWidget& To);
void GlidePointerQuick(const QWidget* From, const QWidget& To);
// The same towards a screen point.
void GlidePointerToPoint(const QWidget* From, QPoint Point);
// A quick glide from where the pointer is onto Target's Point (in Target's coordinates).
void GlidePointerTo(QWidget* Target, QPoint Point);
// Moves Window's top-left corner to (X, Y) in WindowGlideSteps steps 33 ms apart.
void GlideWindowTo(QWidget& Window, int X, int Y);

// Where the pointer goes at each step (QCursor::setPos unless a test replaces it; an empty
// function puts back the default).
void SetPointerMover(std::function<void(QPoint)> Mover);

}  // namespace foundation
