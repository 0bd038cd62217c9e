/*
 * Shows and edits a complete set of projection options, either the one in force or one stored in a
 * style file. The dialog works on a list whose entry 0 is a copy of the current style and whose
 * further entries come from the .qvo files of the Solutions folder. Choosing an entry fills the
 * controls through ShowStyle, and Style() gathers them into a new object for saving, copying or
 * OK. File commands act at once and reload the list, whereas the style in force is written only by
 * EditSolutionStyle after OK. Much of the code relies on index 0 meaning "current, without a
 * file".
 */
#include "neuralnet/windows/solution_style_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/combo_item_painters.h"
#include "foundation/file_replace.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "astro/astro_context.h"
#include "foundation/foundation_context.h"
#include "neuralnet/windows/training_regime_frame.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "prices/windows/number_input.h"
#include "spectrum/windows/criteria_frame.h"
#include "spectrum/windows/time_metric_dialog.h"
#include "strategies/windows/ask_type_yes.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// These two are positions in the metric combo box and have to follow the order in which its items
// are added.
constexpr int kMetricTime = 0;
constexpr int kOtherMetrics = 2;
constexpr int kEntryTextMax = 59;

// The basic-interval items with their pictures.
class RangeItems final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The picture is chosen by row number alone, so the order of the items must match what the
  // painter expects.
  void paint(QPainter* Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    foundation::DrawRangeComboItem(*Canvas, Option.rect, Index.row(), (Option.state & QStyle::State_Selected) != 0);
  }
};

// SaveStyle and DeleteStyle join a file name directly to this text, so it has to end with a
// separator.
std::string SolutionsFolder() { return foundation::ProgramFolder("Solutions"); }

// The one line of a style file.
foundation::Outcome WriteStyleFile(const std::string& FileName, const foundation::T_QV_All_Options& Style) {
  return foundation::WriteFileReplacing(FileName, foundation::AllOptionsToText(Style) + "\r\n");
}

// Builds a grid row by row. Row is the next free row; code that places a widget in the grid itself
// must advance it, or the next Add would land on the same row.
struct Line {
  QGridLayout* Grid;
  QWidget* Parent;
  int Row = 0;
  // Before [Edit] After on one row; returns the labels.
  std::pair<QLabel*, QLabel*> Add(const char* Name, const char* Before, QWidget* Edit, const char* After) {
    auto* before = MakeControl<QLabel>(Parent, Name, Before);
    Grid->addWidget(before, Row, 0);
    Grid->addWidget(Edit, Row, 1);
    QLabel* after = nullptr;
    if (After) {
      // The second label gets its own object name by adding a letter: "Label22" is followed by
      // "Label22a".
      after = MakeControl<QLabel>(Parent, (std::string(Name) + "a").c_str(), After);
      Grid->addWidget(after, Row, 2);
    }
    ++Row;
    return {before, after};
  }
};

QSpinBox* Spin(QWidget* Parent, const char* Name, int Lo, int Hi) {
  auto* s = MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Lo, Hi);
  return s;
}

}  // namespace

// The result holds plain pointers into both contexts, which must therefore outlive the dialog.
// Current is also the place the accepted style is written to.
SolutionStyleLinks SolutionStyleLinksOf(foundation::FoundationContext& Foundation, astro::AstroContext& Astro) {
  return {.Current = &Foundation.solution_style,
          .Glyphs = &Foundation.glyphs,
          .Aspects = &Astro.aspects,
          .Tables = Astro.planetary_time.get()};
}

// The current style comes first whatever the folder holds, then the files sorted by name. A folder
// that does not exist simply gives a list of one.
std::vector<StyleListEntry> LoadStyleList(const foundation::T_QV_All_Options& Current, const std::string& Folder) {
  std::vector<StyleListEntry> list{{CurrentStyleEntryName, Current}};
  const QDir dir(QString::fromStdString(Folder));
  for (const QString& name : dir.entryList({"*.qvo"}, QDir::Files, QDir::Name)) {
    StyleListEntry e{name.toStdString(), {}};
    foundation::LoadAllOptionsFromFile(e.Style, dir.filePath(name).toStdString());
    list.push_back(std::move(e));
  }
  return list;
}

TWWQV_T_Solutions_Options::TWWQV_T_Solutions_Options(const SolutionStyleLinks& Links, SolutionModelSet Models,
                                                     bool ScriptMode, QWidget* parent)
    : TCorvaFontForm(parent), links_(Links) {
  setObjectName("WWQV_T_Solutions_Options");
  setWindowTitle("Quarvels Style");
  auto* layout = new QVBoxLayout(this);

  combo_box1_ = MakeControl<QComboBox>(this, "ComboBox1");
  QFont bold = combo_box1_->font();
  bold.setBold(true);
  combo_box1_->setFont(bold);
  layout->addWidget(combo_box1_);

  auto* buttons = new QHBoxLayout;
  more_ = MakeControl<QPushButton>(this, "SpeedButton1", "More details ...");
  more_->setCheckable(true);
  add_ = MakeControl<QPushButton>(this, "BitBtnSave", "Add Style");
  save_ = MakeControl<QPushButton>(this, "BitBtnSaveStyle", "Save Style");
  delete_ = MakeControl<QPushButton>(this, "BitBtnDelete", "Delete Style");
  default_ = MakeControl<QPushButton>(this, "BitBtn4", "Default");
  default_->setToolTip("Save as the program's default projection options");
  restore_ = MakeControl<QPushButton>(this, "BitBtn5", "Restore Default");
  auto* clip = MakeControl<QPushButton>(this, "SpeedButton2", "cl->");
  clip->setToolTip("Copy the style as text to the clipboard");
  for (QPushButton* b : {more_, add_, save_, delete_, default_, restore_, clip}) buttons->addWidget(b);
  layout->addLayout(buttons);

  memo1_ = MakeControl<QPlainTextEdit>(this, "Memo1");
  memo1_->setMaximumHeight(80);
  layout->addWidget(memo1_);

  tabs_panel_ = MakeControl<QWidget>(this, "Panel3");
  auto* panel = new QVBoxLayout(tabs_panel_);
  panel->setContentsMargins(0, 0, 0, 0);
  tabs_ = MakeControl<QTabWidget>(tabs_panel_, "PageControl1");
  panel->addWidget(tabs_);
  layout->addWidget(tabs_panel_, 1);

  // "Astro Cycles": the criteria and the regime of the nets fed with astronomical cycles.
  astro_tab_ = MakeControl<QWidget>(tabs_, "TabSheet1");
  auto* astro = new QVBoxLayout(astro_tab_);
  criteria_ = new spectrum::TTFrame_Composite_Criteria(*links_.Glyphs, *links_.Aspects, 3, astro_tab_);
  astro->addWidget(criteria_);
  astro_regime_box_ = MakeControl<QGroupBox>(astro_tab_, "GroupBox1", "Neural Net Training Regime");
  auto* ab = new QVBoxLayout(astro_regime_box_);
  astro_regime_ = new TFFr_Training_Regime(astro_regime_box_);
  astro_regime_->setObjectName("FFr_Training_Regime1");
  ab->addWidget(astro_regime_);
  astro->addWidget(astro_regime_box_);
  tabs_->addTab(astro_tab_, "Astro Cycles");

  // "Spectrum Model (Fixed Cycles)".
  spectrum_tab_ = MakeControl<QWidget>(tabs_, "TabSheet2");
  auto* sp = new QVBoxLayout(spectrum_tab_);
  auto* grid = new QGridLayout;
  Line line{grid, spectrum_tab_};
  interval_ = MakeControl<QComboBox>(spectrum_tab_, "ComboBox2");
  // The position of an item is the value stored as BasicIntervalMode, so items may not be
  // reordered without changing the meaning of saved styles.
  interval_->addItems({"Use All Points", "Depending on Period", "Last %x Bars"});
  interval_->setItemDelegate(new RangeItems(interval_));
  interval_->setMinimumWidth(200);
  line.Add("Label20", "Basic interval", interval_, nullptr);
  cycles_ = new prices::NumberInput("NumInp2", 2, 100, 1, 12, spectrum_tab_);
  cycles_label_ = line.Add("Label21", "Cycles (stock market memory)", cycles_, nullptr).first;
  bars_ = Spin(spectrum_tab_, "SpinEdit3", 100, 1000000);
  bars_label_ = line.Add("Label22", "Last", bars_, "bars").second;
  overtones_ = Spin(spectrum_tab_, "SpinEdit4", 1, 32);
  line.Add("Label23", "Use", overtones_, "overtones");
  min_overtone_ = Spin(spectrum_tab_, "SpinEdit5", 1, 1000);
  line.Add("Label24", "Min overtone", min_overtone_, "ticks");
  min_period_ = Spin(spectrum_tab_, "SpinEdit6", 2, 10000);
  line.Add("Label25", "Min=", min_period_, "ticks");
  critical_period_ = Spin(spectrum_tab_, "SpinEdit7", 0, 100000);
  line.Add("Label26", "Critical Period to calculate Spectr. dencity", critical_period_, "ticks");
  metric_kind_ = MakeControl<QComboBox>(spectrum_tab_, "ComboBox4");
  metric_kind_->addItems({"Metric: Time", "Metric: Bars", "Other Metrics ..."});
  auto* metric_row = MakeControl<QWidget>(spectrum_tab_, "Panel4");
  auto* mr = new QHBoxLayout(metric_row);
  mr->setContentsMargins(0, 0, 0, 0);
  metric_button_ = MakeControl<QPushButton>(metric_row, "BitBtnMetric", "Metric ...");
  metric_button_->setToolTip("Time Metrics");
  metric_menu_ = MakeControl<QPushButton>(metric_row, "BitBtnMetricMenu", "*");
  metric_menu_->setToolTip("Planetary time");
  mr->addWidget(metric_kind_);
  mr->addWidget(metric_button_);
  mr->addWidget(metric_menu_);
  // Placed by hand because it spans all three columns; the increment keeps the following rows
  // below it.
  grid->addWidget(metric_row, line.Row++, 0, 1, 3);
  extract_ = Spin(spectrum_tab_, "SpinEdit8", 0, 50);
  const auto [extractBefore, extractAfter] = line.Add("Label27", "Extract first", extract_, "Wavelet Cycles (Astro)");
  extract_label_ = extractBefore;
  extract_after_ = extractAfter;
  sp->addLayout(grid);
  spectrum_regime_box_ = MakeControl<QGroupBox>(spectrum_tab_, "GroupBox2", "Neural Net Training Regime");
  auto* sb = new QVBoxLayout(spectrum_regime_box_);
  spectrum_regime_ = new TFFr_Training_Regime(spectrum_regime_box_);
  spectrum_regime_->setObjectName("FFr_Training_Regime2");
  sb->addWidget(spectrum_regime_);
  sp->addWidget(spectrum_regime_box_);
  sp->addStretch(1);
  tabs_->addTab(spectrum_tab_, "Spectrum Model (Fixed Cycles)");

  foundation::OkCancelRow ok = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(ok.row);

  // Models is a set of bits, one for each tab. Tabs that are not wanted are hidden and not
  // removed, so the indices 0 and 1 stay valid and ShowStyle can fill the controls of both.
  tabs_->setTabVisible(0, (Models & AstroCyclesModel) != 0);
  tabs_->setTabVisible(1, (Models & SpectrumModel) != 0);
  if (ScriptMode) {
    if (Models == (AstroCyclesModel | SpectrumModel)) {
      tabs_->setTabText(0, "Extracting Wavelet Cycles");
      tabs_->setCurrentIndex(1);
    }
    astro_regime_box_->hide();
    spectrum_regime_box_->hide();
    // The toggled signal is not connected yet, so this has no effect on the panel until
    // ShowMoreDetails is called at the end of the constructor.
    more_->setChecked(true);
    for (QPushButton* b : {add_, save_, delete_, default_, restore_}) b->hide();
  } else if ((Models & AstroCyclesModel) == 0) {
    tabs_->setCurrentIndex(1);
  }

  // activated is sent only when the user picks an item, not when code sets the index. LoadList and
  // RestoreDefault therefore call ShowEntry themselves.
  connect(combo_box1_, &QComboBox::activated, this, &TWWQV_T_Solutions_Options::ShowEntry);
  connect(more_, &QPushButton::toggled, this, &TWWQV_T_Solutions_Options::ShowMoreDetails);
  connect(add_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::AddStyle);
  connect(save_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::SaveStyle);
  connect(delete_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::DeleteStyle);
  connect(default_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::SaveAsDefault);
  connect(restore_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::RestoreDefault);
  connect(clip, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::CopyToClipboard);
  connect(interval_, &QComboBox::currentIndexChanged, this, &TWWQV_T_Solutions_Options::IntervalChanged);
  connect(metric_kind_, &QComboBox::currentIndexChanged, this, &TWWQV_T_Solutions_Options::MetricChanged);
  connect(metric_button_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::ChooseMetric);
  connect(metric_menu_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Options::PopupMetricMenu);

  // Must come after all controls exist, because showing the first entry writes to nearly all of
  // them.
  LoadList({});
  ShowMoreDetails(more_->isChecked());
  CompleteCreation();
}

// Reads the folder again and selects the file named by Select, or the current style if the name is
// empty or not found. Entry 0 is carried over from the old list and not fetched again from the
// style in force, so defaults restored in this dialog survive a reload. Only the first call, with
// the list still empty, takes it from the links.
void TWWQV_T_Solutions_Options::LoadList(const std::string& Select) {
  entries_ = LoadStyleList(entries_.empty() ? *links_.Current : entries_[0].Style, SolutionsFolder());
  combo_box1_->clear();
  int selected = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const StyleListEntry& e = entries_[i];
    if (i == 0) {
      combo_box1_->addItem(QString::fromStdString(foundation::CutToChars("Current: " + e.Style.StyleName, kEntryTextMax)));
      continue;
    }
    combo_box1_->addItem(QString::fromStdString(e.Style.StyleName + " (" + e.FileName + ")"));
    // File names are compared without regard to case, as the name typed for saving may differ in
    // case from the one in the folder.
    if (!Select.empty() && QString::fromStdString(e.FileName).toUpper() == QString::fromStdString(Select).toUpper())
      selected = static_cast<int>(i);
  }
  combo_box1_->setCurrentIndex(selected);
  ShowEntry(selected);
}

// The current style has no file, so it can be neither deleted nor saved to one; in turn, only it
// can be reset to the defaults. An index of -1, as an empty combo box gives, is ignored.
void TWWQV_T_Solutions_Options::ShowEntry(int Index) {
  if (Index < 0 || Index >= static_cast<int>(entries_.size())) return;
  const bool file = Index > 0;
  delete_->setEnabled(file);
  save_->setEnabled(file);
  restore_->setEnabled(!file);
  // The memo is only hidden for the current style. It is still filled, and Style() reads the
  // inputs back from it.
  memo1_->setVisible(file);
  ShowStyle(entries_[static_cast<size_t>(Index)].Style);
}

// The counterpart of Style(): an option added to one has to be added to the other, or it would be
// lost when the style is saved or accepted.
void TWWQV_T_Solutions_Options::ShowStyle(const foundation::T_QV_All_Options& S) {
  std::vector<std::string> inputs;
  foundation::AllOptionsInputsToStrings(S, inputs);
  QStringList lines;
  for (const std::string& l : inputs) lines << QString::fromStdString(l);
  memo1_->setPlainText(lines.join('\n'));
  criteria_->SetCriteria(S.AstroCriteria);
  astro_regime_->SetRegime(S.AstroTraining);
  const foundation::SpectrumModelOptions& m = S.SpectrumModel;
  // A value out of range is moved to the nearest item: 7 becomes 2 and -1 becomes 0. An index
  // outside the list would leave the combo box without a selection.
  interval_->setCurrentIndex(std::clamp(m.BasicIntervalMode, 0, 2));
  bars_->setValue(m.LastBars);
  cycles_->SetValue(m.Cycles);
  overtones_->setValue(m.Overtones);
  min_overtone_->setValue(m.MinimalOvertone);
  min_period_->setValue(m.MinimalPeriod);
  critical_period_->setValue(m.CriticalPeriod);
  metric_kind_->setCurrentIndex(std::clamp(m.MetricChoice, 0, 2));
  // The metric and the style's name have no control of their own that holds them, so they are kept
  // in members until Style() reads them.
  metric_ = m.Metric;
  extract_->setValue(m.WaveletCycles);
  // Called directly, because setting a combo box to the index it already has sends no signal and
  // the dependent controls could keep a wrong state.
  MetricChanged();
  IntervalChanged();
  spectrum_regime_->SetRegime(S.SpectrumTraining);
  name_ = S.StyleName;
}

foundation::T_QV_All_Options TWWQV_T_Solutions_Options::Style() const {
  foundation::T_QV_All_Options s;
  s.StyleName = name_;
  std::vector<std::string> inputs;
  const QString text = memo1_->toPlainText();
  // Splitting an empty text gives one empty string and not an empty list, so the case is left out
  // to avoid a blank input.
  if (!text.isEmpty())
    for (const QString& l : text.split('\n')) inputs.push_back(l.toStdString());
  foundation::AllOptionsInputsFromStrings(s, inputs);
  s.AstroCriteria = criteria_->GetCriteria();
  s.AstroTraining = astro_regime_->GetRegime();
  foundation::SpectrumModelOptions& m = s.SpectrumModel;
  m.BasicIntervalMode = interval_->currentIndex();
  m.LastBars = bars_->value();
  m.Cycles = cycles_->Value();
  m.Overtones = overtones_->value();
  m.MinimalOvertone = min_overtone_->value();
  m.MinimalPeriod = min_period_->value();
  m.CriticalPeriod = critical_period_->value();
  m.MetricChoice = metric_kind_->currentIndex();
  m.Metric = metric_;
  // The number counts only with the time metric. If the box shows 5 and the metric is "Bars", 0 is
  // stored while the disabled box goes on showing 5.
  m.WaveletCycles = m.MetricChoice == kMetricTime ? extract_->value() : 0;
  s.SpectrumTraining = spectrum_regime_->GetRegime();
  return s;
}

// The size is fitted after the panel is shown or hidden, so the window shrinks again when the
// details close. When they open, it gets a height of at least 600.
void TWWQV_T_Solutions_Options::ShowMoreDetails(bool Down) {
  tabs_panel_->setVisible(Down);
  adjustSize();
  if (Down) resize(width(), std::max(height(), 600));
}

// Mode 1 shows the number of cycles, mode 2 the number of bars, and mode 0 neither, since it needs
// no number.
void TWWQV_T_Solutions_Options::IntervalChanged() {
  const int mode = interval_->currentIndex();
  cycles_->setVisible(mode == 1);
  cycles_label_->setVisible(mode == 1);
  bars_->setVisible(mode == 2);
  bars_label_->setVisible(mode == 2);
}

// The two metric buttons work only with "Other Metrics ..." and the wavelet field only with the
// time metric; with bars all of them are disabled.
void TWWQV_T_Solutions_Options::MetricChanged() {
  const int kind = metric_kind_->currentIndex();
  metric_button_->setEnabled(kind == kOtherMetrics);
  metric_menu_->setEnabled(kind == kOtherMetrics);
  for (QWidget* w : {extract_label_, static_cast<QWidget*>(extract_), extract_after_}) w->setEnabled(kind == kMetricTime);
}

// Saves what the controls show now, edits included, as a new file under a new short name.
// Cancelling either question, or leaving the answer empty, writes nothing.
void TWWQV_T_Solutions_Options::AddStyle() {
  const std::optional<std::string> file =
      platform::SaveFileName("Add Style", SolutionsFolder(), "Quarvels Style|*.qvo");
  if (!file || file->empty()) return;
  std::string name;
  if (!platform::InputQuery("Quarvel Style", "Input Short Name", name) || name.empty()) return;
  const QFileInfo info(QString::fromStdString(*file));
  // The last suffix is replaced, whatever it was: "trend" and "trend.txt" both become "trend.qvo",
  // and "my.style.txt" becomes "my.style.qvo". Without this ending the file would not appear in
  // the list.
  const std::string path = info.dir().filePath(info.completeBaseName() + ".qvo").toStdString();
  foundation::T_QV_All_Options s = Style();
  s.StyleName = foundation::CutToChars(name, foundation::StyleNameMaxChars);
  if (const foundation::Outcome o = WriteStyleFile(path, s); !o) {
    platform::ShowMessage(o.message());
    return;
  }
  // A file saved outside the Solutions folder is not in the reloaded list unless one of that name
  // exists there, so the current style is then selected.
  LoadList(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
}

void TWWQV_T_Solutions_Options::SaveStyle() {
  const int i = combo_box1_->currentIndex();
  if (i <= 0) return;
  // A copy and not a reference: LoadList replaces entries_ and compares with this name afterwards.
  const std::string file = entries_[static_cast<size_t>(i)].FileName;
  if (const foundation::Outcome o = WriteStyleFile(SolutionsFolder() + file, Style()); !o) {
    platform::ShowMessage(o.message());
    return;
  }
  LoadList(file);
}

// Asks for confirmation first, then reads the folder again, so the list shows what is really
// there: a file that could not be removed appears once more.
void TWWQV_T_Solutions_Options::DeleteStyle() {
  const int i = combo_box1_->currentIndex();
  if (i <= 0 || !strategies::AskTypeYes(this)) return;
  QFile::remove(QString::fromStdString(SolutionsFolder() + entries_[static_cast<size_t>(i)].FileName));
  LoadList({});
}

// Stores the controls' values as the program's default; the list and the style in force are not
// changed by this.
void TWWQV_T_Solutions_Options::SaveAsDefault() {
  if (const foundation::Outcome o = foundation::SaveAllOptions(Style()); !o) platform::ShowMessage(o.message());
}

void TWWQV_T_Solutions_Options::RestoreDefault() {
  // The defaults go to the list's copy of the style in force; OK makes them the style in force.
  foundation::ResetAllOptions(entries_[0].Style);
  // The list is not reloaded here, so the text of the first item is renewed by hand.
  combo_box1_->setItemText(0, QString::fromStdString(
                                  foundation::CutToChars("Current: " + entries_[0].Style.StyleName, kEntryTextMax)));
  combo_box1_->setCurrentIndex(0);
  ShowEntry(0);
}

void TWWQV_T_Solutions_Options::CopyToClipboard() { platform::SetClipboardText(foundation::AllOptionsToText(Style())); }

void TWWQV_T_Solutions_Options::ChooseMetric() {
  spectrum::EditTimeMetric(this, metric_, *links_.Glyphs, links_.Tables);
}

// Offers ready-made planetary metrics. Body number 0 appears twice, as the Sun in the first group
// and as the Earth in the heliocentric one; the Moon has no heliocentric item.
void TWWQV_T_Solutions_Options::PopupMetricMenu() {
  struct Item {
    const char* Text;
    int32_t Body, GeoHelio;
  };
  static constexpr Item kItems[] = {{"Sun Time", 0, 0},          {"Moon Time", 1, 0},          {"Mercury Time", 2, 0},
                                    {"Venus Time", 3, 0},        {"Mars Time", 4, 0},          {"Jupiter Time", 5, 0},
                                    {"Earth Helio Time", 0, 1},  {"Mercury Helio Time", 2, 1}, {"Venus Helio Time", 3, 1},
                                    {"Mars Helio Time", 4, 1},   {"Jupiter Helio Time", 5, 1}};
  QMenu menu(this);
  menu.setObjectName("PopupMenu1");
  for (const Item& item : kItems) {
    // True only for "Earth Helio Time", the first item of the second group, so the separator falls
    // between the groups.
    if (item.Body == 0 && item.GeoHelio == 1) menu.addSeparator();
    menu.addAction(item.Text, this, [this, item] {
      metric_.Kind = foundation::MetricPlanetaryTime;
      // Both bodies are set alike, so the metric follows a single body. Fields of metric_ not
      // named here keep their earlier values.
      metric_.FirstBody = metric_.SecondBody = item.Body;
      metric_.CoordKind = item.GeoHelio;
    });
  }
  // Returns only after the menu has closed, which is why the menu can live on the stack.
  menu.exec(QCursor::pos());
}

bool EditSolutionStyle(QWidget* Parent, const SolutionStyleLinks& Links, SolutionModelSet Models, bool ScriptMode) {
  TWWQV_T_Solutions_Options dialog(Links, Models, ScriptMode, Parent);
  if (Parent) dialog.setFont(Parent->window()->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  // Keeps the horizontal place found near the cursor and moves the dialog down to the bottom of
  // the usable screen, but never above 0: with the bottom at 1039, a height of 700 gives 339 and a
  // height of 1100 gives 0.
  if (const QScreen* screen = dialog.screen())
    dialog.move(dialog.x(), std::max(0, screen->availableGeometry().bottom() - dialog.frameGeometry().height()));
  if (dialog.exec() != QDialog::Accepted) return false;
  *Links.Current = dialog.Style();
  return true;
}

}  // namespace neuralnet
