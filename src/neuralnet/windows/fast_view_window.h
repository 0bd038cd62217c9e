#pragma once
// "Fast View" (TSS_FastView): puts events into the main window's logical model with one click
// and has the main window calculate at once, optionally with the efficiency test. The events
// come from the saved logical models (DYN/*.LMD), the events files (DYN/*.HYP), the model
// clipboard and events generated on the spot ("Manually"). The clipboard page also inspects,
// thins out, clears and culminates the shared model clipboard. Non-modal; a new window on every
// opening.

#include <functional>
#include <string>
#include <vector>

#include "events/event_text.h"
#include "events/logical_model.h"
#include "foundation/windows/base_windows.h"
#include "models/events_model_list.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace models {
class TWW_EdEv;
}

namespace neuralnet {

struct FastViewLinks {
  events::TEventsList* MainModel = nullptr;  // the main window's logical model
  models::TEvList* Clipboard = nullptr;      // the program's model clipboard
  // The program's events model editor (made when missing).
  std::function<models::TWW_EdEv*()> Editor;
  // The main window's "Calculate" of the events view, with the efficiency test when asked.
  std::function<void(bool EfficiencyTest)> Calculate;
  // The criteria generator over the given list; true on OK.
  std::function<bool(QWidget*, models::TEvList&)> ChooseCriteria;
  std::function<events::EventTextSettings()> EventTexts;
  std::string DynFolder;  // where the *.LMD and *.HYP files lie
  std::string InfoFile;   // one information line per clipboard item, when it exists
};

// The pages, in their order.
enum FastViewPage : int { FastViewModels = 0, FastViewFiles = 1, FastViewClipboard = 2, FastViewManually = 3 };

class TSS_FastView : public foundation::TCorvaFontForm {
  Q_OBJECT
 public:
  explicit TSS_FastView(FastViewLinks Links, QWidget* parent = nullptr);

  const FastViewLinks& Links() const { return links_; }
  const models::TEvList& FileEvents() const { return file_events_; }
  const models::TEvList& ClipboardCopy() const { return clipboard_copy_; }

  // MsgModelClipboardChanged refreshes the clipboard page.
  void OnMessage(int msg, int wparam, intptr_t lparam) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ListFiles();
  void RefreshClipboard();
  void FileSelected();
  void ClipboardItemSelected();
  void OneEvent();
  void AllEvents();
  void DeleteClipboardItem();
  void MakeCulminations();
  void GenerateManually();
  // Puts the formula into the editor, shows the model there, announces it and calculates.
  void HandToEditor(const std::string& Formula, bool CulminateBuffer);
  bool Efficiency() const;

  FastViewLinks links_;
  models::TEvList file_events_;
  models::TEvList clipboard_copy_;
  models::TEvList manual_events_;
  std::vector<std::string> info_lines_;
  QTabWidget* pages_ = nullptr;
  QListWidget* models_ = nullptr;      // ListBox1
  QListWidget* files_ = nullptr;       // ListBox2
  QListWidget* file_list_ = nullptr;   // ListBox3
  QListWidget* clip_list_ = nullptr;   // ListBox4
  QListWidget* manual_list_ = nullptr; // ListBox5
  QPlainTextEdit* info_ = nullptr;     // Memo1
  QCheckBox* efficiency_ = nullptr;
  QPushButton* delete_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace neuralnet
