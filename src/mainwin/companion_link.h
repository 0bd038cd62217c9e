#pragma once
// The link to the companion astrology program: after a moment is picked on the main chart the
// current charts go to the link file CorvaInterLink.$$$ in the program folder, and the
// companion program's main window, when it runs, is told to read it (message 0x650, WParam 3).
//
// The file holds three 387-byte chart headers (foundation::ChartHeaderRecord), no header of its
// own: chart 1 twice, then the event chart with its calendar set to the picked moment.

#include <array>
#include <string>

#include "foundation/message_codes.h"
#include "foundation/chart_record.h"
#include "foundation/outcome.h"
#include "platform/program_starter.h"

namespace mainwin {

inline constexpr const char* CompanionLinkFileName = "CorvaInterLink.$$$";
// The companion program's main window: its window class and caption.
inline constexpr const char* CompanionWindowClass = "TCorvaForm";
inline constexpr const char* CompanionWindowCaption = "Corvane";

std::string CompanionLinkFile();

// Writes the link file anew for the picked moment T (Julian centuries): chart 1 twice, then a
// copy of the event chart whose calendar fields are set from T.
foundation::Outcome WriteCompanionLink(const std::string& FileName,
                                       const foundation::ChartRecord& Natal,
                                       const foundation::ChartRecord& Event, double T);
// The three records of a link file; false when the file is missing or not three records.
bool ReadCompanionLink(const std::string& FileName,
                       std::array<foundation::ChartHeaderRecord, 3>& Records);

// The companion program's main window, or platform::NoProgramWindow when it does not run.
platform::ProgramWindow FindCompanionWindow();

}  // namespace mainwin
