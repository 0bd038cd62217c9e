#pragma once
// The parameter dialogs of the indicators the main chart adds (add_indicator.h):
//   TII_I1           window, smoothing method and price field of a moving average, an
//                    oscillator, the ADX or the Hurst exponent
//   TII_I1_Relative  the relative price oscillator: three windows, method, field, colour and
//                    width; "Default" writes RPO.ini, the speed buttons save and load *.rpo files
//   TII_I4           the volatility: source, method, smoothing period and its alpha, zero level
//   TII_I5           the big changes: absolute or percent, the smallest change

#include <QPointer>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "foundation/windows/base_windows.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QTimer;

namespace foundation {
class ColourGrid;
class TLongEditMask;
}  // namespace foundation

namespace prices {

class NumberInput;

// The smoothing methods and price fields the dialogs offer.
inline constexpr const char* SmoothingMethodNames[] = {"Simple", "Exponent", "Symmetric",
                                                       "New Symmetric"};
inline constexpr const char* DialogFieldNames[] = {"Open", "High", "Low", "Close", "Volume",
                                                   "Open Interest"};
inline constexpr const char* TypicalPriceName = "(High+Low+Close)/3";
// The file of the relative oscillator's defaults in the program folder, and its section.
inline constexpr const char* RpoIniFile = "RPO.ini";
inline constexpr const char* RpoSection = "RPO";

// A window edit 1..MaxIndexWindow from Min, and a combo box of Items with entry Index selected;
// named Name.
foundation::TLongEditMask* MakeWindowEdit(QWidget* Parent, const char* Name, int32_t Min,
                                          int32_t Value);
QComboBox* MakeListCombo(QWidget* Parent, const char* Name,
                         std::initializer_list<const char*> Items, int32_t Index);
QComboBox* MakeMethodCombo(QWidget* Parent, const char* Name, int32_t Method);

// Pressing x, X or the Cyrillic letter on that key in the two smoothing dialogs sets
// BreakKeyFlag.
class SmoothingDialogBase : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  using foundation::TAjustXYForm::TAjustXYForm;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// ---- TII_I1 ----------------------------------------------------------------------------------

// A value of -1 hides its label and control (and comes back as -1).
struct SmoothingParams {
  int32_t Window = 10;
  int32_t Method = 1;
  int32_t Field = 3;
};

class TII_I1 : public SmoothingDialogBase {
  Q_OBJECT
 public:
  TII_I1(const std::string& Caption, const SmoothingParams& Params, const std::string& PanelText,
         QWidget* parent = nullptr);
  SmoothingParams Value() const;

 private:
  SmoothingParams given_;
  foundation::TLongEditMask* window_;
  QComboBox* method_;
  QComboBox* field_;
};

// Shows TII_I1 at the pointer: the three values on OK, nothing on Cancel.
std::optional<SmoothingParams> AskSmoothingParams(QWidget* Owner, const std::string& Caption,
                                                  const SmoothingParams& Params,
                                                  const std::string& PanelText);

// ---- TII_I1_Relative -------------------------------------------------------------------------

struct RpoParams {
  int32_t Window1 = 1;
  int32_t Window2 = 10;
  int32_t Window3 = 10;  // 0: the plain difference of the averages
  int32_t Method = 1;
  int32_t Field = 3;  // 0..5, 6 the typical price
  int32_t Colour = 0x000000;
  int32_t Width = 1;
};

class TII_I1_Relative : public SmoothingDialogBase {
  Q_OBJECT
 public:
  TII_I1_Relative(const std::string& Caption, const RpoParams& Params, QWidget* parent = nullptr);
  RpoParams Value() const;

  // "Default": the shown method, field and windows into RPO.ini.
  void BitBtn3Click();
  // Save and load a parameter file (*.rpo), section OPTIONS, one key per control.
  void SpeedButton2Click();
  void SpeedButton1Click();

 private:
  RpoParams given_;
  foundation::TLongEditMask* window1_;
  foundation::TLongEditMask* window2_;
  foundation::TLongEditMask* window3_;
  QComboBox* method_;
  QComboBox* field_;
  QSpinBox* width_;
  foundation::ColourGrid* grid_;
};

// Shows TII_I1_Relative at the pointer: the values on OK, nothing on Cancel.
std::optional<RpoParams> AskRpoParams(QWidget* Owner, const std::string& Caption,
                                      const RpoParams& Params);

// ---- TII_I4 ----------------------------------------------------------------------------------

struct VolatilityParams {
  int32_t Source = 1;  // 0 true range, 1 close changes
  int32_t Method = 0;
  double Alpha = 2.0 / 16;  // the period 15
  double ZeroBelow = 0;
};

class TII_I4 : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TII_I4(const VolatilityParams& Params, QWidget* parent = nullptr);
  VolatilityParams Value() const;

 private:
  void RefreshAlpha();

  QComboBox* source_;
  QComboBox* method_;
  NumberInput* period_;
  NumberInput* alpha_;
  NumberInput* zero_below_;
  QTimer* timer_;
};

std::optional<VolatilityParams> EditVolatility(QWidget* Owner, const VolatilityParams& Params);

// ---- TII_I5 ----------------------------------------------------------------------------------

struct BigChangeParams {
  uint8_t Mode = 1;  // 0 points, 1 percent
  double MinChange = 1;
};

class TII_I5 : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TII_I5(const BigChangeParams& Params, QWidget* parent = nullptr);
  BigChangeParams Value() const;

 private:
  QComboBox* mode_;
  QLabel* unit_;
  NumberInput* min_change_;
};

std::optional<BigChangeParams> EditBigChanges(QWidget* Owner, const BigChangeParams& Params);

}  // namespace prices
