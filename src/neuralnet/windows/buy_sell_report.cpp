/*
 * Two windows around the strategy report: one picks a projection line and the interval to cover,
 * the other shows three texts on tabs and can save or print the tab in front. In the chooser, the
 * list rows and the availability flags run in parallel, and the flag of the current row decides
 * whether OK can be pressed. In the report, Show must supply the texts first. Saving then works
 * from the stored copies, while printing works from the contents of the rich-text box.
 */
#include "neuralnet/windows/buy_sell_report.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/file_replace.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/buy_sell_signals.h"
#include "neuralnet/windows/buy_sell_text.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace neuralnet {

using foundation::MakeControl;

// ---------------------------------------------------------------------------------------------
// The chooser

TWUQV_BSS_Report_Index::TWUQV_BSS_Report_Index(QWidget* parent) : foundation::TCorvaFontForm(parent) {
  setObjectName("WUQV_BSS_Report_Index");
  setWindowTitle("Choose Index");
  auto* layout = new QVBoxLayout(this);
  list_box1_ = MakeControl<QListWidget>(this, "ListBox1");
  layout->addWidget(list_box1_, 1);
  layout->addWidget(MakeControl<QLabel>(this, "Label1", "Report covers"));
  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  combo_box1_->addItems({"ALL available points", "TESTING interval only", "VERIFYING interval only"});
  layout->addWidget(combo_box1_);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_ = buttons.ok;
  layout->addLayout(buttons.row);
  timer1_ = new QTimer(this);
  // Row changes refresh OK at once; the 300 ms tick also brings it up to date when the list or the
  // flags change without a new current row.
  timer1_->setInterval(300);
  connect(timer1_, &QTimer::timeout, this, [this] { RefreshOk(); });
  connect(list_box1_, &QListWidget::currentRowChanged, this, [this] { RefreshOk(); });
  timer1_->start();
  resize(420, 300);
  CompleteCreation();
}

// Row i of the list must match available_[i], so rows are added only here and in the same order as
// their flags.
void TWUQV_BSS_Report_Index::AddLine(const std::string& Text, bool Available) {
  list_box1_->addItem(QString::fromStdString(Text));
  available_.push_back(Available);
}

// Each showing starts again at the first interval item and the first available row: flags {false,
// false, true} select row 2. When no row is available, row 0 is selected and RefreshOk disables
// OK.
void TWUQV_BSS_Report_Index::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  combo_box1_->setCurrentIndex(0);
  int first = 0;
  for (size_t i = 0; i < available_.size(); ++i)
    if (available_[i]) {
      first = static_cast<int>(i);
      break;
    }
  if (list_box1_->count() > 0) list_box1_->setCurrentRow(first);
  RefreshOk();
}

void TWUQV_BSS_Report_Index::RefreshOk() {
  const int row = list_box1_->currentRow();
  // With no current row, or a row whose flag is not stored yet, OK keeps its previous state.
  if (row < 0 || row >= static_cast<int>(available_.size())) return;
  ok_->setEnabled(available_[static_cast<size_t>(row)]);
}

int32_t TWUQV_BSS_Report_Index::Chosen() const { return list_box1_->currentRow(); }
int32_t TWUQV_BSS_Report_Index::IntervalItem() const { return combo_box1_->currentIndex(); }
std::string TWUQV_BSS_Report_Index::IntervalText() const {
  return combo_box1_->currentText().left(255).toStdString();
}

// ---------------------------------------------------------------------------------------------
// The report

TWUQV_BSS_Report::TWUQV_BSS_Report(QWidget* parent) : foundation::TCorvaFontForm(parent) {
  setObjectName("WUQV_BSS_Report");
  setWindowTitle("Quarvel Strategy Report");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // Closing destroys the window, so it has to be created with new, and pointers to it must not be
  // used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* save = MakeControl<QToolButton>(this, "SpeedButton1", "Save");
  save->setToolTip("Save Report");
  auto* print = MakeControl<QToolButton>(this, "SpeedButton2", "Print");
  print->setToolTip("Print Report");
  panel2_ = MakeControl<QLabel>(this, "Panel2", "");
  bar->addWidget(save);
  bar->addWidget(print);
  bar->addWidget(panel2_, 1);
  layout->addLayout(bar);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  const char* names[] = {"RichEdit1", "RichEdit2", "RichEdit3"};
  const char* captions[] = {"Profit Profile", "Buy/Sell Signals in Past", "Recommended Buy/Sell Signals"};
  for (int i = 0; i < 3; ++i) {
    rich_edit_[i] = MakeControl<QTextEdit>(pages_, names[i]);
    rich_edit_[i]->setReadOnly(true);
    pages_->addTab(rich_edit_[i], captions[i]);
  }
  layout->addWidget(pages_, 1);
  connect(save, &QToolButton::clicked, this, [this] { SaveReport(); });
  connect(print, &QToolButton::clicked, this, [this] { PrintReport(); });
  resize(520, 480);
  CompleteCreation();
}

// The tab index is also the index into texts_ and rich_edit_, so the order Profile, Past, Future
// must match the order in which the constructor adds the tabs. The texts are copied because
// SaveReport needs them after this call returns.
void TWUQV_BSS_Report::Show(const ProfileText& Profile, const ProfileText& Past, const ProfileText& Future,
                            const std::string& Interval, bool WithRecommended) {
  texts_[0] = Profile;
  texts_[1] = Past;
  texts_[2] = Future;
  for (int i = 0; i < 3; ++i) ShowProfileText(*rich_edit_[i], texts_[i]);
  panel2_->setText(QString::fromStdString(Interval));
  pages_->setCurrentIndex(0);
  // Page 0 is already current here, so hiding the third tab never hides the page in front.
  pages_->setTabVisible(2, WithRecommended);
  show();
}

bool TWUQV_BSS_Report::SaveReport() {
  const std::optional<std::string> chosen = platform::SaveFileName("Save Report", "", "Document|*.rtf");
  if (!chosen || chosen->empty()) return false;
  QString name = QString::fromStdString(*chosen);
  const QFileInfo info(name);
  // The name is made to end in rtf: "report" becomes "report.rtf", and "a.txt" keeps its first two
  // characters, "a.", and gains "rtf". An ending such as ".RTF" is left alone.
  if (info.suffix().compare("rtf", Qt::CaseInsensitive) != 0)
    name = info.suffix().isEmpty() ? name + ".rtf" : name.left(name.size() - info.suffix().size()) + "rtf";
  const foundation::Outcome written =
      foundation::WriteFileReplacing(name.toStdString(), ProfileToRtf(texts_[pages_->currentIndex()]));
  if (!written.ok()) {
    platform::MessageBox(written.message(), "", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  return true;
}

void TWUQV_BSS_Report::PrintReport() {
  if (!platform::ChoosePrinter(printer_)) return;
  QPainter painter;
  if (!platform::BeginPrinting(painter, printer_, "Quarvel Strategy Report")) return;
  // A separate document is laid out for paper, so the page size set below does not disturb the box
  // on screen.
  QTextDocument document;
  document.setDefaultFont(rich_edit_[pages_->currentIndex()]->font());
  document.setHtml(rich_edit_[pages_->currentIndex()]->toHtml());
  const QRect area = platform::PrintableArea(printer_);
  // The page size must be set before pageCount, which depends on it.
  document.setPageSize(area.size());
  const int pages = document.pageCount();
  for (int page = 0; page < pages; ++page) {
    // Beginning to paint already opens the first sheet, so a new one is requested only from the
    // second page on.
    if (page > 0) printer_.newPage();
    painter.save();
    // The document is one tall strip. With a height of 1000, page 2 is shifted up by 2000, so its
    // slice 2000 to 3000 lands at 0 to 1000. Save and restore keep the shifts from adding up.
    painter.translate(0, -page * area.height());
    document.drawContents(&painter, QRectF(0, page * area.height(), area.width(), area.height()));
    painter.restore();
  }
  painter.end();
}

}  // namespace neuralnet
