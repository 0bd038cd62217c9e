#include "foundation/windows/print_lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace foundation {

void PrintLines(QPrinter& Printer, const QString& FontName, int PointSize,
                const std::vector<std::string>& Lines, const QString& Indent) {
  QPainter painter;
  if (!platform::BeginPrinting(painter, Printer, Printer.docName().toStdString())) return;
  QFont font(FontName);
  font.setPointSize(PointSize);
  painter.setFont(font);
  const QRect area = platform::PrintableArea(Printer);
  const QFontMetrics metrics(font, &Printer);
  int y = area.top();
  for (const std::string& line : Lines) {
    if (y + metrics.height() > area.bottom() && y > area.top()) {
      Printer.newPage();
      y = area.top();
    }
    painter.drawText(area.left(), y + metrics.ascent(), Indent + QString::fromStdString(line));
    y += metrics.height();
  }
  painter.end();
}

}  // namespace foundation
