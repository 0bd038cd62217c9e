// The program block: start-up, the message loop and shut-down.

#include <QApplication>

#include "mainwin/windows/main_form.h"
#include "platform/program_folder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quarvel");
  // The first start fills the program folder with the default data files.
  platform::SeedProgramFolder();
  mainwin::TForm1 form;
  form.show();
  return app.exec();
}
