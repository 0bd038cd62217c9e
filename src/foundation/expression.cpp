#include "foundation/expression.h"

#include <cmath>

#include "foundation/text_toolbox.h"

namespace foundation {

std::array<ExprVariable, NumExprVariables + 1> ExprVariables;
uint8_t ExprError = ExprOk;
std::string ExprErrorName;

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

bool Fail(uint8_t code, std::string_view name = {}) {
  ExprError = code;
  ExprErrorName = CutToChars(name, ExprErrorNameMax);
  return false;
}

// Position of the first operator of `ops` at parenthesis depth 0 from `from` on, or s.size().
// Error 3 when a ")" has no "(" or a "(" is not closed before the end of s.
bool FindOperator(std::string_view s, size_t from, char op1, char op2, size_t& at) {
  int depth = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return Fail(ExprUnbalancedParenthesis);
    } else if (depth == 0 && (c == op1 || c == op2)) {
      at = i;
      return true;
    }
  }
  if (depth != 0) return Fail(ExprUnbalancedParenthesis);
  at = s.size();
  return true;
}

// Index of the ")" that closes the "(" at `open` (s is balanced).
size_t MatchingParenthesis(std::string_view s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) return i;
  }
  return s.size();
}

bool Chain(std::string_view s, bool additive, bool negateFirst, Ext& value);

// One operand: a number, a variable, "(expression)" or "NAME(expression)". Anything after the
// closing parenthesis makes the whole token an unknown operand.
bool Operand(std::string_view tok, Ext& value) {
  const size_t open = tok.find('(');
  if (open != std::string_view::npos) {
    if (MatchingParenthesis(tok, open) != tok.size() - 1) return Fail(ExprUnknownOperand, tok);
    const std::string_view inner = tok.substr(open + 1, tok.size() - open - 2);
    if (open == 0) return Chain(inner, true, false, value);
    const std::string_view name = tok.substr(0, open);
    const Function f = FunctionByName(name);
    if (f == Function::None) return Fail(ExprUnknownFunction, name);
    Ext arg = 0;
    if (!Chain(inner, true, false, arg)) return false;
    value = Apply(f, arg);
    return true;
  }
  if (ReadNumber(tok, value)) return true;
  if (!tok.empty()) {
    for (int i = 1; i <= NumExprVariables; ++i) {
      const ExprVariable& v = ExprVariables[i];
      if (!v.Name.empty() && EqualNoCase(v.Name, tok)) {
        value = v.Value;
        return true;
      }
    }
  }
  return Fail(ExprUnknownOperand, tok);
}

// A sum (additive: products joined by "+" and "-") or a product (operands joined by "*" and
// "/"), evaluated left to right. A leading "-" of a sum negates its first operand only.
bool Chain(std::string_view s, bool additive, bool negateFirst, Ext& value) {
  size_t from = 0;
  if (additive && !s.empty() && s[0] == '-') {
    negateFirst = true;
    from = 1;
  }
  const char plusOp = additive ? '+' : '*';
  const char minusOp = additive ? '-' : '/';
  char op = 0;
  Ext result = 0;
  for (;;) {
    size_t at = 0;
    if (!FindOperator(s, from, plusOp, minusOp, at)) return false;
    const std::string_view part = s.substr(from, at - from);
    const bool negate = op == 0 && negateFirst;
    Ext x = 0;
    if (additive ? !Chain(part, false, negate, x) : !Operand(part, x)) return false;
    if (!additive && negate) x = -x;
    switch (op) {
      case 0: result = x; break;
      case '+': result += x; break;
      case '-': result -= x; break;
      case '*': result *= x; break;
      case '/':
        if (x == 0) return Fail(ExprDivisionByZero);
        result /= x;
        break;
    }
    if (at >= s.size()) break;
    op = s[at];
    from = at + 1;
  }
  value = result;
  return true;
}

}  // namespace

void ClearExprVariables() {
  for (ExprVariable& v : ExprVariables) {
    v.Name.clear();
    v.Value = 0;
  }
}

void SetExprVariable(int Index, std::string_view Name, double Value) {
  if (Index < 1 || Index > NumExprVariables) return;
  ExprVariables[Index].Name = CutToChars(Name, ExprVariableNameMax);
  ExprVariables[Index].Value = Value;
}

void EvalExpression(std::string_view S, double& Value, bool& OK) {
  ExprError = ExprOk;
  Ext v = 0;
  OK = ReadNumber(S, v) || Chain(S, true, false, v);
  if (OK && !std::isfinite(static_cast<double>(v))) {
    // A square root of a negative number or an overflow: no usable value.
    OK = Fail(ExprArithmeticFault);
  }
  if (OK) Value = static_cast<double>(v);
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
      return "Ошибка в задании формулы !  ожидается скобка \"(\" или \")\"";
    case ExprDivisionByZero:
      return prefix + "деление на ноль";
    case ExprArithmeticFault:
      return prefix + "ошибка вычисления";
    default:
      return {};
  }
}

}  // namespace foundation
