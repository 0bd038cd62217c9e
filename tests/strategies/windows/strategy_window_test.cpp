// "Trader's Strategy" and "Sum" over a daily history: the elements handed over through the
// "Strategy" dialog, the list that follows the table, the checks that hide elements and the
// price, deleting, the view buttons and the mouse, the clipboard picture, printing, saving a
// curve and the weighted sum sent back to the table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "astro/windows/save_time_series_dialog.h"
#include "foundation/windows/broadcast.h"
#include "platform/widgets/printer.h"
#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/windows/check_list_box.h"
#include "foundation/windows/colour_grid.h"
#include "models_test_support.h"
#include "platform/clipboard.h"
#include "platform/window_messages.h"
#include "prices/price_series_view.h"
#include "strategies/windows/bitmap_size_dialog.h"
#include "strategies/windows/strategy_dialog.h"
#include "strategies/windows/strategy_sum_window.h"
#include "strategies/windows/strategy_window.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace {

using foundation::MissingValue;
using namespace strategies;
using testing_support::AnswerModal;
using testing_support::Click;
using testing_support::Find;

// Counts the clicked moments handed to the other windows.
class ClickListener final : public platform::MessageTarget {
 public:
  void OnMessage(int msg, int, intptr_t) override {
    // The moment is copied at once, because the sender reuses one shared MarkedMoment and the next
    // click overwrites it.
    if (msg == foundation::MsgTimeClicked) seen.push_back(*clicked);
  }
  // Not owned; it must be set before the first MsgTimeClicked arrives, as OnMessage dereferences
  // it unchecked.
  models::MarkedMoment* clicked = nullptr;
  std::vector<models::MarkedMoment> seen;
};

class StrategyWindowTest : public testing::Test {
 protected:
  // Wires the fixture by address: the window inputs, the model's price view and the listener all
  // point at members of this object. The window and the listener share the same clicked moment, so
  // the listener reads exactly what the window has just written.
  StrategyWindowTest() {
    f.LayGrid(30);
    f.model->SetPriceView(&view);
    profile.SetTrainingPercent(85);
    inputs.Chart = {f.model.get(), &profile, &f.view, &f.eventOptions, &f.zones, &f.dates, &f.trading};
    inputs.Clicked = &clicked;
    listener.clicked = &clicked;
  }
  int32_t N() const { return f.model->DynBarCount(); }
  // Sends a curve through the dialog, which is answered with OK.
  void Send(const std::string& Name, const std::function<double(int32_t)>& V) {
    // The answer is prepared before the dialog opens, because SendStrategyElement does not return
    // until the dialog is closed. The handler also checks that the dialog proposes the name passed
    // in.
    AnswerModal<TSS_S31>([Name](TSS_S31& d) {
      EXPECT_EQ(Find<QLineEdit>(&d, "Edit1")->text().toStdString(), Name);
      Click(&d, "BitBtn1");
    });
    // The curve is built by a callback that receives the name from the dialog, so a name edited
    // there would reach the element. Bars count from 1, hence the array bounds 1..N().
    SendStrategyElement(nullptr, context, Name, [&](const std::string& name) {
      astro::TDArray a(1, N());
      for (int32_t i = 1; i <= N(); ++i) a.SetValue(i, V(i));
      return TCurveElement::CreateFromArray(*f.model, -1, name, a);
    });
  }
  // Creates and shows the window on the first call and returns the same one afterwards. Tests call
  // it before sending elements, so that the list has to follow later changes of the table instead
  // of being filled once at creation.
  TSS_StratNew& Window() {
    if (!window) {
      window = std::make_unique<TSS_StratNew>(context, inputs);
      window->resize(640, 520);
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    return *window;
  }
  foundation::TCorvaCheckListBox* List() { return Find<foundation::TCorvaCheckListBox>(&Window(), "CheckListBox1"); }
  // The pixels of Colour in the price area after painting the whole window's chart.
  int Pixels(int32_t Colour) {
    QImage image(600, 400, QImage::Format_RGB32);
    {
      // The painter lives in its own block so that painting has ended before the pixels are read.
      QPainter p(&image);
      Window().PaintAll(p, {0, 0, 599, 399});
    }
    int n = 0;
    // Only exact matches count, so a blended edge pixel is not taken for the element's colour.
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x) n += image.pixel(x, y) == foundation::BgrToQColor(Colour).rgb() ? 1 : 0;
    return n;
  }
  // A click or drag on the chart from X1 to X2 at the middle height of the price area.
  void Drag(int X1, int X2) {
    auto* box = Find<QWidget>(&Window(), "PaintBox1");
    box->repaint();  // the layout of the last painting maps the mouse
    const int y = (Window().Layout().Price.Top + Window().Layout().Price.Bottom) / 2;
    // With X1 equal to X2 this is a plain click; otherwise the move comes before the release, so
    // the window sees a real drag.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(X1, y));
    QTest::mouseMove(box, QPoint(X2, y));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(X2, y));
  }

  models_test::ModelFixture f;
  prices::TimeSetView view{f.prices};
  foundation::PredictorProfileOptions profileOptions;
  foundation::TPredictorProfile profile{f.model.get(), profileOptions};
  StrategiesContext context;
  models::MarkedMoment clicked;
  StrategyWindowInputs inputs;
  ClickListener listener;
  // Declared last and therefore destroyed first, while the context, inputs and model it was given
  // still exist.
  std::unique_ptr<TSS_StratNew> window;
};

TEST_F(StrategyWindowTest, TheListFollowsTheTableAndItsChecksHideElements) {
  Window();
  Send("A", [](int32_t i) { return std::sin(i / 9.0); });
  Send("B", [](int32_t i) { return std::cos(i / 13.0); });
  Send("C", [](int32_t i) { return i; });
  // The dialog offers the colours one after the other.
  EXPECT_EQ(context.table.At(1)->Color, foundation::ViewGridColors[1]);
  EXPECT_EQ(context.table.At(3)->Color, foundation::ViewGridColors[3]);
  EXPECT_EQ(context.next_strategy_color, 4);
  ASSERT_EQ(List()->Items().Count(), 4);
  const std::vector<std::string> lines = {"Stock Chart", "A", "B", "C"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(List()->Items().Get(k), lines[static_cast<size_t>(k)]);
    EXPECT_EQ(List()->GetState(k), foundation::csChecked);
  }
  EXPECT_EQ(List()->ItemColor(2), foundation::BgrToQColor(context.table.At(2)->Color));

  // The colour is read before hiding B, and the positive count proves that the later zero comes
  // from the check and not from a curve that was never visible.
  const int32_t b = context.table.At(2)->Color;
  EXPECT_GT(Pixels(b), 100);
  List()->SetState(2, foundation::csUnchecked);
  EXPECT_EQ(Pixels(b), 0);
  // Without "Stock Chart" neither the price nor the axes are drawn; the elements are.
  const int32_t closeColour = foundation::Rgb(12, 34, 56);
  // A colour of its own lets the price line be counted apart from the elements and axes.
  f.prices.PriceColumnTable[prices::ColClose].ColumnColor = closeColour;
  f.prices.ChartStyle = 0;  // the close as a line in its colour
  List()->SetState(0, foundation::csChecked);
  EXPECT_GT(Pixels(closeColour), 100);
  const int a = Pixels(context.table.At(1)->Color);
  List()->SetState(0, foundation::csUnchecked);
  EXPECT_EQ(Pixels(closeColour), 0);
  // An equal count shows that hiding the price neither uncovers hidden parts of A nor changes how
  // A is scaled.
  EXPECT_EQ(Pixels(context.table.At(1)->Color), a);
  models_test::SavePicture(Window().grab().toImage(), "strategy_window.png");
}

// The main window closes the analysis windows before the grid changes: the elements made on
// the old grid leave the table and both lists.
TEST_F(StrategyWindowTest, ClosingTheAnalysisWindowsEmptiesTheTableAndTheLists) {
  Window();
  // A second window on the same context, to show that one broadcast reaches both. Its list has no
  // price line, hence 2 lines against 3 in the other.
  TSS_Strat older(context);
  Send("A", [](int32_t i) { return i; });
  Send("B", [](int32_t i) { return -i; });
  ASSERT_EQ(List()->Items().Count(), 3);
  ASSERT_EQ(older.LineCount(), 2);
  // Unchecked on purpose: only then does the checked state at the end prove that closing resets
  // the list.
  List()->SetState(0, foundation::csUnchecked);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
  EXPECT_EQ(context.table.Count(), 2);  // another command leaves them
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCloseAll, 0);
  EXPECT_EQ(context.table.Count(), 0);
  // Slot 1 is offered again, so elements made on the new grid start from the beginning.
  EXPECT_EQ(context.table.FindFreeStrategySlot(), 1);
  ASSERT_EQ(List()->Items().Count(), 1);
  EXPECT_EQ(List()->Items().Get(0), "Stock Chart");
  EXPECT_EQ(List()->GetState(0), foundation::csChecked);
  EXPECT_EQ(older.LineCount(), 0);
}

TEST_F(StrategyWindowTest, DeletingALineMovesTheLaterElementsUp) {
  Window();
  for (const char* n : {"A", "B", "C"}) Send(n, [](int32_t i) { return i; });
  // The waits let the event loop run, so the button states can catch up with the selection before
  // they are read.
  QTest::qWait(350);
  auto* del = Find<QPushButton>(&Window(), "BitBtn1");
  EXPECT_FALSE(del->isEnabled());
  List()->SetItemIndex(0);
  QTest::qWait(350);
  EXPECT_FALSE(del->isEnabled());
  List()->SetItemIndex(1);
  QTest::qWait(350);
  ASSERT_TRUE(del->isEnabled());
  Click(del);
  // Deleting slot 1 shifts B from 2 to 1 and C from 3 to 2, leaving slot 3 free for the element
  // stored below.
  EXPECT_EQ(context.table.At(1)->Name, "B");
  EXPECT_EQ(context.table.At(2)->Name, "C");
  EXPECT_EQ(context.table.At(3), nullptr);
  ASSERT_EQ(List()->Items().Count(), 3);
  EXPECT_EQ(List()->Items().Get(1), "B");

  // "Save" is for per-bar curves only.
  auto t = std::make_unique<TCurveTScaleElement>(*f.model, "T");
  t->AddPoint(f.model->StartTime, 1);
  t->AddPoint(f.model->EndTime, 2);
  context.table.Store(3, std::move(t));
  BroadcastStrategyChanged();
  List()->SetItemIndex(3);
  QTest::qWait(350);
  EXPECT_FALSE(Find<QPushButton>(&Window(), "BitBtn4")->isEnabled());
  List()->SetItemIndex(1);
  QTest::qWait(350);
  EXPECT_TRUE(Find<QPushButton>(&Window(), "BitBtn4")->isEnabled());
  // The save dialog must be given one line per bar, missing or not; rejecting it ends the test
  // without writing a file.
  AnswerModal<astro::TDD_SaveTimeSeries>([&](astro::TDD_SaveTimeSeries& d) {
    EXPECT_EQ(d.Lines().size(), static_cast<size_t>(N()));
    d.reject();
  });
  Click(&Window(), "BitBtn4");
}

TEST_F(StrategyWindowTest, AClickInPointerModeHandsOverItsMomentAndMarksIt) {
  Window();
  f.model->PositionsValid = true;
  Drag(100, 300);  // the zoom tool is down at first
  // Kept by value to compare with the view after the pointer actions, which must not zoom.
  const BarView zoomed = Window().View();
  EXPECT_GT(zoomed.First, 1);
  EXPECT_LT(zoomed.Last, N());
  Click(&Window(), "SpeedButton5");
  const auto& price = Window().Layout().Price;
  // Whatever the zoom drag sent is dropped, so the next count covers the click alone.
  listener.seen.clear();
  Drag((price.Left + price.Right) / 2, (price.Left + price.Right) / 2);
  ASSERT_EQ(listener.seen.size(), 2u);  // the click, then the same moment marked
  // The click falls at the centre of the price area, so its moment must be the centre of the
  // visible time. The tolerance of one hundredth of the span allows for whole pixels.
  const double middle = (Window().ViewStart() + Window().ViewEnd()) / 2;
  EXPECT_NEAR(listener.seen[0].Moment, middle, (Window().ViewEnd() - Window().ViewStart()) / 100);
  EXPECT_EQ(listener.seen[0].Bar, f.model->TimeToNearestBar(listener.seen[0].Moment));
  EXPECT_EQ(Window().MarkedMoment(), listener.seen[1].Moment);

  // A drag of 3 pixels: first the moment, then the range without a moment.
  listener.seen.clear();
  Drag(price.Left + 50, price.Left + 53);
  ASSERT_EQ(listener.seen.size(), 2u);
  EXPECT_NE(listener.seen[0].Moment, MissingValue);
  // A range is announced with MissingValue and bar -1, so a receiver can tell it from a clicked
  // moment; only RangeFirst and RangeLast carry data then.
  EXPECT_EQ(listener.seen[1].Moment, MissingValue);
  EXPECT_EQ(listener.seen[1].Bar, -1);
  EXPECT_LE(listener.seen[1].RangeFirst, listener.seen[1].RangeLast);
  EXPECT_EQ(Window().View(), zoomed);

  // The view buttons step the view; the whole grid is one press.
  Click(&Window(), "SpeedButton7");
  // One step reaches further back than the zoomed view, which started after bar 1 and so had room
  // to move.
  EXPECT_LT(Window().View().First, zoomed.First);
  Click(&Window(), "SpeedButton8");
  EXPECT_EQ(Window().View(), (BarView{1, N()}));
}

TEST_F(StrategyWindowTest, TheClipboardGetsAPictureOfTheChosenSizeOrIsLeftAlone) {
  Window();
  Send("A", [](int32_t i) { return i; });
  // A known text is placed first, so that any write to the clipboard after cancelling would be
  // noticed.
  platform::SetClipboardText("kept");
  AnswerModal<TDD_BMP2>([](TDD_BMP2& d) { d.reject(); });
  Click(&Window(), "BitBtn2");
  EXPECT_EQ(platform::ClipboardText(), "kept");
  EXPECT_FALSE(platform::ClipboardHasImage());

  AnswerModal<TDD_BMP2>([](TDD_BMP2& d) {
    // Still the initial size: the cancelled dialog chose nothing.
    EXPECT_EQ(d.Value(), (BitmapSize{200, 200}));
    auto* w = Find<QLineEdit>(&d, "LongEditMask1");
    w->setText("320");
    Click(&d, "BitBtn1");
  });
  Click(&Window(), "BitBtn2");
  const QImage copied = platform::ClipboardImage();
  // Only the width was edited, so 200 x 200 becomes 320 x 200.
  EXPECT_EQ(copied.size(), QSize(320, 200));
  EXPECT_EQ(context.bitmap_size.Current, (BitmapSize{320, 200}));
  // One entry, so the cancelled attempt did not enter the history either.
  EXPECT_EQ(context.bitmap_size.Count, 1);
}

TEST_F(StrategyWindowTest, PrintsTheChartAsOneDocument) {
  Window();
  Send("A", [](int32_t i) { return i; });
  testing_support::ScriptedPrompts prompts;
  const std::string pdf = testing_support::TestHome() + "strategy.pdf";
  platform::PromptReply reply;
  // The reply supplies the output path, so the chart is printed into a PDF file and no real
  // printer is needed.
  reply.value = pdf;
  prompts.Reply(reply);
  Click(&Window(), "BitBtn5");
  Click(&Window(), "BitBtn3");
  // The size limit tells a drawn page from a missing or nearly empty file.
  EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 1000);
  EXPECT_EQ(Window().Printer().docName(), "FT Document");
}

TEST_F(StrategyWindowTest, PrintWithoutAPrinterSaysSo) {
  Window();
  // Native format with an empty file name rules out printing to a file, so the job depends on a
  // printer that does not exist.
  Window().Printer().setOutputFormat(QPrinter::NativeFormat);
  Window().Printer().setOutputFileName({});
  Window().Printer().setPrinterName("No printer of this name");
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  Click(&Window(), "BitBtn3");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], platform::NoPrinterMessage);
}

TEST_F(StrategyWindowTest, SumNeedsTwoCurvesAndSendsTheirWeightedSum) {
  Window();
  // Every seventh bar is missing, which lets the sum be checked at both present and missing bars.
  Send("A", [](int32_t i) { return i % 7 == 0 ? MissingValue : i; });
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  // With one curve in the table the button must answer with the message and open no sum window.
  Click(&Window(), "BitBtn6");
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], "Для суммирования должно быть построено по крайней мере 2 кривые !");

  Send("B", [](int32_t i) { return 2.0 * i; });
  Send("C", [](int32_t) { return 1.0; });
  AnswerModal<TSS_StratS>([this](TSS_StratS& d) {
    ASSERT_EQ(d.Rows().size(), 3u);
    const char* names[] = {"A", "B", "C"};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(d.Rows()[k].Element->Name, names[k]);
      // Three curves start with equal weights of 1/3; the tolerance covers the rounding of the
      // spin box to its decimals.
      EXPECT_NEAR(d.Rows()[k].Weight->value(), 1.0 / 3, 1e-7);
    }
    d.Rows()[0].Weight->setValue(2);
    d.Rows()[1].Weight->setValue(-1);
    d.Rows()[2].Use->setChecked(false);
    // Bar 5 gives 2 * 5 from A and -1 * 10 from B, which is 0; C would add its 1 if the cleared
    // check still counted.
    EXPECT_EQ(d.Sum().GetValue(5), 2 * 5 - 10);
    // Bar 7 is missing in A alone, and that is enough to blank the sum there.
    EXPECT_EQ(d.Sum().GetValue(7), MissingValue);
    models_test::SavePicture(d.grab().toImage(), "strategy_sum.png");
    // Prepared inside the outer handler, because the button clicked next opens this second dialog
    // while the sum window is still open.
    AnswerModal<TSS_S31>([](TSS_S31& s) {
      EXPECT_EQ(Find<QLineEdit>(&s, "Edit1")->text(), "Sum Curve");
      Click(&s, "BitBtn1");
    });
    Click(&d, "BitBtn2");
  });
  Click(&Window(), "BitBtn6");
  // A, B and C hold slots 1 to 3, so the sum takes slot 4. The cast yields null for an empty slot
  // or another kind of element, and the assertion stops the test before it is dereferenced.
  const auto* sum = dynamic_cast<TCurveElement*>(context.table.At(4));
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->Name, "Sum Curve");
  EXPECT_EQ(sum->Values.GetValue(12), 2 * 12 - 24);
  // The gaps travel with the curve: bar 14, a multiple of 7, stays missing in the stored element.
  EXPECT_EQ(sum->Values.GetValue(14), MissingValue);
  EXPECT_EQ(List()->Items().Count(), 5);
}

}  // namespace
