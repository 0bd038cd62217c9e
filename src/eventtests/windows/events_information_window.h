#pragma once
// "Events Information" (TSS_S34A): the occurrences of an event turned into trades
// (eventtests/events_information.h). The "Buy" and "Sell" offsets and the strategy give the
// winning and losing trades with their largest gain and loss, the growth of $1000 against
// buy-and-hold, the trades beyond the tested interval as the recommended strategy, and a preview
// of the caller's mean-change curve with the two offsets; "Optimize Profit" and "Optimize Risk"
// try every pair of offsets (Break stops them). The efficiency tests open it; each opening makes
// another window, which stays on top, frees itself when closed and closes when the price data
// are replaced.

#include <memory>
#include <string>
#include <vector>

#include "eventtests/chi_square_verdict.h"
#include "eventtests/efficiency_test.h"
#include "eventtests/events_information.h"
#include "foundation/windows/base_windows.h"
#include "models/find_dynamic.h"

class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;

namespace prices {
class TurningPaintBox;
}

namespace eventtests {

// What the opener hands the window.
struct EventsInformationRequest {
  std::string Caption;             // the event's text (or the formula's) over the window
  int32_t N = 10;                  // the offsets -N..N of the spin edits and the preview
  double IntervalStart = 0;        // the tested interval
  double IntervalEnd = 0;
  std::vector<double> Moments;     // the occurrences (those without a moment are dropped)
  std::vector<double> MeanCurve;   // the caller's curve at offsets -N..N
  int32_t BuyOffset = NoOffset;    // the offsets picked on the curve, NoOffset when none
  int32_t SellOffset = NoOffset;
  std::string Note;                // shown under the summary when not empty
};

// What the window reads besides the request; outliving it.
struct EventsInformationContext {
  const models::TFindDynamic& Model;
  const models::TraderSettings& Trader;
  models::ModelTextSettings Texts;
};

class TSS_S34A : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TSS_S34A(const EventsInformationRequest& Request, const EventsInformationContext& Context,
           QWidget* parent = nullptr);
  ~TSS_S34A() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  const EventsInformation& Information() const { return *info_; }
  const TradeStatistics& Statistics() const { return stats_; }
  TradeOffsets Offsets() const { return offsets_; }
  // "Optimize Profit" and "Optimize Risk".
  void Optimise(OptimiseGoal Goal);
  // The recalculation with the current offsets and strategy; at the opening a recalculation
  // without any trade closes the window, later ones show zero statistics.
  void Recalculate();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void SpinChange();
  void ShowTexts();
  void PaintPreview(QPainter& Canvas, int Width, int Height);
  TradeStrategy Strategy() const;

  EventsInformationRequest request_;
  EventsInformationContext ctx_;
  std::unique_ptr<EventsInformation> info_;
  TradeStatistics stats_;
  TradeOffsets offsets_;
  bool calculating_ = true;
  bool break_pressed_ = false;
  bool shown_ = false;
  bool opening_ = false;

  QLabel* caption_;
  QComboBox *strategy_box_, *sort_box_, *winning_box_, *losing_box_;
  QWidget* progress_panel_;
  QProgressBar* gauge_;
  QPushButton *break_button_, *profit_button_, *risk_button_;
  QSpinBox *buy_spin_, *sell_spin_;
  QLabel *start_date_, *finish_date_, *win_count_, *loss_count_, *largest_win_, *largest_loss_;
  QLabel *start_label_, *finish_label_, *win_label_, *loss_label_, *largest_win_label_,
      *largest_loss_label_, *buy_label_, *sell_label_;
  QGroupBox *strategy_group_, *recommended_group_, *preview_group_, *summary_group_;
  QListWidget* recommended_;
  QPlainTextEdit* summary_;
  QLabel* note_;
  prices::TurningPaintBox* preview_;
};

// Opens another window for Request with Font and shows it (it may close at once when no
// occurrence gives a trade: then nothing is returned). The window frees itself when closed.
TSS_S34A* ShowEventsInformation(const EventsInformationRequest& Request,
                                const EventsInformationContext& Context, const QFont& Font,
                                QWidget* Parent);

}  // namespace eventtests
