#pragma once
// The main window's subsystem. It has no computation of its own yet; the main window, its chart
// and the windows only it opens are in mainwin/windows/.
