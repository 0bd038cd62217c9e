#pragma once
// "Read Neural Net" (TWWQV_NN_Read): the browser of saved nets. It lists the complete nets of a
// folder (QV_Neural_Net at first) with facts from their headers, filters them by recommended
// strategy, shows a net's information and description page, deletes nets after a typed
// confirmation, and returns the chosen net's .nn1 file with its whole path. "Directory"
// (TDD_Dir) picks another folder. Neither changes the process's current folder.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "neuralnet/saved_nets.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QToolButton;

namespace foundation {
class FolderBrowser;
}

namespace neuralnet {

struct NNReadChoice {
  std::string File;       // the .nn1 file, with its folder
  bool AsTemplate = false;
};

class TDD_Dir : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TDD_Dir(const std::string& Folder, QWidget* parent = nullptr);
  std::string Value() const;

 private:
  foundation::FolderBrowser* browser_;
};

// The folder chosen from Folder; nothing on Cancel.
std::optional<std::string> ChooseDirectory(QWidget* parent, const std::string& Folder);

class TWWQV_NN_Read : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // AvailableDays: the days of history the caller can train on; TimeToText: a moment's text.
  TWWQV_NN_Read(double AvailableDays, std::function<std::string(double)> TimeToText,
                const std::string& Folder, QWidget* parent = nullptr);

  // Lists the nets of the folder again.
  void Scan();
  void SetFolder(const std::string& Folder);
  const std::string& Folder() const { return folder_; }
  const std::vector<TNNInfo>& AllNets() const { return all_; }
  // The nets in the grid, in its order.
  const std::vector<const TNNInfo*>& ShownNets() const { return shown_; }
  // The chosen net's file (empty until OK, or when no row was selected).
  NNReadChoice Value() const;
  void SelectRow(int Row);
  void Timer1Timer();

 private:
  void FillGrid();
  void ShowSelected();
  void DeleteSelected();
  void Choose();

  double available_;
  std::function<std::string(double)> time_text_;
  std::string folder_;
  std::vector<TNNInfo> all_;
  std::vector<const TNNInfo*> shown_;
  std::string chosen_;

  QLabel* panel3_;               // Panel3: the folder
  QPushButton* change_dir_;      // BitBtn1
  QToolButton* delete_;          // SpeedButton1
  QComboBox* filter_;            // ComboBox1
  QListWidget* strategies_;      // CheckListBox1
  QTableWidget* grid_;           // StringGrid1
  QListWidget* price_events_;    // ListBox1
  QGroupBox* info_;              // GroupBox "Info"
  QTextBrowser* page_;           // WebBrowser1
  QListWidget* information_;     // ListBox3
  QListWidget* intervals_;       // ListBox2
  QCheckBox* as_template_;       // CheckBox1
  QPushButton* ok_;              // BitBtn2
  QPushButton* cancel_;          // BitBtn3
  QTimer* timer1_;
};

// The browser over Folder (the program's QV_Neural_Net when empty); nothing on Cancel.
std::optional<NNReadChoice> ShowReadNNDialog(QWidget* parent, std::function<std::string(double)> TimeToText,
                                             double AvailableDays, const std::string& Folder = {});

}  // namespace neuralnet
