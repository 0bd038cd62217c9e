#pragma once
// Pictures for the drawing tests of the lists: a white canvas, a drawing onto it, pixel reads as
// blue-green-red values.

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cstdint>

namespace list_canvas {

// A w x h picture, white, on which draw(painter) has drawn with a black one-pixel pen.
template <typename F>
QImage Drawn(int w, int h, F&& draw) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  QPen pen(Qt::black, 1);
  painter.setPen(pen);
  draw(painter);
  painter.end();
  return img;
}

inline int32_t Pixel(const QImage& img, int x, int y) {
  const QRgb p = img.pixel(x, y);
  return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

inline constexpr int32_t kBlack = 0x000000;
inline constexpr int32_t kWhite = 0xFFFFFF;

// Number of pixels that are not white.
inline int InkCount(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += Pixel(img, x, y) != kWhite;
  return n;
}

// Pixels that are not white in column x.
inline int InkInColumn(const QImage& img, int x) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) n += Pixel(img, x, y) != kWhite;
  return n;
}

}  // namespace list_canvas
