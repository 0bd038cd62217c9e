#pragma once
// The whole program in a test: started as main() starts it (the real program block, the
// program folder of the test seeded with the default data files, the main window shown
// offscreen), a small real history opened through the main window's own command, the real open
// dialog and its recognition, and commands run by their registered names.
//
//   program_test::ProgramRun run;                 // the program, shown
//   run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 400));
//   run.Calculate();                              // "Calculate" of the box over the chart
//   run.Run("SpeedButton17");                     // "Price Data Information"
//
// Its end answers the exit question and shuts the program down as main() does.

#include <QPoint>
#include <string>

#include "app/program_block.h"
#include "events/event_record.h"
#include "foundation/windows/command_registry.h"
#include "mainwin/mainwin_context.h"
#include "prices/price_settings.h"

class QWidget;

namespace mainwin {
class ChartPaintBox;
class ModelObject;
class TForm1;
}  // namespace mainwin

namespace program_test {

// Writes a daily history of Count bars from 2000-01-03 (a random walk of the given seed) as
// "Date,Open,High,Low,Close,Volume" with ISO dates below the test's program folder, and
// returns its path.
std::string WriteDailyHistory(const std::string& Name, int Count, unsigned Seed = 7);

// The new moons (the transit Sun conjunct the transit Moon), an event of instants: a model
// whose curve a few hundred daily bars fill with about one hit a month. Culmination 0 makes it
// the state around them.
events::EventRecord NewMoons(uint8_t Culmination = 1);

// Confirms the place dialog of the next text load (its trading start, zone and place) as it
// stands, once it is shown.
void ConfirmPlaceDialogWhenShown();

// Opens File through the price file open dialog as a script does (its history entry opened
// and loaded, the place dialog confirmed as it stands, the dialog closed), on the model of
// State with the dialog's memory and the program's import dialogs; the grid's span follows the
// dialog (its size does not). True when the history or its bar size changed. For windows tested
// apart from the main window.
bool OpenHistoryThroughDialog(app::ProgramState& State, const std::string& File);

// Stands by for the "Creating Metrics Data File ...." window while it lives: once the window's
// build runs it presses Break on the progress window, and then the window's button that closes
// it. For flows that reach the planetary-time tables without the (large) file.
class MetricsBuildBreaker {
 public:
  MetricsBuildBreaker();
  ~MetricsBuildBreaker();
  MetricsBuildBreaker(const MetricsBuildBreaker&) = delete;
  MetricsBuildBreaker& operator=(const MetricsBuildBreaker&) = delete;

  // The window came, and what its progress panel showed when it closed.
  bool Shown() const { return shown_; }
  const std::string& Title() const { return title_; }
  const std::string& Progress() const { return progress_; }

 private:
  class QTimer* timer_;
  bool shown_ = false;
  bool broke_ = false;
  std::string title_;
  std::string progress_;
};

class ProgramRun {
 public:
  ProgramRun();
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  app::ProgramBlock& Block() { return block_; }
  app::ProgramState& State() { return block_.State(); }
  mainwin::MainWinContext& Context() { return block_.State().mainwin; }
  mainwin::TForm1& Form() { return *form_; }
  mainwin::ModelObject& Model();
  mainwin::ChartPaintBox& Chart();

  // Opens File through "Open Price History File" (the toolbar button, or the menu entry), the
  // real dialog and the place dialog confirmed; then paints the chart.
  void OpenHistory(const std::string& File, bool Toolbar = true);
  // Opens File as a user does: the toolbar's "Open Price History File", in the open dialog
  // "Default Directory", the file clicked in the list of the text page, "Загрузить", the place
  // dialog's OK, "Выход". File lies in the program's price folder (TIME_SET), where a user puts
  // the histories downloaded; then paints the chart.
  void OpenHistoryAsUser(const std::string& File);
  // "Calculate" of the box over the chart; then paints the chart.
  void Calculate();
  // Runs a command by its registered name (or a control name of it).
  foundation::CommandRunResult Run(const std::string& Name);
  // Clicks the control of a command (its button) as a user does.
  void Click(const std::string& Name);

  // Paints the chart now, so the mouse finds the price area of this paint.
  void Paint();
  // The text of status panel I.
  std::string Panel(int I);
  // The pixel column of moment T in the price area of the last paint, and its middle row.
  int XAt(double T);
  int MidY();

 private:
  app::ProgramBlock block_;
  mainwin::TForm1* form_ = nullptr;
};

}  // namespace program_test
