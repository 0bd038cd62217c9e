// The registry through which every windows library enters the program: commands found by any of
// their control names, run only when built and enabled on a main window, placeholders that never
// displace a built command, places in their order; single windows found again and numbered ones
// made anew, with the instances made without a parent destroyed by the registry.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "foundation/windows/program_registry.h"

namespace {

using foundation::CommandRunResult;
using foundation::CommandSpec;
using foundation::ProgramStatus;

// Stands in for the main window with one plain widget: Window, Chart and ServePanelBox all return
// it, so a window parented to any of them becomes a child of the same object. Profile gives null,
// so nothing run against this host may rely on a profile.
class FakeHost final : public foundation::MainWindowHost {
 public:
  QWidget& Window() override { return window; }
  QWidget& Chart() override { return window; }
  foundation::ViewedRange& View() override { return view; }
  bool WholeGridViewed() const override { return true; }
  QWidget& ServePanelBox() override { return window; }
  foundation::TPredictorProfile* Profile() override { return nullptr; }
  void RepaintChart() override {}
  bool AskCloseStrategies() override { return true; }
  void CloseModuleWindows() override {}
  ProgramStatus Status() const override { return status; }

  QWidget window;
  foundation::ViewedRange view;
  // Set directly by a test before Run; Status hands out a copy, so a later change is seen only by
  // the next call.
  ProgramStatus status;
};

TEST(ProgramRegistry, ACommandRunsByAnyOfItsNamesOnlyWhenBuiltEnabledAndHosted) {
  foundation::CommandRegistry commands;
  std::vector<std::string> ran;
  // The first place names no control, so it adds no name of its own. The second gives
  // PriceDataInformation1, under which Run must find this same command.
  commands.Register({.Name = "SpeedButton17",
                     .Caption = "Price Data Information",
                     .Places = {{.Container = "Panel6", .Order = 10},
                                {.Container = "View1", .Order = 5, .Control = "PriceDataInformation1"}},
                     .Enabled = foundation::WhenCalculated,
                     .Action = [&](const foundation::CommandCall&) { ran.push_back("info"); }});
  // Without an Action the spec is only a placeholder: Run answers NotBuilt for it even when the
  // host is there and everything is loaded and calculated.
  commands.Register({.Name = "SpeedButton13", .Caption = "Neural Net", .Hint = "Create Neural Net Solutions"});

  struct Case {
    const char* name;
    bool hosted, loaded, calculated;
    CommandRunResult result;
  };
  // Each refusal is isolated. The first row has a status that would allow the command, so only the
  // missing host can stop it; the second has a host and loaded data, so only Calculated being
  // false can.
  for (const Case& c : {Case{"SpeedButton17", false, true, true, CommandRunResult::NoHost},
                        Case{"SpeedButton17", true, true, false, CommandRunResult::Disabled},
                        Case{"PriceDataInformation1", true, true, true, CommandRunResult::Ran},
                        Case{"SpeedButton13", true, true, true, CommandRunResult::NotBuilt},
                        Case{"NoSuchButton", true, true, true, CommandRunResult::Unknown}}) {
    // The registry is given the address of a host that lives for one round, so SetHost has to come
    // before Run in each round.
    FakeHost host;
    host.status.Loaded = c.loaded;
    host.status.Calculated = c.calculated;
    commands.SetHost(c.hosted ? &host : nullptr);
    EXPECT_EQ(commands.Run(c.name), c.result) << c.name;
  }
  // One row of the five ends in Ran, so the action is called once. A refused Run that still called
  // it would leave a second "info" here.
  EXPECT_EQ(ran, std::vector<std::string>{"info"});
}

TEST(ProgramRegistry, APlaceholderKeepsTheBuiltCommandAndABuiltOneReplacesAPlaceholder) {
  foundation::CommandRegistry commands;
  int ran = 0;
  // Makes a fresh spec at each call. Its action refers to the counter of the test, so the spec may
  // outlive the call to this lambda but not the test.
  const auto built = [&](const char* caption) {
    return CommandSpec{.Name = "SpeedButton13",
                       .Caption = caption,
                       .Places = {{.Container = "PanelM25", .Order = 30}},
                       .Action = [&](const foundation::CommandCall&) { ++ran; }};
  };
  // A placeholder first, the built command later: the built one takes the name.
  commands.Register({.Name = "SpeedButton13", .Caption = "placeholder"});
  commands.Register(built("Neural Net"));
  // A placeholder registered after the built command changes nothing.
  commands.Register({.Name = "SpeedButton13", .Caption = "late placeholder"});
  // Three registrations under one name must leave one entry. It is asserted, since the next line
  // dereferences what Find returns.
  ASSERT_EQ(commands.Commands().size(), 1u);
  EXPECT_EQ(commands.Find("SpeedButton13")->Caption, "Neural Net");
  // The built spec gives no Enabled rule, so a host with its default status is enough for it to
  // run.
  FakeHost host;
  commands.SetHost(&host);
  EXPECT_EQ(commands.Run("SpeedButton13"), CommandRunResult::Ran);
  EXPECT_EQ(ran, 1);
}

TEST(ProgramRegistry, PlacesComeInTheirOrderWithTheNamesAndTextsFilledIn) {
  foundation::CommandRegistry commands;
  // Even an empty action makes a spec a built command instead of a placeholder.
  const auto noop = [](const foundation::CommandCall&) {};
  // Registered first but with the highest order, 50, so the expected list cannot come from the
  // order of registration.
  commands.Register({.Name = "Close1", .Caption = "Close",
                     .Places = {{.Container = "File1", .Order = 50, .SeparatorBefore = true}}, .Action = noop});
  // One command in two containers, each place overriding something different: Panel3 gives its own
  // text and File1 its own control name. What a place leaves out is filled from the Name or the
  // Caption.
  commands.Register({.Name = "SpeedButton1", .Caption = "Open Price History File",
                     .Places = {{.Container = "Panel3", .Order = 10, .Text = "Open"},
                                {.Container = "File1", .Order = 10, .Control = "OpenProject1"}},
                     .Action = noop});
  commands.Register({.Name = "SpeedButton2", .Caption = "Add Price Data",
                     .Places = {{.Container = "File1", .Order = 20, .Control = "AddPriceData1"}},
                     .Action = noop});
  std::vector<std::string> file;
  for (const auto& p : commands.InContainer("File1")) file.push_back(p.Control + "=" + p.Text);
  // Orders 10, 20 and 50 decide the sequence. Close1 gives neither control nor text in its place,
  // so it comes out as its own name and caption.
  EXPECT_EQ(file, (std::vector<std::string>{"OpenProject1=Open Price History File",
                                            "AddPriceData1=Add Price Data", "Close1=Close"}));
  const auto panel = commands.InContainer("Panel3");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].Control, "SpeedButton1");
  EXPECT_EQ(panel[0].Text, "Open");
}

TEST(ProgramRegistry, ACheckItemTogglesOrTakesTheStateItIsGiven) {
  foundation::CommandRegistry commands;
  std::vector<bool> seen;
  commands.Register({.Name = "Pause1", .Checkable = true,
                     .Action = [&](const foundation::CommandCall& c) { seen.push_back(c.Checked); }});
  FakeHost host;
  commands.SetHost(&host);
  // The state starts unchecked, so a run without a state gives true and the next one false; the
  // third run is told true. The action sees the new state in c.Checked, not the one before the
  // run.
  commands.Run("Pause1");
  commands.Run("Pause1");
  commands.Run("Pause1", true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(commands.IsChecked("Pause1"));
}

TEST(ProgramRegistry, SingleWindowsAreFoundAgainAndNumberedOnesCountTheOpenInstances) {
  FakeHost host;
  std::vector<int> numbers;
  // Becomes null by itself when its widget is destroyed, which is how the end of the test can tell
  // that the registry deleted it.
  QPointer<QWidget> owned;
  {
    foundation::WindowRegistry windows;
    // No Instances value is given, so this class is a single window. Its factory parents the
    // widget to the host window, and Qt then destroys it with that parent.
    windows.Register({.Class = "TSS_Natal", .Make = [](foundation::MainWindowHost& h, int) {
                        return new QWidget(&h.Window());
                      }});
    // This factory returns a widget without a parent and notes the number it was given, so both
    // the numbering and the clean-up by the registry can be checked.
    windows.Register({.Class = "TWWQV_NN",
                      .Instances = foundation::WindowInstances::Numbered,
                      .Make = [&](foundation::MainWindowHost&, int n) {
                        numbers.push_back(n);
                        return new QWidget;
                      }});
    QWidget* natal = windows.Get("TSS_Natal", host);
    EXPECT_EQ(windows.Get("TSS_Natal", host), natal);
    QWidget* first = windows.Get("TWWQV_NN", host);
    QWidget* second = windows.Get("TWWQV_NN", host);
    EXPECT_NE(first, second);
    delete first;  // a closed window frees its number
    windows.Get("TWWQV_NN", host);
    // The number is the count of open instances plus one: 1, then 2, and after the first is
    // deleted one is still open, so 2 again. It does not identify a window, since two open ones
    // now carry 2.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(windows.Instances("TWWQV_NN").size(), 2u);
    EXPECT_EQ(windows.Get("TUnknown", host), nullptr);
    owned = second;
  }
  // The parentless instances went with the registry; the natal window stays with its parent.
  EXPECT_TRUE(owned.isNull());
  // Only direct children are counted: the one natal window, made once although it was asked for
  // twice. The host is declared outside the block so that it outlives the registry.
  EXPECT_EQ(host.window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
