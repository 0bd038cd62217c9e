#pragma once
// The program's main window.

#include <QMainWindow>

namespace foundation {
struct ChartRecord;
}

namespace mainwin {

// The status line's word on an approximate Pluto.
inline constexpr const char* PlutoApproximateNotice =
    "Pluto is approximate before 1890 and after 2100.";

class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  explicit TForm1(QWidget* parent = nullptr);

  // Tells in the status bar what a computed chart reports of its accuracy: an approximate Pluto
  // the first time a chart has one, and never again while the window lives.
  void NoteChartAccuracy(const foundation::ChartRecord& Chart);

private:
  bool pluto_noticed_ = false;
};

}  // namespace mainwin
