/*
 * Lists the hypothesis and prediction files of one folder, previews the current one and collects
 * the chosen ones. The row number ties everything together: the visible lines and the file names
 * are filled side by side in the same order, and the preview, the chosen set and the returned
 * names all look files up by row. Choosing stores rows in an ordered set, from which the second
 * list is rebuilt after a change. A function at the end runs the dialog modally and hands the
 * names to the caller.
 */
#include "eventtests/windows/read_hypothesis_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "events/event_section.h"
#include "eventtests/hypothesis_file.h"
#include "eventtests/prediction_file.h"
#include "foundation/missing_value.h"
#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/window_builder.h"

namespace eventtests {

namespace {

// The line of the file list current when the dialog last closed.
int LastFileIndex = 0;

// The lambda takes an unsigned char because tolower does not accept the negative values that plain
// char can give for bytes above 127.
std::string Lower(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char c) { return std::tolower(c); });
  return S;
}

// The names of the files of Folder with extension Ext (lower case), sorted.
std::vector<std::string> FilesWithExtension(const std::string& Folder, const std::string& Ext) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty result instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(Folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (Lower(entry.path().extension().string()) == Ext) names.push_back(name);
  }
  // Directory order is unspecified, so sorting is what makes the row numbers repeatable between
  // two openings of the dialog; the remembered row depends on it.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TSS_S15::TSS_S15(const events::EventTextSettings& Texts, QWidget* parent)
    : TCorvaFontForm(parent), texts_(Texts) {
  using foundation::MakeControl;
  setObjectName("SS_S15");
  setWindowTitle("Read Hypothesis Files");
  files_ = MakeControl<QListWidget>(this, "ListBox1");
  auto* choose = MakeControl<QToolButton>(this, "SpeedButton1");
  choose->setText(">>");
  choose->setToolTip("Choose the file");
  chosen_list_ = MakeControl<QListWidget>(this, "ListBox2");
  auto* clear = MakeControl<QPushButton>(this, "BitBtn4", "Очистка");
  auto* preview_box = MakeControl<QGroupBox>(this, "GroupBox1");
  preview_box->setTitle("Preview");
  preview_ = MakeControl<QTextEdit>(preview_box, "RichEdit1");
  preview_->setReadOnly(true);
  file_label_ = MakeControl<QLabel>(this, "StaticText1");

  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(files_, 1);
  top->addLayout(left, 3);
  top->addWidget(choose);
  auto* right = new QVBoxLayout;
  right->addWidget(MakeControl<QLabel>(this, "Label2", "Выбранные файлы"));
  right->addWidget(chosen_list_, 1);
  right->addWidget(clear);
  top->addLayout(right, 2);
  auto* preview_layout = new QVBoxLayout(preview_box);
  preview_layout->addWidget(preview_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 2);
  layout->addWidget(preview_box, 2);
  layout->addWidget(file_label_);
  auto buttons = foundation::MakeOkCancelRow(this, "BitBtn3", "BitBtn2");
  layout->addLayout(buttons.row);
  resize(640, 520);

  // Hypothesis lists first, each with its description; then predictions by description alone.
  const std::string dyn = foundation::ProgramFolder(foundation::DynFolder);
  for (const std::string& name : FilesWithExtension(dyn, ".hyp")) {
    // Skipped before either list grows, so that names and lines keep the same row numbers.
    if (!IsHypothesisFile(dyn + name)) continue;
    file_names_.push_back(name);
    const std::string header =
        HypothesisFileHeader(dyn + name, HypothesisDefaultHeader).value_or(HypothesisDefaultHeader);
    files_->addItem(QString::fromStdString(name + " (" + header + ")"));
  }
  for (const std::string& name : FilesWithExtension(dyn, ".prd")) {
    file_names_.push_back(name);
    files_->addItem(QString::fromStdString(
        HypothesisFileHeader(dyn + name, HypothesisDefaultHeader).value_or(HypothesisDefaultHeader)));
  }
  // The row is restored before the signals are connected, so the preview is filled by the explicit
  // call at the end of the constructor. If fewer files exist now than the remembered row needs, it
  // is not restored.
  if (LastFileIndex < files_->count()) files_->setCurrentRow(LastFileIndex);

  connect(files_, &QListWidget::currentRowChanged, this, [this](int row) { Preview(row); });
  connect(files_, &QListWidget::itemDoubleClicked, this, [this] { ChooseCurrent(); });
  connect(choose, &QToolButton::clicked, this, [this] { ChooseCurrent(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    chosen_.clear();
    RebuildChosen();
  });
  Preview(files_->currentRow());
}

// Runs after Cancel as well as OK. The child widgets still exist in the destructor body, and a
// current row of -1 (no line) is stored as 0.
TSS_S15::~TSS_S15() { LastFileIndex = std::max(0, files_->currentRow()); }

void TSS_S15::ChooseCurrent() {
  const int row = files_->currentRow();
  // The limit is inclusive: row 1000 can be chosen, row 1001 is ignored without a beep.
  if (row < 0 || row > ReadHypothesisLastChoosableLine) return;
  // The set drops a row that is already chosen, so choosing a line twice leaves one entry, though
  // the beep sounds both times.
  chosen_.insert(row);
  RebuildChosen();
  QApplication::beep();
}

void TSS_S15::RebuildChosen() {
  chosen_list_->clear();
  for (int line : chosen_) chosen_list_->addItem(files_->item(line)->text());
}

// A row of -1, which the list reports when nothing is current, ends in an empty preview and an
// empty file label.
void TSS_S15::Preview(int Line) {
  preview_->clear();
  if (Line < 0 || Line >= static_cast<int>(file_names_.size())) {
    file_label_->clear();
    return;
  }
  const std::string& name = file_names_[static_cast<size_t>(Line)];
  file_label_->setText(QString::fromStdString("File : " + name));
  const std::string path = foundation::ProgramFolder(foundation::DynFolder) + name;
  const foundation::TSpecIniFile ini(path);
  // Colour and font apply to text appended afterwards, so they are set before the description and
  // again before the events.
  preview_->setTextColor(Qt::black);
  preview_->setCurrentFont(font());
  preview_->append(QString::fromStdString(
      ini.ReadString(HypothesisOptionsSection, HypothesisHeaderKey, "")));
  // A section that does not read is skipped; the next number is tried.
  preview_->setTextColor(Qt::red);
  // A font sized in pixels reports a point size of -1; 10 is used then.
  preview_->setCurrentFont(foundation::SymbolFont(font().pointSize() > 0 ? font().pointSize() : 10));
  for (int i = 0; i < ReadHypothesisPreviewSections; ++i) {
    events::EventRecord e;
    // Declared inside the loop so that each section starts from weight 1 and missing orbs, not
    // from the values of the section before.
    double weight = 1, orbProp = foundation::MissingValue, orbShift = foundation::MissingValue;
    std::string header;
    if (events::ReadEventSection(e, weight, ini, HypothesisSectionPrefix + std::to_string(i),
                                 header, orbProp, orbShift, 0))
      preview_->append(QString::fromStdString(events::EventText(e, texts_, true)));
  }
}

std::vector<std::string> TSS_S15::Value() const {
  std::vector<std::string> names;
  for (int line : chosen_) names.push_back(file_names_[static_cast<size_t>(line)]);
  return names;
}

// False covers both Cancel and an OK with nothing chosen; Names is empty in either case, whatever
// the caller passed in.
bool ShowReadHypothesisFiles(QWidget* Owner, const events::EventTextSettings& Texts,
                             std::vector<std::string>& Names) {
  Names.clear();
  TSS_S15 dialog(Texts, Owner);
  if (Owner) dialog.setFont(Owner->font());
  if (const auto chosen = foundation::ShowModal(dialog)) Names = *chosen;
  return !Names.empty();
}

}  // namespace eventtests
