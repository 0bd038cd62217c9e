/*
 * Lets the user recolour the composite pictures while they stay visible behind a modal dialog. One
 * static table drives it: the constructor makes a button and a sample from each row, and a click
 * passes its row to ChooseColour, which writes the picked colour straight into the caller's
 * record. Apply then recolours the distributions the row affects, refreshes the samples and
 * schedules a repaint of the target box. Changes take effect at once, so closing the dialog has
 * nothing to confirm or undo.
 */
#include "composite/windows/colour_legend_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/distribution.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace composite {

using foundation::MakeControl;

namespace {

// Settings keep red in the lowest byte, so 0x99A8FF is red 255, green 168, blue 153.
QColor Colour(int32_t Bgr) { return QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF); }
// The inverse of Colour for opaque colours; alpha is dropped and the top byte stays 0.
int32_t Bgr(const QColor& C) { return C.red() | (C.green() << 8) | (C.blue() << 16); }

}  // namespace

// A colour button: its name, caption, sample shape (1..11), setting and which distributions it
// recolours.
struct TSS_S22_Colors::Button {
  const char* Name;
  const char* Caption;
  // One-based index into shapes_; two rows sharing a number would leave the earlier sample
  // unpainted.
  int Shape;
  // A pointer to member lets one handler read and write whichever setting the row names.
  int32_t CompositeColors::*Setting;
  int Group;  // 0 "Composite Diagram", 1 "Special Points Marker", 2 "Predictable Zones"
  // With Diagram and Clustering both false, a change still refreshes the samples and repaints the
  // target box.
  bool Diagram;
  bool Clustering;
};

TSS_S22_Colors::TSS_S22_Colors(CompositeColors& Colors, const LegendTargets& Targets, QWidget* parent)
    : TCorvaFontForm(parent), colors_(Colors), targets_(Targets) {
  setObjectName("SS_S22_Colors");
  setWindowTitle("Color Legend");
  auto* layout = new QVBoxLayout(this);
  const char* groups[] = {"Composite Diagram", "Special Points Marker", "Predictable Zones"};
  const char* group_names[] = {"GroupBox1", "GroupBox2", "GroupBox3"};
  std::array<QGridLayout*, 3> grids{};
  for (int g = 0; g < 3; ++g) {
    auto* box = MakeControl<QGroupBox>(this, group_names[g], groups[g]);
    grids[g] = new QGridLayout(box);
    layout->addWidget(box);
  }
  // Each group counts its own rows, so table order sets the order inside a box even when groups
  // are mixed.
  std::array<int, 3> rows{};
  for (const Button* b = Buttons(); b->Name; ++b) {
    auto* button = MakeControl<QPushButton>(this, b->Name, b->Caption);
    auto* shape = MakeControl<QFrame>(this, ("Shape" + std::to_string(b->Shape)).c_str());
    shape->setFixedSize(40, 20);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    shapes_[static_cast<size_t>(b->Shape - 1)] = shape;
    grids[static_cast<size_t>(b->Group)]->addWidget(button, rows[static_cast<size_t>(b->Group)], 0);
    // The increment waits until the sample is placed, which keeps it on the same line as its
    // button.
    grids[static_cast<size_t>(b->Group)]->addWidget(shape, rows[static_cast<size_t>(b->Group)]++, 1);
    // The row pointer is captured by value; it stays valid after the constructor because the table
    // is static.
    connect(button, &QPushButton::clicked, this, [this, b] { ChooseColour(*b); });
  }
  auto* row = new QHBoxLayout;
  auto* restore = MakeControl<QPushButton>(this, "BitBtn12", "Restore Default");
  auto* close = MakeControl<QPushButton>(this, "BitBtn7", "Close");
  row->addWidget(restore);
  row->addStretch(1);
  row->addWidget(close);
  layout->addLayout(row);
  connect(restore, &QPushButton::clicked, this, &TSS_S22_Colors::BitBtn12Click);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Must follow the loop, since SetCol dereferences the samples created there.
  SetCol();
  CompleteCreation();
}

// The row with a null Name ends both loops over the table, so new rows belong before it.
const TSS_S22_Colors::Button* TSS_S22_Colors::Buttons() {
  static const TSS_S22_Colors::Button buttons[] = {
      {"BitBtn1", "Min Cold Color (small negative)", 1, &CompositeColors::CompositeMinColdColor, 0, true, false},
      {"BitBtn2", "Max Cold Color (big negative)", 2, &CompositeColors::CompositeMaxColdColor, 0, true, false},
      {"BitBtn3", "Min Hot Color (small posiive)", 3, &CompositeColors::CompositeMinHotColor, 0, true, false},
      {"BitBtn4", "Max Hot Color (big positive)", 4, &CompositeColors::CompositeMaxHotColor, 0, true, false},
      {"BitBtn5", "Top (Upward) point", 5, &CompositeColors::SpecPointsTopColor, 1, false, false},
      {"BitBtn6", "Bottom (Downward) point", 6, &CompositeColors::SpecPointsBottomColor, 1, false, false},
      {"BitBtn10", "Clustering - Probability High", 9, &CompositeColors::ClusteringHighColor, 1, false, true},
      {"BitBtn11", "Clustering - Probability Low", 10, &CompositeColors::ClusteringLowColor, 1, false, true},
      {"BitBtn8", "Predictability is Low", 7, &CompositeColors::PredictableZonesLowColor, 2, false, false},
      {"BitBtn9", "Predictability is High", 8, &CompositeColors::PredictableZonesHighColor, 2, false, false},
      {"BitBtn13", "Inactive Zones", 11, &CompositeColors::InactiveZonesColor, 2, false, false},
      {nullptr, nullptr, 0, nullptr, 0, false, false},
  };
  return buttons;
}

void TSS_S22_Colors::SetCol() {
  for (const Button* b = Buttons(); b->Name; ++b) {
    QFrame* shape = shapes_[static_cast<size_t>(b->Shape - 1)];
    // Changing a copy of the sample's palette leaves its other roles as they were; the Window role
    // shows because the sample fills its own background.
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, Colour(colors_.*b->Setting));
    shape->setPalette(p);
  }
}

// Expects colors_ to be updated already. Null distributions are skipped, and the QPointer to the
// box reads as null once that widget is destroyed.
void TSS_S22_Colors::Apply(bool Diagram, bool Clustering) {
  if (Diagram && targets_.DiagramDistribution) ApplyDiagramColors(colors_, *targets_.DiagramDistribution);
  if (Clustering)
    for (foundation::TDistribution* d : {targets_.ZoneDistributionA, targets_.ZoneDistributionB})
      if (d) ApplyClusteringColors(colors_, *d);
  SetCol();
  if (targets_.LegendPaintBox) targets_.LegendPaintBox->update();
}

void TSS_S22_Colors::ChooseColour(const Button& B) {
  const std::optional<QColor> chosen = platform::ChooseColour(Colour(colors_.*B.Setting));
  // Without a choice neither the record nor the pictures are touched.
  if (!chosen) return;
  colors_.*B.Setting = Bgr(*chosen);
  Apply(B.Diagram, B.Clustering);
}

void TSS_S22_Colors::BitBtn12Click() {
  // colors_ is a reference, so this resets the caller's whole record, not a copy; both flags are
  // then passed because any colour may have changed.
  colors_ = CompositeColors{};
  Apply(true, true);
}

// Blocks until the legend closes. The distributions in Targets are plain pointers, so they must
// stay alive until then.
void ShowColourLegend(QWidget* Parent, CompositeColors& Colors, const LegendTargets& Targets) {
  TSS_S22_Colors legend(Colors, Targets, Parent);
  foundation::PlaceNearCursor(&legend, true, true);
  legend.exec();
}

}  // namespace composite
