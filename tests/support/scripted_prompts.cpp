/*
 * Hands each prompt the reply at the front of a queue, whatever the prompt asks, so a test must
 * queue replies in the order the prompts will come. Each request is recorded before it is
 * answered, so Messages also reports the ones that failed the test.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedPrompts::ScriptedPrompts() : previous_(platform::SetPromptResponder(this)) {}

ScriptedPrompts::~ScriptedPrompts() {
  // Puts back what was installed at construction, so nested instances must end in reverse order.
  platform::SetPromptResponder(previous_);
  EXPECT_TRUE(replies_.empty()) << replies_.size() << " scripted prompt answers were not used";
}

ScriptedPrompts& ScriptedPrompts::Answer(platform::PromptAnswer answer) {
  platform::PromptReply r;
  r.answer = answer;
  return Reply(r);
}

ScriptedPrompts& ScriptedPrompts::Input(const std::string& value) {
  platform::PromptReply r;
  r.answer = platform::PromptAnswer::Ok;
  r.value = value;
  return Reply(r);
}

ScriptedPrompts& ScriptedPrompts::Reply(const platform::PromptReply& reply) {
  replies_.push_back(reply);
  return *this;
}

void ScriptedPrompts::AllowAny(platform::PromptAnswer answer) {
  allow_any_ = true;
  any_answer_ = answer;
}

platform::PromptReply ScriptedPrompts::Respond(const platform::PromptRequest& request) {
  asked_.push_back(request);
  // Queued replies win over AllowAny: with one queued, the second prompt is the first to get
  // any_answer_.
  if (!replies_.empty()) {
    platform::PromptReply r = replies_.front();
    replies_.pop_front();
    return r;
  }
  platform::PromptReply r;
  if (allow_any_) {
    r.answer = any_answer_;
    return r;
  }
  // ADD_FAILURE does not end the test, so the caller still needs a reply.
  ADD_FAILURE() << "unexpected prompt: \"" << request.caption << "\" " << request.text;
  r.answer = platform::PromptAnswer::Cancel;
  return r;
}

std::vector<std::string> ScriptedPrompts::Messages() const {
  std::vector<std::string> out;
  for (const auto& r : asked_)
    if (r.kind == platform::PromptKind::Message) out.push_back(r.text);
  return out;
}

}  // namespace testing_support
