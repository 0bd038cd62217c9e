#pragma once
// Owner-drawn combo-box items with a small picture at the left: arrow items, marker items and
// the range items of the basic-interval boxes. The windows' item delegates call these with the
// item's rectangle; highlighted means selected or focused.

#include <QRect>
#include <string>

class QPainter;

namespace foundation {

// Item 0: a yellow square over a base line; other items: a red arrow over it. Bold Arial text,
// its height one less than the item's, 17 pixels right of the left edge.
void DrawArrowComboItem(QPainter& canvas, const QRect& rect, int index, const std::string& text,
                        bool highlighted);
// Item 0: a yellow block with a red-outlined ellipse; other items: a blue-to-red gradient with a
// white arrow. Text as DrawArrowComboItem.
void DrawMarkerComboItem(QPainter& canvas, const QRect& rect, int index, const std::string& text,
                         bool highlighted);
// Items "All Points", "Last Cycles (Multi Frame)" ("Last Cycles" when the rectangle is too
// narrow for it), "Last Bars", with their pictures; bold Arial of 8 points.
void DrawRangeComboItem(QPainter& canvas, const QRect& rect, int index, bool highlighted);

}  // namespace foundation
