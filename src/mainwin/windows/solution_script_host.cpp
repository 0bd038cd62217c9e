/*
 * Gives script runs access to the main window through the program registry and adds two script
 * commands to the command table. The commands reach the window through the run context's host,
 * which asks the registry at each call.
 */
#include "mainwin/windows/solution_script_host.h"

#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/main_window_host.h"

namespace mainwin {

namespace {

class MainWindowSolutionHost final : public strategies::SolutionScriptHost {
 public:
  explicit MainWindowSolutionHost(foundation::ProgramRegistry& Registry) : registry_(Registry) {}
  // Not cached, since the host can change or be absent; callers must check for null.
  foundation::MainWindowHost* Main() override { return registry_.Commands.Host(); }
  void SetLbcToLastPricePoint() override {
    // "Set LBC to Last Price Point (Final Forecast)"
    (void)registry_.Commands.Run("SpeedButton16");
  }

 private:
  // Held by reference, so the registry must outlive each shared copy of this host.
  foundation::ProgramRegistry& registry_;
};

}  // namespace

std::shared_ptr<strategies::SolutionScriptHost> MakeSolutionScriptHost(
    foundation::ProgramRegistry& Registry) {
  return std::make_shared<MainWindowSolutionHost>(Registry);
}

void RegisterMainWindowScriptCommands(strategies::SolutionCommandTable& Table) {
  // Does nothing but succeed, so a script may contain the word.
  Table.Register("NO_VERIFY", [](std::string_view, strategies::SolutionRunContext&) {
    return foundation::Outcome::Ok();
  });
  // Without a main window or profile nothing is dropped, yet the forms are still told and the
  // command succeeds.
  Table.Register("SET_LBC_TO_VERIFY", [](std::string_view, strategies::SolutionRunContext& C) {
    foundation::MainWindowHost* main = C.Host ? C.Host->Main() : nullptr;
    if (main && main->Profile()) main->Profile()->DropVerifying();
    foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
    return foundation::Outcome::Ok();
  });
}

}  // namespace mainwin
