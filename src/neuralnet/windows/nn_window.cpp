/*
 * Builds the five-tab control window of a neural net and keeps its widgets in step with a
 * workspace, which holds the net, its outputs, criteria and inputs. The constructor only creates
 * and wires the widgets; Setup brings in the links to the host program and creates the workspace,
 * and Release drops it again, so many methods return at once while there is none. A change of
 * outputs or criteria marks the events as stale, rebuilds the net and redraws; CalculateEvents
 * then makes them ready again. A timer re-reads this state and decides which buttons can be
 * pressed, so the other methods change the state and leave the buttons alone.
 */
#include "neuralnet/windows/nn_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/colour.h"
#include "foundation/predictor_profile.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/predictor_form.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "neuralnet/windows/nn_host_window.h"
#include "neuralnet/windows/nn_results_panel.h"
#include "platform/message_loop.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/windows/number_input.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// The captions are often mere marks such as "M2", so the tooltip carries the meaning. With
// auto-raise off the frame is drawn even when the mouse is elsewhere.
QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = MakeControl<QToolButton>(parent, name, text);
  b->setToolTip(hint);
  b->setAutoRaise(false);
  return b;
}

// The range has to be set before the value: a new QSpinBox runs from 0 to 99 and clamps, so a
// start value of 300 would otherwise become 99.
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = MakeControl<QSpinBox>(parent, name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool on) {
  auto* c = MakeControl<QCheckBox>(parent, name, caption);
  c->setChecked(on);
  return c;
}

// The buttons in a row at the left of Layout.
void AddRow(QVBoxLayout* Layout, std::initializer_list<QWidget*> Buttons) {
  // The widgets already have their parent; the layout only places them. The trailing stretch takes
  // the spare width, so the buttons stay at their natural size.
  auto* row = new QHBoxLayout;
  for (QWidget* b : Buttons) row->addWidget(b);
  row->addStretch(1);
  Layout->addLayout(row);
}

// A command whose window is not built yet: disabled with its hint, and never enabled.
void NotBuilt(QWidget* w) {
  w->setEnabled(false);
  w->setProperty("notBuilt", true);
}

// A widget that was never marked has no such property; the invalid variant reads as false, so
// unmarked widgets count as built.
bool IsNotBuilt(const QWidget* w) { return w->property("notBuilt").toBool(); }

// The one way by which Timer1Timer switches its buttons. The mark wins over every rule there, and
// a widget already in the wanted state is left alone, which spares needless updates several times
// a second.
void Enable(QWidget* w, bool On) {
  if (!IsNotBuilt(w) && w->isEnabled() != On) w->setEnabled(On);
}

}  // namespace

// Lists the inputs that were left out, one line each, under a fixed heading. The index is shown
// counting from 1: Index 2 with the slots named A and B missing adds the line "3: A, B".
std::string LeftOutText(const std::vector<LeftOutInput>& LeftOut,
                        const std::array<std::string, foundation::NumObjectSlots>& ObjectNames) {
  std::string text = LeftOutCriteriaText;
  for (const LeftOutInput& l : LeftOut) {
    // Starts empty for each input; its emptiness is also what tells the loop that no comma is due
    // yet.
    std::string objects;
    for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
      if (l.Missing.Contains(slot)) objects += (objects.empty() ? "" : ", ") + ObjectNames[static_cast<size_t>(slot)];
    text += "\n" + std::to_string(l.Index + 1) + ": " + objects;
  }
  return text;
}

// The controls must exist before the handlers are connected, since connecting uses their pointers.
// The window has no workspace yet: Setup creates it and starts the timer.
TTQV_NN_Window::TTQV_NN_Window(QWidget* parent) : QWidget(parent) {
  setObjectName("QV_NN_Window1");
  BuildControls();
  ConnectHandlers();
}

TTQV_NN_Window::~TTQV_NN_Window() = default;

// Creates the pages in tab order with their start values. As no handler is connected yet, setting
// those values triggers nothing. Each widget is parented to its page or group, so Qt deletes it
// along with the window.
void TTQV_NN_Window::BuildControls() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  outer->addWidget(pages_, 1);

  // ---- The steps ----
  auto* steps = MakeControl<QWidget>(pages_, "TabSheet1");
  auto* sv = new QVBoxLayout(steps);
  sv->setContentsMargins(2, 2, 2, 2);
  sv->setSpacing(2);
  static_text1_ = MakeControl<QLabel>(steps, "StaticText1", "Step 1: Price Events");
  static_text1_->setStyleSheet("font-weight: bold; color: navy;");
  sv->addWidget(static_text1_);
  check_list_box1_ = MakeControl<QListWidget>(steps, "CheckListBox1");
  check_list_box1_->setMinimumHeight(48);
  sv->addWidget(check_list_box1_, 1);
  speed_button3_ = Tool(steps, "SpeedButton3", "+", "NN Outputs Master");
  speed_button4_ = Tool(steps, "SpeedButton4", "-", "Delete Price Events");
  speed_button5_ = Tool(steps, "SpeedButton5", "x", "Delete All Price Events");
  speed_button13_ = Tool(steps, "SpeedButton13", "R", "Read NN Price Events");
  speed_button14_ = Tool(steps, "SpeedButton14", "S", "Save NN Price Events");
  speed_button17_ = Tool(steps, "SpeedButton17", "C", "Colors");
  AddRow(sv, {speed_button3_, speed_button4_, speed_button5_, speed_button13_, speed_button14_, speed_button17_});

  static_text2_ = MakeControl<QLabel>(steps, "StaticText2", "Step 2: Criteria");
  static_text2_->setStyleSheet("font-weight: bold; color: navy;");
  sv->addWidget(static_text2_);
  speed_button7_ = Tool(steps, "SpeedButton7", "M", "NN Criteria Master");
  speed_button26_ = Tool(steps, "SpeedButton26", "M2", "NN Criteria Master");
  speed_button15_ = Tool(steps, "SpeedButton15", "R", "Read NN Criteria");
  speed_button16_ = Tool(steps, "SpeedButton16", "S", "Save NN Criteria");
  speed_button6_ = Tool(steps, "SpeedButton6", "O", "NN Options");
  AddRow(sv, {speed_button7_, speed_button26_, speed_button15_, speed_button16_, speed_button6_});

  static_text3_ = MakeControl<QLabel>(steps, "StaticText3", "Step 3: NN Training");
  static_text3_->setStyleSheet("font-weight: bold; color: navy;");
  sv->addWidget(static_text3_);
  speed_button1_ = Tool(steps, "SpeedButton1", "Training", "Training");
  speed_button2_ = Tool(steps, "SpeedButton2", "Stop", "Stop");
  // Stop and Pause start hidden. The timer shows Pause while training runs; for Stop it only sets
  // whether the button is enabled.
  speed_button2_->hide();
  speed_button25_ = Tool(steps, "SpeedButton25", "||", "Pause");
  speed_button25_->setCheckable(true);
  speed_button25_->hide();
  speed_button19_ = Tool(steps, "SpeedButton19", "Rnd", "Randomize NN");
  speed_button8_ = Tool(steps, "SpeedButton8", "Orb", "Randomize Suboptimization Parameters");
  AddRow(sv, {speed_button1_, speed_button2_, speed_button25_, speed_button19_, speed_button8_});
  auto* row4 = new QHBoxLayout;
  bit_btn1_ = MakeControl<QPushButton>(steps, "BitBtn1", "Main Window");
  bit_btn3_ = MakeControl<QPushButton>(steps, "BitBtn3", "Recalculate");
  row4->addWidget(bit_btn1_);
  row4->addWidget(bit_btn3_);
  sv->addLayout(row4);
  auto* row5 = new QHBoxLayout;
  bit_btn2_ = MakeControl<QPushButton>(steps, "BitBtn2", "Training Regime");
  speed_button28_ = Tool(steps, "SpeedButton28", "TR", "Training Regime");
  speed_button24_ = Tool(steps, "SpeedButton24", "LR", "Set Learning Rate");
  lbc_back_ = Tool(steps, "SpeedButtonLbcBack", "<LBC", "Shift LBC one point back");
  lbc_ahead_ = Tool(steps, "SpeedButtonLbcAhead", "LBC>", "Shift LBC one point ahead");
  row5->addWidget(bit_btn2_);
  row5->addWidget(speed_button28_);
  row5->addWidget(speed_button24_);
  row5->addWidget(lbc_back_);
  row5->addWidget(lbc_ahead_);
  sv->addLayout(row5);

  panel2_ = MakeControl<QLabel>(steps, "Panel2");
  panel11_ = MakeControl<QLabel>(steps, "Panel11");
  panel11_->hide();
  panel1_ = MakeControl<QLabel>(steps, "Panel1");
  panel1_->setWordWrap(true);
  panel5_ = MakeControl<QLabel>(steps, "Panel5");
  panel8_ = MakeControl<QLabel>(steps, "Panel8");
  panel9_ = MakeControl<QLabel>(steps, "Panel9");
  auto* info = new QGridLayout;
  info->addWidget(panel2_, 0, 0, 1, 2);
  info->addWidget(panel8_, 1, 0);
  info->addWidget(panel9_, 1, 1);
  info->addWidget(panel11_, 2, 0);
  info->addWidget(panel5_, 2, 1);
  info->addWidget(panel1_, 3, 0, 1, 2);
  sv->addLayout(info);

  // The progress strip stays hidden until Progress finds a computation running long or
  // CalculateEvents shows it outright; ShowProgressPanel hides it once the last computation ends.
  panel4_ = MakeControl<QFrame>(steps, "Panel4");
  auto* p4 = new QHBoxLayout(panel4_);
  p4->setContentsMargins(0, 0, 0, 0);
  gauge3_ = MakeControl<QProgressBar>(panel4_, "Gauge3");
  gauge3_->setRange(0, 100);
  speed_button18_ = Tool(panel4_, "SpeedButton18", "Stop", "Stop");
  p4->addWidget(gauge3_, 1);
  p4->addWidget(speed_button18_);
  panel4_->hide();
  sv->addWidget(panel4_);

  speed_button10_ = Tool(steps, "SpeedButton10", "Open", "Open Existing Neural Net");
  speed_button12_ = Tool(steps, "SpeedButton12", "Save", "Save Neural Net");
  speed_button9_ = Tool(steps, "SpeedButton9", "Res", "Enable/Disable Neural Net Results Panel");
  speed_button9_->setCheckable(true);
  speed_button21_ = Tool(steps, "SpeedButton21", "BT", "Back Testing");
  speed_button11_ = Tool(steps, "SpeedButton11", "?", "Help");
  NotBuilt(speed_button21_);  // the back-testing windows
  shape1_ = new foundation::ServePanelShape(foundation::ServePanelShape::Kind::RoundSquare, steps);
  shape1_->setObjectName("Shape1");
  shape1_->setFixedSize(16, 16);
  AddRow(sv, {speed_button10_, speed_button12_, speed_button9_, speed_button21_, speed_button11_, shape1_});
  check_box1_ = Check(steps, "CheckBox1", "Lock/UnLock Neural Net Changes", false);
  sv->addWidget(check_box1_);
  image3_ = MakeControl<QLabel>(steps, "Image3", "(!)");
  // A warning mark that Timer1Timer shows once the workspace has counted more than 10 linear
  // resets; Setup sets that count back to 0.
  image3_->setStyleSheet("color: red; font-weight: bold;");
  image3_->setToolTip(LinearUnstableText);
  image3_->hide();
  sv->addWidget(image3_);
  pages_->addTab(steps, "NN");

  // ---- The view ----
  auto* view = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* vv = new QGridLayout(view);
  vv->setContentsMargins(2, 2, 2, 2);
  // The next free grid row. The last widget placed in a row uses r++, so a control inserted later
  // in that row must come before it or take over the increment.
  int r = 0;
  label1_ = MakeControl<QLabel>(view, "Label1", "Forecast Thick");
  spin_edit3_ = Spin(view, "SpinEdit3", 1, 10, 2);
  label2_ = MakeControl<QLabel>(view, "Label2", "Price");
  spin_edit_prl_ = Spin(view, "SpinEdit_PrL", 1, 10, 1);
  vv->addWidget(label1_, r, 0);
  vv->addWidget(spin_edit3_, r, 1);
  vv->addWidget(label2_, r, 2);
  vv->addWidget(spin_edit_prl_, r++, 3);
  label3_ = MakeControl<QLabel>(view, "Label3", "Recalculate after");
  spin_edit1_ = Spin(view, "SpinEdit1", 1, 1000000, 300);
  label4_ = MakeControl<QLabel>(view, "Label4", "steps");
  vv->addWidget(label3_, r, 0);
  vv->addWidget(spin_edit1_, r, 1, 1, 2);
  vv->addWidget(label4_, r++, 3);
  check_box_prch_ = Check(view, "CheckBox_PrCh", "Show Price Chart", true);
  check_box_mp_ = Check(view, "CheckBox_MP", "Mark Points", false);
  check_box_ssc_ = Check(view, "CheckBox_SSc", "Same Scale", false);
  check_box_show_nn_ = Check(view, "CheckBox_Show_NN", "Show  NN Model", true);
  check_box_show_bb_ = Check(view, "CheckBox_Show_BB", "Show  Linear Model", true);
  check_box_prevent1_ = Check(view, "CheckBox_PrEvent1", "Show Price Events (Outputs)", true);
  check_box_show_buysell_ = Check(view, "CheckBox_Show_BuySell", "Buy/Sell Signals", true);
  check_box8_ = Check(view, "CheckBox8", "Data", false);
  check_box5_ = Check(view, "CheckBox5", "Coeff. of Determination", false);
  check_box6_ = Check(view, "CheckBox6", "Normalized Deviation", false);
  check_box7_ = Check(view, "CheckBox7", "Tansparent", false);
  for (QCheckBox* c : {check_box_prch_, check_box_mp_, check_box_ssc_, check_box_show_nn_, check_box_show_bb_,
                       check_box_prevent1_, check_box_show_buysell_, check_box8_, check_box5_, check_box6_,
                       check_box7_})
    vv->addWidget(c, r++, 0, 1, 4);
  label13_ = MakeControl<QLabel>(view, "Label13", "Highlight");
  spin_edit6_ = Spin(view, "SpinEdit6", 0, 100000, 0);
  label14_ = MakeControl<QLabel>(view, "Label14", "bars");
  vv->addWidget(label13_, r, 0);
  vv->addWidget(spin_edit6_, r, 1, 1, 2);
  vv->addWidget(label14_, r++, 3);
  combo_box_bss_ = MakeControl<QComboBox>(view, "ComboBoxBSS");
  bit_btn_buysell_signals_ = MakeControl<QPushButton>(view, "BitBtnBuySellSignals", "Buy/Sell");
  bit_btn_buysell_report_ = MakeControl<QPushButton>(view, "BitBtnBuySellReport", "Signals");
  speed_button22_ = Tool(view, "SpeedButton22", "XLS", "Save to Excel File");
  vv->addWidget(combo_box_bss_, r++, 0, 1, 4);
  vv->addWidget(bit_btn_buysell_signals_, r, 0, 1, 2);
  vv->addWidget(bit_btn_buysell_report_, r, 2);
  vv->addWidget(speed_button22_, r++, 3);
  BuildSignalControls(view);
  // rowCount() is one past the last row in use, so the stretch falls on an empty row and pushes
  // the controls to the top, however many rows the grid has by now.
  vv->setRowStretch(vv->rowCount(), 1);
  pages_->addTab(view, "View");

  // ---- Training options ----
  auto* options = MakeControl<QWidget>(pages_, "TabSheet3");
  auto* ov = new QVBoxLayout(options);
  ov->setContentsMargins(2, 2, 2, 2);
  group_box2_ = MakeControl<QGroupBox>(options, "GroupBox2", "Training Style");
  auto* g2 = new QHBoxLayout(group_box2_);
  label5_ = MakeControl<QLabel>(group_box2_, "Label5", "Train");
  combo_box1_ = MakeControl<QComboBox>(group_box2_, "ComboBox1");
  // The position is what counts: the index goes to SetModelChoice and comes back from ModelChoice,
  // and SetRussianCaptions replaces the texts by index. Reordering the items means changing all of
  // these.
  combo_box1_->addItems({"NN and Linear", "NN Only", "Linear Only"});
  g2->addWidget(label5_);
  g2->addWidget(combo_box1_, 1);
  // Hidden until RebuildNet has built a net, because the choice is stored in that net's header.
  group_box2_->hide();
  ov->addWidget(group_box2_);
  group_box1_ = MakeControl<QGroupBox>(options, "GroupBox1", "Min Occurance");
  auto* g1 = new QHBoxLayout(group_box1_);
  spin_edit2_ = Spin(group_box1_, "SpinEdit2", 0, 100000, 0);
  g1->addWidget(spin_edit2_);
  ov->addWidget(group_box1_);
  auto* autosave = new QHBoxLayout;
  check_box4_ = Check(options, "CheckBox4", "Do AutoSave", false);
  spin_edit7_ = Spin(options, "SpinEdit7", 1, 100000, 10);
  autosave->addWidget(check_box4_);
  autosave->addWidget(spin_edit7_);
  autosave->addWidget(new QLabel("K", options));
  ov->addLayout(autosave);
  auto* zones = MakeControl<QGroupBox>(options, "GroupBox3", "");
  auto* zg = new QGridLayout(zones);
  check_box3_ = Check(zones, "CheckBox3", "Predictable Zones (PZ)", false);
  label8_ = MakeControl<QLabel>(zones, "Label8", "Window");
  spin_edit4_ = Spin(zones, "SpinEdit4", 6, 100000, 50);
  label9_ = MakeControl<QLabel>(zones, "Label9", "bars");
  label10_ = MakeControl<QLabel>(zones, "Label10", "Resolution");
  spin_edit5_ = Spin(zones, "SpinEdit5", 1, 10000, 5);
  label11_ = MakeControl<QLabel>(zones, "Label11", "bars");
  label12_ = MakeControl<QLabel>(zones, "Label12", "Filter (0..1)");
  num_inp2_ = new prices::NumberInput("NumInp2", 0, 1, 2, 0.3, zones);
  zg->addWidget(check_box3_, 0, 0, 1, 3);
  zg->addWidget(label8_, 1, 0);
  zg->addWidget(spin_edit4_, 1, 1);
  zg->addWidget(label9_, 1, 2);
  zg->addWidget(label10_, 2, 0);
  zg->addWidget(spin_edit5_, 2, 1);
  zg->addWidget(label11_, 2, 2);
  zg->addWidget(label12_, 3, 0);
  zg->addWidget(num_inp2_, 3, 1);
  ov->addWidget(zones);
  ov->addStretch(1);
  pages_->addTab(options, "Options");

  // ---- Stop options ----
  auto* stop = MakeControl<QWidget>(pages_, "TabSheet4");
  auto* tv = new QGridLayout(stop);
  tv->setContentsMargins(2, 2, 2, 2);
  label6_ = MakeControl<QLabel>(stop, "Label6", "Interval");
  combo_box2_ = MakeControl<QComboBox>(stop, "ComboBox2");
  // Setup selects an entry through an interval constant of foundation, so the order here has to
  // follow the values of those constants.
  combo_box2_->addItems({"Training (A)", "Testing (B)", "Training+Test (A+B)", "Validate (C)",
                         "Validate+Test (C+B)"});
  check_box2_ = Check(stop, "CheckBox2", "Stop when", false);
  label7_ = MakeControl<QLabel>(stop, "Label7", "Correlation>");
  num_inp1_ = new prices::NumberInput("NumInp1", -1, 1, 3, 0.9, stop);
  speed_button20_ = Tool(stop, "SpeedButton20", "Clear", "Clear");
  check_list_box2_ = MakeControl<QListWidget>(stop, "CheckListBox2");
  paint_box1_ = MakeControl<NNPaintBox>(stop, "PaintBox1");
  paint_box1_->setMinimumHeight(120);
  tv->addWidget(label6_, 0, 0);
  tv->addWidget(combo_box2_, 0, 1, 1, 2);
  tv->addWidget(check_box2_, 1, 0);
  tv->addWidget(label7_, 1, 1);
  tv->addWidget(num_inp1_, 1, 2);
  tv->addWidget(check_list_box2_, 2, 0, 1, 3);
  tv->addWidget(paint_box1_, 3, 0, 1, 3);
  tv->addWidget(speed_button20_, 4, 2);
  // Only the diagram's row grows with the window; the rows around it keep their height.
  tv->setRowStretch(3, 1);
  pages_->addTab(stop, "Stop Options");

  // ---- The inputs with their orbs ----
  auto* inputs = MakeControl<QWidget>(pages_, "TabSheet5");
  auto* iv = new QVBoxLayout(inputs);
  iv->setContentsMargins(2, 2, 2, 2);
  list_box1_ = MakeControl<QListWidget>(inputs, "ListBox1");
  list_box1_->setFont(foundation::SymbolFont(11));  // the events' glyphs
  iv->addWidget(list_box1_);
  pages_->addTab(inputs, "Inputs");
  BuildInputTools();

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  // In milliseconds. The timer is only created here; Setup starts it and Release stops it. A
  // button's state can therefore lag behind the data by up to about a third of a second.
  timer1_->setInterval(300);
}

// Called once, from the constructor, after BuildControls. A second call would connect everything
// twice and run each command twice per click.
void TTQV_NN_Window::ConnectHandlers() {
  ConnectSignalHandlers();
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  ConnectInputTools();
  connect(speed_button1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(false); });
  connect(speed_button2_, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(speed_button18_, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
  connect(speed_button19_, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
  connect(speed_button8_, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  connect(bit_btn1_, &QPushButton::clicked, this, [this] { CalculateFullForecast(); });
  connect(bit_btn3_, &QPushButton::clicked, this, [this] { CalculateFullForecast(); });
  connect(speed_button9_, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  connect(speed_button3_, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(speed_button4_, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(speed_button5_, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(speed_button13_, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(speed_button14_, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
  connect(speed_button7_, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
  connect(speed_button15_, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
  connect(speed_button16_, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
  connect(speed_button10_, &QToolButton::clicked, this, [this] { OpenNet(); });
  connect(speed_button12_, &QToolButton::clicked, this, [this] { SaveNet(); });
  connect(bit_btn2_, &QPushButton::clicked, this, [this] { TrainingRegimeCommand(); });
  connect(speed_button28_, &QToolButton::clicked, this, [this] { TrainingRegimeCommand(); });
  connect(speed_button24_, &QToolButton::clicked, this, [this] { LearningRateCommand(); });
  connect(speed_button6_, &QToolButton::clicked, this, [this] { NNOptionsCommand(); });
  connect(speed_button17_, &QToolButton::clicked, this, [this] { OutputColoursCommand(); });
  connect(lbc_back_, &QToolButton::clicked, this, [this] { ShiftLbc(-1); });
  connect(lbc_ahead_, &QToolButton::clicked, this, [this] { ShiftLbc(1); });
  // activated comes only from the user's choice, so the setCurrentIndex in RebuildNet does not
  // land here. The two boxes are then set from the header; setChecked emits no clicked, so their
  // own handlers below do not run in turn.
  connect(combo_box1_, &QComboBox::activated, this, [this](int Index) {
    SetModelChoice(ws_->Net->Header, Index);
    check_box_show_nn_->setChecked(ws_->Net->Header.TrainNet != 0);
    check_box_show_bb_->setChecked(ws_->Net->Header.TrainLinear != 0);
  });
  // Captures only this, so each connection can hold its own copy after this method has returned.
  auto repaintAll = [this] {
    RepaintChart();
    RepaintViews();
  };
  // The box writes the same header flag that the model choice sets, so it changes what the net
  // trains as well as what is drawn.
  connect(check_box_show_nn_, &QCheckBox::clicked, this, [this, repaintAll](bool On) {
    ws_->Net->Header.TrainNet = On ? 1 : 0;
    repaintAll();
  });
  connect(check_box_show_bb_, &QCheckBox::clicked, this, [this, repaintAll](bool On) {
    ws_->Net->Header.TrainLinear = On ? 1 : 0;
    repaintAll();
  });
  for (QCheckBox* c : {check_box_prch_, check_box_mp_, check_box_ssc_, check_box_prevent1_})
    connect(c, &QCheckBox::clicked, this, repaintAll);
  // valueChanged also fires when code sets a new value, not only on user input, so a setValue on
  // one of these boxes repaints the chart and the views too.
  for (QSpinBox* s : {spin_edit_prl_, spin_edit3_, spin_edit6_})
    connect(s, &QSpinBox::valueChanged, this, repaintAll);
  // itemChanged covers the check marks, but also the text and colour of an item. That is why
  // RefreshOutputList blocks the list's signals while it fills it.
  connect(check_list_box1_, &QListWidget::itemChanged, this, repaintAll);
  // The stop history is dropped when the user picks an interval, so the diagram starts afresh.
  // Selecting the entry from code, as Setup does, does not come here.
  connect(combo_box2_, &QComboBox::activated, this, [this] {
    ClearStopHistory();
    paint_box1_->Invalidate();
  });
  connect(speed_button20_, &QToolButton::clicked, this, [this] {
    ClearStopHistory();
    paint_box1_->Invalidate();
  });
  // Fills the input list late: RefreshInputList clears the flag when asked while another page
  // shows, and returns again unless the inputs page is the one now in front.
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    if (!inputs_listed_) RefreshInputList(true);
  });
  // Two signals are needed: the first reports a changed check mark, the second a move of the
  // selection, which alters no item.
  connect(check_list_box2_, &QListWidget::itemChanged, this, [this] { paint_box1_->Invalidate(); });
  connect(check_list_box2_, &QListWidget::currentRowChanged, this, [this] { paint_box1_->Invalidate(); });
  paint_box1_->Paint = [this](QPainter& p, const QRect& r) { PaintStopDiagram(p, r); };
}

// Replaces captions only; object names, tooltips and indexes stay. Setup calls it every time, so a
// caption changed in BuildControls has no effect on screen if it is also set here.
void TTQV_NN_Window::SetRussianCaptions() {
  label1_->setText("Толщина прогноза");
  label2_->setText("цены");
  label3_->setText("Пересчитать после");
  label4_->setText("шагов");
  check_box_prch_->setText("Показывать ценовой график");
  check_box_mp_->setText("Метки");
  check_box_ssc_->setText("Одна шкала");
  check_box_show_nn_->setText("Показывать нейромодель");
  check_box_show_bb_->setText("Показывать линейную модель");
  check_box_prevent1_->setText("Показывать индикатор");
  bit_btn2_->setText("Обучающий режим");
  group_box1_->setTitle("Мин Частота");
  group_box2_->setTitle("Стиль обучения");
  label5_->setText("Обучение");
  combo_box1_->setItemText(0, "Нейро- и лин. модели");
  combo_box1_->setItemText(1, "Только нейросеть");
  combo_box1_->setItemText(2, "Только линейн. модель");
  label6_->setText("Интервал");
  label7_->setText("Корреляция>");
  check_box2_->setText("Останов. когда:");
  label8_->setText("Окно прогн.");
  for (QLabel* l : {label9_, label11_, label14_}) l->setText("баров");
  label10_->setText("Резолюция");
  label12_->setText("Фильтр (0..1)");
  label13_->setText("Выделить перв.");
  check_box3_->setText("Зона прогноза");
  bit_btn3_->setText("Пересчитать");
  speed_button1_->setText("Обучить!");
  speed_button2_->setText("Стоп");
  speed_button18_->setText("Стоп");
  bit_btn1_->setText("Главное Окно");
  static_text1_->setText("Шаг 1: Цена");
  static_text2_->setText("Шаг 2: События");
  static_text3_->setText("Шаг 3: Обучение");
}

// ---------------------------------------------------------------------------------------------
// Set-up

void TTQV_NN_Window::Setup(const NNWindowLinks& Links, TWWQV_NN* Host) {
  links_ = Links;
  host_ = Host;
  // Without a shared generator the window owns one. It must be in place before the workspace is
  // constructed, which is given a reference to it.
  if (!links_.Random) {
    own_random_ = std::make_unique<foundation::RandomGenerator>();
    links_.Random = own_random_.get();
  }
  // From here on both pointers are set, pointing at the window's own objects when the host
  // supplied none, so later code need not choose between them.
  if (!links_.Training) links_.Training = &own_training_;
  if (!links_.Orbs) links_.Orbs = &own_orbs_;
  SetRussianCaptions();
  DefaultSteps = 10;
  ProgressLabel = nullptr;
  CloseRequested = BackTesting = HostClosing = false;
  ws_ = std::make_unique<NNWorkspace>(*links_.Model, *links_.Random);
  ws_->NewInputs(CurrentInputSettings());
  // Without a profile the training end falls back to bar 1, as it does in ShowSizeInfo.
  const int32_t L = links_.Profile ? links_.Profile->TrainingEndBar() : 1;
  ws_->View = InitialViewRange(L, links_.Model->DynBarCount());
  HookResultsPanel();
  timer1_->start();
  drag_x0_ = foundation::NoTrackLine;
  training_ = false;
  ViewBusy = drag_active_ = false;
  NetFileName.clear();
  // Has to be cleared before the Timer1Timer call below, which does nothing while the window
  // counts as closing.
  Closing = false;
  combo_box2_->setCurrentIndex(foundation::IntervalVerifyingAndTesting);
  VerifyCorrelation = foundation::MissingValue;
  RepaintViews();
  FrameColor = -1;
  ws_->LinearResets = 0;
  ShowTopology();
  // Called directly so that the buttons are right at once instead of after the first timer
  // interval.
  Timer1Timer();
}

// Undoes Setup in a fixed order: first the timer is silenced, then the results panel is detached,
// and last the workspace goes. Methods that test ws_ return early from then on.
void TTQV_NN_Window::Release() {
  Closing = true;
  timer1_->stop();
  // Several users can take turns with the panel, and OwnerButton tells whose it is. Only the owner
  // may clear the hooks; otherwise closing this window would cut off another one.
  if (links_.ResultsPanel && links_.ResultsPanel->OwnerButton == speed_button9_) {
    TQV_NN_InfoWindow& panel = *links_.ResultsPanel;
    // The panel outlives this release, so all its callbacks are emptied; one left behind could
    // still be called on behalf of a window that has let go of its net.
    panel.OwnerButton = nullptr;
    panel.PaintBox1()->Paint = nullptr;
    panel.PaintBox2()->Paint = nullptr;
    panel.PaintBox1()->MouseDown = nullptr;
    panel.PaintBox1()->MouseMove = nullptr;
    panel.PaintBox1()->MouseUp = nullptr;
    panel.PaintBox2()->MouseDown = nullptr;
    panel.PaintBox2()->MouseMove = nullptr;
    panel.PaintBox2()->MouseUp = nullptr;
    panel.ExpandHook = panel.NarrowHook = panel.ShiftRightHook = panel.ShiftLeftHook = nullptr;
    panel.hide();
  }
  ws_.reset();
  // Comes after the reset, so the chart is asked to redraw when the net is already gone.
  RepaintChart();
}

void TTQV_NN_Window::BuildTimeAxis() {
  if (!ws_) return;
  ws_->BuildTimeAxis(Lbc(), links_.IsNonTradingMoment);
  // Both work buffers are emptied with the axis, so nothing from the former axis is carried over.
  work_nn_ = {};
  work_lin_ = {};
}

// The last bar of training as a time. With no profile it is MissingValue, which BuildTimeAxis and
// CalculateEvents pass on as it is, so the result must not be taken for a real date unchecked.
double TTQV_NN_Window::Lbc() const {
  return links_.Profile ? links_.Profile->TrainingEnd() : foundation::MissingValue;
}

// Stricter than loaded prices alone: the model's positions must be valid as well. The test of the
// pointer comes first and guards the other two.
bool TTQV_NN_Window::DataReady() const {
  return links_.Model && links_.Model->Prices().Loaded && links_.Model->PositionsValid;
}

// The host's own repaint function takes precedence over updating the chart widget; with neither
// link the call does nothing.
void TTQV_NN_Window::RepaintChart() {
  if (links_.RepaintChart) links_.RepaintChart();
  else if (links_.Chart) links_.Chart->update();
}

// Without the link the text reads as empty, and SetStatus likewise drops what it is given, so
// callers need no test of their own.
std::string TTQV_NN_Window::Status(int Panel) const {
  return links_.StatusText ? links_.StatusText(Panel) : std::string();
}

void TTQV_NN_Window::SetStatus(int Panel, const std::string& Text) {
  if (links_.SetStatusText) links_.SetStatusText(Panel, Text);
}

InputSettings TTQV_NN_Window::CurrentInputSettings() const {
  return links_.InputSettings ? links_.InputSettings() : InputSettings{};
}

// The progress panel shows at once for the user's own computations; a view forecast inside the
// training loop shows it only when it runs long, so that it does not blink at every refresh.
void TTQV_NN_Window::ShowProgressPanel(bool On) {
  // Calls nest and must be paired. Two On calls bring the counter to 2, the first Off leaves 1
  // with the panel still up, and the second hides it. An Off without an On is ignored, so the
  // counter cannot go below 0.
  if (On) {
    ++calculating_;
    // A nested On restarts both the clock and the bar, so the delay in Progress counts from the
    // latest computation begun.
    progress_started_ = QDateTime::currentMSecsSinceEpoch();
    gauge3_->setValue(0);
  } else if (calculating_ > 0 && --calculating_ == 0) {
    panel4_->hide();
  }
}

// The panel appears only after more than 100 ms: for a start at 1000 a call at 1100 leaves it
// hidden and one at 1101 shows it. Nothing is shown here outside a ShowProgressPanel pair.
void TTQV_NN_Window::Progress(int Percent) {
  if (gauge3_->value() != Percent) gauge3_->setValue(Percent);
  if (calculating_ > 0 && !panel4_->isVisible() &&
      QDateTime::currentMSecsSinceEpoch() - progress_started_ > 100)
    panel4_->show();
}

void TTQV_NN_Window::RefreshInputList(bool Whole) {
  if (!ws_) return;
  // The list is filled while its page shows, and when the page comes up.
  if (pages_->currentWidget() != list_box1_->parentWidget()) {
    // Marks the list as stale, so that the page-change handler fills it when the page comes up.
    inputs_listed_ = false;
    return;
  }
  if (!links_.EventTexts) return;
  const events::EventTextSettings texts = links_.EventTexts();
  // Builds the line of one input: its orb text, a space and its orb shift. Both the full and the
  // partial refresh use it, so a line reads the same either way.
  auto text = [&](int32_t i) {
    std::string t;
    ws_->Inputs->OrbText(i, texts, t);
    return QString::fromStdString(t + " " + models::TEvList::OrbShiftText(ws_->Inputs->At(i).Item));
  };
  const int32_t n = ws_->Inputs->Count();
  // The quick path needs a list that is already filled and has the same number of lines. Otherwise
  // it is filled anew even when Whole is false, as items and inputs would no longer match by
  // index.
  if (!Whole && inputs_listed_ && list_box1_->count() == n) {
    // Only the orbs of the inputs that learn them move.
    for (int32_t i = 0; i < n; ++i)
      if (ws_->Inputs->At(i).OrbLearnable) list_box1_->item(i)->setText(text(i));
    return;
  }
  list_box1_->clear();
  for (int32_t i = 0; i < n; ++i) list_box1_->addItem(text(i));
  inputs_listed_ = true;
}

// ---------------------------------------------------------------------------------------------
// Structure

void TTQV_NN_Window::RebuildNet() {
  // A net needs at least one criterion and one output. Otherwise this returns before touching the
  // net or the display, which is why OutputsChanged and CriteriaChanged refresh the topology
  // themselves.
  if (!ws_ || ws_->Criteria.Count() == 0 || ws_->Outputs.empty()) return;
  const foundation::Outcome built = ws_->RebuildNet();
  group_box2_->show();
  // Setting the index from code emits no activated, so the header just read is not written back.
  combo_box1_->setCurrentIndex(ModelChoice(ws_->Net->Header));
  FillStopCheckList();
  ShowTopology();
  ShowSizeInfo();
  // The message comes last, so the controls already show the present state while the box is open.
  if (!built) platform::MessageBox(built.message());
}

// Rebuilds the list of outputs and the signal choice from the workspace and stores the joined
// names in the net's header. The net must exist already, though it need not match the outputs yet.
void TTQV_NN_Window::RefreshOutputList() {
  // Holds until the method returns. Without it each item added, checked or coloured below would
  // repaint the chart and all views.
  const QSignalBlocker block(check_list_box1_);
  check_list_box1_->clear();
  combo_box_bss_->clear();
  std::string names;
  for (const auto& out : ws_->Outputs) {
    auto* item = new QListWidgetItem(QString::fromStdString(out->FullName), check_list_box1_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check marks are not carried over: after a refresh each output shows again, even one the
    // user had switched off.
    item->setCheckState(Qt::Checked);
    item->setForeground(foundation::BgrToQColor(out->NNColor));
    // Two entries per output, so output k has its net at index 2k and its linear model at 2k + 1;
    // output 1 takes entries 2 and 3.
    combo_box_bss_->addItem(QString::fromStdString("NN: " + out->FullName));
    combo_box_bss_->addItem(QString::fromStdString("LIN: " + out->FullName));
    names += out->FullName + "@";
  }
  // Each name is followed by "@", the last one too: A and B give "A@B@". The text is cut at 255
  // characters, so with long names the last one may be incomplete.
  ws_->Net->Header.OutputNames = foundation::CutToChars(names, 255);
  // Selecting the first row gives the delete and colour buttons an output to work on; Timer1Timer
  // keeps them disabled while no row is current.
  if (check_list_box1_->count() > 0) check_list_box1_->setCurrentRow(0);
  if (combo_box_bss_->count() > 0) combo_box_bss_->setCurrentIndex(0);
}

// An index outside the list yields no item and so counts as unchecked.
bool TTQV_NN_Window::OutputChecked(int32_t K) const {
  const QListWidgetItem* item = check_list_box1_->item(K);
  return item && item->checkState() == Qt::Checked;
}

// Only empties the workspace's outputs. The list, the net and the ready flag still describe the
// old ones until OutputsChanged runs.
void TTQV_NN_Window::ClearOutputs() { ws_->Outputs.clear(); }

// To be called after any change to the outputs. Clearing the ready flag makes the timer disable
// saving, recalculating and randomizing until the events are computed again, and the file name
// goes because the net is no longer the one in that file.
void TTQV_NN_Window::OutputsChanged() {
  ws_->EventsReady = false;
  RefreshOutputList();
  RebuildNet();
  NetFileName.clear();
  ShowTopology();
  RepaintChart();
  RepaintViews();
}

// The counterpart of OutputsChanged for the criteria. The inputs derive from them, so the input
// list is refreshed whole rather than only its learnable orbs.
void TTQV_NN_Window::CriteriaChanged() {
  ws_->EventsReady = false;
  RebuildNet();
  NetFileName.clear();
  RefreshInputList(true);
  ShowTopology();
  ShowSizeInfo();
  RepaintChart();
}

// Computes the events of the inputs and outputs and returns whether that succeeded. It keeps the
// message loop running, so other handlers can run in the middle of it; loops_ is raised for that
// whole time.
bool TTQV_NN_Window::CalculateEvents() {
  if (!ws_) return false;
  ++loops_;
  Cancel = false;
  ws_->EventsReady = false;
  // The user's status text is set aside, cut to 70 characters, and put back after the computation,
  // whatever its outcome.
  const std::string kept = foundation::CutToChars(Status(2), 70);
  ShowProgressPanel(true);
  // Shown at once, without the delay that Progress applies.
  panel4_->show();
  SetStatus(2, CalculatingEventsText);
  // Looked up afresh, since the training end may have moved since the last computation.
  ws_->LbcIndex = ws_->LbcIndexOf(Lbc());
  static constexpr const char* StageTexts[] = {CalculatingEventsText, "Normalize Events ...", "Range Events ..."};
  // Called by the workspace as it works; returning false asks it to stop. Stage 1 at 40 percent
  // shows "Normalize Events ... 40%", and a stage outside 0 to 2 takes the nearest text instead of
  // reading past the array.
  auto progress = [this](int Stage, int Percent) {
    SetStatus(2, std::string(StageTexts[std::clamp(Stage, 0, 2)]) + " " + std::to_string(Percent) + "%");
    Progress(Percent);
    // Lets clicks and repaints through; without it no button could set Cancel during the run, and
    // the test on the next line would see no change.
    platform::ProcessMessages();
    return !Cancel && !(BackTesting && BackTestStop) && !CloseRequested;
  };
  const events::ScanSettings settings = links_.ScanSettings();
  const foundation::Outcome o =
      ws_->CalculateEvents(links_.PriceEvents, spin_edit2_->value(), true, settings, progress);
  // The status, the panel and the counter are restored before any message box opens, so the window
  // does not look busy while the user reads.
  SetStatus(2, kept);
  ShowProgressPanel(false);
  --loops_;
  // A stop by request also comes back as a failure, but the user knows of it already, so that code
  // gets no message.
  if (!o && o.code() != InputsStopped) platform::MessageBox(o.message());
  // Success can still mean that some inputs were left out. The panel names them in any case; the
  // box is skipped in back testing, where it would hold up the run.
  if (o && !ws_->LeftOutInputs.empty()) {
    const std::string told = LeftOutText(ws_->LeftOutInputs, links_.Glyphs ? links_.Glyphs->ObjectSlotNames
                                                                          : foundation::DefaultObjectSlotNames());
    panel1_->setText(QString::fromStdString(told));
    if (!BackTesting) platform::MessageBox(told, "");
  }
  RefreshInputList(true);
  return o.ok();
}

void TTQV_NN_Window::ShowTopology() {
  if (!ws_) return;
  // With no text to give, the label keeps what it showed before.
  if (std::optional<std::string> t = ws_->TopologyText()) panel2_->setText(QString::fromStdString(*t));
}

void TTQV_NN_Window::ShowSizeInfo() {
  if (!ws_) return;
  const int32_t L = links_.Profile ? links_.Profile->TrainingEndBar() : 1;
  panel8_->setText(QString::fromStdString(ws_->InputsPerCriterionText(L)));
  panel9_->setText(QString::fromStdString(ws_->WeightText()));
}

// ---------------------------------------------------------------------------------------------
// The button rules

void TTQV_NN_Window::Timer1Timer() {
  // Sets all buttons from the present state on each tick. The rules combine a few conditions:
  // ready is usable data, free means not training and not locked, and idle means no command is
  // under way. A new button needs its rule here, or it stays as it was built.
  if (Closing || !ws_) return;
  const bool ready = DataReady();
  const bool free = !training_ && !check_box1_->isChecked();
  const bool idle = !BusyForCommands();
  const int32_t outputs = ws_->OutputCount(), criteria = ws_->Criteria.Count();
  // The current row is -1 when no output is selected.
  const bool selected = check_list_box1_->currentRow() >= 0;
  const bool events = ws_->EventsReady;
  const bool loaded = links_.Model && links_.Model->Prices().Loaded;
  // Opening a net asks only for loaded prices, not for valid positions.
  Enable(speed_button10_, loaded && free);
  Enable(speed_button3_, ready && outputs < MaxNetOutputs && free && idle);
  Enable(speed_button7_, ready && free && idle);
  Enable(speed_button26_, ready && free && idle);
  EnableInputTools();
  // Tests training_ rather than free: the lock bars changes to the net's make-up but not its
  // training.
  Enable(speed_button1_, ready && !training_ && idle && outputs > 0 && criteria > 0);
  Enable(speed_button2_, ready && training_ && idle);
  Enable(speed_button4_, free && selected);
  Enable(speed_button12_, events && !training_);
  for (QWidget* w : {static_cast<QWidget*>(speed_button13_), static_cast<QWidget*>(speed_button15_),
                     static_cast<QWidget*>(speed_button21_)})
    Enable(w, free);
  Enable(speed_button14_, free && outputs > 0);
  Enable(speed_button5_, free && outputs > 0);
  Enable(speed_button16_, free && criteria > 0);
  Enable(speed_button17_, selected && !check_box1_->isChecked());
  // Neither the lock nor a running training blocks the two randomizing commands; they need only
  // outputs and computed events.
  Enable(speed_button19_, outputs > 0 && events);
  Enable(speed_button8_, outputs > 0 && events);
  Enable(bit_btn1_, events);
  Enable(bit_btn3_, events);
  Enable(bit_btn_buysell_signals_, events);
  Enable(bit_btn_buysell_report_, events && idle);
  Enable(lbc_back_, loaded && free);
  Enable(bit_btn2_, ready && free);
  Enable(speed_button28_, ready && free);
  Enable(lbc_ahead_, loaded && free);
  speed_button25_->setVisible(training_);
  // The mark appears with the 11th reset and goes when the count falls back to 10 or less.
  image3_->setVisible(ws_->LinearResets > 10);
  // The panel belongs to whichever window's button is its owner; the others leave its button
  // alone, or their timers would keep overruling each other.
  if (links_.ResultsPanel && links_.ResultsPanel->OwnerButton == speed_button9_)
    links_.ResultsPanel->SpeedButton2()->setEnabled(events && idle);
}

}  // namespace neuralnet
