/*
 * Supplies what the criteria generators share: start records, the manual orb/step table with its
 * ini file, the step and orb arithmetic, and the appender that guards the target list. Append
 * checks the stop flag and the duplicate key first, then tests the maximum and the one-time limit
 * question before each copy. Once stopped_ is set it stays set, and both Append and Step return
 * false, so a generator should leave its loops at the first false.
 */
#include "models/criteria_generation.h"

#include "events/event_kinds.h"
#include "foundation/glyphs.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"

namespace models {

IterOrbStepTable DefaultIterOrbStepTable() {
  IterOrbStepTable t;
  t.fill(DefaultIterOrbStep);
  return t;
}

std::string IterOrbStepFile() { return foundation::ProgramFolder("") + "IterOrbStep0.ini"; }

IterOrbStepTable LoadIterOrbStepTable(const std::string& FileName) {
  IterOrbStepTable t = DefaultIterOrbStepTable();
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed()) return t;
  for (size_t i = 0; i < t.size(); ++i) {
    double v = 0;
    ini.ReadReal("OPTIONS", "D" + std::to_string(i), v, DefaultIterOrbStep);
    t[i] = v;
  }
  return t;
}

foundation::Outcome SaveIterOrbStepTable(const std::string& FileName, const IterOrbStepTable& T) {
  foundation::TSpecIniFile ini(FileName);
  for (size_t i = 0; i < T.size(); ++i) ini.WriteReal("OPTIONS", "D" + std::to_string(i), T[i]);
  return ini.UpdateFile();
}

// The list is held by reference and the progress object by pointer, so both must outlive the
// appender. Kind serves only to choose which existing events seed the keys.
CriteriaAppender::CriteriaAppender(std::vector<events::EventRecord>& Target,
                                   const CriteriaContext& Context, int Kind, KeyFunction Key)
    : target_(Target), progress_(Context.Progress), maximum_(Context.MaxEvents), key_(Key) {
  if (!key_) return;
  // Events already in the list count as well.
  for (const events::EventRecord& e : target_)
    if (e._T == Kind) keys_.insert(key_(e));
}

bool CriteriaAppender::Append(const events::EventRecord& Event, int Copies, bool AllowDuplicate) {
  if (stopped_) return false;
  if (Copies <= 0) return true;
  if (key_) {
    // The insert tests and records the key in one go, before the copy loop, so Copies = 3 adds
    // three equal events instead of one.
    bool isNew = keys_.insert(key_(Event)).second;
    if (!isNew && !AllowDuplicate) return true;
  }
  for (int c = 0; c < Copies; ++c) {
    // Tested for each copy: with room for two, Copies = 3 appends two, which stay in the list and
    // in the result, and returns false.
    if (target_.size() >= maximum_) {
      stopped_ = true;
      if (progress_) progress_->MaximumReached(maximum_);
      return false;
    }
    // The size of the whole list counts, not appended_, so a list that already holds 100000 events
    // brings the question at the first append. Without a progress object the run simply goes on.
    if (!asked_ && target_.size() >= CriteriaEventLimit) {
      asked_ = true;
      if (progress_ && !progress_->AllowBeyond(CriteriaEventLimit)) {
        stopped_ = true;
        return false;
      }
    }
    target_.push_back(Event);
    target_.back().UVL1 = true;
    ++appended_;
  }
  return true;
}

bool CriteriaAppender::Step(int64_t Done, int64_t Total) {
  if (stopped_) return false;
  if (progress_ && !progress_->Step(Done, Total)) stopped_ = true;
  return !stopped_;
}

events::EventRecord StartRecord(const CriteriaContext& Context, int Kind) {
  events::EventRecord e = Context.Buffers ? (*Context.Buffers)[static_cast<size_t>(Kind)]
                                          : events::DefaultEventRecord(Kind, foundation::GlyphSettings{});
  e._T = static_cast<uint8_t>(Kind);
  return e;
}

ObjectSet ObjectsAllowedIn(int Coordinate) {
  ObjectSet s;
  events::DefaultObjectsForCoordinate(Coordinate, s);
  return s;
}

events::EventRecord ZeroRecord(int Kind) {
  events::EventRecord e;
  e._T = static_cast<uint8_t>(Kind);
  return e;
}

int AngleStepDivisions(int StepItem) {
  static constexpr int N[] = {2160, 1440, 720, 360, 180, 120, 72, 45, 36, 30, 24, 18, 12, 8, 6};
  // Item 0 gives 2160 divisions, a step of 10'. ManualStepItem lies just past the table and falls
  // through to 360.
  if (StepItem >= 0 && StepItem < static_cast<int>(std::size(N))) return N[StepItem];
  return 360;
}

int FastestObject(const ObjectSet& S, bool PreferLater) {
  int best = -1;
  for (int i = 0; i < 40; ++i) {
    if (!S.Contains(i)) continue;
    double p = foundation::ObjectPeriodTable[static_cast<size_t>(i)].Period;
    double bp = best < 0 ? 0 : foundation::ObjectPeriodTable[static_cast<size_t>(best)].Period;
    // The strict comparison keeps the earlier slot on equal periods; PreferLater lets the later
    // one replace it.
    if (best < 0 || p < bp || (PreferLater && p == bp)) best = i;
  }
  return best;
}

void AngleStepAndOrb(int StepItem, int OrbItem, const IterOrbStepTable& Table, int FirstObject,
                     int SecondObject, bool UseTable, double& Step, double& Orb) {
  static constexpr double Factor[] = {0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.9, 1.0,
                                      1.1, 1.2, 1.3, 1.4, 1.5, 1.75, 2.0, 3.0, 4.0};
  Step = 360.0 / AngleStepDivisions(StepItem);
  if (StepItem == ManualStepItem) {
    Step = 1.0;
    if (UseTable) {
      auto period = [](int slot) {
        return slot >= 0 && slot < 40 ? foundation::ObjectPeriodTable[static_cast<size_t>(slot)].Period
                                      : 0.0;
      };
      // A slot outside 0..39 has period 0 and so wins against a positive period; it then has no
      // table value, and the step falls back to 1.
      int faster = period(FirstObject) < period(SecondObject) ? FirstObject : SecondObject;
      double v = faster >= 0 && faster < 40 ? Table[static_cast<size_t>(faster)] : 0;
      Step = v > 0 ? v : 1.0;
    }
  }
  // An orb item outside the table takes half the step: a step of 8° gives an orb of 4°.
  double f = OrbItem >= 0 && OrbItem < static_cast<int>(std::size(Factor)) ? Factor[OrbItem] : 0.5;
  Orb = Step * f;
}

}  // namespace models
