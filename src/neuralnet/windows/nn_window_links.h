#pragma once
// What the main window hands a neural-net window: the model with its price series, the price
// events and the predictor profile, the main chart with its visible moments and the box of the
// serve panels, the results panel, the status bar, the learning-bound cursor tool, the picking
// values of the time charts, and the settings its computations read. Every pointer outlives the
// window; an empty function is a service the main window does not give (nothing happens).

#include <QIcon>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "astro/time_series_export.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/glyphs.h"
#include "foundation/random_generator.h"
#include "foundation/screen_mapping.h"
#include "models/find_dynamic.h"
#include "neuralnet/net_inputs.h"
#include "neuralnet/nn_settings.h"
#include "prices/index_definition.h"
#include "prices/windows/filtered_wave_window.h"

class QPainter;
class QWidget;

namespace foundation {
class TPredictorProfile;
}
namespace models {
class TEvList;
class TFindDynamic;
}
namespace prices {
class TPrice_Ev_Abstract;
}
namespace spectrum {
class SpectrumCommittee;
}

namespace strategies {
struct StrategiesContext;
}

namespace neuralnet {

class TQV_NN_InfoWindow;

struct NNWindowLinks {
  models::TFindDynamic* Model = nullptr;
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;

  // The main chart's first and last visible moments, read at each drawing.
  const double* ViewStart = nullptr;
  const double* ViewEnd = nullptr;
  // The main chart, drawn anew by RepaintChart (only updated without it).
  QPointer<QWidget> Chart;
  std::function<void()> RepaintChart;
  // The parent of the serve panel and the pictures of its two buttons.
  QPointer<QWidget> PanelBox;
  QIcon ShowIcon, StripIcon;
  // The main window's results panel (QV_NN_InfoWindow1).
  QPointer<TQV_NN_InfoWindow> ResultsPanel;

  // The status bar: panel 0 the pointer's time, 1 the cursor, 2 progress; the colour the main
  // window draws the panels' texts in (blue-green-red).
  std::function<std::string(int Panel)> StatusText;
  std::function<void(int Panel, const std::string& Text)> SetStatusText;
  std::function<void(int32_t Colour)> SetStatusColor;
  // The main window's "Learning Bound Cursor" tool is down: a release on a results chart moves
  // the cursor.
  std::function<bool()> LbcButtonDown;
  // The program's picking values, written before MsgPointerMoved and MsgTimeClicked.
  std::function<void(double T)> SetPointerMoment;
  std::function<void(double T, int32_t Bar)> SetClickedMoment;

  // The main window shows the price chart.
  std::function<bool()> PriceChartShown;
  // True for a future moment the trading calendar marks non-trading; empty when future
  // moments are not filtered.
  std::function<bool(double T)> IsNonTradingMoment;
  // The model's text of a moment, its date axis over a span and its caption box.
  std::function<std::string(double T)> TimeToText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  std::function<void(QPainter&, const foundation::ScreenRect&)> DrawCaptionBox;

  // What the computations read.
  std::function<events::ScanSettings()> ScanSettings;
  std::function<neuralnet::InputSettings()> InputSettings;
  std::function<events::EventTextSettings()> EventTexts;
  NNTrainingSettings* Training = nullptr;
  NNOrbOptions* Orbs = nullptr;
  // Stores *Orbs after a window changed them.
  std::function<void()> OrbsEdited;
  foundation::RandomGenerator* Random = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  // The events clipboard, which a neural-net request takes its criteria from.
  models::TEvList* ModelClipboard = nullptr;
  // The Bradley barometer opened on the events clipboard ("Astro Box").
  std::function<void()> OpenBradleyOnClipboard;
  // The inputs menu's cycles: the spectrum analyzer run modally, computing and extracting at
  // once (true on its OK, the extracted cycles then in Cycles), and the astro-cycle dialog (true
  // on its OK, its cycles then appended to Cycles). None: the menu entry stays disabled.
  std::function<bool(QWidget* Parent, models::TEvList& Cycles)> ExtractSpectrumCycles;
  std::function<bool(QWidget* Parent, models::TEvList& Cycles)> ExtractAstroCycles;
  // The back-testing run's cycles at the cursor, with no step of the user: the spectrum analyzer
  // over Target with the solution style's spectrum group, or the astro-cycle window over Target
  // with the style's astro criteria in its immediate mode; the cycles found go to Cycles (the
  // analyzer's WhileShown, when given, runs before it closes). None: the run skips such models.
  std::function<void(QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles,
                     const std::function<void()>& WhileShown)>
      RunSpectrumCycles;
  std::function<void(QWidget* Parent, const prices::IndexDefinition& Target, models::TEvList& Cycles)> RunAstroCycles;
  // The program's "Save ..." dialog of a time series, captioned Title.
  std::function<void(QWidget*, astro::TimeSeriesExport, const std::string& Title)> SaveTimeSeries;
  // The outputs master's turning points: the filtered wave over the model on the program's
  // turning-point definition.
  prices::FilteredWaveModel Zigzag;
  // The program's window transparency: -1 when off, else the opacity 0..255.
  std::function<int32_t()> Transparency;
  // The zones and date options of the model's texts of moments (empty: the defaults).
  std::function<models::ModelTextSettings()> TextSettings;
  // The strategy table, which "st" sends the forecast to (none: "st" does nothing).
  strategies::StrategiesContext* Strategies = nullptr;
  // The program's tracking-line option.
  bool TrackLines = true;
  // The criteria master's generator (all pages, or only the astronomical-cycle pages), the
  // spectrum committee its wavelets may come from and the calendar record its seasons start from.
  std::function<bool(QWidget* Parent, models::TEvList& Generated, bool CyclePagesOnly)> ChooseCriteria;
  spectrum::SpectrumCommittee* Committee = nullptr;
  std::function<events::EventRecord()> CalendarTemplate;
};

}  // namespace neuralnet
