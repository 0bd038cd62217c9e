// The formula evaluator: any text, with a few variables set; then the same text inside one pair
// of parentheses and inside as many as the first two bytes say, which must give the same answer
// when the text's own parentheses pair up, unless they nest too deep. (The whole text alone may
// differ: it is first read as one number, so "+4" is 4 while "(+4)" is an error.)

#include <cmath>
#include <cstring>

#include "foundation/expression.h"
#include "fuzz_support.h"

using foundation::ExprEvaluator;
using fuzz_support::Check;

namespace {

struct Answer {
  bool ok = false;
  double value = 0;
  uint8_t error = 0;
};

Answer Evaluate(ExprEvaluator& e, std::string_view text) {
  Answer a;
  a.value = -12345;
  e.EvalExpression(text, a.value, a.ok);
  a.error = e.ExprError;
  Check(a.ok == (a.error == foundation::ExprOk), "the result and the error code disagree");
  if (!a.ok) {
    Check(a.value == -12345, "a failed evaluation changed the value");
    Check(!foundation::ExprErrorMessage(a.error, e.ExprErrorName).empty(),
          "an error without a message");
  }
  return a;
}

// Every ")" closes a "(" of the text and every "(" is closed.
bool Balanced(std::string_view text) {
  int depth = 0;
  for (char c : text) {
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) return false;
  }
  return depth == 0;
}

bool Same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  ExprEvaluator e;
  e.SetExprVariable(1, "L1", 1);
  e.SetExprVariable(2, "L2", 0);
  e.SetExprVariable(3, "x", -2.5);
  e.SetExprVariable(150, "big", 1e300);
  const int depth = data[0] | (data[1] & 0x7F) << 8;  // up to 32767
  const std::string_view text = fuzz_support::AsText(data + 2, size - 2);

  const Answer plain = Evaluate(e, text);
  const Answer again = Evaluate(e, text);
  Check(plain.ok == again.ok && plain.error == again.error && Same(plain.value, again.value),
        "the same text gives another answer");

  const auto nested = [text](int levels) {
    std::string s(static_cast<size_t>(levels), '(');
    s += text;
    s.append(static_cast<size_t>(levels), ')');
    return s;
  };
  const Answer one = Evaluate(e, nested(1));
  const Answer deep = Evaluate(e, nested(depth));
  if (depth >= 1 && Balanced(text) && one.error != foundation::ExprNestingTooDeep &&
      deep.error != foundation::ExprNestingTooDeep) {
    // Which error is met first depends on where the parentheses stand; whether there is one
    // and the value do not.
    Check(deep.ok == one.ok && (!one.ok || Same(deep.value, one.value)),
          "more parentheses around a formula give another answer");
  }
  if (depth > foundation::ExprNestingMax) Check(!deep.ok, "nesting beyond the limit evaluated");
  return 0;
}
