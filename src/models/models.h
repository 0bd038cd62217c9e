#pragma once
// The event models: the model object with its time grid, bar positions, event series and
// marked intervals, the drawing of the model's curves, the interval kinds, the marked moment,
// the trader settings files, the events model list with its events files and values, and the
// knowledge base.

#include "models/bar_size_table.h"
#include "models/black_box_weights.h"
#include "models/angle_grid_preview.h"
#include "models/composite_terms.h"
#include "models/criteria_choices.h"
#include "models/criteria_generation.h"
#include "models/criteria_generators.h"
#include "models/criteria_list.h"
#include "models/event_series.h"
#include "models/events_model_list.h"
#include "models/events_model_values.h"
#include "models/find_dynamic.h"
#include "models/interval_kinds.h"
#include "models/knowledge_base.h"
#include "models/marked_moment.h"
#include "models/model_profile.h"
#include "models/model_drawing.h"
#include "models/standard_sets.h"
