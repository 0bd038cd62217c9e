/*
 * Turns a projection line into trades and their statistics, then renders the result as text and as
 * marks on a chart. Simulate marks the turning points, builds the transactions, runs the equity
 * through them and lets ComputeStatistics fill the remaining result members. SummaryLine,
 * ProfitProfile and Draw read only what the last Simulate left behind, so they come after it. For
 * algorithms that use an oscillator, SetOscillator must run before Simulate, which does not call
 * it itself. The free functions at file level judge single transactions, so that the statistics,
 * the texts and the drawing agree on what was won or lost.
 */
#include "neuralnet/bss_simulator.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "foundation/colour.h"
#include "foundation/text_toolbox.h"
#include "prices/index_computation.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MissingValue;

namespace {

constexpr double InitialEquity = 100.0;
constexpr int32_t Black = 0;
constexpr int32_t Red = foundation::Rgb(255, 0, 0);
constexpr int32_t Green = foundation::Rgb(0, 128, 0);
// Caps the run search, so a longer winning or losing streak is reported as 250.
constexpr int MaxRun = 250;

// Centuries to days.
double Days(double Centuries) { return Centuries / (1.0 / 36525); }

// Blanks go first because MoneyText keeps them in a negative text: -12.3 with 2 decimals becomes
// "-12.30" and then "-$12.30".
std::string Amount(double X, int Width, int Decimals) {
  return MoneyText(foundation::DelBlanks(foundation::FormatFixed(X, Width, Decimals)));
}

// The longest run of Ch in Sequence, at most MaxRun.
int32_t LongestRun(const std::string& Sequence, char Ch) {
  const int32_t top = std::min<int32_t>(MaxRun, static_cast<int32_t>(Sequence.size()));
  // Trying the longest length first makes the first hit the answer: for "WWLW" and 'W', lengths 4
  // and 3 fail and 2 is found. An empty sequence skips the loop and gives 0.
  for (int32_t n = top; n >= 1; --n)
    if (Sequence.find(std::string(static_cast<size_t>(n), Ch)) != std::string::npos) return n;
  return 0;
}

// The mark of a signal: a green arrow up for a Buy, a red arrow down for a Sell, 9 x 12 pixels
// with its top left corner at (Left, Top).
void DrawMark(QPainter& Canvas, int32_t Left, int32_t Top, int32_t Signal) {
  Canvas.save();
  // The arrow is laid out pixel by pixel, and smoothing would blur its edges. The save and restore
  // around it keep the caller's pen, brush and hints.
  Canvas.setRenderHint(QPainter::Antialiasing, false);
  const bool buy = Signal == SignalBuy;
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBrush(buy ? QColor(0, 170, 0) : QColor(230, 0, 0));
  QPolygon arrow;
  if (buy)
    arrow << QPoint(Left + 4, Top) << QPoint(Left + 8, Top + 5) << QPoint(Left + 6, Top + 5)
          << QPoint(Left + 6, Top + 11) << QPoint(Left + 2, Top + 11) << QPoint(Left + 2, Top + 5)
          << QPoint(Left, Top + 5);
  else
    arrow << QPoint(Left + 4, Top + 11) << QPoint(Left + 8, Top + 6) << QPoint(Left + 6, Top + 6)
          << QPoint(Left + 6, Top) << QPoint(Left + 2, Top) << QPoint(Left + 2, Top + 6)
          << QPoint(Left, Top + 6);
  Canvas.drawPolygon(arrow);
  Canvas.restore();
}

// Profile lines written with attributes that stay until they are changed, as in a rich-text
// editor.
class ProfileWriter {
 public:
  // Out may be null. Add then does nothing, so callers can write to an optional target without
  // testing it.
  explicit ProfileWriter(ProfileText* Out) : out_(Out) {}
  void SetColor(int32_t C) { color_ = C; }
  void SetBold(bool B) { bold_ = B; }
  void Add(std::string Text) {
    if (out_) out_->push_back({std::move(Text), color_, bold_});
  }

 private:
  ProfileText* out_;
  int32_t color_ = Black;
  bool bold_ = false;
};

}  // namespace

TBSS_Proj_Line::TBSS_Proj_Line(const foundation::TCorvaDoubleList& List, std::string LineName)
    : Line(foundation::TCorvaDoubleList::CreateCopy(List)), Name(foundation::CutToChars(LineName)) {}

// Model is kept as a reference and must outlive this object, while the times are copied.
// Oscillator gets one entry per time point here, and SetOscillator later only overwrites entries,
// so this loop fixes its length.
TBSS::TBSS(const models::TFindDynamic& DynamicModel, const foundation::TCorvaDoubleList& AxisTimes)
    : Model(DynamicModel), Times(foundation::TCorvaDoubleList::CreateCopy(AxisTimes)) {
  for (int32_t i = 0; i < Times.Count(); ++i) Oscillator.Add(MissingValue);
}

void TBSS::Reset() { Transactions.clear(); }

void TBSS::SetOscillator(const BSSSettings& Settings) {
  // The old values stay in place for this algorithm, which does no harm because BSSTurningSignals
  // returns before reading them.
  if (Settings.Algorithm == BSSTurningPoints) return;
  Oscillator.Fill(MissingValue);
  const prices::TTime_Set& series = Model.Prices();
  // Bar numbers start at 1, so without this test the reference to Bar(1) below would have no bar
  // behind it.
  if (series.Count() == 0) return;
  // Every algorithm number other than BSSTurningPoints and BSSTurningPointsDSlow ends up with the
  // RSI.
  const std::string name = Settings.Algorithm == BSSTurningPointsDSlow
                               ? "DSLOW:" + std::to_string(Settings.Period) + ":3"
                               : "RSI:" + std::to_string(Settings.Period);
  foundation::TCorvaDoubleList values;
  prices::ComputeOscillatorByName(std::span(&series.Bar(1), static_cast<size_t>(series.Count())), name, values);
  // Value k belongs to point k, which is bar k + 1. Points that receive no value keep
  // MissingValue, vote 0 and so can't carry a confirmed signal.
  for (int32_t k = 0; k < values.Count() && k < Oscillator.Count(); ++k) Oscillator.Put(k, values.Get(k));
}

// The vote uses the same signs as SignalBuy and SignalSell, so it can be compared with them
// directly. With levels 40 and 60, a value of 40 votes -1, 50 votes 0 and 60 votes +1. The lower
// level is tested first and wins if the two levels overlap.
int32_t OscillatorVote(const BSSSettings& Settings, double Value) {
  if (Value == MissingValue || Settings.Algorithm == BSSTurningPoints) return 0;
  if (Value <= Settings.LowerLevel) return -1;
  if (Value >= Settings.UpperLevel) return 1;
  return 0;
}

void BSSTurningSignals(const BSSSettings& Settings, const foundation::TCorvaDoubleList& Line,
                       const foundation::TCorvaDoubleList& Oscillator, int32_t FirstBar,
                       int32_t LastBar, foundation::TCorvaIntegerList& Marks) {
  // MinChange is a percentage and the line runs from 0 to 1, so 10 becomes a swing of 0.1.
  Line.MarkTurningPoints(FirstBar, LastBar, Settings.MinChange * 0.01, Marks);
  if (Settings.Algorithm == BSSTurningPoints) return;
  // The turning points are set aside because Marks is emptied and then filled again with the
  // confirmed signals only.
  const foundation::TCorvaIntegerList raw = foundation::TCorvaIntegerList::CreateCopy(Marks);
  Marks.Fill(0);
  // Starting with a Buy and flipping only after a mark is set makes confirmed signals alternate
  // Buy, Sell, Buy, however many turning points in between are passed over.
  int32_t wanted = SignalBuy;
  for (int32_t i = 0; i < raw.Count(); ++i) {
    if (raw.Get(i) == 0) continue;
    if (OscillatorVote(Settings, Oscillator.Get(i)) != wanted) continue;
    Marks.Put(i, wanted);
    wanted = -wanted;
  }
}

// A Sell wins by closing above the transaction before it, and a Buy wins by closing below it,
// since the time out of the market then avoided a fall. Equal closes count as lost. With closes
// Buy 10, Sell 12, Buy 12, the Sell is won and the second Buy is lost.
int32_t TradeResult(const TTransaction& T) {
  if (!T.Prev || T.Signal == 0 || T.Close == MissingValue || T.Prev->Close == MissingValue) return 0;
  if (T.Signal == SignalSell) return T.Close > T.Prev->Close ? 1 : -1;
  return T.Close < T.Prev->Close ? 1 : -1;
}

double TradeProfit(const TTransaction& T) {
  if (T.Signal != SignalSell || !T.Prev || T.Close == MissingValue || T.Prev->Close == MissingValue)
    return MissingValue;
  // A Buy leaves the equity as it was, so the difference to the preceding transaction is what the
  // position earned. It relies on Simulate having filled in Equity.
  return T.Equity - T.Prev->Equity;
}

std::string SignalName(int32_t Signal) {
  if (Signal == SignalBuy) return "Buy";
  if (Signal == SignalSell) return "Sell";
  return "";
}

std::string MoneyText(std::string_view S) {
  std::string s(S);
  if (const size_t minus = s.find('-'); minus != std::string::npos) return s.insert(minus + 1, "$");
  return "$" + foundation::DelBlanks(s);
}

std::string TransactionText(const TTransaction& T, const TBSS& Simulator,
                            const models::ModelTextSettings& Texts) {
  std::string text = SignalName(T.Signal);
  if (const int32_t r = TradeResult(T); r != 0) text += r > 0 ? " (win)" : " (lose)";
  text += " " + Simulator.Model.TimeToText(Simulator.Times.Get(T.Bar), false, false, true, Texts);
  // Prices under 5 get four decimals, since two would hide much of their movement: 1.2345 stays
  // "$1.2345" while 12.3 becomes "$12.30".
  if (T.Close != MissingValue)
    text += " price " + Amount(T.Close, 7, std::fabs(T.Close) < 5 ? 4 : 2);
  return foundation::CutToChars(text);
}

void TBSS::SimulateList(const foundation::TCorvaDoubleList& List, const BSSSettings& Settings,
                        int32_t FirstBar, int32_t LastBar) {
  // The name is only a filler, as Simulate does not read it.
  const TBSS_Proj_Line line(List, "Name");
  Simulate(line, Settings, FirstBar, LastBar);
}

void TBSS::Simulate(const TBSS_Proj_Line& Line, const BSSSettings& Settings, int32_t FirstBar,
                    int32_t LastBar) {
  // This frees the transactions of the previous run, so pointers to them, Prev included, must not
  // be kept across calls.
  Reset();
  const foundation::TCorvaDoubleList line = foundation::TCorvaDoubleList::CreateCopy(Line.Line);
  foundation::TCorvaIntegerList marks;
  BSSTurningSignals(Settings, line, Oscillator, FirstBar, LastBar, marks);
  const prices::TTime_Set& series = Model.Prices();
  // Both ends of the loop are clamped to the points of the line, so FirstBar may be negative and
  // LastBar may lie past the end.
  const int32_t last = std::min(LastBar, line.Count() - 1);
  for (int32_t i = std::max(FirstBar, 0); i <= last; ++i) {
    const int32_t mark = marks.Get(i);
    if (mark == 0) continue;
    auto t = std::make_unique<TTransaction>();
    t->Bar = i;
    t->Signal = mark;
    t->Value = line.Get(i);
    // Without a bar the three prices keep MissingValue, which is how the rest of the code
    // recognises a future signal.
    if (series.HasBar(i + 1)) {
      const prices::TSingle_Time_Set& bar = series.Bar(i + 1);
      t->Close = bar.Close();
      t->High = bar.High();
      t->Low = bar.Low();
    }
    Transactions.push_back(std::move(t));
  }
  // A leading Sell has nothing to sell. It is dropped before the Prev links are set, so that no
  // link can point to the freed transaction.
  if (!Transactions.empty() && Transactions.front()->Signal == SignalSell)
    Transactions.erase(Transactions.begin());
  // The links point to the objects owned by the unique_ptrs, not to the vector's slots, so they
  // hold until those objects are freed.
  for (size_t k = 0; k < Transactions.size(); ++k)
    Transactions[k]->Prev = k == 0 ? nullptr : Transactions[k - 1].get();

  // The equity: 100 at the start, invested from the first Buy with a close other than 0.
  double equity = InitialEquity, units = 0;
  bool invested = false;
  // A Buy at 50 turns 100 into 2 units, and a Sell at 60 makes the equity 120. The next Buy at 40
  // gives 3 units while the equity stays 120 until they are sold, so a position still open at the
  // end is not valued. Unpriced transactions are skipped and keep Equity 0.
  for (size_t k = 0; k < Transactions.size(); ++k) {
    TTransaction& t = *Transactions[k];
    if (t.Close == MissingValue) continue;
    // A close of 0 would divide by zero on a Buy, so such a transaction trades nothing and just
    // records the current equity and units.
    if (t.Close != 0) {
      if (t.Signal == SignalBuy) {
        units = equity / t.Close;
        invested = true;
      } else if (t.Signal == SignalSell && invested) {
        equity = t.Close * units;
      }
    }
    t.Equity = equity;
    t.Units = units;
  }
  // Because the start is 100, the profit is also a percentage and can be set beside BuyHold. An
  // equity of 120 gives TotalProfit 20 and ProfitFactor 0.2.
  TotalProfit = equity - InitialEquity;
  ProfitFactor = TotalProfit / 100.0;
  ComputeStatistics(FirstBar, LastBar);
}

void TBSS::ComputeStatistics(int32_t FirstBar, int32_t LastBar) {
  const int32_t count = static_cast<int32_t>(Transactions.size());
  auto timeOf = [&](const TTransaction& t) { return Times.Get(t.Bar); };

  // Results live in members and the object can be simulated again, so each group is reset before
  // it is computed. Otherwise values of an earlier run would show through.
  AvLength = MinLength = MaxLength = MissingValue;
  std::vector<double> lengths;
  for (int32_t k = 1; k < count; ++k)
    lengths.push_back(Days(timeOf(*Transactions[k]) - timeOf(*Transactions[k - 1])));
  // At least four gaps, hence five transactions, are needed. Gaps from Buy to Sell and from Sell
  // to Buy count alike.
  if (lengths.size() > 3) {
    double sum = 0;
    for (double l : lengths) sum += l;
    AvLength = sum / static_cast<double>(lengths.size());
    MinLength = *std::min_element(lengths.begin(), lengths.end());
    MaxLength = *std::max_element(lengths.begin(), lengths.end());
  }

  SpanDays = MissingValue;
  LastPricedIndex = -1;
  // Looks for the last priced transaction before the first unpriced one. With five transactions of
  // which the last two are unpriced, k stops at 2 and the profile reports 3 trades. Ending at
  // count - 2 keeps k + 1 inside the vector.
  for (int32_t k = 1; k <= count - 2; ++k)
    if (Transactions[k]->Close != MissingValue && Transactions[k + 1]->Close == MissingValue) {
      SpanDays = Days(timeOf(*Transactions[k]) - timeOf(*Transactions[0]));
      LastPricedIndex = k;
      break;
    }
  // No change from priced to unpriced was found, so the whole list counts if its last entry is
  // priced and there are more than two.
  if (LastPricedIndex < 0 && count > 2 && Transactions.back()->Close != MissingValue) {
    SpanDays = Days(timeOf(*Transactions.back()) - timeOf(*Transactions[0]));
    LastPricedIndex = count - 1;
  }

  BuyHold = MissingValue;
  const prices::TTime_Set& series = Model.Prices();
  const int32_t firstPriced = std::max(FirstBar, 0);
  // The last point with a bar is Count() - 1, because point i is bar i + 1. Closes of 50 and 60 at
  // the two ends give a BuyHold of 20 percent.
  const int32_t lastPriced = std::min(LastBar, series.Count() - 1);
  if (series.HasBar(firstPriced + 1) && lastPriced > firstPriced) {
    const double a = series.Bar(firstPriced + 1).Close(), b = series.Bar(lastPriced + 1).Close();
    if (a != 0 && a != MissingValue && b != MissingValue) BuyHold = (b / a - 1) * 100;
  }

  GrossProfit = GrossLoss = AvgWin = AvgLoss = LargestWin = LargestLoss = MissingValue;
  LargestWinBar = LargestLossBar = -1;
  struct Result {
    double Profit;
    int32_t Bar;
  };
  std::vector<Result> results;
  for (const auto& t : Transactions)
    if (const double p = TradeProfit(*t); p != MissingValue) results.push_back({p, t->Bar});
  // With fewer than three completed trades the profit figures stay missing, and the texts leave
  // them out.
  if (results.size() > 2) {
    // Ascending order puts the worst trade at the front and the best at the back. Being stable, it
    // keeps equal profits in time order, so the earliest worst and the latest best trade supply
    // the dates.
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.Profit < b.Profit; });
    double wins = 0, losses = 0;
    int32_t nWins = 0, nLosses = 0;
    for (const Result& r : results) {
      // A profit of exactly 0 enters neither sum and neither count.
      if (r.Profit > 0) wins += r.Profit, ++nWins;
      if (r.Profit < 0) losses += r.Profit, ++nLosses;
    }
    GrossProfit = wins;
    GrossLoss = losses;
    if (nWins > 0) AvgWin = wins / nWins;
    if (nLosses > 0) AvgLoss = losses / nLosses;
    LargestLoss = results.front().Profit;
    LargestLossBar = results.front().Bar;
    // The lowest profit is no loss when it is positive. LargestLossBar stays set even then, so
    // LargestLoss has to be tested before the bar is used.
    if (LargestLoss > 0) LargestLoss = MissingValue;
    LargestWin = results.back().Profit;
    LargestWinBar = results.back().Bar;
  }
  WinLossRatio = GrossProfit != MissingValue && GrossLoss != MissingValue && GrossLoss != 0
                     ? GrossProfit / GrossLoss
                     : MissingValue;

  // One letter per judged transaction in time order, such as "WLWW", which gives 3 wins, 1 loss
  // and a longest winning run of 2.
  std::string sequence;
  for (const auto& t : Transactions)
    if (const int32_t r = TradeResult(*t); r != 0) sequence += r > 0 ? 'W' : 'L';
  Wins = static_cast<int32_t>(std::count(sequence.begin(), sequence.end(), 'W'));
  Losses = static_cast<int32_t>(std::count(sequence.begin(), sequence.end(), 'L'));
  MaxConsWins = LongestRun(sequence, 'W');
  MaxConsLosses = LongestRun(sequence, 'L');
}

std::string TBSS::SummaryLine() const {
  std::string s = "Profit=" + Amount(TotalProfit, 8, 2);
  if (BuyHold != MissingValue) s += " (B/H=" + Amount(BuyHold, 8, 2) + ")";
  // The test also prevents a division by zero. Three wins and one loss read "75.0% (+3/-1)".
  if (Wins + Losses > 0)
    s += "   %Win trades=" +
         foundation::DelBlanks(foundation::FormatFixed(Wins * 100.0 / (Wins + Losses), 5, 1) + "%") +
         " (+" + std::to_string(Wins) + "/-" + std::to_string(Losses) + ")";
  if (MaxConsWins != 0) s += "  Max cons. win=" + std::to_string(MaxConsWins);
  if (MaxConsLosses != 0) s += "  Max cons. loss=" + std::to_string(MaxConsLosses);
  return foundation::CutToChars(s);
}

void TBSS::ProfitProfile(ProfileText* Profile, ProfileText* Past, ProfileText* Future,
                         foundation::TCorvaDoubleAndIntList* FutureList,
                         const models::ModelTextSettings& Texts) const {
  for (ProfileText* t : {Profile, Past, Future})
    if (t) t->clear();
  if (FutureList) FutureList->Clear();
  ProfileWriter p(Profile);
  // The targets are already cleared, so after this return Past, Future and FutureList are empty.
  // Without a Profile the function goes on and still fills the lists.
  if (Wins + Losses == 0 && Profile) {
    p.SetColor(Red);
    p.SetBold(true);
    p.Add("No trades");
    return;
  }
  ProfileWriter past(Past), future(Future);
  for (const auto& t : Transactions) {
    ProfileWriter& w = t->Close != MissingValue ? past : future;
    w.SetColor(t->Signal == SignalBuy ? Green : Red);
    w.Add(TransactionText(*t, *this, Texts));
    if (t->Close == MissingValue && FutureList) FutureList->Add(t->Bar, t->Signal);
  }
  auto dateOf = [&](int32_t Bar) {
    return Model.TimeToText(Times.Get(Bar), false, false, true, Texts);
  };

  p.SetBold(true);
  p.Add(" Profit Profile (initial " + Amount(InitialEquity, 8, 2) + "):");
  std::string line;
  if (TotalProfit > 0) {
    line = "Total Profit=" + Amount(TotalProfit, 8, 2);
  } else {
    // The colour stays until it is changed, so the gross lines below are red as well, up to the
    // SetColor(Black) in the Buy Hold block.
    p.SetColor(Red);
    line = "Total Loss=" + Amount(TotalProfit, 8, 2);
  }
  if (SpanDays != MissingValue) line += " ; in " + foundation::PeriodToText(0, SpanDays);
  if (LastPricedIndex > 0) line += " ; " + std::to_string(LastPricedIndex + 1) + " trades";
  p.Add(line);

  line.clear();
  if (GrossProfit != MissingValue) line += "Gross Prof=" + Amount(GrossProfit, 8, 2) + "  ";
  if (GrossLoss != MissingValue) line += "Gross Loss=" + Amount(std::fabs(GrossLoss), 8, 2) + "  ";
  if (!line.empty()) p.Add(line);

  // The trade counts and the largest and average figures sit inside this block and appear only
  // when BuyHold is known.
  if (BuyHold != MissingValue) {
    if (BuyHold < 0) p.SetColor(Red);
    p.Add((BuyHold > 0 ? "Buy Hold=" : "Buy Hold (Loss)=") + Amount(BuyHold, 8, 2));
    p.SetColor(Black);
    if (Wins + Losses > 0) {
      p.Add(std::to_string(Wins) + " winning / " + std::to_string(Losses) + "  losing");
      p.Add("%Win trades=" + foundation::FormatFixed(Wins * 100.0 / (Wins + Losses), 5, 1) + "%");
    }
    if (AvgWin != MissingValue) {
      if (LargestWin > 0)
        p.Add("Largest winning=" + Amount(LargestWin, 5, 2) + "  (" + dateOf(LargestWinBar) + ")");
      p.Add("Average winning=" + Amount(AvgWin, 5, 2));
    }
    if (AvgLoss != MissingValue) {
      if (LargestLoss != MissingValue && LargestLoss < 0)
        p.Add("Largest losing=" + Amount(std::fabs(LargestLoss), 5, 2) + "  (" + dateOf(LargestLossBar) + ")");
      p.Add("Average losing=" + Amount(std::fabs(AvgLoss), 5, 2));
    }
  }
  if (WinLossRatio != MissingValue)
    p.Add("Avg win/avg loss ratio=" + foundation::DelBlanks(foundation::FormatFixed(std::fabs(WinLossRatio), 5, 3)));
  const std::string factor = foundation::DelBlanks(foundation::FormatFixed(ProfitFactor, 9, 4));
  if (ProfitFactor > 0) {
    p.Add("Profit factor=" + factor);
  } else {
    p.SetColor(Red);
    p.Add("Profit factor (Loss)=" + factor);
  }
  if (MaxConsWins != 0) p.Add("Max consec. winners=" + std::to_string(MaxConsWins));
  if (MaxConsLosses != 0) p.Add("Max consec. losers=" + std::to_string(MaxConsLosses));
  if (AvLength != MissingValue) {
    p.SetBold(true);
    p.Add(" Transaction Info:");
    p.Add("Av. Length=" + foundation::PeriodToText(0, AvLength));
    p.Add("Min Length=" + foundation::PeriodToText(0, MinLength));
    p.Add("Max Length=" + foundation::PeriodToText(0, MaxLength));
  }
}

void TBSS::Draw(QPainter& Canvas, const foundation::ScreenRect& Rect, int32_t FirstBar,
                int32_t LastBar) const {
  const double tFirst = Times.Get(FirstBar), tLast = Times.Get(LastBar);
  for (const auto& t : Transactions) {
    const int32_t x = foundation::ValueToPixel(Rect.Left, Rect.Right, tFirst, tLast, Times.Get(t->Bar));
    // Bottom is passed before Top because pixels grow downwards while 1 is the top of the chart.
    const int32_t y = foundation::ValueToPixel(Rect.Bottom, Rect.Top, 0, 1, t->Value);
    // The frame goes first so that the arrow is drawn over it.
    if (TradeResult(*t) < 0) DrawLossFrame(Canvas, x, y, t->Signal);
    DrawSignalGlyph(Canvas, x, y, t->Signal);
  }
}

// A Buy arrow hangs below the point with its tip at (X, Y), and a Sell arrow stands above it. The
// limit of 0 keeps a Sell near the upper edge from starting off the canvas.
void DrawSignalGlyph(QPainter& Canvas, int32_t X, int32_t Y, int32_t Signal) {
  if (Signal == SignalBuy) DrawMark(Canvas, X - 4, Y, Signal);
  else DrawMark(Canvas, X - 5, std::max(Y - 12, 0), Signal);
}

void DrawLossFrame(QPainter& Canvas, int32_t X, int32_t Y, int32_t Signal) {
  // This must match the shift in DrawSignalGlyph, or the frame would no longer surround the Sell
  // arrow.
  if (Signal == SignalSell) Y = std::max(Y - 12, 0);
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBrush(Qt::NoBrush);
  Canvas.drawRect(QRect(QPoint(X - 6, Y), QPoint(X + 5, Y + 12)));
  Canvas.restore();
}

void DrawSignalLabel(QPainter& Canvas, int32_t X, int32_t Y, const std::string& Text,
                     const foundation::ScreenRect& Rect, int32_t Signal) {
  Canvas.save();
  QFont font("Arial", 8);
  font.setBold(true);
  Canvas.setFont(font);
  const QString text = QString::fromStdString(Text);
  const QFontMetrics metrics(font);
  const int32_t h = metrics.height(), w = metrics.horizontalAdvance(text);
  int32_t top = 0;
  if (Signal == SignalBuy) {
    DrawMark(Canvas, X - 4, Y, Signal);
    top = Y;
  } else {
    Y = std::max(Y - 12, 0);
    DrawMark(Canvas, X - 5, Y, Signal);
    top = Y - h;
  }
  // The inner max keeps the upper limit from falling below the lower one when Rect is shorter than
  // the text, a case in which std::clamp is undefined.
  top = std::clamp(top, Rect.Top, std::max(Rect.Top, Rect.Bottom - h));
  Canvas.setPen(foundation::BgrToQColor(Signal == SignalBuy ? Green : Red));
  Canvas.setBackgroundMode(Qt::TransparentMode);
  // The text ends 4 pixels left of X, which leaves the arrow uncovered.
  Canvas.drawText(QRect(X - w - 4, top, w, h), Qt::AlignLeft | Qt::AlignTop, text);
  Canvas.restore();
}

}  // namespace neuralnet
