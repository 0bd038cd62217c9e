#include "events/windows/orb_figure_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "chartdata/option_arrays.h"
#include "events/orb_strength.h"
#include "support/window_test_support.h"

namespace events {
namespace {

using testing_support::Find;

// The settings the dialogs are shown with: not the program's defaults in any of the three.
class OrbFigureDialogTest : public ::testing::Test {
 protected:
  chartdata::OrbFigureRecord shown{2, 3.0, false};
};

QComboBox* Shapes(QWidget* d) { return Find<QComboBox>(d, "ComboBox1"); }
QDoubleSpinBox* Steepness(QWidget* d) { return Find<QDoubleSpinBox>(d, "NumInp1"); }
QCheckBox* Switch(QWidget* d) { return Find<QCheckBox>(d, "CheckBox1"); }

// Pixels of the picture whose colour is close to c.
int CountPixels(const QImage& image, QColor c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
          std::abs(p.blue() - c.blue()) < 40)
        ++n;
    }
  return n;
}

QImage Picture(const TDD_OrbisFigure& dialog) {
  QImage image(409, 296, QImage::Format_RGB32);
  QPainter painter(&image);
  dialog.PaintBox1Paint(painter, image.width(), image.height());
  return image;
}

TEST_F(OrbFigureDialogTest, ShowsTheSettingsAndTheirShapes) {
  TDD_OrbisFigure dialog(shown);
  EXPECT_EQ(dialog.windowTitle(), "Orb Figure");
  EXPECT_EQ(Shapes(&dialog)->count(), 6);
  EXPECT_EQ(Shapes(&dialog)->itemText(4), "Mexican wavelet");
  EXPECT_EQ(Shapes(&dialog)->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(Steepness(&dialog)->value(), 3.0);
  EXPECT_FALSE(Switch(&dialog)->isChecked());
  EXPECT_EQ(dialog.CurveShapes(), (std::array<int, 5>{2, 0, 1, 3, 4}));
  ASSERT_EQ(dialog.Curve(0).Count(), TDD_OrbisFigure::CurvePoints);
  // Point i is the strength at (i - 100) / 10 degrees with orb 10 and the dialog's k.
  EXPECT_DOUBLE_EQ(dialog.Curve(0).Get(100), 1);
  EXPECT_DOUBLE_EQ(dialog.Curve(0).Get(150), OrbStrength(2, 10, 0, 3.0, 5, false));
  EXPECT_DOUBLE_EQ(dialog.Curve(1).Get(30), OrbStrength(0, 10, 0, 3.0, -7, false));

  dialog.Timer1Timer();
  EXPECT_TRUE(Steepness(&dialog)->isEnabled());
  EXPECT_TRUE(Switch(&dialog)->isEnabled());

  // "Const": the red curve is the flat line 1, shapes 0 to 3 are the grey ones, and the
  // steepness controls are off.
  Shapes(&dialog)->setCurrentIndex(5);
  EXPECT_EQ(dialog.CurveShapes(), (std::array<int, 5>{5, 0, 1, 2, 3}));
  for (int i = 0; i < TDD_OrbisFigure::CurvePoints; ++i) ASSERT_EQ(dialog.Curve(0).Get(i), 1);
  dialog.Timer1Timer();
  EXPECT_FALSE(Find<QLabel>(&dialog, "Label2")->isEnabled());
  EXPECT_FALSE(Steepness(&dialog)->isEnabled());
  EXPECT_FALSE(Switch(&dialog)->isEnabled());
}

TEST_F(OrbFigureDialogTest, SteepnessIsLimited) {
  TDD_OrbisFigure dialog(shown);
  Steepness(&dialog)->setValue(0);
  EXPECT_DOUBLE_EQ(Steepness(&dialog)->value(), 1);
  Steepness(&dialog)->setValue(25);
  EXPECT_DOUBLE_EQ(Steepness(&dialog)->value(), 10);
}

TEST_F(OrbFigureDialogTest, DrawsTheChosenShapeInRedAndItsNegativePartInBlue) {
  TDD_OrbisFigure dialog(shown);
  Shapes(&dialog)->setCurrentIndex(OrbShapeTriangle);
  const QImage triangle = Picture(dialog);
  EXPECT_GT(CountPixels(triangle, Qt::red), 200);
  const int blueInTriangle = CountPixels(triangle, QColor(0, 0, 255));

  Steepness(&dialog)->setValue(2.7);
  Shapes(&dialog)->setCurrentIndex(OrbShapeMexicanHat);
  const QImage hat = Picture(dialog);
  EXPECT_GT(CountPixels(hat, Qt::red), 100);
  // The hat goes below 0 beyond Orb / 2.7: drawn in blue, which the triangle picture lacks
  // (apart from the blue title).
  EXPECT_GT(CountPixels(hat, QColor(0, 0, 255)), blueInTriangle + 50);

  // The paint box itself paints the same picture.
  dialog.resize(424, 446);
  const QImage grabbed = Find<QWidget>(&dialog, "PaintBox1")->grab().toImage();
  EXPECT_GT(CountPixels(grabbed, Qt::red), 100);
}

TEST_F(OrbFigureDialogTest, SwitchTakesEffectInTheCurvesAtOnce) {
  TDD_OrbisFigure dialog(shown);
  const double before = dialog.Curve(1).Get(0);  // triangle at the orb edge
  Shapes(&dialog)->setCurrentIndex(OrbShapeNormal);
  Switch(&dialog)->click();
  EXPECT_TRUE(dialog.Value().OrbFigureExpEqZero);
  EXPECT_EQ(dialog.Curve(0).Get(0), 0);  // the Gaussian now reaches 0 at the edge
  EXPECT_EQ(dialog.Curve(1).Get(0), before);
}

TEST_F(OrbFigureDialogTest, OkGivesAllThreeSettings) {
  testing_support::AnswerModal<TDD_OrbisFigure>([](TDD_OrbisFigure& d) {
    Shapes(&d)->setCurrentIndex(4);
    Steepness(&d)->setValue(5.5);
    Switch(&d)->setChecked(true);
    Find<QPushButton>(&d, "BitBtn1")->click();
  });
  const std::optional<chartdata::OrbFigureRecord> edited = EditOrbFigure(nullptr, shown);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->OrbFigureKind, 4);
  EXPECT_DOUBLE_EQ(edited->OrbFigureExpCoef, 5.5);
  EXPECT_TRUE(edited->OrbFigureExpEqZero);
}

TEST_F(OrbFigureDialogTest, CancelOrClosingGivesNothing) {
  for (bool byButton : {true, false}) {
    testing_support::AnswerModal<TDD_OrbisFigure>([byButton](TDD_OrbisFigure& d) {
      Switch(&d)->click();
      Shapes(&d)->setCurrentIndex(0);
      if (byButton)
        Find<QPushButton>(&d, "BitBtn2")->click();
      else
        d.reject();  // the window closed without its buttons
    });
    EXPECT_FALSE(EditOrbFigure(nullptr, shown).has_value()) << byButton;
  }
}

}  // namespace
}  // namespace events
