/*
 * Converts between a list of coloured, optionally bold lines and the contents of a rich-text box,
 * one text block per line. The original colour number travels with the text as a custom format
 * property, so reading back needs no conversion from the displayed colour.
 */
#include "neuralnet/windows/buy_sell_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "foundation/colour.h"

namespace neuralnet {

namespace {
constexpr int LineColourProperty = QTextFormat::UserProperty + 1;
}

void ShowProfileText(QTextEdit& Box, const ProfileText& Text) {
  Box.clear();
  QTextCursor cursor(Box.document());
  bool first = true;
  for (const ProfileLine& l : Text) {
    // A cleared document already holds one empty block, which takes the first line.
    if (!first) cursor.insertBlock();
    first = false;
    QTextCharFormat f;
    f.setForeground(foundation::BgrToQColor(l.Color));
    f.setFontWeight(l.Bold ? QFont::Bold : QFont::Normal);
    f.setProperty(LineColourProperty, l.Color);
    cursor.insertText(QString::fromStdString(l.Text), f);
  }
  Box.moveCursor(QTextCursor::Start);
}

ProfileText ProfileTextOf(const QTextEdit& Box) {
  ProfileText text;
  // An empty document still has one block, which would otherwise come back as a blank line.
  if (Box.document()->isEmpty()) return text;
  for (QTextBlock b = Box.document()->begin(); b.isValid(); b = b.next()) {
    ProfileLine line;
    line.Text = b.text().toStdString();
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      line.Color = f.property(LineColourProperty).toInt();
      line.Bold = f.fontWeight() >= QFont::Bold;
      // ShowProfileText gives a whole line one format, so the first fragment is enough.
      break;
    }
    text.push_back(std::move(line));
  }
  return text;
}

}  // namespace neuralnet
