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

namespace events {
namespace {

class OrbFigureDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chartdata::OrbFifure_Kind = 2;
    chartdata::OrbFifure_DefaultExpCoof = 3.0;
    chartdata::OrbFigure_ForExpEqZero = false;
  }
};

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
  TDD_OrbisFigure dialog;
  EXPECT_EQ(dialog.windowTitle(), "Orb Figure");
  EXPECT_EQ(dialog.ComboBox1->count(), 6);
  EXPECT_EQ(dialog.ComboBox1->itemText(4), "Mexican wavelet");
  EXPECT_EQ(dialog.ComboBox1->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(dialog.NumInp1->value(), 3.0);
  EXPECT_FALSE(dialog.CheckBox1->isChecked());
  EXPECT_EQ(dialog.CurveShapes(), (std::array<int, 5>{2, 0, 1, 3, 4}));
  ASSERT_EQ(dialog.Curve(0).Count(), TDD_OrbisFigure::CurvePoints);
  // Point i is the strength at (i - 100) / 10 degrees with orb 10 and the dialog's k.
  EXPECT_DOUBLE_EQ(dialog.Curve(0).Get(100), 1);
  EXPECT_DOUBLE_EQ(dialog.Curve(0).Get(150), OrbStrength(2, 10, 0, 3.0, 5));
  EXPECT_DOUBLE_EQ(dialog.Curve(1).Get(30), OrbStrength(0, 10, 0, 3.0, -7));

  dialog.Timer1Timer();
  EXPECT_TRUE(dialog.NumInp1->isEnabled());
  EXPECT_TRUE(dialog.CheckBox1->isEnabled());

  // "Const": the red curve is the flat line 1, shapes 0 to 3 are the grey ones, and the
  // steepness controls are off.
  dialog.ComboBox1->setCurrentIndex(5);
  EXPECT_EQ(dialog.CurveShapes(), (std::array<int, 5>{5, 0, 1, 2, 3}));
  for (int i = 0; i < TDD_OrbisFigure::CurvePoints; ++i) ASSERT_EQ(dialog.Curve(0).Get(i), 1);
  dialog.Timer1Timer();
  EXPECT_FALSE(dialog.Label2->isEnabled());
  EXPECT_FALSE(dialog.NumInp1->isEnabled());
  EXPECT_FALSE(dialog.CheckBox1->isEnabled());
}

TEST_F(OrbFigureDialogTest, SteepnessIsLimited) {
  TDD_OrbisFigure dialog;
  dialog.NumInp1->setValue(0);
  EXPECT_DOUBLE_EQ(dialog.NumInp1->value(), 1);
  dialog.NumInp1->setValue(25);
  EXPECT_DOUBLE_EQ(dialog.NumInp1->value(), 10);
}

TEST_F(OrbFigureDialogTest, DrawsTheChosenShapeInRedAndItsNegativePartInBlue) {
  TDD_OrbisFigure dialog;
  dialog.ComboBox1->setCurrentIndex(OrbShapeTriangle);
  const QImage triangle = Picture(dialog);
  EXPECT_GT(CountPixels(triangle, Qt::red), 200);
  const int blueInTriangle = CountPixels(triangle, QColor(0, 0, 255));

  dialog.NumInp1->setValue(2.7);
  dialog.ComboBox1->setCurrentIndex(OrbShapeMexicanHat);
  const QImage hat = Picture(dialog);
  EXPECT_GT(CountPixels(hat, Qt::red), 100);
  // The hat goes below 0 beyond Orb / 2.7: drawn in blue, which the triangle picture lacks
  // (apart from the blue title).
  EXPECT_GT(CountPixels(hat, QColor(0, 0, 255)), blueInTriangle + 50);

  // The paint box itself paints the same picture.
  dialog.resize(424, 446);
  const QImage grabbed = dialog.PaintBox1->grab().toImage();
  EXPECT_GT(CountPixels(grabbed, Qt::red), 100);
}

TEST_F(OrbFigureDialogTest, SwitchTakesEffectAtOnceAndCancelPutsItBack) {
  TDD_OrbisFigure dialog;
  const double before = dialog.Curve(1).Get(0);  // triangle at the orb edge
  dialog.ComboBox1->setCurrentIndex(OrbShapeNormal);
  dialog.CheckBox1->click();
  EXPECT_TRUE(chartdata::OrbFigure_ForExpEqZero);
  EXPECT_EQ(dialog.Curve(0).Get(0), 0);  // the Gaussian now reaches 0 at the edge
  EXPECT_EQ(dialog.Curve(1).Get(0), before);
  EXPECT_EQ(chartdata::OrbFifure_Kind, 2);  // shape and k wait for OK

  dialog.BitBtn2->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(chartdata::OrbFigure_ForExpEqZero);
  EXPECT_EQ(chartdata::OrbFifure_Kind, 2);
  EXPECT_DOUBLE_EQ(chartdata::OrbFifure_DefaultExpCoof, 3.0);
}

TEST_F(OrbFigureDialogTest, OkStoresAllThreeSettings) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TDD_OrbisFigure*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ComboBox1->setCurrentIndex(4);
    dialog->NumInp1->setValue(5.5);
    dialog->CheckBox1->setChecked(true);
    dialog->BitBtn1->click();
  });
  ShowOrbFigureDialog();
  EXPECT_EQ(chartdata::OrbFifure_Kind, 4);
  EXPECT_DOUBLE_EQ(chartdata::OrbFifure_DefaultExpCoof, 5.5);
  EXPECT_TRUE(chartdata::OrbFigure_ForExpEqZero);
}

TEST_F(OrbFigureDialogTest, ClosingWithoutOkRestoresTheSwitch) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TDD_OrbisFigure*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->CheckBox1->click();
    EXPECT_TRUE(chartdata::OrbFigure_ForExpEqZero);
    dialog->reject();  // the window closed without its buttons
  });
  ShowOrbFigureDialog();
  EXPECT_FALSE(chartdata::OrbFigure_ForExpEqZero);
  EXPECT_EQ(chartdata::OrbFifure_Kind, 2);
}

}  // namespace
}  // namespace events
