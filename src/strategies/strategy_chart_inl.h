/*
 * Walks the table's slots in ascending order, so an element in a higher slot paints over those
 * below it; empty slots are skipped before Checked is asked about them.
 */
#pragma once
// The element drawing of strategy_chart.h.

#include <QPainter>
#include <QPen>

namespace strategies {

template <class CheckedSlot>
void DrawStrategyElements(QPainter& Canvas, const foundation::ScreenRect& Rect,
                          const StrategyElementTable& Table, CheckedSlot&& Checked,
                          const BarView* Range) {
  for (int32_t s = 1; s <= StrategySlotCount; ++s) {
    TStrategyElement* e = Table.At(s);
    if (!e || !Checked(s)) continue;
    if (Range)
      e->DrawRange(Canvas, Rect, Range->First, Range->Last);
    else
      e->Draw(Canvas, Rect);
  }
  Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

}  // namespace strategies
