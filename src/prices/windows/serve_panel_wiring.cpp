#include "prices/windows/serve_panel_wiring.h"

#include "foundation/program_files.h"
#include "foundation/windows/broadcast.h"
#include "foundation/windows/predictor_form.h"

namespace prices {

void ConnectServePanel(foundation::TPredictorForm& Window, foundation::TEEServePanel& Panel,
                       const QIcon& Show, const QIcon& Strip) {
  Panel.FirstButton()->setIcon(Show);
  Panel.SecondButton()->setIcon(Strip);
  QObject::connect(Panel.FirstButton(), &QToolButton::clicked, &Window, [&Window] {
    Window.show();
    if (Window.isMinimized()) Window.showNormal();
    Window.raise();
  });
  const auto repaint = [&Window] {
    if (!Window.IsClosing())
      foundation::BroadcastToForms(foundation::MsgPredictorCommand,
                                   foundation::PredictorRepaintCharts, 0);
  };
  QObject::connect(Panel.SecondButton(), &QToolButton::clicked, &Window, repaint);
  QObject::connect(Panel.UseCheckBox(), &QCheckBox::clicked, &Window, repaint);
}

void StackPanelsAndRepaint() {
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorStackPanels,
                               0);
  foundation::BroadcastToForms(foundation::MsgPredictorCommand, foundation::PredictorRepaintCharts,
                               0);
}

}  // namespace prices
