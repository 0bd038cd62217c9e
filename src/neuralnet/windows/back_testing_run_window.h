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
#include "prices/index_definition.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace foundation {
struct T_QV_All_Options;
}
namespace models {
class TEvList;
}
namespace spectrum {
struct AstroCyclesContext;
struct SpectrumAnalyzerContext;
}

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
  // The program's projection settings: a spectral or astronomical model puts its options into
  // them for its load, and they come back afterwards (none: such models are skipped).
  foundation::T_QV_All_Options* Style = nullptr;
};

// The cycles of a spectral model at the cursor: a new analyzer of Context over its DefaultIndex,
// its calculation options from the style in force, calculated, its cycles extracted and all added
// to the cycle box (the style's count of strongest ones when it has one), the box's events
// appended to Cycles; WhileShown (when given) runs, then the analyzer closes.
void SpectrumCyclesAtCursor(QWidget* Parent, const spectrum::SpectrumAnalyzerContext& Context, models::TEvList& Cycles,
                            const std::function<void()>& WhileShown = {});
// The cycles of an astronomical model at the cursor: the astro-cycle window over Target in its
// immediate mode with the style's criteria and no projection line, the events it leaves on the
// clipboard (the static cycle alone when it found fewer than MinTerms terms) appended to Cycles.
void AstroCyclesAtCursor(QWidget* Parent, const spectrum::AstroCyclesContext& Context,
                         const prices::IndexDefinition& Target, models::TEvList& Cycles, int32_t MinTerms = 2);

// The whole run on Frame's net, the results into Results; the results window at the end.
void RunBackTesting(TTQV_NN_Window& Frame, TBack_Testing_Info& Scenario, BackTestResults& Results,
                    const BTRunLinks& Links);

// "Execute BackTesting Scenario": the picker over Lib's scenarios, then the chosen one run on
// Frame: the file is read into Net's scenario, with Net's report settings.
void ExecuteBackTestingScenario(TTQV_NN_Window& Frame, NeuralNetContext& Net, QWidget* MainWindow);

}  // namespace neuralnet
