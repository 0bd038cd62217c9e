// The neural-net window's inputs menu (the criteria taken from the events clipboard, or cleared),
// its help page, transparency and forecast export, and its "Experimental" page: the "Astro Box" hand-over to the Bradley barometer and the
// nonlinear spectrum of the net's wavelet inputs.

#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "neuralnet/input_tools.h"
#include "neuralnet/windows/auto_break_inspector.h"
#include "neuralnet/windows/nn_window.h"
#include "neuralnet/windows/nonlinear_spectrum_window.h"
#include "platform/message_loop.h"

namespace neuralnet {

namespace {

// The blend value of a transparent window when the program's option gives none.
constexpr int32_t DefaultAlphaBlend = 150;

// The entries of the inputs menu; an entry without an action is shown disabled. A separator
// comes after the third, fifth and seventh.
struct InputsMenuEntry {
  // The action's object name, by which ConnectInputTools finds it again; the strings there have to
  // match this table, because a name that is not found is passed over without a message.
  const char* Name;
  const char* Caption;
  bool SeparatorAfter;
};
// The table's order is the order on screen. BuildInputTools creates every entry disabled, and only
// a bind call in ConnectInputTools enables one.
constexpr InputsMenuEntry kInputsMenu[] = {
    {"StandardModelLibrary1", "Standard Model Library", false},
    {"ModelfromEventsClipboard1", "Model from Events Clipboard", false},
    {"AddModelfromClipboard1", "Add Model from Clipboard", true},
    {"ExtractCyclesfromSpectrum1", "Extract Cycles from Spectrum", false},
    {"ExtractAstronomicalCycles1", "Extract Astronomical Cycles", true},
    {"Autoregression1", "Autoregression", false},
    {"PriceBarProportions1", "Price Bar Proportions", true},
    {"DeleteAll1", "Delete All", false},
};

// The program's glyphs, or the built-in ones for a window opened without them.
const foundation::GlyphSettings& GlyphsOf(const NNWindowLinks& Links) {
  // Static, so that the returned reference stays valid after the call; it is built once, at the
  // first use.
  static const foundation::GlyphSettings builtIn{};
  return Links.Glyphs ? *Links.Glyphs : builtIn;
}

}  // namespace

// Only creates the controls; apart from the auto-break button they get their handlers in
// ConnectInputTools, which has to run later because it looks the actions up by the names set here.
// The button speed_button26_ and the tab widget pages_ must exist before this call.
void TTQV_NN_Window::BuildInputTools() {
  popup_menu3_ = new QMenu(this);
  popup_menu3_->setObjectName("PopupMenu3");
  for (const InputsMenuEntry& e : kInputsMenu) {
    QAction* a = popup_menu3_->addAction(QString::fromLatin1(e.Caption));
    a->setObjectName(QString::fromLatin1(e.Name));
    a->setEnabled(false);  // until its action is connected
    if (e.SeparatorAfter) popup_menu3_->addSeparator();
  }
  speed_button26_->setToolTip("Inputs");
  // Without this policy a right click would not emit customContextMenuRequested, the signal on
  // which ConnectInputTools opens the same menu as on a left click.
  speed_button26_->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* page = foundation::MakeControl<QWidget>(pages_, "TabSheet6");
  auto* column = new QVBoxLayout(page);
  bit_btn4_ = foundation::MakeControl<QPushButton>(page, "BitBtn4", "Astro Box");
  bit_btn4_->setToolTip("Astro Box");
  bit_btn23_ = foundation::MakeControl<QPushButton>(page, "BitBtn23", "Non Linear Spectrum");
  bit_btn23_->setToolTip("Non Linear Spectrum");
  // Kept in no member and therefore connected right here; EnableInputTools does not touch it, so
  // its state does not follow that of the two buttons above.
  auto* autoBreak = foundation::MakeControl<QPushButton>(page, "BitBtnAutoBreak", AutoBreakCaption);
  autoBreak->setToolTip("The running profit of the training, and its stop at a limit");
  connect(autoBreak, &QPushButton::clicked, this, [this] { AskForAutoBreakInspector(*this); });
  column->addWidget(bit_btn4_);
  column->addWidget(bit_btn23_);
  column->addWidget(autoBreak);
  // The stretch takes up the remaining height and keeps the three buttons together at the top of
  // the page.
  column->addStretch(1);
  pages_->addTab(page, "Experimental");
}

void TTQV_NN_Window::ConnectInputTools() {
  // Runs before each showing of the menu, on left and right click alike. It overrides the
  // unconditional enabling done by bind for the two cycle entries, so they follow whether the
  // service is present at that moment.
  auto popup = [this] {
    // The cycle entries need the analysis windows the opener gives.
    for (const auto& [name, given] : {std::pair{"ExtractCyclesfromSpectrum1", bool(links_.ExtractSpectrumCycles)},
                                      std::pair{"ExtractAstronomicalCycles1", bool(links_.ExtractAstroCycles)}})
      if (QAction* a = popup_menu3_->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(given);
    // popup returns at once, without waiting for a choice; the chosen entry reports through its
    // triggered signal.
    popup_menu3_->popup(QCursor::pos());
  };
  connect(speed_button26_, &QToolButton::clicked, this, popup);
  connect(speed_button26_, &QWidget::customContextMenuRequested, this, popup);
  // Joins an entry to its action and lifts the disabled state set in BuildInputTools. Action is a
  // generic parameter because each lambda passed in has a type of its own.
  const auto bind = [this](const char* Name, auto Action) {
    QAction* a = popup_menu3_->findChild<QAction*>(QString::fromLatin1(Name));
    if (!a) return;
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, Action);
  };
  // Replaces the criteria, where the next entry appends to them; both work on a copy of the
  // clipboard's list, and do nothing when no clipboard was given.
  bind("ModelfromEventsClipboard1", [this] {
    if (links_.ModelClipboard) TakeIntoCriteria(models::TEvList(*links_.ModelClipboard), true);
  });
  bind("AddModelfromClipboard1", [this] {
    if (links_.ModelClipboard) TakeIntoCriteria(models::TEvList(*links_.ModelClipboard), false);
  });
  // The cycles reach the criteria only when the service returns true; otherwise neither the
  // criteria nor the net is touched.
  bind("ExtractCyclesfromSpectrum1", [this] {
    models::TEvList cycles;
    if (links_.ExtractSpectrumCycles && links_.ExtractSpectrumCycles(this, cycles)) TakeIntoCriteria(cycles, false);
  });
  bind("ExtractAstronomicalCycles1", [this] {
    if (!links_.ExtractAstroCycles) return;
    // The static cycle is ensured and the inputs rebuilt whatever the dialog's outcome.
    models::TEvList cycles;
    links_.ExtractAstroCycles(this, cycles);
    TakeIntoCriteria(cycles, false);
  });
  // Does not pass through TakeIntoCriteria, so no static cycle event is put back into the emptied
  // list.
  bind("DeleteAll1", [this] {
    ws_->Criteria.Clear();
    RebuildInputs();
  });
  connect(speed_button11_, &QToolButton::clicked, this,
          [] { foundation::ShowHtmlPage(foundation::ProgramFolder(foundation::HelpFolder) + "qv_nn.htm"); });
  // "Tansparent": the host window at the program's blend value, or opaque.
  connect(check_box7_, &QCheckBox::clicked, this, [this](bool On) {
    // A negative value selects the default: -1 gives 150 / 255, an opacity of about 0.59, while
    // 255 gives 1.0. Zero counts as a given value and is used as it is. The opacity is set on the
    // top-level window, not on this widget alone.
    const int32_t blend = links_.Transparency ? links_.Transparency() : -1;
    window()->setWindowOpacity(On ? (blend >= 0 ? blend : DefaultAlphaBlend) / 255.0 : 1.0);
  });
  connect(speed_button22_, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
  connect(bit_btn4_, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(bit_btn23_, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
}

// The gate of RebuildInputs: data must be ready, and neither a training nor another command may be
// running. The test of ws_ comes first so that the rest is evaluated only with a workspace.
bool TTQV_NN_Window::CriteriaEditable() const {
  return ws_ && DataReady() && !training_ && !check_box1_->isChecked() && !BusyForCommands();
}

// Sets the three buttons from the present state, so it has to be called again whenever that state
// changes. Because idle includes the test of ws_ and stands first in each condition, ws_ is not
// dereferenced when it is null.
void TTQV_NN_Window::EnableInputTools() {
  const bool idle = ws_ && !training_ && !BusyForCommands() && ws_->Criteria.Count() > 0;
  bit_btn4_->setEnabled(idle && ws_->Net->HasLinearModel() && links_.OpenBradleyOnClipboard && links_.ModelClipboard);
  bit_btn23_->setEnabled(idle && ws_->Net->Size(1) > 0 && links_.Training);
  // The same demands are partly tested again in SpeedButton22Click, since the button only shows
  // the state of the last call; the selected row is the output that will be exported.
  speed_button22_->setEnabled(idle && ws_->EventsReady && check_list_box1_->currentRow() >= 0 && links_.SaveTimeSeries);
}

// The common way for clipboard models and extracted cycles into the net: the criteria change
// first, and RebuildInputs then derives the inputs and the net from them.
void TTQV_NN_Window::TakeIntoCriteria(const models::TEvList& Source, bool Replace) {
  if (Replace) ws_->Criteria.Clear();
  ws_->Criteria.Append(Source);
  // Comes after the append, so that the check sees the complete list, including what Source has
  // brought along.
  ws_->Criteria.EnsureStaticCycleEvent(GlyphsOf(links_));
  RebuildInputs();
}

// Carries changed criteria through to the net and the display. The order matters: default orbs,
// new inputs, new net, then the net's link to the inputs, and only after that the lists and charts
// that show the result.
void TTQV_NN_Window::RebuildInputs() {
  if (!CriteriaEditable()) return;
  const InputSettings settings = CurrentInputSettings();
  ws_->Criteria.SetDefaultOrbs(1, settings.Events, settings.OrbFigure.OrbFigureExpCoef);
  ws_->NewInputs(settings);
  // Events computed for the former inputs no longer count; until the flag is set again, the
  // forecast export stays blocked here and in EnableInputTools.
  ws_->EventsReady = false;
  RebuildNet();
  // The workspace keeps ownership and the net gets a plain pointer, so the new inputs have to be
  // handed over again after NewInputs.
  ws_->Net->SetInputs(ws_->Inputs.get());
  NetFileName.clear();
  RefreshInputList(true);
  ShowTopology();
  ShowSizeInfo();
  RepaintChart();
  RepaintViews();
}

// The hand-over goes by way of the events clipboard: OpenBradleyOnClipboard takes no argument, so
// the model must be copied there before it is called.
void TTQV_NN_Window::BitBtn4Click() {
  if (!links_.ModelClipboard || !links_.OpenBradleyOnClipboard) return;
  const foundation::GlyphSettings& glyphs = GlyphsOf(links_);
  AstroBoxModel(ws_->Criteria, *ws_->Net, glyphs.ObjectSlotNames).CopyToClipboard(*links_.ModelClipboard);
  platform::ProcessMessagesNow();
  links_.OpenBradleyOnClipboard();
}

void TTQV_NN_Window::SpeedButton22Click() {
  const int k = check_list_box1_->currentRow();
  if (k < 0 || !links_.SaveTimeSeries || !ws_->EventsReady) return;
  CalculateFullForecast();
  // An interrupted calculation exports nothing, so no half-computed series reaches the save
  // dialog.
  if (CalcBreak) return;
  // The net's line has precedence; the linear one is taken whenever TrainNet is zero. The same
  // flag picks the title's prefix below.
  const bool net = ws_->Net->Header.TrainNet != 0;
  const std::string name = foundation::CutToChars(check_list_box1_->item(k)->text().toStdString(), 255);
  astro::TimeSeriesExport series;
  series.Mode = 1;
  series.Zone = links_.Model->TimeZone();
  const SeriesLines& lines = ws_->Series[net ? SeriesNNAxis : SeriesLinAxis];
  if (static_cast<size_t>(k) < lines.size()) {
    const SeriesLine& line = lines[static_cast<size_t>(k)];
    // Stops at the shorter of axis and line: with 1000 moments and 980 values at most 980 pairs
    // are written. Missing values are left out, so the moments of the export may have gaps.
    for (int32_t i = 0; i < ws_->TimeAxis.Count() && static_cast<size_t>(i) < line.size(); ++i)
      if (line[static_cast<size_t>(i)] != foundation::MissingValue)
        series.Pairs.Add(ws_->TimeAxis.Get(i), line[static_cast<size_t>(i)]);
  }
  links_.SaveTimeSeries(this, std::move(series), (net ? "NN Model: " : "BB Model: ") + name);
}

void TTQV_NN_Window::BitBtn23Click() {
  if (!links_.Training) return;
  // Belongs to the top-level window, which deletes it at the latest with itself; show does not
  // block, so the user can go on working in the net window.
  auto* w = new TWWQV_NN_NonLinSpectr(NetNonLinearSpectrum(ws_->Criteria, *ws_->Net, *links_.Training), window());
  w->setFont(font());
  w->show();
}

}  // namespace neuralnet
