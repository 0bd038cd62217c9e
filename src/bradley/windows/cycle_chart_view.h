#pragma once
// The cycle-chart analyzer's two helpers: "Williams Model" (TCIR_ChW), the modal choice of the
// kind of charts a new model builds, and "Cycle Chart" (TCIR_Chart), the wheel of one chart of
// the analyzer with the positions of its objects listed beside it.

#include <QStringList>
#include <optional>

#include "bradley/cycle_chart.h"
#include "chartdata/wheel_context.h"
#include "foundation/windows/base_windows.h"

class QComboBox;
class QListWidget;

namespace chartdata {
struct ChartDataContext;
}
namespace foundation {
class DrawBox;
}

namespace bradley {

class TCIR_ChW : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TCIR_ChW(const QStringList& Kinds, int32_t Kind, QWidget* parent = nullptr);
  int32_t Value() const;

 private:
  QComboBox* kinds_;
};

// The kind chosen after OK, nothing after Cancel.
std::optional<int32_t> ChooseCycleKind(QWidget* Parent, const QStringList& Kinds, int32_t Kind);

class TCIR_Chart : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TCIR_Chart(chartdata::ChartDataContext& ChartData, QWidget* parent = nullptr);

  // Shows Chart (null: nothing) with the objects whose flags are set.
  void ShowChart(const CycleChart* Chart, const std::array<int16_t, foundation::NumObjectSlots>& Flags);
  bool HasChart() const { return shown_; }
  QListWidget* Positions() const { return list_; }

 private:
  void Paint(QPainter& Canvas, int Width, int Height);

  chartdata::ChartDataContext& chartdata_;
  chartdata::WheelContext wheel_;
  std::array<int16_t, foundation::NumObjectSlots> flags_{};
  foundation::ObjectArray longitudes_{};
  bool shown_ = false;
  foundation::DrawBox* box_;
  QListWidget* list_;
};

}  // namespace bradley
