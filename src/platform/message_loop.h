#pragma once
// Letting pending window messages run from inside long computations.
//
// One thread drives every window. A long loop calls ProcessMessages() as it goes so that paints,
// input and the Break buttons keep working; the call is cheap and hands control to the event
// loop at most once every ProcessMessagesInterval milliseconds, so it may be called per bar.

namespace platform {

inline constexpr int ProcessMessagesInterval = 30;  // milliseconds

// Processes pending events when at least ProcessMessagesInterval ms have passed since the last
// time any of these functions did; otherwise returns at once. On any thread but the one that
// drives the windows both return at once, so a worker thread of a computation may call them.
void ProcessMessages();

// Processes pending events now.
void ProcessMessagesNow();

// True on the thread that drives the windows (the application object's), and on every thread
// while there is no application object (and so no window).
bool OnWindowThread();

}  // namespace platform
