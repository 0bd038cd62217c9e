#pragma once
// "Confirmation" (TWWAsk_Yes): the confirmation the user answers by typing YES, asked before
// deletions. The edit turns letters to upper case, so "yes" typed counts.

#include <QString>

#include "foundation/windows/base_windows.h"

class QLineEdit;

namespace strategies {

inline constexpr const char* AskTypeYesBanner = "Напечатайте \"YES\", если Ваше решение окончательно";

class TWWAsk_Yes : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWAsk_Yes(QWidget* parent = nullptr);
  // The edit's text.
  QString Value() const;

 private:
  QLineEdit* edit_;  // Edit1
};

// True only when OK was pressed with exactly "YES" in the edit.
bool AskTypeYes(QWidget* parent = nullptr);

}  // namespace strategies
