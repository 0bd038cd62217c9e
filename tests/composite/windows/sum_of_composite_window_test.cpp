// The Sum of Composite window as the composite window fills it: "Add ONE Term" makes the window
// once and appends computed terms; a term without values adds nothing; the terms file saved
// through its dialog opens again and feeds the criteria generation; the events export fills the
// model clipboard; the strategy curve is handed over scaled; the HTML report writes its lines and
// pictures and opens in the browser.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "composite/sum_of_composite_texts.h"
#include "composite/windows/composite_install.h"
#include "composite/windows/composite_window.h"
#include "composite/windows/sum_of_composite_window.h"
#include "composite_test_support.h"
#include "foundation/glyphs.h"
#include "models/composite_terms.h"
#include "support/scripted_prompts.h"
#include "support/help_window_probe.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using namespace composite;
using composite_test::CompositeFixture;
using testing_support::Click;

// Stands in for the desktop's browser.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

class SumWindowTest : public ::testing::Test {
 protected:
  SumWindowTest() : f(1200, composite_test::LunarCloses(130)) {}
  void TearDown() override { delete window.data(); }

  TSS_S22_New* Open(bool InternUse = false) {
    CompositeWindowContext c = f.Context();
    c.ModelClipboard = &f.clipboard;
    c.SendStrategyCurve = [this](QWidget*, const std::vector<float>& Values) { sent = Values; };
    c.InternUse = InternUse;
    // The program's banner with a graded background, which fills its whole rectangle.
    c.Banner = [](QPainter& P, const QRect& R, int Style) { DrawMakerBanner(P, R, Style, true); };
    window = ShowCompositeWindow(nullptr, c, QFont());
    return window;
  }
  template <class C = QWidget>
  C* Own(QWidget* W, const char* Name) {
    auto* c = W->findChild<C*>(Name);
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }
  // The composite of the bodies, "Geo" unless said, then "Add ONE Term".
  void AddTerm(int A, int B, int Coordinate = 0) {
    for (auto [name, item] : {std::pair{"ComboBox1", A}, std::pair{"ComboBox2", B}, std::pair{"ComboBox5", Coordinate}})
      Own<QComboBox>(window, name)->setCurrentIndex(item);
    Click(Own<QToolButton>(window, "SpeedButton1"));  // "Recalculate"
    window->Timer1Timer();
    Click(Own<QToolButton>(window, "SpeedButton4"));
  }
  std::vector<std::string> Lines(TSS_S22NNN_SumNew1& S) {
    std::vector<std::string> l;
    auto* list = Own<QListWidget>(&S, "CheckListBox1");
    for (int i = 0; i < list->count(); ++i) l.push_back(list->item(i)->text().toStdString());
    return l;
  }

  CompositeFixture f;
  QPointer<TSS_S22_New> window;
  std::vector<float> sent;
};

TEST_F(SumWindowTest, AddOneTermMakesTheWindowOnceAndAppendsComputedTerms) {
  Open();
  AddTerm(0, 1);
  TSS_S22NNN_SumNew1* sum = window->SumWindow();
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(sum->isVisible());
  AddTerm(4, 5, 2);  // Jupiter - Mars "Helio"
  EXPECT_EQ(window->SumWindow(), sum);
  ASSERT_EQ(sum->Sum().Terms.size(), 2u);
  const std::string moon = foundation::GlyphText(f.glyphs.ObjectGlyph[1]), sun = foundation::GlyphText(f.glyphs.ObjectGlyph[0]);
  const std::string mars = foundation::GlyphText(f.glyphs.ObjectGlyph[5]), jupiter = foundation::GlyphText(f.glyphs.ObjectGlyph[4]);
  EXPECT_EQ(Lines(*sum), (std::vector<std::string>{moon + " - " + " " + sun + "  " + "  W    1.00000",
                                                  mars + " - " + " " + jupiter + "  HELIO" + "  W    1.00000"}));
  // Each term is the composite window's own computation.
  const TCompTerm& first = *sum->Sum().Terms[0];
  EXPECT_EQ(first.Obj1, 0);
  EXPECT_EQ(first.Obj2, 1);
  int32_t present = 0;
  for (int32_t i = 1; i <= f.model->DynBarCount(); ++i) present += !foundation::IsMissing(sum->Sum().SumCurve->GetValue(i));
  EXPECT_GT(present, f.model->DynBarCount() / 2);
  // The Moon has no heliocentric place: nothing is added.
  AddTerm(0, 1, 2);
  EXPECT_EQ(sum->Sum().Terms.size(), 2u);
  // The strategy curve is the sum scaled to 0..1.
  Click(Own<QToolButton>(sum, "SpeedButton4"));
  ASSERT_EQ(static_cast<int32_t>(sent.size()), f.model->DynBarCount());
  float top = 0;
  for (float v : sent)
    if (v <= 1) top = std::max(top, v);
  EXPECT_EQ(top, 1.0f);
  // Selecting a term sets the selectors back to it.
  window->SelectTermOf(sum->Sum().Terms[1].get());
  EXPECT_EQ(Own<QComboBox>(window, "ComboBox1")->currentIndex(), 4);
  EXPECT_EQ(Own<QComboBox>(window, "ComboBox2")->currentIndex(), 5);
  EXPECT_EQ(Own<QComboBox>(window, "ComboBox5")->currentIndex(), 2);
}

TEST_F(SumWindowTest, TermsFileRoundTripsAndFeedsTheCriteriaGeneration) {
  Open();
  AddTerm(0, 1);
  AddTerm(4, 5, 2);
  TSS_S22NNN_SumNew1& sum = *window->SumWindow();
  sum.Sum().Terms[1]->W = -0.25;
  sum.Sum().Terms[1]->Selected = false;
  const std::string file = testing_support::TestHome() + "sum";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file);
    Click(Own<QPushButton>(&sum, "BitBtn10"));  // "Сохранить"
  }
  ASSERT_TRUE(std::filesystem::exists(file + ".cmss"));
  std::vector<events::EventRecord> generated;
  const models::CompositeTermsResult r =
      models::GenerateFromCompositeTerms(file + ".cmss", models::CompositeTermGrid{}, models::CriteriaContext{}, generated);
  EXPECT_EQ(r.Count, 2);
  EXPECT_FALSE(generated.empty());
  // Opened again (replacing), then added: the terms come back computed, with weight and choice.
  for (const char* button : {"BitBtn9", "BitBtn11"}) {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(file + ".cmss");
    Click(Own<QToolButton>(&sum, button));
  }
  ASSERT_EQ(sum.Sum().Terms.size(), 4u);
  for (size_t k : {size_t{1}, size_t{3}}) {
    EXPECT_EQ(sum.Sum().Terms[k]->W, -0.25);
    EXPECT_FALSE(sum.Sum().Terms[k]->Selected);
    EXPECT_EQ(sum.Sum().Terms[k]->Zod, 2);
  }
  for (int32_t i = 1; i <= f.model->DynBarCount(); i += 97)
    EXPECT_EQ(sum.Sum().Terms[0]->Curve->GetValue(i), sum.Sum().Terms[2]->Curve->GetValue(i)) << i;
}

TEST_F(SumWindowTest, EventsExportFillsTheModelClipboard) {
  Open();
  AddTerm(0, 1);
  TSS_S22NNN_SumNew1& sum = *window->SumWindow();
  Own<QComboBox>(&sum, "ComboBox2")->setCurrentIndex(12);  // "30 deg"
  Click(Own<QToolButton>(&sum, "BitBtn13"));
  ASSERT_EQ(f.clipboard.Count(), 12);
  EXPECT_EQ(f.clipboard.ItemRef(11).Event.AngleDifference.AN5, 330);
  EXPECT_EQ(f.clipboard.ItemRef(0).Weight, 1.0);
}

TEST_F(SumWindowTest, ReportWritesItsPicturesAndOpensInTheHelpWindow) {
  Open();
  AddTerm(0, 1);
  TSS_S22NNN_SumNew1& sum = *window->SumWindow();
  EXPECT_FALSE(Own<QToolButton>(&sum, "SpeedButton3")->isVisibleTo(&sum));
  delete window.data();
  Open(true);
  AddTerm(0, 1);
  AddTerm(4, 5, 2);
  TSS_S22NNN_SumNew1& shown = *window->SumWindow();
  ASSERT_TRUE(Own<QToolButton>(&shown, "SpeedButton3")->isVisibleTo(&shown));
  UrlCatcher browser;
  const std::string folder = testing_support::TestHome();
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Input(folder + "My Report.txt");
    Click(Own<QToolButton>(&shown, "SpeedButton3"));
  }
  const std::string file = folder + "My Report.htm";
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Summary Influence of 2 Composits"), std::string::npos);
  for (const char* picture : {"myreporthtm_sum.jpg", "myreporthtm_0.jpg", "myreporthtm_1.jpg"}) {
    EXPECT_NE(text.find(std::string("src=\"") + picture + "\""), std::string::npos) << picture;
    EXPECT_GT(std::filesystem::file_size(folder + picture), 1000u) << picture;
  }
  // The page opens in the program's help window, not the browser.
  EXPECT_TRUE(browser.urls.empty());
  EXPECT_EQ(testing_support::ShownHelpPage(), QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString());
  // A picture drawn off screen carries the banner and still shows the black sum.
  QImage picture(800, 500, QImage::Format_RGB32);
  QPainter p(&picture);
  shown.DrawChart(p, picture.rect(), false);
  p.end();
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 90;
  EXPECT_GT(dark, 500);
}

}  // namespace

#include "sum_of_composite_window_test.moc"
