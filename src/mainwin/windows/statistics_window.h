#pragma once
// The statistics window: the distribution of one bar quantity over the loaded price history
// (page "Statistic": the values bar by bar, mean, spread, skewness, kurtosis, a histogram over
// the class boundaries of the quantity's fuzzy grades) and the correlation matrix of chosen bar
// quantities (page "Correlation Matrix"). Modal; opened by the main window's "Stat Info".

#include <QDialog>
#include <QWidget>

#include "mainwin/bar_statistics.h"

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace prices {
class TPrice_Ev_TTime_Set;
}

namespace mainwin {

class StatisticsHistogram;

class TWWQV_Stat : public QDialog {
  Q_OBJECT
 public:
  // Over the series of Events (the price-events object whose lag-0 distributions it borrows);
  // DateText gives the dates of the "Data" list.
  TWWQV_Stat(prices::TPrice_Ev_TTime_Set& Events, BarDateText DateText, QWidget* parent = nullptr);

  // The distribution of the chosen quantity; the histogram is repainted.
  void Calculate();
  // The matrix of the ticked quantities, in the progress window; stopped by its Break, the grid
  // keeps what it showed.
  void CalculateMatrix();

  const QuantityDistribution& Distribution() const { return result_; }
  const CorrelationMatrix& Matrix() const { return matrix_; }

 private:
  prices::TPrice_Ev_TTime_Set& events_;
  BarDateText date_text_;
  QuantityDistribution result_;
  CorrelationMatrix matrix_;

  QListWidget* quantity_list_;
  QSpinBox* grade_spin_;
  QSpinBox* bins_spin_;
  StatisticsHistogram* histogram_;
  QLabel* mean_panel_;
  QLabel* shape_panel_;
  QListWidget* data_list_;
  QListWidget* matrix_choice_;
  QDoubleSpinBox* critical_edit_;
  QPushButton* calculate_button_;
  QTableWidget* matrix_grid_;
  QListWidget* highest_list_;
};

// Shows the window modally over Parent in Font.
void ShowStatisticsWindow(QWidget* Parent, prices::TPrice_Ev_TTime_Set& Events,
                          BarDateText DateText, const QFont& Font);

}  // namespace mainwin
