#pragma once
// "Mirror List": a viewer over the program's list of named pictures, one at a time, chosen by
// name; "Del" removes the chosen entry and "Clear" all of them. One window for the whole run,
// shown from "View > Mirror List".

#include "foundation/windows/base_windows.h"
#include "mainwin/mirror_list.h"

class QComboBox;
class QLabel;

namespace mainwin {

class TSS_Mirror : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_Mirror(MirrorList& List, QWidget* parent = nullptr);
  // The names listed again (the last one chosen) and the picture repainted.
  void Refresh();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowChosen();
  void DeleteChosen();

  MirrorList& list_;
  QComboBox* names_;
  QLabel* picture_;
};

// The window without controls that "Tools > Tools Window" shows.
class TWKQExpertTools : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWKQExpertTools(QWidget* parent = nullptr);
};

}  // namespace mainwin
