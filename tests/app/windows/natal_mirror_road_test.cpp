// The natal wheel, the mirror list and the tools window as a user reaches them: "Natal" on the
// main tool panel and its picture saved as a file, "View > Mirror List" over the empty list and
// "Tools > Tools Window".

#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

#include "foundation/windows/picture_dialog.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/mirror_list_window.h"
#include "mainwin/windows/natal_window.h"
#include "program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "user_hands.h"

namespace {

using namespace program_test;

TEST(NatalMirrorRoad, TheNatalWheelIsSavedAsAPictureOfTheOfferedSize) {
  ProgramRun run;
  Press(&run.Form(), "Natal");
  auto* natal = TopWindow<mainwin::TSS_Natal>();
  ASSERT_NE(natal, nullptr);
  EXPECT_EQ(Plain(natal->windowTitle()), "Natal Chart");
  const std::string file = testing_support::TestHome() + "wheel.BMP";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(file);
  WhenModal<foundation::TDD_Picture>([](foundation::TDD_Picture& d) {
    ClickOn(d.findChild<QWidget*>("BitBtn3"));  // the file name
    Press(&d, "OK");
  });
  Press(natal, "Save, copy or print");
  const QImage picture(QString::fromStdString(file));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(1000, 600));
  // The wheel is drawn on the picture's background, not left blank.
  bool drawn = false;
  for (int x = 0; x < picture.width() && !drawn; x += 7)
    drawn = picture.pixel(x, 300) != picture.pixel(0, 599);
  EXPECT_TRUE(drawn);
}

TEST(NatalMirrorRoad, TheMirrorListAndTheToolsWindowOpenFromTheirMenus) {
  ProgramRun run;
  ChooseMenu(&run.Form(), {"Вид", "Mirror List"});
  auto* mirror = TopWindow<mainwin::TSS_Mirror>();
  ASSERT_NE(mirror, nullptr);
  EXPECT_FALSE(mirror->findChild<QComboBox*>("ComboBox1")->isVisible());
  Press(mirror, "Del");
  mirror->close();
  ChooseMenu(&run.Form(), {"Tools", "Tools Window"});
  auto* tools = TopWindow<mainwin::TWKQExpertTools>();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(Plain(tools->windowTitle()), "Tools");
}

}  // namespace
