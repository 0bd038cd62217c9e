#pragma once
// "Bayer Criteria" (TWW_Bayer): the ready rule models of the program's BAYER folder
// (eventtests/bayer_rules.h), one line each, with the description of the line clicked. OK hands
// back the full path of the current line's model; the process's current folder is never
// changed. The line current when the window closes is current again at its next showing.

#include <string>
#include <vector>

#include "eventtests/bayer_rules.h"
#include "foundation/windows/base_windows.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace eventtests {

class TWW_Bayer : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  // The models of Folder (the program's BAYER folder when empty).
  explicit TWW_Bayer(QWidget* parent = nullptr, std::string Folder = {});

  // The full path of the model chosen with OK; empty when no line was current.
  const std::string& ChosenModelFile() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ShowDescription();

  std::string folder_;
  std::string chosen_;
  QListWidget* list_;
  QPlainTextEdit* memo_;
  QPushButton *ok_, *cancel_;
};

// Shows the window modally; the full path of the rule model chosen with OK, or empty.
std::string ChooseRuleModel(QWidget* Parent);

}  // namespace eventtests
