#pragma once
// The events model editor TWW_EdEv: the pages of every event kind above, the model list L1..L51,
// the formula and the model files below. The program's one instance edits the program's model
// non-modally ("Edit Model"); EditEventDialog shows an editor modally to edit one event.

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "events/logical_model.h"
#include "foundation/expression.h"
#include "foundation/windows/base_windows.h"
#include "models/headed_event.h"
#include "models/windows/editor_pages.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QWidget;

namespace prices {
class TPrice_Ev_Abstract;
}

namespace models {

class TEvList;
class TFindDynamic;
class TKnowledgeDB;

// What the program's editor works with in model mode besides the model (none owned; any may be
// absent).
struct EditorProgramObjects {
  TFindDynamic* Dynamic = nullptr;                  // the model object
  prices::TPrice_Ev_Abstract* PriceEvents = nullptr;  // the best-grade search's price events
  TKnowledgeDB* Knowledge = nullptr;                // "DB" adds the page's event here
  const TEvList* Clipboard = nullptr;               // "Get Events from Clipboard" picks from it
  // Opens the efficiency test of an event over the model ("Test"); the button stays disabled
  // without it. The event-test windows are above this library: the program hands it in.
  std::function<void(QWidget* Parent, const events::EventRecord& Event)> EfficiencyTest = nullptr;
  // Lets the user pick a ready rule model ("Bayer"): the full path of its file, empty when none
  // was chosen; the button stays disabled without it.
  std::function<std::string(QWidget* Parent)> ChooseRuleModel = nullptr;
};

// Refuses the efficiency test of an event that lasts.
inline constexpr const char* InstantEventsOnlyMessage =
    "It\"s possible to create the efficiency test for instantanious events ONLY: like "
    "culmination (not aspect in orb), ingress (not position into) e.t.c.\n So please define "
    "the event accurately!";

// The view categories of each kind's page; -1 keeps its tab hidden.
extern const std::array<int, events::NumEventKinds> EditorPageCategories;

// The default event file QV_EdEv.ini in the program folder.
std::string DefaultEventFile();

class TWW_EdEv : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  TWW_EdEv(EditorEventBuffers& Buffers, const EditorPageContext& Context,
           QWidget* parent = nullptr);

  // The program's objects that model mode works with.
  void SetProgramObjects(const EditorProgramObjects& Objects) { objects_ = Objects; }
  // Model mode: edits Model (not owned) with the program's objects and is shown non-modally.
  void OpenModelMode(events::TEventsList* Model);
  // One-event mode: the model panel hidden, the header edit and OK / Cancel shown.
  void PrepareOneEvent(const events::EventRecord& Event, const std::string& Header);

  void SetPage(int Kind) { pages_->SetPage(Kind); }
  int CurrentPage() const { return pages_->CurrentPage(); }
  void EventToControls() { pages_->EventToControls(); }
  void ControlsToEvent() { pages_->ControlsToEvent(); }
  // Puts Event on the page of its kind (its tab made visible) and selects the kind.
  void LoadEventIntoPage(const events::EventRecord& Event);
  // The state refresh of the timer.
  void Tick();
  // Refresh: the formula stored upper-cased and announced.
  void BitBtn4Click();

  TEditorPages* Pages() const { return pages_; }
  EditorEventBuffers& Buffers() { return buffers_; }
  const EditorPageContext& Context() const { return pages_->Context(); }
  std::string HeaderText() const;
  events::TEventsList* Model() const { return model_; }

  std::string Formula = "L1";
  bool AutoColor = true;

  // The pick of the help window.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closes the help window with the editor.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillModelList(int select);
  void SelectedToPage();
  void Add();
  void Delete();
  void Replace();
  void ClearModel();
  void NewModel();
  void ReadModel();
  // The model (or the events file) File into the model, its formula with it.
  void LoadModelFile(const std::string& File);
  // An events file (the spectrum analyzer's cycle box) read as a model of its events.
  bool ReadEventsFile(const std::string& File, std::string& Formula);
  void SaveModel();
  void SaveModelAs();
  void SaveDefault();
  void ShowPageTabs();
  void TakeFromClipboard();
  void AddToKnowledge();
  void TestEfficiency();

  void Announce();
  // The aspect page's notice of an event in orb that its grid's bars are too coarse for.
  void ShowInOrbNotice();

  EditorEventBuffers& buffers_;
  events::TEventsList* model_ = nullptr;
  EditorProgramObjects objects_;
  TFindDynamic* dynamic_ = nullptr;  // the program's model object in model mode only
  foundation::ExprEvaluator evaluator_;
  TEditorPages* pages_;
  QWidget* model_panel_;
  QListWidget* model_list_;
  QSpinBox* font_size_;
  QLineEdit* formula_edit_;
  QLabel* formula_state_;
  QListWidget* kinds_list_;
  QListWidget* view_list_;
  QLineEdit* header_edit_;
  QPushButton *add_, *delete_, *replace_, *colour_, *clear_, *refresh_, *new_, *read_, *save_,
      *save_as_, *bayer_, *help_, *clipboard_, *efficiency_, *knowledge_, *save_default_, *ok_, *cancel_;
  QTimer* timer_;
  // What the aspect page's notice was last worked out for, and the notice.
  struct InOrbKey {
    events::EventRecord Event;
    uint64_t Generation;
    double Start, End;
  };
  std::optional<InOrbKey> in_orb_key_;
  std::string in_orb_text_;
};

// Edits one event modally for a caller: on OK the event (of the kind of the page shown then) and
// the header (cut to 255 characters, then to MaxLen); nothing on Cancel. Kinds 22, 27 and 28 are
// refused (nothing). The program's editor is used unless OwnWindow is set or it is visible (it
// then keeps its model); otherwise a private editor sharing its buffers is.
std::optional<HeadedEvent> EditEventDialog(TWW_EdEv& ProgramEditor, const HeadedEvent& Value,
                                           int MaxLen, bool OwnWindow);

}  // namespace models
