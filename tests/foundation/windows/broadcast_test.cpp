#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/program_files.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/broadcast.h"

namespace {

using Counts = std::map<std::string, int>;

enum class Role { Plain, ClosesItself, OpensAWindow };

// A program window that counts the messages it gets; it may close and delete itself in its
// handler, or run a reaction.
class CountingForm : public foundation::TCorvaFontForm {
public:
  CountingForm(std::string name, Counts& counts) : name_(std::move(name)), counts_(counts) {
    CompleteCreation();
  }
  void OnMessage(int msg, int wparam, intptr_t lparam) override {
    if (msg != foundation::MsgChartChanged) return;
    ++counts_[name_];
    if (role == Role::ClosesItself) {
      close();
      delete this;
      return;
    }
    if (reaction) reaction(this);
  }
  Role role = Role::Plain;
  std::function<void(CountingForm*)> reaction;

private:
  std::string name_;
  Counts& counts_;
};

struct Order {
  const char* what;
  Role roles[3];
};

// Three open windows; one closes and deletes itself while handling the message and one opens a
// new window. Every live window gets the message exactly once, the new one included.
TEST(BroadcastToForms, ClosingAndOpeningWindowsDuringTheWalk) {
  const Order orders[] = {
      {"closer first", {Role::ClosesItself, Role::OpensAWindow, Role::Plain}},
      {"closer in the middle", {Role::OpensAWindow, Role::ClosesItself, Role::Plain}},
      {"closer last", {Role::Plain, Role::OpensAWindow, Role::ClosesItself}},
      {"opener first", {Role::OpensAWindow, Role::Plain, Role::ClosesItself}},
  };
  for (bool wait : {false, true}) {
    for (const Order& order : orders) {
      SCOPED_TRACE(std::string(order.what) + (wait ? ", wait form" : ""));
      Counts counts;
      std::vector<QPointer<CountingForm>> windows;
      std::unique_ptr<CountingForm> opened;
      for (int i = 0; i < 3; ++i) {
        auto* w = new CountingForm("w" + std::to_string(i), counts);
        w->show();
        w->role = order.roles[i];
        if (order.roles[i] == Role::OpensAWindow)
          w->reaction = [&](CountingForm*) {
            opened = std::make_unique<CountingForm>("new", counts);
            opened->show();
          };
        windows.emplace_back(w);
      }
      if (wait)
        foundation::BroadcastToFormsWait(foundation::MsgChartChanged, 0, 0);
      else
        foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);

      EXPECT_EQ(counts, (Counts{{"w0", 1}, {"w1", 1}, {"w2", 1}, {"new", 1}}));
      int alive = 0;
      for (const auto& w : windows) alive += w ? 1 : 0;
      EXPECT_EQ(alive, 2);
      for (const auto& w : windows) delete w.data();
    }
  }
}

// A window closing with deleteLater in the wait form: it may be gone before the walk reaches
// the next window; nobody gets the message twice.
TEST(BroadcastToForms, WaitFormWithDeferredDeletion) {
  Counts counts;
  auto* closing = new CountingForm("closing", counts);
  closing->reaction = [](CountingForm* self) { self->deleteLater(); };
  QPointer<CountingForm> watch(closing);
  CountingForm other("other", counts);
  foundation::BroadcastToFormsWait(foundation::MsgChartChanged, 0, 0);
  EXPECT_EQ(counts, (Counts{{"closing", 1}, {"other", 1}}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

TEST(BroadcastToForms, NegativeCodeReachesNobody) {
  Counts counts;
  struct AnyMessage : foundation::TCorvaFontForm {
    int got = 0;
    void OnMessage(int, int, intptr_t) override { ++got; }
  } form;
  foundation::BroadcastToForms(-1, 0, 0);
  foundation::BroadcastToFormsWait(-5, 0, 0);
  EXPECT_EQ(form.got, 0);
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
  EXPECT_EQ(form.got, 1);
}

}  // namespace
