#pragma once
// TSS_AddIndex "Add Indicator": the list of the indicators the main chart can add, with a live
// preview column for those that need no parameters (MACD, intraday change, RSI and the bar
// quantities under "More ..."), its colour and width. The window asks for a preview by
// broadcasting foundation::MsgAddIndexPreview; the main window answers through AnswerAddIndexPreview. The
// selections are kept in Ini\AddIndexWin.ini.
//
// AddIndicator is the main window's "Add Indicator" command around it.

#include <QPointer>
#include <string>

#include "foundation/message_codes.h"
#include "foundation/windows/base_windows.h"
#include "prices/price_series.h"
#include "prices/windows/add_indicator.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace foundation {
class ColourGrid;
}

namespace mainwin {

// The settings file of the window, in the program folder.
inline constexpr const char* AddIndexWinFile = "Ini\\AddIndexWin.ini";
// The message when every index column is taken.
inline constexpr const char* TooManyIndexesMessage = "Слишком много индексов !";
// The kind entry "More ...": a bar quantity from 7 on.
inline constexpr int MoreEntry = 11;
inline constexpr int FirstMoreQuantity = 7;

class TSS_AddIndex : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TSS_AddIndex(prices::TTime_Set& Series, QWidget* parent = nullptr);
  ~TSS_AddIndex() override;

  // The kinds and the quantities of "More ..." with their selected entries.
  void FillLists(const std::vector<std::string>& Kinds, int KindRow,
                 const std::vector<std::string>& Quantities, int QuantityRow);
  int KindEntry() const;
  int QuantityEntry() const;

  int PreviewColumn() const { return preview_column_; }
  void SetPreviewColumn(int Column) { preview_column_ = Column; }
  // Frees the preview column when there is one and forgets it.
  void RemovePreview();
  // Selects the preview column's colour in the grid and shows its width.
  void RefreshColour();

  void ListBox1Click();
  void ListBox2Click();
  void CheckBox1Click();

  // The entries previewed: MACD, intraday change, RSI and "More ...".
  static bool Previewed(int Entry);

  // The window open now, if any.
  static TSS_AddIndex* Current();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void UpdatePreview();
  void DropPreview();
  void ApplyLook();

  prices::TTime_Set& series_;
  int preview_column_ = -1;
  QListWidget* kinds_;
  QListWidget* quantities_;
  QCheckBox* preview_;
  foundation::ColourGrid* grid_;
  QLabel* width_label_;
  QSpinBox* width_;
};

// The answer to foundation::MsgAddIndexPreview: the previous preview column goes, the selected entry of the
// open window is computed into a new one, which the window records and colours.
void AnswerAddIndexPreview(prices::TTime_Set& Series, prices::IndicatorChoices& Remembered);

// "Add Indicator": shows the window beside the pointer; on OK adds the chosen indicator through
// its parameter dialog (a full table gives TooManyIndexesMessage), on any close removes the
// preview. Repaint redraws the chart; the index and chart notices go out at the end.
void AddIndicator(QWidget* Owner, prices::TTime_Set& Series, prices::IndicatorChoices& Remembered,
                  const prices::ZigzagDialog& Zigzag, const std::function<void()>& Repaint);

}  // namespace mainwin
