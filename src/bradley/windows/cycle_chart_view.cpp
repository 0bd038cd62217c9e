/*
 * Offers a modal choice of one entry from a list of kinds, and draws the wheel of one chart beside
 * a list of its positions. ShowChart copies the longitudes and flags into the window's own members
 * and asks for a repaint; Paint later works from those copies, so the caller's chart need not
 * outlive the call. The shown_ flag joins the two: while it is false, Paint leaves the box white.
 */
#include "bradley/windows/cycle_chart_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "astro/aspects.h"
#include "chartdata/chartdata_context.h"
#include "chartdata/wheel_drawing.h"
#include "foundation/chart_accessors.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/window_builder.h"

namespace bradley {

TCIR_ChW::TCIR_ChW(const QStringList& Kinds, int32_t Kind, QWidget* parent)
    : foundation::TCorvaFontForm(parent) {
  setObjectName("CIR_ChW");
  setWindowTitle("Williams Model");
  auto* top = new QVBoxLayout(this);
  kinds_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  kinds_->addItems(Kinds);
  kinds_->setCurrentIndex(Kind);
  kinds_->setToolTip("The kind of the charts the model builds");
  top->addWidget(kinds_);
  const foundation::OkCancelRow row = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  top->addLayout(row.row);
  SetCancelButton(row.cancel);
}

// An index into the Kinds given to the constructor, or -1 when that list was empty.
int32_t TCIR_ChW::Value() const { return kinds_->currentIndex(); }

std::optional<int32_t> ChooseCycleKind(QWidget* Parent, const QStringList& Kinds, int32_t Kind) {
  TCIR_ChW chooser(Kinds, Kind, Parent);
  if (Parent) chooser.setFont(Parent->font());
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Value();
}

TCIR_Chart::TCIR_Chart(chartdata::ChartDataContext& ChartData, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), chartdata_(ChartData) {
  setObjectName("CIR_Chart");
  setWindowTitle("Cycle Chart");
  resize(720, 520);
  auto* row = new QHBoxLayout(this);
  box_ = new foundation::DrawBox("PaintBox1", this);
  box_->setMinimumSize(400, 400);
  list_ = foundation::MakeControl<QListWidget>(this, "ListBox1");
  list_->setFont(foundation::SymbolFont(11));
  list_->setMaximumWidth(200);
  row->addWidget(box_, 1);
  row->addWidget(list_);
  box_->OnPaint = [this](QPainter& p, int w, int h) { Paint(p, w, h); };
}

// A null Chart empties the list but leaves the old flags and longitudes in place; Paint tests
// shown_ before it reads them.
void TCIR_Chart::ShowChart(const CycleChart* Chart, const std::array<int16_t, foundation::NumObjectSlots>& Flags) {
  shown_ = Chart != nullptr;
  list_->clear();
  if (Chart) {
    flags_ = Flags;
    foundation::Real48ToDoubles(Chart->Positions.GeoLon, longitudes_);
    // The wheel context is a member that lasts from one paint to the next, so it is reset here,
    // once per new chart, and not in Paint.
    chartdata::ResetWheelContext(wheel_);
    std::vector<std::string> lines;
    foundation::ChartPositionsToStrings(longitudes_, {}, flags_, false, 1, chartdata_.foundation.glyphs, lines);
    for (const std::string& l : lines) list_->addItem(QString::fromStdString(l));
  }
  box_->update();
}

void TCIR_Chart::Paint(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  if (!shown_) return;
  chartdata::WheelRings rings;
  rings.Positions1 = longitudes_;
  rings.Flags1 = flags_;
  // Only longitudes were taken from the chart, so the speeds are marked missing instead of being
  // passed as real values.
  rings.Speeds1.fill(foundation::MissingValue);
  static const astro::AspectList none{};
  chartdata::DrawWheelFromPositions(wheel_, Canvas, foundation::ScreenRect{0, 0, Width, Height}, rings, none,
                                    chartdata::WheelDrawOptions{}, chartdata::WheelSettingsOf(chartdata_));
}

}  // namespace bradley
