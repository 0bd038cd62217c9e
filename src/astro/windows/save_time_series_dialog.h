#pragma once
// "Save ...": the export of a curve as tab-separated text (astro/time_series_export.h). The list
// shows the lines that will be written as the layout, the clock and the weekend handling are
// chosen; "Save" asks for a file name (its extension made ".txt") and writes them. The clock
// chosen here serves the export only; the program's clock option stays as it was.

#include <string>
#include <vector>

#include "astro/time_series_export.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

namespace astro {

class TDD_SaveTimeSeries : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Series (mode, pairs and zone) and the caller's Caption (its panel hidden when empty); Dates
  // and Trading are the program's.
  TDD_SaveTimeSeries(TimeSeriesExport Series, const std::string& Caption,
                     const foundation::DateOptions& Dates, const TradingTimeSettings& Trading,
                     QWidget* parent = nullptr);

  // The lines as the list shows them.
  std::vector<std::string> Lines() const { return lines_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FillLines();
  void Save();

  TimeSeriesExport series_;
  foundation::DateOptions dates_;
  const TradingTimeSettings& trading_;
  std::vector<std::string> lines_;
  QComboBox *layout_box_, *clock_box_, *weekends_box_;
  QListWidget* list_;
};

// Shows the dialog modally over Series; it writes the file itself when "Save" is pressed.
void ShowSaveTimeSeriesDialog(QWidget* Parent, TimeSeriesExport Series, const std::string& Caption,
                              const foundation::DateOptions& Dates,
                              const TradingTimeSettings& Trading);

}  // namespace astro
