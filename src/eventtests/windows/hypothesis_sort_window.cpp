/*
 * Sorts tested hypotheses by ratio levels, shows them in a histogram and a grid, and turns the
 * chosen ones into a prediction chart or file. The levels live in one program-wide SortLevels: the
 * sliders write them, UpdateUseLabel selects by them into used_, and the grid and histogram are
 * drawn from the result. Because used_ holds indexes into the hypothesis list, it must be rebuilt
 * after the list changes and before the selected rows are filled. The chart takes clicks once
 * RecalculatePrediction has run, and hands the picked moment or interval to other windows by
 * broadcast. A separate dialog asks for the file name, description and notes.
 */
#include "eventtests/windows/hypothesis_sort_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "astro/date_texts.h"
#include "events/event_text.h"
#include "events/occurrence_list.h"
#include "eventtests/hypothesis_file.h"
#include "eventtests/prediction_file.h"
#include "eventtests/windows/hypothesis_test_window.h"
#include "foundation/axes.h"
#include "foundation/bare_file_name.h"
#include "foundation/colour.h"
#include "foundation/message_codes.h"
#include "foundation/missing_value.h"
#include "foundation/windows/broadcast.h"
#include "foundation/program_files.h"
#include "foundation/time_scale.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"
#include "platform/prompts.h"
#include "prices/price_series.h"
#include "prices/windows/turning_points_boxes.h"

namespace eventtests {

using foundation::ValueToPixel;

namespace {

// Character codes drawn in SymbolFont by FillMarks: the first for a hypothesis that fails the
// levels, the second for one that passes.
constexpr char kFalseGlyph = 64, kTrueGlyph = 63;
// Chart width as a multiple of its height. It is shared by the sort windows and outlives them, so
// the value last applied greets the next opening.
int PredictionAspect = 3;

// No separator is added between folder and name, so the folder text has to end with one. An empty
// Name gives the folder itself.
std::string DynPath(const std::string& Name) {
  return foundation::ProgramFolder(foundation::DynFolder) + Name;
}

// The prediction files of DYN\ (the extension in either case), sorted.
QStringList PredictionFiles() {
  QStringList names;
  // With an error code, a folder that cannot be opened yields an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(DynPath(""), ec)) {
    std::string ext = entry.path().extension().string();
    // The cast matters because toupper is undefined for negative char values. The extension keeps
    // its dot, so PredictionExtension must be in upper case with a dot to match.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (entry.is_regular_file(ec) && ext == PredictionExtension)
      names << QString::fromStdString(entry.path().filename().string());
  }
  names.sort();
  return names;
}

// The existing file of DYN\ named Name with the prediction extension in either case.
bool PredictionExists(const std::string& Name) {
  // The extension is put on first, so a name typed without it still finds its file.
  const QString wanted = QString::fromStdString(WithFileExtension(Name, PredictionExtension));
  for (const QString& f : PredictionFiles())
    if (f.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Cuts at the last slash of either kind: "old\May" gives "May". Text that ends in a slash gives an
// empty name, which the dialog treats as a cancel.
std::string FileNamePart(const std::string& Text) {
  const size_t slash = Text.find_last_of("/\\");
  return slash == std::string::npos ? Text : Text.substr(slash + 1);
}

}  // namespace

// Made at the first call and kept until the program ends. The result is a reference, so a change
// made through it is seen by the other users at once.
SortLevels& ProgramSortLevels() {
  static SortLevels levels;
  return levels;
}

// ---- "Save Prediction File" -------------------------------------------------------------------

TSS_S20::TSS_S20(const std::string& Description, int MaxLen, QWidget* parent)
    : TCorvaFontForm(parent), max_len_(MaxLen) {
  using foundation::MakeControl;
  setObjectName("SS_S20");
  setWindowTitle("Save Prediction File");
  name_ = MakeControl<QLineEdit>(this, "Edit1");
  files_ = MakeControl<QListWidget>(this, "FileListBox1");
  // Filled before the list is connected to Pick, so filling cannot overwrite the Description
  // passed in.
  files_->addItems(PredictionFiles());
  group_ = MakeControl<QGroupBox>(this, "GroupBox1");
  description_ = MakeControl<QLineEdit>(group_, "Edit2");
  description_->setText(QString::fromStdString(Description));
  notes_ = MakeControl<QPlainTextEdit>(group_, "Memo1");
  auto* group_layout = new QVBoxLayout(group_);
  group_layout->addWidget(MakeControl<QLabel>(group_, "Label2", "Short Description"));
  group_layout->addWidget(description_);
  group_layout->addWidget(MakeControl<QLabel>(group_, "Label3", "Notes"));
  group_layout->addWidget(notes_, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(MakeControl<QLabel>(this, "Label1", "File"));
  left->addWidget(name_);
  left->addWidget(files_, 1);
  // Where the file goes: always DYN\ of the program folder.
  auto* folder = MakeControl<QLabel>(this, "LabelFolder", QString::fromStdString(DynPath("")));
  folder->setWordWrap(true);
  left->addWidget(folder);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 1);
  row->addWidget(group_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row, 1);
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  resize(620, 380);
  connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& n) { Pick(n); });
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) { group_->setTitle("File : " + t); });
  // Setting no name fires no textChanged, so the first title is written by hand.
  group_->setTitle("File : ");
}

// Picking a file replaces the name, description and notes already typed. A header that cannot be
// read gives an empty description, and missing notes leave the box empty. An empty Name means that
// no item is current.
void TSS_S20::Pick(const QString& Name) {
  if (Name.isEmpty()) return;
  name_->setText(Name);
  const std::string path = DynPath(Name.toStdString());
  description_->setText(QString::fromStdString(HypothesisFileHeader(path, "").value_or("")));
  notes_->clear();
  if (const auto lines = ReadPredictionNotes(path))
    for (const std::string& l : *lines) notes_->appendPlainText(QString::fromStdString(l));
}

// max_len_ counts UTF-8 bytes, not letters: a limit of 255 holds 255 Latin letters but only 127
// Cyrillic ones, which take two bytes each. The file name loses its spaces at both ends and any
// folder part.
SavedPrediction TSS_S20::Value() const {
  std::string description = description_->text().toStdString();
  if (static_cast<int>(description.size()) > max_len_) description.resize(static_cast<size_t>(max_len_));
  return {FileNamePart(name_->text().trimmed().toStdString()), description};
}

// The checks run from the cheapest to the one that asks the user, and the notes are written last.
// A refused name, a "No" or a failed write returns without the base accept, so the dialog stays
// open with the input kept. An empty name closes it as cancelled. Only the notes are written here;
// the prediction itself is left to the caller.
void TSS_S20::accept() {
  const std::string name = Value().FileName;
  if (name.empty()) {
    reject();
    return;
  }
  if (!foundation::IsBareFileName(name)) {
    platform::MessageBox("\"" + name + "\" is not a file name.");
    return;
  }
  // Nothing is written before an existing file may be replaced.
  if (PredictionExists(name) &&
      platform::MessageBox("File " + name + " is already exist , replace(Y) ?", "",
                           platform::PromptButtons::YesNo) != platform::PromptAnswer::Yes)
    return;
  std::vector<std::string> lines;
  for (const QString& l : notes_->toPlainText().split('\n')) lines.push_back(l.toStdString());
  // Splitting gives one empty string for empty text and for a final line break. Dropping it makes
  // empty notes zero lines, and "a" with a break after it one line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (const foundation::Outcome o = WritePredictionNotes(DynPath(name), lines); !o) {
    platform::MessageBox(o.message());
    return;
  }
  TCorvaFontForm::accept();
}

std::optional<SavedPrediction> ShowSavePredictionDialog(QWidget* Owner, const QFont& Font,
                                                        const std::string& Description, int MaxLen) {
  // The dialog lives on the stack, so its controls can still be read by Value after exec has
  // returned.
  TSS_S20 dialog(Description, MaxLen, Owner);
  dialog.setFont(Font);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  SavedPrediction saved = dialog.Value();
  if (saved.FileName.empty()) return std::nullopt;
  return saved;
}

// ---- The sort window ----------------------------------------------------------------------------

TDD_Find2::TDD_Find2(TDD_Find& Test, QWidget* parent)
    : TCorvaFontForm(parent), test_(Test) {
  using foundation::MakeControl;
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  setObjectName("DD_Find2");
  setWindowTitle(" Hypothesis Sort");

  histogram_box_ = new prices::TurningPaintBox("PaintBox1", [this](QPainter& p, int w, int h) { PaintHistogram(p, w, h); });
  histogram_box_->setParent(this);
  histogram_box_->setMinimumSize(300, 110);
  grid_ = MakeControl<QTableWidget>(this, "StringGrid1");
  grid_->setColumnCount(4);
  grid_->setHorizontalHeaderLabels({"", " CORR", " N", " HYPOTHESIS"});
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (auto [c, w] : {std::pair{0, 24}, {1, 56}, {2, 35}, {3, 236}}) grid_->setColumnWidth(c, w);
  grid_->horizontalHeader()->setStretchLastSection(true);

  params_ = MakeControl<QGroupBox>(this, "GroupBox1");
  static_cast<QGroupBox*>(params_)->setTitle("Sort Parametrs");
  up_label_ = MakeControl<QLabel>(params_, "Label2", "Up Level");
  down_label_ = MakeControl<QLabel>(params_, "Label3", "Down Level");
  use_label_ = MakeControl<QLabel>(params_, "Label4");
  min_label_ = MakeControl<QLabel>(params_, "Label5", "Min Occurence");
  moment_label_ = MakeControl<QLabel>(params_, "Label8", ".....");
  up_ = MakeControl<QSlider>(params_, "TrackBar1");
  up_->setOrientation(Qt::Horizontal);
  // The sliders hold hundredths: 100 to 300 stands for an Up level of 1.00 to 3.00, and -1 to 100
  // for a Down level of -0.01 to 1.00.
  up_->setRange(100, 300);
  down_ = MakeControl<QSlider>(params_, "TrackBar2");
  down_->setOrientation(Qt::Horizontal);
  down_->setRange(-1, 100);
  min_occurrence_ = MakeControl<QScrollBar>(params_, "ScrollBar3");
  min_occurrence_->setOrientation(Qt::Horizontal);
  algorithm_ = MakeControl<QComboBox>(params_, "ComboBox1");
  // RecalculatePrediction tells the algorithms apart by index, 1 being Summ, and PaintPrediction
  // takes style index 0 as lines. Reordering either list changes what is calculated or drawn.
  algorithm_->addItems({"Multiply", "Summ"});
  style_ = MakeControl<QComboBox>(params_, "ComboBox2");
  style_->addItems({"Lines", "Color Style"});
  only_selected_ = MakeControl<QCheckBox>(params_, "CheckBox1", "Show only Selected");
  delete_unselected_ = MakeControl<QPushButton>(params_, "BitBtn3", "Delete Unselected");
  prepare_ = MakeControl<QPushButton>(params_, "BitBtn6", "Prepeare Prediction File");
  inverse_ = MakeControl<QPushButton>(params_, "BitBtn7", "Inverse");
  essential_ = MakeControl<QPushButton>(params_, "BitBtn8", "Select essential events");
  auto* transits = MakeControl<QToolButton>(params_, "SpeedButton1");
  transits->setText("T");
  transits->setToolTip("Transit information");
  // ShowTransits is optional: the button is dead without it, and the click tests it again before
  // calling.
  transits->setEnabled(static_cast<bool>(test_.Context().ShowTransits));
  connect(transits, &QToolButton::clicked, this, [this] {
    if (test_.Context().ShowTransits) test_.Context().ShowTransits(this);
  });
  auto* g = new QGridLayout(params_);
  g->addWidget(up_label_, 0, 0);
  g->addWidget(up_, 0, 1);
  g->addWidget(down_label_, 1, 0);
  g->addWidget(down_, 1, 1);
  g->addWidget(min_label_, 2, 0);
  g->addWidget(min_occurrence_, 2, 1);
  g->addWidget(use_label_, 3, 0, 1, 2);
  g->addWidget(MakeControl<QLabel>(params_, "Label6", "Prediction algoriphm"), 4, 0);
  g->addWidget(algorithm_, 4, 1);
  g->addWidget(MakeControl<QLabel>(params_, "Label9", "Prediction Chart Style"), 5, 0);
  g->addWidget(style_, 5, 1);
  g->addWidget(only_selected_, 6, 0);
  g->addWidget(delete_unselected_, 6, 1);
  g->addWidget(essential_, 7, 0);
  g->addWidget(inverse_, 7, 1);
  g->addWidget(prepare_, 8, 0, 1, 2);
  g->addWidget(transits, 9, 0);
  g->addWidget(moment_label_, 9, 1);

  panel3_ = MakeControl<QWidget>(this, "Panel3");
  recalculate_ = MakeControl<QPushButton>(panel3_, "BitBtn4", "Recalculate Prediction");
  aspect_ = MakeControl<QSpinBox>(panel3_, "SpinEdit1");
  aspect_->setRange(1, 100);
  aspect_apply_ = MakeControl<QPushButton>(panel3_, "BitBtn5", "Apply");
  aspect_apply_->setToolTip("Chart width as a multiple of its height");
  auto* p3 = new QHBoxLayout(panel3_);
  p3->setContentsMargins(0, 0, 0, 0);
  p3->addWidget(recalculate_);
  p3->addStretch(1);
  p3->addWidget(MakeControl<QLabel>(panel3_, "Label7", "X/Y="));
  p3->addWidget(aspect_);
  p3->addWidget(aspect_apply_);

  chart_ = new prices::TurningPaintBox("PaintBox2", [this](QPainter& p, int w, int h) { PaintPrediction(p, w, h); });
  chart_->setCursor(Qt::CrossCursor);
  chart_->OnMouse = [this](int kind, int x, int y, bool) { ChartMouse(kind, x, y); };
  // Draws the dotted frame of a drag in progress over the chart. normalized() lets the drag go
  // left or up as well as right or down.
  chart_->Overlay = [this](QPainter& p, int, int) {
    if (drag_x0_ == NoDrag) return;
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(QRect(QPoint(drag_x0_, drag_y0_), QPoint(drag_x_, drag_y_)).normalized());
  };
  auto* scroll = MakeControl<QScrollArea>(this, "ScrollBox1");
  scroll->setWidget(chart_);
  // The chart keeps its own size and is scrolled; a resizable widget would be fitted to the scroll
  // area.
  scroll->setWidgetResizable(false);
  scroll->setMinimumHeight(200);

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(MakeControl<QLabel>(this, "Label1", "Distribution of Correlation Function"));
  left->addWidget(histogram_box_);
  left->addWidget(grid_, 1);
  top->addLayout(left, 3);
  top->addWidget(params_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 3);
  layout->addWidget(panel3_);
  layout->addWidget(scroll, 2);
  resize(860, 680);

  // Each signal stores all three controls. While InitMinOccurrence sets them one by one, filling_
  // blocks this; otherwise moving the first slider would save the old position of the second as
  // the Down level.
  auto levels_moved = [this] {
    if (filling_) return;
    SortLevels& l = ProgramSortLevels();
    l.Up = up_->value() / 100.0;
    l.Down = down_->value() / 100.0;
    l.MinOccurrence = min_occurrence_->value();
    LevelsChanged();
  };
  connect(up_, &QSlider::valueChanged, this, levels_moved);
  connect(down_, &QSlider::valueChanged, this, levels_moved);
  connect(min_occurrence_, &QScrollBar::valueChanged, this, levels_moved);
  connect(only_selected_, &QCheckBox::toggled, this, [this] { RefillGrid(); });
  connect(recalculate_, &QPushButton::clicked, this, [this] { RecalculatePrediction(); });
  connect(prepare_, &QPushButton::clicked, this, [this] { PreparePredictionFile(); });
  connect(inverse_, &QPushButton::clicked, this, [this] { Inverse(); });
  connect(delete_unselected_, &QPushButton::clicked, this, [this] { DeleteUnselected(); });
  connect(essential_, &QPushButton::clicked, this, [this] { SelectEssential(); });
  connect(style_, &QComboBox::currentIndexChanged, this, [this] { chart_->Invalidate(); });
  // The height stays and the width follows it: at height 220, a value of 4 gives 880 pixels.
  connect(aspect_apply_, &QPushButton::clicked, this, [this] {
    PredictionAspect = aspect_->value();
    chart_->setFixedSize(chart_->height() * PredictionAspect, chart_->height());
    chart_->Invalidate();
  });
  timer_ = new QTimer(this);
  timer_->setInterval(300);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

// Polls the test every 300 ms, so the buttons follow a change that nobody reported here. A Qt
// child of a disabled parent stays disabled, so SetEnabledParts must allow them too.
void TDD_Find2::Tick() {
  const bool tested = test_.Tested();
  for (QWidget* w : std::initializer_list<QWidget*>{recalculate_, prepare_, inverse_}) w->setEnabled(tested);
}

TDD_Find2::~TDD_Find2() = default;

// Spontaneous events come from the window system, for instance on restoring a minimized window,
// and must not reset the controls. A show by the program does reset them, also on reopening.
void TDD_Find2::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

// Puts the window into its starting state at each opening. The minimum occurrence is set before
// HypothesesChanged, which selects by the levels. Clearing chart_ready_ leaves the chart deaf to
// the mouse until a prediction is calculated.
void TDD_Find2::FormShow() {
  style_->setCurrentIndex(1);
  chart_ready_ = false;
  aspect_->setValue(PredictionAspect);
  only_selected_->setChecked(false);
  occurrences_ = std::make_unique<events::TSingleEventsList>();
  const int h = 220;
  chart_->setFixedSize(h * PredictionAspect, h);
  InitMinOccurrence();
  algorithm_->setCurrentIndex(0);
  test_.Model().Bar(0).DynamicValue = -1.0;
  HypothesesChanged();
  timer_->start();
  Tick();
}

// Frees the occurrence list, which FormShow makes anew. Until then RecalculatePrediction finds it
// null and returns.
void TDD_Find2::closeEvent(QCloseEvent* e) {
  timer_->stop();
  occurrences_.reset();
  TCorvaFontForm::closeEvent(e);
}

// Loads the stored Up and Down levels into the sliders, but replaces the minimum occurrence by the
// one proposed for the present hypotheses.
void TDD_Find2::InitMinOccurrence() {
  const SortLevels l = ProgramSortLevels();
  const OccurrenceChoice c = ProposedMinOccurrence(test_.Hypotheses());
  filling_ = true;
  // Rounding is needed because 1.15 * 100 is slightly under 115 in binary and a plain cast would
  // give 114.
  up_->setValue(static_cast<int>(std::nearbyint(l.Up * 100)));
  down_->setValue(static_cast<int>(std::nearbyint(l.Down * 100)));
  // The range goes first, as setValue clamps to the range in force and a larger proposal would be
  // cut to the old maximum.
  min_occurrence_->setRange(0, c.Maximum);
  min_occurrence_->setValue(c.Proposed);
  filling_ = false;
  // The levels are read back from the controls, so they match what is shown: a stored Up of 3.5 is
  // clamped to 300 and becomes 3.00.
  SortLevels& levels = ProgramSortLevels();
  levels.Up = up_->value() / 100.0;
  levels.Down = down_->value() / 100.0;
  levels.MinOccurrence = min_occurrence_->value();
  up_label_->setText(QString::asprintf("Up=%4.2f", levels.Up));
  down_label_->setText(QString::asprintf("Down=%4.2f", levels.Down));
  min_label_->setText("Min Occurence=" + QString::number(levels.MinOccurrence));
}

// Without a test there are no rows to rank, so the grid is emptied and the controls disabled.
// Otherwise UpdateUseLabel comes first, since RefillGrid may read used_.
void TDD_Find2::HypothesesChanged() {
  const bool tested = test_.Tested();
  SetEnabledParts(tested);
  if (!tested) {
    grid_->setRowCount(0);
    histogram_ = RatioHistogramOf(test_.Hypotheses());
    histogram_box_->Invalidate();
    return;
  }
  UpdateUseLabel();
  RefillGrid();
}

// New ratios call for a new proposal, so a minimum occurrence set by the user is replaced; Up and
// Down are kept. Inverse also comes through here, as it changes the ratios like a fresh test.
void TDD_Find2::HypothesesTested() {
  SetEnabledParts(true);
  InitMinOccurrence();
  test_.Model().Bar(0).DynamicValue = -1.0;
  chart_->Invalidate();
  UpdateUseLabel();
  RefillGrid();
}

void TDD_Find2::SetEnabledParts(bool On) {
  params_->setEnabled(On);
  panel3_->setEnabled(On);
}

// Moving a level leaves the rows of the full list alone, so only their marks are rewritten. With
// only the selected shown, the set of rows itself changes and the grid is refilled.
void TDD_Find2::LevelsChanged() {
  const SortLevels& l = ProgramSortLevels();
  up_label_->setText(QString::asprintf("Up=%4.2f", l.Up));
  down_label_->setText(QString::asprintf("Down=%4.2f", l.Down));
  min_label_->setText("Min Occurence=" + QString::number(l.MinOccurrence));
  histogram_box_->Invalidate();
  UpdateUseLabel();
  if (only_selected_->isChecked())
    FillSelectedGrid();
  else
    FillMarks();
}

// Rebuilds used_, the list indexes of the chosen hypotheses. It must run after each change of the
// levels or the list and before FillSelectedGrid, or the indexes there would be out of date.
void TDD_Find2::UpdateUseLabel() {
  used_ = SelectForPrediction(test_.Hypotheses(), ProgramSortLevels());
  use_label_->setText(QString::fromStdString(UseLabelText(static_cast<int32_t>(used_.size()), test_.Hypotheses().Count())));
}

QString TDD_Find2::UseLabel() const { return use_label_->text(); }

void TDD_Find2::RefillGrid() {
  if (only_selected_->isChecked())
    FillSelectedGrid();
  else
    FillGrid();
}

namespace {

// Fills columns 1 to 3 and leaves column 0 to the caller. The table owns the items and deletes
// those they replace. The event text needs the symbol font to be readable.
void SetRow(QTableWidget* Grid, int Row, const HypothesisRecord& Rec, const events::EventTextSettings& Texts) {
  Grid->setItem(Row, 1, new QTableWidgetItem(QString::asprintf(" %7.3f", Rec.Ratio)));
  Grid->setItem(Row, 2, new QTableWidgetItem(QString::asprintf(" %d", Rec.Count)));
  auto* text = new QTableWidgetItem(QString::fromStdString(events::EventText(Rec.Event, Texts, true)));
  text->setFont(foundation::SymbolFont(10));
  Grid->setItem(Row, 3, text);
}

}  // namespace

// Row i shows hypothesis i, the match FillMarks relies on. The row count is set before FillMarks,
// which does nothing when the count differs from the list.
void TDD_Find2::FillGrid() {
  const THypothesisList& list = test_.Hypotheses();
  const events::EventTextSettings texts = test_.Context().Texts();
  histogram_ = RatioHistogramOf(list);
  grid_->setRowCount(list.Count());
  for (int32_t i = 0; i < list.Count(); ++i) SetRow(grid_, i, list.Item(i), texts);
  FillMarks();
  histogram_box_->Invalidate();
}

void TDD_Find2::FillMarks() {
  const THypothesisList& list = test_.Hypotheses();
  // A different row count means the grid is emptied or shows a selection, where row i is not
  // hypothesis i.
  if (grid_->rowCount() != list.Count()) return;
  for (int32_t i = 0; i < list.Count(); ++i) {
    auto* mark = new QTableWidgetItem(QString(QChar(PassesLevels(list.Item(i), ProgramSortLevels()) ? kTrueGlyph : kFalseGlyph)));
    mark->setFont(foundation::SymbolFont(10));
    grid_->setItem(i, 0, mark);
  }
}

void TDD_Find2::FillSelectedGrid() {
  const THypothesisList& list = test_.Hypotheses();
  const events::EventTextSettings texts = test_.Context().Texts();
  grid_->setRowCount(static_cast<int>(used_.size()));
  for (size_t k = 0; k < used_.size(); ++k) {
    // Overwrites a mark left from the full list; rows here are selected already. Row k shows
    // hypothesis used_[k].
    grid_->setItem(static_cast<int>(k), 0, new QTableWidgetItem(""));
    SetRow(grid_, static_cast<int>(k), list.Item(used_[k]), texts);
  }
}

void TDD_Find2::DeleteUnselected() {
  THypothesisList& list = test_.Hypotheses();
  // Runs backwards because a deletion shifts the later items down: after deleting item 2, the old
  // item 3 becomes 2, and a forward loop would skip it.
  for (int32_t i = list.Count() - 1; i >= 0; --i)
    if (!list.Item(i).UseInPrediction) test_.DeleteHypothesis(i);
  UpdateUseLabel();
  // toggled fires only if the box was clear, so the grid is also filled directly for the case that
  // it was already ticked.
  only_selected_->setChecked(true);
  FillSelectedGrid();
  test_.RepaintList();
  test_.RefreshSpecialEvents();
}

// Copies the choice made by the levels onto the user's selection, which also deselects the
// hypotheses left out of it.
void TDD_Find2::SelectEssential() {
  THypothesisList& list = test_.Hypotheses();
  for (int32_t i = 0; i < list.Count(); ++i) list.Item(i).Selected = list.Item(i).UseInPrediction;
  test_.RepaintList();
  test_.RefreshSpecialEvents();
}

void TDD_Find2::Inverse() {
  InverseRatios(test_.Hypotheses());
  HypothesesTested();
  test_.RepaintList();
}

// mode_ keeps the algorithm the values were built with, and PaintPrediction draws by it, so
// choosing another one in the box changes nothing until the next run. The result is stored in the
// model's bars through the scope, and chart_ready_ then opens the chart to the mouse.
void TDD_Find2::RecalculatePrediction() {
  if (algorithm_->currentIndex() < 0 || !occurrences_) return;
  mode_ = algorithm_->currentIndex() == 1 ? PredictionMode::Summ : PredictionMode::Multiply;
  const events::ScanSettings scan = test_.Context().Scan();
  const HypothesisTestScope scope{test_.Model(), scan, LastPriceGridBar(test_.Model())};
  test_.Hypotheses().BuildDynamic(mode_, scope, *occurrences_);
  chart_ready_ = true;
  chart_->Invalidate();
}

// The dialog has already confirmed a replacement and written the notes when it returns, so the
// prediction file is written without asking again. Cancelling writes nothing here.
void TDD_Find2::PreparePredictionFile() {
  const std::optional<SavedPrediction> saved =
      ShowSavePredictionDialog(parentWidget() ? parentWidget() : this, font(), "", 255);
  if (!saved) return;
  const std::string path = DynPath(WithFileExtension(saved->FileName, PredictionExtension));
  if (const foundation::Outcome o = WritePredictionFile(test_.Hypotheses(), path, saved->Description); !o)
    platform::MessageBox(o.message());
}

// ---- Drawing -------------------------------------------------------------------------------------

void TDD_Find2::PaintHistogram(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  const int left = 8, right = Width - 8, top = 3, bottom = Height - 1;
  // The curve takes the upper 80 per cent and the digits the rest. At height 110 the curve ends at
  // 87 and leaves 22 pixels for the digits.
  const int curve_bottom = top + (bottom - top) * 8 / 10;
  const SortLevels& l = ProgramSortLevels();
  // The axis runs over ratios 0 to 2, so 1 falls in the middle: at width 300, between 8 and 292,
  // it is pixel 150.
  auto x_of = [&](double ratio) { return ValueToPixel(left, right, 0, 2, ratio); };
  if (l.Up < 2) {
    Canvas.fillRect(QRect(QPoint(x_of(l.Up), top), QPoint(right, curve_bottom)), foundation::BgrToQColor(11710207));
    Canvas.fillRect(QRect(QPoint(left, top), QPoint(x_of(l.Down), curve_bottom)), foundation::BgrToQColor(16763853));
  }
  QFont f(foundation::ChartFontName);
  f.setPixelSize(std::max(8, (bottom - curve_bottom) - 2));
  Canvas.setFont(f);
  Canvas.setPen(Qt::black);
  for (int v = 0; v <= 2; ++v) {
    const QString t = QString::number(v);
    const int x = x_of(v) - Canvas.fontMetrics().horizontalAdvance(t) / 2;
    // Centring would push the outer digits over the edges; the clamp holds them inside.
    Canvas.drawText(std::clamp(x, 0, Width - 8), bottom - 1, t);
  }
  // An empty histogram has no scale for the height, so no curve is drawn.
  if (histogram_.Maximum > 0) {
    Canvas.setPen(QPen(Qt::red, 2));
    auto point = [&](int i) {
      // A bin is a tenth wide and drawn at its centre: bin 12 stands at ratio 1.25. A count of 0
      // lies on curve_bottom and the maximum at the top.
      return QPoint(x_of((i + 0.5) / 10), ValueToPixel(curve_bottom, top, 0, histogram_.Maximum, histogram_.Bins[static_cast<size_t>(i)]));
    };
    for (int i = 1; i < RatioHistogramBins; ++i) {
      // Skipping two empty neighbours keeps a red line from running along the base where there are
      // no hypotheses.
      if (histogram_.Bins[static_cast<size_t>(i - 1)] == 0 && histogram_.Bins[static_cast<size_t>(i)] == 0) continue;
      Canvas.drawLine(point(i - 1), point(i));
    }
  }
  Canvas.setPen(QPen(Qt::gray, 3));
  Canvas.drawLine(x_of(1), curve_bottom, x_of(1), top);
}

// Splits the chart into bands for the prediction with the prices, for the volume and for the time
// axis. At height 220 with volume they end at 88, 165 and 220; without it the first band reaches
// down to 165.
void TDD_Find2::PaintPrediction(QPainter& Canvas, int Width, int Height) {
  Canvas.fillRect(0, 0, Width, Height, Qt::white);
  models::TFindDynamic& m = test_.Model();
  const prices::TTime_Set& p = m.Prices();
  const models::ModelDrawSettings draw = test_.Context().Draw();
  const bool volume = p.Loaded && p.VisibleColumns.Contains(prices::ColVolume);
  const foundation::ScreenRect upper{0, 0, Width, Height * (volume ? 40 : 75) / 100};
  const foundation::ScreenRect middle{0, Height * 40 / 100, Width, Height * 75 / 100};
  const foundation::ScreenRect lower{0, Height * 75 / 100, Width, Height};
  if (p.Loaded) {
    // Later calls paint over earlier ones: the marked intervals lie at the bottom, the prediction
    // above them and the prices on top.
    m.DrawMarkedIntervals(Canvas, upper, foundation::ColorSilver);
    m.DrawDynamic(Canvas, upper, style_->currentIndex() != 0, static_cast<int>(mode_));
    std::array<int32_t, prices::NumValueColumns> colours{};
    for (int c = 0; c < prices::NumValueColumns; ++c)
      colours[static_cast<size_t>(c)] = p.PriceColumnTable[static_cast<size_t>(c)].ColumnColor;
    if (volume) p.DrawColumn(Canvas, middle, prices::ColVolume, colours[prices::ColVolume], 1, m.StartTime, m.EndTime);
    if (draw.View.PriceChartShown) p.DrawPrice(Canvas, upper, colours[prices::ColClose], m.StartTime, m.EndTime);
    // A copy, so excluding the volume, which has its own band, does not hide that column
    // elsewhere.
    foundation::ObjectSet others = p.VisibleColumns;
    others.Exclude(prices::ColVolume);
    p.DrawColumns(Canvas, upper, others, colours, 0, m.StartTime, m.EndTime);
  }
  Canvas.setPen(Qt::black);
  Canvas.drawLine(0, upper.Bottom, Width, upper.Bottom);
  QFont f(foundation::ChartFontName);
  f.setPointSize(7);
  Canvas.setFont(f);
  m.DrawTimeAxis(Canvas, lower, m.StartTime, m.EndTime, nullptr, draw);
}

// Kind 0 starts a drag, 1 moves it and other values end it. A release ends as an interval of bars
// or as a single moment, stored in the context's Clicked before the broadcast.
void TDD_Find2::ChartMouse(int Kind, int X, int Y) {
  if (!chart_ready_) return;
  const models::TFindDynamic& m = test_.Model();
  const int width = chart_->width();
  auto moment = [&](int At) {
    return static_cast<double>(foundation::LinearInterp(m.StartTime, m.EndTime, 0, width, At));
  };
  if (Kind == 0) {
    drag_x0_ = drag_x_ = X;
    drag_y0_ = drag_y_ = Y;
    return;
  }
  if (Kind == 1) {
    // The moment under the mouse is shown on each move, with or without a drag.
    moment_label_->setText(QString::fromStdString(
        astro::DateTimeTextWithWeekday(0, true, m.TimeZone(), moment(X), test_.Context().Draw().Axis.Dates)));
    if (drag_x0_ != NoDrag) {
      drag_x_ = X;
      drag_y_ = Y;
      chart_->update();
    }
    return;
  }
  // A release whose press was not taken, for instance because the chart was not ready then, is
  // ignored.
  if (drag_x0_ == NoDrag) return;
  const int x0 = drag_x0_;
  // Cleared before the next return can leave the method, so the frame goes away even when there is
  // no Clicked to fill.
  drag_x0_ = NoDrag;
  chart_->update();
  models::MarkedMoment* clicked = test_.Context().Clicked;
  if (!clicked) return;
  // Only the horizontal distance counts: from 100 to 104 is still a click, to 105 an interval.
  if (std::abs(X - x0) > 4) {
    const int32_t n = m.DynBarCount();
    // Pixels 0 to width map to bars 1 to n: with 201 bars and width 660, pixel 330 is bar 101. A
    // drag to the left is swapped into order, and a release outside the chart is limited to the
    // existing bars.
    int32_t first = ValueToPixel(1, n, 0, width, x0), last = ValueToPixel(1, n, 0, width, X);
    if (first > last) std::swap(first, last);
    *clicked = {foundation::MissingValue, -1, std::max(first, 1), std::min(last, n)};
  } else {
    // A click stores the time and its bar with an empty interval, where a drag stores a missing
    // time, bar -1 and the two bar numbers.
    const double t = moment(X);
    *clicked = {t, m.TimeToBar(t), 0, 0};
  }
  // The message carries only zeros, so the receivers depend on Clicked having been filled first.
  foundation::BroadcastToForms(foundation::MsgTimeClicked, 0, 0);
}

}  // namespace eventtests
