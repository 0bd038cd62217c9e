#pragma once
// A window that shows a list of lines (the buy/sell prices of a test, ...): one list filling
// it, beside the mouse pointer, staying on top; it frees itself when closed.

#include <QStringList>
#include <string>

#include "foundation/windows/base_windows.h"

namespace foundation {

class TWW_Info_Univerial : public TCorvaFontForm {
  Q_OBJECT
 public:
  TWW_Info_Univerial(const std::string& Caption, const QStringList& Lines, QWidget* parent = nullptr);
};

// Shows Lines under Caption in a new list window without waiting, with the font of Parent.
void ShowInfoList(const std::string& Caption, const QStringList& Lines, QWidget* Parent = nullptr);

}  // namespace foundation
