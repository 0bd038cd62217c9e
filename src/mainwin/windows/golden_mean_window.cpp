/*
 * Shows the closing prices of the model with a two-point construction over them, and draws a line
 * at each ticked proportion between the two points. The construction is kept twice: in time and
 * price, which survives a change of view, and as pixel points, which the mouse handlers move and
 * the ratio readouts use. DrawBackground renders the axes and prices into an image and sets the
 * chart rectangle and price range that the conversions between pixels and values rely on, so it
 * has to run after a change of view and before those conversions. DrawOverlay then adds the
 * construction, zoom frame and cursor line on each repaint. A timer keeps the buttons in step with
 * the selection and the level table.
 */
#include "mainwin/windows/golden_mean_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/text_toolbox.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "mainwin/chart_pointer.h"
#include "mainwin/model_object.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "strategies/strategy_chart.h"
#include "strategies/windows/strategy_dialog.h"

namespace mainwin {

namespace {

// Marks the pixel points as unset. Only x0_ is compared with it, so resetting x0_ alone is enough.
constexpr int32_t NoPoint = -10000;

QPushButton* Button(const char* Name, const QString& Text, QWidget* parent) {
  auto* b = new QPushButton(Text, parent);
  b->setObjectName(Name);
  return b;
}
QToolButton* Tool(const char* Name, const QString& Text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(Name);
  b->setText(Text);
  return b;
}
QCheckBox* Check(const char* Name, const QString& Text, bool On, QWidget* parent) {
  auto* c = new QCheckBox(Text, parent);
  c->setObjectName(Name);
  c->setChecked(On);
  return c;
}
QDoubleSpinBox* Number(const char* Name, double Lo, double Hi, int Decimals, QWidget* parent) {
  auto* n = new QDoubleSpinBox(parent);
  n->setObjectName(Name);
  n->setRange(Lo, Hi);
  n->setDecimals(Decimals);
  return n;
}
// QRect::right() and bottom() are the last pixels inside, while ScreenRect gets the edges just
// past them: a QRect covering 0 to 99 across gives a right edge of 100.
foundation::ScreenRect ToScreen(const QRect& r) {
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
// Rounded to the nearest integer, halves to even.
int32_t RoundEven(double V) { return static_cast<int32_t>(std::nearbyint(V)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Retracement proportion"

TSS_S35Add::TSS_S35Add(const RetracementProportion& Values, QWidget* parent)
    : TCorvaFontForm(parent) {
  setObjectName("SS_S35Add");
  setWindowTitle("Retracement proportion");
  name_edit_ = new QLineEdit(QString::fromStdString(Values.Name), this);
  name_edit_->setObjectName("Edit1");
  name_edit_->setMaxLength(static_cast<int>(MaxProportionNameLength));
  ratio_edit_ = Number("NumInp1", -100, 100, 6, this);
  ratio_edit_->setValue(Values.Ratio);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Name", this), 0, 0);
  grid->addWidget(name_edit_, 0, 1);
  grid->addWidget(new QLabel("Ratio", this), 1, 0);
  grid->addWidget(ratio_edit_, 1, 1);
  grid->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row, 2, 0, 1, 2);
  CompleteCreation();
}

RetracementProportion TSS_S35Add::Value() const {
  RetracementProportion v{name_edit_->text().toStdString(), ratio_edit_->value()};
  // A level without a name is treated as a free slot when the lines are drawn, so an empty edit is
  // replaced by a name made from the ratio.
  if (v.Name.empty()) v.Name = DefaultLevelName(v.Ratio);
  return v;
}

std::optional<RetracementProportion> EditRetracementProportion(QWidget* Parent,
                                                               const RetracementProportion& V) {
  TSS_S35Add dialog(V, Parent);
  return foundation::ShowModal(dialog);
}

// ---------------------------------------------------------------------------------------------
// The paint box

class GoldenMeanPaintBox : public QWidget {
 public:
  explicit GoldenMeanPaintBox(TSS_Dorwin* owner) : QWidget(owner), owner_(owner) {
    setObjectName("PaintBox1");
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends moves only while a button is held, and the cursor line, the
    // readouts and the window title would stand still.
    setMouseTracking(true);
    // Qt then skips erasing the widget before painting. This holds because DrawOverlay first
    // covers the box with the background image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    owner_->PaintBox(p);
  }
  void mousePressEvent(QMouseEvent* e) override { owner_->MousePress(e); }
  void mouseMoveEvent(QMouseEvent* e) override { owner_->MouseMove(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { owner_->MouseRelease(e); }

 private:
  TSS_Dorwin* owner_;
};

// ---------------------------------------------------------------------------------------------
// The analyzer

TSS_Dorwin::TSS_Dorwin(const GoldenMeanContext& Context, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), context_(Context) {
  setObjectName("SS_Dorwin");
  setModal(false);
  setWindowTitle("Анализ золотых сечений");

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");

  // The strip comes last because it puts the finished pages into the window's layout. It also
  // creates the paint box, which ConnectHandlers needs.
  BuildLevelsPage();
  BuildBasisPage();
  BuildCalculatorPage();
  BuildChartStrip();

  // Opening.
  first_bar_ = 1;
  // An empty grid still gives the view 1 to 1, so the bar range is never reversed.
  last_bar_ = std::max(1, context_.Model->GridCount());
  FillLevelList();
  point_kind_->setCurrentIndex(AllPoints);
  BuildPoints();

  // Connected only after the lists and the point kind are set, so filling them at opening runs no
  // handler.
  ConnectHandlers();
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &TSS_Dorwin::OnTimer);
  timer_->start(300);
  // Run once by hand, otherwise the buttons would show the wrong state for the first 300 ms.
  OnTimer();
  CompleteCreation();
}

void TSS_Dorwin::BuildLevelsPage() {
  auto* levels = new QWidget(pages_);
  level_list_ = new QListWidget(levels);
  level_list_->setObjectName("CheckListBox1");
  add_button_ = Button("BitBtn1", "Add", levels);
  clear_button_ = Button("BitBtn2", "Clear", levels);
  delete_button_ = Button("BitBtn3", "Del", levels);
  price_lines_ = Check("CheckBox1", "Линии цены", true, levels);
  time_lines_ = Check("CheckBox2", "Линии времени", false, levels);
  digits_ = Check("CheckBox3", "Метки", false, levels);
  strategy_ = Check("CheckBox4", "Стратегия", false, levels);
  hand_over_button_ = Button("BitBtn4", "Strategy", levels);
  // Without a strategy table there is nothing to hand constructions to or to draw.
  hand_over_button_->setVisible(context_.Strategies && context_.Grid);
  strategy_->setVisible(context_.Strategies && context_.Grid);
  price_ratio_ = new QLabel(levels);
  price_ratio_->setObjectName("Label4");
  time_ratio_ = new QLabel(levels);
  time_ratio_->setObjectName("Label5");
  price_readout_ = new QLabel(levels);
  price_readout_->setObjectName("Label6");
  auto* level_buttons = new QHBoxLayout;
  level_buttons->addWidget(add_button_);
  level_buttons->addWidget(clear_button_);
  level_buttons->addWidget(delete_button_);
  auto* readouts = new QGridLayout;
  readouts->addWidget(new QLabel("Пропорции цены", levels), 0, 0);
  readouts->addWidget(price_ratio_, 0, 1);
  readouts->addWidget(new QLabel("Проп. времени", levels), 1, 0);
  readouts->addWidget(time_ratio_, 1, 1);
  readouts->addWidget(new QLabel("Price", levels), 2, 0);
  readouts->addWidget(price_readout_, 2, 1);
  auto* levels_layout = new QVBoxLayout(levels);
  levels_layout->addWidget(new QLabel("Пропорции", levels));
  levels_layout->addWidget(level_list_, 1);
  levels_layout->addLayout(level_buttons);
  for (QCheckBox* c : {price_lines_, time_lines_, digits_, strategy_}) levels_layout->addWidget(c);
  levels_layout->addWidget(hand_over_button_);
  levels_layout->addLayout(readouts);
  pages_->addTab(levels, "Retracements");

}

void TSS_Dorwin::BuildBasisPage() {
  auto* basis = new QWidget(pages_);
  basis_list_ = new QListWidget(basis);
  basis_list_->setObjectName("ListBox1");
  // Lets the list measure one row and use its height for the rest, which matters with one row per
  // price point.
  basis_list_->setUniformItemSizes(true);
  point_kind_ = new QComboBox(basis);
  point_kind_->setObjectName("ComboBox1");
  // The position in the combo box is cast straight to PricePointKind in BuildPoints, so the names
  // must stay in the order of the enum values.
  for (const char* name : PricePointKindNames) point_kind_->addItem(name);
  build_button_ = Button("BitBtn5", "Build", basis);
  first_point_button_ = Button("BitBtn6", "First Point", basis);
  second_point_button_ = Button("BitBtn7", "Second Point", basis);
  auto* kind_row = new QHBoxLayout;
  kind_row->addWidget(point_kind_, 1);
  kind_row->addWidget(build_button_);
  auto* point_row = new QHBoxLayout;
  point_row->addWidget(first_point_button_);
  point_row->addWidget(second_point_button_);
  auto* basis_layout = new QVBoxLayout(basis);
  basis_layout->addWidget(new QLabel("Price Points", basis));
  basis_layout->addWidget(basis_list_, 1);
  basis_layout->addLayout(kind_row);
  basis_layout->addLayout(point_row);
  pages_->addTab(basis, "Data Basis");

}

void TSS_Dorwin::BuildCalculatorPage() {
  auto* calculator = new QWidget(pages_);
  calculator_list_ = new QListWidget(calculator);
  calculator_list_->setObjectName("ListBox2");
  calculator_list_->setUniformItemSizes(true);
  top_edit_ = Number("NumInp1", -1e9, 1e9, 5, calculator);
  bottom_edit_ = Number("NumInp2", -1e9, 1e9, 5, calculator);
  close_edit_ = Number("NumInp3", -1e9, 1e9, 5, calculator);
  // Shows the close of the bar selected in this page's list; SelectedBarChanged fills it.
  close_edit_->setReadOnly(true);
  close_edit_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  copy_top_ = Tool("SpeedButton1", "<", calculator);
  copy_bottom_ = Tool("SpeedButton2", "<", calculator);
  auto* swap = Button("BitBtn9", "↕", calculator);
  auto* calculate = Button("BitBtn8", "Calculate", calculator);
  memo_ = new QPlainTextEdit(calculator);
  memo_->setObjectName("Memo1");
  memo_->setReadOnly(true);
  auto* prices_grid = new QGridLayout;
  prices_grid->addWidget(new QLabel("Top", calculator), 0, 0);
  prices_grid->addWidget(top_edit_, 0, 1);
  prices_grid->addWidget(copy_top_, 0, 2);
  prices_grid->addWidget(new QLabel("Bottom", calculator), 1, 0);
  prices_grid->addWidget(bottom_edit_, 1, 1);
  prices_grid->addWidget(copy_bottom_, 1, 2);
  prices_grid->addWidget(swap, 0, 3, 2, 1);
  prices_grid->addWidget(new QLabel("Close", calculator), 2, 0);
  prices_grid->addWidget(close_edit_, 2, 1);
  prices_grid->addWidget(calculate, 3, 0, 1, 4);
  auto* calculator_layout = new QVBoxLayout(calculator);
  calculator_layout->addWidget(new QLabel("Price Points", calculator));
  calculator_layout->addWidget(calculator_list_, 1);
  calculator_layout->addLayout(prices_grid);
  calculator_layout->addWidget(memo_, 1);
  pages_->addTab(calculator, "Calculator");

  // Swap and Calculate are local to this method, so they are connected here and not in
  // ConnectHandlers.
  connect(swap, &QPushButton::clicked, this, [this] {
    const double top = top_edit_->value();
    top_edit_->setValue(bottom_edit_->value());
    bottom_edit_->setValue(top);
  });
  connect(calculate, &QPushButton::clicked, this, &TSS_Dorwin::Calculate);
}

// The tool strip above the chart: the mouse modes and the view buttons.
void TSS_Dorwin::BuildChartStrip() {
  construct_mode_ = Tool("SpeedButton5", "Construct", this);
  zoom_mode_ = Tool("SpeedButton6", "Zoom", this);
  for (QToolButton* b : {construct_mode_, zoom_mode_}) {
    b->setCheckable(true);
    // Exclusive among the buttons of one parent, so one of the two modes stays down. The mouse
    // handlers test only zoom_mode_ and take its absence as construct mode.
    b->setAutoExclusive(true);
  }
  construct_mode_->setChecked(true);
  auto* strip = new QHBoxLayout;
  strip->addWidget(construct_mode_);
  strip->addWidget(zoom_mode_);
  strip->addSpacing(12);
  const std::array<std::pair<const char*, const char*>, 5> views = {{{"SpeedButton8", "|<>|"},
                                                                     {"SpeedButton7", "<->"},
                                                                     {"SpeedButton9", ">-<"},
                                                                     {"SpeedButton10", ">>"},
                                                                     {"SpeedButton11", "<<"}}};
  // The position in the table is the number ViewButton switches on, so reordering the entries
  // means reordering its cases: 0 whole, 1 wider, 2 narrower, 3 later, 4 earlier.
  for (int i = 0; i < 5; ++i) {
    QToolButton* b = Tool(views[static_cast<size_t>(i)].first,
                          views[static_cast<size_t>(i)].second, this);
    strip->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, i] { ViewButton(i); });
  }
  strip->addStretch(1);
  paint_box_ = new GoldenMeanPaintBox(this);
  auto* right = new QVBoxLayout;
  right->addLayout(strip);
  right->addWidget(paint_box_, 1);
  auto* layout = new QHBoxLayout(this);
  pages_->setMaximumWidth(300);
  layout->addWidget(pages_);
  layout->addLayout(right, 1);
  resize(1000, 600);

}

void TSS_Dorwin::ConnectHandlers() {
  // The signal comes for a change of text as well as of the tick, and the row is used directly as
  // the level slot. Code that changes items itself blocks the list's signals and sets ticks_ on
  // its own.
  connect(level_list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    ticks_[static_cast<size_t>(level_list_->row(item))] = item->checkState() == Qt::Checked;
    paint_box_->update();
  });
  // These three affect only the overlay, so a repaint is enough and the background image stays.
  for (QCheckBox* c : {price_lines_, time_lines_, digits_})
    connect(c, &QCheckBox::toggled, paint_box_, qOverload<>(&QWidget::update));
  // The strategy elements are part of the background image, which has to be rendered again before
  // the repaint.
  connect(strategy_, &QCheckBox::toggled, this, [this] {
    DrawBackground();
    paint_box_->update();
  });
  connect(hand_over_button_, &QPushButton::clicked, this, &TSS_Dorwin::HandOverToStrategy);
  connect(add_button_, &QPushButton::clicked, this, &TSS_Dorwin::AddLevel);
  connect(clear_button_, &QPushButton::clicked, this, &TSS_Dorwin::ClearLevels);
  connect(delete_button_, &QPushButton::clicked, this, &TSS_Dorwin::DeleteLevel);
  connect(build_button_, &QPushButton::clicked, this, &TSS_Dorwin::BuildPoints);
  connect(first_point_button_, &QPushButton::clicked, this, [this] { SetPointFromList(false); });
  connect(second_point_button_, &QPushButton::clicked, this, [this] { SetPointFromList(true); });
  connect(basis_list_, &QListWidget::currentRowChanged, this,
          [this] { SelectedBarChanged(basis_list_); });
  connect(calculator_list_, &QListWidget::currentRowChanged, this,
          [this] { SelectedBarChanged(calculator_list_); });
  // The yellow bar marker depends on the page shown, so a change of page repaints the chart.
  connect(pages_, &QTabWidget::currentChanged, paint_box_, qOverload<>(&QWidget::update));
  connect(copy_top_, &QToolButton::clicked, this, [this] {
    // Bars count from 1 and SelectedBar gives 0 for no selection, so the edit keeps its value when
    // nothing is chosen.
    if (const int32_t bar = SelectedBar(calculator_list_); bar > 0)
      top_edit_->setValue(context_.Model->Prices().Bar(bar).Close());
  });
  connect(copy_bottom_, &QToolButton::clicked, this, [this] {
    if (const int32_t bar = SelectedBar(calculator_list_); bar > 0)
      bottom_edit_->setValue(context_.Model->Prices().Bar(bar).Close());
  });
}

// Spreads the bars evenly over the grid: with a start of 100, an end of 200 and 11 bars, bar 3
// lies at 100 + 100 * 2 / 10 = 120. A grid of one bar or none gives the start, which also avoids
// dividing by zero.
double TSS_Dorwin::BarMoment(int32_t Bar) const {
  const ModelObject& m = *context_.Model;
  const int32_t n = m.GridCount();
  if (n <= 1) return m.GridStart();
  return m.GridStart() + (m.GridEnd() - m.GridStart()) * (Bar - 1) / (n - 1);
}

QRect TSS_Dorwin::ChartRect() const { return chart_rect_; }

void TSS_Dorwin::OnMessage(int msg, int, intptr_t) {
  // New price data leave the window as it is: it keeps its view and construction. A changed
  // strategy table is drawn at once when the window shows the strategy.
  if (msg == foundation::MsgStrategyChanged && strategy_->isChecked()) {
    DrawBackground();
    paint_box_->update();
  }
}

// Only asks for a repaint; PaintBox sees that the box size differs from the one last rendered and
// rebuilds the image there.
void TSS_Dorwin::resizeEvent(QResizeEvent* e) {
  TCorvaFontForm::resizeEvent(e);
  paint_box_->update();
}

// Renders the slow part of the picture once, so that mouse moves can repaint by copying the image.
// It also sets price_min_, price_max_, chart_rect_ and box_size_ for the other methods.
void TSS_Dorwin::DrawBackground() {
  const QSize size = paint_box_->size();
  // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
  background_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  background_.fill(Qt::white);
  const int w = size.width(), h = size.height();
  // Takes the edges in percent of the box. The last pixel is one less than the next area's first:
  // at a width of 1000 the value axis covers 0 to 79 and the chart 80 to 999.
  auto at = [&](int l, int t, int r, int b) {
    return QRect(QPoint(w * l / 100, h * t / 100), QPoint(w * r / 100 - 1, h * b / 100 - 1));
  };
  const QRect value_rect = at(0, 0, 8, 85), chart = at(8, 0, 100, 85), time_rect = at(8, 85, 100, 100);
  prices::TTime_Set& series = context_.Model->Prices();
  QPainter p(&background_);
  // The main chart's viewed ranges stay as they were.
  series.SaveRanges();
  // Limits the ranges to the viewed time, so the price scale fits the closes in view and not the
  // whole series.
  series.ComputeWindowRanges(ViewStart(), ViewEnd());
  // Copied before RestoreRanges, since the overlay and the mouse handlers need this scale long
  // after the series has its former ranges back.
  price_min_ = series.WinMin[prices::ColClose];
  price_max_ = series.WinMax[prices::ColClose];
  context_.Model->DrawTimeAxis(p, ToScreen(time_rect), ViewStart(), ViewEnd(), nullptr);
  p.setPen(Qt::black);
  foundation::DrawValueAxis(p, ToScreen(value_rect), 1, price_min_, price_max_, "");
  series.DrawColumnInWindow(p, ToScreen(chart), prices::ColClose, foundation::Rgb(255, 0, 0),
                            1, ViewStart(), ViewEnd());
  series.RestoreRanges();
  if (strategy_->isChecked() && context_.Strategies && context_.Grid) {
    // The elements get the same bar range as the prices, so both share one horizontal scale.
    const strategies::BarView bars{first_bar_, last_bar_};
    strategies::DrawStrategyElements(p, ToScreen(chart), context_.Strategies->table,
                                     [](int32_t) { return true; }, &bars);
  }
  chart_rect_ = chart;
  // PaintBox compares this size with the box to decide whether the image is out of date.
  box_size_ = size;
}

// Places the construction in the current view. Edges are taken one past the last pixel, and the
// vertical scale runs upwards: the bottom edge stands for price_min_ and the top for price_max_.
void TSS_Dorwin::PixelsFromConstruction(int32_t& X0, int32_t& Y0, int32_t& X1,
                                        int32_t& Y1) const {
  const QRect& c = chart_rect_;
  auto x = [&](double t) {
    return foundation::ValueToPixel(c.left(), c.right() + 1, ViewStart(), ViewEnd(), t);
  };
  auto y = [&](double v) {
    return foundation::ValueToPixel(c.bottom() + 1, c.top(), price_min_, price_max_, v);
  };
  X0 = x(construction_.T0);
  Y0 = y(construction_.P0);
  X1 = x(construction_.T1);
  Y1 = y(construction_.P1);
}

// The reverse of PixelsFromConstruction, with the same edges. The two must change together, or a
// construction would jump between being dragged and being drawn.
void TSS_Dorwin::ConstructionFromPixels() {
  const QRect& c = chart_rect_;
  auto t = [&](int32_t x) {
    return static_cast<double>(
        foundation::LinearInterp(ViewStart(), ViewEnd(), c.left(), c.right() + 1, x));
  };
  auto v = [&](int32_t y) {
    return static_cast<double>(
        foundation::LinearInterp(price_min_, price_max_, c.bottom() + 1, c.top(), y));
  };
  // Both times come first and then both prices, as in SetPointFromList.
  construction_ = {t(x0_), t(x1_), v(y0_), v(y1_)};
}

void TSS_Dorwin::PaintBox(QPainter& p) {
  if (paint_box_->size() != box_size_) {
    // The pixel points are scaled with the box, so they keep their relative place: when the width
    // goes from 500 to 1000, x0_ moves from 120 to 240. The tests skip unset points and keep zero
    // out of the divisions.
    if (x0_ != NoPoint && box_size_.width() > 0 && box_size_.height() > 0) {
      const QSize s = paint_box_->size();
      x0_ = x0_ * s.width() / box_size_.width();
      x1_ = x1_ * s.width() / box_size_.width();
      y0_ = y0_ * s.height() / box_size_.height();
      y1_ = y1_ * s.height() / box_size_.height();
    }
    // Has to follow the scaling above, because it overwrites box_size_ with the new size.
    DrawBackground();
  }
  DrawOverlay(p);
  // The bar chosen in the list of the page shown.
  QListWidget* list = pages_->currentIndex() == 1   ? basis_list_
                      : pages_->currentIndex() == 2 ? calculator_list_
                                                    : nullptr;
  // Pages count from 0 in the order the constructor builds them: 1 is the price points page and 2
  // the calculator. The levels page has no bar list and gets no marker.
  if (!list) return;
  const int32_t bar = SelectedBar(list);
  if (bar <= 0) return;
  const auto& b = context_.Model->Prices().Bar(bar);
  const QRect& c = chart_rect_;
  const int x = foundation::ValueToPixel(c.left(), c.right() + 1, ViewStart(), ViewEnd(), b.Time);
  const int y = foundation::ValueToPixel(c.bottom() + 1, c.top(), price_min_, price_max_, b.Close());
  p.setPen(Qt::black);
  p.setBrush(Qt::yellow);
  p.drawEllipse(QPoint(x, y), 5, 5);
  p.setBrush(Qt::NoBrush);
}

void TSS_Dorwin::DrawOverlay(QPainter& p) {
  p.drawImage(0, 0, background_);
  const QRect& c = chart_rect_;
  if (construction_.Exists()) {
    int32_t X0, Y0, X1, Y1;
    // Worked out afresh from time and price and not taken from x0_ to y1_, so the drawing is right
    // after a change of view too.
    PixelsFromConstruction(X0, Y0, X1, Y1);
    p.setPen(QPen(QColor(0, 128, 128), 1));
    foundation::DrawArrowAngle(p, X0, Y0, X1, Y1, 0.07, 12);
    QFont arial("Arial");
    arial.setPointSize(8);
    p.setFont(arial);
    p.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < NumProportionLevels; ++i) {
      const ProportionLevel& level = context_.Levels->Levels[static_cast<size_t>(i)];
      // Drawing needs both a tick and a name; a slot without a name counts as empty even if its
      // tick is still set.
      if (!ticks_[static_cast<size_t>(i)] || level.Name.empty()) continue;
      if (price_lines_->isChecked()) {
        // Ratio 0 falls on the first point and 1 on the second; others lie between or beyond. With
        // Y0 = 300, Y1 = 100 and a ratio of 0.618 the line is at 300 - 123.6, rounded to 176.
        const int y = static_cast<int>(std::lround(Y0 + level.Ratio * (Y1 - Y0)));
        p.setPen(QPen(Qt::blue, 1, Qt::DashDotLine));
        p.drawLine(c.left(), y, c.right(), y);
        // Only price lines carry the level's name, set against the right edge just above the line.
        if (digits_->isChecked()) {
          const QString name = QString::fromStdString(level.Name);
          const int width = p.fontMetrics().horizontalAdvance(name);
          p.drawText(c.right() - width, y - 1, name);
        }
      }
      if (time_lines_->isChecked()) {
        const int x = static_cast<int>(std::lround(X0 + level.Ratio * (X1 - X0)));
        p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
        p.drawLine(x, c.bottom(), x, c.top());
      }
    }
  }
  if (zoom_drag_) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The drag may go up or to the left, which gives a rectangle with negative sides until it is
    // normalized.
    p.drawRect(QRect(zoom_from_, zoom_to_).normalized());
  }
  p.setPen(QPen(QColor(128, 0, 128), 1));
  p.drawLine(cursor_x_, 0, cursor_x_, paint_box_->height());
}

void TSS_Dorwin::MousePress(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (zoom_mode_->isChecked()) {
    if (e->button() == Qt::LeftButton) {
      // Both corners start at the press, so the frame is empty until the pointer moves.
      zoom_from_ = zoom_to_ = at;
      zoom_drag_ = true;
      paint_box_->update();
    }
    return;
  }
  if (e->button() == Qt::LeftButton) {
    // Starts a new construction with both points at the press. The former one stays on the chart
    // until the first move, because construction_ changes only in ConstructionFromPixels.
    x0_ = x1_ = at.x();
    y0_ = y1_ = at.y();
    drawing_ = true;
    paint_box_->update();
  } else if (e->button() == Qt::RightButton && construction_.Exists() && x0_ != NoPoint) {
    // Dragging with the right button shifts the whole construction. The press and the first point
    // are remembered so that each move is measured from the start of the drag.
    moving_ = true;
    move_from_ = at;
    move_x0_ = x0_;
    move_y0_ = y0_;
  }
}

void TSS_Dorwin::MouseMove(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  // A move event has no button of its own, so the set of buttons held down is asked instead.
  const bool left = e->buttons() & Qt::LeftButton;
  cursor_x_ = at.x();
  if (zoom_mode_->isChecked()) {
    if (left && zoom_drag_)
      zoom_to_ = at;
    else if (!left)
      zoom_drag_ = false;
  } else if (left && drawing_) {
    x1_ = at.x();
    y1_ = at.y();
    ConstructionFromPixels();
  } else if (!left && moving_) {
    const int32_t dx = at.x() - move_from_.x(), dy = at.y() - move_from_.y();
    const int32_t nx0 = move_x0_ + dx, ny0 = move_y0_ + dy;
    // The second point gets the change since the last move, so this must come before x0_ and y0_
    // take their new values. With x0_ = 40 at the press and the pointer 30 to the right, both ends
    // move by 30; at 32 they move by 2 more.
    x1_ += nx0 - x0_;
    y1_ += ny0 - y0_;
    x0_ = nx0;
    y0_ = ny0;
    ConstructionFromPixels();
  }
  // Needed on every move, even with no button held, because the cursor line follows the pointer.
  paint_box_->update();

  const QRect& c = chart_rect_;
  const double t = static_cast<double>(
      foundation::LinearInterp(ViewStart(), ViewEnd(), c.left(), c.right() + 1, at.x()));
  if (context_.Pointer) {
    // The moment is stored before the message goes out, so that receivers find the new value when
    // they read it.
    context_.Pointer->PointerMoment = t;
    platform::BroadcastMessage(foundation::MsgPointerMoved, 0, 0);
  }
  // The title serves as the time readout and replaces the caption from the constructor as soon as
  // the pointer crosses the chart.
  setWindowTitle(QString::fromStdString(context_.Model->TimeToText(t, false, true, false)));
  const double price = static_cast<double>(
      foundation::LinearInterp(price_min_, price_max_, c.bottom() + 1, c.top(), at.y()));
  price_readout_->setText(QString::fromStdString(foundation::FormatFixed(price, 10, 3)));
  // The ratios compare the pointer with the two pixel points and are blank while those are unset.
  if (x0_ == NoPoint) {
    price_ratio_->clear();
    time_ratio_->clear();
  } else {
    price_ratio_->setText(QString::fromStdString(RatioReadout(at.y(), y0_, y1_)));
    time_ratio_->setText(QString::fromStdString(RatioReadout(at.x(), x0_, x1_)));
  }
}

void TSS_Dorwin::MouseRelease(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (zoom_mode_->isChecked()) {
    // Releasing another button matters only while a zoom drag is running.
    if (!zoom_drag_ && e->button() != Qt::LeftButton) return;
    const QRect& c = chart_rect_;
    // Turns a pixel into the nearest bar of the current view, so it has to be used before
    // first_bar_ and last_bar_ change.
    auto bar = [&](int x) {
      return static_cast<int32_t>(std::lround(static_cast<double>(
          foundation::LinearInterp(first_bar_, last_bar_, c.left(), c.right() + 1, x))));
    };
    int32_t a = bar(zoom_from_.x()), b = bar(at.x());
    // A drag to the left gives the bars in reverse order. They are sorted first, so that the
    // limits below apply to the proper ends.
    if (a > b) std::swap(a, b);
    a = std::max(a, 1);
    b = std::min(b, context_.Model->GridCount());
    // The new view needs at least three bars: 10 to 12 is taken, 10 to 11 is not. A plain click
    // therefore leaves the view as it was.
    if (b - a > 1) {
      first_bar_ = a;
      last_bar_ = b;
    }
    zoom_drag_ = false;
    // The pixel points belong to the view before the zoom. Unsetting them blanks the ratio
    // readouts and bars the right-button shift, while the construction itself, held in time and
    // price, is still drawn.
    x0_ = NoPoint;
  } else if (e->button() == Qt::LeftButton) {
    if (drawing_) {
      // The release sets the final second point, even if no move came after the last change of
      // position.
      x1_ = at.x();
      y1_ = at.y();
      ConstructionFromPixels();
    }
    drawing_ = false;
  } else if (e->button() == Qt::RightButton) {
    moving_ = false;
  }
  DrawBackground();
  paint_box_->update();
}

void TSS_Dorwin::ViewButton(int Which) {
  const int32_t n = context_.Model->GridCount();
  // The step is 6 percent of the span: the view 1 to 101 gives 6, and narrowing leads to 7 to 95.
  // For a span of 8 it is 0.48, rounded to 0, so narrowing stops there, while step keeps widening
  // and shifting at one bar or more.
  const int32_t s = RoundEven(0.06 * (last_bar_ - first_bar_));
  const int32_t step = std::max(1, s);
  int32_t first = first_bar_, last = last_bar_;
  switch (Which) {
    case 0: first = 1; last = n; break;
    case 1: first -= step; last += step; break;
    case 2: first += s; last -= s; break;
    case 3: first += step; last += step; break;
    case 4: first -= step; last -= step; break;
    default: return;
  }
  // The whole view skips these limits, so a series of only a few bars can still be shown in full.
  // For the others the ends are cut to the grid, and a view with a span under 5 is refused without
  // any change.
  if (Which != 0) {
    first = std::max(first, 1);
    last = std::min(last, n);
    if (last - first < 5) return;
  }
  first_bar_ = first;
  last_bar_ = last;
  DrawBackground();
  paint_box_->update();
}

void TSS_Dorwin::FillLevelList() {
  // Without the blocker each new item would run the handler that writes ticks_ while this loop is
  // still reading it.
  const QSignalBlocker block(level_list_);
  level_list_->clear();
  // Every slot gets an item, even an empty one, because other methods use the row as the slot
  // number.
  for (int i = 0; i < NumProportionLevels; ++i) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(context_.Levels->Levels[static_cast<size_t>(i)].Name), level_list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticks_[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
}

void TSS_Dorwin::BuildPoints() {
  const ModelObject& model = *context_.Model;
  // Rows of both lists index into points_.Bars, so points_ and the lists have to be refilled
  // together.
  points_ = BuildPricePoints(static_cast<PricePointKind>(point_kind_->currentIndex()),
                             model.Prices(), context_.Longitude, [&model](double T) {
                               return model.TimeToText(T, false, true, false);
                             });
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(points_.Texts.size()));
  for (const std::string& t : points_.Texts) texts << QString::fromStdString(t);
  for (QListWidget* list : {basis_list_, calculator_list_}) {
    // Clearing a list changes its current row. Blocked signals keep SelectedBarChanged from
    // running while the rows and points_ do not match.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(texts);
  }
  paint_box_->update();
}

// Gives the bar behind the selected row, or 0 when nothing is selected or the row has no point.
// Callers test for a value above 0 before they read a price.
int32_t TSS_Dorwin::SelectedBar(const QListWidget* List) const {
  const int row = List->currentRow();
  if (row < 0 || row >= static_cast<int>(points_.Bars.size())) return 0;
  return points_.Bars[static_cast<size_t>(row)];
}

void TSS_Dorwin::SelectedBarChanged(QListWidget* List) {
  // Only the calculator has a Close field; for the other list the chart marker is all that
  // changes.
  if (List == calculator_list_) {
    if (const int32_t bar = SelectedBar(List); bar > 0)
      close_edit_->setValue(context_.Model->Prices().Bar(bar).Close());
  }
  paint_box_->update();
}

void TSS_Dorwin::SetPointFromList(bool Second) {
  const int32_t bar = SelectedBar(basis_list_);
  if (bar <= 0) return;
  const auto& b = context_.Model->Prices().Bar(bar);
  // Without a construction the first point chosen stands for both.
  if (!construction_.Exists()) construction_ = {b.Time, b.Time, b.Close(), b.Close()};
  if (Second) {
    construction_.T1 = b.Time;
    construction_.P1 = b.Close();
  } else {
    construction_.T0 = b.Time;
    construction_.P0 = b.Close();
  }
  // Brings the pixel points in line with the new construction, so that the ratio readouts and the
  // right-button shift work from it.
  PixelsFromConstruction(x0_, y0_, x1_, y1_);
  paint_box_->update();
}

void TSS_Dorwin::OnTimer() {
  add_button_->setEnabled(context_.Levels->FirstFreeSlot() >= 0);
  // The first NumInitialProportionLevels rows are the fixed levels and cannot be deleted. No
  // selection is row -1, which disables the button as well.
  delete_button_->setEnabled(level_list_->currentRow() >= NumInitialProportionLevels);
  const bool selected = SelectedBar(calculator_list_) > 0;
  copy_top_->setEnabled(selected);
  copy_bottom_->setEnabled(selected);
  hand_over_button_->setEnabled(construction_.Exists());
}

void TSS_Dorwin::AddLevel() {
  // Asked again because the button's state may be one timer interval old.
  if (context_.Levels->FirstFreeSlot() < 0) return;
  // Opens with ratio 1 and no name; a name left empty is filled in by the dialog.
  const std::optional<RetracementProportion> v = EditRetracementProportion(this, {"", 1});
  if (!v) return;
  const int slot = context_.Levels->Add(v->Name, v->Ratio);
  if (slot < 0) return;
  // Set by hand, since the blocked signals below keep the itemChanged handler from doing it. A new
  // level is therefore drawn at once.
  ticks_[static_cast<size_t>(slot)] = true;
  const QSignalBlocker block(level_list_);
  QListWidgetItem* item = level_list_->item(slot);
  // The name is read back from the table, so the list shows what was actually stored.
  item->setText(QString::fromStdString(context_.Levels->Levels[static_cast<size_t>(slot)].Name));
  item->setCheckState(Qt::Checked);
  paint_box_->update();
}

void TSS_Dorwin::ClearLevels() {
  context_.Levels->ClearAdded();
  const QSignalBlocker block(level_list_);
  // Only the texts are emptied. The items stay, so that each row still equals its slot.
  for (int i = NumInitialProportionLevels; i < NumProportionLevels; ++i)
    level_list_->item(i)->setText("");
  paint_box_->update();
}

void TSS_Dorwin::DeleteLevel() {
  const int slot = level_list_->currentRow();
  // When the table refuses the slot, the tick and the list stay as they are.
  if (!context_.Levels->Delete(slot)) return;
  ticks_[static_cast<size_t>(slot)] = false;
  const QSignalBlocker block(level_list_);
  level_list_->item(slot)->setCheckState(Qt::Unchecked);
  paint_box_->update();
}

void TSS_Dorwin::Calculate() {
  memo_->clear();
  // Uses the same ticks as the chart lines, so the calculator works with the levels chosen on the
  // first page.
  for (const std::string& line : CalculatorLines(*context_.Levels, ticks_, top_edit_->value(),
                                                 bottom_edit_->value()))
    memo_->appendPlainText(QString::fromStdString(line));
}

TSS_Dorwin* ShowGoldenMeanAnalyzer(QWidget* Parent, const GoldenMeanContext& Context,
                                   const QFont& Font) {
  auto* window = new TSS_Dorwin(Context, Parent);
  // Closing destroys the window, so the returned pointer is valid only until then and the caller
  // must not delete it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setFont(Font);
  window->show();
  return window;
}

void TSS_Dorwin::HandOverToStrategy() {
  // The button follows the timer, so the conditions are checked again before anything is
  // dereferenced.
  if (!context_.Strategies || !context_.Grid || !construction_.Exists()) return;
  // The strategy code has its own level type with the ratio first. The levels are copied slot by
  // slot, so position k means the same level here, in the element and in the ticks.
  std::array<strategies::ProportionLevel, strategies::NumProportionLevels> levels;
  for (size_t k = 0; k < levels.size(); ++k)
    levels[k] = {context_.Levels->Levels[k].Ratio, context_.Levels->Levels[k].Name};
  const ProportionConstruction c = construction_;
  const bool priceLines = price_lines_->isChecked(), timeLines = time_lines_->isChecked();
  const std::array<bool, NumProportionLevels> shown = ticks_;
  // The element is made by the callback once it is given a name. The callback holds references to
  // the locals above, so it may be called only while this method is running.
  strategies::SendStrategyElement(
      this, *context_.Strategies, "Dorwin Gold Mean", [&](const std::string& Name) {
        auto e = std::make_unique<strategies::TDorwinProportionElement>(*context_.Grid, Name);
        e->SetLevels(priceLines, timeLines, c.T0, c.T1, c.P0, c.P1, levels, shown);
        return std::unique_ptr<strategies::TStrategyElement>(std::move(e));
      });
}

}  // namespace mainwin
