#pragma once
// The pieces of an event scan for the tests: the settings at their defaults, and a sky of four
// sample moments (t - step, t, t + step, t + 2 x step) whose positions a test sets slot by
// slot, on the transit side (position records) and the natal side (chart records).

#include <array>
#include <initializer_list>

#include "astro/aspect_definitions.h"
#include "astro/calc_options.h"
#include "astro/time_zones.h"
#include "chartdata/option_arrays.h"
#include "events/event_kinds.h"
#include "events/event_scan.h"
#include "events/position_record.h"
#include "foundation/chart_record.h"
#include "foundation/missing_value.h"
#include "foundation/rulerships.h"

namespace events::testing_scan {

using foundation::ChartRecord;
using foundation::MissingValue;

// The settings a scan reads, each at its default.
struct Settings {
  astro::AspectDefinitionsRecord aspects;
  chartdata::OrbFigureRecord orbFigure;
  foundation::RulershipTablesRecord rulerships;
  astro::CalcOptionsRecord calc;
  astro::T_TZ zones;
  EventOptions options;

  ScanSettings View() const { return {aspects, orbFigure, rulerships, calc, zones, options}; }
};

// Four transit records and four natal charts, every position missing until set.
struct Sky {
  Sky() {
    for (PositionRecord& p : pos) ClearPositionRecord(p);
    for (ChartRecord& c : charts) {
      for (auto* a : {&c.GeoLon, &c.HelioLon}) a->fill(MissingValue);
      for (auto* a : {&c.GeoLat, &c.RightAscension, &c.Declination, &c.GeoDistance, &c.HelioLat,
                      &c.HelioDistance, &c.MundanePosition})
        a->fill(MissingValue);
      c.PhaseAngle.fill(MissingValue);
    }
  }

  std::array<PositionRecord, 4> pos;
  std::array<ChartRecord, 4> charts;
  double T = 1.2;  // about 2020
  double ChartT = 0.8;
  double StepDays = 1;
  double ChartStepDays = 1;
  bool ExactMoment = true;
  bool MovingNatal = false;

  // The geocentric longitude of a transit slot at the four samples (the last repeats the third
  // when left out).
  void Transit(int slot, double before, double now, double after, double after2 = MissingValue) {
    const double v[4] = {before, now, after, after2 == MissingValue ? after : after2};
    for (int m = 0; m < 4; ++m) pos[m].GeoLon[slot] = foundation::DoubleToReal48(v[m]);
  }
  // The same longitude at every sample.
  void Transit(int slot, double lon) { Transit(slot, lon, lon, lon, lon); }
  // Any 6-byte array of a transit slot.
  template <size_t N>
  void TransitArray(std::array<foundation::Real48, N> PositionRecord::*array, int slot,
                    std::initializer_list<double> values) {
    int m = 0;
    double last = MissingValue;
    for (double v : values) (pos[m++].*array)[slot] = foundation::DoubleToReal48(last = v);
    for (; m < 4; ++m) (pos[m].*array)[slot] = foundation::DoubleToReal48(last);
  }
  // A natal slot: flagged, with its longitude at the four charts.
  void Natal(int slot, double before, double now, double after, double after2 = MissingValue) {
    const double v[4] = {before, now, after, after2 == MissingValue ? after : after2};
    for (int m = 0; m < 4; ++m) {
      charts[m].GeoLon[slot] = v[m];
      charts[m].ObjectFlags[slot] = foundation::ObjectPrimary;
    }
  }
  void Natal(int slot, double lon) { Natal(slot, lon, lon, lon, lon); }

  ScanMoment Moment() const {
    return {.Positions = {pos[0], pos[1], pos[2], pos[3]},
            .Charts = {charts[0], charts[1], charts[2], charts[3]},
            .StepDays = StepDays,
            .ChartStepDays = ChartStepDays,
            .T = T,
            .ChartT = ChartT,
            .ExactMoment = ExactMoment,
            .MovingNatal = MovingNatal};
  }
};

}  // namespace events::testing_scan
