// The "Text Format" page of the open dialog: the file list with its search, the contents memo,
// the layout lists that the recognition of the file picked fills, the leading-field kinds, the
// column positions and order, the decimal separator, the day change and the load filters.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "prices/windows/layout_item_delegate.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/price_open_dialog_parts.h"
#include "prices/windows/record_dialogs.h"

namespace prices {
namespace {

using foundation::MakeControl;

// The position of an example is the number of its date layout, the same number that indexes
// layouts_ and messages_. All of them write 31 January 1979, so a new layout needs its example at
// the matching place.
constexpr std::array<const char*, NumDateLayouts> kDateExamples = {
    " =  790131",      " =  1/31/79",        " =  31/1/79",        " =  1.31.79",
    " =  31.1.79",     " =  1/31/1979",      " =  31/1/1979",      " =  1.31.1979",
    " =  31.1.1979",   " =  31 Январь, 1979", " =  Январь 31, 1979", " =  31 Январь, 79",
    " =  1979/1/31",   " =  1979/31/1",      " =  19790131",       " =  1 /31/1979",
    " =  31/ 1/1979",
};
// The row in the time list is the time layout number; row 0 means that no time is given. The order
// must agree with kTimeExamples and with the second index of layouts_.
constexpr std::array<const char*, NumRecognisedTimeLayouts> kTimeCaptions = {
    "Не указан", "ДАТА;21:45:15", "ДАТА;9:45pm", "ДАТА 21:45:15", "ДАТА  9:45pm", "ДАТА  2145"};
// Each example starts with the character that separates it from the date, so it can be appended to
// a date as it is.
constexpr std::array<const char*, NumRecognisedTimeLayouts> kTimeExamples = {
    "", ";21:45:15", ";9:45:15pm", " 21:45:15", " 9:45:15pm", " 2145"};
// The row number is handed on as the prefix kind, both to SkipPrefixFields and to the recognition,
// so the order matters.
constexpr std::array<const char*, NumPrefixKinds> kPrefixKinds = {"####", "smth,###",
                                                                 "smth,smth,###"};

}  // namespace

// Shows the same moment twice, in words and in the layout. Date layout 2 with time layout 1 gives
// "Date Format (31 Января 1979 ;21:45:15 =  31/1/79;21:45:15)".
QString FormatGroupCaption(int DateLayout, int TimeLayout) {
  // An unknown date layout, such as the -1 of an empty list, gives the plain caption, while an
  // unknown time layout is clamped to the nearest valid one: -1 becomes 0, which adds no time.
  if (DateLayout < 0 || DateLayout >= NumDateLayouts) return QStringLiteral("Text Format");
  const QString e = QString::fromUtf8(
      kTimeExamples[std::clamp(TimeLayout, 0, NumRecognisedTimeLayouts - 1)]);
  const QString x = QString::fromUtf8(kDateExamples[DateLayout]);
  // Layouts 15 and 16, the two with a space inside the date, get the English month; 0 to 14 get
  // the Russian one.
  const QString day = DateLayout <= 14 ? QStringLiteral("31 Января 1979 ")
                                       : QStringLiteral("31 Jan 1979 ");
  return "Date Format (" + day + e + x + e + ")";
}

void TFF_Open::BuildTextPage(QWidget* page) {
  search_ = MakeControl<QLineEdit>(page, "Edit1");
  search_->setPlaceholderText("Search");
  connect(search_, &QLineEdit::textChanged, this, &TFF_Open::SearchFile);
  files_ = MakeControl<QListWidget>(page, "FileListBox1");
  // A change of row starts the recognition unless code made the change with selecting_ raised, as
  // ListFiles, SelectFile and SearchFile do.
  connect(files_, &QListWidget::currentRowChanged, this, [this] {
    if (!selecting_) FileListBox1Click();
  });
  connect(files_, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
  // Room for the name of a downloaded file ("daily_download.csv") without a scroll.
  files_->setMinimumWidth(files_->fontMetrics().horizontalAdvance(QString(20, 'n')) + 24);

  contents_label_ = MakeControl<QLabel>(page, "Label6", "Содержание");
  memo_ = MakeControl<QPlainTextEdit>(page, "Memo1");
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont courier("Courier New", 8);
  courier.setStyleHint(QFont::Monospace);
  memo_->setFont(courier);
  // Limits the memo to the preview lines plus one spare line and a small margin, so the format
  // group below keeps its place.
  memo_->setMaximumHeight(memo_->fontMetrics().lineSpacing() * (PreviewLineCount + 1) + 8);

  format_group_ = MakeControl<QGroupBox>(page, "GroupBox1", "Text Format");
  date_layouts_ = MakeControl<QComboBox>(format_group_, "ComboBox1");
  // The delegate asks for the entry each time it needs one, so it follows both the table and the
  // time chosen. A null pointer means that there is no entry for the row, for instance while no
  // time layout is chosen.
  date_layouts_->setItemDelegate(new LayoutItemDelegate(
      date_layouts_,
      [this](int Row) -> const LayoutEntry* {
        const int t = time_layouts_->currentIndex();
        return Row >= 0 && Row < NumDateLayouts && t >= 0 ? &layouts_[Row][t] : nullptr;
      },
      true));
  auto* timeGroup = MakeControl<QGroupBox>(format_group_, "GroupBox3", "Формат времени");
  time_layouts_ = MakeControl<QComboBox>(timeGroup, "ComboBox3");
  for (const char* caption : kTimeCaptions) time_layouts_->addItem(QString::fromUtf8(caption));
  time_layouts_->setItemDelegate(new LayoutItemDelegate(
      time_layouts_,
      [this](int Row) -> const LayoutEntry* {
        // The mirror of the date list: the rows are the times of the date now chosen, so a change
        // of date calls for a repaint of this list.
        const int d = date_layouts_->currentIndex();
        return Row >= 0 && Row < NumRecognisedTimeLayouts && d >= 0 ? &layouts_[d][Row]
                                                                    : nullptr;
      },
      false));
  (new QVBoxLayout(timeGroup))->addWidget(time_layouts_);
  // The clicked handlers hang on activated, which only the user causes, because they also change
  // the bar size. ShowPairMessage hangs on currentIndexChanged and so hears changes from code too,
  // which it ignores while selecting_ is raised.
  connect(date_layouts_, &QComboBox::activated, this, &TFF_Open::DateLayoutClicked);
  connect(time_layouts_, &QComboBox::activated, this, &TFF_Open::TimeLayoutClicked);
  connect(date_layouts_, &QComboBox::currentIndexChanged, this, &TFF_Open::ShowPairMessage);
  connect(time_layouts_, &QComboBox::currentIndexChanged, this, &TFF_Open::ShowPairMessage);

  prefix_kinds_ = MakeControl<QComboBox>(format_group_, "ComboBox4");
  // Filled before the connection below, because the first item added becomes current and would
  // otherwise start a recognition while the page is still being built.
  for (const char* kind : kPrefixKinds) prefix_kinds_->addItem(kind);
  connect(prefix_kinds_, &QComboBox::currentIndexChanged, this, [this] {
    if (!selecting_) FileListBox1Click();
  });
  column_format_ = MakeControl<QPushButton>(format_group_, "BitBtn7", "Format");
  connect(column_format_, &QPushButton::clicked, this, [this] {
    // The memo's lines without their leading ticker fields, as the field positions count.
    std::vector<std::string> lines;
    for (const QString& line : memo_->toPlainText().split('\n', Qt::SkipEmptyParts))
      lines.push_back(SkipPrefixFields(line.toStdString(), prefix_kinds_->currentIndex()));
    // No result leaves the columns as they were and starts no recognition.
    if (const std::optional<ColumnMap> map = EditColumnPositions(this, column_map_, &lines)) {
      column_map_ = *map;
      FileListBox1Click();  // which pairs read the values depends on the fields
    }
  });
  column_order_ = MakeControl<QToolButton>(format_group_, "BitBtn6");
  column_order_->setArrowType(Qt::DownArrow);
  column_order_->setToolTip("Order of the columns");
  connect(column_order_, &QToolButton::clicked, this, &TFF_Open::ColumnOrderMenu);
  multiple_choices_ = MakeControl<QLabel>(format_group_, "Panel6", "Multiple Formats Choices");
  multiple_choices_->setAutoFillBackground(true);
  multiple_choices_->setAlignment(Qt::AlignCenter);
  SetMultipleChoices(true);
  message_line_ = MakeControl<QLabel>(format_group_, "Panel4");
  message_line_->setFrameShape(QFrame::Panel);
  message_line_->setFrameShadow(QFrame::Sunken);
  message_line_->setMinimumWidth(100);

  auto* formatGrid = new QGridLayout(format_group_);
  formatGrid->addWidget(date_layouts_, 0, 0, 1, 4);
  formatGrid->addWidget(timeGroup, 1, 0, 1, 2);
  auto* prefixRow = new QHBoxLayout;
  prefixRow->addWidget(new QLabel("Format", format_group_));
  prefixRow->addWidget(prefix_kinds_);
  prefixRow->addWidget(column_format_);
  prefixRow->addWidget(column_order_);
  formatGrid->addLayout(prefixRow, 1, 2, 1, 2);
  formatGrid->addWidget(multiple_choices_, 2, 0, 1, 2);
  formatGrid->addWidget(message_line_, 2, 2, 1, 2);

  auto* decimalGroup = MakeControl<QGroupBox>(page, "GroupBox5", "Разделит. мантиссы");
  decimal_point_ = MakeControl<QRadioButton>(decimalGroup, "RadioButton1", "5.49");
  decimal_comma_ = MakeControl<QRadioButton>(decimalGroup, "RadioButton2", "5,49");
  auto* decimalRow = new QHBoxLayout(decimalGroup);
  decimalRow->addWidget(decimal_point_);
  decimalRow->addWidget(decimal_comma_);
  // The two buttons share a parent and exclude each other, so choosing the comma switches the
  // point off and arrives here as false. The recognition sets the buttons too, so its finding
  // reaches the settings the same way.
  connect(decimal_point_, &QRadioButton::toggled, this, [this](bool point) {
    series_.Environment().Settings->DecimalCommaMode = point ? 0 : 1;
  });

  day_change_group_ = MakeControl<QGroupBox>(page, "GroupBox2", "Смена дня в");
  day_change_hour_ = MakeControl<QSpinBox>(day_change_group_, "SpinEdit2");
  day_change_hour_->setRange(0, 23);
  auto* dayRow = new QHBoxLayout(day_change_group_);
  dayRow->addWidget(day_change_hour_);
  dayRow->addWidget(new QLabel("часов", day_change_group_));
  // A hidden group takes no room in the options row.
  day_change_group_->hide();

  exclude_doubles_ = MakeControl<QCheckBox>(page, "CheckBox1", "Исключить выходные");
  exclude_doubles_->setChecked(true);
  y2000_ = MakeControl<QCheckBox>(page, "CheckBox2", "0,1..y means 2000,2001..y");
  y2000_->setChecked(true);
  trade_day_filter_ = MakeControl<QCheckBox>(page, "CheckBox3", "Filter");

  auto* fileColumn = new QVBoxLayout;
  fileColumn->addWidget(search_);
  fileColumn->addWidget(files_, 1);
  auto* contentsColumn = new QVBoxLayout;
  contentsColumn->addWidget(contents_label_);
  contentsColumn->addWidget(memo_);
  contentsColumn->addWidget(format_group_);
  auto* options = new QHBoxLayout;
  options->addWidget(decimalGroup);
  options->addWidget(day_change_group_);
  auto* checks = new QVBoxLayout;
  checks->addWidget(exclude_doubles_);
  checks->addWidget(y2000_);
  checks->addWidget(trade_day_filter_);
  options->addLayout(checks);
  contentsColumn->addLayout(options);
  contentsColumn->addStretch();
  auto* row = new QHBoxLayout(page);
  // Extra width is shared two to five between the file list and the contents with its options.
  row->addLayout(fileColumn, 2);
  row->addLayout(contentsColumn, 5);
}

// ---------------------------------------------------------------------------------------------
// Recognition and the layout lists

void TFF_Open::FileListBox1Click() {
  // Reads a sample of the selected file, tries the layouts on it with the present prefix kind,
  // columns and settings, and shows the outcome in the lists, labels and messages. It runs again
  // whenever the prefix kind or the columns change, since these decide which pairs can read the
  // file.
  const std::string file = SelectedFile();
  if (file.empty() || !detection_enabled_) return;
  message_line_->clear();
  memo_->clear();
  // The old results go before the file is read, so that after a failed read no pair of the
  // previous file still counts as usable.
  layouts_ = LayoutTable{};
  messages_ = LayoutMessages{};
  unread_message_.clear();
  const foundation::Result<TextSample> sample = ReadTextSample(file);
  if (!sample) {
    // The date list is rebuilt before the failure is shown, so it no longer reflects the previous
    // file.
    RebuildDateLayouts();
    foundation::ShowFailure(sample.outcome());
    Timer1Timer();
    return;
  }
  QStringList preview;
  for (const std::string& line : sample->Preview) preview << Q(line);
  memo_->setPlainText(preview.join('\n'));

  const LineReading reading{prefix_kinds_->currentIndex(), y2000_->isChecked(),
                            series_.Settings(), *series_.Environment().Zones, column_map_};
  // Without a bar size chosen the box gives -1, which is passed on as row 0.
  const FormatRecognition r =
      RecognizeTextFormat(*sample, reading, bar_sizes_, std::max(bar_size_->currentIndex(), 0));
  layouts_ = r.Table;
  messages_ = r.Messages;
  // Without the flag, setting the prefix kind would call this method again from within itself, and
  // the layout lists would show a message for a pair of which only one half is set.
  selecting_ = true;
  prefix_kinds_->setCurrentIndex(r.PrefixType);
  // When nothing reads the file, the layouts, bar size and decimal separator chosen before are
  // kept; only the prefix kind is taken over.
  if (r.Found) {
    time_layouts_->setCurrentIndex(r.TimeLayout);
    date_layouts_->setCurrentIndex(r.DateLayout);
    if (r.BarSizeRow < bar_size_->count()) bar_size_->setCurrentIndex(r.BarSizeRow);
    (r.DecimalComma ? decimal_comma_ : decimal_point_)->setChecked(true);
  }
  selecting_ = false;
  // Stays empty for a recognised file; ShowPairMessage uses that to choose between this message
  // and the one of the pair.
  unread_message_ = r.Found ? std::string() : r.Message;
  contents_label_->setText(r.Found ? "Содержание" : "Неизвестный формат !");
  contents_label_->setStyleSheet(r.Found ? "color: black" : "color: red");
  message_line_->setStyleSheet("color: black");
  // Has to follow the new time layout, because the texts of the date items are made for the
  // current time.
  RebuildDateLayouts();
  time_layouts_->update();
  SetMultipleChoices(r.Readings == 1);
  // Called directly, since the index changes above were ignored while selecting_ was raised.
  ShowPairMessage();
  Timer1Timer();
}

void TFF_Open::SetMultipleChoices(bool Single) {
  // One reading of the file: the marker vanishes (silver on silver); otherwise (two readings
  // remain, or none) it warns in red.
  QPalette palette = multiple_choices_->palette();
  const QColor silver(192, 192, 192);
  palette.setColor(QPalette::Window, Single ? silver : QColor(Qt::red));
  palette.setColor(QPalette::WindowText, Single ? silver : QColor(Qt::white));
  multiple_choices_->setPalette(palette);
}

// Makes the date items anew for the current time layout and puts the chosen row back. Clearing
// drops the index and the first item added takes it, so without the flag ShowPairMessage would run
// for rows nobody chose.
void TFF_Open::RebuildDateLayouts() {
  // The flag is restored rather than lowered, so the method can also be called while a caller
  // holds it.
  const bool wasSelecting = selecting_;
  selecting_ = true;
  const int keep = date_layouts_->currentIndex();
  const int t = time_layouts_->currentIndex();
  date_layouts_->clear();
  for (int d = 0; d < NumDateLayouts; ++d) date_layouts_->addItem(DateLayoutItem(d, t));
  date_layouts_->setCurrentIndex(keep);
  selecting_ = wasSelecting;
}

// The ranges are tested before the table is indexed, so the -1 of a list without a choice gives
// false.
bool TFF_Open::PairUsable(int DateLayout, int TimeLayout) const {
  return DateLayout >= 0 && DateLayout < NumDateLayouts && TimeLayout >= 0 &&
         TimeLayout < NumRecognisedTimeLayouts && layouts_[DateLayout][TimeLayout].Usable;
}

// Points into layouts_, whose contents the next recognition replaces, so the result is for use at
// once and not for keeping. It is null when the pair cannot be used.
const LayoutEntry* TFF_Open::SelectedEntry() const {
  const int d = date_layouts_->currentIndex(), t = time_layouts_->currentIndex();
  return PairUsable(d, t) ? &layouts_[d][t] : nullptr;
}

void TFF_Open::DateLayoutClicked() {
  // The time captions are fixed, so a repaint is enough for the delegate to pick up the entries of
  // the new date.
  time_layouts_->update();
  TakeEntryBarSize();
  Timer1Timer();
}

void TFF_Open::TimeLayoutClicked() {
  TakeEntryBarSize();
  // Unlike the time captions, the date texts depend on the other list, so a repaint would not do
  // and the items are made again.
  RebuildDateLayouts();
  Timer1Timer();
}

// Takes over the bar size found for the chosen pair. A pair that cannot be used, or a row beyond
// the end of the list, leaves the user's bar size alone.
void TFF_Open::TakeEntryBarSize() {
  if (const LayoutEntry* e = SelectedEntry(); e && e->BarSizeRow < bar_size_->count())
    bar_size_->setCurrentIndex(e->BarSizeRow);
}

void TFF_Open::ShowPairMessage() {
  if (selecting_) return;
  const int d = date_layouts_->currentIndex(), t = time_layouts_->currentIndex();
  // Either list may have no current row, and both numbers index messages_ below.
  if (d < 0 || d >= NumDateLayouts || t < 0 || t >= NumRecognisedTimeLayouts) return;
  // A file that nothing reads says why; otherwise the complaint of the pair shown.
  if (!unread_message_.empty())
    message_line_->setText(Q(unread_message_));
  else
    message_line_->setText(PairUsable(d, t) ? QString() : Q(messages_[d][t]));
}

// ---------------------------------------------------------------------------------------------
// The column order

void TFF_Open::ColumnOrderMenu() {
  QMenu menu(this);
  menu.setObjectName("PopupMenu1");
  QAction* ohlc = menu.addAction("Open,High,Low,Close,Volume,Open Int");
  QAction* vohlc = menu.addAction("Volume,Open,High,Low,Close,Open Int");
  connect(ohlc, &QAction::triggered, this, [this] {
    // The new order is followed by a recognition, as the pairs that fit depend on where the values
    // stand.
    column_map_ = DefaultColumnMap;
    FileListBox1Click();
  });
  connect(vohlc, &QAction::triggered, this, [this] {
    // Column positions count from 1. Read against the caption, open, high, low and close are
    // columns 2 to 5, volume is column 1 and open interest column 6.
    column_map_ = {2, 3, 4, 5, 1, 6, 8};
    FileListBox1Click();
  });
  // Opens just below the button and waits for the choice; the handlers run before it returns, so
  // the menu can live on the stack.
  menu.exec(column_order_->mapToGlobal(QPoint(0, column_order_->height())));
}

}  // namespace prices
