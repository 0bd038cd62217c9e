/*
 * Saves pictures made in memory as JPEG files in the test home folder, then checks the bytes and
 * what Qt reads back. The smooth gradient loses little in compression, so its pixels can be
 * compared within a tolerance; noise compresses badly, so its file size shows the effect of the
 * quality setting. The failure cases need both an error text and an untouched old file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdlib>

#include "platform/jpeg_writer.h"
#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TestHome;

// Red grows with x and green with y, while blue stays at 128. The integer division keeps values
// below 255: at width 64 the last column gets 63 * 255 / 64 = 251.
QImage Gradient(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixelColor(x, y, QColor(x * 255 / w, y * 255 / h, 128));
  return image;
}

QImage Noise(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // The fixed seed gives the same picture on every run. The bound is exclusive, so a random value
  // fills at most the 24 colour bits and leaves the alpha byte at FF.
  QRandomGenerator random(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
  return image;
}

// Returns the largest difference found in a single colour channel. The loops follow the size of
// the first picture, so the sizes must be compared before the call.
int MaxDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                        std::abs(p.blue() - q.blue())});
    }
  return worst;
}

TEST(JpegWriter, WritesAPictureThatReadsBack) {
  const QImage picture = Gradient(64, 48);
  const std::string file = TestHome() + "chart.jpg";
  std::string error;
  ASSERT_TRUE(platform::SaveJpeg(picture, file, 95, &error)) << error;
  const std::string bytes = ReadFileBytes(file);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
  const QImage back(QString::fromStdString(file), "JPG");
  ASSERT_EQ(back.size(), picture.size());
  EXPECT_LE(MaxDifference(back, picture), 12);
  // Only the file itself is left in the folder.
  EXPECT_EQ(QDir(QString::fromStdString(TestHome())).entryList(QDir::Files),
            QStringList{"chart.jpg"});
}

TEST(JpegWriter, QualityIsUsedAndClampedTo1To100) {
  const QImage picture = Noise(96, 96);
  auto save = [&](int quality) {
    const std::string file = TestHome() + "q" + std::to_string(quality) + ".jpg";
    EXPECT_TRUE(platform::SaveJpeg(picture, file, quality));
    return ReadFileBytes(file);
  };
  const std::string low = save(5), high = save(95);
  EXPECT_LT(low.size() * 2, high.size());
  // Equal bytes are expected, not just similar sizes, so this also relies on the encoder giving
  // the same output for the same input.
  EXPECT_EQ(save(0), save(1));
  EXPECT_EQ(save(250), save(100));
}

TEST(JpegWriter, TransparentPartsComeOutWhite) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  // Qt's transparent colour is black with zero alpha, so merely dropping the alpha would give a
  // black picture.
  picture.fill(Qt::transparent);
  const std::string file = TestHome() + "clear.jpg";
  ASSERT_TRUE(platform::SaveJpeg(picture, file, 90));
  const QImage back(QString::fromStdString(file), "JPG");
  EXPECT_GE(back.pixelColor(8, 8).lightness(), 250);
}

TEST(JpegWriter, FailureLeavesTheOldFileAlone) {
  const std::string file = TestHome() + "old.jpg";
  testing_support::WriteHomeFile("old.jpg", "old bytes");
  std::string error;
  EXPECT_FALSE(platform::SaveJpeg(QImage(), file, 80, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFileBytes(file), "old bytes");

  // Without clearing, the message of the first failure would satisfy the check after the second.
  error.clear();
  EXPECT_FALSE(platform::SaveJpeg(Gradient(8, 8), TestHome() + "no/such/folder/x.jpg", 80, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
