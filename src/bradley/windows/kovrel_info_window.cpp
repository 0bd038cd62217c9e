/*
 * Shows the terms of a Bradley model on three pages and lets the user change their marks. The
 * constructor builds the controls once; SetInputs only stores where the data is, and showEvent
 * fills the list, the profile and the distribution from it. Handlers then work on the focused or
 * selected lines, write marks straight into the caller's model and ask the paint boxes to redraw
 * from the members they have set. Terms are numbered from 1 throughout, and 0 means that no term
 * is focused.
 */
#include "bradley/windows/kovrel_info_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "bradley/kovrel_info.h"
#include "foundation/axes.h"
#include "foundation/glyphs.h"
#include "foundation/missing_value.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/window_builder.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"

namespace bradley {

namespace {

using foundation::ScreenRect;

// Holds the sortable line text, separate from the text shown; the term number is read back from
// it.
constexpr int ListRole = Qt::UserRole + 1;
constexpr int CurveBufferBars = 500000;
// Series j takes entry j % 4, so a fifth series is black again, like the first.
constexpr int32_t EfficiencyColors[4] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00};  // blue-green-red

// The lowest byte is red: 0x00FFFF gives red 255, green 255, blue 0, which is yellow.
QColor Bgr(int32_t C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

// A line of the list, ordered by its line text (1 / |weight| right-aligned, then the term).
class TermItem : public QListWidgetItem {
 public:
  TermItem(const std::string& Line, QListWidget* List) : QListWidgetItem(List) {
    setData(ListRole, QString::fromStdString(Line));
  }
  // Comparing the hidden text rather than the shown one keeps a line in place when its mark glyph
  // changes. Smaller reciprocals sort first: weight 4 gives 0.25 and so stands above weight 2 with
  // 0.5.
  bool operator<(const QListWidgetItem& Other) const override {
    return data(ListRole).toString() < Other.data(ListRole).toString();
  }
};

QFont CorvaFont(int Pixels) {
  QFont f("CorvaFont");
  f.setPixelSize(Pixels);
  return f;
}

}  // namespace

// Qt::Window makes this a separate top-level window although it has a parent, which still deletes
// it at its own end.
TNEU_INFOW::TNEU_INFOW(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("NEU_INFOW");
  setWindowTitle(KovrelInfoCaption);
  resize(465, 365);
  // Sized once here; SendToStrategy writes into it by index and never resizes it.
  curve_buffer_.resize(CurveBufferBars);
  pages_ = foundation::MakeControl<QTabWidget>(this, "TabbedNotebook1");
  pages_->addTab(BuildWeightsPage(), "Weights");
  pages_->addTab(BuildSortPage(), "Sort");
  pages_->addTab(BuildProfilePage(), "Profile");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);
}

TNEU_INFOW::~TNEU_INFOW() = default;

// Copies pointers and a span, not the data behind them. The list keeps its old lines until the
// next show or Recalculate, which is why the handlers check each term number against the current
// model.
void TNEU_INFOW::SetInputs(const KovrelInfoInputs& Inputs) { in_ = Inputs; }

// Falls back to default glyph settings when the inputs bring none, so callers need no test of
// their own.
events::EventTextSettings TNEU_INFOW::Texts() const {
  static const foundation::GlyphSettings defaults;
  return {in_.Glyphs ? *in_.Glyphs : defaults, in_.AspectCount};
}

QWidget* TNEU_INFOW::BuildWeightsPage() {
  auto* page = new QWidget;
  list_ = foundation::MakeControl<QListWidget>(page, "ListBox1");
  // Several lines can be selected for marking at once, while the drawings and the strategy button
  // follow only the current line.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setSortingEnabled(true);
  list_->setFont(CorvaFont(12));
  list_->setUniformItemSizes(true);
  panel2_ = foundation::MakeControl<QWidget>(page, "Panel2");
  panel2_->setFixedHeight(178);
  label1_ = foundation::MakeControl<QLabel>(panel2_, "Label1", "....");
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setFont(CorvaFont(13));
  auto* panel3 = foundation::MakeControl<QWidget>(panel2_, "Panel3");
  term_box_ = new foundation::DrawBox("PaintBox1", panel3);
  // The box calls back on each repaint, so PaintTerm looks up the focused term afresh and nothing
  // about the drawing is stored.
  term_box_->OnPaint = [this](QPainter& c, int w, int h) { PaintTerm(c, w, h); };
  panel4_ = foundation::MakeControl<QWidget>(panel3, "Panel4");
  panel4_->setFixedWidth(212);
  label2_ = foundation::MakeControl<QLabel>(panel4_, "Label2", "Efficiency Test");
  label2_->setAlignment(Qt::AlignCenter);
  efficiency_box_ = new foundation::DrawBox("PaintBox2", panel4_);
  efficiency_box_->OnPaint = [this](QPainter& c, int w, int h) { PaintEfficiency(c, w, h); };
  auto* p4 = new QVBoxLayout(panel4_);
  p4->setContentsMargins(0, 0, 0, 0);
  p4->addWidget(label2_);
  p4->addWidget(efficiency_box_, 1);
  auto* p3 = new QHBoxLayout(panel3);
  p3->setContentsMargins(0, 0, 0, 0);
  p3->addWidget(term_box_, 1);
  p3->addWidget(panel4_);
  auto* p2 = new QVBoxLayout(panel2_);
  p2->setContentsMargins(0, 0, 0, 0);
  p2->addWidget(label1_);
  p2->addWidget(panel3, 1);

  auto* panel1 = foundation::MakeControl<QWidget>(page, "Panel1");
  panel1->setFixedHeight(33);
  recalc_weights_ = foundation::MakeControl<QPushButton>(panel1, "BitBtn1", "Recalculate");
  auto speed = [&](const char* Name, QColor Colour, const char* Hint) {
    auto* b = foundation::MakeControl<QToolButton>(panel1, Name);
    b->setFixedSize(25, 25);
    b->setFont(CorvaFont(15));
    foundation::SetTextColour(b, Colour);
    b->setToolTip(Hint);
    return b;
  };
  mark_button_ = speed("SpeedButton1", Qt::red, "Mark the chosen terms");
  unmark_button_ = speed("SpeedButton2", Qt::blue, "Unmark the chosen terms");
  strategy_button_ = foundation::MakeControl<QToolButton>(panel1, "SpeedButton3", "Strategy");
  strategy_button_->setFixedSize(74, 25);
  strategy_button_->setToolTip("Send the term's curve to the strategy");
  view_box_ = foundation::MakeControl<QCheckBox>(panel1, "CheckBox1", "View");
  view_box_->setChecked(true);
  auto* p1 = new QHBoxLayout(panel1);
  p1->setContentsMargins(2, 2, 2, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{recalc_weights_, mark_button_, unmark_button_,
                                                    strategy_button_, view_box_})
    p1->addWidget(w);
  p1->addStretch(1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addWidget(panel2_);
  layout->addWidget(panel1);

  connect(recalc_weights_, &QPushButton::clicked, this, &TNEU_INFOW::RebuildTermList);
  // Both signals are needed: clicking the line that is already current changes no row, and moving
  // with the arrow keys makes no click.
  connect(list_, &QListWidget::itemClicked, this, &TNEU_INFOW::FocusTerm);
  connect(list_, &QListWidget::currentRowChanged, this, &TNEU_INFOW::FocusTerm);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TNEU_INFOW::ToggleFocusedMark);
  connect(mark_button_, &QToolButton::clicked, this, [this] { MarkSelected(1); });
  connect(unmark_button_, &QToolButton::clicked, this, [this] { MarkSelected(0); });
  connect(strategy_button_, &QToolButton::clicked, this, &TNEU_INFOW::SendToStrategy);
  // Hides the caption, the term drawing and the efficiency test together, leaving the height to
  // the list.
  connect(view_box_, &QCheckBox::toggled, panel2_, &QWidget::setVisible);
  return page;
}

QWidget* TNEU_INFOW::BuildSortPage() {
  auto* page = new QWidget;
  sort_box_ = new foundation::DrawBox("PaintBox4", page);
  sort_box_->OnPaint = [this](QPainter& c, int w, int h) { PaintSort(c, w, h); };
  auto* panel5 = foundation::MakeControl<QWidget>(page, "Panel5");
  group_box_ = foundation::MakeControl<QGroupBox>(panel5, "GroupBox1", "....");
  recalc_sort_ = foundation::MakeControl<QPushButton>(group_box_, "BitBtn3", "Recalculate");
  scroll_ = foundation::MakeControl<QScrollBar>(group_box_, "ScrollBar1");
  scroll_->setOrientation(Qt::Horizontal);
  scroll_->setRange(0, 1000);
  scroll_->setPageStep(0);
  // Set before valueChanged is connected below, so ThresholdMoved does not run while the window is
  // still being built.
  scroll_->setValue(100);
  scroll_->setToolTip("The threshold");
  deselect_ = foundation::MakeControl<QPushButton>(group_box_, "BitBtn4", "Deselect");
  deselect_->setToolTip("Unmark the terms below the threshold");
  auto* g = new QHBoxLayout(group_box_);
  g->addWidget(recalc_sort_);
  g->addWidget(scroll_, 1);
  g->addWidget(deselect_);
  auto* p5 = new QVBoxLayout(panel5);
  p5->setContentsMargins(0, 0, 0, 0);
  p5->addWidget(group_box_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sort_box_, 1);
  layout->addWidget(panel5);
  connect(recalc_sort_, &QPushButton::clicked, this, &TNEU_INFOW::RecalculateSort);
  connect(scroll_, &QScrollBar::valueChanged, this, &TNEU_INFOW::ThresholdMoved);
  connect(deselect_, &QPushButton::clicked, this, &TNEU_INFOW::Deselect);
  return page;
}

QWidget* TNEU_INFOW::BuildProfilePage() {
  auto* page = new QWidget;
  label3_ = foundation::MakeControl<QLabel>(page, "Label3", "Stock Profile");
  label3_->setAlignment(Qt::AlignCenter);
  profile_box_ = new foundation::DrawBox("PaintBox3", page);
  profile_box_->OnPaint = [this](QPainter& c, int w, int h) { PaintProfile(c, w, h); };
  auto* panel6 = foundation::MakeControl<QWidget>(page, "Panel6");
  panel6->setFixedHeight(37);
  recalc_profile_ = foundation::MakeControl<QPushButton>(panel6, "BitBtn2", "Recalculate");
  auto* p6 = new QHBoxLayout(panel6);
  p6->addWidget(recalc_profile_);
  p6->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label3_);
  layout->addWidget(profile_box_, 1);
  layout->addWidget(panel6);
  connect(recalc_profile_, &QPushButton::clicked, this, &TNEU_INFOW::RecalculateProfile);
  return page;
}

// Starts every show from fresh state: the captions are set, leftovers of an earlier show are
// dropped and the three pages are recalculated from the current inputs.
void TNEU_INFOW::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  recalc_weights_->setText("Пересчет");
  recalc_profile_->setText("Пересчет");
  recalc_sort_->setText("Пересчет");
  view_box_->setText("Вид");
  label2_->setText("Зффективность");
  label3_->setText("Профиль рынка");
  deselect_->setText("Deselect");
  // Must exist before RecalculateSort below, which returns at once without a distribution.
  distribution_ = std::make_unique<foundation::TDistribution>();
  efficiency_series_.clear();
  mark_button_->setText(QString::fromStdString(foundation::GlyphText(neuralnet::InputMarkGlyphs[1])));
  unmark_button_->setText(QString::fromStdString(foundation::GlyphText(neuralnet::InputMarkGlyphs[0])));
  weight_texts_.clear();
  RebuildTermList();
  RecalculateProfile();
  RecalculateSort();
  // With no series and a zero orb, PaintEfficiency draws only its background until an aspect term
  // is focused.
  efficiency_orb_ = 0;
}

// Releases what the next show makes again. The marks are not touched, as they live in the caller's
// model. RecalculateSort and PaintSort both test for the missing distribution.
void TNEU_INFOW::closeEvent(QCloseEvent* e) {
  distribution_.reset();
  weight_texts_.clear();
  efficiency_series_.clear();
  QWidget::closeEvent(e);
}

// Joins the mark glyph, two spaces, the caption and the weight text. The mark is read live from
// the model, but the weight text is the one stored by the last RebuildTermList; a number outside
// the model gives an empty string.
std::string TNEU_INFOW::TermText(int32_t I) const {
  if (!in_.TermModel || I < 1 || I > in_.TermModel->Count()) return std::string();
  const neuralnet::NNInputElement& t = in_.TermModel->Term(I);
  std::string caption = neuralnet::NNInputCaption(t, Texts());
  const std::string glyph = foundation::GlyphText(neuralnet::InputMarkGlyphs[t.Enabled ? 1 : 0]);
  // The stored texts may be fewer than the terms, as after a clear; the line then goes without its
  // weight.
  const std::string weight = static_cast<size_t>(I) <= weight_texts_.size()
                                 ? weight_texts_[static_cast<size_t>(I - 1)]
                                 : std::string();
  return glyph + "  " + caption + weight;
}

// Reads the weights anew and makes the lines again, which also drops the selection. Without a
// model the list stays empty.
void TNEU_INFOW::RebuildTermList() {
  list_->clear();
  weight_texts_.clear();
  if (!in_.TermModel) return;
  for (int32_t i = 1; i <= in_.TermModel->Count(); ++i) {
    const double w = in_.TermModel->Term(i).Weight;
    // Stored for every term, even one that gets no line, so that entry i - 1 belongs to term i.
    weight_texts_.push_back(KovrelWeightText(w));
    // A zero weight has no reciprocal to sort by, so such a term is left out of the list.
    if (w != 0) new TermItem(KovrelTermLine(w, i), list_);
  }
  list_->sortItems();
  RefreshLineTexts();
}

void TNEU_INFOW::RefreshLineTexts() {
  for (int r = 0; r < list_->count(); ++r) {
    QListWidgetItem* item = list_->item(r);
    // The row says nothing about the term, because the list is sorted by weight; the number comes
    // from the hidden line text.
    item->setText(QString::fromStdString(TermText(KovrelLineTerm(item->data(ListRole).toString().toStdString()))));
  }
}

// Turns the current line into a term number. The range check covers a list built from an earlier
// model: with 40 terms now, a line for term 52 gives 0.
int32_t TNEU_INFOW::FocusedTerm() const {
  const QListWidgetItem* item = list_->currentItem();
  if (!item || !in_.TermModel) return 0;
  const int32_t t = KovrelLineTerm(item->data(ListRole).toString().toStdString());
  return t >= 1 && t <= in_.TermModel->Count() ? t : 0;
}

// Prepares the drawings for the focused line. Only kinds 1 to 4 have an efficiency test; for
// others its panel is hidden and the term drawing takes the full width.
void TNEU_INFOW::FocusTerm() {
  const int32_t t = FocusedTerm();
  if (t == 0) return;
  const neuralnet::NNInputElement& term = in_.TermModel->Term(t);
  const uint8_t kind = neuralnet::NNInputKind(term);
  const bool aspect = kind >= 1 && kind <= 4;
  panel4_->setVisible(aspect);
  if (aspect) {
    neuralnet::NNInputSeries(term, efficiency_series_, in_.ReferenceValues);
    efficiency_orb_ = neuralnet::NNInputOrb(term);
    // Series with fewer than 5 points are dropped here, so they also do not count when
    // PaintEfficiency chooses between means and single curves.
    std::erase_if(efficiency_series_, [](const auto& s) { return s->Count() < 5; });
  }
  term_box_->update();
  efficiency_box_->update();
}

void TNEU_INFOW::ToggleFocusedMark() {
  const int32_t t = FocusedTerm();
  if (t == 0) return;
  uint8_t& enabled = in_.TermModel->Term(t).Enabled;
  // Any nonzero mark counts as set and becomes 0, and 0 becomes 1.
  enabled = enabled == 0 ? 1 : 0;
  RefreshLineTexts();
}

// Writes one mark to all selected lines, then refreshes the texts once. The Sort page keeps its
// distribution until RecalculateSort runs again.
void TNEU_INFOW::MarkSelected(uint8_t Enabled) {
  if (!in_.TermModel) return;
  for (QListWidgetItem* item : list_->selectedItems()) {
    const int32_t t = KovrelLineTerm(item->data(ListRole).toString().toStdString());
    if (t >= 1 && t <= in_.TermModel->Count()) in_.TermModel->Term(t).Enabled = Enabled;
  }
  RefreshLineTexts();
}

// Samples the focused term over its bars and stores the result as a curve element where the user
// chose. Nothing is changed if there is no term, strategy table or grid, or if the choice is
// cancelled.
void TNEU_INFOW::SendToStrategy() {
  const int32_t t = FocusedTerm();
  if (t == 0 || !in_.Strategies || !in_.Model) return;
  const std::optional<strategies::StrategyChoice> choice =
      strategies::ChooseStrategyElement(this, *in_.Strategies, "Kovrel Bradley");
  if (!choice) return;
  const neuralnet::NNInputElement& term = in_.TermModel->Term(t);
  // Limits the copy to the buffer: a term with 600000 bars sends its first 500000.
  const int32_t n = std::min<int32_t>(term.BarCount, CurveBufferBars);
  for (int32_t k = 1; k <= n; ++k) curve_buffer_[static_cast<size_t>(k - 1)] = static_cast<float>(neuralnet::NNInputValue(term, k));
  // The span covers only the n values just written, so the tail of an earlier, longer curve is not
  // passed on; max guards against a negative bar count.
  auto curve = strategies::TCurveElement::CreateFromSingles(
      *in_.Model, -1, choice->Name, std::span<const float>(curve_buffer_.data(), static_cast<size_t>(std::max(n, 0))));
  curve->SetFixedScale(0, 1, 0);
  strategies::PutStrategyElement(*in_.Strategies, std::move(curve), *choice);
  // Sent after the element is in place, so that whoever reacts finds the new curve.
  strategies::BroadcastStrategyChanged();
}

void TNEU_INFOW::PaintTerm(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const int32_t t = FocusedTerm();
  if (t == 0) return;
  const neuralnet::NNInputElement& term = in_.TermModel->Term(t);
  // Rectangles here name their last pixel, not their size, hence Width - 1 and Height - 1.
  neuralnet::DrawNNInput(term, Canvas, {0, 0, Width - 1, Height - 1});
  // The caption is set while painting, so it belongs to the term just drawn.
  label1_->setText(QString::fromStdString(neuralnet::NNInputCaption(term, Texts())));
}

// Draws the term's reference values across its orb, from -orb at the left to +orb at the right.
// The upper three quarters hold the curves, the lower quarter the scale.
void TNEU_INFOW::PaintEfficiency(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, QColor(0, 0, 255));
  const ScreenRect whole{0, 0, Width - 1, Height - 1};
  const ScreenRect frame{0, 0, 100, 100};
  ScreenRect plot, axis;
  foundation::MapRect(frame, {0, 0, 100, 75}, whole, plot);
  foundation::MapRect(frame, {0, 75, 100, 100}, whole, axis);
  const double orb = efficiency_orb_;
  // With six or more series one mean curve is drawn; with up to five, each series gets its own
  // line.
  if (efficiency_series_.size() > 5) {
    const EfficiencyBins bins = EfficiencyMeans(efficiency_series_);
    Canvas.setPen(QPen(QColor(255, 255, 0), 2));
    // Steps run from -50 to 50 and sit in slots 0 to 100, hence the + 50. An orb of 8 draws steps
    // -8 to 7, slots 42 to 57; an orb of 60 is cut to -50 and 51, so the last step is 50 and the
    // last slot 100.
    const int64_t lo = std::max<int64_t>(foundation::Round(-orb), -50);
    const int64_t hi = std::min<int64_t>(foundation::Round(orb), 51);
    auto x = [&](double V) { return foundation::ValueToPixel(plot.Left, plot.Right, -orb, orb, V); };
    auto y = [&](double M) {
      // Bottom comes before Top because pixels grow downward, which puts the highest mean at the
      // top.
      return foundation::ValueToPixel(plot.Bottom, plot.Top, bins.Lowest, bins.Highest, M);
    };
    for (int64_t k = lo; k <= hi - 1; ++k) {
      if (bins.Count[static_cast<size_t>(k + 50)] == 0) continue;
      // Looks for the next step that has data, so empty ones are bridged: with values at -2 and 0
      // but none at -1, one line joins -2 to 0.
      int64_t next = k + 1;
      while (next <= hi - 1 && next <= 50 && bins.Count[static_cast<size_t>(next + 50)] == 0) ++next;
      if (next > hi - 1 || next > 50) break;
      Canvas.drawLine(x(static_cast<double>(k)), y(bins.Mean[static_cast<size_t>(k + 50)]),
                      x(static_cast<double>(next)), y(bins.Mean[static_cast<size_t>(next + 50)]));
    }
  } else {
    for (size_t j = 0; j < efficiency_series_.size(); ++j) {
      const foundation::TDataSeries& s = *efficiency_series_[j];
      double min_x, min_y, max_x, max_y;
      s.MinMax(min_x, min_y, max_x, max_y);
      Canvas.setPen(QPen(Bgr(EfficiencyColors[j % 4]), 1));
      // The series share the horizontal range but each is stretched to its own lowest and highest
      // value, so shapes can be compared and heights cannot.
      s.Draw(Canvas, plot, -orb, min_y, orb, max_y);
    }
  }
  // A zero orb spans no range, so no scale is drawn.
  if (orb != 0)
    foundation::DrawScaleAxis(Canvas, axis, "°", static_cast<double>(foundation::Round(-orb)),
                              static_cast<double>(foundation::Round(orb)));
}

void TNEU_INFOW::RecalculateSort() {
  if (!in_.TermModel || !distribution_) return;
  weight_low_ = 0;
  max_abs_weight_ = MaxMarkedWeight(*in_.TermModel);
  // Without a marked weight above zero there is nothing to divide by below, and PaintSort shows
  // only its white ground.
  if (max_abs_weight_ <= 0) return;
  threshold_ = 0.1 * max_abs_weight_;
  // The maximum must be set by now, because moving the bar runs ThresholdMoved, which uses it. A
  // maximum of 8 gives threshold 0.8 and position 1000 * 0.8 / 8 = 100.
  scroll_->setValue(static_cast<int>(std::trunc(scroll_->maximum() * threshold_ / max_abs_weight_)));
  distribution_->Clear();
  distribution_->SetRange(weight_low_, max_abs_weight_);
  // Marked terms enter by the size of their weight, so -3 counts at 3; constant inputs are left
  // out.
  for (const neuralnet::NNInputElement& e : in_.TermModel->Elements)
    if (e.Kind != neuralnet::InputConst && e.Enabled != 0) distribution_->AddValue(std::abs(e.Weight), 1);
  distribution_->Regroup({.Width = 5, .Average = false});
  distribution_->SetColors(0xFF5500, 0x0000FF, -1, -1);
  sort_box_->update();
}

// Turns the bar position into a share of the largest marked weight: with a maximum of 8, position
// 250 of 1000 gives 2. It only counts and redraws; the marks change in Deselect.
void TNEU_INFOW::ThresholdMoved(int Position) {
  threshold_ = Position * max_abs_weight_ / scroll_->maximum();
  sort_box_->update();
  if (!in_.TermModel) return;
  const ThresholdCount c = CountAboveThreshold(*in_.TermModel, threshold_);
  if (c.Total != 0) group_box_->setTitle(QString("%1 from %2 terms").arg(c.Above).arg(c.Total));
}

// Changes the marks in the model only; the list and the distribution show it when they are next
// refreshed.
void TNEU_INFOW::Deselect() {
  if (in_.TermModel) DeselectBelow(*in_.TermModel, threshold_);
}

void TNEU_INFOW::PaintSort(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!distribution_ || max_abs_weight_ <= 0) return;
  const ScreenRect r{0, 0, Width - 1, Height - 1};
  distribution_->Draw(Canvas, r, {});
  // Uses the same range, 0 to the maximum, as the distribution, so the line matches the bars. It
  // is drawn after them to stay on top.
  const int32_t x = foundation::ValueToPixel(r.Left, r.Right, 0, max_abs_weight_, threshold_);
  Canvas.setPen(QColor(0, 128, 128));
  Canvas.drawLine(x, r.Bottom, x, r.Top);
}

// The averages are written into the model itself, where PaintProfile reads them.
void TNEU_INFOW::RecalculateProfile() {
  if (in_.TermModel) neuralnet::AveragePlanetWeights(*in_.TermModel);
  profile_box_->update();
}

void TNEU_INFOW::PaintProfile(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!in_.TermModel) return;
  std::array<uint16_t, foundation::LabelledBarsMax> labels{};
  std::array<double, foundation::LabelledBarsMax> values{};
  const foundation::GlyphSettings& glyphs = Texts().Glyphs;
  // Two indexes are in play: the glyph is looked up by the body's own number, the average by its
  // place in ProfileBodies. That list must not be longer than LabelledBarsMax, the size of both
  // arrays.
  for (size_t i = 0; i < neuralnet::ProfileBodies.size(); ++i) {
    labels[i] = glyphs.ObjectGlyph[neuralnet::ProfileBodies[i]];
    values[i] = in_.TermModel->Averages[i];
  }
  foundation::DrawLabelledBars(Canvas, {0, 0, Width - 1, Height - 1}, labels, values,
                               static_cast<int32_t>(neuralnet::ProfileBodies.size()) - 1, false);
}

}  // namespace bradley
