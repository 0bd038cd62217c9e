#pragma once
// "Time Metrics" (TDD_Metric): the choice of the other metric of the spectrum analyzer. The
// planetary time of one body or of a pair, geocentric or heliocentric, with the curve of the pair's
// planetary time over four of its cycles from 1950; or a cumulative market quantity.

#include <vector>

#include "foundation/bar_metric.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace foundation {
class PlanetaryTimeSource;
struct GlyphSettings;
}  // namespace foundation

namespace spectrum {

class TDD_Metric : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Tables may be null: the curve stays grey.
  TDD_Metric(const foundation::MetricOptions& Options, const foundation::GlyphSettings& Glyphs,
             foundation::PlanetaryTimeSource* Tables, QWidget* parent = nullptr);

  foundation::MetricOptions Options() const;
  // The curve of the chosen pair: 101 values over four of its cycles from 1950 (rising), empty
  // without the tables.
  const std::vector<double>& Curve() const { return curve_; }

 private:
  void Recompute();
  void PaintCurve(class QPainter& P, int W, int H) const;

  foundation::PlanetaryTimeSource* tables_;
  std::vector<double> curve_;
  double t0_ = 0, t_end_ = 0;
  QTabWidget* pages_;
  QListWidget* first_;
  QListWidget* second_;
  QListWidget* geo_helio_;
  QListWidget* market_;
  QLabel* status_;
  QWidget* graph_;
};

// The dialog over Options with Font: true on OK with the choice written back.
bool EditTimeMetric(QWidget* Parent, foundation::MetricOptions& Options, const foundation::GlyphSettings& Glyphs,
                    foundation::PlanetaryTimeSource* Tables);

}  // namespace spectrum
