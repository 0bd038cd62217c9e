// The neural-net window's "NN Criteria Master": the criteria window over a copy of the net's
// criteria; on OK the criteria, with the default orbs, make the net's new inputs.

#include <QToolButton>

#include "neuralnet/windows/criteria_window.h"
#include "neuralnet/windows/nn_window.h"
#include "models/find_dynamic.h"

namespace neuralnet {

void TTQV_NN_Window::SpeedButton7Click() {
  if (!ws_ || !speed_button7_->isEnabled() || !speed_button7_->isVisible()) return;
  CriteriaWindowLinks l;
  l.Glyphs = links_.Glyphs;
  l.EventTexts = links_.EventTexts;
  l.ModelClipboard = links_.ModelClipboard;
  l.ChooseCriteria = links_.ChooseCriteria;
  l.Committee = links_.Committee;
  l.Prices = links_.Model ? &links_.Model->Prices() : nullptr;
  l.CalendarTemplate = links_.CalendarTemplate;
  if (!l.Glyphs || !l.EventTexts) return;
  if (!EditCriteria(this, l, ws_->Criteria)) return;
  const InputSettings settings = CurrentInputSettings();
  ws_->Criteria.SetDefaultOrbs(1, settings.Events, settings.OrbFigure.OrbFigureExpCoef);
  ws_->NewInputs(settings);
  CriteriaChanged();
}

}  // namespace neuralnet
