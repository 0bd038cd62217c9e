// The composite window's settings file and components, its Russian captions, the entry points
// of the ready solutions and the handlers of the curve: export, strategy curve and the search of
// the best target factor.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "composite/windows/composite_window.h"
#include "composite_test_support.h"
#include "foundation/program_files.h"
#include "foundation/windows/edit_mask.h"
#include "prices/windows/number_input.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using testing_support::AnswerModal;
using testing_support::Click;
namespace fs = std::filesystem;

// Every stored value other than the design's, the analysed index included.
CompositeSettings Changed() {
  CompositeSettings s;
  s.DrawIndex = true;
  s.DrawTarget = false;
  s.PenWidth = 4;
  s.ZoneKind = 2;
  s.ZonePoints = true;
  s.ZoneAreas = true;
  s.SplitCount = 5;
  s.Split = false;
  s.Summary = false;
  s.ZonesCalculate = false;
  s.BasicInterval = 0;
  s.MemoryCycles = 9.25;
  s.OrbMain = 10.3;
  s.OrbDecl = 7.3;  // 7 degrees 30 minutes
  s.OrbLat = 2.15;
  s.OrbMoon = 30;
  s.OrbCircle = 20.45;
  s.OrbMundo = 3;
  s.Accuracy = 4;
  s.TargetFactor = 0.45;
  s.SmoothTarget = true;
  s.MidpointTwice = false;
  s.Alignment = 1;
  s.Colored = false;
  s.MinSampleSize = 50;
  s.CriticalChi = 3.5;
  s.ControlGroups = 12;
  s.ZonesProjection = true;
  s.AnalysedIndex = prices::QuantityDefinition(1);
  return s;
}

// The settings and the strategy table belong to the fixture and are lent to the windows by
// pointer, so two windows opened in one test share them.
class CompositeSetupTest : public ::testing::Test {
 protected:
  CompositeSetupTest() : f(1200, composite_test::LunarCloses(130)) {}
  // The windows have no parent and QPointer does not own them, so they are deleted here, while the
  // fixture data they point to is still alive. A pointer that was never set, or whose window is
  // already gone, is null, and deleting null does nothing.
  void TearDown() override {
    delete window.data();
    delete second.data();
  }
  TSS_S22_New* Open(QPointer<TSS_S22_New>& W) {
    CompositeWindowContext c = f.Context();
    c.Settings = &settings;
    c.Strategies = &strategies;
    W = ShowCompositeWindow(nullptr, c, QFont());
    return W;
  }
  // A wrong name or type records a failure but does not stop the test; the null pointer is still
  // returned, so a caller that uses it at once will crash after the message.
  template <class C = QWidget>
  C* Own(TSS_S22_New* W, const char* Name) {
    auto* c = qobject_cast<C*>(W->Control(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
  // Copies the curve's points 1 to Hi() into a zero-based vector: point i lands at index i - 1.
  // Being a copy, it can be compared with the curve after a later computation.
  static std::vector<double> Curve(TSS_S22_New& W) {
    std::vector<double> v;
    for (int32_t i = 1; i <= W.Analysis().CompositeCurve->Hi(); ++i) v.push_back(W.Analysis().CompositeCurve->GetValue(i));
    return v;
  }

  CompositeFixture f;
  CompositeSettings settings;
  strategies::StrategiesContext strategies;
  QPointer<TSS_S22_New> window, second;
};

// What the window takes from its defaults file and then sets anew when it is shown.
CompositeSettings AsShown(CompositeSettings S, const TSS_S22_New& W) {
  // Six fields are overwritten with the window's own values, so a comparison with the result says
  // nothing about them and tests only the remaining fields. After Changed(), for example, an
  // Accuracy other than 4 would go unnoticed.
  const CompositeSettings now = W.Settings();
  S.Accuracy = now.Accuracy;
  S.ZoneKind = now.ZoneKind;
  S.Alignment = now.Alignment;
  S.TargetFactor = now.TargetFactor;
  S.ZonePoints = now.ZonePoints;
  S.ZoneAreas = now.ZoneAreas;
  return S;
}

TEST_F(CompositeSetupTest, SaveAsDefaultComesBackInTheNextWindow) {
  TSS_S22_New* w = Open(window);
  // Before any file: the design values, the built-in close.
  EXPECT_EQ(AsShown(CompositeSettings{}, *w), w->Settings());
  w->ApplySettings(Changed());
  // Settings applied to a window already shown are kept whole, so no field is masked with AsShown
  // here.
  EXPECT_EQ(w->Settings(), Changed());
  w->Save1Click();
  // Saving as default also updates the settings object lent through the context, in addition to
  // writing the file.
  EXPECT_EQ(settings, Changed());
  const std::string text = testing_support::ReadFileBytes(DefaultCompositeSettingsFile());
  EXPECT_NE(text.find("HEditMask2=7.3000000000"), std::string::npos);
  EXPECT_NE(text.find("[INDEX]"), std::string::npos);
  // The colour legend's file is written with every save.
  EXPECT_TRUE(fs::exists(foundation::ProgramFolder() + "CompositeIni.ini"));
  window->close();
  TSS_S22_New* again = Open(second);
  EXPECT_EQ(again->Settings(), AsShown(Changed(), *again));
  // The name comes back through an output parameter, so a lambda called on the spot turns it into
  // a value to compare.
  EXPECT_EQ(Own<QLabel>(again, "Panel29")->text().toStdString(), [] {
    std::string s;
    prices::IndexDefinitionName(prices::QuantityDefinition(1), s);
    return s;
  }());
}

TEST_F(CompositeSetupTest, AComponentIsWrittenIntoSolutionsAndLoadsWhole) {
  TSS_S22_New* w = Open(window);
  w->ApplySettings(Changed());
  const std::string elsewhere = foundation::ProgramFolder() + "elsewhere/";
  fs::create_directories(elsewhere);
  const std::string component = foundation::ProgramFolder(foundation::SolutionsFolder) + "my comp.in1";
  {
    testing_support::ScriptedPrompts prompts;
    // Two prompts are scripted in the order they appear: the file name, then the message that
    // names the written component.
    prompts.Input(elsewhere + "my comp.txt").Answer(platform::PromptAnswer::Ok);
    w->SaveasQVComponent1Click();
    ASSERT_EQ(prompts.Asked().size(), 2u);
    // The file prompt must open with the Solutions folder as its proposed value, whatever path the
    // user then enters.
    EXPECT_EQ(prompts.Asked()[0].value, foundation::ProgramFolder(foundation::SolutionsFolder));
    EXPECT_NE(prompts.Messages().at(0).find(component), std::string::npos) << prompts.Messages().at(0);
  }
  EXPECT_TRUE(fs::exists(component));
  EXPECT_FALSE(fs::exists(elsewhere + "my comp.txt"));
  EXPECT_FALSE(fs::exists(elsewhere + "my comp.in1"));
  {
    // Cancelled: nothing written.
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Cancel);
    w->SaveasQVComponent1Click();
  }
  // A shown window takes all 28 keys from a component, the six it sets when shown included.
  TSS_S22_New* other = Open(second);
  other->LoadSettings(component);
  EXPECT_EQ(other->Settings(), Changed());
  // Save1Click is not called in this test, yet the shared settings hold the changed values by now.
  EXPECT_EQ(settings, Changed());
  std::string name;
  prices::IndexDefinitionName(Changed().AnalysedIndex, name);
  EXPECT_EQ(Own<QLabel>(other, "Panel29")->text().toStdString(), name);
  // A missing component changes nothing.
  CompositeSettings plain = Changed();
  // A pen width of 2 differs from the 4 held by the component, so a load that fell back on the
  // earlier values would be noticed.
  plain.PenWidth = 2;
  other->ApplySettings(plain);
  other->LoadSettings(foundation::ProgramFolder(foundation::SolutionsFolder) + "none.in1");
  EXPECT_EQ(other->Settings(), plain);
}

TEST_F(CompositeSetupTest, TheNumericCircleOrbAndTheMemoryCyclesChangeNothingUntilRecalculated) {
  TSS_S22_New* w = Open(window);
  Click(Own<QToolButton>(w, "SpeedButton1"));
  const std::vector<double> before = Curve(*w);
  CompositeSettings s = w->Settings();
  // The curve is computed again with the new orb and must still match the old one point for point,
  // so this value has no part in the computation even after a recalculation.
  s.OrbCircle = 40.3;
  w->ApplySettings(s);
  Click(Own<QToolButton>(w, "SpeedButton1"));
  EXPECT_EQ(Curve(*w), before);
  // The ready solutions' memory: the controls now, the composite at the next computation.
  Own<QComboBox>(w, "ComboBox11")->setCurrentIndex(0);
  // The combo box was put to 0 just before, so its index of 1 below shows that setting the cycles
  // also switches the memory choice. The button is not clicked afterwards, which is why the curve
  // must still be the old one.
  w->SetMemoryCycles(3);
  EXPECT_EQ(Own<prices::NumberInput>(w, "NumInp8")->Value(), 3);
  EXPECT_EQ(Own<QComboBox>(w, "ComboBox11")->currentIndex(), 1);
  EXPECT_EQ(Curve(*w), before);
  // The term panel's switch.
  QWidget* panel = w->Control("Panel3");
  // The argument works as a "disable" flag: 1 and 7 both leave the panel disabled, and 0 enables
  // it again.
  w->SetTermPanelEnabled(1);
  EXPECT_FALSE(panel->isEnabled());
  w->SetTermPanelEnabled(7);
  EXPECT_FALSE(panel->isEnabled());
  w->SetTermPanelEnabled(0);
  EXPECT_TRUE(panel->isEnabled());
}

TEST_F(CompositeSetupTest, TheWindowSpeaksRussian) {
  TSS_S22_New* w = Open(window);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Астрономия (Композит)"));
  const struct {
    const char* control;
    const char* text;
  } texts[] = {{"BitBtn3", "Создать отчет"},    {"BitBtn6", "Опции Зигзага"}, {"CheckBox1", "интервалов"},
               {"Label31", "Циклы"},            {"GroupBox3", "Композит (черная линия)"},
               {"Panel21", "Алгоритм"},         {"Label28", "Probab=88.60%"}};
  for (const auto& t : texts) {
    QWidget* c = w->Control(t.control);
    ASSERT_NE(c, nullptr) << t.control;
    QString shown;
    // Each widget class keeps its caption behind a different accessor. QAbstractButton covers push
    // buttons and check boxes alike; a control of some other class leaves the text empty and fails
    // the comparison.
    if (auto* g = qobject_cast<QGroupBox*>(c)) shown = g->title();
    else if (auto* b = qobject_cast<QAbstractButton*>(c)) shown = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c)) shown = l->text();
    EXPECT_EQ(shown, QString::fromUtf8(t.text)) << t.control;
  }
  auto* pages = Own<QTabWidget>(w, "PageControl2");
  EXPECT_EQ(pages->tabText(2), QString::fromUtf8("Целевой индикатор"));
  EXPECT_EQ(pages->tabText(5), QString::fromUtf8("Статистика (вычислить активные зоны"));
  EXPECT_EQ(Own<QComboBox>(w, "ComboBox8")->itemText(1), QString::fromUtf8("Автонастройка"));
  EXPECT_EQ(Own<QComboBox>(w, "ComboBox5")->itemText(6), QString::fromUtf8("Мунданный"));
  // A button keeps its design caption as its hint.
  EXPECT_EQ(Own<QPushButton>(w, "BitBtn9")->toolTip(), "Edit");
}

TEST_F(CompositeSetupTest, TheTargetFactorSearchKeepsTheBestOfThirty) {
  TSS_S22_New* w = Open(window);
  auto* interval = Own<QComboBox>(w, "ComboBox10");
  interval->setCurrentIndex(IntervalB);
  // Closing while the search lets messages run between its steps is refused.
  bool asked = false;
  // A zero timer fires only when the event loop gets to run. The search runs inside the click
  // below, so the flag being set proves that messages were handled before the click returned, and
  // the window still being visible proves that the close was refused.
  QTimer::singleShot(0, w, [w, &asked] {
    asked = true;
    w->close();
  });
  Click(Own<QToolButton>(w, "SpeedButton1OptimizeWave"));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(w->isVisible());
  auto* lines = Own<QListWidget>(w, "ListBox2");
  ASSERT_GT(lines->count(), 0);
  // The list may hold fewer than thirty lines, so the best factor is looked for among the lines
  // shown and not by a fixed row.
  ASSERT_LE(lines->count(), 30);
  double best = -1, best_r = -2;
  for (int i = 0; i < lines->count(); ++i) {
    const std::string line = lines->item(i)->text().toStdString();
    double factor = 0, r = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf  -  r=%lf", &factor, &r), 2) << line;
    // The factors step evenly from 0.01 to 1 (shown with four decimals).
    const double k = (factor - 0.01) / (0.99 / 29);
    EXPECT_NEAR(k, std::round(k), 0.01) << line;
    EXPECT_GE(k, -0.01);
    EXPECT_LE(k, 29.01);
    // A correlation cannot be below -1, so the start value of -2 loses to the first line. The
    // strict comparison keeps the earliest line when two show the same r.
    if (r > best_r) best = factor, best_r = r;
  }
  EXPECT_NEAR(Own<prices::NumberInput>(w, "NumInp3")->Value(), best, 1e-4);
  // The winning factor must also reach the variable the context points to, not only the window's
  // input field.
  EXPECT_NEAR(*f.Context().TargetPeriodFactor, best, 1e-4);
  // Interval B was chosen before the search and must still be chosen after it.
  EXPECT_EQ(interval->currentIndex(), IntervalB);
}

TEST_F(CompositeSetupTest, TheCompositeBecomesAStrategyCurveFromZeroToOne) {
  TSS_S22_New* w = Open(window);
  Click(Own<QToolButton>(w, "SpeedButton1"));
  // Cancelled: nothing goes to the table.
  AnswerModal<strategies::TSS_S31>([](strategies::TSS_S31& d) { d.reject(); });
  Click(Own<QToolButton>(w, "SpeedButton15"));
  EXPECT_EQ(strategies.table.Count(), 0);
  AnswerModal<strategies::TSS_S31>([](strategies::TSS_S31& d) {
    EXPECT_EQ(d.Value().Name, "Composite");
    Click(&d, "BitBtn1");
  });
  Click(Own<QToolButton>(w, "SpeedButton15"));
  ASSERT_EQ(strategies.table.Count(), 1);
  // The table counts from 1, so At(1) is its only entry. The cast gives null if the entry is not a
  // curve element, which the next check catches before it is used.
  const auto* e = dynamic_cast<const strategies::TCurveElement*>(strategies.table.At(1));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Name, "Composite");
  double lo = 1e19, hi = -1e19;
  int present = 0;
  const std::vector<double> curve = Curve(*w);
  for (int32_t i = 1; i <= static_cast<int32_t>(curve.size()); ++i) {
    const double v = e->Values.GetValue(i);
    // Gaps must fall on the same points in both curves. The element is read from 1 and the copied
    // vector from 0, hence the index shift.
    EXPECT_EQ(v == foundation::MissingValue, curve[static_cast<size_t>(i) - 1] == foundation::MissingValue) << i;
    if (v == foundation::MissingValue) continue;
    ++present;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Without a single present value the limits would still be their start values, so this stops the
  // test before they are compared.
  ASSERT_GT(present, 0);
  // Missing points were skipped above, so the range is that of the real values: the lowest must be
  // 0 and the highest 1, whatever range the composite itself had.
  EXPECT_DOUBLE_EQ(lo, 0);
  EXPECT_DOUBLE_EQ(hi, 1);
}

}  // namespace
