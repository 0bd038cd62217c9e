#pragma once
// "Portfolio Maker" (TWWPortfolio_Maker): portfolio items composed from the price data list, a
// script and a style of the Solutions folder and a target; the items saved as a portfolio file
// or read from one.

#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "strategies/portfolio.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace prices {
class TFrame_Stock_Index;
}

namespace mainwin {

// What the maker works on.
struct PortfolioMakerInputs {
  std::vector<std::string> DataList;  // the price data list's entries
  std::string SolutionsFolder;        // with its "/"
  std::string PortfolioFolder;        // where portfolio files are kept, with its "/"
  std::string TargetFile;             // Solutions/Target.out
};

class TWWPortfolio_Maker : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWPortfolio_Maker(PortfolioMakerInputs Inputs, QWidget* parent = nullptr);

  const PortfolioMakerInputs& Inputs() const { return inputs_; }
  const strategies::PortfolioList& Items() const { return items_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
  void Timer1Timer();
  void AddClick();
  void DeleteClick();
  void ClearClick();
  void OpenClick();
  void SaveClick();
  void FillContent();

  PortfolioMakerInputs inputs_;
  strategies::PortfolioList items_;
  QListWidget* prices_;
  QListWidget* scripts_;
  QListWidget* styles_;
  QListWidget* content_;
  prices::TFrame_Stock_Index* target_;
  QLineEdit* name_;
  QLineEdit* header_;
  QPushButton* add_;
  QTimer* timer_;
  bool shown_ = false;
};

}  // namespace mainwin
