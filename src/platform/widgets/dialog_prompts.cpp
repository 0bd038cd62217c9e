#include "platform/widgets/platform_install.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/prompts.h"

namespace platform {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::StandardButtons ToQt(PromptButtons b) {
  switch (b) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case PromptButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

PromptAnswer FromQt(int button) {
  switch (button) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    case QMessageBox::Abort: return PromptAnswer::Abort;
    case QMessageBox::Ignore: return PromptAnswer::Ignore;
    default: return PromptAnswer::Cancel;
  }
}

QMessageBox::Icon ToQt(PromptIcon i) {
  switch (i) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A message box or question opened while a window that stays on top is shown would open
// beneath it, and the program would wait for an answer no one sees.
void KeepAboveStayOnTopWindows(QWidget& Dialog) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &Dialog && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      Dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
      return;
    }
}

// The real dialogs.
class DialogResponder final : public PromptResponder {
public:
  PromptReply Respond(const PromptRequest& r) override {
    PromptReply reply;
    QWidget* parent = QApplication::activeWindow();
    switch (r.kind) {
      case PromptKind::Message: {
        QMessageBox box(ToQt(r.icon), Q(r.caption), Q(r.text), ToQt(r.buttons), parent);
        KeepAboveStayOnTopWindows(box);
        reply.answer = FromQt(box.exec());
        break;
      }
      case PromptKind::Input: {
        QInputDialog input(parent);
        input.setWindowTitle(Q(r.caption));
        input.setLabelText(Q(r.text));
        input.setTextValue(Q(r.value));
        KeepAboveStayOnTopWindows(input);
        const bool ok = input.exec() == QDialog::Accepted;
        reply.answer = ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        reply.value = ok ? input.textValue().toStdString() : std::string();
        break;
      }
      case PromptKind::OpenFile:
      case PromptKind::SaveFile: {
        QString s = r.kind == PromptKind::OpenFile
                        ? QFileDialog::getOpenFileName(parent, Q(r.text), Q(r.value), Q(r.filter))
                        : QFileDialog::getSaveFileName(parent, Q(r.text), Q(r.value), Q(r.filter));
        reply.answer = s.isEmpty() ? PromptAnswer::Cancel : PromptAnswer::Ok;
        reply.value = s.toStdString();
        break;
      }
      case PromptKind::Colour: {
        QColor c = QColorDialog::getColor(r.colour, parent);
        reply.answer = c.isValid() ? PromptAnswer::Ok : PromptAnswer::Cancel;
        reply.colour = c;
        break;
      }
      case PromptKind::Font: {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, r.font, parent);
        reply.answer = ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        reply.font = f;
        break;
      }
      case PromptKind::Printer: {
        reply.answer = PromptAnswer::Cancel;
        if (r.printer) {
          QPrintDialog dialog(r.printer, parent);
          if (dialog.exec() == QDialog::Accepted) reply.answer = PromptAnswer::Ok;
        }
        break;
      }
    }
    return reply;
  }
};

}  // namespace

void InstallWidgets() {
  static DialogResponder dialogs;
  SetPromptResponder(&dialogs);
}

}  // namespace platform
