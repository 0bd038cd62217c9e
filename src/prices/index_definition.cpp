/*
 * Stores, reads, compares and checks index definitions, and picks the columns of a series by where
 * they are drawn. Saving, loading, equality and the limits all walk the parameter rows that
 * IndexKindParameters gives for the kind, so they agree on which fields belong to it. The column
 * sets run one shared filter over the visible columns with different tests.
 */
#include "prices/index_definition.h"

#include "foundation/spec_ini_file.h"
#include "prices/index_kinds.h"
#include "prices/price_series.h"

namespace prices {

// The position is the field number stored in definitions, so the order must not change.
const std::array<std::string_view, 7> PriceFieldNames = {
    "Open", "High", "Low", "Close", "Volume", "Open Int", "RSI",
};

namespace {

// Written and read under this one spelling; with another, sections already saved would fall back
// to the default kind.
const char* const kKindKey = "IIINNDEX_Kind";

}  // namespace

void WriteIndexDefinition(foundation::TSpecIniFile& Ini, const std::string& Section,
                          const IndexDefinition& d) {
  Ini.WriteInteger(Section, kKindKey, d.Kind);
  for (const IndexParameter& f : IndexKindParameters(d.Kind)) {
    // Each parameter passes through a double whatever its type; a double holds every 32-bit
    // integer exactly, so the cast back loses nothing.
    const double v = f.ValueIn(d);
    switch (f.Type) {
      case IndexParameterType::Real: Ini.WriteReal(Section, f.Key, v); break;
      case IndexParameterType::Flag: Ini.WriteBool(Section, f.Key, v != 0); break;
      case IndexParameterType::Int32:
      case IndexParameterType::Byte:
        Ini.WriteInteger(Section, f.Key, static_cast<int32_t>(v));
        break;
    }
  }
}

void ReadIndexDefinition(const foundation::TSpecIniFile& Ini, const std::string& Section,
                         IndexDefinition& d) {
  // The kind has to be read first, since it decides which keys follow.
  d.Kind = Ini.ReadInteger(Section, kKindKey, d.Kind);
  for (const IndexParameter& f : IndexKindParameters(d.Kind)) {
    const double dflt = f.FixedDefault ? f.Default : f.ValueIn(d);
    double v = dflt;
    switch (f.Type) {
      case IndexParameterType::Real: {
        // The returned value is what counts; x is just the variable that ReadReal takes.
        double x = dflt;
        v = Ini.ReadReal(Section, f.Key, x, dflt);
        break;
      }
      case IndexParameterType::Flag: v = Ini.ReadBool(Section, f.Key, dflt != 0); break;
      case IndexParameterType::Int32:
      case IndexParameterType::Byte:
        v = Ini.ReadInteger(Section, f.Key, static_cast<int32_t>(dflt));
        break;
    }
    // With a moving average window of 20 in d and 30000 in the section, the limit of 25000 rejects
    // the value and 20 stays.
    f.SetIn(d, f.Admits(v) ? v : dflt);
  }
}

bool IndexDefinitionsEqual(const IndexDefinition& a, const IndexDefinition& b) {
  if (a.Kind != b.Kind) return false;
  // The kinds are equal here, so the rows of one definition serve both. Two moving averages that
  // differ only in HurstWindow are equal, which lets CalcIndex reuse a column.
  for (const IndexParameter& f : IndexKindParameters(a.Kind))
    if (f.ValueIn(a) != f.ValueIn(b)) return false;
  return true;  // kinds 4, 6, 8 and -1 have no parameters
}

bool IndexDefinitionInRange(const IndexDefinition& d) {
  // A kind without parameters passes, the free kind too, which is why CalcIndex also tests
  // IsIndexKind.
  for (const IndexParameter& f : IndexKindParameters(d.Kind))
    if (!f.Admits(f.ValueIn(d))) return false;
  return true;
}

bool IndexInOscillatorPane(const IndexDefinition& d, int32_t Volume_Rect_Part) {
  return Volume_Rect_Part != 0 && IndexIsOscillator(d);
}

bool IsVolumeIndex(const IndexDefinition& d) {
  return d.Kind == IndexKindQuantity && d.Quantity == ColVolume;
}

namespace {

// The visible, non-free columns whose Test equals Flag.
template <class Test>
void ColumnsWhere(const TTime_Set& S, bool Flag, foundation::ObjectSet& Columns, Test test) {
  Columns.Clear();
  for (int c = 0; c < NumValueColumns; ++c) {
    const IndexDefinition& d = S.PriceColumnTable[static_cast<size_t>(c)].ColumnDefinition;
    // Comparing with Flag lets one function give either half: the two Flag values split the
    // visible, non-free columns without overlap.
    if (S.VisibleColumns.Contains(c) && d.Kind != IndexKindFree && test(d) == Flag)
      Columns.Include(c);
  }
}

}  // namespace

// When Volume_Rect_Part is 0 the test fails for every column, so Flag true gives an empty set and
// Flag false all visible, non-free columns.
void OscillatorPaneColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns) {
  const int32_t part = Series.Settings().Volume_Rect_Part;
  ColumnsWhere(Series, Flag, Columns,
               [part](const IndexDefinition& d) { return IndexInOscillatorPane(d, part); });
}

void OscillatorColumns(const TTime_Set& Series, bool Flag, foundation::ObjectSet& Columns) {
  ColumnsWhere(Series, Flag, Columns, IndexIsOscillator);
}

// Hidden oscillator columns do not count, and without a lower pane the answer is false even when
// an oscillator column is visible.
bool TTime_Set::AnyOscillatorShown() const {
  foundation::ObjectSet shown;
  OscillatorPaneColumns(*this, true, shown);
  return !shown.IsEmpty();
}

}  // namespace prices
