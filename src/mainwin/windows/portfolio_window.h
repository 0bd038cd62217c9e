#pragma once
// "Portfolio" (TWWPortfolio): the portfolio tools. "Portfolio Actions": "Create" (the portfolio
// maker) and "Run" (the portfolio run); "Options" (the run's report options); "Data List": the
// price data list the maker composes items from, with "Add" (price files chosen in a file
// dialog), "Save" and "Open" (".pdl" files). The open dialog's "Add to Portfolio" adds to the
// same list.

#include <functional>
#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "foundation/windows/program_registry.h"
#include "mainwin/mainwin_context.h"
#include "strategies/portfolio.h"

class QListWidget;

namespace mainwin {

struct PortfolioWindowLinks {
  std::vector<std::string>* DataList = nullptr;
  strategies::PortfolioOutputStruct* Output = nullptr;
  std::function<void()> MakePortfolio;
  std::function<void()> RunPortfolio;
};

class TWWPortfolio : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWPortfolio(PortfolioWindowLinks Links, QWidget* parent = nullptr);

  const PortfolioWindowLinks& Links() const { return links_; }
  // The data list box: the file name of every entry, without its folder.
  void FillPortfolioDataList();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void OptionsClick();
  void AddClick();
  void SaveClick();
  void OpenClick();

  PortfolioWindowLinks links_;
  QListWidget* list_;
};

// The data list as a ".pdl" file chosen in a save dialog, and the data list replaced by a chosen
// one (both in Portfolio_Data).
void SavePriceDataListAsUser(const std::vector<std::string>& DataList);
void OpenPriceDataListAsUser(std::vector<std::string>& DataList);

// The "Portfolio" window and its command in the Solutions menu (portfolio_install.cpp).
void InstallPortfolio(foundation::ProgramRegistry& Registry, MainWinContext& Context);

}  // namespace mainwin
