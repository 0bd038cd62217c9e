#pragma once
// What every projection window of the price tools does with its serve panel and on opening.

#include <QIcon>

namespace foundation {
class TEEServePanel;
class TPredictorForm;
}  // namespace foundation

namespace prices {

// The first button shows Window (restored when minimised, raised); the second button and the
// "Use" box repaint the main charts unless Window is closing. Show and Strip are the buttons'
// pictures.
void ConnectServePanel(foundation::TPredictorForm& Window, foundation::TEEServePanel& Panel,
                       const QIcon& Show, const QIcon& Strip);
// MsgPredictorCommand 1 and then 2: the panels stacked anew, then the main charts repainted.
void StackPanelsAndRepaint();

}  // namespace prices
