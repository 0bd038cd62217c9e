#pragma once
// A button that shows a planet-status filter (in the symbol font, its glyphs included) and edits
// it in the planet-status dialog: the status buttons of the events editor's pages and of the
// criteria window.

#include <QPushButton>
#include <functional>
#include <optional>

#include "events/event_subrecords.h"

namespace foundation {
struct GlyphSettings;
}

namespace models {

class TStatusButton : public QPushButton {
  Q_OBJECT
 public:
  // Edit gives the changed filter when the user kept the change, nothing otherwise; EmptyText is
  // the caption while the filter is not in use.
  using Edit = std::function<std::optional<events::PlanetStatusFilter>(
      QWidget*, const events::PlanetStatusFilter&)>;
  TStatusButton(QWidget* parent, const foundation::GlyphSettings& Glyphs, Edit EditFilter,
                QString EmptyText, int PointSize);

  // The filter shown (none before one was shown or edited).
  const std::optional<events::PlanetStatusFilter>& Filter() const { return filter_; }
  void SetFilter(const events::PlanetStatusFilter& Filter);

 private:
  void Caption();

  const foundation::GlyphSettings& glyphs_;
  Edit edit_;
  QString empty_;
  std::optional<events::PlanetStatusFilter> filter_;
};

}  // namespace models
