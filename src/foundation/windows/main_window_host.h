#pragma once
// What a command of any subsystem may ask of the main window. The main window implements it;
// a command receives it when it runs (foundation/windows/command_registry.h), so no lower
// library names the main window.

#include <cstdint>

class QWidget;

namespace foundation {

class TPredictorProfile;

// The part of the model's grid the main chart shows: the first and last grid bar and their
// moments. Projection windows keep a reference and read and change it with the chart.
struct ViewedRange {
  int32_t First = 1;
  int32_t Last = 1;
  double Start = 0;
  double End = 0;
};

// What the enabling rules of the commands read, as the main window sees it at each tick.
struct ProgramStatus {
  bool Loaded = false;            // a price history is loaded
  bool Calculated = false;        // the grid's positions are computed
  bool EventsCalculated = false;  // the events view ("VazidAdezod") is calculated
  bool CanComputePositions = false;
  bool CanUnMagnify = false;      // the zoom history holds an interval
  // A shown window takes the view buttons (the neural net's results panel): the chart's own
  // "Pointer" and "Maximize viewed interval" wait.
  bool ViewButtonsTaken = false;
};

class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  // The main window: the parent of the windows a command opens, and the font they take.
  virtual QWidget& Window() = 0;
  // The price chart (PaintBoxM) that projection windows draw on and take the mouse of.
  virtual QWidget& Chart() = 0;
  // The viewed part of the grid, shared with the projection windows.
  virtual ViewedRange& View() = 0;
  // Whether the whole grid is viewed.
  virtual bool WholeGridViewed() const = 0;
  // The box of the "Solutions" page that holds the serve panels of the open projections.
  virtual QWidget& ServePanelBox() = 0;
  // The training, verifying and testing profile around the learning-bound cursor; null until
  // the main window was first shown.
  virtual TPredictorProfile* Profile() = 0;
  // Repaints the chart and the interval bar under it.
  virtual void RepaintChart() = 0;
  // Asks whether the open strategies (serve panels) may close before the price data changes;
  // false when the user keeps them.
  virtual bool AskCloseStrategies() = 0;
  // Closes the projection windows and empties the strategy and zoom state.
  virtual void CloseModuleWindows() = 0;
  virtual ProgramStatus Status() const = 0;
};

}  // namespace foundation
