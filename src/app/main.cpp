// The program block: start-up, the message loop and shut-down.

#include <QApplication>

#include "app/program_block.h"
#include "mainwin/windows/main_form.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quarvel");
  app::ProgramBlock block;
  mainwin::TForm1& form = block.Start();
  QObject::connect(&form, &mainwin::TForm1::CloseAccepted, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  form.show();
  const int result = application.exec();
  block.ShutDown();
  return result;
}
