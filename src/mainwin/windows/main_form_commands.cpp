// The main window's commands that open the windows of the price data, the options and the
// charts: statistics, information, golden mean, time frame, options, object use, first trade
// date, the natal wheel, the black-box weights, the chaos theory window and the filtered wave.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QToolButton>

#include "astro/search.h"
#include "chartdata/windows/object_use_dialog.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "mainwin/windows/golden_mean_window.h"
#include "mainwin/windows/information_window.h"
#include "mainwin/windows/main_form.h"
#include "mainwin/windows/natal_window.h"
#include "mainwin/windows/statistics_window.h"
#include "models/bar_size_table.h"
#include "models/find_dynamic.h"
#include "models/windows/black_box_weights_window.h"
#include "models/windows/events_model_editor.h"
#include "models/windows/knowledge_window.h"
#include "prices/windows/chaos_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "prices/windows/filtered_wave_window.h"
#include "prices/price_series.h"
#include "prices/windows/mesa_window.h"
#include "prices/windows/turning_points_window.h"

namespace mainwin {

namespace {

// The model's plain text of a moment and its time axis over a span, as the price windows take
// them; the model outlives them.
std::function<std::string(double)> PlainMomentText(const ModelObject& Model) {
  return [&Model](double T) { return Model.TimeToText(T, false, false, true); };
}

std::function<void(QPainter&, const foundation::ScreenRect&, double, double)> ModelTimeAxis(
    const ModelObject& Model) {
  return [&Model](QPainter& Canvas, const foundation::ScreenRect& Rect, double StartT,
                  double EndT) { Model.DrawTimeAxis(Canvas, Rect, StartT, EndT, nullptr); };
}

}  // namespace

// Meant to run once, after controls_ and entries_ are filled. The names are looked up at that
// moment, and Qt keeps duplicate connections, so a second run would make one click call its
// handler twice.
void TForm1::ConnectWindowCommands() {
  // Looks a name up among the controls and again among the actions, so one list can tie a toolbar
  // button and its menu entry to the same handler. A name found in neither map is passed over
  // silently, as is a control that is not a button. Lookups go through find(), which does not add
  // an empty entry to the map.
  const auto both = [this](std::initializer_list<const char*> names, void (TForm1::*handler)()) {
    for (const char* name : names) {
      if (auto it = controls_.find(name); it != controls_.end())
        if (auto* b = qobject_cast<QAbstractButton*>(it->second))
          connect(b, &QAbstractButton::clicked, this, handler);
      if (auto it = entries_.find(name); it != entries_.end())
        connect(it->second, &QAction::triggered, this, handler);
    }
  };
  both({"SpeedButtonStat"}, &TForm1::SpeedButtonStatClick);
  both({"SpeedButton17", "PriceDataInformation1"}, &TForm1::SpeedButton17Click);
  both({"GoldenMeanAnalyzer1"}, &TForm1::GoldenMeanAnalyzer1Click);
  both({"MesaProjection1"}, &TForm1::MesaProjection1Click);
  both({"SpeedButton21", "ZigzagAnalyzer1"}, &TForm1::ZigzagAnalyzer1Click);
  both({"Knowledge1"}, &TForm1::Knowledge1Click);
  both({"SpeedButton12", "MinTmax1"}, &TForm1::SpeedButton12Click);
  both({"BitBtn4", "QuarvelOptions1"}, &TForm1::BitBtn4Click);
  both({"BitBtn8"}, &TForm1::BitBtn8Click);
  both({"SpeedButton4", "FirstTradeData1"}, &TForm1::SpeedButton4Click);
  both({"SpeedButton34"}, &TForm1::SpeedButton34Click);
  both({"CorrectDynamicWeights1"}, &TForm1::CorrectDynamicWeights1Click);
  both({"SpeedButton20", "ChaosTheory1"}, &TForm1::ChaosTheory1Click);
}

// Has to come before the first SpeedButton12Click, which uses interval_window_ without a check.
// The window has two owners, the smart pointer and its Qt parent. The member is destroyed before
// the base class deletes its remaining children, and a destroyed child leaves its parent's list,
// so it is deleted once.
void TForm1::CreateIntervalWindow() {
  interval_window_ = std::make_unique<TSS_IntervalN>(
      *in_.Model, (*in_.Charts)[foundation::ChartEvent], models::StandardBarIntervals,
      in_.EditChart, this);
}

void TForm1::SpeedButtonStatClick() {
  ShowStatisticsWindow(this, *in_.PriceEvents, PlainMomentText(*in_.Model), font());
}

void TForm1::SpeedButton17Click() {
  ShowInformationWindow(this, *in_.Model, *in_.Pointer, in_.Settings->PriceChartShown, font());
}

void TForm1::GoldenMeanAnalyzer1Click() {
  // The event chart's place is read once, when the analyzer is opened. The function below carries
  // its own copies of both numbers, so a later edit of the chart does not move a running analysis.
  const foundation::ChartRecord& event = (*in_.Charts)[foundation::ChartEvent];
  const double latitude = foundation::ChartLatitude(event);
  const double longitude = foundation::ChartLongitude(event);
  // No polar-house rule: the longitudes are taken on worker threads and need no houses.
  const astro::ChartSettings settings{*in_.Calc, *in_.Picture, nullptr, in_.Swiss,
                                      in_.ExtraBodies};
  GoldenMeanContext context;
  context.Model = in_.Model;
  context.Levels = in_.Levels;
  context.Pointer = in_.Pointer;
  context.Longitude = [settings, latitude, longitude](int Body, double T) {
    // The place goes in as longitude first and latitude second, the reverse of the order in which
    // the two are read above. Both are plain doubles, so a swap would compile unnoticed.
    return astro::BodyLongitudeAt(Body, T, longitude, latitude, settings);
  };
  ShowGoldenMeanAnalyzer(this, context, font());
}

void TForm1::MesaProjection1Click() {
  // The projection works on the predictor profile, which is dereferenced below, so without one the
  // command does nothing.
  if (!profile_) return;
  prices::MesaChartLinks links;
  // The links hold the addresses of the view's ends, not copies, so whoever reads them gets the
  // view as it stands at that moment. The main window must therefore outlive these links.
  links.ViewStart = &view_start_;
  links.ViewEnd = &view_end_;
  links.Chart = PaintBoxM();
  links.RepaintChart = [this] { RepaintChart(); };
  links.PanelBox = ServePanelBox();
  links.ShowIcon = foundation::ServePanelGlyph(0);
  links.StripIcon = foundation::ServePanelGlyph(1);
  prices::TTime_Set& series = in_.Model->Prices();
  // The filter is set only when the option is both supplied and switched on. Otherwise
  // IsNonTradingMoment stays an empty function, which has to be tested before it is called.
  if (in_.Exclude_Weekends_In_NN && *in_.Exclude_Weekends_In_NN)
    links.IsNonTradingMoment = [&series](double T) { return series.IsNonTradingMoment(T); };
  links.Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel());
  prices::ShowMesaProjection(series, *profile_, links, font(), this);
}

void TForm1::ZigzagAnalyzer1Click() {
  const ModelObject& model = *in_.Model;
  prices::TurningPointLinks links;
  links.ViewStart = &view_start_;
  links.ViewEnd = &view_end_;
  // Worked out anew at each call, because the number of bars can change while the links are held.
  links.WholeView = [this] { return WholeGridView(viewed_, in_.Model->GridCount()); };
  links.Chart = PaintBoxM();
  links.PanelBox = ServePanelBox();
  links.ShowIcon = foundation::ServePanelGlyph(0);
  links.StripIcon = foundation::ServePanelGlyph(1);
  links.TimeToText = PlainMomentText(model);
  links.DrawTimeAxis = ModelTimeAxis(model);
  prices::ShowTurningPointsAnalyzer(in_.Model->Prices(), *in_.Calc, standard_ratios_,
                                    std::move(links), font(), this);
}

void TForm1::Knowledge1Click() {
  models::KnowledgeWindowContext context;
  context.Base = in_.Knowledge;
  context.Model = in_.Grid;
  // Copies only the pointer and reads ClickedMoment when called, so the answer is the latest
  // marked moment and not the one in force when the window was opened.
  context.Marked = [pointer = in_.Pointer] {
    const TClickedMoment& c = pointer->ClickedMoment;
    return models::MarkedMoment{c.Time, c.Bar, c.FirstBar, c.LastBar};
  };
  context.ScanSettings = in_.ScanSettings;
  context.EventTexts = in_.EventTexts;
  context.Dates = in_.Dates;
  // A one-event item is edited in the program's events model editor, its note as the name.
  context.EditEvent = [this](QWidget*, events::EventRecord& Event, std::string& Note) {
    // Without the events model editor the answer is false and the dialog is not started, so Event
    // and Note keep their values.
    return model_editor_ && models::EditEventDialog(*model_editor_, Event, Note, 120, false);
  };
  models::ShowKnowledgeWindow(knowledge_window_, this, context);
}

void TForm1::SpeedButton12Click() {
  if (!AskCloseStrategies()) return;
  interval_window_->setFont(font());
  interval_window_->move(QCursor::pos());
  // The dialog is modal and its result is not looked at. Everything below therefore runs after a
  // cancelled dialog too, with the indicators reloaded and the calculated grid cleared.
  interval_window_->exec();
  LoadDefaultIndexes();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  CloseModuleWindows();
  in_.Model->ClearCalculated();
  SpeedButton8Click();
  RepaintChart();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  // Sets the process's current directory to the program folder, against which relative file names
  // are resolved from here on.
  QDir::setCurrent(QString::fromStdString(foundation::ProgramFolder()));
  SetWholeView();
  if (profile_) profile_->SetTrainingPercent(85);
  RepaintChart();
  Timer1Timer();
}

void TForm1::BitBtn4Click() {
  // The answer has three states. Empty ends the command with nothing touched; true means the
  // calculation is affected, so the results are dropped; false means that a message about the
  // changed chart is enough. The price events are prepared again in both of the last two cases.
  const std::optional<bool> calcChanged = in_.EditOptions(this);
  if (!calcChanged) return;
  if (*calcChanged) {
    foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
    SpeedButton37Click();
  } else {
    foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  }
  PreparePriceEvents();
}

void TForm1::BitBtn8Click() {
  const std::optional<chartdata::ObjectUseRecord> use =
      chartdata::EditObjectUse(this, *in_.ObjectUse);
  // The dialog returns a separate record, so leaving it without an answer keeps the old object use
  // and the calculated grid.
  if (!use) return;
  *in_.ObjectUse = *use;
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  SpeedButton37Click();
}

void TForm1::SpeedButton4Click() {
  // Asked before the editor opens. Strategies closed by a "Yes" stay closed even when the chart is
  // then left unedited.
  if (!AskCloseStrategies()) return;
  if (!in_.EditChart((*in_.Charts)[foundation::ChartNatal], "Natal")) return;
  if (in_.ChartsEdited) in_.ChartsEdited();
  in_.Model->ClearCalculated();
  RefreshChart1Aspects();
  RepaintChart();
  // The wheel is redrawn only if its window exists; qobject_cast gives null for a null pointer, so
  // no window is created here.
  if (auto* natal = qobject_cast<TSS_Natal*>(wheel_window_.data())) natal->Refresh();
  Timer1Timer();
}

void TForm1::SpeedButton34Click() {
  if (!wheel_window_) {
    // The window receives the address of the natal chart's record, so Refresh() can work from the
    // chart as last edited.
    NatalWindowInputs natal{&(*in_.Charts)[foundation::ChartNatal], in_.Chart1Aspects,
                            in_.Wheel, in_.WheelSettings, in_.LastWheelPositions};
    wheel_window_ = new TSS_Natal(natal, this);
  }
  wheel_window_->setFont(font());
  // Runs on every click, not just the first, since a window that is reused may still show an older
  // chart. The static_cast relies on wheel_window_ holding nothing but the TSS_Natal created
  // above.
  static_cast<TSS_Natal*>(wheel_window_.data())->Refresh();
  wheel_window_->show();
  wheel_window_->raise();
}

// One editor at a time, over the program's weights and the grid's objects.
void TForm1::CorrectDynamicWeights1Click() {
  if (!weights_window_) {
    // Six inputs are dereferenced here without a check: BlackBox, BlackBoxStatus, BlackBoxMode,
    // Grid, Glyphs and Aspects. All must be set before the first click.
    weights_window_ = new models::TSS_S1(*in_.BlackBox, *in_.BlackBoxStatus, *in_.BlackBoxMode,
                                         in_.Grid->ModelObjectFlags, *in_.Glyphs,
                                         in_.Aspects->MaxNumAspects, this);
  }
  weights_window_->setFont(font());
  weights_window_->show();
  weights_window_->raise();
}

void TForm1::ChaosTheory1Click() {
  const ModelObject& model = *in_.Model;
  prices::ChaosTimeTexts texts;
  texts.TimeToText = PlainMomentText(model);
  texts.DrawTimeAxis = ModelTimeAxis(model);
  texts.Zigzag = prices::FilteredWaveEditor(ZigzagWindowModel());
  prices::ShowChaosTheory(in_.Model->Prices(), std::move(texts), font(), this);
}

// Builds a fresh description on each call for the Mesa, chaos theory and zigzag commands. The
// place is copied as it stands now, while Series, Grid and the text functions point into the live
// model.
prices::FilteredWaveModel TForm1::ZigzagWindowModel() {
  prices::FilteredWaveModel m;
  ModelObject& model = *in_.Model;
  m.Series = &model.Prices();
  m.Grid = &model;
  m.Settings = in_.PriceSettings;
  m.ZigzagDefinition = in_.ZigzagDefinition;
  const foundation::ChartRecord& event = (*in_.Charts)[foundation::ChartEvent];
  // Handed over in the form the chart record stores, the one that LoadDefaultIndexes converts with
  // DmsToDeg before giving it to the model.
  m.Latitude = event.Latitude;
  m.Longitude = event.Longitude;
  // Captures the five inputs themselves and puts the settings together at each call, so changes
  // made through the calculation and picture pointers are picked up later.
  m.Chart = [calc = in_.Calc, picture = in_.Picture, polar = in_.Polar, swiss = in_.Swiss,
            extra = in_.ExtraBodies] {
    return astro::ChartSettings{*calc, *picture, polar, swiss, extra};
  };
  m.TimeToText = PlainMomentText(model);
  m.DrawTimeAxis = ModelTimeAxis(model);
  return m;
}

void TForm1::ZigzagDialogOnDefinition() {
  if (!in_.ZigzagDefinition) return;
  // The dialog's result replaces the program's definition only when confirmed; an empty result
  // leaves it as it was.
  if (const auto confirmed = prices::ShowZigzagDialog(font(), *in_.ZigzagDefinition,
                                                      ZigzagWindowModel(), nullptr, this))
    *in_.ZigzagDefinition = *confirmed;
}

}  // namespace mainwin
