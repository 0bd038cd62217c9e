/*
 * Runs the whole program inside a test and feeds it price histories and a model event. ProgramRun
 * starts the program block and shows the main form; a history is then opened, Calculate works on
 * it, and both steps repaint, so that XAt and MidY read the price area of the latest paint. A
 * modal dialog holds up the call that opens it, so whatever answers it, a timer or a hook, is set
 * up before that call. OpenHistoryThroughDialog goes the same way without the main form.
 */
#include "program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "events/event_kinds.h"
#include "foundation/time_scale.h"
#include "mainwin/windows/chart_paint_box.h"
#include "foundation/windows/progress_windows.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/metrics_creation_dialog.h"
#include "models/bar_size_table.h"
#include "platform/prompts.h"
#include "prices/open_history.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"
#include "prices/windows/prices_install.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace program_test {

// Polls every 5 ms, as timers still fire inside the modal loop that holds up the loading code.
// Call it before the load; the timer has no parent and stays armed until a place dialog comes,
// then frees itself.
void ConfirmPlaceDialogWhenShown() {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (auto* place = qobject_cast<prices::TSS_Data*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      testing_support::Click(place, "BitBtn1");
    }
  });
  timer->start();
}

namespace {

// The hook that opens File as a history entry of the text page, loads it and closes the dialog.
std::function<void(prices::TFF_Open&)> OpenEntryHook(const std::string& File) {
  const QFileInfo info(QString::fromStdString(File));
  // absolutePath() ends without a slash, so one is added: /t/TIME_SET/h.csv gives the folder
  // "/t/TIME_SET/".
  const std::string entry = prices::FileEntry(File, info.absolutePath().toStdString() + "/", 0);
  return [entry](prices::TFF_Open& Dialog) {
    // Armed first, because the place dialog comes up while OpenHistoryEntry is still running.
    ConfirmPlaceDialogWhenShown();
    Dialog.OpenHistoryEntry(entry, true);
    Dialog.RequestClose();
  };
}

}  // namespace

events::EventRecord NewMoons(uint8_t Culmination) {
  events::EventRecord e;
  e._T = events::KindAspects;
  e._CM = Culmination;
  e.Aspects.A0 = events::ChartTransit;
  e.Aspects.A1 = foundation::ObjectSet{0};
  e.Aspects.A2 = foundation::ObjectSet{1};
  e.Aspects.A3 = events::ChartTransit;
  e.Aspects.A4 = foundation::ObjectSet{1};
  e.Aspects.A6 = 8;
  e.Aspects.A9 = 1;
  return e;
}

std::string WriteDailyHistory(const std::string& Name, int Count, unsigned Seed) {
  // The bars and volumes all draw on this one generator, so a draw added, dropped or moved changes
  // the rest of the series for a given seed.
  std::mt19937 random(Seed);
  std::normal_distribution<double> step(0.0, 1.0);
  std::ostringstream out;
  out << "Date,Open,High,Low,Close,Volume\r\n";
  double close = 100;
  int y = 0, m = 0, d = 0;
  double hours = 0, hms = 0;
  const double t0 = foundation::DateToT(2000, 1, 3, 12);
  for (int i = 0; i < Count; ++i) {
    foundation::TToDate(t0 + i * foundation::OneDay, y, m, d, hours, hms);
    // A bar opens at the close before it, so there are no gaps: the first opens at 100, and with a
    // step of 0.4 it closes at 100.4, where the second opens. High and low start from the larger
    // and the smaller of the two and move outwards, so they enclose both. The floor of 1 applies
    // to the close only.
    const double open = close;
    close = std::max(1.0, close + step(random));
    const double high = std::max(open, close) + std::fabs(step(random)) * 0.5;
    const double low = std::min(open, close) - std::fabs(step(random)) * 0.5;
    char line[160];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y, m, d, open,
                  high, low, close, 1000 + static_cast<int>(random() % 5000));
    out << line;
  }
  return testing_support::WriteHomeFile(Name, out.str());
}

bool OpenHistoryThroughDialog(app::ProgramState& State, const std::string& File) {
  prices::InstallImportDialogs(State.astro.zone_history);
  // The dialogs stay with this load only: State may go before the next test loads.
  struct Uninstall {
    ~Uninstall() { prices::SetTextImportDialogs(nullptr); }
  } uninstall;
  mainwin::ModelObject& Model = *State.mainwin.model;
  prices::PriceOpenMemory& Memory = State.prices.open_dialog;
  prices::PriceOpenValues values;
  values.Memory = Memory;
  values.ModelStart = Model.GridStart();
  values.ModelEnd = Model.GridEnd();
  values.OpenDialogHook = OpenEntryHook(File);
  const prices::PriceOpenResult r =
      prices::ShowPriceOpenDialog(nullptr, Model.Prices(), models::StandardBarIntervals, values);
  // Memory and span are written back whether or not a history was loaded, so the next opening
  // starts from what this dialog left.
  Memory = r.Values.Memory;
  Model.SetGridSpan(r.Values.ModelStart, r.Values.ModelEnd);
  EXPECT_TRUE(r.LastLoad.ok()) << r.LastLoad.message();
  return r.Changed;
}

// Polls every 10 ms and acts in two stages. While BitBtn1 is hidden the build is still running,
// and the progress window's button is clicked once; in a later tick BitBtn1 is visible, and
// clicking it closes the window.
MetricsBuildBreaker::MetricsBuildBreaker() : timer_(new QTimer) {
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<mainwin::TDDD_Metric_Create*>(w);
      if (!d || !d->isVisible()) continue;
      shown_ = true;
      title_ = d->windowTitle().toStdString();
      auto* done = d->findChild<QAbstractButton*>("BitBtn1");
      if (done && done->isVisible()) {
        // Read before the click, which closes the window the label belongs to.
        progress_ = d->findChild<QLabel*>("Panel2")->text().toStdString();
        done->click();
      } else if (foundation::TTT_Progr* progress = foundation::ProgressWindow();
                 !broke_ && progress && progress->isVisible()) {
        // Set before the click, so a tick that fires while the click is being handled does not
        // press again.
        broke_ = true;
        progress->BitBtn1->click();
      }
    }
  });
  timer_->start();
}

// The timer's handler holds this object; deleting the timer ends the connection, so no tick
// reaches it afterwards.
MetricsBuildBreaker::~MetricsBuildBreaker() { delete timer_; }

ProgramRun::ProgramRun() {
  // The program's start makes the real dialogs answer the prompts; the test's responder
  // answers them still.
  platform::PromptResponder* test = platform::SetPromptResponder(nullptr);
  form_ = &block_.Start();
  platform::SetPromptResponder(test);
  form_->resize(1200, 800);
  form_->show();
  // EXPECT rather than ASSERT, since a constructor cannot use the fatal form, which returns from
  // the function.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form_));
}

ProgramRun::~ProgramRun() {
  // Must stand before close(), which asks the exit question; it lasts to the end of the destructor
  // and so covers ShutDown too.
  testing_support::ScriptedPrompts prompts;
  prompts.AllowAny(platform::PromptAnswer::Yes);
  form_->close();
  block_.ShutDown();
  // The windows the program shows without a parent (its help pages) close when it quits; the
  // next test's program does not find them over its own windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->parentWidget()) w->close();
}

mainwin::ModelObject& ProgramRun::Model() { return *Context().model; }

mainwin::ChartPaintBox& ProgramRun::Chart() { return *form_->PaintBoxM(); }

void ProgramRun::OpenHistory(const std::string& File, bool Toolbar) {
  testing_support::AnswerModal<prices::TFF_Open>([File](prices::TFF_Open& Dialog) {
    OpenEntryHook(File)(Dialog);
  });
  if (Toolbar)
    Click("SpeedButton1");
  else
    EXPECT_EQ(Run("OpenProject1"), foundation::CommandRunResult::Ran);
  EXPECT_TRUE(Model().Prices().Loaded) << File;
  Paint();
}

void ProgramRun::OpenHistoryAsUser(const std::string& File) {
  const QFileInfo info(QString::fromStdString(File));
  const std::string name = info.fileName().toStdString();
  // The file is later picked by its bare name in the dialog's list, so a file from another folder
  // could not be told from a namesake in TIME_SET. The check ends the call before any dialog
  // opens.
  ASSERT_EQ(info.absolutePath().toStdString() + "/",
            QFileInfo(QString::fromStdString(testing_support::TestHome() + "TIME_SET"))
                    .absoluteFilePath()
                    .toStdString() +
                "/")
      << "a history the user opens lies in the price folder";
  WhenModal<prices::TFF_Open>([name](prices::TFF_Open& Dialog) {
    Press(&Dialog, "Default Directory");
    ChooseTab(&Dialog, "Text Format");
    ChooseItem(Dialog.findChild<QWidget*>("FileListBox1"), name);
    // Set up before "Загрузить" is pressed, because that press returns only after the place dialog
    // has been answered.
    WhenModal<prices::TSS_Data>([](prices::TSS_Data& Place) { Press(&Place, "OK"); });
    Press(&Dialog, "Загрузить");
    if (Dialog.isVisible()) Press(&Dialog, "Выход");
  });
  Press(form_, "Open Price History File");
  EXPECT_TRUE(Model().Prices().Loaded) << File;
  Paint();
}

void ProgramRun::Calculate() {
  Click("BitBtn1");
  EXPECT_TRUE(Model().Calculated());
  Paint();
}

foundation::CommandRunResult ProgramRun::Run(const std::string& Name) {
  return block_.Commands().Run(Name);
}

// Finds the button by its command's control name, not by its caption as Press does, and does not
// wait for it to become enabled.
void ProgramRun::Click(const std::string& Name) {
  auto* button = qobject_cast<QAbstractButton*>(form_->CommandControl(Name));
  ASSERT_NE(button, nullptr) << Name;
  EXPECT_TRUE(button->isEnabled()) << Name;
  testing_support::Click(button);
}

void ProgramRun::Paint() {
  // repaint() paints at once, where update() would only queue it; the events handled next let the
  // work that follows from the paint finish.
  Chart().repaint();
  QApplication::processEvents();
}

std::string ProgramRun::Panel(int I) {
  return testing_support::Find<QLabel>(form_, QStringLiteral("StatusPanel%1").arg(I).toLatin1().constData())
      ->text()
      .toStdString();
}

// The area comes from the last paint but the viewed span is the current one, so call Paint() after
// a change of span, or the two do not belong together.
int ProgramRun::XAt(double T) {
  const foundation::ScreenRect& a = form_->LastPaint().PriceArea;
  return foundation::ValueToPixel(a.Left, a.Right, form_->ViewedStart(), form_->ViewedEnd(), T);
}

int ProgramRun::MidY() {
  const foundation::ScreenRect& a = form_->LastPaint().PriceArea;
  // Whole-number division: a top of 20 and a bottom of 421 give row 220.
  return (a.Top + a.Bottom) / 2;
}

}  // namespace program_test
