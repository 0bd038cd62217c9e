#include "foundation/windows/help_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/program_files.h"
#include "foundation/spec_ini_file.h"
#include "foundation/windows/dialog_helpers.h"
#include "foundation/windows/html_page.h"
#include "foundation/windows/window_builder.h"
#include "platform/program_starter.h"
#include "platform/prompts.h"
#include "platform/widgets/printer.h"

namespace foundation {

bool IsWebAddress(const std::string& Address) {
  const QString text = QString::fromStdString(Address).trimmed();
  if (text.startsWith(u"www.", Qt::CaseInsensitive)) return true;
  const QUrl url(text);
  // One letter before the colon is a drive ("C:\Help\x.htm"), not a scheme.
  return url.isValid() && url.scheme().size() > 1 && url.scheme() != u"file";
}

namespace {

// The local file an address names, and its #anchor.
std::pair<QString, QString> LocalTarget(const QString& Address) {
  QString text = Address.trimmed();
  if (text.startsWith(u"file:", Qt::CaseInsensitive)) {
    const QUrl url(text);
    return {url.toLocalFile(), url.fragment()};
  }
  QString anchor;
  const qsizetype hash = text.lastIndexOf(u'#');
  if (hash >= 0 && !QFileInfo::exists(text)) {
    anchor = text.mid(hash + 1);
    text.truncate(hash);
  }
  return {text, anchor};
}

QString MissingPage(const QString& File) {
  return QStringLiteral("<p>The page <b>%1</b> cannot be found.</p>").arg(File.toHtmlEscaped());
}

}  // namespace

TWW_Html_Help::TWW_Html_Help(const std::string& Url, bool ShowBox, QWidget* parent)
    : TCorvaFontForm(parent), show_box_(ShowBox) {
  setObjectName("WW_Html_Help");
  setWindowTitle("Help");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  address_ = MakeControl<QLineEdit>(this, "Edit1");
  go_ = MakeControl<QPushButton>(this, "SpeedButton1", "OK");
  go_->setToolTip("Go to the address");
  print_ = MakeControl<QPushButton>(this, "SpeedButton2", "Print");
  print_->setToolTip("Print the page");
  box_ = MakeControl<QCheckBox>(this, "CheckBox1", "Do not show me anymore");
  box_->setVisible(ShowBox);
  browser_ = MakeControl<QTextBrowser>(this, "WebBrowser1");
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &TWW_Html_Help::LinkClicked);
  connect(go_, &QPushButton::clicked, this, [this] { Navigate(address_->text()); });
  connect(address_, &QLineEdit::returnPressed, this, [this] { Navigate(address_->text()); });
  connect(print_, &QPushButton::clicked, this, &TWW_Html_Help::Print);

  auto* top = new QHBoxLayout;
  top->addWidget(address_, 1);
  top->addWidget(go_);
  top->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(browser_, 1);
  layout->addWidget(box_);
  resize(760, 560);
  CompleteCreation();

  address_->setText(QString::fromStdString(Url));
  Navigate(address_->text());
}

void TWW_Html_Help::Navigate(const QString& Address) {
  if (IsWebAddress(Address.toStdString())) {
    QString url = Address.trimmed();
    if (url.startsWith(u"www.", Qt::CaseInsensitive)) url.prepend(u"https://");
    ShowHtmlPage(url.toStdString());
    return;
  }
  const auto [file, anchor] = LocalTarget(Address);
  const QFileInfo info(file);
  if (!info.isFile() || !info.isReadable()) {
    shown_file_.clear();
    browser_->setHtml(MissingPage(file));
    return;
  }
  shown_file_ = info.absoluteFilePath();
  QUrl source = QUrl::fromLocalFile(shown_file_);
  if (!anchor.isEmpty()) source.setFragment(anchor);
  // Relative pictures and links of the page are found beside it.
  browser_->setSource(source, QTextDocument::HtmlResource);
}

void TWW_Html_Help::LinkClicked(const QUrl& Link) {
  if (Link.isRelative() || Link.isLocalFile()) {
    const QUrl target = browser_->source().resolved(Link);
    if (target.path() == browser_->source().path() && target.hasFragment()) {
      browser_->scrollToAnchor(target.fragment());
      return;
    }
    address_->setText(target.toLocalFile() +
                      (target.hasFragment() ? QStringLiteral("#") + target.fragment() : QString()));
    Navigate(address_->text());
    return;
  }
  ShowHtmlPage(Link.toString().toStdString());
}

void TWW_Html_Help::Print() {
  QPrinter printer;
  if (platform::PrinterNames().empty()) {
    // No printer on the system: the page goes to a PDF file.
    const QString base = shown_file_.isEmpty() ? QStringLiteral("Help") : QFileInfo(shown_file_).completeBaseName();
    const std::optional<std::string> file = platform::SaveFileName(
        "Print to File", ProgramFolder() + base.toStdString() + ".pdf", "PDF File (*.pdf)");
    if (!file) return;
    platform::PrintToPdf(printer, WithExtension(*file, ".pdf"));
  } else if (!platform::ChoosePrinter(printer)) {
    return;
  }
  if (!platform::HasPrinterOutput(printer)) {
    platform::ShowMessage(platform::NoPrinterMessage);
    return;
  }
  browser_->document()->print(&printer);
}

void TWW_Html_Help::closeEvent(QCloseEvent* e) {
  if (show_box_) {
    IniFile ini(ProgramFolder() + HelpIniFileName);
    ini.WriteInteger("OPTIONS", "CheckBox1", box_->isChecked() ? 1 : 0);
    (void)ini.UpdateFile();
  }
  TCorvaFontForm::closeEvent(e);
}

}  // namespace foundation
