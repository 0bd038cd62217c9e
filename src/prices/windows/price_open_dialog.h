#pragma once
// The price file open dialog TFF_Open ("Open File"): the modal window through which the user
// puts a price history into the series. Its parts: price_open_dialog.cpp (creation, showing,
// loading, the preview and the refresh), price_open_text_page.cpp, price_open_databases.cpp (the
// CSI and MetaStock pages), price_open_folders.cpp (folders, files, history) and
// price_preview_box.h. The "Text Format" page lists the price text files of a
// folder, recognises the line layout of the file picked (prices/format_recognition.h) and loads
// or appends it; around the pages stand the folder list, the bar size ("Tick="), the prediction
// horizon, a preview of the series in which an interval is cut out by dragging, and the button
// that saves the series as text. The "CSI Format" page lists the securities of a CSI folder's
// index (prices/csi_file.h) and loads the one picked; the "MetaStock Format" page lists the
// securities of a MetaStock folder in a grid (prices/metastock_library.h) and loads the one
// picked. "Просмотр" opens the record view and "Format" the column-format dialog
// (prices/windows/record_dialogs.h), "Split Gap Remover" the split remover
// (prices/windows/split_gap_dialog.h), "Trade Days (Hours)" the trading-days dialog, whose
// edit the result hands back for the caller to keep.
//
// How the main window uses it:
//
//   prices::PriceOpenValues values{state.open_dialog, model.StartTime, model.EndTime};
//   const prices::PriceOpenResult r =
//       prices::ShowPriceOpenDialog(this, series, BarSizes, values);
//   state.open_dialog = r.Values.Memory;         // always: the remembered folder, file, horizon
//   model.StartTime = r.Values.ModelStart;       // always: unchanged unless r.Changed
//   model.EndTime = r.Values.ModelEnd;
//   if (r.Changed) { ... size the grid to series.Tick over the span ... }
//
// The dialog loads into the series it is given, through the series' own loaders: a load asks for
// the trading start, zone and place in the place dialog (prices/windows/place_dialog.h) and
// writes them into the series' records (its PriceEnvironment: the price settings and the event
// chart), which the result also reports. The "5.49" / "5,49" choice sets the settings'
// DecimalCommaMode at once.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astro/time_axis.h"
#include "foundation/outcome.h"
#include "foundation/windows/base_windows.h"
#include "prices/bar_sizes.h"
#include "prices/csi_file.h"
#include "prices/format_recognition.h"
#include "prices/metastock_library.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_settings.h"
#include "prices/series_drawing.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;

namespace prices {

class PanelProgress;

class PricePreviewBox;

// What the dialog reads and gives back besides the series.
struct PriceOpenValues {
  PriceOpenMemory Memory;
  // The model's span (T): the viewed interval the preview shows, which the dialog sets to the
  // series' first moment .. its last moment plus the horizon after a load.
  double ModelStart = 0;
  double ModelEnd = 0;
  // How the preview draws the Close column over the price (the program's value-column drawing
  // type, a line at start).
  int ColumnDrawType = DrawLine;
  // A script's opening: called once when the dialog becomes active (it may open a history entry
  // and ask the dialog to close); while it is set, a text load does not stop on a cancelled
  // place dialog. Never handed back.
  std::function<void(class TFF_Open&)> OpenDialogHook{};
};

struct PriceOpenResult {
  // A history was loaded, appended or cut, or the bar size differs from the one the dialog
  // opened on: the caller sizes the grid to the series' Tick over the span.
  bool Changed = false;
  // The memory as the dialog closed; the span set by the dialog when Changed, else the span
  // given (so a bare look at the dialog leaves the grid consistent with its span).
  PriceOpenValues Values;
  // The outcome of the last load or append of the showing (success when none ran); failures
  // were shown to the user already.
  foundation::Outcome LastLoad;
  // The trading start, zone and place as the loads left them in the records.
  PricePlace Place;
  // History entries the user added to the portfolio, in order.
  std::vector<std::string> PortfolioEntries;
  // The trading calendar and holidays as the trading-days dialog left them; none when not
  // edited. The caller stores them in the program's trading settings.
  std::optional<astro::TradingTimeSettings> Trading;
};

class TFF_Open : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Works on Series (and the records of its environment) and offers the rows of BarSizes in
  // "Tick=" (the table outlives the dialog).
  TFF_Open(TTime_Set& Series, BarSizeTable BarSizes, const PriceOpenValues& Values,
           QWidget* parent = nullptr);
  ~TFF_Open() override;

  // The memory as closing stores it, and the span as the dialog has set it.
  PriceOpenValues Value() const;
  // Something was loaded, appended or cut in this showing.
  bool ResultFlag() const { return result_flag_; }
  // The row selected in "Tick=" (-1 none) and the one chosen when the dialog was created.
  int SelectedBarSizeRow() const;
  int InitialBarSizeRow() const { return initial_bar_row_; }
  int BarsAhead() const;
  const foundation::Outcome& LastLoad() const { return last_load_; }

  // The recognition's findings for the file examined last (tests, the column-format dialog).
  const LayoutTable& Layouts() const { return layouts_; }
  const ColumnMap& Columns() const { return column_map_; }
  const std::vector<std::string>& PortfolioEntries() const { return portfolio_entries_; }
  const std::optional<astro::TradingTimeSettings>& EditedTrading() const { return trading_; }

  // Opens a file history entry: its folder and page, then on the text page its file (examined)
  // and on the MetaStock page its security; Load follows when AndLoad. An entry whose page is
  // not a number, or whose folder or file is gone, does nothing.
  void OpenHistoryEntry(const std::string& Entry, bool AndLoad);
  // The dialog closes at its next refresh.
  void RequestClose() { close_request_ = true; }

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class PricePreviewBox;

  // Creation: the three pages, the controls beside and below them, their layout.
  void BuildPages();
  void BuildTextPage(QWidget* page);
  void BuildCsiPage(QWidget* page);
  void BuildMetaStockPage(QWidget* page);
  void BuildSideControls();
  void BuildButtons();
  void LayOut();
  void FormShow();

  // Folders and files.
  void SetFolder(const std::string& Folder);
  void ListFolders();
  void ListFiles(const std::string& KeepFile);
  bool SelectFile(const std::string& Path);
  std::string SelectedFile() const;
  void SearchFile(const QString& Text);
  void BuildHistory();
  void AddHistoryEntry(const std::string& File, const std::string& Folder, int Page);
  void ShowHistory();
  void SetHistoryFolder();
  void ListCsiIndex();
  bool LoadCsiEntry();
  void ShowMsflError(int32_t Code);
  void ListMetaStockSecurities();
  void AddMetaStockRow(const MsflSecurity& Security);
  bool LoadMetaStockSecurity();
  void ShowTabIcons();

  // Recognition and the layout lists.
  void FileListBox1Click();
  void RebuildDateLayouts();
  bool PairUsable(int DateLayout, int TimeLayout) const;
  const LayoutEntry* SelectedEntry() const;
  void DateLayoutClicked();
  void TimeLayoutClicked();
  void ShowPairMessage();
  void TakeEntryBarSize();
  void SetMultipleChoices(bool Single);

  // Load, append, break.
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn3Click();
  void TakeSelectedTick();
  void EnableControls(bool Enabled);
  void ShowCaption();
  void Report(const foundation::Outcome& Outcome);
  // After a text load or append that succeeded: how many bars each rule left out, if any.
  void ReportDropped(const foundation::Outcome& Outcome);

  // The viewed interval, the horizon dates, the information line.
  void SetViewedInterval();
  void HorizonChanged();
  void ShowHorizonDates();
  void RefreshInformation();

  // The preview and the cut.
  void PaintPreview(QPainter& Painter, const QRect& Box);
  void PreviewMouseMove(const QPoint& At, bool Dragging);
  void CutInterval(const QPoint& From, const QPoint& To);
  double MomentAt(int X, int Width) const;

  void SaveAsText();
  void ColumnOrderMenu();
  void Timer1Timer();
  void Timer2Timer();

  TTime_Set& series_;
  BarSizeTable bar_sizes_;
  PriceOpenValues values_;
  int initial_bar_row_ = -1;
  double initial_tick_ = 0;
  std::string folder_;

  ColumnMap column_map_ = DefaultColumnMap;
  LayoutTable layouts_{};
  LayoutMessages messages_;
  std::string unread_message_;  // why nothing reads the file examined (empty when a pair does)
  bool controls_enabled_ = true;
  bool detection_enabled_ = false;
  bool result_flag_ = false;
  bool selecting_ = false;  // a selection made by code runs no handler
  std::string session_kind_;
  foundation::Outcome last_load_;

  QTabWidget* pages_;
  QWidget* text_panel_;
  QLineEdit* search_;
  QListWidget* files_;
  QListWidget* csi_list_;
  TCSI_File csi_;
  std::vector<std::string> folder_history_, file_history_;
  std::string current_entry_;
  std::vector<std::string> portfolio_entries_;
  bool close_request_ = false;
  std::optional<astro::TradingTimeSettings> trading_;
  QGroupBox* history_group_;
  QComboBox* folder_history_list_;
  QComboBox* file_history_list_;
  QToolButton* set_folder_;
  QToolButton* set_file_;
  QToolButton* add_portfolio_;
  QTableWidget* ms_grid_;
  QLineEdit* ms_search_;
  std::array<QLabel*, 3> ms_status_{};
  MsflLibrary msfl_;
  uint8_t ms_folder_ = MsflNoFolderNumber;
  QLabel* contents_label_;
  QPlainTextEdit* memo_;
  QGroupBox* format_group_;
  QComboBox* date_layouts_;
  QComboBox* time_layouts_;
  QComboBox* prefix_kinds_;
  QLabel* multiple_choices_;
  QLabel* message_line_;
  QRadioButton* decimal_point_;
  QRadioButton* decimal_comma_;
  QGroupBox* day_change_group_;
  QSpinBox* day_change_hour_;
  QPushButton* column_format_;
  QToolButton* column_order_;
  QCheckBox* exclude_doubles_;
  QCheckBox* y2000_;
  QCheckBox* trade_day_filter_;

  QLabel* drives_label_;
  QComboBox* drives_;
  QListWidget* folders_;
  QPushButton* default_folder_;
  QComboBox* bar_size_;
  QSpinBox* horizon_;
  QLabel* horizon_end_;
  QLabel* last_bar_;
  PricePreviewBox* preview_;
  QLabel* records_;
  QLabel* progress_label_;
  QLabel* jump_icon_;
  QLabel* session_icon_;
  QPushButton* load_;
  QPushButton* append_;
  QPushButton* break_;
  QPushButton* exit_;
  QPushButton* record_view_;
  QPushButton* save_text_;
  QPushButton* gap_remover_;
  QPushButton* trade_days_;
  QTimer* timer1_;
  QTimer* timer2_;
  PanelProgress* progress_;
};

// Shows the dialog modally with Owner's font on Series: "Tick=" opens on the row relatively
// nearest to the series' Tick and the horizon on Memory.BarsAhead. Afterwards the series' Tick
// is the selected row's length when Changed (and stays as it was otherwise).
PriceOpenResult ShowPriceOpenDialog(QWidget* Owner, TTime_Set& Series, BarSizeTable BarSizes,
                                    const PriceOpenValues& Values);

}  // namespace prices
