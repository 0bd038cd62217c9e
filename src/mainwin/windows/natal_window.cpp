#include "mainwin/windows/natal_window.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <string>
#include <vector>

#include "foundation/chart_accessors.h"
#include "foundation/colour.h"
#include "foundation/glyphs.h"
#include "foundation/file_replace.h"
#include "foundation/windows/picture_dialog.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "platform/clipboard.h"
#include "platform/widgets/printer.h"

namespace mainwin {

class NatalPaintBox final : public QWidget {
 public:
  NatalPaintBox(TSS_Natal& Owner, QWidget* parent) : QWidget(parent), owner_(Owner) {
    setObjectName("PaintBox1");
    setMinimumSize(240, 240);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    owner_.DrawWheel(p, foundation::ScreenRect{0, 0, width(), height()});
  }

 private:
  TSS_Natal& owner_;
};

TSS_Natal::TSS_Natal(const NatalWindowInputs& Inputs, QWidget* parent)
    : TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), in_(Inputs) {
  setObjectName("TSS_Natal");
  setWindowTitle("Natal Chart");
  setModal(false);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* split = new QSplitter(Qt::Horizontal, this);
  wheel_ = new NatalPaintBox(*this, split);
  auto* lists = new QSplitter(Qt::Vertical);
  positions_ = new QListWidget(lists);
  positions_->setObjectName("ListBox1");
  aspects_ = new QListWidget(lists);
  aspects_->setObjectName("ListBox2");
  for (QListWidget* l : {positions_, aspects_}) l->setFont(QFont(foundation::SymbolFontFamily, 10));
  for (QSplitter* s : {split, lists}) s->setStyleSheet("QSplitter::handle { background: yellow; }");
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  auto* right = new QWidget(split);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  auto* save = foundation::MakeControl<QPushButton>(right, "SpeedButton1", "Save");
  save->setToolTip("Save, copy or print");
  connect(save, &QPushButton::clicked, this, &TSS_Natal::SpeedButton1Click);
  auto* top = new QHBoxLayout;
  top->addStretch();
  top->addWidget(save);
  column->addLayout(top);
  column->addWidget(lists, 1);
  row->addWidget(split);
  resize(720, 480);
}

void TSS_Natal::Refresh() {
  const foundation::ChartRecord& chart = *in_.Chart;
  const chartdata::WheelSettings settings = in_.Settings();
  std::vector<std::string> lines;
  foundation::ChartPositionsToStrings(chart.GeoLon, chart.Speed, chart.ObjectFlags, true, 1,
                                      settings.Glyphs, lines);
  positions_->clear();
  for (const std::string& line : lines) positions_->addItem(QString::fromStdString(line));
  lines.clear();
  astro::AspectListToStrings(*in_.Aspects, lines, 1, 0, settings.Glyphs);
  aspects_->clear();
  for (const std::string& line : lines) aspects_->addItem(QString::fromStdString(line));
  wheel_->update();
}

void TSS_Natal::DrawWheel(QPainter& Canvas, const foundation::ScreenRect& Rect) {
  chartdata::ResetWheelContext(*in_.Wheel);
  Canvas.fillRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top,
                  foundation::BgrToQColor(in_.Wheel->Background));
  const chartdata::WheelDrawOptions options;
  chartdata::DrawChartWheel(*in_.Wheel, *in_.Chart, *in_.Aspects, Canvas, Rect, options,
                            in_.Settings(), *in_.LastDrawn);
  // The chart's name and, a line below, its date.
  QFont f = font();
  f.setPointSize(NatalTextPoints(Rect.Bottom - Rect.Top));
  Canvas.setFont(f);
  Canvas.setPen(Qt::black);
  const int line = QFontMetrics(f, Canvas.device()).height();
  Canvas.drawText(Rect.Left + 1, Rect.Top + 1 + QFontMetrics(f, Canvas.device()).ascent(),
                  QString::fromStdString(std::string(in_.Chart->Name.view())));
  Canvas.drawText(Rect.Left + 1, Rect.Top + 1 + line + QFontMetrics(f, Canvas.device()).ascent(),
                  QString::fromStdString(foundation::ChartDateText(*in_.Chart, 0, *in_.Dates)));
}

int NatalTextPoints(int Height) {
  // A 32nd of the height in pixels, as points at 96 pixels an inch.
  const int points = static_cast<int>(Height / 32.0 * 72 / 96);
  return std::clamp(points, 5, 11);
}

void TSS_Natal::SpeedButton1Click() {
  const uint8_t kinds = foundation::PictureKindBit(foundation::PictureToFile) |
                        foundation::PictureKindBit(foundation::PictureToClipboard) |
                        foundation::PictureKindBit(foundation::PictureToPrinter);
  QPrinter printer;
  const std::optional<foundation::PictureChoice> choice =
      foundation::AskPictureOptions(this, *in_.Picture, kinds, 1000, 600, &printer);
  if (!choice) return;
  foundation::DeliverPicture(*choice, printer, {0.1, 0.1, 0.95, 0.9},
                             [this](QPainter& P, const foundation::ScreenRect& R) { DrawWheel(P, R); });
}

}  // namespace mainwin
