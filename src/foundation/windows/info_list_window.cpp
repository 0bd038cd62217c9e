/*
 * Shows lines of text in a modeless window that stays on top. ShowInfoList creates it, gives it
 * the parent's font, places it near the pointer and returns at once, while the window lives on.
 */
#include "foundation/windows/info_list_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"

namespace foundation {

TWW_Info_Univerial::TWW_Info_Univerial(const std::string& Caption, const QStringList& Lines, QWidget* parent)
    : TCorvaFontForm(parent) {
  setObjectName("WW_Info_Univerial");
  setWindowTitle(QString::fromStdString(Caption));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // Closing deletes the window, so it must be created with new and never on the stack.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* list = MakeControl<QListWidget>(this, "ListBox1");
  list->addItems(Lines);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  resize(360, 300);
  CompleteCreation();
}

void ShowInfoList(const std::string& Caption, const QStringList& Lines, QWidget* Parent) {
  auto* window = new TWW_Info_Univerial(Caption, Lines, Parent);
  if (Parent) window->setFont(Parent->font());
  PlaceNearCursor(window, true, true);
  window->show();
}

}  // namespace foundation
