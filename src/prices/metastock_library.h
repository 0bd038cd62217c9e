#pragma once
// Our reader of MetaStock database folders, answering the calls the open dialog makes of a
// MetaStock file library, in the order it makes them: Initialize, OpenDirectory,
// GetSecurityCount, GetFirstSecurityInfo / GetNextSecurityInfo, LockSecurity,
// GetDataRecordCount, SeekBeginData, ReadDataRec until it fails, UnlockSecurity,
// CloseDirectory, Shutdown. Every call gives a result code: 0 success, MsflLastSecurity for the
// folder's last security, MsflEndOfData when no record is left, a negative code for a failure
// (GetErrorMessage tells it). Files are only read; nothing in the folder is written or removed.
//
// What is read (names in either case; numbers little-endian):
// - MASTER: 53-byte records after a 53-byte header, one per F<n> (n 1..255): 0 n, 4 the number
//   of 4-byte fields, 7..22 the name (blank-padded), 25..28 the first and 29..32 the last date as
//   MBF singles of (year - 1900) x 10000 + month x 100 + day, 33 the periodicity, 34..35 the
//   intraday interval in minutes, 36..49 the symbol (blank-padded). MASTER lists the securities
//   F1..F255; a folder without MASTER records lists those of EMASTER whose data file exists.
// - EMASTER: 192-byte records after a 192-byte header: 2 n, 6 the fields, 11..24 the symbol,
//   32..47 the name (zero-padded), 60 the periodicity, 64..67 the first and 72..75 the last date
//   as IEEE singles of the same date numbers, 139..183 the long name. A long name replaces
//   MASTER's name only where the record agrees with MASTER's: the same file, the same symbol,
//   and a long name that begins with MASTER's name.
// - XMASTER, for the files beyond 255: 150-byte records after a 150-byte header: 1..15 the
//   symbol, 16..61 the name (zero-terminated), 62 the periodicity, 63..64 the interval, 65..66 n,
//   70 the set of fields the data file holds (below), 108..111 the first and 116..119 the last
//   date as YYYYMMDD integers.
// - F<n>.DAT or F<n>.MWD (either, in either case): records of 4 x fields bytes, the first a
//   header whose bytes 2..3 hold the number of the last record (the bars' count plus one);
//   every field an MBF single, in the order date, time (HHMMSS), Open, High, Low, Close, Volume,
//   Open interest, each there when the file holds it. A count of fields (MASTER, EMASTER) holds
//   date, High, Low, Close with 4, Volume from 5, Open from 6, Open interest from 7 and the time
//   with 8; an intraday security's file ("I") holds the time whatever its count, and the other
//   fields of one field fewer. A field the file lacks reads 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/program_files.h"

namespace prices {

inline constexpr int32_t MsflOk = 0;
inline constexpr int32_t MsflLastSecurity = 6;
inline constexpr int32_t MsflEndOfData = -4;
inline constexpr int32_t MsflNotInitialized = -1;
inline constexpr int32_t MsflNoIndex = -2;
inline constexpr int32_t MsflNoSuchSecurity = -3;
inline constexpr int32_t MsflDataUnreadable = -5;
inline constexpr int32_t MsflNoFolder = -6;
inline constexpr uint8_t MsflNoFolderNumber = 255;

// A security as the library describes it. Dates are YYYYMMDD numbers (0 unknown), times
// hours x 100000 + minutes x 1000 + seconds.
struct MsflSecurity {
  int32_t Handle = 0;
  std::string Name;
  std::string Symbol;
  char Periodicity = 'D';  // "D", "W", "M" or "I"
  uint16_t Interval = 0;   // minutes of intraday data, 0 for ticks
  int32_t FirstDate = 0, LastDate = 0, FirstTime = 0, LastTime = 0, StartTime = 0, EndTime = 0,
          CollectionDate = 0;
};

// A price record: date and time as above, the values as stored.
struct MsflPriceRecord {
  int32_t Date = 0;
  int32_t Time = 0;
  float Open = 0, High = 0, Low = 0, Close = 0, Volume = 0, OpenInterest = 0;
};

// The fields a data file holds, as XMASTER's byte 70 gives them.
using MsflFieldSet = uint8_t;
enum MsflField : MsflFieldSet {
  MsflDateField = 1,
  MsflHighField = 2,
  MsflLowField = 4,
  MsflCloseField = 8,
  MsflVolumeField = 16,
  MsflOpenField = 32,
  MsflOpenInterestField = 64,
  MsflTimeField = 128,
};
// The fields of a data file that MASTER or EMASTER gives as a count (4..8); 0 for another count.
MsflFieldSet MsflFieldsOfCount(int Count, char Periodicity);

class MsflLibrary {
 public:
  int32_t Initialize(const std::string& Application, const std::string& User, int32_t Version);
  void Shutdown();

  // Opens a database folder: its securities are those of MASTER (else of EMASTER), then those
  // of XMASTER. Fails (MsflNoIndex) when the folder holds none of the three files.
  int32_t OpenDirectory(const std::string& Folder, uint8_t& FolderNumber);
  int32_t CloseDirectory(uint8_t FolderNumber);
  int32_t GetSecurityCount(uint8_t FolderNumber, int32_t& Count) const;
  int32_t GetFirstSecurityInfo(uint8_t FolderNumber, MsflSecurity& Security) const;
  int32_t GetNextSecurityInfo(int32_t PreviousHandle, MsflSecurity& Security) const;

  // Reads the security's data file whole; the count shown is its records (at most 65535).
  int32_t LockSecurity(int32_t Handle, int32_t Mode);
  int32_t GetDataRecordCount(int32_t Handle, uint16_t& Count) const;
  int32_t SeekBeginData(int32_t Handle);
  int32_t ReadDataRec(int32_t Handle, MsflPriceRecord& Record);
  int32_t UnlockSecurity(int32_t Handle);

  std::string GetErrorMessage(int32_t Code) const;

 private:
  struct Entry {
    MsflSecurity Security;
    int File = 0;  // the n of F<n>
    MsflFieldSet Fields = 0;
  };
  const Entry* Find(int32_t Handle) const;
  // The name of F<File>'s data file in the open folder; empty when there is none.
  std::string DataFileName(int File) const;

  bool initialized_ = false;
  bool open_ = false;
  std::string folder_;
  std::vector<Entry> entries_;
  int32_t locked_ = 0;
  std::vector<MsflPriceRecord> records_;
  size_t next_ = 0;
};

// The data records of a data file's bytes that holds the given fields (none without a date).
std::vector<MsflPriceRecord> ReadMsflDataFile(std::string_view Bytes, MsflFieldSet Fields);

// A date number as "DD/MM/YYYY" (day and month with two digits, the year unpadded); "N/A" for 0
// and for a number that is no date.
std::string MsflDateText(int32_t Date);
// A time as "HH:MM:SSS"; "N/A" for a number that is no time.
std::string MsflTimeText(int32_t Time);
// The periodicity shown in the security list: "Daily", "Weekly", "Monthly", "Intradaily-5min",
// "Intradaily-tick", "N/A" for any other letter.
std::string MsflPeriodicityText(char Periodicity, uint16_t Interval);

// What the open dialog's load takes of a security (the library calls in their order: lock,
// count, seek, reads until one fails, unlock).
struct MsflSecurityLoad {
  uint16_t Count = 0;  // the records the library reports (shown only)
  int32_t Reads = 0;   // the reads made, the one that ended them included
  // The records kept: a volume or open interest of 0 is missing, an Open, High or Low of 0 the
  // Close; a record whose prices or whose date and time repeat the record before is dropped.
  // Daily data (the first three kept at time 0) has no time of day.
  std::vector<foundation::TSData> Kept;
  // The trimmed (10 %) mean of the distances in T between the first 1001 kept records, for the
  // bar-size guess; 0 with fewer than two.
  double Step = 0;
};
MsflSecurityLoad ReadMsflSecurity(MsflLibrary& Library, int32_t Handle);

}  // namespace prices
