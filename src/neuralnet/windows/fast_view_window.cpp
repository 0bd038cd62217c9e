/*
 * Offers events from several sources and moves the chosen ones into the main model. OneEvent() and
 * AllEvents() first write to links_.MainModel; HandToEditor() then passes formula and model to the
 * editor, has the change announced and starts the calculation. The clipboard page lists a private
 * copy, while deleting and culminating act on the shared clipboard and rely on the
 * MsgModelClipboardChanged broadcast to renew that copy. List rows double as indexes into the
 * event lists behind them, so a list box and its events must be refilled together.
 */
#include "neuralnet/windows/fast_view_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "events/event_kinds.h"
#include "foundation/message_codes.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/events_model_editor.h"
#include "neuralnet/fast_view.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace neuralnet {

namespace {

using foundation::MakeControl;

// The names of the files in Folder whose extension is Extension (any case), by name.
std::vector<std::string> FilesWithExtension(const std::string& Folder, const std::string& Extension) {
  // Each file's extension is raised to upper case before the comparison, so Extension has to be
  // passed in upper case with its dot: "a.hyp" matches ".HYP". A folder that can't be opened gives
  // an empty list, since the iterator reports through ec.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    if (ext == Extension) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted to keep the lists stable
  // between openings.
  std::sort(names.begin(), names.end());
  return names;
}

void FillList(QListWidget* List, const std::vector<std::string>& Lines) {
  List->clear();
  for (const std::string& line : Lines) List->addItem(QString::fromStdString(line));
}

// Parent must already have a layout, because the list is added to it without a test. The
// constructor therefore installs a layout on each page or box before calling this.
QListWidget* ListIn(QWidget* Parent, const char* Name) {
  auto* list = MakeControl<QListWidget>(Parent, Name);
  Parent->layout()->addWidget(list);
  return list;
}

}  // namespace

TSS_FastView::TSS_FastView(FastViewLinks Links, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window), links_(std::move(Links)) {
  setObjectName("SS_FastView");
  setWindowTitle("Fast View");
  setModal(false);
  // The window deletes itself when closed, so it has to be created with new, and a pointer kept to
  // it is invalid after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  main->addWidget(pages_);

  auto* modelsPage = new QWidget;
  modelsPage->setObjectName("TabSheet1");
  // A layout constructed with a widget installs itself there and belongs to it, so the pointer
  // needn't be kept.
  new QVBoxLayout(modelsPage);
  models_ = ListIn(modelsPage, "ListBox1");
  pages_->addTab(modelsPage, "Models");

  auto* filesPage = new QWidget;
  filesPage->setObjectName("TabSheet2");
  auto* filesRow = new QHBoxLayout(filesPage);
  auto* filesBox = MakeControl<QGroupBox>(filesPage, "GroupBox1", "Files");
  new QVBoxLayout(filesBox);
  files_ = ListIn(filesBox, "ListBox2");
  auto* eventsBox = MakeControl<QGroupBox>(filesPage, "GroupBox2", "Events");
  new QVBoxLayout(eventsBox);
  file_list_ = ListIn(eventsBox, "ListBox3");
  filesRow->addWidget(filesBox, 1);
  filesRow->addWidget(eventsBox, 2);
  pages_->addTab(filesPage, "*.HYP Files");

  auto* clipPage = new QWidget;
  clipPage->setObjectName("TabSheet3");
  auto* clipColumn = new QVBoxLayout(clipPage);
  clip_list_ = ListIn(clipPage, "ListBox4");
  auto* infoBox = MakeControl<QGroupBox>(clipPage, "GroupBox3", "Info");
  new QVBoxLayout(infoBox);
  info_ = MakeControl<QPlainTextEdit>(infoBox, "Memo1");
  info_->setReadOnly(true);
  info_->setMaximumHeight(60);
  infoBox->layout()->addWidget(info_);
  clipColumn->addWidget(infoBox);
  auto* clipButtons = new QHBoxLayout;
  auto* clear = MakeControl<QPushButton>(clipPage, "BitBtn2", "Clear");
  delete_ = MakeControl<QPushButton>(clipPage, "BitBtn4", "Delete");
  auto* culminate = MakeControl<QPushButton>(clipPage, "BitBtn5", "Make Culminations");
  for (QPushButton* b : {clear, delete_, culminate}) clipButtons->addWidget(b);
  clipButtons->addStretch();
  clipColumn->addLayout(clipButtons);
  pages_->addTab(clipPage, "Clipboard");

  auto* manualPage = new QWidget;
  manualPage->setObjectName("TabSheet4");
  auto* manualColumn = new QVBoxLayout(manualPage);
  auto* generate = MakeControl<QToolButton>(manualPage, "SpeedButton1", "Generate...");
  generate->setToolTip("Generate events with the criteria generator");
  manualColumn->addWidget(generate);
  manual_list_ = ListIn(manualPage, "ListBox5");
  pages_->addTab(manualPage, "Manually");
  pages_->setCurrentIndex(FastViewClipboard);

  auto* row = new QHBoxLayout;
  auto* one = MakeControl<QPushButton>(this, "BitBtn1", "One Event");
  auto* all = MakeControl<QPushButton>(this, "BitBtn3", "All Events");
  efficiency_ = MakeControl<QCheckBox>(this, "CheckBox1", "Run Efficiency Test");
  efficiency_->setChecked(true);
  row->addWidget(one);
  row->addWidget(all);
  row->addWidget(efficiency_);
  row->addStretch();
  main->addLayout(row);
  resize(560, 400);

  connect(one, &QPushButton::clicked, this, [this] { OneEvent(); });
  connect(all, &QPushButton::clicked, this, [this] { AllEvents(); });
  // The files list is left out: its rows are files, not events, and selecting one lists its events
  // in file_list_.
  for (QListWidget* list : {models_, file_list_, clip_list_, manual_list_})
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { OneEvent(); });
  connect(files_, &QListWidget::currentRowChanged, this, [this] { FileSelected(); });
  connect(clip_list_, &QListWidget::currentRowChanged, this, [this] { ClipboardItemSelected(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    if (links_.Clipboard) models::ClearModelClipboard(*links_.Clipboard);
  });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteClipboardItem(); });
  connect(culminate, &QPushButton::clicked, this, [this] { MakeCulminations(); });
  connect(generate, &QToolButton::clicked, this, [this] { GenerateManually(); });
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  // The Delete button is polled because RefreshClipboard() refills the list with its signals
  // blocked, so a lost selection wouldn't be reported. The button follows within 300 ms.
  connect(timer_, &QTimer::timeout, this, [this] { delete_->setEnabled(clip_list_->currentRow() >= 0); });
  delete_->setEnabled(false);
  timer_->start();
}

// Clipboard messages are ignored while the window is hidden, so each show catches up by reading
// the clipboard again, along with the folder.
void TSS_FastView::showEvent(QShowEvent* event) {
  foundation::TCorvaFontForm::showEvent(event);
  ListFiles();
  RefreshClipboard();
}

void TSS_FastView::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgModelClipboardChanged && isVisible()) RefreshClipboard();
}

bool TSS_FastView::Efficiency() const { return efficiency_->isChecked(); }

void TSS_FastView::ListFiles() {
  std::error_code ec;
  // With an unreadable folder the user gets a message and both file lists keep what they had.
  if (!std::filesystem::is_directory(links_.DynFolder, ec)) {
    platform::MessageBox("The folder " + links_.DynFolder + " cannot be read.", "Fast View");
    return;
  }
  FillList(models_, FilesWithExtension(links_.DynFolder, ".LMD"));
  FillList(files_, FilesWithExtension(links_.DynFolder, ".HYP"));
}

void TSS_FastView::RefreshClipboard() {
  // Cleared before pasting, so that without a shared clipboard the page shows an empty list and
  // not an old copy.
  clipboard_copy_.Clear();
  if (links_.Clipboard) clipboard_copy_.PasteFromClipboard(*links_.Clipboard);
  info_lines_.clear();
  if (std::ifstream in(links_.InfoFile); in)
    for (std::string line; std::getline(in, line);) {
      // Lines ending in CR LF can reach getline with the CR still attached: "abc\r" becomes "abc".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      info_lines_.push_back(line);
    }
  std::vector<std::string> texts;
  clipboard_copy_.ListTexts(texts, links_.EventTexts());
  // Keeps the refill from calling ClipboardItemSelected() while the rows are being replaced.
  const QSignalBlocker quiet(clip_list_);
  FillList(clip_list_, texts);
}

void TSS_FastView::ClipboardItemSelected() {
  const int row = clip_list_->currentRow();
  // Info lines and events come from separate sources and are matched by position only, so their
  // counts may differ. With 3 lines and 5 events, rows 3 and 4 have no line and return here.
  if (row < 0 || row >= static_cast<int>(info_lines_.size())) return;
  info_->setPlainText(QString::fromStdString(info_lines_[static_cast<size_t>(row)]));
}

void TSS_FastView::FileSelected() {
  // Both the events and their list are emptied first, so losing the file selection leaves nothing
  // behind that OneEvent() or AllEvents() could hand over.
  file_events_.Clear();
  file_list_->clear();
  QListWidgetItem* item = files_->currentItem();
  if (!item) return;
  // The name is appended directly, so DynFolder has to end with a path separator. The same goes
  // for the model files in OneEvent().
  const std::string file = links_.DynFolder + item->text().toStdString();
  (void)file_events_.LoadFromFile(file, "");
  std::vector<std::string> texts;
  file_events_.ListTexts(texts, links_.EventTexts());
  FillList(file_list_, texts);
}

void TSS_FastView::HandToEditor(const std::string& Formula, bool CulminateBuffer) {
  // The editor is optional: the callback may be unset or return null. The other branch then sends
  // the change message itself, so that the forms still learn of the new model.
  models::TWW_EdEv* editor = links_.Editor ? links_.Editor() : nullptr;
  if (editor) {
    // The field is found by its object name, so renaming it in the editor would silently stop the
    // formula from arriving.
    if (auto* edit = editor->findChild<QLineEdit*>("Edit1")) edit->setText(QString::fromStdString(Formula));
    // The editor's list shows the model, event 0 on the page of its kind.
    editor->OpenModelMode(links_.MainModel);
    events::EventRecord first;
    if (links_.MainModel->GetEvent(0, first)) {
      editor->SetPage(first._T);
      // A reference into the editor, so culminating below alters the event on the editor's page
      // and not the one stored in MainModel. EventToControls() comes last to show the final state.
      events::EventRecord& buffer = editor->Buffers()[first._T];
      buffer = first;
      if (CulminateBuffer) events::MakeCulminationEvent(buffer);
      editor->EventToControls();
    }
    // Refresh: the editor stores the formula and tells the main window, which takes the model.
    editor->BitBtn4Click();
  } else {
    foundation::BroadcastToForms(foundation::MsgEventModelEdited, 0, 0);
  }
  // An empty model is never calculated, for instance after a file that gave no events.
  if (links_.MainModel->Count() > 0 && links_.Calculate) links_.Calculate(Efficiency());
}

void TSS_FastView::OneEvent() {
  if (!links_.MainModel) return;
  const int page = pages_->currentIndex();
  if (page == FastViewModels) {
    QListWidgetItem* item = models_->currentItem();
    if (!item) return;
    std::string formula;
    (void)links_.MainModel->LoadFromFile(links_.DynFolder + item->text().toStdString(), formula);
    // The efficiency check box does double duty: it also decides whether the editor's buffer is
    // culminated. AllEvents() passes false for this.
    HandToEditor(formula, Efficiency());
    return;
  }
  // Indexed by the page number, so the entries have to follow the order of FastViewPage. The first
  // is null because the models page has already returned above.
  const std::pair<QListWidget*, const models::TEvList*> sources[] = {
      {nullptr, nullptr}, {file_list_, &file_events_}, {clip_list_, &clipboard_copy_}, {manual_list_, &manual_events_}};
  const auto [list, events] = sources[page];
  const int row = list->currentRow();
  if (row < 0 || row >= events->Count()) return;
  HandOverOneEvent(events->ItemRef(row).Event, Efficiency(), *links_.MainModel);
  HandToEditor("L1", Efficiency());
}

// Serves the files and clipboard pages; on the other two it returns without touching the model.
// Clipboard events go through the signed hand-over, file events through the plain one, and each
// supplies the formula that goes with the resulting model.
void TSS_FastView::AllEvents() {
  if (!links_.MainModel) return;
  const int page = pages_->currentIndex();
  const models::TEvList* list = page == FastViewFiles       ? &file_events_
                                : page == FastViewClipboard ? &clipboard_copy_
                                                            : nullptr;
  if (!list || list->Count() == 0) return;
  const ModelHandOver h = page == FastViewClipboard ? HandOverSignedEvents(*list, *links_.MainModel)
                                                    : HandOverAllEvents(*list, *links_.MainModel);
  if (h.Dropped > 0) platform::MessageBox(DroppedEventsMessage(h.Dropped), "Fast View");
  HandToEditor(h.Formula, false);
}

void TSS_FastView::DeleteClipboardItem() {
  const int row = clip_list_->currentRow();
  if (row < 0 || !links_.Clipboard) return;
  // The row comes from the private copy but the deletion hits the shared list, so both must have
  // the same order. The broadcast then makes this window and other open forms read the list again.
  links_.Clipboard->Delete(row);
  platform::ProcessMessagesNow();
  foundation::BroadcastToForms(foundation::MsgModelClipboardChanged, 0, 0);
}

void TSS_FastView::MakeCulminations() {
  if (!links_.Clipboard) return;
  // Changes the shared items in place. The page shows the result only once the broadcast below has
  // renewed its copy.
  for (int32_t i = 0; i < links_.Clipboard->Count(); ++i)
    events::MakeCulminationEvent(links_.Clipboard->ItemRef(i).Event);
  platform::ProcessMessagesNow();
  foundation::BroadcastToForms(foundation::MsgModelClipboardChanged, 0, 0);
}

void TSS_FastView::GenerateManually() {
  // The generator works on manual_events_ itself; the list box is refilled only when it reports
  // success.
  if (!links_.ChooseCriteria || !links_.ChooseCriteria(this, manual_events_)) return;
  std::vector<std::string> texts;
  manual_events_.ListTexts(texts, links_.EventTexts());
  FillList(manual_list_, texts);
}

}  // namespace neuralnet
