// Solution scripts: fields, variant blocks, the built-in macros, the stage list and the second
// pass over a recording progress window and recording commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strategies/solution_script.h"

namespace {

using namespace strategies;

TEST(SolutionScriptFields, RunsOfSeparatorsCountAsOne) {
  struct Case {
    const char* line;
    int k;
    const char* field;
  };
  // Fields are numbered from 1, and separators at the start of a line don't open an empty field. A
  // blank between two separators is a real field, so scripts write it as a placeholder argument to
  // keep the caption in field 4.
  const Case cases[] = {
      {"RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles", 3, " "},
      {"RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles", 4, "Extracting the Cycles"},
      // Two separators in a row: the caption becomes the argument, and there is no field 4.
      {"RunMacro@NN_TRAIN@@Training", 3, "Training"},
      {"RunMacro@NN_TRAIN@@Training", 4, ""},
      {"@@RunMacro@X", 1, "RunMacro"},
      {"RunMacro@RUN_NN", 3, ""},
      {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptField(c.line, c.k), c.field) << c.line << " " << c.k;
  // The blank and the semicolon after 60 form one run of separators, so the fields are 10000, 60
  // and 5000. The last parameter is what comes back when the field is absent or isn't a number.
  EXPECT_EQ(ScriptArgumentInt("10000,60 ;5000", 3, " ,;", -1), 5000);
  EXPECT_EQ(ScriptArgumentInt("ten", 1, ",", 7), 7);
  EXPECT_EQ(ScriptArgumentInt("", 2, ",", -1), -1);
}

// The lines of a script, each marked by which variant it belongs to: ReadVariantMarker and
// BlockActive over the whole script for a variant and checked items.
std::vector<std::string> ActiveLines(const std::vector<std::string>& Script, int32_t Variant,
                                     const CheckedVariantSet& Checked) {
  std::vector<std::string> out;
  // The block is kept from line to line, since a marker governs the lines after it until another
  // marker. As first constructed it is active for every variant.
  VariantBlock block;
  for (const std::string& line : Script) {
    // The marker has to be read before the activity is tested, so that a marker line already
    // counts under its own block. Markers don't begin with L, so they never reach the result.
    ReadVariantMarker(line, block);
    if (BlockActive(block, Variant, Checked) && line.rfind("L", 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(SolutionScriptVariants, BlocksFollowTheirKind) {
  CheckedVariantSet five;
  // The chosen variant and the checked items are independent: choosing variant 5 with nothing
  // checked leaves the checked-block numbered 5 inactive, as one of the cases shows.
  five.set(5);
  const CheckedVariantSet none;
  struct Case {
    std::vector<std::string> script;
    int32_t variant;
    CheckedVariantSet checked;
    std::vector<std::string> active;
  };
  // Variant -1 stands for a run without a menu choice. It lies below each block number used here,
  // so numbered from-blocks are skipped.
  const Case cases[] = {
      // No markers: every line.
      {{"L1", "L2"}, -1, none, {"L1", "L2"}},
      // A from-block numbered 2 is skipped without a menu and active for 2 and 3; VARIANT_END
      // makes the lines after it active again.
      {{"L1", "VARIANT:2", "L2", "VARIANT_END:", "L3"}, -1, none, {"L1", "L3"}},
      {{"L1", "Variant:2", "L2", "VARIANT_END:", "L3"}, 3, none, {"L1", "L2", "L3"}},
      {{"VARIANT:2", "L2"}, 1, none, {}},
      // An only-block numbered 2: variant 2 alone.
      {{"EXCLUDE_VARIANT:2", "L2", "VARIANT_END:"}, 3, none, {}},
      {{"EXCLUDE_VARIANT:2", "L2", "VARIANT_END:"}, 2, none, {"L2"}},
      // A checked-block: only when its item is checked; 300 never.
      {{"MULTISELECTION_VARIANT:5", "L5", "MULTISELECTION_VARIANT:300", "L300"}, 0, five, {"L5"}},
      {{"MULTISELECTION_VARIANT:5", "L5"}, 5, none, {}},
      // A number that is not an integer: active for every variant.
      {{"VARIANT:two", "L2"}, -1, none, {"L2"}},
      // The next marker replaces the block.
      {{"VARIANT:4", "L4", "EXCLUDE_VARIANT:1", "L1"}, 1, none, {"L1"}},
      // The menu line is not a marker.
      {{"VARIANT_MENU:A@B", "L1"}, -1, none, {"L1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActiveLines(c.script, c.variant, c.checked), c.active)
        << c.script.front() << " variant " << c.variant;
  }
}

TEST(SolutionScriptMacros, ThePZMacroIsNotThePlainOne) {
  // The plain macro's name is the beginning of the PZ one, so a match on the beginning alone would
  // take this line for the plain macro. Letter case and the fields after the name make no
  // difference.
  EXPECT_EQ(BuiltInMacroOfLine("RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ"), MacroSpectrumNNModelPZ);
  EXPECT_EQ(BuiltInMacroOfLine("runmacro@Macro_Spectrum_NN_Model_PZ@ @x"), MacroSpectrumNNModelPZ);
  EXPECT_EQ(BuiltInMacroOfLine("RunMacro@MACRO_SPECTRUM_NN_MODEL"), MacroSpectrumNNModel);
  // An ordinary command gives an empty name and an unknown macro gives no list, so a caller can
  // tell both from a macro it has to expand.
  EXPECT_EQ(BuiltInMacroOfLine("RunMacro@RUN_NN@32"), "");
  EXPECT_FALSE(BuiltInMacroList("MACRO_OTHER"));
  const auto plain = BuiltInMacroList(MacroSpectrumNNModel);
  const auto pz = BuiltInMacroList(MacroSpectrumNNModelPZ);
  // Both lists are dereferenced below, so the test has to end here if either is absent.
  ASSERT_TRUE(plain && pz);
  EXPECT_EQ((*plain)[2], "RunMacro@SPECTRUM_LOAD_TARGET@Target.out");
  EXPECT_EQ((*plain)[7], "RunMacro@NN_GET_OUTPUTS@Target.out@");
  EXPECT_EQ((*plain)[11], "RunMacro@NN_TRAIN@10000@Training Neural Net. Please wait.");
  // The PZ list has one extra line, the highlight at index 11, which moves training from index 11
  // to 12. That is why its size is the plain one's plus 1.
  EXPECT_EQ((*pz)[11], "RunMacro@NN_HIGHLIGHT_FIRST_BARS@50");
  EXPECT_EQ((*pz)[12], "RunMacro@NN_TRAIN_WITH_PZ@10000,60,5000@Training Neural Net. Please wait.");
  EXPECT_EQ(pz->back(), "RunMacro@NN_MINIMIZE");
  EXPECT_EQ(pz->size(), plain->size() + 1);
}

TEST(SolutionScriptStages, FirstPassListsTheCaptionsOfLinesAndMacros) {
  const std::vector<std::string> script = {
      "; a comment",
      "RunMacro@RUN_NN@ @Opening the net",
      "VARIANT:3",
      "RunMacro@MACRO_SPECTRUM_NN_MODEL_PZ",
      "VARIANT_END:",
      "RunMacro@NN_TRAIN@@Not a stage",
  };
  // The variant isn't consulted: the macro inside the block for variant 3 adds its three captions
  // to the one before it, four in all. The last line's text falls into field 3 because of the
  // doubled separator, so it has no caption and adds no stage.
  EXPECT_EQ(StageList(script),
            (std::vector<std::string>{"Opening the net", "Extracting the Cycles",
                                      "Training Neural Net. Please wait.",
                                      "Calculating the projection line"}));
}

TEST(SolutionScriptReportOptions, VerifyAnywhereAndTheHeaderLine) {
  const ScriptReportOptions o =
      ScanScriptReportOptions({"; uses USE_VERIFY in a comment", "HTML_HEADER@<b>Daily</b>"});
  // The word counts even inside a comment line, so it is searched for in the whole text and not as
  // a command.
  EXPECT_TRUE(o.UseVerify);
  EXPECT_EQ(o.Header, "<b>Daily</b>");
  EXPECT_FALSE(ScanScriptReportOptions({"RunMacro@RUN_NN"}).UseVerify);
}

TEST(SolutionScriptRanking, CorrelationsGiveThicknessAndTheBestNet) {
  constexpr double none = foundation::MissingValue;
  struct Case {
    std::vector<double> correlations;
    std::vector<int32_t> thickness;
    std::vector<bool> best;
  };
  // Ranks follow the values and not the positions: the first two cases hold the same numbers in
  // another order, and each net keeps its own thickness. Thickness 3 needs a correlation above 0,
  // so the better of -0.1 and -0.3 gets only 2 and isn't the best.
  const Case cases[] = {
      {{0.4, 0.1, -0.2}, {3, 2, 1}, {true, false, false}},
      {{0.1, -0.2, 0.4}, {2, 1, 3}, {false, false, true}},
      // No rated net above 0: none is thick.
      {{-0.1, -0.3}, {2, 1}, {false, false}},
      // One rated net: every open net is drawn as the best.
      {{none, 0.2, none}, {3, 3, 3}, {true, true, true}},
      {{none, none}, {2, 2}, {false, false}},
  };
  for (const Case& c : cases) {
    const std::vector<NetRank> ranks = RankNetsByQuality(c.correlations);
    // The loop indexes the ranks and the expected columns side by side, so there must be one rank
    // per net, unrated nets included.
    ASSERT_EQ(ranks.size(), c.correlations.size());
    for (size_t i = 0; i < ranks.size(); ++i) {
      EXPECT_EQ(ranks[i].Thickness, c.thickness[i]) << c.correlations[0] << " net " << i;
      EXPECT_EQ(ranks[i].Best, c.best[i]) << c.correlations[0] << " net " << i;
    }
  }
}

// A progress window that records what the run shows.
class Recorder : public SolutionProgress {
 public:
  QObject* StatusLabel() override { return nullptr; }
  void SetStatus(const std::string&) override {}
  void LinkModuleStop(std::function<void()>) override {}
  void UnlinkModuleStop() override {}
  void MarkStep(const std::string& Caption) override {
    // A line without a caption isn't a stage, so it must not move the marker; otherwise the marker
    // would run ahead of the stage list.
    if (!Caption.empty()) ++step;
  }
  void ModulePause(const ModulePauseRequest&) override {}
  void Pump(int) override {}
  // Starting at -1 makes the first captioned stage number 0, and a command that runs before any
  // caption records -1.
  int step = -1;
};

// The context points at the members beside it, and the recorded commands capture this object. It
// must therefore stay in place while the table is in use; a copy would still work on the
// original's state.
struct PassRun {
  SolutionCommandTable table;
  SolutionRunState state;
  Recorder progress;
  foundation::T_QV_All_Options style;
  SolutionRunContext context;
  std::vector<std::string> ran;  // "COMMAND argument @stage"

  PassRun() {
    context.State = &state;
    context.Progress = &progress;
    context.Style = &style;
  }
  // Every command records itself with its argument and the stage marked when it ran.
  void RecordAll(const std::vector<std::string>& Names) {
    // The name is captured by value because the commands run later, when the list passed in may be
    // gone. The object itself is captured by pointer, so that each command reads the step at the
    // moment it runs.
    for (const std::string& n : Names)
      table.Register(n, [this, n](std::string_view Arg, SolutionRunContext&) {
        ran.push_back(n + " " + std::string(Arg) + " @" + std::to_string(progress.step));
        return foundation::Outcome::Ok();
      });
  }
  // Only the variant is set anew. State, progress and style carry over to the next call on the
  // same object, so a test of the marker needs a fresh PassRun.
  ScriptPassResult Run(const std::vector<std::string>& Lines, int32_t Variant = -1) {
    context.Arguments.Variant = Variant;
    return RunScriptLines(Lines, context, table);
  }
};

TEST(SolutionScriptPass, InactiveLinesAdvanceTheMarkerAndActiveOnesRun) {
  PassRun r;
  r.RecordAll({"A", "B", "C", "NN_TRAIN"});
  // With variant 0, A runs at step 0. B is in a block for variant 1 alone: it is skipped but still
  // moves the marker to 1. The lower-case c finds command C at step 2. UNKNOWN isn't registered,
  // which is no error, and its caption moves the marker to 3. NN_TRAIN has no caption and stays
  // there.
  const std::vector<std::string> script = {
      "RunMacro@A@1@Stage A",
      "EXCLUDE_VARIANT:1",
      "RunMacro@B@2@Stage B",
      "VARIANT_END:",
      "runmacro@c@3@Stage C",
      "RunMacro@UNKNOWN@4@Stage D",
      "RunMacro@NN_TRAIN@@Caption as argument",
  };
  const ScriptPassResult result = r.Run(script, 0);
  EXPECT_FALSE(result.Broken);
  EXPECT_TRUE(result.Stopped.ok());
  EXPECT_EQ(r.ran, (std::vector<std::string>{"A 1 @0", "C 3 @2", "NN_TRAIN Caption as argument @3"}));
  // The marker ends on the last entry of the list: step 3 is the fourth of four stages. The two
  // passes must count alike, or the progress window would highlight the wrong line.
  EXPECT_EQ(r.progress.step + 1, static_cast<int>(StageList(script).size()));
}

TEST(SolutionScriptPass, InactiveMacroKeepsListAndMarkerInStep) {
  PassRun r;
  r.RecordAll({"A"});
  // A skipped macro still has to be expanded for its captions: its three stages take the marker
  // from -1 to 2, and After moves it to 3.
  const std::vector<std::string> script = {"VARIANT:5", "RunMacro@MACRO_SPECTRUM_NN_MODEL",
                                           "VARIANT_END:", "RunMacro@A@x@After"};
  (void)r.Run(script, 0);
  // The macro's three stages were passed over; "After" is the fourth.
  EXPECT_EQ(r.ran, (std::vector<std::string>{"A x @3"}));
}

TEST(SolutionScriptPass, StyleLinesOnlyInActiveBlocks) {
  PassRun r;
  foundation::T_QV_All_Options named;
  named.StyleName = "Weekly";
  const std::string line = "USE_QV_STYLE:" + foundation::AllOptionsToText(named);
  (void)r.Run({"VARIANT:2", line, "VARIANT_END:"}, 1);
  // Variant 1 is below the block's number, so the style line is passed over and the style keeps
  // its initial name. The second run uses the same object, so the change to Weekly comes from that
  // run alone.
  EXPECT_EQ(r.style.StyleName, "Default Style");
  (void)r.Run({"VARIANT:2", line, "VARIANT_END:"}, 2);
  EXPECT_EQ(r.style.StyleName, "Weekly");
}

TEST(SolutionScriptPass, BreakInAMacroEndsItAndTheNextLineStillRuns) {
  PassRun r;
  r.RecordAll({"RUN_SPECTRUM", "SPECTRUM_GET_QV_OPTIONS", "SPECTRUM_LOAD_TARGET", "AFTER", "LAST"});
  // Break comes while the macro's third line works.
  r.table.Register("SPECTRUM_LOAD_TARGET", [&r](std::string_view, SolutionRunContext& C) {
    r.ran.push_back("SPECTRUM_LOAD_TARGET");
    // The flag is set in the state that the context shares with the pass. The command itself still
    // reports success, so the break is told apart from a refusal, which would fill Stopped.
    C.State->SolutionBreak = true;
    return foundation::Outcome::Ok();
  });
  const ScriptPassResult result =
      r.Run({"RunMacro@MACRO_SPECTRUM_NN_MODEL", "RunMacro@AFTER@ @After", "RunMacro@LAST"});
  EXPECT_TRUE(result.Broken);
  // The break ends the macro after its third line, the next script line still runs, and then the
  // script ends before LAST. AFTER is at step 0, so the stages the macro didn't reach are not
  // counted. Its three blanks are the separator, the blank argument and the one before the stage.
  EXPECT_EQ(r.ran, (std::vector<std::string>{"RUN_SPECTRUM  @-1", "SPECTRUM_GET_QV_OPTIONS  @-1",
                                             "SPECTRUM_LOAD_TARGET", "AFTER   @0"}));
}

TEST(SolutionScriptPass, ARefusedFileNameStopsTheScriptNamingTheLine) {
  PassRun r;
  // LATER is registered so that it would leave a record if the pass went on after the refusal;
  // unregistered, it would be skipped silently and the empty list below would prove nothing.
  r.RecordAll({"LATER"});
  r.table.Register("NN_GET_OUTPUTS", [](std::string_view Arg, SolutionRunContext&) {
    auto file = SolutionFile(Arg);
    return file ? foundation::Outcome::Ok() : file.outcome();
  });
  const ScriptPassResult result =
      r.Run({"; outputs", "RunMacro@NN_GET_OUTPUTS@../Target.out", "RunMacro@LATER"});
  ASSERT_FALSE(result.Stopped.ok());
  EXPECT_NE(result.Stopped.message().find("line 2"), std::string::npos) << result.Stopped.message();
  EXPECT_NE(result.Stopped.message().find("RunMacro@NN_GET_OUTPUTS@../Target.out"),
            std::string::npos);
  EXPECT_TRUE(r.ran.empty());
  // The names refused here climb to a parent folder, start at the root, enter a subfolder or carry
  // a drive prefix. A plain file name is accepted, even with a blank in front.
  for (const char* refused : {"../x.out", "/etc/x", "a/b.out", "C:x", ".."})
    EXPECT_FALSE(SolutionFile(refused)) << refused;
  EXPECT_TRUE(SolutionFile(" Target.out"));
}

}  // namespace
