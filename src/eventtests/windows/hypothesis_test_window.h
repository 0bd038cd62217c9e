#pragma once
// "Hypothesis  Test" (TDD_Find): the workbench of a hypothesis list (eventtests/
// hypothesis_list.h) over the program's model: events gathered by adding, inserting, editing,
// generating or opening hypothesis files, every one tested against the model's marked bars with
// a progress gauge and "Break", filtered and marked, one shown on an info chart, the whole list
// saved as a hypothesis file in DYN\. Its "Sort" opens the sort window on its list.

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "eventtests/hypothesis_list.h"
#include "foundation/windows/base_windows.h"
#include "models/find_dynamic.h"
#include "models/knowledge_base.h"
#include "models/marked_moment.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;
class QWidget;

namespace events {
class TSingleEventsList;
}
namespace prices {
class TurningPaintBox;
}

namespace eventtests {

class TDD_Find2;

// What the window works with; all outlive it.
struct HypothesisTestContext {
  models::TFindDynamic& Model;
  // The scan and text settings, read at each use.
  std::function<events::ScanSettings()> Scan;
  std::function<events::EventTextSettings()> Texts;
  // The drawing settings of the charts (the dates, the time axis), read at each use.
  std::function<models::ModelDrawSettings()> Draw;
  // The event a new record starts from: the events editor's last edited kind.
  std::function<events::EventRecord()> NewEvent;
  // Edits an event in the events editor; none on Cancel.
  std::function<std::optional<events::EventRecord>(QWidget*, const events::EventRecord&)> EditEvent;
  // Generates events ("Choices of Criteria"); none on Cancel.
  std::function<std::vector<events::EventRecord>(QWidget*)> Generate;
  // The program's clicked moment, which a click or drag on the sort window's chart sets before
  // MsgTimeClicked is broadcast.
  models::MarkedMoment* Clicked = nullptr;
  // The knowledge base that "KB" and "Selected" add to; none: those buttons stay disabled.
  models::TKnowledgeDB* Knowledge = nullptr;
  // Shows the transit information of the clicked moment (the sort window's "T"); none: disabled.
  std::function<void(QWidget* Parent)> ShowTransits;
};

// The hypothesis file the window reads when it is shown, in DYN\; Open and Save change it.
std::string& CurrentHypothesisFile();

class TDD_Find : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TDD_Find(HypothesisTestContext Context, QWidget* parent = nullptr);
  ~TDD_Find() override;

  const HypothesisTestContext& Context() const { return ctx_; }
  THypothesisList& Hypotheses() { return *list_; }
  bool Tested() const { return list_->Tested(); }
  bool Idle() const { return idle_; }
  models::TFindDynamic& Model() { return ctx_.Model; }
  TDD_Find2* SortWindow() const;

  // Removes record Index and its line.
  void DeleteHypothesis(int32_t Index);
  // When tested, the flagged records in the special-events list; else the list emptied.
  void RefreshSpecialEvents();
  // Repaints the list of hypotheses.
  void RepaintList();
  // The info chart's lines (runs of a state, occurrences of an event).
  QStringList InfoLines() const;
  // The filter's counts "n/total".
  QString FilterCounts() const;
  // The per-object deviations of the last test (1e10 where no hypothesis involves an object).
  const std::array<double, 40>& ObjectDeviation() const { return object_deviation_; }

  // The buttons' actions.
  void Test();
  void Open();
  void Save();
  void Add();
  void Insert();
  void Edit();
  void Delete();
  void Clear();
  void Generate();
  void CopyToClipboard();
  void SelectPassing();
  void DeleteUnselected();
  void Mark(bool Selected);
  // "KB": the current record's event, with the status and note the user gives; "Selected":
  // every marked record, with one status and note asked at the first.
  void AddCurrentToKnowledge();
  void AddMarkedToKnowledge();
  TDD_Find2* OpenSort();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void Refill();
  void Untested();
  void Changed();
  bool Passes(const HypothesisRecord& Rec) const;
  void UpdateFilterInfo();
  void ComputeObjectStatistics();
  void CurrentChanged();
  void ShowHypothesisInfo(int32_t Index);
  void SetInfoChart(bool Shown);
  void DrawHypothesisLine(QPainter& Canvas, const QRect& Rect, int32_t Index, bool Selected) const;
  void PaintInfo(QPainter& Canvas, int Width, int Height);
  void PaintStatistics(QPainter& Canvas, int Width, int Height);
  int CurrentRow() const;

  HypothesisTestContext ctx_;
  std::unique_ptr<THypothesisList> list_;
  std::unique_ptr<events::TSingleEventsList> occurrences_;
  int32_t marked_bar_count_ = 0;
  int32_t last_price_bar_ = -1;
  bool idle_ = true;
  bool info_shown_ = false;
  int32_t min_count_ = 1;
  double strength_up_ = 1.2, strength_down_ = 1 / 1.2;
  std::array<double, 40> object_deviation_{};
  std::array<double, 40> object_count_{};
  HypothesisRecord current_;
  std::vector<uint8_t> bar_holds_;
  std::vector<uint8_t> occurrence_marked_;
  std::vector<double> occurrence_moments_;
  QPointer<TDD_Find2> sort_;

  QListWidget *lines_, *info_list_, *special_;
  QPushButton *test_, *break_, *open_, *add_, *insert_, *edit_, *delete_, *clear_, *save_,
      *generate_, *clipboard_, *del_unselected_, *select_, *sort_button_;
  QToolButton *mark_, *unmark_, *knowledge_one_, *knowledge_marked_;
  QCheckBox* info_check_;
  QWidget *filter_box_, *info_panel_;
  QSlider *strength_, *frequency_;
  QLabel *strength_label_, *frequency_label_, *filter_counts_, *counts_, *event_label_;
  QProgressBar *gauge_, *filter_gauge_;
  prices::TurningPaintBox *info_chart_, *statistics_;
  QTimer* timer_;
};

}  // namespace eventtests
