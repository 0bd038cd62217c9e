#include "mainwin/windows/main_form.h"

#include "foundation/windows/symbol_font.h"

namespace mainwin {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Quarvel 2026");
  resize(1024, 700);
  foundation::EnsureSymbolFont(this);
}

}  // namespace mainwin
