#pragma once
// The program's main window.

#include <QMainWindow>

namespace mainwin {

class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace mainwin
