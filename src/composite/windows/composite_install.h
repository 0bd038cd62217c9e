#pragma once
// The one place where the windows of the astronomical composites enter the program. Until they are built, their
// commands stand registered without an action: each keeps its place in the main window's menus
// and panels, disabled, with its hint. A command built here replaces its entry (register it
// with its action; docs/ARCHITECTURE.md, "How to add a command").

#include <QRect>

#include "foundation/windows/program_registry.h"
#include "composite/composite_context.h"

class QPainter;

namespace strategies {
struct StrategiesContext;
}

namespace composite {

// The maker's banner over a picture's rectangle: a graded background when Grade is set, and the
// maker's name at the top (Position 0), a fifth down (1) or at the bottom (2).
void DrawMakerBanner(QPainter& P, const QRect& R, int Position, bool Grade);

// Registers the commands; Context and Registry outlive them.
void InstallWindows(foundation::ProgramRegistry& Registry, CompositeContext& Context);

}  // namespace composite
