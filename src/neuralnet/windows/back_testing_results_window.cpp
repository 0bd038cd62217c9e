/*
 * Shows the results of a back test, complete or still running, as a grid for one output, criterion
 * and side and as ranking tables, and writes both into an HTML report. The first show event starts
 * the work: the combo boxes are filled, the best place is selected and the rankings are built once
 * and kept. The report is then made by stepping the combo boxes through their combinations and
 * exporting the grid after each, so screen and report share one state and the user's selection has
 * to be put back afterwards. Scenario and results are held by reference and must outlive the
 * window.
 */
#include "neuralnet/windows/back_testing_results_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/axes.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/axes_export.h"
#include "foundation/windows/window_builder.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// Rows 0 to 4 hold the model, topology, training mode, counts and average; cursor position i sits
// in row FixedRows + i, so position 0 is row 5. The row numbers and colour bands in FillGrid
// depend on this.
constexpr int FixedRows = 5;
const char* const SideNames[2] = {"Neural Net", "Linear Model"};

bool Coded(const std::string& T, char Code) { return T.find(Code) != std::string::npos; }

// The cell's text without colour codes, its HTML line breaks as lines.
std::string Plain(std::string T) {
  // The cast keeps bytes of 128 and above, as in UTF-8 text, from counting as negative and being
  // dropped where char is signed. Newlines are below 32 too, so the line breaks have to be put in
  // after this step.
  std::erase_if(T, [](char c) { return static_cast<unsigned char>(c) < 32; });
  for (size_t at; (at = T.find("<br>")) != std::string::npos;) T.replace(at, 4, "\n");
  return T;
}

std::string NameWithoutFolder(const std::string& Path) {
  const size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

std::string JoinLines(const std::vector<std::string>& Lines) {
  std::string all;
  for (const std::string& line : Lines) all += line + "\n";
  return all;
}

}  // namespace

TWWQV_NN_BT_View::TWWQV_NN_BT_View(const TBack_Testing_Info& Scenario, const BackTestResults& Results,
                                   const BTResultsLinks& Links, QWidget* parent)
    : TCorvaFontForm(parent), scenario_(Scenario), results_(Results), links_(Links) {
  setObjectName("WWQV_NN_BT_View");
  setWindowTitle("BackTesting Result");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // ShowBackTestingResults keeps the window on the stack, so Qt must not delete it when it closes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  page_control11_ = MakeControl<QTabWidget>(this, "PageControl11");
  auto* detailed = MakeControl<QWidget>(page_control11_, "TabSheet1");
  auto* dv = new QVBoxLayout(detailed);
  auto* selectors = new QHBoxLayout;
  combo_box1_ = MakeControl<QComboBox>(detailed, "ComboBox1");
  combo_box2_ = MakeControl<QComboBox>(detailed, "ComboBox2");
  combo_box3_ = MakeControl<QComboBox>(detailed, "ComboBox3");
  combo_box3_->addItems({SideNames[0], SideNames[1]});
  selectors->addWidget(combo_box1_, 2);
  selectors->addWidget(MakeControl<QLabel>(detailed, "Label1", "Criteria"));
  selectors->addWidget(combo_box2_, 2);
  selectors->addWidget(combo_box3_, 1);
  dv->addLayout(selectors);
  string_grid1_ = MakeControl<QTableWidget>(detailed, "StringGrid1");
  string_grid1_->horizontalHeader()->hide();
  string_grid1_->verticalHeader()->hide();
  string_grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dv->addWidget(string_grid1_, 1);
  panel3_ = MakeControl<QLabel>(detailed, "Panel3");
  dv->addWidget(panel3_);
  page_control11_->addTab(detailed, "Detailed Report");
  auto* statistic = MakeControl<QWidget>(page_control11_, "TabSheet2");
  auto* sv = new QVBoxLayout(statistic);
  web_browser1_ = MakeControl<QTextBrowser>(statistic, "WebBrowser1");
  web_browser1_->setOpenLinks(false);
  sv->addWidget(web_browser1_, 1);
  panel4_ = MakeControl<QLabel>(statistic, "Panel4");
  sv->addWidget(panel4_);
  page_control11_->addTab(statistic, "Statistic Report");
  layout->addWidget(page_control11_, 1);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
  // moves a box has to call FillGrid itself. WriteResultsReport relies on this to fill each grid
  // just once.
  for (QComboBox* box : {combo_box1_, combo_box2_, combo_box3_})
    connect(box, &QComboBox::activated, this, [this] { FillGrid(); });
  resize(820, 560);
  CompleteCreation();
}

void TWWQV_NN_BT_View::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // The flag is set before Open because Open processes messages: a further show event, then or
  // later, must not fill the boxes and write the report again.
  if (!opened_) {
    opened_ = true;
    Open();
  }
}

void TWWQV_NN_BT_View::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TCorvaFontForm::keyPressEvent(e);
}

// Without a valid best place the first entries are chosen. On an empty box the index stays -1, for
// which FillGrid draws no cells.
void TWWQV_NN_BT_View::SelectBest() {
  const BTPlace& best = results_.Best;
  combo_box1_->setCurrentIndex(best.Valid() ? best.Output : 0);
  combo_box2_->setCurrentIndex(best.Valid() ? best.Criterion : 0);
  combo_box3_->setCurrentIndex(best.Valid() ? best.Side : 0);
}

// The ranking has to exist before WriteResultsReport, which copies it into the report, and
// results_file_ is set there, so the label naming it comes after.
void TWWQV_NN_BT_View::Open() {
  for (const auto& out : scenario_.Outputs) combo_box1_->addItem(QString::fromStdString(out->FullName));
  for (const BTCriterion& c : scenario_.Criteria) combo_box2_->addItem(QString::fromStdString(CriterionText(c, true)));
  SelectBest();
  if (!scenario_.UsesNet()) combo_box3_->setCurrentIndex(1);
  FillGrid();
  platform::ProcessMessages();
  ranking_ = RankingLines(scenario_, results_, links_.Glyphs);
  std::vector<std::string> page{"<html><body>"};
  page.insert(page.end(), ranking_.begin(), ranking_.end());
  page.push_back("<br><br>" + foundation::HtmlReportHeader());
  page.push_back("</body></html>");
  const std::string view = foundation::ProgramFolder(foundation::TempFolderName) + "bt$view.htm";
  if (foundation::WriteFileReplacing(view, JoinLines(page)).ok())
    web_browser1_->setSource(QUrl::fromLocalFile(QString::fromStdString(view)));
  else
    web_browser1_->setHtml(QString::fromStdString(JoinLines(page)));
  WriteResultsReport();
  panel4_->setText(QString::fromStdString("See Statistic Report: " + results_file_));
  panel3_->setText(QString::fromStdString("See Detailed Report: " + ReportFileOf(links_.Report)));
  if (!scenario_.UsesNet()) combo_box3_->setCurrentIndex(1);
  // Writing the report left the grid on the last combination; with the boxes restored it is filled
  // again to match them.
  FillGrid();
}

void TWWQV_NN_BT_View::FillGrid() {
  const int32_t o = combo_box1_->currentIndex(), j = combo_box2_->currentIndex(), k = combo_box3_->currentIndex();
  QTableWidget& g = *string_grid1_;
  const int32_t models = static_cast<int32_t>(scenario_.Models.size());
  const int32_t positions = results_.Positions();
  g.clear();
  g.setColumnCount(models + 1);
  g.setRowCount(FixedRows + positions);
  for (int c = 0; c <= models; ++c) g.setColumnWidth(c, 155);
  if (o < 0 || j < 0 || j >= int32_t(scenario_.Criteria.size())) return;
  const int32_t kind = scenario_.Criteria[size_t(j)].CriterionKind;
  const bool net = k == 0;
  const BTPlace& best = results_.Best;
  const bool showsBest = best.Valid() && best.Output == o && best.Criterion == j && best.Side == k;
  auto put = [&g](int Row, int Col, const std::string& Text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(Plain(Text)));
    item->setTextAlignment(Qt::AlignCenter);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    QColor back = Row <= 2 ? QColor(197, 225, 199) : Row <= 4 ? QColor(255, 255, 156) : Col == 0 ? QColor(Qt::lightGray) : QColor(Qt::white);
    QColor fore = Qt::black;
    // The codes are looked up in the raw text because the cell itself gets the text without them.
    // Red is tested last and wins if a text carries both.
    if (Coded(Text, foundation::CodeBlue)) back = QColor(224, 224, 255), fore = Qt::blue;
    if (Coded(Text, foundation::CodeRed)) back = QColor(255, 224, 224), fore = Qt::red;
    item->setBackground(back);
    item->setForeground(fore);
    g.setItem(Row, Col, item);
  };
  put(0, 0, "Model");
  put(1, 0, net ? "NN Topology" : "");
  put(2, 0, "Training Mode");
  put(3, 0, "+/- Statistics");
  put(4, 0, kind == 0 ? "Average (r,dev)" : "Average");
  for (int32_t i = 0; i < positions; ++i) {
    const std::string& label = results_.IncrementLabels[size_t(i)];
    put(FixedRows + i, 0, label.empty() ? "" : "LBC: " + label);
  }
  for (int32_t m = 0; m < models; ++m) {
    const TBT_Model_Info& model = scenario_.Models[size_t(m)];
    std::vector<BTResultPair> column;
    // A position that Holds refuses enters as a default pair, so column[i] stays in step with
    // position i.
    for (int32_t i = 0; i < positions; ++i)
      column.push_back(results_.Holds(m, o, k, i, j) ? results_.Result(m, o, k, i, j) : BTResultPair{});
    put(0, m + 1, ModelInfoText(model, 1001, links_.Glyphs));
    put(1, m + 1, net ? ModelInfoText(model, 101, links_.Glyphs) : "");
    put(2, m + 1, ModelInfoText(model, 102, links_.Glyphs));
    put(3, m + 1, PlusMinusText(CountColumn(kind, column)));
    put(4, m + 1, AverageText(kind, column));
    for (int32_t i = 0; i < positions; ++i) put(FixedRows + i, m + 1, ValueCellText(kind, column[size_t(i)]));
    // The mark goes on the topology row of the best model, and only while the boxes stand on its
    // output, criterion and side. put has just made that cell, so item does not return null.
    if (showsBest && m == best.Model) {
      QTableWidgetItem* cell = g.item(1, m + 1);
      cell->setBackground(Qt::red);
      cell->setForeground(Qt::yellow);
      cell->setToolTip("The best model");
    }
  }
  g.resizeRowsToContents();
}

bool TWWQV_NN_BT_View::WriteResultsReport() {
  results_file_ = ResultsReportFileOf(links_.Report);
  const std::string price = NameWithoutFolder(links_.PriceFileName);
  std::string head = "<center><font size=\"5\" color=\"#FF0000\"><b>Back Testing Results<br>";
  if (!scenario_.ScenarioFile.empty()) head += "Scenario: " + NameWithoutFolder(scenario_.ScenarioFile) + "<br>";
  head += "Price Data: " + price + "<br></b></font><br><br>";
  std::vector<std::string> lines{head};
  lines.insert(lines.end(), ranking_.begin(), ranking_.end());
  lines.push_back("<br><br><p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Detailed Report</b></font><br>");
  const int o0 = combo_box1_->currentIndex(), j0 = combo_box2_->currentIndex(), k0 = combo_box3_->currentIndex();
  // Two outputs and three criteria give 2 * 3 * 2 = 12 grids; both sides are written even when the
  // scenario uses no net. The export reads the widget, so FillGrid must run after the boxes are
  // set.
  for (int o = 0; o < combo_box1_->count(); ++o)
    for (int j = 0; j < combo_box2_->count(); ++j)
      for (int k = 0; k < 2; ++k) {
        combo_box1_->setCurrentIndex(o);
        combo_box2_->setCurrentIndex(j);
        combo_box3_->setCurrentIndex(k);
        FillGrid();
        lines.push_back("<br><br><br><center><b>Mode: " + std::string(SideNames[k]) + "<br>Price Events: " +
                        combo_box1_->itemText(o).toStdString() + "<br>Criterion: " +
                        combo_box2_->itemText(j).toStdString());
        foundation::StringGridToHtml(*string_grid1_, lines, 1, 3, " bgcolor=\"#CCFFCC\"");
      }
  lines.push_back("<br><br>" + foundation::HtmlReportHeader());
  combo_box1_->setCurrentIndex(o0);
  combo_box2_->setCurrentIndex(j0);
  combo_box3_->setCurrentIndex(k0);
  const foundation::Outcome written = foundation::WriteFileReplacing(results_file_, JoinLines(lines));
  // A failed write is kept for WriteFailure and also shown; a success leaves the text empty.
  write_failure_ = written.ok() ? "" : written.message();
  if (!written.ok()) platform::MessageBox(written.message());
  return written.ok();
}

void ShowBackTestingResults(const TBack_Testing_Info& Scenario, const BackTestResults& Results,
                            const BTResultsLinks& Links, QWidget* parent) {
  // exec returns once the window is closed, so the references to Scenario and Results need to last
  // only for this call. The preview of a running test comes through here too, and the run stands
  // still meanwhile.
  TWWQV_NN_BT_View view(Scenario, Results, Links, parent);
  if (parent) view.setFont(parent->font());
  view.exec();
}

}  // namespace neuralnet
