// The magnifying window's repaint at 500,000 grid bars, every bar with three aspect hits (one
// of them outside the weight tables): the sums of every bar and the bars of the whole range
// drawn into a 1,200 x 400 box. Its time column is the time of one repaint.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "mainwin/windows/magnifying_window.h"

namespace {

constexpr int32_t kBars = 500000;

class Grid : public foundation::ModelGridView {
 public:
  const foundation::PriceSeriesView* PriceSet() const override { return nullptr; }
  double GridStart() const override { return 0; }
  double GridEnd() const override { return 1; }
  int32_t GridCount() const override { return kBars; }
};

void BM_MagnifyingRepaint(benchmark::State& state) {
  Grid grid;
  models::TBlackBoxVeights weights;
  for (int a = 1; a <= 10; ++a)
    for (int i = 0; i < 10; ++i) weights.SetPair(0, a, i, (i + 1) % 10, (a * 7 + i * 13) % 201 - 100);
  uint8_t mode = models::OwnAspectWeights;
  mainwin::TSS_S2 window({&grid, &weights, &mode,
                          [](int32_t Bar, std::vector<mainwin::MagnifyHit>& Hits) {
                            Hits.push_back({1 + Bar % 10, Bar % 10, (Bar + 1) % 10, 0});
                            Hits.push_back({1 + (Bar / 7) % 10, (Bar / 3) % 10, (Bar / 3 + 1) % 10, 0});
                            Hits.push_back({84, 1, 2, 0});
                          },
                          {}});
  window.SetRange(1, kBars, true);
  QImage image(1200, 400, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    window.PaintBars(p, image.width(), image.height());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_MagnifyingRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
