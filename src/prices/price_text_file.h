#pragma once
// The lines of a price text file as every reader of one takes them: the text loaders
// (TTime_Set::LoadText and AppendText) and the format recognition of the open dialog.
//
// Lines end at LF, CR characters are dropped, a line keeps at most 255 characters. Lines of plain
// ASCII (nearly every line of a price file) are taken as they are; any other line is decoded as
// the program's file texts are (UTF-8 when valid, else Windows-1251). The file is read in blocks
// as the lines are asked for, so a reader that stops early reads no more of it; a reversed file
// is read whole and handed out from its last line. The loaders take the lines of a block as
// they stand in it (NextRaw) and make them into lines on the cores that read their bars.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/outcome.h"

namespace prices {

// Lines of a price file are read up to this many characters.
inline constexpr size_t MaxPriceLineChars = 255;
// A price file is read this many bytes at a time (a smaller file in one block).
inline constexpr size_t PriceTextBlockBytes = size_t{1} << 22;

// How the readers open a price text file for reading (std::fopen with "rb" unless replaced;
// nullptr puts it back). Tests put a stream in its place to reproduce a device that fails in the
// middle of a file. Returns the previous one.
using TextFileOpen = std::FILE* (*)(const std::string& Path);
TextFileOpen SetTextFileOpen(TextFileOpen Open);

// The outcome of a file that is missing (LoadFileMissing) or cannot be read (LoadReadError),
// with the message the user sees; success for LoadOk.
foundation::Outcome TextFileOutcome(int Code, const std::string& FileName);

class PriceTextLines {
 public:
  PriceTextLines() = default;
  PriceTextLines(const PriceTextLines&) = delete;
  PriceTextLines& operator=(const PriceTextLines&) = delete;
  ~PriceTextLines() { Close(); }

  // Opens FileName (through the path resolver); Reverse reads it whole, last line first. The
  // loaders' result codes: LoadOk, LoadFileMissing or LoadReadError (prices/price_series.h).
  int Open(const std::string& FileName, bool Reverse);

  // The next line; Last tells whether it is the last one of the file. False at the end.
  bool Next(std::string& Line, bool& Last);

  // The next lines as they stand in the file, at most Max of them, for a reader that makes
  // them into lines itself (CleanLine), on several cores. The views stay valid until the next
  // call; a line that runs past what a line keeps is cut where CleanLine would cut it. Last
  // tells whether the block ends with the file's last line. False at the end.
  bool NextRaw(std::vector<std::string_view>& Lines, size_t Max, bool& Last);
  // The line that a raw line of NextRaw gives, as Next gives it.
  static void CleanLine(std::string_view Raw, std::string& Line);

  // Reading stopped on an error rather than at the end of the file.
  bool Failed() const { return error_; }

  // About how many lines the file holds, at most (a price line takes 8 bytes or more).
  size_t LinesHint() const;

  void Close();

 private:
  bool Fill();
  // The next line whole in the block (or the file's last line), taken; false when the block
  // holds no whole line.
  bool WholeLine(std::string_view& Raw);
  // The next line, reading on as it needs; the view stays valid until the next read.
  bool RawLine(std::string_view& Raw, bool& Last);
  bool ReadLine(std::string& Line, bool& Last);
  // No byte of the file is left after the block.
  bool NothingAfterBuffer();
  void CloseFile();

  std::string path_;
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t buffer_pos_ = 0, buffer_end_ = 0;  // the bytes not yet taken
  std::string carried_;  // what is kept of a line longer than the block
  bool at_end_ = false;  // the file has no bytes after the block
  bool error_ = false;
  std::vector<std::string> lines_;  // the reversed file
  size_t next_line_ = 0;
  bool in_memory_ = false;
};

}  // namespace prices
