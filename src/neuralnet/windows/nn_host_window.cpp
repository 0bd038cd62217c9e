/*
 * Hosts a neural-net frame in a top-level window and keeps the list of such windows. The openers
 * at the end create a window, give it a panel in the main window, set up its frame and, for a
 * request, train it and show the forecast. While it is open, broadcast messages keep its cursor,
 * colours and opacity in step with the program. Training and other loops process messages, so a
 * window can be asked to close while its own code is still on the stack; closeEvent delays the
 * close until then, and callers hold guarded pointers.
 */
#include "neuralnet/windows/nn_host_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/place_near_cursor.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "neuralnet/windows/nn_window.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"
#include "platform/prompts.h"
#include "prices/price_series.h"

namespace neuralnet {

namespace {

// Windows add themselves on construction and remove themselves on destruction. Guarded pointers
// make an entry turn null should its window go first.
std::vector<QPointer<TWWQV_NN>>& Windows() {
  static std::vector<QPointer<TWWQV_NN>> open;
  return open;
}

}  // namespace

// Returns a snapshot in order of creation without closing windows. Callers can loop over it while
// windows come and go, but the raw pointers should not be kept beyond that.
std::vector<TWWQV_NN*> OpenNeuralNetWindows() {
  std::vector<TWWQV_NN*> out;
  for (const QPointer<TWWQV_NN>& w : Windows())
    if (w && !w->IsClosing()) out.push_back(w.data());
  return out;
}

bool AnyNeuralNetTraining() {
  for (TWWQV_NN* w : OpenNeuralNetWindows())
    if (w->Frame()->Training()) return true;
  return false;
}

// An accepted close deletes the window, so nothing may hold a plain pointer to it across a message
// loop. The frame is a child and is destroyed with it.
TWWQV_NN::TWWQV_NN(QWidget* parent) : TPredictorFormActiveMouse(parent, Qt::Window) {
  setObjectName("WWQV_NN");
  setWindowTitle("Neural Net");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  frame_ = new TTQV_NN_Window(this);
  layout->addWidget(frame_);
  Windows().push_back(this);
  CompactLayout();
  CompleteCreation();
}

// Releases the frame first, so that it ignores the broadcasts sent further down. The serve panel
// sits in the main window's box and has to be deleted here explicitly. The window leaves the list
// before the broadcasts, so listeners no longer find it there.
TWWQV_NN::~TWWQV_NN() {
  frame_->Release();
  SetTag(foundation::ClosingPredictorTag);
  delete panel_.data();
  auto& open = Windows();
  // At this point of destruction the guarded pointer to this window is not yet null, so it is
  // compared with "this" as well; null entries are swept out in the same pass.
  open.erase(std::remove_if(open.begin(), open.end(), [this](const QPointer<TWWQV_NN>& w) { return !w || w == this; }),
             open.end());
  if (!ClosingFlag())
    foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorStackPanels, 0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
}

// Runs on construction, at each show and on a change of options, so a size set by the user falls
// back to 232 by 422 at those moments.
void TWWQV_NN::CompactLayout() {
  resize(232, 422);
  frame_->show();
}

void TWWQV_NN::CreateServePanel(const NNWindowLinks& Links) {
  // Without a box there is no panel; panel_ then stays null, which is why its users test it.
  if (!Links.PanelBox) return;
  panel_ = new foundation::TEEServePanel(Links.PanelBox);
  panel_->SecondButton()->show();
  panel_->FirstButton()->setIcon(Links.ShowIcon);
  panel_->SecondButton()->setIcon(Links.StripIcon);
  // Starts checked, so the projection is on from the beginning; IsServeButtonDown reads this
  // state.
  panel_->SecondButton()->setChecked(true);
  panel_->SetTitle(windowTitle());
  connect(panel_->FirstButton(), &QToolButton::clicked, this, [this] {
    show();
    if (isMinimized()) showNormal();
    raise();
    if (!IsClosing()) {
      foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorCursorButtons, 2);
      foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRouteMouse,
                                   reinterpret_cast<intptr_t>(this));
    }
  });
  const auto repaint = [this] {
    if (!IsClosing())
      foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
  };
  // clicked comes from the user only; setting the buttons from code does not cause a repaint.
  connect(panel_->SecondButton(), &QToolButton::clicked, this, repaint);
  connect(panel_->UseCheckBox(), &QCheckBox::clicked, this, repaint);
  panel_->show();
}

// The frame reports through "any" whether it drew something: the lamp turns green if so, red if
// not.
void TWWQV_NN::DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t) {
  bool any = false;
  frame_->DrawProjection(Canvas, Rect, IsServeButtonDown(), &any);
  if (panel_) panel_->Lamp()->SetBrushColor(any ? QColor(0, 255, 0) : QColor(255, 0, 0));
}

bool TWWQV_NN::IsUsed() { return panel_ && panel_->UseCheckBox()->isChecked(); }

bool TWWQV_NN::IsServeButtonDown() { return panel_ && panel_->SecondButton()->isChecked(); }

int32_t TWWQV_NN::ProjectionColor() { return frame_->FrameColor; }

void TWWQV_NN::OnMessage(int msg, int wparam, intptr_t lparam) {
  // Released: the window only waits to go (its own closing broadcasts reach it too).
  if (frame_->Closing) return;
  switch (msg) {
    case foundation::MsgPriceDataReplaced:
      // Processing messages below can deliver this message again; the flag makes the second
      // arrival return at once.
      if (frame_->HostClosing) return;
      frame_->StopRequested = true;
      frame_->HostClosing = true;
      // Without this flag closeEvent would refuse to close during training and show its message.
      // The flags come before the message rounds so that a running loop can see them.
      frame_->CloseRequested = true;
      for (int k = 0; k < 3; ++k) platform::ProcessMessagesNow();
      close();
      return;
    case foundation::MsgChartChanged:
      if (wparam == foundation::LearningIntervalMoved) FollowLbc();
      frame_->RepaintViews();
      return;
    case foundation::MsgPredictorCommand:
      // Whichever of the two messages of a moved cursor comes first, the count follows it.
      if (wparam == foundation::LearningIntervalMoved) FollowLbc();
      // The window stays open on the command that closes the projection windows.
      if (frame_->Links().ResultsPanel && frame_->Workspace().TimeAxis.Count() > 0 &&
          frame_->Links().ResultsPanel->OwnerButton == frame_->ResultsButton())
        frame_->Links().ResultsPanel->Panel7()->setText(
            QString::number(frame_->Workspace().TestPointCount()) + " test points");
      return;
    case foundation::MsgResultsPanelToggled:
      // Another window's button has taken the shared panel, so this window's button is released.
      if (wparam == 1 && lparam != reinterpret_cast<intptr_t>(frame_->ResultsButton()))
        frame_->ResultsButton()->setChecked(false);
      return;
    case foundation::MsgProjectionColor:
      frame_->FrameColor = static_cast<int32_t>(lparam);
      if (panel_) panel_->SetPanelColor(static_cast<int32_t>(lparam));
      return;
    case foundation::MsgTransparencyChanged:
      if (frame_->Links().Transparency) {
        const int32_t a = frame_->Links().Transparency();
        // Maps 0 to 255 onto 0.0 to 1.0; a negative value means transparency is off and gives full
        // opacity.
        setWindowOpacity(a < 0 ? 1.0 : a / 255.0);
      }
      return;
    case foundation::MsgOptionsRepaint:  // the experience level changed
      CompactLayout();
      return;
    default:
      return;
  }
}

void TWWQV_NN::FollowLbc() {
  if (frame_->InLoop() || frame_->Training()) return;  // the loops read the cursor themselves
  const foundation::TPredictorProfile* profile = frame_->Links().Profile;
  // Without a profile the missing value is looked up in place of the end of training.
  frame_->Workspace().LbcIndex =
      frame_->Workspace().LbcIndexOf(profile ? profile->TrainingEnd() : foundation::MissingValue);
}

void TWWQV_NN::showEvent(QShowEvent* e) {
  TPredictorFormActiveMouse::showEvent(e);
  CompactLayout();
  if (frame_->Links().Transparency) {
    const int32_t a = frame_->Links().Transparency();
    setWindowOpacity(a < 0 ? 1.0 : a / 255.0);
  }
}

// Has three outcomes: during training the close is refused with a message, unless it was requested
// by the program; inside a loop the window hides and tries again later; otherwise the close is
// accepted and the window deleted.
void TWWQV_NN::closeEvent(QCloseEvent* e) {
  if (frame_->Training() && !frame_->CloseRequested) {
    platform::MessageBox(CloseWhileTrainingMessage, "");
    e->ignore();
    return;
  }
  // A loop of the window is still on the stack: the window goes once it has returned.
  if (frame_->InLoop()) {
    e->ignore();
    hide();
    // One chain of attempts is enough, however often close() is called in the meantime. The chain
    // looks every 10 ms whether the loop has ended.
    if (!close_pending_) {
      close_pending_ = true;
      QPointer<TWWQV_NN> self(this);
      auto attempt = std::make_shared<std::function<void()>>();
      *attempt = [self, attempt] {
        if (!self) return;
        if (self->frame_->InLoop()) {
          QTimer::singleShot(10, self, *attempt);
          return;
        }
        // Cleared before close(), which enters closeEvent again and may have to start a new chain.
        self->close_pending_ = false;
        self->close();
      };
      QTimer::singleShot(0, this, *attempt);
    }
    return;
  }
  // Hides the shared panel only if this window owns it, so closing one window leaves another's
  // results on screen.
  if (frame_->Links().ResultsPanel && frame_->Links().ResultsPanel->OwnerButton == frame_->ResultsButton())
    frame_->Links().ResultsPanel->hide();
  frame_->ResultsButton()->setChecked(false);
  e->accept();
}

// ---------------------------------------------------------------------------------------------
// Openers

TWWQV_NN* ShowNeuralNet(const NNWindowLinks& Links, const QFont& Font, QWidget* parent) {
  // Counted before construction, because the constructor adds the new window to the list: with two
  // open the new one is number 3. The number is a count, so it can repeat after an earlier window
  // has closed.
  const size_t n = OpenNeuralNetWindows().size() + 1;
  auto* w = new TWWQV_NN(parent);
  foundation::PlaceNearCursor(w, true, true);
  w->setFont(Font);
  w->SetTag(1);
  const QString caption = QString("Neural Net  %1").arg(n);
  w->setWindowTitle(caption);
  // The title has to be set by now, as the serve panel takes its own from it.
  w->CreateServePanel(Links);
  TTQV_NN_Window& frame = *w->Frame();
  frame.Setup(Links, w);
  frame.BuildTimeAxis();
  frame.ModelName = foundation::CutToChars(caption.toStdString(), 50);
  const int32_t colour = foundation::LeastUsedPredictorColor();
  frame.FrameColor = colour;
  frame.Shape1()->SetBrushColor(foundation::BgrToQColor(colour));
  if (foundation::TEEServePanel* panel = w->ServePanel()) {
    panel->SetPanelColor(colour);
    panel->Lamp()->SetBrushColor(foundation::BgrToQColor(colour));
    QFont bold = panel->TitlePanel()->font();
    bold.setBold(true);
    panel->TitlePanel()->setFont(bold);
    QPalette p = panel->TitlePanel()->palette();
    p.setColor(QPalette::WindowText, foundation::BgrToQColor(colour));
    panel->TitlePanel()->setPalette(p);
    panel->SetTitle(caption);
  }
  w->show();
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorStackPanels, 0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts, 0);
  return w;
}

// Gives more steps to longer series, and more to the net (Kind 1) than to other kinds. The limits
// are inclusive: 7000 bars give the net 15000 steps, 7001 give 20000, and 15001 give 25000.
int32_t TrainingStepCount(int Kind, int32_t PriceBars) {
  const bool net = Kind == 1;
  if (PriceBars <= 7000) return net ? 15000 : 12000;
  if (PriceBars <= 15000) return net ? 20000 : 15000;
  return net ? 25000 : 20000;
}

TWWQV_NN* OpenNeuralNetForRequest(const NNWindowLinks& Links, const strategies::NNRequest& Request,
                                  const QFont& Font, int32_t Steps, QWidget* parent) {
  TWWQV_NN* w = ShowNeuralNet(Links, Font, parent);
  // Training processes messages, so the user may close and thereby delete the window meanwhile.
  // "frame" may be used only while this pointer is not null.
  QPointer<TWWQV_NN> alive(w);
  TTQV_NN_Window& frame = *w->Frame();
  frame.TakeCriteriaFromGlobalList();

  // The target: the forecast target file's index when there is one, else the default
  // relative oscillator.
  OutputEventDefinition d;
  d.OutKind = OutputIndexCurve;
  d.Kind = IndexCurveKind;
  d.Index.Kind = prices::IndexKindRelativeOscillator;
  d.Index.RpoWindow1 = 1, d.Index.RpoWindow2 = 25, d.Index.RpoWindow3 = 25, d.Index.RpoMethod = 1;
  d.Index.RpoField = prices::ColClose;
  d.FullName = "Rel. Osc. (1,25,25)";
  d.ShortName = d.FullName;
  d.NN_Line_Color = 255, d.BB_Line_Color = 0xFF0000, d.Target_Line_Color = 0;
  if (QFileInfo::exists(QString::fromStdString(platform::ResolvePath(TargetOutFile())))) {
    const foundation::TSpecIniFile ini(TargetOutFile());
    prices::ReadIndexDefinition(ini, "OUTPUT0", d.Index);
    std::string name, shortName;
    prices::IndexDefinitionName(d.Index, name);
    prices::IndexDefinitionShortName(d.Index, shortName);
    d.FullName = name;
    d.ShortName = shortName;
  }
  // An empty name leaves the numbered caption in place. The caption keeps up to 255 characters,
  // the model name 50.
  if (!Request.RequestModelName.empty()) {
    const QString caption = QString::fromStdString(foundation::CutToChars(Request.RequestModelName, 255));
    w->setWindowTitle(caption);
    frame.ModelName = foundation::CutToChars(Request.RequestModelName, 50);
    if (w->ServePanel()) w->ServePanel()->SetTitle(caption);
  }
  NNWorkspace& ws = frame.Workspace();
  // Only the value 1 switches a model on. The header flags and the check boxes are set from the
  // same test, so the display agrees with what is trained.
  ws.Net->Header.TrainNet = Request.ShowNN == 1 ? 1 : 0;
  ws.Net->Header.TrainLinear = Request.ShowLinear == 1 ? 1 : 0;
  frame.ShowNNBox()->setChecked(Request.ShowNN == 1);
  frame.ShowLinearBox()->setChecked(Request.ShowLinear == 1);
  ws.Regime.RegimeKind = static_cast<uint8_t>(Request.RequestRegimeKind);
  // Values that are not given leave the window's defaults: smoothing and hidden units count only
  // above zero, the number of bars whenever it is not zero.
  if (Request.RequestSmoothing > 0) ws.Regime.Smoothing = Request.RequestSmoothing;
  if (Request.RequestBars != 0) ws.Regime.RegimeBars = Request.RequestBars;
  if (Request.RequestHidden > 0) frame.SetHiddenUnits(Request.RequestHidden);
  frame.SetOutput(d);
  frame.ApplyOutputColors();
  // A positive Steps wins. Otherwise 8000 bars give 20000 steps if the net is trained, alone or
  // with the linear model, and 15000 if it is not.
  const int32_t steps =
      Steps > 0 ? Steps : TrainingStepCount(ws.Net->Header.TrainNet ? 1 : 2, Links.Model->Prices().Count());
  frame.TrainSteps(steps);
  if (!alive) return nullptr;
  // The "Astro Box" asked for: the weighted criteria to the Bradley barometer.
  if (Request.AstroBox == 1 && frame.Workspace().EventsReady) frame.BitBtn4Click();
  if (!alive) return nullptr;
  // If the events are not ready, the window is still returned, but without a forecast or results.
  if (frame.Workspace().EventsReady) {
    frame.CalculateFullForecast();
    frame.ResultsButton()->setChecked(true);
    frame.SpeedButton9Click();
  }
  return alive.data();
}

}  // namespace neuralnet
