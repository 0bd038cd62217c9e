// The analyzer's extracted cycles and the cycle box: extraction, adding, removing and saving.

#include "spectrum/windows/spectrum_analyzer_window.h"

#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_panel.h"
#include "spectrum/windows/cycle_activity_panel.h"
#include "spectrum/windows/wavelet_window.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include "foundation/program_files.h"
#include "foundation/windows/dialog_helpers.h"
#include "platform/prompts.h"
#include "spectrum/cycle_extraction.h"

namespace spectrum {

namespace {

// Short form for passing the program's UTF-8 strings to Qt controls.
QString Q(const std::string& S) { return QString::fromStdString(S); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The extracted cycles and the cycle box

void TSS_S29N1::RefreshExtractedList() {
  // Clearing the widget loses the current row, so it is kept and set again if it still exists.
  // Rows follow extracted_ one to one, and other handlers use a row as its index. Changing the
  // current row also runs the currentRowChanged handler, which repaints.
  const int row = extracted_list_->currentRow();
  extracted_list_->clear();
  for (const std::string& entry : extracted_)
    extracted_list_->addItem(
        Q(ExtractedCycleText(analysis_, entry, Tick(), Scale(), *context_.Glyphs)));
  if (row >= 0 && row < extracted_list_->count()) extracted_list_->setCurrentRow(row);
  extracted_count_->setText(QString::number(extracted_.size()));
}

void TSS_S29N1::BitBtn1Click() {
  ExtractCycles(analysis_, extracted_);
  RefreshExtractedList();
  RepaintPeriodogram();
}

void TSS_S29N1::AddCycles(bool All) {
  if (!context_.CycleBox) return;
  std::vector<std::string> chosen;
  for (int i = 0; i < static_cast<int>(extracted_.size()); ++i)
    if (All || (extracted_list_->item(i) && extracted_list_->item(i)->isSelected()))
      chosen.push_back(extracted_[static_cast<size_t>(i)]);
  const double minimum =
      MinOvertonePeriod(analysis_.Metric, min_overtone_->value(), Tick(), Scale());
  // The namespace must be written out: inside the class a plain AddCycles finds this method and
  // hides the function that fills the box.
  spectrum::AddCycles(chosen, analysis_.Metric, minimum, overtones_->value(), *context_.CycleBox,
                      groups_, *context_.Glyphs);
  RebuildCycleBox();
}

void TSS_S29N1::BitBtn2Click() { AddCycles(false); }
void TSS_S29N1::BitBtn7Click() { AddCycles(true); }

// The order matters: a recalculation empties extracted_, so extraction has to follow it, and the
// box is emptied before the new cycles are added. With the recalculate button disabled, the
// present periodogram is used as it is.
void TSS_S29N1::BitBtnAllClick() {
  if (recalculate_->isEnabled()) SpeedButton2Click();
  if (context_.CycleBox) context_.CycleBox->CycleBoxList.clear();
  groups_.Clear();
  BitBtn1Click();
  BitBtn7Click();
}

// Gathers the settings that shape the box, lets the namespace function rebuild it, then shows the
// returned lines. Handlers that change the cycle list, the groups or the astronomical terms call
// this last, so that the shown list follows the data.
void TSS_S29N1::RebuildCycleBox() {
  if (!context_.CycleBox || !context_.ModelClipboard) return;
  CycleBoxRebuildInputs in;
  in.Metric = metric_combo_->currentIndex();
  in.Tick = Tick();
  in.Scale = Scale();
  in.WaveAlgorithm = wave_algorithm_->currentIndex();
  in.WCyclePeriods = w_cycle_periods_;
  in.WOvertones = activity_->WOvertones();
  in.MinOvertoneTicks = min_overtone_->value();
  in.AstroCycleEvents = &astro_cycle_events_;
  in.AstroTermCount = astro_term_count_;
  const CycleBoxView view =
      spectrum::RebuildCycleBox(*context_.CycleBox, in, *context_.Glyphs, *context_.ModelClipboard);
  const int row = fixed_cycles_->currentRow();
  fixed_cycles_->clear();
  for (const std::string& line : view.Lines) fixed_cycles_->addItem(Q(line));
  if (row >= 0 && row < fixed_cycles_->count()) fixed_cycles_->setCurrentRow(row);
  box_count_->setText(Q(view.Caption));
}

void TSS_S29N1::BitBtn3Click() {
  const int row = extracted_list_->currentRow();
  if (row < 0 || row >= static_cast<int>(extracted_.size())) return;
  // The row stays the same while the entries move up: deleting row 1 of A, B, C makes C current.
  // After deleting the last entry the row is past the end and isn't set.
  extracted_.erase(extracted_.begin() + row);
  RefreshExtractedList();
  if (row < extracted_list_->count()) extracted_list_->setCurrentRow(row);
  RepaintPeriodogram();
}

void TSS_S29N1::BitBtn4Click() {
  extracted_.clear();
  RefreshExtractedList();
  RepaintPeriodogram();
}

void TSS_S29N1::BitBtn5Click() {
  // Only the page of fixed cycles is handled, because its rows serve as indexes into CycleBoxList.
  // The row is checked against that list, not against the widget.
  if (!context_.CycleBox || box_pages_->currentIndex() != 0) return;
  std::vector<std::string>& list = context_.CycleBox->CycleBoxList;
  const int row = fixed_cycles_->currentRow();
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + row);
  RebuildCycleBox();
  if (row < fixed_cycles_->count()) fixed_cycles_->setCurrentRow(row);
}

void TSS_S29N1::BitBtn6Click() {
  if (!context_.CycleBox) return;
  // Each page empties only its own sources. The astronomical events, their count and the terms
  // must go together, since the rebuild reads both the events and the count.
  if (box_pages_->currentIndex() == 0) {
    context_.CycleBox->CycleBoxList.clear();
    groups_.Clear();
  } else {
    astro_cycle_events_.Clear();
    astro_term_count_ = 0;
    astro_terms_.clear();
    astro_cycles_->clear();
  }
  RebuildCycleBox();
}

void TSS_S29N1::BitBtn181Click() {
  if (!context_.CycleBox) return;
  const std::optional<std::string> chosen = platform::SaveFileName(
      "Save as Events File (*.hyp)", foundation::ProgramFolder(foundation::LibFolder),
      "Events File (*.hyp)");
  // A missing or empty name ends the save without a message; a failed save is reported, a
  // successful one is silent.
  if (!chosen || chosen->empty()) return;
  const foundation::Outcome saved =
      context_.CycleBox->CycleBoxModel.SaveToFile(foundation::WithExtension(*chosen, ".hyp"), "");
  if (!saved.ok()) platform::ShowMessage(saved.message());
}

}  // namespace spectrum
