#pragma once
// What the statistics window computes of the loaded price history: the distribution of one bar
// quantity (its values bar by bar, mean, spread, skewness and kurtosis, the histogram's range and
// the class boundaries of its fuzzy grades) and the correlation matrix of chosen quantities.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/double_list.h"
#include "foundation/screen_mapping.h"

class QPainter;

namespace foundation {
class TCorvaDoubleDistributedListCentral;
}
namespace prices {
class TTime_Set;
}

namespace mainwin {

// The date of a moment as the "Data" list shows it.
using BarDateText = std::function<std::string(double T)>;

struct QuantityDistribution {
  // One line per bar: its date, "  " and the value "%15.7f", or "  *********" when it is missing.
  std::vector<std::string> DataLines;
  // The present values, in bar order.
  foundation::TCorvaDoubleList Values;
  // The histogram's axis (RangeMin < RangeMax, or nothing is drawn).
  double RangeMin = 0;
  double RangeMax = 0;
  // The histogram counts the grade distribution (it held values) rather than Values.
  bool FromDistribution = false;
  // Boundaries -Grade..Grade of the grade classes (index i + Grade); empty for grade 1.
  std::vector<double> Boundaries;
  // The two result bands, empty with ten or fewer present values.
  std::string MeanText;
  std::string ShapeText;
};

// The distribution of quantity Quantity over every bar of Series with Grade (1..20) fuzzy
// grades. Distribution is the quantity's lag-0 distribution of the price events: one that holds
// values gives the range and the grade boundaries (rebuilt for Grade); an empty one is filled
// for the calculation only and emptied again, and the range then comes from the values.
QuantityDistribution ComputeQuantityDistribution(
    const prices::TTime_Set& Series, int Quantity, int Grade,
    foundation::TCorvaDoubleDistributedListCentral& Distribution, const BarDateText& DateText);

// The histogram of a distribution into Area (white): with grades, the grade boundaries inside
// the range as lines over bands in their colours (negative classes teal to blue, positive ones
// fuchsia to red), the counts of Bins classes of the range in black, and the scale axis below.
void DrawQuantityHistogram(QPainter& Canvas, const foundation::ScreenRect& Area,
                           const QuantityDistribution& Result, int Grade, int32_t Bins,
                           const foundation::TCorvaDoubleDistributedListCentral& Distribution);

struct CorrelationMatrix {
  // Quantities of the rows and the columns, in the order asked.
  std::vector<int> Quantities;
  // Cells[row][column] of the quantities (without headers): r "%4.3f" below the diagonal where
  // it is defined and |r| >= the critical r, else "***".
  std::vector<std::vector<std::string>> Cells;
  // "<column> - <row> = r" for every shown cell.
  std::vector<std::string> HighestLines;
  // Progress answered false: every cell "***", no lines.
  bool Stopped = false;
};

// Told the percent of the pairs done, now and then on the calling thread; false stops the
// computation.
using MatrixProgress = std::function<bool(int Percent)>;

// The Pearson correlation of every pair of Quantities over the bars where both are present,
// on several cores (the same result as on one).
CorrelationMatrix ComputeCorrelationMatrix(const prices::TTime_Set& Series,
                                           const std::vector<int>& Quantities, double CriticalR,
                                           const MatrixProgress& Progress = {});

}  // namespace mainwin
