/*
 * Turns per-point sums of weighted event terms into one combined curve, its change from point to
 * point, quiet marks and zero crossings, and keeps the terms in step with their model file.
 * LoadModel reads the events, then the term count, sizes the lists through ResetGroups and fills
 * in the stored settings. Three things have to agree throughout: CountGroups with the length of
 * the per-term lists, points_ with the length of the per-point lists, and each event's GrInd with
 * the order of the terms. ValueAtBar refreshes a single point from the kept hits, while Combine
 * rebuilds the curve from GroupSums and GroupDiffs and ends in ZeroCrossings. Combine does nothing
 * while Calculated is false, which is how LoadModel leaves it.
 */
#include "bradley/bradley_model.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <new>

#include "foundation/parallel_pieces.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "models/find_dynamic.h"

namespace bradley {

using foundation::MissingValue;
using foundation::Outcome;

namespace {

const foundation::CharSet HeaderDelimiters("@");

foundation::TCorvaDoubleList MissingList(int32_t Count) {
  foundation::TCorvaDoubleList l;
  l.Reserve(Count);
  for (int32_t k = 0; k < Count; ++k) l.Add(MissingValue);
  return l;
}

// The entries of the "Brad_Headers" text, each ended by "@" (the last one may lack it); empty
// entries keep their places.
std::vector<std::string> HeaderEntries(const std::string& Text) {
  // "A@@B" gives "A", "" and "B"; "A@" gives the single entry "A"; an empty text gives no entries
  // at all.
  std::vector<std::string> entries;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('@', start);
    if (end == std::string::npos) end = Text.size();
    entries.push_back(Text.substr(start, end - start));
    // Steps over the "@". After a last entry without one, start lands one past the size, which
    // ends the loop.
    start = end + 1;
  }
  return entries;
}

}  // namespace

uint8_t HeaderStyle(const std::string& Header) {
  const std::string word =
      foundation::ExtractWordStr(2, foundation::CutToChars(Header, 255), HeaderDelimiters);
  // A word of one character is a name, not a style: "5Sun" gives 5, while "5" alone gives the
  // default, as does "9Sun".
  if (word.size() >= 2 && word[0] >= '1' && word[0] <= '8') return static_cast<uint8_t>(word[0] - '0');
  return DefaultBradleyStyle;
}

// Applies the same digit test as HeaderStyle, so the two split a word alike: "5Sun" is style 5
// with the name "Sun", and "5" alone stays the name "5". One digit at most is removed.
std::string HeaderModelName(const std::string& Header) {
  std::string word =
      foundation::ExtractWordStr(2, foundation::CutToChars(Header, 255), HeaderDelimiters);
  if (word.size() > 1 && word[0] >= '1' && word[0] <= '8') word.erase(0, 1);
  return word;
}

// Builds up to two sentences, with a space between them when both apply. A count of 300 read from
// the file is told as 300 terms, read with 255; the clamp here has to match the one in LoadModel.
std::string BradleyLoadNotes::Message() const {
  std::string s;
  if (GroupCountHeld)
    s = "The model names " + std::to_string(GroupCountRead) + " terms; it was read with " +
        std::to_string(std::clamp(GroupCountRead, 0, MaxBradleyGroups)) + ".";
  if (EventsOutsideGroups > 0) {
    if (!s.empty()) s += " ";
    s += std::to_string(EventsOutsideGroups) +
         (EventsOutsideGroups == 1 ? " event belongs" : " events belong") +
         " to no term of the model and " + (EventsOutsideGroups == 1 ? "is" : "are") +
         " left out of the barometer.";
  }
  return s;
}

models::TEvList BradleyModelOfEvents(const events::TEventsList& Events, const std::string& Name) {
  models::TEvList model;
  // The name "Sun" gives "Sun@2Sun@@", from which HeaderStyle reads 2 and HeaderModelName "Sun".
  // The style digit in front also protects a name that itself begins with a digit: "7x" is stored
  // as "27x" and comes back as "7x".
  model.Header = Name + "@" + std::to_string(DefaultBradleyStyle) + Name + "@@";
  for (int k = 0; k < Events.End(); ++k) {
    events::EventRecord e;
    if (!Events.GetEvent(k, e)) continue;
    // Whatever group the event carried before, it now belongs to the one term, index 0.
    e.GrInd = 0;
    model.AddEvent(e, std::nullopt, {1, MissingValue, MissingValue, models::DefaultKernelWidth});
  }
  return model;
}

TBradleyTEvList::TBradleyTEvList(models::TFindDynamic& Dynamic) : Dynamic(&Dynamic) {}

// The result is a view into the hit columns, not a copy, so it must not be used after the store
// has grown or been freed. With offsets {0, 0, 3, 5}, point 1 owns entries 0 to 2 and point 2 owns
// entries 3 and 4. A point outside the grid, or a cleared model, gives an empty view.
BradleyHits TBradleyTEvList::BarHits(int32_t I) const {
  if (I < 0 || static_cast<size_t>(I) + 1 >= hit_start_.size() || !hit_events_) return {};
  const uint32_t first = hit_start_[static_cast<size_t>(I)];
  return {hit_events_.get() + first, hit_values_.get() + first, hit_deviations_.get() + first,
          hit_start_[static_cast<size_t>(I) + 1] - first};
}

int32_t TBradleyTEvList::GroupOfEvent(int32_t E) const {
  if (E < 0 || E >= Events.Count()) return -1;
  const int32_t g = Events.ItemRef(E).Event.GrInd;
  return g >= 0 && g < CountGroups ? g : -1;
}

// Leaves Events and Calculated as they are. With points_ at 0 and the lists empty, a later Combine
// stops at its size check even if Calculated is still set.
void TBradleyTEvList::Clear() {
  GroupSums.clear();
  GroupDiffs.clear();
  hit_start_.clear();
  FreeHitStore();
  for (foundation::TCorvaDoubleList* l : {&Combined, &CombinedDiff, &QuietMarks, &ZeroCross,
                                          &Weights, &WeightsMin, &WeightsMax})
    l->Clear();
  UseWeights.Clear();
  Active.Clear();
  Headers.clear();
  points_ = 0;
}

// CountGroups must hold the wanted number before the call, since it decides how many entries each
// per-term list gets.
Outcome TBradleyTEvList::ResetGroups() {
  Clear();
  const int32_t n = Dynamic->DynBarCount();
  try {
    points_ = n;
    Combined = MissingList(n + 1);
    CombinedDiff = MissingList(n + 1);
    QuietMarks = MissingList(n + 1);
    GroupSums.reserve(static_cast<size_t>(CountGroups));
    GroupDiffs.reserve(static_cast<size_t>(CountGroups));
    for (int32_t g = 0; g < CountGroups; ++g) {
      GroupSums.push_back(MissingList(n + 1));
      GroupDiffs.push_back(MissingList(n + 1));
      Weights.Add(0);
      UseWeights.Add(1);
      WeightsMin.Add(DefaultWeightMin);
      WeightsMax.Add(DefaultWeightMax);
      Headers.push_back("None");
      Active.Add(1);
    }
    // One offset more than there are points 0 to N, because BarHits reads the entry after its own.
    // All zeros means that no point has hits yet.
    hit_start_.assign(static_cast<size_t>(n) + 2, 0);
  } catch (const std::bad_alloc&) {
    Clear();
    // With the lists emptied, the count has to go to 0 too, or loops over the groups would index
    // past their ends.
    CountGroups = 0;
    return Outcome::Fail(BradleyOutOfMemory, "Out of memory !");
  }
  return {};
}

Outcome TBradleyTEvList::AddGroup(const std::string& Header) {
  if (CountGroups >= MaxBradleyGroups) return Outcome::Fail(BradleyTooManyGroups, TooManyGroupsMessage);
  if (Header.find('@') != std::string::npos)
    return Outcome::Fail(BradleyHeaderWithSeparator, HeaderWithSeparatorMessage);
  try {
    // The new term starts with missing sums, so it adds nothing to the curve until its sums are
    // computed.
    GroupSums.push_back(MissingList(points_ + 1));
    GroupDiffs.push_back(MissingList(points_ + 1));
  } catch (const std::bad_alloc&) {
    // The second list may fail after the first was added. Cutting both back to the unchanged count
    // keeps them the same length as before the call.
    GroupSums.resize(static_cast<size_t>(CountGroups));
    GroupDiffs.resize(static_cast<size_t>(CountGroups));
    return Outcome::Fail(BradleyOutOfMemory, "Out of memory !");
  }
  ++CountGroups;
  Weights.Add(1);
  WeightsMin.Add(DefaultWeightMin);
  WeightsMax.Add(DefaultWeightMax);
  UseWeights.Add(1);
  Active.Add(1);
  Headers.push_back(foundation::CutToChars(Header, 255));
  return {};
}

// The kept hits name events by their position in the model, and removing events shifts those
// positions. That is why the earlier calculation no longer fits the model afterwards.
void TBradleyTEvList::DeleteGroup(int32_t Index) {
  if (Index < 0 || Index >= CountGroups) return;
  --CountGroups;
  Weights.Delete(Index);
  WeightsMin.Delete(Index);
  WeightsMax.Delete(Index);
  UseWeights.Delete(Index);
  Active.Delete(Index);
  Headers.erase(Headers.begin() + Index);
  std::vector<int32_t> gone;
  for (int32_t e = 0; e < Events.Count(); ++e)
    if (Events.ItemRef(e).Event.GrInd == Index) gone.push_back(e);
  Events.DeleteMany(gone);
  // Renumbering has to follow the removal: done first, it would give the next group's events the
  // deleted index and they would be removed as well. Deleting group 1 of 4 turns 2 into 1 and 3
  // into 2. A stray index of 4 becomes 3, which is still outside the 3 groups left.
  for (int32_t e = 0; e < Events.Count(); ++e) {
    int32_t& g = Events.ItemRef(e).Event.GrInd;
    if (g > Index) --g;
  }
  if (static_cast<size_t>(Index) < GroupSums.size()) GroupSums.erase(GroupSums.begin() + Index);
  if (static_cast<size_t>(Index) < GroupDiffs.size()) GroupDiffs.erase(GroupDiffs.begin() + Index);
}

// The pointers lead to the model's own items, so changes made through them change the model.
// ActiveOnly relies on the marks left by the last MarkEventsInView. An index outside the groups
// gives no items and a default BradleyGroup.
BradleyGroup TBradleyTEvList::GetGroup(int32_t Group, bool ActiveOnly,
                                       std::vector<models::ModelEventItem*>& Items,
                                       int32_t MaxLen) {
  Items.clear();
  BradleyGroup g;
  if (Group < 0 || Group >= CountGroups) return g;
  for (int32_t e = 0; e < Events.Count(); ++e) {
    models::ModelEventItem& item = Events.ItemRef(e);
    if (item.Event.GrInd != Group) continue;
    if (ActiveOnly && item.Event.ViewMark == 0) continue;
    Items.push_back(&item);
  }
  g.Weight = Weights.Get(Group);
  g.Min = WeightsMin.Get(Group);
  g.Max = WeightsMax.Get(Group);
  g.UseWeight = UseWeights.Get(Group) == 1;
  g.Header = foundation::CutToChars(Headers[static_cast<size_t>(Group)], MaxLen);
  g.Active = Active.Get(Group) == 1;
  return g;
}

// ---------------------------------------------------------------------------------------------
// The model file

foundation::Result<BradleyLoadNotes> TBradleyTEvList::LoadModel(const std::string& FileName) {
  Events.Clear();
  if (foundation::Result<int32_t> read = Events.LoadFromFile(FileName, "", 0); !read)
    return read.outcome();
  BradleyLoadNotes notes;
  const foundation::TSpecIniFile ini(FileName);
  // A file without this key is read as a model of one term. A stored 300 is held at 255 and a
  // stored -2 at 0, and either sets GroupCountHeld.
  notes.GroupCountRead = ini.ReadInteger("OPTIONS", "Brad_CountGroups", 1);
  CountGroups = std::clamp(notes.GroupCountRead, 0, MaxBradleyGroups);
  notes.GroupCountHeld = CountGroups != notes.GroupCountRead;
  // Must come after CountGroups is set and before the settings are read, because the Put calls
  // below write into entries that ResetGroups creates.
  if (Outcome reset = ResetGroups(); !reset) return reset;
  Style = HeaderStyle(Events.Header);
  // The events took their groups by the events model's rule, where an index outside the groups
  // goes to "OTHER". When the barometer holds another count (none was read, or too many), the
  // rule is applied again with its count, so a model saved once reads back and saves the same.
  if (Events.Brad_CountGroups != CountGroups) {
    Events.Brad_CountGroups = CountGroups;
    Events.GroupStrayEventsAsOther();
  }

  const std::vector<std::string> entries =
      HeaderEntries(ini.ReadString("OPTIONS", "Brad_Headers", ""));
  // Both buffers are shared by the reads below; each read copies its values into the target list
  // before the next one overwrites them. CountGroups is at most 255, so indexing by group stays
  // well inside them.
  std::vector<double> reals(MaxGroupArrayValues);
  std::vector<int32_t> ints(MaxGroupArrayValues);
  auto readReals = [&](const char* Key, double Default, foundation::TCorvaDoubleList& Into) {
    const std::vector<double> defaults(MaxGroupArrayValues, Default);
    ini.ReadReals("OPTIONS", Key, reals, defaults);
    for (int32_t g = 0; g < CountGroups; ++g) {
      const double v = reals[static_cast<size_t>(g)];
      // An entry that does not read as a number keeps the default.
      Into.Put(g, v == MissingValue ? Default : v);
    }
  };
  auto readInts = [&](const char* Key, int32_t Default, foundation::TCorvaIntegerList& Into) {
    const std::vector<int32_t> defaults(MaxGroupArrayValues, Default);
    ini.ReadInts("OPTIONS", Key, ints, defaults);
    for (int32_t g = 0; g < CountGroups; ++g) Into.Put(g, ints[static_cast<size_t>(g)]);
  };
  for (int32_t g = 0; g < CountGroups; ++g) {
    std::string& h = Headers[static_cast<size_t>(g)];
    // Term g holds the g-th entry, an empty one included (each header ends with "@").
    h = g < static_cast<int32_t>(entries.size()) ? entries[static_cast<size_t>(g)] : std::string();
    // A line break inside the value is saved as a space: read it so.
    std::replace_if(h.begin(), h.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  }
  // A term without a stored weight gets 0 and so leaves the curve unchanged, unlike a term made by
  // AddGroup, which starts at 1.
  readReals("Brad_Weights", 0, Weights);
  readInts("Brad_Active", 1, Active);
  readInts("Brad_UseWeights", 1, UseWeights);
  readReals("Brad_WeightsMin", DefaultWeightMin, WeightsMin);
  readReals("Brad_WeightsMax", DefaultWeightMax, WeightsMax);
  // The loaded events have no hits yet, so Combine must stay idle until a new calculation.
  Calculated = false;
  // Counted after the regrouping above, so the notes report just the events that are still
  // outside.
  for (int32_t e = 0; e < Events.Count(); ++e)
    if (GroupOfEvent(e) == -1) ++notes.EventsOutsideGroups;
  return notes;
}

Outcome TBradleyTEvList::SaveModel(const std::string& FileName) {
  // The events go first; the group keys are then added to the file this call has written.
  if (Outcome saved = Events.SaveToFile(FileName, ""); !saved) return saved;
  foundation::TSpecIniFile ini(FileName);
  if (ini.ReadFailed()) return Outcome::Fail(models::EventsFileNotReadable, "Cannot read the file " + FileName + ".");
  std::string headers;
  // The names "A", "" and "B" are stored as "A@@B@", which HeaderEntries splits back into the same
  // three.
  for (const std::string& h : Headers) headers += h + "@";
  std::vector<double> weights, minima, maxima;
  std::vector<int32_t> use;
  for (int32_t g = 0; g < CountGroups; ++g) {
    weights.push_back(Weights.Get(g));
    minima.push_back(WeightsMin.Get(g));
    maxima.push_back(WeightsMax.Get(g));
    use.push_back(UseWeights.Get(g));
  }
  // Each array ends with a 0 beyond the groups.
  weights.push_back(0);
  minima.push_back(0);
  maxima.push_back(0);
  use.push_back(0);
  // A refused key is kept by the file and told by UpdateFile.
  ini.WriteInteger("OPTIONS", "Brad_CountGroups", CountGroups);
  ini.WriteString("OPTIONS", "Brad_Headers", headers);
  ini.WriteReals("OPTIONS", "Brad_Weights", weights);
  ini.WriteInts("OPTIONS", "Brad_UseWeights", use);
  ini.WriteReals("OPTIONS", "Brad_WeightsMin", minima);
  ini.WriteReals("OPTIONS", "Brad_WeightsMax", maxima);
  // With the key gone, the default of 1 in LoadModel makes every term active when the file is read
  // again.
  ini.DeleteKey("OPTIONS", "Brad_Active");
  return ini.UpdateFile();
}

// ---------------------------------------------------------------------------------------------
// Sums and the barometer

void TBradleyTEvList::SumHits(int32_t I, std::span<double> Work,
                              const chartdata::OrbFigureRecord& OrbFigure) const {
  const BradleyHits hits = BarHits(I);
  models::SumGroupWeights(Events, hits.Events(), hits.Values(), hits.Deviations(), Work, OrbFigure);
}

// Each entry is the step to the next point, so point N has none and keeps the missing value it was
// created with. Sums of 2, 5 and missing give 3 and then missing.
void TBradleyTEvList::ComputeDifferences() {
  for (int32_t g = 0; g < CountGroups; ++g) {
    std::span<const double> s = GroupSums[static_cast<size_t>(g)].Values();
    std::span<double> d = GroupDiffs[static_cast<size_t>(g)].Values();
    for (int32_t i = 1; i + 1 <= points_; ++i) {
      const double a = s[static_cast<size_t>(i)], b = s[static_cast<size_t>(i) + 1];
      d[static_cast<size_t>(i)] = a != MissingValue && b != MissingValue ? b - a : MissingValue;
    }
  }
}

// With weights 2 and -1, both used, sums of 3 and 4 give 6 - 4 = 2. The result is missing when
// every term's sum is missing at the point.
double TBradleyTEvList::BarometerAt(int32_t I) const {
  double b = MissingValue;
  for (int32_t g = 0; g < CountGroups; ++g) {
    const double s = GroupSums[static_cast<size_t>(g)].Get(I);
    if (s == MissingValue) continue;
    foundation::AddValue(b, UseWeights.Get(g) * Weights.Get(g) * s);
  }
  return b;
}

double TBradleyTEvList::ValueAtBar(int32_t I, const chartdata::OrbFigureRecord& OrbFigure) {
  std::vector<double> work(static_cast<size_t>(CountGroups) + 1);
  SumHits(I, work, OrbFigure);
  for (int32_t g = 0; g < CountGroups; ++g) GroupSums[static_cast<size_t>(g)].Put(I, work[static_cast<size_t>(g)]);
  const double b = BarometerAt(I);
  Combined.Put(I, b);
  return b;
}

void TBradleyTEvList::Combine(int32_t SmoothPasses, bool Inverse, int32_t UseLast) {
  if (!Calculated) return;
  const int32_t n = points_;
  const size_t groups = static_cast<size_t>(CountGroups);
  // With 100 points, a UseLast of 10 starts at point 90, and one of 200 is held at point 1. The
  // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
  const int32_t first = std::clamp(UseLast == -1 ? 1 : n - UseLast, 1, std::max(n + 1, 1));
  // The lists hold the points 0..N; every group the same.
  std::span<double> combined = Combined.Values(), diffs = CombinedDiff.Values(),
                    quiet = QuietMarks.Values();
  // Guards against lists that were cleared or sized for another grid while Calculated stayed set.
  if (combined.size() < static_cast<size_t>(n) + 1 || diffs.size() < combined.size() ||
      quiet.size() < combined.size())
    return;
  // Missing before the first point combined and after the last; the points between are all
  // written below.
  for (std::span<double> l : {combined, diffs, quiet}) {
    std::fill(l.begin(), l.begin() + first, MissingValue);
    std::fill(l.begin() + n + 1, l.end(), MissingValue);
  }
  // Per group: its sums and changes and the factors as BarometerAt applies them.
  std::vector<std::span<const double>> sums(groups), changes(groups);
  std::vector<double> used(groups), weights(groups), factors(groups);
  for (size_t g = 0; g < groups; ++g) {
    sums[g] = std::as_const(GroupSums[g]).Values();
    changes[g] = std::as_const(GroupDiffs[g]).Values();
    used[g] = UseWeights.Get(static_cast<int32_t>(g));
    weights[g] = Weights.Get(static_cast<int32_t>(g));
    // Multiplied in the same order as in BarometerAt, so both round alike.
    factors[g] = used[g] * weights[g];
  }
  // The barometer, the speed and their quiet marks (sign-changed with Inverse; the marks take
  // the size), and the largest change, point by point on several cores.
  std::mutex largestGuard;
  double largest = 0;
  auto body = [&](int64_t From, int64_t End) {
    double m = 0;
    for (int64_t j = From; j < End; ++j) {
      const size_t i = static_cast<size_t>(j);
      double b = MissingValue, d = MissingValue;
      for (size_t g = 0; g < groups; ++g) {
        // The marker for a missing value is itself a number, so it is tested before and after the
        // multiplication. A switched-off term with a sum still adds 0, which makes the point 0
        // rather than missing.
        if (const double s = sums[g][i]; s != MissingValue)
          if (const double v = factors[g] * s; v != MissingValue) b = b == MissingValue ? v : b + v;
        if (const double c = changes[g][i]; c != MissingValue)
          if (const double v = c * used[g] * weights[g]; v != MissingValue)
            d = d == MissingValue ? v : d + v;
      }
      // A missing value must not be negated: it would no longer equal the marker and would pass
      // for a real reading.
      combined[i] = Inverse && b != MissingValue ? -b : b;
      quiet[i] = MissingValue;
      if (d != MissingValue) {
        quiet[i] = std::abs(d);
        m = std::max(m, std::abs(d));
        if (Inverse) d = -d;
      }
      diffs[i] = d;
    }
    const std::lock_guard<std::mutex> lock(largestGuard);
    largest = std::max(largest, m);
  };
  // Both ends are included: points 90 to 100 make 11. The pieces count from 0 and are shifted by
  // first.
  const int64_t count = int64_t{n} - first + 1;
  if (count > 0)
    foundation::ForPieces(count, count * static_cast<int64_t>(4 * groups + 8),
                          [&](int64_t From, int64_t End) { body(From + first, End + first); });
  // A second pass is needed because the limit depends on the largest change over all the points
  // combined, which is known once every piece of the first pass is done.
  if (count > 0)
    foundation::ForPieces(count, count * 4, [&](int64_t From, int64_t End) {
      for (int64_t j = From + first; j < End + first; ++j) {
        double& q = quiet[static_cast<size_t>(j)];
        // With a largest change of 10 the limit is 2: a change of 1.5 keeps its mark and one of 3
        // loses it. If every change is 0, all the marks stay.
        if (q != MissingValue && q > 0.2 * largest) q = MissingValue;
      }
    });
  // Comes last because it may smooth the speed in place; the quiet marks above are taken from the
  // unsmoothed values.
  ZeroCrossings(SmoothPasses);
}

// The crossings are located before the smoothing, so they belong to the raw speed. A second call
// would start from values that are already smoothed, so a fresh result needs Combine first.
void TBradleyTEvList::ZeroCrossings(int32_t SmoothPasses) {
  ZeroCross.Clear();
  std::span<const double> d = std::as_const(CombinedDiff).Values();
  for (int32_t i = 1; i + 1 <= points_ && static_cast<size_t>(i) + 1 < d.size(); ++i) {
    const double a = d[static_cast<size_t>(i)], b = d[static_cast<size_t>(i) + 1];
    if (a == MissingValue || b == MissingValue || a * b > 0) continue;
    // Past the sign test, a and b can be equal only when both are 0, where there is no slope to
    // interpolate on, so the point itself is taken. Otherwise, a speed of 2 at point 10 and -6 at
    // point 11 crosses at 10 + 2/8 = 10.25.
    ZeroCross.Add(a == b ? i : static_cast<double>(foundation::LinearInterp(i, i + 1, a, b, 0)));
  }
  if (SmoothPasses != 0) CombinedDiff.Smooth(SmoothPasses, 3);
}

// All marks are cleared first, so an event without a hit in the range ends unmarked. The range is
// cut to 0..N, and an empty one leaves every event unmarked. Hit indices are checked against the
// present event count because events may have been deleted since the hits were found.
void TBradleyTEvList::MarkEventsInView(int32_t First, int32_t Last) {
  for (int32_t e = 0; e < Events.Count(); ++e) Events.ItemRef(e).Event.ViewMark = 0;
  for (int32_t i = std::max(First, 0); i <= std::min(Last, points_); ++i)
    for (const int32_t e : BarHits(i).Events())
      if (e >= 0 && e < Events.Count()) Events.ItemRef(e).Event.ViewMark = 1;
}

}  // namespace bradley
