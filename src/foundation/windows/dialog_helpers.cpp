#include "foundation/windows/dialog_helpers.h"

#include <QColor>

#include "foundation/windows/edit_mask.h"
#include "foundation/windows/symbol_font.h"

namespace foundation {

double EditPackedValue(const THEditMask* edit) {
  double packed;
  if (hedit::ParseText(edit->GetHEditMaskType(), edit->GetMaxValue(), edit->text().toStdString(),
                       packed))
    return packed;
  return edit->GetValue();
}

std::string WithExtension(const std::string& FileName, const std::string& Ext) {
  const size_t slash = FileName.find_last_of("/\\");
  const size_t dot = FileName.rfind('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? FileName.substr(0, dot) : FileName) + Ext;
}

QFont SymbolFont(int pointSize) {
  QFont font(QString::fromLatin1(SymbolFontFamily));
  font.setPointSize(pointSize);
  return font;
}

}  // namespace foundation
