// The program block: start-up, the message loop and shut-down.

#include <QApplication>

#include "mainwin/windows/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quarvel");
  mainwin::TForm1 form;
  form.show();
  return app.exec();
}
