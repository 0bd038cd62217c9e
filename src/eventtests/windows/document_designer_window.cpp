/*
 * Shows a model's events and formula as entries of one list, with the data lines and a picture of
 * the chosen entry, beside a document picture that stacks the event, formula and price bands.
 * BuildDataSet fills data_, from which the memo, the saved or printed list and the item picture
 * are made. The same two drawing methods serve the screen, BMP files, the clipboard and the
 * printer; just the painter and the rectangle differ. Once data_ reaches the line limit, Crowded()
 * suppresses the graphs.
 */
#include "eventtests/windows/document_designer_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>

#include "foundation/file_replace.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/print_lines.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "models/model_drawing.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace eventtests {

namespace {

constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Black = 0;
// The program's formula colours (blue-green-red).
constexpr int32_t FormulaBackground = 0xDEFFFF;
constexpr int32_t FormulaColour = 0xC0C0C0;
constexpr int DefaultWidth = 1000, DefaultHeight = 700;

// QRect::right() and bottom() name the last pixel inside, so a box 300 wide starting at 0 is
// passed on with Right = 299.
foundation::ScreenRect ToScreen(const QRect& R) {
  return {R.left(), R.top(), R.right(), R.bottom()};
}

// Cuts the part of R between two fractions of its height, at full width. The last row is bottom -
// 1, so neighbouring bands meet without overlapping: a height of 200 split at 0.75 gives rows 0 to
// 149 and 150 to 199.
QRect Band(const QRect& R, double From, double To) {
  const int top = R.top() + static_cast<int>(R.height() * From);
  const int bottom = R.top() + static_cast<int>(R.height() * To);
  return QRect(QPoint(R.left(), top), QPoint(R.right(), bottom - 1));
}

}  // namespace

// Builds the controls, layouts and connections with English captions. The entries, the data set
// and several translated captions come with the first showing.
TSS_S16::TSS_S16(DocumentDesignerContext Context, QWidget* parent)
    : TCorvaFontForm(parent), ctx_(std::move(Context)) {
  setObjectName("SS_S16");
  setWindowTitle("VazidAdezod Document Designer");
  setModal(true);

  items_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  memo_ = foundation::MakeControl<QPlainTextEdit>(this, "Memo1");
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  count_ = foundation::MakeControl<QLabel>(this, "Panel7");
  // Event texts carry glyphs; the symbol font writes their letters and digits as plain text.
  items_->setFont(foundation::SymbolFont(10));
  memo_->setFont(foundation::SymbolFont(10));
  auto* itemBox = new foundation::DrawBox("PaintBox1", this);
  auto* documentBox = new foundation::DrawBox("PaintBox2", this);
  item_box_ = itemBox;
  document_box_ = documentBox;
  itemBox->setMinimumSize(300, 160);
  documentBox->setMinimumSize(300, 200);
  itemBox->OnPaint = [this](QPainter& P, int W, int H) {
    P.fillRect(0, 0, W, H, Qt::white);
    // On screen a crowded data set leaves this box blank. DrawItemPicture, called directly for
    // files and printing, still writes the caption in that case.
    if (!Crowded()) DrawItemPicture(P, QRect(0, 0, W, H));
  };
  documentBox->OnPaint = [this](QPainter& P, int W, int H) {
    P.fillRect(0, 0, W, H, Qt::white);
    DrawDocument(P, QRect(0, 0, W, H));
  };
  auto* label1 = foundation::MakeControl<QLabel>(this, "Label1", "Logical Items");
  auto* label2 = foundation::MakeControl<QLabel>(this, "Label2", "Logical Condition");
  show_items_ = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Logical Items");
  show_condition_ = foundation::MakeControl<QCheckBox>(this, "CheckBox2", "Logical Condition");
  show_data_ = foundation::MakeControl<QCheckBox>(this, "CheckBox3", "Data Set");
  for (QCheckBox* box : {show_items_, show_condition_, show_data_}) {
    // Checked before the signal is connected, so setting the initial state asks for no redraw.
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, document_box_, [this] { document_box_->update(); });
  }
  const char* sizeNames[4] = {"LongEditMask1", "LongEditMask2", "LongEditMask3", "LongEditMask4"};
  // Fields 0 and 1 hold the width and height of the item picture, 2 and 3 those of the document;
  // Picture() reads them by these positions. The lower limit of 1 keeps an image from having no
  // pixels.
  for (int i = 0; i < 4; ++i) {
    sizes_[i] = foundation::MakeControl<foundation::TLongEditMask>(this, sizeNames[i]);
    sizes_[i]->SetMinValue(1);
    sizes_[i]->SetMaxValue(10000);
    sizes_[i]->SetValue(i % 2 == 0 ? DefaultWidth : DefaultHeight);
  }
  auto* itemBmp = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Make BMP File");
  auto* itemClip = foundation::MakeControl<QPushButton>(this, "BitBtn7", "->Clipboard");
  auto* itemPrint = foundation::MakeControl<QPushButton>(this, "BitBtn4", "Print");
  auto* docBmp = foundation::MakeControl<QPushButton>(this, "BitBtn5", "Make BMP File");
  auto* docClip = foundation::MakeControl<QPushButton>(this, "BitBtn8", "->Clipboard");
  auto* docPrint = foundation::MakeControl<QPushButton>(this, "BitBtn6", "Print");
  auto* listFile = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Make File");
  auto* listPrint = foundation::MakeControl<QPushButton>(this, "BitBtn2", "Print");

  // First is the index of a width field, and the height is taken from the field after it.
  const auto sizeRow = [this](int First, QPushButton* Bmp, QPushButton* Clip, QPushButton* Print) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("W", this));
    row->addWidget(sizes_[First]);
    row->addWidget(new QLabel("H", this));
    row->addWidget(sizes_[First + 1]);
    row->addWidget(Bmp);
    row->addWidget(Clip);
    row->addWidget(Print);
    return row;
  };
  auto* left = new QVBoxLayout;
  left->addWidget(items_);
  left->addWidget(memo_, 1);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(count_, 1);
  listRow->addWidget(listFile);
  listRow->addWidget(listPrint);
  left->addLayout(listRow);
  auto* right = new QVBoxLayout;
  right->addWidget(label1);
  right->addWidget(item_box_, 2);
  right->addLayout(sizeRow(0, itemBmp, itemClip, itemPrint));
  right->addWidget(label2);
  auto* checks = new QHBoxLayout;
  checks->addWidget(show_items_);
  checks->addWidget(show_condition_);
  checks->addWidget(show_data_);
  right->addLayout(checks);
  right->addWidget(document_box_, 3);
  right->addLayout(sizeRow(2, docBmp, docClip, docPrint));
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);
  resize(980, 640);

  // activated comes from a choice by the user, not from setCurrentIndex, so showEvent has to build
  // the first data set itself.
  connect(items_, &QComboBox::activated, this, [this] {
    BuildDataSet();
    item_box_->update();
  });
  connect(itemBmp, &QPushButton::clicked, this, [this] { SaveBmp(false); });
  connect(docBmp, &QPushButton::clicked, this, [this] { SaveBmp(true); });
  connect(itemClip, &QPushButton::clicked, this, [this] { CopyPicture(false); });
  connect(docClip, &QPushButton::clicked, this, [this] { CopyPicture(true); });
  connect(itemPrint, &QPushButton::clicked, this, [this] { PrintPicture(false); });
  connect(docPrint, &QPushButton::clicked, this, [this] { PrintPicture(true); });
  connect(listFile, &QPushButton::clicked, this, [this] { SaveList(); });
  connect(listPrint, &QPushButton::clicked, this, [this] { PrintList(); });
  CompleteCreation();
}

void TSS_S16::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // The first showing leaves at least the formula in the list, so later showings return here and
  // keep the user's choice.
  if (items_->count() > 0) return;
  setWindowTitle(QString::fromUtf8("Дизайнер Документов"));
  // The name is looked up among labels and then among buttons, which include the check boxes; a
  // name found in neither is passed over.
  const auto set = [this](const char* Name, const char* Text) {
    if (auto* w = findChild<QLabel*>(Name)) w->setText(QString::fromUtf8(Text));
    if (auto* w = findChild<QAbstractButton*>(Name)) w->setText(QString::fromUtf8(Text));
  };
  set("Label1", "Условия");
  set("CheckBox1", "Условия");
  set("BitBtn1", "Создаем Файл");
  for (const char* name : {"BitBtn2", "BitBtn4", "BitBtn6"}) set(name, "Печать");
  for (const char* name : {"BitBtn3", "BitBtn5"}) set(name, "BMP Файл");
  set("CheckBox2", "Логич. Модель");
  set("Label2", "Логич. Модель");
  set("CheckBox3", "Временной Ряд");
  std::vector<std::string> lines;
  ctx_.Input.Events.ToStrings(lines, true, ctx_.Input.Texts);
  for (const std::string& l : lines) items_->addItem(QString::fromStdString(l));
  // The formula follows the event lines, so its index equals their number. BuildDataSet passes the
  // bare index to BuildDesignerDataSet, so this order must not change on one side alone.
  items_->addItem(QString::fromStdString(ctx_.Input.Formula));
  items_->setCurrentIndex(0);
  BuildDataSet();
}

void TSS_S16::BuildDataSet() {
  // With no current entry the index is -1, and the previous data set stays as it is.
  if (items_->currentIndex() < 0) return;
  data_ = BuildDesignerDataSet(ctx_.Input, items_->currentIndex());
  // A failure is reported, but the lines that came with it are still shown and counted.
  if (!data_.Outcome.ok()) foundation::ShowFailure(data_.Outcome);
  QStringList text;
  text.reserve(static_cast<qsizetype>(data_.Lines.size()));
  for (const std::string& l : data_.Lines) text << QString::fromStdString(l);
  memo_->setPlainText(text.join('\n'));
  count_->setText(QString::fromStdString(DesignerLineCountText(data_.Lines.size())));
}

// Reaching the limit exactly already counts as crowded. The lines are those of the current entry,
// yet DrawDocument asks here too, so the chosen entry also decides whether the document gets its
// graphs.
bool TSS_S16::Crowded() const {
  return data_.Lines.size() >= static_cast<size_t>(DesignerPictureLineLimit);
}

// Draws the series of one slot into a rectangle, with one background and one foreground colour
// each passed twice. The parameter Band hides the helper function of that name inside this method.
void TSS_S16::DrawSeriesBand(QPainter& Painter, const QRect& Band, int Slot, int32_t Background,
                             int32_t Colour) {
  models::TFindDynamic& model = ctx_.Input.Model;
  const models::SeriesDrawSettings style{ctx_.Draw.View.EventSeriesStyle, ctx_.Draw.Events};
  models::DrawEventSeries(model.Series(Slot), model.DynBarCount(), Painter, ToScreen(Band), false,
                          true, Background, Background, Colour, Colour, style);
}

void TSS_S16::WriteItemText(QPainter& Painter, const QRect& Band, int Height, const QString& Text,
                            int Indent) {
  QFont f = foundation::SymbolFont(10);
  // Sized in pixels, so the caption keeps its proportion to the band on paper as on screen. A low
  // band can give a height of 0, which Qt does not accept as a pixel size, hence the minimum of 1.
  f.setPixelSize(std::max(1, Height));
  Painter.setFont(f);
  Painter.setPen(Qt::black);
  // The caption is written over a graph already drawn, which must stay visible between the
  // letters.
  Painter.setBackgroundMode(Qt::TransparentMode);
  // Indent works as a switch: 0 leaves one pixel, another value the width of a "T". The same
  // amount is taken off the width, so the right edge stays in place.
  const int indent = Indent ? QFontMetrics(f).horizontalAdvance('T') : 1;
  Painter.drawText(QRect(Band.left() + indent, Band.top() + 1, Band.width() - indent, Band.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
}

// The series takes the upper 60 percent and the time axis the rest. The caption comes last, so
// that it lies on top of the graph.
void TSS_S16::DrawItemPicture(QPainter& Painter, const QRect& Rect) {
  models::TFindDynamic& model = ctx_.Input.Model;
  Painter.setPen(Qt::black);
  if (!Crowded())
    model.DrawTimeAxis(Painter, ToScreen(Band(Rect, 0.6, 1.0)), model.StartTime, model.EndTime,
                       nullptr, ctx_.Draw);
  // A negative slot has no series to draw and would be an invalid index below; the time axis
  // remains alone.
  if (data_.Slot < 0) return;
  const QRect top = Band(Rect, 0, 0.6);
  if (!Crowded()) {
    // The formula's series is drawn in black; the series of an event takes its colour from that
    // event.
    const int32_t colour = data_.Slot == DesignerFormulaSlot
                               ? Black
                               : models::EventColor(model.Series(data_.Slot).Event);
    DrawSeriesBand(Painter, top, data_.Slot, White, colour);
  }
  // The caption takes a sixth of the band: a box 160 high has a band of 96 and letters of 16
  // pixels.
  WriteItemText(Painter, top, top.height() / 6, items_->currentText(), 0);
}

void TSS_S16::DrawDocument(QPainter& Painter, const QRect& Rect) {
  models::TFindDynamic& model = ctx_.Input.Model;
  Painter.setPen(Qt::black);
  if (!Crowded())
    model.DrawTimeAxis(Painter, ToScreen(Band(Rect, 0.75, 1.0)), model.StartTime, model.EndTime,
                       nullptr, ctx_.Draw);
  const std::vector<int> used = DesignerSlots(ctx_.Input.Events);
  const int items = show_items_->isChecked() ? static_cast<int>(used.size()) : 0;
  const bool conditionBand = show_condition_->isChecked() || show_data_->isChecked();
  // The condition band counts as two rows. Three events with the band make 5 rows; a picture 700
  // high leaves 525 for them, so h is 105.
  const int rows = items + (conditionBand ? 2 : 0);
  // Leaves before the division by rows; with the three boxes unchecked the time axis is the whole
  // picture.
  if (rows == 0) return;
  const QRect band = Band(Rect, 0, 0.75);
  const int h = band.height() / rows;
  // Without grid bars the event and formula bands are left out, captions included; the price chart
  // further down does not depend on this.
  const bool computed = model.DynBarCount() > 0;
  for (int k = 0; k < items && computed; ++k) {
    const int slot = used[static_cast<size_t>(k)];
    // The rows are stacked from the bottom up, and bottom() + 1 is the edge below the last pixel.
    // With a band of 525 from 0 and h = 105, the first event starts at 420 and the third at 210.
    const QRect row(band.left(), band.bottom() + 1 - (k + 1) * h, band.width(), h);
    if (!Crowded())
      DrawSeriesBand(Painter, row, slot, White, models::EventColor(model.Series(slot).Event));
    events::EventRecord event{};
    ctx_.Input.Events.GetEvent(slot, event);
    // Slots count from 0 and the labels from 1, so slot 0 is written as "L1-".
    const std::string text = "L" + std::to_string(slot + 1) + "-" +
                             events::EventText(event, ctx_.Input.Texts, true, events::MaxOrbLabel);
    WriteItemText(Painter, row, h / 6, QString::fromStdString(text), 1);
  }
  if (!conditionBand) return;
  // Takes the two topmost rows, 0 to 209 in the example of 5 rows of 105. Pixels left over by the
  // integer division stay blank above it.
  const QRect condition(band.left(), band.bottom() + 1 - rows * h, band.width(), 2 * h);
  if (show_condition_->isChecked() && computed && !used.empty()) {
    if (!Crowded())
      DrawSeriesBand(Painter, condition, DesignerFormulaSlot, FormulaBackground, FormulaColour);
    WriteItemText(Painter, condition, h / 6, QString::fromStdString(ctx_.Input.Formula), 1);
  }
  // Drawn last into the same rectangle as the formula's band, so that the prices lie over it.
  if (show_data_->isChecked() && !Crowded() && model.Prices().Count() > 0) {
    // DrawModelChart gets a copy, so changes it may make to the settings do not reach ctx_.Draw,
    // which the other drawings use.
    models::ModelDrawSettings draw = ctx_.Draw;
    model.DrawModelChart(Painter, ToScreen(condition), false, false, 0, White, draw);
  }
}

QImage TSS_S16::Picture(bool Document) const {
  const int w = sizes_[Document ? 2 : 0]->GetValue(), h = sizes_[Document ? 3 : 1]->GetValue();
  QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the drawing methods do not clear their background, so
  // the image must be filled before painting.
  image.fill(Qt::white);
  QPainter p(&image);
  // The drawing methods are not declared const, although they assign none of the window's own
  // members.
  auto* self = const_cast<TSS_S16*>(this);
  if (Document) self->DrawDocument(p, QRect(0, 0, w, h));
  else self->DrawItemPicture(p, QRect(0, 0, w, h));
  return image;
}

void TSS_S16::SaveBmp(bool Document) {
  const std::optional<std::string> file =
      platform::SaveFileName("Save Picture", "", "BMP File|*.BMP");
  if (!file) return;
  const QImage image = Picture(Document);
  // The picture is encoded in memory first, so a failed encoding returns before the target file is
  // touched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) {
    foundation::ShowFailure(foundation::Outcome::Fail(1, "The picture cannot be made."));
    return;
  }
  foundation::ShowFailure(foundation::WriteFileReplacing(
      foundation::WithExtension(*file, ".BMP"),
      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

void TSS_S16::CopyPicture(bool Document) {
  platform::SetClipboardImage(Picture(Document));
  // Success is judged by asking the clipboard afterwards whether it holds an image.
  if (!platform::ClipboardHasImage())
    foundation::ShowFailure(
        foundation::Outcome::Fail(1, "The picture cannot be put on the clipboard."));
}

void TSS_S16::PrintPicture(bool Document) {
  // printer_ is a member shared with PrintList, so both dialogs are handed the same printer
  // object.
  if (!platform::ChoosePrinter(printer_)) return;
  QPainter painter;
  if (!platform::BeginPrinting(painter, printer_, "Document Printing ...")) return;
  const QRect page = platform::PrintableArea(printer_);
  // Leaves a margin of a twentieth on each side: a page 2000 wide starts at 100 and is 1800 wide.
  // The size fields have no part here; the picture takes the page's proportions.
  const QRect inner(page.left() + page.width() / 20, page.top() + page.height() / 20,
                    page.width() * 9 / 10, page.height() * 9 / 10);
  if (Document) DrawDocument(painter, inner);
  else DrawItemPicture(painter, inner);
  painter.end();
}

void TSS_S16::SaveList() {
  const std::optional<std::string> file =
      platform::SaveFileName("Save Information", "", "Info File|*.txt");
  if (!file) return;
  std::string text;
  // Saves the lines of the current entry as they stand in data_, with Windows line ends. Unlike
  // SaveBmp, the file name is used exactly as it was returned.
  for (const std::string& l : data_.Lines) text += l + "\r\n";
  foundation::ShowFailure(foundation::WriteFileReplacing(*file, text));
}

void TSS_S16::PrintList() {
  if (!platform::ChoosePrinter(printer_)) return;
  // The family name of the symbol font is passed on so that the glyphs in the lines print as they
  // appear in the memo.
  foundation::PrintLines(printer_, foundation::SymbolFont(10).family(), 10, data_.Lines);
}

void ShowDocumentDesigner(QWidget* Owner, DocumentDesignerContext Context) {
  TSS_S16 designer(std::move(Context), Owner);
  // Set before the window is shown. The list and the memo keep the symbol font, since a font set
  // on a child takes precedence over its parent's.
  if (Owner) designer.setFont(Owner->font());
  // exec() returns when the window is closed, so the local object outlives its use.
  designer.exec();
}

}  // namespace eventtests
