// The main window and the windows around it, from the program's start: the windows a loaded
// history opens from their menus before any calculation, the model another window leaves on the
// model clipboard, "Flip Picture", the read-outs when the view changes, and the questions asked
// while a window that stays on top is open.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "events/event_kinds.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/symbol_list_delegate.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/golden_mean_window.h"
#include "mainwin/windows/magnify_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/natal_window.h"
#include "models/event_series.h"
#include "models/windows/events_model_editor.h"
#include "platform/prompts.h"
#include "platform/widgets/platform_install.h"
#include "prices/windows/mesa_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Find;

using program_test::NewMoons;

// The menus an entry sits in.
std::vector<QMenu*> MenusOf(QAction* Entry) {
  std::vector<QMenu*> menus;
  for (QObject* o : Entry->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) menus.push_back(m);
  return menus;
}

// A window of class W shown now, or null.
template <class W>
W* Shown() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) return window;
  return nullptr;
}

TEST(MainWindowWindows, TheHistoryWindowsOpenFromTheirMenusBeforeAnyCalculation) {
  program_test::ProgramRun run;
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 300));
  ASSERT_FALSE(run.Model().Calculated());
  run.Form().Timer1Timer();
  for (const char* name : {"MesaProjection1", "GoldenMeanAnalyzer1", "MagnifyingWindow1"}) {
    SCOPED_TRACE(name);
    auto* entry = run.Form().findChild<QAction*>(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    const std::vector<QMenu*> menus = MenusOf(entry);
    ASSERT_FALSE(menus.empty());
    for (QMenu* menu : menus) EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
  }

  run.Form().findChild<QAction*>("MesaProjection1")->trigger();
  testing_support::Settle();
  auto* mesa = Shown<prices::TMM_Mesa>();
  ASSERT_NE(mesa, nullptr);
  // In front of the main window, as the other projection windows.
  EXPECT_TRUE(mesa->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  run.Form().findChild<QAction*>("GoldenMeanAnalyzer1")->trigger();
  testing_support::Settle();
  EXPECT_NE(Shown<mainwin::TSS_Dorwin>(), nullptr);

  // The magnify window marks grid points of the program's grid; the marks stay.
  const int32_t marked = run.State().models.grid->MarkedCount();
  bool magnified = false;
  AnswerModal<mainwin::TDD_Sel1>([&](mainwin::TDD_Sel1& d) {
    magnified = !d.Picture().isNull();
    ASSERT_TRUE(run.State().models.grid->AddMarkedInterval(10, 20));
    d.reject();
  });
  run.Form().findChild<QAction*>("MagnifyingWindow1")->trigger();
  EXPECT_TRUE(magnified);
  EXPECT_EQ(run.State().models.grid->MarkedCount(), marked + 1);
}

// Clipboard items with the sign counters Signs.
models::TEvList ClipboardOf(std::initializer_list<int32_t> Signs) {
  models::TEvList list;
  for (int32_t sign : Signs) {
    models::ModelEventItem item;
    item.Event = NewMoons();
    item.Event.VVal1 = sign;
    list.AddItem(item);
  }
  return list;
}

TEST(MainWindowWindows, AModelLeftOnTheClipboardBecomesTheEventsViewsModelAndIsCalculated) {
  program_test::ProgramRun run;
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  app::ProgramState& state = run.State();
  auto* combo = Find<QComboBox>(&run.Form(), "ComboBox2");
  auto* formula = Find<QLineEdit>(&run.Form(), "Edit1");

  // An empty clipboard changes nothing.
  ASSERT_TRUE(state.events.events_model.AddEvent(NewMoons(), true));
  foundation::BroadcastToForms(foundation::MsgPasteModelToVazidAdezod, 0, 0);
  EXPECT_EQ(state.events.events_model.Count(), 1);

  ClipboardOf({2, 1, 0}).CopyToClipboard(state.models.model_clipboard);
  foundation::BroadcastToForms(foundation::MsgPasteModelToVazidAdezod, 0, 0);
  EXPECT_EQ(state.events.events_model.Count(), 3);
  EXPECT_EQ(state.events.model_formula, "-L1+L2");
  EXPECT_EQ(formula->text(), "-L1+L2");
  auto* editor =
      qobject_cast<models::TWW_EdEv*>(run.Block().Registry().Windows.Existing("TWW_EdEv"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Formula, "-L1+L2");
  EXPECT_EQ(editor->CurrentPage(), events::KindAspects);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), 0);
  // Calculated at once, on the events page.
  EXPECT_TRUE(run.Form().EventsCalculated());
  EXPECT_EQ(run.Form().SelectedPageItem(), 1);

  // The event texts hold glyphs: the list draws them in the symbol font, whatever font the
  // main window takes.
  run.Form().setFont(QFont("DejaVu Sans", 12));
  EXPECT_EQ(combo->font().family(), foundation::SymbolFontFamily);
  EXPECT_NE(qobject_cast<foundation::SymbolListDelegate*>(combo->itemDelegate()), nullptr);
}

TEST(MainWindowWindows, FlipPictureNegatesTheFormulaCurveAndASecondFlipRestoresIt) {
  program_test::ProgramRun run;
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  app::ProgramState& state = run.State();
  // Before the events view is calculated there is no curve to flip.
  run.Form().Timer1Timer();
  EXPECT_EQ(run.Run("SpeedButtonFlip"), foundation::CommandRunResult::Disabled);

  ASSERT_TRUE(state.events.events_model.AddEvent(NewMoons(), true));
  state.events.model_formula = "L1";
  run.Click("BitBtn7");
  ASSERT_TRUE(run.Form().EventsCalculated());
  const int32_t n = run.Model().GridCount();
  const std::vector<float> before = state.models.grid->Series(models::FormulaSeries).Values;
  ASSERT_GT(std::count_if(before.begin(), before.begin() + n, [](float v) { return v != 0; }), 5);
  run.Form().Timer1Timer();
  run.Click("SpeedButtonFlip");
  const std::vector<float>& after = state.models.grid->Series(models::FormulaSeries).Values;
  for (int32_t i = 0; i < n; ++i)
    ASSERT_EQ(after[static_cast<size_t>(i)], -before[static_cast<size_t>(i)]) << i;
  EXPECT_LT(state.models.grid->Series(models::FormulaSeries).Minimum, 0);
  run.Click("SpeedButtonFlip");
  EXPECT_EQ(std::vector<float>(after.begin(), after.begin() + n),
            std::vector<float>(before.begin(), before.begin() + n));
}

TEST(MainWindowWindows, TheCrossHairAndTheReadOutGoWhenTheViewChanges) {
  program_test::ProgramRun run;
  run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 300));
  run.Calculate();
  mainwin::TForm1& form = run.Form();
  auto* pointer = Find<QLabel>(&form, "StaticTextPricePointer");
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  for (const Case& c : {Case{"Narrow", [&] { run.Click("SpeedButton9"); }},
                        Case{"Max", [&] { run.Click("SpeedButton8"); }},
                        Case{"a new calculation", [&] { run.Run("BitBtn1"); }},
                        Case{"the events page", [&] { form.SelectPageItem(1); }}}) {
    SCOPED_TRACE(c.what);
    run.Paint();
    const double mid = 0.5 * (form.ViewedStart() + form.ViewedEnd());
    QTest::mouseMove(&run.Chart(), QPoint(run.XAt(mid) - 20, run.MidY()));
    QTest::mouseMove(&run.Chart(), QPoint(run.XAt(mid), run.MidY()));
    ASSERT_TRUE(run.Chart().CrossShown());
    ASSERT_TRUE(pointer->isVisible());
    c.change();
    form.Timer1Timer();  // the enabling tick shows a read-out that has a text
    EXPECT_FALSE(run.Chart().CrossShown());
    EXPECT_FALSE(pointer->isVisible());
  }
}

// The real message boxes answer the prompts while Body runs; Answer closes each with its No
// button and tells whether it stayed on top.
void WithRealPrompts(std::vector<bool>& OnTop, const std::function<void()>& Body) {
  platform::PromptResponder* test = platform::SetPromptResponder(nullptr);
  platform::InstallWidgets();
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&OnTop] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    OnTop.push_back(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    box->button(QMessageBox::No)->click();
  });
  answer.start();
  Body();
  answer.stop();
  platform::SetPromptResponder(test);
}

TEST(MainWindowWindows, TheExitQuestionOpensAboveTheNatalWheel) {
  program_test::ProgramRun run;
  std::vector<bool> onTop;
  // Without a window on top the question is an ordinary window.
  WithRealPrompts(onTop, [&] { EXPECT_FALSE(run.Form().close()); });
  run.Run("SpeedButton34");
  auto* natal = Shown<mainwin::TSS_Natal>();
  ASSERT_NE(natal, nullptr);
  ASSERT_TRUE(natal->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  WithRealPrompts(onTop, [&] { EXPECT_FALSE(run.Form().close()); });
  EXPECT_EQ(onTop, (std::vector<bool>{false, true}));
  EXPECT_TRUE(run.Form().isVisible());
}

// The warnings Qt gives while it lives.
class WarningCatcher {
 public:
  WarningCatcher() { previous_ = qInstallMessageHandler(&Catch); }
  ~WarningCatcher() { qInstallMessageHandler(previous_); }
  static std::vector<std::string>& Caught() {
    static std::vector<std::string> caught;
    return caught;
  }

 private:
  static void Catch(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtWarningMsg) Caught().push_back(Text.toStdString());
  }
  QtMessageHandler previous_;
};

TEST(MainWindowWindows, TheNatalWheelPaintsWithoutAPaintDeviceWarning) {
  program_test::ProgramRun run;
  WarningCatcher warnings;
  WarningCatcher::Caught().clear();
  run.Run("SpeedButton34");
  auto* natal = Shown<mainwin::TSS_Natal>();
  ASSERT_NE(natal, nullptr);
  const QImage picture = natal->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  for (const std::string& w : WarningCatcher::Caught())
    EXPECT_EQ(w.find("QPaintDevice"), std::string::npos) << w;
}

}  // namespace
