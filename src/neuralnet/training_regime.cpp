/*
 * Copies, stores and draws the training regime. Writing uses the newest layout, while reading
 * takes the version of the net file and fills in or keeps what older layouts lack. The per-bar
 * weights stay outside the stored form, so neither AssignStored nor the stream methods touch them,
 * and they have to be set separately. Draw depends on the kind, the bar count and the smoothing.
 */
#include "neuralnet/training_regime.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"

namespace neuralnet {

// The sizes are sums of the packed fields: 1 + 4 + 8 + 8 = 21 bytes, with Smoothing 29, with
// ErrorKind 33.
size_t RegimeBytes(NetFileVersion Version) {
  switch (Version) {
    case NetFileV5: return RegimeBytesV5;
    case NetFileV6: return RegimeBytesV6;
    default: return RegimeBytesV7;
  }
}

void TTrainingRegime::AssignStored(const TTrainingRegime& From) {
  RegimeKind = From.RegimeKind;
  RegimeBars = From.RegimeBars;
  Reserved1 = From.Reserved1;
  Reserved2 = From.Reserved2;
  Smoothing = From.Smoothing;
  ErrorKind = From.ErrorKind;
}

// The list needs one entry per bar of the time axis, because PickTrainingBar gives bars past its
// end the weight 0. Earlier manual weights are lost.
void TTrainingRegime::SetUniformWeights(const foundation::TCorvaDoubleList& Times) {
  BarWeights.Clear();
  BarWeights.Reserve(Times.Count());
  for (int32_t i = 0; i < Times.Count(); ++i) BarWeights.Add(1);
}

// The order and width of these writes are the file layout; ReadFromStream has to mirror any
// change.
void TTrainingRegime::WriteToStream(foundation::BinaryWriter& Out) const {
  Out.WriteU8(RegimeKind);
  Out.WriteI32(RegimeBars);
  Out.WriteF64(Reserved1);
  Out.WriteF64(Reserved2);
  Out.WriteF64(Smoothing);
  Out.WriteI32(ErrorKind);
}

bool TTrainingRegime::ReadFromStream(foundation::BinaryReader& In, NetFileVersion Version) {
  // The length is checked before the first read, so a short stream cannot leave the regime half
  // filled.
  if (In.remaining() < RegimeBytes(Version)) return false;
  In.ReadU8(RegimeKind);
  In.ReadI32(RegimeBars);
  In.ReadF64(Reserved1);
  In.ReadF64(Reserved2);
  if (Version == NetFileV5) {
    Smoothing = 6.0;
    return true;
  }
  In.ReadF64(Smoothing);
  // For a V6 file ErrorKind keeps the value the object had before, which is the default just for a
  // fresh regime.
  if (Version == NetFileV7) In.ReadI32(ErrorKind);
  return true;
}

void TTrainingRegime::Draw(QPainter& Canvas, const foundation::ScreenRect& Rect) const {
  constexpr int W = 49, H = 24;
  const QRect box(Rect.Left, Rect.Top, W, H);
  Canvas.save();
  Canvas.setPen(QPen(Qt::black, 1));
  Canvas.setBrush(QColor(255, 255, 225));
  // A one-pixel outline is drawn one pixel past the right and bottom of its rectangle, so the box
  // is reduced to stay within 49 x 24.
  Canvas.drawRect(box.adjusted(0, 0, -1, -1));
  const QColor blue(0, 0, 255);
  QFont font("Arial");
  font.setPixelSize(12);
  Canvas.setFont(font);
  auto rightText = [&](const QString& Text) {
    Canvas.setPen(Qt::black);
    // A width of 47 leaves two pixels between the number and the right edge. The pen is black
    // afterwards, so blue arrows have to be drawn before this is called.
    Canvas.drawText(QRect(box.left(), box.top(), 47, H), Qt::AlignRight | Qt::AlignVCenter, Text);
  };
  auto gradient = [&] {
    QLinearGradient g(box.topLeft(), box.topRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, blue);
    // Inset by a pixel on each side so that the outline drawn before stays visible.
    Canvas.fillRect(box.adjusted(1, 1, -1, -1), g);
  };
  Canvas.setPen(QPen(blue, 1));
  switch (RegimeKind) {
    case RegimeLastBars:
      foundation::DrawArrowAngle(Canvas, box.left() + 3, box.top() + H / 2, box.left() + 20,
                                 box.top() + H / 2, -4, foundation::ArrowHeadAngle);
      rightText(QString::number(RegimeBars));
      break;
    case RegimeLinearBars:
      gradient();
      rightText(QString::number(RegimeBars));
      break;
    case RegimeMultiframe:
      gradient();
      Canvas.setPen(Qt::black);
      Canvas.drawText(box, Qt::AlignCenter,
                      QString::fromStdString(foundation::DelBlanks(foundation::FormatFixed(Smoothing, 0, 1))));
      break;
    case RegimeManual:
      foundation::DrawArrowAngle(Canvas, box.left() + 3, box.top() + 7, box.right() - 3,
                                 box.top() + 7, -4, foundation::ArrowHeadAngle);
      foundation::DrawArrowAngle(Canvas, box.right() - 3, box.bottom() - 7, box.left() + 3,
                                 box.bottom() - 7, -4, foundation::ArrowHeadAngle);
      break;
    // The all-bars kind and unknown kinds show the empty box.
    default:
      break;
  }
  Canvas.restore();
}

}  // namespace neuralnet
