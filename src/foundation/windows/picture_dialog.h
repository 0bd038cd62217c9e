#pragma once
// The "BMP Format" dialog through which a window asks where a chart picture goes (a file, the
// clipboard or the printer) and how large it is, over the program's picture output settings
// (foundation/picture_output.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/picture_output.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace foundation {

class TLongEditMask;

// Where a picture goes.
enum PictureKind : uint8_t { PictureToFile = 0, PictureToClipboard = 1, PictureToPrinter = 2 };
// A set of PictureKind: bit k for kind k.
inline constexpr uint8_t PictureKindBit(PictureKind Kind) { return uint8_t(1u << Kind); }

// What the dialog answers on OK.
struct PictureChoice {
  PictureKind Kind = PictureToFile;
  int32_t Width = 0;
  int32_t Height = 0;
  // The proposed name with the extension ".BMP".
  std::string FileName;
};

class TDD_Picture : public TCorvaFontForm {
  Q_OBJECT
 public:
  // Allowed: the PictureKindBit of each kind offered; Printer, when given, is set up by the
  // "Options" button.
  TDD_Picture(PictureOutputSettings& Settings, uint8_t Allowed, int32_t Width, int32_t Height,
              QPrinter* Printer, QWidget* parent = nullptr);

  PictureChoice Value() const;

 protected:
  void accept() override;

 private:
  void ChooseFile();
  void UpdateOptionsButton();

  PictureOutputSettings& settings_;
  QRadioButton* file_radio_;
  QRadioButton* clipboard_radio_;
  QRadioButton* printer_radio_;
  QPushButton* options_button_;
  TLongEditMask* width_edit_;
  TLongEditMask* height_edit_;
  QComboBox* size_combo_;
  QPushButton* file_button_;
  QPrinter* printer_;
};

// Nothing when no kind is allowed or the dialog is cancelled.
std::optional<PictureChoice> AskPictureOptions(QWidget* Parent, PictureOutputSettings& Settings,
                                               uint8_t Allowed, int32_t Width, int32_t Height,
                                               QPrinter* Printer = nullptr);

// The printed page's part a picture takes, as fractions of the page's width and height.
struct PagePart {
  double Left = 0.1, Top = 0.1, Right = 0.9, Bottom = 0.9;
};

// The picture Draw makes, sent where Choice says: to Printer over Part of its page, to the
// clipboard, or into a BMP file (a failure to write it is shown). The image starts white.
void DeliverPicture(const PictureChoice& Choice, QPrinter& Printer, const PagePart& Part,
                    const std::function<void(QPainter&, const ScreenRect&)>& Draw);

}  // namespace foundation
