#pragma once
// The file manager's kinds of files and what it shows of each: the folder and mask of a kind,
// the preview of one file (plain text, or the header and the event texts of a model file, or a
// Bradley model's description with its picture), and the deletion of chosen files with the
// companions of a Bradley model.

#include <array>
#include <string>
#include <vector>

#include "events/event_text.h"
#include "foundation/outcome.h"

namespace eventtests {

struct FileKind {
  const char* Item;        // the kind as the kind list shows it
  const char* SubFolder;   // under the program folder; "" is the program folder itself
  const char* Mask;        // ";"-separated patterns, "*.HYP"
  bool FolderListEnabled;  // whether the user may move to another folder
};

// Price histories are listed with the comma-separated files the loader reads besides the older
// kinds.
inline constexpr std::array<FileKind, 8> FileKinds = {{
    {"Stock Charts", "TIME_SET", "*.ASC;*.TXT;*.PRN;*.CSV", true},
    {"Information Files", "", "*.INF;*.DAT", true},
    {"Hypothesis Files", "DYN", "*.HYP", true},
    {"D.Evazuv Models", "DYN", "*.LMD", false},
    {"Black Box Files", "DYN", "*.DMD", true},
    {"Williams Models", "DYN", "*.CYC", true},
    {"Bradley Models", "BRADLEY", "*.BMD", true},
    {"Knowledge DB Files", "DYN", "*.KNW", true},
}};

// The folder of kind Index (0..7) in the program folder.
std::string FileKindFolder(int Index);
// The patterns of a mask, "*.ASC;*.TXT" -> {"*.ASC", "*.TXT"}.
std::vector<std::string> MaskPatterns(const std::string& Mask);

// The files of Folder whose names match one of the mask's patterns ("*" and "?", letters in
// any case), by name.
std::vector<std::string> FilesMatching(const std::string& Folder, const std::string& Mask);

// How a line of the preview is written: in the window's font in black, or in the symbol font
// in red (event texts, information files shown as symbols).
enum class PreviewFont { Plain, Symbols };

struct PreviewLine {
  std::string Text;
  PreviewFont Font = PreviewFont::Plain;
};

struct FilePreview {
  std::vector<PreviewLine> Lines;
  bool SymbolsChoice = false;   // the "Symbols"/"Text" choice applies (information files)
  std::string Picture;          // a picture to show beside the text ("" : none, panel hidden)
};

// The preview of File by its upper-case extension; InfoAsSymbols is the "Symbols" choice for
// information files. A file that cannot be read, or of another kind, gives no lines.
FilePreview PreviewFile(const std::string& File, bool InfoAsSymbols,
                        const events::EventTextSettings& Texts);

// Erases Files; a Bradley model (".BMD") takes its ".TXT" and ".BMP" of the same name with it.
// Stops at the first file that cannot be erased (the files erased before stay erased) and says
// which; Erased counts the files erased, companions included.
struct DeleteResult {
  foundation::Outcome Outcome;
  int Erased = 0;
};
DeleteResult DeleteChosenFiles(const std::vector<std::string>& Files);

}  // namespace eventtests
