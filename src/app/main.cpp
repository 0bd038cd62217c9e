// The program block: start-up, the message loop and shut-down.

#include <QApplication>

#include "astro/windows/polar_house_dialog.h"
#include "foundation/windows/progress_windows.h"
#include "app/program_block.h"
#include "prices/windows/import_dialogs.h"
#include "mainwin/windows/main_form.h"
#include "platform/program_folder.h"
#include "platform/widgets/platform_widgets.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quarvel");
  platform::InstallWidgets();
  // The first start fills the program folder with the default data files.
  platform::SeedProgramFolder();
  app::StartUp();
  astro::InstallPolarHouseQuestion();
  foundation::CreateProgressWindows();
  prices::InstallTextImportDialogs();
  int result = 0;
  {
    mainwin::TForm1 form;
    form.show();
    result = application.exec();
  }
  app::ShutDown();
  return result;
}
