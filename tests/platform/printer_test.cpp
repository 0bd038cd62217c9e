/*
 * Prints into PDF files in the test home, so no real printer is needed and a finished document is
 * recognised by its first five bytes. Scripted prompts take the place of the user and also record
 * what was asked, which shows both that a dialog came up and that no needless message followed.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>

#include "platform/widgets/printer.h"
#include "platform/prompts.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TestHome;

// A failed assertion here leaves only this helper, and the calling test goes on to its own checks.
void PrintOnePage(QPrinter& printer) {
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  const QRect area = platform::PrintableArea(printer);
  painter.drawRect(area.adjusted(10, 10, -10, -10));
  painter.drawText(area, Qt::AlignCenter, "Quarvel");
  // Ending the painter finishes the document; the callers read the file right afterwards.
  painter.end();
}

TEST(Printer, PrintsToAPdfFile) {
  QPrinter printer;
  platform::PrintToPdf(printer, TestHome() + "page.pdf");
  PrintOnePage(printer);
  EXPECT_EQ(ReadFileBytes(TestHome() + "page.pdf").substr(0, 5), "%PDF-");
}

TEST(Printer, DialogAnswersChooseTheOutput) {
  testing_support::ScriptedPrompts prompts;
  // The answers are used up in order: the first choice gets the file name and the second is
  // cancelled.
  prompts.Input(TestHome() + "chosen.pdf").Answer(platform::PromptAnswer::Cancel);

  QPrinter printer;
  ASSERT_TRUE(platform::ChoosePrinter(printer));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  PrintOnePage(printer);
  EXPECT_EQ(ReadFileBytes(TestHome() + "chosen.pdf").substr(0, 5), "%PDF-");

  QPrinter untouched;
  const QString before = untouched.outputFileName();
  EXPECT_FALSE(platform::ChoosePrinter(untouched));
  EXPECT_EQ(untouched.outputFileName(), before);
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0].kind, platform::PromptKind::Printer);
}

// Every printing window starts through BeginPrinting: without a printer to print to the user
// is told so and nothing starts; a file or a known printer starts the document.
TEST(Printer, BeginningWithoutAPrinterSaysSo) {
  testing_support::ScriptedPrompts prompts;
  prompts.Answer(platform::PromptAnswer::Ok);
  QPrinter none;
  none.setOutputFormat(QPrinter::NativeFormat);
  // With a made-up printer name and no output file there is nowhere to print.
  none.setPrinterName("No printer of this name");
  QPainter painter;
  EXPECT_FALSE(platform::HasPrinterOutput(none));
  EXPECT_FALSE(platform::BeginPrinting(painter, none, "Document"));
  EXPECT_FALSE(painter.isActive());
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_EQ(prompts.Messages()[0], platform::NoPrinterMessage);

  QPrinter file;
  platform::PrintToPdf(file, TestHome() + "begun.pdf");
  // The same painter can be used again because the refused start left it inactive.
  ASSERT_TRUE(platform::BeginPrinting(painter, file, "Document"));
  EXPECT_EQ(file.docName(), "Document");
  painter.end();
  EXPECT_EQ(ReadFileBytes(TestHome() + "begun.pdf").substr(0, 5), "%PDF-");
  // The count is still one, so a successful start shows no message.
  EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST(Printer, OrientationTurnsThePrintableArea) {
  QPrinter printer;
  platform::PrintToPdf(printer, TestHome() + "turned.pdf");
  platform::SetLandscape(printer, false);
  const QRect portrait = platform::PrintableArea(printer);
  platform::SetLandscape(printer, true);
  const QRect landscape = platform::PrintableArea(printer);
  EXPECT_GT(portrait.height(), portrait.width());
  EXPECT_GT(landscape.width(), landscape.height());
  // The area starts at the origin, not at the paper margin, so drawing code can use it directly as
  // painter coordinates.
  EXPECT_EQ(landscape.topLeft(), QPoint(0, 0));
}

TEST(Printer, UnknownPrinterNameIsRefused) {
  QPrinter printer;
  // The output is set to PDF first, so that a refused selection which still changed the format
  // would be noticed.
  platform::PrintToPdf(printer, TestHome() + "x.pdf");
  EXPECT_FALSE(platform::SelectPrinter(printer, "no such printer 8c1f"));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

}  // namespace
