#pragma once
// TTermPanel: the controls of one term (group) of the Bradley window on the scroll box of its
// "Terms" page: the header, the weight, the weight slider (positions 0..1000 over the group's
// range) with ">>" and "<<", the use box and the box that draws the term's curve. A term's
// weight is always a slider position: 1,001 values between the range ends.

#include <QFrame>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;

namespace bradley {

// The colour of group G's panel (blue-green-red): five colours in turn.
int32_t TermColor(int32_t Group);

// The slider position of Weight on Min..Max (0 when the range is empty) and back.
int32_t WeightToPosition(double Weight, double Min, double Max);
double PositionToWeight(int32_t Position, double Min, double Max);

class TTermPanel : public QObject {
  Q_OBJECT
 public:
  TTermPanel(QWidget* ScrollBox, int32_t Group, const std::string& Header, double Min, double Max);
  ~TTermPanel() override;

  int32_t Group() const { return group_; }
  int32_t Color() const { return color_; }
  QFrame* Panel() const { return panel_; }
  QSlider* Slider() const { return slider_; }
  QCheckBox* UseBox() const { return use_; }
  QCheckBox* ViewBox() const { return view_; }

  // The use box and the slider at the weight (their handlers do not fire); the weight shown.
  void SetParam(bool Use, double Weight);
  // The use box and the weight of the slider's position, which becomes the current weight.
  void GetParam(bool& Use, double& Weight);
  // The weight shown: "Weight = " and "%g"; the red circle while it is negative.
  void ShowWeight(double Weight);
  void UpdateInfo() { ShowWeight(weight_); }
  double Weight() const { return weight_; }
  // The slider and its arrow buttons shown or hidden.
  void ShowSlider(bool Shown);
  bool SliderShown() const;

 signals:
  // The use or the view box was clicked.
  void BoxClicked();
  // The slider moved (by the user or the arrow buttons).
  void SliderMoved();

 private:
  int32_t group_;
  int32_t color_;
  double min_, max_, weight_ = 0;
  QPointer<QFrame> panel_;
  QLabel* info_;
  QLabel* value_;
  QSlider* slider_;
  QCheckBox* use_;
  QCheckBox* view_;
  QLabel* shape_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace bradley
