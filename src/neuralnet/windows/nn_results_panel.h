#pragma once
// TQV_NN_InfoWindow: the results panel of the main window on which one neural-net window at a
// time shows its results: the diagram of the whole history (PaintBox1), the forecast chart of
// the viewed range (PaintBox2) and the correlation grid (StringGrid1 in GroupBox1). The panel is
// a passive container: the owning window draws into its boxes and hooks their mouse; the main
// window's view buttons call its four hooks while it is shown.
//
// NNPaintBox keeps the owner's picture cached: a repaint request draws it anew, while the
// tracking line and the rubber band of a drag are overlays painted over the cached picture, so
// that a mouse move never redraws the chart.

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>

#include "foundation/screen_mapping.h"

class QGroupBox;
class QLabel;
class QSplitter;
class QTableWidget;
class QToolButton;

namespace foundation {
class ServePanelShape;
}

namespace neuralnet {

class NNPaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit NNPaintBox(QWidget* parent = nullptr);

  // The owner's hooks; a box without a paint hook shows white.
  std::function<void(QPainter&, const QRect&)> Paint;
  std::function<void(int X, int Y, Qt::MouseButton)> MouseDown;
  std::function<void(int X, int Y, Qt::MouseButtons)> MouseMove;
  std::function<void(int X, int Y, Qt::MouseButton)> MouseUp;
  // The x of the tracking line (foundation::NoTrackLine: none) and whether lines are drawn.
  int32_t* TrackX = nullptr;
  bool TrackLines = true;

  // The picture is drawn anew at the next paint.
  void Invalidate();
  // Moves the tracking line to X (repainting only the two strips).
  void MoveTrackLine(int32_t X);
  // The rubber band from (X0, Y0) to (X1, Y1); none after ClearBand.
  void SetBand(int X0, int Y0, int X1, int Y1);
  void ClearBand();
  bool HasBand() const { return band_; }
  // How often the owner's picture was drawn.
  int64_t PictureCount() const { return pictures_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  foundation::ScreenRect Client() const;

  QPixmap cache_;
  bool dirty_ = true;
  bool band_ = false;
  QRect band_rect_;
  int64_t pictures_ = 0;
};

class TQV_NN_InfoWindow : public QFrame {
  Q_OBJECT
 public:
  explicit TQV_NN_InfoWindow(QWidget* parent = nullptr);

  // The view hooks of the main window's buttons "Expand viewed interval", "Narrow viewed
  // interval", "Shift right" and "Shift left" (the sender is the pressed button).
  std::function<void(QObject*)> ExpandHook, NarrowHook, ShiftRightHook, ShiftLeftHook;
  // The results button of the neural-net window that owns the panel; none at first.
  QPointer<QToolButton> OwnerButton;
  int32_t DiagramTrackX = foundation::NoTrackLine;
  int32_t ForecastTrackX = foundation::NoTrackLine;

  NNPaintBox* PaintBox1() const { return paint_box1_; }
  NNPaintBox* PaintBox2() const { return paint_box2_; }
  QGroupBox* GroupBox1() const { return group_box1_; }
  QTableWidget* StringGrid1() const { return string_grid1_; }
  QLabel* Panel4() const { return panel4_; }
  QLabel* Panel7() const { return panel7_; }
  foundation::ServePanelShape* Shape1() const { return shape1_; }
  QToolButton* SpeedButton1() const { return speed_button1_; }
  QToolButton* SpeedButton2() const { return speed_button2_; }
  QToolButton* SpeedButton9() const { return speed_button9_; }
  // The default row height of the grid.
  int RowHeight() const;

  // "Enable/Disable Neural Net Results Panel": with an owner, flips the owner's button (and
  // this one alike) and runs the owner's handler; without one only this button toggles.
  void SpeedButton9Click();
  // "Correlations Info": the grid shows while the button is down.
  void SpeedButton1Click();
  // No tracking line in either box until the mouse moves.
  void ResetPanelTrackLines();
  // Both boxes drawn anew.
  void RepaintBoxes();

 private:
  QLabel* panel4_;
  QLabel* panel7_;
  foundation::ServePanelShape* shape1_;
  QToolButton* speed_button1_;
  QToolButton* speed_button2_;
  QToolButton* speed_button9_;
  NNPaintBox* paint_box1_;
  NNPaintBox* paint_box2_;
  QGroupBox* group_box1_;
  QTableWidget* string_grid1_;
  QSplitter* splitter1_;
};

}  // namespace neuralnet
