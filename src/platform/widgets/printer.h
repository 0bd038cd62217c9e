#pragma once
// Printer set-up helpers over QPrinter, and the print dialog, which goes through the prompts
// (platform/prompts.h) so that tests can answer it and print to a PDF file.

#include <QPrinter>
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

// The printable area of a page in device pixels, origin at the top left of that area (the
// rectangle a painter on the printer draws in).
QRect PrintableArea(const QPrinter& printer);

}  // namespace platform
