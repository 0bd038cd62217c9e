#include "foundation/windows/symbol_font.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QString>

#include "foundation/program_files.h"
#include "platform/path_resolver.h"
#include "platform/prompts.h"

namespace foundation {

bool IsFontInstalled(QWidget* Wnd, const std::string& FaceName) {
  const QString face = QString::fromStdString(FaceName);
  for (const QString& family : QFontDatabase::families())
    if (family.compare(face, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool EnsureSymbolFont(QWidget* Wnd) {
  if (IsFontInstalled(Wnd, SymbolFontFamily)) return true;
  const QString file =
      QString::fromStdString(platform::ResolvePath(ProgramFolder() + SymbolFontFileName));
  // A damaged file, or one of another family, leaves the glyphs as unusable as no file.
  if (QFileInfo(file).isFile() && QFontDatabase::addApplicationFont(file) >= 0 &&
      IsFontInstalled(Wnd, SymbolFontFamily))
    return true;
  platform::MessageBox(
      "Вы должны установить фонт CorvaFont.ttf, прежде чем начнете работу с программой");
  return false;
}

}  // namespace foundation
