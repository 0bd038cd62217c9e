#include "eventtests/windows/eventtests_install.h"

namespace eventtests {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton28", .Caption = "Efficiency Test", .Hint = "Efficiency Test",
              .Places = {{.Container = "TabSheet2", .Order = 30}}, .Enabled = foundation::WhenEventsCalculated});
  c.Register({.Name = "SpeedButton29", .Caption = "Event Test", .Hint = "Efficiency Test",
              .Places = {{.Container = "TabSheet2", .Order = 40}}, .Enabled = foundation::WhenEventsCalculated});
  c.Register({.Name = "BitBtn12", .Caption = "Document", .Hint = "Document",
              .Places = {{.Container = "TabSheet2", .Order = 70, .RussianText = "Документ"}}});
  c.Register({.Name = "BitBtn46", .Caption = "File Manager", .Hint = "File Manager",
              .Places = {{.Container = "TabSheet2", .Order = 80, .RussianText = "Диспетчер файлов"}}});
  c.Register({.Name = "BitBtn13", .Caption = "Info", .Hint = "Info",
              .Places = {{.Container = "TabSheet2", .Order = 90, .RussianText = "Информация"}}});
}

}  // namespace eventtests
