#pragma once
// The program's settings files.
//
// IniFile keeps a whole ini file in memory as ordered sections of ordered lines, so a file comes
// back exactly as it was read apart from the values written: key order, comments, blank and odd
// lines, misspelt names, values such as "*" or "1;2;" and control characters (#1..#4) inside
// values all stay. Section and key names are found through hash tables without regard to case,
// so files of thousands of sections load, answer and save quickly.
//
// On disk the file is Windows-1251, and UTF-8 is read too: a file that is valid UTF-8 is read as
// UTF-8 (as every reader of the program's files does), any other as Windows-1251, so the files
// of existing users' folders read as before. Writing picks the form that reads back as the same
// text: Windows-1251 unless the text holds a character that code page lacks, or its Windows-1251
// bytes happen to form valid UTF-8 ("Рџ" is the UTF-8 of "П"); such a text is written in UTF-8.
// Lines end with CR LF.
//
// Write-back rule: the file is written by UpdateFile only, whose outcome the caller checks;
// changes not written by then are dropped with the object (a destructor has no one to tell of a
// failed write, so it never writes). Writing goes to a temporary file in the same folder that
// then replaces the old file, so a failed write never leaves a half-written file. A file that
// exists but could not be read is never overwritten. Nothing here asks or tells the user.
//
// A key name is stored only when it reads back as itself: names that are empty, hold "=" or a
// line break, or begin with ";" (a comment) or "[" (a section header) are refused and change
// nothing; so are section names that hold a line break. The first refusal is kept: Refusal()
// tells it at once, and UpdateFile reports it once it has written the other changes.
//
// TSpecIniFile adds the program's value encodings: arrays of reals, integers, words and bytes,
// object sets, single reals, string lists, and the erasure of many sections at once. The saving
// and restoring of window controls is in foundation/windows/ini_controls.h.

#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/object_set.h"
#include "foundation/outcome.h"

namespace foundation {

// Failure codes of the ini layer's outcomes.
enum IniFailure : int {
  IniKeyRefused = 1,   // a key or section name that would not read back
  IniNotWritten = 2,   // the file could not be written
  IniNotReadable = 3,  // the file exists but could not be read, so it is not overwritten
};

class IniFile {
 public:
  // Reads the file (the name goes through the path resolver). A missing file reads as empty.
  explicit IniFile(const std::string& fileName);
  // Never writes: changes not written by UpdateFile are dropped.
  virtual ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& FileName() const { return fileName_; }
  // True when the file exists but could not be read; such a file is never written.
  bool ReadFailed() const { return readFailed_; }
  // True after a change that is not yet written.
  bool Modified() const { return modified_; }
  // The first write refused since the file was read or last written (IniKeyRefused, with the
  // name in its message); success when none was.
  const Outcome& Refusal() const { return refusal_; }

  // The stored value, or Default when the section or key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& Default) const;
  // Replaces the value of an existing key in place or adds the key after the last key of its
  // section (a new section at the end of the file). Line breaks inside the value become blanks.
  // Refuses a key or section name that would not read back (see Refusal). Like every write
  // below, false when refused.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  // The stored integer; Default when missing or not an integer.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t Default) const;
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
  // ReadInteger with Default as 0 or 1; true when not 0. Written as "1" or "0".
  bool ReadBool(const std::string& section, const std::string& key, bool Default) const;
  bool WriteBool(const std::string& section, const std::string& key, bool value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // The section names in file order.
  void ReadSections(std::vector<std::string>& names) const;
  // The numbers n < Count of the sections Head + n the file holds, in increasing order, each
  // once: Head in any case, n as a writer spells it (digits, no leading zero). A reader of
  // numbered sections takes these rather than trusting a stored count, which may be damaged.
  std::vector<int32_t> NumberedSections(const std::string& Head, int32_t Count) const;
  // The key names of a section in order (empty when the section is missing).
  void ReadSection(const std::string& section, std::vector<std::string>& keys) const;
  // Removes the section with all its lines (every section of that name, when the file repeats
  // one).
  void EraseSection(const std::string& section);
  // Removes every line of the key from the section; the other lines keep their order.
  void DeleteKey(const std::string& section, const std::string& key);
  // The whole file as text lines: each section as its name in square brackets on a line of its
  // own, followed by its lines.
  void GetStrings(std::vector<std::string>& lines) const;

  // Writes the file now: IniNotWritten when it cannot be written, IniNotReadable when it could
  // not be read; otherwise the first refused write since the last UpdateFile (the file holds the
  // other changes), or success.
  Outcome UpdateFile();

 protected:
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
  struct Line {
    std::string text;        // the line as in the file, without its line break
    std::size_t equals = 0;  // position of "=" in a key line
    std::size_t nextSame = kNoLine;  // the section's next line holding the same key
    bool isKey = false;
    bool erased = false;  // a deleted key line not yet dropped (see Section)
  };
  struct KeyLines {
    std::size_t first;  // the line read and written
    std::size_t last;   // the end of the chain through nextSame
  };
  // A section's lines are `lines` followed by `tail`. `lines` ends with the last key line, so a
  // new key is appended there however many comment lines follow; `tail` holds the lines after
  // it, last line first. Deleted key lines are marked erased and dropped in one sweep once they
  // make up half of `lines`, so deleting keys one by one stays linear.
  struct Section {
    std::string name;
    std::string header;  // the header line as read ("[name]" for new sections)
    std::vector<Line> lines;
    std::vector<Line> tail;
    std::unordered_map<std::string, KeyLines> keys;  // folded key -> its lines
    std::size_t erased = 0;  // erased lines in `lines`
  };
  using SectionList = std::list<Section>;

  // The names of every section, in file order.
  std::vector<std::string> SectionNames() const;

 private:
  const Section* Find(const std::string& section) const;
  Section& FindOrAdd(const std::string& section);
  void Parse(const std::string& text);
  static void AddLine(Section& s, std::string text);
  // Moves the lines after the last live key line into the tail.
  static void EndWithLastKey(Section& s);
  static void DropErased(Section& s);
  template <class F>
  static void ForEachLine(const Section& s, F&& f);
  std::string Compose() const;

  std::string fileName_;
  bool readFailed_ = false;
  bool modified_ = false;
  Outcome refusal_;
  std::vector<std::string> preamble_;  // lines before the first section
  SectionList sections_;
  // folded name -> the sections of that name in file order (a file may repeat a section)
  std::unordered_map<std::string, std::vector<SectionList::iterator>> index_;
};

class TSpecIniFile : public IniFile {
 public:
  using IniFile::IniFile;

  // Every item as general float text with "." (15 significant digits, more when needed to read
  // back the same value), each followed by ";": 1.5;0;2.25;
  bool WriteReals(const std::string& section, const std::string& key,
                  std::span<const double> values);
  // Values := Defaults, then the stored items in order (separated by ";" or by characters up to
  // the blank; "." or "," as decimal point). Items beyond Values are ignored; an item that is not
  // a number gives MissingValue.
  void ReadReals(const std::string& section, const std::string& key, std::span<double> values,
                 std::span<const double> defaults) const;
  // Integers in decimal, each followed by ",": 3,0,-1,
  bool WriteInts(const std::string& section, const std::string& key,
                 std::span<const int32_t> values);
  // Values := Defaults, then the stored items (separated by "," or by characters up to the
  // blank); an item that is not an integer keeps its default.
  void ReadInts(const std::string& section, const std::string& key, std::span<int32_t> values,
                std::span<const int32_t> defaults) const;
  // As the integers; read items keep their low 16 bits.
  bool WriteWords(const std::string& section, const std::string& key,
                  std::span<const uint16_t> values);
  void ReadWords(const std::string& section, const std::string& key, std::span<uint16_t> values,
                 std::span<const uint16_t> defaults) const;
  // As the integers; read items keep their low 8 bits.
  bool WriteBytes(const std::string& section, const std::string& key,
                  std::span<const uint8_t> values);
  void ReadBytes(const std::string& section, const std::string& key, std::span<uint8_t> values,
                 std::span<const uint8_t> defaults) const;

  // The members in increasing order, each followed by ",": 0,1,5, ; the empty set as "*".
  bool WriteSet(const std::string& section, const std::string& key, const ObjectSet& s);
  // Default when the value is empty or missing; otherwise the set of the items that are integers
  // 0..207 (so "*" gives the empty set; other items are ignored).
  void ReadSet(const std::string& section, const std::string& key, ObjectSet& s,
               const ObjectSet& Default) const;

  // Fixed-point text with 10 decimals and "." (1.5 as 1.5000000000); a value that 10 decimals
  // cannot carry gets as many more as it needs to read back the same.
  bool WriteReal(const std::string& section, const std::string& key, double x);
  // The stored real ("," accepted for the first "."; trailing blanks ignored), or Default when
  // missing or not a number. X and the result are the value read.
  double ReadReal(const std::string& section, const std::string& key, double& x, double Default) const;

  // Every item preceded by Sep: ~a~b~c
  bool WriteStrings(const std::string& section, const std::string& key, char sep,
                    const std::vector<std::string>& list);
  // List := the pieces of the value between Sep characters, empty pieces skipped.
  void ReadStrings(const std::string& section, const std::string& key, char sep,
                   std::vector<std::string>& list) const;

  // Removes every section of the file.
  void EraseAllSections();
  // Removes every section whose name begins with Prefix (case-sensitive); every section when
  // Prefix is empty.
  void EraseSectionsWith(const std::string& prefix);
};

// The folder of the option files shared with the companion program: the program folder's
// "system" folder, without a trailing "/".
void WindowsFolder(std::string& s);

}  // namespace foundation
