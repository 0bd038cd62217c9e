#pragma once
// What the "Choices of Criteria" window remembers for the run of the program (never stored in a
// file): the sets of every page with the planet-status filters, the Aspects page's coordinate,
// exactness, side and orb, the angle grid's coordinate lines, step, orb factor, "Position" and
// "Aspects between Planets", the active page and the last name "Save Events List" used. The
// fields of the page records that the window does not remember keep their first values here.

#include <string>

#include "models/criteria_generators.h"

namespace models {

struct CriteriaChoices {
  AspectCriteria Aspects;
  MiddlePointCriteria MiddlePoints;
  PositionCriteria Position;
  PatternCriteria Patterns;
  CoordinateCriteria Coordinates;
  MotionCriteria Retrogrades;
  AngleGridCriteria AngleGrid;
  PictureAspectCriteria Pictures;
  FrontBackCriteria FrontBack;
  TowardsFromCriteria TowardsFrom;
  PhaseCriteria Phases;
  StelliumCriteria Stellium;
  ZodiacalAspectCriteria Zodiacal;
  AngleFunctionCriteria AngleFunctions;
  CalendarCriteria Calendar;
  int HoursIngressItem = 0;  // "Planetary Hours": 0 position, 1 ingress
  int ActivePage = 0;
  std::string LastListFile;
};

}  // namespace models
