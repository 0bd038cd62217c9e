#include "platform/widgets/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>

#include "platform/path_resolver.h"
#include "platform/prompts.h"

namespace platform {

bool ChoosePrinter(QPrinter& printer) {
  PromptRequest r;
  r.kind = PromptKind::Printer;
  r.printer = &printer;
  PromptReply reply = Ask(r);
  if (reply.answer != PromptAnswer::Ok) return false;
  if (!reply.value.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(reply.value));
  }
  return true;
}

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::string DefaultPrinterName() { return QPrinterInfo::defaultPrinterName().toStdString(); }

bool SelectPrinter(QPrinter& printer, const std::string& name) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return false;
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(info.printerName());
  return true;
}

void PrintToPdf(QPrinter& printer, const std::string& file_name) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(ResolvePath(file_name)));
}

void SetLandscape(QPrinter& printer, bool landscape) {
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool HasPrinterOutput(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  if (!printer.outputFileName().isEmpty()) return true;
  const QStringList known = QPrinterInfo::availablePrinterNames();
  return !printer.printerName().isEmpty() && known.contains(printer.printerName());
}

bool BeginPrinting(QPainter& painter, QPrinter& printer, const std::string& doc_name) {
  if (!HasPrinterOutput(printer)) {
    ShowMessage(NoPrinterMessage);
    return false;
  }
  printer.setDocName(QString::fromStdString(doc_name));
  if (!painter.begin(&printer)) {
    ShowMessage(PrinterFailedMessage);
    return false;
  }
  return true;
}

QRect PrintableArea(const QPrinter& printer) {
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  return QRect(0, 0, area.width(), area.height());
}

}  // namespace platform
