#pragma once
// The advisor pop-up "Quarvel Advisor": a short hint beside the mouse pointer in an octagonal
// yellow window that closes itself after a few seconds, or on a click or any key. The break key
// (x, X or the Cyrillic letter on that key) also sets the caller's break flag, which is how a
// guided tour or a solution script learns that the user wants to stop.

#include <QElapsedTimer>
#include <QPolygon>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/windows/base_windows.h"

class QLabel;
class QTimer;

namespace foundation {

// How long a hint stays: 9,000 ms for a text longer than 14 characters, else 4,000 ms.
int64_t AdvisorTipDuration(const std::string& Text);
// The octagon the window is cut to: its corners cut by 5 pixels.
QPolygon AdvisorOutline(QSize Size);

class TWW_MergeText1 : public TCorvaFontForm {
  Q_OBJECT
 public:
  TWW_MergeText1(const std::string& Text, std::atomic<uint8_t>* BreakFlag, QWidget* parent = nullptr);

  int64_t Duration() const { return duration_; }
  // The clock: closes the pop-up once ElapsedMs reaches its duration (the timer asks every
  // 300 ms with the time since it was shown).
  void CheckTime(int64_t ElapsedMs);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::atomic<uint8_t>* break_flag_;
  int64_t duration_;
  QElapsedTimer shown_;
  QTimer* timer_;
  QLabel* text_;
};

// Shows Text in the advisor pop-up modally and returns when it closed; the break key sets
// *BreakFlag to 1 when a flag is given.
void ShowAdvisorTip(const std::string& Text, std::atomic<uint8_t>* BreakFlag = nullptr,
                    QWidget* Parent = nullptr);

}  // namespace foundation
