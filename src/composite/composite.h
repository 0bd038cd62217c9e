#pragma once
// Composite analysis: the astronomical composites, their terms, the sum of composites and its reports.

#include "composite/composite_analysis.h"
#include "composite/composite_engine.h"
#include "composite/composite_zones.h"
#include "composite/harmonics.h"
#include "composite/composite_drawing.h"
#include "composite/composite_term.h"
#include "composite/composite_colours.h"
#include "composite/composite_diagram.h"
#include "composite/picture_settings.h"
#include "composite/span_zoom.h"
