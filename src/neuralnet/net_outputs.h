#pragma once
// The outputs of a neural net: what the net is trained towards at every bar of its time axis.
// An output is defined by an OutputEventDefinition and computed from the price series into
// TStockEventStruct: kind 0 marks the bars whose price changes by a threshold, kind 1 the turning
// points of a price index (as marks or as a curve), kind 2 is an index curve scaled to 0..1.
//
// The outputs file (*.nn1, *.nn_out, the outputs of a back-testing scenario) keeps one ini
// section per output, "OUTPUT0", "OUTPUT1", ..., after "OPTIONS" with their "Count"; the forecast
// target Solutions/Target.out holds one index curve in the same layout.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/value_array.h"
#include "foundation/double_list.h"
#include "foundation/outcome.h"
#include "foundation/screen_mapping.h"
#include "foundation/short_text.h"
#include "foundation/spec_ini_file.h"
#include "foundation/typed_lists.h"
#include "neuralnet/bss_settings.h"
#include "prices/index_definition.h"

class QPainter;

namespace prices {
class TTime_Set;
}

namespace neuralnet {

enum OutputKindCode : uint8_t {
  OutputPriceChange = 0,    // bars whose price changes by CriticalChange
  OutputTurningPoints = 1,  // the turning points of an index
  OutputIndexCurve = 2,     // an index curve
};
// The outputs master's type code of an index curve.
inline constexpr int32_t IndexCurveKind = 4;

struct OutputEventDefinition {
  uint8_t OutKind = OutputPriceChange;
  double CriticalChange = 0;       // kind 0: relative change (0.01 = 1 %)
  int32_t ComboBox1ItemIndex = 0;  // kind 0: 1 falls, otherwise rises
  int32_t ComboBox3ItemIndex = 0;  // kind 0: 0 close to next close, otherwise open to close
  // Kind 1: tops, bottoms, all extremes, +1/-1 marks at extremes, a continuous 0..1 curve.
  bool SpeedButton1Down = false;
  bool SpeedButton2Down = false;
  bool SpeedButton3Down = false;
  bool SpeedButton4Down = false;
  bool SpeedButton5Down = false;
  int32_t Kind = 0;  // the outputs master's type code
  prices::IndexDefinition Index;  // the index of kinds 1 and 2
  BSSSettings BSS;
  foundation::ShortText<100> FullName;
  foundation::ShortText<100> ShortName;
  int32_t NN_Line_Color = 255;
  int32_t BB_Line_Color = 16711680;
  int32_t Target_Line_Color = 0;
  // Kind 2: where the value 0 lies on the 0..1 scale; missing otherwise. Computed, not stored.
  double ZeroLevel = 1e10;
};

// The colour triple Index mod 3: (255, 16711680, 0), (15401215, 10193408, 6946928),
// (6786047, 9021279, 6975277) as the net's, the linear model's and the target's colour.
void SetOutputColours(OutputEventDefinition& Definition, int32_t Index);

class TStockEventStruct {
 public:
  // The output of Definition over the time axis Times (Curve over 0..Times.Count() - 1),
  // computed from Prices.
  TStockEventStruct(prices::TTime_Set& Prices, const OutputEventDefinition& Definition,
                    const foundation::TCorvaDoubleList& Times);

  OutputEventDefinition Definition;
  int32_t Kind = 0;
  std::string FullName, ShortName;
  int32_t NNColor = 0, LinColor = 0, TargetColor = 0;

  // The event bars (0-based time-axis indices), for the definitions that use them; else none.
  const foundation::TCorvaIntegerList* EventBars() const { return event_bars_.get(); }
  const astro::TDArray& Curve() const { return curve_; }

  // Kind 0, and kind 1 unless it marks extremes or draws a curve.
  bool UsesEventBars() const;
  // 0 event lines, 1 a curve, 2 arrows at the extremes.
  int DrawMode() const;
  // 1.0 or 0.0 by the event bars; otherwise the curve (missing at unset bars).
  double TargetAt(int32_t Bar) const;

  // The output over the moments TLeft (Rect's left) .. TRight (its right), values YMin (bottom)
  // .. YMax (top).
  void Draw(QPainter& Canvas, const foundation::ScreenRect& Rect, double TLeft, double TRight,
            const foundation::TCorvaDoubleList& Times, bool ShowDots, double YMin,
            double YMax) const;
  // The range of the curve's values whose x lies within Rect; Min missing without a curve.
  void ValueRange(const foundation::ScreenRect& Rect, const foundation::TCorvaDoubleList& Times,
                  double TLeft, double TRight, double& Min, double& Max) const;

 private:
  void ComputeTarget(prices::TTime_Set& Prices);
  void AddEventBar(int32_t Bar);

  std::unique_ptr<foundation::TCorvaIntegerList> event_bars_;
  std::vector<uint8_t> is_event_bar_;  // the same bars for lookups
  astro::TDArray curve_;
};

using OutputList = std::vector<std::unique_ptr<TStockEventStruct>>;

// One output's keys in Section ("OutKind", "OutBSS", ... the index keys, the colours).
void WriteOutputSection(const OutputEventDefinition& Definition, foundation::TSpecIniFile& Ini,
                        const std::string& Section);
// Every key with the value Definition holds as its default, except "SpeedButton5Down" (false)
// and "OutBSS", "FullName" and "ShortName" (empty); the names cut to 100 characters.
void ReadOutputSection(OutputEventDefinition& Definition, const foundation::TSpecIniFile& Ini,
                       const std::string& Section);

// "OPTIONS" "Count" and one section per output (the file's earlier output sections removed).
foundation::Outcome WriteOutputsSections(foundation::TSpecIniFile& Ini, const OutputList& Outputs);
foundation::Outcome WriteOutputsFile(const std::string& FileName, const OutputList& Outputs);
// Outputs := one output per section OUTPUT0 .. OUTPUT<Count - 1>, read in turn into one
// definition record (a default one to start with). The sections end at the first one missing.
void ReadOutputsSections(const foundation::TSpecIniFile& Ini, prices::TTime_Set& Prices,
                         const foundation::TCorvaDoubleList& Times, OutputList& Outputs);
// The same from a file; a file that exists but cannot be read leaves Outputs as they were.
foundation::Outcome ReadOutputsFile(const std::string& FileName, prices::TTime_Set& Prices,
                                    const foundation::TCorvaDoubleList& Times, OutputList& Outputs);
// Outputs := the one output of Definition, with NNColor.
void SetSingleOutput(const OutputEventDefinition& Definition, prices::TTime_Set& Prices,
                     const foundation::TCorvaDoubleList& Times, int32_t NNColor, OutputList& Outputs);

// "<program folder>/Solutions/Target.out".
std::string TargetOutFile();
// The forecast target: one index curve of Index in OUTPUT0 (other keys of the file stay).
foundation::Outcome WriteTargetOutFile(const prices::IndexDefinition& Index);

// The legend of an output's three lines: boxes "N", "L", "T" at Rect's left.
void DrawOutputLegend(QPainter& Canvas, int32_t NNColor, int32_t LinColor, int32_t TargetColor,
                      const foundation::ScreenRect& Rect);

}  // namespace neuralnet
