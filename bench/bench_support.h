#pragma once
// What every benchmark program shares through its main (bench_main.cpp): an application on the
// offscreen platform, a fresh program folder (QUARVEL_HOME) and prompts that never wait.

namespace bench_support {

// Makes the benchmarks' responder answer the prompts again: a program's start installs the real
// dialogs, which would wait for a user.
void AnswerPromptsHere();

}  // namespace bench_support
