#pragma once
// The list-box and grid forms of the table export (foundation/axes.h): a list box or a grid as
// HTML, a list box through the table window to a file, the clipboard or the printer, and a
// button centred on its panel.

#include <QListWidget>
#include <QTableWidget>
#include <string>
#include <vector>

#include "foundation/glyphs.h"

namespace foundation {

// The grid's items (row by row, every row and column, fixed ones included) with its column
// widths as an HTML table in its font face; each piece one line of F.
void StringGridToHtml(const QTableWidget& Grid, std::vector<std::string>& F, int FixedCols,
                      int FixedRows, const std::string& FixedAttr);
// The list box's items as a one-column HTML table in its font face.
void ListBoxToHtml(const QListWidget& ListBox, std::vector<std::string>& F);
// The list box as an HTML file (UTF-8 with its charset line). False (reported) on failure.
bool SaveListBoxAsHtml(const QListWidget& ListBox, const std::string& FileName);

// The table window for the list box's lines, with Title above them ("NULL": no title), proposing
// LastFileName (the file last chosen, which it then remembers). On OK the lines go where the
// user chose: to a Windows-1251 or DOS (866) text file, to the clipboard or to the printer (each
// line after nine blanks). A list in the symbol font is written as its glyph bytes and comes
// with a warning that only that font shows it; its preview in words spells the glyphs by Glyphs
// and AspectNames (none: no spelling).
void ShowListInTableWindow(QListWidget& ListBox, const std::string& Title,
                           std::string& LastFileName, const GlyphSettings* Glyphs = nullptr,
                           const std::vector<std::string>& AspectNames = {});

// Button.Left := (Panel.Width - Button.Width) / 2.
void CentreButtonOnPanel(QWidget& Button, const QWidget& Panel);

}  // namespace foundation
