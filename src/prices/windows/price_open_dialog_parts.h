#pragma once
// What the parts of the open dialog share (price_open_dialog.cpp with the creation, showing,
// loading, preview and refresh; price_open_text_page.cpp, price_open_folders.cpp and
// price_open_databases.cpp with the pages and the folder and history lists).

#include <QIcon>
#include <QString>
#include <string>

class QColor;

namespace prices {

inline QString Q(const std::string& S) { return QString::fromStdString(S); }

// A small round mark: the tab icons (full: the page has content) and the two blinking warnings.
QIcon RoundIcon(const QColor& Fill);

// The caption of the text page's format group for a date and time layout.
QString FormatGroupCaption(int DateLayout, int TimeLayout);

}  // namespace prices
