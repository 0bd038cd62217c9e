#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {
namespace {

QClipboard* Board() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

const QMimeData* Data() {
  QClipboard* board = Board();
  return board ? board->mimeData() : nullptr;
}

}  // namespace

void SetClipboardText(const std::string& text) {
  if (QClipboard* board = Board()) board->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
  QClipboard* board = Board();
  return board ? board->text().toStdString() : std::string();
}

bool ClipboardHasText() {
  const QMimeData* data = Data();
  return data && data->hasText();
}

void SetClipboardImage(const QImage& image) {
  if (QClipboard* board = Board()) board->setImage(image);
}

QImage ClipboardImage() {
  QClipboard* board = Board();
  return board ? board->image() : QImage();
}

bool ClipboardHasImage() {
  const QMimeData* data = Data();
  return data && data->hasImage();
}

}  // namespace platform
