// The analyzer's side of the activity panel: what the panel reads and changes, when it shows, and
// the extracted cycle whose activity it computes.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "models/find_dynamic.h"
#include "spectrum/cycle_extraction.h"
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

}  // namespace spectrum
