// The "CSI Format" and "MetaStock Format" pages of the open dialog: the securities of a CSI
// folder's index and of a MetaStock folder (in a grid with its search and status panels), and
// the loads of the one picked.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/panel_progress.h"
#include "prices/windows/price_open_dialog_parts.h"

namespace prices {
namespace {

using foundation::MakeControl;

// The cells of the MetaStock grid: a colour per column (another in the current row), the name
// bold behind a red triangle in the current row, the first time in a small face.
class MetaStockCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    static constexpr uint32_t kCells[11] = {0xD1D1D2, 0xFFFED4, 0xFFDDFF, 0xC7FFFF,
                                            0xFFD1D1, 0xDCDDFF, 0xD1D1D2, 0xD1D1D2,
                                            0xFFFED4, 0xFFDDFF, 0xC7FFFF};
    static constexpr uint32_t kCurrent[11] = {0x6FFFFF, 0xA2FFE0, 0xA2D2FF, 0xA2E3E4,
                                              0xFFA3C7, 0x71FFFF, 0x6FFFFF, 0x6FFFFF,
                                              0xA2FFE0, 0xA2D2FF, 0xA2E3E4};
    const auto* grid = qobject_cast<const QTableWidget*>(parent());
    const int column = std::clamp(index.column(), 0, 10);
    const bool current = grid && grid->currentRow() == index.row();
    const uint32_t c = (current ? kCurrent : kCells)[column];
    QRect r = option.rect;
    p->save();
    p->fillRect(r, QColor(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
    QFont font = option.font;
    if (column == 0) {
      font.setBold(true);
      if (current) {
        p->setPen(Qt::red);
        p->setBrush(Qt::red);
        const QPoint corners[3] = {r.topLeft(), QPoint(r.left() + 4, r.center().y()),
                                   QPoint(r.left(), r.bottom() - 1)};
        p->drawPolygon(corners, 3);
      }
      r.setLeft(r.left() + 5);
    }
    if (column == 6) font = QFont("Arial", 8);
    p->setFont(font);
    p->setPen(Qt::black);
    const bool left = column == 0 || column == 2 || column == 4 || column == 5 || column == 6;
    p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignHCenter),
                index.data().toString());
    p->restore();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSI

void TFF_Open::BuildCsiPage(QWidget* page) {
  csi_list_ = MakeControl<QListWidget>(page, "ListBoxCSI");
  QFont fixed("Courier New", 9);
  fixed.setStyleHint(QFont::Monospace);
  csi_list_->setFont(fixed);
  auto* column = new QVBoxLayout(page);
  column->addWidget(csi_list_);
  // A CSI folder holds daily bars.
  connect(csi_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    for (size_t r = 0; r < bar_sizes_.size(); ++r)
      if (bar_sizes_[r].Days == 1) bar_size_->setCurrentIndex(static_cast<int>(r));
  });
  connect(csi_list_, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
}

void TFF_Open::ListCsiIndex() {
  csi_list_->clear();
  const foundation::Outcome r = csi_.ReadIndex(folder_);
  for (const std::string& name : csi_.Names) csi_list_->addItem(Q(name));
  if (!r.ok()) foundation::ShowFailureBox(r);
}

bool TFF_Open::LoadCsiEntry() {
  AddHistoryEntry(csi_list_->currentItem()->text().toStdString(), folder_, 1);
  const foundation::Result<int32_t> opened = csi_.OpenEntry(folder_, csi_list_->currentRow());
  if (!opened.ok()) {
    Report(opened.outcome());
    return false;
  }
  if (*opened != 0) {
    platform::MessageBox("File " + csi_.DataFileName + " does not exist !", {},
                         platform::PromptButtons::YesNo);
    last_load_ = foundation::Outcome::Fail(LoadFileMissing, {});
    return false;
  }
  EnableControls(false);
  const foundation::Outcome r = series_.LoadRecords(csi_.Records, progress_, csi_.DataFileName, this);
  progress_label_->hide();
  result_flag_ = result_flag_ || r.ok();
  Report(r);
  if (r.ok())
    setWindowTitle(QString("Временной ряд : %1").arg(Q(csi_.DataFileName + " (SCI Format)")));
  EnableControls(true);
  return r.ok();
}

// ---------------------------------------------------------------------------------------------
// MetaStock

void TFF_Open::BuildMetaStockPage(QWidget* page) {
  ms_search_ = MakeControl<QLineEdit>(page, "Edit2");
  ms_search_->setPlaceholderText("Search");
  ms_grid_ = MakeControl<QTableWidget>(page, "StringGrid1");
  ms_grid_->setColumnCount(11);
  ms_grid_->setHorizontalHeaderLabels({"Security", "Symbol", "Periodicity", "First Date",
                                       "Last Date", "First Time", "Last Time", "Start Time",
                                       "End Time", "Collection", ""});
  const int widths[11] = {142, 68, 100, 100, 100, 100, 100, 100, 100, 100, 0};
  for (int c = 0; c < 11; ++c) ms_grid_->setColumnWidth(c, widths[c]);
  ms_grid_->setColumnHidden(10, true);
  ms_grid_->horizontalHeader()->setStyleSheet("QHeaderView::section { background: #D2D1D1; }");
  ms_grid_->verticalHeader()->hide();
  ms_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ms_grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  ms_grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ms_grid_->setItemDelegate(new MetaStockCellDelegate(ms_grid_));
  connect(ms_grid_, &QTableWidget::currentCellChanged, this,
          [this] { ms_grid_->viewport()->update(); });
  connect(ms_grid_, &QTableWidget::cellDoubleClicked, this, [this] { BitBtn1Click(); });
  connect(ms_search_, &QLineEdit::textChanged, this, [this](const QString& Text) {
    const QString wanted = Text.toUpper();
    for (int r = 0; r < ms_grid_->rowCount(); ++r)
      if (ms_grid_->item(r, 0)->text().toUpper().startsWith(wanted)) {
        ms_grid_->setCurrentCell(r, 0);
        return;
      }
  });
  auto* status = new QHBoxLayout;
  for (int k = 0; k < 3; ++k) {
    ms_status_[k] = MakeControl<QLabel>(page, ("StatusPanel" + std::to_string(k)).c_str());
    ms_status_[k]->setFrameShape(QFrame::Panel);
    ms_status_[k]->setFrameShadow(QFrame::Sunken);
    status->addWidget(ms_status_[k], 1);
  }
  auto* column = new QVBoxLayout(page);
  column->addWidget(ms_search_);
  column->addWidget(ms_grid_, 1);
  column->addLayout(status);

  const int32_t r = msfl_.Initialize("MSFL ReadOnly", "Quarvel", 6510);
  if (r != MsflOk) {
    ShowMsflError(r);
    ms_grid_->setEnabled(false);
    ms_status_[1]->setText("Not active");
  }
}

void TFF_Open::ShowMsflError(int32_t Code) {
  if (Code == MsflOk) return;
  platform::ShowMessage(std::to_string(Code) + " " + msfl_.GetErrorMessage(Code).substr(0, 255));
}

void TFF_Open::ListMetaStockSecurities() {
  ms_status_[0]->setText("Reading Securities ...");
  ms_grid_->setRowCount(0);
  if (ms_folder_ != MsflNoFolderNumber) msfl_.CloseDirectory(ms_folder_);
  ms_folder_ = MsflNoFolderNumber;
  uint8_t number = MsflNoFolderNumber;
  if (msfl_.OpenDirectory(folder_, number) != MsflOk) {
    // Most folders hold no MetaStock database: the page stays empty.
    ms_grid_->setEnabled(false);
    ms_status_[0]->setText("Error for open directory");
    return;
  }
  ms_folder_ = number;
  ms_grid_->setEnabled(true);
  int32_t count = 0;
  msfl_.GetSecurityCount(ms_folder_, count);
  ms_status_[0]->setText("Securities :" + QString::number(count));
  if (count > 0) {
    MsflSecurity security;
    int32_t r = msfl_.GetFirstSecurityInfo(ms_folder_, security);
    while (r == MsflOk || r == MsflLastSecurity) {
      AddMetaStockRow(security);
      if (r == MsflLastSecurity) break;
      r = msfl_.GetNextSecurityInfo(security.Handle, security);
    }
    if (r != MsflOk && r != MsflLastSecurity) ShowMsflError(r);
  }
  ms_status_[0]->setText("Ready");
}

void TFF_Open::AddMetaStockRow(const MsflSecurity& S) {
  const int row = ms_grid_->rowCount();
  ms_grid_->setRowCount(row + 1);
  const std::string cells[11] = {S.Name,
                                 S.Symbol,
                                 MsflPeriodicityText(S.Periodicity, S.Interval),
                                 MsflDateText(S.FirstDate),
                                 MsflDateText(S.LastDate),
                                 MsflTimeText(S.FirstTime),
                                 MsflTimeText(S.LastTime),
                                 MsflTimeText(S.StartTime),
                                 MsflTimeText(S.EndTime),
                                 MsflDateText(S.CollectionDate),
                                 std::to_string(S.Handle)};
  for (int c = 0; c < 11; ++c) ms_grid_->setItem(row, c, new QTableWidgetItem(Q(cells[c])));
}

bool TFF_Open::LoadMetaStockSecurity() {
  const int row = ms_grid_->currentRow();
  const int32_t handle = ms_grid_->item(row, 10)->text().toInt();
  const std::string name = ms_grid_->item(row, 0)->text().toStdString();
  ms_status_[1]->setText(Q(name));
  ms_status_[2]->setText("Reading Price Information");
  platform::ProcessMessagesNow();
  const MsflSecurityLoad load = ReadMsflSecurity(msfl_, handle);
  ms_status_[0]->setText("Ready");
  ms_status_[1]->clear();
  ms_status_[2]->setText(QString::number(load.Reads) + " read");
  if (load.Step > 0) bar_size_->setCurrentIndex(Nearest_DT(bar_sizes_, load.Step));
  TakeSelectedTick();
  EnableControls(false);
  const foundation::Outcome r = series_.LoadRecords(load.Kept, progress_, name, this);
  progress_label_->hide();
  result_flag_ = result_flag_ || r.ok();
  Report(r);
  if (r.ok() && series_.CloseOnly) series_.VisibleColumns.Include(ColClose);
  if (r.ok()) AddHistoryEntry(name, folder_, 2);
  EnableControls(true);
  return r.ok();
}

}  // namespace prices
