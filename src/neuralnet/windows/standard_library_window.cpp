/*
 * Offers the ready-made events files of a folder in a modal dialog and merges the picked one into
 * the caller's criteria. RunStandardLibrary drives the path: ListLibrary builds the entries, the
 * window shows them, Accept loads the chosen file into ChosenModel, and the caller's list is
 * changed only after the window was accepted. The list rows and entries_ share one index, so
 * neither may be sorted or filtered without the other.
 */
#include "neuralnet/windows/standard_library_window.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <fstream>

#include "foundation/program_files.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// Compares the text after the last dot without regard to case, so "moon.v2.hyp" matches "HYP". For
// a name without a dot, section returns the whole name; the test for a dot keeps out a file called
// just "HYP". A folder that does not exist gives an empty list.
std::vector<std::string> FilesWithExtension(const std::string& Folder, const char* Ext) {
  std::vector<std::string> names;
  const QDir dir(QString::fromStdString(Folder));
  for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (n.section('.', -1).compare(Ext, Qt::CaseInsensitive) == 0 && n.contains('.')) names.push_back(n.toStdString());
  return names;
}

}  // namespace

// Folder and name are joined as they are, so Folder must end with a separator. Protected files are
// listed without being opened, while one plain file that cannot be opened fails the whole listing.
foundation::Result<std::vector<LibraryEntry>> ListLibrary(const std::string& Folder) {
  std::vector<LibraryEntry> out;
  for (const std::string& n : FilesWithExtension(Folder, "HPP")) out.push_back({n, "Protected Model", true});
  for (const std::string& n : FilesWithExtension(Folder, "HYP")) {
    std::ifstream in(Folder + n);
    if (!in) return foundation::Outcome::Fail(models::EventsFileNotReadable, "Cannot read " + Folder + n);
    LibraryEntry e{n, "No Info", false};
    for (std::string line; std::getline(in, line);) {
      // Lines ending in CR LF may keep the CR after getline, and it would otherwise end up in the
      // description.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find("HEADER=") != std::string::npos) {
        // "HEADER=" is 7 characters long, so "HEADER=Moon^Sun" gives "Moon^Sun". A bare "HEADER="
        // gives an empty description, not "No Info".
        e.Description = line.size() > 7 ? line.substr(7) : std::string();
        break;
      }
    }
    out.push_back(e);
  }
  return out;
}

TTQV_NN_StandLib::TTQV_NN_StandLib(const std::string& Folder, std::vector<LibraryEntry> Entries, QWidget* parent)
    : TAjustXYForm(parent), folder_(Folder), entries_(std::move(Entries)) {
  setObjectName("TQV_NN_StandLib");
  setWindowTitle("Standard Models Library");
  auto* v = new QVBoxLayout(this);
  auto* panel3 = MakeControl<QLabel>(this, "Panel3", QString::fromStdString(folder_ + "..."));
  v->addWidget(panel3);
  auto* h = new QHBoxLayout;
  files_ = MakeControl<QListWidget>(this, "ListBox1");
  files_->setMinimumSize(220, 260);
  files_->setStyleSheet("QListWidget::item:selected { background: rgb(40, 161, 255); }");
  for (const LibraryEntry& e : entries_) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.FileName), files_);
    item->setIcon(style()->standardIcon(e.Protected ? QStyle::SP_MessageBoxWarning : QStyle::SP_FileIcon));
  }
  h->addWidget(files_, 1);
  memo_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo_->setReadOnly(true);
  memo_->setMinimumWidth(260);
  h->addWidget(memo_, 1);
  v->addLayout(h, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Action", this));
  action_ = MakeControl<QComboBox>(this, "ComboBox1");
  action_->addItems({"Add these Events to current list", "Replace Events"});
  action_->setCurrentIndex(0);
  bottom->addWidget(action_, 1);
  auto* ok = MakeControl<QPushButton>(this, "BitBtn1", "OK");
  auto* cancel = MakeControl<QPushButton>(this, "BitBtn2", "Cancel");
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  v->addLayout(bottom);
  // The row is -1 when nothing is selected, which empties the memo. A description is stored on one
  // line with '^' for each line break.
  connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(entries_.size())) return memo_->clear();
    memo_->setPlainText(QString::fromStdString(entries_[static_cast<size_t>(row)].Description).replace('^', '\n'));
  });
  connect(ok, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Index 1 is the second item given to action_ in the constructor, so the two must change together.
bool TTQV_NN_StandLib::ReplaceEvents() const { return action_->currentIndex() == 1; }

// Clears ChosenModel first, so a second try after a failed load starts empty. A failed load shows
// its message and keeps the window open for another choice. OK without a selected row is accepted
// with an empty ChosenModel.
void TTQV_NN_StandLib::Accept() {
  ChosenModel.Clear();
  const int row = files_->currentRow();
  if (row >= 0 && row < static_cast<int>(entries_.size())) {
    const auto read = ChosenModel.LoadFromFile(folder_ + entries_[static_cast<size_t>(row)].FileName, "");
    if (!read) {
      platform::MessageBox(read.outcome().message());
      return;
    }
  }
  accept();
}

bool RunStandardLibrary(QWidget* Parent, models::TEvList& Criteria) {
  const std::string folder = foundation::ProgramFolder(foundation::LibFolder);
  auto entries = ListLibrary(folder);
  if (!entries) {
    platform::MessageBox(entries.outcome().message());
    return false;
  }
  TTQV_NN_StandLib window(folder, std::move(*entries), Parent);
  if (Parent) window.setFont(Parent->font());
  foundation::PlaceNearCursor(&window, true, true);
  if (window.exec() != QDialog::Accepted) return false;
  // Clearing comes before Append so that only the chosen events remain. On each path that returns
  // false, Criteria is left as it was.
  if (window.ReplaceEvents()) Criteria.Clear();
  Criteria.Append(window.ChosenModel);
  return true;
}

}  // namespace neuralnet
