#pragma once
// The inputs of a neural net: one value per input and bar of the net's time axis.
//
// TInputsAbstract is what a net reads; TInputs is the input set of an events model, one
// TSimpleInputSSearch per event in the model's order; TInputsSimple holds only a count and stands
// in while a net file loads.
//
// An input element evaluates its event at every bar (EvaluateAtBar) and stores the values in
// one of four forms chosen by the event's kind (its storage mode):
//   0  one single-precision value per bar, and per bar the index of its hit record (or none);
//   1  sparse: records (bar, value, hit) for the bars with a hit, and per bar the record's index;
//   2  one bit per bar (1.0 when set, missing otherwise);
//   3  one 16-bit integer per bar, the value x 30000 (held within +-32767).
// The hit of a bar keeps what the orb learning and the orb strength need: the hit count or the
// value, and the measured distance of the hit. No hit is a heap object of its own.
//
// The value a net reads (Value) is the stored value, multiplied by the orb strength of the
// element's learned orb at the hit's distance where the element learns orbs; a price event
// reads missing beyond the learning-bound cursor plus its own bar offset; a disabled element
// reads missing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/bit_array.h"
#include "foundation/missing_value.h"
#include "models/events_model_list.h"
#include "models/events_model_values.h"

namespace neuralnet {

class TInputsAbstract {
 public:
  virtual ~TInputsAbstract() = default;
  virtual int32_t Count() const = 0;
  // Input Index at bar Bar with the learning-bound cursor at bar Lbc; missing = no value.
  virtual double Value(int32_t Index, int32_t Bar, int32_t Lbc) const = 0;
  // The input's event as one text line with its orb.
  virtual void OrbText(int32_t Index, const events::EventTextSettings& Settings,
                       std::string& Text) const;
  // The element whose orbs the training may move, or none.
  virtual class TSimpleInputSSearch* Element(int32_t Index);
};

// A count only; every value missing.
class TInputsSimple final : public TInputsAbstract {
 public:
  explicit TInputsSimple(int32_t N) : count_(N) {}
  int32_t Count() const override { return count_; }
  double Value(int32_t, int32_t, int32_t) const override { return foundation::MissingValue; }

 private:
  int32_t count_;
};

// What the input elements read besides their events: the event engine's options and the orb
// shape of the program.
struct InputSettings {
  events::EventOptions Events;
  chartdata::OrbFigureRecord OrbFigure;
};

enum StorageMode : int32_t {
  StoreSingles = 0,
  StoreSparse = 1,
  StoreBits = 2,
  StoreFixed = 3,
};
// The storage mode of an event's values.
int32_t StorageModeOf(const events::EventRecord& Event, const events::EventOptions& Options);

// Mode 3 keeps Round(v x FixedScale).
inline constexpr double FixedScale = 30000;

// One stored bar of a sparse element.
struct TWInfo {
  int32_t BarIndex = 0;
  double Value = 0;
  int32_t HitIndex = -1;  // into the element's hits, -1 none
};

class TSimpleInputSSearch {
 public:
  using Hit = models::TEvInfoElementAbout;  // Value, Deviation (the distance), Extra1, Extra2

  TSimpleInputSSearch(const models::ModelEventItem& Item, const InputSettings& Settings);

  models::ModelEventItem Item;  // the event with its weight and orb settings
  uint8_t OrbLearnable = 0;     // a single-pair event: its orbs may be learned
  uint8_t GradedPrice = 0;
  uint8_t Enabled = 1;          // a disabled element reads missing
  int32_t Occurrences = 0;
  double CyclePeriod1 = foundation::MissingValue;
  double CyclePeriod2 = foundation::MissingValue;
  // The orb learning's last steps (momentum memory).
  double PrevOrbStep = 0;
  double PrevShiftStep = 0;

  int32_t BarCount() const { return bar_count_; }
  int32_t Mode() const { return mode_; }
  // The orb shape of the event and the program's shape settings it is taken with.
  uint8_t OrbShape() const { return shape_; }
  bool OrbExpEqZero() const { return exp_eq_zero_; }

  // A fresh store of its mode for bars 0..N: zeros (modes 0 and 3), no records (1), no bits (2).
  void SetBarCount(int32_t N);
  // The bar's stored value; missing outside 0..BarCount.
  double StoredValue(int32_t Bar) const;
  void StoreValue(int32_t Bar, double V);
  // The hit of the bar (modes 0 and 1), or none.
  const Hit* HitAt(int32_t Bar) const;
  // Keeps the hit for the bar in modes 0 and 1 (a sparse bar without a record keeps none).
  void SetHit(int32_t Bar, const Hit& H);

  // The bar's value from the event's scan result.
  void StoreScan(int32_t Bar, const events::ScanResult& Scan);
  // Scans the event at the moment and stores the bar's value.
  void EvaluateAtBar(int32_t Bar, const events::EventScan& Scan, const events::ScanMoment& Moment,
                     const events::ScanSettings& Settings);
  // Continuous events (not the barycentre) scaled to 0..1 over bars 0..BarCount - 1.
  void Normalize();
  // Occurrences := 1000 for continuous and barycentre events, else the runs of positive values
  // among Value(b, ToBar), b = FromBar..ToBar.
  void CountOccurrences(int32_t FromBar, int32_t ToBar);
  // The value the net reads.
  double Value(int32_t Bar, int32_t Lbc) const;
  // EventText with "MAXORB".
  void OrbText(const events::EventTextSettings& Settings, std::string& Text) const;

  // Bytes of the stores.
  int64_t MemoryBytes() const;

 private:
  bool InStore(int32_t Bar) const { return Bar >= 0 && Bar <= bar_count_; }

  int32_t mode_ = StoreSparse;
  int32_t bar_count_ = -1;
  uint8_t shape_ = 0;
  bool exp_eq_zero_ = true;
  bool continuous_ = false;
  bool barycentre_ = false;
  bool price_event_ = false;
  int32_t price_offset_ = 0;
  std::vector<float> singles_;         // mode 0
  std::vector<int32_t> hit_index_;     // mode 0: per bar, -1 none; mode 1: per bar the record
  std::vector<TWInfo> info_;           // mode 1
  std::vector<Hit> hits_;              // modes 0 and 1
  foundation::TCorvaHugeBits bits_{-1};  // mode 2
  std::vector<int16_t> fixed_;         // mode 3
};

class TInputs final : public TInputsAbstract {
 public:
  // One element per event of the model, in its order.
  TInputs(const models::TEvList& Model, const InputSettings& Settings);

  int32_t Count() const override { return static_cast<int32_t>(elements_.size()); }
  double Value(int32_t Index, int32_t Bar, int32_t Lbc) const override {
    return elements_[static_cast<size_t>(Index)]->Value(Bar, Lbc);
  }
  void OrbText(int32_t Index, const events::EventTextSettings& Settings,
               std::string& Text) const override;
  TSimpleInputSSearch* Element(int32_t Index) override { return elements_[static_cast<size_t>(Index)].get(); }
  const TSimpleInputSSearch& At(int32_t Index) const { return *elements_[static_cast<size_t>(Index)]; }
  TSimpleInputSSearch& At(int32_t Index) { return *elements_[static_cast<size_t>(Index)]; }
  const InputSettings& Settings() const { return settings_; }

  void Clear() { elements_.clear(); }
  // The orbs of the single-pair and graded-price events: Mode 0 turns their learning off,
  // Mode 1 starts it from the event's orb (an event whose orb coefficient is not above 0 keeps
  // it off); other modes change nothing.
  void ResetOrbs(int Mode);

 private:
  InputSettings settings_;
  std::vector<std::unique_ptr<TSimpleInputSSearch>> elements_;
};

}  // namespace neuralnet
