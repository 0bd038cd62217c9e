#include "prices/windows/add_price_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "astro/date_texts.h"
#include "astro/time_axis.h"
#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "prices/price_text_parser.h"
#include "prices/split_gaps.h"
#include "prices/windows/layout_item_delegate.h"
#include "prices/windows/panel_progress.h"
#include "prices/windows/record_dialogs.h"

namespace prices {

using foundation::MakeControl;

namespace {

constexpr std::array<const char*, NumRecognisedTimeLayouts> kTimeItems = {
    "Not Indicated", "DATE;21:45:15", "DATE;9:45pm", "DATE  21:45:15", "DATE  9:45pm",
    "DATE  2145"};
constexpr const char* kFileMask[] = {"*.ASC", "*.TXT", "*.PRN", "*.LST", "*.CSV",
                                     "*.asc", "*.txt", "*.prn", "*.lst", "*.csv"};
// A light tint per grid column (blue-green-red as the colour table), the header grey.
constexpr std::array<QRgb, 7> kColumnTints = {0xF4F4F4, 0xFFF4E8, 0xE8FFE8, 0xFFE8E8,
                                               0xE8F4FF, 0xF4E8FF, 0xFFFFE0};
constexpr int kDateColumnWidth = 135;
constexpr int kBadLineMax = 150;

QString Q(const std::string& S) { return QString::fromStdString(S); }

QTableWidget* MakeBarGrid(QWidget* Parent, const char* Name, const TTime_Set& Series,
                          const QString& DateHeader) {
  auto* grid = MakeControl<QTableWidget>(Parent, Name);
  grid->setColumnCount(7);
  QStringList headers{DateHeader};
  for (int c = 0; c < 6; ++c) headers << Q(Series.PriceColumnTable[c].ColumnName);
  grid->setHorizontalHeaderLabels(headers);
  grid->horizontalHeader()->setStyleSheet("QHeaderView::section { background: #D2D1D1; }");
  grid->setWordWrap(false);
  grid->setColumnWidth(0, std::max(kDateColumnWidth, grid->fontMetrics().horizontalAdvance(
                                                         "28.12.2004  12:00 PM") + 12));
  grid->verticalHeader()->hide();
  return grid;
}

}  // namespace

// The chart of the recent bars, drawn by the dialog.
class TFF_Add::Chart final : public QWidget {
 public:
  explicit Chart(TFF_Add& Dialog) : QWidget(&Dialog), dialog_(Dialog) {
    setObjectName("PaintBox1");
    setToolTip("Price Chart");
    setMinimumSize(220, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    dialog_.PaintChart(p, rect());
  }

 private:
  TFF_Add& dialog_;
};

TFF_Add::TFF_Add(TTime_Set& Series, const AddPriceContext& Context, QWidget* parent)
    : TCorvaFontForm(parent),
      series_(Series),
      context_(Context),
      typed_date_layout_(TypedDateLayout(*Series.Environment().Dates)) {
  setObjectName("FF_Add");
  setWindowTitle("Add Price Record");
  auto* layout = new QVBoxLayout(this);
  auto* strip = new QWidget(this);
  BuildRecentBars(strip);
  layout->addWidget(strip, 1);

  auto* pages = MakeControl<QTabWidget>(this, "PageControl1");
  auto* typing = new QWidget;
  typing->setObjectName("TabSheet1");
  BuildTypingPage(typing);
  pages->addTab(typing, "Add Price");
  auto* file = new QWidget;
  file->setObjectName("TabSheet2");
  BuildFilePage(file);
  pages->addTab(file, "Add from File");
  layout->addWidget(pages, 1);

  auto* buttons = new QHBoxLayout;
  auto* save = MakeControl<QPushButton>(this, "SaveToFile", "Save to File");
  auto* exit = MakeControl<QPushButton>(this, "Exit", "Exit");
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  connect(save, &QPushButton::clicked, this, &TFF_Add::SaveToFile);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  // Showing: the remembered folder, the editor on the bar after the last, the labels.
  const QFileInfo start(Q(context_.Folder));
  ShowFolder(start.isFile() ? start.absolutePath() : start.filePath());
  RebuildDateLabels();
  FillRecentBars();
  FillEditor();
  UpdateFrameLabels();
  resize(900, 640);
}

void TFF_Add::BuildRecentBars(QWidget* Parent) {
  auto* layout = new QGridLayout(Parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QHBoxLayout;
  frame->addWidget(new QLabel("New Prices Frame", Parent));
  count_label_ = MakeControl<QLabel>(Parent, "Label3");
  QFont bold = count_label_->font();
  bold.setBold(true);
  count_label_->setFont(bold);
  from_label_ = MakeControl<QLabel>(Parent, "Label6");
  from_label_->setStyleSheet("color: blue;");
  to_label_ = MakeControl<QLabel>(Parent, "Label7");
  to_label_->setStyleSheet("color: red;");
  frame->addWidget(count_label_);
  frame->addWidget(from_label_);
  frame->addWidget(to_label_);
  frame->addStretch();
  frame->addWidget(new QLabel("Show last", Parent));
  shown_ = MakeControl<QSpinBox>(Parent, "SpinEdit1");
  shown_->setRange(5, 200);
  shown_->setValue(15);
  frame->addWidget(shown_);
  frame->addWidget(new QLabel("records", Parent));
  layout->addLayout(frame, 0, 0, 1, 2);

  recent_ = MakeBarGrid(Parent, "StringGrid1", series_, "Date");
  recent_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  recent_->setSelectionBehavior(QAbstractItemView::SelectRows);
  recent_->setSelectionMode(QAbstractItemView::SingleSelection);
  recent_->setStyleSheet("QTableWidget::item:selected { background: #A8C8F0; color: black; }");
  layout->addWidget(recent_, 1, 0);
  chart_ = new Chart(*this);
  layout->addWidget(chart_, 1, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);
  connect(shown_, &QSpinBox::valueChanged, this, [this] {
    FillRecentBars();
    chart_->update();
  });
}

void TFF_Add::BuildTypingPage(QWidget* Page) {
  auto* layout = new QVBoxLayout(Page);
  const bool monthFirst = series_.Environment().Dates->DateOrder == 1;
  editor_ = MakeBarGrid(Page, "StringGrid2", series_,
                        monthFirst ? "Date MM/DD/YYYY" : "Date DD/MM/YYYY");
  editor_->setRowCount(1);
  editor_->setFixedHeight(editor_->horizontalHeader()->sizeHint().height() +
                          editor_->verticalHeader()->defaultSectionSize() + 6);
  layout->addWidget(editor_);
  auto* row = new QHBoxLayout;
  auto* add = MakeControl<QPushButton>(Page, "AddRecord", "Add Record");
  delete_ = MakeControl<QPushButton>(Page, "DeleteRecord", "Delete Record");
  delete_->setEnabled(false);
  row->addWidget(add);
  row->addWidget(delete_);
  row->addStretch();
  layout->addLayout(row);
  layout->addStretch();
  connect(add, &QPushButton::clicked, this, &TFF_Add::AddRecord);
  connect(delete_, &QPushButton::clicked, this, &TFF_Add::DeleteRecord);
  // The button deletes the bar of the selected row only.
  connect(recent_, &QTableWidget::itemSelectionChanged, this,
          [this] { delete_->setEnabled(!recent_->selectedItems().isEmpty()); });
}

void TFF_Add::BuildFilePage(QWidget* Page) {
  auto* layout = new QGridLayout(Page);
  folders_ = MakeControl<QListWidget>(Page, "DirectoryListBox1");
  files_ = MakeControl<QListWidget>(Page, "FileListBox1");
  layout->addWidget(folders_, 0, 0, 4, 1);
  layout->addWidget(files_, 0, 1, 4, 1);
  connect(folders_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* Item) { ShowFolder(QDir(folder_).filePath(Item->text())); });
  connect(files_, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (Row >= 0) RecognizeFile();
  });

  auto* formats = MakeControl<QGroupBox>(Page, "GroupBox1", "Ascii Format");
  auto* f = new QGridLayout(formats);
  date_layouts_ = MakeControl<QComboBox>(formats, "ComboBox1");
  date_layouts_->setItemDelegate(new LayoutItemDelegate(
      date_layouts_,
      [this](int Row) -> const LayoutEntry* {
        const int t = time_layouts_->currentIndex();
        return Row >= 0 && Row < AppendDateLayouts && t >= 0 ? &recognition_.Table[Row][t]
                                                             : nullptr;
      },
      true,
      [this](int Row) {
        return Row == recognition_.ErrorDateLayout &&
               time_layouts_->currentIndex() == recognition_.ErrorTimeLayout;
      }));
  time_layouts_ = MakeControl<QComboBox>(formats, "ComboBox2");
  for (const char* item : kTimeItems) time_layouts_->addItem(item);
  time_layouts_->setItemDelegate(new LayoutItemDelegate(
      time_layouts_,
      [this](int Row) -> const LayoutEntry* {
        const int d = date_layouts_->currentIndex();
        return Row >= 0 && Row < NumRecognisedTimeLayouts && d >= 0 ? &recognition_.Table[d][Row]
                                                                    : nullptr;
      },
      false));
  prefix_ = MakeControl<QComboBox>(formats, "ComboBox4");
  prefix_->addItems({"####", "SMTH,###"});
  f->addWidget(date_layouts_, 0, 0, 1, 3);
  f->addWidget(new QLabel("Time Format", formats), 1, 0);
  f->addWidget(time_layouts_, 1, 1);
  f->addWidget(prefix_, 1, 2);
  connect(time_layouts_, &QComboBox::activated, this, &TFF_Add::RebuildDateLabels);
  connect(date_layouts_, &QComboBox::activated, time_layouts_, [this] { time_layouts_->update(); });
  layout->addWidget(formats, 0, 2);

  header_line_ = MakeControl<QLabel>(Page, "Label4");
  format_state_ = MakeControl<QLabel>(Page, "Panel3");
  progress_ = MakeControl<QLabel>(Page, "Panel15");
  progress_->hide();
  layout->addWidget(header_line_, 1, 2);
  layout->addWidget(format_state_, 2, 2);
  layout->addWidget(progress_, 3, 2);

  auto* options = new QHBoxLayout;
  exclude_weekend_ = MakeControl<QCheckBox>(Page, "CheckBox1", "Exclude weekend");
  exclude_weekend_->setChecked(true);
  y2000_ = MakeControl<QCheckBox>(Page, "CheckBox2", "0,1..y means 2000,2001..y");
  y2000_->setChecked(true);
  auto* dayChange = MakeControl<QGroupBox>(Page, "GroupBox2", "Day changes at");
  day_change_ = MakeControl<QSpinBox>(dayChange, "SpinEdit2");
  day_change_->setRange(0, 23);
  (new QHBoxLayout(dayChange))->addWidget(day_change_);
  dayChange->hide();
  auto* format = MakeControl<QPushButton>(Page, "Format", "Format");
  auto* append = MakeControl<QPushButton>(Page, "AddFromFile", "Add from File");
  options->addWidget(exclude_weekend_);
  options->addWidget(y2000_);
  options->addWidget(dayChange);
  options->addStretch();
  options->addWidget(format);
  options->addWidget(append);
  layout->addLayout(options, 4, 0, 1, 3);
  connect(format, &QPushButton::clicked, this, &TFF_Add::EditColumnFormat);
  connect(append, &QPushButton::clicked, this, &TFF_Add::AddFromFile);
}

// ---- Texts ----

QString TFF_Add::DateText(double T) const {
  return Q(astro::DateTimeTextAt(1, series_.SeriesZone, T, *series_.Environment().Dates));
}

QString TFF_Add::ValueText(int Col, double V) const {
  if (foundation::IsMissing(V)) return QStringLiteral("****");
  return Q(FormatValue(series_.ColumnLabelFormat(Col), V));
}

int TFF_Add::RecentCount() const { return std::min(shown_->value(), series_.Count()); }

void TFF_Add::FillRecentBars() {
  const int n = RecentCount();
  recent_->clearSelection();
  recent_->setRowCount(n);
  const int32_t first = series_.Count() - n + 1;
  for (int r = 0; r < n; ++r) {
    const TSingle_Time_Set& bar = series_.Bar(first + r);
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(c == 0 ? DateText(bar.Time)
                                               : ValueText(c - 1, bar.Values[c - 1]));
      item->setBackground(QColor::fromRgb(kColumnTints[c]));
      recent_->setItem(r, c, item);
    }
  }
  if (n > 0) recent_->scrollToBottom();
  delete_->setEnabled(false);
}

void TFF_Add::FillEditor() {
  const bool any = series_.Count() > 0;
  editor_->setItem(0, 0, new QTableWidgetItem(DateText(NextBarMoment(series_, context_.ModelStart))));
  if (!editor_->item(0, 1) && any) {
    const TSingle_Time_Set& last = series_.Bar(series_.Count());
    for (int c = 0; c < 6; ++c)
      editor_->setItem(0, c + 1, new QTableWidgetItem(ValueText(c, last.Values[c])));
  }
}

void TFF_Add::UpdateFrameLabels() {
  count_label_->setText(QString::number(series_.Count()) + "  Records");
  from_label_->setText("from " + (series_.Count() > 0 ? DateText(series_.TimeMax) : QString()));
  to_label_->setText("to " + DateText(context_.ModelEnd));
}

void TFF_Add::AfterChange() {
  AfterBarsChanged(series_);
  FillRecentBars();
  FillEditor();
  UpdateFrameLabels();
}

// ---- Typing and deleting ----

void TFF_Add::AddRecord() {
  TypedCells cells;
  for (int c = 0; c < 7; ++c) {
    const QTableWidgetItem* item = editor_->item(0, c);
    cells[c] = item ? item->text().trimmed().toStdString() : std::string();
  }
  const TypedRecord record = TypedRecordLine(cells);
  std::string rest;
  int32_t s = 0, mi = 0, h = 0, d = 0, mo = 0, y = 0;
  // The typed line has no leading field, whatever the file page's choice.
  if (!ExtractLineFields(record.Line, typed_date_layout_, record.TimeLayout, nullptr,
                         DefaultMaxRest, rest, s, mi, h, d, mo, y, true, 0)) {
    platform::MessageBox("Error in data string !");
    return;
  }
  const double t = foundation::DateToT(y, mo, d, h + mi / 60.0 + s / 3600.0);
  if (t - series_.SeriesZone * foundation::OneDay / 24 >= context_.ModelEnd) {
    platform::MessageBox("You should expand time span (\"TMax\"-button) !");
    return;
  }
  const foundation::Outcome added =
      series_.AddTextBar(record.Line, typed_date_layout_, record.TimeLayout, true);
  if (foundation::ShowFailureBox(added)) {
    AfterBarsChanged(series_);
    FillRecentBars();
    // The editor's prices keep what was typed; its date moves on.
    editor_->setItem(
        0, 0, new QTableWidgetItem(DateText(NextBarMoment(series_, context_.ModelStart))));
    UpdateFrameLabels();
  }
  chart_->update();
}

void TFF_Add::DeleteRecord() {
  const QList<QTableWidgetItem*> selected = recent_->selectedItems();
  if (selected.isEmpty()) return;
  const int32_t bar = series_.Count() - RecentCount() + selected.front()->row() + 1;
  series_.Delete(bar);
  AfterChange();
  chart_->update();
}

// ---- Appending a file ----

void TFF_Add::ShowFolder(const QString& Folder) {
  QDir dir(Folder.isEmpty() ? QDir::currentPath() : Folder);
  folder_ = dir.absolutePath();
  folders_->clear();
  folders_->addItem("..");
  folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
  files_->clear();
  QStringList masks;
  for (const char* m : kFileMask) masks << m;
  files_->addItems(dir.entryList(masks, QDir::Files, QDir::Name));
}

void TFF_Add::RecognizeFile() {
  recognition_ = AppendRecognition{};
  const QListWidgetItem* item = files_->currentItem();
  const std::string file = QDir(folder_).filePath(item->text()).toStdString();
  const foundation::Result<AppendSample> sample = ReadAppendSample(file);
  if (sample.ok()) {
    const LineReading reading{prefix_->currentIndex(), y2000_->isChecked(), series_.Settings(),
                              *series_.Environment().Zones};
    recognition_ = RecognizeAppendLayouts(*sample, reading);
    const AppendRecognition& r = recognition_;
    if (r.Found) {
      date_layouts_->setCurrentIndex(r.DateLayout);
      time_layouts_->setCurrentIndex(r.TimeLayout);
    }
    header_line_->setStyleSheet("color: black;");
    header_line_->setText(r.Found && r.FirstLineIsHeading ? Q(sample->FirstLine) : QString());
    if (!r.Found && !r.Message.empty()) {
      header_line_->setStyleSheet("color: red;");
      header_line_->setText(Q(r.Message));
      date_layouts_->setCurrentIndex(r.ErrorDateLayout);
      time_layouts_->setCurrentIndex(r.ErrorTimeLayout);
    }
  } else {
    header_line_->setStyleSheet("color: red;");
    header_line_->setText(Q(sample.outcome().message()));
  }
  format_state_->setStyleSheet(recognition_.Found ? "color: black;" : "color: red;");
  format_state_->setText(recognition_.Found ? "Содержание" : "Неизвестный формат !");
  RebuildDateLabels();
  time_layouts_->update();
}

void TFF_Add::RebuildDateLabels() {
  const int chosen = date_layouts_->currentIndex();
  const int t = std::max(time_layouts_->currentIndex(), 0);
  QStringList labels;
  for (int d = 0; d < AppendDateLayouts; ++d) labels << DateLayoutItem(d, t);
  date_layouts_->clear();
  date_layouts_->addItems(labels);
  date_layouts_->setCurrentIndex(std::max(chosen, 0));
}

void TFF_Add::AddFromFile() {
  const int d = date_layouts_->currentIndex();
  const int t = time_layouts_->currentIndex();
  if (d < 0 || t < 0) return;
  const QListWidgetItem* item = files_->currentItem();
  if (!item) {
    AfterChange();
    chart_->update();
    return;
  }
  const std::string file = QDir(folder_).filePath(item->text()).toStdString();
  std::string badLine;
  int32_t lineCount = 0;
  PanelProgress progress(progress_);
  setEnabled(false);
  const foundation::Outcome appended = series_.AppendText(
      file, d, t, prefix_->currentIndex(), column_map_, badLine, kBadLineMax, lineCount,
      &progress, this, exclude_weekend_->isChecked(), recognition_.Table[d][t].Reversed != 0,
      day_change_->value(), y2000_->isChecked(), context_.ModelEnd, false);
  setEnabled(true);
  if (foundation::ShowFailureBox(appended)) AfterChange();
  chart_->update();
}

void TFF_Add::EditColumnFormat() {
  if (const std::optional<ColumnMap> map = EditColumnPositions(this, column_map_, nullptr))
    column_map_ = *map;
}

// ---- Saving ----

void TFF_Add::SaveToFile() {
  const std::optional<std::string> name =
      platform::SaveFileName("Save to File", folder_.toStdString(), "ASC Files (*.ASC)");
  if (!name || name->empty()) return;
  foundation::ShowFailure(series_.SaveText(foundation::WithExtension(*name, ".ASC"), " "));
}

// ---- The chart ----

void TFF_Add::PaintChart(QPainter& P, const QRect& Box) {
  P.fillRect(Box, Qt::white);
  if (!series_.Loaded || series_.Count() == 0) return;
  const int32_t n = RecentCount();
  const double from = std::max(
      series_.Bar(std::max(1, series_.Count() - n)).Time - series_.Tick, context_.ModelStart);
  const double to = std::min(series_.TimeMax + 5 * series_.Tick, context_.ModelEnd);
  if (!(to > from)) return;
  series_.SaveRanges();
  series_.ComputeWindowRanges(from, to);
  const bool volume = series_.VisibleColumns.Contains(ColVolume);
  const int h = Box.height();
  const int priceBottom = Box.top() + h * (volume ? 50 : 75) / 100;
  const int axisTop = Box.top() + h * 75 / 100;
  const foundation::ScreenRect price{Box.left(), Box.top(), Box.right(), priceBottom};
  std::array<int32_t, NumValueColumns> colors{};
  for (int c = 0; c < NumValueColumns; ++c) colors[c] = series_.PriceColumnTable[c].ColumnColor;
  if (volume)
    series_.DrawColumnInWindow(P, {Box.left(), priceBottom, Box.right(), axisTop}, ColVolume,
                               colors[ColVolume], 2, from, to);
  if (context_.PriceChartShown)
    series_.DrawPriceInWindow(P, price, colors[ColClose], from, to);
  foundation::ObjectSet lines = series_.VisibleColumns;
  lines.Exclude(ColVolume);
  series_.DrawColumnsInWindow(P, price, lines, colors, context_.LineWidth, from, to);
  series_.RestoreRanges();
  P.setPen(Qt::black);
  P.drawLine(Box.left(), priceBottom, Box.right(), priceBottom);
  const astro::TimeAxisSettings axisSettings{*series_.Environment().Dates,
                                             *series_.Environment().Trading};
  astro::DrawTimeAxisWithZones(P, {Box.left(), axisTop, Box.right(), Box.bottom()},
                               *series_.Environment().Zones, from, to, series_.SeriesZone,
                               "Arial", nullptr, axisSettings);
  P.setPen(Qt::red);
  const int middle = Box.left() + Box.width() / 2;
  P.drawLine(middle, Box.top(), middle, Box.bottom());
}

void ShowAddPriceDialog(QWidget* Parent, TTime_Set& Series, const AddPriceContext& Context) {
  TFF_Add dialog(Series, Context, Parent);
  dialog.exec();
}

}  // namespace prices
