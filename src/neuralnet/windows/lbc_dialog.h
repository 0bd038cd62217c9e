#pragma once
// "Learning Border Cursor (LBC)" (TWW_TestVerify1): the learning-bound cursor picked from the
// list of price bars, with the profile's training, verifying and testing strip. A click moves
// the cursor at once; Cancel puts it back; OK tells every window that it moved.

#include <functional>
#include <string>

#include "foundation/windows/base_windows.h"

class QListWidget;

namespace foundation {
class TPredictorProfile;
}
namespace prices {
class TTime_Set;
}

namespace neuralnet {

class NNPaintBox;

// The last line's addition: the last bar is the final forecast's cursor.
inline constexpr const char* FinalForecastText = "  Final Forecast";

class TWW_TestVerify1 : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  // TimeToText: the model's text of a bar's moment.
  TWW_TestVerify1(const prices::TTime_Set& Prices, foundation::TPredictorProfile& Profile,
                  std::function<std::string(double)> TimeToText, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  // The cursor when the dialog opened.
  double SavedLbc() const { return saved_; }

 private:
  void Pick(int Row);

  const prices::TTime_Set& prices_;
  foundation::TPredictorProfile& profile_;
  double saved_;
  QListWidget* list_;    // ListBox1
  NNPaintBox* strip_;    // PaintBox1
};

// The dialog shown modally: true on OK (after MsgChartChanged with the moved-cursor code, twice),
// false otherwise (Cancel restores the cursor; closing the window otherwise keeps the last pick).
bool ShowLBCDialog(QWidget* parent, const prices::TTime_Set& Prices, foundation::TPredictorProfile& Profile,
                   std::function<std::string(double)> TimeToText);

}  // namespace neuralnet
