#pragma once
// A prompt responder for tests: answers prompts from a queue, in order, and records what was
// asked. A prompt that finds the queue empty fails the running test and is answered Cancel.

#include <deque>
#include <string>
#include <vector>

#include "platform/prompts.h"

namespace testing_support {

class ScriptedPrompts final : public platform::PromptResponder {
public:
  ScriptedPrompts();   // installs itself
  ~ScriptedPrompts() override;  // restores the previous responder; fails on unused replies

  // Queue the next answers.
  ScriptedPrompts& Answer(platform::PromptAnswer answer);
  ScriptedPrompts& Input(const std::string& value);          // Ok with a text or file name
  ScriptedPrompts& Reply(const platform::PromptReply& reply);
  // Accept any number of further prompts with the given answer (no failure when they come).
  void AllowAny(platform::PromptAnswer answer = platform::PromptAnswer::Ok);

  platform::PromptReply Respond(const platform::PromptRequest& request) override;

  const std::vector<platform::PromptRequest>& Asked() const { return asked_; }
  // Texts of every message shown, in order.
  std::vector<std::string> Messages() const;

private:
  platform::PromptResponder* previous_;
  std::deque<platform::PromptReply> replies_;
  std::vector<platform::PromptRequest> asked_;
  bool allow_any_ = false;
  platform::PromptAnswer any_answer_ = platform::PromptAnswer::Ok;
};

}  // namespace testing_support
