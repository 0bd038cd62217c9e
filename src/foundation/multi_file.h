#pragma once
// TMultiFile reads the program's sectioned text files (the town atlas is one). Every stored line
// is scrambled (foundation/scramble.h, positions counted from the start of each line); after
// unscrambling the file starts with index lines "name@first@last", one per section, then a line
// beginning "[$", then the section lines. first and last are 0-based line numbers of the whole
// file; a section is the lines first..last-1. Texts are Windows-1251 (UTF-8 is accepted too).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace foundation {

class TMultiFile {
 public:
  TMultiFile() = default;

  // Reads the file (through the path resolver). False, with LastError() set, when it cannot
  // be read; the object is then empty.
  bool Open(const std::string& file_name);
  void Close();
  bool IsOpen() const { return open_; }
  const std::string& FileName() const { return file_name_; }
  const std::string& LastError() const { return error_; }

  // The index lines as stored (scrambled).
  const std::vector<std::string>& Index() const { return index_; }
  int SectionCount() const { return static_cast<int>(index_.size()); }
  // The first "@" field of index entry i (0-based); "" outside the index.
  std::string SectionName(int i) const;

  // Opens the first section whose index entry begins with name + "@" (the index is decoded once,
  // when the file is read, so each call costs the same however long the index). False, and an empty
  // section (SectionEnd() at once, ReadLine fails), when no entry matches, when its line numbers
  // do not read, when first > last, or when it points past the end of the file.
  bool OpenSection(std::string_view name);

  // The next line, unscrambled and as UTF-8; advances LineNo. False (and "") before a section is
  // opened or past the end of the file.
  bool ReadLine(std::string& line);
  // The same, cut to max_chars characters.
  bool ReadShortLine(std::string& line, size_t max_chars);

  // LineNo() >= LastLine(): the open section has no more lines.
  bool SectionEnd() const { return line_no_ >= last_line_; }
  // The number of the next line to read (-1 until a section is opened).
  int LineNo() const { return line_no_; }
  int LastLine() const { return last_line_; }
  // Number of lines of the whole file.
  int LineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::string Line(int i) const;  // unscrambled and decoded

  std::string file_name_;
  std::string error_;
  bool open_ = false;
  std::string bytes_;
  struct Span {
    size_t start;
    size_t length;
  };
  std::vector<Span> lines_;  // the stored lines within bytes_, line ends excluded
  std::vector<std::string> index_;
  std::vector<std::string> entries_;  // the index entries unscrambled and decoded
  // For names without "@": the name -> the first entry that begins with it and "@"
  std::unordered_map<std::string, int> first_entry_;
  int line_no_ = -1;
  int last_line_ = -1;
};

}  // namespace foundation
