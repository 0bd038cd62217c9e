// Test main of every test program: a QApplication on the offscreen platform, a fresh program
// folder (QUARVEL_HOME) for each test, so tests never see each other's files, and prompts that
// fail the test unless the test scripted them (testing_support::ScriptedPrompts).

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

#include "platform/prompts.h"
#include "support/test_support.h"
#include "support/window_test_support.h"

namespace testing_support {
namespace {

// What answers a prompt no test scripted: a failure of the running test, and Cancel.
class UnexpectedPrompts final : public platform::PromptResponder {
public:
  platform::PromptReply Respond(const platform::PromptRequest& request) override {
    ADD_FAILURE() << "unexpected prompt: " << request.caption << " " << request.text;
    platform::PromptReply reply;
    reply.answer = platform::PromptAnswer::Cancel;
    return reply;
  }
};

// Each test starts with a fresh program folder and with the prompts failing it unless it
// scripts them (a test that started the whole program had the real dialogs answer).
class FreshHome : public ::testing::EmptyTestEventListener {
public:
  explicit FreshHome(UnexpectedPrompts& Unexpected) : unexpected_(Unexpected) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    qputenv("QUARVEL_HOME", dir_->path().toUtf8());
    platform::SetPromptResponder(&unexpected_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    CheckModalWaiters();
    dir_.reset();
  }

private:
  UnexpectedPrompts& unexpected_;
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
  testing_support::UnexpectedPrompts unexpected;
  platform::SetPromptResponder(&unexpected);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshHome(unexpected));
  return RUN_ALL_TESTS();
}
