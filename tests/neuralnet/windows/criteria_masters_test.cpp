/*
 * Checks two windows that supply criteria, without the planted history. The library part writes
 * small files into a temporary folder, lists them with ListLibrary and hands the list to the
 * window, which shows the description of the selected row. The committee part builds the wavelet
 * master over an interval and follows its OK button as periods are added and cleared.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "neuralnet/windows/input_masters_windows.h"
#include "neuralnet/windows/standard_library_window.h"
#include "spectrum/committee.h"

namespace neuralnet {
namespace {

// Binary mode keeps the line ends exactly as given, so the files can mix "\n" and "\r\n" on any
// platform. The temporary stream closes the file before the function returns.
void Write(const std::string& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

TEST(StandardLibrary, DescriptionsOfTheListedFiles) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  {
    auto empty = ListLibrary(folder);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
    TTQV_NN_StandLib window(folder, *empty);
    // Confirming with an empty list has to leave an empty model.
    window.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(window.ChosenModel.Count(), 0);
  }
  Write(folder + "a.hyp", "[OPTIONS]\nHEADER=first^second^third\n");
  // Covers an extension in capitals, "\r\n" line ends and a header that ends with the file and not
  // with a line break.
  Write(folder + "b.HYP", "[OPTIONS]\r\nNAME=x\r\nHEADER=last line");
  Write(folder + "c.hyp", "[OPTIONS]\nNAME=x\n");
  // The .hpp extension decides here: the file is listed first and marked protected, and its
  // unreadable content is not shown as a description.
  Write(folder + "d.hpp", "scrambled");
  auto listed = ListLibrary(folder);
  ASSERT_TRUE(listed.ok());
  ASSERT_EQ(listed->size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"d.hpp", "Protected Model"}, {"a.hyp", "first^second^third"}, {"b.HYP", "last line"}, {"c.hyp", "No Info"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*listed)[i].FileName, expected[i].first);
    EXPECT_EQ((*listed)[i].Description, expected[i].second);
  }
  EXPECT_TRUE((*listed)[0].Protected);

  TTQV_NN_StandLib window(folder, *listed);
  // Row 1 is a.hyp, behind the protected file. Each ^ in its header becomes a line break in the
  // memo.
  window.findChild<QListWidget*>("ListBox1")->setCurrentRow(1);
  EXPECT_EQ(window.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "first\nsecond\nthird");
}

TEST(WaveletMaster, CommitteePageWaitsForPeriods) {
  spectrum::SpectrumCommittee committee;
  committee.Intervals.AddInterval(20, 40);
  TSS_S50_InteractCycles master(&committee, 1.0);
  auto* ok = master.findChild<QPushButton*>("BitBtn1");
  EXPECT_FALSE(ok->isEnabled()) << "the committee page opens first, with no periods";
  master.Try();
  EXPECT_TRUE(ok->isEnabled());
  ASSERT_GT(master.PeriodsList().Count(), 0);
  for (double p : master.Periods()) EXPECT_GE(p, 10.0) << "overtones shorter than 10 ticks are skipped";
  master.ClearPeriods();
  EXPECT_FALSE(ok->isEnabled());
  // Without a committee there are no periods to wait for, so OK is enabled at once.
  TSS_S50_InteractCycles without(nullptr, 1.0);
  EXPECT_TRUE(without.findChild<QPushButton*>("BitBtn1")->isEnabled());
}

}  // namespace
}  // namespace neuralnet
