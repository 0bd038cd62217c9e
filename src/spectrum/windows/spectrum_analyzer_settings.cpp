// The analyzer's settings files: the full layout (Ini/QV_Spectrum_1B.ini, and the components
// Solutions/*.in3 that scripts load) and the calculation subset (Ini/QV_Spectrum_Calc_1B.ini).

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundation/program_files.h"
#include "foundation/solution_style.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/edit_mask.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"
#include "models/find_dynamic.h"
#include "prices/windows/number_input.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

namespace {

constexpr const char* Options = "OPTIONS";
constexpr const char* StockIndex = "STOCK_INDEX";
constexpr const char* WCycles = "WCYCLES";
constexpr const char* WCyclesKey = "WCYCLES_STR";
// Target files keep their index in this section, while the full settings keep it in STOCK_INDEX.
// LoadIndexSettings and LoadSettings therefore do not read each other's index.
constexpr const char* TargetSection = "OUTPUT0";
constexpr const char* ComponentExtension = ".in3";

// The folder of a settings file is made when it is first written.
void MakeFolderOf(const std::string& FileName) {
  // The error_code overload keeps a failure from throwing, and a folder that already exists is no
  // error.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(FileName).parent_path(), error);
}

}  // namespace

// The [OPTIONS] controls in their file order: the full layout, or the calculation subset.
std::vector<TSS_S29N1::StoredControl> TSS_S29N1::StoredControls(bool Full) const {
  using K = StoredControl::Kind;
  // The subset uses the same keys as the full list, so one pair of read and write methods serves
  // both files. Each kind must match the real class of its control, because WriteControls and
  // ReadControls cast by it without a check.
  if (!Full)
    return {{"NumInp2", K::Real, smoothing_},      {"SpinEdit5", K::Integer, quality_},
            {"SpinEdit8", K::Integer, critical_},  {"ComboBox3", K::Item, taper_},
            {"ComboBox1", K::Item, algorithm_}};
  // The keys are what existing files are read by: a renamed key is no longer found in them, and
  // its control then keeps the value it has. The maximal period is not stored; InitMaxPeriod
  // derives it.
  return {{"SpinEdit8", K::Integer, critical_},
          {"NumInp2", K::Real, smoothing_},
          {"ComboBox1", K::Item, algorithm_},
          {"SpinEdit5", K::Integer, quality_},
          {"SpinEdit4", K::Integer, periodogram_smoothing_},
          {"SpinEdit2", K::Integer, target_smoothing_},
          {"SpinEdit3", K::Integer, overtones_},
          {"SpinEdit7", K::Integer, min_overtone_},
          {"NumInp1", K::Real, threshold_r_},
          {"NumInp3", K::Real, cycles_},
          {"ComboBox2", K::Item, interval_mode_},
          {"ComboBox3", K::Item, taper_},
          {"ComboBox4", K::Item, metric_combo_},
          {"LongEditMask1", K::Long, last_bars_},
          {"SpinEdit6", K::Integer, min_period_}};
}

void TSS_S29N1::WriteControls(foundation::TSpecIniFile& Ini, bool Full) const {
  for (const StoredControl& c : StoredControls(Full)) {
    switch (c.kind) {
      case StoredControl::Kind::Integer:
        Ini.WriteInteger(Options, c.key, static_cast<QSpinBox*>(c.control)->value());
        break;
      case StoredControl::Kind::Item:
        // The position of the item is stored, not its text, so reordering a combo box changes what
        // existing files mean.
        Ini.WriteInteger(Options, c.key, static_cast<QComboBox*>(c.control)->currentIndex());
        break;
      case StoredControl::Kind::Real:
        Ini.WriteReal(Options, c.key, static_cast<prices::NumberInput*>(c.control)->Value());
        break;
      case StoredControl::Kind::Long:
        Ini.WriteInteger(Options, c.key, static_cast<foundation::TLongEditMask*>(c.control)->GetValue());
        break;
    }
  }
  // The W cycles' criteria go into both layouts, outside the list of controls.
  Ini.WriteString(WCycles, WCyclesKey, foundation::CompositeCriteriaToText(w_criteria_));
}

void TSS_S29N1::ReadControls(const foundation::TSpecIniFile& Ini, bool Full) {
  for (const StoredControl& c : StoredControls(Full)) {
    switch (c.kind) {
      case StoredControl::Kind::Integer: {
        auto* s = static_cast<QSpinBox*>(c.control);
        // The control's present value is the default, so a key missing from the file leaves it as
        // it is. QSpinBox limits a value outside its range to the nearest bound.
        s->setValue(Ini.ReadInteger(Options, c.key, s->value()));
        break;
      }
      case StoredControl::Kind::Item: {
        auto* b = static_cast<QComboBox*>(c.control);
        const int item = Ini.ReadInteger(Options, c.key, b->currentIndex());
        // An index the box does not have is ignored: with 3 items, -1 or 3 in the file keeps the
        // present choice, where setCurrentIndex(-1) would empty it.
        if (item >= 0 && item < b->count()) b->setCurrentIndex(item);
        break;
      }
      case StoredControl::Kind::Real: {
        auto* n = static_cast<prices::NumberInput*>(c.control);
        double x = 0;
        n->SetValue(Ini.ReadReal(Options, c.key, x, n->Value()));
        break;
      }
      case StoredControl::Kind::Long: {
        auto* e = static_cast<foundation::TLongEditMask*>(c.control);
        e->SetValue(Ini.ReadInteger(Options, c.key, e->GetValue()));
        break;
      }
    }
  }
  // The W cycles' criteria over the defaults.
  if (Ini.ValueExists(WCycles, WCyclesKey)) {
    // The text is read into a fresh object, so nothing of the window's former criteria mixes in.
    // Without the key the window keeps the criteria it has.
    foundation::CompositeCriteria criteria;
    foundation::CompositeCriteriaFromText(criteria, Ini.ReadString(WCycles, WCyclesKey, ""));
    w_criteria_ = criteria;
  }
}

void TSS_S29N1::SaveSettings(const std::string& FileName) {
  MakeFolderOf(FileName);
  foundation::TSpecIniFile ini(FileName);
  WriteControls(ini, true);
  prices::WriteIndexDefinition(ini, StockIndex, target_index_);
  // A failed write is shown to the user and not returned, so callers cannot tell that the file was
  // not saved.
  if (const foundation::Outcome o = ini.UpdateFile(); !o.ok()) platform::ShowMessage(o.message());
}

// Loads the full layout and then does by hand what the change handlers would have done. A file
// that is not there leaves everything unchanged, without a message.
void TSS_S29N1::LoadSettings(const std::string& FileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return;
  const foundation::TSpecIniFile ini(FileName);
  // The former value is put back instead of false: a window opened by a script must stay in
  // Loading until its extraction command. While it is set, the handlers ignore the changes
  // ReadControls makes, which would otherwise clear and repaint the periodogram one control at a
  // time.
  const bool loading = Loading;
  Loading = true;
  ReadControls(ini, true);
  // A file without this section keeps the present target index, and the selector is then set to
  // whichever index is in force.
  if (ini.SectionExists(StockIndex)) prices::ReadIndexDefinition(ini, StockIndex, target_index_);
  frame_->SetDefinition(target_index_);
  Loading = loading;
  // MetricChanged returns early during Loading, so metric_ and the time scale are brought in line
  // with the loaded combo box here. The panel caption below is set for the same reason, in place
  // of IntervalModeChanged.
  TakeMetricChoice();
  panel22_->setText(interval_mode_->currentIndex() == IntervalByPeriod ? "MultiFrame Spectrum"
                                                                       : "Basic Interval (BI)");
}

void TSS_S29N1::SaveCalcSettings(const std::string& FileName) {
  MakeFolderOf(FileName);
  foundation::TSpecIniFile ini(FileName);
  // The subset carries no target index, so loading it later keeps the index the window has.
  WriteControls(ini, false);
  if (const foundation::Outcome o = ini.UpdateFile(); !o.ok()) platform::ShowMessage(o.message());
}

void TSS_S29N1::LoadCalcSettings(const std::string& FileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return;
  const foundation::TSpecIniFile ini(FileName);
  const bool loading = Loading;
  Loading = true;
  ReadControls(ini, false);
  // Neither the metric nor the interval mode is in the subset, so the time scale and the panel
  // caption need no update after it, unlike in LoadSettings.
  Loading = loading;
}

std::string TSS_S29N1::DefaultSettingsFile(bool Full) {
  return foundation::ProgramFolder(foundation::IniFolder) +
         (Full ? "QV_Spectrum_1B.ini" : "QV_Spectrum_Calc_1B.ini");
}

// Writes both files, because the first show reads one or the other depending on LoadAllSettings.
void TSS_S29N1::SpeedButton4Click() {
  SaveSettings(DefaultSettingsFile(true));
  SaveCalcSettings(DefaultSettingsFile(false));
}

void TSS_S29N1::RestoreCalcSettings() { LoadCalcSettings(DefaultSettingsFile(false)); }

void TSS_S29N1::LoadIndexSettings(const std::string& FileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FileName, error)) return;
  const foundation::TSpecIniFile ini(FileName);
  prices::ReadIndexDefinition(ini, TargetSection, target_index_);
  // The context's default index follows the loaded one, so the two do not drift apart.
  context_.DefaultIndex = target_index_;
  frame_->SetDefinition(target_index_);
}

void TSS_S29N1::SaveComponentClick() {
  const std::optional<std::string> chosen =
      platform::SaveFileName("Save as Component", foundation::ProgramFolder(foundation::SolutionsFolder),
                             "QV Component (Spectrum) (*.in3)");
  // A cancelled dialog gives no value; that and an empty name both save nothing.
  if (!chosen || chosen->empty()) return;
  SaveSettings(foundation::WithExtension(*chosen, ComponentExtension));
}

void TSS_S29N1::SetMultiFrame(double X) {
  interval_mode_->setCurrentIndex(IntervalByPeriod);
  cycles_->SetValue(X);
}

void TSS_S29N1::SetLastBars(int32_t N) {
  interval_mode_->setCurrentIndex(IntervalLastBars);
  last_bars_->SetValue(N);
  // InitMaxPeriod reads the interval mode and the bar count from the controls, so it comes after
  // both are set. With N = 500 the maximal period is chosen for the span of the last 500 bars.
  InitMaxPeriod();
}

void TSS_S29N1::TakeMetricChoice() {
  metric_ = metric_combo_->currentIndex();
  // The scale is built only for the other metric and needs a model. In every other case
  // time_metric_ keeps its former content, and Scale() does not hand it out unless the combo box
  // is on that metric.
  if (metric_ == MetricOther && context_.Model)
    time_metric_.Build(*context_.Model, metric_options_, context_.PlanetaryTime);
}

// Copies the spectrum group of the solution style into the controls; without a style nothing
// changes. The indexes of the combo boxes are checked first, so a value outside a list keeps the
// present choice.
void TSS_S29N1::ApplyStyleOptions() {
  if (!context_.SolutionStyle) return;
  const foundation::SpectrumModelOptions& s = context_.SolutionStyle->SpectrumModel;
  min_period_->setValue(s.MinimalPeriod);
  if (s.BasicIntervalMode >= 0 && s.BasicIntervalMode < interval_mode_->count())
    interval_mode_->setCurrentIndex(s.BasicIntervalMode);
  last_bars_->SetValue(s.LastBars);
  cycles_->SetValue(s.Cycles);
  overtones_->setValue(s.Overtones);
  min_overtone_->setValue(s.MinimalOvertone);
  if (s.MetricChoice >= 0 && s.MetricChoice < metric_combo_->count())
    metric_combo_->setCurrentIndex(s.MetricChoice);
  // Messages already queued are handled here, before the metric options are replaced and the scale
  // is built from them.
  platform::ProcessMessages();
  StyleWCycles = s.WaveletCycles;
  // The options must be in place before TakeMetricChoice, since Build reads them; the other way
  // round the scale would follow the former options.
  metric_options_ = s.Metric;
  TakeMetricChoice();
  critical_->setValue(s.CriticalPeriod);
}

}  // namespace spectrum
