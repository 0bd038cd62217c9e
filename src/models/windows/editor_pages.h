#pragma once
// The page control of the events model editor (PageControl_1A): one page per event kind, built
// by the page kit from the page descriptions of editor_page_kit.h. EventToControls shows every
// buffer on its page, ControlsToEvent reads every page back into its buffer.

#include <QTabWidget>
#include <vector>

#include "models/windows/editor_page_kit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace prices {
class TPrice_Ev_Abstract;
}

namespace models {

class TFFr_Changes;

class TEditorPages : public QTabWidget {
  Q_OBJECT
 public:
  TEditorPages(EditorEventBuffers& Buffers, EditorPageContext Context, QWidget* parent = nullptr);

  void EventToControls();
  void ControlsToEvent();
  // The event of the page of Kind as its controls stand now (the buffer is left as it is).
  events::EventRecord PageEvent(int Kind);
  // Shows the page of a kind; the kind of the shown page.
  void SetPage(int Kind);
  int CurrentPage() const;
  // The enabling and the orb checks of the timer.
  void TimerTick();
  // Refills the glyph lists (when the window is shown).
  void RefillGlyphLists();

  EditorEventBuffers& Buffers() { return buffers_; }
  const EditorPageContext& Context() const { return context_; }
  // The price events the best-grade search works on (not owned; none in one-event mode).
  prices::TPrice_Ev_Abstract* PriceEvents() const { return price_events_; }
  void SetPriceEvents(prices::TPrice_Ev_Abstract* Events) { price_events_ = Events; }

  // The control of a page by its name (a frame's own controls are not the page's).
  template <class T>
  T* Get(const char* name) const {
    return kit_.Get<T>(name);
  }
  // The set a button holds.
  foundation::ObjectSet ButtonSet(const char* name) const { return kit_.ButtonSet(name); }
  void SetButtonSet(const char* name, const foundation::ObjectSet& s) { kit_.SetButtonSet(name, s); }

 signals:
  // A page's own rule asks for the preview to be drawn again, or the combination count.
  void PreviewChanged();

 private:
  foundation::PageServices Services();
  // What a set button of the page of Kind offers, its chart side read from the page.
  foundation::ObjectSet Offered(const foundation::LineShape& line, int Kind);
  // The chart side of an object button: its chart field, or the list of that name.
  int ChartOf(events::EventRecord& e, const char* aux) const;

  EditorEventBuffers& buffers_;
  EditorPageContext context_;
  foundation::PageKit kit_;
  prices::TPrice_Ev_Abstract* price_events_ = nullptr;
};

}  // namespace models
