#pragma once
// The one place where the astro subsystem registers itself with the layer below and its windows
// with its computation.

namespace astro {

// Registers, once at start-up (the program calls it after the application object exists):
// - the aspect names of AspectTable as the foundation's glyph spelling (AspectWord);
// - the program-wide planetary-time tables as the bar metric's planetary time;
// - the polar house question dialog (with the application's font) as the chart computation's
//   question for charts beyond the polar circles;
// - foundation::ShowFailure as the report of planetary-time tables that fail to load on first
//   use.
void InstallWindows();

}  // namespace astro
