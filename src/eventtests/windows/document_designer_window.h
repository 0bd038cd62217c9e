#pragma once
// "VazidAdezod Document Designer" (TSS_S16): the logical model's events and formula as a data
// set (when each holds or happens over the whole grid), a picture of one item and a document of
// all items with the condition and the price, each to a BMP file, the clipboard or the printer;
// the data set to a text file or the printer. Modal, made for each use.

#include <QImage>
#include <QPrinter>
#include <string>
#include <vector>

#include "eventtests/document_designer.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace foundation {
class TLongEditMask;
}

namespace eventtests {

struct DocumentDesignerContext {
  DesignerInput Input;
  models::ModelDrawSettings Draw;
};

class TSS_S16 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S16(DocumentDesignerContext Context, QWidget* parent = nullptr);

  const std::vector<std::string>& Lines() const { return data_.Lines; }
  // The item picture and the document drawn into Rect (the painting, files, clipboard and
  // printer all draw through these).
  void DrawItemPicture(QPainter& Painter, const QRect& Rect);
  void DrawDocument(QPainter& Painter, const QRect& Rect);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildDataSet();
  // The picture drawn by Draw in the size of the edits Width x Height.
  QImage Picture(bool Document) const;
  void SaveBmp(bool Document);
  void CopyPicture(bool Document);
  void PrintPicture(bool Document);
  void SaveList();
  void PrintList();
  void DrawSeriesBand(QPainter& Painter, const QRect& Band, int Slot, int32_t Background,
                      int32_t Colour);
  void WriteItemText(QPainter& Painter, const QRect& Band, int Height, const QString& Text,
                     int Indent);
  bool Crowded() const;

  DocumentDesignerContext ctx_;
  DesignerDataSet data_;
  QPrinter printer_;

  QComboBox* items_ = nullptr;         // ComboBox1
  QPlainTextEdit* memo_ = nullptr;     // Memo1
  QLabel* count_ = nullptr;            // Panel7
  QWidget* item_box_ = nullptr;        // PaintBox1
  QWidget* document_box_ = nullptr;    // PaintBox2
  QCheckBox* show_items_ = nullptr;    // CheckBox1
  QCheckBox* show_condition_ = nullptr;  // CheckBox2
  QCheckBox* show_data_ = nullptr;     // CheckBox3
  foundation::TLongEditMask* sizes_[4] = {};  // item W, H; document W, H
};

// Opens the designer modally over Owner with Owner's font.
void ShowDocumentDesigner(QWidget* Owner, DocumentDesignerContext Context);

}  // namespace eventtests
