#pragma once
// "Report" (TSS_S22_AddSum): the options of the composite report: the coordinates, the term
// kinds and harmonics it runs through, the objects, what it writes, which composites pass its
// filter and the "Timing Model" options. The composite window owns one, sets its hidden fields
// before each use and reads its controls when the report runs. The options are kept in
// Ini/QV_Composite_Report1.ini and in report components Solutions/*.in2.

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "composite/composite_report.h"
#include "foundation/object_set.h"
#include "foundation/outcome.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTextEdit;
class QWidget;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
class THEditMask;
struct GlyphSettings;
}
namespace prices {
class NumberInput;
}

namespace composite {

// What a filter needs.
struct FilterNeeds {
  bool Correlation = false;
  bool Zones = false;        // predictable zones
  bool ActiveZones = false;
};
FilterNeeds NeedsOfFilter(int32_t Filter);

class TSS_S22_AddSum : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // ReportObjects is the composite window's set, edited through the objects button.
  TSS_S22_AddSum(foundation::ObjectSet& ReportObjects, const QStringList& Harmonics,
                 const foundation::GlyphSettings& Glyphs, const astro::AspectDefinitionsRecord& Aspects,
                 QWidget* parent = nullptr);

  // ---- Set by the composite window before showing ----
  bool CorrelationPossible = false;
  bool ZonesPossible = false;
  int32_t ReportInterval = 1;
  std::string ReportIntervalName = "B";
  bool Preloaded = false;
  bool GlideToOK = false;

  // The controls and "OBJECTS" from a settings file (a missing file changes nothing); without
  // a harmonic ticked afterwards the first is ticked.
  void LoadSettings(const std::string& FileName, bool WithObjects);
  // The failure when the file cannot be written.
  foundation::Outcome SaveSettings(const std::string& FileName);
  // "Save as Default": Ini/QV_Composite_Report1.ini.
  static std::string DefaultSettingsFile();
  // "Save as QV Component": the chosen name's file part with ".in2", in the Solutions folder.
  static std::string ComponentFile(const std::string& Chosen);
  void SaveAsComponent();

  std::string FilterDescription() const;
  // The filter's state: the description in green and OK enabled, or the reasons in red.
  void UpdateFilterState();
  bool FilterUsable() const;
  // "Создать" or "Сохранить в файл".
  bool ReportWanted() const;
  FilterNeeds Needs() const { return NeedsOfFilter(Filter()); }
  int32_t Filter() const;

  // The harmonics of a coordinate code (4 and 5 one harmonic) and of a selector item (3 and 4).
  int32_t CheckedHarmonicCountOfCode(int32_t Code) const;
  int32_t CheckedHarmonicCount(int32_t Item) const;
  // The list index of the N-th ticked harmonic (0 for items 3 and 4).
  int32_t CheckedHarmonic(int32_t Item, int32_t N) const;

  // The options as the report reads them.
  CompositeReportSettings ReportSettings() const;

  // The controls in the settings file's order.
  std::vector<QWidget*> SettingsControls() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ChooseObjects();
  void ShowObjectsText();

  foundation::ObjectSet& report_objects_;
  const foundation::GlyphSettings& glyphs_;
  const astro::AspectDefinitionsRecord& aspects_;

  QCheckBox *geo_, *helio_, *decl_, *phase_, *lat_, *mundo_;  // 1, 8, 9, 10, 18, 6
  QCheckBox *angles_, *midpoints_;                            // 15, 16
  QPushButton* objects_;                                      // BitBtn3
  QListWidget* harmonics_;                                    // CheckListBox1
  QComboBox* action_;                                         // ComboBox2
  QWidget* action_panel_;                                     // Panel1
  QCheckBox *comments_, *zones_text_, *active_text_;          // 2, 3, 4
  QComboBox* statistics_;                                     // ComboBox3
  QScrollBar* quality_;                                       // ScrollBar1
  QSpinBox *width_, *height_;                                 // SpinEdit1, SpinEdit2
  prices::NumberInput* min_cycles_;                           // NumInp2
  QComboBox* filter_;                                         // ComboBox1
  QLabel* interval_label_;                                    // Label8
  QComboBox* interval_;                                       // ComboBox10
  QTextEdit* memo_;                                           // Memo1
  QCheckBox* add_to_box_;                                     // CheckBox12
  foundation::THEditMask *orb_, *moon_orb_;                   // HEditMask1, HEditMask2
  prices::NumberInput* xf_;                                   // NumInp1
  QCheckBox* zones_only_;                                     // CheckBox7
  QCheckBox* run_nn_;                                         // CheckBoxNN
  QPushButton* ok_;                                           // BitBtn1
};

}  // namespace composite
