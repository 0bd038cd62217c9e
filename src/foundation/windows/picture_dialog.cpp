/*
 * Lets the user choose where a picture goes and how large it is, then renders it there.
 * AskPictureOptions shows the dialog and hands back a PictureChoice or nothing; DeliverPicture
 * takes such a choice and paints to the printer, the clipboard or a BMP file. The dialog reads
 * settings_ for the file name, folder and earlier sizes, and writes to it at two moments: when a
 * file is chosen and when the dialog is accepted. One drawing callback serves all three targets,
 * since it gets only a painter and the rectangle to fill.
 */
#include "foundation/windows/picture_dialog.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/codepage.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace foundation {

namespace {

// PictureFileName holds a full path once a file has been chosen, so the folder is cut off before
// the name becomes a caption or is joined to a folder again: "C:/Out/a.bmp" gives "a.bmp".
QString WithoutFolder(const std::string& Name) {
  return QFileInfo(QString::fromStdString(Name)).fileName();
}

}  // namespace

TDD_Picture::TDD_Picture(PictureOutputSettings& Settings, uint8_t Allowed, int32_t Width,
                         int32_t Height, QPrinter* Printer, QWidget* parent)
    : TCorvaFontForm(parent), settings_(Settings), printer_(Printer) {
  setObjectName("DD_Picture");
  setWindowTitle("BMP Format");
  file_radio_ = MakeControl<QRadioButton>(this, "RadioButton1", "File");
  clipboard_radio_ = MakeControl<QRadioButton>(this, "RadioButton2", "Clipboard");
  printer_radio_ = MakeControl<QRadioButton>(this, "RadioButton3", "Printer");
  options_button_ = MakeControl<QPushButton>(this, "BitBtn4", "Options");
  const std::array<QRadioButton*, 3> radios = {file_radio_, clipboard_radio_, printer_radio_};
  bool checked = false;
  // Bit k of Allowed enables radio k, and the first enabled one is checked. Allowed = 6 (binary
  // 110) disables File, checks Clipboard and leaves Printer selectable.
  for (size_t k = 0; k < radios.size(); ++k) {
    const bool allowed = (Allowed & (1u << k)) != 0;
    radios[k]->setEnabled(allowed);
    if (allowed && !checked) {
      radios[k]->setChecked(true);
      checked = true;
    }
  }
  width_edit_ = MakeControl<TLongEditMask>(this, "LongEditMask1");
  height_edit_ = MakeControl<TLongEditMask>(this, "LongEditMask2");
  for (TLongEditMask* edit : {width_edit_, height_edit_}) {
    edit->SetMinValue(10);
    edit->SetMaxValue(10000);
    edit->setMaxLength(5);
  }
  width_edit_->SetValue(Width);
  height_edit_->SetValue(Height);
  size_combo_ = MakeControl<QComboBox>(this, "ComboBox1");
  for (const auto& [w, h] : settings_.PictureSizeHistory)
    size_combo_->addItem(QStringLiteral("W=%1  H=%2").arg(w).arg(h));
  if (size_combo_->count() > 0) size_combo_->setCurrentIndex(0);
  file_button_ = MakeControl<QPushButton>(this, "BitBtn3", WithoutFolder(settings_.PictureFileName));

  // The activated signal comes only from the user's pick, so until then the edits keep the Width
  // and Height passed in. Item i was filled from history entry i; the two must stay in the same
  // order.
  connect(size_combo_, &QComboBox::activated, this, [this](int i) {
    if (i < 0 || static_cast<size_t>(i) >= settings_.PictureSizeHistory.size()) return;
    width_edit_->SetValue(settings_.PictureSizeHistory[static_cast<size_t>(i)].first);
    height_edit_->SetValue(settings_.PictureSizeHistory[static_cast<size_t>(i)].second);
  });
  connect(file_button_, &QPushButton::clicked, this, &TDD_Picture::ChooseFile);
  // Printer may be null; the button then does nothing.
  connect(options_button_, &QPushButton::clicked, this, [this] {
    if (printer_) platform::ChoosePrinter(*printer_);
  });
  for (QRadioButton* r : radios)
    connect(r, &QRadioButton::toggled, this, &TDD_Picture::UpdateOptionsButton);
  // The first radio was checked before the toggled signals were connected, so the button's state
  // has to be set once here.
  UpdateOptionsButton();

  auto* kinds = MakeControl<QGroupBox>(this, "GroupBox1", "Output");
  auto* kindRows = new QVBoxLayout(kinds);
  kindRows->addWidget(file_radio_);
  kindRows->addWidget(clipboard_radio_);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(printer_radio_);
  printerRow->addWidget(options_button_);
  kindRows->addLayout(printerRow);
  auto* fields = new QFormLayout;
  fields->addRow(QString::fromUtf8("Ширина"), width_edit_);
  fields->addRow(QString::fromUtf8("Высота"), height_edit_);
  fields->addRow(size_combo_);
  fields->addRow(file_button_);
  const OkCancelRow buttons = MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(kinds);
  top->addLayout(fields);
  layout->addLayout(top);
  layout->addLayout(buttons.row);
  CompleteCreation();
}

void TDD_Picture::UpdateOptionsButton() {
  options_button_->setEnabled(printer_radio_->isChecked() && printer_radio_->isEnabled());
}

void TDD_Picture::ChooseFile() {
  const std::string start = settings_.PictureFolder.empty()
                                ? ProgramFolder() + WithoutFolder(settings_.PictureFileName).toStdString()
                                : settings_.PictureFolder + "/" +
                                      WithoutFolder(settings_.PictureFileName).toStdString();
  const std::optional<std::string> chosen =
      platform::SaveFileName("Save Picture", start, "BMP File (*.BMP *.bmp)");
  // Cancelling keeps the old folder and name; a chosen file is stored at once, without waiting for
  // OK.
  if (!chosen) return;
  settings_.PictureFolder = QFileInfo(QString::fromStdString(*chosen)).absolutePath().toStdString();
  settings_.PictureFileName = *chosen;
  file_button_->setText(WithoutFolder(*chosen));
}

void TDD_Picture::accept() {
  const std::pair<int32_t, int32_t> size{width_edit_->GetValue(), height_edit_->GetValue()};
  auto& history = settings_.PictureSizeHistory;
  // A size already listed keeps its place; a new one goes to the front and the last entry drops
  // off when the list is too long. With 800x600, 640x480 stored, 640x480 changes nothing, while
  // 1024x768 becomes the first entry.
  if (std::find(history.begin(), history.end(), size) == history.end()) {
    history.insert(history.begin(), size);
    if (history.size() > PictureSizeHistoryMax) history.resize(PictureSizeHistoryMax);
  }
  TCorvaFontForm::accept();
}

PictureChoice TDD_Picture::Value() const {
  PictureChoice choice;
  // A radio counts only when it is both checked and enabled; whatever is left falls through to the
  // printer.
  if (file_radio_->isChecked() && file_radio_->isEnabled())
    choice.Kind = PictureToFile;
  else if (clipboard_radio_->isChecked() && clipboard_radio_->isEnabled())
    choice.Kind = PictureToClipboard;
  else
    choice.Kind = PictureToPrinter;
  choice.Width = width_edit_->GetValue();
  choice.Height = height_edit_->GetValue();
  choice.FileName = WithExtension(settings_.PictureFileName, ".BMP");
  return choice;
}

std::optional<PictureChoice> AskPictureOptions(QWidget* Parent, PictureOutputSettings& Settings,
                                               uint8_t Allowed, int32_t Width, int32_t Height,
                                               QPrinter* Printer) {
  // Without one of the three known bits no radio would be checked and Value would report the
  // printer, so the dialog is not shown at all.
  if ((Allowed & 7u) == 0) return std::nullopt;
  TDD_Picture dialog(Settings, Allowed, Width, Height, Printer, Parent);
  return ShowModal(dialog);
}

void DeliverPicture(const PictureChoice& Choice, QPrinter& Printer, const PagePart& Part,
                    const std::function<void(QPainter&, const ScreenRect&)>& Draw) {
  if (Choice.Kind == PictureToPrinter) {
    QPainter painter;
    if (!platform::BeginPrinting(painter, Printer, "Document Printing ...")) return;
    const QRect page = Printer.pageLayout().paintRectPixels(Printer.resolution());
    // Part holds fractions of the printable area: Right = 0.5 on a page 4801 pixels wide gives
    // 2400, the cast dropping the rest. Choice.Width and Choice.Height play no role here.
    Draw(painter, {static_cast<int32_t>(page.width() * Part.Left), static_cast<int32_t>(page.height() * Part.Top),
                   static_cast<int32_t>(page.width() * Part.Right), static_cast<int32_t>(page.height() * Part.Bottom)});
    painter.end();
    return;
  }
  // A QImage with a zero or negative side is null and cannot be painted on, hence at least one
  // pixel each way.
  QImage picture(std::max(1, Choice.Width), std::max(1, Choice.Height), QImage::Format_RGB32);
  // A new QImage has undefined contents, so whatever Draw leaves untouched would otherwise be
  // garbage.
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the image is copied or saved.
    QPainter painter(&picture);
    Draw(painter, {0, 0, picture.width(), picture.height()});
  }
  if (Choice.Kind == PictureToClipboard) {
    platform::SetClipboardImage(picture);
    return;
  }
  // The BMP is encoded in memory first, so the file is written in one call from complete bytes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  ShowFailure(WriteFileReplacing(Choice.FileName, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

}  // namespace foundation
