#pragma once
// The balloon of the guided tours ("Ваш Помощник"): one step of a tour, a borderless window with
// rounded corners that opens at the mouse pointer with the step's text in red bold and stays for
// a time that grows with the text. "Пропуск(N)" (or the key n) goes to the next step;
// "Прервать(X)" (or the break key) stops the tour by setting BreakKeyFlag, which the tours clear
// when they start and end at when it is set; "Пауза" holds the balloon until it is released.

#include <QPoint>
#include <QSize>
#include <QString>

#include <string>

#include "foundation/windows/base_windows.h"

class QPushButton;
class QTimer;

namespace foundation {

// The time of a step before the tour's factor, by the length of its text in characters: 7000 ms
// over 150, 5000 over 100, 4000 over 70, 3000 over 14, else 2000.
int TourBalloonBaseTime(int Length);
// The balloon's top-left for a pointer at Cursor on a screen of the given size: at the pointer,
// or to the left of it / above it where the balloon would reach the right / bottom edge.
QPoint TourBalloonPosition(QPoint Cursor, QSize Balloon, QSize Screen);

class TWW_InfoHelp : public TCorvaFontForm {
  Q_OBJECT
 public:
  // The balloon of Text shown for ShowTime ms, with the font of Parent.
  TWW_InfoHelp(const QString& Text, int ShowTime, QWidget* Parent = nullptr);

  int ShowTime() const { return show_time_; }
  // The milliseconds shown so far; -1 once closed by its time.
  int Elapsed() const { return elapsed_; }
  int CornerSize() const { return corner_; }
  // The clock: every 100 ms of its timer adds 100 ms and closes the balloon once its time has
  // run out (while "Пауза" is down the balloon waits for the release). HoldClock stops the
  // timer, so that only Tick advances the time.
  void Tick();
  void HoldClock();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void TimeIsUp();
  void PauseToggled(bool Down);

  QString text_;
  int show_time_;
  int elapsed_ = 0;
  int corner_ = 0;
  int text_height_ = 0;
  bool expired_ = false;
  QTimer* timer_;
  QPushButton* pause_;
};

// One step of a tour: the balloon of Text at the mouse pointer for TourBalloonBaseTime(length) x
// Factor ms (rounded), modal, with the font of Parent (the main window); returns once it closed.
void ShowTourBalloon(const std::string& Text, double Factor, QWidget* Parent = nullptr);

}  // namespace foundation
