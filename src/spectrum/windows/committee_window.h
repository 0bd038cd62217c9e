#pragma once
// "Spectrum Committee": several amplitude spectra overlaid on one logarithmic period axis (the
// analyzer adds them one by one or a whole series of training ends), checked on and off in a
// list, zoomed by a dragged range or the buttons; a range dragged in the other cursor mode, or
// with the right button, is marked as an interval of common cycles. The spectra and intervals
// are the program's (SpectrumContext::committee); the picture is spectrum/committee.h's, which
// other windows draw too.

#include <QPoint>

#include "foundation/windows/base_windows.h"
#include "spectrum/committee.h"

class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace spectrum {

class TWSp_Committee : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWSp_Committee(SpectrumCommittee& Committee, QWidget* parent = nullptr);

  SpectrumCommittee& Committee() { return committee_; }
  // A copy of Pairs under Name, checked, the view over the full range.
  void AddSpectrum(const foundation::TCorvaDoubleAndDoubleList& Pairs, const std::string& Name);
  // "Clear": every spectrum and period mark gone.
  void ClearSpectra();
  // "Delete Spectrum Component": the selected spectrum gone.
  void SpeedButton1Click();
  // The full range.
  void SpeedButton8Click();
  // The list and the picture anew from the committee.
  void Refresh();

  void PaintChart(QPainter& Canvas, int Width, int Height);
  void ChartMouseMove(QPoint P, bool Dragging);
  void ChartMouseDown(QPoint P);
  void ChartMouseUp(QPoint P, bool RightButton);
  bool DragRange(QPoint& From, QPoint& To) const;

 private:
  SpectrumCommittee& committee_;
  foundation::ScreenRect chart_rect_{};
  QPoint drag_start_{-10000, 0}, drag_end_{-10000, 0};
  QListWidget* list_;          // CheckListBox1
  QSpinBox* width_;            // SpinEdit1
  QToolButton* magnify_;       // SpeedButton5
  QToolButton* extract_;       // SpeedButton6
  QLabel* readout_;            // Panel2
  QWidget* chart_;             // PaintBox1
};

}  // namespace spectrum
