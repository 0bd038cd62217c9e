// The Auto Break Inspector on an owner of its own: the owner's reports become lines, "Auto Stop"
// stops the owner at the limit, the refresh message sets the step edit only for WParam 10, one
// inspector serves one owner, and it closes with its owner.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "neuralnet/windows/auto_break_inspector.h"

namespace {

struct Owner {
  std::unique_ptr<QObject> window = std::make_unique<QObject>();
  int stops = 0;
  neuralnet::AutoBreakOwner Record() {
    neuralnet::AutoBreakOwner o;
    o.Window = window.get();
    o.Caption = [] { return std::string("Network"); };
    o.Stop = [this] { ++stops; };
    return o;
  }
  intptr_t Id() const { return reinterpret_cast<intptr_t>(window.get()); }
};

void Report(neuralnet::TWBRD_Auto& Inspector, const Owner& From, double Profit) {
  Inspector.Owner().Profit = Profit;
  foundation::BroadcastToForms(foundation::MsgAutoBreakProfit, 0, From.Id());
}

TEST(AutoBreakInspector, ReportsBecomeLinesAndAutoStopStopsTheOwnerAtTheLimit) {
  neuralnet::AutoBreakSettings settings;
  Owner owner, other;
  auto* inspector = neuralnet::ShowAutoBreakInspector(nullptr, owner.Record(), settings);
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(neuralnet::ShowAutoBreakInspector(nullptr, owner.Record(), settings), inspector);
  Report(*inspector, owner, 123.5);
  Report(*inspector, other, 150);  // another owner's report is not this inspector's
  ASSERT_EQ(inspector->List()->count(), 1);
  EXPECT_EQ(inspector->List()->item(0)->text(), "Network     Profit=   23.5%");
  EXPECT_EQ(inspector->List()->currentRow(), 0);
  EXPECT_EQ(owner.stops, 0);  // without "Auto Stop" nothing stops

  auto* autoStop = inspector->findChild<QCheckBox*>("CheckBox1");
  auto* limitPanel = inspector->findChild<QWidget*>("Panel2");
  EXPECT_EQ(autoStop->text(), "Auto Stop");
  EXPECT_FALSE(limitPanel->isVisible());
  QTest::mouseClick(autoStop, Qt::LeftButton);
  EXPECT_TRUE(limitPanel->isVisible());
  struct Case {
    double Profit;
    int Stops;
  } cases[] = {{119.9, 0}, {120, 1}, {90, 1}, {140, 2}};
  for (const Case& c : cases) {
    Report(*inspector, owner, c.Profit);
    EXPECT_EQ(owner.stops, c.Stops) << c.Profit;
  }
  EXPECT_EQ(inspector->List()->count(), 5);
  EXPECT_EQ(inspector->List()->currentRow(), 4);

  QTest::mouseClick(inspector->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(inspector->List()->count(), 0);
  inspector->close();
}

TEST(AutoBreakInspector, OkTakesTheStepsAndOnlyTheRefreshWithTenShowsThemElsewhere) {
  neuralnet::AutoBreakSettings settings;
  Owner first, second;
  auto* a = neuralnet::ShowAutoBreakInspector(nullptr, first.Record(), settings);
  auto* b = neuralnet::ShowAutoBreakInspector(nullptr, second.Record(), settings);
  ASSERT_NE(a, b);
  auto* editA = a->findChild<QSpinBox*>("LongEditMask1");
  auto* editB = b->findChild<QSpinBox*>("LongEditMask1");
  EXPECT_EQ(editA->value(), 100);
  editA->setValue(250);
  QTest::mouseClick(a->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  EXPECT_EQ(settings.RecalcAfter, 250);
  EXPECT_EQ(editB->value(), 100);  // "Ok" sends WParam 100, which the inspectors ignore
  foundation::BroadcastToForms(foundation::MsgAutoBreakRefresh, 10, 0);
  EXPECT_EQ(editB->value(), 250);

  // The close message closes the named owner's inspector; the owner's end closes the other.
  foundation::BroadcastToForms(foundation::MsgAutoBreakClose, 0, first.Id());
  EXPECT_EQ(neuralnet::AutoBreakInspectorOf(first.window.get()), nullptr);
  EXPECT_EQ(neuralnet::AutoBreakInspectorOf(second.window.get()), b);
  second.window.reset();
  EXPECT_TRUE(b->isHidden());
}

}  // namespace
