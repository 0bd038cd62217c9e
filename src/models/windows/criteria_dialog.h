#pragma once
// "Choices of Criteria": generates event records in bulk, one for every combination a page
// allows, into the events model the caller hands in. The callers name their choices in one
// record, so no two flags can change places unnoticed.

#include "chartdata/option_arrays.h"
#include "foundation/chart_record.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "models/criteria_choices.h"
#include "models/criteria_generation.h"
#include "models/criteria_generators.h"

#include <QPointer>
#include <functional>
#include <vector>

#include "foundation/windows/base_windows.h"
#include "foundation/windows/page_kit.h"

class QLabel;
class QLayout;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace astro {
struct AspectDefinitionsRecord;
}

namespace models {

class TEvList;

struct ChooseCriteriaOptions {
  TEvList* TargetList = nullptr;       // the model the generators append to (required)
  TEvList* Clipboard = nullptr;        // the program's model clipboard; none: no copying
  const CoordinateCrossing* Model = nullptr;  // the time grid of the "Presence" test
  const CriteriaBuffers* Buffers = nullptr;   // the editor's last records of each kind
  const foundation::GlyphSettings* Glyphs = nullptr;  // required: the event texts
  const astro::AspectDefinitionsRecord* Aspects = nullptr;  // the set choosers; none: no choosing
  const chartdata::OrbFigureRecord* OrbFigure = nullptr;    // the preview's shape; none: the first
  int MaxNumAspects = 24;
  bool NatalOnly = false;        // every natal/transit selector set to Natal
  bool RestrictObjects = false;  // the choosers offer the objects the charts provide
  // Chart 1 of the program, read whenever a chooser asks (its objects with a position are
  // offered on the natal side); none: every object.
  const foundation::ChartRecord* NatalChart = nullptr;
  bool ShowCopies = false;       // the "Num of Copies" panels; equal aspects are added again
  bool ShowExtendedOrb = false;  // the group "Extended Orb Optimization"
  foundation::ObjectSet PageSet; // the page tags shown; empty: every page
  size_t MaxEvents = CriteriaEventMaximum;  // the most events the list takes (the window says so)
};

// The window itself; ChooseCriteriaDialog shows it. Its pages are the rows of CriteriaPages()
// (criteria_pages.h); it edits a copy of the remembered choices.
class TWWEv_Iter : public foundation::TAjustXYForm, private CriteriaProgress {
  Q_OBJECT
 public:
  TWWEv_Iter(const ChooseCriteriaOptions& Options, const CriteriaChoices& Choices,
             QWidget* parent = nullptr);

  // The tag of each page in order: the event kind it generates; -1 reserved, 1000 options.
  static const std::vector<int>& PageTags();
  // The choices as the window leaves them: its sets and the remembered controls' values.
  CriteriaChoices Choices() const;
  // The objects a planet-set chooser offers for a natal (false) or transit (true) selector.
  foundation::ObjectSet AllowedObjects(bool Transit) const;
  // The objects of chart 1 as it is now (every object without a chart).
  foundation::ObjectSet NatalObjects() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  foundation::PageServices Services();
  // What a set button offers now.
  foundation::ObjectSet Offered(const foundation::LineShape& Line) const;
  void BuildPages();
  // The events list with its count, gauge and buttons under the pages.
  QLayout* BuildListPanel();
  void Wire();
  void AddToList();
  void RefreshList();
  // Brings the controls that follow the list or another control up to date; the window's timer
  // runs it every 300 ms, and the controls they follow run it when they change.
  void Timer1Timer();
  // A marker shown beside an orb while the extended region widens the orbs.
  QWidget* Marker(QWidget* parent);
  void SaveList();
  void DeleteSelected();
  void CompositeTerms();
  bool Step(int64_t Done, int64_t Total) override;
  bool AllowBeyond(size_t Limit) override;
  void MaximumReached(size_t Maximum) override;
  // Runs a generation that appends to Made (which holds the list's events first), then appends
  // what it made to the list and shows it; a run that passed the maximum, or found no memory,
  // ends with a message (the latter adds nothing).
  void RunGeneration(std::vector<events::EventRecord>& Made,
                     const std::function<void(const CriteriaContext&)>& Generate);
  CriteriaContext Context();
  // The current item of the list named Name (-1 when there is none).
  int Item(const char* Name) const;

  ChooseCriteriaOptions options_;
  CriteriaChoices choices_;
  IterOrbStepTable orbSteps_;
  foundation::PageKit kit_;
  QTabWidget* pages_ = nullptr;
  QListWidget* events_ = nullptr;
  QLabel* count_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* break_ = nullptr;
  QListWidget* pageIndex_ = nullptr;
  std::vector<QWidget*> markers_;
  bool breakPressed_ = false;
  bool maximumReached_ = false;
  int64_t lastStepMs_ = 0;
};

struct ModelsContext;
// The options of the program's own generator into Target: its clipboard, glyphs, aspects, orb
// figure and natal chart, with the editor's records (none: the kinds' defaults).
ChooseCriteriaOptions ProgramCriteriaOptions(ModelsContext& Context, TEvList& Target, const CriteriaBuffers* Buffers);

// Shows the window modally; true when it was closed with OK (the list then holds an event). What
// the generators added stays in the list after Cancel. Choices are the remembered choices the
// window starts from; they take the window's choices however it was closed.
bool ChooseCriteriaDialog(QWidget* Parent, const ChooseCriteriaOptions& Options,
                          CriteriaChoices& Choices);

}  // namespace models
