// A script run with its progress window: the stages marked, Break from the window during a
// built-in macro, the style put back after the run, a refused file name stopping the script
// with a message naming its line, and a missing script doing nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "foundation/program_files.h"
#include "strategies/windows/solution_progress_window.h"
#include "strategies/windows/solution_script_runner.h"
#include "support/scripted_prompts.h"
#include "support/window_test_support.h"

namespace {

using namespace strategies;

// Writes the lines with CR LF endings into the solutions folder and returns the full path. The
// local QFile closes when the function returns, so the script is complete on disk before a run
// opens it. A failed open is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::string WriteScript(const std::string& Name, const std::vector<std::string>& Lines) {
  foundation::MakeProgramFolders();
  const std::string path = foundation::ProgramFolder(foundation::SolutionsFolder) + Name;
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  for (const std::string& l : Lines) f.write((l + "\r\n").c_str());
  return path;
}

// Searches the visible top-level widgets, since the tests hold no pointer to the window the run
// opens. A hidden window counts as absent, so nullptr after a run means closed or merely hidden.
TWWQV_T_Solutions* ProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TWWQV_T_Solutions*>(w); p && p->isVisible()) return p;
  return nullptr;
}

// Commands that record themselves, the stage marked and the style in force when they ran.
struct ScriptRun {
  SolutionScripts scripts;
  foundation::T_QV_All_Options style;
  std::vector<std::string> ran;

  // Registers a command whose entry reads name|argument|style|stage index, for example
  // "B|3|Weekly|2". The entry is added before Also runs, and the command then succeeds. The
  // handler captures this, so the ScriptRun must stay in place while its scripts can run.
  void Record(const std::string& Name, std::function<void()> Also = {}) {
    scripts.Commands.Register(Name, [this, Name, Also](std::string_view Arg, SolutionRunContext& C) {
      auto* w = ProgressWindow();
      ran.push_back(Name + "|" + std::string(Arg) + "|" + C.Style->StyleName + "|" +
                    (w ? std::to_string(w->StepIndex) : "no window"));
      if (Also) Also();
      return foundation::Outcome::Ok();
    });
  }
  void Start(const std::string& Script, int32_t Variant = 0, bool Final = false) {
    SolutionRunArguments a;
    a.ScriptFile = Script;
    a.Variant = Variant;
    a.FinalForecast = Final;
    RunSolutionScript(scripts, style, a);
  }
};

TEST(SolutionRun, ShowsTheStagesAndTheModeAndPutsTheStyleBack) {
  ScriptRun r;
  foundation::T_QV_All_Options weekly;
  weekly.StyleName = "Weekly";
  r.style.StyleName = "Before";
  QStringList stages;
  QString mode, title;
  r.Record("A", [&] {
    auto* w = ProgressWindow();
    // ASSERT leaves only this lambda; the script goes on and the comparisons after the run then
    // fail on the empty lists.
    ASSERT_TRUE(w);
    for (int i = 0; i < w->Stages()->count(); ++i) stages << w->Stages()->item(i)->text();
    mode = w->ModePanel()->text();
    title = w->windowTitle();
  });
  r.Record("B");
  const std::string script = WriteScript(
      "Styled.QV", {"RunMacro@A@1@First", "USE_QV_STYLE:" + foundation::AllOptionsToText(weekly),
                    "VARIANT:3", "RunMacro@B@2@Skipped", "VARIANT_END:", "RunMacro@B@3@Last"});
  // Variant 0 does not match VARIANT:3, so the block with B@2 is passed over.
  r.Start(script, 0, true);
  // The second entry shows the style line taking effect between the two commands, and stage index
  // 2 rather than 1: a skipped stage keeps its place in the numbering, just as it stays in the
  // list.
  EXPECT_EQ(r.ran, (std::vector<std::string>{"A|1|Before|0", "B|3|Weekly|2"}));
  EXPECT_EQ(stages, (QStringList{"First", "Skipped", "Last"}));
  EXPECT_EQ(mode, "Final Forecast Mode");
  EXPECT_EQ(title, "Quarvel: Styled.QV");
  EXPECT_EQ(r.style.StyleName, "Before");
  EXPECT_FALSE(ProgressWindow());
}

TEST(SolutionRun, BreakDuringAMacroEndsItAndTheNextRunIsNotSilenced) {
  ScriptRun r;
  bool stopped = false;
  for (const char* n : {"RUN_SPECTRUM", "SPECTRUM_GET_QV_OPTIONS", "SPECTRUM_EXTRACT_CYCLES", "AFTER", "LAST"})
    r.Record(n);
  // The module at work is linked; the user presses "Прервать" while the target loads.
  r.scripts.Commands.Register("SPECTRUM_LOAD_TARGET", [&](std::string_view, SolutionRunContext& C) {
    r.ran.push_back("SPECTRUM_LOAD_TARGET");
    // Stands in for a module that can be interrupted: pressing Break must call this function,
    // which the test sees through the flag.
    C.Progress->LinkModuleStop([&stopped] { stopped = true; });
    // A null window is handled with EXPECT and an if, because the handler has to return an Outcome
    // and so cannot use ASSERT.
    auto* w = ProgressWindow();
    EXPECT_TRUE(w);
    if (w) testing_support::Click(w, "BitBtn1");
    return foundation::Outcome::Ok();
  });
  const std::string script =
      WriteScript("Broken.QV", {"RunMacro@MACRO_SPECTRUM_NN_MODEL", "RunMacro@AFTER@ @After", "RunMacro@LAST"});
  r.Start(script);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(r.scripts.State.SolutionBreak);
  // Break drops the remainder of the macro, so SPECTRUM_EXTRACT_CYCLES is absent. The next script
  // line, AFTER, still runs and the script ends before LAST. The macro line names no stage, hence
  // index -1; AFTER has the first named stage, index 0.
  EXPECT_EQ(r.ran, (std::vector<std::string>{"RUN_SPECTRUM||Default Style|-1",
                                             "SPECTRUM_GET_QV_OPTIONS||Default Style|-1",
                                             "SPECTRUM_LOAD_TARGET", "AFTER| |Default Style|0"}));
  EXPECT_FALSE(ProgressWindow());
  r.ran.clear();
  stopped = false;
  // Registering the name again replaces the handler that pressed Break. The new one records
  // nothing, so a full run leaves five entries: three from the macro, then AFTER and LAST.
  r.scripts.Commands.Register("SPECTRUM_LOAD_TARGET", [](std::string_view, SolutionRunContext&) {
    return foundation::Outcome::Ok();
  });
  r.Start(script);
  EXPECT_FALSE(r.scripts.State.SolutionBreak);
  EXPECT_EQ(r.ran.size(), 5u);
  // The stop function linked in the first run must not be called by the second.
  EXPECT_FALSE(stopped);
}

TEST(SolutionRun, ARefusedFileNameStopsWithTheLineNamed) {
  ScriptRun r;
  r.Record("AFTER");
  r.scripts.Commands.Register("NN_GET_OUTPUTS", [](std::string_view A, SolutionRunContext&) {
    // A refused name passes its own failed outcome on to the runner, which is what stops the
    // script before AFTER.
    const auto file = SolutionFile(A);
    return file ? foundation::Outcome::Ok() : file.outcome();
  });
  const std::string script =
      WriteScript("Refused.QV", {"; outputs", "RunMacro@NN_GET_OUTPUTS@../../x.out", "RunMacro@AFTER"});
  // Set up before the run, so that the message is answered from the script of prompts instead of
  // waiting for a user.
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  r.Start(script);
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find("line 2"), std::string::npos) << prompts.Messages()[0];
  EXPECT_NE(prompts.Messages()[0].find("RunMacro@NN_GET_OUTPUTS@../../x.out"), std::string::npos);
  EXPECT_TRUE(r.ran.empty());
}

TEST(SolutionRun, AMissingScriptDoesNothing) {
  ScriptRun r;
  r.Record("A");
  // A break left over from an earlier run must be cleared even when there is no script to read.
  r.scripts.State.SolutionBreak = true;
  r.Start(foundation::ProgramFolder(foundation::SolutionsFolder) + "None.QV");
  EXPECT_TRUE(r.ran.empty());
  EXPECT_FALSE(r.scripts.State.SolutionBreak);
  EXPECT_FALSE(ProgressWindow());
}

}  // namespace
