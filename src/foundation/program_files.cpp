#include "foundation/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "platform/codepage.h"
#include "platform/path_resolver.h"
#include "platform/program_folder.h"

namespace foundation {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// ---------------------------------------------------------------------------------------------
// Code page tables

using ByteTable = std::array<uint8_t, 256>;

constexpr ByteTable MakeDosToWin() {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) t[c] = ' ';
  for (int c = 0; c < 128; ++c) t[c] = static_cast<uint8_t>(c);
  for (int c = 128; c <= 175; ++c) t[c] = static_cast<uint8_t>(c + 64);  // А..Я, а..п
  for (int c = 224; c <= 239; ++c) t[c] = static_cast<uint8_t>(c + 16);  // р..я
  t[240] = 168;  // Ё
  t[241] = 184;  // ё
  t[242] = 171;
  t[243] = 187;
  t[244] = t[245] = 34;
  t[248] = 176;
  t[249] = t[250] = t[254] = 183;
  t[253] = 164;
  return t;
}

constexpr ByteTable MakeWinToDos() {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) t[c] = ' ';
  for (int c = 0; c < 128; ++c) t[c] = static_cast<uint8_t>(c);
  for (int c = 192; c <= 239; ++c) t[c] = static_cast<uint8_t>(c - 64);
  for (int c = 240; c <= 255; ++c) t[c] = static_cast<uint8_t>(c - 16);
  t[168] = 240;  // Ё
  t[184] = 241;  // ё
  t[164] = 253;
  t[171] = 242;
  t[176] = 248;
  t[183] = 249;
  t[187] = 243;
  return t;
}

constexpr ByteTable kDosToWin = MakeDosToWin();
constexpr ByteTable kWinToDos = MakeWinToDos();

std::string MapBytes(std::string_view s, const ByteTable& table) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(table[static_cast<uint8_t>(c)]);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Font text

constexpr size_t kMaxFontItemChars = 50;

// The number after a "Name:" prefix, when it reads and lies in [lo, hi].
bool ReadField(std::string_view item, size_t prefix, int64_t lo, int64_t hi, int64_t& value) {
  int32_t n = 0;
  if (!ShortToInt(item.substr(prefix), n)) return false;
  if (n < lo || n > hi) return false;
  value = n;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::string ProgramFolder(std::string_view Sub) {
  std::string path = platform::ProgramRoot();
  path += Sub;
  std::string resolved = platform::ResolvePath(path);
  if (resolved.empty() || resolved.back() != '/') resolved += '/';
  return resolved;
}

bool MakeProgramFolders() {
  bool ok = true;
  for (const char* sub : ProgramDataFolders) ok = QDir().mkpath(Q(ProgramFolder(sub))) && ok;
  return ok;
}

std::string MainIniFileName() { return "Quarvel_ini1b_" + std::to_string(0) + ".ini"; }

std::string StockIndexIniFileName() { return "QV_StockIndex1_" + std::to_string(0) + ".ini"; }

bool IsReadOnlyFile(const std::string& FileName) {
  const QFileInfo file(Q(platform::ResolvePath(FileName)));
  if (!file.exists()) return false;
  return !(file.permissions() & QFileDevice::WriteOwner) || !file.isWritable();
}

Outcome CheckNotReadOnly(const std::string& FileName) {
  if (!IsReadOnlyFile(FileName)) return Outcome::Ok();
  return Outcome::Fail(ReadOnlyFileCode, "The file " + FileName + " is read only!");
}

void EraseFile(const std::string& FileName) {
  QFile::remove(Q(platform::ResolvePath(FileName)));
}

std::string FontToText(const FontSpec& Font) {
  std::string s = "F_Ch:" + std::to_string(Font.Ch) + ",F_Size:" + std::to_string(Font.Size) +
                  ",F_Color:" + std::to_string(Font.Color);
  if (Font.Style & 1) s += ",fsBold";
  if (Font.Style & 2) s += ",fsItalic";
  return s;
}

FontSpec TextToFont(std::string_view S, const FontSpec& Default) {
  FontSpec font = Default;
  if (!S.empty()) font.Style = 0;
  size_t start = 0;
  while (start <= S.size()) {
    size_t end = S.find(',', start);
    if (end == std::string_view::npos) end = S.size();
    const std::string_view item = platform::Utf8Prefix(S.substr(start, end - start), kMaxFontItemChars);
    start = end + 1;
    if (item.empty()) continue;
    int64_t v = 0;
    if (item.starts_with("F_Ch:")) {
      font.Ch = ReadField(item, 5, 0, 0xFFFF, v) ? static_cast<uint16_t>(v) : Default.Ch;
    } else if (item.starts_with("F_Size:")) {
      font.Size = ReadField(item, 7, 0, 0xFFFF, v) ? static_cast<uint16_t>(v) : Default.Size;
    } else if (item.starts_with("F_Color:")) {
      font.Color = ReadField(item, 8, INT32_MIN, INT32_MAX, v) ? static_cast<int32_t>(v)
                                                                 : Default.Color;
    } else if (item == "fsBold") {
      font.Style |= 1;
    } else if (item == "fsItalic") {
      font.Style |= 2;
    }
    if (font.Ch == 0) font.Ch = Default.Ch;
  }
  font.Name = "CorvaFont";
  return font;
}

std::string HtmlReportHeader(const QDateTime& Created) {
  const std::string address = ProductWebAddress;
  return "<b><center><b><font size=\"3\">Report created: " +
         Created.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toStdString() +
         "</font><font size=\"3\"><font color=\"#FF0000\"><br><p><b><a href=\"" + address +
         "\">" + address + "</a></p><b><center>" + ProductName + "<br></font>";
}

std::string DosToWin(std::string_view S) { return MapBytes(S, kDosToWin); }

std::string WinToDos(std::string_view S) { return MapBytes(S, kWinToDos); }

void NoteToLines(const NoteRecord& Note, std::vector<std::string>& Lines, std::string& Name,
                 int MaxLen) {
  Lines.clear();
  const std::string_view text = Note.Text.view();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) Lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  Name = std::string(platform::Utf8Prefix(Note.Title.view(), MaxLen > 0 ? MaxLen : 0));
}

void LinesToNote(const std::vector<std::string>& Lines, std::string_view Name, NoteRecord& Note) {
  std::string text;
  for (const std::string& line : Lines) {
    text += line;
    text += '\r';
  }
  Note.Text = text;   // keeps the first 69 characters
  Note.Title = Name;  // keeps the first 70
}

double TSData::GetT() const { return DateToT(Year, Month, Day, IsMissing(Time) ? 0.0 : Time); }

}  // namespace foundation
