#pragma once
// "Read Black Box Index" (TMM_BB_Read): the modal browser through which the Bradley window
// chooses a model file. It lists the model files of a folder that match the masks with the four
// words of each model's header, shows the chosen model's information lines, deletes a file after
// the typed confirmation and returns the chosen file's full name.

#include <string>
#include <vector>

#include "bradley/black_box_index.h"
#include "foundation/windows/base_windows.h"

class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace bradley {

class TMM_BB_Read : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TMM_BB_Read(const std::string& Masks, const std::string& Folder, QWidget* parent = nullptr);

  const std::vector<BlackBoxEntry>& Entries() const { return entries_; }
  // The full name of the current row's file; empty on the header row.
  std::string ChosenFile() const;
  void FillList();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RowChosen();
  void DeleteCurrent();
  void Tick();

  std::string masks_, folder_;
  std::vector<BlackBoxEntry> entries_;
  QTableWidget* grid_;
  QTextEdit* info_;
  QPushButton *ok_, *cancel_, *delete_;
  QTimer* timer_;
};

// The pictures of the model styles 1..5 and of the others (16 x 16).
QPixmap StylePicture(int Index);

// Shows the window modally over the files of Folder matching Masks, with Caption when it is not
// empty; the chosen file's full name after OK, empty after Cancel.
std::string ReadBlackBoxIndex(QWidget* Parent, const std::string& Masks, const std::string& Folder,
                              const std::string& Caption);

}  // namespace bradley
