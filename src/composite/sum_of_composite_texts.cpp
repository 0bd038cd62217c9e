/*
 * Builds the strings around the sum of composites: a term's list header, the selector items that
 * match a term's stored values, and the lines of the HTML report. The functions share no state,
 * and each works from its arguments alone. The report is returned as lines and refers to its
 * pictures by name, so writing it out and producing those pictures is left to the caller.
 */
#include "composite/sum_of_composite_texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "composite/composite_report.h"
#include "composite/harmonics.h"
#include "foundation/axes.h"
#include "foundation/text_toolbox.h"
#include "spectrum/astro_coordinates.h"

namespace composite {

std::string TermHeader(const std::string& LowerText, const std::string& UpperText, bool SameBody, bool Midpoint,
                       std::string_view CoordinateTag, const std::string& HarmonicText) {
  std::string h = SameBody ? LowerText + "  " + std::string(CoordinateTag)
                           : LowerText + (Midpoint ? " / " : " - ") + " " + UpperText + "  " + std::string(CoordinateTag);
  // Comparing with the text of item 0 keeps the first harmonic out of the header: "A", "B" and the
  // tag "Geo" give "A -  B  Geo".
  if (HarmonicText != HarmonicItemText(0)) h += "  " + HarmonicText;
  return foundation::CutToChars(h, 255);
}

TermSelection SelectTermItems(uint8_t Code, int32_t ObjectA, int32_t ObjectB, double Harmonic,
                              double ManualHarmonic, int BodyItems) {
  TermSelection s;
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(Code);
  s.CoordinateItem = c ? c->SelectorItem : 0;
  // ObjectA names the upper body and ObjectB the lower; with BodyItems 10, index 9 is kept and 10
  // becomes -1.
  s.UpperItem = ObjectA >= 0 && ObjectA < BodyItems ? ObjectA : -1;
  s.LowerItem = ObjectB >= 0 && ObjectB < BodyItems ? ObjectB : -1;
  s.HarmonicItem = HarmonicItemOf(Harmonic, ManualHarmonic);
  return s;
}

std::string ReportFileName(const std::string& Chosen) {
  // What follows the last dot is replaced, so "sum.v2" becomes "sum.htm", while "sum" gains the
  // extension.
  return std::filesystem::path(Chosen).replace_extension(".htm").string();
}

std::vector<std::string> SumReportLines(const SumReportTexts& T) {
  const auto picture = [](const std::string& Name) {
    return "<center><p><img border=\"0\" src=\"" + foundation::HtmlEscape(Name) + "\"></p></center>";
  };
  std::vector<std::string> l;
  l.push_back("<html><body>");
  l.push_back(
      "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>VOQ Software composite report</b></font></p>"
      "<br><br>");
  l.push_back(
      "<br><p><i><center><font color=\"#0000FF\" size=\"4\">To calculate these composits we used the price "
      "points from " +
      foundation::HtmlEscape(T.GridStart) + " to " + foundation::HtmlEscape(T.TrainingEnd) + "<br>");
  const std::string shown = "Displayed time interval: " + foundation::HtmlEscape(T.ViewStart) + " - " + foundation::HtmlEscape(T.ViewEnd) + "<br>";
  // Place 0 tells only the displayed interval, place 1 adds a forecast from the training end, and
  // place 2 calls the whole view a forecast.
  if (T.TrainingPlace == 0) l.push_back(shown);
  if (T.TrainingPlace == 1) {
    l.push_back(shown);
    l.push_back("Forecast interval: " + foundation::HtmlEscape(T.TrainingEnd) + " - " + foundation::HtmlEscape(T.ViewEnd) + " (red region)<br>");
  }
  if (T.TrainingPlace == 2)
    l.push_back("Forecast interval: " + foundation::HtmlEscape(T.ViewStart) + " - " + foundation::HtmlEscape(T.ViewEnd) + "<br>");
  l.push_back("</i></p></font><br>");
  l.push_back("<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Summary Influence of " +
              std::to_string(T.TermCount) + " Composits</font></b>" + "<br><i>red line-" + foundation::HtmlEscape(T.IndexName) +
              " , black line - composite</i><br>" + "</p><br>");
  l.push_back(picture(T.PictureBase + "_sum.jpg"));
  l.push_back("<br><br>");
  l.push_back(
      "<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Separate Influence for Each Composite</font></b>"
      "</p><br><br>");
  // Numbering starts at 0: three terms refer to "_0.jpg" to "_2.jpg".
  for (int32_t k = 0; k < T.TermCount; ++k) l.push_back(picture(T.PictureBase + "_" + std::to_string(k) + ".jpg") + "<br>");
  l.push_back("</html></body>");
  return l;
}

}  // namespace composite
