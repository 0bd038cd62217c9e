#pragma once
// The texts around the sum of composites: the header a term gets when the composite window hands
// it over, the selector items that name a term given elsewhere, and the HTML report of the sum.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace composite {

// The term's short header (at most 255 characters), shown in the symbol font: the lower body's
// selector text, " - " (midpoint: " / "), " ", the upper body's text, two blanks and the
// coordinate tag; for one body its text, two blanks and the tag; then, for a harmonic other than
// "1H", two blanks and the harmonic's text.
std::string TermHeader(const std::string& LowerText, const std::string& UpperText, bool SameBody, bool Midpoint,
                       std::string_view CoordinateTag, const std::string& HarmonicText);

// The selector items that name a term: the coordinate item of Code (an unknown code "Geo"), the
// bodies' items (-1: keep the choice, the selector has no such body) and the harmonic item.
struct TermSelection {
  int CoordinateItem = 0;
  int UpperItem = -1, LowerItem = -1;
  int HarmonicItem = 0;
};
TermSelection SelectTermItems(uint8_t Code, int32_t ObjectA, int32_t ObjectB, double Harmonic,
                              double ManualHarmonic, int BodyItems);

// ---- The HTML report ----
// Texts spliced into the report are escaped with foundation::HtmlEscape; its pictures are named
// from ReportPictureBase (composite_report.h), as the composite report's.
// The report's file name: the chosen name with the extension ".htm".
std::string ReportFileName(const std::string& Chosen);

// What the report tells besides the pictures.
struct SumReportTexts {
  std::string GridStart, TrainingEnd;  // dates
  std::string ViewStart, ViewEnd;
  // Where the training end lies against the view: 0 at or after its end, 1 inside, 2 before.
  int TrainingPlace = 0;
  int32_t TermCount = 0;
  std::string IndexName;
  std::string PictureBase;
};
// The report's lines, in order; the pictures are base + "_sum.jpg" and base + "_" + k + ".jpg".
std::vector<std::string> SumReportLines(const SumReportTexts& T);

}  // namespace composite
