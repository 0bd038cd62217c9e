/*
 * Turns observed and expected counts into a signed verdict and its label; EvaluateChiSquareResult
 * must fill ChiSquare and Direction before ChiSquareResultText reads them.
 */
#include "eventtests/chi_square_verdict.h"

#include <cstdlib>

#include "foundation/chi_square.h"
#include "foundation/text_toolbox.h"

namespace eventtests {

void EvaluateChiSquareResult(ChiSquareResult& R) {
  const double a = foundation::ChiSquareTerm(R.Ups, R.ExpectedUps);
  const double b = foundation::ChiSquareTerm(R.Downs, R.ExpectedDowns);
  R.ChiSquare = a >= b ? a : b;
  R.Direction = a >= b ? 1 : -1;
  // The larger term gives only the size of a deviation, so its sign is tested here: 5 falls
  // against 15 expected turn -1 into 1, as long as the rises are not short too.
  if (R.Direction == -1 && R.Downs < R.ExpectedDowns) R.Direction = 1;
  if (R.Direction == 1 && R.Ups < R.ExpectedUps) R.Direction = -1;
}

std::string ChiSquareResultText(const ChiSquareResult& R) {
  if (R.Downs + R.ExpectedDowns < 30) return "...";
  const double confidence = (1 - foundation::ChiSquareProbability(R.ChiSquare)) * 100;
  return "Ch Sq=" + foundation::FormatFixed(R.ChiSquare, 5, 2) + " (P=" +
         foundation::FormatFixed(confidence, 5, 2) + "%)" + (R.Direction == 1 ? " up" : " down");
}

std::string OffsetText(int32_t K) {
  if (K == 0) return "Culmination";
  if (K < 0) return std::to_string(std::abs(K)) + " before";
  return std::to_string(K) + " after";
}

}  // namespace eventtests
