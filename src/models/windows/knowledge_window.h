#pragma once
// The "Knowledge" window: the knowledge base against the price chart. A click on a moment of the
// main chart (or a dragged range) lists the items that hold near it with their influence marks
// and notes; the menus create, open, append, save, edit and prune knowledge files.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_scan.h"
#include "events/event_text.h"
#include "foundation/date_options.h"
#include "foundation/windows/base_windows.h"
#include "models/headed_event.h"
#include "models/marked_moment.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace models {

class TFindDynamic;
class TKnowledgeDB;

struct KnowledgeWindowContext {
  TKnowledgeDB* Base = nullptr;
  TFindDynamic* Model = nullptr;  // the grid the base's items are evaluated on
  std::function<MarkedMoment()> Marked;
  std::function<events::ScanSettings()> ScanSettings;
  std::function<events::EventTextSettings()> EventTexts;
  const foundation::DateOptions* Dates = nullptr;
  // Edits a one-event item's event with its note as the event's name (at most 120 characters):
  // the edited pair on OK, nothing on Cancel. Without it "Edit Item" does nothing.
  std::function<std::optional<HeadedEvent>(QWidget* Parent, const HeadedEvent& Item)> EditEvent;
  // The efficiency test of one event; without it the button does nothing.
  std::function<void(QWidget* Parent, const events::EventRecord& Event)> EfficiencyTest;
};

class TWW_Knowl : public foundation::TAjustXYForm {
  Q_OBJECT
 public:
  explicit TWW_Knowl(KnowledgeWindowContext Context, QWidget* parent = nullptr);
  ~TWW_Knowl() override;

  void OnMessage(int msg, int wparam, intptr_t lparam) override;

  // The indexes (in decimal) of the items found at the last click or range.
  const std::vector<std::string>& Found() const { return found_; }
  // Recomputes the found list from the marked moment and refills the editor list.
  void Refresh();

  void New1Click();
  void Open1Click();
  void Append1Click();
  void Save1Click();
  void SaveAs1Click();
  void EditItem1Click();
  void Delete1Click();
  void Clear1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class GridProgress;
  void FindItems();
  void GridClicked();
  void BitBtn1Click();
  bool AskSaveModified();
  // The save dialog until the user keeps a free ".KNW" name or agrees to replace one; nothing on
  // cancel or an empty name.
  std::optional<std::string> ChooseNewFileName(const std::string& Initial);
  std::string BarText(int32_t Bar) const;
  int32_t CurrentFound() const;

  KnowledgeWindowContext ctx_;
  std::vector<std::string> found_;
  QTabWidget* pages_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QLabel* info_label_ = nullptr;
  QLabel* span_label_ = nullptr;
  QListWidget* list_ = nullptr;
  QSpinBox* span_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  std::unique_ptr<GridProgress> progress_;
};

// Creates the window on first use (it then lives with Window) and shows it.
void ShowKnowledgeWindow(std::unique_ptr<TWW_Knowl>& Window, QWidget* Parent,
                         const KnowledgeWindowContext& Context);

}  // namespace models
