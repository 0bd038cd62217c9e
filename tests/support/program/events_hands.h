#pragma once
// The events model as a user fills it: the "VazidAdezod" page chosen in the main window's list
// of pages (bottom left), its "Редактор моделей" opened, the event of the editor's first page
// put in with "+".

#include <string>

#include "program_fixture.h"

namespace models {
class TWW_EdEv;
}

namespace program_test {

// Chooses the page Page ("VazidAdezod", "Инструментарий", …) in the main window's list of pages.
void ChoosePage(ProgramRun& Run, const std::string& Page);
// The events model editor opened from the VazidAdezod page (which stays chosen).
models::TWW_EdEv* OpenEventsEditor(ProgramRun& Run);
// The editor's first page set to a planet entering a sign (an instant event, now and then)
// instead of being in one (an event that lasts).
void ChooseIngress(models::TWW_EdEv& Editor);
// The event of the editor's first page (an ingress when Ingress, else being in a sign) put into
// the events model with "+"; the editor closed, the VazidAdezod page left chosen.
void AddEventAsUser(ProgramRun& Run, bool Ingress);

}  // namespace program_test
