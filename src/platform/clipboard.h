#pragma once
// Text and pictures to and from the system clipboard.

#include <QImage>
#include <string>

namespace platform {

// Text is UTF-8 in and out.
void SetClipboardText(const std::string& text);
std::string ClipboardText();
bool ClipboardHasText();

void SetClipboardImage(const QImage& image);
// A null image when the clipboard holds no picture.
QImage ClipboardImage();
bool ClipboardHasImage();

}  // namespace platform
