/*
 * Checks that writing a file creates the parent folders it needs, replaces the earlier contents,
 * and reports a failed write through an outcome's code and message.
 */
#include "foundation/file_replace.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TestHome;

TEST(FileReplace, WritesTheWholeFileIntoNewFolders) {
  const std::string file = TestHome() + "New/Deeper/out.txt";
  ASSERT_TRUE(foundation::WriteFileReplacing(file, "first\r\n"));
  // Shorter than the first text, so bytes left over from it would show up in the read below.
  EXPECT_TRUE(foundation::WriteFileReplacing(file, "2"));
  EXPECT_EQ(ReadFileBytes(file), "2");
}

TEST(FileReplace, AFileThatCannotBeWrittenIsAnsweredWithTheMessage) {
  const std::string folder = TestHome() + "taken";
  QDir().mkpath(QString::fromStdString(folder));  // a folder where the file should go
  const foundation::Outcome outcome = foundation::WriteFileReplacing(folder, "x");
  EXPECT_EQ(outcome.code(), foundation::CannotWriteFileCode);
  EXPECT_EQ(outcome.message(), "Cannot write the file " + folder + ".");
  // The failed write must leave the existing folder in place.
  EXPECT_TRUE(QDir(QString::fromStdString(folder)).exists());
}

}  // namespace
