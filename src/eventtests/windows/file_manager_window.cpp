/*
 * Lets the user browse files by kind, preview them, print the preview and delete a selection. The
 * chosen kind sets a mask and a folder; ShowFolder stores the folder, lists its subfolders and
 * calls ReadFileList, which fills the file list through the mask. Preview then builds the text or
 * picture from the current file. Folder, mask and picture are shared state, so the mask must be
 * set before a folder is shown. The constructor only builds and connects the controls; the first
 * show event fills them.
 */
#include "eventtests/windows/file_manager_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "eventtests/file_manager.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace eventtests {

namespace {

namespace fs = std::filesystem;

// Serves both as the text of the entry and as the mark by which the activation handler recognises
// it.
constexpr const char* ParentFolderItem = "[..]";

// The preview picture stretched over its box.
class PicturePanel : public QWidget {
 public:
  PicturePanel(const QPixmap& Picture, QWidget* parent) : QWidget(parent), picture_(Picture) {
    setObjectName("Panel4");
    setMinimumSize(160, 120);
  }

 protected:
  // The picture fills the whole box without keeping its proportions: one of 800x400 in a box of
  // 160x120 is squeezed to 160x120. The white ground shows through transparent parts.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!picture_.isNull()) p.drawPixmap(rect(), picture_);
  }

 private:
  // A reference to the window's pixmap, not a copy: a newly loaded picture appears at the next
  // repaint without being handed over.
  const QPixmap& picture_;
};

}  // namespace

TSS_S36::TSS_S36(const events::EventTextSettings& Texts, QWidget* parent)
    : TAjustXYForm(parent), texts_(Texts) {
  setObjectName("SS_S36");
  setWindowTitle("File Manager");
  // Closing deletes the window, so it has to be created with new and no pointer to it may be used
  // after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  kinds_ = foundation::MakeControl<QComboBox>(this, "ComboBox2");
  // Items are added in the order of FileKinds, so the index in the box is the index ChooseKind
  // uses in that table.
  for (const FileKind& kind : FileKinds) kinds_->addItem(kind.Item);
  folder_label_ = foundation::MakeControl<QLabel>(this, "Label1");
  folder_label_->setWordWrap(true);
  folders_ = foundation::MakeControl<QListWidget>(this, "DirectoryListBox1");
  files_ = foundation::MakeControl<QListWidget>(this, "FileListBox1");
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  shown_as_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  // The order matters: Preview takes index 0 as the choice of symbols.
  shown_as_->addItems({"Symbols", "Text"});
  delete_ = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Delete");
  delete_->setAutoDefault(false);  // Enter never deletes
  print_ = foundation::MakeControl<QPushButton>(this, "BitBtn2", "Print");
  update_ = foundation::MakeControl<QPushButton>(this, "BitBtn3", "Update");
  preview_label_ = foundation::MakeControl<QLabel>(this, "Label2", "Preview");
  preview_ = foundation::MakeControl<QTextEdit>(this, "RichEdit1");
  preview_->setReadOnly(true);
  picture_panel_ = new PicturePanel(picture_, this);
  picture_panel_->hide();

  auto* left = new QVBoxLayout;
  left->addWidget(kinds_);
  left->addWidget(folder_label_);
  left->addWidget(folders_, 1);
  left->addWidget(files_, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(delete_);
  buttons->addWidget(print_);
  buttons->addWidget(update_);
  left->addLayout(buttons);
  auto* right = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  head->addWidget(preview_label_);
  head->addStretch(1);
  head->addWidget(shown_as_);
  right->addLayout(head);
  right->addWidget(preview_, 3);
  right->addWidget(picture_panel_, 2);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);
  resize(760, 520);

  // activated comes only from a user's choice, so the setCurrentIndex calls in showEvent do not
  // run ChooseKind or Preview.
  connect(kinds_, &QComboBox::activated, this, [this](int Index) { ChooseKind(Index); });
  connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* Item) {
    // From "/data/prices" the entry "[..]" leads to "/data", and a subfolder "old" leads to
    // "/data/prices/old".
    const std::string name = Item->text().toStdString();
    const fs::path next = name == ParentFolderItem ? fs::path(folder_).parent_path()
                                                   : fs::path(folder_) / name;
    ShowFolder(next.string());
  });
  connect(files_, &QListWidget::itemClicked, this, [this] { Preview(); });
  // This signal covers moves by keyboard, while itemClicked covers a click on the row that is
  // already current, for which no row change is sent.
  connect(files_, &QListWidget::currentRowChanged, this, [this] { Preview(); });
  connect(shown_as_, &QComboBox::activated, this, [this] { Preview(); });
  connect(update_, &QPushButton::clicked, this, [this] { ReadFileList(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintClick(); });
  CompleteCreation();
}

void TSS_S36::showEvent(QShowEvent* e) {
  TAjustXYForm::showEvent(e);
  // An empty folder marks the first showing. Later show events stop here and keep the folder and
  // kind the user has reached.
  if (!folder_.empty()) return;
  delete_->setText(QString::fromUtf8("Удалить"));
  print_->setText(QString::fromUtf8("Печать"));
  update_->setText(QString::fromUtf8("Обновл."));
  preview_label_->setText(QString::fromUtf8("Просмотр файла"));
  kinds_->setCurrentIndex(0);
  shown_as_->setCurrentIndex(0);
  shown_as_->hide();
  // Must come before ShowFolder, which ends by listing files through this mask.
  mask_ = FileKinds[0].Mask;
  ShowFolder(FileKindFolder(0));
  // The folder list starts disabled; choosing a kind sets it as the kind says.
  folders_->setEnabled(false);
}

void TSS_S36::ChooseKind(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FileKinds.size())) return;
  mask_ = FileKinds[static_cast<size_t>(Index)].Mask;
  folders_->setEnabled(FileKinds[static_cast<size_t>(Index)].FolderListEnabled);
  ShowFolder(FileKindFolder(Index));
}

void TSS_S36::ShowFolder(const std::string& Folder) {
  // Normalising works on the text alone: "/data/a/../b/" becomes "/data/b/". The trailing slash is
  // then removed, because parent_path of "/data/b/" is "/data/b" and "[..]" would not move up. The
  // size test keeps the root "/" whole.
  folder_ = fs::path(Folder).lexically_normal().string();
  if (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  folder_label_->setText(QString::fromStdString(folder_));
  folders_->clear();
  // The root is its own parent and a bare relative name has none; in both cases no way up is
  // offered.
  if (fs::path(folder_).has_parent_path() && fs::path(folder_).parent_path() != fs::path(folder_))
    folders_->addItem(ParentFolderItem);
  std::vector<std::string> subfolders;
  std::error_code ec;
  // The error code replaces exceptions: a folder that cannot be opened gives an empty list, and a
  // failing step ends the loop with the names found so far.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) subfolders.push_back(it->path().filename().string());
  // Directory iteration has no defined order, so the names are sorted, by byte value.
  std::sort(subfolders.begin(), subfolders.end());
  for (const std::string& s : subfolders) folders_->addItem(QString::fromStdString(s));
  ReadFileList();
}

void TSS_S36::ReadFileList() {
  // Clearing the list would otherwise send currentRowChanged and run Preview in the middle of the
  // refill.
  const QSignalBlocker block(files_);
  files_->clear();
  for (const std::string& name : FilesMatching(folder_, mask_))
    files_->addItem(QString::fromStdString(name));
}

void TSS_S36::Preview() {
  preview_->clear();
  QListWidgetItem* item = files_->currentItem();
  if (!item) return;
  const std::string file = (fs::path(folder_) / item->text().toStdString()).string();
  FilePreview p = PreviewFile(file, shown_as_->currentIndex() == 0, texts_);
  shown_as_->setVisible(p.SymbolsChoice);
  const QFont plain = font();
  // pointSize() is -1 for a font sized in pixels; 10 points are used then.
  const QFont symbols = foundation::SymbolFont(plain.pointSize() > 0 ? plain.pointSize() : 10);
  const bool allPlain = std::all_of(p.Lines.begin(), p.Lines.end(), [](const PreviewLine& L) {
    return L.Font == PreviewFont::Plain;
  });
  if (allPlain) {  // a price history of many lines in one go
    QStringList text;
    text.reserve(static_cast<qsizetype>(p.Lines.size()));
    for (const PreviewLine& l : p.Lines) text << QString::fromStdString(l.Text);
    // Font and colour are set first because setPlainText writes with the current format; otherwise
    // red symbols of the previous file could carry over.
    preview_->setCurrentFont(plain);
    preview_->setTextColor(Qt::black);
    preview_->setPlainText(text.join('\n'));
    // Leaves nothing for the loop below, which would insert the same lines again.
    p.Lines.clear();
  }
  QTextCursor cursor(preview_->document());
  for (size_t i = 0; i < p.Lines.size(); ++i) {
    QTextCharFormat format;
    const bool glyphs = p.Lines[i].Font == PreviewFont::Symbols;
    format.setFont(glyphs ? symbols : plain);
    format.setForeground(glyphs ? QColor(Qt::red) : QColor(Qt::black));
    // A new document already has one block, so three lines need two breaks and no blank line
    // arises.
    if (i > 0) cursor.insertBlock();
    cursor.insertText(QString::fromStdString(p.Lines[i].Text), format);
  }
  preview_->moveCursor(QTextCursor::Start);
  // update() is needed because show() does nothing for a panel already visible. With no picture,
  // or one that fails to load, the pixmap is emptied and the panel hidden.
  if (!p.Picture.empty() && picture_.load(QString::fromStdString(p.Picture))) {
    picture_panel_->show();
    picture_panel_->update();
  } else {
    picture_ = QPixmap();
    picture_panel_->hide();
  }
}

void TSS_S36::DeleteClick() {
  std::vector<std::string> chosen;
  // Deletion goes by the selection, which may hold several files, not by the current row that
  // Preview uses.
  for (const QListWidgetItem* item : files_->selectedItems())
    chosen.push_back((fs::path(folder_) / item->text().toStdString()).string());
  if (!chosen.empty() &&
      platform::MessageBox("Do you want delete " + std::to_string(chosen.size()) + " files", "",
                           platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes) {
    const DeleteResult r = DeleteChosenFiles(chosen);
    preview_->clear();
    picture_panel_->hide();
    if (!r.Outcome.ok())
      platform::MessageBox(r.Outcome.message(), "", platform::PromptButtons::Ok,
                           platform::PromptIcon::Error);
  }
  // Runs after a refusal or a partial failure too, so the list shows what is really on disk.
  ReadFileList();
}

void TSS_S36::PrintClick() {
  if (preview_->document()->isEmpty()) return;
  if (!platform::ChoosePrinter(printer_)) return;
  printer_.setDocName("Document is printing ...");
  if (!platform::HasPrinterOutput(printer_)) {
    platform::MessageBox(platform::NoPrinterMessage);
    return;
  }
  // Prints the text document only; the picture is drawn by a separate panel and is not part of it.
  // The printer is a member, so it is kept between prints of this window.
  preview_->document()->print(&printer_);
}

void ShowFileManager(QWidget* Owner, const events::EventTextSettings& Texts) {
  // No pointer needs keeping: the window deletes itself on closing, or goes with its Owner.
  auto* window = new TSS_S36(Texts, Owner);
  if (Owner) window->setFont(Owner->font());
  window->show();
}

}  // namespace eventtests
