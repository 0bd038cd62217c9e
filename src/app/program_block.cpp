#include "app/program_block.h"

#include <QFont>

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "app/options_binding.h"
#include "astro/chart_computation.h"
#include "astro/planetary_time.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_zones.h"
#include "astro/windows/astro_install.h"
#include "chartdata/chart_db_file.h"
#include "chartdata/object_use.h"
#include "chartdata/option_arrays.h"
#include "chartdata/orb_file.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_style.h"
#include "events/event_periods.h"
#include "foundation/chart_accessors.h"
#include "foundation/time_scale.h"
#include "foundation/windows/base_windows.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/foundation_install.h"
#include "foundation/windows/picture_dialog.h"
#include "foundation/windows/progress_windows.h"
#include "foundation/windows/show_failure.h"
#include "mainwin/program_settings_files.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/price_file_choice.h"
#include "models/trader_settings.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/planet_status_dialog.h"
#include "platform/widgets/platform_install.h"
#include "prices/price_events.h"
#include "prices/windows/prices_install.h"

namespace app {

namespace {

// The moment of the computer's clock as a T (universal time).
double NowT() {
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  const QDate d = utc.date();
  const QTime t = utc.time();
  const double hours = t.hour() + t.minute() / 60.0 + (t.second() + t.msec() / 1000.0) / 3600.0;
  return foundation::DateToT(d.year(), d.month(), d.day(), hours);
}

// Chart 1's objects before the option arrays (which replace them when they hold a mask): the Sun
// to Pluto, the north node and the cusps, those but the first and the tenth as secondary points.
void SetDefaultNatalObjects(foundation::ChartRecord& Natal) {
  Natal.ObjectFlags.fill(foundation::ObjectNotWanted);
  for (int slot = foundation::SlotSun; slot <= foundation::SlotPluto; ++slot)
    Natal.ObjectFlags[static_cast<size_t>(slot)] = foundation::ObjectPrimary;
  for (int slot = foundation::SlotFirstCusp; slot <= foundation::SlotNorthNode; ++slot)
    Natal.ObjectFlags[static_cast<size_t>(slot)] = foundation::ObjectPrimary;
  for (int slot = foundation::SlotFirstCusp + 1; slot <= foundation::SlotLastCusp; ++slot)
    if (slot != foundation::SlotFirstCusp + 9)
      Natal.ObjectFlags[static_cast<size_t>(slot)] = foundation::ObjectSecondary;
}

}  // namespace

ProgramBlock::ProgramBlock() : state_(std::make_unique<ProgramState>()) {}

void ProgramBlock::InstallSubsystems() {
  ProgramState& s = *state_;
  platform::InstallWidgets();
  astro::InstallWindows(s.polar, s.calc);
  prices::InstallWindows(s.zone_history);
  events::InstallSynodicPeriod();
}

void ProgramBlock::StartUp() {
  ProgramState& s = *state_;
  // A file that is missing or cannot be read leaves the built-in formula.
  mainwin::LoadPlanetaryPicture(mainwin::PlanetaryPictureFile(), s.picture);
  foundation::InitChartTable(s.charts);
  SetDefaultNatalObjects(s.charts[foundation::ChartNatal]);
  foundation::ShowFailureBox(chartdata::LoadOptionsAtStartup(s.OptionRecords()),
                             chartdata::OrbFileCaption, platform::PromptIcon::Warning);
  foundation::SetWindowScalePercent(s.system.WindowScalePercent);
  chartdata::LoadWheelStyles(s.wheel_styles);
  for (chartdata::WheelContext& context : s.wheel_contexts) chartdata::ResetWheelContext(context);
  s.object_use = chartdata::LoadObjectUseFile();
  // The outside ephemeris library, where the system has it installed.
  astro::BindSwissEphemeris(s.swiss);

  // Chart 1 is now at New York, unless the trader settings place it elsewhere; chart 2 and the
  // event chart start as copies of it, the event chart at the place of the prices.
  foundation::ChartTableArray& charts = s.charts;
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  natal.Place = "New York";
  natal.Name = "No Name 1";
  charts[foundation::ChartEvent] = natal;
  models::LoadTraderCoord(s.TraderRecords());
  const foundation::ChartRecord eventPlace = charts[foundation::ChartEvent];
  foundation::SetChartFromT(natal, NowT());
  const astro::ChartSettings settings = s.ChartSettings();
  astro::ComputeChart(natal, 0, settings);
  charts[foundation::ChartSecond] = natal;
  charts[foundation::ChartSecond].Name = "No Name 2";
  charts[foundation::ChartEvent] = natal;
  charts[foundation::ChartEvent].Name = "Event-1";
  charts[foundation::ChartEvent].Latitude = eventPlace.Latitude;
  charts[foundation::ChartEvent].Longitude = eventPlace.Longitude;
  charts[foundation::ChartEvent].Place = eventPlace.Place;
  astro::ComputeChart(charts[foundation::ChartSecond], 0, settings);
  astro::FindChartAspects(natal, charts[foundation::ChartSecond], s.aspect_lists[0], true, false,
                          false, foundation::ObjectSet{}, s.AspectSettings());
  s.current_charts_db.InitCurrentCharts(charts);

  // Without a default history every zone lookup gives the caller's zone; a file that is there
  // but cannot be read is told.
  if (const foundation::Outcome zones = astro::LoadZoneHistory(s.zone_history);
      zones.code() == astro::ZoneFileUnreadable)
    foundation::ShowFailure(zones);
  s.planetary_time = std::make_unique<astro::TPlanetary_T>(astro::PlanetaryTimeFile());
  foundation::LoadPictureFileName(s.picture_output);
  s.picture_output.PictureFolder = foundation::ProgramFolder("");
}

// The program's one events model editor with the working events of its pages.
struct ProgramBlock::ModelEditorWindow {
  explicit ModelEditorWindow(const ProgramState& s)
      : buffers(models::DefaultEditorEventBuffers(s.glyphs)), editor(buffers, Context(s)) {}
  static models::EditorPageContext Context(const ProgramState& s) {
    models::EditorPageContext c = models::ProgramEditorPageContext(
        s.glyphs, s.aspects, foundation::ObjectsWithValues(s.charts[foundation::ChartNatal]));
    c.Scan = [&s] { return s.ScanSettings(); };
    c.Chart1 = &s.charts[foundation::ChartNatal];
    return c;
  }
  models::EditorEventBuffers buffers;
  models::TWW_EdEv editor;
};

ProgramBlock::~ProgramBlock() = default;

mainwin::TForm1& ProgramBlock::CreateWindows(
    std::function<bool(QWidget* Parent, mainwin::ModelObject& Model)> OpenDialog) {
  ProgramState& s = *state_;
  mainwin::MainFormInputs in;
  in.Model = s.model.get();
  in.PriceEvents = s.price_events.get();
  in.ProfileOptions = &s.predictor;
  in.Settings = &s.main_window;
  in.Pointer = &s.chart_pointer;
  in.Charts = &s.charts;
  in.System = &s.system;
  in.Chart1Aspects = &s.aspect_lists[0];
  in.Calc = &s.calc;
  in.Picture = &s.picture;
  in.Polar = &s.polar;
  in.Swiss = &s.swiss;
  in.Aspects = &s.aspects;
  in.PriceSettings = &s.prices;
  in.ZigzagDefinition = &s.zigzag_definition;
  in.Trading = &s.trading;
  in.Exclude_Weekends_In_NN = &s.trader.Exclude_Weekends_In_NN;
  in.Dates = &s.dates;
  in.SolutionStyle = &s.solution_style;
  in.PictureOutput = &s.picture_output;
  in.PlanetaryTime = s.planetary_time.get();
  in.Grid = s.grid.get();
  in.Knowledge = &s.knowledge;
  in.EventsModel = &s.events_model;
  in.ModelFormula = &s.model_formula;
  in.EventOptions = &s.events;
  in.ScanSettings = [&s] { return s.ScanSettings(); };
  in.EventTexts = [&s] { return s.EventTextSettings(); };
  in.Levels = &s.proportion_levels;
  in.ExtraBodies = s.extra_bodies;
  in.EditChart = [this, &s](foundation::ChartRecord& Chart, const std::string& Caption) {
    return EditChartInDialog(main_window_.get(), s, Caption, Chart);
  };
  in.ChartsEdited = [&s] { s.current_charts_db.RefreshCurrentCharts(s.charts); };
  in.ObjectUse = &s.object_use;
  in.EditOptions = [&s](QWidget* Parent) -> std::optional<bool> {
    chartdata::OptionsCommands commands = OptionsCommandsFor(Parent, s);
    commands.Preview = [Parent, &s](const chartdata::OptionsValues& Values) {
      ApplyAtOnceOptions(Values, s);
      QFont font(QString::fromStdString(Values.FontName), Values.FontSize);
      font.setBold(Values.FontBold);
      Parent->setFont(font);
      foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
    };
    const std::optional<chartdata::OptionsResult> r =
        chartdata::EditOptions(Parent, OptionsValuesOf(s, Parent->font()), commands);
    if (!r) return std::nullopt;
    StoreOptions(r->Values, s);
    return r->CalcChanged;
  };
  in.Wheel = &s.wheel_contexts[0];
  in.WheelSettings = [&s] { return s.WheelSettings(); };
  in.LastWheelPositions = &s.last_wheel_positions;
  in.BlackBox = &s.black_box;
  in.BlackBoxStatus = &s.black_box_status;
  in.BlackBoxMode = &s.black_box_mode;
  in.Glyphs = &s.glyphs;
  in.OpenDialog = OpenDialog ? std::move(OpenDialog)
                             : [&s](QWidget* Parent, mainwin::ModelObject& Model) {
                                 return mainwin::ShowOpenDialog(
                                     Parent, Model, s.open_dialog, s.main_window.ColumnDrawStyle,
                                     {s.grid->Portfolio, s.trading});
                               };
  main_window_ = std::make_unique<mainwin::TForm1>(in);
  created_ = {"TForm1"};
  InstallMainWindowLock(*main_window_);
  // The shared progress window and progress picture, registered as the computations' displays.
  foundation::InstallWindows();
  created_.push_back("TTT_Progr");
  created_.push_back("TProgressPicture");
  model_editor_ = std::make_unique<ModelEditorWindow>(s);
  model_editor_->editor.SetProgramObjects(
      {s.grid.get(), s.price_events.get(), &s.knowledge, &s.model_clipboard});
  main_window_->SetModelEditor(&model_editor_->editor);
  created_.push_back("TWW_EdEv");
  return *main_window_;
}

void ProgramBlock::ShutDown() {
  ProgramState& s = *state_;
  foundation::ShowFailure(models::SaveTraderCoord(s.TraderRecords()));
  foundation::ShowFailure(chartdata::SaveOptionsAtShutdown(s.OptionRecords()));
  // A formula that cannot be written keeps its old file.
  mainwin::SavePlanetaryPicture(mainwin::PlanetaryPictureFile(), s.picture);
  foundation::SavePictureFileName(s.picture_output);
  s.planetary_time.reset();
  astro::CloseSwissEphemeris(s.swiss);
  model_editor_.reset();
  main_window_.reset();
}

namespace {

class WidgetLock final : public prices::MainWindowLock {
 public:
  void Disable() override {
    if (window) window->setEnabled(false);
  }
  void Enable() override {
    if (window) window->setEnabled(true);
  }
  QPointer<QWidget> window;
};

}  // namespace

void InstallMainWindowLock(QWidget& MainWindow) {
  static WidgetLock lock;
  lock.window = &MainWindow;
  prices::SetMainWindowLock(&lock);
}

}  // namespace app
