// The folders, files and history of the open dialog: the folder list from the root down, the
// price text files of the folder, the search, the tab icons of the pages, and the folder and
// file history lists with their entries.

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "foundation/text_toolbox.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "prices/open_history.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/price_open_dialog_parts.h"

namespace prices {
namespace {

using foundation::MakeControl;

// The file masks of the text page; a name matches in either case.
constexpr const char* kTextFileMasks[] = {"*.ASC", "*.TXT", "*.PRN", "*.LST", "*.CSV", "*.CSF"};

// Keeps folders in one form, with a closing slash, so that two of them can be compared as strings
// and a file name can be appended directly. Both "/data" and "/data/" give "/data/", and an empty
// string gives "/".
std::string WithSlash(std::string Folder) {
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  return Folder;
}

// The entries of a history list: the first word only, its end kept in sight when too wide.
class HistoryItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws in two passes: the style paints the row without its text, so background and selection
  // look native, and the text is then drawn by hand with its own size and alignment.
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem base = option;
    base.text.clear();
    QStyleOptionViewItem plain = option;
    // This call puts the entry's text into the option, so the text is cleared after it; in the
    // other order the style would draw the caption under the hand-drawn one.
    initStyleOption(&plain, index);
    plain.text.clear();
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, p, option.widget);
    // The view uses the same painter for the other rows, so the font and pen set below must not
    // outlive this row.
    p->save();
    QFont font = option.font;
    font.setPixelSize(15);
    p->setFont(font);
    const QString text = index.data().toString();
    const QRect r = option.rect.adjusted(1, 1, -3, 0);
    // In a row 100 pixels wide, a text of 98 exceeds 97 and is aligned right, so its start is cut
    // off and its end stays visible; a text of 97 still starts at the left.
    const bool wide = QFontMetrics(font).horizontalAdvance(text) > option.rect.width() - 3;
    p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                    : option.palette.text().color());
    p->drawText(r, Qt::AlignVCenter | (wide ? Qt::AlignRight : Qt::AlignLeft), text);
    p->restore();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Folders and files

void TFF_Open::SetFolder(const std::string& Folder) {
  // A path that is not an existing folder leaves folder_ and the lists as they were. Nothing is
  // returned, so a caller that needs the outcome compares folder_ afterwards, as OpenHistoryEntry
  // does.
  const QFileInfo info(Q(platform::ResolvePath(Folder)));
  if (!info.isDir()) return;
  // folder_ is stored absolute and with its slash; SelectFile, SelectedFile and OpenHistoryEntry
  // rely on that form.
  folder_ = WithSlash(info.absoluteFilePath().toStdString());
  ListFolders();
  ListFiles({});
  ListCsiIndex();
  ListMetaStockSecurities();
  // Must come after the lists are filled, because the icons and the choice of page are taken from
  // their row counts.
  ShowTabIcons();
}

// Each row shows only the last name of its path, indented by two spaces a level, and carries the
// full path as user data. For "/data/prices/" the rows are "/", "data" after two spaces, "prices"
// after four, and the subfolders after six.
void TFF_Open::ListFolders() {
  folders_->clear();
  const QString current = Q(folder_);
  // The way down from the root, then the folders inside the current one.
  QStringList parts = current.split('/', Qt::SkipEmptyParts);
  QString path = "/";
  int depth = 0;
  const auto add = [this](const QString& Text, const QString& Path, int Depth) {
    auto* item = new QListWidgetItem(QString(Depth * 2, ' ') + Text, folders_);
    item->setData(Qt::UserRole, Path);
    item->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    return item;
  };
  // Follows the last row added on the way down, so it ends on the current folder. For the root
  // itself the loop adds nothing and the "/" row stays the choice.
  QListWidgetItem* here = add("/", path, depth);
  for (const QString& part : parts) {
    path += part + "/";
    here = add(part, path, ++depth);
  }
  folders_->setCurrentItem(here);
  QDir dir(current);
  // QDir sorts by name when no other key is given, so this flag alone means by name in either
  // case. Hidden folders are left out, since QDir::Hidden is not asked for.
  QStringList children = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::IgnoreCase);
  for (const QString& child : children) add(child, path + child + "/", depth + 1);
}

void TFF_Open::ListFiles(const std::string& KeepFile) {
  // Clearing and refilling can change the current row, and the list's handler would then start a
  // recognition; the flag holds it back.
  selecting_ = true;
  files_->clear();
  if (!folder_.empty()) {
    const QStringList names = QDir(Q(folder_)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
      const std::string n = name.toStdString();
      // The folder is read unfiltered and the masks are tested here, so a name is added once even
      // if several masks were to fit it.
      if (std::any_of(std::begin(kTextFileMasks), std::end(kTextFileMasks),
                      [&n](const char* mask) { return platform::MatchesPattern(n, mask); }))
        files_->addItem(name);
    }
  }
  files_->setCurrentRow(-1);
  selecting_ = false;
  // Runs after the flag is lowered because SelectFile raises and lowers the same flag itself.
  if (!KeepFile.empty()) SelectFile(KeepFile);
}

// Selects a file of the current folder without starting its recognition; a caller that wants the
// preview calls FileListBox1Click next. Returns false, with the selection unchanged, when the path
// lies in another folder or the name is not listed.
bool TFF_Open::SelectFile(const std::string& Path) {
  const QFileInfo info(Q(platform::ResolvePath(Path)));
  if (WithSlash(info.absolutePath().toStdString()) != folder_) return false;
  const QList<QListWidgetItem*> found = files_->findItems(info.fileName(), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  selecting_ = true;
  files_->setCurrentItem(found.front());
  selecting_ = false;
  return true;
}

std::string TFF_Open::SelectedFile() const {
  const QListWidgetItem* item = files_->currentItem();
  if (!item || folder_.empty()) return {};
  // No separator is needed, as folder_ ends with a slash.
  return folder_ + item->text().toStdString();
}

// Moves to the first name that starts with the text, in either case: "pr" finds "Prices.csv". An
// empty text matches the first row, and without a match the selection stays. The flag keeps typing
// from starting a recognition at every key.
void TFF_Open::SearchFile(const QString& Text) {
  const QString wanted = Text.toUpper();
  for (int k = 0; k < files_->count(); ++k) {
    if (!files_->item(k)->text().toUpper().startsWith(wanted)) continue;
    selecting_ = true;
    files_->setCurrentRow(k);
    selecting_ = false;
    return;
  }
}

void TFF_Open::ShowTabIcons() {
  // Icon 0: the page has content; 1: it is empty.
  const int text = files_->count() > 0 ? 0 : 1;
  const int csi = csi_list_->count() > 0 ? 0 : 1, metaStock = ms_grid_->rowCount() > 0 ? 0 : 1;
  const QIcon full = RoundIcon(QColor(0, 200, 0)), empty = RoundIcon(Qt::lightGray);
  pages_->setTabIcon(0, text == 0 ? full : empty);
  pages_->setTabIcon(1, csi == 0 ? full : empty);
  pages_->setTabIcon(2, metaStock == 0 ? full : empty);
  // A sum of 2 means that exactly one page has content, and that page is opened: with 1, 0 and 1
  // it is page 1. With several filled pages, or none, the current page stays. Callers that want a
  // certain page must set it after SetFolder, or this line may override it.
  if (text + csi + metaStock == 2) pages_->setCurrentIndex(text == 0 ? 0 : csi == 0 ? 1 : 2);
}

// ---------------------------------------------------------------------------------------------
// The history

void TFF_Open::BuildHistory() {
  history_group_ = MakeControl<QGroupBox>(this, "GroupBox3", "History");
  folder_history_list_ = MakeControl<QComboBox>(history_group_, "ComboBox5");
  file_history_list_ = MakeControl<QComboBox>(history_group_, "ComboBox6");
  set_folder_ = MakeControl<QToolButton>(history_group_, "SpeedButton2");
  set_folder_->setToolTip("Set Directory");
  set_folder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  set_file_ = MakeControl<QToolButton>(history_group_, "SpeedButton3");
  set_file_->setToolTip("Set File");
  set_file_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  add_portfolio_ = MakeControl<QToolButton>(this, "SpeedButton4", "+");
  add_portfolio_->setToolTip("Add to Portfolio");
  for (QComboBox* list : {folder_history_list_, file_history_list_}) {
    list->setItemDelegate(new HistoryItemDelegate(list));
    list->setMinimumContentsLength(12);
    // Keeps the boxes at a fixed minimum width, so that a long path in the history does not widen
    // the dialog.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  }
  auto* grid = new QGridLayout(history_group_);
  grid->addWidget(folder_history_list_, 0, 0);
  grid->addWidget(set_folder_, 0, 1);
  grid->addWidget(file_history_list_, 1, 0);
  grid->addWidget(set_file_, 1, 1);
  grid->setColumnStretch(0, 1);

  // The activated signal comes only from the user's choice, so filling the box from code does not
  // change the folder. The button beside it applies the entry already shown.
  connect(folder_history_list_, &QComboBox::activated, this, [this] { SetHistoryFolder(); });
  connect(set_folder_, &QToolButton::clicked, this, [this] { SetHistoryFolder(); });
  // The row number of the box is used as the index into file_history_, which holds because
  // ShowHistory adds the entries in the same order. An empty box gives -1 and nothing is opened.
  const auto openSelected = [this](bool AndLoad) {
    const int k = file_history_list_->currentIndex();
    if (k >= 0 && static_cast<size_t>(k) < file_history_.size())
      OpenHistoryEntry(file_history_[static_cast<size_t>(k)], AndLoad);
  };
  connect(file_history_list_, &QComboBox::activated, this, [openSelected] { openSelected(false); });
  connect(set_file_, &QToolButton::clicked, this, [openSelected] { openSelected(false); });
  // A double click on "Set File" loads the entry too.
  set_file_->installEventFilter(this);
  connect(add_portfolio_, &QToolButton::clicked, this, [this] {
    if (!current_entry_.empty()) portfolio_entries_.push_back(current_entry_);
  });

  folder_history_ = ReadOpenHistory(FolderHistoryFile);
  file_history_ = ReadOpenHistory(FileHistoryFile);
  ShowHistory();
}

bool TFF_Open::eventFilter(QObject* Watched, QEvent* Event) {
  // The first click of the pair has already opened the entry without loading. The double click
  // opens it again with loading and is consumed here, so the button does not also handle it as a
  // press.
  if (Watched == set_file_ && Event->type() == QEvent::MouseButtonDblClick) {
    const int k = file_history_list_->currentIndex();
    if (k >= 0 && static_cast<size_t>(k) < file_history_.size())
      OpenHistoryEntry(file_history_[static_cast<size_t>(k)], true);
    return true;
  }
  return TCorvaFontForm::eventFilter(Watched, Event);
}

void TFF_Open::ShowHistory() {
  const auto fill = [](QComboBox* List, const std::vector<std::string>& Entries) {
    // The signals are blocked because clear, addItem and setCurrentIndex each may change the
    // current row.
    const QSignalBlocker block(List);
    List->clear();
    for (const std::string& e : Entries)
      List->addItem(Q(foundation::ExtractWord(1, e, "*")), Q(e));
    if (!Entries.empty()) List->setCurrentIndex(0);
  };
  fill(folder_history_list_, folder_history_);
  fill(file_history_list_, file_history_);
}

// Both histories are updated before ShowHistory refills the boxes, so rows and entries stay in
// step. The entry is also kept in current_entry_, which the "+" button adds to the portfolio.
void TFF_Open::AddHistoryEntry(const std::string& File, const std::string& Folder, int Page) {
  current_entry_ = FileEntry(File, Folder, Page);
  add_portfolio_->setToolTip(Q("Add to Portfolio: " + File));
  AddHistoryLine(file_history_, current_entry_);
  AddHistoryLine(folder_history_, FolderEntry(Folder, Page));
  ShowHistory();
}

void TFF_Open::SetHistoryFolder() {
  const int k = folder_history_list_->currentIndex();
  if (k < 0 || static_cast<size_t>(k) >= folder_history_.size()) return;
  const std::optional<HistoryEntry> e = ParseFolderEntry(folder_history_[static_cast<size_t>(k)]);
  // An entry that cannot be parsed, or whose folder has at most two characters, such as "/", is
  // ignored.
  if (!e || e->Folder.size() <= 2) return;
  SetFolder(e->Folder);
  // Set after SetFolder, which may itself have switched to the only page with content.
  if (e->Page >= 0 && e->Page < pages_->count()) pages_->setCurrentIndex(e->Page);
  platform::ProcessMessagesNow();
}

void TFF_Open::OpenHistoryEntry(const std::string& Entry, bool AndLoad) {
  const std::optional<HistoryEntry> e = ParseFileEntry(Entry);
  // The page number comes from the stored entry, so it is checked against the pages before it is
  // used.
  if (!e || e->Page < 0 || e->Page >= pages_->count()) return;
  SetFolder(e->Folder);
  if (folder_ != WithSlash(QFileInfo(Q(platform::ResolvePath(e->Folder))).absoluteFilePath().toStdString()))
    return;  // the folder is gone
  pages_->setCurrentIndex(e->Page);
  if (e->Page == 0) {
    if (!SelectFile(e->File)) return;
    // SelectFile is silent, so the recognition is started here, once, and before the loading that
    // follows it.
    FileListBox1Click();
    if (AndLoad) BitBtn1Click();
  } else if (e->Page == 2) {
    // The securities were listed anew by SetFolder, so the row is found by its name in column 0; a
    // name that is no longer there selects and loads nothing.
    for (int r = 0; r < ms_grid_->rowCount(); ++r)
      if (ms_grid_->item(r, 0)->text().toStdString() == e->File) {
        ms_grid_->setCurrentCell(r, 0);
        ms_grid_->viewport()->update();
        if (AndLoad) BitBtn1Click();
        break;
      }
  }
  platform::ProcessMessagesNow();
}

}  // namespace prices
