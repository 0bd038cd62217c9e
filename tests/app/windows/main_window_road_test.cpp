/*
 * Runs the program's main window headlessly from its controls, as a user would, and checks what
 * comes of it in the model, the view, the broadcast messages, the files and the painted pixels.
 * Tests start from an OpenWindow, act by control object names or by mouse events on the chart, and
 * then read the form or the shared program state. Order matters in three places: a modal answer is
 * set up before the click that opens its dialog, a MessageProbe exists before the action it
 * watches, and chart coordinates come from the last paint. Timer1Timer is called by hand where a
 * check depends on what the form's timer updates, so that no test waits for it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>

#include "events/event_kinds.h"
#include "events/event_record.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/picture_dialog.h"
#include "program_fixture.h"
#include "mainwin/companion_link.h"
#include "mainwin/index_defaults_file.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/indicator_properties_window.h"
#include "mainwin/windows/view_settings_window.h"
#include "models/windows/knowledge_window.h"
#include "platform/program_folder.h"
#include "platform/window_messages.h"
#include "prices/price_series.h"
#include "prices/windows/add_price_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

using testing_support::Click;
using testing_support::Find;
using testing_support::MessageProbe;
using testing_support::AnswerModal;

namespace {

// The program shown, with a history of Bars daily bars opened through the toolbar button.
struct OpenWindow {
  // Must stay the first member: form and state are taken from run in their initialisers, and
  // members are initialised in declaration order.
  program_test::ProgramRun run;
  mainwin::TForm1* form = &run.Form();
  app::ProgramState& state = run.State();

  // Zero bars leaves the program without a history, for tests of the empty state. The history can
  // still be opened later through run.
  explicit OpenWindow(int Bars = 400) {
    if (Bars > 0) run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", Bars));
  }
  prices::TTime_Set& Series() { return run.Model().Prices(); }
  mainwin::ChartPaintBox* Chart() { return &run.Chart(); }
  // Paints the chart now, so the mouse finds the price area of this paint.
  void Paint() { run.Paint(); }
  QString Panel(int i) { return QString::fromStdString(run.Panel(i)); }
  // The pixel column of moment T in the price area of the last paint.
  int XAt(double T) { return run.XAt(T); }
  int MidY() { return run.MidY(); }
};

}  // namespace

// The expected sizes follow from the daily step: 400 bars span 399 days, ten more days make 409,
// and counting both ends gives 410 grid points.
TEST(MainWindowRoad, OpeningAHistorySizesTheGridReloadsTheIndicatorsAndPutsTheCursorAt85Percent) {
  // Default indicators: a 10-bar moving average in column 7.
  testing_support::WriteHomeFile("INI/QV_StockIndex1_0.ini",
                                 "[INDEX7]\r\nIIINNDEX_Kind=1\r\nIIINNDEX_K1=10\r\nIIINNDEX_K2=0\r\n"
                                 "IIINNDEX_K3=3\r\n");
  // Created before the window, because the messages it counts are sent while OpenWindow's
  // constructor loads the history.
  MessageProbe replaced(foundation::MsgPriceDataReplaced);
  OpenWindow w(400);
  prices::TTime_Set& series = w.Series();
  ASSERT_EQ(series.Count(), 400);
  mainwin::ModelObject& model = w.form->Model();
  // 409 days of grid (the history and ten bars ahead) at the bar step: one point a day.
  EXPECT_EQ(model.GridCount(), 410);
  EXPECT_DOUBLE_EQ(model.GridStart(), series.TimeMin);
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, 410}));
  EXPECT_FALSE(series.PriceColumnTable[7].ColumnName.empty());
  // With 399 days between the first and the last price, the cursor belongs 339.15 days after
  // TimeMin, between two bars: it is not rounded to a bar.
  EXPECT_NEAR(w.form->Profile()->TrainingEnd(),
              series.TimeMin + 0.85 * (series.TimeMax - series.TimeMin), 1e-12);
  // Only messages with the parameter 1 are counted, and more than two are accepted, so other
  // broadcasts during loading do not disturb the check.
  EXPECT_GE(std::count(replaced.wparams.begin(), replaced.wparams.end(), 1), 2);
  // The chart shows the price: some dark pixels in the price area.
  const QImage shot = w.Chart()->grab().toImage();
  // Read after the grab, so that if grabbing repaints the chart the rectangle belongs to that
  // paint.
  const foundation::ScreenRect a = w.form->LastPaint().PriceArea;
  // Every third pixel is sampled in both directions, about one in nine, so more than 50 hits stand
  // for roughly 450 dark pixels.
  int dark = 0;
  for (int x = a.Left; x < a.Right; x += 3)
    for (int y = a.Top; y < a.Bottom; y += 3) dark += qGray(shot.pixel(x, y)) < 80;
  EXPECT_GT(dark, 50);
}

// The view and the cursor are both moved away from their opening values first; otherwise the
// checks after the cancelled dialog would pass without any reset.
TEST(MainWindowRoad, ACancelledDialogStillResetsTheViewAndTheCursor) {
  OpenWindow w(300);
  Click(w.form, "SpeedButton9");  // narrow
  ASSERT_NE(w.form->Viewed().First, 1);
  // The first price is the lowest sensible place for the cursor, so a reset shows as any later
  // time.
  w.form->Profile()->SetTrainingEnd(w.Series().TimeMin);
  const int32_t points = w.form->Model().GridCount();
  // Set up before the click, because the click does not return until the modal dialog has been
  // closed.
  AnswerModal<prices::TFF_Open>([](prices::TFF_Open& d) { Click(&d, "BitBtn2"); });
  Click(w.form, "SpeedButton1");  // the dialog closed without a load
  EXPECT_EQ(w.form->Model().GridCount(), points);
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, points}));
  EXPECT_GT(w.form->Profile()->TrainingEnd(), w.Series().TimeMin);
  EXPECT_EQ(w.form->ZoomHistory().Count(), 0);
}

TEST(MainWindowRoad, ThePointerTellsTrainingTestingAndForecastingAndNeverRepaintsTheChart) {
  OpenWindow w(300);
  const prices::TTime_Set& s = w.Series();
  const double lbc = w.form->Profile()->TrainingEnd();
  // Kept as the reference for the end of the test: moving the pointer may update the status panels
  // but must not add a render.
  const int64_t renders = w.Chart()->ChartRenders();
  struct Case {
    double t;
    const char* suffix;
    QRgb colour;
  };
  // One moment lies in each zone. With 300 daily bars the cursor stands near day 254, so the
  // moments fall at about day 127, day 277 and day 308; the last price is at day 299 and the grid
  // ends at day 309.
  for (const Case& c : {Case{s.TimeMin + 0.5 * (lbc - s.TimeMin), "  Training", qRgb(0, 0, 255)},
                        Case{lbc + 0.5 * (s.TimeMax - lbc), "  Testing", qRgb(255, 0, 0)},
                        Case{w.form->Model().GridEnd() - foundation::OneDay, " Forecasting",
                             qRgb(255, 0, 255)}}) {
    SCOPED_TRACE(c.suffix);
    QTest::mouseMove(w.Chart(), QPoint(w.XAt(c.t), w.MidY()));
    EXPECT_TRUE(w.Panel(0).endsWith(c.suffix)) << w.Panel(0).toStdString();
    EXPECT_TRUE(w.Panel(1).startsWith("LBC: "));
    EXPECT_TRUE(w.Panel(2).startsWith("Last Price: "));
    const QLabel* panel = Find<QLabel>(w.form, "StatusPanel0");
    // QColor::name() gives lower-case "#rrggbb", for example "#0000ff" for Training, and
    // contains() is case-sensitive, so the style sheet must spell the colour that way.
    EXPECT_TRUE(panel->styleSheet().contains(QColor(c.colour).name()));
  }
  // Delivers paint events still in the queue, so a repaint that was only requested would also show
  // in the count.
  QApplication::processEvents();
  EXPECT_EQ(w.Chart()->ChartRenders(), renders);
  EXPECT_NE(w.state.mainwin.chart_pointer.PointerPrice, foundation::MissingValue);
}

TEST(MainWindowRoad, ARightDragZoomsAndUnMagnifyGoesBack) {
  OpenWindow w(300);
  const int32_t n = w.form->Model().GridCount();
  const foundation::ScreenRect a = w.form->LastPaint().PriceArea;
  const int y = w.MidY();
  // The drag runs from a quarter to half of the price area, while the whole grid is in view. That
  // makes the expected bars easy to state: n / 4 and n / 2.
  const int x1 = a.Left + (a.Right - a.Left) / 4, x2 = a.Left + (a.Right - a.Left) / 2;
  QTest::mousePress(w.Chart(), Qt::RightButton, {}, QPoint(x1, y));
  // Built by hand so that it reports the right button as held while no button changes state, which
  // is what a move during a drag looks like.
  QMouseEvent move(QEvent::MouseMove, QPointF(x2, y), w.Chart()->mapToGlobal(QPointF(x2, y)),
                   Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w.Chart(), &move);
  // The selection band exists only between the press and the release; it is checked again, as
  // gone, after the release.
  EXPECT_TRUE(w.Chart()->Band().has_value());
  QTest::mouseRelease(w.Chart(), Qt::RightButton, {}, QPoint(x2, y));
  const mainwin::ViewedBars zoomed = w.form->Viewed();
  // With n = 310 the view should become about bars 77 to 155. The margin of 3 bars absorbs the
  // rounding between pixels and bars.
  EXPECT_NEAR(zoomed.First, n / 4, 3);
  EXPECT_NEAR(zoomed.Last, n / 2, 3);
  EXPECT_FALSE(w.Chart()->Band().has_value());
  EXPECT_EQ(w.form->ZoomHistory().Count(), 1);
  EXPECT_DOUBLE_EQ(w.form->ViewedStart(), w.form->Model().BarTime(zoomed.First));
  // Going back uses up the history entry as well as restoring the range, so the count returns to
  // zero.
  Click(w.form, "SpeedButtonUnDo");
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, n}));
  EXPECT_EQ(w.form->ZoomHistory().Count(), 0);
}

TEST(MainWindowRoad, TheViewButtonsAndTheirZoomHistory) {
  OpenWindow w(300);
  const int32_t n = w.form->Model().GridCount();
  // Expand over the whole grid keeps it and records the old pair once.
  Click(w.form, "SpeedButton7");
  Click(w.form, "SpeedButton7");
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, n}));
  EXPECT_EQ(w.form->ZoomHistory().Count(), 1);
  // From here the buttons are checked by how they move the first viewed bar relative to this
  // narrowed view, not by exact step sizes.
  Click(w.form, "SpeedButton9");
  const mainwin::ViewedBars narrowed = w.form->Viewed();
  EXPECT_GT(narrowed.First, 1);
  Click(w.form, "SpeedButton11");
  EXPECT_LT(w.form->Viewed().First, narrowed.First);
  // SpeedButton11 has just moved the first bar back, so two clicks forward are made to carry it
  // past the narrowed position.
  Click(w.form, "SpeedButton10");
  Click(w.form, "SpeedButton10");
  EXPECT_GT(w.form->Viewed().First, narrowed.First);
  Click(w.form, "SpeedButton8");
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, n}));
  // A double-click in the middle third narrows; outside it nothing happens.
  w.Paint();
  // Taken after a fresh paint, since the view has changed since the last one. A point 2 pixels
  // from the left edge is then surely in the outer third, and the mean of both edges is the exact
  // middle.
  const foundation::ScreenRect a = w.form->LastPaint().PriceArea;
  QTest::mouseDClick(w.Chart(), Qt::LeftButton, {}, QPoint(a.Left + 2, w.MidY()));
  EXPECT_EQ(w.form->Viewed(), (mainwin::ViewedBars{1, n}));
  QTest::mouseDClick(w.Chart(), Qt::LeftButton, {}, QPoint((a.Left + a.Right) / 2, w.MidY()));
  EXPECT_GT(w.form->Viewed().First, 1);
}

TEST(MainWindowRoad, TheLearningBoundCursorIsPlacedHeldInsideThePricesAndMovedByTheButtons) {
  OpenWindow w(300);
  const prices::TTime_Set& s = w.Series();
  Click(w.form, "SpeedButton100");
  EXPECT_EQ(w.form->CursorModeNow(), mainwin::CursorLearningBound);
  // 30 percent is far from the 85 percent where the cursor starts, so a click that did nothing
  // could not pass.
  const double target = s.TimeMin + 0.3 * (s.TimeMax - s.TimeMin);
  QTest::mouseClick(w.Chart(), Qt::LeftButton, {}, QPoint(w.XAt(target), w.MidY()));
  // A click can only name a whole pixel, so the time is compared within 1/200 of the viewed span:
  // about 1.5 days for a view of 309 days.
  EXPECT_NEAR(w.form->Profile()->TrainingEnd(), target,
              (w.form->ViewedEnd() - w.form->ViewedStart()) / 200);
  // Beyond the last price: held at the last price.
  QTest::mouseClick(w.Chart(), Qt::LeftButton, {},
                    QPoint(w.form->LastPaint().PriceArea.Right - 1, w.MidY()));
  // The right edge lies in the ten days of grid beyond the history. The cursor is still in placing
  // mode here, as the button was not pressed again after the first click.
  EXPECT_DOUBLE_EQ(w.form->Profile()->TrainingEnd(), s.TimeMax);
  // At the last price the shift finds no point ahead.
  MessageProbe moved(foundation::MsgChartChanged);
  // With the cursor on the last price the click must change nothing and so send no message; the
  // probe proves that, where the unchanged position alone would not.
  Click(w.form, "SpeedButton15");
  EXPECT_TRUE(moved.wparams.empty());
  Click(w.form, "SpeedButton5");
  w.form->Profile()->SetTrainingEnd(s.Bar(100).Time);
  Click(w.form, "SpeedButton15");
  // One click moves the cursor by one bar step, s.Tick, from the time of bar 100.
  EXPECT_DOUBLE_EQ(w.form->Profile()->TrainingEnd(), s.Bar(100).Time + s.Tick);
  // The whole list is compared, so everything done since the probe was made, including the direct
  // SetTrainingEnd, must add up to this single message.
  EXPECT_EQ(moved.wparams, std::vector<int>{foundation::LearningIntervalMoved});
  EXPECT_TRUE(w.Panel(1).startsWith("LBC: "));
  Click(w.form, "SpeedButton16");
  EXPECT_DOUBLE_EQ(w.form->Profile()->TrainingEnd(), s.TimeMax);
}

TEST(MainWindowRoad, CalculateThenAClickPicksTheMomentAndWritesTheCompanionLink) {
  OpenWindow w(300);
  // Set before the calculation, because the planetary hour of each bar is checked right after it.
  w.state.mainwin.settings.UsePlanetaryHours = true;
  Click(w.form, "BitBtn1");
  ASSERT_TRUE(w.form->Model().Calculated());
  // Every grid bar holds the positions of its moment, with its planetary hour.
  for (int32_t bar : {1, w.form->Model().GridCount()})
    EXPECT_NE(w.state.models.grid->Bar(bar).Position.HourRuler, 100) << bar;
  // Compares two distant bars to show that the positions were computed for each bar's own moment
  // and not copied from one.
  EXPECT_FALSE(w.state.models.grid->Bar(1).Position.GeoLon[0] ==
               w.state.models.grid->Bar(100).Position.GeoLon[0]);
  // Grid prices: the Close where the history has a bar, none beyond it.
  EXPECT_DOUBLE_EQ(w.state.mainwin.model->BarPrice(1), w.Series().Bar(1).Close());
  // The last grid point lies ten bars after the last price, so it has no Close and must report
  // MissingValue rather than zero.
  EXPECT_EQ(w.state.mainwin.model->BarPrice(w.form->Model().GridCount()), foundation::MissingValue);
  w.form->Timer1Timer();
  EXPECT_FALSE(Find<QWidget>(w.form, "GroupBox1")->isVisible());
  w.Paint();
  MessageProbe clicked(foundation::MsgTimeClicked);
  const double t = w.Series().Bar(150).Time;
  QTest::mouseClick(w.Chart(), Qt::LeftButton, {}, QPoint(w.XAt(t), w.MidY()));
  ASSERT_EQ(clicked.wparams.size(), 1u);
  // Bar 150 is clicked through a pixel column, so both the time and the bar index may be off by up
  // to two days or bars.
  EXPECT_NEAR(w.state.models.marked_moment.Moment, t, 2 * foundation::OneDay);
  EXPECT_NEAR(w.state.models.marked_moment.Bar, w.form->Model().TimeToNearestBar(t), 2);
  // The click also writes a link file for a companion program; it is read back from disk here, and
  // its first two records must be the same.
  std::array<foundation::ChartHeaderRecord, 3> link;
  ASSERT_TRUE(mainwin::ReadCompanionLink(mainwin::CompanionLinkFile(), link));
  EXPECT_EQ(link[0], link[1]);
  // Refresh asks for "Calculate" again.
  Click(w.form, "SpeedButton37");
  EXPECT_FALSE(w.form->Model().Calculated());
  // The group box must be back as soon as the click returns; no Timer1Timer call comes between.
  EXPECT_TRUE(Find<QWidget>(w.form, "GroupBox1")->isVisible());
}

TEST(MainWindowRoad, MainWindowViewChangesTheChartWhileItStaysOpen) {
  OpenWindow w(300);
  w.form->Timer1Timer();
  Click(w.form, "SpeedButton26");
  auto* view = w.form->findChild<mainwin::TSS_S13*>();
  ASSERT_TRUE(view);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // The main form staying enabled shows that the settings window is not modal.
  EXPECT_TRUE(w.form->isEnabled());
  const int64_t renders = w.Chart()->ChartRenders();
  auto* style = Find<QComboBox>(view, "ComboBox1");
  style->setCurrentIndex(0);
  // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the signal is
  // emitted by hand.
  emit style->activated(0);
  EXPECT_EQ(w.Series().ChartStyle, 0);
  w.Paint();
  EXPECT_GT(w.Chart()->ChartRenders(), renders);
  Click(view, "BitBtn1");
  // Closing only hides the window. The object stays a child of the form, which is why the menu
  // entry below must find the same pointer.
  EXPECT_FALSE(view->isVisible());
  // The menu entry shows the same window again.
  w.form->findChild<QAction*>("MainWindowView1")->trigger();
  EXPECT_EQ(w.form->findChild<mainwin::TSS_S13*>(), view);
  EXPECT_TRUE(view->isVisible());
}

TEST(MainWindowRoad, ALegendClickOpensTheIndicatorAndItsDeleteRemovesTheColumn) {
  OpenWindow w(300);
  prices::TTime_Set& series = w.Series();
  // An indicator in the first index column, drawn with a legend entry.
  series.PriceColumnTable[7] = series.PriceColumnTable[6];
  series.PriceColumnTable[7].ColumnName = "Second RSI";
  {
    // The editor lives in its own block and is gone before the form is told of the change. Bars
    // count from 1, so the loop includes Count().
    prices::TTime_Set::Editor edit(series);
    for (int32_t i = 1; i <= edit.Count(); ++i) edit.Bar(i).Values[7] = edit.Bar(i).Values[6];
  }
  series.VisibleColumns.Include(7);
  // Handed straight to the form, so that it takes up the changed series before the paint that
  // builds the legend.
  w.form->OnMessage(foundation::MsgChartChanged, 0, 0);
  w.Paint();
  const auto& legend = w.form->LastPaint().Legend;
  const auto item = std::find_if(legend.begin(), legend.end(),
                                 [](const prices::TActive_Rect& r) { return r.Column == 7; });
  ASSERT_NE(item, legend.end());
  // Made only after the column was set up, so that the single message checked below comes from the
  // deletion.
  MessageProbe indexes(foundation::MsgIndexesChanged);
  testing_support::AnswerModal<mainwin::TSS_IndexProp>([](mainwin::TSS_IndexProp& d) {
    EXPECT_EQ(Find<QLabel>(&d, "Panel1")->text(), "Second RSI");
    Click(&d, "BitBtn2");
  });
  // The click goes to the centre of the entry's rectangle from the last paint. It returns once the
  // dialog is answered, so the checks below see the finished deletion.
  QTest::mouseClick(w.Chart(), Qt::LeftButton, {},
                    QPoint((item->Left + item->Right) / 2, (item->Top + item->Bottom) / 2));
  EXPECT_TRUE(series.PriceColumnTable[7].ColumnName.empty());
  EXPECT_EQ(indexes.wparams, std::vector<int>{0});
  // The press opened the window only: no drag, no moment picked.
  EXPECT_EQ(w.form->CursorModeNow(), mainwin::CursorPointer);
}

TEST(MainWindowRoad, CommandsWhoseWindowsAreNotBuiltStayDisabledWithTheirHints) {
  OpenWindow w(300);
  // The model is calculated first, so a button that is still disabled is not waiting for data.
  Click(w.form, "BitBtn1");
  w.form->Timer1Timer();
  // Every button of a command without its action.
  int buttons = 0;
  for (const foundation::CommandSpec* c : w.run.Block().Commands().Commands()) {
    if (foundation::CommandRegistry::Built(*c)) continue;
    const auto* p = w.form->findChild<QAbstractButton*>(QString::fromStdString(c->Name));
    // A command may exist without a button on the form; such commands are passed over.
    if (!p) continue;
    ++buttons;
    EXPECT_FALSE(p->isEnabled()) << c->Name;
    EXPECT_FALSE(p->toolTip().isEmpty()) << c->Name;
  }
  // Without this the test would pass when the loop finds nothing to check.
  EXPECT_GT(buttons, 0) << "no unbuilt command has a button to look at";
}

// The tool tip the window shows when the pointer rests at At over W.
QString RestingTip(QWidget* W, QPoint At) {
  // A tip left over from an earlier control would otherwise be taken for the answer of this one.
  QToolTip::hideText();
  // Sending the help event directly replaces the wait for the tool tip delay, and the tip is set
  // by the time sendEvent returns.
  QHelpEvent rest(QEvent::ToolTip, At, W->mapToGlobal(At));
  QApplication::sendEvent(W, &rest);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Disabled entries and buttons say why by their hints: an entry in its open menu (and in the status
// bar while it is chosen), a button under the pointer; before a history is opened, and once it is
// calculated.
void ExpectDisabledControlsShowTheirHints(mainwin::TForm1& Form,
                                          const foundation::CommandRegistry& Commands, bool ExpectSome) {
  // Brings the enabled states up to date before they are read. An ASSERT that fails in this
  // function leaves only the function; the calling test goes on.
  Form.Timer1Timer();
  // The command's hint, or its caption when it has none.
  const auto hint = [&](const QObject* Control) {
    // Controls and commands are matched by object name. No match gives an empty string, which the
    // ASSERTs below report as a missing hint.
    const foundation::CommandSpec* c = Commands.Find(Control->objectName().toStdString());
    if (!c) return QString();
    // The '&' marks a shortcut letter in a caption and is not part of the text shown in a tip.
    return QString::fromStdString(c->Hint.empty() ? c->Caption : c->Hint).remove('&');
  };
  int entries = 0, buttons = 0;
  QMenuBar* bar = Form.menuBar();
  for (QAction* title : bar->actions()) {
    QMenu* menu = title->menu();
    if (!menu || !title->isVisible() || !title->isEnabled()) continue;
    // The menu is opened by a real click on its title, because actionGeometry and the tip of an
    // entry need a menu that is laid out and visible.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
    for (QAction* entry : menu->actions()) {
      if (entry->isSeparator() || !entry->isVisible() || entry->isEnabled()) continue;
      const std::string name = entry->objectName().toStdString();
      ASSERT_FALSE(hint(entry).isEmpty()) << name;
      EXPECT_EQ(RestingTip(menu, menu->actionGeometry(entry).center()), hint(entry)) << name;
      EXPECT_EQ(entry->statusTip(), hint(entry)) << name;
      ++entries;
    }
    menu->close();
  }
  for (QAbstractButton* b : Form.findChildren<QAbstractButton*>()) {
    // Skips buttons that are enabled, hidden within the form, for example on another tab page, or
    // not tied to a command.
    if (b->isEnabled() || !b->isVisibleTo(&Form) || !Commands.Find(b->objectName().toStdString()))
      continue;
    ASSERT_FALSE(hint(b).isEmpty()) << b->objectName().toStdString();
    EXPECT_EQ(RestingTip(b, b->rect().center()), hint(b)) << b->objectName().toStdString();
    ++buttons;
  }
  // Guards against a run that checked nothing. The caller passes false where it is allowed that no
  // control is disabled.
  if (ExpectSome) {
    EXPECT_GT(entries, 0);
    EXPECT_GT(buttons, 0);
  }
}

TEST(MainWindowRoad, ADisabledEntryOrButtonShowsItsHint) {
  OpenWindow w(0);
  {
    SCOPED_TRACE("no history");
    ExpectDisabledControlsShowTheirHints(*w.form, w.run.Block().Commands(), true);
  }
  // The same window goes on with a history, so the second pass also covers the change from
  // disabled to enabled.
  w.run.OpenHistory(program_test::WriteDailyHistory("TIME_SET/h.csv", 300));
  Click(w.form, "BitBtn1");
  ASSERT_TRUE(w.run.Model().Calculated());
  // Once calculated every command of the menus may run: whatever is still disabled says why.
  SCOPED_TRACE("calculated");
  ExpectDisabledControlsShowTheirHints(*w.form, w.run.Block().Commands(), false);
}

TEST(MainWindowRoad, AddDataOpensTheAddRecordsDialogOnTheHistoryAndTellsThatPricesWereAdded) {
  OpenWindow w(300);
  w.form->Timer1Timer();
  MessageProbe added(foundation::MsgPriceDataAdded);
  testing_support::AnswerModal<prices::TFF_Add>([](prices::TFF_Add& d) {
    EXPECT_EQ(Find<QLabel>(&d, "Label3")->text(), "300  Records");
    Click(&d, "Exit");
  });
  Click(w.form, "SpeedButton2");
  // The dialog is left by Exit without adding a record, and the message is still sent, once, with
  // the parameter 0.
  EXPECT_EQ(added.wparams, std::vector<int>{0});
}

TEST(MainWindowRoad, KnowledgeOpensItsWindowWhichFollowsAClickOnTheChart) {
  OpenWindow w(300);
  Click(w.form, "BitBtn1");
  w.form->Timer1Timer();
  w.state.models.knowledge.Add(models::TKnowledge::CreateWith(
      events::DefaultEventRecord(events::KindStaticCycle, foundation::GlyphSettings{}), "", 0));
  auto* entry = w.form->findChild<QAction*>("Knowledge1");
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  auto* window = w.form->findChild<models::TWW_Knowl*>("WW_Knowl");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  models::MarkedMoment& clicked = w.state.models.marked_moment;
  // Stands in for a click on the chart: the marked moment is filled in first, because the
  // broadcast carries no data and its receivers must find the moment in the shared state.
  clicked = {foundation::MissingValue, -1, 10, 12};
  platform::BroadcastMessage(foundation::MsgTimeClicked, 0, 0);
  EXPECT_TRUE(window->windowTitle().startsWith("Knowledge DB "));
  EXPECT_TRUE(window->windowTitle().contains(" - "));
  // Triggering the command again must reuse the open window, so the form still has exactly one.
  entry->trigger();
  EXPECT_EQ(w.form->findChildren<models::TWW_Knowl*>().size(), 1);
}

TEST(MainWindowRoad, SaveAsDefaultIndicatorsWritesTheFileOnlyWithAHistory) {
  {
    // Kept in its own block so that this program is gone before the next one starts. Without a
    // history the button must write nothing.
    OpenWindow empty(0);
    Click(empty.form, "BitBtn5");
    EXPECT_TRUE(testing_support::ReadFileBytes(mainwin::StockIndexDefaultsFile()).empty());
  }
  OpenWindow w(200);
  Click(w.form, "BitBtn5");
  const foundation::IniFile ini(mainwin::StockIndexDefaultsFile());
  EXPECT_TRUE(ini.SectionExists("QV_INDEX_PROFILE"));
  EXPECT_TRUE(ini.SectionExists("INDEX3"));
}

TEST(MainWindowRoad, PauseHoldsTheCallerAndRestoresTheCaption) {
  OpenWindow w(0);
  const QString caption = w.form->windowTitle();
  QAction* pause = w.form->findChild<QAction*>("Pause1");
  QString during;
  // Armed before the first trigger, which does not return until the pause ends. The timer fires
  // inside that pause, notes the caption and triggers the action again to end it; without it the
  // test would hang.
  QTimer::singleShot(50, [&] {
    during = w.form->windowTitle();
    pause->trigger();
  });
  pause->trigger();
  EXPECT_EQ(during, mainwin::PauseCaption);
  EXPECT_EQ(w.form->windowTitle(), caption);
  EXPECT_FALSE(pause->isChecked());
}

TEST(MainWindowRoad, PrintPriceChartSavesAPictureOfTheChosenSize) {
  OpenWindow w(200);
  const std::string file = testing_support::TestHome() + "chart.png";
  w.state.foundation.picture_output.PictureFileName = file;
  testing_support::AnswerModal<foundation::TDD_Picture>([](foundation::TDD_Picture& d) {
    Find<foundation::TLongEditMask>(&d, "LongEditMask1")->SetValue(640);
    Find<foundation::TLongEditMask>(&d, "LongEditMask2")->SetValue(480);
    Click(&d, "BitBtn1");
  });
  Click(w.form, "SpeedButton33");
  // The name was given as chart.png, but the picture is looked for as chart.BMP: the extension is
  // replaced when it is saved.
  const QImage picture(QString::fromStdString(testing_support::TestHome() + "chart.BMP"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(640, 480));
  // The size just used goes to the front of the history of sizes.
  EXPECT_EQ(w.state.foundation.picture_output.PictureSizeHistory.front(), (std::pair<int32_t, int32_t>{640, 480}));
}

TEST(MainWindowRoad, AnsweringNoToTheExitQuestionKeepsTheProgramWithItsStateSaved) {
  auto w = std::make_unique<OpenWindow>(0);
  MessageProbe replaced(foundation::MsgPriceDataReplaced);
  // A recognisable value that is nowhere on disk yet, so finding it in the file later proves that
  // the settings were written.
  w->state.mainwin.settings.LastSolutionScript = "Mine.QV";
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::No);
    // The closing is refused, so close() returns false; the state must nevertheless be saved, as
    // the checks below show.
    EXPECT_FALSE(w->form->close());
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, mainwin::ExitQuestion);
  }
  EXPECT_TRUE(w->form->isVisible());
  EXPECT_EQ(replaced.wparams, std::vector<int>{1});
  std::string script;
  mainwin::LoadQVIni(mainwin::QVIniFile(), script);
  EXPECT_EQ(script, "Mine.QV");
  {
    testing_support::ScriptedPrompts prompts;
    // One answer serves both close calls, since the second must not ask again.
    prompts.Answer(platform::PromptAnswer::Yes);
    EXPECT_TRUE(w->form->close());
    // A second request passes without a question.
    EXPECT_TRUE(w->form->close());
  }
}

namespace {

// Pixels of the painted chart in R that are neither white nor Background.
int InkedPixels(const QImage& Picture, const foundation::ScreenRect& R, QRgb Background) {
  // Starts one pixel inside the left and top edges, so a frame line drawn there is not counted as
  // ink.
  int inked = 0;
  for (int y = R.Top + 1; y < R.Bottom; ++y)
    for (int x = R.Left + 1; x < R.Right; ++x) {
      // Masking removes the alpha byte, so colours are compared by red, green and blue alone.
      const QRgb p = Picture.pixel(x, y) & 0xFFFFFF;
      if (p != 0xFFFFFF && p != (Background & 0xFFFFFF)) ++inked;
    }
  return inked;
}

}  // namespace

TEST(MainWindowRoad, TheEventsViewCalculatesTheModelAndDrawsItsRowsAndFormulaCurve) {
  OpenWindow w(300);
  auto* pages = Find<QTabWidget>(w.form, "PageControl1");
  pages->setCurrentIndex(1);
  // Without events the view tells so and stays empty.
  Click(w.form, "BitBtn1");
  w.form->Timer1Timer();
  {
    testing_support::ScriptedPrompts prompts;
    prompts.Answer(platform::PromptAnswer::Ok);
    // The model is calculated but holds no event, so the view answers with a message and must stay
    // uncalculated.
    Click(w.form, "BitBtn7");
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{mainwin::NoModelMessage});
  }
  EXPECT_FALSE(w.form->EventsCalculated());

  ASSERT_TRUE(w.state.events.events_model.AddEvent(program_test::NewMoons(), true));
  // The formula names the event by its label, L1, the same label that starts its entry in the
  // list.
  w.state.events.model_formula = "L1";
  Click(w.form, "BitBtn7");
  ASSERT_TRUE(w.form->EventsCalculated());
  ASSERT_TRUE(w.state.models.grid->EventsValid);
  // The page lists the model's events.
  auto* list = Find<QComboBox>(w.form, "ComboBox2");
  ASSERT_EQ(list->count(), 1);
  EXPECT_TRUE(list->itemText(0).startsWith("L1"));
  // Ten months of new moons: the formula series holds them.
  const auto& formula = w.state.models.grid->Series(51).Values;
  const int32_t n = w.form->Model().GridCount();
  // Values are indexed by bar from 1, so the range begin() + 1 to begin() + n + 1 covers bars 1 to
  // n. About 310 days hold ten new moons at 29.5 days each; nine leaves room at the ends.
  EXPECT_GE(std::count_if(formula.begin() + 1, formula.begin() + n + 1,
                          [](float v) { return v != 0; }),
            9);
  Find<QCheckBox>(w.form, "CheckBox3")->setChecked(true);
  w.Paint();
  const mainwin::MainChartResult& paint = w.form->LastPaint();
  ASSERT_EQ(paint.EventRows.size(), 1u);
  EXPECT_EQ(paint.EventRows[0].first, 0);
  const QImage picture = w.Chart()->grab().toImage();
  const foundation::ScreenRect row = paint.EventRows[0].second;
  const int32_t h = row.Bottom - row.Top;
  // The formula curve is looked for in a strip two row heights tall right above the event row: a
  // row from 400 to 420 gives a strip from 360 to 400.
  const foundation::ScreenRect band{row.Left, row.Top - 2 * h, row.Right, row.Top};
  // Each area has its own background colour, which must not count as ink: pale yellow behind the
  // curve and white behind the row.
  EXPECT_GT(InkedPixels(picture, band, qRgb(0xFF, 0xFF, 0xDE)), 20);
  EXPECT_GT(InkedPixels(picture, row, qRgb(0xFF, 0xFF, 0xFF)), 20);

  // New positions empty the view again; the message of the other windows calculates it anew.
  Click(w.form, "BitBtn1");
  EXPECT_FALSE(w.form->EventsCalculated());
  w.Paint();
  EXPECT_TRUE(w.form->LastPaint().EventRows.empty());
  w.form->Timer1Timer();
  // The message alone must bring the view back; BitBtn7 is not pressed again.
  w.form->OnMessage(foundation::MsgRecalculateVazidAdezod, 0, 0);
  EXPECT_TRUE(w.form->EventsCalculated());
}
