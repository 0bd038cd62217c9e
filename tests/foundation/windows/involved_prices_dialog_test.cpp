// The price-point dialog: the choices it shows and gives back, fixed price fields, and the
// bars its picture joins.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>

#include "foundation/windows/involved_prices_dialog.h"
#include "support/window_test_support.h"

namespace {

using foundation::EditInvolvedPrices;
using foundation::InvolvedPricesChoice;
using foundation::TDD_Involved_Prices;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// The first two values are one less than the index in their combo box: -1 is index 0 and 1 is
// index 2. The last two equal the index, so 2 shows "High" and 3 shows "Low".
const InvolvedPricesChoice kChoice{-1, 1, 2, 3};

QComboBox* Box(const QWidget* W, const char* Name) { return Find<QComboBox>(W, Name); }

TEST(InvolvedPricesDialog, FixedFieldsShowTheCloseAndKeepTheSettings) {
  AnswerModal<TDD_Involved_Prices>([](TDD_Involved_Prices& d) {
    for (const char* name : {"ComboBox3", "ComboBox4"}) {
      EXPECT_EQ(Box(&d, name)->currentText(), "Close") << name;
      EXPECT_FALSE(Box(&d, name)->isEnabled()) << name;
    }
    EXPECT_EQ(Box(&d, "ComboBox1")->currentText(), "Nearest  LEFT Price");
    EXPECT_EQ(Box(&d, "ComboBox2")->currentText(), "Nearest RIGHT Price");
    Box(&d, "ComboBox1")->setCurrentIndex(1);
    Click(&d, "BitBtn1");
  });
  // Index 1 in ComboBox1 comes back as 0. The price values 2 and 3 return unchanged although both
  // disabled boxes showed "Close".
  EXPECT_EQ(EditInvolvedPrices(nullptr, kChoice, true), (InvolvedPricesChoice{0, 1, 2, 3}));
}

TEST(InvolvedPricesDialog, AllChoicesAreEditedAndCancelKeepsThem) {
  AnswerModal<TDD_Involved_Prices>([](TDD_Involved_Prices& d) {
    EXPECT_EQ(Box(&d, "ComboBox3")->currentText(), "High");
    EXPECT_EQ(Box(&d, "ComboBox4")->currentText(), "Low");
    Box(&d, "ComboBox2")->setCurrentIndex(0);
    Box(&d, "ComboBox3")->setCurrentIndex(1);
    Click(&d, "BitBtn1");
  });
  // Index 0 in ComboBox2 gives -1 and index 1 in ComboBox3 gives 1; the two untouched boxes return
  // their -1 and 3.
  EXPECT_EQ(EditInvolvedPrices(nullptr, kChoice, false), (InvolvedPricesChoice{-1, -1, 1, 3}));
  AnswerModal<TDD_Involved_Prices>([](TDD_Involved_Prices& d) {
    Box(&d, "ComboBox2")->setCurrentIndex(0);
    Click(&d, "BitBtn2");
  });
  // Cancel is told apart from an unchanged choice: the answer is empty, not a copy of kChoice.
  EXPECT_EQ(EditInvolvedPrices(nullptr, kChoice, false), std::nullopt);
}

TEST(InvolvedPricesDialog, ThePictureJoinsTheChosenBars) {
  TDD_Involved_Prices d(kChoice, false);
  struct Case {
    int left, right, from, to;
  };
  // On the left, index 0 reaches out to bar 1 and the other two stay at bar 2; on the right, index
  // 2 reaches bar 5 and the others stay at bar 4.
  for (const Case c : {Case{0, 2, 1, 5}, Case{1, 1, 2, 4}, Case{2, 0, 2, 4}}) {
    Box(&d, "ComboBox1")->setCurrentIndex(c.left);
    Box(&d, "ComboBox2")->setCurrentIndex(c.right);
    EXPECT_EQ(d.LeftBar(), c.from);
    EXPECT_EQ(d.RightBar(), c.to);
  }
  d.show();
  const QImage picture = Find<QWidget>(&d, "PaintBox1")->grab().toImage();
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
  // The point is taken as a share of the picture's size, so it moves with the paint box.
  EXPECT_EQ(picture.pixelColor(picture.width() / 5, picture.height() / 8), QColor(0xFF, 0xFE, 0x85));
}

}  // namespace
