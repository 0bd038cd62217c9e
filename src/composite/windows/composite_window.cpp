// The composite window's controls, its creation and first showing, and the computation behind
// its controls. The pictures, the time chart's mouse and the spectrum viewer's answers are
// composite_window_charts.cpp.

#include "composite/windows/composite_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "composite/harmonics.h"
#include "composite/windows/composite_report_window.h"
#include "composite/windows/composite_spectrum_window.h"
#include "composite/windows/paint_box.h"
#include "composite/windows/report_options_dialog.h"
#include "events/event_kinds.h"
#include "foundation/axes.h"
#include "foundation/chi_square.h"
#include "foundation/glyphs.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/progress.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/edit_mask.h"
#include "foundation/windows/info_list_window.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "platform/message_loop.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"

namespace composite {

using foundation::MakeControl;
using foundation::MissingValue;

namespace {

// The grid from which the window's first calculation shows its progress.
constexpr int32_t LongFirstCalculationBars = 50000;

// fromStdString reads the bytes as UTF-8, so every text that passes through here has to arrive in
// that encoding.
QString Q(const std::string& S) { return QString::fromStdString(S); }

// The diagram shows a term the selectors no longer name: veiled, with what to do about it.
void PaintOutOfDate(QPainter& P, int W, int H) {
  // An alpha of 150 out of 255 leaves about 40 percent of the old picture visible under the white.
  // The caller therefore paints the diagram first and this veil last.
  P.fillRect(QRect(0, 0, W, H), QColor(255, 255, 255, 150));
  QFont f = P.font();
  f.setBold(true);
  P.setFont(f);
  P.setPen(QColor(192, 0, 0));
  P.drawText(QRect(0, 0, W, H), Qt::AlignCenter | Qt::TextWordWrap,
             "The term has changed: press \"Recalculate\"");
}

// The items go in before the index. Set on an empty box, the index would stay at -1 and the first
// item added would then make it 0, so a default such as row 1 would be lost.
QComboBox* Combo(QWidget* Parent, const char* Name, const QStringList& Items, int Index) {
  auto* c = MakeControl<QComboBox>(Parent, Name);
  c->addItems(Items);
  c->setCurrentIndex(Index);
  return c;
}

// The range comes before the value because setValue clamps to the range in force, and a new
// QSpinBox starts with 0 to 99. In the other order a default above 99 would be cut down without
// notice.
QSpinBox* Spin(QWidget* Parent, const char* Name, int Lo, int Hi, int Value) {
  auto* s = MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Lo, Hi);
  s->setValue(Value);
  return s;
}

// The mask gets its type first and its value second, so the number arrives in a field that already
// knows which kind of angle it holds.
foundation::THEditMask* Angle(QWidget* Parent, const char* Name, foundation::THEditMaskType Type, double Value) {
  auto* e = MakeControl<foundation::THEditMask>(Parent, Name);
  e->SetHEditMaskType(Type);
  e->SetValue(Value);
  return e;
}

QToolButton* Tool(QWidget* Parent, const char* Name, const QString& Text, const QString& Tip = {}) {
  auto* b = MakeControl<QToolButton>(Parent, Name, Text);
  if (!Tip.isEmpty()) b->setToolTip(Tip);
  return b;
}

// The position of a text in this list is what Options() stores as HarmonicItem, and the report
// options dialog receives the same list. Rows may not be filtered or sorted for display alone.
QStringList HarmonicItems() {
  QStringList items;
  for (int i = 0; i < HarmonicItemCount; ++i) items << Q(HarmonicItemText(i));
  return items;
}

// Row k is entry k of TermCoordinates(). Options() and Recalculate() turn the selected row back
// into its entry with CoordinateOfItem, so the list must keep the table's order and length.
QStringList CoordinateItems() {
  QStringList items;
  for (const spectrum::TermCoordinate& c : spectrum::TermCoordinates()) items << Q(std::string(c.Caption));
  return items;
}

// The built-in context event: a static cycle of sub-kind 0, which holds at every bar.
events::EventRecord DefaultContextEvent(const foundation::GlyphSettings& Glyphs) {
  events::EventRecord e = events::DefaultEventRecord(events::KindStaticCycle, Glyphs);
  e.StaticCycle.NEV1 = 0;
  return e;
}

// Without glyph settings in the context a default set stands in. It is a function-level static, so
// the returned reference stays valid after the call and is shared by all windows that need it.
const foundation::GlyphSettings& Glyphs(const CompositeWindowContext& C) {
  static const foundation::GlyphSettings fallback;
  return C.Glyphs ? *C.Glyphs : fallback;
}

// The condition keeps the address of ContextEvent, not a copy, and reads the event anew for each
// bar. The event must therefore outlive the world, and a later edit of it takes effect without
// building a new one. If the model or the scan is absent, ContextHolds is left unset.
CompositeWorld WorldOf(const CompositeWindowContext& C, const events::EventRecord* ContextEvent) {
  CompositeWorld w;
  w.Model = C.Model;
  w.Profile = C.Profile;
  w.Glyphs = C.Glyphs;
  w.Random = C.Random;
  if (C.Scan && C.Model)
    w.ContextHolds = [m = C.Model, s = C.Scan, ContextEvent](int32_t Bar) {
      return m->EventHappensAt(Bar, *ContextEvent, nullptr, *s);
    };
  return w;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

TSS_S22_New::TSS_S22_New(const CompositeWindowContext& Context, QWidget* parent)
    : TAjustXForm(parent), context_(Context), analysis_(CompositeWorld{}) {
  // The constructor only prepares the window; the first marking and calculation wait for
  // FirstShow(). Its order matters: the context event is filled before its address goes into the
  // world, the controls exist before ConnectHandlers() uses their pointers, and the saved defaults
  // come after both.
  setObjectName("SS_S22_New");
  setWindowTitle("Astronomy (Composite)");
  // Closing the window also destroys it, so pointers held elsewhere are good only until then. Qt
  // does the deletion later from the event loop, which lets a handler that calls close() still
  // finish.
  setAttribute(Qt::WA_DeleteOnClose);
  analysed_index_ = prices::QuantityDefinition(3);
  context_event_ = DefaultContextEvent(Glyphs(context_));
  // The world receives the address of the member context_event_. The Context button assigns to
  // that same member, which is how an edited event reaches the computation without another
  // SetWorld().
  CompositeWorld world = WorldOf(context_, &context_event_);
  // The window builds its own text settings from the drawing's and hands the world a plain pointer
  // to them. texts_ must therefore stay alive, and must not be replaced, while analysis_ can still
  // use it.
  if (context_.Draw) {
    texts_ = std::make_unique<models::ModelTextSettings>(context_.Draw->Texts());
    world.Texts = texts_.get();
  }
  analysis_.SetWorld(world);
  BuildControls();
  ConnectHandlers();
  // Context.Aspects is a precondition of the window: it is dereferenced here directly, while
  // Model, Draw, Colors, Zigzag and EditEvent may be null and are tested where they are used.
  report_options_ = new TSS_S22_AddSum(report_objects_, HarmonicItems(), Glyphs(context_),
                                       *context_.Aspects, this);
  spectrum_window_ = new TSS_S22_New_Spectrum(this, this);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  connect(timer_, &QTimer::timeout, this, &TSS_S22_New::Timer1Timer);
  // Every 300 ms Timer1Timer() brings enabled and visible states into line with the analysis and
  // the selectors. Code that changes those need not refresh the dependent controls itself.
  timer_->start(300);
  control_groups_->setMaximum(MaxControlGroups);
  PutRussianCaptions();
  PaintListItems();
  // The first tick is run by hand, so the dependent controls have their state at once instead of
  // after the first 300 ms.
  Timer1Timer();
  // The saved defaults (and the colour legend's file) over the design values.
  LoadDefaultSettings();
  // This is only the wished size. KeepInsideScreen() reduces it at the first showing if the screen
  // has less room.
  resize(1240, 780);
  CompleteCreation();
}

TSS_S22_New::~TSS_S22_New() {
  // The window is going away and has nobody to tell: a legend that cannot be written keeps its
  // old file, which the next window reads.
  if (context_.Colors) (void)WriteCompositeColors(*context_.Colors);
}

// findChildren also descends into dialogs and windows owned by this one, and those may use the
// same object names. Comparing window() keeps only controls that sit in this window itself. The
// first match wins, and an unknown name gives nullptr.
QWidget* TSS_S22_New::Control(const char* Name) const {
  for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(Name)))
    if (w->window() == this) return w;
  return nullptr;
}

// The four Build functions must all have run before the loop over the labels near the end, because
// they create status_panel_, value_panel_, index_name_ and pointer_time_.
void TSS_S22_New::BuildControls() {
  // The controls scroll inside the window, so that it fits a small screen whole.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("ScrollBox1");
  // With a resizable widget the content grows with the window, and scroll bars appear only when
  // the content's minimum size no longer fits.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  content->setObjectName("Content1");
  scroll->setWidget(content);
  outer->addWidget(scroll);
  auto* layout = new QHBoxLayout(content);
  // The panels are created with the window as parent. Entering a layout installed on Content1
  // gives them that widget as their parent, and this is what makes them scroll with it.
  layout->addWidget(BuildTermPanel());
  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  QWidget* pages = BuildOptionPages();
  pages->setMaximumHeight(200);
  right->addWidget(pages);
  auto* charts = new QHBoxLayout;
  // The stretch factors share the spare width 3 to 2 between the time chart and the diagram, as
  // far as their minimum sizes allow: about 600 and 400 of 1000 pixels.
  charts->addWidget(BuildChartPanel(), 3);
  charts->addWidget(BuildDiagramPanel(), 2);
  right->addLayout(charts, 1);
  target_text_ = MakeControl<QLabel>(this, "StatusBar1");
  target_text_->setFrameShape(QFrame::StyledPanel);
  // The texts of the computation never change the window's size.
  for (QLabel* l : {target_text_, status_panel_, value_panel_, index_name_, pointer_time_}) {
    // With the Ignored policy the layout no longer asks how wide the text is, and the minimum of
    // one pixel lets the label shrink almost to nothing. A long text is then cut off instead of
    // pushing the window wider. The vertical policy is kept, so the height still follows the font.
    l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    l->setMinimumWidth(1);
  }
  right->addWidget(target_text_);
}

QWidget* TSS_S22_New::BuildTermPanel() {
  auto* panel = MakeControl<QWidget>(this, "Panel3");
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  term_pages_ = MakeControl<QTabWidget>(panel, "PageControl1");
  auto* page = MakeControl<QWidget>(term_pages_, "TabSheet1");
  auto* g = new QGridLayout(page);
  QStringList glyphs;
  // The row number is the object slot itself: Options() stores it unchanged as ObjectA or ObjectB.
  // Every slot needs its row, because leaving one out would shift all bodies after it.
  for (int s = 0; s < foundation::NumObjectSlots; ++s)
    glyphs << Q(foundation::GlyphText(Glyphs(context_).ObjectGlyph[static_cast<size_t>(s)]));
  QFont symbol("CorvaFont");
  symbol.setPointSize(14);
  body_a_ = Combo(page, "ComboBox1", glyphs, 0);
  body_b_ = Combo(page, "ComboBox2", glyphs, 0);
  // The family and size set here are the boxes' own, so the font that ShowCompositeWindow() later
  // gives the window does not replace them.
  for (QComboBox* c : {body_a_, body_b_}) c->setFont(symbol);
  midpoint_ = Tool(page, "SpeedButton16", "-", "Middle point");
  midpoint_->setCheckable(true);
  coordinate_ = Combo(page, "ComboBox5", CoordinateItems(), 0);
  harmonic_ = Combo(page, "ComboBox6", HarmonicItems(), 0);
  g->addWidget(body_a_, 0, 0);
  g->addWidget(midpoint_, 0, 1);
  g->addWidget(body_b_, 1, 0);
  g->addWidget(MakeControl<QLabel>(page, "Label4", "Zodiac"), 2, 0);
  g->addWidget(coordinate_, 3, 0, 1, 2);
  g->addWidget(harmonic_, 4, 0, 1, 2);
  term_pages_->addTab(page, "Angle Between ...");
  v->addWidget(term_pages_);
  // The target.
  auto* target = MakeControl<QGroupBox>(panel, "Panel21", "Algorithm");
  auto* tg = new QGridLayout(target);
  // The selected row goes unchanged into the term's Algorithm, and TargetAutoAdjust serves as a
  // row number here. The order of these texts is thus tied to the algorithm constants.
  algorithm_ = Combo(target, "ComboBox8",
                     {"Synodic algorithm", "Auto Adjust", "Simple Index", "Random Value (for testing)"},
                     TargetAutoAdjust);
  index_name_ = MakeControl<QLabel>(target, "Panel29");
  index_name_->setFrameShape(QFrame::StyledPanel);
  edit_index_ = MakeControl<QPushButton>(target, "BitBtn9", "Edit");
  tg->addWidget(MakeControl<QLabel>(target, "Label1", "Algorithm"), 0, 0);
  tg->addWidget(algorithm_, 0, 1);
  tg->addWidget(MakeControl<QLabel>(target, "Label2", "Analyzed Index"), 1, 0, 1, 2);
  tg->addWidget(index_name_, 2, 0);
  tg->addWidget(edit_index_, 2, 1);
  v->addWidget(target);
  // The options.
  auto* options = MakeControl<QGroupBox>(panel, "GroupBox7", "Options");
  auto* og = new QVBoxLayout(options);
  redraw_ = MakeControl<QCheckBox>(options, "CheckBox2", "Redraw automatically");
  random_test_ = MakeControl<QCheckBox>(options, "CheckBox5", "Random Test");
  recalculate_ = Tool(options, "SpeedButton1", "Recalculate");
  og->addWidget(redraw_);
  og->addWidget(random_test_);
  og->addWidget(recalculate_);
  v->addWidget(options);
  // The terms of the sum of composites.
  auto* box_row = new QHBoxLayout;
  add_term_ = Tool(panel, "SpeedButton4", "Add ONE Term", "Add ONE Term to Composite Box");
  composite_box_ = MakeControl<QPushButton>(panel, "BitBtn1", "Composite Box");
  box_row->addWidget(add_term_);
  box_row->addWidget(composite_box_);
  v->addLayout(box_row);
  // The predictable zones.
  auto* pz = MakeControl<QGroupBox>(panel, "Panel23", "Predictable Zones (PZ)");
  auto* pg = new QGridLayout(pz);
  split_ = MakeControl<QCheckBox>(pz, "CheckBox1", "Split");
  split_->setChecked(true);
  split_label_ = MakeControl<QLabel>(pz, "Label14", "Split on");
  split_count_ = Spin(pz, "SpinEdit2", 2, MaxSplitIntervals, 3);
  split_label2_ = MakeControl<QLabel>(pz, "Label22", "intervals");
  split_view_label_ = MakeControl<QLabel>(pz, "Label23", "View");
  summary_ = MakeControl<QCheckBox>(pz, "CheckBox8", "Summary");
  summary_->setChecked(true);
  zones_calculate_ = MakeControl<QCheckBox>(pz, "CheckBox9", "Calculate");
  zones_calculate_->setChecked(true);
  zones_projection_ = MakeControl<QCheckBox>(pz, "CheckBox12", "Projection");
  // The split on a row of its own: the Russian texts are long.
  pg->addWidget(split_, 0, 0, 1, 4);
  pg->addWidget(split_label_, 1, 0, 1, 2);
  pg->addWidget(split_count_, 1, 2);
  pg->addWidget(split_label2_, 1, 3);
  pg->addWidget(split_view_label_, 2, 0);
  pg->addWidget(summary_, 2, 1, 1, 3);
  pg->addWidget(zones_calculate_, 3, 0, 1, 2);
  pg->addWidget(zones_projection_, 3, 2, 1, 2);
  v->addWidget(pz);
  // The active zones.
  auto* az = MakeControl<QGroupBox>(panel, "Panel25", "Active Zones (AZ)");
  auto* ag = new QGridLayout(az);
  // Timer1Timer() compares the row with ZoneEmpty, ZoneTurningPoints and ZoneStrongMoves, and
  // Options() passes it on as ZoneKind, so the texts must stand in the order of those constants.
  zone_kind_ = Combo(az, "ComboBox7", {"Empty", "Top/Bottom Turning Points", "Strong Up/Down"}, ZoneTurningPoints);
  zigzag_options_ = MakeControl<QPushButton>(az, "BitBtn6", "Zigzag Options");
  context_button_ = MakeControl<QPushButton>(az, "BitBtn12CTX", "Context");
  context_button_->setToolTip("The event that must hold at a bar for it to take part in the active zones");
  // The zigzag dialog is a function supplied by the context. If there is none, the button stays
  // visible but disabled, and the tooltip gives the reason. Its click handler tests the function
  // again.
  if (!context_.Zigzag) {
    zigzag_options_->setEnabled(false);
    zigzag_options_->setToolTip("The zigzag settings need a price history");
  }
  if (!context_.EditEvent) context_button_->setEnabled(false);
  min_changes_panel_ = MakeControl<QWidget>(az, "Panel26");
  auto* mc = new QHBoxLayout(min_changes_panel_);
  mc->setContentsMargins(0, 0, 0, 0);
  min_changes_ = new prices::NumberInput("NumInp7", 0.01, 1000, 2, 2, min_changes_panel_);
  mc->addWidget(MakeControl<QLabel>(min_changes_panel_, "Label13", "Min Changes"));
  mc->addWidget(min_changes_);
  zone_view_label_ = MakeControl<QLabel>(az, "Label29", "View");
  points_ = MakeControl<QCheckBox>(az, "CheckBox10", "Points");
  zones_ = MakeControl<QCheckBox>(az, "CheckBox11", "AZ");
  ag->addWidget(MakeControl<QLabel>(az, "Label30", "Kind"), 0, 0);
  ag->addWidget(zone_kind_, 0, 1, 1, 2);
  ag->addWidget(zigzag_options_, 1, 0, 1, 2);
  ag->addWidget(context_button_, 1, 2);
  ag->addWidget(min_changes_panel_, 2, 0, 1, 3);
  ag->addWidget(zone_view_label_, 3, 0);
  ag->addWidget(points_, 3, 1);
  ag->addWidget(zones_, 3, 2);
  v->addWidget(az);
  v->addStretch(1);
  // The left panel keeps 280 pixels at any window size, and all further width goes to the charts.
  panel->setFixedWidth(280);
  return panel;
}

QWidget* TSS_S22_New::BuildOptionPages() {
  option_pages_ = MakeControl<QTabWidget>(this, "PageControl2");
  // A point smaller, so that the six captions (the long Russian one too) fit side by side.
  QFont tab_font = option_pages_->tabBar()->font();
  // pointSizeF() is -1 for a font whose size is set in pixels, so the test skips such fonts as
  // well as those that are small already. A 9 point font becomes 8 point, while 7 point stays as
  // it is.
  if (tab_font.pointSizeF() > 7) {
    tab_font.setPointSizeF(tab_font.pointSizeF() - 1);
    option_pages_->tabBar()->setFont(tab_font);
  }
  using T = foundation::THEditMaskType;
  // Adds a tab and returns the grid of its page. The code below fetches the page again as
  // widget(0) to widget(5), so the calls must keep their order; a page inserted in the middle
  // shifts the numbers of those after it.
  const auto page = [&](const char* Name, const char* Caption) {
    auto* p = MakeControl<QWidget>(option_pages_, Name);
    option_pages_->addTab(p, Caption);
    return new QGridLayout(p);
  };
  const auto ok = [&](QWidget* Parent, const char* Name) { return MakeControl<QPushButton>(Parent, Name, "OK"); };
  // "Basic Interval".
  QGridLayout* g = page("TabSheet3", "Basic Interval");
  QWidget* p = option_pages_->widget(0);
  basic_interval_ = Combo(p, "ComboBox11", {"Use All Points", "Depending on Period"}, DependingOnPeriod);
  memory_ = new prices::NumberInput("NumInp8", 0.1, 10000, 2, 12, p);
  memory_label_ = MakeControl<QLabel>(p, "Label31", "Cycles (stock market memory)");
  QPushButton* ok1 = ok(p, "BitBtn10");
  g->addWidget(basic_interval_, 0, 0, 1, 2);
  g->addWidget(memory_label_, 1, 0);
  g->addWidget(memory_, 1, 1);
  g->addWidget(ok1, 2, 1);
  // This OK runs the whole computation at once, even while "Redraw automatically" is off.
  connect(ok1, &QPushButton::clicked, this, &TSS_S22_New::SpeedButton1Click);
  // "Smoothing Orb".
  g = page("TabSheet4", "Smoothing Orb");
  p = option_pages_->widget(1);
  orb_main_ = Angle(p, "HEditMask1", T::L90, 12);
  orb_moon_ = Angle(p, "HEditMask4", T::L180, 24);
  orb_decl_ = Angle(p, "HEditMask2", T::L90, 7);
  orb_lat_ = Angle(p, "HEditMask3", T::L90, 1);
  orb_circle_ = Angle(p, "HEditMask5", T::L180, 15);
  orb_mundo_ = Angle(p, "HEditMask6", T::L90, 1);
  QStringList widths;
  // One row for each entry of BinWidthTable, in table order. The row number is what Options()
  // hands on as AccuracyItem.
  for (double w : BinWidthTable) widths << Q(foundation::AngleToText(1, w));
  accuracy_ = Combo(p, "ComboBox4", widths, 0);
  // The table fixes the rows of the grid. The row is advanced only after the edit field has been
  // placed, so label and field share a line. After the seven entries row is 7, which puts the OK
  // button directly below them.
  const struct {
    const char* label;
    const char* text;
    QWidget* edit;
  } orbs[] = {{"Label3", "Geo,Helio Longitude, Right Asc,Phase", orb_main_},
              {"Label9", "Moon Geo,Right ASc,Phase", orb_moon_},
              {"Label5", "Declination", orb_decl_},
              {"Label6", "Geo Latitude", orb_lat_},
              {"Label10", "Numeric Circle ", orb_circle_},
              {"Label21", "In Mundo", orb_mundo_},
              {"Label7", "Accuracy", accuracy_}};
  int row = 0;
  for (const auto& o : orbs) {
    g->addWidget(MakeControl<QLabel>(p, o.label, o.text), row, 0);
    g->addWidget(o.edit, row++, 1);
  }
  QPushButton* ok2 = ok(p, "BitBtn11");
  g->addWidget(ok2, row, 1);
  connect(ok2, &QPushButton::clicked, this, &TSS_S22_New::SpeedButton1Click);
  // "Target Function".
  g = page("TabSheet5", "Target Function");
  p = option_pages_->widget(2);
  // The field starts from the factor shared through the context, or from 0.2 without one. It is a
  // place for typing only: Options() reads the shared value, so a typed number counts once
  // BitBtn7Click() has stored it there.
  factor_ = new prices::NumberInput("NumInp3", 0.0001, 100, 4,
                                    context_.TargetPeriodFactor ? *context_.TargetPeriodFactor : 0.2, p);
  smooth_target_ = MakeControl<QCheckBox>(p, "CheckBox17", "Smooth Target Function");
  twice_ = MakeControl<QCheckBox>(p, "CheckBox13", "Middle point moves twice as fast (to exclude 180 deg jumps)");
  twice_->setChecked(true);
  QPushButton* ok3 = ok(p, "BitBtn7");
  g->addWidget(MakeControl<QLabel>(p, "Label15", "Detrended oscillator period (Target Function)=astro period *"), 0, 0);
  g->addWidget(factor_, 0, 1);
  g->addWidget(smooth_target_, 1, 0, 1, 2);
  g->addWidget(twice_, 2, 0, 1, 2);
  g->addWidget(ok3, 3, 1);
  connect(ok3, &QPushButton::clicked, this, &TSS_S22_New::BitBtn7Click);
  QToolButton* search = Tool(p, "SpeedButton1OptimizeWave", "Optimize", "The best target factor");
  factor_results_ = MakeControl<QListWidget>(p, "ListBox2");
  factor_results_->setMinimumWidth(180);
  g->addWidget(search, 0, 2);
  g->addWidget(factor_results_, 1, 2, 3, 1);
  connect(search, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton1OptimizeWaveClick);
  // "Buy/Sell Strategy".
  g = page("TabSheet6", "Buy/Sell Strategy");
  p = option_pages_->widget(3);
  smooth_factor_ = new prices::NumberInput("NumInp6", 0, 1000, 2, 1.0, p);
  min_spread_ = new prices::NumberInput("NumInp1", 0, 1000, 2, 0, p);
  QPushButton* ok4 = ok(p, "BitBtn4");
  g->addWidget(MakeControl<QLabel>(p, "Label20", "Smooth Factor"), 0, 0);
  g->addWidget(smooth_factor_, 0, 1);
  g->addWidget(MakeControl<QLabel>(p, "Label8", "Min Spread"), 1, 0);
  g->addWidget(min_spread_, 1, 1);
  g->addWidget(ok4, 2, 1);
  // Min Spread is an input of the buy/sell test, so only the test runs again here. The composite
  // calculated before is kept.
  connect(ok4, &QPushButton::clicked, this, [this] {
    BuySellTest();
    RepaintCharts();
  });
  // "View".
  g = page("TabSheet7", "View");
  p = option_pages_->widget(4);
  alignment_ = Combo(p, "ComboBox9", {"Min / Max", "0 / Max"}, 0);
  alignment_label_ = MakeControl<QLabel>(p, "Label11", "Alignment");
  colored_ = MakeControl<QCheckBox>(p, "CheckBox3", "Colored Style");
  colored_->setChecked(true);
  pen_width_ = Spin(p, "SpinEdit1", 1, 7, 2);
  draw_index_ = MakeControl<QCheckBox>(p, "CheckBox7", "Draw Index");
  draw_target_ = MakeControl<QCheckBox>(p, "CheckBox6", "Draw Target");
  draw_target_->setChecked(true);
  g->addWidget(alignment_label_, 0, 0);
  g->addWidget(alignment_, 0, 1);
  g->addWidget(colored_, 1, 0, 1, 2);
  g->addWidget(MakeControl<QLabel>(p, "Label12", "W"), 2, 0);
  g->addWidget(pen_width_, 2, 1);
  g->addWidget(draw_index_, 3, 0);
  g->addWidget(draw_target_, 3, 1);
  // "Active Zones".
  g = page("TabSheet8", "Active Zones");
  p = option_pages_->widget(5);
  zone_interval_ = Combo(p, "ComboBox3", {"Use All Points", "Depending on Period"}, 1);
  zone_cycles_ = new prices::NumberInput("NumInp9", 0.1, 10000, 2, 7, p);
  control_groups_ = Spin(p, "SpinEdit4", 1, MaxControlGroups, 20);
  critical_chi_ = new prices::NumberInput("NumInp2", 0, 1000, 2, 2.5, p);
  probability_ = MakeControl<QLabel>(p, "Label28");
  min_sample_ = Spin(p, "SpinEdit3", 5, 1000, 30);
  QPushButton* ok5 = ok(p, "BitBtn13");
  g->addWidget(zone_interval_, 0, 0);
  g->addWidget(zone_cycles_, 0, 1);
  g->addWidget(MakeControl<QLabel>(p, "Label27", "Amount of Control Groups"), 1, 0);
  g->addWidget(control_groups_, 1, 1);
  g->addWidget(MakeControl<QLabel>(p, "Label25", "Critical Chi Sq."), 2, 0);
  g->addWidget(critical_chi_, 2, 1);
  g->addWidget(probability_, 2, 2);
  g->addWidget(MakeControl<QLabel>(p, "Label24", "Min Sample Size"), 3, 0);
  g->addWidget(min_sample_, 3, 1);
  g->addWidget(ok5, 4, 1);
  connect(ok5, &QPushButton::clicked, this, &TSS_S22_New::SpeedButton1Click);
  // The controls at the top left of their pages.
  for (int k = 0; k < option_pages_->count(); ++k)
    if (auto* grid = qobject_cast<QGridLayout*>(option_pages_->widget(k)->layout())) {
      // rowCount() and columnCount() number the first free row and column. Giving those empty ones
      // the only stretch makes them take the spare space. On "Basic Interval", with rows 0 to 2
      // and columns 0 and 1, they are row 3 and column 2.
      grid->setRowStretch(grid->rowCount(), 1);
      grid->setColumnStretch(grid->columnCount(), 1);
    }
  return option_pages_;
}

QWidget* TSS_S22_New::BuildChartPanel() {
  auto* group = MakeControl<QGroupBox>(this, "GroupBox3", "Composite (black line)");
  auto* v = new QVBoxLayout(group);
  auto* bar = new QHBoxLayout;
  const char* mode_names[] = {"SpeedButton5", "SpeedButton6", "SpeedButton2", "SpeedButton13"};
  const char* mode_texts[] = {"^", "Z", "$", "$$"};
  for (int k = 0; k < 4; ++k) {
    modes_[static_cast<size_t>(k)] = Tool(group, mode_names[k], mode_texts[k]);
    modes_[static_cast<size_t>(k)]->setCheckable(true);
    // Auto-exclusive buttons with the same parent release one another. The "R" button below is
    // checkable too but is not marked exclusive, so it stays out of this group.
    modes_[static_cast<size_t>(k)]->setAutoExclusive(true);
    bar->addWidget(modes_[static_cast<size_t>(k)]);
  }
  // One button has to be down from the start. From then on the exclusive group lets a click move
  // the choice but not clear it.
  modes_[1]->setChecked(true);
  const struct {
    const char* name;
    const char* text;
    int button;
  } spans[] = {{"SpeedButton8", "[ ]", 8}, {"SpeedButton7", "< >", 7}, {"SpeedButton9", "> <", 9},
               {"SpeedButton10", ">>", 10}, {"SpeedButton11", "<<", 11}};
  for (const auto& s : spans) {
    QToolButton* b = Tool(group, s.name, s.text);
    // The number is copied into the handler, because the loop variable is gone by the time the
    // button is clicked. "< >", for example, calls SpanButtonClick(7).
    connect(b, &QToolButton::clicked, this, [this, k = s.button] { SpanButtonClick(k); });
    bar->addWidget(b);
  }
  QToolButton* chart_picture = Tool(group, "SpeedButton12", "P", "Picture");
  connect(chart_picture, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton12Click);
  bar->addWidget(chart_picture);
  QToolButton* excel = Tool(group, "SpeedButtonExel", "XLS", "Export the composite curve");
  connect(excel, &QToolButton::clicked, this, &TSS_S22_New::ExcelClick);
  bar->addWidget(excel);
  strategy_ = Tool(group, "SpeedButton15", "S", "Composite as a strategy curve");
  connect(strategy_, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton15Click);
  if (!context_.Strategies) strategy_->setEnabled(false);
  bar->addWidget(strategy_);
  QToolButton* trades = Tool(group, "SpeedButton17", "Inf", "Buy/Sell Prices");
  // The list is read from the analysis at the moment of the click, so it belongs to the latest
  // test, not to the one present when the button was made.
  connect(trades, &QToolButton::clicked, this,
          [this] { foundation::ShowInfoList("Buy/Sell Prices", analysis_.TradeList, this); });
  bar->addWidget(trades);
  // "Report Panel": the report group shown while the button is down.
  QToolButton* report = Tool(group, "SpeedButton18", "R", "Report Panel");
  report->setCheckable(true);
  // The button is pressed before its handler is connected, so no call results. The report panel
  // does not exist yet either: BuildDiagramPanel() creates it after this function, which is why
  // the handler tests the pointer.
  report->setChecked(true);
  connect(report, &QToolButton::toggled, this, [this](bool Down) {
    if (report_panel_) report_panel_->setVisible(Down);
  });
  bar->addWidget(report);
  show_buy_sell_ = MakeControl<QCheckBox>(group, "CheckBox4", "Show Buy/Sell");
  // Options() passes the row on as Interval, and the constants IntervalB and IntervalC are used as
  // row numbers, so the order of the texts must match them.
  interval_ = Combo(group, "ComboBox10", {"A", "B", "A+B", "C", "B+C", "S", "$"}, IntervalB);
  gain_image_ = MakeControl<QLabel>(group, "Image1", QString::fromUtf8("\u25b2"));
  loss_image_ = MakeControl<QLabel>(group, "Image2", QString::fromUtf8("\u25bc"));
  gain_image_->setStyleSheet("color: red");
  loss_image_->setStyleSheet("color: blue");
  gain_image_->hide();
  loss_image_->hide();
  pointer_time_ = MakeControl<QLabel>(group, "StaticText1");
  bar->addStretch(1);
  v->addLayout(bar);
  // The test and the interval under the buttons, so that the chart stays narrow.
  auto* test_row = new QHBoxLayout;
  test_row->addWidget(show_buy_sell_);
  test_row->addWidget(gain_image_);
  test_row->addWidget(loss_image_);
  test_row->addWidget(interval_);
  test_row->addStretch(1);
  test_row->addWidget(pointer_time_);
  v->addLayout(test_row);
  auto* chart = new PaintBox("PaintBox2", group);
  chart->setMinimumHeight(220);
  chart->OnPaint = [this](QPainter& P, int W, int H) { DrawTimeChart(P, {0, 0, W, H}, true); };
  chart->OnPress = [this](int X, int Y, int, int, Qt::MouseButton) { TimeChartMouseDown(X, Y); };
  chart->OnMove = [this](int X, int Y, int W, int, Qt::MouseButton) { TimeChartMouseMove(X, Y, W); };
  chart->OnRelease = [this](int X, int Y, int W, int, Qt::MouseButton) { TimeChartMouseUp(X, Y, W); };
  time_chart_ = chart;
  v->addWidget(chart, 1);
  // The strip receives a function instead of a text. Whoever changes analysis_.TestText only has
  // to call update() on the strip afterwards, as BuySellTest() does.
  PaintBox* test = TestResultStrip("PaintBox3", group, [this] { return analysis_.TestText; });
  test_strip_ = test;
  v->addWidget(test);
  auto* span = new PaintBox("PaintBox4", group);
  span->setFixedHeight(12);
  span->OnPaint = [this](QPainter& P, int W, int H) {
    // The strip shows which part of the model's whole time the chart displays. Both the times of
    // the viewed bars and the full span come from the model, so without one nothing is drawn.
    if (!context_.Model) return;
    models::TFindDynamic& m = *context_.Model;
    foundation::DrawIntervalBar(P, {0, 0, W, H}, m.BarTime(analysis_.ViewFirstBar), m.BarTime(analysis_.ViewLastBar),
                                m.StartTime, m.EndTime);
  };
  span_strip_ = span;
  v->addWidget(span);
  return group;
}

QWidget* TSS_S22_New::BuildDiagramPanel() {
  auto* panel = MakeControl<QWidget>(this, "Panel5");
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  status_panel_ = MakeControl<QLabel>(panel, "Panel8");
  predictable_panel_ = MakeControl<QLabel>(panel, "Panel11", "Predictable");
  predictable_panel_->setStyleSheet("background: #ffff80");
  predictable_panel_->hide();
  active_panel_ = MakeControl<QLabel>(panel, "Panel17", "AZ Present");
  active_panel_->setStyleSheet("background: #ffd0d0");
  active_panel_->hide();
  picture_ = Tool(panel, "SpeedButton14", "JPG", "Picture");
  legend_ = MakeControl<QPushButton>(panel, "BitBtn5", "Color Legend");
  popup_button_ = Tool(panel, "SpeedButtonSaveDeafult", "...", "Save as Default");
  popup_ = new QMenu(popup_button_);
  popup_->setObjectName("PopupMenu1");
  QAction* save_default = popup_->addAction("Save as Default");
  save_default->setObjectName("Save1");
  connect(save_default, &QAction::triggered, this, &TSS_S22_New::Save1Click);
  QAction* save_component = popup_->addAction("Save as QV Component");
  save_component->setObjectName("SaveasQVComponent1");
  connect(save_component, &QAction::triggered, this, &TSS_S22_New::SaveasQVComponent1Click);
  QAction* spectrum = popup_->addAction("Spectrum");
  spectrum->setObjectName("SpectrumItem");
  connect(spectrum, &QAction::triggered, this, &TSS_S22_New::ShowSpectrumViewer);
  // The menu also opens on a right click of its button.
  popup_button_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(popup_button_, &QWidget::customContextMenuRequested, this, [this] { popup_->popup(QCursor::pos()); });
  QToolButton* help = Tool(panel, "SpeedButtonHelp", "?", "Help");
  connect(help, &QToolButton::clicked, this, &TSS_S22_New::SpeedButtonHelpClick);
  connect(popup_button_, &QToolButton::clicked, this, [this] { popup_->popup(QCursor::pos()); });
  row->addWidget(status_panel_, 1);
  row->addWidget(predictable_panel_);
  row->addWidget(active_panel_);
  row->addWidget(picture_);
  row->addWidget(legend_);
  row->addWidget(popup_button_);
  row->addWidget(help);
  v->addLayout(row);
  auto* diagram = new PaintBox("PaintBox1", panel);
  diagram->setMinimumSize(360, 280);
  diagram->OnPaint = [this](QPainter& P, int W, int H) {
    // The value returned by the drawing is kept with the window for use after the paint. The veil
    // comes second, since DrawComposite() would otherwise paint over it.
    last_diagram_ = DrawComposite(P, {0, 0, W, H}, true, true);
    if (out_of_date_) PaintOutOfDate(P, W, H);
  };
  diagram->OnMove = [this](int X, int, int W, int H, Qt::MouseButton) { DiagramMouseMove(X, W, H); };
  diagram_ = diagram;
  v->addWidget(diagram, 1);
  value_panel_ = MakeControl<QLabel>(panel, "Panel6");
  v->addWidget(value_panel_);
  report_panel_ = new CompositeReportPanel(*this, panel);
  // "Добавить к Композиту": each kept composite becomes a term of the Sum of Composite window.
  report_panel_->AddToSum = [this](const CompositeOptions& O) {
    // The order is needed: the composite is first selected in the controls, then Calculate() reads
    // them through Options(), and only then is the result added as a term. The "Add ONE Term"
    // button makes the same last call with true.
    report_panel_->SelectComposite(O);
    Calculate();
    SpeedButton4Click(false);
  };
  // These two buttons belong to the report panel and are found by object name. If a name changes
  // there, the pointer here becomes null without any compile error.
  create_report_ = report_panel_->findChild<QPushButton*>("BitBtn3");
  break_report_ = report_panel_->findChild<QPushButton*>("BitBtn8");
  v->addWidget(report_panel_);
  return panel;
}

// Signals are chosen by who may cause them. activated and clicked come from the user only, so code
// can set those controls without starting a calculation. valueChanged and currentIndexChanged also
// fire when code changes the value, as a change of split_count_ or interval_ does.
void TSS_S22_New::ConnectHandlers() {
  // The term's and the computation's controls share one handler.
  for (QComboBox* c : {body_a_, body_b_, harmonic_, coordinate_, algorithm_, alignment_})
    connect(c, &QComboBox::activated, this, &TSS_S22_New::ComboBox1Click);
  for (QCheckBox* c : {random_test_, twice_, split_, zones_calculate_, zones_projection_})
    connect(c, &QCheckBox::clicked, this, &TSS_S22_New::ComboBox1Click);
  connect(split_count_, &QSpinBox::valueChanged, this, &TSS_S22_New::ComboBox1Click);
  connect(midpoint_, &QToolButton::clicked, this, [this] {
    midpoint_->setText(midpoint_->isChecked() ? "/" : "-");
    // Pending events are handled first, so that the button can show its new sign before the
    // calculation occupies the thread.
    platform::ProcessMessages();
    Recalculate(false);
  });
  connect(recalculate_, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton1Click);
  connect(term_pages_, &QTabWidget::currentChanged, this, [this] {
    Calculate();
    BuySellTest();
    RepaintCharts();
  });
  connect(add_term_, &QToolButton::clicked, this, [this] { SpeedButton4Click(true); });
  connect(composite_box_, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
  connect(show_buy_sell_, &QCheckBox::clicked, this, &TSS_S22_New::CheckBox4Click);
  // A new interval needs only its correlation, so the composite itself is left alone. The handler
  // also runs when FirstShow() changes the row.
  connect(interval_, &QComboBox::currentIndexChanged, this, [this] {
    analysis_.IntervalCorrelation(Options());
    ShowCorrelation();
  });
  // These boxes affect only how the results are shown, so a repaint is enough and nothing is
  // calculated.
  for (QCheckBox* c : {summary_, colored_, points_, zones_}) connect(c, &QCheckBox::clicked, this, &TSS_S22_New::RepaintCharts);
  for (QCheckBox* c : {draw_index_, draw_target_}) connect(c, &QCheckBox::clicked, this, &TSS_S22_New::RepaintCharts);
  connect(pen_width_, &QSpinBox::valueChanged, this, &TSS_S22_New::RepaintCharts);
  // The cycle count matters only while the interval depends on the period, so the field is enabled
  // just for that row. The new mode itself enters with the next calculation, for example through
  // this page's OK button.
  connect(basic_interval_, &QComboBox::activated, this, [this] {
    memory_->setEnabled(basic_interval_->currentIndex() == DependingOnPeriod);
    memory_label_->setEnabled(memory_->isEnabled());
    diagram_->update();
  });
  // The zone kind and the number of control groups pass true, so that the active zone points are
  // marked anew before the composite. The handlers of the term's controls pass false and keep the
  // marks.
  connect(zone_kind_, &QComboBox::activated, this, [this] { Recalculate(true); });
  connect(control_groups_, &QSpinBox::valueChanged, this, [this] { Recalculate(true); });
  connect(zigzag_options_, &QPushButton::clicked, this, [this] {
    if (!context_.Zigzag) return;
    // The zigzag field and minimum change have no controls in this window; they live in two
    // members that Options() copies. The dialog is opened with the current pair and only these two
    // values are taken from its answer. An empty answer leaves everything as it was.
    CompositeOptions o = Options();
    prices::IndexDefinition d;
    d.Kind = prices::IndexKindTurningPoints;
    d.ZzField = o.ZigzagField;
    d.ZzCriticalChange = o.ZigzagMinChange;
    const std::optional<prices::IndexDefinition> chosen = context_.Zigzag(this, d);
    if (!chosen) return;
    zigzag_min_change_ = chosen->ZzCriticalChange;
    zigzag_field_ = chosen->ZzField;
    platform::ProcessMessages();
    Recalculate(true);
  });
  connect(context_button_, &QPushButton::clicked, this, [this] {
    if (!context_.EditEvent) return;
    // The dialog works on a copy, so a cancelled edit does not touch the event in use. The
    // accepted one is assigned to the same member, whose address the bar condition holds.
    events::EventRecord edited = context_event_;
    if (!context_.EditEvent(this, edited)) return;
    context_event_ = edited;
    Recalculate(true);
  });
  connect(picture_, &QToolButton::clicked, this, &TSS_S22_New::SpeedButton14Click);
  connect(legend_, &QPushButton::clicked, this, &TSS_S22_New::BitBtn5Click);
  connect(edit_index_, &QPushButton::clicked, this, &TSS_S22_New::BitBtn9Click);
}

// The first showing runs inside show(), so the first composite has been calculated when this
// returns. The font is set before that, while the size can still be fitted to the screen. The
// window deletes itself when closed, so the caller may neither delete it afterwards nor use the
// pointer.
TSS_S22_New* ShowCompositeWindow(QWidget* Parent, const CompositeWindowContext& Context, const QFont& Font) {
  auto* w = new TSS_S22_New(Context, Parent);
  w->setFont(Font);
  w->show();
  return w;
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TSS_S22_New::showEvent(QShowEvent* e) {
  TAjustXForm::showEvent(e);
  // Show events come again, for example after minimising. The flag is set before the work starts,
  // because FirstShow() can let events through during a long calculation, and another show event
  // must not start it a second time.
  if (!shown_) {
    shown_ = true;
    KeepInsideScreen();
    FirstShow();
  }
}

void TSS_S22_New::KeepInsideScreen() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  // The frame's title bar and borders around the client area (none known yet: a usual title bar).
  const QRect frame = frameGeometry();
  const int extra_w = std::max(0, frame.width() - width());
  const int extra_h = std::max(frame.height() - height(), 30);
  // The minimum size wins over the screen. Example: 1240 x 780 on a free area of 1366 x 728 at
  // 0,0, with no frame known yet, gives extra_w 0 and extra_h 30; the width stays 1240 and the
  // height becomes min(780, 698) = 698, if the minimum size allows it.
  const QSize fit(std::max(minimumWidth(), std::min(width(), avail.width() - extra_w)),
                  std::max(minimumHeight(), std::min(height(), avail.height() - extra_h)));
  if (fit != size()) resize(fit);
  const int w = width() + extra_w, h = height() + extra_h;
  // right() and bottom() of a QRect name the last pixel inside, hence the + 1. The inner max keeps
  // the upper limit from falling below the lower one, which std::clamp does not permit; a window
  // larger than the area then starts at its top left corner. In the example above y may only be 0,
  // since 727 + 1 - 728 = 0.
  const int x = std::clamp(frame.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - w));
  const int y = std::clamp(frame.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - h));
  if (x != frame.x() || y != frame.y()) move(x, y);
}

void TSS_S22_New::FirstShow() {
  models::TFindDynamic* m = context_.Model;
  if (context_.Colors) {
    ApplyDiagramColors(*context_.Colors, analysis_.CompositeDistribution);
  }
  // The report starts with the objects of this selection that the model actually has. Without a
  // model the second operand is Range(0, 14) alone, so object 30 drops out.
  report_objects_ = (foundation::ObjectSet::Range(0, 14) | foundation::ObjectSet{30}) &
                    (m ? m->ObjectSet() : foundation::ObjectSet::Range(0, 14));
  if (context_.TargetPeriodFactor) factor_->SetValue(*context_.TargetPeriodFactor);
  // These values are set after those of the constructor, so for the controls named here they have
  // the last word when the window opens.
  accuracy_->setCurrentIndex(0);
  algorithm_->setCurrentIndex(TargetAutoAdjust);
  alignment_->setCurrentIndex(0);
  zone_kind_->setCurrentIndex(ZoneTurningPoints);
  zone_interval_->setCurrentIndex(1);
  // Only a profile with a verifying share of 0 percent selects IntervalC. Any other share, and
  // also a missing profile, gives IntervalB.
  interval_->setCurrentIndex(context_.Profile && context_.Profile->Options().VerifyingPercent == 0 ? IntervalC
                                                                                                   : IntervalB);
  analysis_.Resize();
  // At 500,000 bars the first composite takes seconds: say so.
  const bool long_run = m && m->DynBarCount() > LongFirstCalculationBars;
  // The limit itself does not count as long: 50,000 bars run without a progress display, 50,001
  // with one. The same flag hides the display at the end, so no early return may be added in
  // between.
  if (long_run) {
    foundation::ShowProgress("Astronomy (Composite)", "Calculating the composite ...", false);
    foundation::SetPercent(5);
    foundation::LetBreakThrough();
  }
  index_name_->setText(Q([&] {
    std::string s;
    prices::IndexDefinitionName(analysed_index_, s);
    return s;
  }()));
  // The points are marked before the composite is calculated, here as in SpeedButton1Click() and
  // Recalculate(). Keep this order wherever both are called.
  MarkActiveZonePoints();
  if (long_run) {
    foundation::SetPercent(30);
    foundation::LetBreakThrough();
  }
  Calculate();
  analysis_.TestText.clear();
  BuySellTest();
  ShowTargetText();
  if (long_run) foundation::HideProgress();
  RepaintCharts();
}

void TSS_S22_New::closeEvent(QCloseEvent* e) {
  // Calculate() sets busy_ for its duration. A close that arrives meanwhile is refused, because
  // closing would destroy the window and its analysis while the calculation still uses them.
  if (busy_) {
    e->ignore();
    return;
  }
  if (spectrum_window_) spectrum_window_->close();
  TAjustXForm::closeEvent(e);
}

void TSS_S22_New::OnMessage(int msg, int wparam, intptr_t) {
  switch (msg) {
    // The window does not try to adapt to replaced prices; it closes, and a new one has to be
    // opened for the new data.
    case foundation::MsgPriceDataReplaced: close(); break;
    case foundation::MsgPredictorCommand:
      // Of the predictor's commands only a moved learning interval concerns this window.
      // Recalculate() still respects the "Redraw automatically" box, so with it off the diagram is
      // only marked as out of date.
      if (wparam == foundation::LearningIntervalMoved) Recalculate(true);
      break;
    case foundation::MsgTimeClicked: RepaintCharts(); break;
    case foundation::MsgChartChanged: time_chart_->update(); break;
    case foundation::MsgCompositeSpectrum: AnswerSpectrum(wparam); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// The computation

CompositeOptions TSS_S22_New::Options() const {
  // Each call reads the controls anew, so two calls can differ if a control changed in between. A
  // function that needs one consistent set should take it once and pass it on, as Calculate()
  // does.
  CompositeOptions o;
  CompositeSpec& s = o.Term;
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfItem(coordinate_->currentIndex());
  // A row without a coordinate entry gives code 0 instead of following a null pointer.
  s.Code = c ? c->Code : 0;
  s.ObjectA = body_a_->currentIndex();
  s.ObjectB = body_b_->currentIndex();
  s.Midpoint = midpoint_->isChecked();
  s.MidpointTwice = twice_->isChecked();
  s.Algorithm = algorithm_->currentIndex();
  s.SmoothTarget = smooth_target_->isChecked();
  // The factor comes from the value shared through the context, not from the edit field, so an
  // unconfirmed number in the field has no influence here.
  s.TargetPeriodFactor = context_.TargetPeriodFactor ? *context_.TargetPeriodFactor : DefaultTargetPeriodFactor;
  s.RandomTarget = random_test_->isChecked();
  s.Index = analysed_index_;
  s.OrbMain = orb_main_->GetValue();
  s.OrbDecl = orb_decl_->GetValue();
  s.OrbLat = orb_lat_->GetValue();
  s.OrbMoon = orb_moon_->GetValue();
  s.OrbMundo = orb_mundo_->GetValue();
  s.BasicIntervalMode = basic_interval_->currentIndex();
  s.MemoryCycles = memory_->Value();
  o.HarmonicItem = harmonic_->currentIndex();
  o.AccuracyItem = accuracy_->currentIndex();
  o.Split = split_->isChecked();
  o.SplitCount = split_count_->value();
  // Row 1 is "0 / Max"; row 0, "Min / Max", leaves the zero alignment off.
  o.AlignZero = alignment_->currentIndex() == 1;
  o.ZonesCalculate = zones_calculate_->isChecked();
  o.ZonesProjection = zones_projection_->isChecked();
  o.ZoneKind = zone_kind_->currentIndex();
  o.ZigzagMinChange = zigzag_min_change_;
  o.ZigzagField = zigzag_field_;
  o.MinChanges = min_changes_->Value();
  o.ControlGroups = control_groups_->value();
  o.CriticalChi = critical_chi_->Value();
  o.MinSampleSize = min_sample_->value();
  o.Interval = interval_->currentIndex();
  o.ShowBuySell = show_buy_sell_->isChecked();
  o.MinSpread = min_spread_->Value();
  return o;
}

// Runs the analysis and updates the controls that depend on its result. It does not mark active
// zone points, repeat the buy/sell test or repaint the charts; callers do what they need of these,
// marking before and the rest after.
void TSS_S22_New::Calculate() {
  busy_ = true;
  status_panel_->clear();
  active_panel_->hide();
  const CompositeOptions o = Options();
  analysis_.Calculate(o);
  // The options just used are kept apart from the controls, which the user may change before the
  // next run. The veil can go now, since the results match the selectors again.
  computed_ = o;
  out_of_date_ = false;
  // The controls the composite decides.
  const bool split_allowed = analysis_.SplitAllowed;
  for (QWidget* w : {static_cast<QWidget*>(split_), static_cast<QWidget*>(split_count_),
                     static_cast<QWidget*>(split_label_), static_cast<QWidget*>(split_label2_),
                     static_cast<QWidget*>(split_view_label_), static_cast<QWidget*>(summary_)})
    w->setEnabled(split_allowed);
  alignment_->setEnabled(analysis_.AlignmentEnabled);
  alignment_label_->setEnabled(analysis_.AlignmentEnabled);
  if (context_.Colors) {
    ApplyClusteringColors(*context_.Colors, analysis_.PlusZoneDistribution);
    ApplyClusteringColors(*context_.Colors, analysis_.MinusZoneDistribution);
  }
  active_panel_->setVisible(analysis_.ActiveZonePresent);
  ShowCorrelation();
  busy_ = false;
}

void TSS_S22_New::MarkActiveZonePoints() {
  // The run counter has to be read before the call, which is itself a marking run. Only the first
  // run sets the two view boxes from the analysis; afterwards they belong to the user, and later
  // runs leave them alone.
  const bool first = analysis_.MarkingRuns == 0;
  analysis_.MarkActiveZonePoints(Options());
  if (first) {
    points_->setChecked(analysis_.ShowPoints);
    zones_->setChecked(analysis_.ShowZones);
  }
}

void TSS_S22_New::BuySellTest() {
  const CompositeOptions o = Options();
  analysis_.BuySellTest(o);
  // The profit is measured against a base of 100, and 0 means there is no result to show. So 112
  // shows the red up sign, 95 the blue down sign, exactly 100 also the down sign, and 0 neither.
  const bool shown = o.ShowBuySell && analysis_.TestProfit != 0;
  gain_image_->setVisible(shown && analysis_.TestProfit - 100 > 0);
  loss_image_->setVisible(shown && analysis_.TestProfit - 100 <= 0);
  test_strip_->update();
  ShowCorrelation();
}

void TSS_S22_New::ShowCorrelation() {
  bool red = false;
  const std::string text = analysis_.CorrelationText(Options(), red);
  status_panel_->setText(Q(text));
  status_panel_->setToolTip(Q(text));  // the panel may be narrower than its text
  // rfind with position 0 tests for a prefix. Only a text that begins with "Correlation=" is
  // coloured, red or blue as CorrelationText() reported through its second argument. Any other
  // text gets an empty style, which also removes the colour left by the text before.
  status_panel_->setStyleSheet(text.rfind("Correlation=", 0) == 0 ? (red ? "color: red" : "color: blue") : "");
}

void TSS_S22_New::ShowTargetText() {
  target_text_->setText(Q(analysis_.TargetText(Options())));
}

void TSS_S22_New::Recalculate(bool WithMarks) {
  const spectrum::TermCoordinate* c = spectrum::CoordinateOfItem(coordinate_->currentIndex());
  // A coordinate that offers no harmonics falls back to the first item, so a harmonic chosen
  // earlier cannot slip into the new term. Setting the row from code does not emit activated, so
  // this does not call Recalculate() again.
  if (c && !c->HarmonicOffered) harmonic_->setCurrentIndex(0);
  harmonic_->setEnabled(c && c->HarmonicOffered);
  // With automatic redraw the whole chain runs now, marks first. Otherwise the old results stay,
  // and the repaint at the end puts the veil over the diagram.
  if (redraw_->isChecked()) {
    if (WithMarks) MarkActiveZonePoints();
    Calculate();
    BuySellTest();
    ShowTargetText();
    time_chart_->update();
    span_strip_->update();
  } else {
    // WithMarks need not be remembered here: the "Recalculate" button that the veil asks for marks
    // the points in any case.
    out_of_date_ = true;
  }
  diagram_->update();
}

// The full run behind the "Recalculate" button and several OK buttons. It does not look at the
// redraw box, and its Calculate() lifts the veil.
void TSS_S22_New::SpeedButton1Click() {
  MarkActiveZonePoints();
  Calculate();
  BuySellTest();
  ShowTargetText();
  RepaintCharts();
}

// Connected to signals that carry a row, a number or a check state. Qt allows a slot to take fewer
// arguments, and the new value is read from the controls anyway.
void TSS_S22_New::ComboBox1Click() { Recalculate(false); }

void TSS_S22_New::CheckBox4Click() {
  // Switching on runs the test, which finds the box already checked through Options(). Switching
  // off removes the text and both signs, so that no result of an earlier test remains visible.
  if (show_buy_sell_->isChecked()) BuySellTest();
  if (!show_buy_sell_->isChecked()) {
    analysis_.TestText.clear();
    gain_image_->hide();
    loss_image_->hide();
  }
  time_chart_->update();
  test_strip_->update();
}

void TSS_S22_New::BitBtn7Click() {
  // The factor must be stored before Calculate(), because Options() reads it from there. The value
  // lies outside the window, so other users of the same pointer see the change too.
  if (context_.TargetPeriodFactor) *context_.TargetPeriodFactor = factor_->Value();
  Calculate();
  ShowTargetText();
  BuySellTest();
  RepaintCharts();
}

// update() only requests a repaint, and Qt merges requests made before the next paint. Calling
// this after other updates in the same handler therefore does not draw the charts twice.
void TSS_S22_New::RepaintCharts() {
  diagram_->update();
  span_strip_->update();
  time_chart_->update();
  test_strip_->update();
}

void TSS_S22_New::Timer1Timer() {
  add_term_->setEnabled(analysis_.CoordinatesAvailable);
  predictable_panel_->setVisible(analysis_.Predictable);
  const int kind = zone_kind_->currentIndex();
  zigzag_options_->setVisible(kind == ZoneTurningPoints);
  min_changes_panel_->setVisible(kind == ZoneStrongMoves);
  for (QWidget* w : {static_cast<QWidget*>(zone_view_label_), static_cast<QWidget*>(points_),
                     static_cast<QWidget*>(zones_)})
    w->setEnabled(kind != ZoneEmpty);
  // A disabled box can still be checked, so both states are tested: zones can be calculated only
  // with a split that is switched on and that the present composite allows.
  zones_calculate_->setEnabled(split_->isChecked() && split_->isEnabled());
  char text[48];
  // The label shows the complement of the chi-square probability in percent. If
  // ChiSquareProbability() returns 0.05, the text is "Probab=95.00%"; with 0.95 it is "Probab=
  // 5.00%", padded to five characters.
  std::snprintf(text, sizeof text, "Probab=%5.2f%%",
                (1 - foundation::ChiSquareProbability(critical_chi_->Value())) * 100);
  probability_->setText(text);
}

// Only stores the index and shows its name. The results still belong to the old index until the
// caller starts a calculation, which then picks up the new one through Options().
void TSS_S22_New::SetAnalysedIndex(const prices::IndexDefinition& Index) {
  analysed_index_ = Index;
  std::string s;
  prices::IndexDefinitionName(analysed_index_, s);
  index_name_->setText(Q(s));
}

}  // namespace composite
