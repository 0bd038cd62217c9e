#pragma once
// "Quarvels Style" (TWWQV_T_Solutions_Options): the solution style with which the ready
// solutions extract astronomical and fixed cycles and train their nets. The list offers the
// style in force and the styles saved as Solutions/*.qvo; the two tabs edit the astro-cycle
// criteria with their training regime and the spectrum model with its regime. The dialog edits
// copies: only OK makes the shown style the style in force ("Restore Default" included).

#include <string>
#include <vector>

#include "foundation/solution_style.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace astro {
struct AspectDefinitionsRecord;
struct AstroContext;
}
namespace foundation {
struct FoundationContext;
class PlanetaryTimeSource;
struct GlyphSettings;
}
namespace prices {
class NumberInput;
}
namespace spectrum {
class TTFrame_Composite_Criteria;
}

namespace neuralnet {

class TFFr_Training_Regime;

// The models a scenario uses: element 1 astronomical cycles ("COMPOSITE"), element 2 the
// spectrum model ("SPECTRUM").
using SolutionModelSet = unsigned;
inline constexpr SolutionModelSet AstroCyclesModel = 1u << 1;
inline constexpr SolutionModelSet SpectrumModel = 1u << 2;

// What the dialog works with; every pointer outlives it.
struct SolutionStyleLinks {
  foundation::T_QV_All_Options* Current = nullptr;  // the style in force
  const foundation::GlyphSettings* Glyphs = nullptr;
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  foundation::PlanetaryTimeSource* Tables = nullptr;  // may be null
};
SolutionStyleLinks SolutionStyleLinksOf(foundation::FoundationContext& Foundation, astro::AstroContext& Astro);

// One entry of the style list: entry 0 is the style in force (file name "_NULL"), then one per
// style file.
struct StyleListEntry {
  std::string FileName;
  foundation::T_QV_All_Options Style;
};
inline constexpr const char* CurrentStyleEntryName = "_NULL";
// The style in force, then every "*.qvo" file of Folder by name, each the defaults read over
// with its first line.
std::vector<StyleListEntry> LoadStyleList(const foundation::T_QV_All_Options& Current, const std::string& Folder);

class TWWQV_T_Solutions_Options : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_T_Solutions_Options(const SolutionStyleLinks& Links, SolutionModelSet Models, bool ScriptMode,
                            QWidget* parent = nullptr);

  // The style read from the controls, with the name of the entry shown.
  foundation::T_QV_All_Options Style() const;
  const std::vector<StyleListEntry>& Entries() const { return entries_; }

 private:
  void LoadList(const std::string& Select);
  void ShowEntry(int Index);
  void ShowStyle(const foundation::T_QV_All_Options& S);
  void ShowMoreDetails(bool Down);
  void IntervalChanged();
  void MetricChanged();
  void AddStyle();
  void SaveStyle();
  void DeleteStyle();
  void SaveAsDefault();
  void RestoreDefault();
  void CopyToClipboard();
  void ChooseMetric();
  void PopupMetricMenu();

  SolutionStyleLinks links_;
  std::vector<StyleListEntry> entries_;
  std::string name_;  // the name of the style shown
  foundation::MetricOptions metric_;
  QComboBox* combo_box1_;
  QPushButton* more_;
  QPushButton* add_;
  QPushButton* save_;
  QPushButton* delete_;
  QPushButton* default_;
  QPushButton* restore_;
  QPlainTextEdit* memo1_;
  QWidget* tabs_panel_;
  QTabWidget* tabs_;
  QWidget* astro_tab_;
  QWidget* spectrum_tab_;
  spectrum::TTFrame_Composite_Criteria* criteria_;
  TFFr_Training_Regime* astro_regime_;
  TFFr_Training_Regime* spectrum_regime_;
  QGroupBox* astro_regime_box_;
  QGroupBox* spectrum_regime_box_;
  QComboBox* interval_;
  QWidget* cycles_label_;
  prices::NumberInput* cycles_;
  QWidget* bars_label_;
  QSpinBox* bars_;
  QSpinBox* overtones_;
  QSpinBox* min_overtone_;
  QSpinBox* min_period_;
  QSpinBox* critical_period_;
  QComboBox* metric_kind_;
  QPushButton* metric_button_;
  QPushButton* metric_menu_;
  QWidget* extract_label_;
  QSpinBox* extract_;
  QWidget* extract_after_;
};

// The dialog over the style in force; true on OK, the style in force then the dialog's.
bool EditSolutionStyle(QWidget* Parent, const SolutionStyleLinks& Links, SolutionModelSet Models, bool ScriptMode);

}  // namespace neuralnet
