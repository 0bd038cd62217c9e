/*
 * Drives a composite report from the window's controls and lets the user bring back a result it
 * kept. A run gathers the dialog's settings, picks a page file, locks the window and calls
 * RunCompositeReport with one hook for progress and one for pictures. The kept terms and their
 * options stay in two vectors of the panel, and a list row is the index into them. The progress
 * hook pumps messages, so other handlers can run in the middle of a report; running_ and the
 * window's Busy flag turn away a second one. The ready-solution commands fill the same dialog from
 * a file and then enter through the same click handler.
 */
#include "composite/windows/composite_report_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "composite/composite_diagram.h"
#include "composite/harmonics.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/report_options_dialog.h"
#include "foundation/bare_file_name.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "platform/jpeg_writer.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"
#include "spectrum/astro_coordinates.h"

namespace composite {

using foundation::MakeControl;

namespace {

// Gives null when no child has that object name or the child is of another class, so callers test
// the result before use.
template <class T>
T* Named(const QWidget& W, const char* Name) {
  return W.findChild<T*>(QString::fromLatin1(Name));
}

// A missing box counts as unticked.
bool Ticked(const QWidget& W, const char* Name) {
  const auto* c = Named<QCheckBox>(W, Name);
  return c && c->isChecked();
}

// A missing list counts as its first item, 0; a list with nothing chosen gives -1.
int Index(const QWidget& W, const char* Name) {
  const auto* c = Named<QComboBox>(W, Name);
  return c ? c->currentIndex() : 0;
}

// Whatever way the run ends, the window gets back its controls and its Busy flag.
class RunGuard {
 public:
  // Restore must hold a callable: an empty std::function would throw from the destructor and end
  // the program.
  explicit RunGuard(std::function<void()> Restore) : restore_(std::move(Restore)) {}
  ~RunGuard() { restore_(); }
  // A copy would run the restore a second time.
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  std::function<void()> restore_;
};

}  // namespace

CompositeReportPanel::CompositeReportPanel(TSS_S22_New& Window, QWidget* Parent)
    : QGroupBox("Report", Parent), window_(Window) {
  setObjectName("GroupBox10");
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  create_ = MakeControl<QPushButton>(this, "BitBtn3", "Create Report");
  create_->setToolTip("The composites of every body, pair and harmonic, kept by the report's filter");
  row->addWidget(create_);
  progress_panel_ = MakeControl<QWidget>(this, "Panel13");
  auto* p = new QHBoxLayout(progress_panel_);
  p->setContentsMargins(0, 0, 0, 0);
  gauge_ = MakeControl<QProgressBar>(progress_panel_, "Gauge1");
  gauge_->setRange(0, 100);
  break_ = MakeControl<QPushButton>(progress_panel_, "BitBtn8", "Break");
  p->addWidget(gauge_, 1);
  p->addWidget(break_);
  // Shown by BitBtn3Click for the length of a run and hidden again by its guard.
  progress_panel_->hide();
  row->addWidget(progress_panel_, 1);
  v->addLayout(row);
  results_list_ = MakeControl<QListWidget>(this, "ListBox1");
  results_list_->setToolTip("Results: the kept composites; a click shows one");
  QFont symbol("CorvaFont");
  symbol.setPointSize(11);
  results_list_->setFont(symbol);
  results_list_->setMinimumHeight(90);
  v->addWidget(results_list_);
  connect(create_, &QPushButton::clicked, this, &CompositeReportPanel::BitBtn3Click);
  connect(break_, &QPushButton::clicked, this, &CompositeReportPanel::BitBtn8Click);
  // Bound to clicks rather than to a change of the current row, so refilling the list does not
  // recalculate the window.
  connect(results_list_, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
}

void CompositeReportPanel::BitBtn8Click() {
  // This sets a flag and stops nothing by itself: the progress hook returns false at its next
  // call, and the run ends from there.
  break_requested_ = true;
  for (int k = 0; k < 3; ++k) platform::ProcessMessagesNow();
}

void CompositeReportPanel::ListBox1Click() {
  const int row = results_list_->currentRow();
  // The row is checked against result_options_, the vector it indexes; -1 means that no row is
  // current.
  if (running_ || row < 0 || row >= static_cast<int>(result_options_.size())) return;
  SelectComposite(result_options_[static_cast<size_t>(row)]);
  window_.Calculate();
  window_.BuySellTest();
  window_.ShowTargetText();
  if (QWidget* d = window_.Control("PaintBox1")) d->update();
  if (QWidget* t = window_.Control("PaintBox2")) t->update();
}

void CompositeReportPanel::SelectComposite(const CompositeOptions& O) {
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfCode(O.Term.Code);
  // A code without a known coordinate falls back to the first item.
  if (auto* coordinate = Named<QComboBox>(window_, "ComboBox5")) coordinate->setCurrentIndex(c ? c->SelectorItem : 0);
  if (auto* a = Named<QComboBox>(window_, "ComboBox1")) a->setCurrentIndex(O.Term.ObjectA);
  if (auto* b = Named<QComboBox>(window_, "ComboBox2")) b->setCurrentIndex(O.Term.ObjectB);
  if (auto* h = Named<QComboBox>(window_, "ComboBox6")) h->setCurrentIndex(O.HarmonicItem);
  if (auto* m = Named<QToolButton>(window_, "SpeedButton16")) {
    m->setChecked(O.Term.Midpoint);
    m->setText(O.Term.Midpoint ? "/" : "-");
  }
}

// Action 1 gives a fixed file in the Temp folder, overwritten by the next such run; action 2 asks
// the user. Other actions write no page and also give an empty name, so the caller must look at
// the action before it takes an empty name for a cancelled dialog.
std::string CompositeReportPanel::PageFile(int32_t Action) {
  if (Action == 1) {
    const std::string folder = foundation::ProgramFolder("Temp");
    std::error_code ignored;  // the folder usually exists; writing the page tells a real failure
    std::filesystem::create_directories(folder, ignored);
    return folder + "CompositeTemp.htm";
  }
  if (Action != 2) return {};
  const std::string initial = saved_page_.empty() ? foundation::ProgramFolder("") : saved_page_;
  const std::optional<std::string> chosen = platform::SaveFileName("Save Report", initial, "HTML File|*.htm");
  if (!chosen || chosen->empty()) return {};
  std::filesystem::path path(*chosen);
  // The page ends in .htm whatever was typed: "cycles.txt" and "cycles" both become "cycles.htm".
  path.replace_extension(".htm");
  // Kept for two uses: the next save dialog starts from it, and InputOf derives the base name of
  // the pictures from it. PageFile therefore has to run before InputOf.
  saved_page_ = path.string();
  return saved_page_;
}

CompositeReportInput CompositeReportPanel::InputOf(const CompositeReportSettings& Settings, const std::string& Page) {
  CompositeReportInput in;
  in.World = window_.Analysis().World();
  // Base is a copy, so the zones switched off below stay on in the window's own options.
  in.Base = window_.Options();
  // The zones the filter does not need are not computed for the run; the active zones keep the
  // marks of the window's last marking.
  const FilterNeeds needs = NeedsOfFilter(Settings.Filter);
  if (!needs.ActiveZones) in.Base.ZoneKind = ZoneEmpty;
  if (!needs.Zones) in.Base.ZonesCalculate = false;
  // A pointer to the window's analysis, not a copy, so the window must stay alive until the run
  // returns.
  in.Marking = &window_.Analysis();
  in.Glyphs = window_.Context().Glyphs;
  in.SplitChecked = Ticked(window_, "CheckBox1");
  in.HtmlFile = Page;
  in.PictureBase = ReportPictureBase(saved_page_);
  return in;
}

// Called back by the run for a composite to be pictured. It draws off screen from the analysis and
// options it is handed, while the colours, model and display ticks come from the window.
foundation::Outcome CompositeReportPanel::SavePicture(CompositeAnalysis& Analysis, const CompositeOptions& Options,
                                                      const std::string& Path,
                                                      const CompositeReportSettings& Settings) {
  // Static because the diagram input keeps a pointer to the colours.
  static const CompositeColors default_colours;
  const CompositeWindowContext& c = window_.Context();
  // Without glyphs there is no picture, yet the result is the same as for success, so the report
  // is not failed for it.
  if (!c.Glyphs) return {};
  DiagramInput in;
  in.Analysis = &Analysis;
  in.Options = &Options;
  in.Model = c.Model;
  in.Glyphs = c.Glyphs;
  in.Colors = c.Colors ? c.Colors : &default_colours;
  in.Clicked = c.Clicked;
  in.Draw = c.Draw;
  in.WithZones = false;
  in.Fill = false;
  in.Summary = Ticked(window_, "CheckBox8");
  in.ColoredStyle = Ticked(window_, "CheckBox3");
  // The split curves and the zones' strip as the window shows them for this composite.
  in.ShowSplit = Options.Split && Analysis.SplitAllowed;
  // The strip depends on the split: with no split shown it stays off even when zones are
  // calculated.
  in.ZonesEnabled = in.ShowSplit && Options.ZonesCalculate;
  in.RandomTest = Options.Term.RandomTarget;
  in.Points = Ticked(window_, "CheckBox10");
  in.Zones = Ticked(window_, "CheckBox11");
  // A width of 800 gives 799 pixels, and 0 or 1 gives 1. The lower bound matters because a QImage
  // without area is null and cannot be painted on.
  QImage image(std::max(1, Settings.PictureWidth - 1), std::max(1, Settings.PictureHeight - 1), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the background has to be filled before drawing.
  image.fill(Qt::white);
  QPainter p(&image);
  DrawCompositeDiagram(p, {0, 3, image.width(), image.height()}, in);
  // Painting is finished before the image is handed to the writer.
  p.end();
  std::string error;
  if (!platform::SaveJpeg(image, Path, Settings.PictureQuality, &error))
    return foundation::Outcome::Fail(foundation::CannotWriteFileCode,
                                     error.empty() ? "Cannot write the file " + Path + "." : error);
  return {};
}

void CompositeReportPanel::BitBtn3Click() {
  // The progress hook pumps messages during a run, so this handler can be entered again before the
  // first call has returned.
  if (running_ || window_.Busy()) return;
  TSS_S22_AddSum* dialog = window_.ReportOptions();
  if (!dialog) return;
  // The dialog as the window stands.
  const CompositeAnalysis& analysis = window_.Analysis();
  dialog->setFont(window_.font());
  dialog->ReportInterval = Index(window_, "ComboBox10");
  dialog->ReportIntervalName = CurveIntervalText(dialog->ReportInterval);
  dialog->CorrelationPossible = analysis.IntervalEnough;
  dialog->ZonesPossible = Ticked(window_, "CheckBox1");
  // A choice the window cannot serve is unticked as well as disabled. This comes after a
  // component's settings were loaded, so it also drops such a choice from a ready solution.
  const auto enable = [&](const char* Name, bool On, const char* Why) {
    if (auto* box = Named<QCheckBox>(*dialog, Name)) {
      box->setEnabled(On);
      if (!On) box->setChecked(false);
      box->setToolTip(On ? QString() : QString::fromUtf8(Why));
    }
  };
  enable("CheckBox3", Ticked(window_, "CheckBox9"), "Check \"Calculate\" of the predictable zones first");
  enable("CheckBox4", Index(window_, "ComboBox7") != ZoneEmpty, "Choose a kind of active zones first");
  enable("CheckBox12", static_cast<bool>(AddToSum), "The Sum of Composite window does not take report terms yet");
  enable("CheckBoxNN", false, "The neural net does not start from the report yet");
  // With Preloaded set, exec is not reached and the loaded settings are used without showing the
  // dialog.
  if (!dialog->Preloaded && dialog->exec() != QDialog::Accepted) return;
  const CompositeReportSettings settings = dialog->ReportSettings();
  // With neither kind of angle chosen there is nothing to compute.
  if (!settings.AngleKinds[0] && !settings.AngleKinds[1]) return;
  // Harmonic: the dialog's current item.
  if (auto* list = Named<QListWidget>(*dialog, "CheckListBox1"); list && list->currentRow() >= 0)
    if (auto* h = Named<QComboBox>(window_, "ComboBox6")) h->setCurrentIndex(list->currentRow());
  // Set on the window's own analysis, so the level stays in force after the report.
  window_.Analysis().StatisticsLevel = static_cast<uint8_t>(settings.StatisticsLevel);

  // Asked before the old results are cleared, so cancelling the save dialog leaves them in the
  // list.
  const std::string page = PageFile(settings.Action);
  if (settings.Action == 2 && page.empty()) return;  // the save dialog was cancelled
  // The two vectors and the list are emptied together, because a row is used as an index into
  // them.
  results_.clear();
  result_options_.clear();
  results_list_->clear();

  CompositeReportResult r;
  {
    // The window is given back before anything is told or shown.
    QWidget* term_panel = window_.Control("Panel3");
    QWidget* time_chart = window_.Control("PaintBox2");
    running_ = true;
    break_requested_ = false;
    window_.SetBusy(true);
    create_->setEnabled(false);
    results_list_->setEnabled(false);
    if (term_panel) term_panel->setEnabled(false);
    if (time_chart) time_chart->hide();
    gauge_->setValue(0);
    progress_panel_->show();
    // The guard lives to the end of this block and also acts when the run throws. Busy and
    // running_ are released last, after the controls are back.
    const RunGuard restore([this, term_panel, time_chart] {
      progress_panel_->hide();
      if (term_panel) term_panel->setEnabled(true);
      if (time_chart) time_chart->show();
      results_list_->setEnabled(true);
      create_->setEnabled(true);
      window_.SetBusy(false);
      running_ = false;
    });
    // Lets the disabled controls and the gauge show before the long run takes the thread.
    for (int k = 0; k < 3; ++k) platform::ProcessMessagesNow();

    CompositeReportHooks hooks;
    hooks.Progress = [this](int64_t Done, int64_t Planned) {
      // Multiplied before the integer division: 30 of 120 gives 3000 / 120 = 25, while 30 / 120
      // alone would be 0. Nothing planned shows as 0 rather than dividing by zero.
      gauge_->setValue(Planned > 0 ? static_cast<int>(std::clamp<int64_t>(100 * Done / Planned, 0, 100)) : 0);
      // Messages are handled before the flag is read, so a "Break" click waiting in the queue
      // stops the run at this very call.
      platform::ProcessMessages();
      return !break_requested_;
    };
    hooks.SavePicture = [this, &settings](CompositeAnalysis& A, const CompositeOptions& O, const std::string& Path) {
      return SavePicture(A, O, Path, settings);
    };
    r = RunCompositeReport(settings, InputOf(settings, page), hooks);
    // Just these two vectors are moved out; the other fields of r are still read below, some of
    // them after the block.
    results_ = std::move(r.Terms);
    result_options_ = std::move(r.KeptOptions);
    ShowResults();
    if (r.AnyComputed) {
      // The window shows the composite computed last.
      SelectComposite(r.LastOptions);
      // Busy is lifted for the recalculation and set again for the guard to clear. running_ stays
      // true throughout, so a new report is still refused.
      window_.SetBusy(false);
      window_.Calculate();
      window_.BuySellTest();
      window_.ShowTargetText();
      window_.SetBusy(true);
      if (QWidget* d = window_.Control("PaintBox1")) d->update();
    }
    // The tick alone is not enough: calling AddToSum without a target would throw.
    if (settings.AddToBox && AddToSum)
      for (const CompositeOptions& o : result_options_) AddToSum(o);
    if (window_.Context().ModelClipboard) r.Events.CopyToClipboard(*window_.Context().ModelClipboard);
  }
  // A failed write is told in place of the closing message or the page.
  if (!r.Written.ok()) {
    platform::ShowMessage(r.Written.message());
    return;
  }
  // A saved document is announced even after a break, with the pictures made so far; a temporary
  // page is opened just for a run that was not broken.
  if (settings.Action == 2)
    platform::MessageBox("Document " + page + " has been created!\r\nIt contains " + std::to_string(r.Pictures) +
                             " pictures.",
                         "Document");
  else if (settings.Action == 1 && !r.Broken)
    foundation::ShowHtmlPage(page, false, true);
}

// Rows follow the order of results_. ListBox1Click then uses the row on result_options_, so both
// vectors must keep the same order.
void CompositeReportPanel::ShowResults() {
  results_list_->clear();
  for (const ReportTerm& t : results_) results_list_->addItem(QString::fromStdString(t.Text));
}

// ---------------------------------------------------------------------------------------------
// The ready-solution commands

namespace {

// The outcome covers finding the report and its component file. Write errors of the run itself are
// shown to the user by the click handler and are not returned here.
foundation::Outcome RunWithComponent(TSS_S22_New& Window, const std::string& Argument, bool LastCycles) {
  CompositeReportPanel* panel = Window.ReportPanel();
  TSS_S22_AddSum* dialog = Window.ReportOptions();
  if (!panel || !dialog) return foundation::Outcome::Fail(1, "The composite window has no report.");
  // Blanks and quotes are stripped from both ends in any mix, so ` "My cycles" ` becomes `My
  // cycles`; the inner space stays.
  std::string name = Argument;
  // The argument text may be quoted and padded.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
  while (!name.empty() && blank(name.front())) name.erase(name.begin());
  while (!name.empty() && blank(name.back())) name.pop_back();
  const foundation::Result<std::string> file = foundation::FileInFolder(foundation::ProgramFolder("Solutions"), name);
  if (!file.ok()) return file.outcome();
  dialog->Preloaded = true;
  // Cleared on leaving, so the next click on "Create Report" opens the dialog again.
  const RunGuard clear([dialog] { dialog->Preloaded = false; });
  dialog->LoadSettings(file.value(), true);
  // Set after the component is loaded and before the run; the 3 is not put back afterwards.
  if (LastCycles)
    if (auto* memory = Named<prices::NumberInput>(Window, "NumInp8")) memory->SetValue(3);
  panel->BitBtn3Click();
  return {};
}

}  // namespace

foundation::Outcome CompositeReportCommand(TSS_S22_New& Window, const std::string& Argument) {
  return RunWithComponent(Window, Argument, false);
}

foundation::Outcome CompositeReportLastCyclesCommand(TSS_S22_New& Window, const std::string& Argument) {
  return RunWithComponent(Window, Argument, true);
}

}  // namespace composite
