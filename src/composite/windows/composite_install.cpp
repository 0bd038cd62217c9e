/*
 * Connects the composite window to the rest of the program. InstallWindows registers the script
 * commands and the menu command, which share one slot holding the window opened last. Running the
 * menu command gathers pointers and callbacks into a CompositeWindowContext, shows the window,
 * stores it in the slot and leaves a loader in the composite context. The window borrows program
 * state through these pointers, so the contexts, the registry and the host must outlive it.
 */
#include "composite/windows/composite_install.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "composite/composite_colours.h"
#include "composite/composite_engine.h"
#include "composite/picture_settings.h"
#include "composite/windows/composite_report_window.h"
#include "composite/windows/composite_window.h"
#include "foundation/text_toolbox.h"
#include "events/event_scan.h"
#include "foundation/colour_bars.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/models_install.h"
#include "prices/price_series.h"
#include "prices/windows/filtered_wave_window.h"
#include "strategies/strategies_context.h"
#include "strategies/strategy_elements.h"
#include "strategies/windows/strategy_dialog.h"

namespace composite {

// Position 0 puts the text at the top, 1 a fifth of the way down the free height, and other values
// at the bottom. In a rectangle from 0 with height 100 and a text height of 23, the tops are 1, 15
// and 75.
void DrawMakerBanner(QPainter& P, const QRect& R, int Position, bool Grade) {
  // QRect's right and bottom are the last pixels inside, so 1 is added to each: a width of 100
  // from 0 has right 99 and passes 100.
  if (Grade)
    foundation::GradientFillVertical(P, {R.left(), R.top(), R.right() + 1, R.bottom() + 1}, 0xB5B8FF, 0xFFFFC8,
                                     200, 0, 1, 1, 0);
  QFont f("Times New Roman");
  // Qt needs a pixel size above 0, and a height under 5 would divide to 0.
  f.setPixelSize(std::max(1, R.height() / 5));
  f.setBold(true);
  f.setItalic(true);
  // Save and restore keep the banner's font and pen from leaking into whatever the caller paints
  // next.
  P.save();
  P.setFont(f);
  // The watermark colour, or a lighter one at the bottom of a graded background.
  const int32_t bgr = Grade && Position == 2 ? 0x99A8FF : 0xCFB3FF;
  // The low byte is red: 0xCFB3FF gives red 255, green 179, blue 207.
  P.setPen(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
  const QString text = QStringLiteral("VOQ Software");
  const QFontMetrics m(f);
  const int h = m.height();
  const int top = Position == 0 ? R.top() + 1 : Position == 1 ? R.top() + (R.height() - h) / 5 : R.bottom() - h - 1;
  P.drawText(QRect(R.left(), top, R.width(), h), Qt::AlignHCenter | Qt::AlignTop, text);
  P.restore();
}

namespace {

// The filtered wave of "Zigzag Options" and of the index editor, over the program's grid.
prices::ZigzagEditor ZigzagEditorOf(models::ModelsContext& Context) {
  // Context.grid must be set by now. The callbacks below hold a reference to this grid object, so
  // they keep using it rather than looking Context.grid up again.
  models::TFindDynamic& grid = *Context.grid;
  prices::FilteredWaveModel m;
  m.Series = &grid.Prices();
  m.Grid = &grid;
  m.Settings = &Context.prices.settings;
  m.ZigzagDefinition = &Context.prices.zigzag_definition;
  const models::ModelTextSettings texts{Context.astro.zone_history, Context.foundation.dates};
  // texts is a local and is therefore copied into the callback, which runs after this function has
  // returned.
  m.TimeToText = [&grid, texts](double T) { return grid.TimeToTextPlain(T, texts); };
  // The draw settings are built anew at each drawing of the axis, not once when the editor is
  // made.
  m.DrawTimeAxis = [&grid, &Context](QPainter& P, const foundation::ScreenRect& R, double A, double B) {
    grid.DrawTimeAxis(P, R, A, B, nullptr, models::ModelDrawSettingsOf(Context));
  };
  return prices::FilteredWaveEditor(std::move(m));
}

// The program's first or second argument is "INTERN_USE" (any letter case).
bool InternUseArgument() {
  // Element 0 is normally the program's own name, so the search starts at 1; the size test covers
  // a start with fewer arguments.
  const QStringList a = QCoreApplication::arguments();
  for (int k = 1; k <= 2 && k < a.size(); ++k)
    if (a[k].compare("INTERN_USE", Qt::CaseInsensitive) == 0) return true;
  return false;
}

CompositeWindowContext WindowContextOf(CompositeContext& Context, foundation::ProgramRegistry& Registry,
                                       foundation::MainWindowHost& Host) {
  models::ModelsContext& grid_context = Context.models;
  // The draw and scan settings live in Context because the returned record points to them; locals
  // would be gone before the window used them. Each opening of the window rebuilds both.
  Context.draw.emplace(models::ModelDrawSettingsOf(grid_context));
  Context.scan.emplace(events::ScanSettingsOf(Context.events));
  CompositeWindowContext c;
  c.Model = grid_context.grid.get();
  c.Profile = Host.Profile();
  c.Glyphs = &Context.foundation.glyphs;
  c.Aspects = &Context.astro.aspects;
  c.Draw = &*Context.draw;
  c.Random = &Context.foundation.random;
  c.Colors = &Context.colours;
  c.Picture = &Context.picture;
  c.PictureOutput = &Context.foundation.picture_output;
  c.Clicked = &grid_context.marked_moment;
  c.PointerMoment = &Context.pointer_moment;
  c.TargetPeriodFactor = &Context.target_period_factor;
  c.Settings = &Context.settings;
  c.Strategies = &Context.strategies;
  c.Scan = &*Context.scan;
  c.Zigzag = ZigzagEditorOf(grid_context);
  // Picture is captured by reference, so a change of GradeBackground shows at the next banner
  // painted.
  c.Banner = [&Picture = Context.picture](QPainter& P, const QRect& R, int Style) {
    DrawMakerBanner(P, R, Style, Picture.GradeBackground);
  };
  // The widget argument is ignored; the editor works through Registry and Host, both held by
  // reference.
  c.EditEvent = [&Registry, &Host](QWidget*, events::EventRecord& Event) {
    return models::EditEventInProgramEditor(Registry, Host, Event);
  };
  c.ModelClipboard = &grid_context.model_clipboard;
  // The inner callback borrows Values, so it may run only while this call lasts. It turns the
  // values into a curve element on the grid under the name it is handed.
  c.SendStrategyCurve = [&Strategies = Context.strategies, grid = grid_context.grid.get()](
                            QWidget* Parent, const std::vector<float>& Values) {
      strategies::SendStrategyElement(Parent, Strategies, "Composite", [&](const std::string& Name) {
        return strategies::TCurveElement::CreateFromSingles(*grid, -1, Name, Values);
      });
    };
  c.InternUse = InternUseArgument();
  return c;
}

}  // namespace



namespace {

// The composite's commands of the solution scripts, on the composite window opened last: a
// component read into it, or its report run with a report component's options. No window open,
// no name or no such file: nothing happens; a name with a folder part stops the script.
void RegisterScriptCommands(strategies::SolutionCommandTable& Table, CompositeContext& Context,
                            std::shared_ptr<QPointer<TSS_S22_New>> Last) {
  using strategies::SolutionRunContext;
  // An argument of blanks alone counts as no name, and the commands then report success without
  // acting.
  const auto named = [](std::string_view Argument) {
    return !foundation::TrimShort(Argument).empty();
  };
  // This command hands over Context instead of the window slot, so unlike the two reports it does
  // not test here whether a window is open.
  Table.Register("COMPOSITE_LOAD_INI", [&Context, named](std::string_view A, SolutionRunContext&) {
    return named(A) ? strategies::ScriptRefusal(LoadCompositeIni(Context, A)) : foundation::Outcome::Ok();
  });
  Table.Register("COMPOSITE_REPORT", [Last, named](std::string_view A, SolutionRunContext&) {
    // The slot holds a QPointer, which turns null when its window is destroyed; *Last tests it and
    // **Last reaches the window.
    if (!named(A) || !*Last) return foundation::Outcome::Ok();
    return strategies::ScriptRefusal(CompositeReportCommand(**Last, std::string(A)));
  });
  Table.Register("COMPOSITE_REPORT_LAST_CYCLES", [Last, named](std::string_view A, SolutionRunContext&) {
    if (!named(A) || !*Last) return foundation::Outcome::Ok();
    return strategies::ScriptRefusal(CompositeReportLastCyclesCommand(**Last, std::string(A)));
  });
  // These names are accepted and do nothing, so a script that contains them carries on.
  for (const char* none : {"COMPOSITE_GET_QV_OPTIONS", "COMPOSITE_DISABLE_AZ"})
    Table.Register(none, [](std::string_view, SolutionRunContext&) { return foundation::Outcome::Ok(); });
}

}  // namespace

void InstallWindows(foundation::ProgramRegistry& Registry, CompositeContext& Context) {
  // Made before both registrations so that the script commands and the menu action share the same
  // slot; it starts empty, which the report commands treat as no window.
  auto last = std::make_shared<QPointer<TSS_S22_New>>();
  RegisterScriptCommands(Context.strategies.scripts.Commands, Context, last);
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton18", .Caption = "Astronomy (Composite)", .Hint = "Revealing Astro Cycles",
              .Shortcut = "Ctrl+A",
              .Places = {{.Container = "PanelM25", .Order = 10, .Text = "Astronomy", .RussianText = "Астрономия"},
                         {.Container = "Solutions1", .Order = 10, .Control = "AstronomyComposite1",
                          .RussianText = "Астрономия (Композит)"}},
              .Enabled = foundation::WhenCalculated,
              .Action = [&Context, &Registry, last](const foundation::CommandCall& Call) {
                QWidget& main = Call.Host.Window();
                // The context is built afresh at each call, so the window gets the current grid
                // and settings.
                TSS_S22_New* w =
                    ShowCompositeWindow(&main, WindowContextOf(Context, Registry, Call.Host), main.font());
                *last = w;
                w->SpanButtonClick(8);  // the whole grid
                // This loader stays in Context after the window has gone, hence the QPointer: a
                // late call then does nothing. Opening the window again replaces it.
                Context.load_into_window = [window = QPointer<TSS_S22_New>(w)](const std::string& File) {
                  if (window) window->LoadSettings(File);
                };
              }});
}

}  // namespace composite
