#pragma once
// Printer set-up helpers over QPrinter, and the print dialog, which goes through the prompts
// (platform/prompts.h) so that tests can answer it and print to a PDF file.

#include <QPrinter>

class QPainter;
#include <QRect>
#include <string>
#include <vector>

namespace platform {

// The print dialog: sets up printer and returns true on OK. A responder that answers with a
// file name in `value` sends the output to that PDF file instead (how tests print).
bool ChoosePrinter(QPrinter& printer);

// Names of the printers the system knows, and the default one ("" when there is none).
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();

// Makes printer print to the named system printer; false (printer unchanged) when no printer
// has that name.
bool SelectPrinter(QPrinter& printer, const std::string& name);

// Sends the printer's output to a PDF file (the name passes through the path resolver).
void PrintToPdf(QPrinter& printer, const std::string& file_name);

// Page orientation: true for landscape.
void SetLandscape(QPrinter& printer, bool landscape);

// What the user is told when nothing can be printed: the system knows no printer (and the
// output is no file), or the printer does not start.
inline constexpr const char* NoPrinterMessage =
    "No printer is set up: install a printer in the system to print.";
inline constexpr const char* PrinterFailedMessage = "The printer cannot print.";

// Whether Printer has somewhere to print to: a file, or a printer the system knows.
bool HasPrinterOutput(const QPrinter& printer);

// Every window that prints starts its document here: Painter begins on Printer with the
// document name DocName. When there is no printer to print to, or it does not start, the user
// is told so (NoPrinterMessage, PrinterFailedMessage) and the answer is false, nothing printed.
bool BeginPrinting(QPainter& painter, QPrinter& printer, const std::string& doc_name);

// The printable area of a page in device pixels, origin at the top left of that area (the
// rectangle a painter on the printer draws in).
QRect PrintableArea(const QPrinter& printer);

}  // namespace platform
