#pragma once
// Chart database files: the kind of a file by its extension, reading a file record by record
// (TBDFileLoader) or whole (ReadChartDbFile), writing and changing whole files, and the list of
// the three current charts (TOperating_BD).
//
// What the windows that list, search, add and delete charts use:
//
//   Result<ChartDbContents> db = ReadChartDbFile(name);      // every record that reads
//   AddChartDbRecord(*db, record, options);                 // appends and rewrites the file
//   DeleteChartDbRecords(name, {0, 2}, options);            // rereads and rewrites the file
//   WriteChartDbFile(records, name, options);               // a new or rewritten file
//
// A record or line that does not read is left out of the list (never listed in place of
// another), and a file that was not read completely is never rewritten from what was read:
// adding and deleting refuse with a message the window shows. Files are replaced through a
// temporary file in the same folder, so a failed write leaves the old file as it was.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/chart_computation.h"
#include "chartdata/chart_db_record.h"
#include "foundation/chart_record.h"
#include "foundation/outcome.h"

namespace chartdata {

// ---------------------------------------------------------------------------------------------
// Kinds

enum ChartDbKind : int {
  ChartDbUnknown = -1,
  ChartDbWdd = 0,
  ChartDbGlj = 1,
  ChartDbDdd = 2,
  ChartDbPav = 3,
  ChartDbFil = 4,  // read only
};

// The kind by the file name's extension: upper-cased, cut to 9 characters (the dot counts),
// compared with ".WDD", ".GLJ", ".DDD", ".PAV", ".PAV_KQM1" and ".FIL".
ChartDbKind ChartDbKindOf(std::string_view FileName);

// The open-dialog and file-list patterns of the kinds the browser shows.
inline constexpr const char* ChartDbFilePatterns[] = {"*.PAV", "*.DDD", "*.GLJ", "*.WDD"};

// ---------------------------------------------------------------------------------------------
// Reading record by record

// What ReadChartDbRecord reports.
enum ChartDbReadStatus : int {
  ChartDbRead = 0,        // the record was read
  ChartDbReadFailed = 1,  // the file could not be read there, or the record is malformed
  ChartDbLineFailed = 2,  // a DDD line whose date does not read
  ChartDbFilFlagged = 3,  // a FIL record whose first byte is not zero (read all the same)
  ChartDbDeleted = 4,     // a record marked deleted (State DeletedRecordState): read, not listed
};
// Whether a record read with Status is listed: what a list shows is what a rewrite keeps.
inline bool ChartDbRecordListed(ChartDbReadStatus Status) {
  return Status == ChartDbRead || Status == ChartDbFilFlagged;
}

// One open chart database: the whole file in memory and the place of the next record. Valid
// between OpenChartDb and CloseChartDb; owned by its caller.
struct TBDFileLoader {
  ChartDbKind Kind = ChartDbUnknown;
  std::string FileName;
  std::string Bytes;
  size_t Position = 0;
  bool Open = false;
  bool Utf8 = false;  // a DDD file that is valid UTF-8 as a whole: its lines are UTF-8
};

// Opens FileName as a database of Kind (which need not be the kind of its extension). False when
// the file cannot be read; an unknown kind answers true and opens nothing.
bool OpenChartDb(TBDFileLoader& Loader, const std::string& FileName, ChartDbKind Kind);
// The number of records: whole records of the typed kinds, non-empty lines of DDD. The next
// record stays the first.
int ChartDbRecordCount(const TBDFileLoader& Loader);
// Reads the next record into Rec (State 0 first). On a failure Rec is left as it was and the
// reading moves past the bad record or line (a partial record at the end reads as failed).
// Empty DDD lines are passed over.
ChartDbReadStatus ReadChartDbRecord(TBDFileLoader& Loader, ChartDbRecord& Rec);
// Makes record Index (0-based) of a typed kind the next one; false past the last record and for
// DDD files.
bool SeekChartDbRecord(TBDFileLoader& Loader, int Index);
// Nothing is left to read.
bool ChartDbEof(const TBDFileLoader& Loader);
void CloseChartDb(TBDFileLoader& Loader);

// ---------------------------------------------------------------------------------------------
// Whole files

// Every record of a file that reads and is not marked deleted, in file order, with Origin as
// stored, and how many could not be read.
struct ChartDbContents {
  std::string FileName;
  ChartDbKind Kind = ChartDbUnknown;
  std::vector<ChartDbRecord> Records;
  // Records or lines left out because they did not read (a partial record at the end and a
  // DDD line longer than 255 characters among them). FIL records flagged by their first byte
  // are read and listed.
  int Unread = 0;
  // Records marked deleted: not listed, and left out when the file is rewritten.
  int Deleted = 0;

  // The whole file is in Records: rewriting it from them loses nothing.
  bool Complete() const { return Unread == 0; }
};

// Failure codes of the file routines (CannotWriteFileCode of foundation/file_replace.h too).
inline constexpr int ChartDbUnknownKindCode = 2;   // the extension names no kind
inline constexpr int ChartDbCannotReadCode = 3;    // the file cannot be opened or read
inline constexpr int ChartDbReadOnlyKindCode = 4;  // FIL files are not written
inline constexpr int ChartDbIncompleteCode = 6;    // refused: the file was not read completely
inline constexpr int ChartDbUnwritableCode = 7;    // a record cannot be stored in the file's kind

// Reads a whole file. Fails for an unknown extension and a file that cannot be read; a file
// whose records do not all read is no failure (see Unread).
foundation::Result<ChartDbContents> ReadChartDbFile(const std::string& FileName);

// What writing needs besides the records: the chart settings the GLJ kind computes the
// positions of its records with (required for GLJ files only), and what follows the progress of
// a GLJ write (Round(i * 100 / (count - 1)) after record i, 0 for a single record).
struct ChartDbWriteOptions {
  const astro::ChartSettings* Chart = nullptr;
  std::function<void(int Percent)> Progress;
};

// Creates or replaces FileName with every record whose State is not DeletedRecordState, in list
// order, in the kind of its extension (an empty list gives an empty file). Fails, leaving the
// file as it was, for an unknown extension, a FIL name, GLJ without chart settings, a record
// whose DDD line would not read back, and a file that cannot be written.
foundation::Outcome WriteChartDbFile(std::span<const ChartDbRecord> Records,
                                     const std::string& FileName,
                                     const ChartDbWriteOptions& Options = {});

// The message of the refusal to rewrite Db, for callers that rewrite lists of their own.
foundation::Outcome RefuseIncomplete(const ChartDbContents& Db);

// "Add to DB": appends Rec to Db's records and rewrites Db's file from them. Refused, with the
// list unchanged, when Db was not read completely; when the write fails the record stays in
// the list and the file as it was.
foundation::Outcome AddChartDbRecord(ChartDbContents& Db, const ChartDbRecord& Rec,
                                     const ChartDbWriteOptions& Options = {});

// Reads FileName, leaves out the records at Indices (positions in the list as read; indices
// past the end are ignored) and rewrites the file from the rest. Refused when the file does not
// read completely; an unknown extension does nothing.
foundation::Outcome DeleteChartDbRecords(const std::string& FileName, std::span<const int> Indices,
                                         const ChartDbWriteOptions& Options = {});

// ---------------------------------------------------------------------------------------------
// The current charts

// Database records mirroring charts 1..3 of the chart table (records 0..2).
class TOperating_BD {
 public:
  // Index of the new copy.
  int Add(const ChartDbRecord& Rec);
  void GetRecord(int Index, ChartDbRecord& Rec) const;
  const ChartDbRecord& Record(int Index) const;
  void SetRecord(int Index, const ChartDbRecord& Rec);
  int Count() const { return static_cast<int>(records_.size()); }

  // Start-up: the list becomes one record for each of charts 1..3 (ChartToDbRecord).
  void InitCurrentCharts(const foundation::ChartTableArray& Charts);
  // Records 0..2 rewritten from charts 1..3, each keeping its Origin and State (records that
  // are missing are added first).
  void RefreshCurrentCharts(const foundation::ChartTableArray& Charts);

 private:
  std::vector<ChartDbRecord> records_;
};

}  // namespace chartdata
