#include "mainwin/windows/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "astro/trader_time_settings.h"
#include "foundation/axes.h"
#include "foundation/break_key.h"
#include "foundation/chart_accessors.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/time_scale.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/windows/show_failure.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "mainwin/companion_link.h"
#include "mainwin/index_defaults_file.h"
#include "mainwin/windows/add_indicator_window.h"
#include "mainwin/program_settings_files.h"
#include "mainwin/windows/about_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/closing_window.h"
#include "mainwin/windows/metrics_creation_dialog.h"
#include "mainwin/windows/view_settings_window.h"
#include "models/windows/knowledge_window.h"
#include "models/windows/events_model_editor.h"
#include "platform/memory_status.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"
#include "prices/price_series.h"
#include "prices/windows/add_price_dialog.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The 16-pixel marks beside the cursor-mode buttons.
QWidget* ModeMark(QWidget* parent, const char* name) {
  auto* mark = MakeControl<QFrame>(parent, name);
  mark->setFixedSize(6, 22);
  mark->setStyleSheet("background: red;");
  return mark;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TForm1::TForm1(const MainFormInputs& Inputs, QWidget* parent)
    : QMainWindow(parent), in_(Inputs) {
  setObjectName("Form1");
  setWindowTitle(QString::fromLatin1(foundation::ProductName) + " 2026");
  resize(1024, 700);
  FormCreate();
  BuildMenus();
  BuildMainPanel();
  BuildChartPanel();
  BuildPages();
  BuildStatusBar();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(panel3_);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(panel6_);
  auto* chart = new QVBoxLayout;
  chart->setSpacing(0);
  chart->addWidget(paint_box_, 1);
  chart->addWidget(interval_bar_);
  middle->addLayout(chart, 1);
  column->addLayout(middle, 1);
  column->addWidget(panel2_);
  setCentralWidget(central);

  ConnectCommands();
  ConnectWindowCommands();
  CreateIntervalWindow();
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  timer1_->start(300);
  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  connect(timer2_, &QTimer::timeout, this, &TForm1::Timer2Timer);
  timer2_->start(1000);
  timer3_ = new QTimer(this);
  timer3_->setObjectName("Timer3");
  connect(timer3_, &QTimer::timeout, this, &TForm1::ShowMemoryStatus);
  timer3_->start(5000);
  Timer1Timer();
}

TForm1::~TForm1() {
  if (foundation::ChartMouseWindow == hook_window_.data()) foundation::ChartMouseWindow = nullptr;
  // The projection windows go while the profile they read lives: each one's going makes the
  // others refit.
  std::vector<QPointer<foundation::TPredictorForm>> projections;
  for (foundation::TPredictorForm* w : findChildren<foundation::TPredictorForm*>())
    projections.push_back(w);
  for (const QPointer<foundation::TPredictorForm>& w : projections) delete w.data();
}

QToolButton* TForm1::ToolButton(QWidget* parent, const char* name, const QString& hint,
                                const QString& text) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setMinimumHeight(24);
  controls_[name] = b;
  return b;
}

QAction* TForm1::MenuEntry(QMenu* menu, const char* name, const QString& caption,
                           const QKeySequence& shortcut) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  entries_[name] = a;
  return a;
}

void TForm1::Unbuilt(QWidget* control) {
  control->setEnabled(false);
  unbuilt_.insert(control);
}

void TForm1::Unbuilt(QAction* entry) {
  entry->setEnabled(false);
  unbuilt_.insert(entry);
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto menu = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    entries_[name] = m->menuAction();
    return m;
  };
  QMenu* file = menu("File1", "&File");
  MenuEntry(file, "OpenProject1", "Open Price History File", QKeySequence("Ctrl+O"));
  MenuEntry(file, "AddPriceData1", "Add Price Data");
  MenuEntry(file, "FirstTradeData1", "First Trade Date");
  MenuEntry(file, "MinTmax1", "TMin / Tmax");
  file->addSeparator();
  MenuEntry(file, "Close1", "Close");

  QMenu* view = menu("View1", "&View");
  for (auto [name, caption, keys] :
       {std::tuple{"MainPanael1", "Main Panel", "Shift+Ctrl+F1"},
        std::tuple{"AdditionalPanel1", "Additional Panel", "Shift+Ctrl+F2"},
        std::tuple{"SolutionPanel1", "Solutions Panel", "Shift+Ctrl+F3"},
        std::tuple{"PricePointer1", "Price Pointer", "Shift+Ctrl+F4"}}) {
    QAction* a = MenuEntry(view, name, caption, QKeySequence(keys));
    a->setCheckable(true);
    a->setChecked(true);
  }
  MenuEntry(view, "Pause1", "Pause", QKeySequence("Ctrl+P"))->setCheckable(true);
  view->addSeparator();
  MenuEntry(view, "MainWindowView1", "Main Window View", QKeySequence("Ctrl+V"));
  MenuEntry(view, "PriceDataInformation1", "Price Data Information");
  Unbuilt(MenuEntry(view, "MagnifyingWindow1", "Magnifying Window"));
  view->addSeparator();
  Unbuilt(MenuEntry(view, "EnableNeuralNetBuySellSignals1", "Enable Neural Net Buy/Sell Signals",
                    QKeySequence("Shift+Ctrl+F5")));
  Unbuilt(MenuEntry(view, "DisableNeuralNetBuySellSignals1",
                    "Disable Neural Net Buy/Sell Signals", QKeySequence("Shift+Ctrl+F6")));

  QMenu* solutions = menu("Solutions1", "Solutions");
  for (auto [name, caption, keys] :
       {std::tuple{"AstronomyComposite1", "Astronomy (Composite)", "Ctrl+A"},
        std::tuple{"RvealingAstroCycles1", "Revealing Astro Cycles", ""},
        std::tuple{"Spectrum", "Spectrum", "Ctrl+S"},
        std::tuple{"NeuralNet1", "Neural Net", "Ctrl+N"},
        std::tuple{"Quarvels1", "Quarvels", "Ctrl+T"},
        std::tuple{"QuarvelOutlook1", "Quarvel Outlook", "Ctrl+Alt+T"},
        std::tuple{"FastSpectrumSolution1", "Fast Spectrum Solution", "Ctrl+Alt+S"},
        std::tuple{"FastAstronomySolution1", "Fast Astronomy Solution", "Ctrl+Alt+A"},
        std::tuple{"ZigzagAnalyzer1", "Turning Points Analyzer", "Ctrl+Z"},
        std::tuple{"MesaProjection1", "MESA Projection", ""},
        std::tuple{"GoldenMeanAnalyzer1", "Golden Mean Analyzer", ""},
        std::tuple{"CloseAllSolutions1", "Close All Solutions", "Shift+Del"}}) {
    QAction* entry = MenuEntry(solutions, name, caption, QKeySequence(keys));
    if (std::string_view(name) != "GoldenMeanAnalyzer1" && std::string_view(name) != "MesaProjection1" &&
        std::string_view(name) != "ZigzagAnalyzer1")
      Unbuilt(entry);
  }

  QMenu* backTesting = menu("BackTesting1", "Back Testing");
  Unbuilt(MenuEntry(backTesting, "RunBackTestingScenario1", "Run Back Testing Scenario"));
  Unbuilt(MenuEntry(backTesting, "CreateBackTestingSceanario1",
                    "Create/Edit Back Testing Sceanario", QKeySequence("Ctrl+B")));
  Unbuilt(MenuEntry(backTesting, "BackTestinOptions1", "Back Testing Options"));

  QMenu* tools = menu("Tools1", "Tools");
  for (auto [name, caption] : {std::pair{"ChaosTheory1", "Chaos Theory"},
                               std::pair{"SpectrumCommittee1", "Spectrum Committee"},
                               std::pair{"Clipboard1", "Events Clipboard Content"},
                               std::pair{"DayEvents1", "Day Events"},
                               std::pair{"Knowledge1", "Knowledge"},
                               std::pair{"CorrectDynamicWeights1", "Correct Dynamic Weights"}}) {
    QAction* entry = MenuEntry(tools, name, caption);
    if (std::string_view(name) != "Knowledge1" &&
        std::string_view(name) != "CorrectDynamicWeights1" &&
        std::string_view(name) != "ChaosTheory1")
      Unbuilt(entry);
  }

  QMenu* options = menu("Options1", "Options");
  MenuEntry(options, "QuarvelOptions1", "Quarvel Options");
  MenuEntry(options, "PrintSetup1", "Print Setup");

  QMenu* help = menu("Help1", "&Help");
  MenuEntry(help, "Help2", "Help", QKeySequence("F1"));
  MenuEntry(help, "SupportingLine1", "Support Online");
  MenuEntry(help, "About1", "About ...");

  // The pop-up menu of the outside programs, on the main tool panel.
  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName("PopupMenu1");
  MenuEntry(popup_menu_, "GlintrakPavilon1", "Glintrak Pavilon");
  MenuEntry(popup_menu_, "Glintrak1", "Glintrak");
  MenuEntry(popup_menu_, "Vornix1", "Vornix");
}

void TForm1::BuildMainPanel() {
  panel3_ = MakeControl<QFrame>(this, "Panel3");
  panel3_->setFrameShape(QFrame::StyledPanel);
  panel3_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(panel3_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_menu_->popup(panel3_->mapToGlobal(p)); });
  auto* row = new QHBoxLayout(panel3_);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  struct Button {
    const char* name;
    const char* hint;
    const char* text;
    bool built;
  };
  for (const Button& b : {Button{"SpeedButton1", "Open Price History File", "Open", true},
                          Button{"SpeedButton2", "Add Price Data", "Add Data", true},
                          Button{"SpeedButton4", "First Trade Date", "First Trade", true},
                          Button{"SpeedButton12", "TMin / TMax", "TMin/TMax", true},
                          Button{"SpeedButton34", "Natal Wheel", "Natal", true},
                          Button{"SpeedButton19", "Help", "Help", true},
                          Button{"SpeedButtonStat", "Stat Info", "Stat", true},
                          Button{"SpeedButtonStrat", "Strategy", "Strategy", false},
                          Button{"BitBtn4", "Options", "Options", true},
                          Button{"SpeedButton20", "Chaos Theory", "Chaos", true},
                          Button{"SpeedButton21", "Turning Points Analyzer", "Turning Points",
                                 true}}) {
    QToolButton* tb = ToolButton(panel3_, b.name, b.hint, b.text);
    if (!b.built) Unbuilt(tb);
    row->addWidget(tb);
  }
  auto* panel7 = MakeControl<QFrame>(panel3_, "Panel7");
  panel7->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QHBoxLayout(panel7);
  inner->setContentsMargins(2, 0, 2, 0);
  ToolButton(panel7, "SpeedButton25", "Add Indicator", "Add Indicator");
  ToolButton(panel7, "SpeedButton26", "Main Window View", "View");
  ToolButton(panel7, "BitBtn5", "Save As Default Indicators", "Save Indicators");
  for (const char* name : {"SpeedButton25", "SpeedButton26", "BitBtn5"})
    inner->addWidget(controls_[name]);
  row->addWidget(panel7);
  row->addStretch(1);
}

void TForm1::BuildChartPanel() {
  panel6_ = MakeControl<QFrame>(this, "Panel6");
  panel6_->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(panel6_);
  grid->setContentsMargins(1, 2, 1, 2);
  grid->setSpacing(1);
  struct Button {
    const char* name;
    const char* hint;
    const char* text;
  };
  int rowIndex = 0;
  for (const Button& b : {Button{"SpeedButton8", "Maximize viewed interval", "Max"},
                          Button{"SpeedButton7", "Expand viewed interval", "Expand"},
                          Button{"SpeedButton9", "Narrow viewed interval", "Narrow"},
                          Button{"SpeedButton10", "Shift right", "Right >"},
                          Button{"SpeedButton11", "Shift left", "< Left"},
                          Button{"SpeedButton33", "Print Price Chart", "Print"},
                          Button{"SpeedButton5", "Pointer", "Pointer"},
                          Button{"SpeedButton6", "Magnify Cursor", "Magnify"},
                          Button{"SpeedButton100", "Learning Bound Cursor", "LBC"},
                          Button{"SpeedButton17", "Price Data Information", "Info"},
                          Button{"SpeedButton37", "Refresh", "Refresh"},
                          Button{"SpeedButton15", "Shift LBC one point ahead", "LBC+1"},
                          Button{"SpeedButton16", "Set LBC to Last Price Point (Final Forecast)",
                                 "LBC>|"},
                          Button{"SpeedButtonLBCManually", "Set LBC manually", "LBC..."},
                          Button{"SpeedButtonUnDo", "Un-Magnify", "Undo"}}) {
    QToolButton* tb = ToolButton(panel6_, b.name, b.hint, b.text);
    tb->setMinimumWidth(58);
    grid->addWidget(tb, rowIndex++, 1);
  }
  for (const char* name : {"SpeedButton5", "SpeedButton6", "SpeedButton100"})
    static_cast<QToolButton*>(controls_[name])->setCheckable(true);
  static_cast<QToolButton*>(controls_["SpeedButton5"])->setChecked(true);
  mode_marks_ = {ModeMark(panel6_, "Shape0"), ModeMark(panel6_, "Shape1"),
                 ModeMark(panel6_, "Shape100")};
  grid->addWidget(mode_marks_[0], 6, 0);
  grid->addWidget(mode_marks_[1], 7, 0);
  grid->addWidget(mode_marks_[2], 8, 0);
  grid->setRowStretch(rowIndex, 1);
  Unbuilt(controls_["SpeedButtonLBCManually"]);

  paint_box_ = MakeControl<ChartPaintBox>(this, "PaintBoxM");
  paint_box_->setMinimumSize(300, 200);
  paint_box_->SetChartPainter([this](QPainter& p, const QRect& r) {
    last_paint_ = DrawChart(p, foundation::ScreenRect{r.left(), r.top(), r.right() + 1,
                                                      r.bottom() + 1});
    RefreshPricePointerRange();
    ShowStatusPanel(3, QString());
  });
  connect(paint_box_, &ChartPaintBox::MousePressed, this, &TForm1::PaintBoxMMouseDown);
  connect(paint_box_, &ChartPaintBox::MouseMoved, this, &TForm1::PaintBoxMMouseMove);
  connect(paint_box_, &ChartPaintBox::MouseReleased, this, [this](QMouseEvent* e) {
    PaintBoxMMouseUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button(),
                     e->modifiers());
  });
  connect(paint_box_, &ChartPaintBox::DoubleClicked, this, [this](QMouseEvent* e) {
    // The second press of a double-click is a mouse-down of its own.
    last_press_ = e->position().toPoint();
    press_shift_ = e->modifiers();
    PaintBoxMDblClick();
  });

  interval_bar_ = MakeControl<PaintStrip>(this, "FlickerFreePaintBox1");
  interval_bar_->setFixedHeight(4);
  interval_bar_->SetPainter([this](QPainter& p, const QRect& r) {
    foundation::DrawIntervalBar(p, foundation::ScreenRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                view_start_, view_end_, in_.Model->GridStart(),
                                in_.Model->GridEnd());
  });

  group_box1_ = MakeControl<QGroupBox>(paint_box_, "GroupBox1", "Press \"Calculate\" Button");
  group_box1_->setAutoFillBackground(true);
  auto* box = new QHBoxLayout(group_box1_);
  auto* calculate = MakeControl<QPushButton>(group_box1_, "BitBtn1", "Calculate");
  calculate->setToolTip("Calculate");
  auto* objectOptions = MakeControl<QPushButton>(group_box1_, "BitBtn8", "Options");
  objectOptions->setToolTip("Options");
  controls_["BitBtn1"] = calculate;
  controls_["BitBtn8"] = objectOptions;
  box->addWidget(calculate);
  box->addWidget(objectOptions);
  group_box1_->adjustSize();

  price_pointer_ = MakeControl<QLabel>(paint_box_, "StaticTextPricePointer");
  price_pointer_->setAutoFillBackground(true);
  price_pointer_->hide();
}

void TForm1::BuildPages() {
  panel2_ = MakeControl<QFrame>(this, "Panel2");
  panel2_->setFrameShape(QFrame::StyledPanel);
  panel2_->setFixedHeight(96);
  auto* row = new QHBoxLayout(panel2_);
  row->setContentsMargins(2, 2, 2, 2);

  page_list_ = MakeControl<QListWidget>(panel2_, "ListView1");
  page_list_->setViewMode(QListView::ListMode);
  page_list_->setFixedWidth(120);
  for (const char* page : {"Solutions", "VazidAdezod", "Portfolio"}) page_list_->addItem(page);
  row->addWidget(page_list_);

  pages_ = MakeControl<QTabWidget>(panel2_, "PageControl1");
  pages_->tabBar()->hide();
  row->addWidget(pages_, 1);

  // "Solutions"
  auto* solutions = MakeControl<QWidget>(pages_, "TabSheet1");
  auto* solutionsRow = new QHBoxLayout(solutions);
  solutionsRow->setContentsMargins(1, 1, 1, 1);
  auto* panelM25 = MakeControl<QFrame>(solutions, "PanelM25");
  auto* buttons = new QGridLayout(panelM25);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(1);
  struct Button {
    const char* name;
    const char* hint;
    const char* text;
  };
  int column = 0;
  for (const Button& b : {Button{"SpeedButton18", "Revealing Astro Cycles", "Astronomy"},
                          Button{"SpeedButton14", "Revealing Fixed Cycles", "Spectrum"},
                          Button{"SpeedButton13", "Create Neural Net Solutions", "Neural Net"},
                          Button{"SpeedButton3", "Use Ready Quarvels (prepared models)", "Quarvels"},
                          Button{"SpeedButtonComp_NN", "Fast Astronomy Solution", "Fast Astro"},
                          Button{"SpeedButtonSpectr_NN", "Fast Spectrum Solution", "Fast Spectrum"},
                          Button{"SpeedButtonHarmonicBox", "Harmonic Box", "Harmonic Box"},
                          Button{"SpeedButtonAstroBox", "Astro Box", "Astro Box"}}) {
    QToolButton* tb = ToolButton(panelM25, b.name, b.hint, b.text);
    tb->installEventFilter(this);
    Unbuilt(tb);
    buttons->addWidget(tb, column % 2, column / 2);
    ++column;
  }
  controls_["SpeedButtonHarmonicBox"]->hide();
  solutionsRow->addWidget(panelM25);
  serve_box_ = MakeControl<QScrollArea>(solutions, "ScrollBoxM1");
  serve_box_->setWidgetResizable(false);
  auto* servePanels = new QWidget;
  servePanels->setObjectName("ScrollBoxM1Contents");
  servePanels->resize(180, 60);
  serve_box_->setWidget(servePanels);
  solutionsRow->addWidget(serve_box_, 1);
  auto* memory = new QVBoxLayout;
  free_panel_ = MakeControl<QLabel>(solutions, "Panel10");
  memory_panel_ = MakeControl<QLabel>(solutions, "Panel11");
  for (QLabel* l : {free_panel_, memory_panel_}) {
    l->setFrameShape(QFrame::StyledPanel);
    l->installEventFilter(this);
    memory->addWidget(l);
  }
  solutionsRow->addLayout(memory);
  panelM25->installEventFilter(this);
  pages_->addTab(solutions, "Solutions");

  // "VazidAdezod"
  auto* vazid = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* grid = new QGridLayout(vazid);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(2);
  grid->addWidget(MakeControl<QLabel>(vazid, "Label1", "Formula"), 0, 0);
  formula_edit_ = MakeControl<QLineEdit>(vazid, "Edit1");
  formula_edit_->setEnabled(false);
  grid->addWidget(formula_edit_, 0, 1, 1, 3);
  events_combo_ = MakeControl<QComboBox>(vazid, "ComboBox2");
  grid->addWidget(events_combo_, 1, 0, 1, 4);
  auto* commands = new QHBoxLayout;
  for (const Button& b : {Button{"BitBtn6", "Edit Model", "Edit Model"},
                          Button{"BitBtn7", "Calculate", "Calculate"},
                          Button{"SpeedButton28", "Efficiency Test", "Efficiency Test"},
                          Button{"SpeedButton29", "Efficiency Test", "Event Test"},
                          Button{"SpeedButtonFlip", "Flip Picture", "Flip"},
                          Button{"SpeedButtonDODHelp", "Help", "Help"},
                          Button{"BitBtn12", "Document", "Document"},
                          Button{"BitBtn46", "File Manager", "File Manager"},
                          Button{"BitBtn13", "Info", "Info"},
                          Button{"BitBtn14", "Fast View", "Fast View"}}) {
    QToolButton* tb = ToolButton(vazid, b.name, b.hint, b.text);
    commands->addWidget(tb);
  }
  for (const char* name : {"SpeedButton28", "SpeedButton29",
                           "SpeedButtonFlip", "BitBtn12", "BitBtn46", "BitBtn13", "BitBtn14"})
    Unbuilt(controls_[name]);
  Unbuilt(controls_["SpeedButtonDODHelp"]);
  controls_["SpeedButtonDODHelp"]->hide();
  commands->addStretch(1);
  grid->addLayout(commands, 2, 0, 1, 4);
  auto* switches = new QHBoxLayout;
  for (auto [name, caption] : {std::pair{"CheckBox4", "Strategy"}, std::pair{"CheckBox11", "Height=Orbs"},
                               std::pair{"CheckBox3", "All Items"}, std::pair{"CheckBox2", "Price Chart"},
                               std::pair{"CheckBox5", "as Diagram"}, std::pair{"CheckBox1", "Colored"}}) {
    auto* c = MakeControl<QCheckBox>(vazid, name, caption);
    controls_[name] = c;
    switches->addWidget(c);
  }
  static_cast<QCheckBox*>(controls_["CheckBox4"])->setChecked(true);
  switches->addStretch(1);
  grid->addLayout(switches, 3, 0, 1, 4);
  pages_->addTab(vazid, "VazidAdezod");

  // "Portfolio"
  auto* portfolio = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* portfolioRow = new QHBoxLayout(portfolio);
  Unbuilt(ToolButton(portfolio, "BitBtn10", "Save", "Save"));
  portfolioRow->addWidget(controls_["BitBtn10"]);
  portfolioRow->addStretch(1);
  pages_->addTab(portfolio, "Portfolio");
}

void TForm1::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  const std::array<int, 4> widths = {300, 200, 200, 50};
  for (size_t i = 0; i < status_panels_.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(widths[i]);
    panel->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    status_panels_[i] = panel;
    bar->addPermanentWidget(panel);
  }
  SetStatusColor(0xFFFFFF);
}

void TForm1::SetStatusColor(int32_t Color) {
  status_color_ = Color;
  // Panel 0: white, bold, in the colour of the status bar's tag, 7 pixels from the left.
  status_panels_[0]->setStyleSheet(QStringLiteral("background: white; font-weight: bold; "
                                                  "padding-left: 7px; color: %1;")
                                       .arg(foundation::BgrToQColor(Color).name()));
}

void TForm1::ShowStatusPanel(int Panel, const QString& Text) {
  status_panels_[static_cast<size_t>(Panel)]->setText(Text);
}

QWidget* TForm1::ServePanelBox() const { return serve_box_->widget(); }

void TForm1::SetRussianCaptions() {
  const auto caption = [this](const char* name, const char* text) {
    if (auto it = controls_.find(name); it != controls_.end()) {
      if (auto* b = qobject_cast<QAbstractButton*>(it->second)) b->setText(Q(text));
      return;
    }
    if (auto it = entries_.find(name); it != entries_.end()) it->second->setText(Q(text));
  };
  caption("SpeedButton25", "Индикатор");
  caption("Solutions1", "&Инструментарий");
  caption("SpeedButton3", "Готовые Решения");
  caption("Quarvels1", "Готовые Решения");
  caption("View1", "&Вид");
  group_box1_->setTitle(Q("Нажмите на кнопку \"Вычислить\""));
  caption("BitBtn1", "Вычислить");
  pages_->setTabText(0, Q("Инструментарий"));
  page_list_->item(0)->setText(Q("Инструментарий"));
  caption("SpeedButton18", "Астрономия");
  caption("SpeedButton14", "Спектрум");
  caption("SpeedButton13", "Нейросеть");
  findChild<QLabel*>("Label1")->setText(Q("Формула"));
  caption("BitBtn6", "Редактор моделей");
  caption("BitBtn7", "Вычислить");
  caption("BitBtn12", "Документ");
  caption("BitBtn46", "Диспетчер файлов");
  caption("BitBtn13", "Информация");
  caption("BitBtn14", "Быстрый просмотр");
  caption("CheckBox2", "Просмотр набора данных");
  caption("CheckBox3", "Просмотр всех пунктов");
  caption("CheckBox11", "Высота=Орбис");
  caption("CheckBox1", "Использовать цвет");
  pages_->setTabText(2, Q("Портфель"));
  caption("File1", "&Файл");
  caption("OpenProject1", "Открыть файл котировок");
  caption("AddPriceData1", "Добавление котировок");
  caption("FirstTradeData1", "Время первых сделок");
  caption("Close1", "Закрыть");
  caption("MainWindowView1", "Вид Главного Окна");
  caption("PriceDataInformation1", "Информация о цене");
  caption("AstronomyComposite1", "Астрономия (Композит)");
  caption("Spectrum", "Спектрум");
  caption("NeuralNet1", "Нейросеть");
  caption("RunBackTestingScenario1", "Запустить сценарий тестирования");
  caption("CreateBackTestingSceanario1", "Создать/Редактировать Сценарий Тестирования");
  caption("BackTestinOptions1", "Опции тестирования");
  caption("PrintSetup1", "Настройки печати");
  caption("Help1", "&Справка");
  caption("Help2", "Справка");
  caption("SupportingLine1", "Онлайн-поддержка");
  caption("About1", "О программе...");
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void TForm1::FormCreate() {
  splash_ = std::make_unique<TTQV_About>(true);
  splash_->SetPanelTexts("Quarvel v. 1", BuildTextForPanel());
  splash_->show();
  platform::ProcessMessagesNow();
  closing_ = false;
  // The model starts with the grid's first size.
  foundation::ShowFailure(
      in_.Model->AllocateBars(InitialDynBarCount, in_.Model->UserObjectCount()));
  foundation::EnsureSymbolFont(this);
  // The chart-data dialog starts in the program folder (saved back at exit unless changed).
  if (in_.System) {
    in_.System->D_Data_SaveDirectory = foundation::ProgramFolder();
    in_.System->D_Data_SaveDrive = ' ';
  }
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
  in_.Settings->EventSeriesStyle = 1;
  static_cast<QCheckBox*>(controls_["CheckBox1"])->setChecked(true);

  // The state: the trader settings, the state file, the solution style, chart 1 now.
  {
    const foundation::IniFile traderCoord(foundation::ProgramFolder() + astro::TraderCoordFileName);
    const foundation::IniFile mainIni(foundation::ProgramFolder() + foundation::MainIniFileName());
    astro::LoadTraderCoordTimeSettings(traderCoord, mainIni, *in_.Trading, *in_.Dates);
  }
  LoadQVIni(QVIniFile(), in_.Settings->LastSolutionScript);
  for (int i = 0; i < 4; ++i) platform::ProcessMessagesNow();
  if (in_.SolutionStyle) foundation::LoadAllOptions(*in_.SolutionStyle);
  foundation::ChartTableArray& charts = *in_.Charts;
  const astro::ChartSettings settings{*in_.Calc, *in_.Picture, in_.Polar, in_.Swiss, nullptr};
  astro::ComputeChart(charts[foundation::ChartNatal], 0, settings);
  foundation::ChartRecord& event = charts[foundation::ChartEvent];
  foundation::SetChartZone(event, in_.PriceSettings->PriceTimeZone);

  events_calculated_ = false;
  drag_start_.setX(NoDrag);
  RefreshChart1Aspects();

  // The model over the year after the event chart's moment, at its place.
  ModelObject& model = *in_.Model;
  model.SetObjectFlags(foundation::ObjectSet::Range(0, 14));
  const double start = foundation::ChartT(event);
  model.SetGridSpan(start, start + 366 * foundation::OneDay);
  model.Prices().SeriesZone = foundation::ChartZone(event);
  model.SetPlace(foundation::DmsToDeg(event.Latitude), foundation::DmsToDeg(event.Longitude));

  if (in_.Knowledge) foundation::ShowFailure(in_.Knowledge->ReloadOwnFile());

  SetWholeView();
  drag_start_moment_ = foundation::MissingValue;
  profile_ = std::make_unique<foundation::TPredictorProfile>(&model, *in_.ProfileOptions);

  resizeEvent(nullptr);
  ShowMemoryStatus();
  SelectPageItem(0);
  in_.ProfileOptions->VerifyingPercent = 0;
  splash_.reset();
  RepaintChart();
}

void TForm1::RefreshChart1Aspects() {
  foundation::ChartRecord& chart = (*in_.Charts)[foundation::ChartNatal];
  const auto kept = chart.ObjectFlags;
  chart.ObjectFlags.fill(foundation::ObjectPrimary);
  const astro::ChartSettings settings{*in_.Calc, *in_.Picture, in_.Polar, in_.Swiss, nullptr};
  astro::ComputeChartWithSpeeds(chart, 0, 1, settings);
  chart.ObjectFlags.fill(foundation::ObjectNotWanted);
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    if (in_.Settings->AspectObjects.Contains(slot)) chart.ObjectFlags[static_cast<size_t>(slot)] = 1;
  const astro::AspectSettings aspects{*in_.Aspects, *in_.Calc, in_.Picture->PlanetaryPictureObjects};
  astro::FindAspectsBetweenArrays(chart.GeoLon, chart.ObjectFlags, *in_.Chart1Aspects,
                                  in_.Settings->AspectOrb, aspects);
  chart.ObjectFlags = kept;
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (closing_) {
    e->accept();
    return;
  }
  e->ignore();
  entries_["Pause1"]->setChecked(false);
  platform::ProcessMessagesNow();

  {
    foundation::IniFile traderCoord(foundation::ProgramFolder() + astro::TraderCoordFileName);
    foundation::IniFile mainIni(foundation::ProgramFolder() + foundation::MainIniFileName());
    astro::SaveTraderCoordTimeSettings(traderCoord, mainIni, *in_.Trading, *in_.Dates);
    foundation::ShowFailure(traderCoord.UpdateFile());
    foundation::ShowFailure(mainIni.UpdateFile());
  }
  foundation::ShowFailure(SaveQVIni(QVIniFile(), in_.Settings->LastSolutionScript));
  foundation::BroadcastToFormsWait(foundation::MsgPriceDataReplaced, 1, 0);

  if (platform::MessageBox(ExitQuestion, "", platform::PromptButtons::YesNo) !=
      platform::PromptAnswer::Yes)
    return;
  hide();
  platform::ProcessMessagesNow();
  closing_window_ = std::make_unique<TWWQV_Closing>(this);
  closing_window_->show();
  closing_ = true;
  if (in_.Knowledge && in_.Knowledge->Modified() &&
      platform::MessageBox(KnowledgeChangedQuestion(in_.Knowledge->FileName()), "",
                           platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes)
    foundation::ShowFailure(in_.Knowledge->SaveToOwnFile());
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

void TForm1::NoteChartAccuracy(const foundation::ChartRecord& Chart) {
  if (!Chart.PlutoApproximate || pluto_noticed_) return;
  pluto_noticed_ = true;
  statusBar()->showMessage(PlutoApproximateNotice);
}

// ---------------------------------------------------------------------------------------------
// Timers and status

void TForm1::Timer1Timer() {
  const bool L = in_.Model->Prices().Loaded != 0;
  const bool C = in_.Model->Calculated();
  const bool E = events_calculated_;
  const auto enable = [this](const char* name, bool on) {
    QObject* target = nullptr;
    if (auto it = controls_.find(name); it != controls_.end()) target = it->second;
    if (auto it = entries_.find(name); it != entries_.end()) target = it->second;
    if (!target || unbuilt_.count(target)) return;
    if (auto* w = qobject_cast<QWidget*>(target)) w->setEnabled(on);
    if (auto* a = qobject_cast<QAction*>(target)) a->setEnabled(on);
  };
  group_box1_->setVisible(!C);
  for (const char* name : {"SpeedButton25", "SpeedButton26", "MainWindowView1", "SpeedButtonStat",
                           "SpeedButtonLBCManually", "SpeedButton2", "AddPriceData1",
                           "ChaosTheory1", "ZigzagAnalyzer1", "GoldenMeanAnalyzer1",
                           "MesaProjection1"})
    enable(name, L);
  for (const char* name : {"SpeedButton17", "PriceDataInformation1", "BackTesting1", "Solutions1",
                           "SpeedButton18", "AstronomyComposite1", "Spectrum", "NeuralNet1",
                           "Quarvels1", "QuarvelOutlook1", "SpeedButtonComp_NN",
                           "SpeedButtonSpectr_NN", "SpeedButton13", "SpeedButton14", "SpeedButton3",
                           "SpeedButtonHarmonicBox", "SpeedButtonAstroBox", "RvealingAstroCycles1"})
    enable(name, L && C);
  enable("FastAstronomySolution1", fast_astronomy_was_enabled_);
  enable("FastSpectrumSolution1", fast_spectrum_was_enabled_);
  fast_astronomy_was_enabled_ = controls_["SpeedButtonComp_NN"]->isEnabled();
  fast_spectrum_was_enabled_ = controls_["SpeedButtonSpectr_NN"]->isEnabled();
  enable("SpeedButton20", entries_["ChaosTheory1"]->isEnabled());
  enable("SpeedButton21", entries_["ZigzagAnalyzer1"]->isEnabled());
  enable("SpeedButton28", C && E && L);
  enable("SpeedButton29", C && E && L);
  enable("BitBtn7", C);
  enable("BitBtn12", C && E);
  enable("SpeedButtonFlip", controls_["BitBtn12"]->isEnabled());
  enable("BitBtn1", in_.Model->CanComputePositions());
  enable("SpeedButtonUnDo", zoom_.Count() > 0);
  for (size_t i = 0; i < mode_marks_.size(); ++i) {
    constexpr std::array<uint8_t, 3> modes = {CursorPointer, CursorMagnify, CursorLearningBound};
    mode_marks_[i]->setVisible(cursor_mode_ == modes[i]);
  }
  price_pointer_->setVisible(readout_on_ && !price_pointer_->text().isEmpty());
}

void TForm1::Timer2Timer() { companion_window_ = FindCompanionWindow(); }

void TForm1::ShowMemoryStatus() {
  const platform::MemoryStatus status = platform::QueryMemoryStatus();
  memory_panel_->setText(QString::asprintf("Use %7.3f Mb,  %d%%",
                                           static_cast<double>(in_.Model->MemoryUse()) / 1e6,
                                           100 - status.LoadPercent()));
  free_panel_->setText(
      QString::asprintf("%7.3f Mb free", static_cast<double>(status.AvailableBytes) / 1e6));
}

// ---------------------------------------------------------------------------------------------
// Pages

int TForm1::SelectedPageItem() const {
  const int row = page_list_->currentRow();
  return row < 0 ? 0 : row;
}

void TForm1::SelectPageItem(int Index) {
  if (Index < 0 || Index >= page_list_->count()) return;
  page_list_->setCurrentRow(Index);
}

// ---------------------------------------------------------------------------------------------
// Messages

void TForm1::OnMessage(int msg, int wparam, intptr_t lparam) {
  switch (msg) {
    case foundation::MsgChartChanged:
      ChartChanged();
      break;
    case foundation::MsgRecalculateVazidAdezod:
      if (controls_["BitBtn7"]->isEnabled()) BitBtn7Click();
      break;
    case foundation::MsgAddIndexPreview:
      AnswerAddIndexPreview(in_.Model->Prices(), indicator_choices_);
      break;
    case foundation::MsgStrategyChanged:
    case foundation::MsgStrategyRepaint:
    case foundation::MsgPriceDataAdded:
      RepaintChart();
      break;
    case foundation::MsgPredictorCommand:
      switch (wparam) {
        case foundation::PredictorStackPanels:
          foundation::StackServePanels();
          break;
        case foundation::PredictorRepaintCharts:
          RepaintChart();
          break;
        case foundation::PredictorRouteMouse: {
          auto* target = reinterpret_cast<QObject*>(lparam);
          auto* window = qobject_cast<foundation::TPredictorFormActiveMouse*>(target);
          bool open = false;
          for (foundation::ProjectionWindow* w : foundation::ProjectionWindows())
            open = open || (window && w == static_cast<foundation::ProjectionWindow*>(window));
          if (!open || window->IsClosing()) break;
          hook_window_ = window;
          foundation::ChartMouseWindow = window;
          cursor_mode_ = CursorLineWindow;
          break;
        }
        case foundation::PredictorReleaseMouse:
          ClearChartMouseHooks();
          break;
        case foundation::PredictorCursorButtons:
          ClearChartMouseHooks();
          SetCursorMode(lparam == 1 ? CursorMagnify : CursorPointer);
          break;
        default:
          break;
      }
      break;
    case foundation::MsgEventModelEdited:
      EventModelEdited();
      break;
    case foundation::MsgZigzagDialog:
      if (wparam == 100) ZigzagDialogOnDefinition();
      break;
    case foundation::MsgEditModel:
      BitBtn6Click();
      break;
    case foundation::MsgTimeClicked:
      RepaintChart();
      NotifyCompanionProgram();
      break;
    case foundation::MsgProfileChanged:
      if (profile_) profile_->UpdateVerifyingEnd();
      break;
    case foundation::MsgShowMainPanels:
      if (wparam == 0 || wparam == 1)
        for (QWidget* panel : {static_cast<QWidget*>(panel2_), static_cast<QWidget*>(panel3_),
                               static_cast<QWidget*>(panel6_)})
          panel->setVisible(wparam == 1);
      break;
    case foundation::MsgBuildMetricsFile:
      if (in_.PlanetaryTime) {
        const astro::ChartSettings settings{*in_.Calc, *in_.Picture, in_.Polar, in_.Swiss, nullptr};
        astro::TPlanetary_T& tables = *in_.PlanetaryTime;
        const foundation::DateOptions& dates = *in_.Dates;
        ShowMetricsCreation(this, [&tables, settings, &dates](const auto& Panel) {
          return tables.Build(settings, dates, Panel);
        });
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TForm1::ShowViewSettings() {
  if (!view_window_)
    view_window_ = std::make_unique<TSS_S13>(
        ViewSettingsRecords{&in_.Model->Prices(), &in_.Settings->PriceChartShown, in_.PriceSettings,
                            in_.ProfileOptions},
        this);
  view_window_->setFont(font());
  view_window_->show();
  view_window_->raise();
}

void TForm1::SpeedButton25Click() {
  // The turning points come from the filtered-wave window, which the main window opens on
  // foundation::MsgZigzagDialog; it works on the program's turning-point definition.
  const auto zigzag = [this] {
    OnMessage(foundation::MsgZigzagDialog, 100, 0);
    return in_.ZigzagDefinition ? *in_.ZigzagDefinition : prices::InitialZigzagDefinition();
  };
  AddIndicator(this, in_.Model->Prices(), indicator_choices_, zigzag, [this] { RepaintChart(); });
}

void TForm1::SetModelEditor(models::TWW_EdEv* Editor) { model_editor_ = Editor; }

void TForm1::BitBtn6Click() {
  if (!model_editor_ || !in_.EventsModel) return;
  model_editor_->setFont(font());
  model_editor_->OpenModelMode(in_.EventsModel);
  model_editor_->show();
  model_editor_->raise();
}

void TForm1::EventModelEdited() {
  if (!model_editor_ || !in_.EventsModel) return;
  if (in_.ModelFormula) *in_.ModelFormula = model_editor_->Formula;
  formula_edit_->setText(QString::fromStdString(model_editor_->Formula));
  const int selected = events_combo_->currentIndex();
  FillEventLines();
  ShowEventKindStatus();  // an event just added may never hold here
  if (events_combo_->count() > 0)
    events_combo_->setCurrentIndex(std::clamp(selected, 0, events_combo_->count() - 1));
  if (events_calculated_) {
    events_calculated_ = false;
    RepaintChart();
  }
}

void TForm1::ConnectCommands() {
  const auto click = [this](const char* name, auto handler) {
    if (auto* b = qobject_cast<QAbstractButton*>(controls_[name]))
      connect(b, &QAbstractButton::clicked, this, handler);
  };
  const auto menu = [this](const char* name, auto handler) {
    connect(entries_[name], &QAction::triggered, this, handler);
  };
  click("SpeedButton1", &TForm1::SpeedButton1Click);
  menu("OpenProject1", &TForm1::OpenProject1Click);
  const auto addPrices = [this] {
    prices::ShowAddPriceDialog(this, in_.Model->Prices(),
                               {in_.Model->GridStart(), in_.Model->GridEnd(),
                                in_.Model->Prices().FilePath, in_.Settings->PriceChartShown});
    foundation::BroadcastToForms(foundation::MsgPriceDataAdded, 0, 0);
  };
  menu("AddPriceData1", addPrices);
  click("SpeedButton2", addPrices);
  click("BitBtn5", &TForm1::BitBtn5Click);
  click("BitBtn1", &TForm1::BitBtn1Click);
  click("BitBtn7", &TForm1::BitBtn7Click);
  click("BitBtn6", &TForm1::BitBtn6Click);
  click("SpeedButton8", &TForm1::SpeedButton8Click);
  click("SpeedButton7", &TForm1::SpeedButton7Action);
  click("SpeedButton9", &TForm1::SpeedButton9Click);
  click("SpeedButton10", &TForm1::SpeedButton10Click);
  click("SpeedButton11", &TForm1::SpeedButton11Click);
  click("SpeedButton33", &TForm1::SpeedButton33Click);
  click("SpeedButton5", [this] {
    ClearChartMouseHooks();
    SetCursorMode(CursorPointer);
  });
  click("SpeedButton6", [this] {
    ClearChartMouseHooks();
    SetCursorMode(CursorMagnify);
  });
  click("SpeedButton100", [this] {
    ClearChartMouseHooks();
    SetCursorMode(CursorLearningBound);
  });
  click("SpeedButton37", &TForm1::SpeedButton37Click);
  click("SpeedButton15", &TForm1::SpeedButton15Click);
  click("SpeedButton16", &TForm1::SpeedButton16Click);
  click("SpeedButtonUnDo", &TForm1::SpeedButtonUnDoClick);
  const auto help = [] {
    foundation::ShowHtmlPage(foundation::ProgramFolder(foundation::HelpFolder) + "qv_qv.htm");
  };
  click("SpeedButton19", help);
  menu("Help2", help);
  menu("SupportingLine1", [] { foundation::ShowHtmlPage(SupportPageAddress); });
  menu("About1", [this] { ShowAboutWindow(this); });
  menu("PrintSetup1", [this] { platform::ChoosePrinter(printer_); });
  menu("Close1", [this] { close(); });
  menu("Pause1", &TForm1::WaitWhilePaused);
  click("SpeedButton25", &TForm1::SpeedButton25Click);
  click("SpeedButton26", &TForm1::ShowViewSettings);
  menu("MainWindowView1", &TForm1::ShowViewSettings);
  menu("MainPanael1", [this](bool on) { panel3_->setVisible(on); });
  menu("AdditionalPanel1", [this](bool on) { panel6_->setVisible(on); });
  menu("SolutionPanel1", [this](bool on) {
    panel3_->setFixedHeight(on ? saved_panel3_height_ : controls_["SpeedButton1"]->height() + 2);
    panel2_->setVisible(on);
  });
  menu("PricePointer1", [this] { RepaintChart(); });
  menu("GlintrakPavilon1", [this] {
    StartCompanionProgram(foundation::ProgramFolder() + "Corva_8.exe", {"$Serve"});
  });
  menu("Glintrak1", [this] { StartCompanionProgram(foundation::ProgramFolder() + "Winglint.exe", {}); });
  menu("Vornix1", [this] { StartCompanionProgram(foundation::ProgramFolder() + "Vornix.exe", {}); });

  connect(page_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    pages_->setCurrentIndex(row);
    RepaintChart();
  });
  connect(static_cast<QCheckBox*>(controls_["CheckBox4"]), &QCheckBox::toggled, this,
          &TForm1::RepaintChart);
  const auto style = [this] {
    const bool coloured = static_cast<QCheckBox*>(controls_["CheckBox1"])->isChecked();
    const bool diagram = static_cast<QCheckBox*>(controls_["CheckBox5"])->isChecked();
    in_.Settings->EventSeriesStyle = static_cast<uint8_t>((coloured ? 1 : 0) + (diagram ? 2 : 0));
    RepaintChart();
  };
  for (const char* name : {"CheckBox1", "CheckBox5"})
    connect(static_cast<QCheckBox*>(controls_[name]), &QCheckBox::toggled, this, style);
  for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox11"})
    connect(static_cast<QCheckBox*>(controls_[name]), &QCheckBox::toggled, this,
            &TForm1::RepaintChart);
}

void TForm1::StartCompanionProgram(const std::string& Program,
                                   const std::vector<std::string>& Args) {
  // A missing program shows nothing.
  platform::StartProgram(Program, Args, foundation::ProgramFolder());
}

void TForm1::WaitWhilePaused() {
  const QString saved = windowTitle().left(255);
  setWindowTitle(PauseCaption);
  QAction* pause = entries_["Pause1"];
  while (pause->isChecked()) {
    for (int i = 0; i < 4 && pause->isChecked(); ++i)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  setWindowTitle(saved);
}

void TForm1::NotifyCompanionProgram() {
  const double t = in_.Pointer->ClickedMoment.Time;
  if (!foundation::IsMissing(t)) {
    const foundation::ChartTableArray& charts = *in_.Charts;
    // A failure to write the link is not told: the companion program simply finds no news.
    WriteCompanionLink(CompanionLinkFile(), charts[foundation::ChartNatal],
                       charts[foundation::ChartEvent], t);
  }
  platform::ProcessMessagesNow();
  platform::ProcessMessagesNow();
  platform::SendProgramMessage(companion_window_, foundation::MsgCompanionRefresh, 3, 0);
}

}  // namespace mainwin
