#include "neuralnet/windows/neuralnet_install.h"

namespace neuralnet {

void InstallWindows(foundation::ProgramRegistry& Registry, models::ModelsContext&) {
  foundation::CommandRegistry& c = Registry.Commands;
  c.Register({.Name = "SpeedButton13", .Caption = "Neural Net", .Hint = "Create Neural Net Solutions",
              .Shortcut = "Ctrl+N",
              .Places = {{.Container = "PanelM25", .Order = 30, .RussianText = "Нейросеть"},
                         {.Container = "Solutions1", .Order = 40, .Control = "NeuralNet1",
                          .RussianText = "Нейросеть"}},
              .Enabled = foundation::WhenCalculated});
  c.Register({.Name = "EnableNeuralNetBuySellSignals1", .Caption = "Enable Neural Net Buy/Sell Signals",
              .Shortcut = "Shift+Ctrl+F5",
              .Places = {{.Container = "View1", .Order = 90, .SeparatorBefore = true}}});
  c.Register({.Name = "DisableNeuralNetBuySellSignals1", .Caption = "Disable Neural Net Buy/Sell Signals",
              .Shortcut = "Shift+Ctrl+F6", .Places = {{.Container = "View1", .Order = 100}}});
  c.Register({.Name = "RunBackTestingScenario1", .Caption = "Run Back Testing Scenario",
              .Places = {{.Container = "BackTesting1", .Order = 10,
                          .RussianText = "Запустить сценарий тестирования"}}});
  c.Register({.Name = "CreateBackTestingSceanario1", .Caption = "Create/Edit Back Testing Sceanario",
              .Shortcut = "Ctrl+B",
              .Places = {{.Container = "BackTesting1", .Order = 20,
                          .RussianText = "Создать/Редактировать Сценарий Тестирования"}}});
  c.Register({.Name = "BackTestinOptions1", .Caption = "Back Testing Options",
              .Places = {{.Container = "BackTesting1", .Order = 30, .RussianText = "Опции тестирования"}}});
  c.Register({.Name = "SpeedButtonLBCManually", .Caption = "Set LBC manually", .Hint = "Set LBC manually",
              .Places = {{.Container = "Panel6", .Order = 140, .Text = "LBC..."}},
              .Enabled = foundation::WhenLoaded});
  c.Register({.Name = "BitBtn14", .Caption = "Fast View", .Hint = "Fast View",
              .Places = {{.Container = "TabSheet2", .Order = 100, .RussianText = "Быстрый просмотр"}}});
}

}  // namespace neuralnet
