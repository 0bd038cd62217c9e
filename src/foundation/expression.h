#pragma once
// The arithmetic evaluator of user formulas (logical model formulas over events L1, L2, ... and
// the formulas of the dynamic models). Callers fill the shared variable table, call
// EvalExpression, and on failure read ExprError and ExprErrorName to build their message
// (ExprErrorMessage gives the program's texts).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

inline constexpr int NumExprVariables = 150;
inline constexpr int ExprVariableNameMax = 20;
inline constexpr int ExprErrorNameMax = 50;

struct ExprVariable {
  std::string Name;  // at most 20 characters; empty = unused
  double Value = 0;
};

// Entries 1..150 (entry 0 is not used). Names match case-insensitively, the first matching
// entry from 1 wins.
extern std::array<ExprVariable, NumExprVariables + 1> ExprVariables;

enum ExprErrorCode : uint8_t {
  ExprOk = 0,
  ExprUnknownOperand = 1,
  ExprUnknownFunction = 2,
  ExprUnbalancedParenthesis = 3,
  ExprDivisionByZero = 4,
  // The value is not a number: a square root of a negative number, an overflow.
  ExprArithmeticFault = 5,
};
// The error of the last evaluation (0 none), and the operand or function name of errors 1, 2.
extern uint8_t ExprError;
extern std::string ExprErrorName;

// Empties the whole table (empty names, values 0); done once at start-up.
void ClearExprVariables();
// Sets entry Index (1..150): the name cut to 20 characters. Other indexes are ignored.
void SetExprVariable(int Index, std::string_view Name, double Value);

// Evaluates S. OK true and Value the result, or OK false with ExprError (and ExprErrorName) set;
// Value is then left unchanged.
void EvalExpression(std::string_view S, double& Value, bool& OK);

// The message text for an error: "Ошибка в задании формулы !" then three blanks (or a line break
// when LineBreak is set, as the models' windows show it) and the reason. Error 3 always has its
// own fixed form. Empty for error 0.
std::string ExprErrorMessage(uint8_t Error, std::string_view Name, bool LineBreak = false);

}  // namespace foundation
