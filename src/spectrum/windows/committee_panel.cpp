/*
 * Feeds periodograms from the spectrum analyzer into the committee window, either the current one
 * under a typed name or a series calculated with the training end moved through a plan. The series
 * changes the shared profile, tells the other forms, lets pending messages run and then has the
 * analyzer calculate, so the panel must expect to be closed or clicked in the middle of a run. A
 * timer keeps the buttons and the range labels in step with the analyzer and the profile.
 */
#include "spectrum/windows/committee_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/bar_metric.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "spectrum/committee.h"
#include "spectrum/windows/committee_window.h"
#include "spectrum/windows/spectrum_analyzer_window.h"

namespace spectrum {

using foundation::MakeControl;

namespace {

QToolButton* Tool(QWidget* parent, const char* name, const QString& text) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(text);
  return b;
}

// Call this after SetTrainingEnd: a form that reacts to either message then finds the new value in
// the profile.
void BroadcastTrainingEndMoved() {
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::LearningIntervalMoved, 0);
  foundation::BroadcastToForms(foundation::MsgChartChanged, foundation::LearningIntervalMoved, 0);
}

}  // namespace

// Analyzer is held by reference and must outlive the panel's use of it. Committee may be an empty
// function or return null; the click handlers test for both before using a window.
TCommitteePanel::TCommitteePanel(TSS_S29N1& Analyzer, std::function<TWSp_Committee*()> Committee, QWidget* parent)
    : QGroupBox("Spectrum Committee", parent), analyzer_(Analyzer), committee_(std::move(Committee)) {
  setObjectName("GroupBox10");
  auto* open = Tool(this, "SpeedButton14", "Open");
  add_ = Tool(this, "SpeedButton15", "Add");
  many_ = Tool(this, "SpeedButton18", "Many");
  break_ = Tool(this, "SpeedButton19", "Break");
  auto* clear = Tool(this, "BitBtnClearCom", "Clear");
  auto* hide = Tool(this, "SpeedButton17", "Hide");
  // Break is enabled only during a "Many" run.
  break_->setEnabled(false);
  steps_ = MakeControl<QSpinBox>(this, "SpinEdit11");
  steps_->setRange(2, 50);
  steps_->setValue(4);
  share_ = MakeControl<QSpinBox>(this, "SpinEdit12");
  share_->setRange(5, 95);
  share_->setValue(30);
  vary_ = MakeControl<QGroupBox>(this, "GroupBox14A", "Vary LBC");
  from_ = MakeControl<QLabel>(vary_, "Label28");
  to_ = MakeControl<QLabel>(vary_, "Label29");
  resolution_ = MakeControl<QLabel>(vary_, "Label30");
  auto* varyLayout = new QHBoxLayout(vary_);
  varyLayout->setContentsMargins(6, 2, 6, 2);
  for (QLabel* l : {from_, to_, resolution_}) varyLayout->addWidget(l);
  varyLayout->addStretch(1);
  auto* memo = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo->setReadOnly(true);
  memo->setPlainText("To create Spectrum Commitee, you should have \nsome price bars before LBC. ");
  memo->setMaximumHeight(40);

  auto* buttons = new QHBoxLayout;
  for (QToolButton* b : {open, add_, many_, break_, clear, hide}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* counts = new QHBoxLayout;
  counts->addWidget(new QLabel("N=", this));
  counts->addWidget(steps_);
  counts->addWidget(new QLabel("Use", this));
  counts->addWidget(share_);
  counts->addWidget(new QLabel("% price history before LBC", this));
  counts->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(3);
  layout->addLayout(buttons);
  layout->addLayout(counts);
  layout->addWidget(vary_);
  layout->addWidget(memo);

  connect(open, &QToolButton::clicked, this, &TCommitteePanel::SpeedButton14Click);
  connect(add_, &QToolButton::clicked, this, &TCommitteePanel::SpeedButton15Click);
  connect(many_, &QToolButton::clicked, this, &TCommitteePanel::SpeedButton18Click);
  connect(break_, &QToolButton::clicked, this, &TCommitteePanel::SpeedButton19Click);
  connect(clear, &QToolButton::clicked, this, &TCommitteePanel::BitBtnClearComClick);
  connect(hide, &QToolButton::clicked, this, &QWidget::hide);
  // Connected after the initial setValue calls, so the slot cannot run before the labels it writes
  // to exist.
  for (QSpinBox* s : {steps_, share_}) connect(s, &QSpinBox::valueChanged, this, [this] { UpdateCommitteeLabels(); });
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TCommitteePanel::Tick);
  timer_->start();
  // The first pass runs at once, so the buttons do not show a wrong state for the first 300 ms.
  Tick();
}

// Without a model, zones or dates the text is empty, and the labels and spectrum names then show
// only their prefix.
std::string TCommitteePanel::MomentText(double T) const {
  const SpectrumAnalyzerContext& c = analyzer_.AnalyzerContext();
  if (!c.Model || !c.Zones || !c.Dates) return {};
  return c.Model->TimeToText(T, false, false, true, {*c.Zones, *c.Dates});
}

// Polls instead of listening: "Add" needs a calculated periodogram, and "Many" needs the last bar
// to lie more than ten ticks after the training end. Both stay off while a run or a calculation is
// going on. The labels are left alone during a run, when the training end is only a passing step.
void TCommitteePanel::Tick() {
  const SpectrumAnalyzerContext& c = analyzer_.AnalyzerContext();
  const bool idle = !running_ && !analyzer_.Calculating();
  add_->setEnabled(idle && analyzer_.Analysis().Periodogram.Count() > 0);
  bool room = false;
  if (c.Model && c.Profile && c.Model->Prices().Count() > 0) {
    const prices::TTime_Set& p = c.Model->Prices();
    room = p.Bar(p.Count()).Time - c.Profile->TrainingEnd() > 10 * p.Tick;
  }
  many_->setEnabled(idle && room);
  // The labels follow the training end wherever it is moved.
  if (isVisible() && !running_) UpdateCommitteeLabels();
}

// Uses the same plan function and inputs as "Many", so the labels show the range and resolution a
// run started now would get. With no bars it returns early, because Bar(1) and Bar(Count) need at
// least one.
void TCommitteePanel::UpdateCommitteeLabels() {
  const SpectrumAnalyzerContext& c = analyzer_.AnalyzerContext();
  if (!c.Model || !c.Profile || c.Model->Prices().Count() == 0) return;
  const prices::TTime_Set& p = c.Model->Prices();
  const double lbc = c.Profile->TrainingEnd();
  const CommitteeRunPlan plan = PlanCommitteeRun(p.Bar(1).Time, p.Bar(p.Count()).Time, lbc, steps_->value(), share_->value());
  from_->setText(QString::fromStdString("from " + MomentText(plan.Start)));
  to_->setText(QString::fromStdString("to " + MomentText(lbc)));
  resolution_->setText(QString::fromStdString("resolution=" + foundation::PeriodToText(0, plan.ResolutionDays)));
}

void TCommitteePanel::SpeedButton14Click() {
  if (committee_) committee_();
}

void TCommitteePanel::SpeedButton15Click() {
  const SpectrumAnalyzerContext& c = analyzer_.AnalyzerContext();
  if (!c.Model || analyzer_.Analysis().Periodogram.Count() == 0) return;
  std::string name = c.Model->Prices().FileName;
  // For the "other" metric the proposed name starts with the metric's caption, to tell such
  // spectra from those of the price itself.
  if (analyzer_.Analysis().Metric == MetricOther && c.Glyphs)
    name = foundation::MetricOptionsCaption(analyzer_.MetricChoice(), *c.Glyphs) + ": " + name;
  // The query edits name in place; cancelling it or leaving the name empty adds nothing.
  if (!platform::InputQuery("Spectrum Name", "Type Name", name) || name.empty()) return;
  const double tick = c.Model->Prices().Tick;
  const foundation::TCorvaDoubleAndDoubleList pairs =
      CommitteeSpectrumOf(analyzer_.Analysis(), tick, analyzer_.Analysis().Metric == MetricOther ? &analyzer_.OtherMetric() : nullptr);
  // The committee window is asked for last, so a cancelled query does not bring it up.
  if (TWSp_Committee* w = committee_ ? committee_() : nullptr) w->AddSpectrum(pairs, name);
}

// Runs the whole series inside one click. Messages are processed between the steps, so a second
// click can arrive while the loop is still active; running_ turns it away.
void TCommitteePanel::SpeedButton18Click() {
  const SpectrumAnalyzerContext& c = analyzer_.AnalyzerContext();
  if (running_ || !c.Model || !c.Profile || c.Model->Prices().Count() == 0) return;
  TWSp_Committee* w = committee_ ? committee_() : nullptr;
  if (!w) return;
  const prices::TTime_Set& p = c.Model->Prices();
  const double l0 = c.Profile->TrainingEnd();
  const int32_t n = steps_->value();
  const CommitteeRunPlan plan = PlanCommitteeRun(p.Bar(1).Time, p.Bar(p.Count()).Time, l0, n, share_->value());
  QPointer<TWSp_Committee> committee(w);
  // Messages run between the steps and may close the analyzer, and this panel with it: the
  // run then ends, the training end restored.
  QPointer<TCommitteePanel> alive(this);
  // The profile pointer, the tick and the original training end are kept in locals, because the
  // restore after the loop must work even when the panel and the analyzer's context are gone.
  foundation::TPredictorProfile* profile = c.Profile;
  running_ = true;
  vary_->hide();
  // The flag stays set after a broken run, so it is cleared here or the next run would stop after
  // its first step.
  break_requested_ = false;
  break_->setEnabled(true);
  add_->setEnabled(false);
  many_->setEnabled(false);
  bool broken = false;
  const double tick = p.Tick;
  for (double lbc : plan.TrainingEnds) {
    profile->SetTrainingEnd(lbc);
    BroadcastTrainingEndMoved();
    // Lets the forms handle the moved training end before the calculation starts, and lets a click
    // on "Break" come through.
    platform::ProcessMessages();
    // A closed analyzer is on its way out: it calculates no more.
    if (!alive || !analyzer_.isVisible()) break;
    analyzer_.SpeedButton2Click();
    // Checked again after the calculation, before the analysis is read and the committee window is
    // used.
    if (!alive || !analyzer_.isVisible() || !committee) break;
    committee->AddSpectrum(
        CommitteeSpectrumOf(analyzer_.Analysis(), tick, analyzer_.Analysis().Metric == MetricOther ? &analyzer_.OtherMetric() : nullptr),
        "LBC=" + MomentText(lbc));
    // Tested after the spectrum is added, so the step in progress when "Break" is clicked still
    // counts.
    if (break_requested_) {
      broken = true;
      break;
    }
  }
  // A run stopped by "Break" keeps its spectra but gets no resolution mark. The mark goes straight
  // into the committee's data, so the window has to be refreshed by hand.
  if (alive && !broken && committee) {
    committee->Committee().PeriodMarks.Add(plan.ResolutionDays);
    committee->Refresh();
  }
  profile->SetTrainingEnd(l0);
  BroadcastTrainingEndMoved();
  // Everything below touches members, which no longer exist once the panel is deleted.
  if (!alive) return;
  break_->setEnabled(false);
  vary_->show();
  // Must be cleared before Tick, which would otherwise leave "Add" and "Many" disabled until the
  // next timer pass.
  running_ = false;
  UpdateCommitteeLabels();
  Tick();
}

void TCommitteePanel::BitBtnClearComClick() {
  if (TWSp_Committee* w = committee_ ? committee_() : nullptr) w->ClearSpectra();
}

}  // namespace spectrum
