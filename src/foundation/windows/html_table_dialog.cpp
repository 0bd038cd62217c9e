/*
 * Saves a list widget as an HTML file after two questions: a small dialog settles whether the
 * browser opens the result, then the platform's file prompt settles the name. PrintListBoxAsHtml
 * runs these steps in order and stops at the first that is cancelled or fails, so the browser is
 * started only for a file that was written.
 */
#include "foundation/windows/html_table_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/axes_export.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"

namespace foundation {

TDHTML_PrintTable::TDHTML_PrintTable(QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("DHTML_PrintTable");
  setWindowTitle(QString::fromUtf8("HTML-документ"));
  choice_ = MakeControl<QComboBox>(this, "ComboBox1");
  choice_->addItem(QString::fromUtf8("Создать HTML-файл"));
  choice_->addItem(QString::fromUtf8("Создать HTML-файл и запустить браузер"));
  choice_->setCurrentIndex(1);
  const OkCancelRow buttons = MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choice_);
  layout->addLayout(buttons.row);
  CompleteCreation();
}

// The answer is the entry's position: index 1 is the second entry the constructor adds, so
// reordering the entries changes it.
bool TDHTML_PrintTable::Value() const { return choice_->currentIndex() == 1; }

void PrintListBoxAsHtml(QListWidget& ListBox, QWidget* Parent) {
  TDHTML_PrintTable dialog(Parent);
  PlaceNearCursor(&dialog, true, true);
  const std::optional<bool> browse = ShowModal(dialog);
  if (!browse) return;
  const std::optional<std::string> chosen =
      platform::SaveFileName("Save HTML File", ProgramFolder(), "HTML File (*.htm)");
  if (!chosen) return;
  const std::string file = WithExtension(*chosen, ".htm");
  if (!SaveListBoxAsHtml(ListBox, file)) return;
  // Pending events, such as repaints of what the closed dialogs covered, are handled before the
  // browser is started.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  if (*browse) ShowHtmlPage(file);
}

}  // namespace foundation
