// The Bradley model file: a model in the layout of existing users' files, its round trip, the
// style digit of the header, and what a damaged file reads as.

#include <gtest/gtest.h>

#include "bradley/bradley_model.h"
#include "foundation/spec_ini_file.h"
#include "models_test_support.h"
#include "support/test_support.h"

namespace {

using bradley::TBradleyTEvList;

class BradleyFileTest : public testing::Test {
 protected:
  models_test::ModelFixture f;
  TBradleyTEvList model{*f.model};
  void SetUp() override { ASSERT_TRUE(f.model->AllocateBars(50, 0).ok()); }
};

TEST_F(BradleyFileTest, ReadsAModelOfTheOriginalLayout) {
  const foundation::Result<bradley::BradleyLoadNotes> read =
      model.LoadModel(testing_support::TestDataPath("bradley/two_terms.brd"));
  ASSERT_TRUE(read.ok()) << read.outcome().message();
  EXPECT_EQ(model.CountGroups, 2);
  EXPECT_EQ(model.Headers, (std::vector<std::string>{"Jupiter - Saturn", "Sun - Mars"}));
  EXPECT_EQ(model.Weights.Get(0), 1.5);
  EXPECT_EQ(model.Weights.Get(1), -0.25);
  EXPECT_EQ(model.UseWeights.Get(0), 1);
  EXPECT_EQ(model.UseWeights.Get(1), 0);
  EXPECT_EQ(model.WeightsMin.Get(1), -5);
  EXPECT_EQ(model.WeightsMax.Get(1), 5);
  EXPECT_EQ(model.Active.Get(0), 1);
  EXPECT_EQ(model.Active.Get(1), 1);
  EXPECT_EQ(model.Style, 3);
  EXPECT_EQ(bradley::HeaderModelName(model.Events.Header), "Slow planets and the Sun");
  EXPECT_FALSE(model.Calculated);
  ASSERT_EQ(model.Events.Count(), 3);
  EXPECT_EQ(model.Events.ItemRef(0).Weight, 2);
  EXPECT_EQ(model.Events.ItemRef(2).Weight, 1);  // no WEIGHT key

  // Event 2 names group 7 of two: it belongs to no term, and the reader says so.
  EXPECT_EQ(model.GroupOfEvent(2), -1);
  EXPECT_EQ(read->EventsOutsideGroups, 1);
  EXPECT_NE(read->Message().find("1 event belongs to no term"), std::string::npos);
  // Per-point lists for the grid's 50 points.
  EXPECT_EQ(model.Combined.Count(), 51);
  EXPECT_EQ(model.GroupSums[1].Count(), 51);
}

TEST_F(BradleyFileTest, SavesTheGroupsAndReadsThemBack) {
  ASSERT_TRUE(model.LoadModel(testing_support::TestDataPath("bradley/two_terms.brd")).ok());
  model.Weights.Put(1, 0.12);
  model.Active.Put(1, 0);  // never stored
  const std::string path = testing_support::TestHome() + "saved.brd";
  ASSERT_TRUE(model.SaveModel(path).ok());

  const foundation::TSpecIniFile ini(path);
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_CountGroups", ""), "2");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Headers", ""), "Jupiter - Saturn@Sun - Mars@");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Weights", ""), "1.5;0.12;0;");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_UseWeights", ""), "1,0,0,");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_WeightsMin", ""), "-10;-5;0;");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_WeightsMax", ""), "10;5;0;");
  EXPECT_FALSE(ini.ValueExists("OPTIONS", "Brad_Active"));

  TBradleyTEvList again(*f.model);
  const auto read = again.LoadModel(path);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(again.CountGroups, 2);
  EXPECT_EQ(again.Headers, model.Headers);
  EXPECT_EQ(again.Weights.Get(1), 0.12);
  EXPECT_EQ(again.UseWeights.Get(1), 0);
  EXPECT_EQ(again.Active.Get(1), 1);
  EXPECT_EQ(again.Style, 3);
  ASSERT_EQ(again.Events.Count(), 3);
  // The damaged index reads as the events model's "OTHER" group, which is no term of the
  // barometer: the event stays left out and is reported.
  EXPECT_GE(again.Events.ItemRef(2).Event.GrInd, again.CountGroups);
  EXPECT_EQ(read->EventsOutsideGroups, 1);
}

TEST_F(BradleyFileTest, TheStyleDigitOfTheHeaderIsReadAndKeptByOneRule) {
  const struct {
    const char* header;
    uint8_t style;
    const char* name;
  } cases[] = {
      {"Custom@4 @Custom model@10:00:00", 4, " "},
      {"Custom@5Moon cycles@x@t", 5, "Moon cycles"},
      {"Any@5@x@t", 2, "5"},
      {"Any@8 Eight@x@t", 8, " Eight"},
      {"Any@9 Nine@x@t", 2, "9 Nine"},
      {"Any@Plain@x@t", 2, "Plain"},
      {"", 2, ""},
  };
  for (const auto& c : cases) {
    model.Events.Clear();
    model.Events.Header = c.header;
    model.CountGroups = 1;
    ASSERT_TRUE(model.ResetGroups().ok());
    const std::string path = testing_support::TestHome() + "style.brd";
    ASSERT_TRUE(model.SaveModel(path).ok());
    TBradleyTEvList read(*f.model);
    ASSERT_TRUE(read.LoadModel(path).ok());
    EXPECT_EQ(read.Style, c.style) << c.header;
    EXPECT_EQ(bradley::HeaderModelName(read.Events.Header), c.name) << c.header;
  }
}

TEST_F(BradleyFileTest, MissingAndDamagedGroupKeysReadAsDefaults) {
  const struct {
    const char* options;
    int32_t groups;
    double weight0, min0, max0;
    int32_t use0;
    bool held;
  } cases[] = {
      // An events file without group keys: one group.
      {"", 1, 0, -10, 10, 1, false},
      {"Brad_CountGroups=2\r\nBrad_Weights=x;3;\r\nBrad_UseWeights=y,0,\r\n", 2, 0, -10, 10, 1, false},
      {"Brad_CountGroups=100000\r\n", 255, 0, -10, 10, 1, true},
      {"Brad_CountGroups=-4\r\n", 0, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    const std::string path = testing_support::WriteHomeFile(
        "keys.brd", std::string("[OPTIONS]\r\nHEADER=a@b@c@d\r\n") + c.options);
    const auto read = model.LoadModel(path);
    ASSERT_TRUE(read.ok()) << c.options;
    EXPECT_EQ(model.CountGroups, c.groups) << c.options;
    EXPECT_EQ(read->GroupCountHeld, c.held) << c.options;
    if (c.groups == 0) continue;
    EXPECT_EQ(model.Weights.Get(0), c.weight0) << c.options;
    EXPECT_EQ(model.WeightsMin.Get(0), c.min0) << c.options;
    EXPECT_EQ(model.WeightsMax.Get(0), c.max0) << c.options;
    EXPECT_EQ(model.UseWeights.Get(0), c.use0) << c.options;
  }
  EXPECT_EQ(model.Events.Count(), 0);
}

// A file whose group count is missing or held reads its events by the model's own count, so that
// once saved it reads back and saves as the same file.
TEST_F(BradleyFileTest, AModelWhoseGroupCountWasMissingOrHeldSavesAsItReadsBack) {
  // The fixture's model (its third event in group 7, outside the two terms) with its group
  // count missing, held at 255 and as it is.
  const std::string original =
      testing_support::ReadFileBytes(testing_support::TestDataPath("bradley/two_terms.brd"));
  const size_t at = original.find("Brad_CountGroups=2\r\n");
  ASSERT_NE(at, std::string::npos);
  for (const char* options : {"", "Brad_CountGroups=100000\r\n", "Brad_CountGroups=2\r\n"}) {
    std::string text = original;
    text.replace(at, std::string("Brad_CountGroups=2\r\n").size(), options);
    const std::string path = testing_support::WriteHomeFile("counts.brd", text);
    const auto read = model.LoadModel(path);
    ASSERT_TRUE(read.ok()) << options;
    ASSERT_EQ(model.Events.Count(), 3) << options;
    const int32_t outside = read->EventsOutsideGroups;
    const std::string saved = testing_support::TestHome() + "saved.brd";
    ASSERT_TRUE(model.SaveModel(saved).ok()) << options;
    const std::string first = testing_support::ReadFileBytes(saved);

    TBradleyTEvList again(*f.model);
    const auto back = again.LoadModel(saved);
    ASSERT_TRUE(back.ok()) << options;
    EXPECT_EQ(back->EventsOutsideGroups, outside) << options;
    for (int32_t e = 0; e < 3; ++e)
      EXPECT_EQ(again.Events.ItemRef(e).Event.GrInd, model.Events.ItemRef(e).Event.GrInd)
          << options << e;
    ASSERT_TRUE(again.SaveModel(saved).ok()) << options;
    EXPECT_EQ(testing_support::ReadFileBytes(saved), first) << options;
  }
}

TEST_F(BradleyFileTest, ALineBreakInsideATermHeaderReadsAsTheSpaceItIsSavedAs) {
  const std::string path = testing_support::WriteHomeFile(
      "break.brd", "[OPTIONS]\r\nHEADER=a@b\r\nBrad_CountGroups=2\r\nBrad_Headers=Sun\rMars@Moon@\r\n");
  ASSERT_TRUE(model.LoadModel(path).ok());
  EXPECT_EQ(model.Headers, (std::vector<std::string>{"Sun Mars", "Moon"}));
  const std::string saved = testing_support::TestHome() + "saved.brd";
  ASSERT_TRUE(model.SaveModel(saved).ok());
  TBradleyTEvList again(*f.model);
  ASSERT_TRUE(again.LoadModel(saved).ok());
  EXPECT_EQ(again.Headers, model.Headers);
}

// Each term keeps its own header through a save and a load, an empty one included; a name
// holding the separator is refused where a term is made.
TEST_F(BradleyFileTest, EveryTermHeaderComesBackAtItsTerm) {
  model.CountGroups = 0;
  ASSERT_TRUE(model.ResetGroups().ok());
  for (const char* h : {"Sun", "", "Moon", ""}) ASSERT_TRUE(model.AddGroup(h).ok()) << h;
  const foundation::Outcome refused = model.AddGroup("Sun@Moon");
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), bradley::HeaderWithSeparatorMessage);
  EXPECT_EQ(model.CountGroups, 4);
  model.Weights.Put(2, 0.5);
  const std::string path = testing_support::TestHome() + "headers.brd";
  ASSERT_TRUE(model.SaveModel(path).ok());
  TBradleyTEvList again(*f.model);
  ASSERT_TRUE(again.LoadModel(path).ok());
  EXPECT_EQ(again.Headers, (std::vector<std::string>{"Sun", "", "Moon", ""}));
  EXPECT_EQ(again.Weights.Get(2), 0.5);

  // A file written before reads as it always did: one header per term, missing ones empty.
  const std::string old = testing_support::WriteHomeFile(
      "old.brd", "[OPTIONS]\r\nHEADER=a@b\r\nBrad_CountGroups=3\r\nBrad_Headers=Sun@Mars@\r\n");
  ASSERT_TRUE(model.LoadModel(old).ok());
  EXPECT_EQ(model.Headers, (std::vector<std::string>{"Sun", "Mars", ""}));
}

}  // namespace
