#pragma once
// Starting other programs and opening documents or web pages in the desktop's applications.
// A program is always started from its path and a list of arguments, never from a command line
// built as one string, so no argument is ever read by a shell.

#include <string>
#include <vector>

namespace platform {

// Starts program (a file name, passed through the path resolver) detached from this one, with
// the arguments as given and working_folder as its current folder ("" = the program's own
// folder). False, and nothing started, when the file does not exist, is not an executable file,
// or the start fails.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments = {},
                  const std::string& working_folder = {});

// Opens a document (a local file name, passed through the path resolver) or a URL
// ("https://...", "mailto:...", "file:///...") with the desktop's application for it.
// False when a local file does not exist or the desktop cannot open it.
bool OpenDocument(const std::string& document_or_url);

}  // namespace platform
