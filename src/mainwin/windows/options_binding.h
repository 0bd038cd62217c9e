#pragma once
// Between the program's settings and the "Options" window: the values the window opens with,
// the settings it changes at once while it is open, and those it changes on OK.
//
//   chartdata::OptionsCommands commands = mainwin::OptionsCommandsFor(window, state);
//   commands.Preview = [&](const chartdata::OptionsValues& v) {
//     mainwin::ApplyAtOnceOptions(v, state);  // then the main window's font, repaints, messages
//   };
//   if (auto r = chartdata::EditOptions(window, mainwin::OptionsValuesOf(state, font), commands))
//     mainwin::StoreOptions(r->Values, state);

#include <QFont>
#include <optional>

#include "mainwin/mainwin_context.h"
#include "chartdata/windows/options_dialog.h"

namespace mainwin {

// The settings as the window shows them, with the main window's font (name, size, bold).
chartdata::OptionsValues OptionsValuesOf(const MainWinContext& State, const QFont& MainFont);

// The settings the window changes at once (the date order, the price chart's header, the
// experience level, the use of astronomy, the transparency level and the colours of the
// intervals); the main window's font is the caller's.
void ApplyAtOnceOptions(const chartdata::OptionsValues& Values, MainWinContext& State);

// Every setting of the window after OK (the at-once ones included).
void StoreOptions(const chartdata::OptionsValues& Values, MainWinContext& State);

// The window's buttons opening the dialogs they name over State's records, each storing its
// result on OK: rulerships, the ephemeris settings (only while the outside library is
// available), the planetary-picture formula (its moments edited as chart 6 in the chart data
// dialog, starting from chart 3), the orbs, the astrology fonts and the trade days. Preview is
// left to the caller.
chartdata::OptionsCommands OptionsCommandsFor(QWidget* Parent, MainWinContext& State);

// The "Options" window over State with Window's font: the at-once settings previewed on Window
// (its font too) with a repaint notice; nothing on Cancel, on OK whether the calculation
// changed so that the model must be rebuilt.
std::optional<bool> EditProgramOptions(QWidget& Window, MainWinContext& State);

}  // namespace mainwin
