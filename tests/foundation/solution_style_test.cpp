/*
 * Checks how a whole set of options becomes one line of text and comes back from it. The text has
 * six parts between \x02 characters: the name, the inputs, then four records whose fields stand
 * between \x01 characters. Reading is lenient: a part or field that is absent or unreadable keeps
 * a default, so the separators must stay in step or values would land in the wrong record. The
 * last tests send the same text through the settings file and through a style file of its own.
 */
#include "foundation/glyphs.h"
#include "foundation/solution_style.h"

#include <gtest/gtest.h>

#include "foundation/spec_ini_file.h"
#include "support/test_support.h"

namespace {

using namespace foundation;

// The fields of a text between one separator character.
std::vector<std::string> Split(const std::string& s, char sep) {
  // Yields one field more than there are separators, so an empty text gives one empty field and a
  // trailing separator gives an empty last one.
  std::vector<std::string> out;
  size_t b = 0;
  while (true) {
    const size_t e = s.find(sep, b);
    out.push_back(s.substr(b, e == std::string::npos ? std::string::npos : e - b));
    if (e == std::string::npos) return out;
    b = e + 1;
  }
}

T_QV_All_Options ReadBack(const T_QV_All_Options& o) {
  T_QV_All_Options back;
  // Starts from a name that no test writes, so a name the text failed to carry over would show up
  // in the comparison.
  back.StyleName = "something else";
  AllOptionsFromText(back, AllOptionsToText(o));
  return back;
}

TEST(SolutionStyleText, DefaultStyleReadsBackAsItself) {
  const std::string text = AllOptionsToText(DefaultStyle);
  const auto parts = Split(text, '\x02');
  ASSERT_EQ(parts.size(), 6u);
  EXPECT_EQ(parts[0], "Default Style");
  EXPECT_EQ(parts[1], " ");  // empty inputs are written as one blank
  // The list of objects is one field with "*" after each member, so its length does not move the
  // fields behind it.
  EXPECT_EQ(parts[2], "1\x01" "6.00000\x01" "12\x01" "7\x01" "1.20000\x01" "0.150000\x01" "2\x01"
                      "0*2*3*4*5*6*7*8*9*\x01" "25.00000\x01" "10.00000\x01" "30.00000");
  EXPECT_EQ(parts[3], "1\x01" "1000\x01" "6.00000\x01" "32");
  // The metric options nest inside the last field: their five numbers are parted by \x04 and count
  // as a single \x01 field.
  EXPECT_EQ(parts[4], "1\x01" "1000\x01" "12.00000\x01" "12\x01" "7\x01" "6\x01" "0\x01" "0\x01"
                      "600\x01" "0\x04" "0\x04" "0\x04" "0\x04" "0");
  const T_QV_All_Options back = ReadBack(DefaultStyle);
  EXPECT_EQ(back, DefaultStyle);
  EXPECT_TRUE(back.Inputs.empty());
}

TEST(SolutionStyleText, EveryFieldRoundTrips) {
  T_QV_All_Options o;
  o.StyleName = "Стиль 2";
  AllOptionsInputsFromStrings(o, {"Close", "RSI(14)", "Объём"});
  // Values such as 0.1234567 and 1e-7 need more digits than the short forms of the default style,
  // so a fixed small number of digits would fail here. Member 200 is the highest that is written.
  o.AstroCriteria = {2, 7.25, 9, 3, 0.1234567, 0.3, 4, ObjectSet{1, 4, 200}, 12.5, 8.0, 1e-7};
  o.AstroTraining = {3, 250, 2.5, 16};
  o.SpectrumModel = {2, 5000, 3.75, 20, 2, 8, 900, 2, MetricOptions{1, 4, 6, 1, 3}, 17};
  o.SpectrumTraining = {0, 50, 123456.789, 64};
  const T_QV_All_Options back = ReadBack(o);
  EXPECT_EQ(back, o);
  std::vector<std::string> lines;
  AllOptionsInputsToStrings(back, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Close", "RSI(14)", "Объём"}));
}

TEST(SolutionStyleText, SeparatorsInTextsNeverShiftTheParts) {
  T_QV_All_Options o;
  o.StyleName = std::string("My\x02Style\x01\x03");
  // Separator characters are dropped from names and inputs when written. A \x02 left in the name
  // would start a new part early, and the 77 below would be looked for in the wrong place. In the
  // stored inputs each entry ends with its own \x03.
  AllOptionsInputsFromStrings(o, {std::string("a\x02" "b\x01"), std::string("c\x03" "d")});
  o.AstroTraining.Bars = 77;
  const T_QV_All_Options back = ReadBack(o);
  EXPECT_EQ(back.StyleName, "MyStyle");
  EXPECT_EQ(back.Inputs, "ab\x03" "cd\x03");
  EXPECT_EQ(back.AstroTraining.Bars, 77);
  EXPECT_EQ(back.AstroCriteria, DefaultStyle.AstroCriteria);
}

TEST(SolutionStyleText, NamesAndAbsentParts) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"", ""},                        // no first part: empty name
      {" \x02 ", "Default Style"},     // a single blank keeps the default
      {"Abc\x02 ", "Abc"},
  };
  // The texts stop before the records, so those must come out as the defaults.
  for (const Case& c : cases) {
    T_QV_All_Options o;
    AllOptionsFromText(o, c.text);
    EXPECT_EQ(o.StyleName, c.name) << c.text;
    EXPECT_EQ(o.AstroCriteria, DefaultStyle.AstroCriteria);
    EXPECT_EQ(o.SpectrumModel, DefaultStyle.SpectrumModel);
  }
  T_QV_All_Options longName;
  AllOptionsFromText(longName, std::string(80, 'x'));
  // A name is cut to 50 characters, not refused.
  EXPECT_EQ(longName.StyleName, std::string(50, 'x'));
}

TEST(SolutionStyleText, InvolvedObjectsField) {
  // Members above 200 are not written: the field is empty and keeps its place.
  CompositeCriteria c;
  c.InvolvedObjects = ObjectSet{201};
  c.Orb = 5;
  c.OrbSunMercuryVenus = 6;
  c.OrbMoon = 7;
  const std::string text = CompositeCriteriaToText(c);
  // Field 7 is the set. It must be present though empty, because the three orbs that follow are
  // found by position.
  EXPECT_EQ(Split(text, '\x01').at(7), "");
  CompositeCriteria back;
  CompositeCriteriaFromText(back, text);
  // An empty field reads as no value, so the set falls back to the default instead of becoming
  // empty.
  EXPECT_EQ(back.InvolvedObjects, DefaultStyle.AstroCriteria.InvolvedObjects);
  EXPECT_EQ(back.Orb, 5);
  EXPECT_EQ(back.OrbSunMercuryVenus, 6);
  EXPECT_EQ(back.OrbMoon, 7);

  // Numbers 0..207 are members; other words and numbers are ignored.
  CompositeCriteria mixed;
  // Both "*" and ";" end a member here. 300 is dropped whole; cut to its low byte it would have
  // added member 44.
  CompositeCriteriaFromText(mixed, "1\x01" "6\x01" "12\x01" "7\x01" "1.2\x01" "0.15\x01" "2\x01"
                                   "3*5;abc*300;\x01" "25\x01" "10\x01" "30");
  EXPECT_EQ(mixed.InvolvedObjects, (ObjectSet{3, 5}));
}

TEST(SolutionStyleText, FieldsThatDoNotReadKeepDefaults) {
  SpectrumModelOptions s;
  // The fields are, in order, a word, a good number, a number with a comma, and an empty one; the
  // text then stops before the metric options, which therefore take their defaults.
  SpectrumModelFromText(s, "x\x01" "2000\x01" "4,5\x01" "\x01" "9");
  EXPECT_EQ(s.BasicIntervalMode, DefaultStyle.SpectrumModel.BasicIntervalMode);
  EXPECT_EQ(s.LastBars, 2000);
  EXPECT_EQ(s.Cycles, 4.5);  // "," read as the decimal point
  EXPECT_EQ(s.Metric, DefaultMetricOptions);

  // The training regime reads over what the record holds.
  TrainingRegimeRecord r{4, 10, 1.5, 8};
  // Only the first field reads. The bad second field and the two absent ones keep 10, 1.5 and 8
  // from the record itself, not from DefaultStyle, so the caller must fill the record first.
  TrainingRegimeFromText(r, "2\x01" "bad");
  EXPECT_EQ(r, (TrainingRegimeRecord{2, 10, 1.5, 8}));
}

TEST(SolutionStyleText, Summaries) {
  CompositeCriteria c;
  EXPECT_EQ(CompositeCriteriaSummary(c), "sm=6.00; verify=2 int 1.20 cycl.;r=0.15; ov=12 ;min=7");
  // Algorithm 0 leaves out the "sm" part but keeps the blank behind it.
  c.Algorithm = 0;
  EXPECT_EQ(CompositeCriteriaSummary(c), " verify=2 int 1.20 cycl.;r=0.15; ov=12 ;min=7");

  struct Case {
    SpectrumModelOptions o;
    const char* text;
  };
  // BasicIntervalMode picks the opening: 1 shows the cycles, 0 all bars, 2 the last LastBars bars.
  // The wavelet cycles appear at the end when they are set.
  SpectrumModelOptions metric;
  metric.BasicIntervalMode = 2;
  metric.LastBars = 500;
  metric.MetricChoice = 2;
  metric.Metric = MetricOptions{1, 0, 0, 0, 2};
  metric.WaveletCycles = 3;
  SpectrumModelOptions bars;
  bars.BasicIntervalMode = 0;
  bars.MetricChoice = 1;
  const Case cases[] = {
      {SpectrumModelOptions{}, "sm=12.00;ov=12;min=7"},
      {bars, "all bars;metric bar;ov=12;min=7"},
      {metric, "last 500 bars;metric Commulative ADX;ov=12;min=7;w cycles=3"},
  };
  for (const Case& k : cases) EXPECT_EQ(SpectrumModelSummary(k.o, GlyphSettings{}), k.text);
}

TEST(SolutionStyleFile, SaveAndLoadThroughTheSettingsFile) {
  T_QV_All_Options loaded;
  LoadAllOptions(loaded);  // no file: the defaults with an empty name
  T_QV_All_Options expected = DefaultStyle;
  // A missing file gives an empty text, which has no first part, hence the empty name.
  expected.StyleName.clear();
  EXPECT_EQ(loaded, expected);

  T_QV_All_Options o;
  o.StyleName = "Saved";
  o.SpectrumModel.Overtones = 21;
  ASSERT_TRUE(SaveAllOptions(o));
  EXPECT_EQ(ProjectionOptionsFile(), testing_support::TestHome() + "Ini/QV_V1B.ini");
  {
    // A second object reads the file from disk, so this checks what was stored and not what the
    // writer holds in memory.
    const TSpecIniFile ini(ProjectionOptionsFile());
    EXPECT_EQ(ini.ReadString("QV_OPTIONS_NEW", "INI_STR", ""), AllOptionsToText(o));
  }
  LoadAllOptions(loaded);
  EXPECT_EQ(loaded, o);
}

TEST(SolutionStyleFile, StyleFileOfItsOwn) {
  T_QV_All_Options o;
  o.StyleName = "Файл";
  o.AstroTraining.HiddenUnits = 5;
  // Only the first line of a style file counts; the line after it must not leak into the last
  // field.
  const std::string path = testing_support::WriteHomeFile(
      "Solutions/style.qvo", AllOptionsToText(o) + "\r\nsecond line\r\n");
  T_QV_All_Options loaded;
  LoadAllOptionsFromFile(loaded, path);
  EXPECT_EQ(loaded, o);

  loaded.StyleName = "changed";
  LoadAllOptionsFromFile(loaded, testing_support::TestHome() + "missing.qvo");
  // Unlike the settings file above, a missing style file gives the complete default style, its
  // name included.
  EXPECT_EQ(loaded, DefaultStyle);
}

}  // namespace
