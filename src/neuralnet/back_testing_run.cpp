/*
 * Turns a report name and settings into file names and HTML pieces, picks the axis index where
 * each pass puts its cursor, and measures that pass against the scenario's criteria. PlaceCursor
 * comes first in a pass: its index is what EvaluateCriteria expects as the series' Lbc. Nothing is
 * kept here between calls, so the caller carries the list of used indices and the result store
 * from pass to pass. Series values arrive through callbacks, which leaves training and drawing to
 * the caller.
 */
#include "neuralnet/back_testing_run.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/missing_value.h"
#include "foundation/pair_lists.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"

namespace neuralnet {

namespace {

// Either kind of slash ends the folder part, and a path that ends in one gives an empty name.
std::string NameWithoutFolder(const std::string& Path) {
  const size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

bool Present(double X) { return X != foundation::MissingValue; }

}  // namespace

// Characters are dropped, not replaced, so "My run-1.2" becomes "Myrun12", and two names that
// differ just in these characters share one report file.
std::string CleanReportName(const std::string& Name) {
  static constexpr std::string_view Removed = " !\"#%&()*+,-.:;@^/\\";
  std::string clean;
  for (char ch : Name)
    if (Removed.find(ch) == std::string_view::npos) clean += ch;
  return clean;
}

std::string ReportFileOf(const BTReportSettings& Settings) {
  return foundation::ProgramFolder(foundation::ReportsFolder) + CleanReportName(Settings.ReportName) + ".htm";
}

std::string ResultsReportFileOf(const BTReportSettings& Settings) {
  return foundation::ProgramFolder(foundation::ReportsFolder) + CleanReportName(Settings.ReportName) +
         "_results.htm";
}

// "Reports/demo.htm" with pass 3 gives "demo_3.jpg". Having no folder, the name works as a link
// relative to the report page.
std::string PictureNameOf(const std::string& ReportFile, int32_t Pass) {
  const std::string name = NameWithoutFolder(ReportFile);
  return name.substr(0, name.find('.')) + "_" + std::to_string(Pass) + ".jpg";
}

std::string ReportTitleLine() {
  return "<p align=\"center\"><b><font color=\"#FF0000\" size=\"5\">Quarvel Back Testing Report</font></b></p>"
         "<p>&nbsp;</p><br><br>";
}
// Leaves a paragraph and a font tag open; ReportModelDescriptionLine closes them, so it has to
// follow this line.
std::string ReportModelHeadLine(const std::string& ModelLabel) {
  return "<hr><br><p align=\"center\"><b><font size=\"4\" color=\"#000000\">" + ModelLabel + "<br></b>";
}
std::string ReportModelDescriptionLine(const std::string& Description) { return Description + "</font></p><br>"; }
std::string ReportSkippedLine(const std::string& ModelTitle) { return "<br>Model: " + ModelTitle + " skipped<br>"; }
std::string ReportPictureLine(const std::string& PictureName) {
  return "<p align=\"center\"><img border=\"0\" src=\"" + PictureName + "\"></p>";
}
std::string ReportPictureNotSavedLine(const std::string& PictureName) {
  return "<p align=\"center\">" + PictureName + ": picture not saved</p>";
}
std::string ReportLbcLine(const std::string& LbcLabel) {
  return "<p align=\"center\"><b><font color=\"#000000\" size=\"3\">" + LbcLabel + "</font></b></p>";
}
std::string ReportIntervalLine(const std::string& IntervalText) {
  return "<p align=\"center\"><font color=\"#000000\" size=\"3\"><b>Training Interval:</b> " + IntervalText +
         "</font></p>";
}
std::string ReportPerformanceLine(const std::string& Performance) {
  return "<p align=\"center\"><font color=\"#000000\" size=\"3\"><b>Model Performance:<br></b>" + Performance +
         " </font></p><br><br>";
}
std::string ReportEndText() { return "<hr><br><br>" + foundation::HtmlReportHeader(); }

CursorPlace PlaceCursor(const CursorRequest& R, std::vector<int32_t>& Used, foundation::RandomGenerator& Random) {
  CursorPlace place;
  int32_t d = R.StartLbc + R.Shift * R.Position;
  if (R.Mode == 1 || R.Mode == 2) {
    // The highest index drawn is LastPriceIndex - 2 - Horizon, so the horizon still has prices
    // after it: last index 500, horizon 20 and start 400 give a range of 78 and indices 400 to
    // 478.
    const int32_t range = R.LastPriceIndex - 2 - R.Horizon - R.StartLbc;
    // With 410 in use, 408 to 412 are refused and 413 passes.
    const auto free = [&Used](int32_t D) {
      return std::none_of(Used.begin(), Used.end(), [D](int32_t U) { return std::abs(U - D) <= 2; });
    };
    // A product of zero or less means a sign change or a zero on one of the two bars. Without an
    // oscillator no bar qualifies, and mode 1 ends in NotEnoughPointsText.
    const auto crossing = [&R](int32_t D) {
      if (!R.Oscillator) return false;
      const double a = R.Oscillator(D - 1), b = R.Oscillator(D);
      return Present(a) && Present(b) && a * b <= 0;
    };
    bool found = false;
    for (int32_t draw = 0; range >= 1 && draw < CursorDraws && !found; ++draw) {
      d = R.StartLbc + static_cast<int32_t>(foundation::Round(Random.Unit() * range));
      found = free(d) && (R.Mode == 2 || crossing(d));
    }
    if (!found) {
      place.ErrorText = NotEnoughPointsText;
      return place;
    }
  }
  // Checked for shifted and random indices alike, before Used grows, so a failed placement leaves
  // the list as it was.
  if (d >= R.AxisCount - 1) {
    place.ErrorText = LbcOutOfRangeText;
    return place;
  }
  place.Index = d;
  Used.push_back(d);
  return place;
}

std::string EvaluateCriteria(const TBack_Testing_Info& Scenario, int32_t Model, int32_t Position,
                             const PassSeries& S, BackTestResults& Results) {
  std::vector<std::string> lines;
  const int32_t L = S.Lbc;
  static constexpr const char* SideNames[2] = {"<b>NN Model: ", "<b>Linear Model: "};
  for (size_t j = 0; j < Scenario.Criteria.size(); ++j) {
    const BTCriterion& criterion = Scenario.Criteria[j];
    const int32_t N = criterion.CriterionBars;
    // The end is cut to the axis: Lbc 95, 20 bars and a count of 100 give 99. The inner max keeps
    // the upper bound from falling below L, which std::clamp requires.
    const int32_t E = std::clamp(criterion.CriterionKind == 1 ? L + 1 : L + N, L, std::max(L, S.Count - 1));
    // With no bar after the cursor there is no next-day move, and the cells keep what they held.
    if (criterion.CriterionKind == 1 && L >= E) continue;
    if (S.Forecast) S.Forecast(L, E);
    for (int32_t k = 0; k < static_cast<int32_t>(Scenario.Outputs.size()); ++k)
      for (int32_t side = 0; side < 2; ++side) {
        if (!Results.Holds(Model, k, side, Position, int32_t(j))) continue;
        BTResultPair& cell = Results.Result(Model, k, side, Position, int32_t(j));
        if (criterion.CriterionKind == 1) {
          const double f0 = S.Value(k, side, L), f1 = S.Value(k, side, E);
          const double t0 = S.Target(k, L), t1 = S.Target(k, E);
          // A hit needs both moves in the same direction: forecast 1.0 to 1.2 and target 50 to 51
          // give (-0.2) * (-1) > 0, so 1. A flat move on either side counts as 0.
          cell.Value1 = Present(f0) && Present(f1) && Present(t0) && Present(t1)
                            ? ((f0 - f1) * (t0 - t1) > 0 ? 1.0 : 0.0)
                            : BTNotMeasured;
          continue;
        }
        foundation::TCorvaDoubleAndDoubleList pairs;
        for (int32_t b = L; b <= E; ++b) {
          const double t = S.Target(k, b), f = S.Value(k, side, b);
          if (Present(t) && Present(f)) {
            // The pair order depends on the measure: correlation takes the target first,
            // coincidence the forecast first.
            if (criterion.CriterionKind == 0) pairs.Add(t, f);
            else pairs.Add(f, t);
          }
        }
        if (criterion.CriterionKind == 0) {
          cell.Value1 = pairs.FitMeasure(0);
          // The second measure is asked for just when the first exists, so a pair of results is
          // never half measured from too little data.
          cell.Value2 = Present(cell.Value1) ? pairs.FitMeasure(1) : BTNotMeasured;
          if (Present(cell.Value1))
            lines.push_back(std::string(SideNames[side]) + "Correlation (" + std::to_string(N) +
                            " bars after LBC)</b> = " + foundation::RealToStrFixed(6, 4, cell.Value1));
        } else {
          cell.Value1 = pairs.SameDirectionPercent();
          if (Present(cell.Value1))
            lines.push_back(std::string(SideNames[side]) + "Coincidence (" + std::to_string(N) +
                            "bars after LBC)</b> = " + foundation::RealToStrFixed(5, 1, cell.Value1) + "%");
        }
      }
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "<br>") + line;
  return text;
}

}  // namespace neuralnet
