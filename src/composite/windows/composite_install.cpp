#include "composite/windows/composite_install.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "composite/composite_colours.h"
#include "composite/composite_engine.h"
#include "composite/picture_settings.h"
#include "composite/windows/composite_window.h"
#include "events/event_scan.h"
#include "foundation/colour_bars.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/models_install.h"
#include "prices/price_series.h"
#include "prices/windows/filtered_wave_window.h"

namespace composite {

void DrawMakerBanner(QPainter& P, const QRect& R, int Position, bool Grade) {
  if (Grade)
    foundation::GradientFillVertical(P, {R.left(), R.top(), R.right() + 1, R.bottom() + 1}, 0xB5B8FF, 0xFFFFC8,
                                     200, 0, 1, 1, 0);
  QFont f("Times New Roman");
  f.setPixelSize(std::max(1, R.height() / 5));
  f.setBold(true);
  f.setItalic(true);
  P.save();
  P.setFont(f);
  // The watermark colour, or a lighter one at the bottom of a graded background.
  const int32_t bgr = Grade && Position == 2 ? 0x99A8FF : 0xCFB3FF;
  P.setPen(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
  const QString text = QStringLiteral("VOQ Software");
  const QFontMetrics m(f);
  const int h = m.height();
  const int top = Position == 0 ? R.top() + 1 : Position == 1 ? R.top() + (R.height() - h) / 5 : R.bottom() - h - 1;
  P.drawText(QRect(R.left(), top, R.width(), h), Qt::AlignHCenter | Qt::AlignTop, text);
  P.restore();
}

namespace {

// What every composite window of the run shares: the colour legend, the picture settings, the
// "Auto Adjust" share of the period, the moment under the mouse on a time chart, and the drawing
// and scan settings as they stood when the last window opened (the windows keep pointers to
// them, so they live as long as the registry).
struct SharedObjects {
  CompositeColors colours;
  PictureSettings picture;
  double target_period_factor = DefaultTargetPeriodFactor;
  double pointer_moment = 0;
  std::optional<models::ModelDrawSettings> draw;
  std::optional<events::ScanSettings> scan;
};

// The filtered wave of "Zigzag Options" and of the index editor, over the program's grid.
prices::ZigzagEditor ZigzagEditorOf(models::ModelsContext& Context) {
  models::TFindDynamic& grid = *Context.grid;
  prices::FilteredWaveModel m;
  m.Series = &grid.Prices();
  m.Grid = &grid;
  m.Settings = &Context.prices.settings;
  m.ZigzagDefinition = &Context.prices.zigzag_definition;
  const models::ModelTextSettings texts{Context.astro.zone_history, Context.foundation.dates};
  m.TimeToText = [&grid, texts](double T) { return grid.TimeToTextPlain(T, texts); };
  m.DrawTimeAxis = [&grid, &Context](QPainter& P, const foundation::ScreenRect& R, double A, double B) {
    grid.DrawTimeAxis(P, R, A, B, nullptr, models::ModelDrawSettingsOf(Context));
  };
  return prices::FilteredWaveEditor(std::move(m));
}

CompositeContext WindowContextOf(models::ModelsContext& Context, SharedObjects& Shared,
                                 foundation::ProgramRegistry& Registry, foundation::MainWindowHost& Host) {
  Shared.draw.emplace(models::ModelDrawSettingsOf(Context));
  Shared.scan.emplace(events::ScanSettingsOf(Context.events));
  CompositeContext c;
  c.Model = Context.grid.get();
  c.Profile = Host.Profile();
  c.Glyphs = &Context.foundation.glyphs;
  c.Aspects = &Context.astro.aspects;
  c.Draw = &*Shared.draw;
  c.Random = &Context.foundation.random;
  c.Colors = &Shared.colours;
  c.Picture = &Shared.picture;
  c.PictureOutput = &Context.foundation.picture_output;
  c.Clicked = &Context.marked_moment;
  c.PointerMoment = &Shared.pointer_moment;
  c.TargetPeriodFactor = &Shared.target_period_factor;
  c.ModelClipboard = &Context.model_clipboard;
  c.Scan = &*Shared.scan;
  c.Zigzag = ZigzagEditorOf(Context);
  c.Banner = [&Picture = Shared.picture](QPainter& P, const QRect& R, int Style) {
    DrawMakerBanner(P, R, Style, Picture.GradeBackground);
  };
  c.EditEvent = [&Registry, &Host](QWidget*, events::EventRecord& Event) {
    return models::EditEventInProgramEditor(Registry, Host, Event);
  };
  return c;
}

}  // namespace



void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext& Context) {
  auto shared = std::make_shared<SharedObjects>();
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton18", .Caption = "Astronomy (Composite)", .Hint = "Revealing Astro Cycles",
              .Shortcut = "Ctrl+A",
              .Places = {{.Container = "PanelM25", .Order = 10, .Text = "Astronomy", .RussianText = "Астрономия"},
                         {.Container = "Solutions1", .Order = 10, .Control = "AstronomyComposite1",
                          .RussianText = "Астрономия (Композит)"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry, shared](const foundation::CommandCall& Call) {
                QWidget& main = Call.Host.Window();
                TSS_S22_New* w = ShowCompositeWindow(&main, WindowContextOf(Context, *shared, Registry, Call.Host),
                                                     main.font());
                w->SpanButtonClick(8);  // the whole grid
              }});
}

}  // namespace composite
