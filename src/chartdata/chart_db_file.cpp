#include "chartdata/chart_db_file.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_replace.h"
#include "foundation/text_toolbox.h"
#include "platform/codepage.h"

namespace chartdata {

using foundation::Outcome;

namespace {

// The longest DDD line the companion program reads whole.
constexpr size_t kMaxDddLineChars = 255;

size_t RecordBytes(ChartDbKind kind) {
  switch (kind) {
    case ChartDbWdd:
      return WddRecordBytes;
    case ChartDbGlj:
      return GljRecordBytes;
    case ChartDbPav:
      return ChartDbRecordBytes;
    case ChartDbFil:
      return FilRecordBytes;
    default:
      return 0;
  }
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The next line of a DDD file from Position (its CR characters dropped), moving past its LF.
std::string NextLine(TBDFileLoader& loader) {
  const std::string_view rest = std::string_view(loader.Bytes).substr(loader.Position);
  const size_t end = rest.find('\n');
  std::string line(rest.substr(0, end));
  loader.Position += end == std::string_view::npos ? rest.size() : end + 1;
  std::erase(line, '\r');
  return line;
}

std::string QuotedName(const std::string& fileName) { return "\"" + fileName + "\""; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds

ChartDbKind ChartDbKindOf(std::string_view FileName) {
  const size_t slash = FileName.find_last_of("/\\");
  const std::string_view base =
      slash == std::string_view::npos ? FileName : FileName.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return ChartDbUnknown;
  std::string ext(base.substr(dot, 9));
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (ext == ".WDD") return ChartDbWdd;
  if (ext == ".GLJ") return ChartDbGlj;
  if (ext == ".DDD") return ChartDbDdd;
  if (ext == ".PAV" || ext == ".PAV_KQM1") return ChartDbPav;
  if (ext == ".FIL") return ChartDbFil;
  return ChartDbUnknown;
}

// ---------------------------------------------------------------------------------------------
// Reading record by record

bool OpenChartDb(TBDFileLoader& Loader, const std::string& FileName, ChartDbKind Kind) {
  Loader = TBDFileLoader();
  Loader.Kind = Kind;
  Loader.FileName = FileName;
  if (Kind == ChartDbUnknown) return true;
  if (!foundation::ReadWholeFile(FileName, Loader.Bytes)) return false;
  Loader.Open = true;
  Loader.Utf8 = Kind == ChartDbDdd && platform::IsValidUtf8(Loader.Bytes);
  return true;
}

int ChartDbRecordCount(const TBDFileLoader& Loader) {
  if (!Loader.Open) return 0;
  if (Loader.Kind != ChartDbDdd)
    return static_cast<int>(Loader.Bytes.size() / RecordBytes(Loader.Kind));
  int count = 0;
  std::string_view rest = Loader.Bytes;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    if (!IsBlank(rest.substr(0, end))) ++count;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return count;
}

bool SeekChartDbRecord(TBDFileLoader& Loader, int Index) {
  if (!Loader.Open || Loader.Kind == ChartDbDdd || Index < 0 || Index >= ChartDbRecordCount(Loader))
    return false;
  Loader.Position = static_cast<size_t>(Index) * RecordBytes(Loader.Kind);
  return true;
}

bool ChartDbEof(const TBDFileLoader& Loader) {
  if (!Loader.Open || Loader.Position >= Loader.Bytes.size()) return true;
  if (Loader.Kind != ChartDbDdd) return false;
  return IsBlank(std::string_view(Loader.Bytes).substr(Loader.Position));
}

ChartDbReadStatus ReadChartDbRecord(TBDFileLoader& Loader, ChartDbRecord& Rec) {
  if (ChartDbEof(Loader)) return ChartDbReadFailed;
  ChartDbRecord r = Rec;
  r.State = 0;
  if (Loader.Kind == ChartDbDdd) {
    std::string line;
    do line = NextLine(Loader);
    while (IsBlank(line));
    const std::string text = DecodeDddLine(line, Loader.Utf8);
    if (foundation::CharLength(text) > static_cast<int>(kMaxDddLineChars)) return ChartDbReadFailed;
    if (!DddLineToDbRecord(text, r)) return ChartDbLineFailed;
    Rec = r;
    return ChartDbRead;
  }
  const size_t size = RecordBytes(Loader.Kind);
  const std::string_view bytes = std::string_view(Loader.Bytes).substr(Loader.Position, size);
  Loader.Position += bytes.size();
  if (bytes.size() < size) return ChartDbReadFailed;
  bool flagged = false;
  bool ok = false;
  switch (Loader.Kind) {
    case ChartDbWdd:
      ok = WddRecordToDbRecord(bytes, r);
      break;
    case ChartDbGlj:
      ok = GljRecordToDbRecord(bytes, r);
      break;
    case ChartDbPav:
      ok = PavRecordToDbRecord(bytes, r);
      break;
    case ChartDbFil:
      ok = FilRecordToDbRecord(bytes, r, flagged);
      break;
    default:
      break;
  }
  if (!ok) return ChartDbReadFailed;
  Rec = r;
  if (r.State == DeletedRecordState) return ChartDbDeleted;
  return flagged ? ChartDbFilFlagged : ChartDbRead;
}

void CloseChartDb(TBDFileLoader& Loader) {
  Loader.Bytes.clear();
  Loader.Bytes.shrink_to_fit();
  Loader.Position = 0;
  Loader.Open = false;
}

// ---------------------------------------------------------------------------------------------
// Whole files

foundation::Result<ChartDbContents> ReadChartDbFile(const std::string& FileName) {
  ChartDbContents db;
  db.FileName = FileName;
  db.Kind = ChartDbKindOf(FileName);
  if (db.Kind == ChartDbUnknown)
    return Outcome::Fail(ChartDbUnknownKindCode,
                         "The file " + QuotedName(FileName) + " is not a chart database.");
  TBDFileLoader loader;
  if (!OpenChartDb(loader, FileName, db.Kind))
    return Outcome::Fail(ChartDbCannotReadCode,
                         "Cannot read the file " + QuotedName(FileName) + ".");
  while (!ChartDbEof(loader)) {
    ChartDbRecord rec;
    const ChartDbReadStatus status = ReadChartDbRecord(loader, rec);
    if (ChartDbRecordListed(status))
      db.Records.push_back(rec);
    else if (status == ChartDbDeleted)
      ++db.Deleted;
    else
      ++db.Unread;
  }
  CloseChartDb(loader);
  return db;
}

Outcome WriteChartDbFile(std::span<const ChartDbRecord> Records, const std::string& FileName,
                         const ChartDbWriteOptions& Options) {
  const ChartDbKind kind = ChartDbKindOf(FileName);
  if (kind == ChartDbUnknown)
    return Outcome::Fail(ChartDbUnknownKindCode,
                         "The file " + QuotedName(FileName) + " is not a chart database.");
  if (kind == ChartDbFil)
    return Outcome::Fail(ChartDbReadOnlyKindCode, "Charts cannot be written to the file " +
                                                      QuotedName(FileName) +
                                                      ": files of this kind are only read.");
  QUARVEL_EXPECTS(kind != ChartDbGlj || Options.Chart, "a GLJ file needs the chart settings");
  if (kind == ChartDbGlj && !Options.Chart)
    return Outcome::Fail(ChartDbUnknownKindCode,
                         "No chart settings to write " + QuotedName(FileName) + ".");

  std::string bytes;
  const size_t count = Records.size();
  for (size_t i = 0; i < count; ++i) {
    const ChartDbRecord& rec = Records[i];
    if (rec.State != DeletedRecordState) {
      switch (kind) {
        case ChartDbWdd:
          bytes += DbRecordToWddRecord(rec);
          break;
        case ChartDbGlj:
          bytes += DbRecordToPackedRecord(rec, *Options.Chart);
          break;
        case ChartDbDdd: {
          // A line that would not read back (a moment beyond the years a record holds, say)
          // would be lost from the file: the file is not written.
          const std::string line = DbRecordToDddLine(rec);
          ChartDbRecord back;
          if (!DddLineToDbRecord(DecodeDddLine(line, false), back))
            return Outcome::Fail(ChartDbUnwritableCode,
                                 "The chart \"" + rec.Name.str() + "\" cannot be written to " +
                                     QuotedName(FileName) +
                                     ": its date, time or place lies outside what the file "
                                     "holds.");
          bytes += line + "\r\n";
          break;
        }
        default:
          bytes += DbRecordToPavRecord(rec);
          break;
      }
    }
    if (kind == ChartDbGlj && Options.Progress)
      Options.Progress(count == 1 ? 0 : static_cast<int>(std::nearbyint(i * 100.0 / (count - 1))));
  }
  return foundation::WriteFileReplacing(FileName, bytes);
}

Outcome RefuseIncomplete(const ChartDbContents& Db) {
  return Outcome::Fail(ChartDbIncompleteCode,
                       foundation::IntToShort(Db.Unread) + " record(s) of the file " +
                           QuotedName(Db.FileName) +
                           " could not be read. The file is left as it is, so that they are "
                           "not lost.");
}

Outcome AddChartDbRecord(ChartDbContents& Db, const ChartDbRecord& Rec,
                         const ChartDbWriteOptions& Options) {
  if (!Db.Complete()) return RefuseIncomplete(Db);
  if (ChartDbKindOf(Db.FileName) == ChartDbFil)
    return WriteChartDbFile(Db.Records, Db.FileName, Options);
  Db.Records.push_back(Rec);
  return WriteChartDbFile(Db.Records, Db.FileName, Options);
}

Outcome DeleteChartDbRecords(const std::string& FileName, std::span<const int> Indices,
                             const ChartDbWriteOptions& Options) {
  if (ChartDbKindOf(FileName) == ChartDbUnknown) return Outcome::Ok();
  foundation::Result<ChartDbContents> db = ReadChartDbFile(FileName);
  if (!db) return db.outcome();
  if (!db->Complete()) return RefuseIncomplete(*db);
  std::vector<ChartDbRecord> kept;
  kept.reserve(db->Records.size());
  for (int i = 0; i < static_cast<int>(db->Records.size()); ++i)
    if (std::find(Indices.begin(), Indices.end(), i) == Indices.end())
      kept.push_back(db->Records[i]);
  return WriteChartDbFile(kept, FileName, Options);
}

// ---------------------------------------------------------------------------------------------
// The current charts

int TOperating_BD::Add(const ChartDbRecord& Rec) {
  records_.push_back(Rec);
  return Count() - 1;
}

void TOperating_BD::GetRecord(int Index, ChartDbRecord& Rec) const { Rec = Record(Index); }

const ChartDbRecord& TOperating_BD::Record(int Index) const {
  QUARVEL_EXPECTS(Index >= 0 && Index < Count(), "no such current chart");
  return records_[Index];
}

void TOperating_BD::SetRecord(int Index, const ChartDbRecord& Rec) {
  QUARVEL_EXPECTS(Index >= 0 && Index < Count(), "no such current chart");
  records_[Index] = Rec;
}

void TOperating_BD::InitCurrentCharts(const foundation::ChartTableArray& Charts) {
  records_.clear();
  for (int i = 0; i < 3; ++i) Add(ChartToDbRecord(Charts[i]));
}

void TOperating_BD::RefreshCurrentCharts(const foundation::ChartTableArray& Charts) {
  while (Count() < 3) Add(ChartDbRecord());
  for (int i = 0; i < 3; ++i) {
    ChartDbRecord rec = ChartToDbRecord(Charts[i]);
    rec.Origin = records_[i].Origin;
    rec.State = records_[i].State;
    records_[i] = rec;
  }
}

}  // namespace chartdata
