// The portfolio tools' place in the program: the "Portfolio" window, opened from the Solutions
// menu, and the data list's "Save" of the main window's portfolio page.

#include <QWidget>

#include "foundation/program_files.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/portfolio_maker_window.h"
#include "mainwin/windows/portfolio_window.h"
#include "neuralnet/net_outputs.h"

namespace mainwin {

void InstallPortfolio(foundation::ProgramRegistry& Registry, MainWinContext& Context) {
  Registry.Windows.Register(
      {.Class = "TWWPortfolio",
       .Make = [&Context](foundation::MainWindowHost& Host, int) -> QWidget* {
         QWidget* parent = &Host.Window();
         PortfolioWindowLinks links{
             .DataList = &Context.models.grid->Portfolio.Lines,
             .Output = &Context.portfolio_output,
             .MakePortfolio =
                 [&Context, parent] {
                   TWWPortfolio_Maker maker(
                       {.DataList = Context.models.grid->Portfolio.Lines,
                        .SolutionsFolder = foundation::ProgramFolder(foundation::SolutionsFolder),
                        .PortfolioFolder = foundation::ProgramFolder(foundation::PortfolioDataFolder),
                        .TargetFile = neuralnet::TargetOutFile()},
                       parent);
                   maker.setFont(parent->font());
                   maker.exec();
                 },
             .RunPortfolio =
                 [&Host] {
                   if (auto* form = dynamic_cast<TForm1*>(&Host)) form->BitBtnPorfolioNew();
                 }};
         auto* w = new TWWPortfolio(std::move(links), parent);
         w->setWindowFlag(Qt::Window);
         return w;
       }});
  Registry.Commands.Register({.Name = "Portfolio1",
                              .Caption = "Portfolio",
                              .Hint = "Portfolio",
                              .Places = {{.Container = "Solutions1", .Order = 66}},
                              .Action = [&Registry](const foundation::CommandCall& Call) {
                                if (QWidget* w = Registry.Windows.Get<QWidget>("TWWPortfolio", Call.Host)) {
                                  w->show();
                                  w->raise();
                                  w->activateWindow();
                                }
                              }});
  Registry.Commands.Register({.Name = "BitBtn10",
                              .Caption = "Save",
                              .Hint = "Save",
                              .Places = {{.Container = "TabSheet3", .Order = 10}},
                              .Action = [&Context](const foundation::CommandCall&) {
                                SavePriceDataListAsUser(Context.models.grid->Portfolio.Lines);
                              }});
}

}  // namespace mainwin
