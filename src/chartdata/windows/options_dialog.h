#pragma once
// The "Options" window: display settings of the main window, the date order, the windows'
// font and scale, the calculation options, and a few settings of the price, event, spectrum and
// neural-net sides, with buttons that open the dialogs of rulerships, orbs, fonts and the rest.
//
// Most settings take effect on OK. Those marked "at once" take effect while the window is open,
// through the caller's OptionsPreview, and Cancel hands the preview the values the window was
// opened with, so every one of them is restored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QScrollBar;
class QSpinBox;
class QRadioButton;
class QPushButton;
class QWidget;

namespace chartdata {

struct OptionsValues {
  // General
  int32_t ScaleFontTo = 100;           // percent of the designed size; OK
  std::string FontName = "Arial";      // the main window's font: at once
  int32_t FontSize = 8;
  bool FontBold = false;
  int32_t TimeStyle = 0;               // 0 European (dd.mm), 1 American (mm.dd): at once
  bool ShowPriceChartHeader = true;    // at once
  uint8_t TimeGridOption = 1;          // 0 or 1 as the box stores it; OK
  bool CrossHair = true;               // OK
  int32_t ExperienceLevel = 1;         // 0 beginners, 1 intermediate, 2 advanced: at once
  bool UseAstronomy = false;           // at once
  bool UseTransparency = false;        // OK
  int32_t Transparency = 150;          // 0..255: at once
  // Colors (all at once)
  uint8_t TrainingColorRed = 0, TrainingColorGreen = 0;  // blue 255
  uint8_t TestingColorBlue = 0, TestingColorGreen = 0;   // red 255
  int32_t VerifyingBlendPercent = 50;
  // Price chart (OK)
  bool CreateRelativeOscillator = true;
  int32_t MovingAverage1 = 1, MovingAverage2 = 10, MovingAverage3 = 10;
  int32_t EfficiencyMeasure = 0;       // 0 relative, 1 absolute changes
  // Astronomy (OK; the calculation settings)
  int32_t HouseSystem = 1;
  bool Parallax = false;
  bool Aberration = true;
  int32_t EclipseMode = 1;             // 0 for the place, 1 anywhere on the Earth
  bool MeanMoonNode = false;
  int32_t SiderealMode = 0;
  // Trade days, DOD, neural net (OK)
  bool TradeDaysOnlyForNeuralNet = true;
  int32_t BarProportionKind = 0;
  bool WaveletSubOptimization = false;
  std::vector<std::string> IndexNames;  // the lines of "Use Indexes" (not edited)
  std::vector<bool> UsedIndexes;        // parallel to IndexNames
  bool UsePlanetaryHours = false;       // a calculation setting
  int32_t FastSolutionKind = 0;         // 0 linear model, 1 neural net

  friend bool operator==(const OptionsValues&, const OptionsValues&) = default;
};

// Whether After changes a setting the charts are computed with: eclipse mode, house system,
// parallax, aberration, node kind, sidereal mode or planetary hours.
bool CalcOptionsChanged(const OptionsValues& Before, const OptionsValues& After);

// What the window does outside itself while it is open. Every member may be empty: a button
// whose command is empty is disabled.
struct OptionsCommands {
  // The at-once settings as the window now shows them (also the opening values on Cancel).
  std::function<void(const OptionsValues&)> Preview{};
  std::function<void()> Rulership{};        // these three mark the calculation as changed
  std::function<void()> SwissEphemeris{};  // given only while the outside library is available
  std::function<void()> PlanetaryPicture{};
  std::function<void()> OrbFigure{};
  std::function<void()> Orbs{};
  std::function<void()> AstrologicalFont{};
  std::function<void()> PricePoints{};
  std::function<void()> TradeDays{};
};

// The result of OK: the edited values and whether the charts must be computed again.
struct OptionsResult {
  OptionsValues Values;
  bool CalcChanged = false;
};

class TSS_KQOptions : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TSS_KQOptions(const OptionsValues& Values, OptionsCommands Commands, QWidget* parent = nullptr);

  OptionsValues Value() const;
  // True once a button that changes the calculation was used, or when Value() differs from the
  // opening values in a calculation setting.
  bool CalcChanged() const;

 protected:
  void accept() override;
  void reject() override;

 private:
  void BuildGeneralPage(QWidget* Page);
  void BuildColorsPage(QWidget* Page);
  void BuildPriceChartPage(QWidget* Page);
  void BuildAstronomyPage(QWidget* Page);
  void BuildOtherPages(QWidget* TradeDays, QWidget* Dod, QWidget* NeuralNet);
  QPushButton* CommandButton(QWidget* Page, const char* Name, const QString& Caption,
                             const std::function<void()>& Command, bool ChangesCalc);
  void PreviewNow();

  OptionsValues opened_;
  OptionsValues colours_;  // the colour components and density as the window shows them
  OptionsCommands commands_;
  bool calc_button_used_ = false;
  bool loading_ = true;

  QSpinBox* scale_;
  QListWidget* font_list_;
  QSpinBox* font_size_;
  QCheckBox* bold_;
  QRadioButton* american_;
  QRadioButton* european_;
  QCheckBox* header_;
  QCheckBox* time_grid_;
  QCheckBox* cross_hair_;
  QComboBox* level_;
  QComboBox* astronomy_;
  QCheckBox* use_transparency_;
  QScrollBar* transparency_;
  QScrollBar* density_;
  QWidget* oscillator_group_;
  QCheckBox* oscillator_;
  QSpinBox* ma_[3];
  QComboBox* efficiency_;
  QComboBox* houses_;
  QCheckBox* parallax_;
  QCheckBox* aberration_;
  QComboBox* eclipse_;
  QComboBox* node_;
  QComboBox* sidereal_;
  QCheckBox* trade_days_;
  QComboBox* bar_proportion_;
  QCheckBox* wavelets_;
  QListWidget* indexes_;
  QCheckBox* planetary_hours_;
  QComboBox* fast_solution_;
  QWidget* colors_page_ = nullptr;
  QWidget* training_palette_;
  QWidget* testing_palette_;
};

// Shows the window: the edited values and the calculation flag on OK, nothing on Cancel (the
// at-once settings then back at Values through Commands.Preview).
std::optional<OptionsResult> EditOptions(QWidget* Parent, const OptionsValues& Values,
                                         OptionsCommands Commands = {});

}  // namespace chartdata
