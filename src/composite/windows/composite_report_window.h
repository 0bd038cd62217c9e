#pragma once
// The composite window's report group ("Report"): "Create Report" runs the composite report
// (composite/composite_report.h) with the options of the report dialog, the progress gauge with
// "Break" stops it, and the results list holds the kept terms; a click on a result sets the
// window's term to it. The ready-solution commands COMPOSITE_REPORT and
// COMPOSITE_REPORT_LAST_CYCLES run the report with the options of a report component.

#include <QGroupBox>
#include <functional>
#include <string>
#include <vector>

#include "composite/composite_report.h"
#include "foundation/outcome.h"

class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace composite {

class TSS_S22_New;

class CompositeReportPanel : public QGroupBox {
  Q_OBJECT
 public:
  CompositeReportPanel(TSS_S22_New& Window, QWidget* Parent);

  // "Create Report": the options (unless preloaded), then the run.
  void BitBtn3Click();
  // "Break".
  void BitBtn8Click();
  // A result chosen: the window's coordinate, bodies and harmonic become the term's.
  void ListBox1Click();

  bool Running() const { return running_; }
  const std::vector<ReportTerm>& Results() const { return results_; }
  // Each kept composite handed to the Sum of Composite window; none: "Добавить к Композиту" is
  // disabled.
  std::function<void(const CompositeOptions&)> AddToSum;

  // The window's term selectors set to a kept composite's.
  void SelectComposite(const CompositeOptions& Options);

 private:
  // The page's file for the action; empty when the save dialog was cancelled.
  std::string PageFile(int32_t Action);
  CompositeReportInput InputOf(const CompositeReportSettings& Settings, const std::string& Page);
  foundation::Outcome SavePicture(CompositeAnalysis& Analysis, const CompositeOptions& Options,
                                  const std::string& Path, const CompositeReportSettings& Settings);
  void ShowResults();

  TSS_S22_New& window_;
  QPushButton* create_;          // BitBtn3
  QWidget* progress_panel_;      // Panel13
  QProgressBar* gauge_;          // Gauge1
  QPushButton* break_;           // BitBtn8
  QListWidget* results_list_;    // ListBox1
  bool running_ = false;
  bool break_requested_ = false;  // ReportBreak
  std::string saved_page_;        // the last file chosen in the page's save dialog
  std::vector<ReportTerm> results_;
  std::vector<CompositeOptions> result_options_;
};

// COMPOSITE_REPORT and COMPOSITE_REPORT_LAST_CYCLES with the script's argument text: the report
// component named by Argument (a bare file name inside the Solutions folder) loaded with its
// objects, the report run without showing its options; the second with a stock market memory of
// 3 cycles. A name with a folder part is refused.
foundation::Outcome CompositeReportCommand(TSS_S22_New& Window, const std::string& Argument);
foundation::Outcome CompositeReportLastCyclesCommand(TSS_S22_New& Window, const std::string& Argument);

}  // namespace composite
