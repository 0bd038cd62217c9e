// The analyzer's side of the activity panel: what the panel reads and changes, when it shows, the
// extracted cycle whose activity it computes, and the astronomical cycles of that activity ("W").

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "prices/work_column.h"
#include "spectrum/cycle_activity.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

CycleActivityPanel* TSS_S29N1::MakeActivityPanel() {
  CycleActivityHooks hooks;
  hooks.Analysis = &analysis_;
  hooks.Tick = [this] { return Tick(); };
  hooks.WCyclePeriods = &w_cycle_periods_;
  hooks.CycleBoxChanged = [this] { RebuildCycleBox(); };
  hooks.DrawTimeAxis = context_.DrawTimeAxis;
  if (context_.RevealAstroCycles) hooks.RevealAstroCycles = [this] { RevealAstroCycles(false); };
  return new CycleActivityPanel(hooks, this);
}

void TSS_S29N1::UpdateActivityShown() {
  activity_->SetDiagramShown(show_activity_->isChecked() && metric_combo_->currentIndex() == MetricTime);
}

void TSS_S29N1::ExtractedCycleChosen() {
  const int row = extracted_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(extracted_.size()) || !show_activity_->isChecked() ||
      analysis_.Metric != MetricTime || calculating_)
    return;
  activity_->ShowActivity(EntryPeriod(extracted_[static_cast<size_t>(row)]));
}

void TSS_S29N1::RevealAstroCycles(bool Automatic) {
  models::TFindDynamic* model = context_.Model;
  if (!context_.RevealAstroCycles || !model || foundation::IsMissing(activity_->ActivityPeriod())) return;
  // The activity on the grid bars of the samples it came from.
  prices::TTempArray target;
  ActivityOnGrid(activity_->ActivitySeries(), analysis_.FirstBar,
                 std::max(model->DynBarCount(), model->Prices().Count()) + 1, target);
  AnalyzerAstroCycles call;
  call.Criteria = w_criteria_;
  call.MinPeriodDays = activity_->ActivityPeriod();
  call.Target = &target;
  call.Terms = &astro_terms_;
  call.Events = &astro_cycle_events_;
  context_.RevealAstroCycles(this, call, Automatic);
  astro_term_count_ = static_cast<int32_t>(astro_terms_.size());
  astro_cycles_->clear();
  // The terms' texts are words and numbers: the window's font, not the list's glyph font.
  for (const TTerm& t : astro_terms_) {
    auto* item = new QListWidgetItem(QString::fromStdString(t.Text(*context_.Glyphs)), astro_cycles_);
    item->setFont(font());
  }
  RebuildCycleBox();
}

void TSS_S29N1::ExtractAstroWCyclesAt(int32_t I) {
  if (!show_activity_->isChecked()) show_activity_->setChecked(true);
  if (I < 0 || I >= static_cast<int32_t>(extracted_.size())) return;
  if (extracted_list_->currentRow() == I)
    ExtractedCycleChosen();
  else
    extracted_list_->setCurrentRow(I);
  platform::ProcessMessages();
  RevealAstroCycles(true);
}

void TSS_S29N1::ExtractAstroWCycles(int32_t N) {
  if (N == 0) return;
  activity_->WBreak = false;
  for (int32_t i = 0; i < static_cast<int32_t>(extracted_.size()); ++i) {
    ExtractAstroWCyclesAt(i);
    if (activity_->WBreak || static_cast<int32_t>(astro_terms_.size()) >= N) break;
  }
}

}  // namespace spectrum
