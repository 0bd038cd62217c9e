#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "support/scripted_prompts.h"

using platform::PromptAnswer;

TEST(Prompts, ScriptedAnswersComeInOrderAndAreRecorded) {
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(PromptAnswer::No).Input("typed").Input("/tmp/a.txt");
  EXPECT_EQ(platform::MessageBox("Save?", "", platform::PromptButtons::YesNo), PromptAnswer::No);
  std::string value = "old";
  EXPECT_TRUE(platform::InputQuery("Name", "Enter", value));
  EXPECT_EQ(value, "typed");
  EXPECT_EQ(platform::OpenFileName("Open", "", "*.txt").value_or(""), "/tmp/a.txt");
  ASSERT_EQ(prompts.Asked().size(), 3u);
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{"Save?"});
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
  platform::PromptResponder* previous = platform::SetPromptResponder(nullptr);
  EXPECT_EQ(platform::MessageBox("Note"), PromptAnswer::Ok);
  EXPECT_EQ(platform::MessageBox("Save?", "", platform::PromptButtons::YesNo), PromptAnswer::Cancel);
  std::string value = "keep";
  EXPECT_FALSE(platform::InputQuery("Name", "Enter", value));
  EXPECT_EQ(value, "keep");
  EXPECT_FALSE(platform::OpenFileName("Open", "", "").has_value());
  platform::SetPromptResponder(previous);
}
