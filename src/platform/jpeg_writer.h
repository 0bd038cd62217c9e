#pragma once
// Saving pictures as JPEG files through libjpeg, with the quality setting the windows offer.

#include <QImage>
#include <string>

namespace platform {

// Writes image as a baseline JPEG file of the given quality (1..100; values outside are
// clamped). Transparent parts are laid on white. The file is written to a temporary file in the
// same folder and renamed over the old one, so a failure leaves any old file as it was.
// Returns false on failure; `error` (when given) then says why.
bool SaveJpeg(const QImage& image, const std::string& file_name, int quality,
              std::string* error = nullptr);

}  // namespace platform
