/*
 * Shows the transits around the marked moment on pages for the moment's chart, a price chart, the
 * speeds and the options. A search reads the options, computes the chart of the moment, looks for
 * events in a range of bars around it, fills both event lists and fixes the time span of the price
 * chart. The painters only read that state and leave their boxes blank until a search has
 * finished. A click on the price chart moves the moment and recomputes its chart inside the span
 * already searched, while the step buttons announce the new moment by broadcast, which leads to a
 * new search.
 */
#include "eventtests/windows/transit_information_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "astro/astro_context.h"
#include "chartdata/chartdata_context.h"
#include "chartdata/wheel_drawing.h"
#include "events/events_context.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/window_builder.h"
#include "models/windows/object_set_chooser.h"
#include "prices/series_drawing.h"
#include "prices/span_chart.h"

namespace eventtests {

namespace {

// The markers' colours by index (blue-green-red), one after another.
constexpr int32_t MarkerColours[7] = {255, 0xFF0000, 32768, 128, 0x800000, 0x808000, 0x800080};
// Received in OnMessage, where it repaints the wheel alone, without a new search.
constexpr int WheelRepaintMessage = 0x863;

int32_t MarkerColour(int I) { return MarkerColours[I % 7]; }

// The events list: each line after a swatch of its marker's colour.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* P, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    QStyleOptionViewItem o = Option;
    // Moving only the left edge narrows the text area and keeps its right edge. The swatch covers
    // 42 pixels from offset 2, so 6 pixels stay free before the text at offset 50.
    o.rect.setLeft(o.rect.left() + 50);
    QStyledItemDelegate::paint(P, o, Index);
    // Measured from the untouched Option, as the copy has already been shifted. The height stays
    // at least 1 in rows of 4 pixels or less.
    const QRect swatch(Option.rect.left() + 2, Option.rect.top() + 2, 42,
                       std::max(1, Option.rect.height() - 4));
    P->fillRect(swatch, foundation::BgrToQColor(MarkerColour(Index.row())));
  }
};

QSpinBox* SpinEdit(QWidget* Parent, const char* Name, int Min, int Max, int Value) {
  auto* s = foundation::MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

}  // namespace

// Builds the pages with the current settings in their controls and connects the signals last. The
// object names given to the controls matter: showEvent finds the controls by them to replace their
// captions.
TSS_S17::TSS_S17(EventTestsContext& Context, QWidget* parent)
    : TAjustXYForm(parent), ctx_(Context), settings_(Context.transit),
      found_(std::make_unique<events::TSingleEventsList>()) {
  setObjectName("SS_S17");
  setWindowTitle("Transit Information");
  setModal(false);
  const QFont glyphs = foundation::SymbolFont(10);

  pages_ = foundation::MakeControl<QTabWidget>(this, "TabbedNotebook1");
  // "Chart"
  auto* chartPage = new QWidget;
  positions_ = foundation::MakeControl<QListWidget>(chartPage, "ListBox1");
  aspects_ = foundation::MakeControl<QListWidget>(chartPage, "ListBox2");
  auto* wheel = new foundation::DrawBox("PaintBox1", chartPage);
  wheel_box_ = wheel;
  wheel->setMinimumSize(260, 260);
  wheel->OnPaint = [this](QPainter& P, int W, int H) { DrawWheel(P, W, H); };
  nearest_panel_ = foundation::MakeControl<QWidget>(chartPage, "Panel4");
  auto* nearestLabel = foundation::MakeControl<QLabel>(nearest_panel_, "Label1", "Nearest events");
  nearest_ = foundation::MakeControl<QListWidget>(nearest_panel_, "ListBox3");
  auto* nearestLayout = new QVBoxLayout(nearest_panel_);
  nearestLayout->setContentsMargins(0, 0, 0, 0);
  nearestLayout->addWidget(nearestLabel);
  nearestLayout->addWidget(nearest_);
  view_nearest_ = foundation::MakeControl<QCheckBox>(chartPage, "CheckBox1", "View");
  view_nearest_->setChecked(true);
  auto* chartLayout = new QGridLayout(chartPage);
  chartLayout->addWidget(positions_, 0, 0);
  chartLayout->addWidget(wheel_box_, 0, 1);
  chartLayout->addWidget(aspects_, 0, 2);
  chartLayout->addWidget(view_nearest_, 1, 0);
  chartLayout->addWidget(nearest_panel_, 2, 0, 1, 3);
  chartLayout->setColumnStretch(1, 2);
  pages_->addTab(chartPage, "Chart");
  // "Stock Chart"
  auto* stockPage = new QWidget;
  auto* stock = new foundation::DrawBox("PaintBox2", stockPage);
  stock_box_ = stock;
  stock->setMinimumSize(300, 200);
  stock->OnPaint = [this](QPainter& P, int W, int H) { DrawStockChart(P, W, H); };
  // The click selects a time, so only the horizontal position and the box width are passed on;
  // whichever mouse button was released counts.
  stock->OnRelease = [this](int X, int, int W, int, Qt::MouseButton) { StockChartClicked(X, W); };
  events_ = foundation::MakeControl<QListWidget>(stockPage, "ListBox4");
  events_->setItemDelegate(new SwatchDelegate(events_));
  view_all_ = foundation::MakeControl<QCheckBox>(stockPage, "CheckBox2", "View");
  view_all_->setChecked(true);
  auto* stockLayout = new QVBoxLayout(stockPage);
  stockLayout->addWidget(stock_box_, 3);
  stockLayout->addWidget(view_all_);
  stockLayout->addWidget(events_, 2);
  pages_->addTab(stockPage, "Stock Chart");
  // "Velocity"
  auto* speedPage = new QWidget;
  speeds_ = foundation::MakeControl<QListWidget>(speedPage, "ListBox5");
  (new QVBoxLayout(speedPage))->addWidget(speeds_);
  pages_->addTab(speedPage, "Velocity");
  // "Options"
  auto* optionsPage = new QWidget;
  auto* width = foundation::MakeControl<QGroupBox>(optionsPage, "GroupBox1", "Interval Width");
  left_ = SpinEdit(width, "SpinEdit1", 0, 10000, settings_.LeftBars);
  right_ = SpinEdit(width, "SpinEdit2", 0, 10000, settings_.RightBars);
  auto* leftLabel = foundation::MakeControl<QLabel>(width, "Label2", "Left");
  auto* rightLabel = foundation::MakeControl<QLabel>(width, "Label3", "Right");
  auto* recalculate = foundation::MakeControl<QPushButton>(width, "BitBtn1", "Recalculate");
  auto* widthLayout = new QGridLayout(width);
  widthLayout->addWidget(leftLabel, 0, 0);
  widthLayout->addWidget(left_, 0, 1);
  widthLayout->addWidget(rightLabel, 1, 0);
  widthLayout->addWidget(right_, 1, 1);
  widthLayout->addWidget(recalculate, 2, 0, 1, 2);
  auto* use = foundation::MakeControl<QGroupBox>(optionsPage, "GroupBox2", "Use Events");
  const char* useNames[5] = {"CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "CheckBox7"};
  const char* useTexts[5] = {"Transit/Transit aspects", "Natal/Transit aspects",
                             "Ingress into Sign", "Planets change direction", "Midpoints"};
  // The order of these three arrays fixes the meaning of use_[0] to use_[4]. ReadOptions reads the
  // boxes back by the same indexes, so an entry moved here has to move there too.
  const bool useOn[5] = {settings_.TransitToTransit, settings_.NatalToTransit,
                         settings_.Ingresses, settings_.Stations, settings_.Midpoints};
  for (int i = 0; i < 5; ++i) {
    use_[i] = foundation::MakeControl<QCheckBox>(use, useNames[i], useTexts[i]);
    use_[i]->setChecked(useOn[i]);
  }
  auto* transitObjects = foundation::MakeControl<QPushButton>(use, "BitBtn2", "Transit Objects");
  auto* transitAspects = foundation::MakeControl<QPushButton>(use, "BitBtn3", "Transit Aspects");
  auto* natalObjects = foundation::MakeControl<QPushButton>(use, "BitBtn4", "Natal Objects");
  auto* midpointAspects =
      foundation::MakeControl<QPushButton>(use, "BitBtn5", "Midpoints Aspects");
  orb_ = SpinEdit(use, "SpinEdit3", 0, 30, settings_.Orb);
  auto* orbLabel = foundation::MakeControl<QLabel>(use, "Label4", "Orb=");
  auto* houses = foundation::MakeControl<QGroupBox>(use, "RadioGroup1", "Houses");
  const char* houseTexts[3] = {"Transit", "Natal", "No use"};
  auto* housesLayout = new QVBoxLayout(houses);
  for (int i = 0; i < 3; ++i) {
    // The three buttons share one parent, which is what makes Qt treat them as alternatives.
    houses_[i] = foundation::MakeControl<QRadioButton>(
        houses, ("RadioButton" + std::to_string(i + 1)).c_str(), houseTexts[i]);
    housesLayout->addWidget(houses_[i]);
  }
  // The setting's numeric value is the index of its button, and ReadOptions casts the index back.
  // The order of the texts above must therefore follow the order of the TransitHouses values.
  houses_[static_cast<int>(settings_.Houses)]->setChecked(true);
  auto* useLayout = new QGridLayout(use);
  useLayout->addWidget(use_[0], 0, 0);
  useLayout->addWidget(transitObjects, 0, 1);
  useLayout->addWidget(transitAspects, 0, 2);
  useLayout->addWidget(use_[1], 1, 0);
  useLayout->addWidget(natalObjects, 1, 1);
  useLayout->addWidget(use_[2], 2, 0);
  useLayout->addWidget(use_[3], 3, 0);
  useLayout->addWidget(use_[4], 4, 0);
  useLayout->addWidget(midpointAspects, 4, 1);
  useLayout->addWidget(orbLabel, 5, 0, Qt::AlignRight);
  useLayout->addWidget(orb_, 5, 1);
  useLayout->addWidget(houses, 0, 3, 6, 1);
  auto* optionsLayout = new QHBoxLayout(optionsPage);
  optionsLayout->addWidget(width);
  optionsLayout->addWidget(use, 1);
  pages_->addTab(optionsPage, "Options");

  forward_ = foundation::MakeControl<QPushButton>(this, "SpeedButton1", ">");
  back_ = foundation::MakeControl<QPushButton>(this, "SpeedButton2", "<");
  forward_->setToolTip("Next bar");
  back_->setToolTip("Previous bar");
  busy_ = foundation::MakeControl<QLabel>(this, "Animate1", "Searching ...");
  busy_->hide();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(back_);
  bottom->addWidget(forward_);
  bottom->addWidget(busy_);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(bottom);

  for (QListWidget* list : {positions_, aspects_, nearest_, events_, speeds_}) list->setFont(glyphs);
  resize(760, 560);

  // Signals are connected only after the controls hold their starting values. ReadOptions copies
  // all options at once, so a signal during construction could write unfinished values over the
  // settings.
  connect(view_nearest_, &QCheckBox::toggled, nearest_panel_, &QWidget::setVisible);
  connect(view_all_, &QCheckBox::toggled, stock_box_, [this] { stock_box_->update(); });
  // The selected event is drawn with a wider line, so a change of row needs a repaint but no new
  // search.
  connect(events_, &QListWidget::currentRowChanged, stock_box_, [this] { stock_box_->update(); });
  connect(recalculate, &QPushButton::clicked, this, [this] {
    ReadOptions();
    SearchTransits();
  });
  // editingFinished comes on Enter or when the box loses focus, so half-typed numbers do not reach
  // the settings.
  for (QSpinBox* s : {left_, right_})
    connect(s, &QSpinBox::editingFinished, this, [this] { ReadOptions(); });
  for (int i = 0; i < 5; ++i) connect(use_[i], &QCheckBox::toggled, this, [this] { ReadOptions(); });
  // A change sends toggled from the button going off as well as from the one going on. ReadOptions
  // looks at all three buttons, so the repeated call does no more than the first.
  for (int i = 0; i < 3; ++i)
    connect(houses_[i], &QRadioButton::toggled, this, [this] { ReadOptions(); });
  connect(transitObjects, &QPushButton::clicked, this, [this] {
    foundation::ObjectSet allowed;
    // Offers the objects whose flag in the model is 1. Slot 30 is added whatever its flag, and
    // without a model it is the only one offered.
    for (int s = 0; s < foundation::NumObjectSlots; ++s)
      if (ctx_.models.grid && ctx_.models.grid->ModelObjectFlags[static_cast<size_t>(s)] == 1)
        allowed.Include(s);
    allowed.Include(30);
    ChooseSet(settings_.TransitObjects, allowed, "Transit", foundation::SetOfObjects);
  });
  // Evaluated at the time of the click, so the upper end follows the number of aspects then in
  // force; 22 and 23 are left out of the range.
  const auto aspectsAllowed = [this] {
    foundation::ObjectSet allowed =
        foundation::ObjectSet::Range(1, ctx_.models.astro.aspects.MaxNumAspects);
    allowed.Exclude(22);
    allowed.Exclude(23);
    return allowed;
  };
  // The helper is captured by value because it is a local of the constructor and is gone when the
  // button is clicked.
  connect(transitAspects, &QPushButton::clicked, this, [this, aspectsAllowed] {
    ChooseSet(settings_.TransitAspects, aspectsAllowed(), "Transit Aspects",
              foundation::SetOfAspects);
  });
  connect(natalObjects, &QPushButton::clicked, this, [this] {
    ChooseSet(settings_.NatalObjects, foundation::AllObjectsSet(), "Natal",
              foundation::SetOfObjects);
  });
  connect(midpointAspects, &QPushButton::clicked, this, [this, aspectsAllowed] {
    ChooseSet(settings_.MidpointAspects, aspectsAllowed(), "Medium Aspects",
              foundation::SetOfAspects);
  });
  connect(forward_, &QPushButton::clicked, this, [this] { Step(1); });
  connect(back_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    // A width change of one pixel lays the new page out.
    resize(this->width() + (QRandomGenerator::global()->bounded(2) ? 1 : -1), this->height());
  });
  step_timer_ = new QTimer(this);
  // The moment can be set outside this window, so the step buttons follow it by polling, at most
  // about a fifth of a second late. They start disabled until the first tick.
  connect(step_timer_, &QTimer::timeout, this, [this] {
    const bool set = ctx_.models.marked_moment.Moment != foundation::MissingValue;
    forward_->setEnabled(set);
    back_->setEnabled(set);
  });
  step_timer_->start(200);
  forward_->setEnabled(false);
  back_->setEnabled(false);
  CompleteCreation();
}

TSS_S17::~TSS_S17() = default;

void TSS_S17::showEvent(QShowEvent* e) {
  TAjustXYForm::showEvent(e);
  setWindowTitle(QString::fromUtf8("Транзитная информация"));
  // Looks the name up as a label, a button (check boxes included) and a group box, since the text
  // is set differently for each kind. A name that is not found changes nothing, so a renamed
  // control would keep its construction caption.
  const auto set = [this](const char* Name, const char* Text) {
    if (auto* w = findChild<QLabel*>(Name)) w->setText(QString::fromUtf8(Text));
    if (auto* w = findChild<QAbstractButton*>(Name)) w->setText(QString::fromUtf8(Text));
    if (auto* w = findChild<QGroupBox*>(Name)) w->setTitle(QString::fromUtf8(Text));
  };
  set("Label1", "Ближайшие события");
  set("CheckBox1", "Вид");
  set("Label2", "Левый край");
  set("Label3", "Правый край");
  set("BitBtn1", "Пересчет");
  set("CheckBox3", "Аспекты Транзит/Транзит");
  set("BitBtn2", "Транзитные объекты");
  set("BitBtn3", "Транзитные аспекты");
  set("BitBtn4", "Радикальные объекты");
  set("BitBtn5", "Аспекты средних точек");
  set("CheckBox4", "Аспекты Радикс/Транзит");
  set("CheckBox5", "Вхождение в Знак");
  set("CheckBox6", "Планета изменяет направление движения");
  set("CheckBox7", "Средние точки");
  set("GroupBox1", "Окно");
  set("GroupBox2", "Используются события");
  // A showing starts without occurrences and with the painters switched off. A search made before
  // the window is shown would be lost here.
  found_ = std::make_unique<events::TSingleEventsList>();
  calculated_ = false;
  // setValue does not send editingFinished, so filling the boxes does not write the options back
  // one by one.
  left_->setValue(settings_.LeftBars);
  right_->setValue(settings_.RightBars);
  orb_->setValue(settings_.Orb);
}

// After closing, the occurrences are released and the flag is cleared, so nothing is drawn from
// them until another search.
void TSS_S17::closeEvent(QCloseEvent* e) {
  found_->Clear();
  calculated_ = false;
  TAjustXYForm::closeEvent(e);
}

// A hidden window ignores the messages, which spares it a search on every click made elsewhere. It
// does not catch up by itself: the search has to be asked for once it is shown.
void TSS_S17::OnMessage(int msg, int, intptr_t) {
  if (!isVisible()) return;
  if (msg == foundation::MsgTimeClicked) SearchTransits();
  else if (msg == foundation::MsgChartChanged) stock_box_->update();
  else if (msg == WheelRepaintMessage) wheel_box_->update();
}

// Copies all the controls into the settings, whichever one changed. The orb box is limited to 0 to
// 30, so the cast to one byte loses nothing.
void TSS_S17::ReadOptions() {
  settings_.LeftBars = left_->value();
  settings_.RightBars = right_->value();
  settings_.Orb = static_cast<uint8_t>(orb_->value());
  settings_.TransitToTransit = use_[0]->isChecked();
  settings_.NatalToTransit = use_[1]->isChecked();
  settings_.Ingresses = use_[2]->isChecked();
  settings_.Stations = use_[3]->isChecked();
  settings_.Midpoints = use_[4]->isChecked();
  for (int i = 0; i < 3; ++i)
    if (houses_[i]->isChecked()) settings_.Houses = static_cast<TransitHouses>(i);
}

// Set changes only when the chooser returns a value; a cancelled choice keeps the old one. No
// search starts here, so the new set counts from the next search on.
void TSS_S17::ChooseSet(foundation::ObjectSet& Set, const foundation::ObjectSet& Allowed,
                        const char* Caption, int Kind) {
  const models::ObjectSetNames names{ctx_.models.foundation.glyphs,
                                     ctx_.models.astro.aspects};
  const std::optional<foundation::ObjectSet> chosen = models::ChooseObjectSet(
      this, {.Chosen = Set, .Allowed = Allowed, .Caption = Caption, .Kind = Kind, .MaxCount = 100},
      names);
  if (chosen) Set = *chosen;
}

void TSS_S17::FillList(QListWidget* List, const std::vector<std::string>& Lines) {
  List->clear();
  for (const std::string& l : Lines) List->addItem(QString::fromStdString(l));
}

void TSS_S17::SearchTransits() {
  if (!isVisible()) return;
  // Cleared before the checks below, so that lines from an earlier model do not remain when there
  // is no model or its positions are not valid.
  for (QListWidget* l : {positions_, aspects_, nearest_, events_, speeds_}) l->clear();
  models::TFindDynamic* model = ctx_.models.grid.get();
  if (!model || !model->PositionsValid) return;
  busy_->show();
  const models::ClickedMoment& clicked = ctx_.models.marked_moment;
  if (clicked.Moment != foundation::MissingValue) ComputeMomentChart();
  else chart_ = MomentChart{};
  // ComputeMomentChart reads the options too, but it is skipped when no moment is set. This call
  // makes the range below follow the controls in both cases.
  ReadOptions();
  searched_ = TransitBarRange(clicked, settings_, model->DynBarCount());
  midpoint_pairs_ = settings_.Midpoints
                        ? static_cast<int>(MidpointPairs(settings_.TransitObjects).size())
                        : 0;
  const events::ScanSettings scan = events::ScanSettingsOf(ctx_.models.events);
  (void)SearchTransitEvents(*model, settings_, searched_, scan, *found_);
  std::vector<std::string> lines;
  found_->ToDatedStrings(lines, 0, model->TimeZone(), events::EventTextSettingsOf(ctx_.models.events),
                         ctx_.models.foundation.dates);
  // Both lists get the same lines in the order of the occurrences. Drawing and clicking take row i
  // as occurrence i, so sorting or filtering one of these lists would break the colours and the
  // selection.
  FillList(nearest_, lines);
  FillList(events_, lines);
  // The range may reach beyond the model's period, so the span is cut to it: a first bar earlier
  // than StartTime gives a span that begins at StartTime.
  span_start_ = std::max(model->BarTime(searched_.First), model->StartTime);
  span_end_ = std::min(model->BarTime(searched_.Last), model->EndTime);
  // Set only now, when the occurrences and the span that the painters read belong together.
  calculated_ = true;
  busy_->hide();
  wheel_box_->update();
  stock_box_->update();
}

// Fills the wheel's data and the three text lists from the marked moment. The moment has to be
// set: the search checks it first, and the click on the price chart has just assigned it.
void TSS_S17::ComputeMomentChart() {
  models::TFindDynamic* model = ctx_.models.grid.get();
  if (!model) return;
  const double t = ctx_.models.marked_moment.Moment;
  const std::string when =
      model->TimeToText(t, false, true, true, models::ModelDrawSettingsOf(ctx_.models).Texts());
  setWindowTitle(QString::fromStdString("Information : " + when));
  ReadOptions();
  const astro::ChartSettings chart = astro::ChartSettingsOf(ctx_.models.astro);
  const astro::AspectSettings aspects = astro::AspectSettingsOf(ctx_.models.astro);
  // The namespace is needed because the member function of the same name hides the free one.
  chart_ = eventtests::ComputeMomentChart(
      t, settings_,
      {*model, model->Charts()[foundation::ChartNatal], chart, aspects,
       ctx_.models.foundation.glyphs});
  // The title already names the moment, so it is emptied when no chart could be computed for it.
  if (!chart_.Computed) setWindowTitle(QString());
  FillList(positions_, chart_.PositionLines);
  FillList(aspects_, chart_.AspectLines);
  FillList(speeds_, chart_.SpeedLines);
}

void TSS_S17::Step(int Direction) {
  models::TFindDynamic* model = ctx_.models.grid.get();
  models::ClickedMoment& clicked = ctx_.models.marked_moment;
  if (!model || clicked.Moment == foundation::MissingValue) return;
  // One step is the average distance between bars, not the exact time of the neighbouring one:
  // with an average of 2 and a moment of 100, a step back gives 98. A step that would leave the
  // model's period changes nothing.
  const double next = clicked.Moment + Direction * model->Prices().AverageStep;
  if (next > model->EndTime || next < model->StartTime) return;
  clicked.Moment = next;
  // The moment and the bar are both updated before the broadcast, since a receiver may read
  // either. This window's own search also comes through that message, so none is started here.
  clicked.Bar = model->TimeToNearestBar(next);
  foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
}

void TSS_S17::DrawWheel(QPainter& P, int W, int H) {
  const chartdata::WheelSettings settings = chartdata::WheelSettingsOf(ctx_.models.chartdata);
  // Painted before the early return, so a window without a computed chart shows an empty
  // background instead of an old wheel.
  P.fillRect(0, 0, W, H, foundation::BgrToQColor(wheel_.Background));
  if (!calculated_ || !chart_.Computed) return;
  chartdata::ResetWheelContext(wheel_);
  chartdata::WheelRings rings;
  rings.Positions1 = chart_.Positions;
  rings.Flags1 = chart_.Flags;
  rings.Speeds1 = chart_.Speeds;
  chartdata::DrawWheelFromPositions(wheel_, P, foundation::ScreenRect{0, 0, W, H}, rings,
                                    chart_.Aspects, chartdata::WheelDrawOptions{}, settings);
}

void TSS_S17::DrawStockChart(QPainter& P, int W, int H) {
  P.fillRect(0, 0, W, H, Qt::white);
  models::TFindDynamic* model = ctx_.models.grid.get();
  if (!isVisible() || !model || !model->PositionsValid || !calculated_) return;
  prices::TTime_Set& series = model->Prices();
  if (!series.Loaded || series.Count() == 0) return;
  const models::ModelDrawSettings draw = models::ModelDrawSettingsOf(ctx_.models);
  const foundation::ScreenRect box{0, 0, W, H};
  const prices::SpanChartLayout layout = prices::DrawSpanChart(
      P, series, box, span_start_, span_end_,
      {.PriceShown = draw.View.PriceChartShown, .ColumnDrawType = draw.View.ColumnDrawType});
  // The row is -1 when nothing is selected. It then matches no occurrence, so with "View" off the
  // chart shows no event lines.
  const int selected = events_->currentRow();
  events::EventOccurrence occ;
  for (int32_t i = 0; i < found_->Count(); ++i) {
    if (!view_all_->isChecked() && i != selected) continue;
    found_->GetItem(i, occ);
    // Skipping keeps the index of the occurrences that follow, so their colours still agree with
    // the swatches in the list.
    if (occ.Moment == foundation::MissingValue) continue;
    // All occurrences dashed, the chosen one wider; alone when only it is viewed.
    P.setPen(QPen(foundation::BgrToQColor(MarkerColour(i)), i == selected ? 3 : 1,
                  view_all_->isChecked() ? Qt::DashLine : Qt::SolidLine));
    // Uses the same span as the price drawing above and the price area it returned, which puts the
    // line at the matching place among the bars.
    const int32_t x = foundation::ValueToPixel(layout.Price.Left, layout.Price.Right, span_start_,
                                               span_end_, occ.Moment);
    P.drawLine(x, layout.Price.Bottom, x, layout.Price.Top);
  }
  const double moment = ctx_.models.marked_moment.Moment;
  if (moment != foundation::MissingValue) {
    // Drawn after the event lines, so the marker of the moment lies on top where they meet.
    prices::DrawTimeMarker(P, layout.Price, span_start_, span_end_, moment, 1, 0);
    const std::string text = CloseAndChangeText(series, moment);
    if (!text.empty()) {
      QFont f = P.font();
      f.setPointSize(10);
      P.setFont(f);
      P.setPen(Qt::black);
      const int w = QFontMetrics(f).horizontalAdvance(QString::fromStdString(text));
      // Aligns the text to the right edge with a margin of 5: in a box 400 wide, a text of 120
      // starts at 275. drawText expects the baseline, so the ascent is added to place the top of
      // the text 5 pixels down.
      P.drawText(W - 5 - w, 5 + QFontMetrics(f).ascent(), QString::fromStdString(text));
    }
  }
  model->DrawTimeAxis(P, layout.Axis, span_start_, span_end_, nullptr, draw);
}

// Moves the marked moment inside the span already searched. The occurrences and the span stay as
// they are, so the chart does not shift under the mouse. The check for a positive width keeps the
// interpolation below from dividing by zero.
void TSS_S17::StockChartClicked(int X, int W) {
  models::TFindDynamic* model = ctx_.models.grid.get();
  if (!isVisible() || !model || !model->PositionsValid || !calculated_ || W <= 0) return;
  // The full box width stands for the span: with a span from 100 to 200 and a box 500 wide, a
  // click at 250 gives 150.
  ctx_.models.marked_moment.Moment =
      static_cast<double>(foundation::LinearInterp(span_start_, span_end_, 0, W, X));
  ComputeMomentChart();
  int nearest = 0;
  double best = 1e15;
  events::EventOccurrence occ;
  for (int32_t i = 0; i < found_->Count(); ++i) {
    found_->GetItem(i, occ);
    if (occ.Moment == foundation::MissingValue) continue;
    const double d = std::abs(occ.Moment - ctx_.models.marked_moment.Moment);
    // The strict comparison keeps the earlier occurrence on a tie: with moments 10 and 14 and a
    // click at 12, the one at 10 stays chosen.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // nearest is 0 even when no occurrence was compared, hence the check that the list has lines.
  if (events_->count() > 0) events_->setCurrentRow(nearest);
  wheel_box_->update();
  // Needed even though a change of row repaints too: when the nearest event stays the same, no
  // such signal comes, yet the marker has moved.
  stock_box_->update();
}

// Returns null when the registry gives no window. The order of show and search matters:
// SearchTransits returns at once for a hidden window, and showing it discards earlier occurrences.
TSS_S17* ShowTransitInformation(foundation::ProgramRegistry& Registry,
                                foundation::MainWindowHost& Host) {
  auto* window = Registry.Windows.Get<TSS_S17>("TSS_S17", Host);
  if (!window) return nullptr;
  window->setFont(Host.Window().font());
  window->show();
  window->raise();
  window->SearchTransits();
  return window;
}

}  // namespace eventtests
