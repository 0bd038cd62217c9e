/*
 * Reads the scripts of the Solutions folder into list entries and shows them in a modal dialog
 * that returns the user's choice. The head of each script fills a ScriptListEntry, and its
 * position in the list is also its row on screen, which links the selection to its data.
 * ShowSelected rebuilds the right side whenever the selection changes, Tick keeps the buttons in
 * step with the switches by polling, and Accept stores the target before it closes the dialog.
 * Choice then reads the controls, so it has to be called while the dialog object still exists.
 */
#include "mainwin/windows/script_chooser_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/axes.h"
#include "foundation/file_replace.h"
#include "foundation/line_reader.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/net_outputs.h"
#include "platform/message_loop.h"
#include "platform/path_resolver.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

// Length limit handed to the line reader for each line of a script.
constexpr size_t kMaxLine = 4096;
// Highest variant index that fits the checked set, itself included.
constexpr int kMaxChecked = strategies::MaxCheckedVariant;

// The first Count lines of a file (all of them for Count < 0).
std::vector<std::string> FirstLines(const std::string& FileName, int Count) {
  // A file that cannot be opened gives an empty list, which callers treat like a script without
  // any keywords.
  std::vector<std::string> lines;
  foundation::LineStreamReader reader;
  if (!foundation::LineStreamOpen(reader, FileName)) return lines;
  std::string line;
  // The count is tested before the read, so no line beyond the wanted number is taken from the
  // file. With Count 0 nothing is read; with -1 the loop runs until the reader stops.
  while ((Count < 0 || static_cast<int>(lines.size()) < Count) && foundation::LineStreamReadLn(reader, line, kMaxLine))
    lines.push_back(line);
  return lines;
}

// Only Line is converted to upper case, so Word must be passed in upper case. The word may stand
// anywhere in the line.
bool Contains(const std::string& Line, std::string_view Word) {
  return strategies::ScriptUpper(Line).find(Word) != std::string::npos;
}

}  // namespace

// The tests are independent, so one line can set several properties and their order in the script
// does not matter. Flags and models add up over the lines, while a later VARIANT_MENU line
// replaces an earlier one. Lines past ScriptHeadLines are ignored even when the caller passes
// more.
ScriptListEntry ScanScriptHead(const std::string& FileName, const std::vector<std::string>& Lines) {
  ScriptListEntry e;
  e.FileName = FileName;
  for (size_t i = 0; i < Lines.size() && i < static_cast<size_t>(ScriptHeadLines); ++i) {
    const std::string& l = Lines[i];
    if (strategies::ScriptLineStarts(l, "VARIANT_MENU:")) {
      e.MenuText = strategies::ScriptField(l, 2, ":");
      // An empty menu becomes the same single blank as the default, so a script with an empty menu
      // line and one without the line are treated alike.
      if (e.MenuText.empty()) e.MenuText = " ";
    }
    if (Contains(l, "MODEL_BACK_TESTED")) e.BackTested = true;
    if (Contains(l, "VARY_TARGET")) e.VaryTarget = true;
    // Models add up as bits: "USE_MODELS:COMPOSITE,SPECTRUM" sets both, and a name that matches
    // neither word leaves the set unchanged. An empty set later keeps the Style button disabled.
    if (Contains(l, "USE_MODELS")) {
      const std::string models = strategies::ScriptUpper(strategies::ScriptField(l, 2, ":"));
      if (models.find("COMPOSITE") != std::string::npos) e.Models |= neuralnet::AstroCyclesModel;
      if (models.find("SPECTRUM") != std::string::npos) e.Models |= neuralnet::SpectrumModel;
    }
  }
  return e;
}

// Entries hold the bare file name; users of the list put the folder in front again. A missing
// folder gives an empty list, and the filter also accepts "*.qv" because QDir matches names
// without regard to case by default.
std::vector<ScriptListEntry> LoadScriptList(const std::string& Folder) {
  std::vector<ScriptListEntry> list;
  const QDir dir(QString::fromStdString(Folder));
  for (const QString& name : dir.entryList({"*.QV"}, QDir::Files, QDir::Name))
    list.push_back(ScanScriptHead(name.toStdString(), FirstLines(dir.filePath(name).toStdString(), ScriptHeadLines)));
  return list;
}

std::vector<std::string> VariantItems(const std::string& MenuText) {
  std::vector<std::string> items;
  // The blank menu text has length 1 and gives no items. "A@B" has length 3 and gives two, the
  // shortest menu that offers a choice between two named variants.
  if (foundation::CharLength(MenuText) <= 2) return items;
  const QStringList parts = QString::fromStdString(MenuText).split('@');
  for (const QString& p : parts) items.push_back(p.toStdString());
  return items;
}

// Stops at the first HTML_INFO@ line, so the multi-selection flag reflects just the lines above
// it. Without such a line the whole script is searched and a title page is returned.
std::string GeneratedDescription(const std::string& FileName, const std::vector<std::string>& Lines,
                                 bool& MultiSelection) {
  MultiSelection = false;
  for (const std::string& l : Lines) {
    // The field separator here is "@", so the text itself cannot contain one; the placeholder is
    // turned back into "@" after the field has been cut out.
    if (strategies::ScriptLineStarts(l, "HTML_INFO@"))
      return foundation::ReplaceAll("EMAIL_ADD_REPLACEMENT", "@", strategies::ScriptField(l, 2, "@"));
    if (strategies::ScriptLineStarts(l, "VARIANT_MULTISELECTION")) MultiSelection = true;
  }
  return "<br><br><h3><center>Quarvel: <font color=red>" + foundation::HtmlEscape(FileName) + "</font></center></h3>";
}

// A page of the script's own wins, and the script text is then not read, so MultiSelection stays
// false for it.
ScriptDescription DescribeScript(const std::string& SolutionsFolder, const std::string& FileName) {
  ScriptDescription d;
  // completeBaseName removes just the last suffix: "My.Plan.QV" looks for "Doc/My.Plan.htm".
  const std::string own =
      platform::ResolvePath(SolutionsFolder + "Doc/" + QFileInfo(QString::fromStdString(FileName)).completeBaseName().toStdString() + ".htm");
  if (QFileInfo::exists(QString::fromStdString(own))) {
    d.Page = own;
    d.OwnPage = true;
    return d;
  }
  // The -1 reads the whole script, because the description line may stand below the head that the
  // list scan covers.
  const std::string text =
      GeneratedDescription(FileName, FirstLines(SolutionsFolder + FileName, -1), d.MultiSelection);
  QDir().mkpath(QString::fromStdString(foundation::ProgramFolder("Temp")));
  // Each generated page goes to this same file, so it holds the description made last and an
  // earlier one is overwritten.
  d.Page = foundation::ProgramFolder("Temp") + "Temp$.htm";
  (void)foundation::WriteFileReplacing(d.Page, text + "\r\n");
  return d;
}

// Starts from the default definition and lets the OUTPUT0 section change it, so without the file
// the defaults come back unchanged.
prices::IndexDefinition ReadTargetDefinition() {
  prices::IndexDefinition d = prices::DefaultIndexDefinition();
  const std::string file = neuralnet::TargetOutFile();
  if (QFileInfo::exists(QString::fromStdString(platform::ResolvePath(file)))) {
    const foundation::TSpecIniFile ini(file);
    prices::ReadIndexDefinition(ini, "OUTPUT0", d);
  }
  return d;
}

// The order matters: the controls are made first, then the list is filled and its row set, and the
// signals are connected after that, so filling the list triggers no refresh. The closing calls of
// ShowSelected and Tick bring the dialog to its first consistent state.
TWWQV_QV_Script_Open::TWWQV_QV_Script_Open(const ScriptChooserLinks& Links, const std::string& LastScript,
                                           QWidget* parent)
    : TCorvaFontForm(parent), links_(Links) {
  setObjectName("WWQV_QV_Script_Open");
  setWindowTitle("Открыть сценарий Готовых Решений");
  auto* layout = new QHBoxLayout(this);

  // Left: the scenarios, the mode and the switches.
  auto* left = new QVBoxLayout;
  auto* group = MakeControl<QGroupBox>(this, "GroupBox1", "Сценарии");
  auto* gl = new QVBoxLayout(group);
  list_box1_ = MakeControl<QListWidget>(group, "ListBox1");
  QFont bold("Arial");
  bold.setBold(true);
  bold.setPixelSize(14);
  list_box1_->setFont(bold);
  list_box1_->setStyleSheet("QListWidget::item:selected { background: rgb(40, 161, 255); color: black; }");
  list_box1_->setMinimumWidth(190);
  gl->addWidget(list_box1_);
  left->addWidget(group, 1);
  auto* mode = MakeControl<QGroupBox>(this, "RadioGroup1", "Mode");
  auto* ml = new QVBoxLayout(mode);
  back_testing_ = MakeControl<QRadioButton>(mode, "RadioButton1", "Back Testing");
  final_forecast_ = MakeControl<QRadioButton>(mode, "RadioButton2", "Финальный прогноз");
  // The two buttons share a parent, so Qt keeps them exclusive and Choice needs to read just the
  // final forecast one.
  back_testing_->setChecked(true);
  ml->addWidget(back_testing_);
  ml->addWidget(final_forecast_);
  left->addWidget(mode);
  step_by_step_ = MakeControl<QCheckBox>(this, "CheckBox1", "Пошагово");
  advisor_ = MakeControl<QCheckBox>(this, "CheckBox2", "Советник");
  advisor_->setChecked(true);
  zones_ = MakeControl<QCheckBox>(this, "CheckBox3", "Зоны прогн.");
  for (QCheckBox* c : {step_by_step_, advisor_, zones_}) left->addWidget(c);
  auto* styleRow = new QHBoxLayout;
  style_ = MakeControl<QPushButton>(this, "BitBtn4", "Style");
  style_->setToolTip("Quarvels Style");
  style_panel_ = MakeControl<QLabel>(this, "Panel2");
  style_panel_->setFrameShape(QFrame::StyledPanel);
  styleRow->addWidget(style_);
  styleRow->addWidget(style_panel_, 1);
  left->addLayout(styleRow);
  layout->addLayout(left);

  // Right: the variants, the description and the target, the buttons.
  auto* right = new QVBoxLayout;
  variant_area_ = MakeControl<QWidget>(this, "Panel3");
  auto* vl = new QVBoxLayout(variant_area_);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->addWidget(MakeControl<QLabel>(variant_area_, "Label1", "Variant"));
  variants_ = MakeControl<QComboBox>(variant_area_, "ComboBox1");
  checked_variants_ = MakeControl<QListWidget>(variant_area_, "CheckListBox1");
  checked_variants_->setMaximumHeight(110);
  vl->addWidget(variants_);
  vl->addWidget(checked_variants_);
  right->addWidget(variant_area_);
  pages_ = MakeControl<QTabWidget>(this, "PageControl1");
  auto* description = MakeControl<QWidget>(pages_, "TabSheet1");
  auto* dl = new QVBoxLayout(description);
  browser_ = MakeControl<QTextBrowser>(description, "WebBrowser1");
  browser_->setOpenExternalLinks(true);
  dl->addWidget(browser_);
  pages_->addTab(description, "Description");
  target_tab_ = MakeControl<QWidget>(pages_, "TabSheet2");
  auto* tl = new QVBoxLayout(target_tab_);
  target_ = new prices::TFrame_Stock_Index(target_tab_);
  target_->setObjectName("Frame_Stock_Index1");
  tl->addWidget(target_);
  tl->addStretch(1);
  pages_->addTab(target_tab_, "Target (what forecast)");
  right->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  document_ = MakeControl<QPushButton>(this, "BitBtn3", "Document");
  document_->setToolTip("Create Document Window");
  buttons->addWidget(document_);
  buttons->addStretch(1);
  foundation::OkCancelRow ok = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2", "OK", "Отмена");
  ok_ = ok.ok;
  buttons->addLayout(ok.row);
  right->addLayout(buttons);
  status_ = MakeControl<QLabel>(this, "StatusBar1");
  right->addWidget(status_);
  layout->addLayout(right, 1);
  resize(780, 520);

  // The scenarios of the Solutions folder, the last one chosen selected.
  entries_ = LoadScriptList(foundation::ProgramFolder("Solutions"));
  // Compares file names without folder and case, so a stored full path ending in
  // "Solutions/abc.qv" finds the entry "ABC.QV".
  const QString last = QFileInfo(QString::fromStdString(LastScript)).fileName().toUpper();
  // The first row is the fallback when the last script is gone or none was stored; -1 means that
  // the list is empty.
  int selected = entries_.empty() ? -1 : 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ScriptListEntry& e = entries_[i];
    // The shown name is cut to 19, so two items may look alike. The row number identifies the
    // entry, so the widget must keep the order of entries_.
    auto* item = new QListWidgetItem(QString::fromStdString(foundation::ShortenText(e.FileName, 19)), list_box1_);
    item->setToolTip(QString::fromStdString(e.FileName) + (e.BackTested ? " (back-tested)" : ""));
    if (e.BackTested) item->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    if (!last.isEmpty() && QString::fromStdString(e.FileName).toUpper() == last) selected = static_cast<int>(i);
  }
  list_box1_->setCurrentRow(selected);

  const foundation::ObjectSet every = foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1);
  target_->Setup(-1, this, links_.Zigzag, every, ReadTargetDefinition());

  // A click on the row that is already current does not change the row, so currentRowChanged stays
  // silent and this handler does the refresh. Such a click also puts the variants back to their
  // initial state.
  connect(list_box1_, &QListWidget::itemClicked, this, [this] {
    list_box1_->setFocus();
    ShowSelected();
  });
  connect(list_box1_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
  connect(style_, &QPushButton::clicked, this, [this] {
    const int row = list_box1_->currentRow();
    if (row < 0) return;
    neuralnet::EditSolutionStyle(this, links_.Style, entries_[static_cast<size_t>(row)].Models, false);
    // Updates the style name at once instead of at the next timer tick.
    Tick();
  });
  connect(document_, &QPushButton::clicked, this, [this] {
    // page_ is filled just for a scenario with its own page, so the temporary page is not opened
    // this way.
    if (!page_.empty()) foundation::ShowHtmlPage(page_, false, true);
  });
  // Drops whatever is already connected to the click of OK. A connection left in place could close
  // the dialog without passing through Accept, and the target would not be saved.
  disconnect(ok_, &QPushButton::clicked, nullptr, nullptr);
  connect(ok_, &QPushButton::clicked, this, &TWWQV_QV_Script_Open::Accept);
  // The check boxes have no handlers of their own, so a changed switch reaches the dependent
  // buttons at the next tick, about 300 ms later at most while the event loop is free.
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  timer->setInterval(300);
  connect(timer, &QTimer::timeout, this, &TWWQV_QV_Script_Open::Tick);
  timer->start();
  ShowSelected();
  Tick();
  CompleteCreation();
}

// Each show refills the right side, so a variant set before the dialog appears returns to the
// first one.
void TWWQV_QV_Script_Open::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  ShowSelected();
}

void TWWQV_QV_Script_Open::ShowSelected() {
  // Without a profile both counts stay 0 and the status line says so.
  int32_t training = 0, testing = 0;
  if (links_.Profile) {
    training = links_.Profile->CountBarsIn(foundation::IntervalTraining);
    testing = links_.Profile->CountBarsIn(foundation::IntervalTesting);
  }
  // Cleared before the row is checked, so the early return leaves no page of the scenario shown
  // before.
  document_->setEnabled(false);
  page_.clear();
  const int row = list_box1_->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) {
    variant_area_->hide();
    pages_->setTabVisible(1, false);
    return;
  }
  const ScriptListEntry& e = entries_[static_cast<size_t>(row)];
  const std::vector<std::string> items = VariantItems(e.MenuText);
  variant_area_->setVisible(!items.empty());
  variants_->clear();
  checked_variants_->clear();
  // Splits the raw menu text, not items, so the lists get at least one entry even when the area is
  // hidden. A script without a menu has " ", which gives one entry, and Choice then reports
  // variant 0 with bit 0 set.
  const QStringList all = QString::fromStdString(e.MenuText).split('@');
  for (const QString& item : all) {
    variants_->addItem(item);
    auto* c = new QListWidgetItem(item, checked_variants_);
    c->setFlags(c->flags() | Qt::ItemIsUserCheckable);
    // Starting with every variant ticked means that "A@B@C" gives bits 0, 1 and 2 unless the user
    // unticks some.
    c->setCheckState(Qt::Checked);
  }
  variants_->setCurrentIndex(0);
  variants_->show();
  checked_variants_->hide();
  // Tab 1 is the target page. Its visibility is more than looks: Accept uses it to decide whether
  // the target is written.
  pages_->setTabVisible(1, e.VaryTarget);
  pages_->setCurrentIndex(e.VaryTarget ? 1 : 0);
  status_->setText(QString("%1 training, %2 testing points are available").arg(training).arg(testing));
  const ScriptDescription d = DescribeScript(foundation::ProgramFolder("Solutions"), e.FileName);
  if (d.OwnPage) {
    document_->setEnabled(true);
    page_ = d.Page;
  } else if (d.MultiSelection) {
    // The tick list takes the place of the combo box. Both hold the same items in the same order,
    // so an index means the same variant in either.
    variants_->hide();
    checked_variants_->show();
  }
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(d.Page)));
  // Generated pages share one path, so setSource may get the address it already has and would not
  // load it again. The reload makes the browser read the new content.
  browser_->reload();
}

// Works out each enabled state from the current controls and changes no choice, so it can be
// called at any time after construction.
void TWWQV_QV_Script_Open::Tick() {
  const int row = list_box1_->currentRow();
  const bool selected = row >= 0 && row < static_cast<int>(entries_.size());
  ok_->setEnabled(selected);
  // Disabling leaves the tick as it is, so Choice can report Advisor as true while StepByStep is
  // false.
  advisor_->setEnabled(step_by_step_->isChecked());
  // selected is tested before the entry is indexed, which keeps a row of -1 out of entries_.
  style_->setEnabled(!step_by_step_->isChecked() && selected && entries_[static_cast<size_t>(row)].Models != 0);
  style_panel_->setText(QString::fromStdString(links_.Style.Current ? links_.Style.Current->StyleName : std::string()));
}

// A scenario without a free target closes at once and leaves the target file untouched.
void TWWQV_QV_Script_Open::Accept() {
  if (!pages_->isTabVisible(1)) {
    accept();
    return;
  }
  // The stored definition is the starting value that the frame's settings are put into. The write
  // comes before accept, so it has been done by the time the caller's exec returns and the script
  // can run.
  prices::IndexDefinition d = ReadTargetDefinition();
  target_->GetDefinition(d);
  (void)neuralnet::WriteTargetOutFile(d);
  for (int i = 0; i < 4; ++i) platform::ProcessMessagesNow();
  accept();
}

// Without acceptance the script stays empty and the mode flags keep their defaults, while the
// variant fields are still filled from the controls. Callers must therefore test Script, not
// Variant, to detect a cancel.
ScriptChoice TWWQV_QV_Script_Open::Choice(bool Accepted) const {
  ScriptChoice c;
  const int row = list_box1_->currentRow();
  if (Accepted && row >= 0 && row < static_cast<int>(entries_.size())) {
    c.Script = foundation::ProgramFolder("Solutions") + entries_[static_cast<size_t>(row)].FileName;
    c.StepByStep = step_by_step_->isChecked();
    c.FinalForecast = final_forecast_->isChecked();
    c.Advisor = advisor_->isChecked();
    c.PredictableZones = zones_->isChecked();
  }
  if (variants_->count() > 0) c.Variant = variants_->currentIndex();
  // Item i becomes bit i. The second bound keeps the index inside the set when a menu has more
  // items than it can hold; the surplus is left out.
  for (int i = 0; i < checked_variants_->count() && i <= kMaxChecked; ++i)
    if (checked_variants_->item(i)->checkState() == Qt::Checked) c.CheckedVariants.set(static_cast<size_t>(i));
  return c;
}

// The dialog lives on the stack, and the choice is copied out after exec returns but before the
// dialog is destroyed.
ScriptChoice ChooseSolutionScript(QWidget* Parent, const ScriptChooserLinks& Links, const std::string& LastScript) {
  TWWQV_QV_Script_Open w(Links, LastScript, Parent);
  if (Parent) w.setFont(Parent->window()->font());
  const bool ok = w.exec() == QDialog::Accepted;
  return w.Choice(ok);
}

}  // namespace mainwin
