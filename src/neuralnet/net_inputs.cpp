/*
 * Turns each event of a model into a column of values per bar and keeps it in one of four storage
 * forms. The form is fixed when an element is built; SetBarCount must then allocate the store,
 * because until it does no bar is in range and writes are dropped. EvaluateAtBar hands the scan to
 * StoreScan, which writes the value and its hit record, and Normalize may rescale what is stored.
 * Orb strength and the price bound are applied on reading, in Value, so orbs can change without a
 * new scan. TInputs owns the elements and reaches them by index without a range check.
 */
#include "neuralnet/net_inputs.h"

#include <algorithm>
#include <cstring>

#include "events/event_periods.h"
#include "events/orb_strength.h"
#include "foundation/double_list.h"

namespace neuralnet {

using foundation::MissingValue;

void TInputsAbstract::OrbText(int32_t, const events::EventTextSettings&, std::string& Text) const {
  Text.clear();
}

TSimpleInputSSearch* TInputsAbstract::Element(int32_t) { return nullptr; }

namespace {

// A price event tested by grades: kind 34 with a graded change, kind 35 with any of its three.
bool IsGradedPriceEvent(const events::EventRecord& Event) {
  return (Event._T == events::KindPriceRegression || Event._T == events::KindBarProportions) &&
         events::UsesGradedPriceChange(Event);
}

}  // namespace

// Later rules override earlier ones: sparse is the default, graded events and the listed kinds
// with _CM 0 move to singles, and the switch has the last word. A KindPriceRegression event that
// IsGradedEvent accepts, for instance, first gets StoreSingles and still ends as StoreSparse.
int32_t StorageModeOf(const events::EventRecord& Event, const events::EventOptions& Options) {
  int32_t mode = StoreSparse;
  const int kind = Event._T;
  static constexpr int SingleKinds[] = {0, 1, 7, 11, 12, 13, 14, 23, 27, 29};
  if (events::IsGradedEvent(Event, Options) ||
      (Event._CM == 0 && std::find(std::begin(SingleKinds), std::end(SingleKinds), kind) != std::end(SingleKinds)))
    mode = StoreSingles;
  switch (kind) {
    case events::KindPriceRegression:
    case events::KindBarProportions: mode = StoreSparse; break;
    case events::KindTowardsFrom:
    case events::KindStellium:
    case events::KindPriceItself: mode = StoreBits; break;
    case events::KindStaticCycle:
    case events::KindExperimental: mode = StoreFixed; break;
    case events::KindWave: mode = StoreSingles; break;
    default: break;
  }
  return mode;
}

// ---------------------------------------------------------------------------------------------
// One element

TSimpleInputSSearch::TSimpleInputSSearch(const models::ModelEventItem& ModelItem,
                                         const InputSettings& Settings)
    : Item(ModelItem) {
  const events::EventRecord& e = Item.Event;
  OrbLearnable = events::IsSinglePairEvent(e, Settings.Events) ? 1 : 0;
  GradedPrice = IsGradedPriceEvent(e) ? 1 : 0;
  double period = MissingValue, periodBars = MissingValue;
  events::EventCyclePeriod(e, period, periodBars);
  CyclePeriod1 = period;
  CyclePeriod2 = periodBars;
  mode_ = StorageModeOf(e, Settings.Events);
  shape_ = events::EventOrbShape(e, Settings.OrbFigure);
  exp_eq_zero_ = Settings.OrbFigure.OrbFigureExpEqZero;
  continuous_ = events::IsContinuousEvent(e);
  barycentre_ = events::IsConstantEvent(e);
  price_event_ = e._T == events::KindPriceRegression || e._T == events::KindBarProportions;
  // The first four bytes of Params are read as a signed bar offset, for events of every kind, but
  // Value uses the result only when price_event_ is set.
  std::memcpy(&price_offset_, e.Params, sizeof price_offset_);  // PRICE0 / PRICE1
}

// N is the last bar and not the number of bars: N = 9 allocates ten entries, for bars 0 to 9.
// Anything below -1 is taken as -1, which leaves a store that accepts no bar. All forms are
// emptied first, so a second call discards every value and hit.
void TSimpleInputSSearch::SetBarCount(int32_t N) {
  bar_count_ = std::max(N, -1);
  const size_t entries = static_cast<size_t>(bar_count_ + 1);
  singles_.clear();
  hit_index_.clear();
  info_.clear();
  hits_.clear();
  fixed_.clear();
  bits_ = foundation::TCorvaHugeBits(-1);
  switch (mode_) {
    case StoreSingles:
      singles_.assign(entries, 0.0f);
      hit_index_.assign(entries, -1);
      break;
    case StoreSparse: hit_index_.assign(entries, -1); break;
    case StoreBits: bits_ = foundation::TCorvaHugeBits(bar_count_); break;
    case StoreFixed: fixed_.assign(entries, 0); break;
    default: break;
  }
}

double TSimpleInputSSearch::StoredValue(int32_t Bar) const {
  if (!InStore(Bar)) return MissingValue;
  const size_t b = static_cast<size_t>(Bar);
  switch (mode_) {
    case StoreSingles: return singles_[b];
    case StoreSparse: {
      // In sparse mode this index leads into info_, and the hit lies one step further, behind the
      // record's HitIndex.
      const int32_t k = hit_index_[b];
      return k < 0 ? MissingValue : info_[static_cast<size_t>(k)].Value;
    }
    case StoreBits: return bits_.GetBit(Bar) ? 1.0 : MissingValue;
    // FixedScale is a double, so this is not an integer division: a stored 15000 reads as 0.5. A
    // bar that was never written reads as 0, not as missing.
    case StoreFixed: return fixed_[b] / FixedScale;
    default: return MissingValue;
  }
}

void TSimpleInputSSearch::StoreValue(int32_t Bar, double V) {
  if (!InStore(Bar)) return;
  const size_t b = static_cast<size_t>(Bar);
  switch (mode_) {
    case StoreSingles: singles_[b] = static_cast<float>(V); break;
    case StoreSparse:
      // A sparse bar without a record drops the value here; records are created only in StoreScan.
      if (const int32_t k = hit_index_[b]; k >= 0) info_[static_cast<size_t>(k)].Value = V;
      break;
    // The size of the value is lost: 0.3 reads back as 1.0, and 0 reads back as missing.
    case StoreBits: bits_.SetBit(Bar, V != 0 && V != MissingValue); break;
    case StoreFixed:
      // A value beyond +-1.09 cannot be kept in 16 bits: it is held at the end of the range.
      fixed_[b] = static_cast<int16_t>(std::clamp<double>(foundation::RoundEven(V * FixedScale), -32767, 32767));
      break;
    default: break;
  }
}

// The pointer leads into hits_, so it holds only until the next SetHit or SetBarCount, which may
// reallocate or empty that vector.
const TSimpleInputSSearch::Hit* TSimpleInputSSearch::HitAt(int32_t Bar) const {
  if (!InStore(Bar)) return nullptr;
  int32_t h = -1;
  if (mode_ == StoreSingles) {
    h = hit_index_[static_cast<size_t>(Bar)];
  } else if (mode_ == StoreSparse) {
    const int32_t k = hit_index_[static_cast<size_t>(Bar)];
    if (k >= 0) h = info_[static_cast<size_t>(k)].HitIndex;
  }
  return h >= 0 ? &hits_[static_cast<size_t>(h)] : nullptr;
}

void TSimpleInputSSearch::SetHit(int32_t Bar, const Hit& H) {
  if (!InStore(Bar)) return;
  int32_t* slot = nullptr;
  if (mode_ == StoreSingles) {
    slot = &hit_index_[static_cast<size_t>(Bar)];
  } else if (mode_ == StoreSparse) {
    const int32_t k = hit_index_[static_cast<size_t>(Bar)];
    if (k >= 0) slot = &info_[static_cast<size_t>(k)].HitIndex;
  }
  if (!slot) return;
  // A bar that already has a hit is overwritten in place, so scanning it again does not make hits_
  // grow. The slot lies in hit_index_ or info_, and therefore stays valid while hits_ is extended.
  if (*slot >= 0) {
    hits_[static_cast<size_t>(*slot)] = H;
  } else {
    *slot = static_cast<int32_t>(hits_.size());
    hits_.push_back(H);
  }
}

void TSimpleInputSSearch::StoreScan(int32_t Bar, const events::ScanResult& Scan) {
  if (!InStore(Bar)) return;
  const double value = Scan.Total;
  // The record has to exist before StoreValue and SetHit run, since both pass over a sparse bar
  // without one. A scan without hits creates none, which keeps info_ as short as the number of
  // bars hit.
  if (mode_ == StoreSparse && Scan.Hits >= 1) {
    int32_t& k = hit_index_[static_cast<size_t>(Bar)];
    if (k < 0) {
      k = static_cast<int32_t>(info_.size());
      info_.push_back({Bar, value, -1});
    }
  }
  StoreValue(Bar, value);
  if (Scan.Hits < 1 || (mode_ != StoreSingles && mode_ != StoreSparse)) return;
  Hit hit;
  hit.EventIndex = 0;
  // Here the stored value becomes the hit count and replaces the total written above: 2 hits with
  // a total of 0.7 read back as 2. Deviation keeps the measured distance, from which Value later
  // works out the orb strength.
  if (OrbLearnable || GradedPrice) {
    hit.Value = Scan.Hits;
    hit.Deviation = Scan.DeviationSum;
    hit.Extra1 = static_cast<float>(Scan.StrengthSum);
    hit.Extra2 = static_cast<float>(MissingValue);
    StoreValue(Bar, Scan.Hits);
  } else {
    hit.Value = value;
    hit.Deviation = MissingValue;
    hit.Extra1 = hit.Extra2 = static_cast<float>(MissingValue);
  }
  SetHit(Bar, hit);
}

void TSimpleInputSSearch::EvaluateAtBar(int32_t Bar, const events::EventScan& Scan,
                                        const events::ScanMoment& Moment,
                                        const events::ScanSettings& Settings) {
  StoreScan(Bar, Scan.Scan(Moment, Settings));
}

// The range is measured without bar bar_count_, but that bar is scaled too, so it can land outside
// 0..1: with lo 10 and hi 20, a last value of 25 is passed on as 1.5. If there are no values, or
// all are equal, the store is left alone, which also avoids dividing by 0.
void TSimpleInputSSearch::Normalize() {
  if (!continuous_ || barycentre_) return;
  double lo = 1e16, hi = -1e16;
  for (int32_t b = 0; b < bar_count_; ++b) {
    const double v = StoredValue(b);
    if (v == MissingValue) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (!(hi > lo)) return;
  for (int32_t b = 0; b <= bar_count_; ++b) {
    const double v = StoredValue(b);
    if (v != MissingValue) StoreValue(b, (v - lo) / (hi - lo));
  }
}

void TSimpleInputSSearch::CountOccurrences(int32_t FromBar, int32_t ToBar) {
  if (continuous_ || barycentre_) {
    Occurrences = 1000;
    return;
  }
  foundation::TCorvaDoubleList series;
  // Reading through Value makes the count depend on Enabled and on the current orbs, so it has to
  // be taken again after either changes.
  for (int32_t b = FromBar; b <= ToBar; ++b) series.Add(Value(b, ToBar));
  Occurrences = series.PositiveRunCount();
}

// Orb strength is applied only when the stored value, OrbProp and OrbShift are all present and the
// bar has a hit; otherwise the stored value passes unchanged.
double TSimpleInputSSearch::Value(int32_t Bar, int32_t Lbc) const {
  if (!Enabled) return MissingValue;
  double v = StoredValue(Bar);
  if (OrbLearnable && v != MissingValue && Item.OrbProp != MissingValue &&
      Item.OrbShift != MissingValue)
    if (const Hit* hit = HitAt(Bar))
      v *= events::OrbStrength(shape_, Item.OrbProp, Item.OrbShift, Item.KernelWidth,
                               hit->Deviation, exp_eq_zero_);
  // The sum is taken in 64 bits so that a large cursor plus the offset cannot overflow. With Lbc
  // 100 and an offset of -1, bar 99 is still read and bar 100 is missing.
  if (price_event_ && int64_t{Bar} > int64_t{Lbc} + price_offset_) v = MissingValue;
  return v;
}

void TSimpleInputSSearch::OrbText(const events::EventTextSettings& Settings,
                                  std::string& Text) const {
  Text = events::EventText(Item.Event, Settings, true, events::MaxOrbLabel);
}

int64_t TSimpleInputSSearch::MemoryBytes() const {
  // Capacity is counted instead of size, so memory that the vectors hold in reserve is included.
  return static_cast<int64_t>(singles_.capacity() * sizeof(float) + hit_index_.capacity() * sizeof(int32_t) +
                              info_.capacity() * sizeof(TWInfo) + hits_.capacity() * sizeof(Hit) +
                              fixed_.capacity() * sizeof(int16_t)) +
         (bits_.N() + 64) / 8;
}

// ---------------------------------------------------------------------------------------------
// The input set

TInputs::TInputs(const models::TEvList& Model, const InputSettings& Settings) : settings_(Settings) {
  // Each element is a heap object of its own, so a pointer from Element stays valid until Clear or
  // the end of the set.
  elements_.reserve(static_cast<size_t>(Model.Count()));
  for (const models::ModelEventItem& item : Model.Items())
    elements_.push_back(std::make_unique<TSimpleInputSSearch>(item, Settings));
}

void TInputs::OrbText(int32_t Index, const events::EventTextSettings& Settings,
                      std::string& Text) const {
  elements_[static_cast<size_t>(Index)]->OrbText(Settings, Text);
}

// A missing OrbProp or OrbShift is what switches the strength factor off in Value, so Mode 0 makes
// single-pair events read their plain stored value.
void TInputs::ResetOrbs(int Mode) {
  if (Mode != 0 && Mode != 1) return;
  for (const auto& element : elements_) {
    if (!element) continue;
    models::ModelEventItem& item = element->Item;
    const events::EventRecord& e = item.Event;
    if (events::IsSinglePairEvent(e, settings_.Events)) {
      if (Mode == 0 || e._COF <= 0) {
        // An orb coefficient of 0 (or below) gives no orb to start from: learning stays off.
        item.OrbProp = item.OrbShift = MissingValue;
      } else {
        // The orb is expressed as a percentage of the coefficient: an orb of 3 with _COF 2 gives
        // 150. The test above keeps the divisor over 0.
        item.OrbProp = events::EventOrb(e) * 100 / e._COF;
        item.OrbShift = 0;
        item.KernelWidth = settings_.OrbFigure.OrbFigureExpCoef;
      }
    }
    // This is a second test and not an else, so an event that passes both ends up with the
    // graded-price settings.
    if (IsGradedPriceEvent(e)) {
      if (Mode == 0) {
        item.OrbProp = item.OrbShift = MissingValue;
      } else {
        item.OrbProp = item.OrbShift = item.KernelWidth = 0;
      }
    }
  }
}

}  // namespace neuralnet
