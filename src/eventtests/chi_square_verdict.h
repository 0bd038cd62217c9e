#pragma once
// The verdict of an event test: the rises and falls observed after the occurrences against those
// expected from random pairs of price bars, judged by the chi-square term of each and read as a
// direction with a confidence.

#include <cstdint>
#include <string>

namespace eventtests {

inline constexpr int32_t NoOffset = -1000;

struct ChiSquareResult {
  int32_t Offset1 = NoOffset;
  int32_t Offset2 = NoOffset;
  int32_t Ups = 0;            // observed rises
  int32_t ExpectedUps = 0;
  int32_t Downs = 0;          // observed falls
  int32_t ExpectedDowns = 0;
  double ChiSquare = 0;
  int8_t Direction = 1;       // +1 up, -1 down
};

// ChiSquare := the larger of the two terms; the direction of the larger deviation: up for an
// excess of rises or a shortage of falls, down otherwise.
void EvaluateChiSquareResult(ChiSquareResult& R);

// "..." while the falls and their expected count add up to less than 30; otherwise
// "Ch Sq= 3.33 (P=93.17%) up": the statistic, the confidence in per cent and the direction.
std::string ChiSquareResultText(const ChiSquareResult& R);

// "Culmination" for 0, "3 before" for -3, "3 after" for 3.
std::string OffsetText(int32_t K);

}  // namespace eventtests
