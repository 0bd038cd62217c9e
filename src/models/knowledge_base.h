#pragma once
// The knowledge base: events the user judged important for the analysed security, each with a
// verdict on its influence (strong down .. strong up) and a note, stored in a knowledge file
// (".KNW", by default DYN/Default.knw), and the search for the items that occur in a range of
// grid bars.
//
// The knowledge file, an ini file: "OPTIONS" with COUNT, STOCK and NObjMod (written 0), then
// per item "ITEM-<i>" with "Know_T" (0 one event, 1 a formula over events), "Know_Info" (only
// when there is a note), "Know_Status", the item's first event in the event-section form, and
// for kind 1 "Know_L_Count" and "Know_Formula"; event k + 1 of a kind-1 item is in
// "ITEM-<i>_ADDIT_<k>".

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/outcome.h"
#include "foundation/progress.h"
#include "foundation/screen_mapping.h"
#include "foundation/spec_ini_file.h"

class QPainter;

namespace models {

class TFindDynamic;

enum KnowledgeStatus : int32_t {
  StrongDownFactor = -2,
  DownFactor = -1,
  Attention = 0,
  UpFactor = 1,
  StrongUpFactor = 2,
};

enum KnowledgeKind : int32_t { KnowledgeUnknown = -1, KnowledgeOneEvent = 0, KnowledgeFormula = 1 };

struct TKnowledge {
  int32_t Status = Attention;
  std::optional<std::string> Info;
  int32_t Know_T = KnowledgeOneEvent;
  std::string Formula;  // kind 1: over L1 .. Ln, the events in order
  // Kind 0: its one event (none when it did not read). Kind 1: slot k is L(k + 1); a slot whose
  // event did not read stays empty, so the others keep the L-numbers the formula names them by
  // (as a logical model file's do).
  std::vector<std::optional<events::EventRecord>> Events;

  // The item's first event (kind 0: its event); nullptr when it has none.
  const events::EventRecord* FirstEvent() const {
    return !Events.empty() && Events.front() ? &*Events.front() : nullptr;
  }
  events::EventRecord* FirstEvent() {
    return !Events.empty() && Events.front() ? &*Events.front() : nullptr;
  }

  // A kind-0 item with the note (none when empty), status and event.
  static TKnowledge CreateWith(const events::EventRecord& Event, const std::string& Info,
                               int32_t Status);
  void Clear();
  void SaveToIni(foundation::TSpecIniFile& Ini, const std::string& Section) const;
  // Clears first. An item of an unknown kind is read without events; a formula item reads the
  // slots its Know_L_Count names, up to the last of its events that reads (its sections beyond
  // the file's are not looked for).
  void LoadFromIni(const foundation::TSpecIniFile& Ini, const std::string& Section, int ObjModel);
};

// What windows show of an item.
struct KnowledgeItemSummary {
  std::string Text;  // at most 100 characters
  int32_t Status = 0;
  const std::optional<std::string>* Info = nullptr;
};

inline constexpr const char* DefaultKnowledgeFileName = "Default.knw";
inline constexpr int KnowledgeStockChars = 100;

class TKnowledgeDB {
 public:
  // Empty, not modified, the file DYN/Default.knw of the program folder.
  TKnowledgeDB();

  std::string STOCK;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TKnowledge& Item(int32_t Index) { return items_.at(static_cast<size_t>(Index)); }
  const TKnowledge& Item(int32_t Index) const { return items_.at(static_cast<size_t>(Index)); }
  KnowledgeItemSummary ItemSummary(int32_t Index, const events::EventTextSettings& Texts) const;
  bool Modified() const { return modified_; }
  void SetModified(bool M) { modified_ = M; }
  const std::string& FileName() const { return fileName_; }
  // Names the file the base is next saved to; writes nothing.
  void SetFileName(std::string Name) { fileName_ = std::move(Name); }

  // Appends, sets modified and broadcasts MsgKnowledgeChanged.
  void Add(TKnowledge Item);
  // An index outside the base is ignored.
  void Delete(int32_t Index);
  void Clear();

  // Saves under FileName with the extension ".KNW", which becomes the base's file name (also
  // when the file is read-only and nothing is written).
  foundation::Outcome SaveToFile(const std::string& FileName);
  foundation::Outcome SaveToOwnFile() { return SaveToFile(fileName_); }
  // Appends the file's items "ITEM-<n>", n below its COUNT, that it holds (a missing file has
  // none; a COUNT beyond them makes no item); sets modified.
  foundation::Outcome LoadFromFile(const std::string& FileName);
  // The base := the file; not modified; its file name := FileName.
  foundation::Outcome ReloadFrom(const std::string& FileName);
  foundation::Outcome ReloadOwnFile() { return ReloadFrom(fileName_); }

  // The indices (in decimal) of the items that hold at some bar of First..Last (held within
  // 1..N of the model's grid). Ranges longer than 10 bars show Progress.
  std::vector<std::string> FindItemsInRange(TFindDynamic& Model, int32_t First, int32_t Last,
                                            foundation::ProgressPictureDisplay& Progress,
                                            const events::ScanSettings& Settings) const;

 private:
  std::vector<TKnowledge> items_;
  bool modified_ = false;
  std::string fileName_;
};

// The mark of a status in the symbol font (as UTF-8 of the glyph code points): -2 two "down"
// arrows, -1 one, 0 "!", 1 one "up" arrow, 2 two; "" for any other value.
std::string KnowledgeStatusMark(int32_t Status);
// Rect filled blue (down), yellow (attention) or red (up) with the mark centred in "CorvaFont" at
// 8/10 of its height; another value leaves the brush and draws no mark.
void DrawKnowledgeStatus(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t Status);

}  // namespace models
