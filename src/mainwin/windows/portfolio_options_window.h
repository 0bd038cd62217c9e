#pragma once
// "Portfolio Options" (TWWPortfolio_Options): the report file a portfolio run writes and the
// number of price bars it forecasts ahead.

#include <optional>

#include "foundation/windows/base_windows.h"
#include "strategies/portfolio.h"

class QLabel;
class QSpinBox;

namespace mainwin {

class TWWPortfolio_Options : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWPortfolio_Options(const strategies::PortfolioOutputStruct& Values, QWidget* parent = nullptr);
  // The options with the report file and the bars ahead shown.
  strategies::PortfolioOutputStruct Value() const;

 private:
  void ChooseReportFile();

  strategies::PortfolioOutputStruct values_;
  QLabel* report_;
  QSpinBox* bars_ahead_;
};

// The options on OK.
std::optional<strategies::PortfolioOutputStruct> EditPortfolioOptions(
    QWidget* Parent, const strategies::PortfolioOutputStruct& Values);

}  // namespace mainwin
