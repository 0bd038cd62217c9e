#pragma once
// "Astronomy (Composite)" (TSS_S22_New): how the price behaved, on average, at each value of one
// astronomical quantity. The window gathers its controls into the composite's options, runs the
// computation of composite/composite_analysis.h and shows the composite diagram with its split
// curves, aspect marks and zone strips, the projection on the time chart with the buy/sell test,
// and the correlation on the chosen interval. Its spectrum viewer computes the spectrum of the
// projection on request.

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composite/composite_analysis.h"
#include "composite/composite_colours.h"
#include "composite/composite_diagram.h"
#include "composite/composite_settings.h"
#include "composite/picture_settings.h"
#include "composite/windows/composite_spectrum_window.h"
#include "events/event_record.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace events {
struct ScanSettings;
}
namespace foundation {
class THEditMask;
class TPredictorProfile;
struct GlyphSettings;
struct PictureOutputSettings;
}  // namespace foundation
namespace models {
class TEvList;
class TFindDynamic;
struct MarkedMoment;
struct ModelDrawSettings;
struct ModelTextSettings;
}  // namespace models
namespace prices {
class NumberInput;
}
namespace strategies {
struct StrategiesContext;
}

namespace composite {

class TCompTerm;
class CompositeReportPanel;
class TSS_S22_AddSum;
class TSS_S22NNN_SumNew1;

// What the opener hands the window; everything outlives it.
struct CompositeWindowContext {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  // The time axes and moment texts.
  const models::ModelDrawSettings* Draw = nullptr;
  foundation::RandomGenerator* Random = nullptr;
  // The program's colour legend, picture settings and chart-picture output.
  CompositeColors* Colors = nullptr;
  PictureSettings* Picture = nullptr;
  foundation::PictureOutputSettings* PictureOutput = nullptr;
  // The moment last clicked on a time chart and the moment under the mouse.
  models::MarkedMoment* Clicked = nullptr;
  double* PointerMoment = nullptr;
  // The "Auto Adjust" share of the period, program-wide; the target page's OK sets it.
  double* TargetPeriodFactor = nullptr;
  // The settings file as the window last read or wrote it.
  CompositeSettings* Settings = nullptr;
  // Where the composite curve goes as a strategy curve (none: the button is disabled).
  strategies::StrategiesContext* Strategies = nullptr;
  double ManualHarmonic = DefaultManualHarmonic;
  // The context event's test at a grid bar (none: it holds everywhere).
  const events::ScanSettings* Scan = nullptr;
  // The filtered-wave window of "Zigzag Options" and the index editor.
  prices::ZigzagEditor Zigzag;
  // The maker's banner under the saved pictures (Style 1 plain, 2 coloured); none: white.
  std::function<void(QPainter&, const QRect&, int Style)> Banner;
  // The events editor on the active zones' context event ("Context"): true on OK with the event
  // written back. None: the button is disabled.
  std::function<bool(QWidget* Parent, events::EventRecord& Event)> EditEvent;
  // The Sum of Composite window's events export and the report's events model go to the model
  // clipboard; the sum's strategy curve (values 0..1 per bar, 1e10 without one) through the
  // strategy dialog to the strategy table.
  models::TEvList* ModelClipboard = nullptr;
  std::function<void(QWidget* Parent, const std::vector<float>& Values)> SendStrategyCurve;
  // The program was started with "INTERN_USE" as its first or second argument.
  bool InternUse = false;
};

class TSS_S22_New : public foundation::TAjustXForm {
  Q_OBJECT
 public:
  explicit TSS_S22_New(const CompositeWindowContext& Context, QWidget* parent = nullptr);
  ~TSS_S22_New() override;
  // What the opener handed the window.
  const CompositeWindowContext& Context() const { return context_; }

  // MsgPriceDataReplaced closes; the training end moving recalculates with a new marking;
  // MsgTimeClicked repaints the charts, MsgChartChanged the time chart; MsgCompositeSpectrum
  // from the spectrum viewer computes its spectrum.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // ---- The computation ----
  // The composite for the controls' settings (Busy while it runs).
  void Calculate();
  // With "Redraw automatically": a new marking (WithMarks), the composite, the buy/sell test
  // and the status text; the diagram is repainted in every case.
  void Recalculate(bool WithMarks);
  // The "OK" buttons of the pages and "Recalculate": a new marking, the composite, the test.
  void SpeedButton1Click();
  void BuySellTest();
  void MarkActiveZonePoints();
  void ShowTargetText();
  // What the controls ask of the computation.
  CompositeOptions Options() const;
  // The options of the composite last computed: the diagram shows that term until the next
  // calculation, whatever the selectors say meanwhile.
  const CompositeOptions& ComputedOptions() const { return computed_; }
  // A selector changed while "Redraw automatically" is off: the diagram is of another term.
  bool DiagramOutOfDate() const { return out_of_date_; }
  CompositeAnalysis& Analysis() { return analysis_; }
  bool Busy() const { return busy_; }
  // A long run of the window's own (the report) holds the window while it goes.
  void SetBusy(bool Busy) { busy_ = Busy; }
  // The 300 ms tick that keeps the controls' states.
  void Timer1Timer();

  // ---- Pictures ----
  // The diagram over Rect with or without the zones' strip and the background.
  DiagramOutput DrawComposite(QPainter& Canvas, const foundation::ScreenRect& Rect, bool WithZones, bool Fill);
  void DrawTimeChart(QPainter& Canvas, const foundation::ScreenRect& Rect, bool WithProfile);
  // The diagram as a JPEG of Width - 1 x Height - 1 pixels in the report's picture quality.
  bool SaveDiagramJpeg(const std::string& FileName, int Width, int Height);
  // "Picture Attributes", then the diagram as a JPEG where the save dialog points.
  void SpeedButton14Click();
  // The time chart's picture (file, clipboard or printer).
  void SpeedButton12Click();
  // "Color Legend".
  void BitBtn5Click();
  // "Edit" of the analysed index.
  void BitBtn9Click();
  // "OK" of the target page: the factor becomes program-wide.
  void BitBtn7Click();
  // The spectrum viewer of the pop-up menu's "Spectrum".
  void ShowSpectrumViewer();
  TSS_S22_New_Spectrum* SpectrumWindow() const { return spectrum_window_; }
  TSS_S22_AddSum* ReportOptions() const { return report_options_; }
  // The report group: "Create Report", its progress and the results list.
  CompositeReportPanel* ReportPanel() const { return report_panel_; }

  // ---- The time chart's mouse and span ----
  void TimeChartMouseDown(int X, int Y);
  void TimeChartMouseMove(int X, int Y, int Width);
  void TimeChartMouseUp(int X, int Y, int Width);
  // 8 whole, 7 zoom out, 9 zoom in, 10 forward, 11 back.
  void SpanButtonClick(int Button);
  // The mouse over the diagram: the term value in Panel6.
  void DiagramMouseMove(int X, int Width, int Height);

  // ---- The terms handed to the Sum of Composite window ----
  // The term of the selectors, computed (nothing when it cannot be computed).
  std::unique_ptr<TCompTerm> MakeTerm();
  // The term's short header, in the symbol font.
  std::string TermHeader() const;
  // "Composite Box": the Sum of Composite window made on first use, shown when Show.
  void BitBtn1Click(bool Show);
  // "Add ONE Term to Composite Box".
  void SpeedButton4Click(bool Show);
  // The selectors set to a term given elsewhere, then recalculated.
  void SelectTerm(uint8_t Code, int32_t ObjectA, int32_t ObjectB, double Harmonic);
  void SelectTermOf(const TCompTerm* Term);
  TSS_S22NNN_SumNew1* SumWindow() const { return sum_window_; }

  // The window's own control of that name.
  QWidget* Control(const char* Name) const;
  // The diagram's last output (its harmonic, band and plot).
  const DiagramOutput& LastDiagram() const { return last_diagram_; }
  const prices::IndexDefinition& AnalysedIndex() const { return analysed_index_; }
  const events::EventRecord& ContextEvent() const { return context_event_; }
  void SetAnalysedIndex(const prices::IndexDefinition& Index);

  // ---- The settings file ----
  // The 28 stored controls and the analysed index, and back.
  CompositeSettings Settings() const;
  void ApplySettings(const CompositeSettings& Settings);
  // Ini/QV_Composite_1.ini over the controls when it is there, and the colour legend's file.
  void LoadDefaultSettings();
  // The controls and the index into FileName, then the colour legend's file.
  foundation::Outcome SaveSettings(const std::string& FileName);
  // A component over the controls and the index (nothing when the file is not there); the
  // caller recomputes when it needs to.
  void LoadSettings(const std::string& FileName);
  // "Save as Default" and "Save as QV Component" of the pop-up menu.
  void Save1Click();
  void SaveasQVComponent1Click();

  // ---- Entry points of the ready solutions ----
  // "Cycles (stock market memory)" := Cycles with the basic interval "Depending on Period";
  // nothing is recomputed.
  void SetMemoryCycles(double Cycles);
  // 0 enables the term panel, 1 disables it; other values do nothing.
  void SetTermPanelEnabled(int Mode);

  // ---- The remaining handlers ----
  // The composite curve as a time series through the save dialog.
  void ExcelClick();
  // The composite curve, scaled to 0..1, as a strategy curve.
  void SpeedButton15Click();
  void SpeedButtonHelpClick();
  // The target factor from 0.01 to 1 in 30 steps, each tried on interval A; the best kept.
  void SpeedButton1OptimizeWaveClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  // The Russian texts over the design captions.
  void PutRussianCaptions();
  // The pictured items of the basic-interval and interval lists.
  void PaintListItems();
  QWidget* BuildTermPanel();
  QWidget* BuildOptionPages();
  QWidget* BuildChartPanel();
  QWidget* BuildDiagramPanel();
  void ConnectHandlers();
  void FirstShow();
  // Brings the window's frame inside the screen's working area, shrinking it when needed.
  void KeepInsideScreen();
  void ComboBox1Click();
  void CheckBox4Click();
  void RepaintCharts();
  void ShowCorrelation();
  void AnswerSpectrum(int Request);
  int32_t BarOfX(int X, int Width) const;

  CompositeWindowContext context_;
  std::unique_ptr<models::ModelTextSettings> texts_;
  CompositeAnalysis analysis_;
  prices::IndexDefinition analysed_index_;
  events::EventRecord context_event_;
  foundation::ObjectSet report_objects_;
  DiagramOutput last_diagram_;
  CompositeOptions computed_;
  bool out_of_date_ = false;
  // The zigzag of the turning points (set by "Zigzag Options").
  double zigzag_min_change_ = 2.0;
  int32_t zigzag_field_ = 3;
  bool busy_ = false;
  bool shown_ = false;
  int32_t drag_x0_ = -1000, drag_y0_ = 0, drag_x_ = 0, drag_y_ = 0;
  QPointer<TSS_S22_New_Spectrum> spectrum_window_;
  TSS_S22_AddSum* report_options_ = nullptr;
  TSS_S22NNN_SumNew1* sum_window_ = nullptr;  // a child: it goes with the window
  CompositeReportPanel* report_panel_ = nullptr;

  // ---- Controls ----
  QTabWidget* term_pages_;            // PageControl1
  QComboBox* body_a_;                 // ComboBox1
  QComboBox* body_b_;                 // ComboBox2
  QToolButton* midpoint_;             // SpeedButton16
  QComboBox* coordinate_;             // ComboBox5
  QComboBox* harmonic_;               // ComboBox6
  QComboBox* algorithm_;              // ComboBox8
  QLabel* index_name_;                // Panel29
  QPushButton* edit_index_;           // BitBtn9
  QCheckBox* redraw_;                 // CheckBox2
  QCheckBox* random_test_;            // CheckBox5
  QToolButton* recalculate_;          // SpeedButton1
  QPushButton* composite_box_;        // BitBtn1
  QToolButton* add_term_;             // SpeedButton4
  QTabWidget* option_pages_;          // PageControl2
  QComboBox* basic_interval_;         // ComboBox11
  prices::NumberInput* memory_;       // NumInp8
  QLabel* memory_label_;              // Label31
  foundation::THEditMask* orb_main_;  // HEditMask1
  foundation::THEditMask* orb_decl_;  // HEditMask2
  foundation::THEditMask* orb_lat_;   // HEditMask3
  foundation::THEditMask* orb_moon_;  // HEditMask4
  foundation::THEditMask* orb_circle_;  // HEditMask5
  foundation::THEditMask* orb_mundo_;   // HEditMask6
  QComboBox* accuracy_;               // ComboBox4
  prices::NumberInput* factor_;       // NumInp3
  QCheckBox* smooth_target_;          // CheckBox17
  QCheckBox* twice_;                  // CheckBox13
  prices::NumberInput* smooth_factor_;  // NumInp6
  prices::NumberInput* min_spread_;   // NumInp1
  QComboBox* alignment_;              // ComboBox9
  QLabel* alignment_label_;           // Label11
  QCheckBox* colored_;                // CheckBox3
  QSpinBox* pen_width_;               // SpinEdit1
  QCheckBox* draw_index_;             // CheckBox7
  QCheckBox* draw_target_;            // CheckBox6
  QComboBox* zone_kind_;              // ComboBox7
  QPushButton* zigzag_options_;       // BitBtn6
  QPushButton* context_button_;       // BitBtn12CTX
  QWidget* min_changes_panel_;        // the "Min Changes" panel
  prices::NumberInput* min_changes_;  // NumInp7
  QComboBox* zone_interval_;          // ComboBox3
  prices::NumberInput* zone_cycles_;  // NumInp9
  QSpinBox* control_groups_;          // SpinEdit4
  prices::NumberInput* critical_chi_; // NumInp2
  QLabel* probability_;               // Label28
  QSpinBox* min_sample_;              // SpinEdit3
  QCheckBox* points_;                 // CheckBox10
  QCheckBox* zones_;                  // CheckBox11
  QLabel* zone_view_label_;           // Label29
  QCheckBox* split_;                  // CheckBox1
  QSpinBox* split_count_;             // SpinEdit2
  QLabel* split_label_;               // Label14
  QLabel* split_label2_;              // Label22
  QLabel* split_view_label_;          // Label23
  QCheckBox* summary_;                // CheckBox8
  QCheckBox* zones_calculate_;        // CheckBox9
  QCheckBox* zones_projection_;       // CheckBox12
  QWidget* time_chart_;               // PaintBox2
  QWidget* test_strip_;               // PaintBox3
  QWidget* span_strip_;               // PaintBox4
  QLabel* pointer_time_;              // StaticText1
  std::array<QToolButton*, 4> modes_{};  // SpeedButton5 pointer, 6 zoom, 2 "$", 13 "$"
  QCheckBox* show_buy_sell_;          // CheckBox4
  QComboBox* interval_;               // ComboBox10
  QLabel* gain_image_;                // Image1
  QLabel* loss_image_;                // Image2
  QWidget* diagram_;                  // PaintBox1
  QLabel* value_panel_;               // Panel6
  QLabel* status_panel_;              // Panel8
  QLabel* predictable_panel_;         // Panel11
  QLabel* active_panel_;              // Panel17
  QLabel* target_text_;               // the first status panel
  QToolButton* picture_;              // SpeedButton14
  QPushButton* legend_;               // BitBtn5
  QPushButton* create_report_;        // BitBtn3
  QPushButton* break_report_;         // BitBtn8
  QToolButton* popup_button_;         // SpeedButtonSaveDeafult
  QMenu* popup_;                      // PopupMenu1
  QTimer* timer_;                     // Timer1
  QListWidget* factor_results_;       // ListBox2
  QToolButton* strategy_;             // SpeedButton15
};

// Opens the composite window on the context with Font; it frees itself when closed.
TSS_S22_New* ShowCompositeWindow(QWidget* Parent, const CompositeWindowContext& Context, const QFont& Font);

}  // namespace composite
