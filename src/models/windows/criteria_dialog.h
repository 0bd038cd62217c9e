#pragma once
// "Choices of Criteria": generates event records in bulk, one for every combination a page
// allows, into the events model the caller hands in. The callers name their choices in one
// record, so no two flags can change places unnoticed.

#include "chartdata/option_arrays.h"
#include "foundation/glyphs.h"
#include "foundation/object_set.h"
#include "models/criteria_choices.h"
#include "models/criteria_generation.h"
#include "models/criteria_generators.h"

#include <QPointer>
#include <functional>
#include <vector>

#include "foundation/windows/base_windows.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace astro {
struct AspectDefinitionsRecord;
}
namespace foundation {
class THEditMask;
}

namespace models {

class TEvList;
struct CriteriaPageRow;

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
  foundation::ObjectSet NatalObjects = foundation::AllObjectsSet();  // those of the first chart
  bool ShowCopies = false;       // the "Num of Copies" panels; equal aspects are added again
  bool ShowExtendedOrb = false;  // the group "Extended Orb Optimization"
  foundation::ObjectSet PageSet; // the page tags shown; empty: every page
};

// The window itself; ChooseCriteriaDialog shows it. It edits a copy of the remembered choices.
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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddToList();
  void RefreshList();
  // Brings the controls that follow the list or another control up to date; the window's timer
  // runs it every 300 ms, and the controls they follow run it when they change.
  void Timer1Timer();
  // A marker shown beside an orb while the extended region widens the orbs.
  QWidget* Marker(QWidget* parent, const char* name);
  void SaveList();
  void DeleteSelected();
  // A button that picks Set (of Kind: 0 objects, 1 aspects, 2 signs, 3 houses) among Allowed
  // and shows it as its caption; a planet set without Allowed offers the objects of Chart's
  // choice (none: transit).
  using AllowedSet = std::function<foundation::ObjectSet()>;
  QPushButton* SetButton(QWidget* parent, const char* name, foundation::ObjectSet& Set, int Kind,
                         int MaxCount = 100, const QComboBox* Chart = nullptr,
                         AllowedSet Allowed = {});
  // A button that edits Filter in the planet-status dialog and shows its text.
  QPushButton* FilterButton(QWidget* parent, const char* name, events::PlanetStatusFilter& Filter);
  // The captions of every set and filter button from the choices.
  void RefreshSetCaptions();
  // Lays out Sheet from the description of its lines; the form it made.
  QFormLayout* BuildPage(QWidget* Sheet, const std::vector<CriteriaPageRow>& Rows);
  void CompositeTerms();
  bool Step(int64_t Done, int64_t Total) override;
  bool AllowBeyond(size_t Limit) override;
  CriteriaContext Context();

  ChooseCriteriaOptions options_;
  IterOrbStepTable orbSteps_;
  QTabWidget* pages_;
  QListWidget* events_;
  QLabel* count_;
  QProgressBar* gauge_;
  QPushButton* ok_;
  QPushButton* save_;
  QPushButton* copy_;
  QPushButton* break_;
  QSpinBox* extendedRegion_;
  QListWidget* pageIndex_;
  std::vector<QWidget*> markers_;
  QFormLayout* stellium_ = nullptr;
  // Angle grid.
  QComboBox* angleStep_;
  QComboBox* angleOrb_;
  QListWidget* angleLines_;
  QCheckBox* anglePosition_;
  QCheckBox* angleAspects_;
  QCheckBox* angleAngle_;
  QCheckBox* angleMiddle_;
  QComboBox* angleApplSep_;
  QSpinBox* angleCopies_;
  QComboBox* angleChart1_;
  QComboBox* angleChart2_;
  // Aspects.
  QComboBox* aspChart1_;
  QComboBox* aspChart2_;
  QComboBox* aspCoordinate_;
  QComboBox* aspExactness_;
  QComboBox* aspFrontBack_;
  foundation::THEditMask* aspOrb_;
  QCheckBox* aspVelocity_;
  QSpinBox* aspCopies_;
  QComboBox* aspOrbMode_;
  QPushButton* aspOrbTable_;
  CriteriaChoices choices_;
  std::vector<std::function<void()>> captions_;
  // For each page, what reads its described lines into the choices.
  using PageReader = std::function<void(CriteriaChoices&)>;
  std::vector<std::vector<PageReader>> pageReaders_;
  // The current item of the combo box or the state of the check box named Name; -1 or false
  // when there is none.
  int Item(const char* Name) const;
  bool Checked(const char* Name) const;
  bool breakPressed_ = false;
  int64_t lastStepMs_ = 0;
};

// Shows the window modally; true when it was closed with OK (the list then holds an event). What
// the generators added stays in the list after Cancel. Choices are the remembered choices the
// window starts from; they take the window's choices however it was closed.
bool ChooseCriteriaDialog(QWidget* Parent, const ChooseCriteriaOptions& Options,
                          CriteriaChoices& Choices);

}  // namespace models
