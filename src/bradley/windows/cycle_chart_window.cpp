/*
 * Builds a series of charts over the time span of the shared grid, scores the grid points with the
 * model's events and draws the scores together with the grid's own model chart. Build is the
 * centre: it gathers Inputs, fills history_, lists the moments and then scores, while an edit of
 * the model repeats the scoring alone. Row r of the moments list stands for history_.Charts[r],
 * and the wheel window and the events list both rely on that. The mouse handlers and Paint share
 * drag_origin_, where an x of -1000 means that no press is under way.
 */
#include "bradley/windows/cycle_chart_window.h"
#include "bradley/windows/cycle_model_editor.h"
#include "bradley/windows/cycle_chart_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "astro/astro_context.h"
#include "astro/date_texts.h"
#include "events/event_text.h"
#include "events/events_context.h"
#include "foundation/chart_record.h"
#include "foundation/colour_bars.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/program_files.h"
#include "foundation/screen_mapping.h"
#include "foundation/windows/draw_box.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "models/models_context.h"
#include "platform/prompts.h"

namespace bradley {

namespace {

// The analyzer's list of kinds, in the order of CycType.
const char* const kKindItems[models::CycleKindCount] = {
    "Анализируем карты на момент восхода Солнца",
    "Анализируем карты новолуния",
    "Анализируем карты новолуния или полнолуния",
    "Анализируем карты фаз Луны",
    "Анализируем карты фазового лунара",
    "Анализируем карты возвращения Солнца",
    "Анализируем карты вхождения Солнца в кардинальные знаки",
    "Анализируем карты вхождения Солнца в любые знаки",
    "Анализируем карты восхода Луны",
};

constexpr const char* kModelFilter = "Cycle Model|*.CYC";

QString Q(const std::string& S) { return QString::fromStdString(S); }

std::string ModelFolder() { return foundation::ProgramFolder("DYN"); }

// A score's colour: from black at 0 to red at the top of the range, to blue at its bottom.
QColor ScoreColour(double Score, double Min, double Max) {
  // Each sign is scaled by its own end of the range: with Min -4 and Max 10, a score of 5 gives
  // red 127 and a score of -2 gives blue 127. The tests on Max and Min keep the divisor from being
  // zero, and the clamp holds a score outside the range to a valid colour.
  if (Score > 0 && Max > 0) return QColor(std::clamp(static_cast<int>(255 * Score / Max), 0, 255), 0, 0);
  if (Score < 0 && Min < 0) return QColor(0, 0, std::clamp(static_cast<int>(255 * Score / Min), 0, 255));
  return Qt::black;
}

}  // namespace

TCIR_WW::TCIR_WW(models::ModelsContext& Models, QWidget* parent)
    : foundation::TCorvaFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), models_(Models) {
  setObjectName("CIR_WW");
  setWindowTitle("Williams & McWhirter Analyzer");
  resize(900, 600);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  kindLabel_ = foundation::MakeControl<QLabel>(this, "Label1", "Тип карты");
  kinds_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  for (const char* item : kKindItems) kinds_->addItem(QString::fromUtf8(item));
  kinds_->setToolTip("The kind of the charts");
  create_ = foundation::MakeControl<QPushButton>(this, "BitBtn1", "Создаем новую модель");
  create_->setToolTip("Create New Model: build the charts of the chosen kind");
  openFirst_ = foundation::MakeControl<QPushButton>(this, "BitBtn6", "Открыть модель");
  openFirst_->setToolTip("Open Model");
  recalc_ = foundation::MakeControl<QPushButton>(this, "BitBtn7", "↻");
  recalc_->setToolTip("Rebuild the charts of the chosen kind");
  head->addWidget(kindLabel_);
  head->addWidget(kinds_, 1);
  head->addWidget(recalc_);
  head->addWidget(create_);
  head->addWidget(openFirst_);
  top->addLayout(head);

  panel2_ = foundation::MakeControl<QWidget>(this, "Panel2");
  // The buttons in a row over the lists and the picture, so that the lists stay narrow.
  auto* rows = new QVBoxLayout(panel2_);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  view_ = foundation::MakeControl<QCheckBox>(panel2_, "CheckBox1", "Вид");
  view_->setToolTip("Show the lists of the charts and their events");
  view_->setChecked(true);
  open_ = foundation::MakeControl<QPushButton>(panel2_, "BitBtn2", "Открыть модель");
  open_->setToolTip("Open Model");
  save_ = foundation::MakeControl<QPushButton>(panel2_, "BitBtn4", "Сохр. модель");
  save_->setToolTip("Save  Model");
  edit_ = foundation::MakeControl<QPushButton>(panel2_, "BitBtn3", "Редакция модели");
  edit_->setToolTip("Edit Model");
  chart_ = foundation::MakeControl<QPushButton>(panel2_, "BitBtn5", "Карты");
  chart_->setToolTip("Chart: the wheel of the chosen chart");
  colored_ = foundation::MakeControl<QCheckBox>(panel2_, "CheckBox2", "Colored");
  colored_->setToolTip("The scores as coloured columns");
  clip_ = foundation::MakeControl<QPushButton>(panel2_, "BitBtn8", "Cl->");
  clip_->setToolTip("To Clibboard");
  for (QWidget* w : std::initializer_list<QWidget*>{view_, colored_, open_, save_, edit_, chart_, clip_})
    buttons->addWidget(w);
  buttons->addStretch(1);
  rows->addLayout(buttons);
  rows->addLayout(body, 1);
  panel3_ = foundation::MakeControl<QWidget>(panel2_, "Panel3");
  auto* lists = new QVBoxLayout(panel3_);
  lists->setContentsMargins(0, 0, 0, 0);
  lists->addWidget(foundation::MakeControl<QLabel>(panel3_, "Label2", "Цикловые карты"));
  moments_ = foundation::MakeControl<QListWidget>(panel3_, "ListBox1");
  events_ = foundation::MakeControl<QListWidget>(panel3_, "ListBox2");
  events_->setFont(foundation::SymbolFont(11));
  lists->addWidget(moments_, 2);
  lists->addWidget(events_, 1);
  left->addWidget(panel3_, 1);
  body->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  picture_ = new foundation::DrawBox("PaintBox1", panel2_);
  picture_->setMinimumSize(400, 300);
  picture_->setMouseTracking(true);
  pointer_ = foundation::MakeControl<QLabel>(panel2_, "Label3", "");
  right->addWidget(picture_, 1);
  right->addWidget(pointer_);
  body->addLayout(right, 2);
  top->addWidget(panel2_, 1);
  top->setAlignment(Qt::AlignTop);
  // The panel stays hidden until ChartsShown, and showEvent reads its visibility as the sign that
  // the window is already in use.
  panel2_->hide();
  recalc_->hide();

  picture_->OnPaint = [this](QPainter& p, int w, int h) { Paint(p, w, h); };
  picture_->OnPress = [this](int x, int y, int, int, Qt::MouseButton) { PicturePress(x, y); };
  picture_->OnMove = [this](int x, int y, int w, int, Qt::MouseButton) { PictureMove(x, y, w); };
  picture_->OnRelease = [this](int x, int, int w, int, Qt::MouseButton) { PictureRelease(x, w); };
  connect(create_, &QPushButton::clicked, this, [this] {
    QStringList items;
    for (int i = 0; i < kinds_->count(); ++i) items << kinds_->itemText(i);
    // The chooser gets the texts of this window's own box in the same order, so the index it
    // returns can be used here directly. Cancel leaves both the box and the charts alone.
    const std::optional<int32_t> kind = ChooseCycleKind(this, items, kinds_->currentIndex());
    if (!kind) return;
    kinds_->setCurrentIndex(*kind);
    Build(*kind);
    ChartsShown();
  });
  connect(colored_, &QCheckBox::clicked, picture_, [this] { picture_->update(); });
  connect(chart_, &QPushButton::clicked, this, [this] {
    if (!view_window_) {
      // Made at the first request and then kept; as a child of this window it is deleted with it.
      view_window_ = new TCIR_Chart(models_.chartdata, this);
      view_window_->setFont(font());
    }
    // The wheel is filled before it is shown because row changes are not passed on while it is
    // hidden, so it may still hold an earlier chart.
    ShowChosenChart();
    view_window_->show();
    view_window_->raise();
  });
  connect(openFirst_, &QPushButton::clicked, this, &TCIR_WW::OpenModel);
  connect(open_, &QPushButton::clicked, this, &TCIR_WW::OpenModel);
  connect(save_, &QPushButton::clicked, this, &TCIR_WW::SaveModel);
  connect(recalc_, &QPushButton::clicked, this, [this] {
    Build(kinds_->currentIndex());
    // The box and the charts now agree, so there is nothing to rebuild; Tick enables the button
    // again once they differ.
    recalc_->setEnabled(false);
  });
  connect(edit_, &QPushButton::clicked, this, &TCIR_WW::EditModel);
  connect(clip_, &QPushButton::clicked, this, &TCIR_WW::CopyToClipboard);
  connect(view_, &QCheckBox::toggled, panel3_, &QWidget::setVisible);
  // A Row of -1, which clearing the list can report, blanks a visible wheel but leaves the events
  // list as it is.
  connect(moments_, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (view_window_ && view_window_->isVisible()) ShowChosenChart();
    if (Row >= 0) ListChartEvents(Row);
  });
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, &TCIR_WW::Tick);
  timer_->start();
}

void TCIR_WW::showEvent(QShowEvent* e) {
  foundation::TCorvaFontForm::showEvent(e);
  // A window shown again after charts were built keeps its kind and its model; without this test
  // the default would replace them.
  if (panel2_->isVisible()) return;
  kinds_->setCurrentIndex(CycleNewMoon);
  const std::string file = ModelFolder() + "Default.CYC";
  // A missing default file is no failure and is passed over silently. No charts are built at this
  // point, only the model is read.
  if (std::filesystem::exists(file)) {
    if (foundation::Outcome o = history_.LoadModel(file); !o) foundation::ShowFailure(o);
  }
}

void TCIR_WW::closeEvent(QCloseEvent* e) {
  // The wheel is a separate top-level window, so it is hidden explicitly. It is not deleted, and
  // the button can bring it back.
  if (view_window_) view_window_->hide();
  foundation::TCorvaFontForm::closeEvent(e);
}

void TCIR_WW::ShowChosenChart() {
  if (!view_window_) return;
  const int row = moments_->currentRow();
  const bool chosen = row >= 0 && static_cast<size_t>(row) < history_.Charts.size();
  // The flags come from Inputs, the same source Build uses, so the wheel gets the object set the
  // charts were built with as long as the grid's flags have not changed since.
  view_window_->ShowChart(chosen ? &history_.Charts[static_cast<size_t>(row)] : nullptr, Inputs().ObjectFlags);
}

// Everything is read afresh from the grid and the settings at each call, so a rebuild or a new
// scoring follows changes made elsewhere in the meantime.
CycleChartInputs TCIR_WW::Inputs() const {
  models::TFindDynamic& grid = *models_.grid;
  CycleChartInputs in{.Chart = astro::ChartSettingsOf(models_.astro)};
  in.GridBegin = grid.StartTime;
  in.GridEnd = grid.EndTime;
  in.Points = grid.DynBarCount();
  in.Latitude = foundation::DmsToDeg(grid.WorkLatitude);
  in.Longitude = foundation::DmsToDeg(grid.WorkLongitude);
  in.ObjectFlags = grid.ModelObjectFlags;
  // Slots 18 to 30 are switched on whatever the model's flags say. Only the copy in the inputs
  // changes, not the grid's flags.
  for (int s = 18; s <= 30; ++s) in.ObjectFlags[static_cast<size_t>(s)] = 1;
  // This is a pointer into the models context, not a copy, so the inputs must not outlive that
  // context.
  in.RefChart = &models_.astro.charts[foundation::ChartNatal];
  return in;
}

void TCIR_WW::Build(int32_t Kind) {
  const CycleChartInputs in = Inputs();
  CycleBuildNotes notes;
  foundation::Outcome built = history_.BuildCharts(Kind, in, &notes);
  // Both lists are emptied before the outcome is tested, so that no rows of an earlier build
  // remain after a failure.
  moments_->clear();
  events_->clear();
  if (!built) {
    // A failure without a message ends the build quietly; the picture is still repainted.
    if (!built.message().empty()) foundation::ShowFailure(built);
    picture_->update();
    return;
  }
  // OpenModel takes the kind from the event list, so the kind just built is recorded there too.
  history_.Events.CycType = history_.CycType;
  const double zone = models_.grid->TimeZone();
  QStringList lines;
  // One line per chart in the order of history_.Charts, which is what lets a row number serve as a
  // chart index.
  for (const CycleChart& c : history_.Charts)
    lines << Q(astro::DateTimeTextWithWeekday(1, false, zone, c.Moment, models_.foundation.dates));
  moments_->addItems(lines);
  // The notes are a warning only: the charts stand, and scoring goes on after the box is closed.
  if (!notes.Message().empty())
    platform::MessageBox(notes.Message(), "", platform::PromptButtons::Ok,
                         platform::PromptIcon::Warning);
  foundation::Outcome scored = history_.ScoreAll(in, events::ScanSettingsOf(models_.events));
  if (!scored && !scored.message().empty()) foundation::ShowFailure(scored);
  picture_->update();
}

// Moves the window from its opening state to its working state: the two opening buttons give way
// to the panel, which has its own open button, and to the rebuild button. That button starts
// disabled because the charts have just been built for the kind in the box. Build returns no
// result, so callers come here even after a build that failed.
void TCIR_WW::ChartsShown() {
  panel2_->show();
  kinds_->setEnabled(true);
  create_->hide();
  openFirst_->hide();
  recalc_->show();
  recalc_->setEnabled(false);
}

void TCIR_WW::OpenModel() {
  const std::optional<std::string> file =
      platform::OpenFileName("Open Model", ModelFolder(), kModelFilter);
  if (!file || file->empty()) return;
  // A file that fails to load ends the action before the box, the lists or the charts are touched
  // here.
  if (foundation::Outcome o = history_.LoadModel(*file); !o) {
    foundation::ShowFailure(o);
    return;
  }
  // The box follows the kind stored in the model, so that the kind shown is the one being built.
  kinds_->setCurrentIndex(history_.Events.CycType);
  Build(history_.Events.CycType);
  ChartsShown();
}

void TCIR_WW::SaveModel() {
  std::optional<std::string> file =
      platform::SaveFileName("Save  Model", ModelFolder(), kModelFilter);
  if (!file || file->empty()) return;
  std::filesystem::path p(*file);
  // The extension is forced, so "a" and "a.txt" both become "a.CYC". Only the part after the last
  // dot is replaced: "a.b.txt" becomes "a.b.CYC".
  p.replace_extension(".CYC");
  if (foundation::Outcome o = history_.SaveModel(p.string()); !o) foundation::ShowFailure(o);
}

void TCIR_WW::EditModel() {
  const events::EventTextSettings texts{models_.foundation.glyphs,
                                        models_.astro.aspects.MaxNumAspects};
  // The editor hands back a separate list, or nothing after Cancel, so history_ is not altered
  // until the user has accepted.
  std::optional<models::TEvList> edited = EditCycleModel(this, history_.Events, texts, EditEvent);
  if (!edited) return;
  history_.Events.Assign(*edited);
  // The charts stay where they are; only their scores change.
  foundation::Outcome scored = history_.ScoreAll(Inputs(), events::ScanSettingsOf(models_.events));
  if (!scored && !scored.message().empty()) foundation::ShowFailure(scored);
  // The events list shows weights and their sum, which the edit may have changed, so it is filled
  // again for the current chart.
  if (moments_->currentRow() >= 0) ListChartEvents(moments_->currentRow());
  picture_->update();
}

// Fills the lower list with the events held by one chart and ends it with the sum of their
// weights: weights 1.5 and -0.5 give the last line "SUM 1", and a chart without events shows only
// "SUM 0". An index outside the charts leaves the list untouched.
void TCIR_WW::ListChartEvents(int32_t Chart) {
  if (Chart < 0 || static_cast<size_t>(Chart) >= history_.Charts.size()) return;
  events_->clear();
  const events::EventTextSettings texts{models_.foundation.glyphs,
                                        models_.astro.aspects.MaxNumAspects};
  double sum = 0;
  char weight[64];
  for (const CycleChartEvent& e : history_.Charts[static_cast<size_t>(Chart)].Events) {
    std::snprintf(weight, sizeof weight, "%g", e.Weight);
    events_->addItem(Q(events::EventText(e.Event, texts, true, "MAXORB") + "  " + weight));
    sum += e.Weight;
  }
  std::snprintf(weight, sizeof weight, "%g", sum);
  events_->addItem(Q(std::string("SUM ") + weight));
}

// Copies the model twice, first as an event list into the clipboard kept in the models context,
// then as text. The temporary list takes only the event and the weight of each item.
void TCIR_WW::CopyToClipboard() {
  models::TEvList list;
  for (const models::ModelEventItem& item : history_.Events.Items())
    list.AddEvent(item.Event, std::nullopt, {item.Weight});
  list.CopyToClipboard(models_.model_clipboard);
  const events::EventTextSettings texts{models_.foundation.glyphs,
                                        models_.astro.aspects.MaxNumAspects};
  list.CopyTextToClipboard(texts);
}

// Compares the box with the built charts at each timer tick. With charts of kind 1, choosing kind
// 3 enables the rebuild button, and going back to 1 disables it again.
void TCIR_WW::Tick() {
  if (recalc_->isVisible())
    recalc_->setEnabled(kinds_->currentIndex() != history_.CycType);
}

double TCIR_WW::MomentAtX(int X, int Width) const {
  const models::TFindDynamic& grid = *models_.grid;
  // The left edge is the start of the grid and pixel Width its end, so at a width of 800 an X of
  // 200 lies a quarter of the way through. The lower bound of 1 keeps the pixel span from being
  // zero.
  return static_cast<double>(
      foundation::LinearInterp(grid.StartTime, grid.EndTime, 0, std::max(1, Width), X));
}

void TCIR_WW::PicturePress(int X, int Y) {
  // Both corners start at the same point, so Paint draws no rectangle until the pointer has moved
  // far enough.
  drag_origin_ = drag_current_ = QPoint(X, Y);
}

// Mouse tracking is on, so this also runs with no button held; the moment under the pointer is
// then shown and announced, but nothing is repainted.
void TCIR_WW::PictureMove(int X, int Y, int Width) {
  const models::TFindDynamic& grid = *models_.grid;
  const double t = MomentAtX(X, Width);
  pointer_->setText(Q(grid.TimeToText(t, false, true, false,
                                      {models_.astro.zone_history, models_.foundation.dates})));
  // The moment is stored before the broadcast, so that a form receiving the message reads the new
  // value. The pointer stays null unless the opener sets it.
  if (PointerMoment) *PointerMoment = t;
  foundation::BroadcastToForms(foundation::MsgPointerMoved, 0, 0);
  if (drag_origin_.x() != -1000) {
    drag_current_ = QPoint(X, Y);
    picture_->update();
  }
}

// First chooses the chart at the release point, for a click and a drag alike, and then reports
// either one moment or a range of bars to the other forms.
void TCIR_WW::PictureRelease(int X, int Width) {
  const models::TFindDynamic& grid = *models_.grid;
  const double t = MomentAtX(X, Width);
  const int32_t chart = history_.ChartAtPoint(grid.TimeToBar(t));
  if (chart >= 0 && chart < moments_->count()) {
    moments_->setCurrentRow(chart);
    // Setting the row sends no signal when that row is already current, so the events are listed
    // explicitly as well. The list is cleared each time, so a second filling adds no duplicates.
    ListChartEvents(chart);
  }
  // A release with no press before it may choose a chart but marks no moment.
  if (drag_origin_.x() == -1000) return;
  models::MarkedMoment& clicked = models_.marked_moment;
  // At least 1, because the clamp below needs an upper bound not smaller than its lower one.
  const int32_t n = std::max(grid.DynBarCount(), 1);
  // Only horizontal travel counts: 4 pixels are still a click, 5 make a drag. Paint uses the same
  // limit for the rectangle, so the two must change together.
  if (std::abs(X - drag_origin_.x()) < 5) {
    if (grid.PositionsValid) {
      clicked.Moment = t;
      clicked.Bar = grid.TimeToNearestBar(t);
      foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
    }
  } else {
    // A drag: the grid points under the press and the release, point 1 at the left edge.
    auto pointAt = [&](int x) {
      // With 101 bars and a width of 801, x = 400 gives 1 + 100 * 400 / 800 = 51, and x = 800
      // gives 101. A release outside the box is clamped to the first or last bar.
      const double p = 1 + static_cast<double>(n - 1) * x / std::max(1, Width - 1);
      return std::clamp(static_cast<int32_t>(std::lround(p)), 1, n);
    };
    const int32_t a = pointAt(drag_origin_.x()), b = pointAt(X);
    // A click and a drag send the same message; the missing moment and the bar of -1 are what set
    // a range apart.
    clicked.Moment = foundation::MissingValue;
    clicked.Bar = -1;
    // The ends are put in order, so dragging from right to left marks the same range as from left
    // to right.
    clicked.RangeFirst = std::min(a, b);
    clicked.RangeLast = std::max(a, b);
    if (grid.PositionsValid) foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
  }
  // Ends the drag; the repaint that follows removes the dotted rectangle.
  drag_origin_ = {-1000, 0};
  picture_->update();
}

// Paints in layers, and the order decides what covers what: the time axis, the coloured columns if
// chosen, the grid's model chart, the drag rectangle and finally the score line. The scores share
// the top 80 percent of the height with the model chart, and the axis takes the rest: at a height
// of 500 they meet at 400.
void TCIR_WW::Paint(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  models::TFindDynamic& grid = *models_.grid;
  const foundation::ScreenRect area{0, 0, Width - 1, Height * 80 / 100};
  const foundation::ScreenRect axis{0, Height * 80 / 100, Width - 1, Height - 1};
  const models::ModelDrawSettings draw{models::MainViewOf(models_), models_.events.options,
                                       models_.astro.zone_history,
                                       astro::TimeAxisSettingsOf(models_.astro)};
  grid.DrawTimeAxis(Canvas, axis, grid.StartTime, grid.EndTime, nullptr, draw);
  // Without calculated scores the time axis alone is drawn, and a drag shows no rectangle.
  if (!history_.Calculated) return;
  const double mn = history_.MinScore, mx = history_.MaxScore;
  const auto n = static_cast<int32_t>(history_.Score.size());
  auto zeroLine = [&] {
    // No line is drawn when zero lies outside the scores or when all scores are equal, as the
    // scale would then have no extent.
    if (!(mn <= 0 && 0 <= mx) || !(mx > mn)) return;
    // The maximum is passed first because it belongs at the top: for scores from -2 to 6 over 400
    // pixels, zero falls 300 pixels down.
    const int32_t y0 = foundation::ValueToPixel(area.Top, area.Bottom, mx, mn, 0.0);
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.drawLine(area.Left, y0, area.Right, y0);
  };
  // Points are counted from 1 while Score is indexed from 0, hence the i - 1 below. Zero scores
  // get no column.
  if (colored_->isChecked() && n >= 2) {
    foundation::ColorBarsPainter bars;
    // Above the zero line from red to yellow, below it from green to yellow.
    if (foundation::ColorBarsInit(bars, 1, n, mn, mx, 0, {area.Left, area.Top, area.Right + 1, area.Bottom + 1},
                                  0x0000FF, 0x00D1F1, 0x00FF00, 0x00D1F1, 27))
      for (int32_t i = 1; i <= n; ++i)
        if (const double s = history_.Score[static_cast<size_t>(i - 1)]; s != 0)
          foundation::ColorBarsDrawColumn(bars, Canvas, i, 0, s, 100);
    zeroLine();
  }
  grid.DrawModelChart(Canvas, area, false, false, 0, 0xFFFFFF, draw);
  if (drag_origin_.x() != -1000 && std::abs(drag_current_.x() - drag_origin_.x()) >= 5) {
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    Canvas.setBrush(Qt::NoBrush);
    // Normalizing gives a proper rectangle when the drag goes up or to the left.
    Canvas.drawRect(QRect(drag_origin_, drag_current_).normalized());
  }
  // Coloured mode has already drawn its scores. The line needs at least two points and a range
  // that is not empty.
  if (n < 2 || !(mx > mn) || colored_->isChecked()) return;
  auto x = [&](int32_t i) {
    return foundation::ValueToPixel(area.Left, area.Right, 1, n, i);
  };
  auto y = [&](double s) { return foundation::ValueToPixel(area.Top, area.Bottom, mx, mn, s); };
  // The colour outlives each step because a segment that starts at zero has no score of its own to
  // take one from and keeps the last colour used.
  QColor colour = Qt::black;
  for (int32_t i = 1; i < n; ++i) {
    const double a = history_.Score[static_cast<size_t>(i - 1)];
    const double b = history_.Score[static_cast<size_t>(i)];
    // Stretches where the score stays at zero are left without a line.
    if (a == 0 && b == 0) continue;
    // For scores 0, 3, -2, 0 the first segment keeps the starting black, the second is black
    // because the sign changes, and the third is blue from the -2 at its start.
    if (a * b < 0) colour = Qt::black;
    else if (a != 0) colour = ScoreColour(a, mn, mx);
    Canvas.setPen(QPen(colour, 2));
    Canvas.drawLine(x(i), y(a), x(i + 1), y(b));
  }
  zeroLine();
}

}  // namespace bradley
