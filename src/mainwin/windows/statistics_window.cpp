/*
 * Shows the distribution of one price quantity and the correlations between several in a modal
 * two-page dialog. Calculate stores its result in result_ and fills the texts, while the histogram
 * is drawn later from that stored result when Qt paints the widget. The matrix page is computed on
 * request, with a progress window that can stop it. On both pages the row of a quantity in its
 * list is also its index in the price data, so the lists must keep their filling order.
 */
#include "mainwin/windows/statistics_window.h"

#include <QDoubleSpinBox>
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

#include "foundation/progress.h"
#include "prices/bar_quantities.h"
#include "prices/price_events.h"

namespace mainwin {

// The paint box of the histogram page.
class StatisticsHistogram : public QWidget {
 public:
  // Drawing is left to the callback, which runs at each paint event and has to read current data
  // itself. Whatever it captures must live as long as the widget.
  explicit StatisticsHistogram(std::function<void(QPainter&, const QRect&)> Paint,
                               QWidget* parent)
      : QWidget(parent), paint_(std::move(Paint)) {
    setMinimumSize(400, 220);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> paint_;
};

namespace {

// The lag-0 distribution of quantity q of the price events.
foundation::TCorvaDoubleDistributedListCentral& LagZeroDistribution(
    prices::TPrice_Ev_TTime_Set& Events, int q) {
  // The first index is the lag and the second the quantity. Nothing is copied: the reference
  // points into Events. A negative q would become a huge index, so Calculate returns before this
  // call when no row is selected.
  return *Events.Distributions[0][static_cast<size_t>(q)];
}

// Gives both result lines below the histogram the same sunken look; the minimum height keeps an
// empty one visible.
QLabel* Band(const char* Name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(Name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumHeight(22);
  return label;
}

}  // namespace

// Controls get their values and lists their items before the signals are connected, so building
// the dialog starts no calculation. The single Calculate at the end produces the first result.
TWWQV_Stat::TWWQV_Stat(prices::TPrice_Ev_TTime_Set& Events, BarDateText DateText,
                       QWidget* parent)
    : QDialog(parent), events_(Events), date_text_(std::move(DateText)) {
  setObjectName("WWQV_Stat");
  setWindowTitle("Statistics");
  auto* pages = new QTabWidget(this);
  pages->setObjectName("PageControl1");

  // ---- "Statistic" ----
  auto* statistic = new QWidget(pages);
  quantity_list_ = new QListWidget(statistic);
  quantity_list_->setObjectName("ComboBox1");
  quantity_list_->setFlow(QListView::TopToBottom);
  // Together with the top-to-bottom flow this breaks the list into columns, so index order runs
  // down a column and then continues in the next.
  quantity_list_->setWrapping(true);
  quantity_list_->setResizeMode(QListView::Adjust);
  // Wide enough for the three columns, "Norm MACD(12,26,9)" included, without scrolling.
  quantity_list_->setMinimumWidth(410);
  grade_spin_ = new QSpinBox(statistic);
  grade_spin_->setObjectName("SpinEdit1");
  grade_spin_->setRange(1, 20);
  grade_spin_->setValue(3);
  bins_spin_ = new QSpinBox(statistic);
  bins_spin_->setObjectName("SpinEdit2");
  bins_spin_->setRange(2, 500);
  bins_spin_->setValue(50);

  auto* results = new QTabWidget(statistic);
  results->setObjectName("PageControl2");
  auto* histogram_page = new QWidget(results);
  histogram_ = new StatisticsHistogram(
      [this](QPainter& p, const QRect& r) {
        // QRect::right() is the last pixel inside, so 1 is added to get the edge just past it: a
        // width of 400 from 0 has right() 399 and passes 400. The same holds for the bottom. The
        // bin count is read here, at paint time, and is not part of the stored result.
        DrawQuantityHistogram(p, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, result_,
                              grade_spin_->value(), bins_spin_->value(),
                              LagZeroDistribution(events_, quantity_list_->currentRow()));
      },
      histogram_page);
  histogram_->setObjectName("PaintBox1");
  mean_panel_ = Band("Panel3", histogram_page);
  shape_panel_ = Band("Panel2", histogram_page);
  auto* histogram_layout = new QVBoxLayout(histogram_page);
  histogram_layout->addWidget(histogram_, 1);
  histogram_layout->addWidget(mean_panel_);
  histogram_layout->addWidget(shape_panel_);
  results->addTab(histogram_page, "Histogram");
  data_list_ = new QListWidget(results);
  data_list_->setObjectName("ListBox1");
  // Tells Qt that the rows share one size, which spares it measuring each row of a long list.
  data_list_->setUniformItemSizes(true);
  data_list_->setFont(QFont("Monospace"));
  results->addTab(data_list_, "Data");

  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel("Distribution For", statistic), 0, 0, 1, 2);
  choices->addWidget(quantity_list_, 1, 0, 1, 2);
  choices->addWidget(new QLabel("Max Fuzzy Grade", statistic), 2, 0);
  choices->addWidget(grade_spin_, 2, 1);
  choices->addWidget(new QLabel("Bins amount", statistic), 3, 0);
  choices->addWidget(bins_spin_, 3, 1);
  auto* statistic_layout = new QHBoxLayout(statistic);
  statistic_layout->addLayout(choices);
  statistic_layout->addWidget(results, 1);
  pages->addTab(statistic, "Statistic");

  // ---- "Correlation Matrix" ----
  auto* correlation = new QWidget(pages);
  matrix_choice_ = new QListWidget(correlation);
  matrix_choice_->setObjectName("CheckListBox1");
  matrix_choice_->setFlow(QListView::TopToBottom);
  matrix_choice_->setWrapping(true);
  matrix_choice_->setResizeMode(QListView::Adjust);
  matrix_choice_->setMinimumHeight(170);
  critical_edit_ = new QDoubleSpinBox(correlation);
  critical_edit_->setObjectName("NumInp1");
  // Limits the threshold to between 0.1 and 0.9, so the calculation never gets 0 or 1 from this
  // control.
  critical_edit_->setRange(0.1, 0.9);
  critical_edit_->setDecimals(3);
  critical_edit_->setSingleStep(0.05);
  critical_edit_->setValue(0.5);
  calculate_button_ = new QPushButton("Calculate", correlation);
  calculate_button_->setObjectName("BitBtn1");
  matrix_grid_ = new QTableWidget(correlation);
  matrix_grid_->setObjectName("StringGrid1");
  matrix_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Stays hidden until a calculation has run to its end.
  matrix_grid_->hide();
  auto* highest = new QGroupBox("Highest Correlation between ..", correlation);
  highest_list_ = new QListWidget(highest);
  highest_list_->setObjectName("ListBox2");
  (new QVBoxLayout(highest))->addWidget(highest_list_);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Critical r=", correlation));
  row->addWidget(critical_edit_);
  row->addWidget(calculate_button_);
  row->addStretch(1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(matrix_grid_, 3);
  lower->addWidget(highest, 1);
  auto* correlation_layout = new QVBoxLayout(correlation);
  correlation_layout->addWidget(new QLabel("Choose Indicators", correlation));
  correlation_layout->addWidget(matrix_choice_);
  correlation_layout->addLayout(row);
  correlation_layout->addLayout(lower, 1);
  pages->addTab(correlation, "Correlation Matrix");

  (new QVBoxLayout(this))->addWidget(pages);
  resize(980, 620);

  // One pass fills both lists, which keeps row q equal to quantity q in each. Sorting either list
  // would make the calculations use the wrong quantity.
  for (int q = 0; q < prices::NumBarQuantities; ++q) {
    quantity_list_->addItem(QString::fromUtf8(prices::PriceQuantityNames[static_cast<size_t>(q)]));
    auto* item =
        new QListWidgetItem(QString::fromUtf8(prices::BarQuantityShortName(q)), matrix_choice_);
    // The flag makes the item checkable and the state set after it gives the box its start value;
    // with nothing ticked, the user chooses what to correlate.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  quantity_list_->setCurrentRow(3);  // Close

  // The quantity and the grade enter the stored result, so either change computes it again.
  connect(quantity_list_, &QListWidget::currentRowChanged, this, [this] { Calculate(); });
  connect(grade_spin_, &QSpinBox::valueChanged, this, [this] { Calculate(); });
  // The bin count matters just for drawing, so a repaint is enough. qOverload picks the update()
  // without arguments from its overloads.
  connect(bins_spin_, &QSpinBox::valueChanged, histogram_, qOverload<>(&QWidget::update));
  connect(calculate_button_, &QPushButton::clicked, this, &TWWQV_Stat::CalculateMatrix);
  Calculate();
}

// Rebuilds everything on the first page that depends on the quantity or the grade. The result is
// kept in a member because the histogram needs it again at later paints, for instance after a
// resize.
void TWWQV_Stat::Calculate() {
  const int q = quantity_list_->currentRow();
  // An empty selection leaves the previous result and texts in place.
  if (q < 0) return;
  result_ = ComputeQuantityDistribution(events_.Series, q, grade_spin_->value(),
                                        LagZeroDistribution(events_, q), date_text_);
  data_list_->clear();
  // The lines are collected first and added in one call, so the list does not have to react to
  // each line by itself.
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(result_.DataLines.size()));
  for (const std::string& line : result_.DataLines) lines << QString::fromStdString(line);
  data_list_->addItems(lines);
  mean_panel_->setText(QString::fromStdString(result_.MeanText));
  shape_panel_->setText(QString::fromStdString(result_.ShapeText));
  // Only schedules a repaint, so result_ must be complete by now; the drawing happens when control
  // returns to the event loop.
  histogram_->update();
}

// The position of a quantity in ticked becomes its row and column in the grid. With quantities 3
// and 7 ticked the grid is 2 by 2, and row 0, column 1 holds the pair 3 and 7. With nothing ticked
// the grid has no cells.
void TWWQV_Stat::CalculateMatrix() {
  std::vector<int> ticked;
  for (int q = 0; q < matrix_choice_->count(); ++q)
    if (matrix_choice_->item(q)->checkState() == Qt::Checked) ticked.push_back(q);
  // Many quantities over a long history take seconds: the progress window with Break.
  foundation::ShowProgress("Correlation Matrix", "Calculating ....", true);
  // The callback returns true to go on and false to stop. Break is let through before it is asked
  // for, so a press made since the last step can count at this one.
  matrix_ = ComputeCorrelationMatrix(events_.Series, ticked, critical_edit_->value(),
                                     [](int Percent) {
                                       foundation::SetPercent(static_cast<uint8_t>(Percent));
                                       foundation::LetBreakThrough();
                                       return !foundation::BreakPressed();
                                     });
  // Comes before the test for a stopped run, so the progress window goes away in both cases.
  foundation::HideProgress();
  // A run stopped by Break computed nothing: the grid keeps what it showed.
  if (matrix_.Stopped) return;
  const int n = static_cast<int>(ticked.size());
  // Removes the items and headers of the previous matrix but not its dimensions, so the counts are
  // set next. The labels follow the counts, because they apply to columns and rows that exist.
  matrix_grid_->clear();
  matrix_grid_->setRowCount(n);
  matrix_grid_->setColumnCount(n);
  QStringList names;
  for (int q : ticked) names << QString::fromUtf8(prices::BarQuantityShortName(q));
  matrix_grid_->setHorizontalHeaderLabels(names);
  matrix_grid_->setVerticalHeaderLabels(names);
  // Fills all n by n cells from the computed texts. The table takes ownership of each new item, so
  // none is deleted here.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      matrix_grid_->setItem(r, c,
                            new QTableWidgetItem(QString::fromStdString(
                                matrix_.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)])));
  // Column widths follow the contents from here on, whatever number of columns the next matrix
  // has.
  matrix_grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  highest_list_->clear();
  for (const std::string& line : matrix_.HighestLines)
    highest_list_->addItem(QString::fromStdString(line));
  matrix_grid_->show();
}

// Blocks until the dialog is closed, so Events has to stay valid for the whole call. The font is
// set on the window and passed down by Qt, while the data list keeps its own monospace family so
// that its text stays in columns.
void ShowStatisticsWindow(QWidget* Parent, prices::TPrice_Ev_TTime_Set& Events,
                          BarDateText DateText, const QFont& Font) {
  TWWQV_Stat window(Events, std::move(DateText), Parent);
  window.setFont(Font);
  window.exec();
}

}  // namespace mainwin
