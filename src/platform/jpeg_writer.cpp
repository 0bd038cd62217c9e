#include "platform/jpeg_writer.h"

#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/path_resolver.h"

namespace platform {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler ends the process; ours returns to the encoder with the message.
void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Plain C data only between setjmp and longjmp: nothing here has a destructor to skip.
bool Encode(const uchar* pixels, int width, int height, qsizetype stride, int quality,
            unsigned char** out, unsigned long* out_size, char* message) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.message[0] = '\0';
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, out_size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uchar*>(pixels + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool SaveJpeg(const QImage& image, const std::string& file_name, int quality, std::string* error) {
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return Fail(error, "empty picture");
  quality = std::clamp(quality, 1, 100);

  QImage rgb;
  if (image.hasAlphaChannel()) {
    rgb = QImage(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
  } else {
    rgb = image.convertToFormat(QImage::Format_RGB888);
  }

  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool encoded = Encode(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(),
                              quality, &buffer, &size, message);
  const QByteArray bytes = encoded ? QByteArray(reinterpret_cast<const char*>(buffer),
                                                static_cast<qsizetype>(size))
                                   : QByteArray();
  std::free(buffer);
  if (!encoded) return Fail(error, std::string("JPEG compression failed: ") + message);

  QSaveFile file(QString::fromStdString(ResolvePath(file_name)));
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString().toStdString());
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return Fail(error, file.errorString().toStdString());
  }
  if (!file.commit()) return Fail(error, file.errorString().toStdString());
  return true;
}

}  // namespace platform
