#include "foundation/progress.h"

#include <chrono>

#include "foundation/text_toolbox.h"

namespace foundation {
namespace {

// Never 0, which marks a clock that was not started.
int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

MillisecondClock clock_in_use = &SteadyMs;

constexpr int WaitAboutMaxChars = 100;

class SilentPicture final : public ProgressPictureDisplay {
 public:
  void SetProgress(uint8_t) override {}
  void CloseProgress() override {}
};

SilentPicture silent_picture;
ProgressPictureDisplay* picture_in_use = nullptr;
ProgressDisplay* display_in_use = nullptr;

}  // namespace

int64_t NowMs() { return clock_in_use(); }

MillisecondClock SetMillisecondClock(MillisecondClock Clock) {
  MillisecondClock previous = clock_in_use;
  clock_in_use = Clock ? Clock : &SteadyMs;
  return previous;
}

std::string RemainingTimeText(int64_t StartMs, int64_t NowMs, int64_t From, int64_t To,
                              int64_t Current) {
  if (StartMs == 0) return {};
  const int64_t elapsed = NowMs - StartMs;
  if (elapsed == 0 || Current == From) return {};
  const long double days = static_cast<long double>(elapsed) / (Current - From) * (To - Current) /
                           1000 / 86400;
  return "Wait about " + PeriodToText(0, days);
}

void TWaitAbout::Start(int64_t From_, int64_t To_) {
  From = From_;
  To = To_;
  StartMs = NowMs();
  Text_.clear();
}

void TWaitAbout::Update(int64_t Current) {
  Text_ = CutToChars(RemainingTimeText(StartMs, NowMs(), From, To, Current), WaitAboutMaxChars);
}

ProgressPictureDisplay& ProgressPicture() {
  return picture_in_use ? *picture_in_use : silent_picture;
}

ProgressPictureDisplay* SetProgressPictureDisplay(ProgressPictureDisplay* Display) {
  ProgressPictureDisplay* previous = picture_in_use;
  picture_in_use = Display;
  return previous;
}

ProgressDisplay* SetProgressDisplay(ProgressDisplay* Display) {
  ProgressDisplay* previous = display_in_use;
  display_in_use = Display;
  return previous;
}

void ShowProgress(std::string_view Caption, std::string_view LabelText, bool CanBreak) {
  if (display_in_use) display_in_use->ShowProgress(Caption, LabelText, CanBreak);
}

void StartClock(int32_t From, int32_t To) {
  if (display_in_use) display_in_use->StartClock(From, To);
}

void UpdateEstimate(int32_t Current) {
  if (display_in_use) display_in_use->UpdateEstimate(Current);
}

void SetPercent(uint8_t Percent) {
  if (display_in_use) display_in_use->SetPercent(Percent);
}

void HideProgress() {
  if (display_in_use) display_in_use->HideProgress();
}

bool BreakPressed() { return display_in_use && display_in_use->BreakPressed(); }

void LetBreakThrough() {
  if (display_in_use) display_in_use->LetBreakThrough();
}

}  // namespace foundation
