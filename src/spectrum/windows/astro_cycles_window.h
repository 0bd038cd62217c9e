#pragma once
// "Revealing Astronomical Cycles" (TTQV_Pl_Terms): the search of spectrum/astro_cycles.h over the
// model with the criteria of its "Option" page and the target of its "Target" page, the accepted
// terms listed with r and T, drawn on the "Planetary Spectrum" page with the simple spectrum, as
// a composite of the selected term and in a table of object pairs; the terms handed on as angle
// events to the model clipboard (and to the neural net when asked), or as planetary waves to the
// main window's events model ("Create Planetary Wave").

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "foundation/solution_style.h"
#include "foundation/windows/base_windows.h"
#include "prices/index_definition.h"
#include "prices/windows/index_selector_frame.h"
#include "spectrum/astro_cycles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
class TPredictorProfile;
struct GlyphSettings;
}  // namespace foundation
namespace models {
class TEvList;
class TFindDynamic;
}  // namespace models

namespace spectrum {

class TTFrame_Composite_Criteria;

// What the opener hands the window; everything outlives it.
struct AstroCyclesContext {
  models::TFindDynamic* Model = nullptr;
  foundation::TPredictorProfile* Profile = nullptr;
  const foundation::GlyphSettings* Glyphs = nullptr;
  const astro::AspectDefinitionsRecord* Aspects = nullptr;
  // The program's model clipboard.
  models::TEvList* ModelClipboard = nullptr;
  // The style in force and the default options (read, never changed here).
  const foundation::T_QV_All_Options* CurrentSolutionStyle = nullptr;
  const foundation::T_QV_All_Options* DefaultProjectionOptions = nullptr;
  // The events editor: its current wave event (kind 41), and the formula put into it with its
  // "Refresh". None: the wave template of the kind and no formula.
  std::function<events::EventRecord()> EditorWave;
  std::function<void(const std::string& Formula)> SetEditorFormula;
  // The neural-net request: the program's channel of its side values, and the message performed
  // on the main window. Without the main window's receiver the request is written to the
  // program's log.
  strategies::NNRequestChannel* NNChannel = nullptr;
  std::function<void(const strategies::NNRequestMessage&)> SendNNRequest;
  prices::ZigzagEditor Zigzag;
};

class TTQV_Pl_Terms : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // Definition kind 100: the automatic targets.
  TTQV_Pl_Terms(const AstroCyclesContext& Context, const prices::IndexDefinition& Definition,
                int32_t MinTerms, QWidget* parent = nullptr);
  ~TTQV_Pl_Terms() override;

  // MsgPriceDataReplaced closes.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The mode of the entry operations.
  bool LinearOnly = false;
  bool UseSolutionOptions = true;
  bool IsDialog = false;
  int32_t MinTerms = 0;
  // The "Calculate" button closes the dialog with OK after calculating.
  void SetCalculateAsOk(bool On);
  void SetCreateNN(bool On);
  void HideCreateNN();
  // The criteria of the style in force into the frame.
  void LoadSolutionCriteria();
  // The target searched, before the window is shown (kind 100: the automatic targets).
  void SetTarget(const prices::IndexDefinition& Definition) { manual_definition_ = Definition; }

  // "Calculate" and the hand-over (CreateNN: the check box), "Create Planetary Wave".
  void BitBtn1Click();
  void BitBtn2Click();
  // Angle events to the model clipboard (and Target), the neural-net request with CreateNN.
  void HandOverTerms(bool CreateNN, models::TEvList* Target);

  const AstroCycleResult& Result() const { return result_; }
  // The search for the spectrum analyzer: against Target (on the model's grid bars), no term
  // shorter than MinPeriodDays, with the analyzer's criteria and their objects as handed in. The
  // accepted terms' angle events then stay in WindowEvents instead of going to the clipboard;
  // the terms the analyzer already keeps (KnownTerms, may be null) are listed in grey, the others
  // marked "New". "Break" keeps the terms found so far; "Delete" and "Delete All" drop terms
  // before the analyzer takes them.
  void SetCaller(const prices::TTempArray* Target, double MinPeriodDays,
                 const foundation::CompositeCriteria& Criteria, const std::vector<TTerm>* KnownTerms);
  // The analyzer's modal search: an "OK" beside "Calculate" closes it with OK.
  void ShowOkButton();
  // "Break" (while the analyzer's search runs), "Delete", "Delete All".
  void BitBtn4Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  // Enables "Delete" with a selected line and "Delete All" with terms (every 300 ms).
  void Timer1Timer();
  const models::TEvList& WindowEvents() const { return *window_events_; }
  TTFrame_Composite_Criteria* Criteria() const { return frame_; }
  QWidget* Control(const char* Name) const;
  // The last request sent (for its readers).
  const strategies::NNRequest* LastRequest() const { return sent_ ? &last_request_ : nullptr; }

  void PaintSpectrum(QPainter& Canvas, int Width, int Height);
  void PaintComposite(QPainter& Canvas, int Width, int Height);
  void SpectrumMouseMove(int X, int Width);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FillTable();
  // The "Active cycles" lines of the terms; for the analyzer, its known terms marked.
  void ListTerms();
  // For the analyzer: the angle events of the terms left and the status text.
  void CallerTermsChanged();

  AstroCyclesContext context_;
  prices::IndexDefinition manual_definition_;
  AstroCycleTargets targets_;
  AstroCycleResult result_;
  foundation::CompositeCriteria criteria_;  // of the last calculation
  strategies::NNRequest last_request_;
  strategies::NNRequestChannel own_channel_;
  bool sent_ = false;
  bool busy_ = false;
  bool shown_ = false;
  bool calculate_as_ok_ = false;
  const prices::TTempArray* caller_target_ = nullptr;
  double caller_min_period_ = 0;
  foundation::CompositeCriteria caller_criteria_;
  std::unique_ptr<models::TEvList> window_events_;
  const std::vector<TTerm>* known_terms_ = nullptr;
  bool stop_requested_ = false;

  TTFrame_Composite_Criteria* frame_;
  QTabWidget* pages_;
  QComboBox* target_mode_;        // ComboBox1
  prices::TFrame_Stock_Index* target_frame_;
  QListWidget* terms_;            // ListBox1 "Active cycles"
  QPushButton* calculate_;        // BitBtn1
  QPushButton* wave_;             // BitBtn2
  QPushButton* break_;            // BitBtn4, the analyzer's search only
  QPushButton* delete_;           // SpeedButton1, the analyzer's search only
  QPushButton* delete_all_;       // SpeedButton2, the analyzer's search only
  QPushButton* ok_;               // the analyzer's modal search: closes with its terms
  QCheckBox* create_nn_;          // CheckBox1 "Create NN Projection Line"
  QProgressBar* gauge_;           // Gauge1
  QLabel* status_;                // the status panel
  QLabel* period_readout_;        // the right readout
  QLabel* term_readout_;          // the left readout
  QWidget* spectrum_box_;         // PaintBox1
  QWidget* composite_box_;        // PaintBox2
  QTableWidget* table_;           // StringGrid1
  QLabel* table_legend_;
};

// Opens the window (modal or not) and runs it as the entry points do: non-modal it calculates
// at once and hands the terms over; modal the calculation waits for "Calculate" (which closes
// with OK). The window is closed at the end either way.
void ShowAstroCyclesWindow(QWidget* Parent, const AstroCyclesContext& Context,
                           const prices::IndexDefinition& Definition, bool CreateNN, bool LinearOnly,
                           bool Modal, bool UseSolutionOptions, int32_t MinTerms);
// The modal dialog of "Extract Astronomical Cycles": true when it closed with OK, the angle
// events then also appended to Target.
bool ExtractAstroCyclesDialog(QWidget* Parent, const AstroCyclesContext& Context, models::TEvList& Target);

// What the spectrum analyzer hands the search of its activity and keeps of it.
struct AnalyzerAstroCycles {
  foundation::CompositeCriteria Criteria;
  double MinPeriodDays = 0;
  // The analyzer's activity on the model's grid bars.
  const prices::TTempArray* Target = nullptr;
  // Its term list and its events, where the found ones are merged (MergeAstroCycles).
  std::vector<TTerm>* Terms = nullptr;
  models::TEvList* Events = nullptr;
};
// Modal ("Revealing Astro Cycles" of the analyzer): the window waits for "Calculate", which
// closes it with OK; then the results are merged. True when merged.
bool ExtractAstroCyclesForAnalyzer(QWidget* Parent, const AstroCyclesContext& Context,
                                   const AnalyzerAstroCycles& Call);
// At once (the analyzer's pass over its cycles): shown, calculated, merged, closed.
void RunAstroCyclesForAnalyzer(QWidget* Parent, const AstroCyclesContext& Context,
                               const AnalyzerAstroCycles& Call);

}  // namespace spectrum
