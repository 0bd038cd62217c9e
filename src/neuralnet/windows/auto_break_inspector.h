#pragma once
// "Auto Break Inspector" (TWBRD_Auto): a small monitor of one window's long computation. The
// owner reports its running profit (MsgAutoBreakProfit with itself in LParam); the inspector lists
// each report and, with "Auto Stop" checked, stops the owner once the gain reaches the limit.
// The main window opens it (MsgShowBreakInspector with the owner in LParam); there is one
// inspector per owner, and it closes with its owner.
//
// A neural-net window is an owner: its training reports the signal profit of the forecast over
// the viewed range every "Recalculate after" steps (ReportTrainingProfit).

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/windows/base_windows.h"
#include "neuralnet/auto_break.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace neuralnet {

class TTQV_NN_Window;

inline constexpr const char* AutoBreakCaption = "Auto Break Inspector";

// What the inspector reads of its owner and does to it.
struct AutoBreakOwner {
  QPointer<QObject> Window;                // the owner; its address is the messages' LParam
  std::function<std::string()> Caption;    // the name the owner shows
  double Profit = 100;                     // percent of the starting capital, set before a report
  std::function<void()> Stop;              // ends the owner's run
};

class TWBRD_Auto : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWBRD_Auto(AutoBreakOwner Owner, AutoBreakSettings& Settings, QWidget* parent = nullptr);
  ~TWBRD_Auto() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;
  AutoBreakOwner& Owner() { return owner_; }
  const AutoBreakSettings& Settings() const { return settings_; }
  QListWidget* List() const { return list_box1_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Report();

  AutoBreakOwner owner_;
  AutoBreakSettings& settings_;
  QLabel* label1_;
  QListWidget* list_box1_;
  QLabel* label2_;
  QSpinBox* long_edit_mask1_;
  QPushButton* bit_btn1_;
  QPushButton* bit_btn2_;
  QCheckBox* check_box1_;
  QWidget* panel2_;
  QLabel* label3_;
  QSpinBox* spin_edit1_;
  QLabel* label4_;
};

// The open inspector of Owner, or null.
TWBRD_Auto* AutoBreakInspectorOf(const QObject* Owner);
// Raises the inspector of Owner.Window, or makes one (Parent's child window, Parent's font).
TWBRD_Auto* ShowAutoBreakInspector(QWidget* Parent, AutoBreakOwner Owner, AutoBreakSettings& Settings);

// The neural-net window as an owner.
AutoBreakOwner NeuralNetOwner(TTQV_NN_Window& Window);
// Asks the main window for Window's inspector.
void AskForAutoBreakInspector(TTQV_NN_Window& Window);
// After training step Step of Window: when the window has an inspector and the step is due,
// the view forecast anew and its signal profit reported.
void ReportTrainingProfit(TTQV_NN_Window& Window, int64_t Step);

}  // namespace neuralnet
