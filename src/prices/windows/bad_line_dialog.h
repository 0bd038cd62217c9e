#pragma once
// The bad-line dialog TFF_Err: shows a line of a price file that does not read and its number,
// and asks whether to stop the load, ignore the line or ignore every further bad line.

#include <cstdint>
#include <string>

#include "foundation/windows/base_windows.h"

class QLabel;
class QPushButton;

namespace prices {

class TFF_Err : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TFF_Err(const std::string& Line, int32_t LineNumber, QWidget* parent = nullptr);

  // BadLineExit, BadLineIgnore or BadLineIgnoreAll; Exit when the dialog was closed otherwise.
  int Value() const { return answer_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Choose(int answer);

  QPushButton* exit_;
  QPushButton* ignore_;
  QPushButton* ignore_all_;
  int answer_ = 0;
};

// Shows the dialog modally with Owner's font and returns its answer (the dialog has no Cancel:
// closing it otherwise is Exit).
int AskBadLine(QWidget* Owner, const std::string& Line, int32_t LineNumber);

}  // namespace prices
