#include "events/metric_wave_event.h"

#include <gtest/gtest.h>

namespace events {
namespace {

using foundation::MetricOptions;
using foundation::TMetric;

// The wave event goes to the registered routine with the metric's bodies and coordinate kind.
struct WaveCall {
  uint8_t body1 = 0, body2 = 0, metric = 9, wave = 9, algorithm = 0;
  double period = 0;
} lastWave;
uint8_t RecordWave(uint8_t b1, uint8_t b2, uint8_t metric, double period, uint8_t wave,
                   uint8_t algorithm, EventRecord&) {
  lastWave = {b1, b2, metric, wave, algorithm, period};
  return algorithm;
}

TEST(MetricWaveEvent, PassesBodiesPeriodAndCoordinateKind) {
  const MetricWaveEventRoutine previous = SetMetricWaveEventRoutine(&RecordWave);
  TMetric m;
  m.Options = MetricOptions{0, 4, 5, 1, 0};
  EventRecord event;
  MakeWaveEvent(m, 1, 2, 398.9, event);
  EXPECT_EQ(lastWave.body1, 4);
  EXPECT_EQ(lastWave.body2, 5);
  EXPECT_EQ(lastWave.metric, 1);  // heliocentric
  EXPECT_EQ(lastWave.wave, 1);
  EXPECT_EQ(lastWave.algorithm, 2);
  EXPECT_EQ(lastWave.period, 398.9);
  m.Options.CoordKind = 0;
  MakeWaveEvent(m, 0, 1, 100, event);
  EXPECT_EQ(lastWave.metric, 0);
  SetMetricWaveEventRoutine(previous);
}

TEST(MetricWaveEvent, WithoutARoutineTheEventStays) {
  const MetricWaveEventRoutine previous = SetMetricWaveEventRoutine(nullptr);
  EventRecord event;
  event._T = 7;
  EXPECT_EQ(MakeMetricWaveEvent(1, 2, 0, 30, 0, 5, event), 5);
  EXPECT_EQ(event._T, 7);
  SetMetricWaveEventRoutine(previous);
}

}  // namespace
}  // namespace events
