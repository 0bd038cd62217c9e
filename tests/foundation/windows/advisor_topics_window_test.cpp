// The adviser: its caption and pages once shown, its topic buttons waiting for the tours, and
// the wish not to see it again kept as the marker file's existence.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/program_files.h"
#include "foundation/windows/advisor_topics_window.h"
#include "support/window_test_support.h"

namespace {

using foundation::TW_AdvisorKQExp;
using testing_support::Find;

std::string Marker() { return foundation::ProgramFolder() + foundation::AdvisorMarkerFileName; }

TEST(Adviser, ShowsItsTopicsInRussianOnceShown) {
  TW_AdvisorKQExp w;
  w.show();
  EXPECT_EQ(w.windowTitle().toStdString(), "Ваш Помощник");
  auto* pages = Find<QTabWidget>(&w, "PageControl1");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(1).toStdString(), "Предсказательные Техники");
  // The buttons are disabled, but each still needs a tooltip.
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"}) {
    auto* b = Find<QPushButton>(&w, name);
    EXPECT_FALSE(b->isEnabled()) << name;
    EXPECT_FALSE(b->toolTip().isEmpty()) << name;
  }
  EXPECT_EQ(Find<QPushButton>(&w, "SpeedButton3")->text().toStdString(), "Как работать с Нейросетью");
}

TEST(Adviser, TheBoxIsKeptAsTheMarkerFile) {
  std::filesystem::remove(Marker());
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // window looks for the file. Starting with three bytes lets the size check below prove that a
    // ticked box empties an existing marker.
    std::ofstream(Marker()) << "old";
  }
  // The order matters, because each window starts from the file the previous one left: the marker
  // is kept and emptied, then removed, then created again.
  const struct {
    bool tick;
    bool exists;
  } cases[] = {{true, true}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    // Read before the window exists, since closing it with the button changes the file. The box
    // must show this earlier state.
    const bool before = std::filesystem::exists(Marker());
    TW_AdvisorKQExp w;
    w.show();
    auto* box = Find<QCheckBox>(&w, "CheckBox1");
    EXPECT_EQ(box->isChecked(), before);
    box->setChecked(c.tick);
    testing_support::Click(&w, "BitBtn1");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(std::filesystem::exists(Marker()), c.exists);
    if (c.exists) EXPECT_EQ(std::filesystem::file_size(Marker()), 0u);
  }
}

}  // namespace
