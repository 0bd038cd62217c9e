#pragma once
// The whole program started for a benchmark, its prompts still answered by the benchmark's
// responder.

#include "app/program_block.h"
#include "bench_support.h"
#include "mainwin/windows/main_form.h"

namespace bench_support {

inline mainwin::TForm1& StartProgram(app::ProgramBlock& Block) {
  mainwin::TForm1& form = Block.Start();
  AnswerPromptsHere();
  return form;
}

}  // namespace bench_support
