/*
 * Runs the prompt functions without showing a window. A scripted responder hands out prepared
 * answers in order and records each request, so tests can check both the result and what was
 * asked; without a responder, prompts return at once. File filters are checked first as plain
 * conversions and then as they arrive in a request.
 */
#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "support/scripted_prompts.h"

using platform::PromptAnswer;

TEST(Prompts, ScriptedAnswersComeInOrderAndAreRecorded) {
  testing_support::ScriptedPrompts prompts;
  // Buttons and typed text share one queue, so the script must follow the order of the calls
  // below, whatever their kind.
  prompts.Answer(PromptAnswer::No).Input("typed").Input("/tmp/a.txt");
  EXPECT_EQ(platform::MessageBox("Save?", "", platform::PromptButtons::YesNo), PromptAnswer::No);
  std::string value = "old";
  EXPECT_TRUE(platform::InputQuery("Name", "Enter", value));
  EXPECT_EQ(value, "typed");
  EXPECT_EQ(platform::OpenFileName("Open", "", "*.txt").value_or(""), "/tmp/a.txt");
  ASSERT_EQ(prompts.Asked().size(), 3u);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Save?"});
  // The request keeps the value offered to the user, even though the variable now holds the typed
  // text.
  EXPECT_EQ(prompts.Asked()[1].value, "old");
}

TEST(Prompts, CancelledInputLeavesValueAlone) {
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(PromptAnswer::Cancel).Answer(PromptAnswer::Cancel);
  std::string value = "keep";
  EXPECT_FALSE(platform::InputQuery("Name", "Enter", value));
  EXPECT_EQ(value, "keep");
  EXPECT_FALSE(platform::SaveFileName("Save", "", "").has_value());
}

TEST(Prompts, WithoutAResponderPromptsAreDismissedAtOnce) {
  // The responder is shared by the whole process, so the previous one is kept and put back at the
  // end for later tests.
  platform::PromptResponder* previous = platform::SetPromptResponder(nullptr);
  EXPECT_EQ(platform::MessageBox("Note"), PromptAnswer::Ok);
  // A question with no one to answer it counts as cancelled, not as Yes or No, while a plain note
  // counts as read.
  EXPECT_EQ(platform::MessageBox("Save?", "", platform::PromptButtons::YesNo), PromptAnswer::Cancel);
  std::string value = "keep";
  EXPECT_FALSE(platform::InputQuery("Name", "Enter", value));
  EXPECT_EQ(value, "keep");
  EXPECT_FALSE(platform::OpenFileName("Open", "", "").has_value());
  platform::SetPromptResponder(previous);
}

// File dialogs are given the toolkit's form of a filter, whichever form the caller wrote; a
// filter in the original's form ("Model Files|*.hyp") would list nothing there.
TEST(Prompts, FileDialogFiltersTakeTheToolkitsForm) {
  // Text with bars is read as pairs of name and pattern. Semicolons between patterns become
  // spaces, a pattern already shown in the name is not repeated, and an empty pattern becomes a
  // star. Text without bars passes through unchanged.
  const struct {
    const char* given;
    const char* dialog;
  } cases[] = {
      {"Model Files|*.hyp", "Model Files (*.hyp)"},
      {"Composite Sum|*.cms|All files|*.*", "Composite Sum (*.cms);;All files (*.*)"},
      {"Pictures|*.bmp;*.BMP; *.jpg", "Pictures (*.bmp *.BMP *.jpg)"},
      {"Text (*.txt)|*.txt", "Text (*.txt)"},
      {"Anything|", "Anything (*)"},
      {"Rules (*.rlsh)", "Rules (*.rlsh)"},
      {"Pavilon (*.pav);;Glintrak (*.glj)", "Pavilon (*.pav);;Glintrak (*.glj)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::FileDialogFilter(c.given), c.dialog) << c.given;

  testing_support::ScriptedPrompts prompts;
  prompts.Input("/tmp/a.hyp").Input("/tmp/b.hyp");
  EXPECT_TRUE(platform::SaveFileName("Save", "", "Model Files|*.hyp"));
  EXPECT_TRUE(platform::OpenFileName("Open", "", "Model Files|*.hyp"));
  // Both dialogs convert the filter before the responder sees the request.
  for (const platform::PromptRequest& r : prompts.Asked()) EXPECT_EQ(r.filter, "Model Files (*.hyp)");
}
