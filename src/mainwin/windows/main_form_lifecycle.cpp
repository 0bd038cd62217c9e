// The main window's coming up and going down: its creation, its first showing (the state it
// loads), its close (the state it saves, the exit question), the panels and the pause of the
// "View" menu, and the keys and mouse moves it watches.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include "astro/trader_time_settings.h"
#include "foundation/break_key.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/symbol_font.h"
#include "mainwin/chart_one_aspects.h"
#include "mainwin/program_settings_files.h"
#include "mainwin/windows/about_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/closing_window.h"
#include "mainwin/windows/main_form.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace mainwin {

void TForm1::FormCreate() {
  splash_ = std::make_unique<TTQV_About>(true);
  splash_->SetPanelTexts("Quarvel v. 1", BuildTextForPanel());
  splash_->show();
  platform::ProcessMessagesNow();
  closing_ = false;
  // The model starts with the grid's first size.
  ModelObject& model = *ctx_.model;
  foundation::ShowFailure(model.AllocateBars(InitialDynBarCount, model.UserObjectCount()));
  foundation::EnsureSymbolFont(this);
  // The chart-data dialog starts in the program folder (saved back at exit unless changed).
  ctx_.chartdata.system.D_Data_SaveDirectory = foundation::ProgramFolder();
  ctx_.chartdata.system.D_Data_SaveDrive = ' ';
  // The main window answers the planetary-time tables' request to build their missing file.
  astro::SetMetricsFileBuildRequest([window = QPointer<TForm1>(this)] {
    if (window) platform::SendMessage(window, foundation::MsgBuildMetricsFile, 0, 0);
  });
}

namespace {

void InvalidateNestedLayouts(QLayout& Layout) {
  Layout.invalidate();
  for (int i = 0; i < Layout.count(); ++i)
    if (QLayout* inner = Layout.itemAt(i)->layout()) InvalidateNestedLayouts(*inner);
}

}  // namespace

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The state is loaded and the profile created once; a window shown again keeps them.
  if (!first_shown_) {
    first_shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  SetRussianCaptions();
  // A hidden page keeps the sizes of its old captions in its inner rows until it is first
  // shown, which would then widen the window; its rows measure the new captions now.
  for (int i = 0; i < pages_->count(); ++i)
    if (QLayout* l = pages_->widget(i)->layout()) InvalidateNestedLayouts(*l);
  pages_->setTabVisible(2, false);
  delete page_list_->takeItem(2);
  setWindowTitle(windowTitle() + QString::fromLatin1(BuildText));
  companion_window_ = platform::NoProgramWindow;
  SetCursorMode(CursorPointer);
  saved_panel3_height_ = panel3_->sizeHint().height();
  ctx_.settings.EventSeriesStyle = 1;
  static_cast<QCheckBox*>(controls_["CheckBox1"])->setChecked(true);

  // The state: the trader settings, the state file, the solution style, chart 1 now.
  {
    const foundation::IniFile traderCoord(foundation::ProgramFolder() + astro::TraderCoordFileName);
    const foundation::IniFile mainIni(foundation::ProgramFolder() + foundation::MainIniFileName());
    astro::LoadTraderCoordTimeSettings(traderCoord, mainIni, ctx_.astro.trading,
                                       ctx_.foundation.dates);
  }
  LoadQVIni(QVIniFile(), ctx_.settings.LastSolutionScript);
  for (int i = 0; i < 4; ++i) platform::ProcessMessagesNow();
  foundation::LoadAllOptions(ctx_.foundation.solution_style);
  foundation::ChartTableArray& charts = ctx_.astro.charts;
  astro::ComputeChart(charts[foundation::ChartNatal], 0, astro::ChartSettingsOf(ctx_.astro));
  foundation::ChartRecord& event = charts[foundation::ChartEvent];
  foundation::SetChartZone(event, ctx_.prices.settings.PriceTimeZone);

  events_calculated_ = false;
  drag_start_.setX(NoDrag);
  RefreshChart1Aspects(ctx_);

  // The model over the year after the event chart's moment, at its place.
  ModelObject& model = *ctx_.model;
  model.SetObjectFlags(foundation::ObjectSet::Range(0, 14));
  const double start = foundation::ChartT(event);
  model.SetGridSpan(start, start + 366 * foundation::OneDay);
  model.Prices().SeriesZone = foundation::ChartZone(event);
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));

  foundation::ShowFailure(ctx_.models.knowledge.ReloadOwnFile());

  SetWholeView();
  drag_start_moment_ = foundation::MissingValue;
  profile_ = std::make_unique<foundation::TPredictorProfile>(&model, ctx_.foundation.predictor);

  resizeEvent(nullptr);
  ShowMemoryStatus();
  SelectPageItem(0);
  ctx_.foundation.predictor.VerifyingPercent = 0;
  splash_.reset();
  RepaintChart();
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (closing_) {
    e->accept();
    return;
  }
  e->ignore();
  registry_.Commands.SetChecked("Pause1", false);
  platform::ProcessMessagesNow();

  {
    foundation::IniFile traderCoord(foundation::ProgramFolder() + astro::TraderCoordFileName);
    foundation::IniFile mainIni(foundation::ProgramFolder() + foundation::MainIniFileName());
    astro::SaveTraderCoordTimeSettings(traderCoord, mainIni, ctx_.astro.trading,
                                       ctx_.foundation.dates);
    foundation::ShowFailure(traderCoord.UpdateFile());
    foundation::ShowFailure(mainIni.UpdateFile());
  }
  foundation::ShowFailure(SaveQVIni(QVIniFile(), ctx_.settings.LastSolutionScript));
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);

  if (platform::MessageBox(ExitQuestion, "", platform::PromptButtons::YesNo) !=
      platform::PromptAnswer::Yes)
    return;
  hide();
  platform::ProcessMessagesNow();
  closing_window_ = std::make_unique<TWWQV_Closing>(this);
  closing_window_->show();
  closing_ = true;
  models::TKnowledgeDB& knowledge = ctx_.models.knowledge;
  if (knowledge.Modified() &&
      platform::MessageBox(KnowledgeChangedQuestion(knowledge.FileName()), "",
                           platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes)
    foundation::ShowFailure(knowledge.SaveToOwnFile());
  e->accept();
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);
  setEnabled(false);
  emit CloseAccepted();
}

void TForm1::resizeEvent(QResizeEvent* e) {
  if (e) QMainWindow::resizeEvent(e);
  if (!group_box1_ || !paint_box_) return;
  group_box1_->adjustSize();
  // Wide enough for its title too.
  group_box1_->resize(std::max(group_box1_->width(),
                               group_box1_->fontMetrics().horizontalAdvance(group_box1_->title()) + 24),
                      group_box1_->height());
  group_box1_->move((paint_box_->width() - group_box1_->width()) / 2, paint_box_->height() / 4);
}

void TForm1::keyPressEvent(QKeyEvent* e) {
  const QList<uint> text = e->text().toUcs4();
  if (!text.isEmpty() && foundation::IsBreakKey(text.front())) foundation::BreakKeyFlag = 1;
  QMainWindow::keyPressEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  // A right-button drag of the chart that ends over the page controls ends at the chart's edge.
  if (e->type() == QEvent::MouseMove && drag_start_.x() != NoDrag) {
    auto* move = static_cast<QMouseEvent*>(e);
    if (move->buttons() & Qt::RightButton)
      EndRightDragOutside(move->buttons(), move->modifiers(),
                          paint_box_->mapFromGlobal(move->globalPosition().toPoint()).y());
  }
  return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------
// The "View" menu and the printer

void TForm1::ShowMainPanel(bool On) { panel3_->setVisible(On); }

void TForm1::ShowAdditionalPanel(bool On) { panel6_->setVisible(On); }

void TForm1::ShowSolutionPanel(bool On) {
  panel3_->setFixedHeight(On ? saved_panel3_height_ : controls_["SpeedButton1"]->height() + 2);
  panel2_->setVisible(On);
}

void TForm1::WaitWhilePaused() {
  const QString saved = windowTitle().left(255);
  setWindowTitle(PauseCaption);
  while (registry_.Commands.IsChecked("Pause1")) {
    for (int i = 0; i < 4 && registry_.Commands.IsChecked("Pause1"); ++i)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  setWindowTitle(saved);
}

void TForm1::PrintSetup() { platform::ChoosePrinter(printer_); }

}  // namespace mainwin
