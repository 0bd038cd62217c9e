#pragma once
// "Spectrum Analyzer": the cycles of one target index of the analysed price history. The window
// samples the index over a basic interval that ends at the training end, draws its periodogram
// on a logarithmic period axis with the threshold curve, the split spectra, the astronomical
// period marks and the critical period, lets the mouse zoom, read periods and pick cycles,
// extracts the peaks, and moves chosen cycles with their overtones into the cycle box, whose
// events go to the model clipboard.
//
// One analyzer is open at a time; it frees itself when closed. The computation is
// spectrum/periodogram.h, spectrum/cycle_extraction.h and spectrum/cycle_box.h.

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/bar_metric.h"
#include "foundation/screen_mapping.h"
#include "foundation/solution_style.h"
#include "foundation/windows/base_windows.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"
#include "prices/work_column.h"
#include "spectrum/astro_cycles.h"
#include "spectrum/cycle_box.h"
#include "spectrum/periodogram.h"

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace astro {
class T_TZ;
struct TradingTimeSettings;
}
namespace chartdata {
struct WorkbenchOptionsRecord;
}
namespace foundation {
class PlanetaryTimeSource;
class TLongEditMask;
class TSpecIniFile;
class TPredictorProfile;
struct DateOptions;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TFindDynamic;
class TEvList;
}  // namespace models
namespace prices {
class NumberInput;
}

namespace spectrum {

class CycleActivityPanel;
struct AnalyzerAstroCycles;

// What the opener hands the analyzer; everything outlives the window.
struct SpectrumAnalyzerContext {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  // The program's cycle box and model clipboard.
  CycleBoxState* CycleBox = nullptr;
  models::TEvList* ModelClipboard = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  // The moment texts: the zone history and the date options.
  const astro::T_TZ* Zones = nullptr;
  const foundation::DateOptions* Dates = nullptr;
  // The planetary-time tables of "Other Metrics ..." (none: that metric cannot be built).
  foundation::PlanetaryTimeSource* PlanetaryTime = nullptr;
  // The transparency of the analysis windows (none: opaque).
  const chartdata::WorkbenchOptionsRecord* Workbench = nullptr;
  // The options-window switch that shades the period axis below the critical period.
  int32_t ShadeCriticalRegion = 1;
  // The index shown first, and the filtered-wave window the index frame opens.
  prices::IndexDefinition DefaultIndex = prices::DefaultIndexDefinition();
  prices::ZigzagEditor Zigzag;
  // The "Time Metrics" dialog of "Choose Metric": true on OK with the choice written back.
  // None: the button stays disabled.
  std::function<bool(QWidget* Parent, foundation::MetricOptions& Options)> EditTimeMetric;
  // The model's time axis between two moments and the trading calendar of the saved series, for
  // the wavelet diagram and the harmonics windows (none: no axis; no saving).
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  const astro::TradingTimeSettings* Trading = nullptr;
  // The spectrum committee's window, shown (none: the committee panel stays disabled).
  std::function<class TWSp_Committee*()> ShowCommittee;
  // The search of the astronomical cycles of a cycle's activity, modal ("Revealing Astro
  // Cycles") or at once (Automatic, the "W" pass), merging into the call's lists; true when it
  // merged. None: those tools stay disabled.
  std::function<bool(QWidget* Parent, const AnalyzerAstroCycles& Call, bool Automatic)> RevealAstroCycles;
  // The solution style in force, whose spectrum group ApplyStyleOptions takes (none: nothing).
  const foundation::T_QV_All_Options* SolutionStyle = nullptr;
};

class TSS_S29N1 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_S29N1(const SpectrumAnalyzerContext& Context, QWidget* parent = nullptr);
  ~TSS_S29N1() override;

  // MsgPriceDataReplaced closes; the training end moving clears the periodogram; the index
  // frame's notice recalculates the range; MsgOptionsRepaint repaints; MsgTransparencyChanged
  // takes the new alpha.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // Set while the window is prepared or driven by a script: change handlers and Calculate do
  // nothing.
  bool Loading = false;

  // Recomputes the periodogram (nothing without the model's positions).
  void Calculate();
  // "Recalculate".
  void SpeedButton2Click();
  // "Extract", "Add Selected Cycles", "Add All Cycles", "Extract Cycles and Add to Cycle Box".
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn7Click();
  void BitBtnAllClick();
  // "Extract", then the Count strongest cycles kept and added with their overtones ("Add All
  // Cycles").
  void AddStrongestCycles(int32_t Count);
  // "Harmonic Box": the cycle box fitted and handed to the main window's projection.
  void SpeedButton5Click();
  // "Harmonics Box" (Save false) and "Save \"Harmonic Box\" As Excel File" (Save true).
  void ExtractedHarmonics(bool Save);
  // "Create Cycles Wave" and "Covariation".
  void BitBtnWaveClick();
  void BitBtn10Click();
  // "W": for the extracted cycles in list order, the astro cycles of each one's activity, until
  // N terms are found or "Break"; and the same for cycle I alone.
  void ExtractAstroWCycles(int32_t N);
  void ExtractAstroWCyclesAt(int32_t I);
  const std::vector<TTerm>& AstroTerms() const { return astro_terms_; }
  // The maximum period chosen from the span before the training end.
  void InitMaxPeriod();
  void InitMaxPeriodOnShow();
  void UpdatePeriodRange();
  // TargetSeries from the index the frame shows.
  void RefreshTarget();
  std::string NearestAstroMark(double PeriodDays) const { return analysis_.NearestAstroMark(PeriodDays); }

  // ---- For the readers of the results ----
  const SpectrumAnalysis& Analysis() const { return analysis_; }
  const std::vector<std::string>& ExtractedCycles() const { return extracted_; }
  const CycleBoxGroups& Groups() const { return groups_; }
  CycleActivityPanel* Activity() const { return activity_; }
  const std::vector<double>& WCyclePeriods() const { return w_cycle_periods_; }
  const prices::IndexDefinition& TargetIndex() const { return target_index_; }
  const prices::TTempArray& TargetSeries() const { return target_series_; }
  const SpectrumAnalyzerContext& AnalyzerContext() const { return context_; }
  int32_t CalcCount() const { return calc_count_; }
  // The choice of "Other Metrics ..." and the metric built for it.
  const foundation::MetricOptions& MetricChoice() const { return metric_options_; }
  const foundation::TMetric& OtherMetric() const { return time_metric_; }
  bool Calculating() const { return calculating_; }
  // The criteria of the astro W cycles, as the settings files keep them.
  const foundation::CompositeCriteria& WCycleCriteria() const { return w_criteria_; }
  // What the controls ask of a calculation.
  PeriodogramSettings Settings() const;

  // The periodogram picture over a box of the given size (PaintBox3), the window function's
  // (PaintBox2), and the mappings of the periodogram's plot between index, period and pixel.
  void PaintPeriodogram(QPainter& Canvas, int Width, int Height);
  void PaintWindowFunction(QPainter& Canvas, int Width, int Height);
  foundation::ScreenRect PlotRect(int Width, int Height) const;
  int32_t IndexToX(int32_t Index, int Width) const;
  int32_t XToIndex(int32_t X, int Width) const;
  double XToPeriod(int32_t X, int Width) const;
  int32_t PeriodToX(double Period, int Width) const;

  // The window's own control of that name (the index frame's controls have names of their own
  // that repeat some of the window's); null when none.
  QWidget* OwnControl(const char* Name) const;
  // "OK" and "Cancel", hidden when the main window opens the analyzer.
  void SetOkCancelVisible(bool Visible);

  // The 300 ms tick that keeps the buttons' states.
  void Timer1Timer();

  // ---- Settings files ----
  // At showing read the full settings (true, the start) or only the calculation subset.
  bool LoadAllSettings = true;
  // The full layout: the [OPTIONS] controls, the target index and the W cycles' criteria.
  void SaveSettings(const std::string& FileName);
  // Nothing when the file is missing; keys that are missing keep the controls' values.
  void LoadSettings(const std::string& FileName);
  // The calculation subset: smoothing, quality, critical period, window function, algorithm
  // and the W cycles' criteria; never the target or the period range.
  void SaveCalcSettings(const std::string& FileName);
  void LoadCalcSettings(const std::string& FileName);
  // Ini/QV_Spectrum_1B.ini (Full) or Ini/QV_Spectrum_Calc_1B.ini in the program folder.
  static std::string DefaultSettingsFile(bool Full);
  // "Save as Default": both files.
  void SpeedButton4Click();
  // The calculation subset of the last "Save as Default" back into the controls.
  void RestoreCalcSettings();
  // The target index of section OUTPUT0 of a target file (as Solutions/Target.out): it becomes
  // the default index as well, and the frame shows it. Nothing when the file is missing.
  void LoadIndexSettings(const std::string& FileName);
  // "Save Component": the full layout under a name chosen in the save dialog, in Solutions with
  // the extension ".in3" (what SPECTRUM_LOAD_INI reads).
  void SaveComponentClick();
  // The basic interval "Depending on Period" with X cycles.
  void SetMultiFrame(double X);
  // The basic interval "Use Last %x Price Bars" with N bars, and the period range chosen anew.
  void SetLastBars(int32_t N);
  // The spectrum group of the solution style in force into the controls: the minimum period,
  // the basic interval, its bars and cycles, the overtones, the metric and its choice, the
  // critical period, and StyleWCycles.
  void ApplyStyleOptions();
  // How many astro W cycles an extraction for a script asks for (the style's).
  int32_t StyleWCycles = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class PeriodogramBox;

  void BuildControls();
  // PaintBox3 and PaintBox2.
  QWidget* MakePlotBox();
  QWidget* MakeTaperBox();
  void SetRussianCaptions();
  void ConnectHandlers();

  // The change handlers of the computing controls.
  void ClearPeriodogram();
  void SettingChanged(bool UpdateRange, bool RefreshLabels);
  void IntervalModeChanged();
  void MetricChanged(bool Build);
  // An item of the "*" menu: the planetary time of Body, geocentric (0) or heliocentric (1).
  void SelectPlanetTime(int Body, int Helio);
  void RefreshLabels();
  void RepaintPeriodogram();

  // The metric's scale when "Other Metrics ..." is chosen and built, else null.
  const foundation::TMetric* Scale() const;
  double Tick() const;
  double ToDays(double Period) const;
  std::string PeriodText(double Days) const;
  std::string MomentText(double T) const;
  void ShowProgressPercent(int Percent);

  // The extracted list and the cycle box.
  void RefreshExtractedList();
  void AddCycles(bool All);
  void RebuildCycleBox();
  void ClearCycleBox();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn181Click();
  // Enables the harmonics and activity tools by what they need (the 300 ms tick).
  void UpdateCycleTools();
  // The activity panel under the periodogram (spectrum_analyzer_activity.cpp): made, shown by
  // "Show Activity Diagram" and the metric, and fed the extracted cycle chosen.
  CycleActivityPanel* MakeActivityPanel();
  void UpdateActivityShown();
  void ExtractedCycleChosen();
  // The astro cycles of the activity shown (Automatic: at once), merged into the cycle box.
  void RevealAstroCycles(bool Automatic);

  // PaintBox3's mouse, the zoom buttons and the hints.
  void PlotMouseMove(int X, int Y, int Width, int Height);
  void PlotMouseDown(int X, int Y);
  void PlotMouseUp(int X, int Y, bool RightButton, int Width, int Height);
  void Zoom(int Button);
  void PaintHints(QPainter& Canvas, int Width, int Height);
  void ApplyTransparency();

  // A control stored in [OPTIONS] under its name.
  struct StoredControl {
    enum class Kind { Integer, Item, Real, Long };
    const char* key;
    Kind kind;
    QWidget* control;
  };
  std::vector<StoredControl> StoredControls(bool Full) const;
  void WriteControls(foundation::TSpecIniFile& Ini, bool Full) const;
  void ReadControls(const foundation::TSpecIniFile& Ini, bool Full);
  // metric_ from ComboBox4, with the other metric built when it is chosen.
  void TakeMetricChoice();

  SpectrumAnalyzerContext context_;
  SpectrumAnalysis analysis_;
  // The criteria of the astro W cycles, kept with the settings files.
  foundation::CompositeCriteria w_criteria_;
  prices::TTempArray target_series_;
  prices::IndexDefinition target_index_;
  foundation::TMetric time_metric_;
  foundation::MetricOptions metric_options_ = foundation::DefaultMetricOptions;
  std::vector<std::string> extracted_;
  CycleBoxGroups groups_;
  // What the activity and astro-cycle searches give the cycle box.
  std::vector<double> w_cycle_periods_;
  models::TEvList astro_cycle_events_;
  int32_t astro_term_count_ = 0;
  std::vector<TTerm> astro_terms_;

  bool calculating_ = false;
  bool shown_ = false;
  bool close_pending_ = false;
  int32_t calc_count_ = 0;
  int32_t metric_ = MetricTime;

  // The mouse over the periodogram.
  int32_t track_x_ = foundation::NoTrackLine;
  int32_t last_mouse_x_ = 0;
  int32_t drag_x0_ = foundation::NoTrackLine, drag_y0_ = 0, drag_x1_ = 0, drag_y1_ = 0;

  // ---- Controls ----
  prices::TFrame_Stock_Index* frame_;
  QWidget* panel10_;   // the controls of the calculation
  QWidget* panel14_;   // the pages
  QLabel* panel22_;
  QComboBox* interval_mode_;       // ComboBox2
  prices::NumberInput* cycles_;    // NumInp3
  QLabel* cycles_label_;           // Label24
  foundation::TLongEditMask* last_bars_;  // LongEditMask1
  QLabel* bars_label_;             // Label10
  QSpinBox* min_period_;           // SpinEdit6
  QLabel* ticks_label_;            // Label13
  QSpinBox* max_period_;           // SpinEdit1
  QComboBox* max_unit_;            // ComboBox6
  QComboBox* metric_combo_;        // ComboBox4
  QPushButton* choose_metric_;     // BitBtnhooseMetric
  QPushButton* metric_menu_;       // BitBtnMetricMenu
  QMenu* planet_times_;            // PopupMenu2
  QToolButton* recalculate_;       // SpeedButton2
  std::array<QToolButton*, 3> cursor_modes_;  // SpeedButton6 magnify, 1 nearest, 20 manual
  std::array<QToolButton*, 5> zoom_;          // SpeedButton8, 7, 9, 10, 11
  QToolButton* help_;              // SpeedButton3
  QToolButton* committee_panel_;   // SpeedButton16
  QLabel* period_label_;           // Label6
  QLabel* mark_label_;             // Label1
  QWidget* plot_;                  // PaintBox3
  QProgressBar* gauge_;            // Gauge1
  CycleActivityPanel* activity_;   // GroupBox8 and GroupBox6
  QTabWidget* pages_;              // PageControl1

  // Page "Cycles"
  QListWidget* extracted_list_;    // ListBox1
  QLabel* extracted_count_;        // Panel1
  QPushButton* extract_;           // BitBtn1
  QPushButton* extracted_del_;     // BitBtn3
  QPushButton* extracted_clear_;   // BitBtn4
  QPushButton* add_selected_;      // BitBtn2
  QPushButton* add_all_;           // BitBtn7
  QPushButton* extract_and_add_;   // BitBtnAll
  QSpinBox* overtones_;            // SpinEdit3
  QSpinBox* min_overtone_;         // SpinEdit7
  QLabel* min_overtone_label_;     // Label15
  prices::NumberInput* threshold_r_;  // NumInp1
  QPushButton* threshold_ok_;      // BitBtn12
  QTabWidget* box_pages_;          // PageControl2
  QListWidget* fixed_cycles_;      // ListBox2
  QListWidget* astro_cycles_;      // ListBox4
  QLabel* box_count_;              // Panel7
  QPushButton* box_del_;           // BitBtn5
  QPushButton* box_clear_;         // BitBtn6
  QPushButton* box_save_;          // BitBtn181
  QToolButton* harmonic_box_;      // SpeedButton5
  QPushButton* harmonics_box_;     // BitBtn16
  QPushButton* save_harmonics_;    // BitBtn11
  QPushButton* cycles_wave_;       // BitBtnWave
  QToolButton* w_cycles_;          // SpeedButton21
  QToolButton* save_default_;      // SpeedButton4
  QToolButton* save_component_;    // SpeedButtonComponent
  QPushButton* wavelet_;           // BitBtn15
  QPushButton* covariation_;       // BitBtn10

  // Page "Options"
  QSpinBox* quality_;              // SpinEdit5
  QLabel* resolution_;             // Label2
  QComboBox* algorithm_;           // ComboBox1
  QComboBox* taper_;               // ComboBox3
  QWidget* taper_picture_;         // PaintBox2
  prices::NumberInput* smoothing_; // NumInp2
  QPushButton* smoothing_ok_;      // BitBtn17
  QLabel* smoothing_steps_;        // Label21
  QLabel* smoothing_panel_;        // Panel3
  QSpinBox* critical_;             // SpinEdit8
  QLabel* critical_label_;         // Label171
  QSpinBox* target_smoothing_;     // SpinEdit2
  QSpinBox* periodogram_smoothing_;  // SpinEdit4
  QCheckBox* do_split_;            // CheckBox1
  QSpinBox* split_count_;          // SpinEdit10
  QListWidget* mark_coordinates_;  // CheckListBox1
  QListWidget* mark_harmonics_;    // CheckListBox2
  QComboBox* wave_algorithm_;      // ComboBox7
  QCheckBox* show_activity_;       // CheckBox2
  QCheckBox* transparent_;         // CheckBox3
  QPushButton* interval_ok_;       // BitBtn14

  QPushButton* ok_;                // BitBtn8
  QPushButton* cancel_;            // BitBtn9
  QTimer* timer_;
};

// The main window's "Спектрум" (spectrum_install.cpp) and a script's RUN_SPECTRUM
// (spectrum_analyzer_script.h) open the analyzer through this.
// Opens the analyzer on the context with Font (closing one that is open): with FromScript the
// window is prepared without a calculation (Loading stays set). "OK" and "Cancel" are hidden.
// The window frees itself when closed.
TSS_S29N1* ShowSpectrumAnalyzer(QWidget* parent, const SpectrumAnalyzerContext& Context, const QFont& Font,
                                bool FromScript = false);
// The analyzer open now, or null.
TSS_S29N1* OpenSpectrumAnalyzer();

}  // namespace spectrum
