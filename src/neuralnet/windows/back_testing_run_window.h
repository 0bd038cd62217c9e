#pragma once
// The back-testing run of a neural-net window: for every input model of a scenario and every
// position of the learning-bound cursor it loads the model as the window's criteria, moves the
// cursor, trains and measures the forecasts of the net and of the linear model after the
// cursor; with pictures, an HTML report with one chart picture per pass goes to Reports/. The
// progress window "Back Testing" (TWWQV_NN_BT_3) shows the pass under way and pauses, skips or
// breaks the run; afterwards the results window shows the statistics.

#include <QPointer>
#include <functional>
#include <string>

#include "foundation/glyphs.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/back_testing_results.h"
#include "neuralnet/back_testing_run.h"
#include "neuralnet/back_testing_scenario.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace neuralnet {

struct NeuralNetContext;
class TTQV_NN_Window;

class TWWQV_NN_BT_3 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_3(bool& Stop, bool& Skip, std::function<void()> Preview, QWidget* parent = nullptr);

  void SetModelText(const std::string& Text);
  void SetLbcText(const std::string& Text);
  void SetOverall(int Percent);
  void SetPositions(int Percent, bool Visible);
  void SetEstimate(const std::string& Text);
  bool Paused() const;

 private:
  bool& stop_;
  bool& skip_;
  std::function<void()> preview_;
  QProgressBar *gauge1_, *progress_bar1_;
  QLabel *label1_, *label2_, *panel1_;
  QToolButton* speed_button1_;
  QPushButton *bit_btn1_, *bit_btn2_, *bit_btn3_;
};

struct BTRunLinks {
  BTReportSettings Report;
  foundation::GlyphSettings Glyphs;
  QPointer<QWidget> MainWindow;  // disabled while the run goes on
};

// The whole run on Frame's net, the results into Results; the results window at the end.
void RunBackTesting(TTQV_NN_Window& Frame, TBack_Testing_Info& Scenario, BackTestResults& Results,
                    const BTRunLinks& Links);

// "Execute BackTesting Scenario": the picker over Lib's scenarios, then the chosen one run on
// Frame: the file is read into Net's scenario, with Net's report settings.
void ExecuteBackTestingScenario(TTQV_NN_Window& Frame, NeuralNetContext& Net, QWidget* MainWindow);

}  // namespace neuralnet
