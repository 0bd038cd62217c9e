#include "foundation/windows/table_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/point_formula.h"
#include "foundation/program_files.h"
#include "foundation/text_toolbox.h"
#include "foundation/windows/symbol_font.h"
#include "foundation/windows/window_builder.h"
#include "platform/path_resolver.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace foundation {
namespace {

constexpr int PathRole = Qt::UserRole;

// The part after the last "/" or "\".
QString FileNamePart(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

// The part up to the last "/" or "\" ("" when there is none).
QString FolderPart(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return cut < 0 ? QString() : path.left(cut + 1);
}

bool InSymbolFont(const QWidget* w) {
  return w && w->font().family().compare(QLatin1String(SymbolFontFamily), Qt::CaseInsensitive) == 0;
}

QString Indented(int depth, const QString& name) { return QString(depth * 2, u' ') + name; }

}  // namespace

TWW_TabInf::TWW_TabInf(QWidget* parent) : TCorvaFontForm(parent) {
  setObjectName(QStringLiteral("WW_TabInf"));
  setWindowTitle(QStringLiteral("Table"));

  DriveComboBox1 = MakeControl<QComboBox>(this, "DriveComboBox1");
  for (const QFileInfo& drive : QDir::drives()) DriveComboBox1->addItem(drive.absolutePath());
  DirectoryListBox1 = MakeControl<QListWidget>(this, "DirectoryListBox1");
  FileListBox1 = MakeControl<QListWidget>(this, "FileListBox1");
  Edit1 = MakeControl<QLineEdit>(this, "Edit1");
  Label1 = MakeControl<QLabel>(this, "Label1", QStringLiteral("File Name"));

  GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
  RadioButton1 = MakeControl<QRadioButton>(GroupBox1, "RadioButton1", QStringLiteral("Dos File"));
  RadioButton2 =
      MakeControl<QRadioButton>(GroupBox1, "RadioButton2", QStringLiteral("Windows File"));
  auto* codePageLayout = new QVBoxLayout(GroupBox1);
  codePageLayout->addWidget(RadioButton1);
  codePageLayout->addWidget(RadioButton2);

  // The three destinations are one group of their own.
  auto* destinations = new QWidget(this);
  RadioButton3 = MakeControl<QRadioButton>(destinations, "RadioButton3", QStringLiteral("File"));
  RadioButton4 =
      MakeControl<QRadioButton>(destinations, "RadioButton4", QStringLiteral("Clipboard"));
  RadioButton5 = MakeControl<QRadioButton>(destinations, "RadioButton5", QStringLiteral("Print"));
  auto* destinationLayout = new QVBoxLayout(destinations);
  destinationLayout->setContentsMargins(0, 0, 0, 0);
  destinationLayout->addWidget(RadioButton3);
  destinationLayout->addWidget(RadioButton4);
  destinationLayout->addWidget(RadioButton5);

  CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1", QStringLiteral("Tab"));

  Panel1 = MakeControl<QFrame>(this, "Panel1");
  Label2 = MakeControl<QLabel>(Panel1, "Label2", QStringLiteral("Font Size"));
  SpinEdit1 = MakeControl<QSpinBox>(Panel1, "SpinEdit1");
  SpinEdit1->setRange(5, 25);
  SpinEdit1->setValue(10);
  SpeedButton1 = MakeControl<QToolButton>(Panel1, "SpeedButton1", QStringLiteral("Printer..."));
  auto* printLayout = new QHBoxLayout(Panel1);
  printLayout->setContentsMargins(0, 0, 0, 0);
  printLayout->addWidget(Label2);
  printLayout->addWidget(SpinEdit1);
  printLayout->addWidget(SpeedButton1);
  Panel1->hide();

  GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2", QStringLiteral("Preview"));
  RichEdit1 = MakeControl<QPlainTextEdit>(GroupBox2, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  CheckBox2 = MakeControl<QCheckBox>(GroupBox2, "CheckBox2", QStringLiteral("Text Format"));
  CheckBox2->setChecked(true);
  auto* previewLayout = new QVBoxLayout(GroupBox2);
  previewLayout->addWidget(RichEdit1, 1);
  previewLayout->addWidget(CheckBox2);

  Edit2 = MakeControl<QLineEdit>(this, "Edit2");
  Edit2->hide();

  const OkCancelRow buttons = MakeOkCancelRow(this, "BitBtn1", "BitBtn2");
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.cancel;
  disconnect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  RadioButton2->setChecked(true);
  RadioButton3->setChecked(true);

  auto* fileColumn = new QVBoxLayout;
  fileColumn->addWidget(Label1);
  fileColumn->addWidget(Edit1);
  fileColumn->addWidget(FileListBox1, 1);
  auto* folderColumn = new QVBoxLayout;
  folderColumn->addWidget(DirectoryListBox1, 1);
  folderColumn->addWidget(DriveComboBox1);
  auto* optionColumn = new QVBoxLayout;
  optionColumn->addWidget(GroupBox1);
  optionColumn->addWidget(destinations);
  optionColumn->addWidget(CheckBox1);
  optionColumn->addWidget(Panel1);
  optionColumn->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(fileColumn, 1);
  top->addLayout(folderColumn, 1);
  top->addLayout(optionColumn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(GroupBox2, 1);
  layout->addWidget(Edit2);
  layout->addLayout(buttons.row);
  resize(600, 460);

  connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListClick(); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { DirectoryActivated(item); });
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, [this] { DriveChange(); });
  for (QRadioButton* b : {RadioButton1, RadioButton2})
    connect(b, &QRadioButton::toggled, this, [this] { UpdateTabCheckBox(); });
  for (QRadioButton* b : {RadioButton3, RadioButton4, RadioButton5})
    connect(b, &QRadioButton::toggled, this,
            [this] { Panel1->setVisible(RadioButton5->isChecked()); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { platform::ChoosePrinter(PrinterInUse()); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { FillPreview(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

  SetDirectory(ProgramFolder(""));
  CompleteCreation();
}

TWW_TabInf::~TWW_TabInf() = default;

QPrinter& TWW_TabInf::PrinterInUse() {
  if (Printer) return *Printer;
  if (!own_printer_) own_printer_ = std::make_unique<QPrinter>();
  return *own_printer_;
}

std::string TWW_TabInf::Directory() const { return directory_.toStdString(); }

void TWW_TabInf::SetDirectory(const std::string& Folder) {
  const QFileInfo info(QString::fromStdString(platform::ResolvePath(Folder)));
  if (!info.isDir()) return;
  directory_ = QDir::cleanPath(info.absoluteFilePath());

  const QSignalBlocker block(DirectoryListBox1);
  DirectoryListBox1->clear();
  // The way down from the root, then the folders inside.
  QStringList chain;
  for (QDir d(directory_);; ) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& path : chain) {
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(Indented(depth++, name), DirectoryListBox1);
    item->setData(PathRole, path);
  }
  DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
  const QDir current(directory_);
  for (const QString& sub :
       current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(Indented(depth, sub), DirectoryListBox1);
    item->setData(PathRole, current.absoluteFilePath(sub));
  }
  FillFileList();
}

void TWW_TabInf::FillFileList() {
  const QSignalBlocker block(FileListBox1);
  FileListBox1->clear();
  FileListBox1->addItems(QDir(directory_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TWW_TabInf::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) FormShow();
  TCorvaFontForm::showEvent(e);
}

void TWW_TabInf::FormShow() {
  GroupBox2->setTitle(QStringLiteral("Просмотр"));
  CheckBox2->setText(QStringLiteral("Текст"));
  Label1->setText(QStringLiteral("файл"));
  CheckBox1->setText(QStringLiteral("Табуляция"));
  setWindowTitle(QStringLiteral("Сохраняем Таблицу ..."));
  CheckBox2->setVisible(InSymbolFont(Source));
  FillPreview();

  const QString proposed = QString::fromStdString(FileName);
  Edit1->setText(FileNamePart(proposed));
  const std::string folder = FolderPart(proposed).toStdString();
  const QFileInfo resolved(QString::fromStdString(platform::ResolvePath(folder)));
  SetDirectory(!folder.empty() && resolved.isDir() ? folder : ProgramFolder(""));

  if (WindowsOnly) {
    RadioButton2->setChecked(true);
    GroupBox1->setEnabled(false);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
  }
  CheckBox1->setChecked(TabSeparated);
  UpdateTabCheckBox();
}

void TWW_TabInf::FillPreview() {
  if (!Edit2->isHidden()) return;
  RichEdit1->clear();
  QFont memoFont = RichEdit1->font();
  memoFont.setFamily(QApplication::font().family());
  RichEdit1->setFont(memoFont);

  QStringList items;
  if (Source)
    for (int i = 0; i < Source->count(); ++i) items << Source->item(i)->text();
  const QString header = QString::fromStdString(CutToChars(Header));
  QStringList lines;
  if (!CheckBox2->isHidden()) {
    if (!CheckBox2->isChecked()) {
      RichEdit1->setFont(Source->font());
      lines = items;
    } else {
      lines << header;
      std::string words;
      for (const QString& item : items) {
        FormulaToText(item.toStdString(), words);
        lines << QString::fromStdString(words);
      }
    }
  } else {
    if (Source) RichEdit1->setFont(Source->font());
    lines << header << items;
  }
  RichEdit1->setPlainText(lines.join(u'\n'));
}

void TWW_TabInf::UpdateTabCheckBox() {
  CheckBox1->setEnabled(!RadioButton1->isChecked() && TabAllowed);
}

void TWW_TabInf::DriveChange() { SetDirectory(DriveComboBox1->currentText().toStdString()); }

void TWW_TabInf::DirectoryActivated(QListWidgetItem* Item) {
  if (Item) SetDirectory(Item->data(PathRole).toString().toStdString());
}

void TWW_TabInf::FileListClick() {
  if (QListWidgetItem* item = FileListBox1->currentItem()) Edit1->setText(item->text());
}

void TWW_TabInf::BitBtn1Click() {
  QString folder = directory_;
  if (!folder.endsWith(u'/')) folder += u'/';
  FileName = (folder + FileNamePart(Edit1->text())).toStdString();
  AnsiFile = !RadioButton1->isChecked();
  Destination = RadioButton3->isChecked() ? 0 : RadioButton4->isChecked() ? 1 : 2;
  TabSeparated = CheckBox1->isChecked() && CheckBox1->isEnabled();
  accept();
}

}  // namespace foundation
