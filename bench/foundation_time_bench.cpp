// Speed of the per-bar routines of the time scale and of the formula evaluator.

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/expression.h"
#include "foundation/time_scale.h"

using namespace foundation;

static void BM_DateToT(benchmark::State& state) {
  int32_t day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DateToT(2004, 3, day, 9.5));
    // The day runs from 1 to 28 and then back to 1, so the date is valid in any month while the
    // input still changes on every call.
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_DateToT);

static void BM_TToDate(benchmark::State& state) {
  double t = 1.04;
  for (auto _ : state) {
    int32_t y, m, d;
    double h, packed;
    TToDate(t, y, m, d, h, packed);
    benchmark::DoNotOptimize(y + m + d + h + packed);
    // Each step is one hour, so the conversion passes through changing hours, days and months.
    t += OneDay / 24;
  }
}
BENCHMARK(BM_TToDate);

static void BM_PackedRoundTrip(benchmark::State& state) {
  double x = 12.508333;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DmsToDeg(DegToDms(x)));
    x += 0.001;
  }
}
BENCHMARK(BM_PackedRoundTrip);

static void BM_SplitDms(benchmark::State& state) {
  // The start is negative and rises by 0.0001, so after about 3,015 iterations the value passes
  // zero and both signs are exercised in a longer run.
  double x = -0.3015;
  for (auto _ : state) {
    int32_t d, m, s;
    SplitDms(x, d, m, s);
    benchmark::DoNotOptimize(d + m + s);
    x += 0.0001;
  }
}
BENCHMARK(BM_SplitDms);

static void BM_AyanamsaAndSign(benchmark::State& state) {
  double t = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SiderealSign(123.4, t, DefaultSiderealMode));
    t += OneDay;
  }
}
BENCHMARK(BM_AyanamsaAndSign);

// A logical model formula of 20 events, as a model evaluates it for every bar.
static void BM_EvalExpression20Terms(benchmark::State& state) {
  ExprEvaluator e;
  std::string formula;
  for (int i = 1; i <= 20; ++i) {
    // Every third variable is 0 and the others are 1, so the terms are a mix of true and false.
    e.SetExprVariable(i, "L" + std::to_string(i), i % 3 == 0 ? 0 : 1);
    // The text begins L1*L2*L3+L4*NOT(L5)*L6*L7+L8: a plus before every fourth term, a product
    // elsewhere, and every fifth term negated. It is built once, so the loop times only the
    // evaluation.
    if (i > 1) formula += i % 4 == 0 ? "+" : "*";
    formula += i % 5 == 0 ? "NOT(L" + std::to_string(i) + ")" : "L" + std::to_string(i);
  }
  double value = 0;
  bool ok = false;
  for (auto _ : state) {
    e.EvalExpression(formula, value, ok);
    benchmark::DoNotOptimize(value);
  }
  // Only the last evaluation's flag is looked at, which is enough because formula and variables
  // stay the same. A rejected formula is reported as an error instead of as a very fast time.
  if (!ok) state.SkipWithError("formula did not evaluate");
}
BENCHMARK(BM_EvalExpression20Terms);
