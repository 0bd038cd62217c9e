#pragma once
// How the program's windows open the chart data dialog on one of the program's charts: the set
// of options each caller gives it, and the dialog over the chart-data context (its 12/24-hour
// entry and system options).

#include <string>

#include "chartdata/chartdata_context.h"
#include "chartdata/windows/chart_data_dialog.h"

class QWidget;

namespace chartdata {

// Chart 1 from "First Trade Date": the database browser with writing, the note's button and the
// computer's location.
ChartDataOptions NatalChartOptions();
// A bound of the time frame ("TMin", "TMax"): the date only.
ChartDataOptions IntervalBoundOptions(const std::string& Caption);
// A moment of the planetary-picture editor: the computer's location.
ChartDataOptions PictureMomentOptions(const std::string& Caption);

// Chart in the dialog with Options, the program's 12/24-hour entry and system options (the
// browser's place and the computer's location kept however the dialog closes, the 12/24-hour
// choice on OK); on OK the database records of charts 1..3 follow the chart table. True on OK.
bool EditProgramChart(QWidget* Parent, ChartDataContext& Context, foundation::ChartRecord& Chart,
                      const ChartDataOptions& Options);

}  // namespace chartdata
