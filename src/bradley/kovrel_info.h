#pragma once
// The Kovrel Bradley terms: a Bradley model's events as weighted input elements (each event one
// term whose weight is its own weight times its group's), and the figures the information
// window shows of them: each term's list line and weight text, the mean efficiency curve of an
// aspect term, the threshold counts of the weight distribution and the unmarking below it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_series.h"
#include "neuralnet/input_descriptions.h"

namespace models {
class TFindDynamic;
}

namespace bradley {

class TBradleyTEvList;

// The terms of Model at its last calculation: one event term (kind 27) per event of a group,
// weight = group weight x event weight (0 for an unused group), value at a point the sum of the
// event's hits there held within -1 .. 1 (in steps of 1/125, a weak hit
// keeping one step). Empty when the model is not calculated.
neuralnet::NNInputModel KovrelTermsOfBradley(const TBradleyTEvList& Model);

// The list line of term I: 1 / |Weight| as "%20.10f", two blanks, I. Empty for weight 0.
std::string KovrelTermLine(double Weight, int32_t I);
// Two blanks and the weight as "%e".
std::string KovrelWeightText(double Weight);
// The term number of a list line: its second blank-separated word; 0 when there is none.
int32_t KovrelLineTerm(const std::string& Line);

// The mean efficiency curve: bins for the whole-degree distances -50 .. 50 (bin d at d + 50);
// each point's distance rounded half to even, points beyond 50 skipped.
struct EfficiencyBins {
  std::array<double, 101> Mean;   // 1e10 for an empty bin
  std::array<int32_t, 101> Count{};
  double Lowest = 1e24, Highest = -1e24;
};
EfficiencyBins EfficiencyMeans(const std::vector<std::unique_ptr<foundation::TDataSeries>>& Series);

// The largest |weight| of the marked terms of a kind other than 0; -1e27 when there is none.
double MaxMarkedWeight(const neuralnet::NNInputModel& Model);
// Terms of a kind other than 0: how many, and how many of them have |weight| > Threshold.
struct ThresholdCount {
  int32_t Above = 0, Total = 0;
};
ThresholdCount CountAboveThreshold(const neuralnet::NNInputModel& Model, double Threshold);
// Unmarks every term of a kind other than 0 whose |weight| < Threshold.
void DeselectBelow(neuralnet::NNInputModel& Model, double Threshold);

}  // namespace bradley
