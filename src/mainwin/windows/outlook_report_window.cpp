#include "mainwin/windows/outlook_report_window.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/line_reader.h"
#include "foundation/program_files.h"
#include "foundation/windows/window_builder.h"
#include "neuralnet/net_outputs.h"
#include "platform/message_loop.h"

namespace mainwin {

using foundation::MakeControl;

namespace {

QSpinBox* Spin(QWidget* Parent, const char* Name, int Lo, int Hi, int Value) {
  auto* s = MakeControl<QSpinBox>(Parent, Name);
  s->setRange(Lo, Hi);
  s->setValue(Value);
  return s;
}

std::vector<OutlookStyle> LoadStyles(const std::string& Folder) {
  std::vector<OutlookStyle> list;
  const QDir dir(QString::fromStdString(Folder));
  for (const QString& name : dir.entryList({"*.QVO"}, QDir::Files, QDir::Name)) {
    foundation::LineStreamReader reader;
    std::string line;
    if (foundation::LineStreamOpen(reader, dir.filePath(name).toStdString()))
      foundation::LineStreamReadLn(reader, line, 1 << 16);
    list.push_back({name.toStdString(), StyleDisplayName(line)});
  }
  return list;
}

}  // namespace

TWWQV_T_Solutions_Preview::TWWQV_T_Solutions_Preview(const OutlookWindowLinks& Links, QWidget* parent)
    : TCorvaFontForm(parent, Qt::WindowStaysOnTopHint), links_(Links) {
  setObjectName("WWQV_T_Solutions_Preview");
  setWindowTitle("Quarvels Outlook Report");
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  auto* scriptsBox = MakeControl<QGroupBox>(this, "GroupBox1", "QV Scenario Scripts");
  auto* sl = new QVBoxLayout(scriptsBox);
  scripts_ = MakeControl<QListWidget>(scriptsBox, "ListBox1");
  sl->addWidget(scripts_);
  left->addWidget(scriptsBox, 1);
  auto* stylesBox = MakeControl<QGroupBox>(this, "GroupBox2", "Styles");
  auto* stl = new QVBoxLayout(stylesBox);
  style_list_ = MakeControl<QListWidget>(stylesBox, "CheckListBox2");
  stl->addWidget(style_list_);
  left->addWidget(stylesBox, 1);
  layout->addLayout(left);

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
  browser_ = MakeControl<QTextBrowser>(this, "WebBrowser1");
  browser_->setOpenExternalLinks(true);
  right->addWidget(browser_, 1);
  target_ = new prices::TFrame_Stock_Index(this);
  target_->setObjectName("Frame_Stock_Index1");
  right->addWidget(target_);
  auto* options = new QFormLayout;
  shifts_ = Spin(this, "SpinEdit1", 2, 100, 10);
  auto* shiftRow = new QHBoxLayout;
  shiftRow->addWidget(shifts_);
  shiftRow->addWidget(MakeControl<QLabel>(this, "Label3", "times"));
  shiftRow->addStretch(1);
  options->addRow(MakeControl<QLabel>(this, "Label2", "Shift LBC"), shiftRow);
  before_ = Spin(this, "SpinEdit3", 0, 10000, 50);
  options->addRow(MakeControl<QLabel>(this, "Label4", "View before LBC"), before_);
  after_ = Spin(this, "SpinEdit5", 10, 10000, 100);
  options->addRow(MakeControl<QLabel>(this, "Label5", "View after LBC"), after_);
  width_ = Spin(this, "SpinEdit2", 50, 5000, 450);
  options->addRow(MakeControl<QLabel>(this, "Label6", "Width"), width_);
  height_ = Spin(this, "SpinEdit4", 50, 5000, 250);
  options->addRow(MakeControl<QLabel>(this, "Label7", "Height"), height_);
  right->addLayout(options);
  foundation::OkCancelRow ok = foundation::MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  ok_ = ok.ok;
  right->addLayout(ok.row);
  layout->addLayout(right, 1);
  resize(760, 600);

  const std::string folder = foundation::ProgramFolder("Solutions");
  entries_ = LoadScriptList(folder);
  for (const ScriptListEntry& e : entries_) {
    auto* item = new QListWidgetItem(QString::fromStdString(e.FileName), scripts_);
    if (e.BackTested) item->setToolTip("back-tested: runs with its own style");
  }
  const foundation::ObjectSet every = foundation::ObjectSet::Range(0, prices::NumIndexKinds - 1);
  target_->Setup(-1, this, links_.Zigzag, every, ReadTargetDefinition());
  styles_ = LoadStyles(folder);
  for (const OutlookStyle& s : styles_) {
    const std::string text = s.DisplayName == " " ? s.FileName : s.DisplayName + " (" + s.FileName + ")";
    auto* item = new QListWidgetItem(QString::fromStdString(text), style_list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }

  connect(scripts_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
  disconnect(ok_, &QPushButton::clicked, nullptr, nullptr);
  connect(ok_, &QPushButton::clicked, this, &TWWQV_T_Solutions_Preview::Accept);
  auto* timer = new QTimer(this);
  timer->setObjectName("Timer1");
  timer->setInterval(300);
  connect(timer, &QTimer::timeout, this, &TWWQV_T_Solutions_Preview::Tick);
  timer->start();
  ShowSelected();
  Tick();
  CompleteCreation();
}

void TWWQV_T_Solutions_Preview::ShowSelected() {
  const int row = scripts_->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) {
    variant_area_->hide();
    target_->hide();
    return;
  }
  const ScriptListEntry& e = entries_[static_cast<size_t>(row)];
  variant_area_->setVisible(!VariantItems(e.MenuText).empty());
  variants_->clear();
  checked_variants_->clear();
  for (const QString& item : QString::fromStdString(e.MenuText).split('@')) {
    variants_->addItem(item);
    auto* c = new QListWidgetItem(item, checked_variants_);
    c->setFlags(c->flags() | Qt::ItemIsUserCheckable);
    c->setCheckState(Qt::Checked);
  }
  variants_->show();
  checked_variants_->hide();
  target_->setVisible(e.VaryTarget);
  const ScriptDescription d = DescribeScript(foundation::ProgramFolder("Solutions"), e.FileName);
  if (!d.OwnPage && d.MultiSelection) {
    variants_->hide();
    checked_variants_->show();
  }
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(d.Page)));
  browser_->reload();
}

void TWWQV_T_Solutions_Preview::Tick() {
  const int row = scripts_->currentRow();
  const bool selected = row >= 0 && row < static_cast<int>(entries_.size());
  int checked = 0;
  for (int i = 0; i < style_list_->count(); ++i) checked += style_list_->item(i)->checkState() == Qt::Checked;
  ok_->setEnabled(OutlookCanRun(selected, checked, selected && entries_[static_cast<size_t>(row)].BackTested,
                                links_.BarsAfterLbc, shifts_->value()));
}

void TWWQV_T_Solutions_Preview::Accept() {
  Tick();
  if (!ok_->isEnabled()) return;
  if (!target_->isHidden()) {
    prices::IndexDefinition d = ReadTargetDefinition();
    target_->GetDefinition(d);
    (void)neuralnet::WriteTargetOutFile(d);
    for (int i = 0; i < 4; ++i) platform::ProcessMessagesNow();
  }
  accept();
}

OutlookValues TWWQV_T_Solutions_Preview::Values() const {
  OutlookValues v;
  const int row = scripts_->currentRow();
  if (row >= 0 && row < static_cast<int>(entries_.size())) {
    v.Script = foundation::ProgramFolder("Solutions") + entries_[static_cast<size_t>(row)].FileName;
    v.BackTested = entries_[static_cast<size_t>(row)].BackTested;
  }
  if (variants_->count() > 0) v.Variant = variants_->currentIndex();
  for (int i = 0; i < checked_variants_->count() && i <= strategies::MaxCheckedVariant; ++i)
    if (checked_variants_->item(i)->checkState() == Qt::Checked) v.CheckedVariants.set(static_cast<size_t>(i));
  for (int i = 0; i < style_list_->count(); ++i)
    if (style_list_->item(i)->checkState() == Qt::Checked) v.Styles.push_back(styles_[static_cast<size_t>(i)]);
  v.Positions = shifts_->value();
  v.BarsBefore = before_->value();
  v.BarsAfter = after_->value();
  v.PictureWidth = width_->value();
  v.PictureHeight = height_->value();
  return v;
}

}  // namespace mainwin
