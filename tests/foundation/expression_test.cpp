#include "foundation/expression.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace foundation;

namespace {

const double kPi = std::acos(-1.0);

class Expression : public ::testing::Test {
 protected:
  ExprEvaluator e;
};

struct Good {
  const char* text;
  double value;
};

struct Bad {
  const char* text;
  uint8_t error;
  const char* name;
};

}  // namespace

TEST_F(Expression, EvaluatesWithPrecedenceLeftToRight) {
  e.SetExprVariable(1, "A", 2);
  e.SetExprVariable(2, "L1", 1);
  e.SetExprVariable(3, "L2", 0);
  const Good cases[] = {
      {"1+2*3", 7},       {"2*3+1", 7},          {"10/2/5", 1},        {"10-2-3", 5},
      {"(1+2)*(3+4)", 21}, {"SIN(30)+1", 1.5},   {"1+(2)+3", 6},       {"2*(3)+1", 7},
      {"1+SIN(30)*2", 2},  {"-2*3", -6},         {"-2+3", 1},          {"-A+1", -1},
      {"a*3", 6},          {"PI(0)", kPi},       {"NOT(0)", 1},        {"NOT(5)", 0},
      {"RRR(5)", 0.1},     {"RRR(0)", 1},        {"ATAN(1)", kPi / 4}, {"SQRT(16)", 4},
      {"ABS(0-3)", 3},     {"EXP(0)", 1},        {"COS(60)", 0.5},     {"co(0)+si(90)", 2},
      {"1E-5", 0.00001},   {"-7.25", -7.25},     {"+4", 4},            {"1E5+1", 100001},
      {"L1*NOT(L2)+L2", 1}, {"((2))", 2},        {"-(1+2)*3", -9},     {"2.5*.5", 1.25},
      {"-(-(-1))", -1},    {"2*(3+4)*(5-1)/7", 8}, {"(((((2)))))*(((3)))", 6}, {"1-(1)-1", -1},
      {"(1E5)", 100000},   {"-SIN(90)", -1},     {"A*(A-(1+A*(2)))", -6},
  };
  for (const Good& c : cases) {
    double value = -99;
    bool ok = false;
    e.EvalExpression(c.text, value, ok);
    EXPECT_TRUE(ok) << c.text << " error " << int(e.ExprError) << " " << e.ExprErrorName;
    EXPECT_EQ(e.ExprError, 0) << c.text;
    EXPECT_NEAR(value, c.value, 1e-15) << c.text;
  }
}

TEST_F(Expression, ReportsTheFirstError) {
  const Bad cases[] = {
      {"2*-3", ExprUnknownOperand, ""},  // "-" right after an operator: an empty operand
      {"X+1", ExprUnknownOperand, "X"},
      {"1E-5+1", ExprUnknownOperand, "1E"},  // "-" splits the exponent off
      {"1 + 2", ExprUnknownOperand, "1 "},   // blanks belong to their token
      {"", ExprUnknownOperand, ""},
      {"1+", ExprUnknownOperand, ""},
      {"2/0", ExprDivisionByZero, ""},
      {"1/(1-1)", ExprDivisionByZero, ""},
      {"SIN(30", ExprUnbalancedParenthesis, ""},
      {"1+2)", ExprUnbalancedParenthesis, ""},
      {"(1+(2)", ExprUnbalancedParenthesis, ""},
      {"FOO(1)", ExprUnknownFunction, "FOO"},
      {"1+foo(2)*3", ExprUnknownFunction, "foo"},
      {"2(3)", ExprUnknownFunction, "2"},
      {"(2)3", ExprUnknownOperand, "(2)3"},  // nothing may follow a closing parenthesis
      {"SIN(30)2", ExprUnknownOperand, "SIN(30)2"},
      {"SIN(Y)", ExprUnknownOperand, "Y"},   // the error of an inner part is the error
      {"X/0", ExprUnknownOperand, "X"},      // left to right: the first error wins
      {"SQRT(0-1)", ExprArithmeticFault, ""},
      {"EXP(100000)", ExprArithmeticFault, ""},
      // Parentheses are checked where the evaluation reaches them, left to right.
      {"X+(1", ExprUnknownOperand, "X"},  // the first term fails before the open group
      {"X*(1", ExprUnbalancedParenthesis, ""},  // the open group is in the first term
      {"1+2)+X", ExprUnbalancedParenthesis, ""},
      {")(", ExprUnbalancedParenthesis, ""},
      {"1+(X*(2)", ExprUnbalancedParenthesis, ""},
      {"NOT(X)+(", ExprUnknownOperand, "X"},
      {"FOO(()", ExprUnbalancedParenthesis, ""},
      {"(1)(2)", ExprUnknownOperand, "(1)(2)"},
      {"A(1)(2)", ExprUnknownOperand, "A(1)(2)"},
      {"-(2)*-3", ExprUnknownOperand, ""},
      {"()", ExprUnknownOperand, ""},
      {"SIN()", ExprUnknownOperand, ""},
  };
  for (const Bad& c : cases) {
    double value = -99;
    bool ok = true;
    e.EvalExpression(c.text, value, ok);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(e.ExprError, c.error) << c.text;
    if (c.error == ExprUnknownOperand || c.error == ExprUnknownFunction) {
      EXPECT_EQ(e.ExprErrorName, c.name) << c.text;
    }
    EXPECT_EQ(value, -99) << c.text;  // left unchanged
  }
  // The next evaluation starts clean.
  double value = 0;
  bool ok = false;
  e.EvalExpression("1", value, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(e.ExprError, 0);
}

TEST_F(Expression, DeepNestingIsAnErrorNotACrash) {
  // 30,000 nested parentheses overflowed the stack; the depth is now limited.
  const auto nested = [](int depth, const std::string& open, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    return s + inner + std::string(depth, ')');
  };
  struct Case {
    std::string text;
    bool ok;
    double value;  // -99: left unchanged
  };
  const Case cases[] = {
      {nested(30000, "(", "1"), false, -99},
      {nested(ExprNestingMax + 1, "(", "1"), false, -99},
      {nested(ExprNestingMax + 1, "NOT(", "0"), false, -99},
      {nested(ExprNestingMax, "(", "1"), true, 1},
      {nested(ExprNestingMax, "ABS(", "-2"), true, 2},
  };
  for (const Case& c : cases) {
    double value = -99;
    bool ok = !c.ok;
    e.EvalExpression(c.text, value, ok);
    EXPECT_EQ(ok, c.ok) << c.text.size();
    EXPECT_EQ(e.ExprError, c.ok ? ExprOk : ExprNestingTooDeep) << c.text.size();
    EXPECT_EQ(value, c.value) << c.text.size();
  }
  // A long formula deep inside parentheses: every level's text is scanned once, not once per
  // level above it.
  std::string terms = "A";
  for (int i = 0; i < 100000; ++i) terms += "+A";
  e.SetExprVariable(1, "A", 1);
  double value = 0;
  bool ok = false;
  e.EvalExpression(nested(ExprNestingMax, "(", terms), value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 100001);
}

TEST_F(Expression, EvaluatorsKeepTheirOwnTablesAndErrors) {
  ExprEvaluator other;
  e.SetExprVariable(1, "L1", 1);
  other.SetExprVariable(1, "L1", 0);
  double value = -1;
  bool ok = false;
  other.EvalExpression("L2", value, ok);
  EXPECT_FALSE(ok);
  e.EvalExpression("NOT(L1)", value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(e.ExprError, ExprOk);
  EXPECT_EQ(other.ExprError, ExprUnknownOperand);  // untouched by the other evaluation
  EXPECT_EQ(other.ExprErrorName, "L2");
  other.EvalExpression("NOT(L1)", value, ok);
  EXPECT_EQ(value, 1);
}

TEST_F(Expression, VariableTable) {
  // The first matching entry from 1 wins; empty names never match; names are cut to 20.
  e.SetExprVariable(3, "speed", 1);
  e.SetExprVariable(5, "SPEED", 2);
  e.SetExprVariable(150, "last", 9);
  e.SetExprVariable(151, "beyond", 1);  // ignored
  e.SetExprVariable(7, "abcdefghijklmnopqrstuvwxyz", 4);
  EXPECT_EQ(e.ExprVariables[7].Name, "abcdefghijklmnopqrst");
  double value = 0;
  bool ok = false;
  e.EvalExpression("Speed*10+LAST", value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 19);
  e.EvalExpression("abcdefghijklmnopqrst", value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 4);
  e.EvalExpression("beyond", value, ok);
  EXPECT_FALSE(ok);
  e.ClearExprVariables();
  e.EvalExpression("speed", value, ok);
  EXPECT_FALSE(ok);
  // A long unknown name is reported with at most 50 characters.
  e.EvalExpression(std::string(60, 'q') + "+1", value, ok);
  EXPECT_EQ(e.ExprErrorName, std::string(50, 'q'));
}

TEST_F(Expression, MessageTexts) {
  EXPECT_EQ(ExprErrorMessage(ExprUnknownOperand, "X"),
            "Ошибка в задании формулы !   неопределен идентификатор \"X\"");
  EXPECT_EQ(ExprErrorMessage(ExprUnknownFunction, "FOO"),
            "Ошибка в задании формулы !   неоределена функция \"FOO\"");
  EXPECT_EQ(ExprErrorMessage(ExprUnbalancedParenthesis, ""),
            "Ошибка в задании формулы !  ожидается скобка \"(\" или \")\"");
  EXPECT_EQ(ExprErrorMessage(ExprDivisionByZero, ""),
            "Ошибка в задании формулы !   деление на ноль");
  EXPECT_EQ(ExprErrorMessage(ExprUnknownOperand, "L7", true),
            "Ошибка в задании формулы !\nнеопределен идентификатор \"L7\"");
  EXPECT_EQ(ExprErrorMessage(ExprUnbalancedParenthesis, "", true),
            "Ошибка в задании формулы !\nожидается скобка \"(\" или \")\"");
  EXPECT_EQ(ExprErrorMessage(ExprNestingTooDeep, ""),
            "Ошибка в задании формулы !   слишком много вложенных скобок");
  EXPECT_EQ(ExprErrorMessage(ExprOk, ""), "");
}

TEST_F(Expression, AFormulaReadOnceGivesWhatEachEvaluationGivesAsTheValuesChange) {
  // The names stay, the values change between evaluations: each evaluation of the read formula
  // must equal a full evaluation with those values, its error and the error's name included.
  const char* formulas[] = {
      "L1+L2*L3",    "L1/L2",          "-L1*L2+L3",     "NOT(L1)*SQRT(L2)", "L1/(L2-L3)",
      "L1+X",        "L2/0+Y",         "L1+(L2",        "EXP(L1*L3)",       "RRR(L2)-2.5E1",
      "l1*l2/l3",    "(L1)(L2)",       "7.5",           "FOO(L1)",          "L1/L2/L3+L1",
  };
  const double values[][3] = {{1, 2, 3}, {0, 0, 0}, {-4, 0, 2}, {1e4, 3, -1}, {0.5, -2, 0}};
  ExprEvaluator read;
  for (const char* f : formulas) {
    for (int i = 1; i <= 3; ++i) read.SetExprVariable(i, "L" + std::to_string(i), 0);
    read.CompileExpression(f);
    for (const auto& v : values) {
      for (int i = 1; i <= 3; ++i) {
        read.ExprVariables[static_cast<size_t>(i)].Value = v[i - 1];
        e.SetExprVariable(i, "L" + std::to_string(i), v[i - 1]);
      }
      double once = -99, full = -99;
      bool onceOk = false, fullOk = false;
      read.EvalCompiled(once, onceOk);
      e.EvalExpression(f, full, fullOk);
      EXPECT_EQ(onceOk, fullOk) << f << " at " << v[0] << "," << v[1] << "," << v[2];
      EXPECT_EQ(read.ExprError, e.ExprError) << f;
      EXPECT_EQ(read.ExprErrorName, e.ExprErrorName) << f;
      EXPECT_EQ(once, full) << f;  // bit for bit, or both left at -99
    }
  }
  // A copy carries the read formula and evaluates over its own values.
  read.CompileExpression("L1*10");
  ExprEvaluator copy = read;
  copy.ExprVariables[1].Value = 4;
  double value = 0;
  bool ok = false;
  copy.EvalCompiled(value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 40);
  read.EvalCompiled(value, ok);
  EXPECT_EQ(value, read.ExprVariables[1].Value * 10);
}
