// Test main of every test program: a QApplication on the offscreen platform, and a fresh
// program folder (QUARVEL_HOME) for each test, so tests never see each other's files.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace testing_support {
namespace {

class FreshHome : public ::testing::EmptyTestEventListener {
public:
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    qputenv("QUARVEL_HOME", dir_->path().toUtf8());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }

private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace

std::string TestDataPath(const std::string& name) {
  const char* root = std::getenv("QUARVEL_TEST_DATA");
  std::string base = root ? root : QUARVEL_TEST_DATA_DEFAULT;
  return base + "/" + name;
}

std::string TestHome() {
  return qEnvironmentVariable("QUARVEL_HOME").toStdString() + "/";
}

std::string WriteHomeFile(const std::string& relative, const std::string& bytes) {
  std::string path = TestHome() + relative;
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return path;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quarvel");
  ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshHome);
  return RUN_ALL_TESTS();
}
