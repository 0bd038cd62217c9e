/*
 * Builds and runs a modal window that fills the caller's series in place, so its loads take effect
 * before the window closes. The constructor creates the controls, and the first show event
 * restores the remembered folder, page and file and starts two timers: one recomputes which
 * buttons are usable, the other blinks the warning icons. Load, append, cut and horizon changes
 * meet in the span held in values_.ModelStart and ModelEnd, which the preview draws and the mouse
 * positions are measured against. A success there raises result_flag_. On closing,
 * ShowPriceOpenDialog weighs that flag and the selected bar size to decide whether the new step
 * and span stand or the caller's own are put back.
 */
#include "prices/windows/price_open_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro/date_texts.h"
#include "astro/time_axis.h"
#include "astro/windows/trade_days_dialog.h"
#include "foundation/break_key.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/open_history.h"
#include "prices/windows/panel_progress.h"
#include "prices/windows/price_open_dialog_parts.h"
#include "prices/windows/price_preview_box.h"
#include "prices/windows/record_dialogs.h"
#include "prices/windows/split_gap_dialog.h"

namespace prices {
namespace {

using foundation::MakeControl;

// Window messages that refresh the file list.
constexpr int kMsgDropFiles = 0x0233;
constexpr int kMsgRefreshFiles = 0x0196;

constexpr int kBadLineChars = 150;
constexpr double kAppendMaxTime = 1e11;
// The tooltip of jump_icon_ spells this figure out as text, so the two have to change together.
constexpr uint8_t kJumpPercent = 30;

// The horizon is added as plain time after the last bar: 10 bars of one day end exactly ten days
// past TimeMax, with no allowance for weekends. Callers check HasMoments first, since an empty
// series has no extent to start from.
void SpanAfterLoad(const TTime_Set& Series, int BarsAhead, double Step, double& Start,
                   double& End) {
  Start = Series.TimeMin;
  End = Series.TimeMax + BarsAhead * Step;
}

// A combo box without a selection reports row -1, and that or a row past the table gives
// Otherwise. Callers pass the series' present Tick to leave it as it is, or one day when a span
// has to be computed regardless.
double StepOfRow(BarSizeTable Table, int Row, double Otherwise) {
  return Row >= 0 && Row < static_cast<int>(Table.size()) ? BarSizeStep(Table[Row]) : Otherwise;
}

bool HasMoments(const TTime_Set& Series) {
  return Series.Count() > 0 && !foundation::IsMissing(Series.TimeMin);
}

}  // namespace

QIcon RoundIcon(const QColor& Fill) {
  QPixmap pixmap(12, 12);
  // A new pixmap holds undefined pixels, so without this fill the corners around the disc would
  // show garbage.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::darkGray);
  p.setBrush(Fill);
  p.drawEllipse(1, 1, 10, 10);
  return QIcon(pixmap);
}

// ---------------------------------------------------------------------------------------------
// Creation

TFF_Open::TFF_Open(TTime_Set& Series, BarSizeTable BarSizes, const PriceOpenValues& Values,
                   QWidget* parent)
    : TCorvaFontForm(parent), series_(Series), bar_sizes_(BarSizes), values_(Values) {
  setObjectName("FF_Open");
  setWindowTitle("Open File");
  initial_tick_ = Series.Tick;

  // LayOut comes last because it places controls that the builders before it create.
  BuildPages();
  BuildSideControls();
  BuildButtons();
  BuildHistory();
  LayOut();

  // Both timers get their interval here but are started by FormShow, so no tick runs against lists
  // that are still unfilled.
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(300);
  connect(timer1_, &QTimer::timeout, this, &TFF_Open::Timer1Timer);
  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  timer2_->setInterval(500);
  connect(timer2_, &QTimer::timeout, this, &TFF_Open::Timer2Timer);

  resize(1080, 640);
  CompleteCreation();
}

void TFF_Open::BuildPages() {
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  text_panel_ = new QWidget;
  text_panel_->setObjectName("Panel1");
  BuildTextPage(text_panel_);
  auto* csiPage = new QWidget;
  csiPage->setObjectName("TabSheet2");
  BuildCsiPage(csiPage);
  auto* metaStockPage = new QWidget;
  metaStockPage->setObjectName("TabSheet3");
  BuildMetaStockPage(metaStockPage);
  // The order of the tabs is a contract: the handlers test the current index for 0 (text), 1 (CSI)
  // and 2 (MetaStock), and the same number is remembered as LastOpenPage between showings.
  pages_->addTab(text_panel_, "Text Format");
  pages_->addTab(csiPage, "CSI Format");
  pages_->addTab(metaStockPage, "MetaStock Format");
}

// The folders, the bar size, the horizon, the preview and the information line.
void TFF_Open::BuildSideControls() {
  // Folders: drives have no meaning here; the list stays hidden.
  drives_ = MakeControl<QComboBox>(this, "DriveComboBox1");
  drives_->hide();
  drives_label_ = MakeControl<QLabel>(this, "Label7", "Диск");
  drives_label_->hide();
  folders_ = MakeControl<QListWidget>(this, "DirectoryListBox1");
  default_folder_ = MakeControl<QPushButton>(this, "SpeedButton1", "Default Directory");
  // The path is read from the item's UserRole data, not from its visible text, so whatever fills
  // this list has to set that role.
  connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetFolder(item->data(Qt::UserRole).toString().toStdString());
  });
  connect(default_folder_, &QPushButton::clicked, this, [this] {
    const std::string folder = foundation::ProgramFolder(foundation::TimeSetFolder);
    // The default folder may not exist yet, so it is created before the dialog moves there.
    QDir().mkpath(Q(folder));
    SetFolder(folder);
  });

  bar_size_ = MakeControl<QComboBox>(this, "ComboBox2");
  for (const BarSizeRow& row : bar_sizes_)
    bar_size_->addItem(QString::fromUtf8(row.Name.data(), static_cast<int>(row.Name.size())));
  // Remembered so that ShowPriceOpenDialog can tell on closing whether another bar size was
  // picked, even if nothing was loaded.
  initial_bar_row_ = RelativelyNearestBarSize(bar_sizes_, series_.Tick);
  bar_size_->setCurrentIndex(initial_bar_row_);
  // Connected after the first selection on purpose: the handler uses preview_ and the information
  // labels, which are created further down.
  connect(bar_size_, &QComboBox::currentIndexChanged, this, [this] {
    RefreshInformation();
    preview_->Invalidate();
  });

  horizon_ = MakeControl<QSpinBox>(this, "SpinEdit1Bars");
  horizon_->setRange(1, 50000);
  // A remembered 0 opens as 1 and 60000 as 50000. The value is set before the signal is connected,
  // because HorizonChanged writes to labels that do not exist yet.
  horizon_->setValue(std::clamp(values_.Memory.BarsAhead, 1, 50000));
  connect(horizon_, &QSpinBox::valueChanged, this, &TFF_Open::HorizonChanged);
  horizon_end_ = MakeControl<QLabel>(this, "Label9");
  last_bar_ = MakeControl<QLabel>(this, "Label10");

  preview_ = new PricePreviewBox(*this);
  records_ = MakeControl<QLabel>(this, "Panel7", "...");
  records_->setFrameShape(QFrame::Panel);
  records_->setFrameShadow(QFrame::Sunken);
  progress_label_ = MakeControl<QLabel>(this, "Panel5", "...");
  progress_label_->setFrameShape(QFrame::Panel);
  progress_label_->setFrameShadow(QFrame::Sunken);
  progress_label_->hide();
  // Held by a plain pointer that the destructor deletes.
  progress_ = new PanelProgress(progress_label_);
  jump_icon_ = MakeControl<QLabel>(this, "Image2");
  jump_icon_->setPixmap(RoundIcon(Qt::red).pixmap(12, 12));
  jump_icon_->setToolTip("Jumps of 30 % or more");
  jump_icon_->hide();
  // For the two warning icons the enabled flag means that the warning applies, while visibility is
  // just the blink phase that Timer2Timer toggles. An icon that is merely hidden but left enabled
  // would reappear at the next tick.
  jump_icon_->setEnabled(false);
}

// The buttons below the pages and the warning beside the information line.
void TFF_Open::BuildButtons() {
  load_ = MakeControl<QPushButton>(this, "BitBtn1", "Загрузить");
  append_ = MakeControl<QPushButton>(this, "BitBtn4", "Присоединить");
  break_ = MakeControl<QPushButton>(this, "BitBtn3", "Прервать");
  break_->hide();
  exit_ = MakeControl<QPushButton>(this, "BitBtn2", "Выход");
  SetCancelButton(exit_);
  load_->setDefault(true);
  record_view_ = MakeControl<QPushButton>(this, "BitBtn5", "Просмотр");
  save_text_ = MakeControl<QPushButton>(this, "BitBtn8");
  save_text_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  save_text_->setToolTip("Save As Text File");
  gap_remover_ = MakeControl<QPushButton>(this, "BitBtn9", "Gaps");
  gap_remover_->setToolTip("Split Gap Remover");
  trade_days_ = MakeControl<QPushButton>(this, "BitBtn14", "Days");
  trade_days_->setToolTip("Trade Days (Hours)");
  session_icon_ = MakeControl<QLabel>(this, "Image4");
  session_icon_->setPixmap(RoundIcon(QColor(255, 160, 0)).pixmap(12, 12));
  session_icon_->setToolTip("The bars do not fit the trading calendar");
  session_icon_->hide();
  session_icon_->setEnabled(false);
  // These three stay off until Timer1Timer finds the series loaded.
  record_view_->setEnabled(false);
  gap_remover_->setEnabled(false);
  save_text_->setEnabled(false);
  connect(load_, &QPushButton::clicked, this, &TFF_Open::BitBtn1Click);
  connect(append_, &QPushButton::clicked, this, &TFF_Open::BitBtn4Click);
  connect(break_, &QPushButton::clicked, this, &TFF_Open::BitBtn3Click);
  connect(exit_, &QPushButton::clicked, this, &TFF_Open::reject);
  connect(save_text_, &QPushButton::clicked, this, &TFF_Open::SaveAsText);
  connect(trade_days_, &QPushButton::clicked, this, [this] {
    // A second edit in the same showing continues from the first one; until then the environment's
    // settings are the starting point. The edit is kept in trading_ and not written to the
    // environment here, and a dialog that returns nothing leaves trading_ as it was.
    const astro::TradingTimeSettings& now =
        trading_ ? *trading_ : *series_.Environment().Trading;
    if (std::optional<astro::TradingTimeSettings> edited = astro::EditTradeDays(this, now, {}))
      trading_ = std::move(edited);
    RefreshInformation();
  });
  connect(record_view_, &QPushButton::clicked, this, [this] {
    ShowRecordView(this, series_);
    // The record view was given the series itself, so its ranges are computed anew before the
    // information line and the preview read them.
    series_.ComputeRanges();
    RefreshInformation();
    preview_->Invalidate();
  });
  connect(gap_remover_, &QPushButton::clicked, this, [this] {
    ShowSplitGapRemover(this, series_);
    series_.ComputeRanges();
    RefreshInformation();
    preview_->Invalidate();
  });
}

// The pages on the left; folders, bar size, horizon and preview on the right; the buttons below.
void TFF_Open::LayOut() {
  auto* folderColumn = new QVBoxLayout;
  folderColumn->addWidget(drives_label_);
  folderColumn->addWidget(drives_);
  folderColumn->addWidget(folders_, 1);
  folderColumn->addWidget(default_folder_);
  auto* tickRow = new QHBoxLayout;
  tickRow->addWidget(new QLabel("Tick=", this));
  tickRow->addWidget(bar_size_);
  tickRow->addStretch();
  folderColumn->addLayout(tickRow);
  auto* horizonGroup = MakeControl<QGroupBox>(this, "GroupBox4", "Prediction Horizon");
  auto* horizonGrid = new QGridLayout(horizonGroup);
  horizonGrid->addWidget(horizon_, 0, 0);
  horizonGrid->addWidget(new QLabel("bars", horizonGroup), 0, 1);
  horizonGrid->addWidget(horizon_end_, 1, 0, 1, 2);
  horizonGrid->addWidget(last_bar_, 2, 0, 1, 2);
  folderColumn->addWidget(horizonGroup);
  folderColumn->addWidget(history_group_);

  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addLayout(folderColumn, 1);
  right->addLayout(top, 1);
  right->addWidget(preview_, 1);
  auto* info = new QHBoxLayout;
  info->addWidget(records_, 1);
  info->addWidget(progress_label_, 1);
  info->addWidget(jump_icon_);
  info->addWidget(session_icon_);
  right->addLayout(info);

  auto* body = new QHBoxLayout;
  // The pages and the right column share the width 3 to 2, so 1000 free pixels split into 600 and
  // 400 as long as the minimum sizes allow it.
  body->addWidget(pages_, 3);
  body->addLayout(right, 2);

  auto* buttons = new QHBoxLayout;
  // The casts are needed because a braced list must have one element type, and pointers to
  // different widget classes do not deduce to a common one.
  for (QWidget* w : {static_cast<QWidget*>(load_), static_cast<QWidget*>(append_),
                     static_cast<QWidget*>(break_), static_cast<QWidget*>(record_view_),
                     static_cast<QWidget*>(save_text_), static_cast<QWidget*>(gap_remover_),
                     static_cast<QWidget*>(trade_days_), static_cast<QWidget*>(add_portfolio_)})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(exit_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
}

// The MetaStock folder still open is closed before the library is shut down. Both histories are
// written however the dialog was left, so a cancelled showing keeps its new entries too.
TFF_Open::~TFF_Open() {
  if (ms_folder_ != MsflNoFolderNumber) msfl_.CloseDirectory(ms_folder_);
  msfl_.Shutdown();
  WriteOpenHistory(FolderHistoryFile, folder_history_);
  WriteOpenHistory(FileHistoryFile, file_history_);
  delete progress_;
}

// ---------------------------------------------------------------------------------------------
// Showing and the values

void TFF_Open::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // detection_enabled_ also marks the first showing. FormShow sets it, so a later show event, such
  // as restoring a minimised window, does not throw away the layouts and the selection.
  if (!detection_enabled_) FormShow();
}

void TFF_Open::FormShow() {
  controls_enabled_ = true;
  column_map_ = DefaultColumnMap;
  layouts_ = LayoutTable{};
  messages_ = LayoutMessages{};
  unread_message_.clear();
  // Keeps the index changes below from being taken as clicks by the user.
  selecting_ = true;
  time_layouts_->setCurrentIndex(0);
  RebuildDateLayouts();
  date_layouts_->setCurrentIndex(0);
  selecting_ = false;

  // The place is restored from the outside in: folder, page, grid row, then file. Detection is
  // switched on after these selections, and the remembered file is then examined by one explicit
  // call.
  std::string folder = values_.Memory.LastOpenDirectory;
  if (folder.empty()) {
    folder = foundation::ProgramFolder(foundation::TimeSetFolder);
    QDir().mkpath(Q(folder));
  }
  SetFolder(folder);
  // A remembered page outside the three tabs goes to the nearest one, for example 7 to 2.
  pages_->setCurrentIndex(std::clamp(values_.Memory.LastOpenPage, 0, 2));
  // The folder may list fewer securities than last time, so a remembered row beyond the grid is
  // ignored.
  if (pages_->currentIndex() == 2 && values_.Memory.LastMetaStockRow < ms_grid_->rowCount())
    ms_grid_->setCurrentCell(values_.Memory.LastMetaStockRow, 0);
  if (!values_.Memory.LastOpenFile.empty()) SelectFile(values_.Memory.LastOpenFile);
  ShowCaption();
  (series_.Settings().DecimalCommaMode == 0 ? decimal_point_ : decimal_comma_)->setChecked(true);
  detection_enabled_ = true;
  // The file chosen when the dialog last closed is recognised again, so that it loads as it
  // did.
  if (!SelectedFile().empty()) FileListBox1Click();
  RefreshInformation();
  ShowHorizonDates();
  // Called directly so that the buttons are right at once, not after the first 300 ms tick.
  Timer1Timer();
  timer1_->start();
  timer2_->start();
  // The hook below runs later from the event loop, so a close that the script requests comes after
  // this reset and is honoured at the next refresh.
  close_request_ = false;
  // A script's opening runs once the dialog is up; its loads do not stop on a cancelled place.
  if (values_.OpenDialogHook)
    QTimer::singleShot(0, this, [this] {
      // Queued events are handled before the script starts. Since the timer is bound to this
      // dialog, it does not fire if the dialog is destroyed first.
      platform::ProcessMessagesNow();
      if (!values_.OpenDialogHook) return;
      values_.OpenDialogHook(*this);
      // Cleared after the call, not before: BitBtn1Click passes the presence of the hook to the
      // loader, so it must still be set while the script loads. Later loads by hand then stop on a
      // cancelled place again.
      values_.OpenDialogHook = nullptr;
    });
}

// Starts from the values given, so what the showing did not touch survives: an empty folder_ keeps
// the old directory, and the MetaStock row is updated just when that page is in front, with no
// selection stored as row 0. The file is replaced even when none is selected.
PriceOpenValues TFF_Open::Value() const {
  PriceOpenValues v = values_;
  v.OpenDialogHook = nullptr;
  v.Memory.BarsAhead = horizon_->value();
  if (!folder_.empty()) v.Memory.LastOpenDirectory = folder_;
  v.Memory.LastOpenPage = pages_->currentIndex();
  if (v.Memory.LastOpenPage == 2) v.Memory.LastMetaStockRow = std::max(ms_grid_->currentRow(), 0);
  v.Memory.LastOpenFile = SelectedFile();
  return v;
}

int TFF_Open::SelectedBarSizeRow() const { return bar_size_->currentIndex(); }
int TFF_Open::BarsAhead() const { return horizon_->value(); }

void TFF_Open::ShowCaption() {
  setWindowTitle(series_.FilePath.empty() ? QStringLiteral("Download Price History")
                                          : "File: " + Q(series_.FilePath));
}

void TFF_Open::keyPressEvent(QKeyEvent* e) {
  const QString text = e->text();
  // Arrow and modifier keys carry an empty text, so the size is tested before the first character
  // is read. The key still goes on to the base class afterwards.
  if (text.size() == 1 && foundation::IsBreakKey(text.at(0).unicode()))
    foundation::BreakKeyFlag = 1;
  TCorvaFontForm::keyPressEvent(e);
}

void TFF_Open::OnMessage(int msg, int, intptr_t) {
  // The selected file is handed to the new listing so that a refresh does not lose the selection.
  if (msg == kMsgDropFiles || msg == kMsgRefreshFiles) ListFiles(SelectedFile());
}

// ---------------------------------------------------------------------------------------------
// Load, append, break

void TFF_Open::TakeSelectedTick() {
  // Written to the series ahead of the load, and therefore also when the load fails;
  // ShowPriceOpenDialog puts the old Tick back if nothing changed in the end. Without a selected
  // row Tick stays as it is.
  series_.Tick = StepOfRow(bar_sizes_, bar_size_->currentIndex(), series_.Tick);
}

// Keeps the user from starting a second load while one is handling events. The break button is
// left out of the list so that it can still be clicked. The events processed at the end let the
// new state be painted before the long work starts.
void TFF_Open::EnableControls(bool Enabled) {
  for (QWidget* w : {static_cast<QWidget*>(text_panel_), static_cast<QWidget*>(format_group_),
                     static_cast<QWidget*>(exit_), static_cast<QWidget*>(load_),
                     static_cast<QWidget*>(append_), static_cast<QWidget*>(folders_)})
    w->setEnabled(Enabled);
  // Timer1Timer recomputes the load and append buttons on each tick and reads this flag; without
  // it a tick during a load would enable them again.
  controls_enabled_ = Enabled;
  platform::ProcessMessagesNow();
}

void TFF_Open::Report(const foundation::Outcome& Outcome) {
  // Successes are stored as well, so a good load after a failed one replaces the failure that the
  // caller would otherwise be told of.
  last_load_ = Outcome;
  foundation::ShowFailureBox(Outcome);
}

void TFF_Open::ReportDropped(const foundation::Outcome& Outcome) {
  const std::string dropped = DroppedBarsMessage(series_.Count(), series_.LastDropped);
  // After a failure the user gets just the failure itself, with no count of dropped bars on top.
  if (Outcome.ok() && !dropped.empty()) platform::MessageBox(dropped);
}

void TFF_Open::BitBtn1Click() {
  TakeSelectedTick();
  bool loaded = false;
  if (pages_->currentIndex() == 0) {
    const int d = date_layouts_->currentIndex(), t = time_layouts_->currentIndex();
    // Leaves before any control is disabled, so there is nothing to restore. It also comes before
    // layouts_ is indexed with this pair.
    if (!PairUsable(d, t)) return;
    const std::string file = SelectedFile();
    if (!file.empty()) {
      // Entered before the load, so a file that then fails to load is still offered in the
      // history.
      AddHistoryEntry(file, folder_, 0);
      EnableControls(false);
      break_->show();
      std::string badLine;
      int32_t lines = 0;
      const foundation::Outcome r = series_.LoadText(
          file, d, t, prefix_kinds_->currentIndex(), column_map_, badLine, kBadLineChars, lines,
          progress_, this, exclude_doubles_->isChecked(), layouts_[d][t].Reversed,
          day_change_hour_->value(), static_cast<bool>(values_.OpenDialogHook),
          y2000_->isChecked(), trade_day_filter_->isChecked());
      progress_label_->hide();
      // A failed load leaves the series as it was, so an earlier success still counts.
      result_flag_ = result_flag_ || r.ok();
      if (r.ok() && series_.CloseOnly) series_.VisibleColumns.Include(ColClose);
      Report(r);
      ReportDropped(r);
      ShowCaption();
      EnableControls(true);
      loaded = r.ok();
    }
  }
  if (pages_->currentIndex() == 1 && csi_list_->currentRow() >= 0) loaded = LoadCsiEntry();
  if (pages_->currentIndex() == 2 && ms_grid_->currentRow() >= 0) loaded = LoadMetaStockSecurity();
  // A failed load on any page keeps the span viewed before. The refresh below runs either way,
  // because the selected bar size may have changed the Tick.
  if (loaded) SetViewedInterval();
  preview_->Invalidate();
  break_->hide();
  RefreshInformation();
  ShowHorizonDates();
  Timer1Timer();
}

void TFF_Open::BitBtn4Click() {
  TakeSelectedTick();
  const std::string file = SelectedFile();
  if (!file.empty()) {
    const int d = date_layouts_->currentIndex();
    if (d < 0) return;
    // Appending is more lenient than loading: it needs a date layout, but a missing time layout
    // counts as the first one and the pair need not be usable.
    const int t = std::max(time_layouts_->currentIndex(), 0);
    EnableControls(false);
    break_->show();
    std::string badLine;
    int32_t lines = 0;
    // The reversed order is looked up just for a usable pair; otherwise the file is taken as not
    // reversed.
    const foundation::Outcome r = series_.AppendText(
        file, d, t, prefix_kinds_->currentIndex(), column_map_, badLine, kBadLineChars, lines,
        progress_, this, exclude_doubles_->isChecked(), PairUsable(d, t) && layouts_[d][t].Reversed,
        day_change_hour_->value(), y2000_->isChecked(), kAppendMaxTime,
        trade_day_filter_->isChecked());
    progress_label_->hide();
    result_flag_ = result_flag_ || r.ok();
    Report(r);
    ReportDropped(r);
    EnableControls(true);
  }
  ShowCaption();
  // After an append the view ends at the last bar, without the horizon. HorizonChanged adds it
  // again when the spin box moves, and ShowPriceOpenDialog does so on closing.
  if (HasMoments(series_)) {
    values_.ModelStart = series_.TimeMin;
    values_.ModelEnd = series_.TimeMax;
  }
  preview_->Invalidate();
  break_->hide();
  RefreshInformation();
  ShowHorizonDates();
  Timer1Timer();
}

void TFF_Open::BitBtn3Click() {
  // This just raises a flag on the series. The load handler finishes in its usual way once the
  // loader returns, and that is what enables the controls again.
  series_.BreakRequested = 1;
  break_->hide();
  ShowHorizonDates();
}

// ---------------------------------------------------------------------------------------------
// The viewed interval, the horizon dates, the information line

void TFF_Open::SetViewedInterval() {
  if (!HasMoments(series_)) return;
  // With no bar size selected the horizon is counted in days.
  const double step = StepOfRow(bar_sizes_, bar_size_->currentIndex(), foundation::OneDay);
  SpanAfterLoad(series_, horizon_->value(), step, values_.ModelStart, values_.ModelEnd);
}

void TFF_Open::HorizonChanged() {
  SetViewedInterval();
  ShowHorizonDates();
  preview_->Invalidate();
}

// The end date is read from values_.ModelEnd and not computed here, so callers set the span first.
// Below three bars both labels are emptied; a missing first moment leaves them as they were.
void TFF_Open::ShowHorizonDates() {
  if (series_.Count() < 3) {
    horizon_end_->clear();
    last_bar_->clear();
    return;
  }
  if (foundation::IsMissing(series_.TimeMin)) return;
  const foundation::DateOptions& dates = *series_.Environment().Dates;
  horizon_end_->setText(
      Q(astro::DateTimeTextWithWeekday(10, false, series_.SeriesZone, values_.ModelEnd, dates)));
  last_bar_->setText(
      Q(astro::DateTimeTextWithWeekday(10, false, series_.SeriesZone, series_.TimeMax, dates)));
}

void TFF_Open::RefreshInformation() {
  records_->setText(QString::number(series_.Count()) + " records");
  const bool jumps = series_.HasJumpsAbove(kJumpPercent);
  jump_icon_->setEnabled(jumps);
  jump_icon_->setVisible(jumps);
  // The step comes from the combo box, not from the series, so choosing another bar size changes
  // the verdict at once, before any load takes it over.
  const double step = StepOfRow(bar_sizes_, bar_size_->currentIndex(), series_.Tick);
  const int kind = series_.SessionKind(step);
  const int calendar =
      (trading_ ? *trading_ : *series_.Environment().Trading).ProgramTradingCalendar.Mode;
  // Session kinds and calendar modes are compared as the same numbering: a kind of 2 under a
  // calendar mode of 0 raises the warning, while -1 never does.
  session_icon_->setEnabled(kind != -1 && kind != calendar);
  // The icon starts hidden and appears at the next blink tick, whereas the jump icon starts
  // visible, so the two take turns when both warnings hold.
  session_icon_->setVisible(false);
  static constexpr const char* kKinds[] = {"Daily", "Daily-Intraday", "Weekly-Intraday"};
  const std::string previous = session_kind_;
  // A kind outside 0 to 2 gives an empty text, and PaintPreview then draws no caption.
  session_kind_ = kind >= 0 && kind <= 2 ? kKinds[kind] : "";
  if (session_kind_ != previous) preview_->Invalidate();
}

void TFF_Open::Timer2Timer() {
  for (QLabel* icon : {jump_icon_, session_icon_})
    if (icon->isEnabled()) icon->setVisible(!icon->isVisible());
}

// ---------------------------------------------------------------------------------------------
// The preview and the cut

void TFF_Open::PaintPreview(QPainter& P, const QRect& Box) {
  P.fillRect(Box, QColor(0xFF, 0xFF, 0xB6));
  if (!series_.Loaded || series_.Count() == 0) return;
  // The upper 60 % shows the prices and the rest the time axis: a box 200 pixels high from 0 is
  // divided at 120.
  const int priceBottom = Box.top() + Box.height() * 60 / 100;
  const foundation::ScreenRect price{Box.left(), Box.top(), Box.right(), priceBottom};
  const foundation::ScreenRect axis{Box.left(), priceBottom, Box.right(), Box.bottom()};
  const double from = values_.ModelStart, to = values_.ModelEnd;
  series_.DrawPrice(P, price, 0x000000, from, to);
  const astro::TimeAxisSettings axisSettings{*series_.Environment().Dates,
                                             *series_.Environment().Trading};
  astro::DrawTimeAxisWithZones(P, axis, *series_.Environment().Zones, from, to,
                               series_.SeriesZone, "Arial", nullptr, axisSettings);
  // The other columns keep colour 0, which does not matter because the object set below holds
  // ColClose alone.
  std::array<int32_t, NumValueColumns> colors{};
  colors[ColClose] = 0x0000FF;  // red
  series_.DrawColumns(P, price, foundation::ObjectSet{ColClose}, colors, values_.ColumnDrawType,
                      from, to);
  if (!session_kind_.empty()) {
    QFont font("Arial", 9);
    font.setBold(true);
    font.setItalic(true);
    P.setFont(font);
    P.setPen(Qt::black);
    P.setBackgroundMode(Qt::TransparentMode);
    // drawText places the baseline, so the font's ascent is added to keep the caption inside the
    // box.
    P.drawText(QPoint(Box.left() + 1, Box.top() + 1 + QFontMetrics(font).ascent()),
               Q(session_kind_));
  }
}

// Maps a pixel linearly onto the viewed span. Dividing by Width - 1 makes the last pixel fall on
// ModelEnd: with a width of 101, X = 50 is the exact middle. A width of 1 would divide by zero and
// yields the start instead. X is not limited, so a position outside the box gives a moment outside
// the span.
double TFF_Open::MomentAt(int X, int Width) const {
  if (Width <= 1) return values_.ModelStart;
  return values_.ModelStart +
         (values_.ModelEnd - values_.ModelStart) * static_cast<double>(X) / (Width - 1);
}

void TFF_Open::PreviewMouseMove(const QPoint& At, bool) {
  if (!series_.Loaded || series_.Count() == 0) return;
  const double t = MomentAt(At.x(), preview_->width());
  // A moment that is not finite cannot be written as a date, so the line is emptied.
  message_line_->setText(std::isfinite(t) ? Q(astro::DateTimeTextAt(1, series_.SeriesZone, t,
                                                                    *series_.Environment().Dates))
                                          : QString());
}

void TFF_Open::CutInterval(const QPoint& From, const QPoint& To) {
  if (!series_.Loaded || series_.Count() == 0) return;
  double t0 = MomentAt(From.x(), preview_->width());
  double t1 = MomentAt(To.x(), preview_->width());
  // Dragging from right to left selects the same interval as dragging from left to right.
  if (t0 > t1) std::swap(t0, t1);
  // The preview reaches past the last bar by the horizon, and a drag may leave the box, so both
  // ends are pulled back to the extent of the series.
  t1 = std::min(t1, series_.TimeMax);
  t0 = std::max(t0, series_.TimeMin);
  if (!series_.SnapInterval(t0, t1, series_.Tick, MaxBars)) return;
  // A cut that would keep fewer than two bar distances changes nothing.
  if (series_.TrimToInterval(t0, t1) < 2) return;
  // The view closes in on the interval that was kept, with no horizon after it.
  values_.ModelStart = t0;
  values_.ModelEnd = t1;
  RefreshInformation();
  ShowHorizonDates();
  result_flag_ = true;
}

// ---------------------------------------------------------------------------------------------
// Saving as text, the periodic refresh

void TFF_Open::SaveAsText() {
  if (!series_.Loaded) return;
  const std::string folder = foundation::ProgramFolder(foundation::TimeSetFolder);
  QDir().mkpath(Q(folder));
  std::optional<std::string> file =
      platform::SaveFileName("Save As Text File", folder, "Exel Text File (*.csv)");
  if (!file || file->empty()) return;
  // A name without an extension gets one, so "prices" becomes "prices.csv" while "prices.txt"
  // stays as typed.
  if (QFileInfo(Q(*file)).suffix().isEmpty()) *file += ".csv";
  foundation::ShowFailure(series_.SaveText(*file, " \t"));
  platform::ProcessMessagesNow();
  // Lists the folder again so that the new file shows up if it was saved there, keeping the
  // current selection.
  ListFiles(SelectedFile());
  ShowTabIcons();
}

void TFF_Open::Timer1Timer() {
  add_portfolio_->setEnabled(!current_entry_.empty());
  folder_history_list_->setVisible(!folder_history_.empty());
  set_folder_->setVisible(!folder_history_.empty());
  file_history_list_->setVisible(!file_history_.empty());
  set_file_->setVisible(!file_history_.empty());
  history_group_->setVisible(!folder_history_.empty() && !file_history_.empty());
  if (close_request_) {
    // The request is cleared before closing, and the return skips the button states, which no
    // longer matter.
    close_request_ = false;
    reject();
    return;
  }
  save_text_->setEnabled(series_.Loaded != 0);
  gap_remover_->setEnabled(series_.Loaded != 0);
  record_view_->setEnabled(series_.Loaded != 0);
  const int d = date_layouts_->currentIndex(), t = time_layouts_->currentIndex();
  format_group_->setTitle(FormatGroupCaption(d, t));
  const bool textPage = pages_->currentIndex() == 0;
  const bool pairSelected = d >= 0 && t >= 0;
  // On the text page the chosen pair must be one the recognition accepts; on the other two pages
  // it is enough that both lists have a selection. Appending is offered on the text page alone.
  const bool canLoad =
      pairSelected && controls_enabled_ && (PairUsable(d, t) || !textPage);
  load_->setEnabled(canLoad);
  append_->setEnabled(canLoad && textPage);
}

// ---------------------------------------------------------------------------------------------

PriceOpenResult ShowPriceOpenDialog(QWidget* Owner, TTime_Set& Series, BarSizeTable BarSizes,
                                    const PriceOpenValues& Values) {
  // Saved because the load and append buttons write the selected bar size into the series even
  // when they then fail.
  const double tick = Series.Tick;
  TFF_Open dialog(Series, BarSizes, Values, Owner);
  if (Owner) dialog.setFont(Owner->font());
  dialog.exec();

  PriceOpenResult result;
  result.Values = dialog.Value();
  const int row = dialog.SelectedBarSizeRow();
  // The way the window was closed plays no part: the exit button rejects the dialog, and what it
  // loaded still counts.
  result.Changed = dialog.ResultFlag() || row != dialog.InitialBarSizeRow();
  if (result.Changed) {
    Series.Tick = StepOfRow(BarSizes, row, Series.Tick);
    // Computed afresh from the series, so after a cut or an append the horizon is included in the
    // span handed back. A series without moments keeps the span the dialog held.
    if (HasMoments(Series) && dialog.BarsAhead() != 0)
      SpanAfterLoad(Series, dialog.BarsAhead(), StepOfRow(BarSizes, row, foundation::OneDay),
                    result.Values.ModelStart, result.Values.ModelEnd);
  } else {
    // Nothing changed: the grid the caller keeps still fits the step and span it had.
    Series.Tick = tick;
    result.Values.ModelStart = Values.ModelStart;
    result.Values.ModelEnd = Values.ModelEnd;
  }
  result.LastLoad = dialog.LastLoad();
  result.Place = PricePlaceOf(Series.Environment());
  result.PortfolioEntries = dialog.PortfolioEntries();
  result.Trading = dialog.EditedTrading();
  return result;
}

}  // namespace prices
