#include "models/windows/knowledge_window.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "astro/date_texts.h"
#include "foundation/program_files.h"
#include "foundation/progress.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "models/find_dynamic.h"
#include "models/knowledge_base.h"
#include "platform/prompts.h"

namespace models {

namespace {

constexpr const char* KnowledgeFilter = "Knoweledge DB (*.KNW)";
constexpr int NoteChars = 120;

// Column 1 of the grid: the status mark over the whole cell.
class StatusDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QVariant status = index.data(Qt::UserRole);
    if (!status.isValid()) return QStyledItemDelegate::paint(painter, option, index);
    const QRect r = option.rect;
    painter->save();
    DrawKnowledgeStatus(*painter, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                        status.toInt());
    painter->restore();
  }
};

std::string WithKnw(const std::string& Name) { return foundation::WithExtension(Name, ".KNW"); }

}  // namespace

// The hidden gauge below the note, shown while a long range is searched.
class TWW_Knowl::GridProgress final : public foundation::ProgressPictureDisplay {
 public:
  explicit GridProgress(QProgressBar* Bar) : bar_(Bar) {}
  void SetProgress(uint8_t Percent) override {
    bar_->setVisible(true);
    bar_->setValue(Percent);
  }
  void CloseProgress() override { bar_->setVisible(false); }

 private:
  QProgressBar* bar_;
};

TWW_Knowl::TWW_Knowl(KnowledgeWindowContext Context, QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), ctx_(std::move(Context)) {
  setObjectName("WW_Knowl");
  setWindowTitle("Knowledge");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  const auto entry = [this](QMenu* menu, const char* name, const char* text, const char* keys,
                            void (TWW_Knowl::*handler)()) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (*keys) a->setShortcut(QKeySequence(keys));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, handler);
  };
  QMenu* file = bar->addMenu("File");
  file->setObjectName("File1");
  entry(file, "New1", "New", "", &TWW_Knowl::New1Click);
  entry(file, "Open1", "Open", "F3", &TWW_Knowl::Open1Click);
  entry(file, "Append1", "Append", "", &TWW_Knowl::Append1Click);
  entry(file, "Save1", "Save", "F2", &TWW_Knowl::Save1Click);
  entry(file, "SaveAs1", "Save As ...", "", &TWW_Knowl::SaveAs1Click);
  edit_menu_ = bar->addMenu("Edit");
  edit_menu_->setObjectName("Edit1");
  entry(edit_menu_, "EditItem1", "Edit Item", "F4", &TWW_Knowl::EditItem1Click);
  entry(edit_menu_, "Delete1", "Delete Item", "Del", &TWW_Knowl::Delete1Click);
  entry(edit_menu_, "Clear1", "Clear", "Shift+Del", &TWW_Knowl::Clear1Click);
  edit_menu_->setEnabled(false);
  for (QAction* a : edit_menu_->actions()) a->setEnabled(false);

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  layout->addWidget(pages_);

  auto* info = new QSplitter(Qt::Vertical);
  info->setObjectName("TabSheet1");
  grid_ = new QTableWidget(2, 2, info);
  grid_->setObjectName("DrawGrid1");
  grid_->setHorizontalHeaderLabels({QString::fromUtf8("Событие"), QString::fromUtf8("Влияние")});
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 269);
  grid_->setColumnWidth(1, 81);
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setItemDelegateForColumn(1, new StatusDelegate(grid_));
  auto* panel = new QWidget(info);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  info_label_ = new QLabel("Information", panel);
  info_label_->setObjectName("Label1");
  memo_ = new QPlainTextEdit(panel);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  progress_bar_ = new QProgressBar(panel);
  progress_bar_->setObjectName("ProgressBar1");
  progress_bar_->setRange(0, 100);
  progress_bar_->hide();
  auto* test = new QPushButton("Efficiency Test", panel);
  test->setObjectName("BitBtn1");
  panelLayout->addWidget(info_label_);
  panelLayout->addWidget(memo_);
  panelLayout->addWidget(progress_bar_);
  panelLayout->addWidget(test);
  pages_->addTab(info, "Information");
  progress_ = std::make_unique<GridProgress>(progress_bar_);

  list_ = new QListWidget;
  list_->setObjectName("ListBox1");
  list_->setFont(foundation::SymbolFont(10));
  pages_->addTab(list_, "Knowledge DB Editor");

  auto* options = new QWidget;
  options->setObjectName("TabSheet3");
  auto* optionsLayout = new QVBoxLayout(options);
  span_label_ = new QLabel("Time Span", options);
  span_label_->setObjectName("Label2");
  span_ = new QSpinBox(options);
  span_->setObjectName("SpinEdit1");
  span_->setRange(0, 100);
  span_->setValue(1);
  optionsLayout->addWidget(span_label_);
  optionsLayout->addWidget(span_);
  optionsLayout->addStretch();
  pages_->addTab(options, "Options");

  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    const bool editor = page == 1;
    edit_menu_->setEnabled(editor);
    for (QAction* a : edit_menu_->actions()) a->setEnabled(editor);
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this] { GridClicked(); });
  connect(grid_, &QTableWidget::cellClicked, this, [this] { GridClicked(); });
  connect(test, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  resize(380, 420);
  CompleteCreation();
}

TWW_Knowl::~TWW_Knowl() = default;

void TWW_Knowl::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgTimeClicked && isVisible()) {
    FindItems();
  } else if (msg == foundation::MsgKnowledgeChanged) {
    Refresh();
  }
}

void TWW_Knowl::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  info_label_->setText(QString::fromUtf8("Информация"));
  span_label_->setText(QString::fromUtf8("Временной интервал"));
  grid_->setRowCount(2);
  Refresh();
  pages_->setCurrentIndex(0);
}

std::string TWW_Knowl::BarText(int32_t Bar) const {
  return astro::DateTimeTextWithWeekday(1, false, ctx_.Model->TimeZone(),
                                        ctx_.Model->BarTime(Bar), *ctx_.Dates);
}

void TWW_Knowl::FindItems() {
  const MarkedMoment marked = ctx_.Marked ? ctx_.Marked() : MarkedMoment{};
  const int32_t n = ctx_.Model->DynBarCount();
  int32_t first = marked.RangeFirst;
  int32_t last = marked.RangeLast;
  if (marked.Moment != foundation::MissingValue) {
    first = std::max(marked.Bar - span_->value(), 1);
    last = std::min(marked.Bar + span_->value(), n);
  }
  found_.clear();
  if (n > 0 && first <= last)
    found_ = ctx_.Base->FindItemsInRange(*ctx_.Model, first, last, *progress_, ctx_.ScanSettings());
  progress_bar_->hide();
  if (n > 0 && first >= 1 && first <= n && last >= 1 && last <= n) {
    std::string caption = "Knowledge DB " + BarText(first);
    if (first != last) caption += " - " + BarText(last);
    setWindowTitle(QString::fromStdString(caption));
  }

  const events::EventTextSettings texts = ctx_.EventTexts();
  grid_->clearContents();
  grid_->setRowCount(std::max<int>(static_cast<int>(found_.size()), 1) + 1);
  // The header is the table's own; row 0 stays as the fixed row of the original layout.
  grid_->setRowHidden(0, true);
  for (size_t r = 0; r < found_.size(); ++r) {
    const KnowledgeItemSummary s = ctx_.Base->ItemSummary(std::stoi(found_[r]), texts);
    auto* text = new QTableWidgetItem(QString::fromStdString(s.Text));
    text->setTextAlignment(Qt::AlignCenter);
    text->setFont(foundation::SymbolFont(10));
    grid_->setItem(static_cast<int>(r) + 1, 0, text);
    auto* status = new QTableWidgetItem;
    status->setData(Qt::UserRole, s.Status);
    grid_->setItem(static_cast<int>(r) + 1, 1, status);
  }
  memo_->clear();
}

void TWW_Knowl::Refresh() {
  FindItems();
  const events::EventTextSettings texts = ctx_.EventTexts();
  list_->clear();
  for (int32_t i = 0; i < ctx_.Base->Count(); ++i)
    list_->addItem(QString::fromStdString(ctx_.Base->ItemSummary(i, texts).Text));
}

int32_t TWW_Knowl::CurrentFound() const {
  const int row = grid_->currentRow();
  if (row < 1 || row > static_cast<int>(found_.size())) return -1;
  // The base may have changed since the search without telling the window.
  const int32_t item = std::stoi(found_[static_cast<size_t>(row - 1)]);
  return item < ctx_.Base->Count() ? item : -1;
}

void TWW_Knowl::GridClicked() {
  memo_->clear();
  const int32_t item = CurrentFound();
  if (item < 0) return;
  if (const auto& note = ctx_.Base->Item(item).Info)
    memo_->setPlainText(QString::fromStdString(*note));
}

void TWW_Knowl::BitBtn1Click() {
  const int32_t item = CurrentFound();
  if (item < 0 || !ctx_.EfficiencyTest) return;
  const TKnowledge& k = ctx_.Base->Item(item);
  if (k.Know_T == KnowledgeOneEvent && k.FirstEvent())
    ctx_.EfficiencyTest(parentWidget(), *k.FirstEvent());
}

bool TWW_Knowl::AskSaveModified() {
  if (!ctx_.Base->Modified()) return true;
  const std::string text = "The Knoweledge DB file " + ctx_.Base->FileName() +
                           " was changed. Do your want save it ?";
  if (platform::MessageBox(text, {}, platform::PromptButtons::YesNo,
                           platform::PromptIcon::Question) == platform::PromptAnswer::Yes)
    return foundation::ShowFailure(ctx_.Base->SaveToOwnFile());
  return true;
}

std::optional<std::string> TWW_Knowl::ChooseNewFileName(const std::string& Initial) {
  for (;;) {
    const std::optional<std::string> chosen =
        platform::SaveFileName("Save As", Initial, KnowledgeFilter);
    if (!chosen || chosen->empty()) return std::nullopt;
    const std::string name = WithKnw(*chosen);
    if (!QFileInfo::exists(QString::fromStdString(name))) return name;
    const std::string text = "File " + name + " already exist. Do your want delete it ?";
    if (platform::MessageBox(text, {}, platform::PromptButtons::YesNo,
                             platform::PromptIcon::Question) == platform::PromptAnswer::Yes)
      return name;
  }
}

void TWW_Knowl::New1Click() {
  if (!AskSaveModified()) return;
  const std::optional<std::string> name = ChooseNewFileName(foundation::ProgramFolder("DYN\\"));
  if (!name) return;
  ctx_.Base->Clear();
  ctx_.Base->SetFileName(*name);
  Refresh();
}

void TWW_Knowl::Open1Click() {
  if (!AskSaveModified()) return;
  const std::optional<std::string> name =
      platform::OpenFileName("Open", foundation::ProgramFolder("DYN\\"), KnowledgeFilter);
  if (!name || name->empty()) return;
  ctx_.Base->Clear();
  foundation::ShowFailure(ctx_.Base->ReloadFrom(*name));
  Refresh();
}

void TWW_Knowl::Append1Click() {
  const std::optional<std::string> name =
      platform::OpenFileName("Append", foundation::ProgramFolder("DYN\\"), KnowledgeFilter);
  if (!name || name->empty()) return;
  foundation::ShowFailure(ctx_.Base->LoadFromFile(*name));
  Refresh();
}

void TWW_Knowl::Save1Click() { foundation::ShowFailure(ctx_.Base->SaveToOwnFile()); }

void TWW_Knowl::SaveAs1Click() {
  if (const std::optional<std::string> name = ChooseNewFileName(ctx_.Base->FileName()))
    foundation::ShowFailure(ctx_.Base->SaveToFile(*name));
}

void TWW_Knowl::EditItem1Click() {
  const int row = list_->currentRow();
  if (row < 0 || row >= ctx_.Base->Count() || !ctx_.EditEvent) return;
  TKnowledge& k = ctx_.Base->Item(row);
  if (k.Know_T != KnowledgeOneEvent || !k.FirstEvent()) return;
  const std::optional<HeadedEvent> edited = ctx_.EditEvent(
      this, {*k.FirstEvent(), k.Info ? k.Info->substr(0, NoteChars) : std::string()});
  if (!edited) return;
  *k.FirstEvent() = edited->Event;
  k.Info = edited->Header;
  ctx_.Base->SetModified(true);
  Refresh();
  list_->setCurrentRow(row);
}

void TWW_Knowl::Delete1Click() {
  const int row = list_->currentRow();
  if (row < 0) return;
  ctx_.Base->Delete(row);
  Refresh();
}

void TWW_Knowl::Clear1Click() {
  ctx_.Base->Clear();
  Refresh();
}

void ShowKnowledgeWindow(std::unique_ptr<TWW_Knowl>& Window, QWidget* Parent,
                         const KnowledgeWindowContext& Context) {
  if (!Window) Window = std::make_unique<TWW_Knowl>(Context, Parent);
  Window->show();
  Window->raise();
}

}  // namespace models
