#include "foundation/windows/command_registry.h"

#include <algorithm>

namespace foundation {

bool WhenLoaded(const ProgramStatus& S) { return S.Loaded; }
bool WhenCalculated(const ProgramStatus& S) { return S.Loaded && S.Calculated; }
bool WhenPositionsCalculated(const ProgramStatus& S) { return S.Calculated; }
bool WhenEventsCalculated(const ProgramStatus& S) {
  return S.Loaded && S.Calculated && S.EventsCalculated;
}

namespace {

bool Names(const CommandSpec& Command, std::string_view Name) {
  if (Command.Name == Name) return true;
  return std::any_of(Command.Places.begin(), Command.Places.end(),
                     [Name](const CommandPlace& p) { return p.Control == Name; });
}

}  // namespace

void CommandRegistry::Register(CommandSpec Spec) {
  for (std::unique_ptr<CommandSpec>& c : commands_) {
    if (c->Name != Spec.Name) continue;
    if (Built(*c) && !Built(Spec)) return;
    *c = std::move(Spec);
    return;
  }
  commands_.push_back(std::make_unique<CommandSpec>(std::move(Spec)));
}

void CommandRegistry::RegisterMenu(MenuSpec Spec) {
  for (std::unique_ptr<MenuSpec>& m : menus_)
    if (m->Name == Spec.Name) {
      *m = std::move(Spec);
      return;
    }
  menus_.push_back(std::make_unique<MenuSpec>(std::move(Spec)));
}

CommandSpec* CommandRegistry::FindMutable(std::string_view NameOrControl) {
  for (const std::unique_ptr<CommandSpec>& c : commands_)
    if (c->Name == NameOrControl) return c.get();
  for (const std::unique_ptr<CommandSpec>& c : commands_)
    if (Names(*c, NameOrControl)) return c.get();
  return nullptr;
}

const CommandSpec* CommandRegistry::Find(std::string_view NameOrControl) const {
  return const_cast<CommandRegistry*>(this)->FindMutable(NameOrControl);
}

std::vector<const CommandSpec*> CommandRegistry::Commands() const {
  std::vector<const CommandSpec*> all;
  for (const std::unique_ptr<CommandSpec>& c : commands_) all.push_back(c.get());
  return all;
}

std::vector<const MenuSpec*> CommandRegistry::Menus() const {
  std::vector<const MenuSpec*> all;
  for (const std::unique_ptr<MenuSpec>& m : menus_) all.push_back(m.get());
  std::stable_sort(all.begin(), all.end(),
                   [](const MenuSpec* a, const MenuSpec* b) { return a->Order < b->Order; });
  return all;
}

const MenuSpec* CommandRegistry::FindMenu(std::string_view Name) const {
  for (const std::unique_ptr<MenuSpec>& m : menus_)
    if (m->Name == Name) return m.get();
  return nullptr;
}

std::vector<CommandRegistry::Placed> CommandRegistry::InContainer(
    std::string_view Container) const {
  std::vector<Placed> placed;
  for (const std::unique_ptr<CommandSpec>& c : commands_)
    for (const CommandPlace& p : c->Places)
      if (p.Container == Container)
        placed.push_back({c.get(), &p, p.Control.empty() ? c->Name : p.Control,
                          p.Text.empty() ? c->Caption : p.Text});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.Place->Order < b.Place->Order;
  });
  return placed;
}

bool CommandRegistry::Enabled(const CommandSpec& Command, const ProgramStatus& Status) {
  return Built(Command) && (!Command.Enabled || Command.Enabled(Status));
}

bool CommandRegistry::Enabled(const MenuSpec& Menu, const ProgramStatus& Status) {
  return !Menu.Enabled || Menu.Enabled(Status);
}

CommandRunResult CommandRegistry::RunWith(const CommandSpec* Command, bool Checked) {
  if (!Command) return CommandRunResult::Unknown;
  if (!Built(*Command)) return CommandRunResult::NotBuilt;
  if (!host_) return CommandRunResult::NoHost;
  if (!Enabled(*Command, host_->Status())) return CommandRunResult::Disabled;
  if (Command->Checkable) const_cast<CommandSpec*>(Command)->Checked = Checked;
  // The action may replace the registry's commands; it runs on a copy.
  const CommandAction action = Command->Action;
  action(CommandCall{*host_, Checked});
  return CommandRunResult::Ran;
}

CommandRunResult CommandRegistry::Run(std::string_view NameOrControl) {
  const CommandSpec* command = Find(NameOrControl);
  return RunWith(command, command && command->Checkable ? !command->Checked : false);
}

CommandRunResult CommandRegistry::Run(std::string_view NameOrControl, bool Checked) {
  return RunWith(Find(NameOrControl), Checked);
}

void CommandRegistry::AnswerMessage(int Msg, MessageAnswer Answer) {
  for (auto& [msg, answer] : answers_)
    if (msg == Msg) {
      answer = std::move(Answer);
      return;
    }
  answers_.emplace_back(Msg, std::move(Answer));
}

bool CommandRegistry::Deliver(int Msg, int WParam, intptr_t LParam) {
  if (!host_) return false;
  for (const auto& [msg, answer] : answers_)
    if (msg == Msg && answer) {
      // The answer may register answers itself; it runs on a copy.
      const MessageAnswer run = answer;
      run(*host_, WParam, LParam);
      return true;
    }
  return false;
}

bool CommandRegistry::IsChecked(std::string_view NameOrControl) const {
  const CommandSpec* command = Find(NameOrControl);
  return command && command->Checked;
}

void CommandRegistry::SetChecked(std::string_view NameOrControl, bool Checked) {
  if (CommandSpec* command = FindMutable(NameOrControl)) command->Checked = Checked;
}

}  // namespace foundation
