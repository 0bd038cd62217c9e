// The main window's price data and events view: the open road and the sizing of the grid, the
// default indicators, "Calculate" of the grid and of the events view, the commands that change
// the charts, the time frame, the options or the indicators, and the chart's output.

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "astro/swiss_ephemeris.h"
#include "chartdata/windows/object_use_dialog.h"
#include "chartdata/windows/program_chart_dialog.h"
#include "events/event_kinds.h"
#include "events/event_text.h"
#include "foundation/chart_accessors.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/picture_dialog.h"
#include "foundation/windows/show_failure.h"
#include "eventtests/windows/efficiency_test_window.h"
#include "mainwin/chart_one_aspects.h"
#include "mainwin/clipboard_model.h"
#include "neuralnet/fast_view.h"
#include "mainwin/grid_sizing.h"
#include "mainwin/index_defaults_file.h"
#include "mainwin/windows/add_indicator_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/main_window_commands.h"
#include "mainwin/windows/natal_window.h"
#include "mainwin/windows/options_binding.h"
#include "mainwin/windows/time_frame_window.h"
#include "models/bar_size_table.h"
#include "models/event_series.h"
#include "models/in_orb_reach.h"
#include "models/windows/events_model_editor.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"
#include "prices/windows/filtered_wave_window.h"
#include "prices/windows/price_open_dialog.h"

namespace mainwin {

using foundation::MissingValue;

namespace {

// The busy cursor while the price events prepare their distributions.
class BusyCursor final : public prices::PriceEventsBusy {
 public:
  // Qt stacks override cursors, so each Start needs exactly one Stop; an unmatched Start would
  // leave the wait cursor on for the whole program.
  void Start() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
  void Stop() override { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Price data

bool TForm1::AskCloseStrategies() {
  // Strategies count as open while the serve panel box has any direct child widget. With none, the
  // answer is true without a question, which is what lets an unattended opening pass.
  if (ServePanelBox().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
    return true;
  if (platform::MessageBox(CloseStrategiesQuestion, "", platform::PromptButtons::YesNo) !=
      platform::PromptAnswer::Yes)
    return false;
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  // True means that the caller may replace the data: either nothing was open or the user agreed
  // and the broadcast has been sent. On false the callers leave before changing anything.
  return true;
}

// Chart hooks and zoom go first, so the chart no longer refers to windows that are about to be
// closed by the message at the end.
void TForm1::CloseModuleWindows() {
  ClearChartMouseHooks();
  zoom_.Clear();
  Timer1Timer();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCloseAll, 0);
}

void TForm1::LoadDefaultIndexes() {
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  ModelObject& model = *ctx_.model;
  prices::TTime_Set& series = model.Prices();
  // The qualification is required: inside the member function the plain name would find this
  // method itself and not the free function that reads the file.
  mainwin::LoadDefaultIndexes(StockIndexDefaultsFile(), series);
  // The ranges are computed after the default indicators are loaded, so that the new columns are
  // included; the price events are prepared later still, on the finished series.
  series.ComputeRanges();
  const foundation::ChartRecord& event = ctx_.astro.charts[foundation::ChartEvent];
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));
  series.SeriesZone = foundation::ChartZone(event);
  PreparePriceEvents();
  pages_->setCurrentIndex(0);
  SelectPageItem(0);
}

void TForm1::PreparePriceEvents() {
  BusyCursor busy;
  // The busy object lives on the stack and is only lent to Prepare, for the length of this call.
  ctx_.prices.price_events->Prepare(&busy);
}

// Runs the whole opening of a price history: the strategies question, the dialog, the new span,
// and, if the data changed, a resized grid with its results cleared. The indicators, windows and
// view are then rebuilt whether or not anything was loaded. ToolbarForm goes into the grid's
// sizing and decides between the extra repaint and the memory status. The outcome is left in
// last_open_ for OpenPriceFileByName.
void TForm1::OpenPriceHistory(bool ToolbarForm) {
  if (!AskCloseStrategies()) return;
  ModelObject& model = *ctx_.model;
  prices::TTime_Set& series = model.Prices();
  prices::PriceOpenValues values;
  values.Memory = ctx_.prices.open_dialog;
  values.ModelStart = model.GridStart();
  values.ModelEnd = model.GridEnd();
  values.ColumnDrawType = ctx_.settings.ColumnDrawStyle;
  // Takes the hook out of the member in the same step, so it serves this one dialog and cannot run
  // again for a later one.
  values.OpenDialogHook = std::exchange(open_hook_, nullptr);
  const prices::PriceOpenResult opened =
      prices::ShowPriceOpenDialog(this, series, models::StandardBarIntervals, values);
  ctx_.prices.open_dialog = opened.Values.Memory;
  // A load error takes precedence, even if something changed. Without an error, changed data means
  // success, and an unchanged series counts as a failure, so a scripted opening that loaded
  // nothing is not taken for a good one.
  last_open_ = !opened.LastLoad ? opened.LastLoad
               : opened.Changed ? foundation::Outcome::Ok()
                                : foundation::Outcome::Fail(1, "No price history was loaded: the file or its folder is missing, or it could not be read.");
  std::vector<std::string>& portfolio = ctx_.models.grid->Portfolio.Lines;
  // Appended to the portfolio lines already there, and done even when the price series itself did
  // not change.
  portfolio.insert(portfolio.end(), opened.PortfolioEntries.begin(), opened.PortfolioEntries.end());
  if (opened.Trading) ctx_.astro.trading = *opened.Trading;
  // The span must be set before the sizing below, which takes its length from GridEnd() -
  // GridStart().
  model.SetGridSpan(opened.Values.ModelStart, opened.Values.ModelEnd);
  if (opened.Changed) {
    // Kept for the way back: if the bars for the new size cannot be allocated, the grid is
    // allocated again with this count.
    const int32_t previous = model.GridCount();
    const GridSize size =
        SizeGrid(model.GridEnd() - model.GridStart(), series.Tick, series.Count(), ToolbarForm,
                 [&model](double step) { return model.NextFinerBarSize(step); });
    series.Tick = size.Tick;
    // The window takes no input while the bars are being reallocated; it is enabled and activated
    // again on both the success and the failure path.
    setEnabled(false);
    if (const foundation::Outcome allocated = model.AllocateBars(size.Count, model.UserObjectCount());
        !allocated) {
      foundation::ShowFailure(allocated);
      // The previous count was allocated before; the failure shown is the new count's.
      (void)model.AllocateBars(previous, model.UserObjectCount());
    }
    setEnabled(true);
    activateWindow();
    model.SelectObjects(true, false);
    // Results calculated for the former bars do not belong to the new grid, so they are dropped
    // and "Calculate" has to be run again.
    model.ClearCalculated();
  }
  LoadDefaultIndexes();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  if (!ToolbarForm) RepaintChart();
  CloseModuleWindows();
  QDir::setCurrent(QString::fromStdString(foundation::ProgramFolder()));
  SetWholeView();
  if (profile_) profile_->SetTrainingPercent(85);
  RepaintChart();
  if (ToolbarForm) ShowMemoryStatus();
  Timer1Timer();
}

void TForm1::BitBtn5Click() {
  // Writes to the same file that LoadDefaultIndexes reads, so the present indicators return with
  // the next opened history or time frame change.
  foundation::ShowFailureBox(SaveDefaultIndexes(StockIndexDefaultsFile(), ctx_.model->Prices()));
}

void TForm1::ResetEventsView() {
  RemoveReadouts();
  events_calculated_ = false;
  events_view_mode_ = 0;
  for (std::string& label : event_labels_) label.clear();
  // The box is usable only with both a calculated model and a loaded price series; either one
  // alone leaves it disabled.
  controls_["CheckBox2"]->setEnabled(ctx_.model->Calculated() && ctx_.model->Prices().Loaded);
}

// Calculates the grid in a fixed order. Place, time zone and object selection are set first
// because the positions are computed from them; then come the closing prices of the bars, the
// reset of the events view and the repaint. Other forms are told last, when the new results are
// complete.
void TForm1::BitBtn1Click() {
  // Cleared before the run because ComputePositions receives this same flag and the test after it
  // would otherwise see an earlier cancel.
  calculation_cancelled_ = false;
  CloseModuleWindows();
  ModelObject& model = *ctx_.model;
  prices::TTime_Set& series = model.Prices();
  const foundation::ChartRecord& event = ctx_.astro.charts[foundation::ChartEvent];
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));
  series.SeriesZone = foundation::ChartZone(event);
  RefreshChart1Aspects(ctx_);
  const chartdata::ObjectUseRecord& use = ctx_.chartdata.object_use;
  model.SelectObjects(use.UseAsteroids, use.UseEclipsePoints);
  model.ComputePositions(calculation_cancelled_, ctx_.settings.UsePlanetaryHours);
  // A cancelled run leaves here: the bar prices are not refilled, the events view is not reset and
  // no message goes out, although the module windows are already closed.
  if (calculation_cancelled_) return;
  // The black-box weights are kept for the aspects the grid's positions are found with.
  models::UseDefinedAspects(ctx_.models.black_box, ctx_.astro.aspects.MaxNumAspects);
  events_view_mode_ = 2;
  const bool loaded = series.Loaded && series.Count() > 0;
  // Bars run from 1 to GridCount() inclusive. Without a loaded series each bar gets MissingValue,
  // so prices from an earlier history do not linger.
  for (int32_t i = 1; i <= model.GridCount(); ++i)
    model.SetBarPrice(i, loaded ? series.ValueAt(prices::ColClose, model.BarTime(i)) : MissingValue);
  ResetEventsView();
  RepaintChart();
  Timer1Timer();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 2, 0);
}

void TForm1::FillEventLines() {
  std::vector<std::string> lines;
  ctx_.events.events_model.ToStrings(lines, true, events::EventTextSettingsOf(ctx_.events));
  // The list is rebuilt from the whole model. ChosenEvent turns a line number back into a slot by
  // counting, so the lines must stay in slot order.
  events_combo_->clear();
  for (const std::string& line : lines) events_combo_->addItem(QString::fromStdString(line));
}

std::string TForm1::EventKindStatusText() const {
  const events::TEventsList& list = ctx_.events.events_model;
  const bool asteroids = astro::SwissAvailable(ctx_.astro.swiss);
  for (int slot = 0; slot < list.End(); ++slot) {
    events::EventRecord event;
    // Slots may be empty, hence the loop to End() with a check of each one. The first event with a
    // reason decides the text, and later ones are not mentioned.
    if (!list.GetEvent(slot, event)) continue;
    if (const std::string_view why = events::KindStatusText(event._T, asteroids); !why.empty())
      return std::string(why);
  }
  return {};
}

void TForm1::ShowEventKindStatus() {
  if (const std::string why = EventKindStatusText(); !why.empty())
    statusBar()->showMessage(QString::fromStdString(why));
}

bool TForm1::ChosenEvent(events::EventRecord& Event) const {
  const events::TEventsList& list = ctx_.events.events_model;
  int line = events_combo_->currentIndex();
  if (line < 0) return false;
  for (int slot = 0; slot < list.End(); ++slot)
    if (list.GetEvent(slot, Event) && line-- == 0) return true;
  return false;
}

void TForm1::SpeedButton29Click() {
  if (ctx_.events.events_model.Count() == 0) {
    platform::ShowMessage(NoModelMessage);
    return;
  }
  events::EventRecord event;
  if (!ChosenEvent(event)) return;
  // Only events whose _CM is 1 can be tested; others get a message, while having no line selected
  // ends the command silently.
  if (event._CM != 1) {
    platform::ShowMessage(models::InstantEventsOnlyMessage);
    return;
  }
  if (ctx_.models.efficiency_test) ctx_.models.efficiency_test(this, event);
}

void TForm1::ReopenEfficiencyTest() {
  // Applies the same conditions as SpeedButton29Click but without messages, since here the user
  // has not pressed the button.
  eventtests::ReopenEfficiencyTests([this] {
    events::EventRecord event;
    if (ctx_.events.events_model.Count() > 0 && ChosenEvent(event) && event._CM == 1 &&
        ctx_.models.efficiency_test)
      ctx_.models.efficiency_test(this, event);
  });
}

void TForm1::BitBtn7Click() {
  // Old labels and the calculated flag go first, so an empty model or a failed calculation cannot
  // leave the previous events on the chart.
  for (std::string& label : event_labels_) label.clear();
  events_calculated_ = false;
  events::TEventsList& list = ctx_.events.events_model;
  if (list.Count() == 0) {
    platform::ShowMessage(NoModelMessage);
    events_view_mode_ = 0;
    RepaintChart();
    return;
  }
  formula_edit_->setText(QString::fromStdString(ctx_.events.model_formula));
  FillEventLines();
  // The calculation gets at most the first 255 characters of the formula; the edit field keeps the
  // full text.
  const std::string formula = formula_edit_->text().left(255).toStdString();
  models::TFindDynamic& grid = *ctx_.models.grid;
  const events::ScanSettings settings = events::ScanSettingsOf(ctx_.events);
  const foundation::Outcome done =
      grid.CalculateEvents(list, true, ctx_.prices.price_events.get(), formula, settings);
  // A calculation that was stopped also returns a failed outcome, but it is not an error to
  // report, so its code is left out.
  if (!done && done.code() != models::EventsStopped) foundation::ShowFailure(done);
  // One status line says why events of the model never hold here: a kind this system cannot
  // evaluate, and aspects in orb whose pairs move too far from bar to bar on this grid.
  std::string status = EventKindStatusText();
  if (const std::string inOrb = models::NeverInOrbMessage(grid, list, settings.Aspects);
      !inOrb.empty())
    status += (status.empty() ? "" : "  ") + inOrb;
  if (!status.empty()) statusBar()->showMessage(QString::fromStdString(status));
  // The grid's own flag decides what is shown, not the outcome above, so the view follows the
  // state the grid was really left in.
  if (grid.EventsValid) {
    events_calculated_ = true;
    const events::EventTextSettings texts = events::EventTextSettingsOf(ctx_.events);
    for (int slot = 0; slot < list.End(); ++slot) {
      events::EventRecord event;
      // Labels are stored by slot number and cut to 60 bytes. Empty slots keep the blank label set
      // at the start, and event_labels_ needs at least End() entries.
      if (list.GetEvent(slot, event))
        event_labels_[static_cast<size_t>(slot)] = events::EventText(event, texts).substr(0, 60);
    }
    events_view_mode_ = 2;
    controls_["CheckBox3"]->setEnabled(true);
  } else {
    events_view_mode_ = 0;
  }
  RepaintChart();
  Timer1Timer();
}

void TForm1::PasteClipboardModel() {
  const models::TEvList& clipboard = ctx_.models.model_clipboard;
  // When the clipboard yields no events, the model, formula and lines stay as they are, but the
  // steps at the end still run: the current model is calculated and the events page selected.
  if (TakeClipboardEvents(clipboard, ctx_.events.events_model)) {
    if (const int32_t dropped = ClipboardEventsDropped(clipboard); dropped > 0)
      platform::MessageBox(neuralnet::DroppedEventsMessage(dropped), "");
    const QString formula = QString::fromStdString(SignedModelFormula(clipboard));
    // With an editor window, the formula and the model go through it; without one, the else branch
    // sets the formula and the lines directly.
    if (auto* editor = registry_.Windows.Get<models::TWW_EdEv>("TWW_EdEv", *this)) {
      editor->Formula = formula.toStdString();
      if (auto* edit = editor->findChild<QLineEdit*>("Edit1")) edit->setText(formula);
      // The editor's list shows the new model, L1 on its page; its Refresh tells the events
      // view, which takes the formula and the lines.
      editor->OpenModelMode(&ctx_.events.events_model);
      editor->BitBtn4Click();
    } else {
      ctx_.events.model_formula = formula.toStdString();
      formula_edit_->setText(formula);
      FillEventLines();
    }
    // Makes sure a line is selected, since ChosenEvent finds nothing while the index is negative.
    if (events_combo_->count() > 0 && events_combo_->currentIndex() < 0)
      events_combo_->setCurrentIndex(0);
  }
  if (controls_["BitBtn7"]->isEnabled()) BitBtn7Click();
  SelectPageItem(1);
}

void TForm1::SpeedButtonFlipClick() {
  models::TFindDynamic& grid = *ctx_.models.grid;
  // All three flags are required, because the formula series has meaningful values only after both
  // the positions and the events have been calculated.
  if (events_calculated_ && grid.PositionsValid && grid.EventsValid)
    models::InvertSeries(grid.Series(models::FormulaSeries), grid.DynBarCount());
  RepaintChart();
}

// Discards the results without calculating anew; the chart stays without them until BitBtn1Click
// is run. The options and object use commands end here when their change affects the calculation.
void TForm1::SpeedButton37Click() {
  CloseModuleWindows();
  ctx_.model->ClearCalculated();
  Timer1Timer();
  RepaintChart();
}

// ---------------------------------------------------------------------------------------------
// Output

void TForm1::SpeedButton33Click() {
  const uint8_t kinds = foundation::PictureKindBit(foundation::PictureToFile) |
                        foundation::PictureKindBit(foundation::PictureToClipboard) |
                        foundation::PictureKindBit(foundation::PictureToPrinter);
  const std::optional<foundation::PictureChoice> choice =
      foundation::AskPictureOptions(this, ctx_.foundation.picture_output, kinds, 1000, 1000, &printer_);
  if (!choice) return;
  // The drawing is passed as a function, so the same DrawChart serves the file, the clipboard and
  // the printer, with the rectangle given at the time of drawing.
  foundation::DeliverPicture(*choice, printer_, {},
                             [this](QPainter& P, const foundation::ScreenRect& R) { DrawChart(P, R); });
}

// ---------------------------------------------------------------------------------------------
// Commands that change the charts, the time frame, the options and the indicators

void TForm1::SpeedButton4Click() {
  if (!AskCloseStrategies()) return;
  if (!chartdata::EditProgramChart(this, ctx_.chartdata, ctx_.astro.charts[foundation::ChartNatal],
                                   chartdata::NatalChartOptions()))
    return;
  ctx_.model->ClearCalculated();
  RefreshChart1Aspects(ctx_);
  RepaintChart();
  // Existing() is used here, not Get() as for the time frame window, and a null result is
  // accepted: the wheel is refreshed only if it is there.
  if (auto* natal = qobject_cast<TSS_Natal*>(registry_.Windows.Existing("TSS_Natal")))
    natal->Refresh();
  Timer1Timer();
}

void TForm1::SpeedButton12Click() {
  if (!AskCloseStrategies()) return;
  auto* frame = registry_.Windows.Get<TSS_IntervalN>("TSS_IntervalN", *this);
  if (!frame) return;
  frame->setFont(font());
  frame->move(QCursor::pos());
  frame->exec();
  LoadDefaultIndexes();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  CloseModuleWindows();
  ctx_.model->ClearCalculated();
  SpeedButton8Click();
  RepaintChart();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  QDir::setCurrent(QString::fromStdString(foundation::ProgramFolder()));
  SetWholeView();
  if (profile_) profile_->SetTrainingPercent(85);
  RepaintChart();
  Timer1Timer();
}

void TForm1::BitBtn4Click() {
  const std::optional<bool> calcChanged = EditProgramOptions(*this, ctx_);
  if (!calcChanged) return;
  if (*calcChanged) {
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    SpeedButton37Click();
  } else {
    foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  }
  PreparePriceEvents();
}

void TForm1::BitBtn8Click() {
  chartdata::ObjectUseRecord& use = ctx_.chartdata.object_use;
  const std::optional<chartdata::ObjectUseRecord> edited = chartdata::EditObjectUse(this, use);
  if (!edited) return;
  // Stored before the results are cleared. The new choice reaches the model in BitBtn1Click, which
  // passes the asteroid and eclipse flags to SelectObjects.
  use = *edited;
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  SpeedButton37Click();
}

void TForm1::SpeedButton25Click() {
  // The turning points come from the filtered-wave window, which the main window opens on
  // foundation::MsgZigzagDialog; it works on the program's turning-point definition.
  const auto zigzag = [this] {
    // A direct call, not a posted message, so the definition is read only after the handler has
    // returned. The lambda returns a copy, and after an unconfirmed dialog that copy is the
    // earlier definition.
    OnMessage(foundation::MsgZigzagDialog, 100, 0);
    return ctx_.prices.zigzag_definition;
  };
  AddIndicator(this, ctx_.model->Prices(), indicator_choices_, zigzag, [this] { RepaintChart(); });
}

void TForm1::ZigzagDialogOnDefinition() {
  prices::IndexDefinition& definition = ctx_.prices.zigzag_definition;
  // The reference to the program's definition is written only on confirmation, so
  // SpeedButton25Click can read it afterwards in either case.
  if (const auto confirmed =
          prices::ShowZigzagDialog(font(), definition, ZigzagWindowModel(ctx_), nullptr, this))
    definition = *confirmed;
}

}  // namespace mainwin
