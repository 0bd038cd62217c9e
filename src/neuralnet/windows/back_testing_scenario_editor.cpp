/*
 * Puts a back-testing scenario together by hand: the editor TWWQV_NN_BT holds the scenario of
 * outputs, input models and criteria, and small modal dialogs supply new entries or change
 * existing ones. The dialogs do not touch the scenario themselves: they return lists of entries,
 * or apply a value to the models handed to them, and the editor then calls Changed, which rebuilds
 * the three lists from the scenario. Buttons, counters and the caption follow in Tick, run by a
 * timer while the window is shown. The time axis and the count of available bars are built on
 * showing, before outputs can be added or a scenario loaded against them. ShowScenarioEditor
 * passes the scenario on to the Execute link once the editor has closed as accepted.
 */
#include "neuralnet/windows/back_testing_scenario_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/axes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/ini_controls.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "models/events_model_list.h"
#include "models/find_dynamic.h"
#include "neuralnet/back_testing_composing.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/windows/intervals_dialog.h"
#include "neuralnet/windows/nn_outputs_master.h"
#include "platform/prompts.h"

namespace neuralnet {

namespace {

namespace fs = std::filesystem;

constexpr const char* ScenarioFilter = "Back Testing Scenario|*.bt";

// Callers join file names to this folder by plain concatenation, so the text has to end with a
// separator.
std::string LibFolder() { return foundation::ProgramFolder(foundation::LibFolder); }
std::string DialogSettingsFile(const char* Name) { return foundation::ProgramFolder() + Name; }

// Run before the open and save dialogs, which start in this folder. A folder that already exists
// is no error, and a failure is neither thrown nor reported because the error code is dropped.
void MakeLibFolder() {
  std::error_code e;
  fs::create_directories(fs::path(LibFolder()), e);
}

// Whatever stands after the last dot is replaced, not added to: "run" gives "run.bt" and "run.txt"
// gives "run.bt" too, but "run.v2" also becomes "run.bt".
std::string WithBt(const std::string& Name) { return fs::path(Name).replace_extension(".bt").string(); }

// The text without its colour codes (the characters below the blank).
QString Uncoded(const std::string& Coded) {
  std::string plain;
  // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 letter would be negative
  // there, fall below 32 and vanish from the text.
  for (char c : Coded)
    if (static_cast<unsigned char>(c) >= 32) plain += c;
  return QString::fromStdString(plain);
}

// One above Qt::UserRole, because the model list of "Add Input" already keeps the plain model name
// under UserRole in the same items.
constexpr int CodedRole = Qt::UserRole + 1;

// A list whose items hold coded texts: drawn with their codes, selected on blue.
class CodedItemDelegate final : public QStyledItemDelegate {
 public:
  // Height is the pixel size of the font, not the height of the row; sizeHint derives the row from
  // it.
  CodedItemDelegate(int Height, QObject* Parent) : QStyledItemDelegate(Parent), height_(Height) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The view hands the same painter to one item after another, so the font, pen and clip set
    // here must be undone by the restore at the end.
    P->save();
    // Focus counts as selection, so the current row stays blue even when the view does not mark it
    // as selected.
    const bool selected = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    P->fillRect(Option.rect, selected ? QColor(40, 161, 255) : Option.palette.base().color());
    QFont f = Option.font;
    f.setPixelSize(height_);
    P->setFont(f);
    P->setPen(Option.palette.text().color());
    P->setClipRect(Option.rect);
    int x = Option.rect.x() + 1;
    // An item without check state data returns an invalid variant and gets no box, which lets the
    // same delegate serve the checkable model list and the editor's plain lists.
    if (const QVariant check = Index.data(Qt::CheckStateRole); check.isValid()) {
      // The check box where the view takes its clicks.
      QStyleOptionViewItem o = Option;
      // This fills in the item's features, the check indicator among them; the style needs these
      // to work out the rectangle of the box. With another rectangle the box would be drawn away
      // from the spot that reacts to the mouse.
      initStyleOption(&o, Index);
      const QWidget* view = Option.widget;
      QStyle* style = view ? view->style() : QApplication::style();
      o.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view);
      o.state = o.state & ~QStyle::State_HasFocus;
      o.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
      style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &o, P, view);
      // The text moves to the right of the box; without a box it starts one pixel inside the row.
      x = o.rect.right() + 4;
    }
    foundation::TextOutCoded(*P, x, Option.rect.y() + 1, Index.data(CodedRole).toString().toStdString());
    P->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize s = QStyledItemDelegate::sizeHint(Option, Index);
    // Leaves four pixels around the font, so a size of 15 needs a row of at least 19. The base
    // hint still wins when it is taller, for example because of the check box.
    s.setHeight(std::max(s.height(), height_ + 4));
    return s;
  }

 private:
  int height_;
};

// The item carries its text twice: the plain one as the display text, from which Qt measures the
// width, and the coded one under CodedRole for the delegate to draw. The constructor with List
// inserts the item and makes the list its owner.
void AddCodedItem(QListWidget* List, const std::string& Coded) {
  auto* item = new QListWidgetItem(Uncoded(Coded), List);
  item->setData(CodedRole, QString::fromStdString(Coded));
}

QPushButton* Button(QWidget* Parent, const char* Name, const char* Caption, const char* Hint = nullptr) {
  auto* b = foundation::MakeControl<QPushButton>(Parent, Name, QString::fromLatin1(Caption));
  if (Hint) b->setToolTip(QString::fromLatin1(Hint));
  return b;
}

QSpinBox* Spin(QWidget* Parent, const char* Name, int Min, int Max, int Value) {
  auto* s = foundation::MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Min, Max);
  s->setValue(Value);
  return s;
}

QLabel* PanelLabel(QWidget* Parent, const char* Name, const QString& Text) {
  auto* l = foundation::MakeControl<QLabel>(Parent, Name, Text);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

// The button that hands a bar count typed into Edit to ParseBars, with the "Calculator".
void AddBarsRow(QWidget* Parent, QHBoxLayout* Row, QLineEdit*& Edit, QPushButton*& Calculator, const char* Default) {
  // Edit and Calculator go back through the references, but the "OK" button does not: both dialogs
  // look it up afterwards by the name "BitBtn3" under the same Parent, so that name must stay as
  // it is. The default text is set before the caller connects anything, so it is not parsed yet.
  Edit = foundation::MakeControl<QLineEdit>(Parent, "Edit1", QString::fromLatin1(Default));
  Row->addWidget(Edit, 1);
  Row->addWidget(Button(Parent, "BitBtn3", "OK"));
  Calculator = Button(Parent, "BitBtn4", "Calculator");
  Row->addWidget(Calculator);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Add Input"

TWWQV_NN_BT_1::TWWQV_NN_BT_1(const ScenarioEditorLinks& Links, bool CurrentModel, QWidget* parent)
    : TCorvaFontForm(parent), links_(Links) {
  setObjectName("WWQV_NN_BT_1");
  setWindowTitle("Add Input");
  // A private copy: what is edited in this dialog goes into the composed models and the dialog's
  // own settings file, while the program's style stays as it was.
  if (links_.Style) options_ = *links_.Style;
  auto* layout = new QVBoxLayout(this);
  auto* models = foundation::MakeControl<QGroupBox>(this, "GroupBox1", "Models");
  auto* ml = new QVBoxLayout(models);
  panel1_ = PanelLabel(models, "Panel1", "Choose the models you want to analyze");
  ml->addWidget(panel1_);
  check_list_box1_ = foundation::MakeControl<QListWidget>(models, "CheckListBox1");
  // The view does not take ownership of a delegate, so the list is given as its parent to have it
  // deleted with the list.
  check_list_box1_->setItemDelegate(new CodedItemDelegate(15, check_list_box1_));
  ml->addWidget(check_list_box1_, 1);
  panel3_ = PanelLabel(models, "Panel3", "");
  panel2_ = PanelLabel(models, "Panel2", "");
  ml->addWidget(panel3_);
  ml->addWidget(panel2_);
  layout->addWidget(models, 1);

  auto* training = foundation::MakeControl<QGroupBox>(this, "GroupBox2", "Training");
  auto* tl = new QGridLayout(training);
  tl->addWidget(new QLabel("Training Regime", training), 0, 0);
  combo_box1_ = foundation::MakeControl<QComboBox>(training, "ComboBox1");
  combo_box1_->addItems({"Train NN using ALL price bars on Training Interval",
                         "Train NN using only LAST %x price bars before LBC", "Train NN using multiframe regime"});
  tl->addWidget(combo_box1_, 0, 1, 1, 3);
  auto* bars = new QHBoxLayout;
  AddBarsRow(training, bars, edit1_, bit_btn4_, "1000");
  // AddBarsRow made this button with the training box as parent, so it must have run before the
  // lookup.
  bit_btn3_ = training->findChild<QPushButton*>("BitBtn3");
  label8_ = foundation::MakeControl<QLabel>(training, "Label8", "Stock Market Memory");
  num_inp1_ = foundation::MakeControl<QDoubleSpinBox>(training, "NumInp1");
  num_inp1_->setRange(0.1, 1000);
  num_inp1_->setValue(5.0);
  bars->addWidget(label8_);
  bars->addWidget(num_inp1_);
  tl->addLayout(bars, 1, 0, 1, 4);
  spin_edit2_ = Spin(training, "SpinEdit2", TrainStepsRange.Min, TrainStepsRange.Max, 30000);
  spin_edit4_ = Spin(training, "SpinEdit4", TrainStepsRange.Min, TrainStepsRange.Max, 15000);
  spin_edit3_ = Spin(training, "SpinEdit3", HiddenUnitsRange.Min, HiddenUnitsRange.Max, 32);
  tl->addWidget(new QLabel("Train NN", training), 2, 0);
  tl->addWidget(spin_edit2_, 2, 1);
  tl->addWidget(new QLabel("steps", training), 2, 2);
  tl->addWidget(new QLabel("Retrain NN", training), 3, 0);
  tl->addWidget(spin_edit4_, 3, 1);
  tl->addWidget(new QLabel("steps", training), 3, 2);
  tl->addWidget(new QLabel("Amount of hidden neurons", training), 4, 0);
  tl->addWidget(spin_edit3_, 4, 1);
  tl->addWidget(new QLabel("Model", training), 5, 0);
  combo_box2_ = foundation::MakeControl<QComboBox>(training, "ComboBox2");
  combo_box2_->addItems({"Neural Net + Linear Model", "Neural Net Model Only", "Linear Model Only"});
  tl->addWidget(combo_box2_, 5, 1, 1, 3);
  layout->addWidget(training);

  group_box3_ = foundation::MakeControl<QGroupBox>(this, "GroupBox3");
  auto* gl = new QHBoxLayout(group_box3_);
  bit_btn5_ = Button(group_box3_, "BitBtn5", "Spectrum Options");
  panel4_ = PanelLabel(group_box3_, "Panel4", "");
  panel4_->setWordWrap(true);
  gl->addWidget(bit_btn5_);
  gl->addWidget(panel4_, 1);
  layout->addWidget(group_box3_);
  // Stays hidden until Tick finds the spectral or the astronomical model on the current row.
  group_box3_->hide();

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_ = buttons.ok;
  layout->addLayout(buttons.row);
  combo_box1_->setCurrentIndex(0);
  combo_box2_->setCurrentIndex(0);

  connect(combo_box1_, &QComboBox::currentIndexChanged, this, [this] { ApplyRegime(); });
  // ParseBars only refreshes bars_ here and leaves the OK button alone; the button catches up at
  // the next Tick.
  connect(edit1_, &QLineEdit::textChanged, this, [this] { ParseBars(); });
  connect(bit_btn3_, &QPushButton::clicked, this, [this] { ParseBars(); });
  // The calculator needs the editor's time axis, so the request goes to the parent window. With a
  // parent of another type the cast gives null and the button does nothing.
  connect(bit_btn4_, &QPushButton::clicked, this, [this] {
    if (auto* editor = qobject_cast<TWWQV_NN_BT*>(parentWidget())) editor->AppendCalculated(edit1_, true, this);
  });
  connect(bit_btn5_, &QPushButton::clicked, this, [this] { EditModelOptions(); });
  // The visible group stands for "the current row has options", so a double click on an ordinary
  // model file is ignored.
  connect(check_list_box1_, &QListWidget::itemDoubleClicked, this, [this] {
    if (group_box3_->isVisible()) EditModelOptions();
  });
  // FillModels runs after this connection, and each item it fills in sends itemChanged. Tick is
  // therefore called while the list is still growing, which is why the panels, the option group
  // and ok_ have to exist before FillModels.
  connect(check_list_box1_, &QListWidget::itemChanged, this, [this] { Tick(); });
  connect(check_list_box1_, &QListWidget::currentRowChanged, this, [this] { Tick(); });
  timer1_ = new QTimer(this);
  connect(timer1_, &QTimer::timeout, this, [this] { Tick(); });
  // Besides the signals above, this brings the OK button up to date within 300 ms after the bar
  // counts were typed.
  timer1_->start(300);
  FillModels(CurrentModel);
  // The regime index was set before its signal was connected, so the fields of the other regimes
  // have to be hidden by an explicit call.
  ApplyRegime();
  resize(560, 620);
  CompleteCreation();
}

TWWQV_NN_BT_1::~TWWQV_NN_BT_1() = default;

// Lists the models in a fixed order: the current model if there is one, the spectral and the
// astronomical one, then the .hpp files and the .hyp files of the library, each group sorted by
// name.
void TWWQV_NN_BT_1::FillModels(bool CurrentModel) {
  const std::string lib = LibFolder();
  panel2_->setText(QString::fromStdString("The files located in : " + lib));
  auto add = [this](const std::string& Name, const std::string& About) {
    AddCodedItem(check_list_box1_, std::string("\x02\x15") + Name + (About.empty() ? "" : "  \x01" + About));
    QListWidgetItem* item = check_list_box1_->item(check_list_box1_->count() - 1);
    // The bare name under UserRole is what Tick compares and Models returns; the visible text has
    // a description attached and cannot serve as a key.
    item->setData(Qt::UserRole, QString::fromStdString(Name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Setting the state creates the check data that the delegate looks for; the flag alone would
    // draw no box.
    item->setCheckState(Qt::Unchecked);
  };
  if (CurrentModel) add(CurrentModelName, "");
  add(SpectralModelName, " Extracts cycles from Spectrum and uses them as inputs for NN");
  add(AstroModelName, " Extracts astronomical cycles and uses them as inputs for NN");
  std::vector<std::string> protectedFiles, files;
  std::error_code e;
  // With the error code passed in, a library folder that does not exist gives an empty loop
  // instead of an exception, and the built-in models are still offered.
  for (const fs::directory_entry& f : fs::directory_iterator(fs::path(lib), e)) {
    if (!f.is_regular_file(e)) continue;
    std::string ext = f.path().extension().string();
    // The extension is compared in lower case, so "A.HYP" is found as well, while the name is kept
    // in its own spelling. The unsigned char parameter keeps tolower within its permitted range
    // for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".hpp") protectedFiles.push_back(f.path().filename().string());
    if (ext == ".hyp") files.push_back(f.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted to keep the list the same
  // from one opening to the next.
  std::sort(protectedFiles.begin(), protectedFiles.end());
  std::sort(files.begin(), files.end());
  for (const std::string& f : protectedFiles) add(f, " Protected Model");
  for (const std::string& f : files) {
    // The file is loaded just for its header text, shown as the description. The result of the
    // load is ignored: the file is listed either way, and an empty header simply leaves the
    // description out.
    models::TEvList header;
    (void)header.LoadFromFile(lib + f, "", 1);
    add(f, header.Header);
  }
  check_list_box1_->setCurrentRow(0);
}

// Restores the choices that done stored at the last closing. On first use there is no bt1.ini and
// the values from the constructor stand.
void TWWQV_NN_BT_1::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  const std::string file = DialogSettingsFile("bt1.ini");
  if (fs::exists(fs::path(file))) {
    foundation::TSpecIniFile ini(file);
    foundation::ReadControls(ini, "OPTIONS",
                             {combo_box1_, edit1_, spin_edit2_, spin_edit3_, spin_edit4_, combo_box2_, check_list_box1_});
    // The stored options take the place of the copy of the program's style made in the
    // constructor, so earlier changes to the spectral or astronomical settings come back.
    foundation::AllOptionsFromText(options_, ini.ReadString("OPTIONS", "SPECTRUM_COMPOSITE_OPTIONS", ""));
    ApplyRegime();
  }
  // This fills bars_ even when the stored text equals the default, in which case no textChanged
  // signal would have done it.
  ParseBars();
  // OK needs at least one count in each regime, including those that hide the field, so a text
  // without a usable count is replaced. The new text sends textChanged, and ParseBars then fills
  // bars_ from "1000".
  if (bars_.empty()) edit1_->setText("1000");
  // Brings the first ticked model into view and makes it current, so that its options, if it has
  // any, show at once.
  for (int i = 0; i < check_list_box1_->count(); ++i)
    if (check_list_box1_->item(i)->checkState() == Qt::Checked) {
      check_list_box1_->setCurrentRow(i);
      break;
    }
  Tick();
}

// QDialog calls this for acceptance and rejection alike, so the choices are remembered after
// Cancel too.
void TWWQV_NN_BT_1::done(int r) {
  foundation::TSpecIniFile ini(DialogSettingsFile("bt1.ini"));
  foundation::WriteControls(ini, "OPTIONS",
                            {combo_box1_, edit1_, spin_edit2_, spin_edit3_, spin_edit4_, combo_box2_, check_list_box1_});
  ini.WriteString("OPTIONS", "SPECTRUM_COMPOSITE_OPTIONS", foundation::AllOptionsToText(options_));
  (void)ini.UpdateFile();  // the last choices only; a folder that cannot be written keeps the defaults
  TCorvaFontForm::done(r);
}

void TWWQV_NN_BT_1::ApplyRegime() {
  const int regime = combo_box1_->currentIndex();
  // Regime 1, the last bars before the LBC, is the one that asks for bar counts; regime 2,
  // multiframe, asks for the memory value instead, and regime 0 for neither.
  for (QWidget* w : std::initializer_list<QWidget*>{edit1_, bit_btn3_, bit_btn4_}) w->setVisible(regime == 1);
  label8_->setVisible(regime == 2);
  num_inp1_->setVisible(regime == 2);
}

void TWWQV_NN_BT_1::ParseBars() { bars_ = ParseBarCounts(edit1_->text().toStdString(), 2); }

// Two separate things are looked at: the ticked rows decide the count and the OK button, whereas
// the option group follows the current row, whether that row is ticked or not.
void TWWQV_NN_BT_1::Tick() {
  int checked = 0;
  for (int i = 0; i < check_list_box1_->count(); ++i) checked += check_list_box1_->item(i)->checkState() == Qt::Checked;
  panel3_->setText(QString::number(checked) + " models choosen");
  ok_->setEnabled(checked > 0 && !bars_.empty());
  const QListWidgetItem* item = check_list_box1_->currentItem();
  const QString name = item ? item->data(Qt::UserRole).toString() : QString();
  const bool spectral = name == SpectralModelName, astro = name == AstroModelName;
  group_box3_->setVisible(spectral || astro);
  if (spectral || astro) {
    bit_btn5_->setText(spectral ? "Spectrum Options" : "Astro Options");
    // Without glyph settings the spectral summary cannot be composed and the panel stays empty;
    // the astronomical summary does not need them.
    panel4_->setText(QString::fromStdString(
        spectral ? (links_.Glyphs ? foundation::SpectrumModelSummary(options_.SpectrumModel, *links_.Glyphs) : std::string())
                 : foundation::CompositeCriteriaSummary(options_.AstroCriteria)));
    // Without a style editor the button stays visible but disabled, and its hint says why.
    bit_btn5_->setEnabled(bool(links_.EditStyle));
    bit_btn5_->setToolTip(links_.EditStyle ? QString() : QString::fromLatin1(StyleNotBuiltHint));
  }
}

void TWWQV_NN_BT_1::EditModelOptions() {
  if (!links_.EditStyle) return;
  const QListWidgetItem* item = check_list_box1_->currentItem();
  if (!item) return;
  const bool spectral = item->data(Qt::UserRole).toString() == SpectralModelName;
  // The style editor works on a copy, so leaving it without confirming keeps options_ unchanged.
  foundation::T_QV_All_Options edited = options_;
  if (!links_.EditStyle(this, edited, spectral ? 2 : 1)) return;
  // A spectral edit takes over both parts of the result, any other edit the astronomical criteria
  // alone, so changes made there to the spectral part are dropped.
  if (spectral) options_.SpectrumModel = edited.SpectrumModel;
  options_.AstroCriteria = edited.AstroCriteria;
  Tick();
}

// Fills one entry with the settings common to the whole selection and lets ComposeModels make the
// list from it, the ticked names and the bar counts. Settings are therefore the same for all
// models added in one go; differing ones need the dialog to be opened again.
std::vector<TBT_Model_Info> TWWQV_NN_BT_1::Models() const {
  TBT_Model_Info t;
  t.ModelRegime = combo_box1_->currentIndex();
  t.ModelSmoothing = num_inp1_->value();
  // Left at -1 in the common entry, since there may be several bar counts; they travel separately
  // in bars_.
  t.ModelBars = -1;
  t.TrainSteps = spin_edit2_->value();
  t.HiddenUnits = spin_edit3_->value();
  t.ModelKind = combo_box2_->currentIndex();
  t.RetrainSteps = spin_edit4_->value();
  t.RangeOptions = options_.SpectrumModel;
  t.TrainingOptions = options_.AstroCriteria;
  std::vector<std::string> names;
  for (int i = 0; i < check_list_box1_->count(); ++i)
    if (check_list_box1_->item(i)->checkState() == Qt::Checked)
      names.push_back(check_list_box1_->item(i)->data(Qt::UserRole).toString().toStdString());
  return ComposeModels(t, names, bars_);
}

// ---------------------------------------------------------------------------------------------
// "Add Backtesting Criteria"

TWWQV_NN_BT_2::TWWQV_NN_BT_2(const ScenarioEditorLinks& Links, QWidget* parent) : TCorvaFontForm(parent), links_(Links) {
  setObjectName("WWQV_NN_BT_2");
  setWindowTitle("Add Backtesting Criteria");
  auto* layout = new QVBoxLayout(this);
  auto* kind = new QHBoxLayout;
  kind->addWidget(foundation::MakeControl<QLabel>(this, "Label1", "Criterion"));
  combo_box1_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  combo_box1_->addItems({"Calculates correlation  for #x price bars after LBC",
                         "Compares the price movement for the next price bar after LBC ",
                         "Calculates the price movement coincidence for #x price bars after LBC"});
  kind->addWidget(combo_box1_, 1);
  layout->addLayout(kind);
  panel1_ = foundation::MakeControl<QWidget>(this, "Panel1");
  auto* pl = new QHBoxLayout(panel1_);
  panel2_ = foundation::MakeControl<QLabel>(panel1_, "Panel2");
  pl->addWidget(panel2_);
  AddBarsRow(panel1_, pl, edit1_, bit_btn4_, "30");
  // At this point the row holds the caption at 0, the edit field at 1 and the OK button at 2.
  // Inserting at 2 puts the label directly behind the field, so it reads "Calculates ... for 30
  // price bars after LBC".
  pl->insertWidget(2, foundation::MakeControl<QLabel>(panel1_, "Label3", "price bars after LBC"));
  layout->addWidget(panel1_);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_ = buttons.ok;
  layout->addLayout(buttons.row);
  connect(combo_box1_, &QComboBox::currentIndexChanged, this, [this] { ApplyKind(); });
  connect(edit1_, &QLineEdit::textChanged, this, [this] { ParseBars(); });
  // The search starts at panel1_, where AddBarsRow placed the button.
  connect(panel1_->findChild<QPushButton*>("BitBtn3"), &QPushButton::clicked, this, [this] { ParseBars(); });
  // False asks the calculator for its testing half; "Add Input" passes true for the training half.
  connect(bit_btn4_, &QPushButton::clicked, this, [this] {
    if (auto* editor = qobject_cast<TWWQV_NN_BT*>(parentWidget())) editor->AppendCalculated(edit1_, false, this);
  });
  ApplyKind();
  resize(620, 130);
  CompleteCreation();
}

void TWWQV_NN_BT_2::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  const std::string file = DialogSettingsFile("bt2.ini");
  if (fs::exists(fs::path(file))) {
    foundation::TSpecIniFile ini(file);
    foundation::ReadControls(ini, "OPTIONS", {combo_box1_, edit1_});
  }
  ApplyKind();
  ParseBars();
  // Setting the text runs ParseBars again through textChanged, which also enables OK, so the
  // dialog does not open with nothing to accept.
  if (bars_.empty()) edit1_->setText("30");
}

void TWWQV_NN_BT_2::done(int r) {
  foundation::TSpecIniFile ini(DialogSettingsFile("bt2.ini"));
  foundation::WriteControls(ini, "OPTIONS", {combo_box1_, edit1_});
  (void)ini.UpdateFile();  // the last choices only
  TCorvaFontForm::done(r);
}

void TWWQV_NN_BT_2::ApplyKind() {
  const int kind = combo_box1_->currentIndex();
  // Kind 1 compares just the next bar, so there is no count to ask for. The text of the hidden
  // field is still parsed and still decides about OK.
  panel1_->setVisible(kind != 1);
  panel2_->setText(kind == 0 ? "Calculates CORRELATION for" : "Calculates next day price movement COINCIDENCE for");
}

void TWWQV_NN_BT_2::ParseBars() {
  bars_ = ParseBarCounts(edit1_->text().toStdString(), 1);
  // No timer runs in this dialog, so the button has to be updated right where the counts change.
  ok_->setEnabled(!bars_.empty());
}

std::vector<BTCriterion> TWWQV_NN_BT_2::Criteria() const { return ComposeCriteria(combo_box1_->currentIndex(), bars_); }

// ---------------------------------------------------------------------------------------------
// "Modify Neural Net Models"

TWWQV_NN_BT_4::TWWQV_NN_BT_4(QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("WWQV_NN_BT_4");
  setWindowTitle("Modify Neural Net Models");
  auto* layout = new QVBoxLayout(this);
  page_control1_ = foundation::MakeControl<QTabWidget>(this, "PageControl1");
  // Moves a ready-made field onto a page of its own, with a label in front. The fields are created
  // first because their ranges and values are set outside the helper.
  auto page = [this](const char* Caption, const char* Label, QWidget* Field) {
    auto* p = new QWidget(page_control1_);
    auto* l = new QHBoxLayout(p);
    l->addWidget(new QLabel(Label, p));
    l->addWidget(Field, 1);
    Field->setParent(p);
    page_control1_->addTab(p, Caption);
  };
  num_inp1_ = foundation::MakeControl<QDoubleSpinBox>(this, "NumInp1");
  num_inp1_->setRange(2, 100);
  num_inp1_->setValue(9);
  long_edit_mask1_ = Spin(this, "LongEditMask1", 100, 10'000'000, 1000);
  long_edit_mask2_ = Spin(this, "LongEditMask2", 3, 1000, 10);
  // The order of these three calls gives the page indexes that ApplyTo switches on: 0 memory, 1
  // training bars, 2 hidden neurons.
  page("Stock Market Memory", "SM=", num_inp1_);
  page("Training (Basic) Interval", "Bars", long_edit_mask1_);
  page("Amount of Hidden Neurons", "Hidden", long_edit_mask2_);
  layout->addWidget(page_control1_);
  layout->addLayout(foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2").row);
  resize(420, 140);
  CompleteCreation();
}

// Changes one property in each of the given models: the one whose page is in front when the dialog
// closes. With the second page showing 1000, each model gets 1000 bars, and the values on the
// other two pages are ignored.
void TWWQV_NN_BT_4::ApplyTo(std::vector<TBT_Model_Info>& Models) const {
  for (TBT_Model_Info& m : Models) switch (page_control1_->currentIndex()) {
      case 0: TBack_Testing_Info::SetModelSmoothing(m, num_inp1_->value()); break;
      case 1: TBack_Testing_Info::SetModelBars(m, long_edit_mask1_->value()); break;
      default: TBack_Testing_Info::SetModelHidden(m, long_edit_mask2_->value()); break;
    }
}

// ---------------------------------------------------------------------------------------------
// "Calculator"

TWWQV_NN_BT_Calc::TWWQV_NN_BT_Calc(const ScenarioEditorLinks& Links, const foundation::TCorvaDoubleList& Times,
                                   bool Training, QWidget* parent)
    : TCorvaFontForm(parent), links_(Links), times_(Times), training_(Training) {
  setObjectName("WWQV_NN_BT_Calc");
  setWindowTitle("Calculator");
  auto* layout = new QGridLayout(this);
  spin_edit1_ = Spin(this, "SpinEdit1", 1, 10'000'000, 1000);
  spin_edit2_ = Spin(this, "SpinEdit2", 1, 10'000'000, 30);
  panel1_ = PanelLabel(this, "Panel1", "");
  panel2_ = PanelLabel(this, "Panel2", "");
  layout->addWidget(foundation::MakeControl<QLabel>(this, "Label1", "Training Interval"), 0, 0);
  layout->addWidget(spin_edit1_, 0, 1);
  layout->addWidget(foundation::MakeControl<QLabel>(this, "Label3", "bars"), 0, 2);
  layout->addWidget(panel1_, 1, 0, 1, 3);
  layout->addWidget(foundation::MakeControl<QLabel>(this, "Label2", "Testing Interval"), 2, 0);
  layout->addWidget(spin_edit2_, 2, 1);
  layout->addWidget(foundation::MakeControl<QLabel>(this, "Label4", "bars"), 2, 2);
  layout->addWidget(panel2_, 3, 0, 1, 3);
  auto* row = new QHBoxLayout;
  auto* add_training = Button(this, "BitBtn1", "Add Training Interval");
  auto* add_testing = Button(this, "BitBtn2", "Add Testing Interval");
  auto* cancel = Button(this, "BitBtn3", "Cancel");
  row->addWidget(add_training);
  row->addWidget(add_testing);
  row->addWidget(cancel);
  layout->addLayout(row, 4, 0, 1, 3);
  // The caller's half only.
  for (QWidget* w : std::initializer_list<QWidget*>{spin_edit1_, add_training}) w->setEnabled(Training);
  // With Training true, the left-over testing field and its button are disabled, and the other way
  // round; Value relies on this when it picks the field by training_.
  for (QWidget* w : std::initializer_list<QWidget*>{spin_edit2_, add_testing}) w->setEnabled(!Training);
  // Both buttons merely accept. Only one of them is enabled, so there is no need to remember which
  // was pressed.
  connect(add_training, &QPushButton::clicked, this, &QDialog::accept);
  connect(add_testing, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(spin_edit1_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(spin_edit2_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  Refresh();
  resize(460, 180);
  CompleteCreation();
}

void TWWQV_NN_BT_Calc::Refresh() {
  // The end index less one is the bar at which the training interval ends and from which the
  // testing interval counts. Without a profile it is bar 0, and without a model there are no bars
  // and the dates stay empty.
  const int32_t l = links_.Profile ? links_.Profile->TrainingEndIndex() - 1 : 0;
  const int32_t b = links_.Model ? links_.Model->Prices().Count() : 0;
  auto date = [this, b](int64_t I) -> std::string {
    // This test must come before the clamp, which is undefined when its upper bound b - 1 lies
    // below 0.
    if (b <= 0 || !links_.TimeToText) return {};
    // An interval reaching past the prices shows the date of the first or last bar instead of
    // reading outside the list. The index comes in as 64 bits, so adding a large bar count to it
    // cannot overflow.
    const int32_t i = static_cast<int32_t>(std::clamp<int64_t>(I, 0, b - 1));
    return links_.TimeToText(times_.Get(i));
  };
  // With 2000 bars, l at 1500 and the defaults of 1000 and 30, the first panel runs from bar 500
  // to 1500 and the second from 1500 to 1530. A testing interval of 600 would ask for bar 2100 and
  // show the date of bar 1999.
  panel1_->setText(QString::fromStdString("from " + date(int64_t{l} - spin_edit1_->value()) + "  to  " + date(l)));
  panel2_->setText(QString::fromStdString("from " + date(l) + "  to  " + date(int64_t{l} + spin_edit2_->value())));
}

int32_t TWWQV_NN_BT_Calc::Value() const { return training_ ? spin_edit1_->value() : spin_edit2_->value(); }

// ---------------------------------------------------------------------------------------------
// The editor

TWWQV_NN_BT::TWWQV_NN_BT(ScenarioEditorLinks Links, QWidget* parent) : TCorvaFontForm(parent), links_(std::move(Links)) {
  setObjectName("WWQV_NN_BT");
  setWindowTitle("Neural Net Backtesting ");
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  // One column: its title with the counter, the list, the buttons under it.
  auto column = [this, lists](const char* Title, const char* TitleName, const char* CounterName, QLabel*& Counter,
                              const char* ListName, QListWidget*& List, int Height,
                              std::initializer_list<std::pair<QPushButton**, std::pair<const char*, const char*>>> Buttons) {
    // Counter, List and the buttons are members passed by reference or pointer, so they are null
    // until their column has been built; the connections further down depend on all three columns.
    auto* box = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(PanelLabel(this, TitleName, Title), 1);
    Counter = PanelLabel(this, CounterName, "0");
    title->addWidget(Counter);
    box->addLayout(title);
    List = foundation::MakeControl<QListWidget>(this, ListName);
    // Height 0 keeps Qt's own drawing, which suits the outputs because their names carry no codes.
    if (Height > 0) List->setItemDelegate(new CodedItemDelegate(Height, List));
    box->addWidget(List, 1);
    auto* row = new QHBoxLayout;
    for (const auto& [b, text] : Buttons) {
      *b = Button(this, text.first, text.second);
      row->addWidget(*b);
    }
    box->addLayout(row);
    lists->addLayout(box, Height == 15 ? 2 : 1);  // the models' texts are the longest
  };
  column("Price Events (Outputs)", "Panel18", "Panel16", panel16_, "ListBox1", list_box1_, 0,
         {{&speed_button1_, {"SpeedButton1", "Add Output"}},
          {&speed_button2_, {"SpeedButton2", "Delete Output"}},
          {&speed_button3_, {"SpeedButton3", "Clear"}}});
  column("Model (Inputs)", "Panel6", "Panel17", panel17_, "ListBox2", list_box2_, 15,
         {{&speed_button4_, {"SpeedButton4", "Add Inputs"}},
          {&speed_button5_, {"SpeedButton5", "Delete Inputs"}},
          {&speed_button6_, {"SpeedButton6", "Clear"}},
          {&speed_button11_, {"SpeedButton11", "Modify"}}});
  column("Back Testing Criteria", "Panel9", "Panel19", panel19_, "ListBox3", list_box3_, 14,
         {{&speed_button7_, {"SpeedButton7", "Add Criteria"}},
          {&speed_button8_, {"SpeedButton8", "Delete Criteria"}},
          {&speed_button9_, {"SpeedButton9", "Clear"}}});
  layout->addLayout(lists, 1);

  auto* lbc = new QHBoxLayout;
  lbc->addWidget(PanelLabel(this, "Panel15", "Increment LBC"));
  lbc->addWidget(foundation::MakeControl<QLabel>(this, "Label1", "Increment LBC"));
  // The numbers given here and to the shift are only starting values: the Refresh at the end of
  // the constructor overwrites them from the scenario.
  spin_edit1_ = Spin(this, "SpinEdit1", IncrementLBCTimesRange.Min, IncrementLBCTimesRange.Max, 5);
  lbc->addWidget(spin_edit1_);
  lbc->addWidget(foundation::MakeControl<QLabel>(this, "Label2", "times"));
  label3_ = foundation::MakeControl<QLabel>(this, "Label3", "Shift LBC");
  lbc->addWidget(label3_);
  spin_edit2_ = Spin(this, "SpinEdit2", IncrementShiftRange.Min, IncrementShiftRange.Max, 20);
  lbc->addWidget(spin_edit2_);
  label4_ = foundation::MakeControl<QLabel>(this, "Label4", "bars ahead");
  lbc->addWidget(label4_);
  lbc->addWidget(foundation::MakeControl<QLabel>(this, "Label5", "LBC"));
  combo_box1_ = foundation::MakeControl<QComboBox>(this, "ComboBox1");
  combo_box1_->addItems({"Constant Shift", "Normalized (Zero point)", "Random"});
  lbc->addWidget(combo_box1_);
  check_box1_ = foundation::MakeControl<QCheckBox>(this, "CheckBox1", "Randomize before Training");
  lbc->addWidget(check_box1_);
  lbc->addStretch(1);
  layout->addLayout(lbc);

  auto* needs = new QHBoxLayout;
  panel13_ = PanelLabel(this, "Panel13", "...");
  needs->addWidget(panel13_, 1);
  bit_btn8_ = Button(this, "BitBtn8", "Training/Testing Intervals");
  needs->addWidget(bit_btn8_);
  layout->addLayout(needs);

  auto* files = new QHBoxLayout;
  bit_btn3_ = Button(this, "BitBtn3", "Open");
  bit_btn4_ = Button(this, "BitBtn4", "Save");
  bit_btn5_ = Button(this, "BitBtn5", "New");
  bit_btn6_ = Button(this, "BitBtn6", "Save As");
  bit_btn7_ = Button(this, "BitBtn7", "Options");
  for (QPushButton* b : {bit_btn3_, bit_btn4_, bit_btn5_, bit_btn6_, bit_btn7_}) files->addWidget(b);
  files->addStretch(1);
  speed_button10_ = foundation::MakeControl<QToolButton>(this, "SpeedButton10");
  speed_button10_->setText("Preview");
  speed_button10_->setCheckable(true);
  files->addWidget(speed_button10_);
  check_box2_ = foundation::MakeControl<QCheckBox>(this, "CheckBox2", "Create Pictures");
  files->addWidget(check_box2_);
  bit_btn1_ = Button(this, "BitBtn1", "Close and Execute");
  auto* close = Button(this, "BitBtn2", "Close");
  files->addWidget(bit_btn1_);
  files->addWidget(close);
  layout->addLayout(files);

  connect(speed_button1_, &QPushButton::clicked, this, [this] { AddOutput(); });
  connect(speed_button2_, &QPushButton::clicked, this, [this] {
    const int row = list_box1_->currentRow();
    // A list row serves directly as an index into the scenario, because Refresh fills the list in
    // the order of the vector. The check covers an empty list, where the row is -1.
    if (row < 0 || row >= static_cast<int>(scenario_.Outputs.size())) return;
    scenario_.Outputs.erase(scenario_.Outputs.begin() + row);
    Changed();
  });
  connect(speed_button3_, &QPushButton::clicked, this, [this] {
    scenario_.Outputs.clear();
    Changed();
  });
  connect(speed_button4_, &QPushButton::clicked, this, [this] { AddInputs(); });
  connect(speed_button5_, &QPushButton::clicked, this, [this] {
    const int row = list_box2_->currentRow();
    if (row < 0 || row >= static_cast<int>(scenario_.Models.size())) return;
    scenario_.Models.erase(scenario_.Models.begin() + row);
    Changed();
  });
  connect(speed_button6_, &QPushButton::clicked, this, [this] {
    scenario_.Models.clear();
    Changed();
  });
  connect(speed_button11_, &QPushButton::clicked, this, [this] { ModifyModels(); });
  connect(speed_button7_, &QPushButton::clicked, this, [this] { AddCriteria(); });
  connect(speed_button8_, &QPushButton::clicked, this, [this] {
    const int row = list_box3_->currentRow();
    if (row < 0 || row >= static_cast<int>(scenario_.Criteria.size())) return;
    scenario_.Criteria.erase(scenario_.Criteria.begin() + row);
    Changed();
  });
  connect(speed_button9_, &QPushButton::clicked, this, [this] {
    scenario_.Criteria.clear();
    Changed();
  });
  // Wraps a settings handler so that it acts on changes by the user alone. Refresh also sets these
  // controls, and without the guard merely showing a scenario would mark it as modified. No full
  // Refresh follows, since the lists do not depend on these settings.
  auto setting = [this](auto Apply) {
    return [this, Apply] {
      if (refreshing_) return;
      Apply();
      modified_ = true;
      ShowNeeds();
    };
  };
  connect(spin_edit1_, &QSpinBox::valueChanged, this, setting([this] { scenario_.IncrementLBCTimes = spin_edit1_->value(); }));
  connect(spin_edit2_, &QSpinBox::valueChanged, this, setting([this] { scenario_.IncrementShift = spin_edit2_->value(); }));
  connect(combo_box1_, &QComboBox::currentIndexChanged, this,
          setting([this] { scenario_.LBCShiftMode = static_cast<uint8_t>(combo_box1_->currentIndex()); }));
  connect(check_box1_, &QCheckBox::toggled, this, setting([this] { scenario_.RandomizeBeforeTraining = check_box1_->isChecked(); }));
  connect(check_box2_, &QCheckBox::toggled, this, setting([this] { scenario_.CreatePictures = check_box2_->isChecked(); }));
  connect(bit_btn3_, &QPushButton::clicked, this, [this] { OpenScenario(); });
  connect(bit_btn4_, &QPushButton::clicked, this, [this] { SaveScenario(); });
  connect(bit_btn5_, &QPushButton::clicked, this, [this] { NewScenario(); });
  connect(bit_btn6_, &QPushButton::clicked, this, [this] { SaveScenarioAs(); });
  connect(bit_btn7_, &QPushButton::clicked, this, [this] {
    if (links_.ReportOptions) links_.ReportOptions(this);
  });
  connect(bit_btn8_, &QPushButton::clicked, this, [this] { EditIntervals(); });
  connect(bit_btn1_, &QPushButton::clicked, this, [this] {
    // The state from the timer can be half a second old, so it is worked out again before the
    // decision.
    Tick();
    if (!can_execute_) return;
    // The Preview button has no handler that writes to the scenario, so its state is taken over
    // here, before the editor closes.
    scenario_.Preview = speed_button10_->isChecked();
    scenario_.CreatePictures = check_box2_->isChecked();
    accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  bit_btn7_->setToolTip(links_.ReportOptions ? QString() : QString::fromLatin1(OptionsNotBuiltHint));
  bit_btn7_->setEnabled(bool(links_.ReportOptions));
  // Created stopped; showEvent starts it and hideEvent stops it.
  timer1_ = new QTimer(this);
  connect(timer1_, &QTimer::timeout, this, [this] { Tick(); });
  Refresh();
  resize(1000, 560);
  CompleteCreation();
}

TWWQV_NN_BT::~TWWQV_NN_BT() = default;

// Prepares what depends on the current prices: the time axis, which reaches past the last bar and
// is used for outputs, loading and the calculator, and the number of bars left for verifying and
// testing. Without a model both keep their former values.
void TWWQV_NN_BT::BuildTimeAxis() {
  if (!links_.Model) return;
  const prices::TTime_Set& prices = links_.Model->Prices();
  neuralnet::BuildForecastTimeAxis(prices, prices.Tick, links_.Model->EndTime, links_.IsNonTradingMoment, times_);
  available_ = links_.Profile ? links_.Profile->CountBarsIn(foundation::IntervalVerifyingAndTesting) : 0;
}

void TWWQV_NN_BT::showEvent(QShowEvent* e) {
  // Has to come before Refresh, which compares the scenario's needs with the count of available
  // bars found here.
  BuildTimeAxis();
  TCorvaFontForm::showEvent(e);
  Refresh();
  timer1_->start(500);
}

void TWWQV_NN_BT::hideEvent(QHideEvent* e) {
  timer1_->stop();
  TCorvaFontForm::hideEvent(e);
}

// Rebuilds the whole window from the scenario, which is the one source of truth; the lists are
// never edited on their own.
void TWWQV_NN_BT::Refresh() {
  // Setting the controls below sends their change signals; the flag makes the handlers ignore them
  // until the values are in.
  refreshing_ = true;
  spin_edit1_->setValue(scenario_.IncrementLBCTimes);
  spin_edit2_->setValue(scenario_.IncrementShift);
  check_box1_->setChecked(scenario_.RandomizeBeforeTraining != 0);
  combo_box1_->setCurrentIndex(scenario_.LBCShiftMode);
  speed_button10_->setChecked(scenario_.Preview != 0);
  check_box2_->setChecked(scenario_.CreatePictures != 0);
  refreshing_ = false;
  list_box1_->clear();
  for (const auto& o : scenario_.Outputs) list_box1_->addItem(QString::fromStdString(o->FullName));
  list_box2_->clear();
  static const foundation::GlyphSettings no_glyphs{};
  for (const TBT_Model_Info& m : scenario_.Models)
    AddCodedItem(list_box2_, ModelInfoText(m, 0, links_.Glyphs ? *links_.Glyphs : no_glyphs));
  list_box3_->clear();
  for (const BTCriterion& c : scenario_.Criteria) AddCodedItem(list_box3_, CriterionText(c, false));
  // Clearing the lists lost the current rows, so the first one is chosen again. After a deletion
  // the next click on Delete therefore acts on the first entry, not on the neighbour of the
  // deleted one.
  for (QListWidget* l : {list_box1_, list_box2_, list_box3_})
    if (l->count() > 0) l->setCurrentRow(0);
  ShowNeeds();
  Tick();
}

void TWWQV_NN_BT::ShowNeeds() {
  // The needs are worked out from the scenario on each call, not stored, so the text fits the
  // settings and the bar count of the moment.
  const ScenarioNeeds n = NeedsOf(scenario_, available_);
  panel13_->setText(QString::fromStdString(n.Missing.empty() ? n.Text : n.Text + " " + n.Missing));
  panel13_->setStyleSheet(QString("color: %1; font-weight: %2").arg(n.Red() ? "red" : "black", n.Short ? "bold" : "normal"));
}

void TWWQV_NN_BT::Tick() {
  const bool outputs = !scenario_.Outputs.empty(), models = !scenario_.Models.empty(),
             criteria = !scenario_.Criteria.empty();
  speed_button2_->setEnabled(list_box1_->currentRow() >= 0);
  speed_button3_->setEnabled(outputs);
  speed_button5_->setEnabled(list_box2_->currentRow() >= 0);
  speed_button6_->setEnabled(models);
  speed_button11_->setEnabled(models);
  speed_button8_->setEnabled(list_box3_->currentRow() >= 0);
  speed_button9_->setEnabled(criteria);
  // Two conditions meet here: there must be someone to run the scenario, and the scenario must be
  // complete enough for the available bars. The click handler reads the same flag.
  can_execute_ = links_.Execute && CanExecute(scenario_, NeedsOf(scenario_, available_));
  bit_btn1_->setEnabled(can_execute_);
  bit_btn1_->setToolTip(links_.Execute ? QString() : QString::fromLatin1(RunNotBuiltHint));
  bit_btn4_->setEnabled(modified_ && !scenario_.IsEmpty());
  // A scenario without a file is stored through Save, which then asks for a name; Save As is meant
  // for a copy of one that already has a file.
  bit_btn6_->setEnabled(!scenario_.ScenarioFile.empty() && !scenario_.IsEmpty());
  // The shift in bars and the randomizing option can be changed in mode 0, "Constant Shift",
  // alone.
  const bool constant = scenario_.LBCShiftMode == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{spin_edit2_, check_box1_, label3_, label4_}) w->setEnabled(constant);
  setWindowTitle(QString::fromStdString("Neural Net BackTesting : " +
                                        (scenario_.ScenarioFile.empty() ? std::string("New Scenario") : scenario_.ScenarioFile)));
  panel16_->setText(QString::number(list_box1_->count()));
  panel17_->setText(QString::number(list_box2_->count()));
  panel19_->setText(QString::number(list_box3_->count()));
}

void TWWQV_NN_BT::Changed() {
  // Set before Refresh, because Refresh ends in Tick, which enables Save according to this flag.
  modified_ = true;
  Refresh();
}

void TWWQV_NN_BT::AddOutput() {
  if (!links_.Model) return;
  // The context points at the model's prices and the editor's time axis; both outlive the modal
  // dialog that uses it.
  OutputsMasterContext context;
  context.Prices = &links_.Model->Prices();
  context.Times = &times_;
  context.ViewFrom = links_.Model->StartTime;
  context.ViewTo = links_.Model->EndTime;
  context.Zigzag = links_.Zigzag;
  context.TimeToText = links_.TimeToText;
  const std::optional<OutputEventDefinition> d =
      EditOutputDefinition(this, context, static_cast<int32_t>(scenario_.Outputs.size()));
  if (!d) return;
  // The event is computed on the same prices and time axis that the dialog displayed. The scenario
  // owns it from here on.
  scenario_.Outputs.push_back(std::make_unique<TStockEventStruct>(links_.Model->Prices(), *d, times_));
  Changed();
}

void TWWQV_NN_BT::AddInputs() {
  // The current model is offered only if the link exists and reports one.
  TWWQV_NN_BT_1 dialog(links_, links_.CurrentModelAvailable && links_.CurrentModelAvailable(), this);
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog builds a fresh list for this call, so its entries can be moved out of it.
  for (TBT_Model_Info& m : dialog.Models()) scenario_.Models.push_back(std::move(m));
  Changed();
}

void TWWQV_NN_BT::AddCriteria() {
  TWWQV_NN_BT_2 dialog(links_, this);
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return;
  for (const BTCriterion& c : dialog.Criteria()) scenario_.Criteria.push_back(c);
  Changed();
}

void TWWQV_NN_BT::ModifyModels() {
  TWWQV_NN_BT_4 dialog(this);
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.ApplyTo(scenario_.Models);
  Changed();
}

// Serves both "Add" dialogs, which pass themselves as Parent so that the calculator opens above
// them. The value is appended to the text of their field, whose textChanged signal makes them
// parse it again.
void TWWQV_NN_BT::AppendCalculated(QLineEdit* Bars, bool Training, QWidget* Parent) {
  TWWQV_NN_BT_Calc dialog(links_, times_, Training, Parent);
  foundation::PlaceNearCursor(&dialog, true, true);
  if (dialog.exec() != QDialog::Accepted) return;
  const int32_t value = dialog.Value();
  const std::vector<int32_t> have = ParseBarCounts(Bars->text().toStdString(), 1);
  // A count already in the field is not added twice: "1000 500" stays the same for 500 and becomes
  // "1000 500 250" for 250.
  if (std::find(have.begin(), have.end(), value) != have.end()) return;
  Bars->setText(Bars->text() + " " + QString::number(value));
}

void TWWQV_NN_BT::OpenScenario() {
  if (!links_.Model) return;
  MakeLibFolder();
  const std::optional<std::string> name = platform::OpenFileName("Open", LibFolder(), ScenarioFilter);
  if (!name || name->empty()) return;
  // Declared ahead of the reference below, which may refer to it until the load is over.
  const foundation::T_QV_All_Options defaults;
  const foundation::T_QV_All_Options& style = links_.Style ? *links_.Style : defaults;
  // Loading needs the prices and the time axis for the outputs, and the style's options are passed
  // along with them. If it fails, the message is shown and the lists are not rebuilt.
  if (const foundation::Outcome o =
          scenario_.LoadScenario(*name, links_.Model->Prices(), times_, style.SpectrumModel, style.AstroCriteria);
      !o) {
    platform::MessageBox(o.message(), "");
    return;
  }
  Refresh();
  modified_ = false;
}

// Tells the user about a failure itself, so callers have only to stop on false.
bool TWWQV_NN_BT::WriteTo(const std::string& File) {
  if (const foundation::Outcome o = scenario_.SaveScenario(File); !o) {
    platform::MessageBox(o.message(), "");
    return false;
  }
  return true;
}

bool TWWQV_NN_BT::SaveScenario() {
  MakeLibFolder();
  std::string file;
  if (!scenario_.ScenarioFile.empty()) {
    // Into the library, whatever folder the name came from; the caption names the file written.
    file = LibFolder() + fs::path(scenario_.ScenarioFile).filename().string();
  } else {
    const std::optional<std::string> name = platform::SaveFileName("Save", LibFolder(), ScenarioFilter);
    if (!name || name->empty()) return false;
    file = WithBt(*name);
  }
  // The file name and the modified flag change only after a successful write, so after a failure
  // the scenario still counts as unsaved and Save stays available.
  if (!WriteTo(file)) return false;
  scenario_.ScenarioFile = file;
  modified_ = false;
  Tick();
  return true;
}

void TWWQV_NN_BT::SaveScenarioAs() {
  MakeLibFolder();
  const std::optional<std::string> name = platform::SaveFileName("Save As", LibFolder(), ScenarioFilter);
  if (!name || name->empty()) return;
  WriteTo(WithBt(*name));  // the copy does not become the current file
}

void TWWQV_NN_BT::NewScenario() {
  if (modified_) {
    const std::string question =
        scenario_.ScenarioFile.empty()
            ? "Do you want to save this Back Testing scenario into file?"
            : "The Back Testing scenario file " + fs::path(scenario_.ScenarioFile).filename().string() +
                  " has been changed. Do you want to save it?";
    if (platform::MessageBox(question, "", platform::PromptButtons::YesNo, platform::PromptIcon::Question) ==
        platform::PromptAnswer::Yes)
      SaveScenario();
  }
  // The emptied scenario has no file name either way of answering, and the flag is reset after
  // Refresh so that the new scenario starts as unchanged.
  scenario_.Clear();
  Refresh();
  modified_ = false;
}

// Opens the intervals dialog with the number of bars the scenario needs. Confirming it can move
// the boundaries in the profile, so the bars are counted again, the needs are shown anew and the
// chart is told.
void TWWQV_NN_BT::EditIntervals() {
  if (!links_.Profile || !links_.ProfileOptions) return;
  if (!ShowIntervalsDialog(scenario_.BarsNeeded(), -1, *links_.Profile, *links_.ProfileOptions, this)) return;
  available_ = links_.Profile->CountBarsIn(foundation::IntervalVerifyingAndTesting);
  ShowNeeds();
  if (links_.ChartChanged) links_.ChartChanged();
}

void ShowScenarioEditor(TWWQV_NN_BT& Editor) {
  // The editor is accepted through "Close and Execute", whose handler first checks that the
  // scenario can run. The run starts after exec has returned, so the editor is no longer open in
  // front of it.
  if (Editor.exec() == QDialog::Accepted && Editor.Links().Execute) Editor.Links().Execute(Editor.Scenario());
}

}  // namespace neuralnet
