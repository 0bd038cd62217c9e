#include "models/events_model_list.h"

#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "events/event_kinds.h"
#include "events/event_occurrence.h"
#include "events/event_section.h"
#include "foundation/axes.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/scramble.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "platform/path_resolver.h"
#include "platform/program_folder.h"
#include "platform/window_messages.h"

namespace models {

using foundation::MissingValue;
using foundation::Outcome;
using foundation::Result;

namespace {

std::string Upper(std::string_view S) {
  std::string u(S);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool StartsWithNoCase(std::string_view S, std::string_view Prefix) {
  return S.size() >= Prefix.size() && Upper(S.substr(0, Prefix.size())) == Upper(Prefix);
}

// "<rest>" is "Event" followed by one or more digits.
bool IsEventSectionTail(std::string_view Rest) {
  if (!StartsWithNoCase(Rest, "Event") || Rest.size() == 5) return false;
  return std::all_of(Rest.begin() + 5, Rest.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A section of the model under Prefix: its options or one of its events. Without a prefix every
// section belongs to the model.
bool IsModelSection(std::string_view Section, const std::string& Prefix) {
  if (Prefix.empty()) return true;
  if (!StartsWithNoCase(Section, Prefix)) return false;
  std::string_view rest = Section.substr(Prefix.size());
  return Upper(rest) == "OPTIONS" || IsEventSectionTail(rest);
}

// A file of this process alone, removed when the object goes, whatever path the caller takes.
class ScratchFile {
 public:
  ScratchFile() {
    QTemporaryFile f(QDir::tempPath() + "/quarvel-model-XXXXXX.ini");
    f.setAutoRemove(false);
    if (f.open()) path_ = f.fileName().toStdString();
  }
  ~ScratchFile() {
    if (!path_.empty()) {
      std::error_code ec;
      std::filesystem::remove(path_, ec);
    }
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Outcome ScratchFailure() {
  return Outcome::Fail(EventsFileNotWritten, "Cannot create a work file for the events model.");
}

}  // namespace

bool IsProtectedName(const std::string& FileName) {
  std::string_view name(FileName);
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  size_t dot = name.rfind('.');
  return dot != std::string_view::npos && Upper(name.substr(dot + 1)) == "HPP";
}

std::string ObfuscateEventsText(std::string_view Plain) { return foundation::ScrambleText(Plain); }
std::string DeobfuscateEventsText(std::string_view Obfuscated) {
  return foundation::UnscrambleText(Obfuscated);
}

std::string ModelHandOverFile() { return platform::TempFolder() + ModelHandOverFileName; }
std::string ModelHandOverInfoFile() { return platform::TempFolder() + ModelHandOverInfoFileName; }

// ---------------------------------------------------------------------------------------------

TEvList::TEvList() = default;

void TEvList::Clear() {
  items_.clear();
  Header.clear();
  Brad_Headers.clear();
  Brad_Weights.clear();
  Brad_UseWeights.clear();
  Brad_WeightsMin.clear();
  Brad_WeightsMax.clear();
}

void TEvList::AddEvent(const events::EventRecord& Event, const std::optional<std::string>& Comment,
                       const EventItemValues& Values) {
  ModelEventItem item;
  item.Event = Event;
  item.Event.UVL1 = true;
  item.Comment = Comment;
  item.Weight = Values.Weight;
  item.OrbProp = Values.OrbProp;
  item.OrbShift = Values.OrbShift;
  item.KernelWidth = Values.KernelWidth;
  items_.push_back(std::move(item));
}

void TEvList::AddItem(const ModelEventItem& Item) {
  AddEvent(Item.Event, std::nullopt, Item.Values());
}

bool TEvList::Contains(const events::EventRecord& Event) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const ModelEventItem& i) { return events::SameEvent(i.Event, Event); });
}

void TEvList::Delete(int32_t Index) {
  if (Index >= 0 && Index < Count()) items_.erase(items_.begin() + Index);
}

void TEvList::DeleteMany(std::span<const int32_t> Indices) {
  std::vector<bool> drop(items_.size(), false);
  for (int32_t i : Indices)
    if (i >= 0 && i < Count()) drop[static_cast<size_t>(i)] = true;
  size_t k = 0;
  std::erase_if(items_, [&](const ModelEventItem&) { return drop[k++]; });
}

void TEvList::Assign(const TEvList& Source) {
  if (&Source == this) return;
  Clear();
  for (const ModelEventItem& i : Source.items_) AddEvent(i.Event, i.Comment, i.Values());
  Header = Source.Header;
  Name = Source.Name;
  MinRange = Source.MinRange;
  MaxRange = Source.MaxRange;
  UserI1 = Source.UserI1;
  UserI2 = Source.UserI2;
  ProtectedModel = Source.ProtectedModel;
  Brad_CountGroups = Source.Brad_CountGroups;
  Brad_Headers = Source.Brad_Headers;
  Brad_Weights = Source.Brad_Weights;
  Brad_UseWeights = Source.Brad_UseWeights;
  Brad_WeightsMin = Source.Brad_WeightsMin;
  Brad_WeightsMax = Source.Brad_WeightsMax;
}

bool TEvList::Append(const TEvList& Source) {
  std::vector<ModelEventItem> copy = Source.items_;  // Source may be this list
  for (const ModelEventItem& i : copy) AddEvent(i.Event, i.Comment, i.Values());
  ProtectedModel = ProtectedModel || Source.ProtectedModel;
  return ProtectedModel;
}

bool TEvList::EnsureStaticCycleEvent(const foundation::GlyphSettings& Glyphs) {
  for (const ModelEventItem& i : items_)
    if (events::IsConstantEvent(i.Event)) return false;
  events::EventRecord e = events::DefaultEventRecord(events::KindStaticCycle, Glyphs);
  e.StaticCycle.NEV1 = 0;
  AddEvent(e, std::nullopt, {1.0, MissingValue, MissingValue, DefaultKernelWidth});
  return true;
}

void TEvList::SetDefaultOrbs(int Mode, const events::EventOptions& Options, double KernelCoef) {
  for (ModelEventItem& i : items_) {
    if (events::IsSinglePairEvent(i.Event, Options)) {
      if (Mode == 0) {
        i.OrbProp = i.OrbShift = MissingValue;
      } else if (Mode == 1) {
        // A coefficient of 0 would divide by zero: such an event keeps no orb of its own.
        i.OrbProp = i.Event._COF != 0 ? events::EventOrb(i.Event) * 100.0 / i.Event._COF
                                      : MissingValue;
        i.OrbShift = 0;
        i.KernelWidth = KernelCoef;
      }
    } else if (events::UsesGradedPriceChange(i.Event)) {
      if (Mode == 0) {
        i.OrbProp = i.OrbShift = MissingValue;
      } else if (Mode == 1) {
        i.OrbProp = i.OrbShift = i.KernelWidth = 0;
      }
    }
  }
}

std::vector<std::string> TEvList::ClipboardTexts(const EventTextSettings& Settings) const {
  std::vector<std::string> lines;
  lines.reserve(items_.size());
  for (const ModelEventItem& i : items_) {
    std::string s = events::EventText(i.Event, Settings);
    if (i.Weight != MissingValue) s += "  W:" + foundation::FormatFixed(i.Weight);
    lines.push_back(std::move(s));
  }
  return lines;
}

void TEvList::CopyTextToClipboard(const EventTextSettings& Settings) const {
  foundation::CopyStringsToClipboard(ClipboardTexts(Settings));
}

void TEvList::ListTexts(std::vector<std::string>& Lines, const EventTextSettings& Settings) const {
  Lines.clear();
  for (const ModelEventItem& i : items_)
    Lines.push_back(ProtectedModel ? std::string("******") : events::EventText(i.Event, Settings));
}

std::string TEvList::OrbShiftText(const ModelEventItem& Item) {
  std::string s;
  if (Item.OrbProp != MissingValue) s = "ORB " + foundation::FormatFixed(Item.OrbProp);
  if (Item.OrbShift != MissingValue) s += " SHIFT " + foundation::FormatFixed(Item.OrbShift);
  return s;
}

foundation::ObjectSet TEvList::PriceQuantitySet() const {
  foundation::ObjectSet s{};
  for (const ModelEventItem& i : items_) {
    if (i.Event._T != events::KindPriceRegression) continue;
    int32_t q = events::PriceRegressionParam(i.Event);
    if (q >= 0 && q < 208) s.Include(q);
  }
  return s;
}

namespace {

// The entries of a Bradley text, each ended by Separator; a last entry without it counts too.
std::vector<std::string> TextEntries(const std::string& Text, char Separator) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find(Separator, start);
    if (end == std::string::npos) end = Text.size();
    entries.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

// Text with exactly Count entries (missing ones Default, those beyond dropped), then Added. The
// lists end their entries with ";" (or "," where a file writes so); the headers with "@".
void AppendEntry(std::string& Text, int32_t Count, char Separator, const std::string& Default,
                 const std::string& Added) {
  if (Separator != '@' && !Text.empty() && Text.back() == ',') Separator = ',';
  std::vector<std::string> entries = TextEntries(Text, Separator);
  entries.resize(static_cast<size_t>(std::max(Count, 0)), Default);
  entries.push_back(Added);
  Text.clear();
  for (const std::string& e : entries) Text += e + Separator;
}

}  // namespace

int32_t TEvList::OtherGroup() const {
  const std::vector<std::string> headers = TextEntries(Brad_Headers, '@');
  for (int32_t g = 0; g < Brad_CountGroups && g < static_cast<int32_t>(headers.size()); ++g)
    if (headers[static_cast<size_t>(g)] == "OTHER") return g;
  return -1;
}

int32_t TEvList::AddOtherGroup() {
  const int32_t count = std::max(Brad_CountGroups, 0);
  AppendEntry(Brad_Headers, count, '@', "", "OTHER");
  AppendEntry(Brad_Weights, count, ';', "1", "1");
  AppendEntry(Brad_UseWeights, count, ';', "1", "1");
  AppendEntry(Brad_WeightsMin, count, ';', "-10", "-10");
  AppendEntry(Brad_WeightsMax, count, ';', "+10", "+10");
  Brad_CountGroups = count + 1;
  return count;
}

void TEvList::GroupStrayEventsAsOther() {
  int32_t other = -2;  // not looked for yet
  for (ModelEventItem& i : items_) {
    if (i.Event.GrInd >= 0 && i.Event.GrInd < Brad_CountGroups) continue;
    if (other == -2) other = OtherGroup();
    if (other == -1) other = AddOtherGroup();
    i.Event.GrInd = other;
  }
}

// ---------------------------------------------------------------------------------------------
// The events file

namespace {

// Reads the model under Prefix from Ini into List (appending). HeaderDefault replaces an empty
// header. The number of sections minus 1.
int32_t LoadModel(TEvList& List, const foundation::TSpecIniFile& Ini, const std::string& Prefix,
                  uint8_t MaxSections, bool FileProtected, const std::string& HeaderDefault) {
  const std::string options = Prefix + "OPTIONS";
  List.ProtectedModel = Ini.ReadBool(options, "ProtectedModel", List.ProtectedModel) || FileProtected;
  int objMode = Ini.ReadInteger(options, "NObjMod", 0);

  std::vector<std::string> sections;
  Ini.ReadSections(sections);
  size_t examined = sections.size();
  if (MaxSections != 0 && MaxSections < examined) examined = MaxSections;
  const bool progress = examined > 500;
  const std::string upperOptions = Upper(options);
  for (size_t k = 0; k < examined; ++k) {
    const std::string& name = sections[k];
    if (Upper(name) != upperOptions && IsModelSection(name, Prefix)) {
      events::EventRecord e;
      double weight = 1, orbProp = MissingValue, orbShift = MissingValue;
      std::string header;
      if (events::ReadEventSection(e, weight, Ini, name, header, orbProp, orbShift, objMode)) {
        if (weight == MissingValue) weight = 1.0;
        List.AddEvent(e, header, {weight, orbProp, orbShift, DefaultKernelWidth});
      }
    }
    if (progress)
      foundation::ProgressPicture().SetProgress(static_cast<uint8_t>(
          std::nearbyint(static_cast<double>(k) * 100.0 / static_cast<double>(sections.size() - 1))));
  }
  if (progress) foundation::ProgressPicture().CloseProgress();

  List.Header = Ini.ReadString(options, "HEADER", "");
  if (List.Header.empty()) List.Header = HeaderDefault;
  List.Style = Ini.ReadInteger(options, "STYLE", 0);
  List.CycType = Ini.ReadInteger(options, "CycType", 1);
  double x;
  List.MinRange = Ini.ReadReal(options, "MinRange", x, 0);
  List.MaxRange = Ini.ReadReal(options, "MaxRange", x, 1);
  List.UserI1 = Ini.ReadInteger(options, "UserI1", List.UserI1);
  List.UserI2 = Ini.ReadInteger(options, "UserI2", List.UserI2);
  List.Brad_CountGroups = Ini.ReadInteger(options, "Brad_CountGroups", 0);
  // Cut at a character, so that no character outside Windows-1251 is left broken in two.
  auto text = [&](const char* key) {
    return foundation::CutToChars(Ini.ReadString(options, key, ""), BradleyTextChars);
  };
  List.Brad_Headers = text("Brad_Headers");
  List.Brad_Weights = text("Brad_Weights");
  List.Brad_UseWeights = text("Brad_UseWeights");
  List.Brad_WeightsMin = text("Brad_WeightsMin");
  List.Brad_WeightsMax = text("Brad_WeightsMax");
  // A model with Bradley groups puts every event in one of them; one without groups is left as
  // it stands.
  if (List.Brad_CountGroups > 0) {
    List.GroupStrayEventsAsOther();
    // The texts stay as a file keeps them, so the model reads back the same once saved.
    for (std::string* t : {&List.Brad_Headers, &List.Brad_Weights, &List.Brad_UseWeights,
                           &List.Brad_WeightsMin, &List.Brad_WeightsMax})
      *t = foundation::CutToChars(*t, BradleyTextChars);
  }
  return static_cast<int32_t>(sections.size()) - 1;
}

// Replaces the model under Prefix in Ini.
Outcome StoreModel(const TEvList& List, foundation::TSpecIniFile& Ini, const std::string& Prefix) {
  if (Prefix.empty()) {
    Ini.EraseAllSections();
  } else {
    std::vector<std::string> sections;
    Ini.ReadSections(sections);
    for (const std::string& s : sections)
      if (IsModelSection(s, Prefix)) Ini.EraseSection(s);
  }
  const std::string options = Prefix + "OPTIONS";
  Ini.WriteString(options, "HEADER", List.Header);
  Ini.WriteInteger(options, "NObjMod", 0);
  Ini.WriteBool(options, "ProtectedModel", List.ProtectedModel);
  Ini.WriteInteger(options, "STYLE", List.Style);
  Ini.WriteInteger(options, "CycType", List.CycType);
  Ini.WriteInteger(options, "COUNT", List.Count());
  Ini.WriteReal(options, "MinRange", List.MinRange);
  Ini.WriteReal(options, "MaxRange", List.MaxRange);
  Ini.WriteInteger(options, "UserI1", List.UserI1);
  Ini.WriteInteger(options, "UserI2", List.UserI2);
  Ini.WriteInteger(options, "Brad_CountGroups", List.Brad_CountGroups);
  Ini.WriteString(options, "Brad_Headers", List.Brad_Headers);
  Ini.WriteString(options, "Brad_Weights", List.Brad_Weights);
  Ini.WriteString(options, "Brad_UseWeights", List.Brad_UseWeights);
  Ini.WriteString(options, "Brad_WeightsMin", List.Brad_WeightsMin);
  Ini.WriteString(options, "Brad_WeightsMax", List.Brad_WeightsMax);
  for (int32_t n = 0; n < List.Count(); ++n) {
    const ModelEventItem& i = List.Items()[static_cast<size_t>(n)];
    events::WriteEventSection(i.Event, Ini, Prefix + "Event" + std::to_string(n), i.Weight,
                              i.Comment.value_or(""), i.OrbProp, i.OrbShift);
  }
  // A refused name (a prefix that cannot be stored) is for the caller to report.
  return Ini.Refusal();
}

// The plain text of a protected file (a missing file has none) into this process's work file.
Outcome PlainCopy(const std::string& FileName, const ScratchFile& Plain) {
  std::string bytes;
  if (!foundation::ReadWholeFile(FileName, bytes) &&
      std::filesystem::exists(platform::ResolvePath(FileName)))
    return Outcome::Fail(EventsFileNotReadable, "Cannot read the file " + FileName + ".");
  if (!Plain.ok() || !foundation::WriteFileReplacing(Plain.path(), DeobfuscateEventsText(bytes)))
    return ScratchFailure();
  return {};
}

std::string FileNameWithoutFolder(const std::string& FileName) {
  size_t slash = FileName.find_last_of("/\\");
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

}  // namespace

Result<int32_t> TEvList::LoadFromFile(const std::string& FileName, const std::string& Prefix,
                                      uint8_t MaxSections) {
  this->FileName = FileName;
  const std::string headerDefault = FileNameWithoutFolder(FileName);
  if (!IsProtectedName(FileName)) {
    foundation::TSpecIniFile ini(FileName);
    if (ini.ReadFailed())
      return Outcome::Fail(EventsFileNotReadable, "Cannot read the file " + FileName + ".");
    return LoadModel(*this, ini, Prefix, MaxSections, false, headerDefault);
  }
  ScratchFile plain;
  if (Outcome o = PlainCopy(FileName, plain); !o) return o;
  foundation::TSpecIniFile ini(plain.path());
  return LoadModel(*this, ini, Prefix, MaxSections, true, headerDefault);
}

Outcome TEvList::SaveToFile(const std::string& FileName, const std::string& Prefix) const {
  if (Outcome o = foundation::CheckNotReadOnly(FileName); !o) return o;
  if (!IsProtectedName(FileName)) {
    foundation::TSpecIniFile ini(FileName);
    if (ini.ReadFailed())
      return Outcome::Fail(EventsFileNotReadable, "Cannot read the file " + FileName + ".");
    if (Outcome o = StoreModel(*this, ini, Prefix); !o) return o;
    return ini.UpdateFile();
  }
  // The other models of a protected file are read back first, so none is lost; the plain text
  // exists only in this process's own work file, removed on every path.
  ScratchFile plain;
  if (Outcome o = PlainCopy(FileName, plain); !o) return o;
  {
    foundation::TSpecIniFile ini(plain.path());
    if (Outcome o = StoreModel(*this, ini, Prefix); !o) return o;
    if (Outcome o = ini.UpdateFile(); !o) return o;
  }
  std::string text;
  if (!foundation::ReadWholeFile(plain.path(), text)) return ScratchFailure();
  return foundation::WriteFileReplacing(FileName, ObfuscateEventsText(text));
}

Result<int32_t> TEvList::LoadFromStrings(const std::vector<std::string>& Lines,
                                         const std::string& Prefix) {
  std::string text;
  for (const std::string& l : Lines) text += l + "\r\n";
  ScratchFile work;
  if (!work.ok() || !foundation::WriteFileReplacing(work.path(), text)) return ScratchFailure();
  Clear();
  foundation::TSpecIniFile ini(work.path());
  LoadModel(*this, ini, Prefix, 0, false, "");
  return Count();
}

Result<std::vector<std::string>> TEvList::SaveToStrings(const std::string& Prefix) const {
  ScratchFile work;
  if (!work.ok()) return ScratchFailure();
  foundation::TSpecIniFile ini(work.path());
  if (Outcome o = StoreModel(*this, ini, Prefix); !o) return o;
  std::vector<std::string> lines;
  ini.GetStrings(lines);
  return lines;
}

namespace {

// The text form ends each line with the character 1, which values may hold too (a user wave's
// fields end with it): inside a line it is written as kTextEscape '1', and kTextEscape itself as
// kTextEscape '3'. Any other byte after kTextEscape is taken as it stands.
constexpr char kTextLineEnd = '\x01';
constexpr char kTextEscape = '\x03';

}  // namespace

Result<int32_t> TEvList::LoadFromText(const std::string& Text, const std::string& Prefix) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == kTextLineEnd) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
    } else if (c == kTextEscape && i + 1 < Text.size() && (Text[i + 1] == '1' || Text[i + 1] == '3')) {
      line += Text[++i] == '1' ? kTextLineEnd : kTextEscape;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return LoadFromStrings(lines, Prefix);
}

Result<std::string> TEvList::SaveToText(const std::string& Prefix) const {
  Result<std::vector<std::string>> lines = SaveToStrings(Prefix);
  if (!lines) return lines.outcome();
  std::string text;
  for (const std::string& l : *lines) {
    for (const char c : l) {
      if (c == kTextLineEnd) text += {kTextEscape, '1'};
      else if (c == kTextEscape) text += {kTextEscape, '3'};
      else text += c;
    }
    text += kTextLineEnd;
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// The model clipboard

void TEvList::CopyToClipboard(TEvList& Clipboard) const {
  if (&Clipboard != this) {
    Clipboard.Clear();
    Clipboard.Assign(*this);
  }
  platform::BroadcastMessage(foundation::MsgModelClipboardChanged, 1, 0);
}

void TEvList::PasteFromClipboard(const TEvList& Clipboard) {
  if (&Clipboard == this) return;
  Clear();
  Assign(Clipboard);
}

void ClearModelClipboard(TEvList& Clipboard) {
  Clipboard.Clear();
  platform::BroadcastMessage(foundation::MsgModelClipboardChanged, 0, 0);
}

}  // namespace models
