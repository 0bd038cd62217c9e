// The main of every benchmark program. The benchmarks run inside an application on the
// offscreen platform (unless QT_QPA_PLATFORM names another), in a fresh program folder, and no
// prompt ever waits for a user: a message with only an OK button is answered OK and written to
// the error output; any other prompt (a question, an input, a file, colour, font or printer
// choice) is answered Cancel, written out and fails the run. A window that stays modal for two
// minutes (a real dialog nobody answers) ends the run with a failure.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bench_support.h"
#include "platform/prompts.h"

namespace bench_support {
namespace {

const char* KindName(platform::PromptKind Kind) {
  switch (Kind) {
    case platform::PromptKind::Message: return "message";
    case platform::PromptKind::Input: return "input";
    case platform::PromptKind::OpenFile: return "open file";
    case platform::PromptKind::SaveFile: return "save file";
    case platform::PromptKind::Colour: return "colour";
    case platform::PromptKind::Font: return "font";
    case platform::PromptKind::Printer: return "printer";
  }
  return "prompt";
}

class BenchPrompts final : public platform::PromptResponder {
 public:
  platform::PromptReply Respond(const platform::PromptRequest& Request) override {
    platform::PromptReply reply;
    if (Request.kind == platform::PromptKind::Message &&
        Request.buttons == platform::PromptButtons::Ok) {
      std::fprintf(stderr, "benchmark: message answered OK: %s %s\n", Request.caption.c_str(),
                   Request.text.c_str());
      reply.answer = platform::PromptAnswer::Ok;
      return reply;
    }
    ++refused_;
    std::fprintf(stderr, "benchmark: unexpected %s prompt refused: %s %s\n",
                 KindName(Request.kind), Request.caption.c_str(), Request.text.c_str());
    reply.answer = platform::PromptAnswer::Cancel;
    return reply;
  }
  int Refused() const { return refused_; }

 private:
  int refused_ = 0;
};

BenchPrompts& Prompts() {
  static BenchPrompts prompts;
  return prompts;
}

constexpr qint64 kModalLimitMs = 120000;

// Ends the run when one modal window has stood for kModalLimitMs.
void WatchModalWindows() {
  static QPointer<QWidget> modal;
  static QElapsedTimer since;
  auto* watch = new QTimer(qApp);
  watch->setInterval(1000);
  QObject::connect(watch, &QTimer::timeout, [] {
    QWidget* now = QApplication::activeModalWidget();
    if (now != modal.data()) {
      modal = now;
      since.start();
      return;
    }
    if (now && since.elapsed() > kModalLimitMs) {
      std::fprintf(stderr, "benchmark: the modal window \"%s\" (%s) was never answered\n",
                   now->windowTitle().toUtf8().constData(), now->metaObject()->className());
      std::fflush(stderr);
      std::_Exit(2);
    }
  });
  watch->start();
}

}  // namespace

void AnswerPromptsHere() { platform::SetPromptResponder(&Prompts()); }

}  // namespace bench_support

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "benchmark: no temporary program folder\n");
    return 1;
  }
  qputenv("QUARVEL_HOME", home.path().toUtf8());
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quarvel");
  bench_support::AnswerPromptsHere();
  bench_support::WatchModalWindows();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  int status = 0;
  if (const int refused = bench_support::Prompts().Refused(); refused > 0) {
    std::fprintf(stderr, "benchmark: %d prompt(s) refused\n", refused);
    status = 1;
  }
  // The benchmarks keep their windows (and programs) in statics, which would be destroyed after
  // the application: the run ends here, its program folder removed, without destroying them.
  home.remove();
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}
