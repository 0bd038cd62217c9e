/*
 * Supplies the pieces that time chart windows have in common: a line of result text, the output of
 * a chart as a picture, and the marking of a moment or a range of bars. Callers pass in what
 * differs, as a text function or a drawing function, so nothing here knows a particular chart.
 * Marking changes the shared MarkedMoment first and broadcasts afterwards, so receivers find the
 * new values.
 */
#include "composite/windows/paint_box.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "foundation/axes.h"
#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "models/find_dynamic.h"
#include "models/marked_moment.h"
#include "foundation/windows/picture_dialog.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace composite {

PaintBox* TestResultStrip(const char* Name, QWidget* Parent, std::function<std::string()> Text) {
  auto* strip = new PaintBox(Name, Parent);
  strip->setFixedHeight(18);
  // Text is called at each painting, so a repaint is enough to show a new result.
  strip->OnPaint = [Text = std::move(Text)](QPainter& P, int, int H) {
    QFont f = P.font();
    f.setPixelSize(std::max(6, H - 2));
    P.setFont(f);
    foundation::TextOutCoded(P, 2, 1, Text());
  };
  return strip;
}

void SaveChartPicture(QWidget* Parent, foundation::PictureOutputSettings* Settings, int Width, int Height,
                      const std::function<void(QPainter&, const QRect&)>& Draw) {
  foundation::PictureOutputSettings fallback;
  // Without settings from the caller, the dialog works on a local set that is dropped on return.
  foundation::PictureOutputSettings& settings = Settings ? *Settings : fallback;
  QPrinter printer;
  const uint8_t allowed = foundation::PictureKindBit(foundation::PictureToFile) |
                          foundation::PictureKindBit(foundation::PictureToClipboard) |
                          foundation::PictureKindBit(foundation::PictureToPrinter);
  const std::optional<foundation::PictureChoice> choice =
      foundation::AskPictureOptions(Parent, settings, allowed, Width, Height, &printer);
  if (!choice) return;
  if (choice->Kind == foundation::PictureToPrinter) {
    QPainter p;
    if (!platform::BeginPrinting(p, printer, "Document Printing ...")) return;
    const QRect page = p.viewport();
    Draw(p, QRect(0, 0, page.width() * 9 / 10, page.height() * 9 / 10));
    return;
  }
  // A QImage of zero size cannot be painted on, hence at least one pixel each way.
  QImage image(std::max(1, choice->Width), std::max(1, choice->Height), QImage::Format_RGB32);
  QPainter p(&image);
  Draw(p, image.rect());
  // The painter has to be finished before the image is copied or saved.
  p.end();
  if (choice->Kind == foundation::PictureToClipboard)
    platform::SetClipboardImage(image);
  else if (!image.save(QString::fromStdString(choice->FileName), "BMP"))
    platform::ShowMessage("The picture could not be saved: " + choice->FileName);
}

void MarkClickedOnChart(models::MarkedMoment& Clicked, const models::TFindDynamic& Model, int32_t First,
                        int32_t Last, int X, int Width, bool Click, int32_t P, int32_t Q) {
  if (Click) {
    // X is mapped linearly onto the time span: with Width 400, X = 100 gives the moment a quarter
    // of the way from First to Last.
    const double t =
        static_cast<double>(foundation::LinearInterp(Model.BarTime(First), Model.BarTime(Last), 0, Width, X));
    Clicked.Moment = t;
    Clicked.Bar = Model.TimeToNearestBar(t);
    foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
    return;
  }
  Clicked.Moment = foundation::MissingValue;
  Clicked.Bar = -1;
  Clicked.RangeFirst = P;
  Clicked.RangeLast = Q;
  foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
}

}  // namespace composite
