#pragma once
// The composite diagram: the composite of the current term over the term's axis, titled with the
// term, with the split-interval curves, the aspect marks, an arrow at the moment last clicked on
// a time chart, and the strips of the active and predictable zones. One routine for the window's
// diagram, its picture and the report's pictures; and the composite's time chart beside it.

#include <cstdint>
#include <string>

#include "foundation/screen_mapping.h"

class QPainter;

namespace astro {
class TDArray;
}
namespace foundation {
class TPredictorProfile;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TFindDynamic;
struct MarkedMoment;
struct ModelDrawSettings;
}  // namespace models

namespace composite {

class CompositeAnalysis;
struct CompositeColors;
struct CompositeOptions;

// The drawings keep their last frames in the distributions, so they take them to change.
struct DiagramInput {
  CompositeAnalysis* Analysis = nullptr;
  const CompositeOptions* Options = nullptr;
  const models::TFindDynamic* Model = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  const CompositeColors* Colors = nullptr;
  const models::MarkedMoment* Clicked = nullptr;  // none: no arrow
  const models::ModelDrawSettings* Draw = nullptr;  // the moment's text; none: no text
  bool WithZones = true;  // the active zones' strip
  bool Fill = true;       // a white background
  bool Summary = true;    // the composite itself, not only its frame
  bool ColoredStyle = true;  // colour columns rather than a signed curve
  bool ShowSplit = false;    // "Split" checked: the split curves
  bool ZonesEnabled = false; // predictable zones "Calculate" checked and enabled
  bool RandomTest = false;
  bool Points = true, Zones = true;  // the active zones' presentation
};

// What the drawing worked out.
struct DiagramOutput {
  double DiagramHarmonic = 1;
  bool FewCycles = false;
  int32_t BandTop = 0, BandBottom = 100;
  std::string Title;
  foundation::ScreenRect Plot;   // the plot frame of the composite
  foundation::ScreenRect Area;   // below the title strip
};

// Nothing at all while the coordinates are not available.
DiagramOutput DrawCompositeDiagram(QPainter& Canvas, const foundation::ScreenRect& Rect,
                                   const DiagramInput& Input);

// The title of the diagram: the term ("Луна - Солнце angle Geo"), the harmonic when not 1
// ("  2.000000H"), the cycles of the basic interval and "  Random Test !!!".
std::string DiagramTitle(const DiagramInput& Input, double& DiagramHarmonic, bool& FewCycles);

struct TimeChartInput {
  // The composite window's projection, signals, target and view; without it the chart shows
  // Curve and Signals over First..Last (the sum of composites).
  CompositeAnalysis* Analysis = nullptr;
  astro::TDArray* Curve = nullptr;
  const astro::TDArray* Signals = nullptr;
  int32_t First = 1, Last = 1;
  models::TFindDynamic* Model = nullptr;
  const foundation::TPredictorProfile* Profile = nullptr;
  const models::ModelDrawSettings* Draw = nullptr;
  const models::MarkedMoment* Clicked = nullptr;
  bool WithProfile = true;
  bool ShowBuySell = false;
  bool DrawIndex = false, DrawTarget = true;
  int32_t PenWidth = 2;  // "W"
  int32_t IndexColor = 0xFF0000, TargetColor = 0x008000;
};

// The projection over the shown bars with the profile's zones, the signals, the close and the
// target, and the time axis.
void DrawCompositeTimeChart(QPainter& Canvas, const foundation::ScreenRect& Rect,
                            const TimeChartInput& Input);

}  // namespace composite
