#pragma once
// The price series subsystem: the price history and its bars, the price text line parser, the
// text import and the bar quantities.

#include "prices/bar_quantities.h"
#include "prices/index_definition.h"
#include "prices/price_bar.h"
#include "prices/price_import.h"
#include "prices/price_series.h"
#include "prices/price_text_parser.h"
