/*
 * Computes, ranks and presents the buy and sell signals of forecast lines. A TBSS simulator first
 * gets its oscillator from the settings; turning signals, simulated trades and profit texts are
 * then worked out from that oscillator and a line. SetOscillator therefore has to precede a
 * simulation, and SearchSignalSettings leaves that call to its caller. Marks are stored in the
 * workspace by RecalcSignalMarks and drawn later by DrawSignalMarks, while search results are
 * sorted and profile texts become RTF. The interval functions at the end limit what the editor's
 * chart may show.
 */
#include "neuralnet/buy_sell_signals.h"

#include <algorithm>
#include <cmath>
#include <QString>
#include <cstdio>
#include <optional>

#include "foundation/text_toolbox.h"
#include "prices/index_definition.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

// Copies the whole line into the list type the simulator takes; index i stays index i, so First
// and Last mean the same in both.
foundation::TCorvaDoubleList ListOf(const SeriesLine& Line) {
  foundation::TCorvaDoubleList list;
  list.Reserve(static_cast<int32_t>(Line.size()));
  for (double v : Line) list.Add(v);
  return list;
}

// Marks of Line over First..Last into Marks (one per point).
void MarkLine(const BSSSettings& Settings, const SeriesLine& Line,
              const foundation::TCorvaDoubleList& Oscillator, int32_t First, int32_t Last,
              SeriesLine& Marks) {
  // A line without a forecast leaves Marks untouched; DrawSignalMarks draws nothing for it, since
  // it also stops at the end of the line.
  if (Line.empty()) return;
  foundation::TCorvaIntegerList marks;
  BSSTurningSignals(Settings, ListOf(Line), Oscillator, First, Last, marks);
  // Marks gets the length that BSSTurningSignals returned, not that of Line, so a reader has to
  // check both lengths. The integer signals are held as doubles and cast back when drawn.
  Marks.assign(static_cast<size_t>(marks.Count()), 0);
  for (int32_t i = 0; i < marks.Count(); ++i) Marks[static_cast<size_t>(i)] = marks.Get(i);
}

// "%8.2f" (or another width) without blanks.
std::string Fixed(double X, int Width, int Decimals) {
  return foundation::DelBlanks(foundation::FormatFixed(X, Width, Decimals));
}

// Sorts in descending order. Because ties swap on each pass, their final order depends on the
// number of entries: keys 5, 5', 3 take three passes and end as 5', 5, 3. A stable sort or an
// early exit would list ties differently.
template <class Key>
void BubbleSort(std::vector<TAlg_Info>& R, Key KeyOf) {
  const size_t n = R.size();
  for (size_t pass = 0; pass < n; ++pass)
    for (size_t i = 0; i + 1 < n; ++i)
      if (!(KeyOf(R[i]) > KeyOf(R[i + 1]))) std::swap(R[i], R[i + 1]);
}

// RTF's escapes: the control characters, and every character beyond ASCII as a Unicode escape.
std::string RtfEscaped(const std::string& Text) {
  std::string out;
  // The text is decoded from UTF-8 to UTF-16 units, so a character outside the basic plane is
  // written as two escapes, one per surrogate.
  const QString wide = QString::fromStdString(Text);
  for (const QChar c : wide) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == '\t') {
      // The blank ends the control word and is swallowed by the reader; without it a following
      // letter would be read as part of the word.
      out += "\\tab ";
    } else if (u < 0x20) {
      // Other control characters, line feeds included, are dropped, so a line of text stays one
      // paragraph.
      continue;
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      // RTF takes the unit as a signed 16-bit decimal: U+20AC gives 8364, U+FFFD gives -3. The
      // question mark is what readers without Unicode support show instead.
      out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
    }
  }
  return out;
}

}  // namespace

bool OutputCarriesSignals(const TStockEventStruct& Output) {
  return prices::IndexSupportsSignals(Output.Definition.Index);
}

void RecalcSignalMarks(NNWorkspace& Ws, int Which) {
  const int32_t count = Ws.TimeAxis.Count();
  for (int32_t k = 0; k < Ws.OutputCount(); ++k) {
    const TStockEventStruct& out = *Ws.Outputs[static_cast<size_t>(k)];
    if (!OutputCarriesSignals(out)) continue;
    const BSSSettings& s = out.Definition.BSS;
    // The oscillator follows the output's own settings, so each output gets a new simulator; its
    // net and linear lines share that oscillator in both ranges.
    TBSS simulator(Ws.Model(), Ws.TimeAxis);
    simulator.SetOscillator(s);
    // Which is a bit mask: 3 computes both ranges, 1 leaves the whole-axis marks as they were.
    if (Which & SignalsView) {
      MarkLine(s, Ws.Line(SeriesNNView, k), simulator.Oscillator, Ws.ViewFirst, Ws.ViewLast,
               Ws.Line(SeriesNNViewMarks, k));
      MarkLine(s, Ws.Line(SeriesLinView, k), simulator.Oscillator, Ws.ViewFirst, Ws.ViewLast,
               Ws.Line(SeriesLinViewMarks, k));
    }
    if (Which & SignalsWhole) {
      MarkLine(s, Ws.Line(SeriesNNAxis, k), simulator.Oscillator, 0, count - 1, Ws.Line(SeriesNNAxisMarks, k));
      MarkLine(s, Ws.Line(SeriesLinAxis, k), simulator.Oscillator, 0, count - 1, Ws.Line(SeriesLinAxisMarks, k));
    }
  }
}

ProfileText ViewSignalText(const NNWorkspace& Ws, int32_t Line, int32_t Kind,
                           const models::ModelTextSettings& Texts) {
  ProfileText text;
  const int32_t k = Line / 2;
  if (Line < 0 || k >= Ws.OutputCount()) return text;
  const TStockEventStruct& out = *Ws.Outputs[static_cast<size_t>(k)];
  const SeriesLine& line = Ws.Line(Line % 2 == 0 ? SeriesNNView : SeriesLinView, k);
  if (!OutputCarriesSignals(out) || line.empty()) return text;
  const BSSSettings s = out.Definition.BSS;
  TBSS simulator(Ws.Model(), Ws.TimeAxis);
  simulator.SetOscillator(s);
  simulator.SimulateList(ListOf(line), s, Ws.ViewFirst, Ws.ViewLast);
  // At most one of the three targets is set, so a Kind outside the enum leaves the text empty.
  simulator.ProfitProfile(Kind == SignalTextProfile ? &text : nullptr, Kind == SignalTextPast ? &text : nullptr,
                          Kind == SignalTextFuture ? &text : nullptr, nullptr, Texts);
  return text;
}

int32_t VerifyingEndIndexOf(const NNWorkspace& Ws, double VerifyingEnd) {
  return LastIndexOrEnd(Ws.TimeAxis, VerifyingEnd);
}

std::vector<BSSSettings> SearchCandidates(const BSSSettings& Base) {
  std::vector<BSSSettings> all;
  // Turning points vary MinChange alone; the two levels keep Base's values in every candidate.
  if (Base.Algorithm == BSSTurningPoints) {
    for (int k = 0; k <= 48; ++k) {
      BSSSettings s = Base;
      s.MinChange = 2.0 + k;
      all.push_back(s);
    }
    return all;
  }
  all.reserve(1331);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      for (int m = 0; m <= 10; ++m) {
        // The innermost index changes fastest: i = 1, j = 2, m = 3 is entry 121 + 22 + 3 = 146
        // from 0, with MinChange 6.8, LowerLevel 18 and UpperLevel 62. The levels meet at 50 when
        // j = 10 and m = 0.
        BSSSettings s = Base;
        s.MinChange = 2.0 + 4.8 * i;
        s.LowerLevel = 10.0 + 4.0 * j;
        s.UpperLevel = 50.0 + 4.0 * m;
        all.push_back(s);
      }
  return all;
}

std::optional<TAlg_Info> ResultOf(const TBSS& Simulator, const BSSSettings& Settings) {
  const int32_t trades = Simulator.Wins + Simulator.Losses;
  // Leaving here also keeps the percentage below from dividing by zero; 4 wins and 2 losses give
  // 400 / 6 = 66.7.
  if (trades <= 0) return std::nullopt;
  TAlg_Info info;
  info.Settings = Settings;
  info.TotalProfit = Simulator.TotalProfit;
  info.WinPercent = Simulator.Wins * 100.0 / trades;
  info.Text = foundation::CutToChars("Pofit=" + Fixed(info.TotalProfit, 8, 2) + "%  +" +
                                     std::to_string(Simulator.Wins) + "/-" + std::to_string(Simulator.Losses) +
                                     "  (" + Fixed(info.WinPercent, 5, 1) + "% win)");
  return info;
}

std::vector<TAlg_Info> SearchSignalSettings(
    TBSS& Simulator, const TBSS_Proj_Line& Line, const BSSSettings& Base, int32_t First,
    int32_t Last, const std::function<bool(const BSSSettings&, int32_t Done)>& Step) {
  std::vector<TAlg_Info> results;
  int32_t done = 0;
  for (const BSSSettings& s : SearchCandidates(Base)) {
    // Candidates differ from Base in MinChange and the levels, not in Algorithm or Period, so the
    // oscillator is not set again between runs.
    Simulator.Simulate(Line, s, First, Last);
    if (std::optional<TAlg_Info> r = ResultOf(Simulator, s)) results.push_back(std::move(*r));
    ++done;
    // Step is asked after the result is stored, so stopping keeps the current candidate and the
    // partial list is still sorted. The number counts runs without trades too and can exceed the
    // results held.
    if (Step && !Step(s, done)) break;
  }
  SortByProfit(results);
  return results;
}

void SortByProfit(std::vector<TAlg_Info>& Results) {
  BubbleSort(Results, [](const TAlg_Info& a) { return a.TotalProfit; });
}

void SortByWinPercent(std::vector<TAlg_Info>& Results) {
  BubbleSort(Results, [](const TAlg_Info& a) { return a.WinPercent; });
}

// Both ends are inclusive. With Count 500, Lbc 400 and VerifyEnd 450, item 1 gives 400..499, item
// 2 gives 400..450 and any other item 0..499. A Count of 0 gives Last = -1, an empty range.
void ReportRange(int32_t Item, int32_t Lbc, int32_t VerifyEnd, int32_t Count, int32_t& First,
                 int32_t& Last) {
  First = 0;
  Last = Count - 1;
  if (Item == 1) First = Lbc;
  if (Item == 2) First = Lbc, Last = VerifyEnd;
}

std::string ProfileToRtf(const ProfileText& Text) {
  std::vector<int32_t> colours;
  for (const ProfileLine& l : Text)
    if (std::find(colours.begin(), colours.end(), l.Color) == colours.end()) colours.push_back(l.Color);
  // The lone semicolon is entry 0 of the colour table, the reader's default colour, so the text's
  // own colours start at 1.
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n{\\colortbl ;";
  // Red is in the lowest byte: 255 becomes red 255, green 0, blue 0.
  for (int32_t c : colours)
    rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string((c >> 16) & 0xFF) + ";";
  rtf += "}\n\\f0\\fs20\n";
  for (const ProfileLine& l : Text) {
    // The search cannot fail, as the first loop collected the colours of these same lines.
    const size_t index = static_cast<size_t>(std::find(colours.begin(), colours.end(), l.Color) - colours.begin()) + 1;
    // Bold is switched on or off explicitly for each line, because \pard resets paragraph
    // formatting but not character formatting.
    rtf += "\\pard\\cf" + std::to_string(index) + (l.Bold ? "\\b " : "\\b0 ") + RtfEscaped(l.Text) + "\\par\n";
  }
  rtf += "}\n";
  return rtf;
}

}  // namespace neuralnet

namespace neuralnet {

// Times is read at the same index as Line and is not checked here, so it must reach the last point
// drawn.
void DrawSignalMarks(QPainter& Canvas, const foundation::ScreenRect& Rect,
                     const foundation::TCorvaDoubleList& Times, const SeriesLine& Line,
                     const SeriesLine& Marks, int32_t First, int32_t Last, double TLeft,
                     double TRight, double Min, double Max,
                     const std::function<std::string(int32_t Point)>& Label) {
  // A flat or missing value range has no scale to map onto pixels.
  if (Marks.empty() || Min == MissingValue || !(Max > Min)) return;
  const int32_t last = std::min({Last, static_cast<int32_t>(Marks.size()) - 1, static_cast<int32_t>(Line.size()) - 1});
  for (int32_t i = std::max(First, 0); i <= last; ++i) {
    const int32_t signal = static_cast<int32_t>(Marks[static_cast<size_t>(i)]);
    const double v = Line[static_cast<size_t>(i)];
    if ((signal != SignalBuy && signal != SignalSell) || v == MissingValue) continue;
    const int32_t x = foundation::ValueToPixel(Rect.Left, Rect.Right, TLeft, TRight, Times.Get(i));
    // A Buy hangs below its point and a Sell stands above it: at the edges of the range they
    // are kept inside the chart.
    int32_t y = foundation::ValueToPixel(Rect.Bottom, Rect.Top, Min, Max, v);
    // Pixel y grows downwards: with Bottom 300 a Buy at 295 moves up to 289, and with Top 0 a Sell
    // at 5 moves down to 12.
    y = signal == SignalBuy ? std::min(y, Rect.Bottom - 11) : std::max(y, Rect.Top + 12);
    if (Label) DrawSignalLabel(Canvas, x, y, Label(i), Rect, signal);
    else DrawSignalGlyph(Canvas, x, y, signal);
  }
}

}  // namespace neuralnet

namespace neuralnet {

std::optional<std::pair<int32_t, int32_t>> MovedInterval(ChartMove Move, int32_t First, int32_t Last,
                                                         int32_t AnalysedFirst, int32_t AnalysedLast) {
  // The step is 6 percent of the span, rounded: a span of 100 gives 6, one of 8 or less gives 0.
  // Zooming out and shifting then use 1 instead, while zooming in leaves the interval unchanged.
  const int32_t a = static_cast<int32_t>(std::lround((Last - First) * 0.06));
  int32_t first = First, last = Last;
  switch (Move) {
    case ChartWhole: first = AnalysedFirst, last = AnalysedLast; break;
    case ChartZoomOut: first -= a == 0 ? 1 : a, last += a == 0 ? 1 : a; break;
    case ChartZoomIn: first += a, last -= a; break;
    case ChartRight: first += a == 0 ? 1 : a, last += a == 0 ? 1 : a; break;
    case ChartLeft: first -= a == 0 ? 1 : a, last -= a == 0 ? 1 : a; break;
  }
  // Each end is limited separately, so a shift against the border shortens the interval: 100..198
  // moved right with AnalysedLast 200 becomes 106..204, then 106..200.
  first = std::max(first, 0);
  last = std::min(last, AnalysedLast);
  if (last - first + 1 < 5) return std::nullopt;
  return std::make_pair(first, last);
}

std::optional<std::pair<int32_t, int32_t>> DraggedInterval(int32_t A, int32_t B, int32_t AnalysedFirst,
                                                           int32_t AnalysedLast) {
  // std::clamp requires AnalysedFirst not to exceed AnalysedLast. A drag wholly outside the
  // interval collapses onto one border and is refused below.
  int32_t first = std::clamp(std::min(A, B), AnalysedFirst, AnalysedLast);
  int32_t last = std::clamp(std::max(A, B), AnalysedFirst, AnalysedLast);
  // The difference counts steps, not points: 10..12 is refused, 10..13 accepted.
  if (last - first <= 2) return std::nullopt;
  return std::make_pair(first, last);
}

}  // namespace neuralnet
