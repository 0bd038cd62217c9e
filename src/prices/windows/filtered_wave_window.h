#pragma once
// TII_I3 "Filtered Wave (Zigzag)": the modal window in which the user tunes the turning-point
// filter of one price column (critical change, smoothing, high/low scheme, sub-kind and
// curvature). It shows the zigzag over the whole model and over a magnified interval, the last
// swings, the distribution of the swing proportions and the average swing length, and saves
// the turning points as chart records of a GLJ file (TII_I3_Add chooses which). The line is
// drawn through the first free indicator column of the price series, which keeps the last
// line computed.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astro/chart_computation.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/base_windows.h"
#include "prices/filtered_wave.h"
#include "prices/index_definition.h"
#include "prices/turning_points.h"
#include "prices/windows/index_selector_frame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace foundation {
class ModelGridView;
}

namespace prices {

class NumberInput;
class TTime_Set;
struct PriceSettings;
class FilteredWavePaintBox;

// What the window works with of the model; every pointer outlives the window.
struct FilteredWaveModel {
  TTime_Set* Series = nullptr;                      // the model's price series
  const foundation::ModelGridView* Grid = nullptr;  // its time grid (start, end, points)
  // The trader options the window sets: Zigzag_Algorithm and DETRENDED_ZIGZAG_BASIS (the
  // settings the series works with).
  PriceSettings* Settings = nullptr;
  // The program's turning-point definition, rewritten at every computation; may be null.
  IndexDefinition* ZigzagDefinition = nullptr;
  // The place of the model's charts (packed, as a chart record holds it) and what the export
  // computes the records' positions with (the export is disabled without it).
  double Latitude = 0, Longitude = 0;
  std::function<astro::ChartSettings()> Chart;
  // The text of a moment and the time axis of an interval.
  std::function<std::string(double T)> TimeToText;
  std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> DrawTimeAxis;
};

// The message when every indicator column is in use.
inline constexpr const char* NoFreeColumnMessage = "Слишком много индексов !";

// TII_I3_Add "Save to File": which turning points the export writes (TurningExportKind).
class TII_I3_Add : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TII_I3_Add(int32_t Which = ExportBoth, QWidget* parent = nullptr);
  int32_t Value() const;

 private:
  QRadioButton* highs_;
  QRadioButton* bottoms_;
  QRadioButton* both_;
};

class TII_I3 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // The window on Definition's turning-point fields over Model; Column (when given) receives a
  // copy of the line after each computation. Model.Series must have a free indicator column
  // (FirstFreeIndicatorColumn).
  TII_I3(const IndexDefinition& Definition, const FilteredWaveModel& Model,
         TTempArray* Column = nullptr, QWidget* parent = nullptr);
  ~TII_I3() override;

  // Definition with kind 5 and the window's turning-point fields; nothing when no column is
  // selected.
  std::optional<IndexDefinition> Value() const;

  // Recomputes the line from the controls.
  void Recompute();
  // The critical change from the slider and its range.
  void SliderChanged();
  // The magnify interval's buttons (IntervalMove) and the whole interval.
  void MoveMagnify(int32_t Move);
  void WholeInterval();
  // "Save turning points to the file".
  void SaveTurningPoints();

  // State for the charts and their readers.
  double CriticalChange() const { return critical_; }
  double MagnifyStart() const { return magnify_a_; }
  double MagnifyEnd() const { return magnify_b_; }
  int DrawingColumn() const { return drawing_column_; }
  const FilteredWaveResult& Result() const { return result_; }
  // The chosen price column, -1 when none is selected.
  int SelectedColumn() const;

  // The paintings of the four charts over boxes of the given size.
  void PaintOverview(QPainter& Canvas, int Width, int Height);
  void PaintMagnified(QPainter& Canvas, int Width, int Height);
  void PaintLastSwings(QPainter& Canvas, int Width, int Height);
  void PaintProportions(QPainter& Canvas, int Width, int Height);

 protected:
  // The break keys, whichever control has the focus.
  bool eventFilter(QObject* Watched, QEvent* E) override;

 private:
  friend class FilteredWavePaintBox;
  enum Box { Overview, Magnified };
  void BuildControls();
  void LayOut();
  void ShowDefinition(const IndexDefinition& Definition);
  void ConnectHandlers();
  void MousePress(Box B, QPoint At);
  void MouseMove(Box B, QPoint At, bool Pressed);
  void MouseRelease(Box B, QPoint At);
  void PaintDrag(Box B, QPainter& Canvas);
  // Definition's fields with the turning-point fields the controls show (its kind as given).
  IndexDefinition ControlsDefinition() const;
  // The chart rectangle of a box and the moment at pixel X of it.
  foundation::ScreenRect ChartArea(Box B, int Width, int Height) const;
  double TimeAt(Box B, int X) const;
  // The chosen column and the line over [TFrom, TTo] into Rect, scaled to the whole series or
  // (InWindow) to the ranges over the interval.
  void DrawWave(QPainter& Canvas, const foundation::ScreenRect& Rect, double TFrom, double TTo,
                bool InWindow);
  void ShowCriticalChange();
  void RepaintCharts();
  void SetMagnify(double A, double B);
  double Step() const;
  double ModelStart() const;
  double ModelEnd() const;

  IndexDefinition definition_;
  FilteredWaveModel model_;
  TTempArray* caller_column_;
  double critical_ = 0;
  double magnify_a_ = 0, magnify_b_ = 0;
  int drawing_column_ = -1;
  std::vector<int> column_of_entry_;
  FilteredWaveResult result_;
  bool loading_ = true;
  // A drag in progress on a chart: where it started and where the pointer is.
  int drag_box_ = -1;
  QPoint drag_from_, drag_to_;

  QLabel* index_label_;
  QComboBox* column_choice_;
  QScrollBar* slider_;
  QComboBox* range_;
  QLabel* change_label_;
  QLabel* smoothing_label_;
  QSpinBox* passes_;
  QCheckBox* high_low_;
  QCheckBox* skip_gaps_;
  QCheckBox* show_index_;
  QComboBox* algorithm_;
  QComboBox* basis_;
  QComboBox* sub_kind_;
  NumberInput* curvature_;
  QPushButton* curvature_ok_;
  QLabel* turnings_;
  QLabel* moment_;
  QLabel* average_length_;
  QGroupBox* last_swings_;
  QSpinBox* proportion_smooth_;
  QToolButton* drag_cursor_;
  QToolButton* segment_cursor_;
  QHBoxLayout* interval_row_;  // the cursors and the interval buttons
  FilteredWavePaintBox* overview_;
  FilteredWavePaintBox* magnified_;
  FilteredWavePaintBox* last_swings_box_;
  FilteredWavePaintBox* proportions_;
  QPushButton* save_;
};

// The first indicator column (7..12) of Series whose name is empty; -1 when every one is used.
int FirstFreeIndicatorColumn(const TTime_Set& Series);

// Shows the window modally with Font on Definition. The confirmed definition (kind 5 with the
// window's turning-point fields, every other field as given) when it closed with OK and a
// column was selected; nothing otherwise, and nothing (after a message) when the series has no
// free indicator column to draw through.
std::optional<IndexDefinition> ShowZigzagDialog(const QFont& Font, const IndexDefinition& Definition,
                                                const FilteredWaveModel& Model,
                                                TTempArray* Column = nullptr,
                                                QWidget* Parent = nullptr);

// What an index selector frame opens its filtered wave with: the window over Model, with the
// parent's font.
ZigzagEditor FilteredWaveEditor(FilteredWaveModel Model);

}  // namespace prices
