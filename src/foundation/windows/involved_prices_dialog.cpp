/*
 * Lets the user choose which bar and which price field give the left and right price points, and
 * draws the choice on a small sample chart. The constructor turns the settings into combo box
 * indexes and Value turns them back. The picture has no state of its own: each paint reads the
 * boxes through LeftBar, RightBar and the field texts, so a changed box only has to ask for a
 * repaint. The painting is done from an event filter on a plain widget.
 */
#include "foundation/windows/involved_prices_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

#include "foundation/axes.h"
#include "foundation/colour.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace foundation {

namespace {

// The order carries the meaning: the index less 1 is the stored bar setting, and the index in
// kFieldItems is the stored field.
const QStringList kBarItems = {"Nearest  LEFT Price", "Nearest Price", "Nearest RIGHT Price"};
const QStringList kFieldItems = {"Close", "Open", "High", "Low"};
// Prices of bars 0 to 5, all within the 0 to 7 price scale of PaintPicture.
constexpr std::array<double, 6> kSamplePrices = {3.0, 4.0, 2.0, 1.0, 2.8, 5.9};

QComboBox* Combo(QWidget* Parent, const char* Name, const QStringList& Items, int Index) {
  auto* box = MakeControl<QComboBox>(Parent, Name);
  box->addItems(Items);
  // An index outside the items leaves the box without a choice. A bar setting of 5, for example,
  // arrives as 6 and becomes -1, and Value then returns the 5 unchanged.
  box->setCurrentIndex(Index >= 0 && Index < Items.size() ? Index : -1);
  return box;
}

}  // namespace

TDD_Involved_Prices::TDD_Involved_Prices(const InvolvedPricesChoice& Choice, bool FixedFields,
                                         QWidget* parent)
    : TCorvaFontForm(parent), choice_(Choice), fixed_fields_(FixedFields) {
  setObjectName("DD_Involved_Prices");
  setWindowTitle("Algorithm to calculate price points");
  // Settings -1, 0 and 1 become indexes 0, 1 and 2; Value subtracts the 1 again.
  left_bar_ = Combo(this, "ComboBox1", kBarItems, Choice.GetInvolvedPrices_TBeg + 1);
  right_bar_ = Combo(this, "ComboBox2", kBarItems, Choice.GetInvolvedPrices_TEnd + 1);
  left_field_ = Combo(this, "ComboBox3", kFieldItems, FixedFields ? 0 : Choice.GetInvolvedPrices_TBeg_Index);
  right_field_ = Combo(this, "ComboBox4", kFieldItems, FixedFields ? 0 : Choice.GetInvolvedPrices_TEnd_Index);
  left_field_->setEnabled(!FixedFields);
  right_field_->setEnabled(!FixedFields);
  picture_ = MakeControl<QWidget>(this, "PaintBox1");
  picture_->setMinimumSize(260, 160);
  // Paint events of the plain widget reach eventFilter first, so the picture needs no widget class
  // of its own.
  picture_->installEventFilter(this);
  auto* note = MakeControl<QLabel>(this, "Panel1",
                                   "These points are used by the efficiency tests and by the "
                                   "events information.");
  note->setWordWrap(true);
  note->setFrameShape(QFrame::Panel);

  for (QComboBox* box : {left_bar_, right_bar_, left_field_, right_field_})
    connect(box, &QComboBox::currentIndexChanged, picture_, qOverload<>(&QWidget::update));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Left Price", this), 0, 0);
  grid->addWidget(new QLabel("Right Price", this), 0, 1);
  grid->addWidget(left_bar_, 1, 0);
  grid->addWidget(right_bar_, 1, 1);
  grid->addWidget(left_field_, 2, 0);
  grid->addWidget(right_field_, 2, 1);
  const OkCancelRow buttons = MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(picture_, 1);
  layout->addWidget(note);
  layout->addLayout(buttons.row);
  resize(420, 380);
  CompleteCreation();
}

InvolvedPricesChoice TDD_Involved_Prices::Value() const {
  // Starts from the settings passed in, so whatever the boxes do not decide comes back unchanged.
  InvolvedPricesChoice v = choice_;
  // A box without a choice keeps its setting.
  if (left_bar_->currentIndex() >= 0) v.GetInvolvedPrices_TBeg = left_bar_->currentIndex() - 1;
  if (right_bar_->currentIndex() >= 0) v.GetInvolvedPrices_TEnd = right_bar_->currentIndex() - 1;
  if (!fixed_fields_) {
    if (left_field_->currentIndex() >= 0) v.GetInvolvedPrices_TBeg_Index = left_field_->currentIndex();
    if (right_field_->currentIndex() >= 0) v.GetInvolvedPrices_TEnd_Index = right_field_->currentIndex();
  }
  return v;
}

// The left moment is drawn at 1.7: the bar before it is 1, while the nearest bar and the one after
// are both 2. A box without a choice counts as 2.
int TDD_Involved_Prices::LeftBar() const { return left_bar_->currentIndex() == 0 ? 1 : 2; }
// The right moment is drawn at 4.3: the bar before it and the nearest bar are both 4, and the one
// after is 5.
int TDD_Involved_Prices::RightBar() const { return right_bar_->currentIndex() == 2 ? 5 : 4; }

bool TDD_Involved_Prices::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == picture_ && Event->type() == QEvent::Paint) {
    PaintPicture(*picture_);
    // Returning true ends the event here, so the widget's own paint handler does not run.
    return true;
  }
  return TCorvaFontForm::eventFilter(Watched, Event);
}

void TDD_Involved_Prices::PaintPicture(QWidget& Box) {
  QPainter p(&Box);
  p.fillRect(Box.rect(), Qt::white);
  // The plot keeps a margin of 10 percent on each side, which leaves room for dots and labels near
  // its edges.
  const ScreenRect plot = PercentRect0({0, 0, Box.width(), Box.height()}, 10, 10, 90, 90);
  p.fillRect(QRect(plot.Left, plot.Top, plot.Right - plot.Left, plot.Bottom - plot.Top),
             BgrToQColor(0x85FEFF));
  auto x = [&](double Bar) { return ValueToPixel(plot.Left, plot.Right, 0, 5, Bar); };
  // Bottom is passed before Top because pixel rows grow downwards while prices should rise
  // upwards.
  auto y = [&](double Price) { return ValueToPixel(plot.Bottom, plot.Top, 0, 7, Price); };
  auto point = [&](int Bar) { return QPoint(x(Bar), y(kSamplePrices[static_cast<size_t>(Bar)])); };
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  for (int b = 0; b < 5; ++b) p.drawLine(point(b), point(b + 1));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::red);
  // Bar 0 gets no dot; it only gives the price line a start at the left edge.
  for (int b = 1; b <= 5; ++b) p.drawEllipse(point(b), 5, 5);
  p.setPen(QPen(Qt::blue, 1));
  // The two moments must stay at 1.7 and 4.3 as long as LeftBar and RightBar answer for them.
  p.drawLine(x(1.7), plot.Top, x(1.7), plot.Bottom);
  p.setPen(QPen(Qt::red, 1));
  p.drawLine(x(4.3), plot.Top, x(4.3), plot.Bottom);
  const QPoint from = point(LeftBar()), to = point(RightBar());
  p.setPen(QPen(Qt::black, 1));
  DrawArrowAngle(p, from.x(), from.y(), to.x(), to.y(), 0.2, 12);
  QFont bold = p.font();
  bold.setBold(true);
  p.setFont(bold);
  p.setBackgroundMode(Qt::TransparentMode);
  const int h = p.fontMetrics().height();
  // drawText takes the baseline, so the ascent is added to the wanted top of the text. Its box
  // then ends 5 pixels above the point, where the dot of radius 5 begins.
  p.drawText(from.x() - 15, from.y() - 5 - h + p.fontMetrics().ascent(), left_field_->currentText());
  p.drawText(to.x() - 15, to.y() - 5 - h + p.fontMetrics().ascent(), right_field_->currentText());
}

std::optional<InvolvedPricesChoice> EditInvolvedPrices(QWidget* Parent,
                                                       const InvolvedPricesChoice& Choice,
                                                       bool FixedFields) {
  TDD_Involved_Prices dialog(Choice, FixedFields, Parent);
  return ShowModal(dialog);
}

}  // namespace foundation
