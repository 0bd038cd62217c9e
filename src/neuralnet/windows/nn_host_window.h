#pragma once
// TWWQV_NN "Neural Net": the projection window around one neural-net forecast. It holds the
// neural-net window (its frame QV_NN_Window1), keeps a serve panel on the main window, draws the
// forecast on the main chart over the chart's visible moments, and answers the program's
// messages. Several may be open at once, each with its own net and colour; the n-th is captioned
// "Neural Net  n".

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/windows/predictor_form.h"
#include "neuralnet/windows/nn_window_links.h"
#include "strategies/nn_request.h"

class QFont;

namespace neuralnet {

class TTQV_NN_Window;

// The message of a close refused while the net trains.
inline constexpr const char* CloseWhileTrainingMessage =
    "Перед закрытием этого окна Вам следует прервать процесс оптимизации!";

class TWWQV_NN : public foundation::TPredictorFormActiveMouse {
  Q_OBJECT
 public:
  explicit TWWQV_NN(QWidget* parent = nullptr);
  ~TWWQV_NN() override;

  TTQV_NN_Window* Frame() const { return frame_; }

  // The panel on the links' panel box: its first button shows the window, its second (down at
  // first) and its "Use" box repaint the main charts.
  void CreateServePanel(const NNWindowLinks& Links);

  void DrawProjection(QPainter& Canvas, const foundation::ScreenRect& Rect, uint8_t Flag) override;
  bool IsUsed() override;
  foundation::TEEServePanel* ServePanel() override { return panel_; }
  bool IsServeButtonDown() override;
  int32_t ProjectionColor() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;
  // The compact layout: 232 x 422.
  void CompactLayout();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The frame's cursor index after the cursor moved (not while one of its loops runs).
  void FollowLbc();

  TTQV_NN_Window* frame_;
  QPointer<foundation::TEEServePanel> panel_;
  bool close_pending_ = false;
};

// The neural-net windows open now, in opening order.
std::vector<TWWQV_NN*> OpenNeuralNetWindows();
// Some neural-net window trains (the main window refuses to close or to open a price history).
bool AnyNeuralNetTraining();

// The main window's "Neural Net": a new window numbered after the open ones, beside the pointer,
// with Font, set up over Links, its serve panel placed, shown, and the panels stacked and the
// charts repainted. The window frees itself when closed.
TWWQV_NN* ShowNeuralNet(const NNWindowLinks& Links, const QFont& Font, QWidget* parent = nullptr);

// MsgNNRequest: a new window as ShowNeuralNet; its criteria from the events clipboard; its one
// output the target of Solutions/Target.out (the default relative oscillator without it); the
// request's caption, model switches, regime and hidden units; Steps training steps (0: the
// program's count for the number of price bars); then the full forecast and the results panel.
TWWQV_NN* OpenNeuralNetForRequest(const NNWindowLinks& Links, const strategies::NNRequest& Request,
                                  const QFont& Font, int32_t Steps = 0, QWidget* parent = nullptr);

// The training steps a request's window runs: for the net (Kind 1) or the linear model only
// (Kind 2) by the number of price bars.
int32_t TrainingStepCount(int Kind, int32_t PriceBars);

}  // namespace neuralnet
