#pragma once
// The adviser "Ваш Помощник": topic buttons for a first start and for each forecasting
// technique, and the wish not to see it again, kept as the empty marker file AdvisorKQExp.inf
// in the program folder. One instance lives for the run; closing hides it.

#include <QAbstractButton>
#include <string>

#include "foundation/windows/base_windows.h"

class QCheckBox;

namespace foundation {

inline constexpr const char* AdvisorMarkerFileName = "AdvisorKQExp.inf";

class TW_AdvisorKQExp : public TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TW_AdvisorKQExp(QWidget* parent = nullptr);

  // The topic button pressed last (null before any).
  static QAbstractButton* LastTopic();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QCheckBox* box_;
};

}  // namespace foundation
