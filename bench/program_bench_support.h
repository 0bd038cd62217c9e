#pragma once
// The whole program started for a benchmark, its prompts still answered by the benchmark's
// responder, and a daily history of many bars opened through the main window's open road and
// the real open dialog.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_block.h"
#include "bench_support.h"
#include "foundation/time_scale.h"
#include "mainwin/windows/main_form.h"
#include "prices/open_history.h"
#include "prices/windows/place_dialog.h"
#include "prices/windows/price_open_dialog.h"

namespace bench_support {

inline mainwin::TForm1& StartProgram(app::ProgramBlock& Block) {
  mainwin::TForm1& form = Block.Start();
  AnswerPromptsHere();
  return form;
}

// A daily CSV of Bars bars from the year 700 on in the price folder of the program folder;
// its path.
inline std::string WriteDailyHistory(int Bars) {
  const std::string home = qEnvironmentVariable("QUARVEL_HOME").toStdString();
  const std::string path = home + "/TIME_SET/bench_daily.csv";
  std::filesystem::create_directories(home + "/TIME_SET");
  std::ofstream out(path, std::ios::binary);
  out << "Date,Open,High,Low,Close,Volume\r\n";
  const double t0 = foundation::DateToT(700, 1, 1, 12);
  double close = 100;
  int y = 0, m = 0, d = 0;
  double hours = 0, hms = 0;
  char line[128];
  for (int i = 0; i < Bars; ++i) {
    foundation::TToDate(t0 + i * foundation::OneDay, y, m, d, hours, hms);
    const double open = close;
    close = std::max(1.0, close + std::sin(i * 0.013) + 0.3 * std::cos(i * 0.17));
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y, m, d, open,
                  std::max(open, close) + 0.4, std::min(open, close) - 0.4, close, 1000 + i % 977);
    out << line;
  }
  return path;
}

// File opened from the main window's open button in the real dialog, as a script opens it: its
// entry opened and loaded, the trading start, zone and place taken as they stand, the dialog
// closed. The load's messages go to the benchmark's responder.
inline void OpenHistory(mainwin::TForm1& Form, const std::string& File) {
  const std::string home = qEnvironmentVariable("QUARVEL_HOME").toStdString();
  const std::string entry = prices::FileEntry(File, home + "/TIME_SET/", 0);
  // Two timers: a timer does not fire again while its own handler runs the nested dialog.
  QTimer place, open;
  place.setInterval(5);
  open.setInterval(5);
  QObject::connect(&place, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<prices::TSS_Data*>(QApplication::activeModalWidget()))
      QTest::mouseClick(dialog->findChild<QAbstractButton*>("BitBtn1"), Qt::LeftButton);
  });
  QObject::connect(&open, &QTimer::timeout, [&open, entry] {
    if (auto* dialog = qobject_cast<prices::TFF_Open*>(QApplication::activeModalWidget())) {
      open.stop();
      dialog->OpenHistoryEntry(entry, true);
      dialog->RequestClose();
    }
  });
  place.start();
  open.start();
  QTest::mouseClick(Form.findChild<QWidget*>("SpeedButton1"), Qt::LeftButton);
}

}  // namespace bench_support
