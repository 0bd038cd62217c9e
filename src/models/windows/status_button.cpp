/*
 * Holds an optional planet-status filter and shows its text as the button's caption. A click
 * passes the filter to the caller's edit function; both this path and SetFilter end in Caption,
 * which keeps the text in step with the value.
 */
#include "models/windows/status_button.h"

#include "events/planet_status_filter.h"
#include "foundation/windows/dialog_helpers.h"

namespace models {

// Glyphs is kept by reference, so the settings must outlive the button.
TStatusButton::TStatusButton(QWidget* parent, const foundation::GlyphSettings& Glyphs,
                             Edit EditFilter, QString EmptyText, int PointSize)
    : QPushButton(parent),
      glyphs_(Glyphs),
      edit_(std::move(EditFilter)),
      empty_(std::move(EmptyText)) {
  setFont(foundation::SymbolFont(PointSize));
  setMinimumWidth(90);
  setToolTip(QStringLiteral("Planet Status"));  // an empty filter may have no text
  Caption();
  connect(this, &QPushButton::clicked, this, [this] {
    // The default filter stays stored even if the edit gives nothing back.
    if (!filter_) filter_ = events::PlanetStatusFilter{};
    if (edit_)
      if (std::optional<events::PlanetStatusFilter> f = edit_(window(), *filter_)) filter_ = *f;
    Caption();
  });
}

void TStatusButton::SetFilter(const events::PlanetStatusFilter& Filter) {
  filter_ = Filter;
  Caption();
}

void TStatusButton::Caption() {
  if (!filter_) return setText({});
  const std::string text = events::PlanetStatusText(*filter_, glyphs_);
  setText(text.empty() ? empty_ : QString::fromStdString(text));
}

}  // namespace models
