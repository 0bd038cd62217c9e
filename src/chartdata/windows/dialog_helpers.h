#pragma once
// Small pieces the chart-data dialogs share: the value an angle edit shows, file names with a
// given extension, and the symbol font.

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

namespace foundation {
class THEditMask;
}

namespace chartdata {

// The packed value the edit's text stands for; the value it holds when the text does not read
// (the text is checked when the focus leaves the edit, which a click on a button need not do).
double EditPackedValue(const foundation::THEditMask* edit);

// FileName with its extension replaced by Ext (".rlsh"), or Ext appended when it has none.
std::string WithExtension(const std::string& FileName, const std::string& Ext);

// The symbol font in the given point size.
QFont SymbolFont(int pointSize);

}  // namespace chartdata
