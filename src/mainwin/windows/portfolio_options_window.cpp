#include "mainwin/windows/portfolio_options_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace mainwin {

using foundation::MakeControl;

TWWPortfolio_Options::TWWPortfolio_Options(const strategies::PortfolioOutputStruct& Values, QWidget* parent)
    : foundation::TCorvaFontForm(parent), values_(Values) {
  setObjectName("WWPortfolio_Options");
  setWindowTitle("Portfolio Options");
  auto* saveTo = MakeControl<QGroupBox>(this, "GroupBox1", "Save To");
  auto* saveRow = new QHBoxLayout(saveTo);
  report_ = MakeControl<QLabel>(saveTo, "Panel1", QString::fromStdString(Values.ReportFile));
  report_->setFrameShape(QFrame::StyledPanel);
  report_->setMinimumWidth(360);
  report_->setToolTip(report_->text());
  auto* browse = MakeControl<QPushButton>(saveTo, "SpeedButton1", "...");
  browse->setToolTip("Report File");
  connect(browse, &QPushButton::clicked, this, &TWWPortfolio_Options::ChooseReportFile);
  saveRow->addWidget(report_, 1);
  saveRow->addWidget(browse);
  auto* forecast = MakeControl<QGroupBox>(this, "GroupBox2", "Forecast");
  auto* forecastRow = new QHBoxLayout(forecast);
  bars_ahead_ = MakeControl<QSpinBox>(forecast, "SpinEdit1");
  bars_ahead_->setRange(strategies::MinBarsAhead, strategies::MaxBarsAhead);
  bars_ahead_->setValue(Values.BarsAhead);
  forecastRow->addWidget(bars_ahead_);
  forecastRow->addWidget(MakeControl<QLabel>(forecast, "Label1", "price bars ahead"));
  forecastRow->addStretch(1);
  const foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(saveTo);
  layout->addWidget(forecast);
  layout->addLayout(buttons.row);
  CompleteCreation();
}

void TWWPortfolio_Options::ChooseReportFile() {
  const std::optional<std::string> file =
      platform::SaveFileName("Portfolio Report", report_->text().toStdString(), "HTML Report (*.htm)");
  if (!file || file->empty()) return;
  report_->setText(QString::fromStdString(strategies::WithExtension(*file, ".htm")));
  report_->setToolTip(report_->text());
}

strategies::PortfolioOutputStruct TWWPortfolio_Options::Value() const {
  strategies::PortfolioOutputStruct v = values_;
  v.ReportFile = report_->text().toStdString();
  v.BarsAhead = bars_ahead_->value();
  return v;
}

std::optional<strategies::PortfolioOutputStruct> EditPortfolioOptions(
    QWidget* Parent, const strategies::PortfolioOutputStruct& Values) {
  TWWPortfolio_Options dialog(Values, Parent);
  return foundation::ShowModal(dialog);
}

}  // namespace mainwin
