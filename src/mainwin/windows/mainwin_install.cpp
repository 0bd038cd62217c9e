#include "mainwin/windows/mainwin_install.h"

#include <QWidget>

#include "foundation/program_files.h"
#include "foundation/windows/advisor_topics_window.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/pointer_glide.h"
#include "mainwin/grid_model_object.h"
#include "mainwin/windows/about_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/magnifying_window.h"
#include "mainwin/windows/day_events_window.h"
#include "mainwin/windows/events_clipboard_window.h"
#include "mainwin/windows/mirror_list_window.h"
#include "mainwin/windows/main_window_commands.h"
#include "mainwin/windows/portfolio_window.h"
#include "mainwin/windows/ready_solution_commands.h"
#include "mainwin/windows/solution_script_host.h"
#include "platform/program_starter.h"

namespace mainwin {

namespace {

using foundation::CommandAction;
using foundation::CommandCall;
using foundation::CommandRegistry;
using foundation::ProgramStatus;

// A window of the whole run shown in the main window's font.
void ShowSingleWindow(foundation::MainWindowHost& Host, foundation::WindowRegistry& Windows,
                      const char* Class) {
  QWidget* w = Windows.Get(Class, Host);
  if (!w) return;
  w->setFont(Host.Window().font());
  w->show();
  w->raise();
}

// The main window's own commands run on the main window itself.
CommandAction Own(void (TForm1::*Method)()) {
  return [Method](const CommandCall& Call) {
    if (auto* form = dynamic_cast<TForm1*>(&Call.Host)) (form->*Method)();
  };
}
CommandAction OwnSwitch(void (TForm1::*Method)(bool)) {
  return [Method](const CommandCall& Call) {
    if (auto* form = dynamic_cast<TForm1*>(&Call.Host)) (form->*Method)(Call.Checked);
  };
}
CommandAction OwnMode(uint8_t Mode) {
  return [Mode](const CommandCall& Call) {
    if (auto* form = dynamic_cast<TForm1*>(&Call.Host)) {
      form->ClearChartMouseHooks();
      form->SetCursorMode(Mode);
    }
  };
}

bool WhenZoomed(const ProgramStatus& S) { return S.CanUnMagnify; }
bool ViewButtonsOwn(const ProgramStatus& S) { return !S.ViewButtonsTaken; }
bool WhenPositionsComputable(const ProgramStatus& S) { return S.CanComputePositions; }
bool WhenEventsViewCalculated(const ProgramStatus& S) { return S.Calculated && S.EventsCalculated; }

// A program of the program folder, started without waiting; a missing one shows nothing.
CommandAction StartProgram(const char* File, std::vector<std::string> Args) {
  return [File, Args](const CommandCall&) {
    platform::StartProgram(foundation::ProgramFolder() + File, Args, foundation::ProgramFolder());
  };
}

void RegisterMenus(CommandRegistry& C) {
  C.RegisterMenu({.Name = "File1", .Caption = "&File", .Order = 10, .RussianCaption = "&Файл"});
  C.RegisterMenu({.Name = "View1", .Caption = "&View", .Order = 20, .RussianCaption = "&Вид"});
  C.RegisterMenu({.Name = "Solutions1", .Caption = "Solutions", .Order = 30,
                  .RussianCaption = "&Инструментарий", .Enabled = foundation::WhenCalculated});
  C.RegisterMenu({.Name = "BackTesting1", .Caption = "Back Testing", .Order = 40,
                  .Enabled = foundation::WhenCalculated});
  C.RegisterMenu({.Name = "Tools1", .Caption = "Tools", .Order = 50});
  C.RegisterMenu({.Name = "Options1", .Caption = "Options", .Order = 60});
  C.RegisterMenu({.Name = "Help1", .Caption = "&Help", .Order = 70, .RussianCaption = "&Справка"});
  C.RegisterMenu({.Name = "PopupMenu1", .Order = 80, .Popup = true});
}

// The price data: opening, adding, the first trade date, the time frame, the information.
void RegisterPriceCommands(CommandRegistry& C, foundation::ProgramRegistry& R,
                           MainWinContext& X) {
  C.Register({.Name = "SpeedButton1",
              .Caption = "Open Price History File",
              .Hint = "Open Price History File",
              .Places = {{.Container = "Panel3", .Order = 10, .Text = "Open"}},
              .Action = Own(&TForm1::SpeedButton1Click)});
  C.Register({.Name = "OpenProject1",
              .Caption = "Open Price History File",
              .Shortcut = "Ctrl+O",
              .Places = {{.Container = "File1", .Order = 10,
                          .RussianText = "Открыть файл котировок"}},
              .Action = Own(&TForm1::OpenProject1Click)});
  C.Register({.Name = "SpeedButton2",
              .Caption = "Add Price Data",
              .Hint = "Add Price Data",
              .Places = {{.Container = "Panel3", .Order = 20, .Text = "Add Data"},
                         {.Container = "File1", .Order = 20, .Control = "AddPriceData1",
                          .RussianText = "Добавление котировок"}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { AddPriceData(Call.Host, X); }});
  C.Register({.Name = "SpeedButton4",
              .Caption = "First Trade Date",
              .Hint = "First Trade Date",
              .Places = {{.Container = "Panel3", .Order = 30, .Text = "First Trade"},
                         {.Container = "File1", .Order = 30, .Control = "FirstTradeData1",
                          .RussianText = "Время первых сделок"}},
              .Action = Own(&TForm1::SpeedButton4Click)});
  C.Register({.Name = "SpeedButton12",
              .Caption = "TMin / Tmax",
              .Hint = "TMin / TMax",
              .Places = {{.Container = "Panel3", .Order = 40, .Text = "TMin/TMax"},
                         {.Container = "File1", .Order = 40, .Control = "MinTmax1"}},
              .Action = Own(&TForm1::SpeedButton12Click)});
  C.Register({.Name = "Close1",
              .Caption = "Close",
              .Places = {{.Container = "File1", .Order = 50, .RussianText = "Закрыть",
                          .SeparatorBefore = true}},
              .Action = [](const CommandCall& Call) { Call.Host.Window().close(); }});
  C.Register({.Name = "SpeedButton17",
              .Caption = "Price Data Information",
              .Hint = "Price Data Information",
              .Places = {{.Container = "Panel6", .Order = 100, .Text = "Info"},
                         {.Container = "View1", .Order = 70, .Control = "PriceDataInformation1",
                          .RussianText = "Информация о цене"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&X](const CommandCall& Call) { ShowPriceInformation(Call.Host, X); }});
  C.Register({.Name = "SpeedButtonStat",
              .Caption = "Stat Info",
              .Hint = "Stat Info",
              .Places = {{.Container = "Panel3", .Order = 70, .Text = "Stat"}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowStatistics(Call.Host, X); }});
  C.Register({.Name = "SpeedButton34",
              .Caption = "Natal Wheel",
              .Hint = "Natal Wheel",
              .Places = {{.Container = "Panel3", .Order = 50, .Text = "Natal"}},
              .Action = [&R](const CommandCall& Call) { ShowNatalWheel(Call.Host, R.Windows); }});
  C.Register({.Name = "BitBtn4",
              .Caption = "Quarvel Options",
              .Hint = "Options",
              .Places = {{.Container = "Panel3", .Order = 90, .Text = "Options"},
                         {.Container = "Options1", .Order = 10, .Control = "QuarvelOptions1"}},
              .Action = Own(&TForm1::BitBtn4Click)});
  C.Register({.Name = "PrintSetup1",
              .Caption = "Print Setup",
              .Places = {{.Container = "Options1", .Order = 20, .RussianText = "Настройки печати"}},
              .Action = Own(&TForm1::PrintSetup)});
}

// The indicator buttons at the end of the main tool panel and the price tools.
void RegisterToolCommands(CommandRegistry& C, foundation::ProgramRegistry& R,
                          MainWinContext& X) {
  C.Register({.Name = "SpeedButton25",
              .Caption = "Add Indicator",
              .Hint = "Add Indicator",
              .Places = {{.Container = "Panel7", .Order = 10, .RussianText = "Индикатор"}},
              .Enabled = foundation::WhenLoaded,
              .Action = Own(&TForm1::SpeedButton25Click)});
  C.Register({.Name = "SpeedButton26",
              .Caption = "Main Window View",
              .Hint = "Main Window View",
              .Shortcut = "Ctrl+V",
              .Places = {{.Container = "Panel7", .Order = 20, .Text = "View"},
                         {.Container = "View1", .Order = 60, .Control = "MainWindowView1",
                          .RussianText = "Вид Главного Окна", .SeparatorBefore = true}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&R](const CommandCall& Call) { ShowViewSettings(Call.Host, R.Windows); }});
  C.Register({.Name = "BitBtn5",
              .Caption = "Save As Default Indicators",
              .Hint = "Save As Default Indicators",
              .Places = {{.Container = "Panel7", .Order = 30, .Text = "Save Indicators"}},
              .Action = Own(&TForm1::BitBtn5Click)});
  C.Register({.Name = "SpeedButton20",
              .Caption = "Chaos Theory",
              .Hint = "Chaos Theory",
              .Places = {{.Container = "Panel3", .Order = 100, .Text = "Chaos"},
                         {.Container = "Tools1", .Order = 10, .Control = "ChaosTheory1"}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowChaos(Call.Host, X); }});
  C.Register({.Name = "SpeedButton21",
              .Caption = "Turning Points Analyzer",
              .Hint = "Turning Points Analyzer",
              .Shortcut = "Ctrl+Z",
              .Places = {{.Container = "Panel3", .Order = 110, .Text = "Turning Points"},
                         {.Container = "Solutions1", .Order = 90, .Control = "ZigzagAnalyzer1"}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowTurningPoints(Call.Host, X); }});
  // Both work on the loaded history alone: they stand in "Tools", which a calculation does
  // not gate.
  C.Register({.Name = "MesaProjection1",
              .Caption = "MESA Projection",
              .Places = {{.Container = "Tools1", .Order = 110, .SeparatorBefore = true}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowMesa(Call.Host, X); }});
  C.Register({.Name = "GoldenMeanAnalyzer1",
              .Caption = "Golden Mean Analyzer",
              .Places = {{.Container = "Tools1", .Order = 120}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowGoldenMean(Call.Host, X); }});
  C.Register({.Name = "CloseAllSolutions1",
              .Caption = "Close All Solutions",
              .Shortcut = "Shift+Del",
              .Places = {{.Container = "Solutions1", .Order = 120}},
              .Action = [](const CommandCall& Call) {
                if (RefusedWhileTraining()) return;
                if (Call.Host.AskCloseStrategies()) Call.Host.CloseModuleWindows();
              }});
  // The fast solutions: a projection on the chart from the target and the style asked first.
  C.Register({.Name = "SpeedButtonComp_NN", .Caption = "Fast Astronomy Solution",
              .Hint = "Fast Astronomy Solution", .Shortcut = "Ctrl+Alt+A",
              .Places = {{.Container = "PanelM25", .Order = 50, .Text = "Fast Astro"},
                         {.Container = "Solutions1", .Order = 80, .Control = "FastAstronomySolution1"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&R, &X](const CommandCall& Call) { RunFastAstroSolution(Call.Host, R, X, false); }});
  C.Register({.Name = "SpeedButtonSpectr_NN", .Caption = "Fast Spectrum Solution",
              .Hint = "Fast Spectrum Solution", .Shortcut = "Ctrl+Alt+S",
              .Places = {{.Container = "PanelM25", .Order = 60, .Text = "Fast Spectrum"},
                         {.Container = "Solutions1", .Order = 70, .Control = "FastSpectrumSolution1"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&R, &X](const CommandCall& Call) { RunFastSpectrumSolution(Call.Host, R, X); }});
  C.Register({.Name = "SpeedButtonHarmonicBox", .Caption = "Harmonic Box", .Hint = "Harmonic Box",
              .Places = {{.Container = "PanelM25", .Order = 70, .Text = "Harmonic Box"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&R, &X](const CommandCall& Call) { RunHarmonicBox(Call.Host, R, X); }});
  C.Register({.Name = "SpeedButtonAstroBox", .Caption = "Astro Box", .Hint = "Astro Box",
              .Places = {{.Container = "PanelM25", .Order = 80}}, .Enabled = foundation::WhenCalculated,
              .Action = [&R, &X](const CommandCall& Call) { RunFastAstroSolution(Call.Host, R, X, true); }});
  // The balance of the black-box weights of the aspects found over the viewed interval.
  R.Windows.Register({.Class = "TSS_S2",
                      .Make = [&X](foundation::MainWindowHost& Host, int) -> QWidget* {
                        models::ModelsContext& m = X.models;
                        MagnifyingInputs in{m.grid.get(), &m.black_box, &m.black_box_mode,
                                            GridHits(*m.grid), ModelTimeAxis(*X.model)};
                        return new TSS_S2(std::move(in), &Host.Window());
                      },
                      .MadeAtStart = true});
  C.Register({.Name = "WeightsMagnifier1",
              .Caption = "Magnifying Window (Aspect Weights)",
              .Places = {{.Container = "View1", .Order = 85}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&R](const CommandCall& Call) {
                auto* w = R.Windows.Get<TSS_S2>("TSS_S2", Call.Host);
                if (!w) return;
                const foundation::ViewedRange& v = Call.Host.View();
                w->SetRange(v.First, v.Last, true);
                w->setFont(Call.Host.Window().font());
                w->show();
                w->raise();
              }});
  C.Register({.Name = "MagnifyingWindow1",
              .Caption = "Magnify Window",
              .Places = {{.Container = "View1", .Order = 80}},
              .Enabled = foundation::WhenLoaded,
              .Action = [&X](const CommandCall& Call) { ShowMagnify(Call.Host, X); }});
  // Windows the main window has no button for: the mirror list beside the other views, the
  // tools window at the end of "Tools".
  C.Register({.Name = "MirrorList1", .Caption = "Mirror List",
              .Places = {{.Container = "View1", .Order = 90}},
              .Action = [&R](const CommandCall& Call) { ShowSingleWindow(Call.Host, R.Windows, "TSS_Mirror"); }});
  C.Register({.Name = "ToolsWindow1", .Caption = "Tools Window",
              .Places = {{.Container = "Tools1", .Order = 500, .SeparatorBefore = true}},
              .Action = [&R](const CommandCall& Call) {
                ShowSingleWindow(Call.Host, R.Windows, "TWKQExpertTools");
              }});
  C.Register({.Name = "Clipboard1", .Caption = "Events Clipboard Content",
              .Places = {{.Container = "Tools1", .Order = 30}},
              .Action = [&R](const CommandCall& Call) { ShowEventsClipboard(Call.Host, R.Windows); }});
  C.Register({.Name = "DayEvents1", .Caption = "Day Events",
              .Places = {{.Container = "Tools1", .Order = 40}},
              .Action = [&X](const CommandCall& Call) { ShowDayEvents(Call.Host, X); }});
  C.Register({.Name = "SpeedButtonFlip", .Caption = "Flip Picture", .Hint = "Flip Picture",
              .Places = {{.Container = "TabSheet2", .Order = 50, .Text = "Flip"}},
              .Enabled = WhenEventsViewCalculated,
              .Action = Own(&TForm1::SpeedButtonFlipClick)});
  C.Register({.Name = "SpeedButtonDODHelp", .Caption = "Help", .Hint = "Help",
              .Places = {{.Container = "TabSheet2", .Order = 60, .Hidden = true}}});
  (void)R;
}

// The chart tool panel, Calculate and the events view.
void RegisterChartCommands(CommandRegistry& C) {
  struct Button {
    const char* name;
    const char* hint;
    const char* text;
    int order;
    void (TForm1::*method)();
  };
  for (const Button& b :
       {Button{"SpeedButton8", "Maximize viewed interval", "Max", 10, &TForm1::SpeedButton8Click},
        Button{"SpeedButton7", "Expand viewed interval", "Expand", 20, &TForm1::SpeedButton7Action},
        Button{"SpeedButton9", "Narrow viewed interval", "Narrow", 30, &TForm1::SpeedButton9Click},
        Button{"SpeedButton10", "Shift right", "Right >", 40, &TForm1::SpeedButton10Click},
        Button{"SpeedButton11", "Shift left", "< Left", 50, &TForm1::SpeedButton11Click},
        Button{"SpeedButton33", "Print Price Chart", "Print", 60, &TForm1::SpeedButton33Click},
        Button{"SpeedButton37", "Refresh", "Refresh", 110, &TForm1::SpeedButton37Click},
        Button{"SpeedButton15", "Shift LBC one point ahead", "LBC+1", 120,
               &TForm1::SpeedButton15Click},
        Button{"SpeedButton16", "Set LBC to Last Price Point (Final Forecast)", "LBC>|", 130,
               &TForm1::SpeedButton16Click}})
    C.Register({.Name = b.name,
                .Caption = b.hint,
                .Hint = b.hint,
                .Places = {{.Container = "Panel6", .Order = b.order, .Text = b.text}},
                .Enabled = std::string_view(b.name) == "SpeedButton8" ? foundation::EnableRule(ViewButtonsOwn) : foundation::EnableRule{},
                .Action = Own(b.method)});
  for (auto [name, hint, text, order, mode] :
       {std::tuple{"SpeedButton5", "Pointer", "Pointer", 70, uint8_t{CursorPointer}},
        std::tuple{"SpeedButton6", "Magnify Cursor", "Magnify", 80, uint8_t{CursorMagnify}},
        std::tuple{"SpeedButton100", "Learning Bound Cursor", "LBC", 90,
                   uint8_t{CursorLearningBound}}})
    C.Register({.Name = name,
                .Caption = hint,
                .Hint = hint,
                .Places = {{.Container = "Panel6", .Order = order, .Text = text}},
                .Enabled = mode == CursorPointer ? foundation::EnableRule(ViewButtonsOwn) : foundation::EnableRule{},
                .Action = OwnMode(mode)});
  C.Register({.Name = "SpeedButtonUnDo",
              .Caption = "Un-Magnify",
              .Hint = "Un-Magnify",
              .Places = {{.Container = "Panel6", .Order = 150, .Text = "Undo"}},
              .Enabled = WhenZoomed,
              .Action = Own(&TForm1::SpeedButtonUnDoClick)});
  C.Register({.Name = "BitBtn1",
              .Caption = "Calculate",
              .Hint = "Calculate",
              .Places = {{.Container = "GroupBox1", .Order = 10, .RussianText = "Вычислить"}},
              .Enabled = WhenPositionsComputable,
              .Action = Own(&TForm1::BitBtn1Click)});
  C.Register({.Name = "BitBtn8",
              .Caption = "Options",
              .Hint = "Options",
              .Places = {{.Container = "GroupBox1", .Order = 20}},
              .Action = Own(&TForm1::BitBtn8Click)});
  C.Register({.Name = "BitBtn7",
              .Caption = "Calculate",
              .Hint = "Calculate",
              .Places = {{.Container = "TabSheet2", .Order = 20, .RussianText = "Вычислить"}},
              .Enabled = foundation::WhenPositionsCalculated,
              .Action = Own(&TForm1::BitBtn7Click)});
  C.Register({.Name = "SpeedButton29",
              .Caption = "Event Test",
              .Hint = "Efficiency Test",
              .Places = {{.Container = "TabSheet2", .Order = 40}},
              .Enabled = foundation::WhenEventsCalculated,
              .Action = Own(&TForm1::SpeedButton29Click)});
}

// The "View" menu's switches, help and the outside programs.
void RegisterViewAndHelp(CommandRegistry& C) {
  for (auto [name, caption, keys, order, method] :
       {std::tuple{"MainPanael1", "Main Panel", "Shift+Ctrl+F1", 10, &TForm1::ShowMainPanel},
        std::tuple{"AdditionalPanel1", "Additional Panel", "Shift+Ctrl+F2", 20,
                   &TForm1::ShowAdditionalPanel},
        std::tuple{"SolutionPanel1", "Solutions Panel", "Shift+Ctrl+F3", 30,
                   &TForm1::ShowSolutionPanel}})
    C.Register({.Name = name,
                .Caption = caption,
                .Shortcut = keys,
                .Places = {{.Container = "View1", .Order = order}},
                .Checkable = true,
                .Checked = true,
                .Action = OwnSwitch(method)});
  C.Register({.Name = "PricePointer1",
              .Caption = "Price Pointer",
              .Shortcut = "Shift+Ctrl+F4",
              .Places = {{.Container = "View1", .Order = 40}},
              .Checkable = true,
              .Checked = true,
              .Action = [](const CommandCall& Call) { Call.Host.RepaintChart(); }});
  C.Register({.Name = "Pause1",
              .Caption = "Pause",
              .Shortcut = "Ctrl+P",
              .Places = {{.Container = "View1", .Order = 50}},
              .Checkable = true,
              .Action = Own(&TForm1::WaitWhilePaused)});
  C.Register({.Name = "SpeedButton19",
              .Caption = "Help",
              .Hint = "Help",
              .Shortcut = "F1",
              .Places = {{.Container = "Panel3", .Order = 60},
                         {.Container = "Help1", .Order = 10, .Control = "Help2",
                          .RussianText = "Справка"}},
              .Action = [](const CommandCall&) {
                foundation::ShowHtmlPage(
                    foundation::ProgramFolder(foundation::HelpFolder) + "qv_qv.htm", false, true);
              }});
  C.Register({.Name = "SupportingLine1",
              .Caption = "Support Online",
              .Places = {{.Container = "Help1", .Order = 20, .RussianText = "Онлайн-поддержка"}},
              .Action = [](const CommandCall&) { foundation::ShowHtmlPage(SupportPageAddress); }});
  C.Register({.Name = "PointerGuide1",
              .Caption = "Pointer Guide",
              .Hint = "The mouse pointer shows the way in the guided tours",
              .Places = {{.Container = "Help1", .Order = 25}},
              .Checkable = true,
              .Checked = true,
              .Action = [](const CommandCall& Call) { foundation::SetPointerGlidesEnabled(Call.Checked); }});
  C.Register({.Name = "About1",
              .Caption = "About ...",
              .Places = {{.Container = "Help1", .Order = 30, .RussianText = "О программе..."}},
              .Action = [](const CommandCall& Call) { ShowAboutWindow(&Call.Host.Window()); }});
  C.Register({.Name = "GlintrakPavilon1",
              .Caption = "Glintrak Pavilon",
              .Places = {{.Container = "PopupMenu1", .Order = 10}},
              .Action = StartProgram("Corva_8.exe", {"$Serve"})});
  C.Register({.Name = "Glintrak1",
              .Caption = "Glintrak",
              .Places = {{.Container = "PopupMenu1", .Order = 20}},
              .Action = StartProgram("Winglint.exe", {})});
  C.Register({.Name = "Vornix1",
              .Caption = "Vornix",
              .Places = {{.Container = "PopupMenu1", .Order = 30}},
              .Action = StartProgram("Vornix.exe", {})});
}

// The adviser: one window for the run, made at start, shown from the Help menu.
void RegisterAdviser(foundation::ProgramRegistry& R) {
  R.Windows.Register({.Class = "TW_AdvisorKQExp",
                      .Make = [](foundation::MainWindowHost& Host, int) -> QWidget* {
                        return new foundation::TW_AdvisorKQExp(&Host.Window());
                      }});
  R.Commands.Register({.Name = "Adviser1",
                       .Caption = "Adviser",
                       .Places = {{.Container = "Help1", .Order = 15, .RussianText = "Ваш Помощник"}},
                       .Action = [&R](const CommandCall& Call) {
                         if (QWidget* w = R.Windows.Get<QWidget>("TW_AdvisorKQExp", Call.Host)) {
                           w->show();
                           w->raise();
                         }
                       }});
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, MainWinContext& Context) {
  // The windows that draw the grid as the main chart does read the main window's view.
  Context.models.main_view = [&Settings = Context.settings] {
    return ModelView(Settings, Settings.PriceChartShown);
  };
  CommandRegistry& commands = Registry.Commands;
  RegisterMenus(commands);
  RegisterPriceCommands(commands, Registry, Context);
  RegisterToolCommands(commands, Registry, Context);
  RegisterChartCommands(commands);
  RegisterViewAndHelp(commands);
  RegisterAdviser(Registry);
  RegisterMainWindowWindows(Registry.Windows, Context);
  InstallPortfolio(Registry, Context);
  Context.strategies.scripts.Host = MakeSolutionScriptHost(Registry);
  RegisterMainWindowScriptCommands(Context.strategies.scripts.Commands);
  RegisterReadySolutionCommands(Registry, Context);
  RegisterEventsClipboardWindow(Registry.Windows, Context, Registry);
  Registry.Windows.Register({.Class = "TSS_Mirror",
                             .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
                               return new TSS_Mirror(Context.mirror_list, &Host.Window());
                             },
                             .MadeAtStart = true});
  Registry.Windows.Register({.Class = "TWKQExpertTools",
                             .Make = [](foundation::MainWindowHost& Host, int) -> QWidget* {
                               return new TWKQExpertTools(&Host.Window());
                             },
                             .MadeAtStart = true});
}

}  // namespace mainwin
