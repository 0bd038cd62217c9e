/*
 * Computes the target series of a net's outputs from prices, draws it, and saves and loads the
 * output definitions as ini sections. The constructor does the whole calculation, and the
 * definition decides whether the result is kept as a set of marked bars or as a curve; TargetAt,
 * Draw and ValueRange follow that choice. Price bars and index columns count from 1 while curves
 * and event bars count from 0, hence the shifts by one between them. Files hold definitions only,
 * so reading one computes the targets again from the prices passed in.
 */
#include "neuralnet/net_outputs.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/program_files.h"
#include "prices/price_series.h"
#include "prices/work_column.h"

namespace neuralnet {

using foundation::MissingValue;

void SetOutputColours(OutputEventDefinition& D, int32_t Index) {
  static constexpr std::array<std::array<int32_t, 3>, 3> Triples = {{
      {255, 16711680, 0},
      {15401215, 10193408, 6946928},
      {6786047, 9021279, 6975277},
  }};
  // The remainder of a negative number is negative in C++, so 3 is added and the remainder taken
  // again: Index -1 gives -1, then 2, and picks the last triple. The colours are in blue-green-red
  // order, so 255 is red and 16711680 is blue.
  const auto& t = Triples[static_cast<size_t>(((Index % 3) + 3) % 3)];
  D.NN_Line_Color = t[0];
  D.BB_Line_Color = t[1];
  D.Target_Line_Color = t[2];
}

// ---------------------------------------------------------------------------------------------
// The output

TStockEventStruct::TStockEventStruct(prices::TTime_Set& Prices, const OutputEventDefinition& D,
                                     const foundation::TCorvaDoubleList& Times)
    : Definition(D), curve_(0, Times.Count() - 1) {
  // The list and the flags must exist before ComputeTarget runs, because AddEventBar records
  // nothing without the list.
  if (UsesEventBars()) {
    event_bars_ = std::make_unique<foundation::TCorvaIntegerList>();
    is_event_bar_.assign(static_cast<size_t>(std::max(Times.Count(), 0)), 0);
  }
  ComputeTarget(Prices);
  FullName = Definition.FullName.str();
  ShortName = Definition.ShortName.str();
  Kind = Definition.Kind;
  NNColor = Definition.NN_Line_Color;
  LinColor = Definition.BB_Line_Color;
  TargetColor = Definition.Target_Line_Color;
}

// This answer picks the store once, in the constructor. Changing OutKind or the buttons in
// Definition afterwards changes DrawMode but does not move data already computed, so a changed
// definition needs a new object.
bool TStockEventStruct::UsesEventBars() const {
  switch (Definition.OutKind) {
    case OutputPriceChange: return true;
    case OutputTurningPoints: return !Definition.SpeedButton4Down && !Definition.SpeedButton5Down;
    default: return false;
  }
}

// 0 draws marked bars, 1 a curve and 2 arrows. Button 5 is tested before button 4 because
// ComputeTarget joins the extremes into a curve whenever button 5 is down, even if button 4 is
// down too.
int TStockEventStruct::DrawMode() const {
  switch (Definition.OutKind) {
    case OutputPriceChange: return 0;
    case OutputTurningPoints:
      return Definition.SpeedButton5Down ? 1 : Definition.SpeedButton4Down ? 2 : 0;
    case OutputIndexCurve: return 1;
    default: return 0;
  }
}

// With marked bars, any bar outside the flags answers 0.0, the same as a bar that is not marked;
// otherwise the answer is the curve's own value, which may be missing.
double TStockEventStruct::TargetAt(int32_t Bar) const {
  if (event_bars_)
    return Bar >= 0 && static_cast<size_t>(Bar) < is_event_bar_.size() && is_event_bar_[static_cast<size_t>(Bar)]
               ? 1.0
               : 0.0;
  return curve_.GetValue(Bar);
}

// The list serves Draw, and the flags let TargetAt answer without searching it, so the two have to
// be written together.
void TStockEventStruct::AddEventBar(int32_t Bar) {
  if (!event_bars_) return;
  event_bars_->Add(Bar);
  if (Bar >= 0 && static_cast<size_t>(Bar) < is_event_bar_.size()) is_event_bar_[static_cast<size_t>(Bar)] = 1;
}

void TStockEventStruct::ComputeTarget(prices::TTime_Set& Prices) {
  OutputEventDefinition& d = Definition;
  d.ZeroLevel = MissingValue;
  const int32_t count = Prices.Count();
  switch (d.OutKind) {
    case OutputPriceChange: {
      const bool falls = d.ComboBox1ItemIndex == 1;
      // Falls turn the threshold negative: a CriticalChange of 0.02 becomes -0.02, and a change of
      // -0.03 is then marked. Below, the sign of T picks the comparison, and the direction itself
      // matters only when T is 0.
      const double T = falls ? -d.CriticalChange : d.CriticalChange;
      // The loop stops one bar short of the last because the change may need the close of bar i +
      // 1.
      for (int32_t i = 1; i <= count - 1; ++i) {
        const double close = Prices.Bar(i).Close(), open = Prices.Bar(i).Open();
        double r = 0;
        // The bar's own change from open to close is used only if it is asked for, the open is
        // present and it differs from the close. In all other cases the change runs to the next
        // close. Both are fractions of this bar's close: open 98 and close 100 give 0.02, and
        // close 100 with a next close of 103 gives 0.03.
        if (d.ComboBox3ItemIndex != 0 && open != MissingValue && open != close) {
          if (close == MissingValue) continue;
          r = close != 0 ? (close - open) / close : 0;
        } else {
          const double next = Prices.Bar(i + 1).Close();
          if (close == MissingValue || next == MissingValue) continue;
          r = close != 0 ? (next - close) / close : 0;
        }
        if (!std::isfinite(r)) r = 0;
        // A zero threshold marks the changes of its own direction, 0 included.
        const bool marked = T == 0 ? (falls ? r <= 0 : r >= 0) : (T > 0 ? r >= T : r <= T);
        if (marked) AddEventBar(i - 1);
      }
      break;
    }
    case OutputTurningPoints: {
      prices::TTempArray column(count);
      if (Prices.CalcIndex(d.Index, &column) == -1) break;
      // With every bar missing, the turns written below are the only values on the curve, which is
      // how the joining pass recognises the extremes.
      if (d.SpeedButton4Down || d.SpeedButton5Down) curve_.Fill(MissingValue);
      std::vector<int8_t> marks;
      column.MarkTurns(marks);
      const int32_t n = column.Count();
      for (int32_t i = 2; i <= n - 1; ++i) {
        const int8_t m = marks[static_cast<size_t>(i)];
        if (m == 0) continue;
        const bool top = m > 0;
        // A turn takes the first branch that fits, so no bar is added twice when several buttons
        // are down. With buttons 1 and 2 both down, tops go through the first and bottoms through
        // the second.
        if (d.SpeedButton1Down && top) AddEventBar(i - 1);
        else if (d.SpeedButton2Down && !top) AddEventBar(i - 1);
        else if (d.SpeedButton3Down) AddEventBar(i - 1);
        else if (d.SpeedButton4Down || d.SpeedButton5Down) curve_.SetValue(i - 1, top ? 1.0 : -1.0);
      }
      if (d.SpeedButton5Down) {
        // Straight (or shaped) lines from each extreme to the next, then 0..1.
        int32_t p = -1;
        for (int32_t i = 2; i <= n - 1; ++i) {
          const double c = curve_.GetValue(i);
          if (c != 1.0 && c != -1.0) continue;
          if (p >= 0) {
            // c is the value at the later extreme and from the value at the earlier one, taken as
            // the opposite sign because tops and bottoms alternate. The segment overwrites only
            // bars the scan has already passed, so a filled value is never mistaken for an
            // extreme.
            const double from = c == 1.0 ? -1.0 : 1.0;
            for (int32_t a = p; a <= i; ++a)
              curve_.SetValue(a, Prices.SlopeValue(p + 1, i + 1, d.Index.ZzSubKind, d.Index.ZzCurvature,
                                                   a + 1, c, from));
          }
          p = i;
        }
        for (int32_t i = curve_.Lo(); i <= curve_.Hi(); ++i) {
          const double c = curve_.GetValue(i);
          // This takes -1..1 to 0..1: a bottom becomes 0, a top 1 and the level halfway 0.5.
          // Missing bars stay missing.
          if (c != MissingValue) curve_.SetValue(i, (c + 1) / 2);
        }
      }
      break;
    }
    case OutputIndexCurve: {
      // Filling first means that an index that cannot be calculated leaves the whole curve
      // missing.
      curve_.Fill(MissingValue);
      prices::TTempArray column(count);
      if (Prices.CalcIndex(d.Index, &column) == -1) break;
      int32_t nonZero = 0;
      for (int32_t i = 0; i <= count - 1; ++i) {
        const double v = column.Get(i + 1);
        curve_.SetValue(i, v);
        // The price series can be longer than the time axis, so only values that fall on the curve
        // are counted.
        if (v != MissingValue && v != 0 && i <= curve_.Hi()) ++nonZero;
      }
      double lo = 0, hi = 0;
      // The number of nonzero values picks the trimming, and exactly 50 still takes the first
      // form. As lo and hi may be trimmed limits, a value beyond them scales to outside 0..1: with
      // lo 0 and hi 50, a value of 60 becomes 1.2.
      if (nonZero <= 50) curve_.TrimmedMinMax(100, 1000000, lo, hi);
      else curve_.TrimmedMinMax(95, 27, lo, hi);
      // A flat index has no scale to take the values to.
      if (!(hi > lo)) break;
      for (int32_t i = curve_.Lo(); i <= curve_.Hi(); ++i) {
        const double v = curve_.GetValue(i);
        if (v != MissingValue) curve_.SetValue(i, (v - lo) / (hi - lo));
      }
      // The product is at most 0 just when zero lies within the range or on its edge: lo -2 and hi
      // 6 give a level of 2 / 8 = 0.25. For a range wholly on one side of zero the level stays
      // missing and Draw leaves its line out.
      if (lo * hi <= 0) d.ZeroLevel = (0 - lo) / (hi - lo);
      break;
    }
    default: break;
  }
}

// Painter state is saved at the start and restored at the end, so the pens and brushes set here do
// not reach the caller's later drawing. YMin and YMax place the curve and the zero line; marked
// bars and arrows span the rectangle whatever the range.
void TStockEventStruct::Draw(QPainter& Canvas, const foundation::ScreenRect& Rect, double TLeft,
                             double TRight, const foundation::TCorvaDoubleList& Times,
                             bool ShowDots, double YMin, double YMax) const {
  auto xOf = [&](int32_t b) { return foundation::ValueToPixel(Rect.Left, Rect.Right, TLeft, TRight, Times.Get(b)); };
  // Bottom is passed before Top because pixel rows grow downwards while values grow upwards.
  auto yOf = [&](double v) { return foundation::ValueToPixel(Rect.Bottom, Rect.Top, YMin, YMax, v); };
  auto inside = [&](int32_t x) { return x >= Rect.Left && x <= Rect.Right; };
  const QColor target = foundation::BgrToQColor(TargetColor);
  Canvas.save();
  const int mode = DrawMode();
  if (mode == 0 && event_bars_) {
    for (int32_t b : event_bars_->Values()) {
      const int32_t x = xOf(b);
      // Bars exactly on the left or right edge are left out here, whereas the curve and the arrows
      // accept them.
      if (x > Rect.Left && x < Rect.Right)
        foundation::DrawBlendedLine(Canvas, QPoint(x, Rect.Bottom), QPoint(x, Rect.Top), TargetColor,
                                    TargetColor, 24);
    }
  } else if (mode == 1) {
    // Only the colour is replaced; the line width comes from the pen the caller had set.
    Canvas.setPen(QPen(target, Canvas.pen().width()));
    if (YMax > YMin)
      for (int32_t i = curve_.Lo(); i < curve_.Hi(); ++i) {
        const double a = curve_.GetValue(i), b = curve_.GetValue(i + 1);
        // A missing value at either end leaves a gap instead of a line drawn across it. A segment
        // with one end outside the rectangle is dropped whole and not clipped.
        if (a == MissingValue || b == MissingValue) continue;
        const int32_t xa = xOf(i), xb = xOf(i + 1);
        if (inside(xa) && inside(xb)) Canvas.drawLine(xa, yOf(a), xb, yOf(b));
      }
    if (ShowDots) {
      const QPen pen = Canvas.pen();
      Canvas.setPen(QPen(Qt::blue, 1));
      Canvas.setBrush(Qt::red);
      for (int32_t i = curve_.Lo(); i <= curve_.Hi(); ++i) {
        const double v = curve_.GetValue(i);
        const int32_t x = xOf(i);
        if (v != MissingValue && inside(x)) Canvas.drawEllipse(QPoint(x, yOf(v)), 2, 2);
      }
      Canvas.setPen(pen);
    }
  } else if (mode == 2) {
    // Arrows start at mid height and show direction only: a value above 0 points up in red, any
    // other points down in blue.
    const int32_t mid = (Rect.Top + Rect.Bottom) / 2;
    for (int32_t i = curve_.Lo(); i <= curve_.Hi(); ++i) {
      const double v = curve_.GetValue(i);
      const int32_t x = xOf(i);
      if (v == MissingValue || !inside(x)) continue;
      Canvas.setPen(QPen(v > 0 ? Qt::red : Qt::blue, 1));
      // A head of 8 % of the shaft at 12 degrees to it.
      foundation::DrawArrowAngle(Canvas, x, mid, x, v > 0 ? Rect.Top : Rect.Bottom, 0.08, 12);
    }
    Canvas.setPen(QPen(target, 2));
    Canvas.drawLine(Rect.Left, mid, Rect.Right, mid);
    Canvas.setPen(QPen(target, 1));
  }
  // ComputeTarget gives this level a value only for an index curve, so the other kinds of output
  // normally get no line.
  if (Definition.ZeroLevel != MissingValue) {
    Canvas.setPen(QPen(QColor(0, 128, 128), 1, Qt::DashDotLine));
    const int32_t y = yOf(Definition.ZeroLevel);
    Canvas.drawLine(Rect.Left, y, Rect.Right, y);
  }
  Canvas.restore();
}

// Marked bars have no range: Min comes back missing and Max is not written, so a caller must test
// Min before using Max. If no curve value is visible, Min stays at 1e9 and Max at -1e9, which
// shows as Min above Max.
void TStockEventStruct::ValueRange(const foundation::ScreenRect& Rect,
                                   const foundation::TCorvaDoubleList& Times, double TLeft,
                                   double TRight, double& Min, double& Max) const {
  if (event_bars_) {
    Min = MissingValue;
    return;
  }
  Min = 1e9;
  Max = -1e9;
  for (int32_t i = curve_.Lo(); i <= curve_.Hi(); ++i) {
    const double v = curve_.GetValue(i);
    if (v == MissingValue) continue;
    const int32_t x = foundation::ValueToPixel(Rect.Left, Rect.Right, TLeft, TRight, Times.Get(i));
    if (x < Rect.Left || x > Rect.Right) continue;
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
}

// ---------------------------------------------------------------------------------------------
// Sections and files

void WriteOutputSection(const OutputEventDefinition& D, foundation::TSpecIniFile& Ini,
                        const std::string& S) {
  // ZeroLevel is not written, since it is computed again when an output is built. Each key must be
  // spelled as in ReadOutputSection, or the value is lost on reading.
  Ini.WriteInteger(S, "OutKind", D.OutKind);
  Ini.WriteString(S, "OutBSS", BSSSettingsToText(D.BSS));
  Ini.WriteReal(S, "CriticalChange", D.CriticalChange);
  Ini.WriteInteger(S, "ComboBox1ItemIndex", D.ComboBox1ItemIndex);
  Ini.WriteInteger(S, "ComboBox3ItemIndex", D.ComboBox3ItemIndex);
  Ini.WriteBool(S, "SpeedButton1Down", D.SpeedButton1Down);
  Ini.WriteBool(S, "SpeedButton2Down", D.SpeedButton2Down);
  Ini.WriteBool(S, "SpeedButton3Down", D.SpeedButton3Down);
  Ini.WriteBool(S, "SpeedButton4Down", D.SpeedButton4Down);
  Ini.WriteBool(S, "SpeedButton5Down", D.SpeedButton5Down);
  Ini.WriteInteger(S, "Kind", D.Kind);
  Ini.WriteString(S, "FullName", D.FullName.str());
  Ini.WriteString(S, "ShortName", D.ShortName.str());
  prices::WriteIndexDefinition(Ini, S, D.Index);
  Ini.WriteInteger(S, "NN_Line_Color", D.NN_Line_Color);
  Ini.WriteInteger(S, "BB_Line_Color", D.BB_Line_Color);
  Ini.WriteInteger(S, "Target_Line_Color", D.Target_Line_Color);
}

// A key that is absent mostly leaves the field as it was, so D must hold sensible values on entry.
// SpeedButton5Down and the two names differ: they fall back to false and to empty text.
void ReadOutputSection(OutputEventDefinition& D, const foundation::TSpecIniFile& Ini,
                       const std::string& S) {
  D.OutKind = static_cast<uint8_t>(Ini.ReadInteger(S, "OutKind", D.OutKind));
  BSSSettingsFromText(Ini.ReadString(S, "OutBSS", ""), D.BSS);
  double x = 0;
  Ini.ReadReal(S, "CriticalChange", x, D.CriticalChange);
  D.CriticalChange = x;
  D.ComboBox1ItemIndex = Ini.ReadInteger(S, "ComboBox1ItemIndex", D.ComboBox1ItemIndex);
  D.ComboBox3ItemIndex = Ini.ReadInteger(S, "ComboBox3ItemIndex", D.ComboBox3ItemIndex);
  D.SpeedButton1Down = Ini.ReadBool(S, "SpeedButton1Down", D.SpeedButton1Down);
  D.SpeedButton2Down = Ini.ReadBool(S, "SpeedButton2Down", D.SpeedButton2Down);
  D.SpeedButton3Down = Ini.ReadBool(S, "SpeedButton3Down", D.SpeedButton3Down);
  D.SpeedButton4Down = Ini.ReadBool(S, "SpeedButton4Down", D.SpeedButton4Down);
  D.SpeedButton5Down = Ini.ReadBool(S, "SpeedButton5Down", false);
  D.Kind = Ini.ReadInteger(S, "Kind", D.Kind);
  D.FullName = Ini.ReadString(S, "FullName", "");
  D.ShortName = Ini.ReadString(S, "ShortName", "");
  prices::ReadIndexDefinition(Ini, S, D.Index);
  D.NN_Line_Color = Ini.ReadInteger(S, "NN_Line_Color", D.NN_Line_Color);
  D.BB_Line_Color = Ini.ReadInteger(S, "BB_Line_Color", D.BB_Line_Color);
  D.Target_Line_Color = Ini.ReadInteger(S, "Target_Line_Color", D.Target_Line_Color);
}

namespace {

constexpr const char* OptionsSection = "OPTIONS";
std::string OutputSection(int32_t N) { return "OUTPUT" + std::to_string(N); }

}  // namespace

foundation::Outcome WriteOutputsSections(foundation::TSpecIniFile& Ini, const OutputList& Outputs) {
  // Old sections go first, or a file that shrinks from five outputs to two would keep OUTPUT2 to
  // OUTPUT4.
  Ini.EraseSectionsWith("OUTPUT");
  Ini.WriteInteger(OptionsSection, "Count", static_cast<int32_t>(Outputs.size()));
  for (size_t n = 0; n < Outputs.size(); ++n)
    WriteOutputSection(Outputs[n]->Definition, Ini, OutputSection(static_cast<int32_t>(n)));
  return Ini.Refusal();
}

foundation::Outcome WriteOutputsFile(const std::string& FileName, const OutputList& Outputs) {
  foundation::TSpecIniFile ini(FileName);
  // If the sections are refused, the function returns before UpdateFile is called.
  if (foundation::Outcome o = WriteOutputsSections(ini, Outputs); !o) return o;
  return ini.UpdateFile();
}

void ReadOutputsSections(const foundation::TSpecIniFile& Ini, prices::TTime_Set& Prices,
                         const foundation::TCorvaDoubleList& Times, OutputList& Outputs) {
  Outputs.clear();
  const int32_t count = Ini.ReadInteger(OptionsSection, "Count", 0);
  // The definition is shared by all rounds of the loop, so a key absent from OUTPUT1 can take over
  // the value read for OUTPUT0.
  OutputEventDefinition d;
  for (int32_t n = 0; n < count; ++n) {
    const std::string section = OutputSection(n);
    // A gap in the numbering ends the reading: with Count 3 and no OUTPUT1, only OUTPUT0 is
    // loaded.
    if (!Ini.SectionExists(section)) break;
    ReadOutputSection(d, Ini, section);
    Outputs.push_back(std::make_unique<TStockEventStruct>(Prices, d, Times));
  }
}

foundation::Outcome ReadOutputsFile(const std::string& FileName, prices::TTime_Set& Prices,
                                    const foundation::TCorvaDoubleList& Times, OutputList& Outputs) {
  const foundation::TSpecIniFile ini(FileName);
  // This check comes before Outputs is touched, so after a failed read the caller still has its
  // earlier list.
  if (ini.ReadFailed())
    return foundation::Outcome::Fail(foundation::IniNotReadable, "Cannot read the file " + FileName + ".");
  ReadOutputsSections(ini, Prices, Times, Outputs);
  return {};
}

// The list is emptied before Definition is copied, so Definition must not refer to an output held
// in that same list.
void SetSingleOutput(const OutputEventDefinition& Definition, prices::TTime_Set& Prices,
                     const foundation::TCorvaDoubleList& Times, int32_t NNColor, OutputList& Outputs) {
  Outputs.clear();
  Outputs.push_back(std::make_unique<TStockEventStruct>(Prices, Definition, Times));
  // The colour is set on the output and not in its Definition, so writing the list to a file still
  // saves the definition's own NN_Line_Color.
  Outputs.back()->NNColor = NNColor;
}

std::string TargetOutFile() { return foundation::ProgramFolder("Solutions") + "Target.out"; }

// Produces a one-output file in the layout ReadOutputsSections expects. Only the keys an index
// curve needs are set; for the others the reader falls back as usual.
foundation::Outcome WriteTargetOutFile(const prices::IndexDefinition& Index) {
  foundation::TSpecIniFile ini(TargetOutFile());
  const std::string s = OutputSection(0);
  std::string name, shortName;
  prices::IndexDefinitionName(Index, name);
  prices::IndexDefinitionShortName(Index, shortName);
  ini.WriteInteger(OptionsSection, "Count", 1);
  prices::WriteIndexDefinition(ini, s, Index);
  ini.WriteInteger(s, "OutKind", OutputIndexCurve);
  ini.WriteInteger(s, "Kind", IndexCurveKind);
  ini.WriteString(s, "FullName", name);
  ini.WriteString(s, "ShortName", shortName);
  ini.WriteInteger(s, "NN_Line_Color", 255);
  ini.WriteInteger(s, "BB_Line_Color", 16711680);
  ini.WriteInteger(s, "Target_Line_Color", 0);
  return ini.UpdateFile();
}

void DrawOutputLegend(QPainter& Canvas, int32_t NNColor, int32_t LinColor, int32_t TargetColor,
                      const foundation::ScreenRect& Rect) {
  Canvas.save();
  QFont font("Arial");
  font.setPixelSize(11);
  Canvas.setFont(font);
  const int32_t colours[] = {NNColor, LinColor, TargetColor};
  const char* letters[] = {"N", "L", "T"};
  for (int k = 0; k < 3; ++k) {
    // Boxes are 8 pixels wide and start 9 apart, at offsets 0, 9 and 18, which leaves a gap of one
    // pixel between them.
    const QRect box(Rect.Left + 9 * k, Rect.Top, 8, Rect.Bottom - Rect.Top);
    Canvas.fillRect(box, foundation::BgrToQColor(colours[k]));
    // The exclusive or inverts all three colour channels so that the letter stands out from its
    // box: red, 0x0000FF, gives 0xFFFF00, which is cyan in this byte order.
    Canvas.setPen(foundation::BgrToQColor(colours[k] ^ 0xFFFFFF));
    Canvas.drawText(box.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, letters[k]);
  }
  Canvas.restore();
}

}  // namespace neuralnet
