#pragma once
// The program's commands: every menu entry, tool button and pop-up entry of the main window,
// registered by the windows library whose action it runs (each in its one install function),
// with its caption, hint, places, shortcut, enabling rule and action. The main window builds its
// menus and tool panels from what is registered and runs a command by its name; so does a
// script. A command whose window is not built yet is registered without an action: it keeps its
// place, disabled, with its hint.
//
//   registry.Commands.Register({
//       .Name = "SpeedButton17",
//       .Caption = "Price Data Information",
//       .Hint = "Price Data Information",
//       .Places = {{.Container = "Panel6", .Order = 100, .Text = "Info"},
//                  {.Container = "View1", .Order = 80, .Control = "PriceDataInformation1"}},
//       .Enabled = foundation::WhenCalculated,
//       .Action = [&context](const foundation::CommandCall& Call) {
//         ShowInformationWindow(&Call.Host.Window(), context ...);
//       }});
//   registry.Commands.Run("SpeedButton17");   // or "PriceDataInformation1"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/windows/main_window_host.h"

namespace foundation {

// When a command (or a menu) is enabled; empty: always.
using EnableRule = std::function<bool(const ProgramStatus&)>;
// The rules the main window's commands use most.
bool WhenLoaded(const ProgramStatus& S);                      // a history is loaded
bool WhenCalculated(const ProgramStatus& S);                  // loaded and calculated
bool WhenPositionsCalculated(const ProgramStatus& S);         // calculated (with or without prices)
bool WhenEventsCalculated(const ProgramStatus& S);            // loaded, calculated, events view too

// A menu of the main window: on the menu bar, or the pop-up menu of its main tool panel.
struct MenuSpec {
  std::string Name{};             // its objectName, "File1"
  std::string Caption{};          // "&File"
  int Order = 0;                // left to right
  std::string RussianCaption{};   // what the main window shows once it is first shown; "" keeps
  EnableRule Enabled{};
  bool Popup = false;
};

// One place of a command: an entry of a menu or a button of one of the main window's panels.
// The containers (docs/ARCHITECTURE.md lists them): the menus by name ("File1" .. "Help1",
// "PopupMenu1"), the panels "Panel3" (main tool panel), "Panel7" (its indicator buttons),
// "Panel6" (chart tool panel), "GroupBox1" (the box over a chart that is not calculated),
// "PanelM25" (buttons of the "Solutions" page), "TabSheet2" (commands of the "VazidAdezod" page)
// and "TabSheet3" (the "Portfolio" page).
struct CommandPlace {
  std::string Container{};
  int Order = 0;                // ascending within the container; gaps leave room
  std::string Control{};          // the entry's or button's objectName; "" is the command's Name
  std::string Text{};             // the button's text or entry's caption; "" is the Caption
  std::string RussianText{};      // the text once the main window is first shown; "" keeps
  bool SeparatorBefore = false; // menus: a separator line before the entry
  bool Hidden = false;          // the control exists but is not shown
};

// What an action receives.
struct CommandCall {
  MainWindowHost& Host;
  bool Checked = false;  // a check item's state after the click
};
using CommandAction = std::function<void(const CommandCall&)>;

// What answers a message sent to the main window on behalf of a lower subsystem's windows (the
// neural-net request of the spectrum windows, answered by the neural-net windows).
using MessageAnswer = std::function<void(MainWindowHost& Host, int WParam, intptr_t LParam)>;

struct CommandSpec {
  std::string Name{};      // the objectName of its first control ("SpeedButton17")
  std::string Caption{};
  std::string Hint{};
  std::string Shortcut{};  // in QKeySequence's text form ("Ctrl+O"), on the command's menu entry
  std::vector<CommandPlace> Places{};
  EnableRule Enabled{};
  bool Checkable = false;  // a check item; Checked is its state at start
  bool Checked = false;
  CommandAction Action{};    // none: not built yet
};

enum class CommandRunResult { Ran, Unknown, NotBuilt, Disabled, NoHost };

class CommandRegistry {
 public:
  // Registers Spec. A command of the same name registered before is replaced, except that a
  // command without an action never replaces one that has one (a placeholder registered later
  // keeps the built command and its places).
  void Register(CommandSpec Spec);
  void RegisterMenu(MenuSpec Spec);

  // The command of this name or with a place of this control name; null when there is none.
  const CommandSpec* Find(std::string_view NameOrControl) const;
  // Every command, in the order of their first registration.
  std::vector<const CommandSpec*> Commands() const;
  // The menus in their order.
  std::vector<const MenuSpec*> Menus() const;
  const MenuSpec* FindMenu(std::string_view Name) const;

  // The places in Container, by their order (registration order on equal orders).
  struct Placed {
    const CommandSpec* Command;
    const CommandPlace* Place;
    std::string Control;  // the place's control name, the command's name filled in
    std::string Text;     // the place's text, the caption filled in
  };
  std::vector<Placed> InContainer(std::string_view Container) const;

  // The main window the actions run on (none before it exists and after it is gone).
  void SetHost(MainWindowHost* Host) { host_ = Host; }
  MainWindowHost* Host() const { return host_; }

  static bool Built(const CommandSpec& Command) { return static_cast<bool>(Command.Action); }
  // Built and its rule allows it in Status.
  static bool Enabled(const CommandSpec& Command, const ProgramStatus& Status);
  static bool Enabled(const MenuSpec& Menu, const ProgramStatus& Status);

  // Runs the command named (by its name or a control name) on the host when it is built and
  // enabled; a check item toggles first (or takes Checked).
  CommandRunResult Run(std::string_view NameOrControl);
  CommandRunResult Run(std::string_view NameOrControl, bool Checked);
  // The answer to the main window's message Msg (a later one replaces it).
  void AnswerMessage(int Msg, MessageAnswer Answer);
  // Runs the answer to Msg on the host; false when there is none or no host.
  bool Deliver(int Msg, int WParam, intptr_t LParam);

  // A check item's state.
  bool IsChecked(std::string_view NameOrControl) const;
  void SetChecked(std::string_view NameOrControl, bool Checked);

 private:
  CommandRunResult RunWith(const CommandSpec* Command, bool Checked);
  CommandSpec* FindMutable(std::string_view NameOrControl);

  std::vector<std::unique_ptr<CommandSpec>> commands_;
  std::vector<std::unique_ptr<MenuSpec>> menus_;
  std::vector<std::pair<int, MessageAnswer>> answers_;
  MainWindowHost* host_ = nullptr;
};

}  // namespace foundation
