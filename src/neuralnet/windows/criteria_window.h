#pragma once
// "Мастер критерий для нейросети" (TTQV_NN_Inputs): the modal editor of a neural net's inputs,
// an events model whose every event becomes one input. It works on its own copy of the
// criteria: the user opens, saves, deletes and adds events, most of them made by the input
// masters, the standard models library and the criteria generator; OK hands the list back.

#include <functional>

#include "events/event_record.h"
#include "events/event_text.h"
#include "foundation/glyphs.h"
#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace prices {
class TTime_Set;
}
namespace spectrum {
class SpectrumCommittee;
}

namespace neuralnet {

// What the criteria window reads of the program.
struct CriteriaWindowLinks {
  const foundation::GlyphSettings* Glyphs = nullptr;  // required
  std::function<events::EventTextSettings()> EventTexts;  // required
  models::TEvList* ModelClipboard = nullptr;
  // The criteria generator into a list: all its pages, or only the astronomical-cycle pages.
  std::function<bool(QWidget* Parent, models::TEvList& Generated, bool CyclePagesOnly)> ChooseCriteria;
  spectrum::SpectrumCommittee* Committee = nullptr;
  const prices::TTime_Set* Prices = nullptr;
  // The calendar-kind record the seasonal days start from (the events editor's).
  std::function<events::EventRecord()> CalendarTemplate;
};

class TTQV_NN_Inputs : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  TTQV_NN_Inputs(const CriteriaWindowLinks& Links, QWidget* parent = nullptr);

  models::TEvList Criteria;
  // The list box filled anew from Criteria.
  void RefreshList();
  // Timer1's rule for the commands and the count.
  void RefreshCommands();

  void OpenModel();
  void SaveModel(bool Protected);
  void DeleteSelected();
  void DeleteAll();
  void FromClipboard();
  void ToClipboard();
  void StandardLibrary();
  void AutoRegression();
  void PriceBar();
  void Divisors();
  void Wavelets();
  void Seasonal();
  void Generator(bool CyclePagesOnly);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The static-cycle event ensured, the list box refilled.
  void Added();
  CriteriaWindowLinks links_;
  QListWidget* list_;        // ListBox1
  QLabel* panel4_;
  QToolButton* save_;        // SpeedButton2
  QToolButton* delete_;      // SpeedButton3
  QToolButton* delete_all_;  // SpeedButton4
  QTimer* timer1_;
};

// Opens the window on a copy of Criteria; on OK the window's list replaces Criteria (true).
bool EditCriteria(QWidget* Parent, const CriteriaWindowLinks& Links, models::TEvList& Criteria);

}  // namespace neuralnet
