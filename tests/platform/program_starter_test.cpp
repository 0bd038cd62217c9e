/*
 * Starts a real script and opens documents through Qt's desktop service, with the receiving end
 * replaced by something the tests can inspect. The script reports its folder and arguments in a
 * file, and the test waits for that file because the started program runs on its own. URLs go to a
 * catcher registered as handler, so no browser or viewer opens.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <string>
#include <vector>

#include "platform/program_starter.h"
#include "support/test_support.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TestHome;
using testing_support::WriteHomeFile;

// Writes its working folder and then each argument on a line of its own into the file named by
// its first argument (through a temporary file, so a reader never sees half of it).
std::string WriteEchoScript() {
  // The shift removes the output path from the arguments, so the lines after the folder begin with
  // the second argument.
  const std::string path = WriteHomeFile(
      "tools/echo.sh",
      "#!/bin/sh\nout=\"$1\"; shift\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
      "> \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  // Execute permission is needed, since StartProgram refuses a file without it.
  QFile::setPermissions(QString::fromStdString(path),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Polls every 20 ms for up to ten seconds. Existence is enough to start reading because the script
// renames a complete file into place. After the time limit it reads anyway, leaving the caller's
// comparison to report the failure.
std::string WaitForFile(const std::string& path) {
  QElapsedTimer clock;
  clock.start();
  while (!QFileInfo::exists(QString::fromStdString(path)) && clock.elapsed() < 10000)
    QThread::msleep(20);
  return ReadFileBytes(path);
}

TEST(ProgramStarter, ArgumentsArriveAsGivenWithoutAShell) {
  WriteEchoScript();
  const std::string out = TestHome() + "echo.out";
  const std::string work = TestHome() + "work";
  QDir().mkpath(QString::fromStdString(work));
  // A shell would change several of these: it would split at the space, end the command at the
  // semicolon, run the touch and expand the star.
  const std::vector<std::string> args = {out,          "two words", "semi;colon",
                                         "$(touch pwned)", "quote\"d", "*", "Вс"};
  // The program name in another case, as stored file names often have it.
  ASSERT_TRUE(platform::StartProgram(TestHome() + "TOOLS/Echo.SH", args, work));
  EXPECT_EQ(WaitForFile(out),
            work + "\ntwo words\nsemi;colon\n$(touch pwned)\nquote\"d\n*\nВс\n");
  // The touch would have run in the working folder, so that is where its file would appear.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(work + "/pwned")));
}

TEST(ProgramStarter, RefusesWhatIsNoProgram) {
  const std::string text = WriteHomeFile("notes.txt", "#!/bin/sh\ntrue\n");  // not executable
  struct Case {
    const char* what;
    std::string program;
  } cases[] = {
      {"missing file", TestHome() + "nothing.sh"},
      {"not executable", text},
      {"a folder", TestHome()},
      {"empty name", ""},
  };
  // Folders usually carry execute permission too, so testing that permission alone would not
  // refuse the folder case.
  for (const Case& c : cases) EXPECT_FALSE(platform::StartProgram(c.program, {})) << c.what;
}

// Stands in for the desktop's browser and file viewer.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  std::vector<QUrl> urls;
public slots:
  // Qt calls this slot by the name given to setUrlHandler, so renaming it means changing those
  // strings as well.
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST(ProgramStarter, OpenDocumentHandsUrlsAndExistingFilesToTheDesktop) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  const std::string report = WriteHomeFile("Reports/Report1.htm", "<html></html>");

  EXPECT_TRUE(platform::OpenDocument("https://quarvel.example.org/help"));
  // The catcher must receive the spelling on disk, so the path is resolved before it becomes a
  // URL.
  EXPECT_TRUE(platform::OpenDocument(TestHome() + "reports\\REPORT1.HTM"));
  EXPECT_FALSE(platform::OpenDocument(TestHome() + "Reports/missing.htm"));
  EXPECT_FALSE(platform::OpenDocument("file://" + TestHome() + "Reports/missing.htm"));
  EXPECT_FALSE(platform::OpenDocument(""));

  // The handlers point to a local object and must be removed before it goes out of scope.
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("file");
  // Two URLs for five calls show that the refused ones never reached the desktop.
  ASSERT_EQ(catcher.urls.size(), 2u);
  EXPECT_EQ(catcher.urls[0], QUrl("https://quarvel.example.org/help"));
  EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(QString::fromStdString(report)));
}

}  // namespace

#include "program_starter_test.moc"
