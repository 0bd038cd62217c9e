#include "mainwin/windows/information_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "mainwin/chart_pointer.h"
#include "mainwin/main_chart.h"
#include "mainwin/model_object.h"
#include "prices/price_series.h"
#include "prices/series_drawing.h"
#include "prices/span_chart.h"

namespace mainwin {

class InformationChart : public QWidget {
 public:
  explicit InformationChart(TSS_S18* owner) : QWidget(owner), owner_(owner) {
    setObjectName("PaintBox1");
    setMinimumSize(200, 150);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    owner_->DrawChart(p, rect());
  }

 private:
  TSS_S18* owner_;
};

TSS_S18::TSS_S18(ModelObject& Model, const ChartPointer& Pointer, const bool& PriceChartShown,
                 QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      model_(Model),
      pointer_(Pointer),
      price_chart_shown_(PriceChartShown) {
  setObjectName("SS_S18");
  setModal(false);
  setWindowTitle("Information");
  auto* pages = new QTabWidget(this);
  pages->setObjectName("TabbedNotebook1");
  grid_ = new QTableWidget(7, 3, pages);
  grid_->setObjectName("StringGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setColumnWidth(0, 64);
  grid_->setColumnWidth(1, 90);
  grid_->setColumnWidth(2, 64);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem;
      // The first row and column are the fixed ones.
      if (r == 0 || c == 0) item->setBackground(palette().button());
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  pages->addTab(grid_, "Info");
  auto* chart_page = new QWidget(pages);
  chart_ = new InformationChart(this);
  width_spin_ = new QSpinBox(chart_page);
  width_spin_->setObjectName("SpinEdit1");
  width_spin_->setRange(2, 50);
  width_spin_->setValue(3);
  auto* chart_layout = new QVBoxLayout(chart_page);
  chart_layout->addWidget(chart_, 1);
  auto* width_row = new QHBoxLayout;
  width_row->addWidget(new QLabel("Width", chart_page));
  width_row->addWidget(width_spin_);
  width_row->addStretch(1);
  chart_layout->addLayout(width_row);
  pages->addTab(chart_page, "Stock Chart");
  (new QVBoxLayout(this))->addWidget(pages);
  connect(width_spin_, &QSpinBox::valueChanged, chart_, qOverload<>(&QWidget::update));
  resize(250, 260);
  CompleteCreation();
}

void TSS_S18::OnMessage(int msg, int, intptr_t) {
  if (msg == foundation::MsgPointerMoved && isVisible()) PointerMoved();
  if (msg == foundation::MsgChartChanged) chart_->update();
}

void TSS_S18::PointerMoved() {
  const double t = pointer_.PointerMoment;
  grid_point_ = model_.TimeToNearestBar(t);
  setWindowTitle(QString::fromStdString(model_.TimeToText(t, true, false, false)));
  const InformationTable table = BarInformation(model_.Prices(), t);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c)
      grid_->item(r, c)->setText(
          QString::fromStdString(table[static_cast<size_t>(r)][static_cast<size_t>(c)]));
  chart_->update();
}

void TSS_S18::DrawChart(QPainter& p, const QRect& r) {
  p.fillRect(r, Qt::white);
  prices::TTime_Set& series = model_.Prices();
  if (grid_point_ < 0 || !isVisible() || !series.Loaded || series.Count() == 0) return;
  const int32_t n = model_.GridCount();
  const int32_t w = width_spin_->value();
  auto moment = [&](int32_t i) {
    return n <= 1 ? model_.GridStart()
                  : model_.GridStart() + (i - 1) * (model_.GridEnd() - model_.GridStart()) / (n - 1);
  };
  const double from = moment(grid_point_ - w), to = moment(grid_point_ + w);
  const foundation::ScreenRect box{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  const prices::SpanChartLayout layout = prices::DrawSpanChart(
      p, series, box, from, to,
      {.PriceShown = price_chart_shown_, .ColumnDrawType = prices::DrawLine, .BarColumnsToo = false});
  const foundation::ScreenRect& axis = layout.Axis;
  model_.DrawTimeAxis(p, axis, from, to, nullptr);
  p.setPen(QPen(Qt::red, 1));
  const int mid = (box.Left + box.Right) / 2;
  p.drawLine(mid, box.Top, mid, box.Bottom);
}

TSS_S18* ShowInformationWindow(QWidget* Parent, ModelObject& Model, const ChartPointer& Pointer,
                               const bool& PriceChartShown, const QFont& Font) {
  auto* window = new TSS_S18(Model, Pointer, PriceChartShown, Parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setFont(Font);
  window->show();
  return window;
}

}  // namespace mainwin
