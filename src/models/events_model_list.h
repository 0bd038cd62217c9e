#pragma once
// The events model list (TEvList): the form in which windows exchange an events model. An
// ordered list of events, each with a comment, a weight and its own orb settings, the model's
// options and the settings of its Bradley groups. It is stored as an events file: an ini file
// with the section "<prefix>OPTIONS" and one section "<prefix>Event<n>" per event; one file may
// hold several models under different prefixes. Files with the extension HPP hold the same text
// passed through a byte obfuscation of the program's own: it only keeps the text from being read
// at a glance and is no protection against a determined reader.
//
// The program holds one TEvList as the model clipboard (owned by the program block); windows
// copy to it and paste from it, and every change is broadcast (MsgModelClipboardChanged).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/event_kinds.h"
#include "events/event_record.h"
#include "events/event_text.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"

namespace models {

// The kernel width an item gets when it is read from a file or made without one.
inline constexpr double DefaultKernelWidth = 2.7;
// The most characters a Bradley text holds (as a file keeps it).
inline constexpr int BradleyTextChars = 255;

// The four numbers an event counts with in the model; MissingValue = not set.
struct EventItemValues {
  double Weight = foundation::MissingValue;
  double OrbProp = foundation::MissingValue;   // the event's own orb
  double OrbShift = foundation::MissingValue;  // the centre of the orb kernel
  double KernelWidth = DefaultKernelWidth;     // the K of the orb kernel (never stored)
};

struct ModelEventItem {
  events::EventRecord Event;  // its GrInd is the event's Bradley group
  std::optional<std::string> Comment;
  double Weight = foundation::MissingValue;
  double OrbProp = foundation::MissingValue;
  double OrbShift = foundation::MissingValue;
  double KernelWidth = DefaultKernelWidth;
  int32_t Counter = 100;
  int32_t Spare = 0;

  EventItemValues Values() const { return {Weight, OrbProp, OrbShift, KernelWidth}; }
  bool HasOwnOrb() const {
    return OrbProp != foundation::MissingValue && OrbShift != foundation::MissingValue;
  }
};

// Failure codes of the file routines.
enum EventsFileFailure : int {
  EventsFileReadOnly = 5,     // foundation::ReadOnlyFileCode: nothing written
  EventsFileNotWritten = 20,  // the file (or its work copy) could not be written
  EventsFileNotReadable = 21, // the file exists but could not be read
};

// Whether FileName names a protected events file: its last extension is "HPP" (any case).
bool IsProtectedName(const std::string& FileName);

// The byte obfuscation of protected events files (the program's one scrambling of protected
// text, over the whole file); each undoes the other, same length.
std::string ObfuscateEventsText(std::string_view Plain);
std::string DeobfuscateEventsText(std::string_view Obfuscated);

// The hand-over files through which the main window passes the model clipboard to a new
// Bradley barometer: "HypClip.$$$" and "HypClipInfo.$$$" in the program folder's Temp/.
inline constexpr const char* ModelHandOverFileName = "HypClip.$$$";
inline constexpr const char* ModelHandOverInfoFileName = "HypClipInfo.$$$";
std::string ModelHandOverFile();
std::string ModelHandOverInfoFile();

// What the event texts of a model read (EventText with "MAXORB").
using events::EventTextSettings;

class TEvList {
 public:
  // Empty; CycType 1; the default Bradley settings: one group "All Events", weight 1, used,
  // limits -10..10.
  TEvList();

  bool ProtectedModel = false;
  std::string Header;
  std::string Name;
  std::string FileName;
  int32_t Style = 0;
  int32_t CycType = 1;
  double MinRange = 0;
  double MaxRange = 1;
  int32_t UserI1 = 0;
  int32_t UserI2 = 0;
  int32_t Brad_CountGroups = 1;
  std::string Brad_Headers = "All Events@";
  std::string Brad_Weights = "1;";
  std::string Brad_UseWeights = "1;";
  std::string Brad_WeightsMin = "-10;";
  std::string Brad_WeightsMax = "10;";

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<ModelEventItem>& Items() const { return items_; }
  // Releases every item; empties Header and the five Bradley texts.
  void Clear();

  // Appends the event (its use flag set) with its comment and values; Counter 100, Spare 0.
  void AddEvent(const events::EventRecord& Event, const std::optional<std::string>& Comment,
                const EventItemValues& Values);
  // Appends a copy of the item without its comment.
  void AddItem(const ModelEventItem& Item);
  ModelEventItem GetItem(int32_t Index) const { return items_.at(static_cast<size_t>(Index)); }
  ModelEventItem& ItemRef(int32_t Index) { return items_.at(static_cast<size_t>(Index)); }
  const ModelEventItem& ItemRef(int32_t Index) const { return items_.at(static_cast<size_t>(Index)); }
  // An item's event equals Event by SameEvent.
  bool Contains(const events::EventRecord& Event) const;
  // An index outside the list is ignored.
  void Delete(int32_t Index);
  // Removes the items at the listed indices (positions before the removal); others ignored.
  void DeleteMany(std::span<const int32_t> Indices);

  // Clears, copies Source's items with their comments and its options (not FileName, Style and
  // CycType).
  void Assign(const TEvList& Source);
  // Appends Source's items with their comments; protected when either was. The new
  // ProtectedModel.
  bool Append(const TEvList& Source);

  // Appends the constant (kind 30, first byte 0; weight 1, kernel width 2.7) when the model has
  // none; true when it did.
  bool EnsureStaticCycleEvent(const foundation::GlyphSettings& Glyphs);
  // Mode 0 clears the own orbs of single-pair and graded-price events; mode 1 sets them from the
  // event's orb (OrbShift 0, KernelWidth = KernelCoef) or, for graded-price events, to 0.
  void SetDefaultOrbs(int Mode, const events::EventOptions& Options, double KernelCoef);

  // One line per event: EventText with "MAXORB", then "  W:" and the weight with "%f" when set.
  std::vector<std::string> ClipboardTexts(const EventTextSettings& Settings) const;
  // ClipboardTexts onto the system clipboard.
  void CopyTextToClipboard(const EventTextSettings& Settings) const;
  // One line per event: its EventText with "MAXORB", or "******" in a protected model.
  void ListTexts(std::vector<std::string>& Lines, const EventTextSettings& Settings) const;
  // "ORB <OrbProp>" and " SHIFT <OrbShift>" (with "%f") for those that are set.
  static std::string OrbShiftText(const ModelEventItem& Item);
  // The bar quantities read by the model's price-regression events (kind 34).
  foundation::ObjectSet PriceQuantitySet() const;

  // The Bradley group named "OTHER" among the model's Brad_CountGroups groups; -1 when none.
  int32_t OtherGroup() const;
  // Appends the group "OTHER" (weight 1, used, limits -10..+10) after the model's groups and
  // gives its index. Each text keeps one entry per group before it.
  int32_t AddOtherGroup();
  // Every event whose group lies outside the model's groups joins the group "OTHER", which is
  // made when there is none (done when a model with groups is read).
  void GroupStrayEventsAsOther();

  // Appends the events of the model under Prefix (MaxSections > 0: only the first so many
  // sections are looked at) and reads its options. The number of sections minus 1.
  foundation::Result<int32_t> LoadFromFile(const std::string& FileName, const std::string& Prefix,
                                           uint8_t MaxSections = 0);
  // Replaces the model under Prefix in the file ("<Prefix>OPTIONS" and "<Prefix>Event<digits>";
  // without a prefix every section); other models in the file stay, a protected file included.
  foundation::Outcome SaveToFile(const std::string& FileName, const std::string& Prefix) const;

  // The model as the lines of an events file, and back (clearing first; the number of items).
  foundation::Result<int32_t> LoadFromStrings(const std::vector<std::string>& Lines,
                                              const std::string& Prefix);
  foundation::Result<std::vector<std::string>> SaveToStrings(const std::string& Prefix) const;
  // The same lines, each followed by the character 1; a character 1 inside a line (a user
  // wave's value holds them) is escaped, so every event survives the text.
  foundation::Result<int32_t> LoadFromText(const std::string& Text, const std::string& Prefix);
  foundation::Result<std::string> SaveToText(const std::string& Prefix) const;

  // The model clipboard: Clipboard := a copy of this model, then the change is broadcast
  // (WParam 1).
  void CopyToClipboard(TEvList& Clipboard) const;
  // This model := a copy of Clipboard.
  void PasteFromClipboard(const TEvList& Clipboard);

 private:
  std::vector<ModelEventItem> items_;
};

// Empties the model clipboard and broadcasts the change (WParam 0).
void ClearModelClipboard(TEvList& Clipboard);

// Sets two consecutive flags to 0.
inline void ClearFlagPair(uint8_t* Flags) { Flags[0] = Flags[1] = 0; }

}  // namespace models
