// The composite report over a grid of 50,000 bars: the 16 report objects a window offers at
// first (the Sun .. the fifteenth slot and slot 30, every one of them moving), geocentric
// longitude, both angle kinds and the first harmonic: 16 positions and 120 pairs twice, every
// composite kept (the filter of all terms), with and without the page and its pictures. The
// serial run is measured beside the parallel one, and the parallel run is checked against it
// (terms, page and events) before the timing starts.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "composite/composite_colours.h"
#include "composite/composite_diagram.h"
#include "composite/composite_report.h"
#include "foundation/file_replace.h"
#include "foundation/glyphs.h"
#include "foundation/parallel_pieces.h"
#include "foundation/program_files.h"
#include "platform/jpeg_writer.h"
#include "price_series_bench_support.h"
#include "sky_grid_bench_support.h"

namespace {

using namespace composite;

constexpr int32_t GridBars = 50000;

// The grid is built at the first call and shared by every run after it. Its pointer is held in a
// static and not deleted, so the raw pointers that Input and Marking take from it stay valid until
// the process ends.
bench_support::SkyGrid& Grid() {
  static bench_support::SkyGrid* grid = [] {
    bench_support::SkyGrid* g = bench_support::MakeSkyGrid(*bench_support::RandomWalkSeries(GridBars - 30), GridBars);
    // The bodies past Pluto that the report offers, on orbits of their own.
    constexpr int bodies[] = {10, 11, 12, 13, 14, 30};
    // Days per revolution, matched by position with bodies: slot 10 takes 6790 days, slot 30 takes
    // 50,000. Both arrays must keep the same length, since one index reads both.
    constexpr double own[] = {6790, 1680, 1327, 1570, 4.6e4, 5e4};
    for (int32_t i = 0; i <= GridBars + 2; ++i) {
      events::PositionRecord& r = g->model->Bar(i).Position;
      const double days = (g->model->BarTime(i) - g->model->StartTime) / foundation::OneDay;
      for (size_t k = 0; k < std::size(bodies); ++k) {
        // The phase of 53° per body keeps them from starting together. For slot 11 (k = 1, 1680
        // days) at day 840 this gives 53 + 180 = 233°.
        const double lon = foundation::RealMod(360, 53.0 * static_cast<double>(k) + 360 * days / own[k]);
        r.GeoLon[static_cast<size_t>(bodies[k])] = foundation::DoubleToReal48(lon);
        // The heliocentric longitude is the geocentric one moved on by 7° and wrapped again, so
        // 355° becomes 2°.
        r.HelioLon[static_cast<size_t>(bodies[k])] = foundation::DoubleToReal48(foundation::RealMod(360, lon + 7));
      }
    }
    return g;
  }();
  return *grid;
}

const foundation::GlyphSettings& Glyphs() {
  static const foundation::GlyphSettings glyphs = [] {
    foundation::GlyphSettings g;
    g.InitGlyphTables();
    return g;
  }();
  return glyphs;
}

CompositeReportSettings DefaultReport() {
  CompositeReportSettings s;
  // Slots 0 to 14 and slot 30 make 16 objects, hence 16 * 15 / 2 = 120 pairs. With the 16 single
  // positions that is 136 composites for each angle kind, 272 for both.
  s.Objects = foundation::ObjectSet::Range(0, 14) | foundation::ObjectSet{30};
  s.AngleKinds = {true, true};
  s.Filter = 0;
  s.MinCycles = 0;
  return s;
}

// The input only points to the grid, the glyphs and Marking, so all three must outlive the report
// run. Without Page, HtmlFile keeps its default; with it, every run names the same file.
CompositeReportInput Input(bool Parallel, bool Page, CompositeAnalysis& Marking) {
  bench_support::SkyGrid& g = Grid();
  CompositeReportInput in;
  in.World.Model = g.model.get();
  in.World.Profile = g.profile.get();
  in.World.Glyphs = &Glyphs();
  in.Base.Term.Algorithm = TargetAutoAdjust;
  in.Base.Term.Index = prices::QuantityDefinition(3);
  in.Base.Split = true;
  in.Base.ZonesCalculate = true;
  in.Marking = &Marking;
  in.Glyphs = &Glyphs();
  in.Parallel = Parallel;
  if (Page) in.HtmlFile = foundation::ProgramFolder("Temp") + "CompositeTemp.htm";
  return in;
}

CompositeReportHooks Hooks() {
  CompositeReportHooks h;
  h.Progress = [](int64_t, int64_t) { return true; };
  h.SavePicture = [](CompositeAnalysis& A, const CompositeOptions& O, const std::string& Path) {
    static const CompositeColors colours;
    DiagramInput in;
    in.Analysis = &A;
    in.Options = &O;
    in.Model = Grid().model.get();
    in.Glyphs = &Glyphs();
    in.Colors = &colours;
    in.WithZones = false;
    in.Fill = false;
    QImage image(599, 299, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter p(&image);
    DrawCompositeDiagram(p, {0, 3, image.width(), image.height()}, in);
    // Painting has to be finished before the image is handed to the JPEG writer.
    p.end();
    return platform::SaveJpeg(image, Path, 80) ? foundation::Outcome::Ok()
                                               : foundation::Outcome::Fail(1, "Cannot write " + Path);
  };
  return h;
}

// Marks the zone points once for all runs, outside the timed loop because CheckSameAsSerial calls
// this first. The index here must stay the one Input sets, or the marks would belong to another
// quantity.
CompositeAnalysis& Marking() {
  static CompositeAnalysis* a = [] {
    CompositeWorld w;
    w.Model = Grid().model.get();
    w.Profile = Grid().profile.get();
    auto* m = new CompositeAnalysis(w);
    CompositeOptions o;
    o.Term.Index = prices::QuantityDefinition(3);
    m->MarkActiveZonePoints(o);
    return m;
  }();
  return *a;
}

// The parallel run gives the serial run's report.
void CheckSameAsSerial() {
  // The static initialiser runs both reports once per process, however many benchmarks call this.
  static const bool checked = [] {
    const CompositeReportResult serial = RunCompositeReport(DefaultReport(), Input(false, true, Marking()), Hooks());
    const CompositeReportResult parallel = RunCompositeReport(DefaultReport(), Input(true, true, Marking()), Hooks());
    // Equal sizes are established first because the loops below index both results by the serial
    // one's size. Events are compared by their count.
    bool same = serial.Terms.size() == parallel.Terms.size() && serial.Lines.size() == parallel.Lines.size() &&
                serial.Events.Count() == parallel.Events.Count() && serial.Done == parallel.Done;
    for (size_t i = 0; same && i < serial.Terms.size(); ++i) same = serial.Terms[i].Text == parallel.Terms[i].Text;
    // The last two lines of the page are left out of the comparison: of 10 lines, 0 to 7 are
    // compared. Writing i + 2 < size rather than i < size - 2 avoids unsigned wraparound on a page
    // of fewer than two lines.
    for (size_t i = 0; same && i + 2 < serial.Lines.size(); ++i) same = serial.Lines[i] == parallel.Lines[i];
    if (!same) {
      std::fprintf(stderr, "the parallel report differs from the serial one\n");
      std::abort();
    }
    return true;
  }();
  (void)checked;
}

void RunReport(benchmark::State& state, bool Parallel, bool Page) {
  CheckSameAsSerial();
  // Declared outside the loop so that the label can report the last run's counts.
  CompositeReportResult r;
  for (auto _ : state) {
    r = RunCompositeReport(DefaultReport(), Input(Parallel, Page, Marking()), Hooks());
    benchmark::DoNotOptimize(r.Terms.size());
  }
  state.SetLabel(std::to_string(r.Done) + " composites, " + std::to_string(r.Terms.size()) + " kept, " +
                 std::to_string(r.Pictures) + " pictures, " +
                 std::to_string(Parallel ? foundation::ParallelPieces() : 1) + " threads");
}

void BM_CompositeReport50000BarsParallel(benchmark::State& state) { RunReport(state, true, false); }
void BM_CompositeReport50000BarsSerial(benchmark::State& state) { RunReport(state, false, false); }
void BM_CompositeReportWithPictures50000BarsParallel(benchmark::State& state) { RunReport(state, true, true); }
// Real time is measured because the main thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_CompositeReport50000BarsParallel)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CompositeReport50000BarsSerial)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CompositeReportWithPictures50000BarsParallel)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
