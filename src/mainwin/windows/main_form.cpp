// The main window's construction from the registered commands, its enabling tick, its status
// bar, its pages and the messages other windows send it.

#include "mainwin/windows/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/symbol_list_delegate.h"
#include "foundation/windows/window_builder.h"
#include "mainwin/companion_link.h"
#include "mainwin/windows/about_window.h"
#include "mainwin/windows/add_indicator_window.h"
#include "mainwin/windows/chart_paint_box.h"
#include "mainwin/windows/metrics_creation_dialog.h"
#include "models/windows/events_model_editor.h"
#include "platform/memory_status.h"
#include "platform/message_loop.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// What a command's controls say under the pointer, enabled or not: its hint, else its caption.
QString HintOf(const foundation::CommandSpec& Command) {
  // The ampersand marks the shortcut letter in a caption and would show as it is in a tooltip, so
  // "&Open" becomes "Open".
  if (!Command.Hint.empty()) return Q(Command.Hint);
  QString caption = Q(Command.Caption);
  return caption.remove(QLatin1Char('&'));
}

// The 16-pixel marks beside the cursor-mode buttons.
QWidget* ModeMark(QWidget* parent, const char* name) {
  auto* mark = MakeControl<QFrame>(parent, name);
  mark->setFixedSize(6, 22);
  mark->setStyleSheet("background: red;");
  return mark;
}

// The cursor-mode buttons, each down while its mode is on, with the mark beside it.
constexpr std::array<const char*, 3> kModeButtons = {"SpeedButton5", "SpeedButton6",
                                                     "SpeedButton100"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TForm1::TForm1(MainWinContext& Context, foundation::ProgramRegistry& Registry, QWidget* parent)
    : QMainWindow(parent), ctx_(Context), registry_(Registry) {
  setObjectName("Form1");
  setWindowTitle(QString::fromLatin1(foundation::ProductName) + " 2026");
  resize(1024, 700);
  // The registry gets its host before any menu or button exists, so a command run from a control
  // finds this form.
  registry_.Commands.SetHost(this);
  // The building order matters below: the Build methods fill controls_ and entries_ by name and
  // make the widgets that the layouts then place, and ConnectViewSwitches looks its check boxes up
  // in controls_.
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

  ConnectViewSwitches();
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  connect(timer1_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // This tick polls the program's state and sets the controls to it, so a change of state can take
  // up to about 300 ms to show.
  timer1_->start(300);
  timer2_ = new QTimer(this);
  timer2_->setObjectName("Timer2");
  connect(timer2_, &QTimer::timeout, this, &TForm1::Timer2Timer);
  timer2_->start(1000);
  timer3_ = new QTimer(this);
  timer3_->setObjectName("Timer3");
  connect(timer3_, &QTimer::timeout, this, &TForm1::ShowMemoryStatus);
  timer3_->start(5000);
  // The first tick is run by hand, so the window does not open with controls still in their
  // unchecked initial state.
  Timer1Timer();
}

TForm1::~TForm1() {
  // The host is cleared only if it is still this form; a host set later by another is left in
  // place.
  if (registry_.Commands.Host() == this) registry_.Commands.SetHost(nullptr);
  if (foundation::ChartMouseWindow() == hook_window_.data())
    foundation::SetChartMouseWindow(nullptr);
  // The projection windows go while the profile they read lives: each one's going makes the
  // others refit.
  std::vector<QPointer<foundation::TPredictorForm>> projections;
  // The windows are gathered first and held by QPointer, because deleting one may take another
  // with it. A pointer whose window has gone reads as null, and deleting null does nothing.
  for (foundation::TPredictorForm* w : findChildren<foundation::TPredictorForm*>())
    projections.push_back(w);
  for (const QPointer<foundation::TPredictorForm>& w : projections) delete w.data();
}

QObject* TForm1::CommandControl(const std::string& Name) const {
  // Buttons are looked up before menu entries, so a name held by both gives the button. An unknown
  // name gives null, which callers must allow for.
  if (auto it = controls_.find(Name); it != controls_.end()) return it->second;
  if (auto it = entries_.find(Name); it != entries_.end()) return it->second;
  return nullptr;
}

QToolButton* TForm1::CommandButton(QWidget* Parent,
                                   const foundation::CommandRegistry::Placed& Place) {
  auto* b = MakeControl<QToolButton>(Parent, Place.Control.c_str(), Q(Place.Text));
  b->setToolTip(HintOf(*Place.Command));
  b->setAutoRaise(true);
  b->setMinimumHeight(24);
  // A child hidden explicitly stays hidden when its parent is shown, so this choice outlasts the
  // showing of the window.
  if (Place.Place->Hidden) b->hide();
  if (!foundation::CommandRegistry::Built(*Place.Command)) b->setEnabled(false);
  // The name is copied into the closure, so a later click does not depend on Place, which is just
  // a reference for this call.
  const std::string name = Place.Control;
  connect(b, &QToolButton::clicked, this, [this, name] { registry_.Commands.Run(name); });
  controls_[name] = b;
  return b;
}

void TForm1::AddButtons(QWidget* Parent, const std::string& Container,
                        const std::function<void(QToolButton*, int Index)>& Add) {
  // Add receives the buttons in the registry's order with indices from 0. It runs before
  // AddButtons returns, so callers may capture their locals by reference.
  int index = 0;
  for (const foundation::CommandRegistry::Placed& p : registry_.Commands.InContainer(Container))
    Add(CommandButton(Parent, p), index++);
}

void TForm1::FillMenu(QMenu* Menu, const std::string& Container) {
  for (const foundation::CommandRegistry::Placed& p : registry_.Commands.InContainer(Container)) {
    if (p.Place->SeparatorBefore) Menu->addSeparator();
    QAction* a = Menu->addAction(Q(p.Text));
    a->setObjectName(Q(p.Control));
    const foundation::CommandSpec& command = *p.Command;
    if (!command.Shortcut.empty()) a->setShortcut(QKeySequence(Q(command.Shortcut)));
    // The hint shows over the entry, enabled or not, and in the status bar while it is chosen.
    a->setToolTip(HintOf(command));
    a->setStatusTip(HintOf(command));
    a->setCheckable(command.Checkable);
    a->setChecked(command.Checked);
    a->setVisible(!p.Place->Hidden);
    if (!foundation::CommandRegistry::Built(command)) a->setEnabled(false);
    const std::string name = p.Control;
    // A checkable entry passes its new state to the command. Timer1Timer then sets the mark from
    // the command's Checked, so a command that leaves Checked unchanged sees its mark put back at
    // the next tick.
    if (command.Checkable)
      connect(a, &QAction::triggered, this,
              [this, name](bool on) { registry_.Commands.Run(name, on); });
    else
      connect(a, &QAction::triggered, this, [this, name] { registry_.Commands.Run(name); });
    entries_[name] = a;
  }
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const foundation::MenuSpec* m : registry_.Commands.Menus()) {
    QMenu* menu = m->Popup ? new QMenu(this) : bar->addMenu(Q(m->Caption));
    menu->setObjectName(Q(m->Name));
    // A menu shows no hints unless told: a disabled entry says why by its hint.
    menu->setToolTipsVisible(true);
    // The popup menu is kept apart from entries_, so the enabling tick and the Russian captions
    // treat its entries but not the menu itself. With several popup menus the last one would be
    // the one opened.
    if (m->Popup) {
      popup_menu_ = menu;
    } else {
      menu->menuAction()->setObjectName(Q(m->Name));
      entries_[m->Name] = menu->menuAction();
    }
    FillMenu(menu, m->Name);
  }
}

void TForm1::BuildMainPanel() {
  panel3_ = MakeControl<QFrame>(this, "Panel3");
  panel3_->setFrameShape(QFrame::StyledPanel);
  // The custom policy makes Qt send a signal on a right click in place of a default menu; the
  // position comes in the panel's coordinates and has to be mapped to the screen for popup().
  panel3_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(panel3_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (popup_menu_) popup_menu_->popup(panel3_->mapToGlobal(p));
  });
  auto* row = new QHBoxLayout(panel3_);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(1);
  AddButtons(panel3_, "Panel3", [row](QToolButton* b, int) { row->addWidget(b); });
  // Panel7 is a framed group within Panel3, placed after Panel3's own buttons; the stretch that
  // follows keeps them all at the left.
  auto* panel7 = MakeControl<QFrame>(panel3_, "Panel7");
  panel7->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QHBoxLayout(panel7);
  inner->setContentsMargins(2, 0, 2, 0);
  AddButtons(panel7, "Panel7", [inner](QToolButton* b, int) { inner->addWidget(b); });
  row->addWidget(panel7);
  row->addStretch(1);
}

void TForm1::BuildChartPanel() {
  panel6_ = MakeControl<QFrame>(this, "Panel6");
  panel6_->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(panel6_);
  grid->setContentsMargins(1, 2, 1, 2);
  grid->setSpacing(1);
  // Column 1 holds the buttons and column 0 the mode marks. rows ends one past the last button,
  // and that empty row takes the stretch: with five buttons in rows 0 to 4, row 5 does, and the
  // buttons stay at the top.
  int rows = 0;
  AddButtons(panel6_, "Panel6", [grid, &rows](QToolButton* b, int index) {
    b->setMinimumWidth(58);
    grid->addWidget(b, index, 1);
    rows = index + 1;
  });
  grid->setRowStretch(rows, 1);
  // The cursor-mode buttons are a group, the pointer down at start; a mark beside the one on.
  for (size_t i = 0; i < kModeButtons.size(); ++i) {
    // A mode button that the registry did not place gives null here and is passed over, so its
    // mark stays unset and Timer1Timer tests for that.
    auto* b = qobject_cast<QToolButton*>(controls_[kModeButtons[i]]);
    if (!b) continue;
    b->setCheckable(true);
    mode_marks_[i] = ModeMark(panel6_, i == 0 ? "Shape0" : i == 1 ? "Shape1" : "Shape100");
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The mark goes into the row where its button really sits, so the buttons may be reordered in
    // the registry without moving the marks by hand.
    grid->getItemPosition(grid->indexOf(b), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(mode_marks_[i], row, 0);
  }
  if (auto* pointer = qobject_cast<QToolButton*>(controls_["SpeedButton5"])) pointer->setChecked(true);

  paint_box_ = MakeControl<ChartPaintBox>(this, "PaintBoxM");
  paint_box_->setMinimumSize(300, 200);
  // QRect's right() and bottom() are the last pixels inside, so 1 is added to get the far edges: a
  // box 300 wide at 0 has right() 299 and passes 300. The result of the drawing is kept in
  // last_paint_, and the price pointer's range is refreshed after it because the scale may have
  // changed.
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
  // The view and the grid ends are read at each painting, so the strip needs just a repaint after
  // the view moves.
  interval_bar_->SetPainter([this](QPainter& p, const QRect& r) {
    foundation::DrawIntervalBar(p, foundation::ScreenRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                view_.Start, view_.End, ctx_.model->GridStart(),
                                ctx_.model->GridEnd());
  });

  // The box is a child of the chart and in no layout, so it lies over the picture and must size
  // itself with adjustSize() once its buttons are in. Timer1Timer shows it while the model is not
  // calculated.
  group_box1_ = MakeControl<QGroupBox>(paint_box_, "GroupBox1", "Press \"Calculate\" Button");
  group_box1_->setAutoFillBackground(true);
  auto* box = new QHBoxLayout(group_box1_);
  for (const foundation::CommandRegistry::Placed& p : registry_.Commands.InContainer("GroupBox1")) {
    auto* b = MakeControl<QPushButton>(group_box1_, p.Control.c_str(), Q(p.Text));
    b->setToolTip(HintOf(*p.Command));
    const std::string name = p.Control;
    connect(b, &QPushButton::clicked, this, [this, name] { registry_.Commands.Run(name); });
    controls_[name] = b;
    box->addWidget(b);
  }
  group_box1_->adjustSize();

  price_pointer_ = MakeControl<QLabel>(paint_box_, "StaticTextPricePointer");
  price_pointer_->setAutoFillBackground(true);
  // Hidden until Timer1Timer finds the readout on and a text to show.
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
  // The order here must match that of the addTab calls below, since the row chosen in the list is
  // used directly as the tab index.
  for (const char* page : {"Solutions", "VazidAdezod", "Portfolio"}) page_list_->addItem(page);
  row->addWidget(page_list_);

  pages_ = MakeControl<QTabWidget>(panel2_, "PageControl1");
  // With the tab bar hidden, the list at the left is what the user switches pages with.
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
  AddButtons(panelM25, "PanelM25", [this, buttons](QToolButton* b, int index) {
    // The form sees the events of these buttons first, through its eventFilter; the panel and the
    // two memory labels are watched the same way.
    b->installEventFilter(this);
    // Two rows filled column by column: index 3 goes to row 1, column 1, and index 4 to row 0,
    // column 2.
    buttons->addWidget(b, index % 2, index / 2);
  });
  solutionsRow->addWidget(panelM25);
  serve_box_ = MakeControl<QScrollArea>(solutions, "ScrollBoxM1");
  // The contents keep their own size instead of being stretched to the view, so panels larger than
  // the view can be scrolled to.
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
  // The formula is for reading here; EventModelEdited fills it from the editor's text.
  formula_edit_->setEnabled(false);
  grid->addWidget(formula_edit_, 0, 1, 1, 3);
  events_combo_ = MakeControl<QComboBox>(vazid, "ComboBox2");
  // The event texts hold glyphs: the line and its drop-down list in the symbol font.
  events_combo_->setFont(foundation::SymbolFont(10));
  // A view does not take ownership of its delegate, so the combo box is made its parent and frees
  // it.
  events_combo_->setItemDelegate(new foundation::SymbolListDelegate(
      foundation::SymbolListDelegate::Control::Combo, 0, events_combo_));
  grid->addWidget(events_combo_, 1, 0, 1, 4);
  auto* commands = new QHBoxLayout;
  AddButtons(vazid, "TabSheet2", [commands](QToolButton* b, int) { commands->addWidget(b); });
  commands->addStretch(1);
  grid->addLayout(commands, 2, 0, 1, 4);
  auto* switches = new QHBoxLayout;
  for (auto [name, caption] : {std::pair{"CheckBox4", "Strategy"}, std::pair{"CheckBox11", "Height=Orbs"},
                               std::pair{"CheckBox3", "All Items"}, std::pair{"CheckBox2", "Price Chart"},
                               std::pair{"CheckBox5", "as Diagram"}, std::pair{"CheckBox1", "Colored"}}) {
    auto* c = MakeControl<QCheckBox>(vazid, name, caption);
    // These switches are not made by AddButtons, but are entered in controls_ under their names so
    // that ConnectViewSwitches and SetRussianCaptions can find them.
    controls_[name] = c;
    switches->addWidget(c);
  }
  // Set before the signals are connected, so this initial state causes no repaint.
  static_cast<QCheckBox*>(controls_["CheckBox4"])->setChecked(true);
  switches->addStretch(1);
  grid->addLayout(switches, 3, 0, 1, 4);
  pages_->addTab(vazid, "VazidAdezod");

  // "Portfolio"
  auto* portfolio = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* portfolioRow = new QHBoxLayout(portfolio);
  AddButtons(portfolio, "TabSheet3", [portfolioRow](QToolButton* b, int) { portfolioRow->addWidget(b); });
  portfolioRow->addStretch(1);
  pages_->addTab(portfolio, "Portfolio");
}

void TForm1::ConnectViewSwitches() {
  connect(page_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The list reports -1 when no row is current, which is no page to switch to.
    if (row < 0) return;
    // The readouts belong to the page being left, so they go before the switch and the repaint.
    RemoveReadouts();
    pages_->setCurrentIndex(row);
    RepaintChart();
  });
  connect(static_cast<QCheckBox*>(controls_["CheckBox4"]), &QCheckBox::toggled, this,
          &TForm1::RepaintChart);
  const auto style = [this] {
    const bool coloured = static_cast<QCheckBox*>(controls_["CheckBox1"])->isChecked();
    const bool diagram = static_cast<QCheckBox*>(controls_["CheckBox5"])->isChecked();
    // Bit 0 is colour and bit 1 the diagram form: coloured alone gives 1, diagram alone 2, both 3.
    // The style is stored before the repaint so that the repaint uses it.
    ctx_.settings.EventSeriesStyle = static_cast<uint8_t>((coloured ? 1 : 0) + (diagram ? 2 : 0));
    RepaintChart();
  };
  for (const char* name : {"CheckBox1", "CheckBox5"})
    connect(static_cast<QCheckBox*>(controls_[name]), &QCheckBox::toggled, this, style);
  // The state of these switches is not copied anywhere here; toggling one just redraws the chart.
  for (const char* name : {"CheckBox2", "CheckBox3", "CheckBox11"})
    connect(static_cast<QCheckBox*>(controls_[name]), &QCheckBox::toggled, this,
            &TForm1::RepaintChart);
}

void TForm1::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar1");
  // One width for each panel: the loop runs over status_panels_ and indexes this array, so the two
  // must be extended together.
  const std::array<int, 4> widths = {300, 200, 200, 50};
  for (size_t i = 0; i < status_panels_.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(widths[i]);
    panel->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    status_panels_[i] = panel;
    // Permanent widgets stay in sight while showMessage displays a temporary text, so a notice
    // does not cover the panels.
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
  // Panel counts from 0 and must lie within status_panels_; the index is not tested.
  status_panels_[static_cast<size_t>(Panel)]->setText(Text);
}

// Replaces the texts in place, so it must run after the Build methods. A menu or command place
// without a Russian text keeps its caption.
void TForm1::SetRussianCaptions() {
  for (const foundation::MenuSpec* m : registry_.Commands.Menus())
    if (!m->RussianCaption.empty())
      if (auto it = entries_.find(m->Name); it != entries_.end())
        it->second->setText(Q(m->RussianCaption));
  for (const foundation::CommandSpec* c : registry_.Commands.Commands())
    for (const foundation::CommandPlace& p : c->Places) {
      if (p.RussianText.empty()) continue;
      // A place without a control name of its own goes by the command's name. The control may be a
      // button, a menu entry or null; the two casts sort this out, as each gives null for what
      // does not fit.
      QObject* control = CommandControl(p.Control.empty() ? c->Name : p.Control);
      if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(Q(p.RussianText));
      if (auto* a = qobject_cast<QAction*>(control)) a->setText(Q(p.RussianText));
    }
  group_box1_->setTitle(QString::fromUtf8("Нажмите на кнопку \"Вычислить\""));
  pages_->setTabText(0, QString::fromUtf8("Инструментарий"));
  page_list_->item(0)->setText(QString::fromUtf8("Инструментарий"));
  findChild<QLabel*>("Label1")->setText(QString::fromUtf8("Формула"));
  for (auto [name, text] : {std::pair{"CheckBox2", "Просмотр набора данных"},
                            std::pair{"CheckBox3", "Просмотр всех пунктов"},
                            std::pair{"CheckBox11", "Высота=Орбис"},
                            std::pair{"CheckBox1", "Использовать цвет"}})
    static_cast<QCheckBox*>(controls_[name])->setText(QString::fromUtf8(text));
  pages_->setTabText(2, QString::fromUtf8("Портфель"));
}

// ---------------------------------------------------------------------------------------------
// The host of the commands

QWidget& TForm1::Chart() { return *paint_box_; }

// The scrolled contents, not the scroll area: a panel made a child of this widget moves with the
// scrolling.
QWidget& TForm1::ServePanelBox() { return *serve_box_->widget(); }

bool TForm1::WholeGridViewed() const {
  return mainwin::WholeGridView(Viewed(), ctx_.model->GridCount());
}

// Gathers the state afresh at each call, so nothing has to tell the commands when the model or the
// view changes. Un-magnifying is possible while zoom_ holds at least one entry.
foundation::ProgramStatus TForm1::Status() const {
  foundation::ProgramStatus s;
  s.Loaded = ctx_.model->Prices().Loaded != 0;
  s.Calculated = ctx_.model->Calculated();
  s.EventsCalculated = events_calculated_;
  s.CanComputePositions = ctx_.model->CanComputePositions();
  s.CanUnMagnify = zoom_.Count() > 0;
  s.ViewButtonsTaken = ShownResultsPanel() != nullptr;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Timers and status

void TForm1::Timer1Timer() {
  const foundation::ProgramStatus status = Status();
  // The invitation to calculate is tied to the same snapshot as the commands, so both change in
  // the same tick.
  group_box1_->setVisible(!status.Calculated);
  for (const foundation::MenuSpec* m : registry_.Commands.Menus())
    if (auto it = entries_.find(m->Name); it != entries_.end())
      it->second->setEnabled(foundation::CommandRegistry::Enabled(*m, status));
  for (const foundation::CommandSpec* c : registry_.Commands.Commands()) {
    const bool on = foundation::CommandRegistry::Enabled(*c, status);
    // A command may stand in several places, such as a button and a menu entry; all of them get
    // the same state.
    for (const foundation::CommandPlace& p : c->Places) {
      QObject* control = CommandControl(p.Control.empty() ? c->Name : p.Control);
      if (auto* w = qobject_cast<QWidget*>(control)) w->setEnabled(on);
      if (auto* a = qobject_cast<QAction*>(control)) {
        a->setEnabled(on);
        // The command's Checked is the authority, so a change made from elsewhere in the program
        // also reaches the menu.
        if (c->Checkable) a->setChecked(c->Checked);
      }
    }
  }
  for (size_t i = 0; i < mode_marks_.size(); ++i) {
    // In the same order as kModeButtons. CursorLineWindow is not among them, so while a projection
    // window has the mouse no mark is shown.
    constexpr std::array<uint8_t, 3> modes = {CursorPointer, CursorMagnify, CursorLearningBound};
    if (mode_marks_[i]) mode_marks_[i]->setVisible(cursor_mode_ == modes[i]);
  }
  price_pointer_->setVisible(readout_on_ && !price_pointer_->text().isEmpty());
}

// Looked up again each second because the other program may start or end at any time;
// NotifyCompanionProgram sends to the window found last.
void TForm1::Timer2Timer() { companion_window_ = FindCompanionWindow(); }

void TForm1::ShowMemoryStatus() {
  const platform::MemoryStatus status = platform::QueryMemoryStatus();
  // Megabytes are millions of bytes here, so 250000000 shows as 250.000. The percentage is 100
  // less the load: a load of 37 prints 63%.
  memory_panel_->setText(QString::asprintf("Use %7.3f Mb,  %d%%",
                                           static_cast<double>(ctx_.model->MemoryUse()) / 1e6,
                                           100 - status.LoadPercent()));
  free_panel_->setText(
      QString::asprintf("%7.3f Mb free", static_cast<double>(status.AvailableBytes) / 1e6));
}

void TForm1::NoteChartAccuracy(const foundation::ChartRecord& Chart) {
  // The flag makes the notice appear once for this form, however many approximate charts follow.
  if (!Chart.PlutoApproximate || pluto_noticed_) return;
  pluto_noticed_ = true;
  statusBar()->showMessage(PlutoApproximateNotice);
}

// ---------------------------------------------------------------------------------------------
// Pages

int TForm1::SelectedPageItem() const {
  const int row = page_list_->currentRow();
  // With no row chosen the first page counts as selected, so callers get a usable index.
  return row < 0 ? 0 : row;
}

void TForm1::SelectPageItem(int Index) {
  if (Index < 0 || Index >= page_list_->count()) return;
  // Changing the row fires currentRowChanged, which switches the tab, drops the readouts and
  // repaints. Selecting the row that is already current fires nothing.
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
      // The button's state stands for whether the calculation may run now; it was set by the last
      // tick. When it is off the whole message is dropped, the reopening of the test included.
      if (!controls_["BitBtn7"]->isEnabled()) break;
      BitBtn7Click();
      // The test is reopened after the calculation, so it finds the new results.
      if (wparam == 1) ReopenEfficiencyTest();
      break;
    case foundation::MsgPasteModelToVazidAdezod:
      PasteClipboardModel();
      break;
    case foundation::MsgAddIndexPreview:
      AnswerAddIndexPreview(ctx_.model->Prices(), indicator_choices_);
      break;
    // These three messages need no more than a redraw, since the chart is drawn from current data
    // each time.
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
          // The window named in the message gets the mouse only if it is in the list of open
          // projection windows and is not closing; otherwise the mode and the hook stay as they
          // were.
          for (foundation::ProjectionWindow* w : foundation::ProjectionWindows())
            open = open || (window && w == static_cast<foundation::ProjectionWindow*>(window));
          if (!open || window->IsClosing()) break;
          // Remembered beside the global hook so that the destructor can tell whether the hook is
          // still this form's and release it.
          hook_window_ = window;
          foundation::SetChartMouseWindow(window);
          cursor_mode_ = CursorLineWindow;
          break;
        }
        case foundation::PredictorReleaseMouse:
          ClearChartMouseHooks();
          break;
        case foundation::PredictorCursorButtons:
          // The hooks are released first, so the mouse is back with the chart before a mode of its
          // own is set. An lparam of 1 chooses magnifying, any other value the pointer.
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
      // Run through the registry, as a press of that button would be, so both ways lead to the
      // same command.
      registry_.Commands.Run("BitBtn6");
      break;
    case foundation::MsgOpenHarmonicBox:
      if (wparam == 100) registry_.Commands.Run("OpenHarmonicBox");
      break;
    case foundation::MsgTimeClicked:
      // The chart is redrawn with the new moment first, then the companion program is told of it.
      RepaintChart();
      NotifyCompanionProgram();
      break;
    case foundation::MsgProfileChanged:
      // A profile need not exist yet; without one there is no verifying end to move.
      if (profile_) profile_->UpdateVerifyingEnd();
      break;
    case foundation::MsgShowMainPanels:
      // 1 shows the three panels and 0 hides them; other values change nothing, and the chart
      // stays in sight either way.
      if (wparam == 0 || wparam == 1)
        for (QWidget* panel : {static_cast<QWidget*>(panel2_), static_cast<QWidget*>(panel3_),
                               static_cast<QWidget*>(panel6_)})
          panel->setVisible(wparam == 1);
      break;
    case foundation::MsgBuildMetricsFile: {
      astro::TPlanetary_T& tables = *ctx_.astro.planetary_time;
      // The settings are copied into the closure, so the tables are built with those in force when
      // the dialog was asked for; the tables and the date options are reached by reference in the
      // context.
      const astro::ChartSettings settings = astro::QuietChartSettingsOf(ctx_.astro);
      const foundation::DateOptions& dates = ctx_.foundation.dates;
      ShowMetricsCreation(this, [&tables, settings, &dates](const auto& Panel) {
        return tables.Build(settings, dates, Panel);
      });
      break;
    }
    default:
      // The messages the lower subsystems' windows answer on this window (the neural-net request).
      registry_.Commands.Deliver(msg, wparam, lparam);
      break;
  }
}

void TForm1::EventModelEdited() {
  // The editor is looked up, not created: without an existing one there is no edited formula to
  // take over.
  auto* editor = qobject_cast<models::TWW_EdEv*>(registry_.Windows.Existing("TWW_EdEv"));
  if (!editor) return;
  ctx_.events.model_formula = editor->Formula;
  formula_edit_->setText(QString::fromStdString(editor->Formula));
  // Kept before FillEventLines rebuilds the list, which can lose the selection.
  const int selected = events_combo_->currentIndex();
  FillEventLines();
  ShowEventKindStatus();  // an event just added may never hold here
  // The old position is kept as far as the new list allows: position 4 with three lines left
  // becomes 2, and -1 becomes 0. An empty list is passed over because clamp needs a lower bound
  // not above the upper one.
  if (events_combo_->count() > 0)
    events_combo_->setCurrentIndex(std::clamp(selected, 0, events_combo_->count() - 1));
  // Results of the former formula no longer fit, so they are marked as not calculated and taken
  // off the chart; Status passes this on to the commands at the next tick. Without results nothing
  // on the chart depends on the formula.
  if (events_calculated_) {
    events_calculated_ = false;
    RepaintChart();
  }
}

void TForm1::NotifyCompanionProgram() {
  const double t = ctx_.models.marked_moment.Moment;
  // Without a marked moment the link is left as it was, but the companion program is still told to
  // refresh.
  if (!foundation::IsMissing(t)) {
    const foundation::ChartTableArray& charts = ctx_.astro.charts;
    // A failure to write the link is not told: the companion program simply finds no news.
    (void)WriteCompanionLink(CompanionLinkFile(), charts[foundation::ChartNatal],
                             charts[foundation::ChartEvent], t);
  }
  platform::ProcessMessagesNow();
  platform::ProcessMessagesNow();
  // Sent last, so the link has been written by the time the other program is told to read it.
  platform::SendProgramMessage(companion_window_, foundation::MsgCompanionRefresh, 3, 0);
}

}  // namespace mainwin
