#pragma once
// The base windows most program windows derive from.
//
// TCorvaFontForm: a window that takes program messages (OnMessage) and draws the items of its
// lists, check lists and combo boxes shown in the symbol font "CorvaFont" itself (in the
// program's colours, see SymbolListDelegate). TAjustXForm, TAjustXYForm and TAjustXYAutoSaveForm
// add the window-scale option (foundation/window_scale.h): above 100 % a window opens wider and,
// for the last two, taller.
//
// Every window of the program, whatever its base, opens inside the screen: KeepWindowsInsideScreen
// puts a window that is first shown partly outside the screen's free area back inside it, its
// title bar reachable.
//
// A descendant builds its controls in its constructor and ends it with CompleteCreation(), which
// examines the controls and applies the scale to the size the constructor set. A window whose
// constructor does not call it gets it when it is first polished (just before it is first
// shown).

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <cstdint>

#include "platform/window_messages.h"

class QAbstractButton;

namespace foundation {

// The window scale in force for the scaling windows created from now on: the program block sets
// it from the system options when they load (and the options window when the user changes it).
// A change counts for windows created afterwards. 100 until set.
void SetWindowScalePercent(uint8_t Percent);
uint8_t WindowScalePercent();

// Where a window whose frame (title bar and borders included) is Frame goes on a screen whose
// free area is Available: moved, never resized, so that it lies inside; a frame wider or taller
// than the area keeps its left or top edge, with its title bar, inside.
QRect FrameInsideScreen(const QRect& Frame, const QRect& Available);

// Moves Window inside the free area of its screen (the one its centre is on, else its own);
// Margins stand for its frame where the window system has not told them yet.
void PlaceInsideScreen(QWidget& Window, const QMargins& Margins);

// From now on every top-level window is placed inside the screen when it is first shown (pop-up
// menus, lists and tool tips place themselves). The program calls it once at start-up; later calls
// do nothing.
void KeepWindowsInsideScreen();

class TCorvaFontForm : public QDialog, public platform::MessageTarget {
  Q_OBJECT
public:
  explicit TCorvaFontForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  // Program messages; the base window ignores them.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The end of creation; runs once, later calls do nothing.
  void CompleteCreation();
  bool CreationCompleted() const { return created_; }

  // The button that Esc presses (the Cancel button of the standard button row). Without one,
  // Esc does nothing, as in the program's other windows.
  void SetCancelButton(QAbstractButton* button);

protected:
  // The scaling step of creation; the base window keeps its designed size.
  virtual void ApplyWindowScale();
  // Applies the window-scale option to the designed size (the size the constructor set, or the
  // layout's natural size when it set none): to the width, and to the height when asked.
  void ScaleDesignedSize(bool height);

  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void InstallSymbolFontDrawing();

  bool created_ = false;
  QPointer<QAbstractButton> cancel_button_;
};

// Scales the width on creation.
class TAjustXForm : public TCorvaFontForm {
  Q_OBJECT
public:
  using TCorvaFontForm::TCorvaFontForm;

protected:
  void ApplyWindowScale() override;
};

// Scales width and height on creation.
class TAjustXYForm : public TCorvaFontForm {
  Q_OBJECT
public:
  using TCorvaFontForm::TCorvaFontForm;

protected:
  void ApplyWindowScale() override;
};

// Scales width and height on creation, as TAjustXYForm.
class TAjustXYAutoSaveForm : public TCorvaFontForm {
  Q_OBJECT
public:
  using TCorvaFontForm::TCorvaFontForm;

protected:
  void ApplyWindowScale() override;
};

}  // namespace foundation
