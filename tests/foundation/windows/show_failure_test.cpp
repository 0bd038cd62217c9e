/*
 * Checks when a failed outcome is put before the user and with which text, caption and icon, using
 * scripted prompts that record each question instead of opening a box.
 */
#include "foundation/windows/show_failure.h"

#include <gtest/gtest.h>

#include "foundation/typed_lists.h"
#include "support/scripted_prompts.h"

namespace {

using platform::PromptAnswer;

TEST(ShowFailure, OnlyAFailureWithATextIsShown) {
  // No answer is queued, and the record of questions must still be empty after a success and two
  // failures without text.
  testing_support::ScriptedPrompts prompts;  // nothing may be asked
  foundation::ShowFailure(foundation::Outcome::Ok());
  foundation::ShowFailure(foundation::Outcome::Fail(2, ""));  // a stop the user asked for
  foundation::ShowFailureBox(foundation::Outcome::Fail(2, ""), "Orbs");
  EXPECT_TRUE(prompts.Asked().empty());

  // One answer for each of the two boxes expected below, queued before they are asked.
  prompts.Answer(PromptAnswer::Ok).Answer(PromptAnswer::Ok);
  foundation::ShowFailure(foundation::Outcome::Fail(1, "Cannot write the file a.txt."));
  foundation::ShowFailureBox(foundation::Outcome::Fail(1, "Too many"), "Orbs",
                             platform::PromptIcon::Warning);
  // Asserted because the checks below index both entries.
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0].text, "Cannot write the file a.txt.");
  EXPECT_EQ(prompts.Asked()[0].caption, "Quarvel");  // the program's title, as ShowMessage
  EXPECT_EQ(prompts.Asked()[1].text, "Too many");
  EXPECT_EQ(prompts.Asked()[1].caption, "Orbs");
  EXPECT_EQ(prompts.Asked()[1].icon, platform::PromptIcon::Warning);
}

TEST(ShowFailure, NotEnoughMemoryMessage) {
  EXPECT_EQ(foundation::NotEnoughMemory().code(), foundation::NotEnoughMemoryCode);
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(PromptAnswer::Ok);
  foundation::ShowNotEnoughMemory();
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text,
            "Not enough memory!\r\nWe recomend you to close another applications.");
  // Unlike ShowFailure, this message has an empty caption instead of the program's title.
  EXPECT_EQ(prompts.Asked()[0].caption, "");
  EXPECT_EQ(prompts.Asked()[0].buttons, platform::PromptButtons::Ok);
}

}  // namespace
