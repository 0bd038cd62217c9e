#include "app/program_block.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "astro/chart_computation.h"
#include "astro/planetary_time.h"
#include "astro/swiss_ephemeris.h"
#include "astro/time_zones.h"
#include "astro/windows/astro_install.h"
#include "bradley/windows/bradley_install.h"
#include "chartdata/chart_db_file.h"
#include "chartdata/object_use.h"
#include "chartdata/option_arrays.h"
#include "chartdata/orb_file.h"
#include "chartdata/wheel_context.h"
#include "chartdata/wheel_style.h"
#include "chartdata/windows/chartdata_install.h"
#include "composite/windows/composite_install.h"
#include "events/windows/events_install.h"
#include "eventtests/windows/eventtests_install.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/foundation_install.h"
#include "foundation/windows/show_failure.h"
#include "mainwin/program_settings_files.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/mainwin_install.h"
#include "models/trader_settings.h"
#include "models/windows/models_install.h"
#include "neuralnet/windows/neuralnet_install.h"
#include "platform/program_folder.h"
#include "platform/widgets/platform_install.h"
#include "prices/price_events.h"
#include "prices/price_import.h"
#include "prices/windows/prices_install.h"
#include "spectrum/windows/spectrum_install.h"
#include "strategies/windows/strategies_install.h"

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

// Copies the sample history of the resources into the price folder.
void PlaceSampleHistory() {
  const std::string from = platform::ResourcesFolder();
  if (from.empty()) return;
  const QString sample = QString::fromStdString(from + "samples/" + SampleHistoryFileName);
  const QString to = QString::fromStdString(foundation::ProgramFolder(foundation::TimeSetFolder) +
                                            SampleHistoryFileName);
  if (QFileInfo::exists(sample) && !QFileInfo::exists(to)) QFile::copy(sample, to);
}

}  // namespace

ProgramBlock::ProgramBlock()
    : state_(std::make_unique<ProgramState>()),
      registry_(std::make_unique<foundation::ProgramRegistry>()) {}

ProgramBlock::~ProgramBlock() {
  // The text import's dialogs work on this program's zone history, which goes with it.
  prices::SetTextImportDialogs(nullptr);
}

mainwin::TForm1& ProgramBlock::Start() {
  InstallSubsystems();
  // The first start fills the program folder with the default data files; the folders the
  // windows read and write are made, and a new price folder gets the sample history. (A
  // folder that cannot be written shows itself when a window saves there.)
  platform::SeedProgramFolder();
  const bool freshPrices = !QFileInfo(QString::fromStdString(
                                          foundation::ProgramFolder(foundation::TimeSetFolder)))
                                .isDir();
  foundation::MakeProgramFolders();
  if (freshPrices) PlaceSampleHistory();
  StartUp();
  mainwin::TForm1& form = CreateWindows();
  for (const foundation::ChartRecord& chart : state_->astro.charts) form.NoteChartAccuracy(chart);
  return form;
}

void ProgramBlock::InstallSubsystems() {
  ProgramState& s = *state_;
  foundation::ProgramRegistry& r = *registry_;
  platform::InstallWidgets();
  foundation::InstallWindows(r, s.foundation);
  astro::InstallWindows(r, s.astro);
  chartdata::InstallWindows(r, s.chartdata);
  prices::InstallWindows(r, s.prices);
  events::InstallWindows(r, s.events);
  models::InstallWindows(r, s.models);
  strategies::InstallWindows(r, s.strategies);
  eventtests::InstallWindows(r, s.eventtests);
  spectrum::InstallWindows(r, s.spectrum, s.strategies.scripts.Commands);
  composite::InstallWindows(r, s.composite);
  neuralnet::InstallWindows(r, s.neuralnet);
  bradley::InstallWindows(r, s.strategies);
  mainwin::InstallWindows(r, s.mainwin);
}

void ProgramBlock::StartUp() {
  ProgramState& s = *state_;
  astro::AstroContext& astro = s.astro;
  chartdata::ChartDataContext& chartdata = s.chartdata;
  // A file that is missing or cannot be read leaves the built-in formula.
  mainwin::LoadPlanetaryPicture(mainwin::PlanetaryPictureFile(), astro.picture);
  foundation::InitChartTable(astro.charts);
  SetDefaultNatalObjects(astro.charts[foundation::ChartNatal]);
  foundation::ShowFailureBox(chartdata::LoadOptionsAtStartup(chartdata::OptionRecordsOf(chartdata)),
                             chartdata::OrbFileCaption, platform::PromptIcon::Warning);
  foundation::SetWindowScalePercent(chartdata.system.WindowScalePercent);
  chartdata::LoadWheelStyles(chartdata.wheel_styles);
  for (chartdata::WheelContext& context : chartdata.wheel_contexts)
    chartdata::ResetWheelContext(context);
  chartdata.object_use = chartdata::LoadObjectUseFile();
  // The outside ephemeris library, where the system has it installed.
  astro::BindSwissEphemeris(astro.swiss);

  // Chart 1 is now at New York, unless the trader settings place it elsewhere; chart 2 and the
  // event chart start as copies of it, the event chart at the place of the prices.
  foundation::ChartTableArray& charts = astro.charts;
  foundation::ChartRecord& natal = charts[foundation::ChartNatal];
  natal.Latitude = 40.4251;
  natal.Longitude = -74.0023;
  natal.Zone = -5;
  natal.Place = "New York";
  natal.Name = "No Name 1";
  charts[foundation::ChartEvent] = natal;
  models::LoadTraderCoord(models::TraderRecordsOf(s.models));
  const foundation::ChartRecord eventPlace = charts[foundation::ChartEvent];
  foundation::SetChartFromT(natal, NowT());
  const astro::ChartSettings settings = astro::ChartSettingsOf(astro);
  astro::ComputeChart(natal, 0, settings);
  charts[foundation::ChartSecond] = natal;
  charts[foundation::ChartSecond].Name = "No Name 2";
  charts[foundation::ChartEvent] = natal;
  charts[foundation::ChartEvent].Name = "Event-1";
  charts[foundation::ChartEvent].Latitude = eventPlace.Latitude;
  charts[foundation::ChartEvent].Longitude = eventPlace.Longitude;
  charts[foundation::ChartEvent].Place = eventPlace.Place;
  astro::ComputeChart(charts[foundation::ChartSecond], 0, settings);
  astro::FindChartAspects(natal, charts[foundation::ChartSecond], astro.aspect_lists[0], true,
                          false, false, foundation::ObjectSet{}, astro::AspectSettingsOf(astro));
  chartdata.current_charts_db.InitCurrentCharts(charts);

  // Without a default history every zone lookup gives the caller's zone; a file that is there
  // but cannot be read is told.
  if (const foundation::Outcome zones = astro::LoadZoneHistory(astro.zone_history);
      zones.code() == astro::ZoneFileUnreadable)
    foundation::ShowFailure(zones);
  // A new run asks again for a planetary-time file that a run before found missing.
  astro::ResetPlanetaryTimeSession();
  foundation::LoadPictureFileName(s.foundation.picture_output);
  neuralnet::LoadNeuralNetSettings(s.neuralnet);
  s.foundation.picture_output.PictureFolder = foundation::ProgramFolder("");
}

mainwin::TForm1& ProgramBlock::CreateWindows() {
  main_window_ = std::make_unique<mainwin::TForm1>(state_->mainwin, *registry_);
  created_ = {"TForm1"};
  InstallMainWindowLock(*main_window_);
  foundation::WindowRegistry& windows = registry_->Windows;
  // The windows of the run in their order, those that exist; then any other window a
  // subsystem made at start.
  for (const char* name : StartWindowOrder) {
    const foundation::WindowSpec* spec = windows.Find(name);
    if (spec && spec->Instances == foundation::WindowInstances::Single &&
        windows.Get(name, *main_window_))
      created_.push_back(name);
  }
  for (const std::string& made : windows.MakeStartWindows(*main_window_))
    if (std::find(created_.begin(), created_.end(), made) == created_.end())
      created_.push_back(made);
  return *main_window_;
}

void ProgramBlock::ShutDown() {
  ProgramState& s = *state_;
  foundation::ShowFailure(models::SaveTraderCoord(models::TraderRecordsOf(s.models)));
  foundation::ShowFailure(chartdata::SaveOptionsAtShutdown(chartdata::OptionRecordsOf(s.chartdata)));
  // A formula that cannot be written keeps its old file; the user is told, as of the others.
  foundation::ShowFailure(
      mainwin::SavePlanetaryPicture(mainwin::PlanetaryPictureFile(), s.astro.picture));
  foundation::SavePictureFileName(s.foundation.picture_output);
  s.astro.planetary_time.reset();
  astro::CloseSwissEphemeris(s.astro.swiss);
  registry_->Windows.DestroyOwned();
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
