// "Revealing Astronomical Cycles" over a history that follows the Moon's phase: the accepted
// terms are listed with r and T, tabulated and drawn, handed to the model clipboard as angle
// events with the neural-net request, turned into planetary waves with their formula; the
// entry points; the window works on copies of the program's options.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <numbers>

#include "astro/aspect_definitions.h"
#include "events/event_kinds.h"
#include "foundation/glyphs.h"
#include "models/events_model_list.h"
#include "spectrum/astro_coordinates.h"
#include "spectrum/windows/astro_cycles_window.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum_test_support.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace spectrum;
using testing_support::AnswerModal;
using testing_support::Click;

class AstroCyclesWindowTest : public ::testing::Test {
 protected:
  AstroCyclesWindowTest()
      : history(2500,
                [](double t) {
                  return 100 * (1 + 0.05 * std::cos((spectrum_test::MoonSunAngle(t) - 70) * std::numbers::pi / 180));
                },
                false, spectrum_test::RegularSky) {
    defaults.AstroCriteria.InvolvedObjects = foundation::ObjectSet{0, 2, 3};
  }
  void TearDown() override { delete window.data(); }

  AstroCyclesContext Context() {
    AstroCyclesContext c;
    c.Model = history.model.get();
    c.Profile = history.profile.get();
    c.Glyphs = &history.glyphs;
    c.Aspects = &aspects;
    c.ModelClipboard = &history.clipboard;
    c.CurrentSolutionStyle = &style;
    c.DefaultProjectionOptions = &defaults;
    c.SetEditorFormula = [this](const std::string& F) { formula = F; };
    c.NNChannel = &channel;
    c.SendNNRequest = [this](const strategies::NNRequestMessage& M) {
      strategies::NNRequest r;
      strategies::UnpackNNRequest(r, M, channel);
      requests.push_back(r);
    };
    return c;
  }
  TTQV_Pl_Terms* Open(int32_t MinTerms = 2) {
    prices::IndexDefinition automatic;
    automatic.Kind = 100;
    window = new TTQV_Pl_Terms(Context(), automatic, MinTerms);
    window->show();
    return window;
  }

  spectrum_test::HistoryFixture history;
  astro::AspectDefinitionsRecord aspects;
  foundation::T_QV_All_Options style, defaults;
  std::string formula;
  strategies::NNRequestChannel channel;
  std::vector<strategies::NNRequest> requests;
  QPointer<TTQV_Pl_Terms> window;
};

TEST_F(AstroCyclesWindowTest, CalculateListsTablesAndHandsOverTheTerms) {
  Open();
  // The criteria of the window: the default options' with the Sun to Pluto.
  EXPECT_EQ(window->Criteria()->GetCriteria().InvolvedObjects, foundation::ObjectSet::Range(0, 9));
  EXPECT_EQ(defaults.AstroCriteria.InvolvedObjects, (foundation::ObjectSet{0, 2, 3}));
  window->SetCreateNN(true);
  Click(qobject_cast<QPushButton*>(window->Control("BitBtn1")));
  const AstroCycleResult& r = window->Result();
  ASSERT_GE(r.Terms.size(), 2u);
  auto* list = qobject_cast<QListWidget*>(window->Control("ListBox1"));
  ASSERT_EQ(list->count(), static_cast<int>(r.Terms.size()));
  EXPECT_NE(list->item(0)->text().indexOf("  r=0."), -1);
  EXPECT_NE(list->item(0)->text().indexOf("  T="), -1);
  const int32_t events = AstroCycleEventCount(r.Terms, window->Criteria()->GetCriteria(), 2);
  EXPECT_EQ(qobject_cast<QLabel*>(window->Control("Panel1"))->text(),
            QString("%1 terms, %2 inputs for NN").arg(r.Terms.size()).arg(events + 1));
  // The model clipboard: the static cycle and every term's angle events.
  ASSERT_EQ(history.clipboard.Count(), events + 1);
  EXPECT_EQ(history.clipboard.Items()[1].Event._T, events::KindAngleDifference);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].ShowNN, 1);
  EXPECT_EQ(requests[0].RequestModelName, "Astro Model");
  // The table: a letter in the cell of each term's pair.
  auto* table = qobject_cast<QTableWidget*>(window->Control("StringGrid1"));
  const TTerm& t = r.Terms.front();
  const TermCoordinate* k = CoordinateOfCycleKind(t.CoordKind);
  EXPECT_NE(table->item(r.ObjectColumn[t.Object2], r.ObjectColumn[t.Object1])->text().indexOf(QChar(k->TableLetter)), -1);
  // The planetary spectrum: a red stripe per term.
  QImage picture(600, 300, QImage::Format_RGB32);
  QPainter p(&picture);
  window->PaintSpectrum(p, 600, 300);
  p.end();
  int red = 0;
  for (int x = 0; x < 600; ++x) red += picture.pixel(x, 150) == qRgb(255, 0, 0);
  EXPECT_GE(red, 2);
  // Planetary waves of three selected terms, with the formula of the three.
  history.clipboard.Clear();
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < std::min(3, list->count()); ++i) list->item(i)->setSelected(true);
  Click(qobject_cast<QPushButton*>(window->Control("BitBtn2")));
  ASSERT_EQ(history.clipboard.Count(), std::min(3, list->count()));
  EXPECT_EQ(history.clipboard.Items()[0].Event._T, events::KindWave);
  EXPECT_EQ(history.clipboard.Items()[0].Event.VVal1, 1);
  if (list->count() >= 3) {
    EXPECT_EQ(formula, "L1+L2+L3");
  }
}

// The retry with fewer intervals works on a copy: the frame keeps its three intervals.
TEST_F(AstroCyclesWindowTest, TheRetryKeepsTheFramesIntervals) {
  Open();
  foundation::CompositeCriteria k = window->Criteria()->GetCriteria();
  k.VerificationIntervals = 3;
  k.CriticalCorrelation = 0.99;
  window->Criteria()->SetCriteria(k);
  Click(qobject_cast<QPushButton*>(window->Control("BitBtn1")));
  EXPECT_EQ(window->Result().IntervalsUsed, 1);
  EXPECT_EQ(window->Criteria()->GetCriteria().VerificationIntervals, 3);
  // Fewer terms than MinTerms hand over the static cycle alone.
  EXPECT_LE(window->Result().Terms.size(), 1u);
  EXPECT_EQ(history.clipboard.Count(), 1);
}

// "Astro Box": non-modal, calculated at once with the style's criteria, the linear model's
// request sent, the window closed at the end.
TEST_F(AstroCyclesWindowTest, TheAstroBoxEntry) {
  style.AstroCriteria.InvolvedObjects = foundation::ObjectSet{0, 1};
  style.AstroTraining = {2, 800, 5.0, 24};
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  ShowAstroCyclesWindow(nullptr, Context(), automatic, true, true, false, true, 1);
  testing_support::Settle();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].ShowLinear, 1);
  EXPECT_EQ(requests[0].AstroBox, 1);
  EXPECT_EQ(requests[0].RequestRegimeKind, 2);
  EXPECT_EQ(requests[0].RequestBars, 800);
  EXPECT_EQ(requests[0].RequestHidden, 24);
  EXPECT_GT(history.clipboard.Count(), 1);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TTQV_Pl_Terms*>(w) && w->isVisible());
}

// "Extract Astronomical Cycles": a modal dialog whose OK calculates; the angle events also go
// into the caller's model; no neural-net request.
TEST_F(AstroCyclesWindowTest, TheExtractDialog) {
  models::TEvList target;
  AnswerModal<TTQV_Pl_Terms>([](TTQV_Pl_Terms& d) {
    EXPECT_FALSE(d.Control("CheckBox1")->isVisible());
    EXPECT_EQ(qobject_cast<QPushButton*>(d.Control("BitBtn1"))->text(), "OK");
    Click(qobject_cast<QPushButton*>(d.Control("BitBtn1")));
  });
  EXPECT_TRUE(ExtractAstroCyclesDialog(nullptr, Context(), target));
  EXPECT_GT(target.Count(), 0);
  EXPECT_EQ(target.Items()[0].Event._T, events::KindAngleDifference);
  EXPECT_TRUE(requests.empty());
}

// Without a neural-net window the request is logged and kept.
TEST_F(AstroCyclesWindowTest, ARequestWithoutReceiverIsLogged) {
  AstroCyclesContext c = Context();
  c.SendNNRequest = nullptr;
  prices::IndexDefinition automatic;
  automatic.Kind = 100;
  window = new TTQV_Pl_Terms(c, automatic, 1);
  window->show();
  window->SetCreateNN(true);
  Click(qobject_cast<QPushButton*>(window->Control("BitBtn1")));
  ASSERT_NE(window->LastRequest(), nullptr);
  EXPECT_EQ(window->LastRequest()->ShowNN, 1);
}

}  // namespace
