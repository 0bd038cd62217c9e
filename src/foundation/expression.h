#pragma once
// The arithmetic evaluator of user formulas (logical model formulas over events L1, L2, ... and
// the formulas of the dynamic models). A caller owns an ExprEvaluator: it fills its variable
// table, calls EvalExpression, and on failure reads ExprError and ExprErrorName to build its
// message (ExprErrorMessage gives the program's texts). Evaluators share nothing, so each window
// or computation can keep its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

inline constexpr int NumExprVariables = 150;
inline constexpr int ExprVariableNameMax = 20;
inline constexpr int ExprErrorNameMax = 50;
// Parentheses nest at most this deep (a formula of the stored 255 characters holds at most 127).
inline constexpr int ExprNestingMax = 256;

// One step of a read formula (see ExprEvaluator::CompileExpression).
struct ExprStep {
  enum Kind : uint8_t { Number, Variable, Negate, Function, Add, Subtract, Multiply, Divide, Fail };
  Kind Op = Number;
  uint8_t Code = 0;     // Function: which one; Fail: the error
  int32_t Index = 0;    // Variable: the entry; Fail: the name in the failure names
  long double Value = 0;  // Number
};

struct ExprVariable {
  std::string Name;  // at most 20 characters; empty = unused
  double Value = 0;
};

enum ExprErrorCode : uint8_t {
  ExprOk = 0,
  ExprUnknownOperand = 1,
  ExprUnknownFunction = 2,
  ExprUnbalancedParenthesis = 3,
  ExprDivisionByZero = 4,
  // The value is not a number: a square root of a negative number, an overflow.
  ExprArithmeticFault = 5,
  // Parentheses nested deeper than ExprNestingMax.
  ExprNestingTooDeep = 6,
};

class ExprEvaluator {
 public:
  // Entries 1..150 (entry 0 is not used); a new evaluator has every entry empty. Names match
  // case-insensitively, the first matching entry from 1 wins.
  using Table = std::array<ExprVariable, NumExprVariables + 1>;
  Table ExprVariables;
  // The error of the last evaluation (0 none), and the operand or function name of errors 1, 2.
  uint8_t ExprError = ExprOk;
  std::string ExprErrorName;

  // Empties the whole table (empty names, values 0).
  void ClearExprVariables();
  // Sets entry Index (1..150): the name cut to 20 characters. Other indexes are ignored.
  void SetExprVariable(int Index, std::string_view Name, double Value);

  // Evaluates S in time linear in its length. OK true and Value the result, or OK false with
  // ExprError (and ExprErrorName) set; Value is then left unchanged.
  void EvalExpression(std::string_view S, double& Value, bool& OK);

  // For a formula evaluated many times over changing values: S is read once against the names
  // the table holds now, and each EvalCompiled gives what EvalExpression(S) would give with the
  // values the table holds then, its error included. Read it again after a name changes. A copy
  // of the evaluator carries the read formula with it (one copy per thread).
  void CompileExpression(std::string_view S);
  void EvalCompiled(double& Value, bool& OK);

 private:
  std::vector<size_t> closing_;  // per "(" of the text being read: its ")" (reused)
  std::vector<ExprStep> steps_;  // the read formula, in the order of its evaluation
  std::vector<std::string> failure_names_;
  std::vector<long double> stack_;  // EvalCompiled's operands (reused)
};

// The message text for an error: "Ошибка в задании формулы !" then three blanks (or a line break
// when LineBreak is set, as the models' windows show it) and the reason. Error 3 without the line
// break has its own fixed form (two blanks). Empty for error 0.
std::string ExprErrorMessage(uint8_t Error, std::string_view Name, bool LineBreak = false);

}  // namespace foundation
