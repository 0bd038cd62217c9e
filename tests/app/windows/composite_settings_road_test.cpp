// The composite's settings as a trader keeps them: from the program's start with a history, an
// orb changed in "Astronomy (Composite)", "Save as Default" from the window's pop-up menu, the
// window closed and opened again with the orb back; "Save as QV Component" to a name chosen in
// another folder lands in the program's Solutions folder. Then the ready-solution command that
// loads such a component by its name.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "composite/composite_context.h"
#include "composite/windows/composite_window.h"
#include "foundation/program_files.h"
#include "foundation/windows/edit_mask.h"
#include "mainwin/windows/main_form.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;
using testing_support::Find;

struct CompositeRun {
  CompositeRun() {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/c.csv", 520));
    run.Calculate();
  }
  composite::TSS_S22_New* Open() {
    program_test::Press(&run.Form(), "Астрономия");
    return program_test::TopWindow<composite::TSS_S22_New>();
  }
  // The declination orb on its page, typed as degrees, minutes and seconds, left with Tab.
  static void TypeDeclinationOrb(composite::TSS_S22_New& W, const std::string& Digits) {
    program_test::ChooseTab(&W, "Сглаживающий орб");
    program_test::TypeInto(Find<foundation::THEditMask>(&W, "HEditMask2"), Digits);
    program_test::Key(Qt::Key_Tab);
  }
  static double DeclinationOrb(composite::TSS_S22_New& W) {
    return Find<foundation::THEditMask>(&W, "HEditMask2")->GetValue();
  }
  // The pop-up menu of the button whose hint is "Save as Default".
  static void ChooseSaveItem(composite::TSS_S22_New& W, const char* Item) {
    program_test::ChoosePopup(program_test::ButtonOf(&W, "Save as Default"), {Item});
  }
  ProgramRun run;
};

TEST(CompositeSettingsRoad, TheDefaultsComeBackAndAComponentLandsInSolutions) {
  CompositeRun c;
  // The fast solutions that start from the astro cycles are at hand beside the composite.
  for (const char* fast : {"Fast Astro", "Astro Box"}) {
    const QAbstractButton* b = program_test::ButtonOf(&c.run.Form(), fast);
    ASSERT_NE(b, nullptr) << fast;
    EXPECT_TRUE(b->isEnabled()) << fast;
    EXPECT_FALSE(b->toolTip().isEmpty()) << fast;
  }
  composite::TSS_S22_New* w = c.Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CompositeRun::DeclinationOrb(*w), 7);
  CompositeRun::TypeDeclinationOrb(*w, "073000");
  ASSERT_EQ(CompositeRun::DeclinationOrb(*w), 7.3);
  CompositeRun::ChooseSaveItem(*w, "Сохранить по умолчанию");
  program_test::Wait();
  const std::string defaults = foundation::ProgramFolder(foundation::IniFolder) + "QV_Composite_1.ini";
  EXPECT_NE(testing_support::ReadFileBytes(defaults).find("HEditMask2=7.3000000000"), std::string::npos);
  w->close();
  program_test::Wait();
  w = c.Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CompositeRun::DeclinationOrb(*w), 7.3);
  // A component named in another folder, with another extension.
  CompositeRun::TypeDeclinationOrb(*w, "051500");
  const std::string component = foundation::ProgramFolder(foundation::SolutionsFolder) + "my comp.in1";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(foundation::ProgramFolder() + "elsewhere/my comp.txt").Answer(platform::PromptAnswer::Ok);
    CompositeRun::ChooseSaveItem(*w, "Сохранить как компонент QV");
    program_test::Wait();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find(component), std::string::npos) << prompts.Messages()[0];
  }
  EXPECT_NE(testing_support::ReadFileBytes(component).find("HEditMask2=5.1500000000"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(foundation::ProgramFolder() + "elsewhere"));
  w->close();
}

TEST(CompositeSettingsRoad, TheLoadCommandTakesABareComponentNameIntoTheOpenWindow) {
  CompositeRun c;
  composite::CompositeContext& context = c.run.State().composite;
  // No window open: nothing to load into, no failure.
  EXPECT_TRUE(composite::LoadCompositeIni(context, "Trend.in1").ok());
  composite::TSS_S22_New* w = c.Open();
  ASSERT_NE(w, nullptr);
  CompositeRun::TypeDeclinationOrb(*w, "100000");
  testing_support::ScriptedPrompts prompts;
  prompts.Input(foundation::ProgramFolder() + "Trend.txt").Answer(platform::PromptAnswer::Ok);
  CompositeRun::ChooseSaveItem(*w, "Сохранить как компонент QV");
  program_test::Wait();
  CompositeRun::TypeDeclinationOrb(*w, "020000");
  ASSERT_EQ(CompositeRun::DeclinationOrb(*w), 2);
  EXPECT_TRUE(composite::LoadCompositeIni(context, " Trend.in1").ok());
  EXPECT_EQ(CompositeRun::DeclinationOrb(*w), 10);
  // Names that lead out of the folder are refused; a missing one changes nothing.
  for (const char* name : {"../Ini/QV_Composite_1.ini", "/tmp/Trend.in1", "sub/Trend.in1"}) {
    const foundation::Outcome o = composite::LoadCompositeIni(context, name);
    EXPECT_FALSE(o.ok()) << name;
    EXPECT_NE(o.message().find(name), std::string::npos) << o.message();
  }
  CompositeRun::TypeDeclinationOrb(*w, "030000");
  EXPECT_TRUE(composite::LoadCompositeIni(context, "Missing.in1").ok());
  EXPECT_EQ(CompositeRun::DeclinationOrb(*w), 3);
  w->close();
}

}  // namespace
