#pragma once
// "Edit Model" (TWBradley_New_Edit): edits the terms and the events of the Bradley model of one
// barometer window: adds and deletes terms, adds events one by one, from the criteria generator
// or from an events file, deletes events, sets the orb of aspects and middle points, and takes
// the weights the user types. Every change tells the barometer window (MsgBradleyModelChanged,
// LParam the barometer window) whether the model must be recalculated, re-summed or its term
// panels rebuilt. The barometer window makes it hidden and shows it with "Edit".

#include <cstdint>
#include <functional>
#include <vector>

#include "bradley/bradley_model.h"
#include "events/event_text.h"
#include "foundation/windows/base_windows.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

namespace foundation {
class THEditMask;
}

namespace bradley {

struct BradleyEditInputs {
  TBradleyTEvList* Model = nullptr;
  // The window told of every change.
  QObject* Owner = nullptr;
  events::EventTextSettings Texts;
  std::function<bool(QWidget* Parent, events::EventRecord& Event)> EditEvent;
  std::function<bool(QWidget* Parent, models::TEvList& Generated)> ChooseCriteria;
  events::EventRecord DefaultEvent;
};

class TWBradley_New_Edit : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWBradley_New_Edit(const BradleyEditInputs& Inputs, QWidget* parent = nullptr);

  // The term list anew from the model's headers, term Index (-1: the last) selected and shown.
  void RefreshTerms(int32_t Index);
  // The selected term shown again (after the events in view were marked).
  void Refresh();
  // The model events the grid lists, by index in the model.
  const std::vector<int32_t>& TermEvents() const { return term_events_; }

  // ---- Handlers ----
  void AddTerm();
  void DeleteTerm();
  void AddEvent();
  void AddList();
  void AddFromFile();
  void DeleteSelected();
  void ClearShown();
  // The orb of the shown events (All) or of the selected rows.
  void SetOrb(bool All);

 private:
  void ShowTerm();
  void FillGrid();
  void Tell(int WParam);
  int32_t SelectedTerm() const;
  std::vector<int32_t> SelectedEvents() const;
  void AppendEvent(const events::EventRecord& Event, double Weight);
  void WeightTyped(int Row, int Column);
  void Tick();

  BradleyEditInputs in_;
  std::vector<int32_t> term_events_;
  events::EventRecord last_event_;
  bool filling_ = false;

  QComboBox* terms_;
  QToolButton *add_term_, *delete_term_, *add_, *add_list_, *add_file_, *delete_, *clear_;
  QWidget* event_buttons_;
  foundation::THEditMask* orb_;
  QPushButton *all_, *selected_;
  QCheckBox* active_only_;
  QTableWidget* grid_;
  QTimer* timer_;
};

}  // namespace bradley
