#include "models/knowledge_base.h"

#include <cctype>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include <QPainter>

#include "astro/value_array.h"
#include "foundation/axes.h"
#include "events/event_section.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"
#include "platform/window_messages.h"

namespace models {

using foundation::MissingValue;
using foundation::Outcome;

namespace {

std::string AdditionalSection(const std::string& Section, size_t K) {
  return Section + "_ADDIT_" + std::to_string(K);
}

std::string ItemSection(int32_t N) { return "ITEM-" + std::to_string(N); }

bool ReadEvent(const foundation::TSpecIniFile& Ini, const std::string& Section, int ObjModel,
               events::EventRecord& Event) {
  double weight = 1, orbProp = MissingValue, orbShift = MissingValue;
  std::string header;
  return events::ReadEventSection(Event, weight, Ini, Section, header, orbProp, orbShift, ObjModel);
}

void WriteEvent(foundation::TSpecIniFile& Ini, const std::string& Section,
                const events::EventRecord& Event) {
  events::WriteEventSection(Event, Ini, Section, 1, "", MissingValue, MissingValue);
}

// The name with the extension ".KNW"; a name that has it already in another spelling keeps its
// own, so the file a later start reads (the default "Default.knw") is the one written.
std::string WithKnwExtension(const std::string& FileName) {
  const size_t slash = FileName.find_last_of("/\\");
  const size_t dot = FileName.rfind('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasExt) {
    std::string ext = FileName.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".KNW") return FileName;
  }
  return (hasExt ? FileName.substr(0, dot) : FileName) + ".KNW";
}

}  // namespace

TKnowledge TKnowledge::CreateWith(const events::EventRecord& Event, const std::string& Info,
                                  int32_t Status) {
  TKnowledge k;
  if (!Info.empty()) k.Info = Info;
  k.Status = Status;
  k.Events.push_back(Event);
  return k;
}

void TKnowledge::Clear() {
  Events.clear();
  Formula.clear();
  Info.reset();
}

void TKnowledge::SaveToIni(foundation::TSpecIniFile& Ini, const std::string& Section) const {
  Ini.WriteInteger(Section, "Know_T", Know_T);
  if (Info) Ini.WriteString(Section, "Know_Info", *Info);
  Ini.WriteInteger(Section, "Know_Status", Status);
  // An event that did not read is not written, so it reads back as none again (never as a
  // default event).
  if (Know_T == KnowledgeOneEvent) {
    if (const events::EventRecord* e = FirstEvent()) WriteEvent(Ini, Section, *e);
  } else if (Know_T == KnowledgeFormula) {
    // The formula is written even when none of its events read, so it is never lost.
    if (const events::EventRecord* e = FirstEvent()) WriteEvent(Ini, Section, *e);
    Ini.WriteInteger(Section, "Know_L_Count", static_cast<int32_t>(Events.size()));
    Ini.WriteString(Section, "Know_Formula", Formula);
    for (size_t k = 1; k < Events.size(); ++k)
      if (Events[k]) WriteEvent(Ini, AdditionalSection(Section, k), *Events[k]);
  }
}

namespace {

// The number of slots of a formula item whose Know_L_Count is Count: up to the last of its
// sections (the item's own and "<Section>_ADDIT_<k>", k below Count) that the file holds, so a
// damaged count costs nothing. At least the item's own slot.
int32_t FormulaSlots(const foundation::TSpecIniFile& Ini, const std::string& Section,
                     int32_t Count) {
  constexpr int32_t kLookedUpOneByOne = 128;
  int32_t last = 0;
  if (Count <= kLookedUpOneByOne) {
    for (int32_t k = 1; k < Count; ++k)
      if (Ini.SectionExists(AdditionalSection(Section, static_cast<size_t>(k)))) last = k;
    return last + 1;
  }
  for (const int32_t k : Ini.NumberedSections(Section + "_ADDIT_", Count))
    if (k >= 1) last = k;
  return last + 1;
}

}  // namespace

void TKnowledge::LoadFromIni(const foundation::TSpecIniFile& Ini, const std::string& Section,
                             int ObjModel) {
  Clear();
  Know_T = Ini.ReadInteger(Section, "Know_T", KnowledgeUnknown);
  Info = Ini.ReadString(Section, "Know_Info", " ");
  Status = Ini.ReadInteger(Section, "Know_Status", 0);
  if (Know_T != KnowledgeOneEvent && Know_T != KnowledgeFormula) return;
  events::EventRecord e;
  const bool first = ReadEvent(Ini, Section, ObjModel, e);
  if (Know_T == KnowledgeOneEvent) {
    if (first) Events.push_back(e);
    return;
  }
  Formula = Ini.ReadString(Section, "Know_Formula", "");
  const int32_t slotCount = FormulaSlots(Ini, Section, Ini.ReadInteger(Section, "Know_L_Count", 0));
  Events.resize(static_cast<size_t>(slotCount));
  if (first) Events[0] = e;
  for (int32_t k = 1; k < slotCount; ++k) {
    events::EventRecord more;
    if (ReadEvent(Ini, AdditionalSection(Section, static_cast<size_t>(k)), ObjModel, more))
      Events[static_cast<size_t>(k)] = more;
  }
  // The slots end with the last event that read, as a logical model's do.
  while (!Events.empty() && !Events.back()) Events.pop_back();
}

// ---------------------------------------------------------------------------------------------

TKnowledgeDB::TKnowledgeDB()
    : fileName_(foundation::ProgramFolder(foundation::DynFolder) + DefaultKnowledgeFileName) {}

KnowledgeItemSummary TKnowledgeDB::ItemSummary(int32_t Index,
                                               const events::EventTextSettings& Texts) const {
  const TKnowledge& k = Item(Index);
  KnowledgeItemSummary s;
  s.Status = k.Status;
  s.Info = &k.Info;
  auto cut = [](std::string t) { return foundation::CutToChars(t, 100); };
  if (k.Know_T == KnowledgeOneEvent) {
    if (const events::EventRecord* e = k.FirstEvent()) s.Text = cut(events::EventText(*e, Texts));
  } else if (k.Know_T == KnowledgeFormula) {
    s.Text = cut(k.Formula);
    for (const std::optional<events::EventRecord>& e : k.Events)
      if (e) s.Text = cut(s.Text + "@" + events::EventText(*e, Texts));
  }
  return s;
}

void TKnowledgeDB::Add(TKnowledge Item) {
  items_.push_back(std::move(Item));
  modified_ = true;
  platform::BroadcastMessage(foundation::MsgKnowledgeChanged, 0, 0);
}

void TKnowledgeDB::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  items_.erase(items_.begin() + Index);
  modified_ = true;
}

void TKnowledgeDB::Clear() {
  items_.clear();
  modified_ = true;
}

Outcome TKnowledgeDB::SaveToFile(const std::string& FileName) {
  fileName_ = WithKnwExtension(FileName);
  if (Outcome o = foundation::CheckNotReadOnly(fileName_); !o) return o;
  foundation::TSpecIniFile ini(fileName_);
  if (ini.ReadFailed())
    return Outcome::Fail(foundation::IniNotReadable, "Cannot read the file " + fileName_ + ".");
  ini.EraseAllSections();
  ini.WriteInteger("OPTIONS", "COUNT", Count());
  ini.WriteString("OPTIONS", "STOCK", STOCK);
  ini.WriteInteger("OPTIONS", "NObjMod", 0);
  for (int32_t i = 0; i < Count(); ++i) Item(i).SaveToIni(ini, ItemSection(i));
  if (Outcome o = ini.UpdateFile(); !o) return o;
  modified_ = false;
  return {};
}

Outcome TKnowledgeDB::LoadFromFile(const std::string& FileName) {
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed())
    return Outcome::Fail(foundation::IniNotReadable, "Cannot read the file " + FileName + ".");
  const int32_t count = ini.ReadInteger("OPTIONS", "COUNT", 0);
  // Cut at a character, so that no character outside Windows-1251 is left broken in two.
  STOCK = foundation::CutToChars(ini.ReadString("OPTIONS", "STOCK", ""), KnowledgeStockChars);
  const int objMode = ini.ReadInteger("OPTIONS", "NObjMod", 0);
  // COUNT comes from the file: the items are the sections "ITEM-<n>" below it that the file
  // holds, so a damaged count makes no item of a section that is not there.
  for (const int32_t n : ini.NumberedSections("ITEM-", count)) {
    TKnowledge k;
    k.LoadFromIni(ini, ItemSection(n), objMode);
    items_.push_back(std::move(k));
  }
  modified_ = true;
  return {};
}

Outcome TKnowledgeDB::ReloadFrom(const std::string& FileName) {
  Clear();
  Outcome o = LoadFromFile(FileName);
  modified_ = false;
  fileName_ = FileName;
  return o;
}

std::vector<std::string> TKnowledgeDB::FindItemsInRange(TFindDynamic& Model, int32_t First,
                                                        int32_t Last,
                                                        foundation::ProgressPictureDisplay& Progress,
                                                        const events::ScanSettings& Settings) const {
  std::vector<std::string> found;
  First = std::max(First, 1);
  Last = std::min(Last, Model.DynBarCount());
  const bool showProgress = Last - First > 10;
  if (First > Last) return found;
  astro::TDArray work(First, Last);
  for (int32_t i = 0; i < Count(); ++i) {
    const TKnowledge& k = Item(i);
    if (k.Know_T == KnowledgeOneEvent || k.Know_T == KnowledgeFormula) {
      std::vector<const events::EventRecord*> eventSlots;
      for (const std::optional<events::EventRecord>& e : k.Events)
        eventSlots.push_back(e ? &*e : nullptr);
      work.Fill(0);
      // An item whose formula does not evaluate (its range left at 0) is simply not found; the
      // search goes on with the others.
      (void)Model.EvaluateFormulaRange(eventSlots, k.Know_T == KnowledgeOneEvent ? "L1" : k.Formula,
                                       work, false, First, Last, Settings);
      if (work.HasNonZero(First, Last)) found.push_back(std::to_string(i));
    }
    if (showProgress)
      Progress.SetProgress(static_cast<uint8_t>(std::nearbyint(i * 100.0 / Count())));
  }
  if (showProgress) Progress.CloseProgress();
  return found;
}

// ---------------------------------------------------------------------------------------------

std::string KnowledgeStatusMark(int32_t Status) {
  const QString up(QChar(0xF4)), down(QChar(0xF5));
  switch (Status) {
    case StrongDownFactor: return (down + " " + down).toStdString();
    case DownFactor: return down.toStdString();
    case Attention: return "!";
    case UpFactor: return up.toStdString();
    case StrongUpFactor: return (up + " " + up).toStdString();
    default: return {};
  }
}

void DrawKnowledgeStatus(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t Status) {
  const QRect r(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  if (Status == StrongDownFactor || Status == DownFactor) Canvas.setBrush(Qt::blue);
  else if (Status == Attention) Canvas.setBrush(Qt::yellow);
  else if (Status == UpFactor || Status == StrongUpFactor) Canvas.setBrush(Qt::red);
  Canvas.fillRect(r, Canvas.brush());
  QFont font("CorvaFont");
  font.setPixelSize(std::max(1, std::abs(Rect.Bottom - Rect.Top) * 8 / 10));
  Canvas.setFont(font);
  Canvas.setPen(Qt::black);
  const std::string mark = KnowledgeStatusMark(Status);
  if (!mark.empty()) foundation::TextRectCentred(Canvas, Rect, mark);
}

}  // namespace models
