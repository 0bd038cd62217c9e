// The main window's part of the portfolio tools: opening a price history by its entry without
// the user, the chart's last bars, the chart as a JPEG picture, and the portfolio run over
// these services.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/show_failure.h"
#include "mainwin/portfolio_run.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/portfolio_window.h"
#include "neuralnet/net_outputs.h"
#include "neuralnet/windows/nn_host_window.h"
#include "platform/jpeg_writer.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "strategies/solution_script.h"
#include "strategies/windows/solution_script_runner.h"

namespace mainwin {

namespace {

// A script that cannot be read gives the default options, not an error, so the caller cannot tell
// the two apart from this result.
PortfolioScriptOptions PortfolioScriptOptionsOf(const std::string& Script) {
  const foundation::Result<std::vector<std::string>> lines = strategies::ReadScriptLines(Script);
  if (!lines) return {};
  const strategies::ScriptReportOptions o = strategies::ScanScriptReportOptions(*lines);
  return {.UseVerify = o.UseVerify, .Header = o.Header};
}

// The script in final-forecast mode (or back testing), every variant from 0 to 100 checked;
// false when Break ended it.
bool RunPortfolioScript(TForm1& Form, const std::string& Script, bool FinalForecast,
                        bool PredictableZones, std::ostream& Report) {
  strategies::SolutionRunArguments a;
  a.Report = &Report;
  a.ScriptFile = Script;
  a.FinalForecast = FinalForecast;
  a.PredictableZones = PredictableZones;
  a.Variant = -1;
  // Sets bits 0 to 100, which is 101 variants, or fewer if the set is smaller: with 64 places the
  // loop would end after bit 63. The size test is needed because set() throws for a position
  // outside the set.
  for (size_t v = 0; v <= 100 && v < a.CheckedVariants.size(); ++v) a.CheckedVariants.set(v);
  strategies::StrategiesContext& strategies = Form.Context().strategies;
  strategies::RunSolutionScript(strategies, a);
  return !strategies.scripts.State.SolutionBreak;
}

// The main window as the portfolio run sees it.
class FormRunServices final : public PortfolioRunServices {
 public:
  // Borrows the main window and fixes the bars ahead for the whole run, so each history of the
  // portfolio is opened with the same number.
  FormRunServices(TForm1& Form, int32_t BarsAhead) : form_(Form), bars_ahead_(BarsAhead) {}

  foundation::Outcome WriteTarget(const prices::IndexDefinition& Target) override {
    return neuralnet::WriteTargetOutFile(Target);
  }
  void CloseAnalysisWindows() override {
    // Windows released with deleteLater() remain children of the serve panel box until their
    // DeferredDelete event is handled. AskCloseStrategies takes any direct child there as an open
    // strategy and would put a yes/no question in the middle of an unattended run, hence the
    // forced delivery after the broadcast.
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    // The closed windows' serve panels go now, so the open road finds no strategy to ask about.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  foundation::Outcome OpenPriceFileByName(const std::string& Entry) override {
    return form_.OpenPriceFileByName(Entry, bars_ahead_);
  }
  void SetLbcToLastPricePoint() override { form_.SpeedButton16Click(); }
  void ShowLastBars(int32_t Count) override { form_.ShowLastBars(Count); }
  // BitBtn1Click returns nothing and can stop early on a cancel, so the model's own flag is what
  // reports the result.
  bool Calculate() override {
    form_.BitBtn1Click();
    return form_.Model().Calculated();
  }
  PortfolioScriptOptions ReadScriptOptions(const std::string& Script) override {
    return PortfolioScriptOptionsOf(Script);
  }
  void FitVerifyingBars(bool FinalForecast) override {
    if (foundation::TPredictorProfile* p = form_.Profile())
      strategies::FitScriptVerifyingBars(*p, true, FinalForecast);
  }
  bool RunScript(const std::string& Script, bool FinalForecast, bool PredictableZones,
                 std::ostream& Report) override {
    return RunPortfolioScript(form_, Script, FinalForecast, PredictableZones, Report);
  }
  // "Raised" means unchecked: the second button of each open network's panel is switched off, and
  // networks without a panel are skipped.
  void RaiseNeuralNetDrawButtons() override {
    // The forecasts are drawn over the price, not in strips of their own.
    for (neuralnet::TWWQV_NN* nn : neuralnet::OpenNeuralNetWindows())
      if (foundation::TEEServePanel* panel = nn->ServePanel()) panel->SecondButton()->setChecked(false);
  }
  bool SaveChartAsJpeg(int32_t Width, int32_t Height, int32_t Quality, const std::string& FileName) override {
    return form_.SaveChartAsJpeg(Width, Height, Quality, FileName);
  }
  std::string LbcDateText() override {
    const foundation::TPredictorProfile* p = form_.Profile();
    // Without a profile there is no training end, and the text is empty.
    return p ? form_.Model().TimeToText(p->TrainingEnd(), false, false, true) : std::string();
  }
  std::string ModelEndDateText() override {
    return form_.Model().TimeToText(form_.Model().GridEnd(), false, false, true);
  }
  std::string BestModelName() override { return form_.Context().strategies.scripts.State.BestModelName; }
  void Pump(int Times) override {
    for (int i = 0; i < Times; ++i) platform::ProcessMessagesNow();
  }
  void Finish() override {
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    form_.CloseModuleWindows();
    form_.ShowMemoryStatus();
  }

 private:
  TForm1& form_;
  int32_t bars_ahead_;
};

}  // namespace

// Drives the ordinary open dialog instead of loading the file itself. The hook stored here is
// taken over by OpenPriceHistory, runs inside the dialog, opens the entry and asks the dialog to
// close; the result comes back through last_open_.
foundation::Outcome TForm1::OpenPriceFileByName(const std::string& Entry, int32_t BarsAhead) {
  ctx_.prices.open_dialog.BarsAhead = BarsAhead;
  // Set to a failure beforehand, because OpenPriceHistory can return at its strategies question
  // without touching last_open_, and the result of an earlier opening would then be reported.
  last_open_ = foundation::Outcome::Fail(1, "The price history was not opened.");
  open_hook_ = [Entry](prices::TFF_Open& Dialog) {
    // The place of a text history is confirmed as it stands.
    QTimer confirm;
    // OpenHistoryEntry may stop in a modal place dialog, whose own event loop still serves timers.
    // Every 20 ms the handler looks at the active modal window and presses BitBtn1 if it is a
    // TSS_Data; other dialogs are left alone.
    QObject::connect(&confirm, &QTimer::timeout, [] {
      if (auto* place = qobject_cast<prices::TSS_Data*>(QApplication::activeModalWidget()))
        if (auto* ok = place->findChild<QPushButton*>("BitBtn1")) ok->click();
    });
    confirm.start(20);
    Dialog.OpenHistoryEntry(Entry, true);
    confirm.stop();
    platform::ProcessMessagesNow();
    Dialog.RequestClose();
  };
  OpenPriceHistory(true);
  // Needed when OpenPriceHistory returned before taking the hook; a leftover one would drive the
  // next dialog that the user opens by hand.
  open_hook_ = nullptr;
  return last_open_;
}

void TForm1::ShowLastBars(int32_t Count) {
  const int32_t n = ctx_.model->GridCount();
  if (n < 1) return;
  // Bars are numbered from 1. With 1000 bars and a Count of 200 the view is 800 to 1000; with 150
  // bars, 150 - 200 = -50 is raised to 1 and the whole grid is shown.
  ApplyView({std::max(1, n - Count), n}, false);
}

bool TForm1::SaveChartAsJpeg(int32_t Width, int32_t Height, int32_t Quality, const std::string& FileName) {
  // One pixel larger each way, so that the rectangle's right and bottom edges at Width and Height
  // fall inside the picture: a width of 800 needs columns 0 to 800.
  QImage picture(Width + 1, Height + 1, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so whatever DrawChart leaves unpainted would otherwise be
  // noise.
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the picture is saved; painting must be finished
    // before the image is used elsewhere.
    QPainter painter(&picture);
    DrawChart(painter, foundation::ScreenRect{0, 0, Width, Height});
  }
  return platform::SaveJpeg(picture, FileName, Quality);
}

void TForm1::BitBtnPorfolioNew() {
  const std::optional<std::string> file = platform::OpenFileName(
      "Run Portfolio", foundation::ProgramFolder(foundation::PortfolioDataFolder), strategies::PortfolioFileFilter);
  // Both a cancelled dialog and an empty name end the command without a message.
  if (!file || file->empty()) return;
  foundation::Result<strategies::PortfolioList> items = strategies::LoadPortfolioFile(*file);
  if (!items) {
    foundation::ShowFailure(items.outcome());
    return;
  }
  const strategies::PortfolioOutputStruct& options = ctx_.portfolio_output;
  FormRunServices services(*this, options.BarsAhead);
  const PortfolioRunSummary summary =
      RunPortfolio(*items, options, DefaultPortfolioRunFiles(),
                   QTime::currentTime().toString("hh:mm:ss").toStdString(),
                   ctx_.foundation.solution_style, services);
  // The report pages are opened only after the run says its output was written; otherwise that
  // failure is shown instead.
  if (!summary.Written) {
    foundation::ShowFailure(summary.Written);
    return;
  }
  foundation::ShowHtmlPage(options.ReportFile);
  foundation::ShowHtmlPage(options.ReportFile, false, true);
}

}  // namespace mainwin
