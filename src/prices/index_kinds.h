#pragma once
// What differs by index kind is one row per kind 0..11 of a table in index_kinds.cpp
// (IndexKindOps): the kind's names, the parameters of its own group of fields (ini keys, where
// each lies in the packed record, the limits a file may give), its display names, where it is
// drawn, how it is computed and how its column is named and scaled. The names, display names and
// classifications of index_definition.h are answered there; this header gives the rest to the
// ini section, the comparison and the index computation (TTime_Set::CalcIndex). The windows keep
// rows of their own for the selector frame's pages and the add-indicator dialogs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "prices/index_definition.h"
#include "prices/work_column.h"

namespace prices {

// One parameter of a kind: its ini key, where its field lies in the packed record and how wide
// it is. The record is packed, so a field is copied out and in through its bytes, never reached
// through a reference or a member pointer (either assumes an alignment the field lacks).
enum class IndexParameterType { Int32, Flag, Real, Byte };
struct IndexParameter {
  const char* Key;
  size_t Offset;
  IndexParameterType Type;
  // Read with this default instead of the field's current value.
  bool FixedDefault = false;
  double Default = 0;
  // A value read outside Min..Max is refused: the field keeps its default.
  double Min = -1e300, Max = 1e300;

  double ValueIn(const IndexDefinition& Definition) const;
  void SetIn(IndexDefinition& Definition, double Value) const;
  bool Admits(double Value) const { return Value >= Min && Value <= Max; }
};

// The columns one computation works in: the result (one value per bar) and three scratch
// columns of the bars' count, made when first asked for.
class IndexWork {
 public:
  IndexWork(const TTime_Set& Series, TTempArray& Result);

  const TTime_Set& Series;
  TTempArray& Result;
  const int32_t Bars;

  TTempArray& A() { return Made(a_); }
  TTempArray& C() { return Made(c_); }
  TTempArray& Scratch() { return Made(scratch_); }

 private:
  TTempArray& Made(std::optional<TTempArray>& Column) {
    if (!Column) Column.emplace(Bars);
    return *Column;
  }
  std::optional<TTempArray> a_, c_, scratch_;
};

// The kinds 0..11 (-1, the free kind, and any other number are none).
bool IsIndexKind(int32_t Kind);
// The fields of the kind's own group, in the order they are written; none for kinds 4, 6, 8
// and for what is no kind.
std::span<const IndexParameter> IndexKindParameters(int32_t Kind);
// The values of Definition into Work.Result (missing where the kind gives none); nothing for
// what is no kind.
void ComputeIndexKind(IndexWork& Work, const IndexDefinition& Definition);
// The name of a column computed from Definition into Series: ColumnKindNames[kind] and the
// kind's suffix (cut to 20 characters), the bar quantity's name for kind 0; at most 50
// characters.
std::string IndexColumnTitle(const TTime_Set& Series, const IndexDefinition& Definition);
// The text after ColumnKindNames[kind] in that name, uncut; empty for kinds without one.
std::string IndexColumnSuffix(const TTime_Set& Series, const IndexDefinition& Definition);
// The scale group of that column (PriceScaleGroup, FixedScaleGroup or 0, the quantity's own for
// kind 0).
uint8_t IndexColumnScaleGroup(const IndexDefinition& Definition);
// That column is drawn one pixel wide (the relative price oscillator).
bool IndexColumnThinLine(const IndexDefinition& Definition);

// The RSI of every position of Closes (in time order, from 0) over the differences of the
// window i - N + 1 .. i that have both closes; missing unless more than N div 2 differences
// were taken and some were losses.
std::vector<double> RsiOf(const std::vector<double>& Closes, int32_t N);

}  // namespace prices
