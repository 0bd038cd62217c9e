#pragma once
// Spectrum analysis: the spectrum analyzer with its periodogram and cycle extraction, wavelets, autocorrelation and the astronomical cycles.

#include "spectrum/autocovariance.h"
#include "spectrum/periodogram.h"
#include "spectrum/cycle_box.h"
#include "spectrum/cycle_extraction.h"
#include "spectrum/astro_coordinates.h"
#include "spectrum/astro_cycles.h"
