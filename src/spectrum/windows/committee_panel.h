#pragma once
// The analyzer's "Spectrum Committee" panel: the current periodogram added to the committee
// under a name, or a series of periodograms with the training end moved step by step back
// into the history ("Many"), each added as "LBC=" and its date.

#include <QGroupBox>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

namespace spectrum {

class TSS_S29N1;
class TWSp_Committee;

class TCommitteePanel : public QGroupBox {
  Q_OBJECT
 public:
  // Committee gives the committee window, shown.
  TCommitteePanel(TSS_S29N1& Analyzer, std::function<TWSp_Committee*()> Committee, QWidget* parent);

  // "Open", "Add", "Many", "Break", "Clear".
  void SpeedButton14Click();
  void SpeedButton15Click();
  void SpeedButton18Click();
  void SpeedButton19Click() { break_requested_ = true; }
  void BitBtnClearComClick();
  void UpdateCommitteeLabels();
  bool Running() const { return running_; }

 private:
  void Tick();
  std::string MomentText(double T) const;

  TSS_S29N1& analyzer_;
  std::function<TWSp_Committee*()> committee_;
  bool break_requested_ = false;
  bool running_ = false;
  QToolButton* add_;           // SpeedButton15
  QToolButton* many_;          // SpeedButton18
  QToolButton* break_;         // SpeedButton19
  QSpinBox* steps_;            // SpinEdit11
  QSpinBox* share_;            // SpinEdit12
  QWidget* vary_;              // GroupBox14A
  QLabel* from_;               // Label28
  QLabel* to_;                 // Label29
  QLabel* resolution_;         // Label30
  QTimer* timer_;
};

}  // namespace spectrum
