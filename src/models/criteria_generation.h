#pragma once
// Generation of criteria in bulk: one event record for every combination of objects, charts,
// aspects, coordinates, angles, orbs, harmonics or calendar values that a page of the "Choices of
// Criteria" window allows. Generators append to a list of events; where they test for
// duplicates they compare a hashed key of exactly the fields named for their kind, so a run stays
// linear in the number of events. Every generator reports progress, stops when asked, asks once
// before it would take the list beyond CriteriaEventLimit events, and stops for good where the
// list would pass the context's MaxEvents (a run of 40 x 40 objects at 10' would otherwise ask
// for 3.4 million events, more memory than a list of events should take).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "events/event_record.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"

namespace models {

using foundation::ObjectSet;

// The record of each kind the editor last used; generators of some pages start from it.
using CriteriaBuffers = std::array<events::EventRecord, events::NumEventKinds>;

// The orb/step table of the "Manual Orb/Step" dialog: one value per object slot, degrees.
using IterOrbStepTable = std::array<double, 40>;
inline constexpr double DefaultIterOrbStep = 3.0;
IterOrbStepTable DefaultIterOrbStepTable();
// "IterOrbStep0.ini" in the program folder.
std::string IterOrbStepFile();
// Section "OPTIONS", keys "D0".."D39"; a missing key gives 3, an unreadable file all 3.
IterOrbStepTable LoadIterOrbStepTable(const std::string& FileName);
foundation::Outcome SaveIterOrbStepTable(const std::string& FileName, const IterOrbStepTable& T);

// How many events a generator appends before it asks whether to go on.
inline constexpr size_t CriteriaEventLimit = 100000;
// The most events a list of generated criteria holds.
inline constexpr size_t CriteriaEventMaximum = 1000000;

// What a running generator tells its window and asks of it.
class CriteriaProgress {
 public:
  virtual ~CriteriaProgress() = default;
  // Done of Total combinations visited (Total 0: unknown). False stops the run (Break).
  virtual bool Step(int64_t Done, int64_t Total) {
    (void)Done;
    (void)Total;
    return true;
  }
  // Asked once, before the event that would take the list beyond Limit; false stops the run.
  virtual bool AllowBeyond(size_t Limit) {
    (void)Limit;
    return true;
  }
  // Told when the run stopped because the list holds Maximum events.
  virtual void MaximumReached(size_t Maximum) { (void)Maximum; }
};

// What every generator reads besides its page's settings.
struct CriteriaContext {
  const CriteriaBuffers* Buffers = nullptr;  // nullptr: the kinds' default records
  int ExtendedRegion = 0;                    // percent, 0..500; _COF = 100 + this
  bool CopiesMode = false;                   // the aspects generator adds equal events too
  IterOrbStepTable OrbSteps = DefaultIterOrbStepTable();
  int MaxNumAspects = 24;
  size_t MaxEvents = CriteriaEventMaximum;  // the list holds no more
  CriteriaProgress* Progress = nullptr;
};

struct GenerationResult {
  int64_t Appended = 0;
  bool Stopped = false;  // Break, the limit refused, or the maximum reached
};

// The list generators append to, with the duplicate index of the running generator.
class CriteriaAppender {
 public:
  // Key builds the compared fields of an event; nullptr: no duplicate test.
  using KeyFunction = std::string (*)(const events::EventRecord&);
  CriteriaAppender(std::vector<events::EventRecord>& Target, const CriteriaContext& Context,
                   int Kind, KeyFunction Key);

  // Appends Event Copies times, marked enabled. With a key, an event equal to one of the list
  // is skipped unless AllowDuplicate. False when the run must stop.
  bool Append(const events::EventRecord& Event, int Copies = 1, bool AllowDuplicate = false);
  // Reports a step of the gauge; false when the run must stop.
  bool Step(int64_t Done, int64_t Total);
  bool Stopped() const { return stopped_; }
  GenerationResult Result() const { return {appended_, stopped_}; }

 private:
  std::vector<events::EventRecord>& target_;
  CriteriaProgress* progress_;
  size_t maximum_;
  KeyFunction key_;
  std::unordered_set<std::string> keys_;
  int64_t appended_ = 0;
  bool asked_ = false;
  bool stopped_ = false;
};

// Appends the raw bytes of values to a duplicate key.
class CriteriaKey {
 public:
  explicit CriteriaKey(int Kind) { text_.push_back(static_cast<char>(Kind)); }
  template <typename T>
  CriteriaKey& Add(const T& v) {
    text_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// The start record of a kind: the editor's buffer, or the kind's default record; of that kind.
events::EventRecord StartRecord(const CriteriaContext& Context, int Kind);
// The objects a coordinate code allows.
ObjectSet ObjectsAllowedIn(int Coordinate);
// A record zero but for the kind.
events::EventRecord ZeroRecord(int Kind);
inline int32_t OrbCoefficient(const CriteriaContext& Context) { return 100 + Context.ExtendedRegion; }

// The angle grid's step selector (items of ComboBox4) and orb factor (items of ComboBox11).
inline constexpr int ManualStepItem = 15;
// Step and orb of the angle grid for a pair: the step 360 / N of the step item (item
// ManualStepItem or none: the manual table value of the faster object, on equal periods the
// second; 1 when not above 0), the orb the step times the factor of the orb item (0.5 for
// none). UseTable false gives "Manually" a 1° step (the preview).
void AngleStepAndOrb(int StepItem, int OrbItem, const IterOrbStepTable& Table, int FirstObject,
                     int SecondObject, bool UseTable, double& Step, double& Orb);
// The divisions of the circle for each step item ("10 min" .. "60 deg"); 360 for others.
int AngleStepDivisions(int StepItem);
// The object of S with the shortest own period; -1 when S holds no object slot. Equal periods
// keep the later slot when PreferLater.
int FastestObject(const ObjectSet& S, bool PreferLater);

}  // namespace models
