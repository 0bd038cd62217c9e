#include "mainwin/main_chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/missing_value.h"
#include "events/logical_model.h"
#include "mainwin/model_object.h"
#include "models/find_dynamic.h"
#include "models/model_drawing.h"
#include "prices/index_definition.h"
#include "prices/price_series.h"
#include "prices/profile_strip.h"

namespace mainwin {

using foundation::PercentRect;
using foundation::PercentRect0;
using foundation::ScreenRect;

namespace {

constexpr int32_t kSilver = 0xC0C0C0;

// The chart area (x 10..100) and the scale strip (x 1..10) of a rectangle.
ScreenRect ChartArea(const ScreenRect& R) { return PercentRect(R, 10, 1, 100, 100); }
ScreenRect ScaleStrip(const ScreenRect& R) { return PercentRect(R, 1, 1, 10, 100); }

// Rows A..B of R cut into Rows equal rows: from 3 % of the band's height below the line of row
// A down to the line of row B.
ScreenRect RowBand(const ScreenRect& R, int32_t Rows, int32_t A, int32_t B) {
  const double unit = static_cast<double>(R.Bottom - R.Top) / Rows;
  ScreenRect band{R.Left, R.Top + static_cast<int32_t>(std::nearbyint(A * unit)), R.Right,
                  R.Top + static_cast<int32_t>(std::nearbyint(B * unit))};
  band.Top += static_cast<int32_t>(std::nearbyint(0.03 * (band.Bottom - band.Top)));
  return band;
}

void FillArea(QPainter& Canvas, const ScreenRect& R, int32_t Color) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  Canvas.fillRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top,
                  foundation::BgrToQColor(Color));
}

void BottomLine(QPainter& Canvas, const ScreenRect& R) {
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  Canvas.drawLine(R.Left, R.Bottom, R.Right, R.Bottom);
  Canvas.restore();
}

// The learning zone left of the learning bound, the testing zone right of it, then the
// profile's verifying interval and its marker.
void DrawZones(QPainter& Canvas, const ScreenRect& Z, const MainChartInputs& In,
               bool WithIntervals) {
  if (!In.Profile) return;
  const double L = In.Profile->TrainingEnd();
  if (foundation::IsMissing(L)) return;
  const foundation::PredictorProfileOptions& o = In.Profile->Options();
  const double S = In.ViewStart, E = In.ViewEnd;
  if (L > E) {
    FillArea(Canvas, Z, o.TrainingColor());
  } else if (L < S) {
    FillArea(Canvas, Z, o.TestingColor());
  } else {
    const int32_t x = foundation::ValueToPixel(Z.Left, Z.Right, S, E, L);
    FillArea(Canvas, ScreenRect{Z.Left, Z.Top, x, Z.Bottom}, o.TrainingColor());
    FillArea(Canvas, ScreenRect{x, Z.Top, Z.Right, Z.Bottom}, o.TestingColor());
  }
  if (WithIntervals) In.Profile->DrawIntervalsOnChart(Canvas, Z, S, E);
  In.Profile->DrawTrainingEndMarker(Canvas, Z, S, E);
}

std::array<int32_t, prices::NumValueColumns> ColumnColors(const prices::TTime_Set& S) {
  std::array<int32_t, prices::NumValueColumns> colours{};
  for (size_t c = 0; c < colours.size(); ++c) colours[c] = S.PriceColumnTable[c].ColumnColor;
  return colours;
}

void Legend(QPainter& Canvas, const prices::TTime_Set& S, const ScreenRect& R,
            const foundation::ObjectSet& Columns, MainChartResult& Out) {
  std::vector<prices::TActive_Rect> drawn;
  S.DrawLegend(Canvas, R, &drawn, Columns);
  Out.Legend.insert(Out.Legend.end(), drawn.begin(), drawn.end());
}

// The events view's colours.
constexpr int32_t kRowBackground = 0xFFFFFF;
constexpr int32_t kFormulaBackground = 0xDEFFFF;
constexpr int32_t kFormulaLine = 0xC0C0C0;
constexpr int32_t kSeriesPen = 0xFF0000;

void RowText(QPainter& Canvas, const ScreenRect& Row, const QString& Text) {
  const QFontMetrics metrics(Canvas.font(), Canvas.device());
  Canvas.setBackgroundMode(Qt::TransparentMode);
  Canvas.setPen(Qt::black);
  Canvas.drawText(Row.Left + metrics.horizontalAdvance('T'), Row.Top + metrics.ascent(), Text);
}

// The rows of the model's events over G (event 0 at the bottom), the two-row formula band above
// them, and with "Price Chart" the price in that band.
void DrawEventRows(QPainter& Canvas, const ScreenRect& G, const MainChartInputs& In,
                   bool Whole, double S, double E, MainChartResult& Out) {
  const EventRowsInputs& r = In.Rows;
  ModelObject& model = *In.Model;
  const int n = r.Events->Count();
  const bool C = r.Calculated;
  const int32_t eventRows = C && r.AllItems ? n : 0;
  const int32_t rows = eventRows + (r.Price || C ? 2 : 0);
  if (rows == 0) return;
  const int32_t h = (G.Bottom - G.Top) / rows;
  if (h <= 0) return;
  Canvas.save();
  QFont font("CorvaFont");
  font.setPointSize(10);
  if (QFontMetrics(font, Canvas.device()).height() > h / 2) font.setPixelSize(std::max(1, h / 2));
  Canvas.setFont(font);
  models::TFindDynamic& grid = *r.Grid;
  const int32_t N = grid.DynBarCount();
  const models::SeriesDrawSettings draw{r.SeriesStyle, *r.Options};
  const auto series = [&](models::EventSeries& Series, const ScreenRect& Row, bool Emphasis,
                          bool Frame, int32_t Background, int32_t Mark, int32_t Curve) {
    if (Whole)
      models::DrawEventSeries(Series, N, Canvas, Row, Emphasis, Frame, kSeriesPen, Background,
                              Mark, Curve, draw);
    else
      models::DrawEventSeriesRange(Series, In.Bars.First, In.Bars.Last, Canvas, Row, Emphasis,
                                   Frame, kSeriesPen, Background, Mark, Curve, draw);
  };
  int32_t drawn = 0;
  if (C && r.AllItems && r.EventsShown) {
    for (int slot = 0; slot < r.Events->End(); ++slot) {
      events::EventRecord event;
      if (!r.Events->GetEvent(slot, event)) continue;
      const ScreenRect row{G.Left, G.Bottom - h * (drawn + 1), G.Right, G.Bottom - h * drawn};
      const int32_t colour = models::EventColor(event);
      series(grid.Series(slot), row, false, false, kRowBackground, colour, colour);
      const std::string& label = (*r.Labels)[static_cast<size_t>(slot)];
      RowText(Canvas, row,
              QString("L%1-%2").arg(slot + 1).arg(QString::fromStdString(label)));
      Out.EventRows.emplace_back(slot, row);
      ++drawn;
    }
  }
  const ScreenRect band{G.Left, G.Bottom - (drawn + 2) * h, G.Right, G.Bottom - drawn * h};
  if (r.EventsShown && C && n > 0) {
    series(grid.Series(51), band, true, true, kFormulaBackground, 0x000000, kFormulaLine);
    RowText(Canvas, band, QString::fromStdString(r.Formula));
  }
  if (r.Price) {
    Out.PriceArea = band;
    prices::TTime_Set& prices = model.Prices();
    if (prices.Loaded && prices.Count() > 0) {
      const auto colours = ColumnColors(prices);
      foundation::ObjectSet columns = prices.VisibleColumns;
      columns.Exclude(prices::ColVolume);
      columns.Exclude(prices::ColClose);
      const bool bounded = !foundation::IsMissing(S) && !foundation::IsMissing(E);
      if (Whole) {
        prices.DrawColumns(Canvas, band, columns, colours, In.ColumnDrawStyle, S, E);
        if (In.PriceChartShown) prices.DrawPrice(Canvas, band, colours[prices::ColClose], S, E);
      } else if (bounded) {
        prices.DrawColumnsInWindow(Canvas, band, columns, colours, In.ColumnDrawStyle, S, E);
        if (In.PriceChartShown)
          prices.DrawPriceInWindow(Canvas, band, colours[prices::ColClose], S, E);
      }
      const ScreenRect axis{0, band.Top, band.Left, band.Bottom};
      if (Whole)
        model.DrawPriceAxis(Canvas, axis, In.PriceChartShown);
      else
        model.DrawPriceAxisScaled(Canvas, axis, In.PriceChartShown);
    }
  }
  Canvas.restore();
}

}  // namespace

bool WholeGridViewed(const MainChartInputs& In) {
  return WholeGridView(In.Bars, In.Model->GridCount());
}

const prices::TActive_Rect* LegendItemAt(const std::vector<prices::TActive_Rect>& Legend,
                                         int32_t X, int32_t Y) {
  const prices::TActive_Rect* hit = nullptr;
  for (const prices::TActive_Rect& r : Legend)
    if (int64_t{X - r.Left} * (X - r.Right) < 0 && int64_t{Y - r.Top} * (Y - r.Bottom) < 0)
      hit = &r;
  return hit;
}

MainChartResult DrawMainChart(QPainter& Canvas, const ScreenRect& Rect, const MainChartInputs& In) {
  MainChartResult out;
  ModelObject& model = *In.Model;
  prices::TTime_Set& series = model.Prices();
  const bool loaded = series.Loaded && series.Count() > 0;
  const bool whole = WholeGridViewed(In);
  const double S = In.ViewStart, E = In.ViewEnd;

  const int32_t P = In.VolumeRectPart;
  const auto o = static_cast<int32_t>(std::nearbyint((1 - P / 100.0) * 80));

  const ScreenRect C = PercentRect(Rect, 10, 1, 100, 100);
  // The used analyzers widen the price scale to their forecasts and take strips at the right
  // edge; the strips are shared out among those that need one.
  std::vector<std::pair<prices::ProfileStripProjection*, int32_t>> analyzers;
  if (loaded) {
    series.SaveRanges();
    if (!whole) series.ComputeWindowRanges(S, E);
  }
  int32_t M = 0, Z = 0;
  for (foundation::ProjectionWindow* w : foundation::ProjectionWindows()) {
    if (w->IsClosing() || !w->IsUsed()) continue;
    auto* a = dynamic_cast<prices::ProfileStripProjection*>(w);
    if (!a) continue;
    if (loaded) a->WidenPriceRanges();
    const int32_t width = std::max(0, a->ProfileWidth(C));
    M += width;
    if (width > 0) ++Z;
    analyzers.emplace_back(a, width);
  }
  if (loaded) {
    const auto& lo = whole ? series.Min : series.WinMin;
    const auto& hi = whole ? series.Max : series.WinMax;
    out.PriceMin = lo[prices::ColClose];
    out.PriceMax = hi[prices::ColClose];
  }
  if (M == 0) M = FreeRightStrip;
  ScreenRect Z0 = C;
  Z0.Right -= M;
  DrawZones(Canvas, Z0, In, true);

  const int32_t W = foundation::CountStripProjections();
  if (!loaded) return out;

  const bool oscillator = series.AnyOscillatorShown();
  ScreenRect A, O, T = PercentRect(Rect, 10, 80, 100, 100), K;
  std::vector<ScreenRect> bands;
  const ScreenRect R = PercentRect(Rect, 10, 1, 100, 80);
  if (W > 0) {
    const int32_t rows = W + (oscillator ? 3 : 2);
    A = RowBand(R, rows, 0, 2);
    if (oscillator) O = RowBand(R, rows, 2, 3);
    const int32_t first = oscillator ? 3 : 2;
    for (int32_t k = 0; k < W; ++k) bands.push_back(RowBand(R, rows, k + first, k + first + 1));
    // From the canvas's first column to the chart area's left edge.
    K = ScreenRect{0, A.Top, C.Left, A.Bottom};
  } else {
    const int32_t priceBottom = oscillator ? o : 80;
    A = PercentRect(Rect, 10, 1, 100, priceBottom);
    if (oscillator) O = PercentRect(Rect, 10, o, 100, 80);
    K = whole ? ScaleStrip(PercentRect(Rect, 1, 1, 100, priceBottom))
              : ScaleStrip(PercentRect0(Rect, 0, 0, 100, priceBottom));
  }
  for (ScreenRect* r : {&A, &O, &T}) r->Right -= M;
  for (ScreenRect& b : bands) b.Right -= M;
  if (oscillator) {
    O.Top += 2;
    O.Bottom -= 2;
  }

  if (W == 0) {
    const int32_t silver = kSilver;
    if (whole)
      model.DrawMarkedIntervals(Canvas, A, silver);
    else if (oscillator)
      model.DrawMarkedIntervalsRange(Canvas, A, In.Bars.First, In.Bars.Last, silver);
  }

  const auto colours = ColumnColors(series);
  const bool bounded = !foundation::IsMissing(S) && !foundation::IsMissing(E);
  if (oscillator) {
    foundation::ObjectSet columns;
    prices::OscillatorPaneColumns(series, true, columns);
    ScreenRect scale = ScaleStrip([&] {
      ScreenRect r = PercentRect0(Rect, 0, o, 100, 80);
      r.Right -= M;
      return r;
    }());
    scale.Top = O.Top;
    scale.Bottom = O.Bottom;
    if (whole) {
      series.DrawScale(Canvas, scale, columns);
      series.DrawColumns(Canvas, O, columns, colours, In.ColumnDrawStyle, model.GridStart(),
                         model.GridEnd());
    } else {
      series.DrawScaleInWindow(Canvas, scale, columns);
      if (bounded)
        series.DrawColumnsInWindow(Canvas, O, columns, colours, In.ColumnDrawStyle, S, E);
    }
    Legend(Canvas, series, O, columns, out);
  }

  foundation::ObjectSet priceColumns;
  prices::OscillatorPaneColumns(series, false, priceColumns);
  const int32_t priceColour = colours[prices::ColClose];
  if (whole) {
    model.DrawPriceAxis(Canvas, K, In.PriceChartShown);
    if (In.PriceChartShown)
      series.DrawPrice(Canvas, A, priceColour, model.GridStart(), model.GridEnd());
    series.DrawColumns(Canvas, A, priceColumns, colours, In.ColumnDrawStyle, model.GridStart(),
                       model.GridEnd());
  } else {
    if (In.PriceChartShown && bounded) series.DrawPriceInWindow(Canvas, A, priceColour, S, E);
    if (bounded)
      series.DrawColumnsInWindow(Canvas, A, priceColumns, colours, In.ColumnDrawStyle, S, E);
    model.DrawPriceAxisScaled(Canvas, K, In.PriceChartShown);
  }

  foundation::ObjectSet oscillatorKinds;
  prices::OscillatorColumns(series, true, oscillatorKinds);
  if (P == 0) Legend(Canvas, series, A, oscillatorKinds, out);

  out.PriceArea = A;

  foundation::ProjectionBands projection;
  projection.Price = A;
  projection.Strips = bands;
  foundation::DrawProjections(Canvas, projection);
  if (In.Strategy) In.Strategy(Canvas, A, whole, In.Bars.First, In.Bars.Last);

  BottomLine(Canvas, A);
  model.DrawTimeAxis(Canvas, T, S, E, In.TimeGrid ? &A : nullptr);
  model.DrawMomentLine(Canvas, A, In.Bars.First, In.Bars.Last);
  if (!(P == 0 && !oscillatorKinds.IsEmpty())) model.DrawCaptionBox(Canvas, Rect);

  if (Z > 0) {
    int32_t i = 0;
    for (const auto& [a, width] : analyzers) {
      ScreenRect strip{A.Right, A.Top, A.Right, A.Bottom};  // none for an analyzer without one
      if (width > 0) {
        strip.Left = foundation::ValueToPixel(A.Right + 1, A.Right + M, 0, Z, i);
        strip.Right = foundation::ValueToPixel(A.Right + 1, A.Right + M, 0, Z, i + 1);
      }
      a->DrawProfile(Canvas, strip, width > 0 ? i++ : i, A);
    }
  }

  series.RestoreRanges();
  return out;
}

MainChartResult DrawEventsView(QPainter& Canvas, const ScreenRect& Rect, const MainChartInputs& In) {
  MainChartResult out;
  ModelObject& model = *In.Model;
  const int32_t midY = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
  ScreenRect X = ChartArea(ScreenRect{Rect.Left, midY, Rect.Right, Rect.Bottom});
  X.Top = std::max(X.Top, X.Bottom - 100);
  ScreenRect G = ChartArea(ScreenRect{Rect.Left, Rect.Top, Rect.Right, midY});
  G.Bottom = X.Top - 1;
  // The forecasts of the projection windows draw in a pane of their own above the rows.
  bool projections = false;
  for (foundation::ProjectionWindow* w : foundation::ProjectionWindows())
    projections = projections || (!w->IsClosing() && w->IsUsed());
  ScreenRect P = G;
  if (projections) {
    P.Bottom = G.Top + (G.Bottom - G.Top) / 3;
    G.Top = P.Bottom + 2;
  }
  out.PriceArea = G;

  FillArea(Canvas, Rect, 0xFFFFFF);
  DrawZones(Canvas, G, In, false);

  prices::TTime_Set& series = model.Prices();
  const bool whole = WholeGridViewed(In);
  const bool loaded = series.Loaded && series.Count() > 0;
  if (loaded) {
    series.SaveRanges();
    if (!whole) series.ComputeWindowRanges(In.ViewStart, In.ViewEnd);
  }
  const double start = whole ? model.GridStart() : In.ViewStart;
  const double end = whole ? model.GridEnd() : In.ViewEnd;
  if (In.Rows.EventsShown && In.Rows.Grid && In.Rows.Events)
    DrawEventRows(Canvas, G, In, whole, start, end, out);
  model.DrawTimeAxis(Canvas, X, start, end, In.TimeGrid ? &G : nullptr);
  model.DrawMomentLine(Canvas, G, In.Bars.First, In.Bars.Last);
  if (projections) {
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.drawLine(P.Left, P.Bottom + 1, P.Right, P.Bottom + 1);
    foundation::DrawProjectionsInChart(Canvas, P);
    out.ProjectionPane = P;
  }
  model.DrawCaptionBox(Canvas, Rect);
  if (loaded) series.RestoreRanges();
  return out;
}

}  // namespace mainwin
