/*
 * Lets the user pick the training end of a profile from a list with one line per price bar. The
 * constructor fills the list and selects the bar where the training end now stands. A click goes
 * through Pick, which writes that bar's time to the profile and repaints the strip. ShowLBCDialog
 * runs the dialog modally and notifies the other forms only after it was accepted.
 */
#include "neuralnet/windows/lbc_dialog.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "prices/price_series.h"

namespace neuralnet {

// Prices and Profile are held by reference and must outlive the dialog. The list is filled once,
// so its rows match the bars only while the price set stays unchanged.
TWW_TestVerify1::TWW_TestVerify1(const prices::TTime_Set& Prices, foundation::TPredictorProfile& Profile,
                                 std::function<std::string(double)> TimeToText, QWidget* parent)
    : TCorvaFontForm(parent), prices_(Prices), profile_(Profile), saved_(Profile.TrainingEnd()) {
  setObjectName("WW_TestVerify1");
  setWindowTitle("Learning Border Cursor (LBC)");
  auto* layout = new QVBoxLayout(this);
  strip_ = foundation::MakeControl<NNPaintBox>(this, "PaintBox1");
  strip_->setFixedHeight(28);
  strip_->Paint = [this](QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::white);
    profile_.DrawStrip(p, {r.left(), r.top(), r.right(), r.bottom()});
  };
  layout->addWidget(strip_);
  auto* group = foundation::MakeControl<QGroupBox>(this, "GroupBox1", "Price Bars");
  auto* gv = new QVBoxLayout(group);
  list_ = foundation::MakeControl<QListWidget>(group, "ListBox1");
  // Lets the view measure one row instead of all of them, which matters with a long price history.
  list_->setUniformItemSizes(true);
  gv->addWidget(list_);
  layout->addWidget(group, 1);
  QStringList lines;
  lines.reserve(Prices.Count());
  // Bars count from 1 and list rows from 0, so bar 1 is row 0.
  for (int32_t i = 1; i <= Prices.Count(); ++i) {
    const double t = Prices.Bar(i).Time;
    // An empty TimeToText is allowed; the time is then shown as a plain number.
    std::string text = TimeToText ? TimeToText(t) : std::to_string(t);
    if (i == Prices.Count()) text += FinalForecastText;
    lines.push_back(QString::fromStdString(text));
  }
  list_->addItems(lines);
  const int32_t current = profile_.TrainingEndIndex();
  // An index outside the price set selects no row; index 5 selects row 4.
  if (current >= 1 && current <= Prices.Count()) list_->setCurrentRow(current - 1);
  list_->setFocus();
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(list_->row(item)); });
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  connect(buttons.cancel, &QPushButton::clicked, this, [this] { profile_.SetTrainingEnd(saved_); });
  layout->addLayout(buttons.row);
  resize(260, 420);
  CompleteCreation();
}

// Turns a row back into its bar, row 4 into bar 5. Rows outside the price set are ignored,
// including the -1 that the list returns for an unknown item.
void TWW_TestVerify1::Pick(int Row) {
  if (Row < 0 || Row >= prices_.Count()) return;
  profile_.SetTrainingEnd(prices_.Bar(Row + 1).Time);
  strip_->Invalidate();
}

bool ShowLBCDialog(QWidget* parent, const prices::TTime_Set& Prices, foundation::TPredictorProfile& Profile,
                   std::function<std::string(double)> TimeToText) {
  TWW_TestVerify1 dialog(Prices, Profile, std::move(TimeToText), parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  // Leaving here skips the broadcast, so other forms hear of the cursor only once the choice is
  // final.
  if (dialog.exec() != QDialog::Accepted) return false;
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
  return true;
}

}  // namespace neuralnet
