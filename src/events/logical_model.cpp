#include "events/logical_model.h"

#include <algorithm>
#include <random>

#include "events/event_section.h"
#include "foundation/missing_value.h"
#include "foundation/spec_ini_file.h"
#include "foundation/text_toolbox.h"

namespace events {

using foundation::Outcome;
using foundation::TSpecIniFile;

namespace {

constexpr int kUserNameMax = 250;
const std::string kOptions = "OPTIONS";

std::string SectionOf(int Index) { return "L" + std::to_string(Index + 1); }

Outcome Failed(const std::string& FileName, const char* What) {
  return Outcome::Fail(ModelFileFailed, std::string(What) + " \"" + FileName + "\"");
}

}  // namespace

TEventsList::TEventsList(const TEventsList& Other) { *this = Other; }

TEventsList& TEventsList::operator=(const TEventsList& Other) {
  if (this == &Other) return *this;
  UserName = Other.UserName;
  FileName = Other.FileName;
  for (int i = 0; i < MaxModelEvents; ++i)
    slots_[i] = Other.slots_[i] ? std::make_unique<EventRecord>(*Other.slots_[i]) : nullptr;
  return *this;
}

int TEventsList::Count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const auto& s) { return s != nullptr; }));
}

int TEventsList::End() const {
  for (int i = MaxModelEvents; i > 0; --i)
    if (slots_[i - 1]) return i;
  return 0;
}

bool TEventsList::Used(int Index) const {
  return Index >= 0 && Index < MaxModelEvents && slots_[Index] != nullptr;
}

bool TEventsList::GetEvent(int Index, EventRecord& Event) const {
  if (!Used(Index)) return false;
  Event = *slots_[Index];
  return true;
}

void TEventsList::SetEvent(int Index, const EventRecord& Event) {
  if (Used(Index)) *slots_[Index] = Event;
}

int TEventsList::FirstFree() const {
  for (int i = 0; i < MaxModelEvents; ++i)
    if (!slots_[i]) return i;
  return -1;
}

bool TEventsList::AddEvent(const EventRecord& Event, bool Recolor) {
  const int i = FirstFree();
  if (i >= 0) {
    slots_[i] = std::make_unique<EventRecord>(Event);
    EventRecord& e = *slots_[i];
    e.VVal1 = e.VVal2 = e.VVal3 = e.VVal4 = e.VVal5 = e.VVal6 = e.VVal7 = 0;
  }
  if (Recolor) CycleColors();
  return i >= 0;
}

bool TEventsList::AppendEvent(const EventRecord& Event) {
  const int i = FirstFree();
  if (i >= 0) slots_[i] = std::make_unique<EventRecord>(Event);
  CycleColors();
  return i >= 0;
}

void TEventsList::DeleteEvent(int Index, bool Recolor) {
  if (!Used(Index)) return;
  const int end = End();
  for (int k = Index; k + 1 < end; ++k) slots_[k] = std::move(slots_[k + 1]);
  slots_[end - 1].reset();
  if (Recolor) CycleColors();
}

void TEventsList::Clear() {
  for (auto& s : slots_) s.reset();
}

void TEventsList::CycleColors() {
  for (int i = 0; i < MaxModelEvents; ++i)
    if (slots_[i]) slots_[i]->_C = ModelColorCycle[i % ModelColorCycle.size()];
}

void TEventsList::ColorByStatus() {
  CycleColors();
  for (auto& s : slots_)
    if (s && s->VVal1 >= 1 && s->VVal1 <= 3) s->_C = ModelStatusColors[s->VVal1 - 1];
}

void TEventsList::ToStrings(std::vector<std::string>& Lines, bool ClearFirst,
                            const EventTextSettings& Text) const {
  if (ClearFirst) Lines.clear();
  for (int i = 0; i < End(); ++i)
    if (slots_[i]) Lines.push_back(SectionOf(i) + "   " + EventText(*slots_[i], Text, true));
}

Outcome TEventsList::WriteModel(const std::string& Name, const std::string& Formula,
                                const std::string& User,
                                const std::vector<std::string>* Comment) const {
  TSpecIniFile ini(Name);
  if (ini.ReadFailed()) return Failed(Name, "The model file cannot be read, so it is not rewritten:");
  ini.EraseAllSections();
  ini.WriteString(kOptions, "USERNAME", User);
  ini.WriteInteger(kOptions, "NObjModel", 0);
  if (Comment) {
    ini.WriteInteger(kOptions, "MEMO_COUNT", static_cast<int32_t>(Comment->size()));
    for (size_t i = 0; i < Comment->size(); ++i)
      ini.WriteString(kOptions, "MEMO_STR" + std::to_string(i), (*Comment)[i]);
  }
  ini.WriteString(kOptions, "FORMULA", Formula);
  for (int i = 0; i < End(); ++i)
    if (slots_[i])
      WriteEventSection(*slots_[i], ini, SectionOf(i), 1.0, SectionOf(i),
                        foundation::MissingValue, foundation::MissingValue);
  return ini.UpdateFile();
}

Outcome TEventsList::SaveToFile(const std::string& Name, const std::string& Formula) {
  FileName = Name;
  return WriteModel(Name, Formula, UserName, nullptr);
}

Outcome TEventsList::WriteKnowledgeExport(const std::string& Name, const std::string& Formula,
                                          const std::vector<std::string>& Comment,
                                          const std::string& ShortDescription) const {
  return WriteModel(Name, Formula, ShortDescription, &Comment);
}

Outcome TEventsList::LoadFromFile(const std::string& Name, std::string& Formula, int MaxLength) {
  FileName = Name;
  const TSpecIniFile ini(Name);
  if (ini.ReadFailed()) return Failed(Name, "The model file cannot be read:");
  UserName = foundation::CutToChars(ini.ReadString(kOptions, "USERNAME", ""), kUserNameMax);
  Formula = foundation::CutToChars(ini.ReadString(kOptions, "FORMULA", DefaultModelFormula),
                                   std::max(MaxLength, 0));
  const int32_t numbering = ini.ReadInteger(kOptions, "NObjModel", 0);
  Clear();
  for (int i = 0; i < MaxModelEvents; ++i) {
    EventRecord e;
    double weight = foundation::MissingValue, orbProp = weight, orbShift = weight;
    std::string header;
    // A section that does not read leaves its slot empty: the formula names events by number.
    if (ReadEventSection(e, weight, ini, SectionOf(i), header, orbProp, orbShift, numbering))
      slots_[i] = std::make_unique<EventRecord>(e);
  }
  return Outcome::Ok();
}

FormulaClass TEventsList::CheckFormula(const std::string& Formula, std::string& Message,
                                       foundation::ExprEvaluator& Evaluator) const {
  std::string text = Formula;
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (size_t at; (at = text.find("NOT")) != std::string::npos;) text.replace(at, 3, "RRR");
  if (Count() == 0) return FormulaInvalid;

  // Interval events take values that are never 0 and differ from one another, so a formula is
  // 0 here only where its culmination events make it so.
  std::mt19937 random(20251227);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Evaluator.ClearExprVariables();
  for (int i = 0; i < End(); ++i)
    if (slots_[i])
      Evaluator.SetExprVariable(i + 1, SectionOf(i),
                                slots_[i]->_CM != 0 ? 0.0 : unit(random) + 0.123456789);
  double value = 0;
  bool ok = false;
  Evaluator.EvalExpression(text, value, ok);
  if (!ok) {
    if (Evaluator.ExprError >= foundation::ExprUnknownOperand &&
        Evaluator.ExprError <= foundation::ExprDivisionByZero)
      Message = foundation::ExprErrorMessage(Evaluator.ExprError, Evaluator.ExprErrorName);
    return FormulaInvalid;
  }
  return value == 0 ? FormulaExactMoments : FormulaIntervals;
}

}  // namespace events
