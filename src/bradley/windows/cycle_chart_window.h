#pragma once
// "Williams & McWhirter Analyzer" (TCIR_WW): the cycle-chart analyzer. It holds a cycle model
// (read from "DYN/Default.CYC" when it opens), builds the charts of the chosen kind over the
// model grid, scores them with the model's events and draws the score of every grid point
// against the price; the list on the left names every chart's moment, the list under it the
// events that hold in the chart chosen (in the list or by a click on the picture).

#include <functional>
#include <memory>

#include <QPoint>

#include "bradley/cycle_chart.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QWidget;

namespace models {
struct ModelsContext;
}
namespace foundation {
class DrawBox;
}

namespace bradley {

class TCIR_Chart;

class TCIR_WW : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TCIR_WW(models::ModelsContext& Models, QWidget* parent = nullptr);

  CycleChartHistory& History() { return history_; }
  // The wheel window of the chosen chart ("Карты"); null until first asked for.
  TCIR_Chart* ChartView() const { return view_window_; }

  // Set by the opener: the one-event editor of the model editor's "Ред." and "Новая" (false when
  // cancelled), and the moment under the pointer that MsgPointerMoved announces.
  std::function<bool(QWidget*, events::EventRecord&)> EditEvent;
  double* PointerMoment = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  CycleChartInputs Inputs() const;
  // Builds the charts of Kind, lists their moments and scores them; a failure is shown.
  void Build(int32_t Kind);
  void ChartsShown();
  void OpenModel();
  void SaveModel();
  void EditModel();
  void ListChartEvents(int32_t Chart);
  void CopyToClipboard();
  void Tick();
  void Paint(QPainter& Canvas, int Width, int Height);
  void ShowChosenChart();
  void PicturePress(int X, int Y);
  void PictureMove(int X, int Y, int Width);
  void PictureRelease(int X, int Width);
  double MomentAtX(int X, int Width) const;

  models::ModelsContext& models_;
  CycleChartHistory history_;
  QLabel* kindLabel_;
  QComboBox* kinds_;
  QPushButton *create_, *openFirst_, *open_, *save_, *edit_, *recalc_, *chart_, *clip_;
  QWidget* panel2_;
  QListWidget* moments_;
  QListWidget* events_;
  QCheckBox* view_;
  QCheckBox* colored_;
  TCIR_Chart* view_window_ = nullptr;
  QPoint drag_origin_{-1000, 0}, drag_current_;
  QWidget* panel3_;
  QLabel* pointer_;
  foundation::DrawBox* picture_;
  QTimer* timer_;
};

}  // namespace bradley
