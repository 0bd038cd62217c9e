// The composite report: its names and fixed lines, the filter, the composites a run goes
// through, the report events model, and whole runs over a history whose sky is known (which
// composites are kept, the page and its pictures, a break, an unwritable folder, and the
// parallel run against the serial one).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "composite/composite_report.h"
#include "composite/harmonics.h"
#include "composite_test_support.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using composite_test::LunarCloses;

// Binary mode keeps the CR LF pairs that the page checks compare. A file that cannot be opened
// gives an empty string, so a check that some text is absent passes on a missing page; the tests
// pair such checks with one for text that must be present.
std::string ReadText(const std::filesystem::path& P) {
  std::ifstream in(P, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Expected names show the parts in order: base, section tag, body numbers, angle kind tag for a
// pair, then the harmonic's number. For example bodies 0 and 11 with harmonic 2 give
// temp_geo_angle_0_11_angl_2.jpg.
TEST(CompositeReport, PictureNames) {
  const ReportSection& geo = ReportSections()[0];
  const ReportAngleKind& angle = ReportAngleKinds()[0];
  const ReportAngleKind& middle = ReportAngleKinds()[1];
  struct Case {
    std::string html, base;
  };
  // The base drops the folder, spaces and dots and turns to lower case, while the letters of the
  // extension stay: "A.B C.HTM" becomes "abchtm". A name that leaves nothing, such as " . ", falls
  // back to "temp", so a picture name does not begin with its tag.
  for (const Case& c : {Case{"My Report.htm", "myreporthtm"}, Case{"/home/u/A.B C.HTM", "abchtm"},
                        Case{"", "temp"}, Case{" . ", "temp"}})
    EXPECT_EQ(ReportPictureBase(c.html), c.base) << c.html;
  EXPECT_EQ(PositionPictureName("myreporthtm", geo, 0, 0), "myreporthtm_geo_pos_0_0.jpg");
  EXPECT_EQ(AspectPictureName("temp", geo, 0, 11, angle, 2), "temp_geo_angle_0_11_angl_2.jpg");
  EXPECT_EQ(AspectPictureName("temp", ReportSections()[1], 3, 4, middle, 0), "temp_helio_angle_3_4_med_0.jpg");
  // Every section's tags are its own: the in-mundo pictures replace no other section's.
  std::set<std::string> tags;
  for (const ReportSection& s : ReportSections()) {
    EXPECT_TRUE(tags.insert(s.PositionTag).second) << s.PositionTag;
    EXPECT_TRUE(tags.insert(s.AspectTag).second) << s.AspectTag;
  }
  EXPECT_STREQ(ReportSections()[5].AspectTag, "_inmundo_angle_");
}

// A contents line and its heading must agree on the anchor, or the link leads nowhere: "#A1" goes
// with name "A1". For aspects the number is twice the section's index plus 2 (index 0 gives A2, 1
// gives A4, 3 gives A8), and the angle kind's tag keeps aspects and middle points of one section
// apart.
TEST(CompositeReport, ContentsLinesAndHeadings) {
  const auto& s = ReportSections();
  const auto& g = ReportAngleKinds();
  EXPECT_EQ(PositionsContentsLine(s[0]),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A1\">Geo Longitude Position</a></font></b></p>");
  EXPECT_EQ(PositionsHeading(s[0]),
            "<br><br><a name=\"A1\"></a><font size=\"4\"><b><center>Geo Longitude Positions:</center></b><font><br>");
  EXPECT_EQ(AspectsContentsLine(s[0], g[0]),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A2_angl\">Geo Longitude Aspects</a></font></b></p>");
  EXPECT_EQ(AspectsHeading(s[0], g[0]),
            "<br><br><a name=\"A2_angl\"></a><font size=\"4\"><b><center>Geo Longitude Aspects:</center></b><font><br>");
  // A match at position 0 means that this heading starts with its anchor, without the two line
  // breaks that open the first section's heading.
  EXPECT_EQ(AspectsHeading(s[3], g[0]).rfind("<a name=\"A8_angl\">", 0), 0u);
  EXPECT_NE(AspectsContentsLine(s[1], g[1]).find("#A4_med\">Helio Longitude Middle Point Position</a>"),
            std::string::npos);
  // The link text is the section's own aspect name followed by the angle kind's word, so a name
  // that already ends in "Aspects" shows the word twice.
  EXPECT_NE(AspectsContentsLine(s[5], g[0]).find(">In Mundo Aspects Aspects</a>"), std::string::npos);
  EXPECT_NE(PositionsHeading(s[4]).find("<center>Geo Latitude:</center>"), std::string::npos);
}

TEST(CompositeReport, FilterTruthTable) {
  // For each filter the verdicts of (Corr, Predict, AZ) = 000, 001, 010, 011, 100, 101, 110, 111.
  const char* const table[] = {"11111111", "00001111", "00110011", "00000011", "01010101",
                               "00010001", "00000101", "00000001", "01110111", "00000111"};
  // The row is the filter's number and the column is the three verdicts read as binary, Corr worth
  // 4, Predict 2 and AZ 1. Read as rules, the rows are: 0 everything, 1 Corr, 2 Predict, 3 Corr
  // and Predict, 4 AZ, 5 Predict and AZ, 6 Corr and AZ, 7 all three, 8 Predict or AZ, 9 Corr with
  // Predict or AZ. So filter 9 with Corr and AZ (case 5) passes, and with Predict and AZ but no
  // Corr (case 3) it does not.
  for (int f = 0; f < 10; ++f)
    for (int bits = 0; bits < 8; ++bits)
      EXPECT_EQ(ReportFilterPasses(f, bits & 4, bits & 2, bits & 1), table[f][bits] == '1')
          << "filter " << f << " case " << bits;
}

TEST(CompositeReport, TheCompositesOfARun) {
  CompositeReportSettings s;
  s.Objects = foundation::ObjectSet{0, 1, 2};
  s.Harmonics = {0, 1, 2};
  // Declination uses the first harmonic only; middle points alone give positions and middle points.
  s.Sections = {false, false, true, false, false, false};
  s.AngleKinds = {false, true};
  const std::vector<ReportJob> jobs = ReportJobs(s, foundation::NumObjectSlots);
  // Three bodies give three positions and three pairs (0-1, 0-2, 1-2). The three chosen harmonics
  // do not multiply them here.
  ASSERT_EQ(jobs.size(), 3u + 3u);
  for (const ReportJob& j : jobs) {
    EXPECT_EQ(j.J, 0);
    EXPECT_EQ(j.HarmonicItem, 0);
    // An angle kind of -1 marks a position, which belongs to no kind; 1 is the middle point. A 0
    // would mean that aspects were planned although they are switched off.
    EXPECT_TRUE(j.AngleKind == -1 || j.AngleKind == 1);
    EXPECT_TRUE(s.Objects.Contains(j.E) && s.Objects.Contains(j.L));
  }
  // A pair sets the first body list to the later body, the second to the earlier, in middle-point mode.
  const CompositeOptions o = JobOptions(CompositeOptions{}, jobs[3]);
  EXPECT_EQ(o.Term.ObjectA, 1);
  EXPECT_EQ(o.Term.ObjectB, 0);
  EXPECT_TRUE(o.Term.Midpoint);
  EXPECT_EQ(o.Term.Code, spectrum::CoordinateOfItem(3)->Code);
  // Geo longitude with three harmonics: every body and pair three times, numbered 0..2.
  s.Sections = {true, false, false, false, false, false};
  s.AngleKinds = {true, false};
  const std::vector<ReportJob> geo = ReportJobs(s, foundation::NumObjectSlots);
  // The harmonic runs fastest: the third job is the third harmonic of the first body and not the
  // third body.
  ASSERT_EQ(geo.size(), (3u + 3u) * 3u);
  EXPECT_EQ(geo[2].J, 2);
  EXPECT_EQ(geo[2].HarmonicItem, 2);
}

TEST(CompositeReport, EventsAlongAFirstHarmonicTerm) {
  models::TCompTerm t;
  t.Zod = 0;
  t.Obj1 = 4;
  t.Obj2 = 0;
  t.VHarmonic = 1;
  struct Case {
    int32_t bars;
    double xf, orb, moonOrb;
    int obj1;
    double harmonic;
    int events;
  };
  // Range 0..360: orb 12, XF 1 gives a step of 12 (31 events); with the Moon its orb 36 (11);
  // past 10,000 bars XF 1.5 kept within 0.8 of the orb (38); past 20,000 the orb itself; an orb
  // or a factor of 0 adds nothing; a 2H term adds nothing.
  for (const Case& c : {Case{500, 1, 12, 36, 4, 1, 31}, Case{500, 1, 12, 36, 1, 1, 11},
                        Case{15000, 1, 12, 36, 4, 1, 38}, Case{25000, 0.5, 12, 36, 4, 1, 31},
                        Case{500, 1, 0, 36, 4, 1, 0}, Case{500, 1, 12, 0, 1, 1, 0},
                        Case{500, 0, 12, 36, 4, 1, 0}, Case{500, 1, 12, 36, 4, 2, 0}}) {
    // The counts include the starting angle: 360 / 12 + 1 = 31 and 360 / 36 + 1 = 11. At 15,000
    // bars the step is 0.8 * 12 = 9.6, which fits 37 whole times into 360, and 38 events result.
    // At 25,000 bars the factor of 0.5 has no effect and the step is 12 again.
    CompositeReportSettings s;
    s.XF = c.xf;
    s.Orb = c.orb;
    s.MoonOrb = c.moonOrb;
    t.Obj1 = c.obj1;
    t.VHarmonic = c.harmonic;
    models::TEvList events;
    AddReportEvents(t, 0, 360, s, c.bars, foundation::TCorvaDoubleList{}, events);
    EXPECT_EQ(events.Count(), c.events) << c.bars << " " << c.obj1 << " " << c.orb;
    // The cases that expect no events have no element to look at, so the contents are checked only
    // where there is more than one.
    if (events.Count() > 1) {
      const auto& a = events.ItemRef(1).Event.AngleDifference;
      EXPECT_EQ(events.ItemRef(1).Event._T, events::KindAngleDifference);
      // The event carries the full orb even where the step was shortened: the case of 15,000 bars
      // steps by 9.6 and still expects 12 here.
      EXPECT_DOUBLE_EQ(a.AN6, c.obj1 == 1 ? c.moonOrb : c.orb);
      EXPECT_TRUE(a.AN2.Contains(c.obj1));
      EXPECT_TRUE(a.AN4.Contains(0));
      EXPECT_EQ(events.ItemRef(1).Event._COF, 100);
    }
  }
}

// Each term is computed twice, straight from the model and through a table of body values filled
// beforehand. The results are compared for exact equality, without a tolerance, because the table
// is meant to save work and not to change a single value.
TEST(CompositeReport, ConvertedBodyValuesGiveTheSameTerms) {
  CompositeFixture f(800, LunarCloses(0));
  const foundation::ChartRecord& chart1 = f.model->Charts()[foundation::ChartNatal];
  struct Case {
    int a, b, item;
    bool midpoint, fractional;
  };
  for (const uint8_t code : {uint8_t{0}, uint8_t{5}, uint8_t{4}}) {
    const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(code);
    ASSERT_NE(c, nullptr);
    BodyValueTable table;
    FillBodyValues(*f.model, c->Array, foundation::ObjectSet{0, 1, 2, 4}, table);
    // The cases cover a single body, a pair, a middle point with another harmonic, and a
    // fractional harmonic. Body 5 in the last one is not in the table filled above, so a term
    // whose body the table lacks must still come out right.
    for (const Case& k : {Case{1, 1, 0, false, false}, Case{1, 0, 0, false, false}, Case{4, 2, 1, true, false},
                          Case{1, 0, 64, false, true}, Case{5, 0, 0, false, false}}) {
      CompositeSpec spec = composite_test::Options(k.a, k.b, code, k.item, TargetSynodic).Term;
      // These fields are set by hand before the shape is derived, since the shape depends on the
      // finished term; setting them later would leave the two out of step.
      spec.Harmonic = HarmonicValue(k.item);
      spec.Fractional = k.fractional;
      spec.Midpoint = k.midpoint;
      const TermShape shape = ShapeOf(spec);
      astro::TDArray plain(1, f.model->DynBarCount()), fast(1, f.model->DynBarCount());
      double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
      std::vector<int64_t> c1, c2;
      ComputeTermSeries(spec, shape, *f.model, chart1, plain, lo1, hi1, &c1);
      ComputeTermSeries(spec, shape, *f.model, chart1, fast, lo2, hi2, &c2, &table);
      EXPECT_EQ(lo1, lo2);
      EXPECT_EQ(hi1, hi2);
      EXPECT_EQ(c1, c2);
      for (int32_t i = 1; i <= f.model->DynBarCount(); ++i)
        ASSERT_EQ(plain.GetValue(i), fast.GetValue(i)) << int(code) << " " << k.a << "-" << k.b << " bar " << i;
    }
  }
  // The terms do read the table.
  BodyValueTable table;
  FillBodyValues(*f.model, events::ArrayGeoLon, foundation::ObjectSet{1}, table);
  // The comparison above would also pass if the table were ignored. Turning the Moon by a quarter
  // circle at bar 5 alone must therefore change the term at bar 5 and leave bar 6 as it was. The
  // modulus, RealMod's first argument, brings the angle back into the circle.
  table.Values[1][5] = foundation::RealMod(360, table.Values[1][5] + 90);
  CompositeSpec spec = composite_test::Options(1, 1, 0, 0, TargetAutoAdjust).Term;
  astro::TDArray plain(1, f.model->DynBarCount()), fast(1, f.model->DynBarCount());
  double lo = 0, hi = 0;
  ComputeTermSeries(spec, ShapeOf(spec), *f.model, chart1, plain, lo, hi, nullptr);
  ComputeTermSeries(spec, ShapeOf(spec), *f.model, chart1, fast, lo, hi, nullptr, &table);
  EXPECT_NE(plain.GetValue(5), fast.GetValue(5));
  EXPECT_EQ(plain.GetValue(6), fast.GetValue(6));
}

// A run over a history whose price follows the Moon's phase.
struct ReportRunFixture : ::testing::Test {
  CompositeFixture f{500, LunarCloses(90)};
  // Members are built in the order of their declaration, and this one takes its world from the
  // fixture above, so it has to stay below it.
  CompositeAnalysis marking{f.World()};
  // The process number and the test's name keep tests that run side by side out of each other's
  // folder. The test's name is available here because the fixture is built while its test is
  // already the current one.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("composite_report_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Counted by the hook and not by the report, so it can be compared with the report's own picture
  // count.
  int pictures_saved = 0;

  void SetUp() override {
    // Clears what an interrupted run with the same process number may have left; a folder that
    // does not exist is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The input holds plain pointers into the fixture and is valid only as long as the fixture.
  // Without a page the file name keeps its default, and the run then writes nothing.
  CompositeReportInput Input(bool WithPage) {
    CompositeReportInput in;
    in.World = f.World();
    in.Base = composite_test::Options(0, 0, 0, 0, TargetAutoAdjust);
    in.Marking = &marking;
    in.Glyphs = &f.glyphs;
    if (WithPage) in.HtmlFile = (folder / "CompositeTemp.htm").string();
    return in;
  }
  // Progress is empty unless a test passes one, so the run has to check it before the call:
  // calling an empty std::function throws.
  CompositeReportHooks Hooks(std::function<bool(int64_t, int64_t)> Progress = {}) {
    CompositeReportHooks h;
    h.Progress = std::move(Progress);
    // Stands in for the drawing: it writes a few bytes under the requested path, which is enough
    // to check names and counts. The outcome of the write goes back to the run, so a failed write
    // counts as a failed picture.
    h.SavePicture = [this](CompositeAnalysis&, const CompositeOptions&, const std::string& Path) {
      ++pictures_saved;
      return foundation::WriteFileReplacing(Path, "jpeg");
    };
    return h;
  }
  static CompositeReportSettings SunAndMoon() {
    CompositeReportSettings s;
    s.Objects = foundation::ObjectSet{0, 1};
    // Filter 0 lets everything through, which leaves the number of cycles as the one test a
    // composite can fail.
    s.Filter = 0;
    s.MinCycles = 2;
    return s;
  }
};

TEST_F(ReportRunFixture, KeepsTheCompositesWithEnoughCycles) {
  // The Sun's own cycle runs less than twice through the learning interval; the Moon's and the
  // Moon-Sun angle's many times.
  const CompositeReportResult r = RunCompositeReport(SunAndMoon(), Input(true), Hooks());
  ASSERT_TRUE(r.Written.ok()) << r.Written.message();
  // Two positions and one pair, in one section and with one harmonic.
  EXPECT_EQ(r.Planned, 3);
  EXPECT_EQ(r.Done, 3);
  ASSERT_EQ(r.Terms.size(), 2u);
  // A position is stored with the same body on both sides, a pair with the later body first.
  EXPECT_EQ(r.Terms[0].Term.Obj1, 1);
  EXPECT_EQ(r.Terms[0].Term.Obj2, 1);
  EXPECT_EQ(r.Terms[1].Term.Obj1, 1);
  EXPECT_EQ(r.Terms[1].Term.Obj2, 0);
  const std::string moon = foundation::GlyphText(f.glyphs.ObjectGlyph[1]);
  const std::string sun = foundation::GlyphText(f.glyphs.ObjectGlyph[0]);
  // The header names the earlier body first, and so does the picture's name (0_1), although the
  // term itself holds the Moon as its first body.
  EXPECT_EQ(r.Terms[1].Term.Header, sun + " -  " + moon + "  ");
  EXPECT_NE(r.Terms[1].Text.find("  (T "), std::string::npos);
  EXPECT_EQ(r.Pictures, 2);
  EXPECT_EQ(pictures_saved, 2);
  // The pictures use the base "temp" here, although the page is called CompositeTemp.htm.
  EXPECT_TRUE(std::filesystem::exists(folder / "temp_geo_pos_1_0.jpg"));
  EXPECT_TRUE(std::filesystem::exists(folder / "temp_geo_angle_0_1_angl_0.jpg"));
  // Both terms involve the Moon: its orb of 36 over 0..360 gives 11 events each.
  EXPECT_EQ(r.Events.Count(), 22);
  const std::string page = ReadText(folder / "CompositeTemp.htm");
  EXPECT_EQ(page.rfind("<html><body>\r\n", 0), 0u);
  EXPECT_NE(page.find(PositionsContentsLine(ReportSections()[0])), std::string::npos);
  EXPECT_NE(page.find(AspectsHeading(ReportSections()[0], ReportAngleKinds()[0])), std::string::npos);
  EXPECT_NE(page.find("reveals <b>2</b> important factors."), std::string::npos);
  // The Moon takes part in both composites (2 + 1 points), the Sun in one.
  EXPECT_NE(page.find("<br><center><b>   " + f.glyphs.ObjectSlotNames[1] + "</b>  3 points</center>"),
            std::string::npos);
  EXPECT_NE(page.find("<img border=\"0\" src=\"temp_geo_angle_0_1_angl_0.jpg\">"), std::string::npos);
  // The closing tags take 7 characters each and the line end 2, 16 in all.
  EXPECT_EQ(page.substr(page.size() - 16), "</html></body>\r\n");
}

TEST_F(ReportRunFixture, ActiveZoneTextsCarryTheStatisticsAsked) {
  // A lunar price turns twice a month: few marks, so small samples count.
  CompositeReportInput in = Input(true);
  in.Base.MinSampleSize = 3;
  in.Base.CriticalChi = 1;
  // The marks depend on the options, so they are made after the sample size and the critical value
  // are set and before the run, which reads them through the input's pointer. A later change of
  // these options would need new marks.
  marking.MarkActiveZonePoints(in.Base);
  // Without marks there would be no zones to describe, and the checks below would fail for a
  // reason that has nothing to do with the report.
  ASSERT_GT(marking.MarkedCount, 0);
  CompositeReportSettings s = SunAndMoon();
  s.Filter = 4;  // active zones
  s.ActiveTexts = true;
  for (const int level : {0, 1, 2}) {
    s.StatisticsLevel = level;
    const CompositeReportResult r = RunCompositeReport(s, in, Hooks());
    ASSERT_GT(r.Pictures, 0) << level;
    // Each pass writes the same file, so the page has to be read before the next level's run
    // replaces it.
    const std::string page = ReadText(folder / "CompositeTemp.htm");
    EXPECT_NE(page.find("<br><center>The <b>active zones</b> are:<br>The <b>"), std::string::npos) << level;
    // Level 0 must show neither of the two words, levels 1 and 2 at least one. "contol" is spelled
    // as the page writes it.
    EXPECT_EQ(page.find("contol") != std::string::npos || page.find("(supposedly)") != std::string::npos, level > 0)
        << level;
  }
}

TEST_F(ReportRunFixture, NoPageWritesNothingButKeepsTheTerms) {
  const CompositeReportResult r = RunCompositeReport(SunAndMoon(), Input(false), Hooks());
  EXPECT_EQ(r.Terms.size(), 2u);
  // The report counts a picture for each composite it keeps, even when there is no page and the
  // hook is not called.
  EXPECT_EQ(r.Pictures, 2);
  EXPECT_EQ(pictures_saved, 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_TRUE(r.Lines.empty());
}

TEST_F(ReportRunFixture, NoKeptCompositeAndNoAngleKind) {
  CompositeReportSettings s = SunAndMoon();
  // No body makes a million cycles in 500 bars, so nothing is kept. The page is written all the
  // same, with a message and no links.
  s.MinCycles = 1e6;
  const CompositeReportResult r = RunCompositeReport(s, Input(true), Hooks());
  EXPECT_EQ(r.Pictures, 0);
  const std::string page = ReadText(folder / "CompositeTemp.htm");
  EXPECT_NE(page.find("No Active Composites!"), std::string::npos);
  EXPECT_EQ(page.find("href=\"#A"), std::string::npos);
  // Without an angle kind nothing at all happens.
  s.AngleKinds = {false, false};
  // The run above left its page here; unless it is removed, the last check would find the old
  // file.
  std::filesystem::remove(folder / "CompositeTemp.htm");
  const CompositeReportResult none = RunCompositeReport(s, Input(true), Hooks());
  EXPECT_EQ(none.Planned, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "CompositeTemp.htm"));
}

TEST_F(ReportRunFixture, ABreakKeepsWhatWasRecorded) {
  // Stop as the third composite (the pair) is done: the Moon's position stays alone.
  const CompositeReportResult r =
      RunCompositeReport(SunAndMoon(), Input(true), Hooks([](int64_t Done, int64_t) { return Done < 3; }));
  // Returning false for the third composite stops the run before that composite is recorded. Of
  // the two before it the Sun's has too few cycles, which leaves one term, and the page is still
  // written for it.
  EXPECT_TRUE(r.Broken);
  ASSERT_EQ(r.Terms.size(), 1u);
  EXPECT_EQ(r.Pictures, 1);
  const std::string page = ReadText(folder / "CompositeTemp.htm");
  EXPECT_NE(page.find("temp_geo_pos_1_0.jpg"), std::string::npos);
  // This short text occurs both in the aspect tag and in the angle kind's tag, so it rules out a
  // pair's picture as well as a link to the aspects.
  EXPECT_EQ(page.find("_angl"), std::string::npos);
}

TEST_F(ReportRunFixture, AnUnwritableFolderComputesNothing) {
  CompositeReportInput in = Input(true);
  // A file where the folder should be.
  ASSERT_TRUE(foundation::WriteFileReplacing((folder / "Temp").string(), "x").ok());
  // A path that leads through a regular file fails for every user, whereas a folder without write
  // permission would not stop an administrator.
  in.HtmlFile = (folder / "Temp" / "CompositeTemp.htm").string();
  const CompositeReportResult r = RunCompositeReport(SunAndMoon(), in, Hooks());
  EXPECT_FALSE(r.Written.ok());
  EXPECT_FALSE(r.Written.message().empty());
  // The destination is tried before the first composite, so a long run does not end with a page
  // that cannot be saved.
  EXPECT_EQ(r.Done, 0);
  EXPECT_TRUE(r.Terms.empty());
}

TEST_F(ReportRunFixture, AFailedPictureEndsTheRunWithTheFailure) {
  CompositeReportHooks h = Hooks();
  // Replaces the fixture's hook with one that fails on its first call. That call is for the Moon's
  // position, the first composite kept, and the hook's message must reach the result.
  h.SavePicture = [](CompositeAnalysis&, const CompositeOptions&, const std::string& Path) {
    return foundation::Outcome::Fail(1, "Cannot write the file " + Path + ".");
  };
  const CompositeReportResult r = RunCompositeReport(SunAndMoon(), Input(true), h);
  EXPECT_FALSE(r.Written.ok());
  EXPECT_NE(r.Written.message().find("temp_geo_pos_1_0.jpg"), std::string::npos);
  EXPECT_TRUE(r.Terms.empty());
}

TEST_F(ReportRunFixture, TheParallelRunIsTheSerialOne) {
  CompositeReportSettings s = SunAndMoon();
  // More bodies, five sections, both angle kinds and two harmonics give the parallel run many
  // composites to finish out of order.
  s.Objects = foundation::ObjectSet{0, 1, 2, 4, 5};
  s.Sections = {true, true, true, true, true, false};
  s.AngleKinds = {true, true};
  s.Harmonics = {0, 1};
  s.Filter = 1;
  s.MinCycles = 0.5;
  s.Comments = true;
  CompositeReportInput in = Input(true);
  in.Base.Split = true;
  in.Base.ZonesCalculate = true;
  // Both runs use the same input and differ in this switch alone. They also share the folder, so
  // the second overwrites the first's files; the comparison therefore uses the lines kept in the
  // results and not the page on disk.
  in.Parallel = false;
  const CompositeReportResult serial = RunCompositeReport(s, in, Hooks());
  in.Parallel = true;
  const CompositeReportResult parallel = RunCompositeReport(s, in, Hooks());
  // Guards against two empty results, which would agree without proving anything.
  ASSERT_GT(serial.Terms.size(), 2u);
  ASSERT_EQ(parallel.Terms.size(), serial.Terms.size());
  for (size_t i = 0; i < serial.Terms.size(); ++i) {
    EXPECT_EQ(parallel.Terms[i].Text, serial.Terms[i].Text) << i;
    EXPECT_TRUE(parallel.Terms[i].Term == serial.Terms[i].Term) << i;
  }
  EXPECT_EQ(parallel.Events.Count(), serial.Events.Count());
  // The page but its creation time.
  ASSERT_EQ(parallel.Lines.size(), serial.Lines.size());
  // The last two lines are left out. Adding 2 to the index, instead of taking 2 from the size,
  // keeps the unsigned arithmetic from wrapping when there are fewer than two lines.
  for (size_t i = 0; i + 2 < serial.Lines.size(); ++i) EXPECT_EQ(parallel.Lines[i], serial.Lines[i]) << i;
}

}  // namespace
