// A trader's roads from the spectrum analyzer: its "Wavelet" map calculated, zoomed by a drag
// and exported through the save dialog; its committee panel's "Many" run filling the spectrum
// committee, and "Add" naming one spectrum.

#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "program_fixture.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/windows/committee_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"
#include "spectrum/windows/wavelet_window.h"
#include "support/scripted_prompts.h"
#include "mainwin/windows/main_form.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace {

using program_test::ProgramRun;

struct AnalyzerRun {
  AnalyzerRun() {
    run.OpenHistoryAsUser(program_test::WriteDailyHistory("TIME_SET/w.csv", 900));
    run.Calculate();
    program_test::Press(&run.Form(), "Спектрум");
    analyzer = program_test::TopWindow<spectrum::TSS_S29N1>();
  }
  ProgramRun run;
  spectrum::TSS_S29N1* analyzer = nullptr;
};

// A drag with the left button over Box from A to B.
void Drag(QWidget* Box, QPoint A, QPoint B) {
  QTest::mousePress(Box, Qt::LeftButton, Qt::NoModifier, A);
  QTest::mouseMove(Box, (A + B) / 2);
  QTest::mouseMove(Box, B);
  QTest::mouseRelease(Box, Qt::LeftButton, Qt::NoModifier, B);
  program_test::Wait();
}

TEST(SpectrumWaveletRoad, TheMapIsCalculatedZoomedByADragAndExported) {
  AnalyzerRun c;
  ASSERT_NE(c.analyzer, nullptr);
  program_test::Press(c.analyzer, "Wavelet");
  auto* w = program_test::TopWindow<spectrum::TSS_S29N_Wavelet>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Wavelet Diagram");
  program_test::Press(w, "Calculate");
  const spectrum::WaveletMap& map = w->Map();
  ASSERT_TRUE(map.Calculated);
  EXPECT_GT(map.Count, 800);
  EXPECT_EQ(map.Layers, 100);
  EXPECT_FALSE(map.AmplitudeRidges.empty());

  QWidget* diagram = testing_support::Find<QWidget>(w, "PaintBox1");
  ASSERT_NE(diagram, nullptr);
  // The analyzer's extracted cycles are drawn across the map at their periods.
  program_test::Press(c.analyzer, "Извлечь");
  ASSERT_FALSE(c.analyzer->ExtractedCycles().empty());
  program_test::Wait();
  const QImage picture = diagram->grab().toImage();
  const foundation::ScreenRect r = w->ChartRect();
  const double pMin = spectrum::LayerPeriod(map.Frame, 0), pMax = spectrum::LayerPeriod(map.Frame, map.Layers - 1);
  int drawn = 0;
  for (const std::string& entry : c.analyzer->ExtractedCycles()) {
    const double p = spectrum::EntryPeriod(entry) * spectrum::DayInCenturies;
    if (p < pMin * 1.05 || p > pMax * 0.95) continue;
    const int y = foundation::ValueToPixel(r.Bottom, r.Top, pMin, pMax, p);
    const QColor at(picture.pixel((r.Left + r.Right) / 2, y));
    drawn += at == QColor(Qt::white) || at == QColor(Qt::yellow);
  }
  EXPECT_GT(drawn, 0);
  ASSERT_GT(r.Right - r.Left, 100);
  // A drag of a few pixels is a click: nothing zooms.
  Drag(diagram, {r.Left + 50, r.Top + 50}, {r.Left + 52, r.Top + 52});
  EXPECT_EQ(w->View().FirstBar, 0);
  EXPECT_EQ(w->View().LastBar, map.Count - 1);
  const int x0 = r.Left + (r.Right - r.Left) / 4, x1 = r.Left + (r.Right - r.Left) * 3 / 4;
  const int y0 = r.Top + (r.Bottom - r.Top) / 4, y1 = r.Top + (r.Bottom - r.Top) * 3 / 4;
  Drag(diagram, {x0, y0}, {x1, y1});
  EXPECT_GT(w->View().FirstBar, map.Count / 5);
  EXPECT_LT(w->View().LastBar, map.Count * 4 / 5);
  EXPECT_GT(w->View().FirstLayer, 10);
  EXPECT_LT(w->View().LastLayer, 90);
  program_test::Press(w, "Full Size");
  EXPECT_EQ(w->View().LastLayer, map.Layers - 1);

  const std::string file = foundation::ProgramFolder("Temp") + "peaks.txt";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    program_test::Press(w, "Export");
  }
  std::ifstream in(file);
  ASSERT_TRUE(in.good());
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(lines, map.Count - 2);

  // The analyzer closed while the map is calculated: the calculation ends with the window.
  QPointer<spectrum::TSS_S29N_Wavelet> diagramWindow(w);
  QTimer::singleShot(0, c.analyzer, [&c] { c.analyzer->close(); });
  program_test::Press(w, "Calculate");
  program_test::Wait(100);
  EXPECT_EQ(spectrum::OpenSpectrumAnalyzer(), nullptr);
}

TEST(SpectrumCommitteeRoad, ManyAddsOneSpectrumPerTrainingEndAndRestoresIt) {
  AnalyzerRun c;
  ASSERT_NE(c.analyzer, nullptr);
  // The training end well before the last bar, so that "Many" has room.
  foundation::TPredictorProfile& profile = *c.analyzer->AnalyzerContext().Profile;
  const double lbc = profile.TrainingEnd();
  program_test::Press(c.analyzer, "Spectrum Committee Panel");
  program_test::Wait(400);
  ASSERT_LT(profile.TrainingPercent(), 95);
  program_test::Press(c.analyzer, "Many");
  auto* committee = program_test::TopWindow<spectrum::TWSp_Committee>();
  ASSERT_NE(committee, nullptr);
  const spectrum::SpectrumCommittee& model = committee->Committee();
  ASSERT_EQ(model.Spectra.size(), 4u);
  EXPECT_EQ(model.Spectra.front().Name.rfind("LBC=", 0), 0u);
  EXPECT_EQ(model.PeriodMarks.Count(), 1);
  EXPECT_LT(model.FullMin, model.FullMax);
  EXPECT_DOUBLE_EQ(profile.TrainingEnd(), lbc);
  // The training end moved back clears the periodogram, which the trader recalculates.
  EXPECT_EQ(c.analyzer->Analysis().Periodogram.Count(), 0);
  program_test::Press(c.analyzer, "Пересчитать");

  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input("mine");
    program_test::Press(c.analyzer, "Add");
  }
  ASSERT_EQ(model.Spectra.size(), 5u);
  EXPECT_EQ(model.Spectra.back().Name, "mine");
  program_test::Press(committee, "Clear");
  EXPECT_TRUE(model.Spectra.empty());
  EXPECT_EQ(model.PeriodMarks.Count(), 0);

  // "Break" pressed while the run works: the step under way is the last, no resolution is
  // marked, and the training end comes back.
  QTimer::singleShot(0, c.analyzer, [&c] { program_test::Press(c.analyzer, "Break"); });
  program_test::Press(c.analyzer, "Many");
  EXPECT_EQ(model.Spectra.size(), 1u);
  EXPECT_EQ(model.PeriodMarks.Count(), 0);
  EXPECT_DOUBLE_EQ(profile.TrainingEnd(), lbc);

  // The analyzer closed while the run works: the run ends and the training end comes back.
  QPointer<spectrum::TSS_S29N1> analyzer(c.analyzer);
  QTimer::singleShot(0, c.analyzer, [analyzer] { analyzer->close(); });
  program_test::Press(c.analyzer, "Many");
  program_test::Wait(100);
  EXPECT_DOUBLE_EQ(profile.TrainingEnd(), lbc);
}

}  // namespace
