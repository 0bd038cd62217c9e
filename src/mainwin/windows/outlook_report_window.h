#pragma once
// "Quarvels Outlook Report" (TWWQV_T_Solutions_Preview): the scenario, its variant, the styles,
// the target and the picture sizes of an Outlook report (mainwin/outlook_report.h).

#include "foundation/windows/base_windows.h"
#include "mainwin/outlook_report.h"
#include "mainwin/windows/script_chooser_window.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace mainwin {

struct OutlookWindowLinks {
  int32_t BarsAfterLbc = 0;  // the price bars after the learning-bound cursor
  prices::ZigzagEditor Zigzag;  // may be empty
};

class TWWQV_T_Solutions_Preview : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TWWQV_T_Solutions_Preview(const OutlookWindowLinks& Links, QWidget* parent = nullptr);

  OutlookValues Values() const;
  void Tick();

 private:
  void ShowSelected();
  void Accept();

  OutlookWindowLinks links_;
  std::vector<ScriptListEntry> entries_;
  std::vector<OutlookStyle> styles_;
  QListWidget* scripts_;
  QWidget* variant_area_;
  QComboBox* variants_;
  QListWidget* checked_variants_;
  QTextBrowser* browser_;
  prices::TFrame_Stock_Index* target_;
  QListWidget* style_list_;
  QSpinBox* shifts_;
  QSpinBox* before_;
  QSpinBox* after_;
  QSpinBox* width_;
  QSpinBox* height_;
  QPushButton* ok_;
};

}  // namespace mainwin
