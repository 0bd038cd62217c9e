#pragma once
// The progress window of a script run: the stages of the script with the one running now
// marked, the status line the working module writes into, the mode of the run and the buttons
// "Прервать" (Break), "Продолжить" (Continue, while a step-by-step pause waits) and "Справка"
// (Help, while a pause has a help page). Always on top, without border icons; closing it is a
// Break. Also the locking and placing of the module windows a run drives.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "strategies/solution_script.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace strategies {

class TWWQV_T_Solutions : public QWidget, public SolutionProgress {
  Q_OBJECT
 public:
  // Break sets State.SolutionBreak (the main window's break flag of the run).
  explicit TWWQV_T_Solutions(SolutionRunState& State, QWidget* parent = nullptr);
  ~TWWQV_T_Solutions() override;

  void SetStages(const std::vector<std::string>& Stages);
  // The mode panel: "Final Forecast Mode" in yellow on red, "Back Testing Mode" white on blue.
  void SetMode(bool FinalForecast);

  // ---- SolutionProgress ----
  QObject* StatusLabel() override;
  void SetStatus(const std::string& Text) override;
  void LinkModuleStop(std::function<void()> Stop) override;
  void UnlinkModuleStop() override;
  void MarkStep(const std::string& Caption) override;
  void ModulePause(const ModulePauseRequest& Request) override;
  void Pump(int Times) override;

  // Lets pending messages run, four at a time, until Continue or Break ends the wait.
  void WaitForContinue();
  void BitBtn1Click();  // Break
  void BitBtn2Click();  // Continue
  void BitBtn3Click();  // Help
  // The timer (300 ms): Continue while waiting, Help while a page is named; closes on Break.
  void Timer1Timer();

  bool Waiting = false;
  // The run's Advisor: a pause shows the controls with the advisor's tips.
  bool Advisor = false;
  std::string HelpPage;
  int StepIndex = -1;
  bool ModuleStopLinked() const { return static_cast<bool>(module_stop_); }
  QListWidget* Stages() const { return list_box1_; }
  QLabel* ModePanel() const { return panel1_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  SolutionRunState& state_;
  std::function<void()> module_stop_;
  QLabel* label1_;
  QGroupBox* group_box1_;
  QListWidget* list_box1_;
  QLabel* panel1_;
  QPushButton* bit_btn1_;
  QPushButton* bit_btn2_;
  QPushButton* bit_btn3_;
  QTimer* timer1_;
};

// A module window while a run drives it: no border icons; Unlock gives back its system menu,
// minimise and maximise icons.
void LockModuleWindow(QWidget* Form);
void UnlockModuleWindow(QWidget* Form);
// Into the bottom-right corner of the screen.
void PlaceModuleWindow(QWidget* Form);

}  // namespace strategies
