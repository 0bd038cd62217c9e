#include "prices/metastock_library.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/binary_io.h"
#include "foundation/double_list.h"
#include "foundation/missing_value.h"
#include "platform/codepage.h"
#include "platform/path_resolver.h"
#include "prices/mbf_reals.h"

namespace prices {

namespace {

constexpr size_t kMasterBytes = 53, kEmasterBytes = 192, kXmasterBytes = 150;

std::optional<std::string> FileBytes(const std::string& Folder, const std::string& Name) {
  const std::string path = platform::ResolvePath(Folder + Name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const uint8_t* At(const std::string& Bytes, size_t Offset) {
  return reinterpret_cast<const uint8_t*>(Bytes.data()) + Offset;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
int32_t I32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                              uint32_t{p[3]} << 24);
}
float F32(const uint8_t* p) {
  float f;
  std::memcpy(&f, p, sizeof f);
  return f;
}

// A text field: up to its first zero byte, trailing blanks dropped.
std::string Field(const std::string& Record, size_t Offset, size_t Length) {
  std::string_view v(Record.data() + Offset, Length);
  v = v.substr(0, v.find('\0'));
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return platform::Cp1251ToUtf8(v);
}

// A date number (year - 1900) x 10000 + month x 100 + day as YYYYMMDD; 0 when it is none.
int32_t FullDate(double Number) {
  if (!(Number > 0 && Number < 2e6)) return 0;
  return static_cast<int32_t>(std::nearbyint(Number)) + 19000000;
}

int32_t StoredTime(double Hhmmss) {
  if (!(Hhmmss >= 0 && Hhmmss < 240000)) return 0;
  const auto t = static_cast<int32_t>(std::nearbyint(Hhmmss));
  return t / 10000 * 100000 + t / 100 % 100 * 1000 + t % 100;
}

char Periodicity(char c) { return c == 0 ? 'D' : c; }

}  // namespace

MsflFieldSet MsflFieldsOfCount(int Count, char Periodicity) {
  // An intraday file holds the time first whatever its count; the others follow as in a file
  // of one field fewer.
  if (Periodicity == 'I' && Count >= 5 && Count <= 7)
    return static_cast<MsflFieldSet>(MsflTimeField | MsflFieldsOfCount(Count - 1, 'D'));
  if (Count < 4 || Count > 8) return 0;
  // Date, High, Low, Close, then Volume, Open, Open interest and the time as the count grows.
  return static_cast<MsflFieldSet>(0xFFu >> (8 - Count));
}

std::vector<MsflPriceRecord> ReadMsflDataFile(std::string_view Bytes, MsflFieldSet Fields) {
  std::vector<MsflPriceRecord> records;
  if (!(Fields & MsflDateField)) return records;
  const size_t length = 4 * static_cast<size_t>(std::popcount(Fields));
  const size_t count = Bytes.size() / length;
  if (count < 2) return records;
  records.reserve(count - 1);
  const auto* data = reinterpret_cast<const uint8_t*>(Bytes.data());
  for (size_t k = 1; k < count; ++k) {
    const uint8_t* r = data + k * length;
    int f = 0;
    // The next field when the file holds it, else 0.
    const auto next = [&](MsflField field) {
      return Fields & field ? MbfSingle(r + 4 * f++) : 0.0;
    };
    MsflPriceRecord p;
    p.Date = FullDate(next(MsflDateField));
    p.Time = Fields & MsflTimeField ? StoredTime(next(MsflTimeField)) : 0;
    p.Open = static_cast<float>(next(MsflOpenField));
    p.High = static_cast<float>(next(MsflHighField));
    p.Low = static_cast<float>(next(MsflLowField));
    p.Close = static_cast<float>(next(MsflCloseField));
    p.Volume = static_cast<float>(next(MsflVolumeField));
    p.OpenInterest = static_cast<float>(next(MsflOpenInterestField));
    records.push_back(p);
  }
  return records;
}

int32_t MsflLibrary::Initialize(const std::string&, const std::string&, int32_t) {
  initialized_ = true;
  return MsflOk;
}

void MsflLibrary::Shutdown() {
  CloseDirectory(1);
  initialized_ = false;
}

int32_t MsflLibrary::OpenDirectory(const std::string& Folder, uint8_t& FolderNumber) {
  FolderNumber = MsflNoFolderNumber;
  if (!initialized_) return MsflNotInitialized;
  CloseDirectory(1);
  folder_ = Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/";
  const std::optional<std::string> master = FileBytes(folder_, "MASTER");
  const std::optional<std::string> emaster = FileBytes(folder_, "EMASTER");
  const std::optional<std::string> xmaster = FileBytes(folder_, "XMASTER");
  if (!master && !emaster && !xmaster) return MsflNoIndex;
  const auto add = [this](MsflSecurity s, int File, MsflFieldSet Fields) {
    s.Handle = static_cast<int32_t>(entries_.size()) + 1;
    entries_.push_back({std::move(s), File, Fields});
  };

  struct Extended {
    int File;
    MsflSecurity Security;
    int Fields;
    std::string LongName;
  };
  std::vector<Extended> extended;
  if (emaster) {
    for (size_t at = kEmasterBytes; at + kEmasterBytes <= emaster->size(); at += kEmasterBytes) {
      const std::string r = emaster->substr(at, kEmasterBytes);
      Extended e{*At(r, 2), {}, *At(r, 6), Field(r, 139, 45)};
      e.Security.Symbol = Field(r, 11, 14);
      e.Security.Name = Field(r, 32, 16);
      e.Security.Periodicity = Periodicity(r[60]);
      e.Security.FirstDate = FullDate(F32(At(r, 64)));
      e.Security.LastDate = FullDate(F32(At(r, 72)));
      if (e.File > 0) extended.push_back(std::move(e));
    }
  }
  // MASTER lists F1..F255; EMASTER only lends the long name of a record that agrees with it,
  // so a stale or cut-short EMASTER neither hides nor adds a security.
  if (master) {
    for (size_t at = kMasterBytes; at + kMasterBytes <= master->size(); at += kMasterBytes) {
      const std::string r = master->substr(at, kMasterBytes);
      MsflSecurity s;
      const int n = *At(r, 0);
      s.Name = Field(r, 7, 16);
      s.FirstDate = FullDate(MbfSingle(At(r, 25)));
      s.LastDate = FullDate(MbfSingle(At(r, 29)));
      s.Periodicity = Periodicity(r[33]);
      s.Interval = U16(At(r, 34));
      s.Symbol = Field(r, 36, 14);
      if (n == 0) continue;
      for (const Extended& e : extended)
        if (e.File == n && e.Security.Symbol == s.Symbol && !e.LongName.empty() &&
            e.LongName.starts_with(s.Name))
          s.Name = e.LongName;
      add(s, n, MsflFieldsOfCount(*At(r, 4), s.Periodicity));
    }
  }
  // Without MASTER records EMASTER stands in, for the securities whose data file is there.
  if (entries_.empty()) {
    for (Extended& e : extended) {
      if (DataFileName(e.File).empty()) continue;
      if (!e.LongName.empty()) e.Security.Name = e.LongName;
      add(e.Security, e.File, MsflFieldsOfCount(e.Fields, e.Security.Periodicity));
    }
  }
  if (xmaster) {
    for (size_t at = kXmasterBytes; at + kXmasterBytes <= xmaster->size(); at += kXmasterBytes) {
      const std::string r = xmaster->substr(at, kXmasterBytes);
      MsflSecurity s;
      const int n = U16(At(r, 65));
      s.Symbol = Field(r, 1, 15);
      s.Name = Field(r, 16, 46);
      s.Periodicity = Periodicity(r[62]);
      s.Interval = U16(At(r, 63));
      s.FirstDate = I32(At(r, 108));
      s.LastDate = I32(At(r, 116));
      // Files without the field set are the common seven-field layout.
      const MsflFieldSet fields = *At(r, 70) != 0 ? *At(r, 70) : MsflFieldsOfCount(7, s.Periodicity);
      if (n > 0) add(s, n, fields);
    }
  }
  open_ = true;
  FolderNumber = 1;
  return MsflOk;
}

std::string MsflLibrary::DataFileName(int File) const {
  // F1..F255 are ".DAT" files and the later ones ".MWD", but either name serves either.
  const std::string stem = "F" + std::to_string(File);
  const char* first = File <= 255 ? ".DAT" : ".MWD";
  const char* second = File <= 255 ? ".MWD" : ".DAT";
  for (const char* ext : {first, second}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(platform::ResolvePath(folder_ + stem + ext), ec))
      return stem + ext;
  }
  return {};
}

int32_t MsflLibrary::CloseDirectory(uint8_t) {
  open_ = false;
  entries_.clear();
  records_.clear();
  locked_ = 0;
  next_ = 0;
  return MsflOk;
}

int32_t MsflLibrary::GetSecurityCount(uint8_t FolderNumber, int32_t& Count) const {
  Count = 0;
  if (!open_ || FolderNumber != 1) return MsflNoFolder;
  Count = static_cast<int32_t>(entries_.size());
  return MsflOk;
}

const MsflLibrary::Entry* MsflLibrary::Find(int32_t Handle) const {
  if (!open_ || Handle < 1 || static_cast<size_t>(Handle) > entries_.size()) return nullptr;
  return &entries_[static_cast<size_t>(Handle) - 1];
}

int32_t MsflLibrary::GetFirstSecurityInfo(uint8_t FolderNumber, MsflSecurity& Security) const {
  if (!open_ || FolderNumber != 1) return MsflNoFolder;
  if (entries_.empty()) return MsflNoSuchSecurity;
  Security = entries_.front().Security;
  return entries_.size() == 1 ? MsflLastSecurity : MsflOk;
}

int32_t MsflLibrary::GetNextSecurityInfo(int32_t PreviousHandle, MsflSecurity& Security) const {
  const Entry* previous = Find(PreviousHandle);
  if (!previous || static_cast<size_t>(PreviousHandle) >= entries_.size())
    return MsflNoSuchSecurity;
  Security = entries_[static_cast<size_t>(PreviousHandle)].Security;
  return static_cast<size_t>(PreviousHandle) + 1 == entries_.size() ? MsflLastSecurity : MsflOk;
}

int32_t MsflLibrary::LockSecurity(int32_t Handle, int32_t) {
  const Entry* e = Find(Handle);
  if (!e) return MsflNoSuchSecurity;
  const std::string name = DataFileName(e->File);
  const std::optional<std::string> bytes =
      name.empty() ? std::nullopt : FileBytes(folder_, name);
  if (!bytes) return MsflDataUnreadable;
  records_ = ReadMsflDataFile(*bytes, e->Fields);
  locked_ = Handle;
  next_ = 0;
  return MsflOk;
}

int32_t MsflLibrary::GetDataRecordCount(int32_t Handle, uint16_t& Count) const {
  Count = 0;
  if (Handle != locked_ || locked_ == 0) return MsflNoSuchSecurity;
  Count = static_cast<uint16_t>(std::min<size_t>(records_.size(), 65535));
  return MsflOk;
}

int32_t MsflLibrary::SeekBeginData(int32_t Handle) {
  if (Handle != locked_ || locked_ == 0) return MsflNoSuchSecurity;
  next_ = 0;
  return MsflOk;
}

int32_t MsflLibrary::ReadDataRec(int32_t Handle, MsflPriceRecord& Record) {
  if (Handle != locked_ || locked_ == 0) return MsflNoSuchSecurity;
  if (next_ >= records_.size()) return MsflEndOfData;
  Record = records_[next_++];
  return MsflOk;
}

int32_t MsflLibrary::UnlockSecurity(int32_t Handle) {
  if (Handle != locked_ || locked_ == 0) return MsflNoSuchSecurity;
  locked_ = 0;
  records_.clear();
  records_.shrink_to_fit();
  return MsflOk;
}

std::string MsflLibrary::GetErrorMessage(int32_t Code) const {
  switch (Code) {
    case MsflOk: return {};
    case MsflLastSecurity: return "The last security of the folder";
    case MsflEndOfData: return "No more price records";
    case MsflNotInitialized: return "The MetaStock reader is not initialised";
    case MsflNoIndex: return "The folder holds no MASTER, EMASTER or XMASTER file";
    case MsflNoSuchSecurity: return "No such security";
    case MsflDataUnreadable: return "The security's data file cannot be read";
    case MsflNoFolder: return "No MetaStock folder is open";
    default: return "Unknown MetaStock error";
  }
}

std::string MsflDateText(int32_t Date) {
  const int32_t year = Date / 10000, month = Date % 10000 / 100, day = Date % 100;
  if (Date <= 0 || month < 1 || month > 12 || day < 1 || day > 31) return "N/A";
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%d", day, month, year);
  return text;
}

std::string MsflTimeText(int32_t Time) {
  const int32_t hours = Time / 100000, minutes = Time % 100000 / 1000, seconds = Time % 1000;
  if (Time < 0 || hours > 23 || minutes > 59 || seconds > 59) return "N/A";
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%03d", hours, minutes, seconds);
  return text;
}

std::string MsflPeriodicityText(char Periodicity, uint16_t Interval) {
  switch (Periodicity) {
    case 'D': return "Daily";
    case 'W': return "Weekly";
    case 'M': return "Monthly";
    case 'I':
      return Interval == 0 ? "Intradaily-tick" : "Intradaily-" + std::to_string(Interval) + "min";
    default: return "N/A";
  }
}

MsflSecurityLoad ReadMsflSecurity(MsflLibrary& Library, int32_t Handle) {
  MsflSecurityLoad load;
  Library.LockSecurity(Handle, 128);
  Library.GetDataRecordCount(Handle, load.Count);
  if (load.Count > 0) {
    Library.SeekBeginData(Handle);
    std::optional<foundation::TSData> previous;
    MsflPriceRecord record;
    for (;;) {
      ++load.Reads;
      if (Library.ReadDataRec(Handle, record) != MsflOk) break;
      foundation::TSData bar;
      bar.Year = static_cast<int16_t>(record.Date / 10000);
      bar.Month = static_cast<int16_t>(record.Date % 10000 / 100);
      bar.Day = static_cast<int16_t>(record.Date % 100);
      bar.Time = record.Time / 100000 + (record.Time % 100000 / 1000) / 60.0 +
                 (record.Time % 1000) / 3600.0;
      const double close = record.Close;
      const auto price = [close](float v) { return foundation::DoubleToReal48(v == 0 ? close : v); };
      const auto amount = [](float v) {
        return foundation::DoubleToReal48(v == 0 ? foundation::MissingValue : double(v));
      };
      bar.Open = price(record.Open);
      bar.High = price(record.High);
      bar.Low = price(record.Low);
      bar.Close = foundation::DoubleToReal48(close);
      bar.Volume = amount(record.Volume);
      bar.OpenInterest = amount(record.OpenInterest);
      const bool repeated =
          previous &&
          ((bar.Open == previous->Open && bar.High == previous->High && bar.Low == previous->Low &&
            bar.Close == previous->Close) ||
           (bar.Year == previous->Year && bar.Month == previous->Month &&
            bar.Day == previous->Day && bar.Time == previous->Time));
      if (!repeated) load.Kept.push_back(bar);
      previous = bar;
    }
  }
  Library.UnlockSecurity(Handle);
  std::vector<foundation::TSData>& kept = load.Kept;
  if (kept.size() >= 3 && kept[0].Time == 0 && kept[1].Time == 0 && kept[2].Time == 0)
    for (foundation::TSData& bar : kept) bar.Time = foundation::MissingValue;
  if (kept.size() >= 2) {
    foundation::TCorvaDoubleList steps;
    const size_t last = std::min<size_t>(kept.size() - 1, 1000);
    for (size_t i = 1; i <= last; ++i) steps.Add(std::fabs(kept[i].GetT() - kept[i - 1].GetT()));
    load.Step = steps.TrimmedAbsMean(10);
  }
  return load;
}

}  // namespace prices
