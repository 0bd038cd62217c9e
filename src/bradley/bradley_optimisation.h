#pragma once
// The optimisation of a calculated Bradley model: a stochastic gradient descent on the squared
// difference between a price target and the barometer, one random grid point of the training
// part per step, that teaches the events their own weights from the hits kept at calculation
// time (no event is evaluated). Only events with a hit inside the window chart's visible range
// (their in-view mark) learn.

#include <cstdint>

#include "bradley/bradley_model.h"
#include "foundation/double_list.h"

namespace bradley {

// The targets, in the order of the window's list.
enum OptimisationTarget : int32_t { TargetClose = 0, TargetDetrended = 1 };

// The target at every grid point (N + 1 entries, index 0 missing). Close: the close at the
// point's moment, interpolated between neighbouring bars, missing outside the series.
// Detrended: the relative price oscillator (1, 150, 150, 1, 3) of each price bar at the grid
// point nearest the bar's time; points without a bar stay missing.
foundation::TCorvaDoubleList TargetSeries(models::TFindDynamic& Grid, OptimisationTarget Target);

// The grid point of a step for a uniform R in [0, 1): 1 + round((E - 1) R), E the training end.
int32_t StepPoint(int32_t TrainingEnd, double R);
// How fast an event's weight learns: 0.000001 for the static cycles (kinds 30 and 31), 0.001
// for the others.
double LearningRate(const events::EventRecord& Event);

// One learning step at point I with the target value Target(I): nothing (false) when the target
// or the barometer is missing there. Otherwise the point's barometer anew (ValueAtBar) and, for
// every hit of an event in view, WEIGHT += UseWeights(g) x (t - b) x strength x rate x
// Weights(g), the change and the weight held within -1e10..1e10. With Inverse the barometer is
// learned as it is shown, turned over: b is -B, Combined(I) := -B and every change turns sign.
bool OptimizeStepAt(TBradleyTEvList& Model, int32_t I, const foundation::TCorvaDoubleList& Target,
                    const chartdata::OrbFigureRecord& OrbFigure, bool Inverse = false);

// 100 x the correlation of (Combined(i), Target(i)) over the points From..To where both are
// present; missing with 24 pairs or fewer or when it is undefined.
double CorrelationPercent(const TBradleyTEvList& Model, const foundation::TCorvaDoubleList& Target,
                          int32_t From, int32_t To);

// Every event's WEIGHT := 0.
void ZeroEventWeights(TBradleyTEvList& Model);

// The step limit of a run: the "N Steps" value for the step rule (0), the largest "N Steps"
// value for the correlation rule (1), 10,000 with no rule; and the points between refreshes:
// 500 for a series of at most 3,000 bars, else 1,000.
inline constexpr int32_t MaxOptimisationSteps = 10000000;
int32_t OptimisationStepLimit(int32_t StopRule, int32_t Steps);
int32_t OptimisationRefreshInterval(int32_t PriceBars);

}  // namespace bradley
