// The typed confirmation: only OK with YES in the edit confirms; letters are taken as upper case.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "strategies/windows/ask_type_yes.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

TEST(StrategiesAskTypeYes, OnlyOKAfterYesConfirms) {
  struct Case {
    const char* typed;
    const char* button;
    bool confirmed;
  } cases[] = {
      {"yes", "BitBtn1", true},   // turned into YES as typed
      {"YES", "BitBtn1", true},
      {"YES ", "BitBtn1", false},
      {"no", "BitBtn1", false},
      {"", "BitBtn1", false},
      {"YES", "BitBtn2", false},  // Cancel, whatever was typed
  };
  for (const Case& c : cases) {
    AnswerModal<strategies::TWWAsk_Yes>([&](strategies::TWWAsk_Yes& d) {
      EXPECT_EQ(d.windowTitle(), "Confirmation");
      QTest::keyClicks(Find<QLineEdit>(&d, "Edit1"), c.typed);
      Click(&d, c.button);
    });
    EXPECT_EQ(strategies::AskTypeYes(), c.confirmed) << c.typed << " " << c.button;
  }
}

}  // namespace
