#pragma once
// The price series subsystem: the price history and its bars, the price text line parser, the
// text import, the bar quantities, work columns, zigzag, index definitions and their
// computation, price events, the drawing of a series, and the price-structure analyses (the
// turning-point model, the MESA projection, the long-memory measures).

#include "prices/bar_quantities.h"
#include "prices/bar_sizes.h"
#include "prices/chaos_analysis.h"
#include "prices/csi_file.h"
#include "prices/filtered_wave.h"
#include "prices/format_recognition.h"
#include "prices/index_computation.h"
#include "prices/index_definition.h"
#include "prices/mbf_reals.h"
#include "prices/mesa_projection.h"
#include "prices/metastock_library.h"
#include "prices/open_history.h"
#include "prices/price_bar.h"
#include "prices/price_change_spec.h"
#include "prices/price_events.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_series_view.h"
#include "prices/price_text_file.h"
#include "prices/price_text_parser.h"
#include "prices/record_adding.h"
#include "prices/series_drawing.h"
#include "prices/split_gaps.h"
#include "prices/standard_ratios.h"
#include "prices/swing_height_range.h"
#include "prices/turning_points.h"
#include "prices/work_column.h"
#include "prices/zigzag.h"
