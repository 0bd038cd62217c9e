#pragma once
// Spectrum analysis: the spectrum analyzer with its periodogram and cycle extraction, wavelets, autocorrelation and the astronomical cycles.
