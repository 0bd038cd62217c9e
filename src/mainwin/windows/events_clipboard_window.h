#pragma once
// "Events Clipboard Content": the events other windows put on the model clipboard, kept current
// while it changes. The user deletes events, clears the clipboard, turns every event into its
// culmination form, saves the clipboard as an events file, or double-clicks one event to make it
// the main window's whole logical model, loaded into the events model editor. One window, made
// at start and shown by the main window's command; it stays on top.

#include <functional>
#include <string>

#include "events/event_text.h"
#include "events/logical_model.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/main_window_host.h"
#include "foundation/windows/program_registry.h"
#include "mainwin/mainwin_context.h"
#include "models/events_model_list.h"

class QLabel;
class QListWidget;

namespace models {
class TWW_EdEv;
}

namespace mainwin {

// What the window works on; every record outlives it.
struct EventsClipboardInputs {
  models::TEvList* Clipboard = nullptr;
  events::TEventsList* Model = nullptr;  // the main window's logical model
  std::function<events::EventTextSettings()> Texts;
  // The events model editor (made when first asked for).
  std::function<models::TWW_EdEv*()> Editor;
  // The main window's "Calculate" of the events view.
  std::function<void()> Recalculate;
  std::string LibFolder;  // where the save dialog starts
};

class TWWQV_Clipboard : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_Clipboard(const EventsClipboardInputs& Inputs, QWidget* parent = nullptr);
  const EventsClipboardInputs& Inputs() const { return in_; }

  void OnMessage(int msg, int wparam, intptr_t lparam) override;
  // The list made again from the clipboard, the selected line kept while it exists.
  void Rebuild();

 private:
  void DeleteSelected();
  void MakeCulminations();
  void Save();
  void OpenInEditor(int Row);

  EventsClipboardInputs in_;
  QListWidget* list_;
  QLabel* status_;
};

// What the window works on in the program.
EventsClipboardInputs EventsClipboardInputsOf(MainWinContext& Context,
                                              foundation::ProgramRegistry& Registry,
                                              foundation::MainWindowHost& Host);
// Registers the window, made at start.
void RegisterEventsClipboardWindow(foundation::WindowRegistry& Windows, MainWinContext& Context,
                                   foundation::ProgramRegistry& Registry);
// The main window's "Events Clipboard Content".
void ShowEventsClipboard(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows);

}  // namespace mainwin
