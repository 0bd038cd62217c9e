#pragma once
// Index computation: an IndexDefinition turned into the numbers of that index for every bar,
// either into a caller's work column or into a free index column (7..12) of the price series,
// which then carries the definition, a generated name and a scale group so that the charts draw
// it. The operations are members of TTime_Set (declared in price_series.h):
//
//   CalcIndex (Definition, Out)
//     -1 for a definition whose windows or passes lie beyond their limits
//     (IndexDefinitionInRange). With Out: -1 for a free definition, else 1 with the values in
//     Out (kind 0: the bar quantity). Without Out: -1 for a free definition or when no index
//     column is free; else the column holding the index. Kind 0 answers columns 0..6 for quantities 0..6 and computes any
//     larger quantity into the first free column; other kinds reuse a named column whose
//     definition is equal (IndexDefinitionsEqual) or compute into the first free column, which
//     takes the definition, the name ColumnKindNames[kind] + suffix (at most 50 characters), the
//     kind's scale group and joins the visible columns. The value ranges are recomputed after
//     every computation of a kind other than 0 and after every column that was filled.
//   SetColumnIndex (Col, Definition)
//     Computes the definition and stores it into column Col of every bar; the column's name and
//     definition are not touched.
//   ResetIndexColumns ()
//     Frees the index columns 7..12 and computes the RSI into column 6.
//   DeriveColumn (Col, Lag)
//     Column Col := its own difference over Lag bars, scale group 0, name "Derive(" + name + ","
//     + Lag + ")".
//   SlopeValue (A, B, SubKind, Exponent, J, VB, VA)
//     The zigzag ramp at bar J between turning bars A and B: with u the position of J between A
//     and B (by bar index or by time, DETRENDED_ZIGZAG_BASIS) and m = VA + (VB - VA) u: sub-kind
//     1 sign(m) |m|^Exponent, 2 +1 on rising swings and -1 on falling ones, 3 the sign of m, 4 u,
//     others 0.
//
// Index kinds and how they are computed, each a row of the table in index_kinds.cpp
// (smooth(w, m): TTempArray::Smooth):
//   1 moving average of a field; 2 the field minus its average; 3 relative price oscillator
//   (MA1 - MA2) / |MA3|; 4 MACD histogram (12, 26, 9); 5 turning points, the zigzag line or a
//   zone/ramp built on it; 6 Close minus the first Close of the bar's segment; 7 volatility, the
//   smoothed deviation of the true range or the close changes from their average; 8 RSI over
//   14 bars; 9 big changes +1 / -1 / 0; 10 ADX; 11 Hurst exponent.

#include <cstdint>
#include <span>
#include <string_view>

#include "prices/index_definition.h"
#include "prices/price_bar.h"

namespace foundation {
class TCorvaDoubleList;
}

namespace prices {

// Named oscillators over bars in time order (numbered from 0): "RSI:n" (14), "KFAST:n" (5),
// "DFAST:n:m" (5, 3), "DSLOW:n:m" (5, 3); the name in any case, a missing or bad number takes
// the default. Out := one value per bar, missing where undefined; false (and only missing
// values) for any other name.
bool ComputeOscillatorByName(std::span<const TSingle_Time_Set> Bars, std::string_view Spec,
                             foundation::TCorvaDoubleList& Out);

}  // namespace prices
