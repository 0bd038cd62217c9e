#pragma once
// The strategy report of one projection line: the chooser "Choose Index" (TWUQV_BSS_Report_Index)
// offers the lines of a net and the interval the report covers; the report "Quarvel Strategy
// Report" (TWUQV_BSS_Report) shows the profit profile, the past and the recommended signals,
// saves the page shown as a rich-text document and prints it.

#include <QPrinter>
#include <memory>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "neuralnet/bss_simulator.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace neuralnet {

class TWUQV_BSS_Report_Index : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWUQV_BSS_Report_Index(QWidget* parent = nullptr);
  // One line offered; Available false greys it out of OK.
  void AddLine(const std::string& Text, bool Available);
  // The chosen entry (-1 for none) and the interval item and text.
  int32_t Chosen() const;
  int32_t IntervalItem() const;
  std::string IntervalText() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RefreshOk();
  QListWidget* list_box1_;
  QComboBox* combo_box1_;
  QPushButton* ok_;
  QTimer* timer1_;
  std::vector<bool> available_;
};

class TWUQV_BSS_Report : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWUQV_BSS_Report(QWidget* parent = nullptr);
  // The pages' texts and the interval's name.
  void Show(const ProfileText& Profile, const ProfileText& Past, const ProfileText& Future,
            const std::string& Interval, bool WithRecommended);
  // "Save Report": the page shown as a rich-text document (".rtf"); false when not written.
  bool SaveReport();
  void PrintReport();

 private:
  QLabel* panel2_;
  QTabWidget* pages_;
  QTextEdit* rich_edit_[3];
  ProfileText texts_[3];
  QPrinter printer_;
};

}  // namespace neuralnet
