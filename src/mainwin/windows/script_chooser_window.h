#pragma once
// The ready solutions offered to the user: the scripts of the Solutions folder with what their
// first lines say (the variant menu, whether the user picks the target, whether the scenario is
// back-tested, the models it uses) and their description pages; and the chooser
// "Открыть сценарий Готовых Решений" (TWWQV_QV_Script_Open), where the user picks a scenario,
// its variant, the mode and the target before the main window runs it.

#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "neuralnet/windows/solution_style_dialog.h"
#include "prices/windows/index_selector_frame.h"
#include "strategies/solution_script.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;

namespace foundation {
class TPredictorProfile;
}

namespace mainwin {

// One scenario of the list, read from the first 10 lines of its script.
struct ScriptListEntry {
  std::string FileName;
  std::string MenuText = " ";  // "VARIANT_MENU:<items joined by @>"
  bool VaryTarget = false;     // "VARY_TARGET"
  bool BackTested = false;     // "MODEL_BACK_TESTED"
  neuralnet::SolutionModelSet Models = 0;  // "USE_MODELS:" COMPOSITE and SPECTRUM
};
inline constexpr int ScriptHeadLines = 10;
ScriptListEntry ScanScriptHead(const std::string& FileName, const std::vector<std::string>& Lines);
// Every "*.QV" file of Folder by name.
std::vector<ScriptListEntry> LoadScriptList(const std::string& Folder);
// The variant items of a menu text (split on "@"); none for a text of 2 characters or less.
std::vector<std::string> VariantItems(const std::string& MenuText);

// The description of a scenario: its page Solutions/Doc/<name>.htm, or a page made from its
// "HTML_INFO@" line (EMAIL_ADD_REPLACEMENT standing for "@"), or its title page.
struct ScriptDescription {
  std::string Page;          // the file the viewer shows
  bool OwnPage = false;      // the scenario's own page
  bool MultiSelection = false;  // "VARIANT_MULTISELECTION" before the "HTML_INFO@" line
};
// The generated page: its one line.
std::string GeneratedDescription(const std::string& FileName, const std::vector<std::string>& Lines,
                                 bool& MultiSelection);
// Writes the generated page to Temp/Temp$.htm when the scenario has no page of its own.
ScriptDescription DescribeScript(const std::string& SolutionsFolder, const std::string& FileName);
// Solutions/Target.out's target, or the default target.
prices::IndexDefinition ReadTargetDefinition();

// What the chooser works with; every pointer outlives it.
struct ScriptChooserLinks {
  const foundation::TPredictorProfile* Profile = nullptr;
  neuralnet::SolutionStyleLinks Style;
  prices::ZigzagEditor Zigzag;  // may be empty
};

// The user's choice; Script is empty when the user cancelled.
struct ScriptChoice {
  std::string Script;  // full path
  bool StepByStep = false, FinalForecast = false, Advisor = false, PredictableZones = false;
  int32_t Variant = -1;
  strategies::CheckedVariantSet CheckedVariants;
};

class TWWQV_QV_Script_Open : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWWQV_QV_Script_Open(const ScriptChooserLinks& Links, const std::string& LastScript, QWidget* parent = nullptr);

  // The choice as the controls hold it now (Script filled in only by OK).
  ScriptChoice Choice(bool Accepted) const;
  const std::vector<ScriptListEntry>& Entries() const { return entries_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowSelected();
  void Tick();
  void Accept();

  ScriptChooserLinks links_;
  std::vector<ScriptListEntry> entries_;
  std::string page_;
  QListWidget* list_box1_;
  QRadioButton* back_testing_;
  QRadioButton* final_forecast_;
  QCheckBox* step_by_step_;
  QCheckBox* advisor_;
  QCheckBox* zones_;
  QPushButton* style_;
  QLabel* style_panel_;
  QPushButton* document_;
  QWidget* variant_area_;
  QComboBox* variants_;
  QListWidget* checked_variants_;
  QTabWidget* pages_;
  QWidget* target_tab_;
  prices::TFrame_Stock_Index* target_;
  QTextBrowser* browser_;
  QLabel* status_;
  QPushButton* ok_;
};

// The chooser over the scenarios of the Solutions folder, LastScript's entry selected.
ScriptChoice ChooseSolutionScript(QWidget* Parent, const ScriptChooserLinks& Links, const std::string& LastScript);

}  // namespace mainwin
