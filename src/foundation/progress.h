#pragma once
// How long computations show their progress without knowing about windows.
//
// The program has two shared progress displays, created and registered once at start-up by
// foundation::InstallProgressWindows (foundation/windows/progress_windows.h): the progress picture, a bare gauge, and the progress
// window with a caption, a label, a Break button and an estimate of the remaining time. A
// computation reaches them through the calls below. Until the windows are registered the calls
// do nothing and BreakPressed() is false, so computations run the same without windows.
//
// TWaitAbout is the stand-alone estimator of the remaining time, whose text the caller shows
// where it likes.

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// ---------------------------------------------------------------------------------------------
// Time

// Milliseconds of a steady clock; the estimates read time through it.
int64_t NowMs();
// Puts another clock in place (nullptr restores the steady clock); returns the previous one.
using MillisecondClock = int64_t (*)();
MillisecondClock SetMillisecondClock(MillisecondClock Clock);

// The remaining-time text of a loop counting from From to To that started at StartMs and has
// reached Current at NowMs: empty when the clock was not started (StartMs = 0), when no time has
// passed or when Current = From; otherwise "Wait about " and the period text of the time left at
// the speed so far.
std::string RemainingTimeText(int64_t StartMs, int64_t NowMs, int64_t From, int64_t To,
                              int64_t Current);

class TWaitAbout {
 public:
  // Remembers the range and the time; the text becomes empty.
  void Start(int64_t From, int64_t To);
  // Recomputes the text for Current (at most 100 characters).
  void Update(int64_t Current);
  void Text(std::string& S) const { S = Text_; }

  int64_t From = 0, To = 0;
  int64_t StartMs = 0;

 private:
  std::string Text_;
};

// ---------------------------------------------------------------------------------------------
// The progress picture: a gauge 0..100 percent

class ProgressPictureDisplay {
 public:
  virtual ~ProgressPictureDisplay() = default;
  // Shows the picture when it is hidden, then sets the gauge.
  virtual void SetProgress(uint8_t Percent) = 0;
  virtual void CloseProgress() = 0;
};

// The registered progress picture, or one that does nothing.
ProgressPictureDisplay& ProgressPicture();
// Registers the picture (nullptr: none). Returns the previous one.
ProgressPictureDisplay* SetProgressPictureDisplay(ProgressPictureDisplay* Display);

// ---------------------------------------------------------------------------------------------
// The progress window with Break and the remaining-time estimate

class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  virtual void ShowProgress(std::string_view Caption, std::string_view LabelText,
                            bool CanBreak) = 0;
  virtual void StartClock(int32_t From, int32_t To) = 0;
  virtual void UpdateEstimate(int32_t Current) = 0;
  virtual void SetPercent(uint8_t Percent) = 0;
  virtual void HideProgress() = 0;
  virtual bool BreakPressed() const = 0;
  virtual void LetBreakThrough() {}
};

// Registers the window (nullptr: none). Returns the previous one.
ProgressDisplay* SetProgressDisplay(ProgressDisplay* Display);

// A loop calls ShowProgress, optionally StartClock, then per step SetPercent, UpdateEstimate and
// BreakPressed, and finally HideProgress.
//
// Clears the Break flag and shows the window (not modal) with the caption, the label and, when
// CanBreak, the Break button; the gauge at 0, no estimate.
void ShowProgress(std::string_view Caption, std::string_view LabelText, bool CanBreak);
// Starts the clock of the estimate for a counter running from From to To.
void StartClock(int32_t From, int32_t To);
// Shows the estimate of the time left at counter value Current.
void UpdateEstimate(int32_t Current);
// Sets the gauge; a hidden window is first shown with empty texts and the Break button.
void SetPercent(uint8_t Percent);
void HideProgress();
// The Break button was pressed since ShowProgress.
bool BreakPressed();
// For a loop whose worker threads read and write what other windows show: lets pending window
// messages run (at most every 30 ms) so that the gauge is painted and a click on Break arrives,
// while input to every other window, and the timers of everything outside the progress window,
// wait until a later call lets them through. Called on the thread of the windows only.
void LetBreakThrough();

}  // namespace foundation
