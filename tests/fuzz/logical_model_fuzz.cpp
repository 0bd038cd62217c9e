// Logical model files: any file reads into at most 51 events of known kinds under their
// L-numbers, its lines and formula check run, and the model written and read again is the same
// model (the same events in the same slots, the same user name and formula).

#include <string>
#include <vector>

#include "events/event_kinds.h"
#include "events/logical_model.h"
#include "foundation/expression.h"
#include "foundation/glyphs.h"
#include "fuzz_support.h"

using namespace events;
using fuzz_support::AsStored;
using fuzz_support::Check;

namespace {

const foundation::GlyphSettings kGlyphs;
const EventTextSettings kText{kGlyphs, 24};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 20000) return 0;
  const std::string file = fuzz_support::WriteFile("model.LMD", fuzz_support::AsText(data, size));
  TEventsList model;
  std::string formula;
  if (!model.LoadFromFile(file, formula, 255)) return 0;
  Check(model.End() <= MaxModelEvents && model.Count() <= model.End(),
        "a model holds more events than it has slots");
  for (int i = 0; i < model.End(); ++i) {
    EventRecord e;
    if (model.GetEvent(i, e)) Check(e._T < NumEventKinds, "an event of an unknown kind was read");
  }
  std::vector<std::string> lines;
  model.ToStrings(lines, true, kText);
  Check(static_cast<int>(lines.size()) == model.Count(), "a line is missing for an event");
  foundation::ExprEvaluator evaluator;
  std::string message;
  model.CheckFormula(formula, message, evaluator);

  fuzz_support::RemoveFile("back.LMD");
  const std::string back = fuzz_support::Home() + "back.LMD";
  Check(static_cast<bool>(model.SaveToFile(back, formula)), "a model read cannot be saved");
  TEventsList again;
  std::string formulaAgain;
  Check(static_cast<bool>(again.LoadFromFile(back, formulaAgain, 255)),
        "a saved model does not read back");
  Check(formulaAgain == AsStored(formula) && again.UserName == AsStored(model.UserName),
        "a saved formula or user name reads back differently");
  Check(again.End() == model.End() && again.Count() == model.Count(),
        "a saved model reads back with other slots");
  // Reals are written with a fixed number of decimals, so the model read back is compared
  // through what it writes.
  const std::string first = fuzz_support::ReadFile(back);
  fuzz_support::RemoveFile("back.LMD");
  Check(static_cast<bool>(again.SaveToFile(back, formulaAgain)), "a model read cannot be saved");
  Check(fuzz_support::ReadFile(back) == first, "a saved model reads back as another");
  return 0;
}
