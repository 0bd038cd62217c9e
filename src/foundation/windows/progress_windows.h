#pragma once
// The two shared progress windows: TProgressPicture, a bare gauge, and TTT_Progr, a gauge with a
// caption, a label, a "Break" button and an estimate of the remaining time. One of each is
// created at start-up (foundation::InstallProgressWindows) and registered as the displays behind the
// calls of foundation/progress.h, through which computations show their progress. Both stay on top of
// the other windows, open in the centre of the screen, cannot be resized and have no title-bar
// buttons.

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "foundation/message_codes.h"
#include "foundation/progress.h"
#include "platform/window_messages.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

namespace foundation {

// Lets pending messages run (platform::ProcessMessages, throttled) while input, closing and
// timers wait unless they are aimed at Window: a loop with its own Break button in Window polls
// it this way while nothing else may change what the loop reads.
void ProcessMessagesFor(const QWidget& Window);

// What both windows share: the gauge and the message that sets it, the window flags, the
// placement in the centre of the screen; Esc does not close them (their computation does).
class ProgressWindowBase : public QDialog, public platform::MessageTarget {
  Q_OBJECT
 public:
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  QProgressBar* Gauge1;

 protected:
  ProgressWindowBase(const char* GaugeBackground, QWidget* parent);
  // The gauge, kept within 0..100.
  void SetGauge(int Percent);
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

class TProgressPicture : public ProgressWindowBase, public ProgressPictureDisplay {
  Q_OBJECT
 public:
  explicit TProgressPicture(QWidget* parent = nullptr);
  ~TProgressPicture() override;

  void SetProgress(uint8_t Percent) override;
  void CloseProgress() override;

 protected:
  void showEvent(QShowEvent* e) override;
};

class TTT_Progr : public ProgressWindowBase, public ProgressDisplay {
  Q_OBJECT
 public:
  explicit TTT_Progr(QWidget* parent = nullptr);
  ~TTT_Progr() override;

  void ShowProgress(std::string_view Caption, std::string_view LabelText,
                    bool CanBreak) override;
  void StartClock(int32_t From, int32_t To) override;
  void UpdateEstimate(int32_t Current) override;
  void SetPercent(uint8_t Percent) override;
  void HideProgress() override;
  bool BreakPressed() const override { return BreakFlag; }
  void LetBreakThrough() override;

  QPushButton* BitBtn1;  // Break
  QLabel* Panel1;        // the estimate
  QFrame* Panel2;
  QLabel* Label1;

  // Atomic: the worker threads of a computation may poll BreakPressed.
  std::atomic<bool> BreakFlag{false};
  int32_t RangeFrom = 0, RangeTo = 0;
  int64_t StartMs = 0;  // 0: the clock was not started

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BitBtn1Click();
};

// Creates the two windows once (later calls do nothing); foundation::InstallProgressWindows creates them
// and registers them with foundation/progress.h.
void CreateProgressWindows();
// The shared windows (null before CreateProgressWindows).
TProgressPicture* ProgressPictureWindow();
TTT_Progr* ProgressWindow();

}  // namespace foundation
