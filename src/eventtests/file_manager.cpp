/*
 * Lists the files of a folder that fit a mask, turns a chosen file into preview lines, and erases
 * chosen files. FilesMatching splits the mask with MaskPatterns and tests each name with
 * WildcardMatch. PreviewFile picks its path by the upper-cased extension: text goes through
 * AppendTextFile, model files through an ini reader and AppendEventLine. Companion finds the files
 * beside a Bradley model for both the preview and the deletion. No state is kept between calls.
 */
#include "eventtests/file_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "events/event_section.h"
#include "foundation/line_reader.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "models/cycle_kinds.h"

namespace eventtests {

namespace {

namespace fs = std::filesystem;

constexpr size_t PreviewLineLimit = 1 << 20;  // characters kept of one line of a text file

std::string UpperExtension(const std::string& File) {
  std::string ext = fs::path(File).extension().string();
  // The lambda takes an unsigned char because toupper is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext;
}

// Adds to Lines without clearing them, so a caller can put its own lines first. A file that does
// not open adds nothing, and a failed read ends the loop with the lines read so far kept.
void AppendTextFile(const std::string& File, PreviewFont Font, std::vector<PreviewLine>& Lines) {
  foundation::LineStreamReader reader;
  if (!foundation::LineStreamOpen(reader, File)) return;
  std::string line;
  while (!foundation::LineStreamEof(reader) &&
         foundation::LineStreamReadLn(reader, line, PreviewLineLimit))
    Lines.push_back({line, Font});
}

// The event of Section as an event line; a missing or unreadable section gives none.
void AppendEventLine(const foundation::TSpecIniFile& Ini, const std::string& Section,
                     const std::string& Prefix, const events::EventTextSettings& Texts,
                     std::vector<PreviewLine>& Lines) {
  if (!Ini.SectionExists(Section)) return;
  events::EventRecord event{};
  double weight = 0, orbProp = 0, orbShift = 0;
  std::string header;
  // The weight, header and orb values are read only because ReadEventSection hands them back; the
  // preview line uses the event alone.
  if (!events::ReadEventSection(event, weight, Ini, Section, header, orbProp, orbShift, 0)) return;
  Lines.push_back({Prefix + events::EventText(event, Texts), PreviewFont::Symbols});
}

bool SameTextIgnoringCase(const std::string& A, const std::string& B) {
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](unsigned char a, unsigned char b) {
           return std::toupper(a) == std::toupper(b);
         });
}

// The file beside File with its name and extension Ext, the extension in any case (files made
// on other systems carry ".txt" or ".TXT" alike); empty when there is none.
fs::path Companion(const std::string& File, const char* Ext) {
  const fs::path path(File);
  const fs::path exact = fs::path(File).replace_extension(Ext);
  std::error_code ec;
  // Trying the exact name first spares the folder scan in the usual case.
  if (fs::exists(exact, ec)) return exact;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& other = it->path();
    // This scan ignores case in the extension only: for "Model.BMD" and ".TXT" it accepts
    // "Model.txt" but not "model.txt".
    if (other.stem() == path.stem() && SameTextIgnoringCase(other.extension().string(), Ext) &&
        it->is_regular_file(ec))
      return other;
  }
  return {};
}

}  // namespace

std::string FileKindFolder(int Index) {
  // A negative Index becomes a huge size_t, so at() throws out_of_range for it just as for an
  // Index past the last kind.
  const FileKind& kind = FileKinds.at(static_cast<size_t>(Index));
  return foundation::ProgramFolder(kind.SubFolder);
}

std::vector<std::string> MaskPatterns(const std::string& Mask) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= Mask.size()) {
    // After the last ";" find returns npos, which min cuts to the mask's length. For "*.ASC;*.TXT"
    // the pieces are 0..5 and 6..11, then start is 12 and the loop ends. Empty pieces, as in
    // "a;;b" or after a closing ";", are dropped.
    const size_t end = std::min(Mask.find(';', start), Mask.size());
    if (end > start) out.push_back(Mask.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

namespace {

// Matches the whole name, not a part of it. A "*" is resolved by recursion: the rest of the
// pattern is tried at each remaining position of the name.
bool WildcardMatch(const char* Pattern, const char* Name) {
  for (; *Pattern; ++Pattern, ++Name) {
    if (*Pattern == '*') {
      // The end of the name is tried too, before giving up, so "*" can stand for no characters and
      // a closing "*" matches any rest.
      for (const char* rest = Name;; ++rest) {
        if (WildcardMatch(Pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*Name) return false;
    if (*Pattern != '?' && std::toupper(static_cast<unsigned char>(*Pattern)) !=
                               std::toupper(static_cast<unsigned char>(*Name)))
      return false;
  }
  // The pattern is used up here, so leftover characters mean no match: "*.HYP" refuses "a.HYPX".
  return !*Name;
}

}  // namespace

std::vector<std::string> FilesMatching(const std::string& Folder, const std::string& Mask) {
  const std::vector<std::string> patterns = MaskPatterns(Mask);
  std::vector<std::string> names;
  std::error_code ec;
  // Errors go to ec instead of being thrown, so a folder that cannot be opened gives an empty
  // list.
  for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // any_of enters a name once even when several patterns fit it.
    if (std::any_of(patterns.begin(), patterns.end(), [&name](const std::string& P) {
          return WildcardMatch(P.c_str(), name.c_str());
        }))
      names.push_back(name);
  }
  // Directory order is unspecified, hence the sort. It compares character codes, so "B.TXT" comes
  // before "a.TXT".
  std::sort(names.begin(), names.end());
  return names;
}

FilePreview PreviewFile(const std::string& File, bool InfoAsSymbols,
                        const events::EventTextSettings& Texts) {
  FilePreview p;
  const std::string ext = UpperExtension(File);
  if (ext == ".ASC" || ext == ".PRN" || ext == ".TXT" || ext == ".CSV" || ext == ".DMD") {
    AppendTextFile(File, PreviewFont::Plain, p.Lines);
    return p;
  }
  if (ext == ".INF" || ext == ".DAT") {
    p.SymbolsChoice = true;
    AppendTextFile(File, InfoAsSymbols ? PreviewFont::Symbols : PreviewFont::Plain, p.Lines);
    return p;
  }
  const bool modelFile =
      ext == ".HYP" || ext == ".LMD" || ext == ".CYC" || ext == ".BMD" || ext == ".KNW";
  if (!modelFile) return p;
  std::error_code ec;
  if (!fs::is_regular_file(File, ec)) return p;
  const foundation::TSpecIniFile ini(File);
  if (ini.ReadFailed()) return p;
  const std::string options = "OPTIONS";
  if (ext == ".HYP") {
    p.Lines.push_back({ini.ReadString(options, "HEADER", "")});
    // Missing numbers are skipped and do not end the loop, so events after a gap in the numbering
    // still show.
    for (int i = 0; i <= 300; ++i)
      AppendEventLine(ini, "Event" + std::to_string(i), "", Texts, p.Lines);
  } else if (ext == ".LMD") {
    p.Lines.push_back({ini.ReadString(options, "USERNAME", "")});
    p.Lines.push_back({ini.ReadString(options, "FORMULA", "")});
    for (int i = 1; i <= 51; ++i)
      AppendEventLine(ini, "L" + std::to_string(i), "L" + std::to_string(i) + " ", Texts, p.Lines);
  } else if (ext == ".CYC") {
    // A missing CycType is passed on as -1, and the caption for that is left to CycleKindCaption.
    p.Lines.push_back({models::CycleKindCaption(ini.ReadInteger(options, "CycType", -1))});
    for (int i = 0; i <= 50; ++i)
      AppendEventLine(ini, "Event" + std::to_string(i), std::to_string(i) + " ", Texts, p.Lines);
  } else if (ext == ".BMD") {
    p.Lines.push_back({"Stock File - " + ini.ReadString(options, "STOCK_FILE", "")});
    p.Lines.push_back({"Index - " + ini.ReadString(options, "ANALYZING_INDEX", "")});
    p.Lines.push_back({"Interval - " + ini.ReadString(options, "TESTING_INTERVAL", "")});
    if (const fs::path text = Companion(File, ".TXT"); !text.empty())
      AppendTextFile(text.string(), PreviewFont::Plain, p.Lines);
    if (const fs::path picture = Companion(File, ".BMP"); !picture.empty())
      p.Picture = picture.string();
  } else {  // ".KNW"
    for (int i = 0; i <= 50; ++i)
      AppendEventLine(ini, "ITEM-" + std::to_string(i), "", Texts, p.Lines);
  }
  return p;
}

DeleteResult DeleteChosenFiles(const std::vector<std::string>& Files) {
  DeleteResult r;
  // Returns true when there is nothing to erase, so an absent companion does not stop the run, but
  // only a real removal raises Erased. A model with a ".TXT" and no ".BMP" counts 2.
  const auto erase = [&r](const fs::path& Path) {
    std::error_code ec;
    if (Path.empty() || !fs::exists(Path, ec)) return true;
    if (!fs::remove(Path, ec) || ec) {
      r.Outcome = foundation::Outcome::Fail(
          1, "The file " + Path.string() + " cannot be deleted" + (ec ? ": " + ec.message() : ""));
      return false;
    }
    ++r.Erased;
    return true;
  };
  for (const std::string& file : Files) {
    if (UpperExtension(file) == ".BMD") {
      // The companions go before the model: if one cannot be erased, the ".BMD" is still there and
      // can be chosen again.
      if (!erase(Companion(file, ".TXT")) || !erase(Companion(file, ".BMP"))) return r;
    }
    if (!erase(file)) return r;
  }
  return r;
}

}  // namespace eventtests
