/*
 * Turns an input element into a caption, a number per bar, a drawing, data series and a set of
 * chart objects, mostly by branching on its Kind. NNInputRawValue decodes or computes a bar's
 * quantity and NNInputValue maps it to the input value; the drawing uses mapped values, the series
 * raw ones. The per-bar vectors, Source and BarCount must be filled beforehand, since nothing here
 * loads them. AveragePlanetWeights takes its bodies from NNInputObjects and is the one function
 * that changes the model.
 */
#include "neuralnet/input_descriptions.h"

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "events/event_kinds.h"
#include "foundation/missing_value.h"
#include "foundation/text_toolbox.h"

namespace neuralnet {

namespace {

using foundation::GlyphText;

constexpr double Missing = foundation::MissingValue;

// An object number beyond the glyph table shows as a blank instead of reading past its end.
std::string Glyph(const foundation::GlyphSettings& G, uint8_t Object) {
  return GlyphText(Object < foundation::NumObjectSlots ? G.ObjectGlyph[Object] : ' ');
}

// "<prefix>A", then "- TR B" when B differs from A.
std::string PairText(const char* Prefix, const NNInputElement& E,
                     const foundation::GlyphSettings& G) {
  std::string s = std::string(Prefix) + Glyph(G, E.ObjectA);
  if (E.ObjectB != E.ObjectA) s += "- TR " + Glyph(G, E.ObjectB);
  return s;
}

std::string Upper(std::string S) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // before the call.
  for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return S;
}

// The description without the mark.
std::string KindText(const NNInputElement& E, const events::EventTextSettings& T) {
  const foundation::GlyphSettings& g = T.Glyphs;
  const std::string side = E.Side == 0 ? "FRONT" : "BACK";
  auto aspect = [&](const char* Frame, const char* Second) {
    const uint8_t asp = E.Aspect <= foundation::MaxAspects ? g.AspectGlyph[E.Aspect] : ' ';
    return std::string(Frame) + Glyph(g, E.ObjectA) + " " + GlyphText(asp) + Second +
           Glyph(g, E.ObjectB) + " " + side;
  };
  switch (E.Kind) {
    case InputConst: return "CONST";
    case 1: return aspect("ASP GEO TR ", " TR ");
    case 2: return aspect("ASP GEO TR ", " NT ");
    case 3: return aspect("ASP HELIO TR ", " TR ");
    case 4: return aspect("ASP HELIO TR ", " NT ");
    case 5: return PairText("ANGLE GEO LONG TR ", E, g);
    case 6: return PairText("ANGLE HELIO LONG TR ", E, g);
    case 7: return PairText("ANGLE DECLIN TR ", E, g);
    case 8: return PairText("ANGLE GEO LAT TR ", E, g);
    case 9: return PairText("ANGLE HELIO LAT TR ", E, g);
    case 10: return PairText("SP DIFF GEO LONG TR ", E, g);
    case 11: return PairText("SP DIFF HELIO LONG TR ", E, g);
    case 12: return PairText("SP DIFF DECLIN TR ", E, g);
    case 13: return PairText("SP DIFF GEO LAT TR ", E, g);
    case 14: return PairText("SP DIFF HELIO LAT TR ", E, g);
    case InputPhase: {
      static constexpr const char* Words[] = {" PHASE", " GRAVITATION", " DISTANCE"};
      // For a phase element ObjectB is no body but picks the quantity: 0 phase, 1 gravitation, 2
      // distance. A larger number gives an empty text.
      return E.ObjectB <= 2 ? Glyph(g, E.ObjectA) + Words[E.ObjectB] : std::string();
    }
    case InputHarmonicGeo:
    case InputHarmonicHelio: {
      const std::string head = std::string(E.Wave == 0 ? "SIN" : "CON") + " H" +
                               std::to_string(E.Harmonic) +
                               (E.Kind == InputHarmonicGeo ? " GEO LONG TR " : " HELIO LONG TR ");
      return PairText(head.c_str(), E, g);
    }
    case InputEvent: return events::EventText(E.Event, T, true, events::MaxOrbLabel);
    case InputCycleChart:
      return "CYCLE CHART " + events::EventText(E.Event, T, true, events::MaxOrbLabel);
    case InputCycle: return "CYCLE " + Upper(foundation::PeriodToText(0, E.Period));
    case InputAutoregressive: return "AR (SHIFT=" + std::to_string(E.Shift) + ")";
    case InputFigure: return "FIGURE ";
    case InputLinked:
      if (!E.Linked) return std::string();
      return events::EventText(E.Linked->Event, T, true, events::MaxOrbLabel) + " " +
             std::to_string(E.LinkShift) + " SHIFT";
    default: return std::string();
  }
}

// Turns the 1-based bar into a vector position; a bar outside the stored data, or an empty vector,
// reads as 0.
template <class T>
double At(const std::vector<T>& Data, int32_t I) {
  return I >= 1 && static_cast<size_t>(I) <= Data.size() ? static_cast<double>(Data[static_cast<size_t>(I - 1)])
                                                          : 0.0;
}

bool BitAt(const NNInputElement& E, int32_t I) {
  return I >= 1 && static_cast<size_t>(I) <= E.Bits.size() && E.Bits[static_cast<size_t>(I - 1)];
}

// (raw - lower) / (upper - lower); 0 when the range is empty.
double Normalised(const NNInputElement& E, double Raw) {
  return E.Upper != E.Lower ? (Raw - E.Lower) / (E.Upper - E.Lower) : 0.0;
}

// A linked element is judged by its own CurveFlag, not by that of the element it points to.
bool DrawnAsMarks(const NNInputElement& E) {
  return (E.Kind == InputEvent || E.Kind == InputLinked) && E.CurveFlag == 0;
}

}  // namespace

uint8_t NNInputKind(const NNInputElement& E) { return E.Kind; }
double NNInputOrb(const NNInputElement& E) { return E.Orb; }

std::string NNInputCaption(const NNInputElement& E, const events::EventTextSettings& Texts) {
  const uint8_t mark = InputMarkGlyphs[std::min<size_t>(E.Mark, InputMarkGlyphs.size() - 1)];
  return foundation::CutToChars(GlyphText(mark) + " " + KindText(E, Texts), 255);
}

double NNInputRawValue(const NNInputElement& E, int32_t I) {
  // This is a raw zero, which NNInputValue still maps: with a range of -1..1, Normalised turns it
  // into 0.5.
  if (E.Suppressed) return 0;
  const int32_t n = E.BarCount;
  switch (E.Kind) {
    case InputConst: return 1;
    case 1:
    case 2:
    case 3:
    // A byte of 125 stands for the full orb, so the size of the raw value is closeness to exact
    // and its sign is the side. With Orb 2, byte 50 gives 0.8, which is 1.2 from exact.
    case 4: return At(E.Bytes, I) * E.Orb / 125;
    case InputHarmonicGeo:
    case InputHarmonicHelio: return At(E.Shorts, I) / 30000;
    case InputEvent:
      if (E.EventMode == 1) return BitAt(E, I) ? E.Upper : E.Lower;
      return E.Lower + (E.Upper - E.Lower) * At(E.Bytes, I) / 125;
    case InputCycle: {
      // Bar times are interpolated evenly between the first and last bar; a single bar takes
      // FirstTime, avoiding a division by zero. From day 0 to 100 over 11 bars, bar 6 is day 50,
      // and a period of 200 days gives a sine of 1.
      const double t = n > 1 ? E.FirstTime + (E.LastTime - E.FirstTime) * (I - 1) / (n - 1)
                             : E.FirstTime;
      if (E.Period == 0) return 0;
      const double a = 2 * std::numbers::pi * t / E.Period;
      return E.Wave == 0 ? std::sin(a) : std::cos(a);
    }
    case InputAutoregressive: {
      // With Shift 3, bar 10 reads source bar 7, and bars 1 to 3 have no source and give 0.
      const int32_t j = I - E.Shift;
      if (j < 1 || j > n || static_cast<size_t>(j) > E.Source.size()) return 0;
      const double x = E.Source[static_cast<size_t>(j - 1)];
      // Squares the value but keeps its sign, so -0.5 becomes -0.25. The missing marker is passed
      // on unsquared, otherwise callers could no longer recognise it.
      return x == Missing ? Missing : x * std::abs(x);
    }
    case InputFigure: return I >= 1 && I <= n ? 0 : 1;
    case InputLinked: {
      // A positive LinkShift reads a later bar, the opposite direction to Shift. The call recurses
      // through linked elements, so a chain of links has to end at an element of another kind.
      const int32_t j = I + E.LinkShift;
      return E.Linked && j >= 1 && j <= n ? NNInputRawValue(*E.Linked, j) : 0;
    }
    default:
      if ((E.Kind >= 5 && E.Kind <= 14) || E.Kind == InputPhase || E.Kind == InputCycleChart)
        return At(E.Singles, I);
      return 0;
  }
}

double NNInputValue(const NNInputElement& E, int32_t I) {
  const double raw = NNInputRawValue(E, I);
  switch (E.Kind) {
    case InputConst: return 1;
    case 1:
    case 2:
    case 3:
    case 4: {
      // The distance from exact: 0 maps to 1, half of Width to 0.5 and Width to 0 along a cosine
      // slope.
      const double u = E.Orb - std::abs(raw);
      // Settled before the division below: with Width 0 an exact aspect gives 1 and a positive
      // distance gives 0.
      if (u > E.Width || E.Width == 0) return u > E.Width ? 0 : 1;
      return (std::cos(std::numbers::pi * u / E.Width) + 1) / 2;
    }
    case InputPhase: return E.ObjectB == 0 ? Normalised(E, raw) : raw;
    case InputEvent:
      // Taken from the bit itself, so it stays 0 or 1 even when Lower equals Upper, where
      // Normalised would return 0.
      if (E.EventMode == 1) return BitAt(E, I) ? 1 : 0;
      return Normalised(E, raw);
    case InputAutoregressive:
    case InputFigure:
    case InputLinked: return raw;
    default: return Normalised(E, raw);
  }
}

void DrawNNInput(const NNInputElement& E, QPainter& Canvas, const foundation::ScreenRect& Rect) {
  // Caps the buffer and the drawing loops; with more bars, the first 500000 are spread over the
  // whole width.
  const int32_t n = std::min<int32_t>(E.BarCount, 500000);
  if (n < 1) return;
  std::vector<float> values(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) values[static_cast<size_t>(i - 1)] = static_cast<float>(NNInputValue(E, i));
  auto x = [&](int32_t I) { return foundation::ValueToPixel(Rect.Left, Rect.Right, 1, n, I); };
  // Pixel rows grow downwards, so Bottom is passed first to put 0 at the lower edge.
  auto y = [&](double V) { return foundation::ValueToPixel(Rect.Bottom, Rect.Top, 0, 1, V); };
  const bool bits = E.EventMode == 1 && (E.Kind == InputEvent || E.Kind == InputLinked);
  // In bit mode the bit decides, because a linked element's value is the raw Lower or Upper, and a
  // non-zero Lower would light every bar.
  auto lit = [&](int32_t I) {
    return bits ? BitAt(E.Kind == InputLinked && E.Linked ? *E.Linked : E, I)
                : values[static_cast<size_t>(I - 1)] != 0;
  };
  Canvas.save();
  if (DrawnAsMarks(E)) {
    Canvas.setPen(QColor(192, 192, 192));
    for (int32_t i = 1; i <= n; ++i)
      if (lit(i)) Canvas.drawLine(x(i), Rect.Top, x(i), Rect.Bottom);
  } else {
    Canvas.setPen(Qt::black);
    // A segment is left out only when both its ends are unlit, so a curve still rises from and
    // falls back to zero while flat zero stretches stay empty.
    for (int32_t j = 1; j < n; ++j)
      if (lit(j) || lit(j + 1))
        Canvas.drawLine(x(j), y(values[static_cast<size_t>(j - 1)]), x(j + 1),
                        y(values[static_cast<size_t>(j)]));
  }
  Canvas.restore();
}

void NNInputSeries(const NNInputElement& E,
                   std::vector<std::unique_ptr<foundation::TDataSeries>>& Series,
                   std::span<const double> Reference) {
  Series.clear();
  bool open = false;
  const int32_t n = std::min<int32_t>(E.BarCount, static_cast<int32_t>(Reference.size()));
  for (int32_t i = 1; i <= n; ++i) {
    const double ref = Reference[static_cast<size_t>(i - 1)];
    // Tested before the raw value, so a missing reference leaves the current series open even
    // where the raw value is 0.
    if (ref == Missing) continue;
    const double r = NNInputRawValue(E, i);
    if (r == 0) {
      open = false;
      continue;
    }
    // A series is created only when a point is about to be added, so none is ever empty.
    if (!open) {
      Series.push_back(std::make_unique<foundation::TDataSeries>());
      open = true;
    }
    // Converts closeness back to distance and restores the side: with Orb 3, a raw value of -1 is
    // plotted at -2.
    const double d = E.Orb - std::abs(r);
    Series.back()->AddXY(r < 0 ? -d : d, ref);
  }
}

foundation::ObjectSet NNInputObjects(const NNInputElement& E) {
  foundation::ObjectSet s;
  // ObjectB is left out here because it selects the quantity; including it would credit an
  // unrelated body.
  if (E.Kind == InputPhase) {
    s.Include(E.ObjectA);
  } else if ((E.Kind >= 1 && E.Kind <= 14) || E.Kind == InputHarmonicGeo ||
             E.Kind == InputHarmonicHelio) {
    s.Include(E.ObjectA);
    s.Include(E.ObjectB);
  } else if (E.Kind == InputEvent || E.Kind == InputCycleChart) {
    foundation::ObjectSet natal, transit;
    events::EventObjectSets(E.Event, natal, transit, true);
    for (int m = 0; m <= foundation::ObjectSet::MaxMember; ++m)
      if (natal.Contains(m) || transit.Contains(m)) s.Include(m);
  }
  return s;
}

// An element's full absolute weight counts for each of its bodies, without being shared out:
// weights 2 and -4 on one body average to 3. Elements with an empty object set, such as cycles,
// add nothing, and a body no enabled element uses gets 0.
void AveragePlanetWeights(NNInputModel& Model) {
  std::array<double, 13> sums{};
  std::array<int32_t, 13> counts{};
  Model.AveragesComputed = true;
  for (const NNInputElement& e : Model.Elements) {
    if (!e.Enabled) continue;
    const foundation::ObjectSet objects = NNInputObjects(e);
    for (size_t b = 0; b < ProfileBodies.size(); ++b)
      if (objects.Contains(ProfileBodies[b])) {
        sums[b] += std::abs(e.Weight);
        ++counts[b];
      }
  }
  for (size_t b = 0; b < sums.size(); ++b) Model.Averages[b] = counts[b] ? sums[b] / counts[b] : 0.0;
}

}  // namespace neuralnet
