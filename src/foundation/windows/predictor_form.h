#pragma once
// The base window of the projection windows, whose forecasts the main window draws onto its
// price chart on every repaint (the contract is in foundation/predictor_profile.h), and the
// small control panel, TEEServePanel, that each of them places on the main window.

#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <cstdint>
#include <string>

#include "foundation/predictor_profile.h"
#include "foundation/windows/base_windows.h"

namespace foundation {

// A filled shape of the serve panel: the colour square or the status lamp.
class ServePanelShape : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { RoundSquare, Ellipse };
  ServePanelShape(Kind kind, QWidget* parent);

  Kind ShapeKind() const { return kind_; }
  QColor BrushColor() const { return brush_; }
  QColor PenColor() const { return pen_; }
  void SetBrushColor(const QColor& c);
  void SetPenColor(const QColor& c);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Kind kind_;
  QColor brush_ = Qt::white;
  QColor pen_ = Qt::black;
};

// The serve panel's title: the caption centred when it fits, otherwise its beginning elided
// at the end.
class ServePanelTitle : public QLabel {
  Q_OBJECT
 public:
  ServePanelTitle(const QString& text, QWidget* parent);
  // The text as the title shows it at its present width and font.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// 165 x 40, framed: the title ("YES"), the colour square, the lamp, two speed buttons and the
// "Use" check box, from left to right. The second button toggles by itself (it has a group of
// its own, GroupIndex, unique among the panels). The owning window sets the title, the colour,
// the buttons' pictures and their handlers.
class TEEServePanel : public QFrame {
  Q_OBJECT
 public:
  explicit TEEServePanel(QWidget* parent);

  QLabel* TitlePanel() const { return title_; }
  // The title text, with the whole caption as its tooltip however much of it fits.
  void SetTitle(const QString& caption);
  ServePanelShape* ColorShape() const { return colour_; }
  ServePanelShape* Lamp() const { return lamp_; }
  QToolButton* FirstButton() const { return first_; }
  QToolButton* SecondButton() const { return second_; }
  QCheckBox* UseCheckBox() const { return use_; }
  int32_t GroupIndex() const { return groupIndex_; }

  // The panel colour (blue-green-red, red at first), shown in the colour square.
  int32_t PanelColor() const { return panelColor_; }
  void SetPanelColor(int32_t color);

 private:
  ServePanelTitle* title_;
  ServePanelShape* colour_;
  ServePanelShape* lamp_;
  QToolButton* first_;
  QToolButton* second_;
  QCheckBox* use_;
  int32_t groupIndex_;
  int32_t panelColor_ = 0x0000FF;
};

// The pictures of the main window's image list that the serve panels' buttons show, 16 x 16:
// 0 a window (the first button shows the projection window), 1 a price line running on into a
// projection (the second button gives the projection its strip).
QIcon ServePanelGlyph(int Index);

// The tag of a window that is closing; the main window passes over it.
inline constexpr int ClosingPredictorTag = 1000;

class TPredictorForm : public TAjustXYForm, public ProjectionWindow {
  Q_OBJECT
 public:
  explicit TPredictorForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  // Draws the projection into Rect of the main chart's canvas; the main window passes Flag 1.
  void DrawProjection(QPainter& Canvas, const ScreenRect& Rect, uint8_t Flag) override = 0;
  // The state of the serve panel's "Use" check box.
  bool IsUsed() override = 0;
  // The window's panel on the main window.
  virtual TEEServePanel* ServePanel() = 0;
  // Whether the second speed button of the panel is down (the projection gets a strip).
  bool IsServeButtonDown() override = 0;
  virtual int32_t OptionalValue() { return 0; }
  virtual void OptionalHookA(int32_t, int32_t) {}
  virtual void OptionalHookB() {}
  virtual void InfoText(std::string& S) { S.clear(); }
  // Red.
  int32_t ProjectionColor() override { return 0x0000FF; }

  bool IsClosing() const override { return tag_ == ClosingPredictorTag; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // Set when the main window told the window to close.
  bool ClosingFlag() const { return closingFlag_; }

  // MsgPredictorCommand goes to WMClosePredictors.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  // Code 101 (close all): tag 1000 and the closing flag; the chart mouse is released first when
  // it is routed to this window; then the window closes. Other codes are ignored.
  void WMClosePredictors(int wparam, intptr_t lparam);

 private:
  int tag_ = 0;
  bool closingFlag_ = false;
};

// The projection windows that can take over the mouse of the main chart.
class TPredictorFormActiveMouse : public TPredictorForm {
  Q_OBJECT
 public:
  using TPredictorForm::TPredictorForm;

  // The main chart's mouse while it is routed to this window (MsgPredictorCommand 3), in the
  // chart's coordinates. The window's own chart handlers; by default they do nothing.
  virtual void ChartMouseDown(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
  virtual void ChartMouseMove(int X, int Y, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift);
  virtual void ChartMouseUp(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
};

// The projection window that gets the main chart's mouse events (null when none); the main window
// sets it on MsgPredictorCommand code 3 and clears it on code 5. The window thread's only.
TPredictorForm* ChartMouseWindow();
void SetChartMouseWindow(TPredictorForm* Window);

// MsgPredictorCommand code 1: the serve panels of the projection windows not closing, in
// order, moved down the left edge (Left 1, Top 1 plus the heights of the panels before).
void StackServePanels();

}  // namespace foundation
