#include "foundation/expression.h"

#include <cmath>

#include "foundation/text_toolbox.h"

namespace foundation {

namespace {

using Ext = long double;
constexpr Ext Pi = 3.141592653589793238462643383279502884L;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// The whole text as a number (no blanks, "+" and "-" only in front and in an exponent).
bool ReadNumber(std::string_view s, Ext& value) {
  double v = 0;
  if (!ReadPlainNumber(s, v)) return false;
  value = v;
  return true;
}

enum class Function { None, Sin, Cos, Atan, Sqrt, Pi, Exp, Not, Rrr, Abs };

Function FunctionByName(std::string_view name) {
  struct Named {
    std::string_view Name;
    Function F;
  };
  static constexpr Named functions[] = {
      {"SI", Function::Sin},     {"SIN", Function::Sin}, {"CO", Function::Cos},
      {"COS", Function::Cos},    {"ATAN", Function::Atan}, {"SQRT", Function::Sqrt},
      {"PI", Function::Pi},      {"EXP", Function::Exp}, {"NOT", Function::Not},
      {"RRR", Function::Rrr},    {"ABS", Function::Abs},
  };
  for (const Named& f : functions)
    if (EqualNoCase(name, f.Name)) return f.F;
  return Function::None;
}

Ext Apply(Function f, Ext x) {
  switch (f) {
    case Function::Sin: return std::sin(x * Pi / 180);
    case Function::Cos: return std::cos(x * Pi / 180);
    case Function::Atan: return std::atan(x);
    case Function::Sqrt: return std::sqrt(x);
    case Function::Pi: return Pi;
    case Function::Exp: return std::exp(x);
    case Function::Not: return x == 0 ? 1 : 0;
    case Function::Rrr: return x == 0 ? 1 : 0.1L;
    case Function::Abs: return std::fabs(x);
    case Function::None: break;
  }
  return 0;
}

constexpr size_t kUnclosed = static_cast<size_t>(-1);

// Reads a formula into the steps that evaluate it. A part of the text is a range [from, to) of
// it; closing[i] is the position of the ")" that closes a "(" at i. Each part's operators are
// found by stepping over its parenthesised groups, so every character is looked at a fixed number
// of times. The steps come in the order in which the operands are taken in, left to right; the
// first error found in reading becomes the last step, so that the evaluation meets it just where
// it would have met it going through the text.
class Reader {
 public:
  Reader(const ExprEvaluator::Table& variables, std::string_view s,
         const std::vector<size_t>& closing, std::vector<ExprStep>& steps,
         std::vector<std::string>& names)
      : variables_(variables), s_(s), closing_(closing), steps_(steps), names_(names) {}

  // A sum: products joined by "+" and "-", left to right. A leading "-" negates the first
  // operand of the first product only.
  bool Sum(size_t from, size_t to, int depth) {
    bool negateFirst = false;
    if (from < to && s_[from] == '-') {
      negateFirst = true;
      ++from;
    }
    return Chain(
        from, to, '+', '-',
        [&](size_t a, size_t b, bool first) { return Product(a, b, first && negateFirst, depth); },
        [this](char op) {
          if (op != 0) Emit(op == '+' ? ExprStep::Add : ExprStep::Subtract);
        });
  }

 private:
  void Emit(ExprStep::Kind op, uint8_t code = 0, int32_t index = 0, long double value = 0) {
    steps_.push_back(ExprStep{op, code, index, value});
  }

  bool Fail(uint8_t code, std::string_view name = {}) {
    names_.push_back(CutToChars(name, ExprErrorNameMax));
    Emit(ExprStep::Fail, code, static_cast<int32_t>(names_.size() - 1));
    return false;
  }

  // Position of the first operator op1 or op2 of the part [from, to) outside its groups, or
  // `to`. Error 3 at a ")" that closes nothing or a "(" that is never closed (only the whole
  // text can hold them: a group's inside is balanced).
  bool FindOperator(size_t from, size_t to, char op1, char op2, size_t& at) {
    for (size_t i = from; i < to; ++i) {
      const char c = s_[i];
      if (c == '(') {
        if (closing_[i] == kUnclosed) return Fail(ExprUnbalancedParenthesis);
        i = closing_[i];
      } else if (c == ')') {
        return Fail(ExprUnbalancedParenthesis);
      } else if (c == op1 || c == op2) {
        at = i;
        return true;
      }
    }
    at = to;
    return true;
  }

  // The parts of [from, to) between the operators op1 and op2 outside groups, left to right:
  // part(from, to, first) reads one, join(op) takes it in (op 0 for the first).
  template <class Part, class Join>
  bool Chain(size_t from, size_t to, char op1, char op2, Part&& part, Join&& join) {
    char op = 0;
    for (;;) {
      size_t at = 0;
      if (!FindOperator(from, to, op1, op2, at) || !part(from, at, op == 0)) return false;
      join(op);
      if (at >= to) return true;
      op = s_[at];
      from = at + 1;
    }
  }

  // A product: operands joined by "*" and "/", left to right.
  bool Product(size_t from, size_t to, bool negateFirst, int depth) {
    return Chain(
        from, to, '*', '/',
        [&](size_t a, size_t b, bool first) {
          if (!Operand(a, b, depth)) return false;
          if (first && negateFirst) Emit(ExprStep::Negate);
          return true;
        },
        [this](char op) {
          if (op != 0) Emit(op == '*' ? ExprStep::Multiply : ExprStep::Divide);
        });
  }

  // One operand: a number, a variable, "(expression)" or "NAME(expression)". Anything after the
  // closing parenthesis makes the whole token an unknown operand.
  bool Operand(size_t from, size_t to, int depth) {
    const std::string_view tok = s_.substr(from, to - from);
    const size_t open = tok.find('(');
    if (open != std::string_view::npos) {
      if (closing_[from + open] != to - 1) return Fail(ExprUnknownOperand, tok);
      Function f = Function::None;
      if (open > 0) {
        const std::string_view name = tok.substr(0, open);
        f = FunctionByName(name);
        if (f == Function::None) return Fail(ExprUnknownFunction, name);
      }
      if (depth >= ExprNestingMax) return Fail(ExprNestingTooDeep);
      if (!Sum(from + open + 1, to - 1, depth + 1)) return false;
      if (open > 0) Emit(ExprStep::Function, static_cast<uint8_t>(f));
      return true;
    }
    Ext number = 0;
    if (ReadNumber(tok, number)) {
      Emit(ExprStep::Number, 0, 0, number);
      return true;
    }
    if (!tok.empty()) {
      for (int i = 1; i <= NumExprVariables; ++i) {
        const ExprVariable& v = variables_[static_cast<size_t>(i)];
        if (!v.Name.empty() && EqualNoCase(v.Name, tok)) {
          Emit(ExprStep::Variable, 0, i);
          return true;
        }
      }
    }
    return Fail(ExprUnknownOperand, tok);
  }

  const ExprEvaluator::Table& variables_;
  std::string_view s_;
  const std::vector<size_t>& closing_;
  std::vector<ExprStep>& steps_;
  std::vector<std::string>& names_;
};

// closing[i] := the position of the ")" that closes the "(" at i, or kUnclosed. The open
// parentheses still waiting for theirs are chained through their own entries.
void MatchParentheses(std::string_view s, std::vector<size_t>& closing) {
  closing.assign(s.size(), kUnclosed);
  size_t open = kUnclosed;  // the innermost "(" not yet closed
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') {
      closing[i] = open;
      open = i;
    } else if (s[i] == ')' && open != kUnclosed) {
      const size_t outer = closing[open];
      closing[open] = i;
      open = outer;
    }
  }
  while (open != kUnclosed) {
    const size_t outer = closing[open];
    closing[open] = kUnclosed;
    open = outer;
  }
}

}  // namespace

void ExprEvaluator::ClearExprVariables() {
  for (ExprVariable& v : ExprVariables) {
    v.Name.clear();
    v.Value = 0;
  }
}

void ExprEvaluator::SetExprVariable(int Index, std::string_view Name, double Value) {
  if (Index < 1 || Index > NumExprVariables) return;
  ExprVariables[Index].Name = CutToChars(Name, ExprVariableNameMax);
  ExprVariables[Index].Value = Value;
}

void ExprEvaluator::CompileExpression(std::string_view S) {
  steps_.clear();
  failure_names_.clear();
  Ext number = 0;
  if (ReadNumber(S, number)) {
    steps_.push_back(ExprStep{ExprStep::Number, 0, 0, number});
    return;
  }
  MatchParentheses(S, closing_);
  Reader(ExprVariables, S, closing_, steps_, failure_names_).Sum(0, S.size(), 0);
}

void ExprEvaluator::EvalCompiled(double& Value, bool& OK) {
  ExprError = ExprOk;
  OK = false;
  stack_.clear();
  for (const ExprStep& step : steps_) {
    switch (step.Op) {
      case ExprStep::Number: stack_.push_back(step.Value); continue;
      case ExprStep::Variable:
        stack_.push_back(ExprVariables[static_cast<size_t>(step.Index)].Value);
        continue;
      case ExprStep::Negate: stack_.back() = -stack_.back(); continue;
      case ExprStep::Function:
        stack_.back() = Apply(static_cast<Function>(step.Code), stack_.back());
        continue;
      case ExprStep::Fail:
        ExprError = step.Code;
        ExprErrorName = failure_names_[static_cast<size_t>(step.Index)];
        return;
      default: break;
    }
    const Ext x = stack_.back();
    stack_.pop_back();
    Ext& result = stack_.back();
    switch (step.Op) {
      case ExprStep::Add: result += x; break;
      case ExprStep::Subtract: result -= x; break;
      case ExprStep::Multiply: result *= x; break;
      default:
        if (x == 0) {
          ExprError = ExprDivisionByZero;
          ExprErrorName.clear();
          return;
        }
        result /= x;
    }
  }
  const Ext v = stack_.back();
  if (!std::isfinite(static_cast<double>(v))) {
    // A square root of a negative number or an overflow: no usable value.
    ExprError = ExprArithmeticFault;
    ExprErrorName.clear();
    return;
  }
  OK = true;
  Value = static_cast<double>(v);
}

void ExprEvaluator::EvalExpression(std::string_view S, double& Value, bool& OK) {
  CompileExpression(S);
  EvalCompiled(Value, OK);
}

std::string ExprErrorMessage(uint8_t Error, std::string_view Name, bool LineBreak) {
  const std::string prefix =
      LineBreak ? std::string("Ошибка в задании формулы !\n") : std::string("Ошибка в задании формулы !   ");
  switch (Error) {
    case ExprUnknownOperand:
      return prefix + "неопределен идентификатор \"" + std::string(Name) + "\"";
    case ExprUnknownFunction:
      return prefix + "неоределена функция \"" + std::string(Name) + "\"";
    case ExprUnbalancedParenthesis:
      if (LineBreak) return prefix + "ожидается скобка \"(\" или \")\"";
      return "Ошибка в задании формулы !  ожидается скобка \"(\" или \")\"";
    case ExprDivisionByZero:
      return prefix + "деление на ноль";
    case ExprArithmeticFault:
      return prefix + "ошибка вычисления";
    case ExprNestingTooDeep:
      return prefix + "слишком много вложенных скобок";
    default:
      return {};
  }
}

}  // namespace foundation
