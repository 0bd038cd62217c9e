/*
 * Derives two results from a criteria list and a net: a copy of the list reweighted by the linear
 * model, and a spectrum of how far each wavelet input moves the net's first output. An influence
 * is the difference between two forward passes, so the spectrum costs two passes for each
 * criterion that has a period.
 */
#include "neuralnet/input_tools.h"

#include <cmath>
#include <vector>

#include "models/events_model_values.h"

namespace neuralnet {

models::TEvList AstroBoxModel(const models::TEvList& Criteria, const TNeuroNet& Net,
                              std::span<const std::string> ObjectNames) {
  models::TEvList list;
  list.Assign(Criteria);
  const int32_t inputs = Net.Size(1), outputs = Net.Size(Net.LayerCount());
  if (Net.HasLinearModel() && outputs > 0)
    for (int32_t i = 0; i < list.Count() && i < inputs; ++i)
      list.ItemRef(i).Weight = Net.LinearWeight(i, 0);
  models::BuildBradleyGroups(list, ObjectNames);
  return list;
}

double InputInfluence(TNeuroNet& Net, int32_t Index, const NNTrainingSettings& Settings) {
  std::vector<double> out;
  Net.ForwardUnitInput(-1, out, Settings);
  const double o0 = out.empty() ? 0 : out[0];
  Net.ForwardUnitInput(Index, out, Settings);
  const double o1 = out.empty() ? 0 : out[0];
  return std::fabs(o1 - o0);
}

NonLinearSpectrum NetNonLinearSpectrum(const models::TEvList& Criteria, TNeuroNet& Net,
                                       const NNTrainingSettings& Settings) {
  NonLinearSpectrum s;
  for (int32_t i = 0; i < Criteria.Count(); ++i) {
    const double period = WaveletPeriod(Criteria.ItemRef(i).Event);
    // A period of exactly 1e10 is skipped before any pass is run. The index i names both the
    // criterion and the net input, so the two must stand in the same order.
    if (period != 1e10) s.Add(period, InputInfluence(Net, i, Settings), i);
  }
  s.ComputeRanges();
  s.RebuildCurve(0);
  return s;
}

}  // namespace neuralnet
