#pragma once
// "Buy/Sell Signals Algorithm Editor" (TWWQV_BSS): the signal settings of every output of a net
// tuned on the projection lines of the net and of its linear model. The frame TWFr_BSS edits
// the settings of the chosen line; the editor simulates them over the chosen interval, draws the
// line with its signals (and the prices), and searches the settings that trade best.
//
// The settings flow: the frame is loaded from OutputSettings whenever the line or the interval
// changes, and every change of the frame is written back at once into the entry of the chosen
// line's output, so nothing the user set is lost by switching lines or pressing OK.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "neuralnet/buy_sell_signals.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace prices {
class NumberInput;
}

namespace neuralnet {

// The settings frame of one BSSSettings.
class TWFr_BSS : public QWidget {
  Q_OBJECT
 public:
  explicit TWFr_BSS(QWidget* parent = nullptr);
  BSSSettings GetSettings() const;
  void SetSettings(const BSSSettings& Settings);
  // MinChange written only while "Turning Points" is chosen.
  void SetMinChange(double Value);

 signals:
  // The user changed a control.
  void Changed();

 private:
  void ShowConfirmation();
  QComboBox* combo_box1_;
  prices::NumberInput* num_inp3_;
  QGroupBox* group_box1_;
  QSpinBox* spin_edit1_;
  prices::NumberInput* num_inp2_;
  prices::NumberInput* num_inp4_;
  bool loading_ = false;
};

// A projection line handed to the editor with the output whose settings it uses.
struct EditorLine {
  TBSS_Proj_Line Line;
  int32_t Output = 0;
};

class TWWQV_BSS : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_BSS(QWidget* parent = nullptr);
  ~TWWQV_BSS() override;

  // Set by the opener before the window shows.
  std::unique_ptr<TBSS> Simulator;
  std::vector<EditorLine> Lines;
  std::vector<BSSSettings> OutputSettings;
  int32_t LBCIndex = 0, LastIndex = 0, VerifyEndIndex = 0;
  double LastPriceMoment = 0;  // the moment of the last price bar
  std::function<models::ModelTextSettings()> TextSettings;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
  // The third interval ("Verifying points") taken away, for a verifying interval under 5 points.
  void DropVerifyingInterval();

  // The analysed and the shown intervals.
  int32_t AnalysedFirst = 0, AnalysedLast = 0, ShownFirst = 0, ShownLast = 0;
  std::string Summary;
  std::vector<TAlg_Info> Results;

  void Simulate();
  void Search();
  void OnMessage(int Msg, int WParam, intptr_t LParam) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LineOrIntervalChosen();
  void SetIntervals();
  void StoreFrame();
  void ListResults();
  void MoveShown(ChartMove M);
  void PaintChart(QPainter& P, const QRect& Client);
  const EditorLine* ChosenLine() const;

  TWFr_BSS* frame_;
  QComboBox* combo_box1_;
  QComboBox* combo_box2_;
  QCheckBox* check_box2_;
  QWidget* paint_box1_;
  QTextEdit* rich_edit_info_;
  QTextEdit* rich_edit_p_;
  QTextEdit* rich_edit_f_;
  QGroupBox* group_box8_;
  QListWidget* list_box1_;
  QPushButton* bit_btn1_;
  QPushButton* bit_btn2_;
  QPushButton* bit_btn3_;
  QToolButton* speed_button1_;
  bool shown_once_ = false;
  int32_t line_item_ = -1;  // the line whose output the frame edits
  QRect chart_rect_;
  QPoint drag_origin_{-10000, 0}, drag_current_;
};

}  // namespace neuralnet
