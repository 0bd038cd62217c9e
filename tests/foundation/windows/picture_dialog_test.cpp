// The "BMP Format" picture dialog: the kinds offered, the size history of the run and the file
// name it proposes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <utility>

#include "foundation/windows/edit_mask.h"
#include "foundation/windows/picture_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::PictureKindBit;
using foundation::TDD_Picture;
using testing_support::Click;
using testing_support::Find;

// The dialog closed with OK over the size W x H.
foundation::PictureChoice Ok(foundation::PictureOutputSettings& S, uint8_t Allowed, int W, int H) {
  // Opens over 600 x 300, then types W and H over it. S is passed by reference and collects the
  // history, so repeated calls with the same S behave like one run of the program.
  TDD_Picture d(S, Allowed, 600, 300, nullptr);
  Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(W);
  Find<foundation::TLongEditMask>(&d, "LongEditMask2")->SetValue(H);
  Click(&d, "BitBtn1");
  return d.Value();
}

// The allowed kinds are a bit mask. When several are allowed, the one with the lowest bit starts
// checked: with 7 that is the file, with clipboard and printer it is the clipboard.
TEST(PictureDialog, OffersOnlyTheAllowedKindsAndAnswersTheCheckedOne) {
  const struct {
    uint8_t allowed;
    const char* checked;
    foundation::PictureKind kind;
  } cases[] = {
      {PictureKindBit(foundation::PictureToClipboard), "RadioButton2", foundation::PictureToClipboard},
      {PictureKindBit(foundation::PictureToPrinter), "RadioButton3", foundation::PictureToPrinter},
      {PictureKindBit(foundation::PictureToClipboard) | PictureKindBit(foundation::PictureToPrinter), "RadioButton2",
       foundation::PictureToClipboard},
      {7, "RadioButton1", foundation::PictureToFile},
  };
  for (const auto& c : cases) {
    foundation::PictureOutputSettings s;
    TDD_Picture d(s, c.allowed, 600, 300, nullptr);
    // Bit k belongs to radio button k + 1, so RadioButton3 is enabled by the value 4.
    for (int k = 0; k < 3; ++k) {
      const std::string name = "RadioButton" + std::to_string(k + 1);
      auto* radio = Find<QRadioButton>(&d, name.c_str());
      EXPECT_EQ(radio->isEnabled(), (c.allowed & (1u << k)) != 0) << name;
      EXPECT_EQ(radio->isChecked(), name == c.checked) << name;
    }
    // "Options" sets up the printer only while "Printer" is checked.
    EXPECT_EQ(Find<QPushButton>(&d, "BitBtn4")->isEnabled(), c.kind == foundation::PictureToPrinter);
    EXPECT_EQ(d.Value().Kind, c.kind);
  }
  foundation::PictureOutputSettings s;
  // With no kind allowed the function returns an empty answer; nothing is scripted to close a
  // dialog here.
  EXPECT_FALSE(foundation::AskPictureOptions(nullptr, s, 0, 10, 10).has_value());
}

TEST(PictureDialog, KeepsEachSizeOnceNewestFirstAndAtMost25) {
  foundation::PictureOutputSettings s;
  Ok(s, 7, 640, 480);
  Ok(s, 7, 800, 600);
  // Repeating a size neither adds an entry nor moves the old one up: 800 x 600 stays in front.
  Ok(s, 7, 640, 480);
  ASSERT_EQ(s.PictureSizeHistory.size(), 2u);
  EXPECT_EQ(s.PictureSizeHistory[0], (std::pair<int32_t, int32_t>{800, 600}));
  // Widths 100 to 123 add 24 new sizes to the two already kept, 26 in all and one over the limit
  // of 25.
  for (int i = 0; i < 24; ++i) Ok(s, 7, 100 + i, 100);
  ASSERT_EQ(s.PictureSizeHistory.size(), 25u);
  EXPECT_EQ(s.PictureSizeHistory.front(), (std::pair<int32_t, int32_t>{123, 100}));
  // The 26th size dropped the oldest, 640 x 480.
  EXPECT_EQ(s.PictureSizeHistory.back(), (std::pair<int32_t, int32_t>{800, 600}));

  // The list shows them newest first; choosing one fills the edits.
  TDD_Picture d(s, 7, 600, 300, nullptr);
  auto* sizes = Find<QComboBox>(&d, "ComboBox1");
  EXPECT_EQ(sizes->itemText(0).toStdString(), "W=123  H=100");
  // The edits open with the size passed in, not with the newest one of the history.
  EXPECT_EQ(Find<foundation::TLongEditMask>(&d, "LongEditMask1")->GetValue(), 600);
  // Setting the index from code does not emit activated, so the signal is sent directly. Index 24
  // is the last of the 25 entries, 800 x 600.
  emit sizes->activated(24);
  EXPECT_EQ(Find<foundation::TLongEditMask>(&d, "LongEditMask1")->GetValue(), 800);
  EXPECT_EQ(Find<foundation::TLongEditMask>(&d, "LongEditMask2")->GetValue(), 600);
}

TEST(PictureDialog, TheChosenFileComesBackAsBmp) {
  foundation::PictureOutputSettings s;
  TDD_Picture d(s, 7, 600, 300, nullptr);
  const std::string folder = testing_support::TestHome() + "Pictures";
  testing_support::ScriptedPrompts prompts;
  prompts.Input(folder + "/chart.jpg");
  Click(&d, "BitBtn3");
  // The button shows the name as it was chosen, while Value changes the extension, so "chart.jpg"
  // comes back as "chart.BMP". The folder is stored in the settings without a trailing slash, and
  // before OK is pressed.
  EXPECT_EQ(Find<QPushButton>(&d, "BitBtn3")->text().toStdString(), "chart.jpg");
  EXPECT_EQ(s.PictureFolder, folder);
  EXPECT_EQ(d.Value().FileName, folder + "/chart.BMP");
}

}  // namespace
