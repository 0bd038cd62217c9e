#pragma once
// The aspects of chart 1 that the natal wheel lists and the main window keeps in the program's
// first aspect list: chart 1 computed with speeds over every object, its aspects found among the
// main window's aspect objects within its aspect orb; chart 1's own object flags stay.

#include "mainwin/mainwin_context.h"

namespace mainwin {

void RefreshChart1Aspects(MainWinContext& Context);

}  // namespace mainwin
