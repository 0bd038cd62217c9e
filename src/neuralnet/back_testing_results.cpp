/*
 * Keeps the outcome of a back test in two flat arrays, derives statistics and a best place from
 * them, and formats both as table text. AllocateResults has to come first, since it sets the sizes
 * that the indexing uses; results are then written through Result, and ComputeStatistics must run
 * before rankings or cells are read. The same scenario has to be passed throughout, because its
 * models and criteria are looked up by the indices of the arrays. Pairs holding BTNotMeasured stay
 * out of counts and means.
 */
#include "neuralnet/back_testing_results.h"

#include <QString>
#include <algorithm>

#include "foundation/axes.h"
#include "foundation/chi_square.h"
#include "foundation/text_toolbox.h"

namespace neuralnet {

namespace {

// An exact comparison is enough, because a gap holds the constant itself and not a computed value.
bool Measured(double X) { return X != BTNotMeasured; }

// Comparing as QString lets the case rule cover letters outside ASCII as well.
bool SameModelText(const std::string& A, const std::string& B) {
  return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

// The statistic's measure of the larger-is-better measures, the smaller one for the deviation.
bool Better(int Measure, double X, double Than) { return Measure == MeasureDeviation ? X < Than : X > Than; }

}  // namespace

void BackTestResults::AllocateResults(const TBack_Testing_Info& Scenario) {
  models_ = static_cast<int32_t>(Scenario.Models.size());
  outputs_ = static_cast<int32_t>(Scenario.Outputs.size());
  // The starting position counts too, so there is at least one position even when the increment
  // count is zero or negative.
  positions_ = std::max(0, Scenario.IncrementLBCTimes) + 1;
  criteria_ = static_cast<int32_t>(Scenario.Criteria.size());
  // The first factor is widened so that the whole product is computed in size_t. Two models, one
  // output, six positions and three criteria give 2*1*2*6*3 = 72 pairs and 12 statistics.
  results_.assign(size_t(models_) * outputs_ * 2 * positions_ * criteria_, BTResultPair{});
  stats_.assign(size_t(models_) * outputs_ * 2 * criteria_, BTStatistic{});
  IncrementLabels.assign(size_t(positions_), std::string());
  Best = BTPlace{};
}

// Checks each index against its own range. The at() in Result cannot replace this: an index too
// large in one dimension may still land inside the array, on the pair of another combination.
bool BackTestResults::Holds(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const {
  return M >= 0 && M < models_ && O >= 0 && O < outputs_ && S >= 0 && S < 2 && I >= 0 && I < positions_ &&
         C >= 0 && C < criteria_;
}

// The criterion varies fastest and the model slowest. With one output, six positions and three
// criteria, (1, 0, 1, 2, 0) gives 3 for model, output and side, then 3*6+2 = 20, then 20*3+0 = 60.
// The order must agree with the sizes used in AllocateResults.
size_t BackTestResults::Index(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const {
  return (((size_t(M) * outputs_ + O) * 2 + S) * positions_ + I) * criteria_ + C;
}

size_t BackTestResults::StatIndex(int32_t M, int32_t O, int32_t S, int32_t C) const {
  return ((size_t(M) * outputs_ + O) * 2 + S) * criteria_ + C;
}

BTResultPair& BackTestResults::Result(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) {
  return results_.at(Index(M, O, S, I, C));
}

const BTResultPair& BackTestResults::Result(int32_t M, int32_t O, int32_t S, int32_t I, int32_t C) const {
  return results_.at(Index(M, O, S, I, C));
}

const BTStatistic& BackTestResults::Stat(int32_t M, int32_t O, int32_t S, int32_t C) const {
  return stats_.at(StatIndex(M, O, S, C));
}

// Rebuilds each record from zero, so it can be called again after further results were written.
// The best place is the highest single Value1 when there are few positions, and the highest
// chi-square otherwise.
void BackTestResults::ComputeStatistics(const TBack_Testing_Info& Scenario) {
  double best = -10000;
  Best = BTPlace{};
  // The starting position is not counted here, so this holds for up to four positions, that is
  // IncrementLBCTimes up to 3.
  const bool fewPositions = positions_ - 1 < 4;
  for (int32_t m = 0; m < models_; ++m)
    for (int32_t o = 0; o < outputs_; ++o)
      for (int32_t s = 0; s < 2; ++s)
        for (int32_t c = 0; c < criteria_; ++c) {
          BTStatistic& st = StatAt(m, o, s, c);
          st = BTStatistic{};
          const int32_t kind = Scenario.Criteria[c].CriterionKind;
          int32_t count1 = 0, count2 = 0;
          for (int32_t i = 0; i < positions_; ++i) {
            const BTResultPair& r = Result(m, o, s, i, c);
            if (!Measured(r.Value1)) continue;
            // A correlation of exactly 0 enters the mean but neither count: 0.5, 0 and -0.2 give
            // one plus, one minus and a mean of 0.1.
            if (kind == 0) {
              if (r.Value1 > 0) ++st.Plus;
              if (r.Value1 < 0) ++st.Minus;
              st.Mean1 += r.Value1;
              ++count1;
            } else if (kind == 1) {
              // Any measured value other than 1 is a miss. The mean therefore runs from -1 to 1:
              // three hits and one miss give 0.5.
              if (r.Value1 == 1) {
                ++st.Plus;
                st.Mean1 += 1;
              } else {
                ++st.Minus;
                st.Mean1 -= 1;
              }
              ++count1;
            } else if (kind == 2) {
              // As with kind 0, the neutral value, here 50, changes the mean only.
              if (r.Value1 > 50) ++st.Plus;
              if (r.Value1 < 50) ++st.Minus;
              st.Mean1 += r.Value1;
              ++count1;
            }
            // The strict comparison keeps the earlier place when values tie.
            if (fewPositions && r.Value1 > best) {
              best = r.Value1;
              Best = {m, o, s, c};
            }
          }
          // Value2 has its own pass and its own count, because the loop above skips a pair whose
          // Value1 is unmeasured even if its Value2 is present.
          if (kind == 0)
            for (int32_t i = 0; i < positions_; ++i)
              if (const BTResultPair& r = Result(m, o, s, i, c); Measured(r.Value2)) {
                st.Mean2 += r.Value2;
                ++count2;
              }
          // A mean without data becomes the marker instead of 0/0, which lets the ranking scans
          // leave it out.
          st.Mean1 = count1 > 0 ? st.Mean1 / count1 : BTNotMeasured;
          st.Mean2 = count2 > 0 ? st.Mean2 / count2 : BTNotMeasured;
          // The chi-square stays 0 unless the good positions outnumber the bad ones. The expected
          // count is an even split: 30 good and 10 bad compare 30 with 20.
          if (st.Minus < st.Plus) st.ChiSq = foundation::ChiSquareTerm(st.Plus, (st.Plus + st.Minus) / 2.0);
          // A chi-square of 0 already beats the starting -10000, so the first record holds the
          // place until a larger value turns up.
          if (!fewPositions && st.ChiSq > best) {
            best = st.ChiSq;
            Best = {m, o, s, c};
          }
        }
  // The flag is set after the loops, when the winner is final; setting it inside would mark every
  // interim leader.
  if (Best.Valid()) StatAt(Best.Model, Best.Output, Best.Side, Best.Criterion).Best = 1;
}

double BackTestResults::MeasureOf(const BTStatistic& S, int Measure) const {
  switch (Measure) {
    // A chi-square of 0 is a real value when positions were counted, for instance with 3 good and
    // 5 bad; without any it means no data. The means below already carry the marker themselves.
    case MeasureChiSq: return S.Plus == 0 && S.Minus == 0 ? BTNotMeasured : S.ChiSq;
    case MeasureCorrelation: return S.Mean1;
    case MeasureDeviation: return S.Mean2;
    default: return BTNotMeasured;
  }
}

// Scans twice, the second time leaving out the place found first, so an equal value elsewhere can
// still come second. Models with the same text compete as one, and both results may come from the
// same model with another output, side or criterion.
void BackTestResults::BestTwo(const TBack_Testing_Info& Scenario, const std::string& ModelText, int Measure,
                              const foundation::GlyphSettings& Glyphs, BTRanked& First, BTRanked& Second) const {
  // Starts from a poor value for the chosen direction, so that an ordinary measurement replaces
  // it. If none does, the place stays invalid, and callers must test that rather than the value.
  const double start = Measure == MeasureDeviation ? 1e18 : -10000;
  First = {start, {}};
  Second = {start, {}};
  for (BTRanked* target : {&First, &Second})
    for (int32_t m = 0; m < models_; ++m) {
      if (!SameModelText(ModelInfoText(Scenario.Models[m], 1001, Glyphs), ModelText)) continue;
      for (int32_t o = 0; o < outputs_; ++o)
        for (int32_t s = 0; s < 2; ++s)
          for (int32_t c = 0; c < criteria_; ++c) {
            const BTPlace here{m, o, s, c};
            if (target == &Second && here == First.Place) continue;
            const double x = MeasureOf(Stat(m, o, s, c), Measure);
            if (Measured(x) && Better(Measure, x, target->Value)) *target = {x, here};
          }
    }
}

double BackTestResults::BestValue(const TBack_Testing_Info& Scenario, const std::string& ModelText, int Measure,
                                  const foundation::GlyphSettings& Glyphs) const {
  // Returned unchanged when nothing counts. RankingLines relies on these extremes: 1e14 sinks to
  // the end of its ascending sort and -10000 to the end of its descending ones.
  double best = Measure == MeasureDeviation ? 1e14 : -10000;
  for (int32_t m = 0; m < models_; ++m) {
    if (!SameModelText(ModelInfoText(Scenario.Models[m], 1001, Glyphs), ModelText)) continue;
    for (int32_t o = 0; o < outputs_; ++o)
      for (int32_t s = 0; s < 2; ++s)
        for (int32_t c = 0; c < criteria_; ++c)
          if (const double x = MeasureOf(Stat(m, o, s, c), Measure); Measured(x) && Better(Measure, x, best))
            best = x;
  }
  return best;
}

// X is printed as given, while the counts come from the stored record, so X must belong to the
// same model, output, side and criterion.
std::string CellText(const TBack_Testing_Info& Scenario, const BackTestResults& Results, int Measure,
                     int32_t ModelIndex, double X, int32_t CriterionIndex, int32_t Side, int32_t OutputIndex) {
  const TBT_Model_Info& model = Scenario.Models.at(size_t(ModelIndex));
  std::string t = Side == 0 ? "Neural Net (" + std::to_string(model.HiddenUnits) + " hidden)" : "Linear Model";
  if (model.ModelRegime == 1) t += "<br>train " + std::to_string(model.ModelBars) + " bars before LBC";
  if (model.ModelRegime == 2) t += "<br>multiframe sm=" + foundation::FormatFixed(model.ModelSmoothing);
  const BTStatistic& st = Results.Stat(ModelIndex, OutputIndex, Side, CriterionIndex);
  const std::string counts = " (+" + std::to_string(st.Plus) + "/-" + std::to_string(st.Minus) + ")";
  const BTCriterion& criterion = Scenario.Criteria.at(size_t(CriterionIndex));
  // Kind 1 shows no bar count, and prints X for the chi-square measure alone.
  if (criterion.CriterionKind == 1) {
    t += "<br>Next Day Forecast";
    if (Measure == MeasureChiSq) t += "<br>Chi Sq=" + foundation::FormatFixed(X, 5, 4) + counts;
  } else {
    t += "<br>forecast on " + std::to_string(criterion.CriterionBars) + " bars";
    if (Measure == MeasureChiSq) t += "<br>Chi Sq=" + foundation::FormatFixed(X, 5, 1) + counts;
    if (Measure == MeasureCorrelation) t += "<br>Av. Correlation=" + foundation::FormatFixed(X, 5, 4) + counts;
    if (Measure == MeasureDeviation) t += "<br>Norm. Deviation=" + foundation::FormatFixed(X, 5, 4);
  }
  return t;
}

// Applies the same good and bad rules as ComputeStatistics, so a change to one belongs in both.
// Kinds other than 0 and 1 are judged against 50 percent.
BTColumnCounts CountColumn(int32_t Kind, const std::vector<BTResultPair>& Column) {
  BTColumnCounts n;
  for (const BTResultPair& r : Column) {
    if (!Measured(r.Value1)) continue;
    const double v = r.Value1;
    const bool plus = Kind == 0 ? v > 0 : Kind == 1 ? v == 1 : v > 50;
    const bool minus = Kind == 0 ? v < 0 : Kind == 1 ? v != 1 : v < 50;
    n.Plus += plus;
    n.Minus += minus;
  }
  return n;
}

std::string PlusMinusText(const BTColumnCounts& N) {
  std::string t = "+" + std::to_string(N.Plus) + " / -" + std::to_string(N.Minus);
  // Unlike the stored statistic, the term also appears for a column with more bad than good
  // positions: +10 / -30 compares 10 with 20.
  if (N.Plus + N.Minus > 35)
    t += " ChSq=" + foundation::FormatFixed(foundation::ChiSquareTerm(N.Plus, (N.Plus + N.Minus) / 2.0), 3, 1);
  return t;
}

std::string AverageText(int32_t Kind, const std::vector<BTResultPair>& Column) {
  double a = 0, d = 0;
  int32_t na = 0, nd = 0;
  for (const BTResultPair& r : Column) {
    if (Measured(r.Value1)) a += r.Value1, ++na;
    // A deviation of 0 is treated as absent here, whereas Mean2 includes it: 0.2 and 0 average to
    // 0.2 in this row but to 0.1 there.
    if (Measured(r.Value2) && r.Value2 != 0) d += r.Value2, ++nd;
  }
  if (na == 0) return {};
  a /= na;
  // The colour code is the first character of the text; a mean of exactly 0 gets the blue one.
  std::string t(1, a > 0 ? foundation::CodeRed : foundation::CodeBlue);
  t += "r=" + foundation::FormatFixed(a, 5, 3);
  if (Kind == 0 && nd > 0 && d / nd != 0) t += " dev=" + foundation::FormatFixed(d / nd, 5, 4);
  return t;
}

std::string ValueCellText(int32_t Kind, const BTResultPair& Pair) {
  const double v = Pair.Value1;
  if (!Measured(v)) return {};
  // Puts the colour code in front of the text. A neutral value, a correlation of 0 or exactly 50
  // percent, gets no code at all.
  const auto coded = [](bool Red, bool Blue, std::string T) {
    if (Red) return std::string(1, foundation::CodeRed) + T;
    if (Blue) return std::string(1, foundation::CodeBlue) + T;
    return T;
  };
  if (Kind == 0) {
    std::string t = "r=" + foundation::FormatFixed(v, 4, 3);
    if (Measured(Pair.Value2) && Pair.Value2 != 0) t += " dev=" + foundation::FormatFixed(Pair.Value2, 4, 3);
    return coded(v > 0, v < 0, t);
  }
  if (Kind == 1) return coded(v == 1, v != 1, v == 1 ? "Yes" : "No");
  return coded(v > 50, v < 50, foundation::FormatFixed(v, 3, 1) + "%");
}

}  // namespace neuralnet

namespace neuralnet {

// Builds one table per measure: distinct model texts are collected once, sorted by BestValue, and
// each row is then filled from BestTwo. The loop index serves both as the BTMeasure value and as
// the index into Titles.
std::vector<std::string> RankingLines(const TBack_Testing_Info& Scenario, const BackTestResults& Results,
                                      const foundation::GlyphSettings& Glyphs) {
  static constexpr const char* Titles[3] = {"Models ranked by Chi Sq Criterion", "Models ranked by Av. Correlation Criterion",
                                            "Models ranked by Norm. Deviation Criterion"};
  std::vector<std::string> names;
  for (const TBT_Model_Info& m : Scenario.Models) {
    const std::string name = ModelInfoText(m, 1001, Glyphs);
    // The first spelling met is kept, and the names stay in scenario order.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameModelText(n, name); }))
      names.push_back(name);
  }
  std::vector<std::string> lines;
  for (int measure = 0; measure < 3; ++measure) {
    lines.push_back(std::string(measure == 0 ? "" : "<br><br>") +
                    "<p align=\"center\"><font size=\"4\" color=\"#800080\"><b>" + Titles[measure] +
                    "</b></font><br><br>");
    std::vector<std::pair<double, std::string>> rows;
    for (const std::string& name : names) rows.emplace_back(Results.BestValue(Scenario, name, measure, Glyphs), name);
    // A stable sort leaves models with equal values in scenario order.
    std::stable_sort(rows.begin(), rows.end(), [measure](const auto& A, const auto& B) {
      return measure == MeasureDeviation ? A.first < B.first : A.first > B.first;
    });
    lines.push_back(
        "<table border=\"1\" width=\"100%\"><tr><td width=\"33%\" bgcolor=\"#CCFFCC\">Model</td><td width=\"33%\" "
        "bgcolor=\"#CCFFCC\">The Best Parameters</td><td width=\"34%\" bgcolor=\"#CCFFCC\">The Best Second</td></tr>");
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::string& name = rows[r].second;
      BTRanked first, second;
      Results.BestTwo(Scenario, name, measure, Glyphs, first, second);
      // The folder is cut off for display only; BestTwo needs the full text to find the models
      // again.
      const size_t slash = name.find_last_of("/\\");
      lines.push_back("<tr>");
      lines.push_back("<td width=\"33%\" bgcolor=\"#CCFFCC\">" +
                      (slash == std::string::npos ? name : name.substr(slash + 1)) + "</td>");
      for (const BTRanked* cell : {&first, &second}) {
        // A missing place writes no cell, so a row may have fewer than three.
        if (!cell->Place.Valid()) continue;
        const BTPlace& p = cell->Place;
        std::string text = CellText(Scenario, Results, measure, p.Model, cell->Value, p.Criterion, p.Side, p.Output);
        // Row 0 is the top model after sorting, so its first cell is the best of the whole table.
        if (r == 0 && cell == &first) text = "<font color=\"#FF0000\"><b>" + text + "</b></font>";
        lines.push_back("<td width=\"33%\">" + text + "</td>");
      }
      lines.push_back("</tr>");
    }
    lines.push_back("</table>");
  }
  return lines;
}

}  // namespace neuralnet
