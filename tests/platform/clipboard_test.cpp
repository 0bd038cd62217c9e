/*
 * Puts text and then a picture on the clipboard and reads each back through the same platform
 * functions, so running these tests replaces whatever the clipboard held.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/clipboard.h"

namespace {

TEST(Clipboard, TextRoundTripKeepsCyrillicAndLineBreaks) {
  const std::string text = "Отчёт\tT=1.5\nвторая строка";
  platform::SetClipboardText(text);
  EXPECT_TRUE(platform::ClipboardHasText());
  EXPECT_EQ(platform::ClipboardText(), text);
}

TEST(Clipboard, PictureRoundTrip) {
  QImage picture(32, 20, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  picture.setPixelColor(5, 7, Qt::red);
  platform::SetClipboardImage(picture);
  ASSERT_TRUE(platform::ClipboardHasImage());
  // Pixels are compared in the format they were written in, whatever format the clipboard returns.
  const QImage back = platform::ClipboardImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), picture.size());
  EXPECT_EQ(back.pixelColor(5, 7), QColor(Qt::red));
  EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 200, 30));
}

}  // namespace
