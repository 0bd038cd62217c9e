#pragma once
// "BackTesting Result" (TWWQV_NN_BT_View): the statistics of a back-testing run. "Detailed
// Report" is a grid of one output, criterion and side with a column per model and a row per
// cursor position; "Statistic Report" ranks the models in three tables. Opening it writes the
// results report Reports/<report>_results.htm.

#include <string>
#include <vector>

#include "foundation/glyphs.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/back_testing_results.h"
#include "neuralnet/back_testing_run.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QTabWidget;
class QTextBrowser;

namespace neuralnet {

struct BTResultsLinks {
  foundation::GlyphSettings Glyphs;
  BTReportSettings Report;
  std::string PriceFileName;  // the price series' file, without folder
};

class TWWQV_NN_BT_View : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_NN_BT_View(const TBack_Testing_Info& Scenario, const BackTestResults& Results, const BTResultsLinks& Links,
                   QWidget* parent = nullptr);

  // The grid for the combo boxes' output, criterion and side.
  void FillGrid();
  QTableWidget* Grid() const { return string_grid1_; }
  QTextBrowser* RankingPage() const { return web_browser1_; }
  // The results report written on opening (empty until then); its failure, when it failed.
  const std::string& ResultsFile() const { return results_file_; }
  const std::string& WriteFailure() const { return write_failure_; }

 protected:
  void showEvent(QShowEvent* e) override;
  // Esc closes the window, as its title bar's close button does.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Open();
  void SelectBest();
  bool WriteResultsReport();

  const TBack_Testing_Info& scenario_;
  const BackTestResults& results_;
  BTResultsLinks links_;
  std::vector<std::string> ranking_;
  std::string results_file_, write_failure_;
  bool opened_ = false;
  QTabWidget* page_control11_;
  QComboBox *combo_box1_, *combo_box2_, *combo_box3_;
  QTableWidget* string_grid1_;
  QLabel *panel3_, *panel4_;
  QTextBrowser* web_browser1_;
};

// Shows the window modally.
void ShowBackTestingResults(const TBack_Testing_Info& Scenario, const BackTestResults& Results,
                            const BTResultsLinks& Links, QWidget* parent);

}  // namespace neuralnet
