#pragma once
// "Price-Events Master (Neural Net Outputs) " (TDSS_50Add_New): the definition of one net
// output, a price change of a percent, a kind of turning point or a price index, tried against
// the price history and previewed over it. Its page settings can be kept as the defaults in
// Ini/NN_Outputs_Def.ini.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/double_list.h"
#include "foundation/windows/base_windows.h"
#include "neuralnet/net_outputs.h"
#include "prices/windows/filtered_wave_window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace prices {
class NumberInput;
class TFrame_Stock_Index;
class TTime_Set;
}

namespace neuralnet {

class NNPaintBox;

// The index kinds the master offers: every kind but "Big Changes".
foundation::ObjectSet OutputIndexKinds();
// "<program folder>/Ini/NN_Outputs_Def.ini".
std::string OutputsMasterSettingsFile();

struct OutputsMasterContext {
  prices::TTime_Set* Prices = nullptr;
  const foundation::TCorvaDoubleList* Times = nullptr;  // the caller's bar times
  double ViewFrom = 0, ViewTo = 0;                      // the preview's span (the grid's)
  // The turning-points dialog over the model and the program's turning-point definition.
  prices::FilteredWaveModel Zigzag;
  std::function<std::string(double)> TimeToText;
  std::function<void(const std::string&)> SetStatusText;
};

class TDSS_50Add_New : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // OutputIndex: the number of outputs the caller has (it chooses the line colours).
  TDSS_50Add_New(const OutputsMasterContext& Context, int32_t OutputIndex, QWidget* parent = nullptr);
  ~TDSS_50Add_New() override;

  // The definition of the last "Try", with the colours of OutputIndex.
  OutputEventDefinition Value() const;
  // "Try" of the active page.
  void TryActivePage();
  void TryUpDown();
  void TryTurningPoints();
  void TryIndex();
  // "Default": the pages' settings into the settings file.
  void SaveDefaults();
  // The OK button's rule.
  void RefreshOk();
  // The active page's result is a curve (not event bars).
  bool IsCurveKind() const;
  int32_t KindCode() const { return kind_code_; }
  int32_t EventBarCount() const;
  void PaintPreview(QPainter& Canvas, const QRect& Client);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void LoadDefaults();
  void Compute();

  OutputsMasterContext context_;
  int32_t output_index_;
  OutputEventDefinition definition_;
  std::unique_ptr<TStockEventStruct> result_;
  int32_t kind_code_ = 0;

  QTabWidget* pages_;             // PageControl1
  prices::NumberInput* percent_;  // NumInp1
  QComboBox* up_down_;            // ComboBox1
  QComboBox* compare_;            // ComboBox3
  QLabel* points_;                // StaticText1
  QButtonGroup* tp_kinds_;        // SpeedButton1 .. SpeedButton5
  prices::TFrame_Stock_Index* index_frame_;
  NNPaintBox* preview_;           // PaintBox1
  QPushButton* try_;              // BitBtn6
  QPushButton* ok_;               // BitBtn2
  QPushButton* cancel_;           // BitBtn3
  QPushButton* default_;          // BitBtn7
  QTimer* timer1_;
};

// The master over Context; the definition on OK (with a result that has a bar), else nothing.
std::optional<OutputEventDefinition> EditOutputDefinition(QWidget* parent, const OutputsMasterContext& Context,
                                                          int32_t OutputIndex);

}  // namespace neuralnet
