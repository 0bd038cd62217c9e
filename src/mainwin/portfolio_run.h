#pragma once
// The portfolio run: every security of a portfolio in turn gets its target written as the
// forecast target, its price history opened by name, its solution style, the learning-bound
// cursor at its last price point, "Calculate", and its script run in final-forecast mode with
// the run report stream; then the main chart's last BarsAhead x 1.25 grid points are saved as a
// JPEG picture and a block of the HTML report is written (the run report's lines copied after
// it). The main window's services come through PortfolioRunServices, so the run itself holds
// no widget and no prompt.
//
// A security whose history does not open is skipped with a note in the report; one whose
// script or named style is missing is skipped without a block. A model that is not calculated
// after "Calculate", or Break during a script, ends the run; the report is closed all the same.
// A picture that cannot be saved is not linked.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/outcome.h"
#include "foundation/solution_style.h"
#include "strategies/portfolio.h"

namespace mainwin {

// What a run reads of a script before running it.
struct PortfolioScriptOptions {
  bool UseVerify = false;
  std::string Header;  // the "HTML_HEADER" text
};

class PortfolioRunServices {
 public:
  virtual ~PortfolioRunServices() = default;
  // The item's target as the target of Solutions/Target.out.
  virtual foundation::Outcome WriteTarget(const prices::IndexDefinition& Target) = 0;
  // The analysis windows close (the price data is about to be replaced).
  virtual void CloseAnalysisWindows() = 0;
  // Opens the price history of a price-history entry without asking the user.
  virtual foundation::Outcome OpenPriceFileByName(const std::string& Entry) = 0;
  virtual void SetLbcToLastPricePoint() = 0;
  virtual void ShowLastBars(int32_t Count) = 0;
  // "Calculate"; true when the model is calculated after it.
  virtual bool Calculate() = 0;
  virtual PortfolioScriptOptions ReadScriptOptions(const std::string& Script) = 0;
  // The predictor profile fits its verifying interval (scripts that ask for it).
  virtual void FitVerifyingBars(bool FinalForecast) = 0;
  // Runs the script in final-forecast mode or not, its macro tables going to Report; false
  // when Break ended it.
  virtual bool RunScript(const std::string& Script, bool FinalForecast, bool PredictableZones,
                         std::ostream& Report) = 0;
  // The neural-net windows' draw buttons are raised.
  virtual void RaiseNeuralNetDrawButtons() = 0;
  virtual bool SaveChartAsJpeg(int32_t Width, int32_t Height, int32_t Quality,
                               const std::string& FileName) = 0;
  virtual std::string LbcDateText() = 0;
  virtual std::string ModelEndDateText() = 0;
  virtual std::string BestModelName() = 0;
  // Lets pending window messages run.
  virtual void Pump(int Times) = 0;
  // At the end: the analysis windows and the module windows close.
  virtual void Finish() = 0;
};

// The files of a run beside the report.
struct PortfolioRunFiles {
  std::string Solutions;        // the scripts' and styles' folder, with its "/"
  std::string RunReport;        // the run report file each script writes into
  std::string Explanation;      // copied after the opening lines when it exists
};
PortfolioRunFiles DefaultPortfolioRunFiles();

struct PortfolioRunSummary {
  int32_t Reported = 0;  // securities with a report block
  int32_t Skipped = 0;   // securities skipped (not opened, script or style missing)
  bool Ended = false;    // ended early (not calculated, Break)
  foundation::Outcome Written;  // the report's writing
};

// Runs Items with Options; Style is the style in force, replaced by each item's named style and
// put back at the end. TimeOfDay is the start's time text for the report's opening.
PortfolioRunSummary RunPortfolio(const strategies::PortfolioList& Items,
                                 const strategies::PortfolioOutputStruct& Options,
                                 const PortfolioRunFiles& Files, const std::string& TimeOfDay,
                                 foundation::T_QV_All_Options& Style, PortfolioRunServices& Services);

}  // namespace mainwin
