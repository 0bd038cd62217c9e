#include "mainwin/windows/main_form.h"

#include <QStatusBar>

#include "foundation/chart_record.h"
#include "foundation/windows/symbol_font.h"

namespace mainwin {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle("Quarvel 2026");
  resize(1024, 700);
  foundation::EnsureSymbolFont(this);
}

void TForm1::NoteChartAccuracy(const foundation::ChartRecord& Chart) {
  if (!Chart.PlutoApproximate || pluto_noticed_) return;
  pluto_noticed_ = true;
  statusBar()->showMessage(PlutoApproximateNotice);
}

}  // namespace mainwin
