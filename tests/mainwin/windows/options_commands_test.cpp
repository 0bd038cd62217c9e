// The Options window's buttons over the program's records.

#include <QComboBox>
#include <gtest/gtest.h>

#include "app/program_state.h"
#include "mainwin/windows/options_binding.h"
#include "chartdata/windows/chart_data_dialog.h"
#include "chartdata/windows/planetary_picture_dialog.h"
#include "chartdata/windows/rules_dialog.h"
#include "foundation/windows/involved_prices_dialog.h"
#include "support/window_test_support.h"

namespace {

using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

TEST(OptionsCommands, ThePictureFormulaTakesItsMomentFromChart3AsChart6AndIsStoredOnOk) {
  app::ProgramState state;
  state.astro.charts[2].Year = 2001;
  state.astro.charts[2].Month = 4;
  state.astro.charts[2].Day = 9;
  state.astro.charts[2].Name = "Event-1";
  state.astro.charts[5].Name = "scratch";
  const chartdata::OptionsCommands commands = mainwin::OptionsCommandsFor(nullptr, state.mainwin);
  ASSERT_TRUE(commands.PlanetaryPicture);
  std::string caption;
  AnswerModal<chartdata::TDD_Planetary_Picture>([&](chartdata::TDD_Planetary_Picture& editor) {
    AnswerModal<chartdata::TDATA_DLG>([&](chartdata::TDATA_DLG& data) {
      caption = data.windowTitle().toStdString();
      Click(&data, "BitBtnOk");
    });
    Click(&editor, "BitBtnT1");
    Click(&editor, "BitBtnClear");
    Click(&editor, "BitBtnPlus");  // the first object of the list, the Sun
    Click(&editor, "BitBtn1");
  });
  commands.PlanetaryPicture();
  EXPECT_EQ(caption, "TMin");
  EXPECT_EQ(state.astro.charts[5].Name.str(), "TMin");
  EXPECT_EQ(state.astro.charts[5].Year, 2001);
  EXPECT_EQ(state.astro.charts[5].Day, 9);
  EXPECT_EQ(state.astro.charts[2].Name.str(), "Event-1");  // chart 3 itself stays
  EXPECT_EQ(state.astro.picture.PlanetaryPictureFormula, std::string(1, '\0'));
  EXPECT_TRUE(state.astro.picture.PlanetaryPictureObjects.Contains(0));
  EXPECT_FALSE(state.astro.picture.PlanetaryPictureObjects.Contains(1));
}

TEST(OptionsCommands, CancelledDialogsChangeNothingAndTheEphemerisNeedsItsLibrary) {
  app::ProgramState state;
  const foundation::RulershipTablesRecord before = state.foundation.rulerships;
  const chartdata::OptionsCommands commands = mainwin::OptionsCommandsFor(nullptr, state.mainwin);
  EXPECT_FALSE(commands.SwissEphemeris);
  EXPECT_FALSE(commands.OrbFigure);
  AnswerModal<chartdata::TDD_Rules>([](chartdata::TDD_Rules& d) { Click(&d, "BitBtn2"); });
  commands.Rulership();
  EXPECT_EQ(state.foundation.rulerships, before);
  const models::TraderSettings trader = state.models.trader;
  AnswerModal<foundation::TDD_Involved_Prices>([](foundation::TDD_Involved_Prices& d) {
    Find<QComboBox>(&d, "ComboBox1")->setCurrentIndex(2);
    d.reject();
  });
  ASSERT_TRUE(commands.PricePoints);
  commands.PricePoints();
  EXPECT_EQ(state.models.trader.GetInvolvedPrices_TBeg, trader.GetInvolvedPrices_TBeg);
}

}  // namespace
