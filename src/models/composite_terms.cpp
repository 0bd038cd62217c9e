/*
 * Saves a list of terms as numbered ini sections, reads them back one at a time, and turns the
 * harmonic-1 terms into angle-difference events. Writing puts the count and every term into one
 * ini object, and the closing UpdateFile gives the outcome. Reading hands each term to a callback
 * that can end the loop. GenerateFromCompositeTerms supplies such a callback: it fills one record
 * per term, varies only the angle, and passes the record to a CriteriaAppender, whose refusal ends
 * the angle loop and the reading alike.
 */
#include "models/composite_terms.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "events/event_kinds.h"
#include "events/event_section.h"
#include "foundation/text_toolbox.h"

namespace models {

namespace {

constexpr const char* ModeSection = "Section";
constexpr const char* ModeKey = "VComboBox11ItemIndex";

}  // namespace

void TCompTerm::ReadFromIni(const std::string& Section, const foundation::TSpecIniFile& Ini) {
  Header = foundation::CutToChars(Ini.ReadString(Section, "Header", ""));
  Kind = Ini.ReadInteger(Section, "Kind", CompTermKindAstro);
  Zod = static_cast<uint8_t>(Ini.ReadInteger(Section, "Zod", 0));
  Obj1 = Ini.ReadInteger(Section, "Obj1", 0);
  Obj2 = Ini.ReadInteger(Section, "Obj2", 0);
  // The inner read supplies the default of the outer one: with 2 in the shared section, a term
  // without its own key reads 2, while a term whose own key is 0 keeps 0.
  VComboBox11ItemIndex =
      Ini.ReadInteger(Section, ModeKey, Ini.ReadInteger(ModeSection, ModeKey, 0));
  Ini.ReadReal(Section, "VNumInp8Value", VNumInp8Value, 10);
  Ini.ReadReal(Section, "VHEditMask1Value", VHEditMask1Value, 5);
  Ini.ReadReal(Section, "VHEditMask2Value", VHEditMask2Value, 5);
  Ini.ReadReal(Section, "VHEditMask3Value", VHEditMask3Value, 5);
  Ini.ReadReal(Section, "VHEditMask4Value", VHEditMask4Value, 5);
  Ini.ReadReal(Section, "VHEditMask6Value", VHEditMask6Value, 5);
  VComboBox8ItemIndex = Ini.ReadInteger(Section, "VComboBox8ItemIndex", 1);
  Ini.ReadReal(Section, "VHarmonic", VHarmonic, 1);
  VComboBox7ItemIndex = Ini.ReadInteger(Section, "VComboBox7ItemIndex", 1);
  VSpeedButton16Down = Ini.ReadBool(Section, "VSpeedButton16Down", false);
  VMiddleMoveTwiceFaster = Ini.ReadBool(Section, "VMiddleMoveTwiceFaster", true);
  VSmoothTargetFunction = Ini.ReadBool(Section, "VSmoothTargetFunction", false);
  prices::ReadIndexDefinition(Ini, Section, Index);
  // CircleOrbis and Period pass their present values as defaults, so a missing key leaves them
  // unchanged. In a fresh term that means 1.0 and 30.0; a term that is reused would carry over its
  // earlier values.
  Ini.ReadReal(Section, "CircleOrbis", CircleOrbis, CircleOrbis);
  Ini.ReadReal(Section, "Period", Period, Period);
  Ini.ReadReal(Section, "W", W, 1.0);
  Selected = Ini.ReadBool(Section, "Selected", true);
}

void TCompTerm::WriteSection(foundation::TSpecIniFile& Ini, const std::string& Section) const {
  events::WriteEventSection(Context, Ini, Section + "_CONTEXT", foundation::MissingValue, "",
                            foundation::MissingValue, foundation::MissingValue);
  Ini.WriteString(Section, "Header", foundation::CutToChars(Header));
  Ini.WriteInteger(Section, "Kind", Kind);
  Ini.WriteInteger(Section, "Zod", Zod);
  Ini.WriteInteger(Section, "Obj1", Obj1);
  Ini.WriteInteger(Section, "Obj2", Obj2);
  Ini.WriteInteger(ModeSection, ModeKey, VComboBox11ItemIndex);
  Ini.WriteInteger(Section, ModeKey, VComboBox11ItemIndex);
  Ini.WriteReal(Section, "VNumInp8Value", VNumInp8Value);
  Ini.WriteReal(Section, "VHEditMask1Value", VHEditMask1Value);
  Ini.WriteReal(Section, "VHEditMask2Value", VHEditMask2Value);
  Ini.WriteReal(Section, "VHEditMask3Value", VHEditMask3Value);
  Ini.WriteReal(Section, "VHEditMask4Value", VHEditMask4Value);
  Ini.WriteReal(Section, "VHEditMask6Value", VHEditMask6Value);
  Ini.WriteInteger(Section, "VComboBox8ItemIndex", VComboBox8ItemIndex);
  Ini.WriteReal(Section, "VHarmonic", VHarmonic);
  Ini.WriteInteger(Section, "VComboBox7ItemIndex", VComboBox7ItemIndex);
  Ini.WriteBool(Section, "VSpeedButton16Down", VSpeedButton16Down);
  Ini.WriteBool(Section, "VMiddleMoveTwiceFaster", VMiddleMoveTwiceFaster);
  Ini.WriteBool(Section, "VSmoothTargetFunction", VSmoothTargetFunction);
  prices::WriteIndexDefinition(Ini, Section, Index);
  Ini.WriteReal(Section, "CircleOrbis", CircleOrbis);
  Ini.WriteReal(Section, "Period", Period);
  Ini.WriteReal(Section, "W", W);
  Ini.WriteBool(Section, "Selected", Selected);
}

std::string CompositeTermSection(const std::string& Prefix, int32_t Number) {
  return Prefix + "Term" + std::to_string(Number);
}

// The pointers in Terms are dereferenced untested, so none may be null. A term's place in the span
// becomes its section number.
foundation::Outcome WriteCompositeTermsFile(const std::string& FileName, const std::string& Prefix,
                                            std::span<const TCompTerm* const> Terms) {
  foundation::TSpecIniFile ini(FileName);
  // The count decides which sections are live: saving 3 terms over a file of 5 leaves Term3 and
  // Term4 in place, and readers pass over them because their numbers are not below 3.
  ini.WriteInteger(Prefix + "Options", "Count", static_cast<int32_t>(Terms.size()));
  for (size_t i = 0; i < Terms.size(); ++i)
    Terms[i]->WriteSection(ini, CompositeTermSection(Prefix, static_cast<int32_t>(i)));
  return ini.UpdateFile();
}

int32_t ReadCompositeTermsFile(
    const std::string& FileName, const std::string& Prefix,
    const std::function<bool(int32_t Number, int32_t Count, const TCompTerm& Term)>& Each) {
  const foundation::TSpecIniFile ini(FileName);
  const int32_t count = ini.ReadInteger(Prefix + "Options", "Count", 0);
  for (int32_t number : ini.NumberedSections(Prefix + "Term", count)) {
    TCompTerm term;
    term.ReadFromIni(CompositeTermSection(Prefix, number), ini);
    if (!Each(number, count, term)) break;
  }
  // This is the stored count, not the number of calls made: with Count 5 and only Term0 and Term3
  // present, Each runs at most twice and 5 is returned.
  return count;
}

CompositeTermsResult GenerateFromCompositeTerms(const std::string& FileName,
                                                const CompositeTermGrid& Grid,
                                                const CriteriaContext& C,
                                                std::vector<events::EventRecord>& Target) {
  CompositeTermsResult r;
  // The null key turns the duplicate test off, so two equal terms both add their events.
  CriteriaAppender out(Target, C, events::KindAngleDifference, nullptr);
  r.Count = ReadCompositeTermsFile(FileName, "", [&](int32_t, int32_t, const TCompTerm& term) {
    // Returning true moves on to the next term. A skipped term is still part of r.Count but adds
    // nothing to r.Steps.
    if (term.VHarmonic != 1) return true;
    events::EventRecord e = ZeroRecord(events::KindAngleDifference);
    e._COF = OrbCoefficient(C);
    auto& a = e.AngleDifference;
    a.AN7 = term.Zod;
    a.AN1 = 1;
    a.AN3 = 1;
    a.AN61 = 0;
    a.AN8 = 0;
    a.AN2 = ObjectSet{term.Obj1};
    a.AN4 = ObjectSet{term.Obj2};
    double step = 0, orb = 0;
    AngleStepAndOrb(Grid.StepItem, Grid.OrbItem, C.OrbSteps, term.Obj1, term.Obj2, true, step, orb);
    // The extended region widens the orb: the default grid items 7 and 8 give a step of 8° and a
    // factor of 1.0, so a region of 50 percent makes the orb 8 * 150 / 100 = 12°.
    a.AN6 = orb * OrbCoefficient(C) / 100.0;
    // Objects outside 0..39 never fit a coordinate.
    const bool fits = term.Obj1 >= 0 && term.Obj1 < 40 && term.Obj2 >= 0 && term.Obj2 < 40 &&
                      events::ObjectsValidForCoordinate(term.Zod, ObjectSet{term.Obj1, term.Obj2});
    // Multiplying n by the step avoids the drift of repeated addition, and the 1e-9 margin keeps a
    // product rounded just below 360 from repeating angle 0. A step of 8° gives 45 angles, 0 to
    // 352. The loop ends because AngleStepAndOrb gives a step above 0.
    for (int n = 0; n * step < 360.0 - 1e-9; ++n) {
      a.AN5 = n * step;
      // The total is passed as 0 because it is unknown while terms are still being read. The angle
      // is counted only after both calls succeed, so the one at which the run stops is left out of
      // r.Steps, whereas angles of a term that does not fit are counted.
      if (!out.Step(r.Steps + 1, 0)) return false;
      if (fits && !out.Append(e, Grid.Copies)) return false;
      ++r.Steps;
    }
    return true;
  });
  r.Generation = out.Result();
  return r;
}

std::string CompositeTermsMessage(const CompositeTermsResult& R) {
  return std::to_string(R.Count) + " composite terms have been added in " +
         std::to_string(R.Steps) + " events";
}

// Only the last extension is replaced, so "a.b.x" becomes "a.b.cmss"; a name without an extension
// gains one.
std::string CompositeTermsFileFor(const std::string& CompositeSumFile) {
  return std::filesystem::path(CompositeSumFile).replace_extension(".cmss").string();
}

}  // namespace models
