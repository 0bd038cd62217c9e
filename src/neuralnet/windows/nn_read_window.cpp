/*
 * Lets the user pick a folder, browse the saved nets in it and choose one. Scan reads the folder
 * into all_, FillGrid keeps the nets that pass the strategy filter as pointers in shown_, and grid
 * row r stands for shown_[r], which is how ShowSelected, DeleteSelected and Choose find their net.
 * Those pointers lead into all_, so each new scan has to be followed by a refill. Choose copies
 * the path into chosen_ before the dialog is accepted, and Value hands it out afterwards. A timer
 * keeps the buttons in step with the selection.
 */
#include "neuralnet/windows/nn_read_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/folder_browser.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "strategies/windows/ask_type_yes.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// The position is what counts: FillGrid puts an item's row number, 0 to 3, into the set it passes
// to ShownByStrategy. Reordering the names would change which nets a tick shows.
const char* const StrategyNames[] = {"Short", "Medium", "Long Term", "All"};

// The cells' colours per column, plain and selected.
const QColor DataColours[] = {{210, 209, 209}, {212, 254, 255}, {255, 221, 255}, {255, 255, 199},
                              {209, 209, 255}, {255, 221, 220}, {210, 209, 209}};
// Indexed like DataColours, by column 0 to 6; a new grid column needs an entry in both tables and
// a wider clamp in paint.
const QColor SelectedColours[] = {{255, 255, 111}, {224, 255, 162}, {255, 210, 162}, {228, 227, 162},
                                  {199, 163, 255}, {255, 255, 113}, {255, 255, 111}};

// The grid's cells as the browser draws them: a lime or red circle in column 0, the columns'
// colours, a red triangle at the selected row.
class NetCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints the whole cell without calling the base class, so the style's own selection and focus
  // drawing does not appear. The pen, brush and font changes stay inside save and restore, because
  // the view uses the same painter for the next cells.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int column = std::clamp(index.column(), 0, 6);
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, selected ? SelectedColours[column] : DataColours[column]);
    const QString text = index.data().toString();
    if (column == 0) {
      // The circle leaves 6 pixels of the smaller side free. In a cell 30 wide and 24 high, d is
      // 18 and the circle starts 10 pixels from the left, which leaves room for the selection
      // triangle at 1 to 7.
      const int d = std::min(option.rect.height(), option.rect.width()) - 6;
      const QRect circle(option.rect.left() + 10, option.rect.center().y() - d / 2, d, d);
      p->setPen(Qt::black);
      // The text of column 0 is a flag and is not drawn: "Y" gives lime, anything else red.
      // FillGrid writes it.
      p->setBrush(text == "Y" ? QColor(0, 255, 0) : QColor(255, 0, 0));
      p->drawEllipse(circle);
      if (selected) {
        const QPoint a(option.rect.left() + 1, option.rect.top() + 3), b(option.rect.left() + 7, option.rect.center().y()),
            c(option.rect.left() + 1, option.rect.bottom() - 3);
        p->setBrush(Qt::red);
        p->setPen(Qt::red);
        p->drawPolygon(QPolygon({a, b, c}));
      }
    } else {
      QFont font = option.font;
      if (column == 6) {
        font = QFont("Arial");
        font.setPointSize(8);
      }
      p->setFont(font);
      p->setPen(Qt::black);
      // The file name gets a wider left margin, 5 pixels instead of 2. It and the training period
      // are the left-aligned texts; the other text columns are centred.
      const QRect r = option.rect.adjusted(column == 1 ? 5 : 2, 0, -2, 0);
      const bool centred = column == 2 || column == 4 || column == 5 || column == 6;
      p->drawText(r, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
    }
    p->restore();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Directory"

TDD_Dir::TDD_Dir(const std::string& Folder, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("DD_Dir");
  setWindowTitle("Directory");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Drive", this));
  auto* drives = MakeControl<QComboBox>(this, "DriveComboBox1");
  layout->addWidget(drives);
  auto* folders = MakeControl<QListWidget>(this, "DirectoryListBox1");
  layout->addWidget(folders, 1);
  auto* files = new QListWidget(this);
  // The folder browser takes a list of files as well; here it stays hidden, since just a folder is
  // being picked.
  files->hide();
  browser_ = new foundation::FolderBrowser(drives, folders, files, this);
  browser_->SetDirectory(Folder);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  resize(300, 360);
  CompleteCreation();
}

// Ends the folder with '/' so that a file name can be appended directly: "C:/Nets" becomes
// "C:/Nets/", "C:/" stays as it is. An empty folder stays empty and does not turn into the root
// "/".
std::string TDD_Dir::Value() const {
  std::string d = browser_->Directory();
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::optional<std::string> ChooseDirectory(QWidget* parent, const std::string& Folder) {
  TDD_Dir dialog(Folder, parent);
  if (parent) dialog.setFont(parent->font());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

// ---------------------------------------------------------------------------------------------
// "Read Neural Net"

TWWQV_NN_Read::TWWQV_NN_Read(double AvailableDays, std::function<std::string(double)> TimeToText,
                             const std::string& Folder, QWidget* parent)
    : TCorvaFontForm(parent), available_(AvailableDays), time_text_(std::move(TimeToText)) {
  setObjectName("WWQV_NN_Read");
  setWindowTitle("Read Neural Net");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  panel3_ = MakeControl<QLabel>(this, "Panel3");
  panel3_->setFrameShape(QFrame::Panel);
  change_dir_ = MakeControl<QPushButton>(this, "BitBtn1", "Change Directory");
  delete_ = MakeControl<QToolButton>(this, "SpeedButton1", "Delete NN");
  delete_->setToolTip("Delete NN");
  top->addWidget(panel3_, 1);
  top->addWidget(change_dir_);
  top->addWidget(delete_);
  layout->addLayout(top);

  auto* filterRow = new QHBoxLayout;
  filter_ = MakeControl<QComboBox>(this, "ComboBox1");
  filter_->addItems({"All NN", "Selected "});
  strategies_ = MakeControl<QListWidget>(this, "CheckListBox1");
  // Starts with "Short" ticked. The itemChanged handler is connected further down, so setting
  // these states does not call FillGrid while the grid does not exist yet.
  for (int i = 0; i < 4; ++i) {
    auto* item = new QListWidgetItem(StrategyNames[i], strategies_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
  }
  strategies_->setMaximumHeight(76);
  filterRow->addWidget(filter_);
  filterRow->addWidget(strategies_, 1);
  layout->addLayout(filterRow);

  grid_ = MakeControl<QTableWidget>(this, "StringGrid1");
  grid_->setColumnCount(7);
  grid_->setHorizontalHeaderLabels({"", "File", "Strategy", "Training", "Topology", "Created", "Price Events"});
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view does not take ownership of a delegate, so the grid is made its parent to have it
  // deleted with the grid.
  grid_->setItemDelegate(new NetCellDelegate(grid_));
  grid_->horizontalHeader()->setStyleSheet("QHeaderView::section { background: rgb(210, 209, 209); }");
  grid_->setColumnWidth(0, 30);
  layout->addWidget(grid_, 2);

  auto* lower = new QHBoxLayout;
  auto* events = new QGroupBox("Price Events", this);
  auto* ev = new QVBoxLayout(events);
  price_events_ = MakeControl<QListWidget>(events, "ListBox1");
  ev->addWidget(price_events_);
  lower->addWidget(events);
  auto* information = new QGroupBox("Information", this);
  auto* iv = new QVBoxLayout(information);
  information_ = MakeControl<QListWidget>(information, "ListBox3");
  iv->addWidget(information_);
  lower->addWidget(information);
  auto* training = new QGroupBox("Training Interval", this);
  auto* tv = new QVBoxLayout(training);
  intervals_ = MakeControl<QListWidget>(training, "ListBox2");
  tv->addWidget(intervals_);
  lower->addWidget(training);
  layout->addLayout(lower, 1);
  info_ = MakeControl<QGroupBox>(this, "GroupBox4", "Info");
  auto* pv = new QVBoxLayout(info_);
  page_ = MakeControl<QTextBrowser>(info_, "WebBrowser1");
  // A click on a link in the description does not lead the viewer away from the page.
  page_->setOpenLinks(false);
  pv->addWidget(page_);
  info_->hide();
  layout->addWidget(info_, 1);

  as_template_ = MakeControl<QCheckBox>(this, "CheckBox1", "As Template");
  layout->addWidget(as_template_);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn2", "BitBtn3");
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  layout->addLayout(buttons.row);
  // Checks the button states about three times a second, so no handler has to update them after a
  // change of selection, filter or folder.
  timer1_ = new QTimer(this);
  timer1_->setInterval(300);
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_->start();

  // The handlers are connected once all the controls exist, because FillGrid and ShowSelected
  // touch the grid, the three lists and the "Info" group.
  connect(change_dir_, &QPushButton::clicked, this, [this] {
    if (std::optional<std::string> folder = ChooseDirectory(this, folder_)) SetFolder(*folder);
  });
  connect(delete_, &QToolButton::clicked, this, [this] { DeleteSelected(); });
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
  connect(strategies_, &QListWidget::itemChanged, this, [this] { FillGrid(); });
  connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
    Choose();
    accept();
  });
  // Drops the connections from OK to this dialog made so far, so that the handler below alone
  // answers the click and Choose runs before accept. A double click on a row takes the same two
  // steps.
  disconnect(ok_, nullptr, this, nullptr);
  connect(ok_, &QPushButton::clicked, this, [this] {
    Choose();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { chosen_.clear(); });
  resize(720, 520);
  // Does the first scan and fills the grid, so it has to stay below the creation of the controls.
  SetFolder(Folder.empty() ? foundation::ProgramFolder(foundation::NeuralNetFolder) : Folder);
  // Sets the buttons and the strategy list at once instead of leaving them in their initial state
  // until the first tick.
  Timer1Timer();
  CompleteCreation();
}

void TWWQV_NN_Read::SetFolder(const std::string& Folder) {
  folder_ = Folder;
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  panel3_->setText(QString::fromStdString(folder_));
  Scan();
}

// Assigning all_ leaves the pointers in shown_ dangling; FillGrid must follow directly, before
// anything reads shown_.
void TWWQV_NN_Read::Scan() {
  all_ = ScanSavedNets(folder_);
  FillGrid();
}

// Rebuilds shown_ and the grid from all_ without reading the disk, so a changed filter costs no
// new scan.
void TWWQV_NN_Read::FillGrid() {
  shown_.clear();
  foundation::ObjectSet checked;
  // The set holds row numbers: "Short" and "Long Term" ticked give {0, 2}.
  for (int i = 0; i < strategies_->count(); ++i)
    if (strategies_->item(i)->checkState() == Qt::Checked) checked.Include(i);
  const bool selectedOnly = filter_->currentIndex() == 1;
  for (const TNNInfo& net : all_)
    if (ShownByStrategy(net.Header, selectedOnly, checked)) shown_.push_back(&net);
  // With the grid's signals blocked, the rebuild cannot call ShowSelected on a half-filled table.
  // That is also why the details are emptied by hand at the end.
  const QSignalBlocker block(grid_);
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(shown_.size()));
  // An empty grid is hidden, and Timer1Timer takes a hidden grid as "nothing selected".
  grid_->setVisible(!shown_.empty());
  for (size_t r = 0; r < shown_.size(); ++r) {
    const NeuralNetHeader& h = shown_[r]->Header;
    // The order must match the header labels and the column numbers in NetCellDelegate. The first
    // cell is "N" when available_ days of history are too few for the net.
    const QString cells[] = {
        IsTooShortForNet(h, available_) ? "N" : "Y",
        QString::fromStdString(shown_[r]->FileName),
        QString::fromStdString(StrategyText(h.Strategy)),
        QString::fromStdString(NetPeriodText(h.OptInterval)),
        QString::fromStdString(h.Topology.str()),
        QString::fromStdString(h.Created.str()),
        QString::fromStdString(h.OutputNames.str()),
    };
    for (int c = 0; c < 7; ++c) grid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(cells[c]));
  }
  price_events_->clear();
  information_->clear();
  intervals_->clear();
  info_->hide();
}

void TWWQV_NN_Read::SelectRow(int Row) { grid_->selectRow(Row); }

// Empties the lists before the row check, so that without a valid row no details of the previous
// net remain in them.
void TWWQV_NN_Read::ShowSelected() {
  const int row = grid_->currentRow();
  price_events_->clear();
  information_->clear();
  intervals_->clear();
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  const TNNInfo& net = *shown_[static_cast<size_t>(row)];
  for (const std::string& name : NetOutputNames(net.Header)) price_events_->addItem(QString::fromStdString(name));
  for (const std::string& line : NetInformationLines(net.Header, time_text_))
    information_->addItem(QString::fromStdString(line));
  for (const std::string& line : NetIntervalLines(net.Header, available_)) intervals_->addItem(QString::fromStdString(line));
  // completeBaseName cuts off just the last suffix: "trend.v2.nn1" leads to "trend.v2.htm", where
  // baseName would give "trend.htm".
  const QString base = QFileInfo(QString::fromStdString(net.FileName)).completeBaseName();
  const QString doc = QString::fromStdString(
      platform::ResolvePath(foundation::ProgramFolder(foundation::NeuralNetDocFolder) + base.toStdString() + ".htm"));
  if (QFileInfo::exists(doc)) {
    page_->setSource(QUrl::fromLocalFile(doc));
    info_->show();
  } else {
    info_->hide();
  }
}

// Needs a valid row and the typed confirmation before it deletes. The net is reached through
// shown_, so the deletion has to come before Scan, which replaces the nets behind those pointers.
void TWWQV_NN_Read::DeleteSelected() {
  const int row = grid_->currentRow();
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  if (!strategies::AskTypeYes(this)) return;
  DeleteSavedNet(*shown_[static_cast<size_t>(row)]);
  // Lets waiting window messages, such as repaints after the confirmation closed, be handled
  // before the folder is read again.
  platform::ProcessMessagesNow();
  Scan();
}

// Copies the path as a string, so the choice does not depend on shown_ or all_ any longer. Without
// a valid row it clears an earlier choice.
void TWWQV_NN_Read::Choose() {
  const int row = grid_->currentRow();
  chosen_ = row >= 0 && row < static_cast<int>(shown_.size()) ? shown_[static_cast<size_t>(row)]->Path() : std::string();
}

NNReadChoice TWWQV_NN_Read::Value() const { return {chosen_, as_template_->isChecked()}; }

void TWWQV_NN_Read::Timer1Timer() {
  const int row = grid_->currentRow();
  // The current row alone is not enough: a row can stay current after its selection was removed,
  // so selected items are required too.
  const bool selected = grid_->isVisible() && row >= 0 && row < static_cast<int>(shown_.size()) &&
                        !grid_->selectedItems().isEmpty();
  ok_->setEnabled(selected);
  delete_->setEnabled(selected);
  // The ticks matter only with the filter "Selected ", so the list is hidden for "All NN".
  strategies_->setVisible(filter_->currentIndex() == 1);
}

std::optional<NNReadChoice> ShowReadNNDialog(QWidget* parent, std::function<std::string(double)> TimeToText,
                                             double AvailableDays, const std::string& Folder) {
  // The constructor has already scanned the folder and set the size by the time the window is
  // placed near the cursor. Value is read while the dialog still exists and returns copies.
  TWWQV_NN_Read dialog(AvailableDays, std::move(TimeToText), Folder, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Value();
}

}  // namespace neuralnet
