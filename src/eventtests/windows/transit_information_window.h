#pragma once
// "Transit Information" (TSS_S17): follows the moment the user clicks on any time chart. For
// that moment the chart wheel, the positions with retrograde marks, the aspects among them and
// the speeds; around the clicked bar the nearest transit events (aspects of transits to
// transits and to the natal chart, ingresses, stations, midpoint contacts), listed with their
// dates and marked on a price chart of the searched span. One window for the run; the step
// buttons move the moment by a price bar, and every window that follows the clicked moment
// follows them.

#include <memory>
#include <string>

#include "chartdata/wheel_context.h"
#include "eventtests/eventtests_context.h"
#include "eventtests/transit_information.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/program_registry.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QWidget;

namespace eventtests {

class TSS_S17 : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TSS_S17(EventTestsContext& Context, QWidget* parent = nullptr);
  ~TSS_S17() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The search around the clicked moment (a click on a time chart, "Recalculate").
  void SearchTransits();
  // The chart of the clicked moment.
  void ComputeMomentChart();

  const events::TSingleEventsList& Occurrences() const { return *found_; }
  const MomentChart& Chart() const { return chart_; }
  BarRange SearchedBars() const { return searched_; }
  int MidpointPairsSearched() const { return midpoint_pairs_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ReadOptions();
  void Step(int Direction);
  void ChooseSet(foundation::ObjectSet& Set, const foundation::ObjectSet& Allowed,
                 const char* Caption, int Kind);
  void DrawWheel(QPainter& P, int W, int H);
  void DrawStockChart(QPainter& P, int W, int H);
  void StockChartClicked(int X, int W);
  void FillList(QListWidget* List, const std::vector<std::string>& Lines);

  EventTestsContext& ctx_;
  TransitSettings& settings_;
  std::unique_ptr<events::TSingleEventsList> found_;
  MomentChart chart_;
  chartdata::WheelContext wheel_;
  BarRange searched_;
  int midpoint_pairs_ = 0;
  double span_start_ = 0, span_end_ = 0;
  bool calculated_ = false;

  QTabWidget* pages_ = nullptr;
  QListWidget* positions_ = nullptr;   // ListBox1
  QListWidget* aspects_ = nullptr;     // ListBox2
  QWidget* wheel_box_ = nullptr;       // PaintBox1
  QWidget* nearest_panel_ = nullptr;   // Panel4
  QListWidget* nearest_ = nullptr;     // ListBox3
  QCheckBox* view_nearest_ = nullptr;  // CheckBox1
  QWidget* stock_box_ = nullptr;       // PaintBox2
  QListWidget* events_ = nullptr;      // ListBox4
  QCheckBox* view_all_ = nullptr;      // CheckBox2
  QListWidget* speeds_ = nullptr;      // ListBox5
  QSpinBox* left_ = nullptr;           // SpinEdit1
  QSpinBox* right_ = nullptr;          // SpinEdit2
  QSpinBox* orb_ = nullptr;            // SpinEdit3
  QCheckBox* use_[5] = {};             // CheckBox3..7
  QRadioButton* houses_[3] = {};       // Transit, Natal, No use
  QPushButton* forward_ = nullptr;     // SpeedButton1
  QPushButton* back_ = nullptr;        // SpeedButton2
  QLabel* busy_ = nullptr;             // shown while a search runs
  QTimer* step_timer_ = nullptr;       // Timer1
};

// The one transit window of the run, made on first use, shown and searched at the clicked
// moment.
TSS_S17* ShowTransitInformation(foundation::ProgramRegistry& Registry,
                                foundation::MainWindowHost& Host);

}  // namespace eventtests
