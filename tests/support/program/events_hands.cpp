/*
 * Fills the events model by way of the visible controls, each step resting on the one before: the
 * page is chosen, the editor opened from it, and its combo box changed before "+" is pressed.
 */
#include "events_hands.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include "mainwin/windows/main_form.h"
#include "models/windows/events_model_editor.h"
#include "support/window_test_support.h"
#include "user_hands.h"

namespace program_test {

void ChoosePage(ProgramRun& Run, const std::string& Page) {
  ChooseItem(testing_support::Find<QWidget>(&Run.Form(), "ListView1"), Page);
}

models::TWW_EdEv* OpenEventsEditor(ProgramRun& Run) {
  ChoosePage(Run, "VazidAdezod");
  Press(&Run.Form(), "Редактор моделей");
  return TopWindow<models::TWW_EdEv>();
}

void ChooseIngress(models::TWW_EdEv& Editor) {
  QComboBox* when = nullptr;
  // Found by its present text, so the box must still stand at "Нахождения"; of several such, the
  // last wins.
  for (QComboBox* c : Editor.findChildren<QComboBox*>())
    if (c->isVisible() && c->currentText() == "Нахождения") when = c;
  ASSERT_NE(when, nullptr) << "the first page's \"Нахождения\"";
  ChooseItem(when, "Вхождения");
}

void AddEventAsUser(ProgramRun& Run, bool Ingress) {
  models::TWW_EdEv* editor = OpenEventsEditor(Run);
  ASSERT_NE(editor, nullptr);
  if (Ingress) ChooseIngress(*editor);
  Press(editor, "+");
  editor->close();
  Wait();
}

}  // namespace program_test
