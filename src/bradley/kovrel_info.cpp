/*
 * Turns a calculated Bradley model into neural network input elements and derives the figures
 * shown about such terms. KovrelTermsOfBradley builds the elements; the threshold functions then
 * read their weights, and DeselectBelow clears Enabled, which MaxMarkedWeight respects and
 * CountAboveThreshold does not. KovrelLineTerm reads back the number that KovrelTermLine wrote. No
 * state is kept between calls.
 */
#include "bradley/kovrel_info.h"

#include <algorithm>
#include <cmath>

#include "bradley/bradley_model.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"

namespace bradley {

using neuralnet::NNInputElement;
using neuralnet::NNInputModel;

neuralnet::NNInputModel KovrelTermsOfBradley(const TBradleyTEvList& Model) {
  NNInputModel terms;
  if (!Model.Calculated) return terms;
  const int32_t n = Model.PointCount();
  const int32_t events = Model.Events.Count();
  // The term of each event of a group (-1: none).
  std::vector<int32_t> term_of(static_cast<size_t>(std::max(events, 0)), -1);
  // Events past the MaxElements limit keep -1 in term_of, so their hits are dropped below.
  for (int32_t e = 0; e < events && terms.Count() < NNInputModel::MaxElements; ++e) {
    const int32_t g = Model.GroupOfEvent(e);
    if (g < 0) continue;
    const models::ModelEventItem& item = Model.Events.ItemRef(e);
    NNInputElement t;
    const double own = item.Weight == foundation::MissingValue ? 1.0 : item.Weight;
    // A missing event weight counts as 1: group weight 2 then gives 2. An event of an unused group
    // still gets a term, with weight 0.
    t.Weight = Model.UseWeights.Get(g) != 0 ? Model.Weights.Get(g) * own : 0.0;
    t.Kind = neuralnet::InputEvent;
    t.Event = item.Event;
    t.CurveFlag = 1;
    t.Lower = 0;
    t.Upper = 1;
    t.BarCount = n;
    // Taken before the push, so the count is the index the new term gets; it falls behind e once
    // an event is skipped.
    term_of[static_cast<size_t>(e)] = terms.Count();
    terms.Elements.push_back(std::move(t));
  }
  for (NNInputElement& t : terms.Elements) t.Bytes.assign(static_cast<size_t>(std::max(n, 0)), 0);
  // The hits of one point summed per term, then stored in steps of 1/125 (a weak hit keeping
  // one step, so that it still shows); only the terms hit there are touched.
  std::vector<double> sum(terms.Elements.size(), 0.0);
  std::vector<int32_t> touched;
  std::vector<uint8_t> hit(terms.Elements.size(), 0);
  for (int32_t i = 1; i <= n; ++i) {
    for (const BradleyHit h : Model.BarHits(i)) {
      if (h.EventIndex < 0 || h.EventIndex >= events || h.Value == foundation::MissingValue) continue;
      const int32_t t = term_of[static_cast<size_t>(h.EventIndex)];
      if (t < 0) continue;
      // A flag of its own is needed because hits can cancel: after 0.5 and -0.5 the sum is 0
      // although the term is listed. A second entry in touched would overwrite the stored byte
      // with 0.
      if (!hit[static_cast<size_t>(t)]) {
        hit[static_cast<size_t>(t)] = 1;
        touched.push_back(t);
      }
      sum[static_cast<size_t>(t)] += h.Value;
    }
    for (const int32_t t : touched) {
      // A sum of 0.4 gives 50, 1.7 is held to 1 and gives 125, and 0.003 gives 0.375, which rounds
      // to 0 and is raised to 1. The range -125 .. 125 fits int8_t.
      const double v = std::clamp(sum[static_cast<size_t>(t)], -1.0, 1.0) * 125;
      int64_t step = foundation::Round(v);
      if (step == 0 && v != 0) step = v > 0 ? 1 : -1;
      terms.Elements[static_cast<size_t>(t)].Bytes[static_cast<size_t>(i - 1)] = static_cast<int8_t>(step);
      sum[static_cast<size_t>(t)] = 0;
      hit[static_cast<size_t>(t)] = 0;
    }
    touched.clear();
  }
  return terms;
}

std::string KovrelTermLine(double Weight, int32_t I) {
  if (Weight == 0) return std::string();
  return foundation::FormatFixed(1 / std::abs(Weight), 20, 10) + "  " + std::to_string(I);
}

std::string KovrelWeightText(double Weight) { return "  " + foundation::FormatScientific(Weight); }

int32_t KovrelLineTerm(const std::string& Line) {
  return foundation::StrToIntDef(foundation::ExtractWord(2, Line, foundation::CharSet(" ")), 0);
}

EfficiencyBins EfficiencyMeans(const std::vector<std::unique_ptr<foundation::TDataSeries>>& Series) {
  EfficiencyBins bins;
  bins.Mean.fill(foundation::MissingValue);
  for (const auto& s : Series)
    for (const foundation::TDataPoint& p : s->Points()) {
      // Rounding comes before the range test, so 50.4 falls in the last bin and 50.6 is skipped.
      const int64_t d = foundation::Round(p.X);
      if (d < -50 || d > 50) continue;
      const size_t k = static_cast<size_t>(d + 50);
      if (bins.Mean[k] == foundation::MissingValue) bins.Mean[k] = 0;
      bins.Mean[k] += p.Y;
      ++bins.Count[k];
    }
  for (size_t k = 0; k < bins.Mean.size(); ++k) {
    if (bins.Count[k] == 0) continue;
    bins.Mean[k] /= bins.Count[k];
    bins.Lowest = std::min(bins.Lowest, bins.Mean[k]);
    bins.Highest = std::max(bins.Highest, bins.Mean[k]);
  }
  return bins;
}

double MaxMarkedWeight(const NNInputModel& Model) {
  // The negative start tells "no marked term" apart from a largest weight of 0.
  double m = -1e27;
  for (const NNInputElement& e : Model.Elements)
    if (e.Kind != neuralnet::InputConst && e.Enabled != 0) m = std::max(m, std::abs(e.Weight));
  return m;
}

ThresholdCount CountAboveThreshold(const NNInputModel& Model, double Threshold) {
  ThresholdCount c;
  for (const NNInputElement& e : Model.Elements) {
    if (e.Kind == neuralnet::InputConst) continue;
    ++c.Total;
    if (std::abs(e.Weight) > Threshold) ++c.Above;
  }
  return c;
}

void DeselectBelow(NNInputModel& Model, double Threshold) {
  for (NNInputElement& e : Model.Elements)
    if (e.Kind != neuralnet::InputConst && std::abs(e.Weight) < Threshold) e.Enabled = 0;
}

}  // namespace bradley
