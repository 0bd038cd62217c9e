/*
 * Lets the user choose a back-testing scenario from the program's library folder and edit the
 * report options. Each change of selection, and each show, runs Refresh, which loads the scenario,
 * compares the test points it needs with those available, looks for missing model files and shows
 * a description. Its findings decide whether Ok is enabled. The intervals dialog can change the
 * number of available points and leads back into Refresh. PickBackTestScenario and
 * ShowBTReportOptions wrap the two dialogs as modal calls.
 */
#include "neuralnet/windows/back_testing_picker.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/file_replace.h"
#include "foundation/message_codes.h"
#include "foundation/predictor_profile.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/place_near_cursor.h"
#include "foundation/windows/window_builder.h"
#include "models/find_dynamic.h"
#include "neuralnet/nn_time_axis.h"
#include "neuralnet/windows/intervals_dialog.h"
#include "prices/price_series.h"

namespace neuralnet {

using foundation::MakeControl;

namespace {

// The colours of the needs text: too few points, a missing file.
constexpr const char* ShortStyle = "color: rgb(255, 34, 34);";
constexpr const char* MissingStyle = "color: rgb(255, 0, 0);";

QStringList ScenarioFiles() {
  QDir lib(QString::fromStdString(foundation::ProgramFolder(foundation::LibFolder)));
  // These are bare names sorted without regard to case; Chosen puts the folder in front again.
  QStringList names = lib.entryList({"*.bt"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  return names;
}

}  // namespace

TWWQV_NN_BT_Open::TWWQV_NN_BT_Open(const BTPickerLinks& Links, QWidget* parent)
    : TCorvaFontForm(parent), links_(Links) {
  setObjectName("WWQV_NN_BT_Open");
  setWindowTitle("Open Back Testing Scenario");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* files = new QGroupBox("BT Scenario Files", this);
  auto* fv = new QVBoxLayout(files);
  list_box1_ = MakeControl<QListWidget>(files, "ListBox1");
  list_box1_->addItems(ScenarioFiles());
  fv->addWidget(list_box1_);
  top->addWidget(files, 1);
  auto* legend = new QGroupBox("BT Legend", this);
  auto* lv = new QVBoxLayout(legend);
  web_browser1_ = MakeControl<QTextBrowser>(legend, "WebBrowser1");
  // A click on a link in the description does not lead the browser away from the page.
  web_browser1_->setOpenLinks(false);
  lv->addWidget(web_browser1_);
  top->addWidget(legend, 2);
  layout->addLayout(top, 1);

  auto* panel = new QHBoxLayout;
  panel3_ = MakeControl<QLabel>(this, "Panel3");
  panel3_->setWordWrap(true);
  bit_btn8_ = MakeControl<QPushButton>(this, "BitBtn8", "Training/Testing Intervals");
  panel->addWidget(panel3_, 1);
  panel->addWidget(bit_btn8_);
  layout->addLayout(panel);

  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  bit_btn1_ = buttons.ok;
  bit_btn7_ = MakeControl<QPushButton>(this, "BitBtn7", "Options");
  buttons.row->insertWidget(0, bit_btn7_);
  layout->addLayout(buttons.row);
  // Stays disabled until Refresh has loaded a selected scenario and found nothing missing.
  bit_btn1_->setEnabled(false);

  // Selections made by the user and by Select both arrive here, so no other code has to ask for a
  // refresh after a change of row.
  connect(list_box1_, &QListWidget::currentRowChanged, this, [this] { Refresh(); });
  connect(bit_btn7_, &QPushButton::clicked, this, [this] {
    // Accepted options go straight into the caller's settings, so they remain even if the picker
    // itself is cancelled.
    if (links_.Report) ShowBTReportOptions(*links_.Report, this);
  });
  bit_btn8_->setEnabled(links_.Profile && links_.ProfileOptions);
  connect(bit_btn8_, &QPushButton::clicked, this, [this] { Intervals(); });
  resize(640, 420);
  CompleteCreation();
}

// Compares the file name alone, without folder or case: "Lib\Test.BT" selects "test.bt". An empty
// or unknown name leaves the selection as it is.
void TWWQV_NN_BT_Open::Select(const std::string& File) {
  const QString name = QFileInfo(QString::fromStdString(File).replace('\\', '/')).fileName();
  for (int i = 0; i < list_box1_->count(); ++i)
    if (!name.isEmpty() && list_box1_->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
      list_box1_->setCurrentRow(i);
}

// An empty result means that nothing is selected; Refresh and the callers of PickBackTestScenario
// depend on that.
std::string TWWQV_NN_BT_Open::Chosen() const {
  const QListWidgetItem* item = list_box1_->currentItem();
  if (!item || list_box1_->currentRow() < 0) return {};
  return foundation::ProgramFolder(foundation::LibFolder) + item->text().toStdString();
}

void TWWQV_NN_BT_Open::showEvent(QShowEvent* e) {
  TCorvaFontForm::showEvent(e);
  // Reads the selected scenario again at each show, so changes to its file or models since the
  // last look are noticed.
  Refresh();
}

void TWWQV_NN_BT_Open::Refresh() {
  const std::string file = Chosen();
  if (file.empty()) {
    bit_btn1_->setEnabled(false);
    return;
  }
  // Cleared before loading, so that nothing of the previously selected scenario remains when
  // prices or time axis are absent and no load takes place.
  scenario_.Clear();
  std::string unreadable;
  if (links_.Prices && links_.TimeAxis) {
    const foundation::Outcome read =
        scenario_.LoadScenario(file, *links_.Prices, *links_.TimeAxis, links_.Spectrum, links_.Astro);
    if (!read.ok()) unreadable = read.message();
  }
  const int32_t needed = scenario_.BarsNeeded(), available = links_.AvailablePoints;
  std::string text;
  const char* style = "color: black;";
  // A shortage is a warning and leaves Ok enabled. Needing 500 points with 300 available shows the
  // warning colour; with exactly 500 the text stays black.
  if (available < needed) {
    text = "Back Testing needs " + std::to_string(needed) + " testing points, while available " +
           std::to_string(available) + " testing points only!!!";
    style = ShortStyle;
  } else {
    text = "Back Testing needs " + std::to_string(needed) + " testing points, available " + std::to_string(available);
  }
  // A read error takes precedence: the model files of a scenario that could not be loaded are not
  // looked up. Either finding sets missing_ and replaces the text about the points.
  const std::string missing = unreadable.empty() ? scenario_.MissingModelFiles() : unreadable;
  missing_ = !missing.empty();
  if (missing_) {
    text = unreadable.empty() ? "Error! Can not find files: " + missing + "!" : "Error! " + unreadable;
    style = MissingStyle;
  }
  panel3_->setText(QString::fromStdString(text));
  panel3_->setStyleSheet(style);
  bit_btn1_->setEnabled(!missing_);

  // Removes the last extension alone, so "trend.v2.bt" looks for "trend.v2.htm" in the
  // documentation folder.
  const QString name = QFileInfo(QString::fromStdString(file)).completeBaseName();
  const QString doc = QString::fromStdString(foundation::ProgramFolder(foundation::LibDocFolder)) + name + ".htm";
  // A prepared page wins over the description inside the scenario, which serves when there is
  // none.
  if (QFileInfo::exists(doc)) {
    web_browser1_->setSource(QUrl::fromLocalFile(doc));
    return;
  }
  std::string page;
  for (const std::string& line : scenario_.About) page += line + "\n";
  if (scenario_.About.empty()) page = NoInfoText;
  // The description goes through a page of the program's Temp folder, as a help page would.
  const std::string temp = foundation::ProgramFolder(foundation::TempFolderName) + "Temp$.htm";
  if (foundation::WriteFileReplacing(temp, page).ok()) {
    web_browser1_->clearHistory();
    // Every description uses the same temporary file, and QTextBrowser does not load a page again
    // whose address is already current. The empty address in between forces the new text to be
    // read.
    web_browser1_->setSource(QUrl());
    web_browser1_->setSource(QUrl::fromLocalFile(QString::fromStdString(temp)));
  } else {
    // If the temporary page cannot be written, the text is shown directly.
    web_browser1_->setHtml(QString::fromStdString(page));
  }
}

void TWWQV_NN_BT_Open::Intervals() {
  // The same condition enables the button; it is repeated because both pointers are dereferenced
  // below.
  if (!links_.Profile || !links_.ProfileOptions) return;
  // A dialog that returns false ends the method, with no broadcast and no new count.
  if (!ShowIntervalsDialog(scenario_.BarsNeeded(), -1, *links_.Profile, *links_.ProfileOptions, this)) return;
  // Other windows hear of the changed profile first; then the available points are counted anew,
  // because the end of training may have moved, and Refresh compares them with the need.
  foundation::BroadcastToForms(foundation::MsgChartChanged, 0, 0);
  if (links_.TimeAxis && links_.Prices)
    links_.AvailablePoints = AvailableTestPoints(*links_.Prices, *links_.TimeAxis, *links_.Profile);
  Refresh();
}

int32_t AvailableTestPoints(const prices::TTime_Set& Prices, const foundation::TCorvaDoubleList& TimeAxis,
                            const foundation::TPredictorProfile& Profile) {
  // Counts the prices after the bar of the training end: 1000 prices with that bar at index 899
  // leave bars 900 to 999, so 100 points. If the bar is the last one or lies beyond, the result is
  // 0.
  return std::max(Prices.Count() - LbcIndexOf(TimeAxis, Profile.TrainingEnd()) - 1, 0);
}

std::string PickBackTestScenario(const std::string& CurrentFile, const BTPickerLinks& Links, QWidget* parent) {
  TWWQV_NN_BT_Open picker(Links, parent);
  if (parent) picker.setFont(parent->font());
  // The current file is selected before the dialog runs, so the picker opens on it with its
  // details.
  picker.Select(CurrentFile);
  // Cancelling gives the same empty string as having no choice, so the caller needs one test.
  if (picker.exec() != QDialog::Accepted) return {};
  return picker.Chosen();
}

// S is read just to fill the controls; the caller's settings change through Settings() after an
// accepted dialog.
TWWQV_NN_BT_Opt::TWWQV_NN_BT_Opt(const BTReportSettings& S, QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName("WWQV_NN_BT_Opt");
  setWindowTitle("Back Testing Options");
  auto* layout = new QVBoxLayout(this);
  auto* report = new QGroupBox("The Back Testing report saves to ...", this);
  auto* rv = new QHBoxLayout(report);
  // The folder and the ".htm" label frame the edit field, so the user types the bare report name.
  auto* label1 = MakeControl<QLabel>(report, "Label1",
                                     QString::fromStdString(foundation::ProgramFolder(foundation::ReportsFolder)));
  mask_edit1_ = MakeControl<QLineEdit>(report, "MaskEdit1");
  mask_edit1_->setMaxLength(BTReportNameMaxChars);
  mask_edit1_->setText(QString::fromStdString(S.ReportName));
  rv->addWidget(label1);
  rv->addWidget(mask_edit1_, 1);
  rv->addWidget(MakeControl<QLabel>(report, "Label2", ".htm"));
  layout->addWidget(report);

  auto* image = new QGroupBox("Image", this);
  auto* form = new QFormLayout(image);
  spin_edit1_ = MakeControl<QSpinBox>(image, "SpinEdit1");
  spin_edit2_ = MakeControl<QSpinBox>(image, "SpinEdit2");
  // QSpinBox pulls values outside its range to the nearest bound, so a stored width of 5 appears
  // as 10.
  for (QSpinBox* spin : {spin_edit1_, spin_edit2_}) spin->setRange(10, 2000);
  spin_edit1_->setValue(S.PictureWidth);
  spin_edit2_->setValue(S.PictureHeight);
  scroll_bar1_ = MakeControl<QScrollBar>(image, "ScrollBar1");
  scroll_bar1_->setOrientation(Qt::Horizontal);
  scroll_bar1_->setRange(50, 100);
  scroll_bar1_->setValue(S.PictureQuality);
  auto* quality = new QLabel(QString::number(S.PictureQuality), image);
  // The label is the context object of the connection, so the connection ends with it and the
  // captured pointer is not used afterwards.
  connect(scroll_bar1_, &QScrollBar::valueChanged, quality, [quality](int V) { quality->setNum(V); });
  auto* qrow = new QHBoxLayout;
  qrow->addWidget(scroll_bar1_, 1);
  qrow->addWidget(quality);
  form->addRow("Width", spin_edit1_);
  form->addRow("Height", spin_edit2_);
  form->addRow("Quality", qrow);
  layout->addWidget(image);
  foundation::OkCancelRow buttons = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  layout->addLayout(buttons.row);
  CompleteCreation();
}

BTReportSettings TWWQV_NN_BT_Opt::Settings() const {
  // Starts from the default settings and takes these four values from the controls.
  BTReportSettings s;
  s.ReportName = foundation::CutToChars(mask_edit1_->text().toStdString(), BTReportNameMaxChars);
  s.PictureWidth = spin_edit1_->value();
  s.PictureHeight = spin_edit2_->value();
  s.PictureQuality = scroll_bar1_->value();
  return s;
}

void ShowBTReportOptions(BTReportSettings& Settings, QWidget* parent) {
  TWWQV_NN_BT_Opt dialog(Settings, parent);
  if (parent) dialog.setFont(parent->font());
  foundation::PlaceNearCursor(&dialog, true, true);
  // Assigned after acceptance alone, so Cancel leaves the caller's settings as they were.
  if (dialog.exec() == QDialog::Accepted) Settings = dialog.Settings();
}

}  // namespace neuralnet
