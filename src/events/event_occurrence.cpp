#include "events/event_occurrence.h"

#include <array>
#include <cmath>
#include <span>

#include "events/event_fields.h"
#include "events/planet_status_filter.h"
#include "events/price_change.h"
#include "events/user_wave.h"

namespace events {

namespace {

using fields::Load;
using fields::Store;

using fields::Compact;
using fields::Field;
using fields::NoOffset;
using fields::Type;

// How a field's values are compared: bytes, integers, sets and arrays exactly (neighbouring
// ones as one run of bytes), doubles as numbers, sub-records by their own rules, texts by their
// characters.
enum class Cmp : uint8_t { Bytes, Real, Filter, Price, Wave, Text15, Text14 };

Cmp StoredCmp(Type t) {
  switch (t) {
    case Type::Byte:
    case Type::SignedByte:
    case Type::Boolean:
    case Type::Flags:
    case Type::Integer:
    case Type::Set:
    case Type::IntList70: return Cmp::Bytes;
    case Type::Real: return Cmp::Real;
    case Type::Filter: return Cmp::Filter;
    case Type::Price: return Cmp::Price;
    case Type::Wave: return Cmp::Wave;
    case Type::Text15: return Cmp::Text15;
  }
  return Cmp::Bytes;
}

Cmp CompactCmp(const Field& f) {
  switch (f.InOccurrence) {
    case Compact::Member:
    case Compact::FirstNumber: return Cmp::Bytes;
    case Compact::Text14: return Cmp::Text14;
    case Compact::Same: break;
  }
  return StoredCmp(f.Kind);
}

// A short list held in place: a kind has no more steps than fields.
template <typename T>
struct StepList {
  std::array<T, fields::MaxKindFields> Items{};
  size_t Count = 0;

  const T* begin() const { return Items.data(); }
  const T* end() const { return Items.data() + Count; }
  bool empty() const { return Count == 0; }
  T& back() { return Items[Count - 1]; }
  void push_back(const T& step) { Items[Count++] = step; }
};

// One compared field, or run of fields compared as bytes: where it stands and, for the fields
// of a sub-kind, the sub-kind byte and the values for which they count.
struct CompareStep {
  uint16_t At;
  uint16_t Bytes;
  uint16_t SubKindAt;
  uint32_t SubKinds;
  Cmp How;
};

// Appends a step, joining it to the previous one when both are runs of bytes under the same
// condition that meet.
void AddCompare(StepList<CompareStep>& steps, const CompareStep& step) {
  if (!steps.empty()) {
    CompareStep& last = steps.back();
    if (step.How == Cmp::Bytes && last.How == Cmp::Bytes && last.At + last.Bytes == step.At &&
        last.SubKindAt == step.SubKindAt && last.SubKinds == step.SubKinds) {
      last.Bytes = static_cast<uint16_t>(last.Bytes + step.Bytes);
      return;
    }
  }
  steps.push_back(step);
}

// One piece of the expansion of an occurrence: neighbouring fields kept whole make one copy.
struct ExpandStep {
  uint16_t From;  // in the compact parameters
  uint16_t To;    // in the parameter block
  uint16_t Bytes;
  Compact Form;
};

struct KindSteps {
  StepList<CompareStep> EventFields;       // in the parameter block
  StepList<CompareStep> OccurrenceFields;  // in the compact parameters
  StepList<ExpandStep> Expansion;
};

// The compact layout of a kind: its fields in block order, each in its compact width.
KindSteps BuildSteps(int kind) {
  KindSteps steps;
  const std::span<const Field> block = fields::KindFieldsInBlockOrder(kind);
  auto compactAt = [&block](size_t offset) {
    size_t at = 0;
    for (const Field& f : block) {
      if (f.Offset == offset) return at;
      at += fields::CompactWidth(f.Kind, f.InOccurrence);
    }
    return size_t{NoOffset};
  };
  size_t at = 0;
  for (const Field& f : block) {
    const size_t width = fields::CompactWidth(f.Kind, f.InOccurrence);
    if (f.Compared) {
      const bool bySubKind = f.SubKindAt != NoOffset;
      AddCompare(steps.EventFields, {f.Offset, static_cast<uint16_t>(fields::Width(f.Kind)),
                                     f.SubKindAt, f.ForSubKinds, StoredCmp(f.Kind)});
      AddCompare(steps.OccurrenceFields,
                 {static_cast<uint16_t>(at), static_cast<uint16_t>(width),
                  static_cast<uint16_t>(bySubKind ? compactAt(f.SubKindAt) : NoOffset),
                  f.ForSubKinds, CompactCmp(f)});
    }
    if (!f.EventsOwn) {
      const ExpandStep step{static_cast<uint16_t>(at), f.Offset,
                            static_cast<uint16_t>(width), f.InOccurrence};
      ExpandStep* last = steps.Expansion.empty() ? nullptr : &steps.Expansion.back();
      if (last && step.Form == Compact::Same && last->Form == Compact::Same &&
          last->From + last->Bytes == step.From && last->To + last->Bytes == step.To)
        last->Bytes = static_cast<uint16_t>(last->Bytes + step.Bytes);
      else
        steps.Expansion.push_back(step);
    }
    at += width;
  }
  return steps;
}

// The steps of a kind; nullptr for a kind this program does not know.
inline const KindSteps* StepsOf(int kind) {
  static const std::array<KindSteps, NumEventKinds> steps = [] {
    std::array<KindSteps, NumEventKinds> s;
    for (int k = 0; k < NumEventKinds; ++k) s[k] = BuildSteps(k);
    return s;
  }();
  return kind < NumEventKinds ? &steps[kind] : nullptr;
}

template <int N>
bool SameText(const uint8_t* x, const uint8_t* y) {
  const ByteString<N> a = Load<ByteString<N>>(x), b = Load<ByteString<N>>(y);
  const int la = a.Length <= N ? a.Length : N, lb = b.Length <= N ? b.Length : N;
  return la == lb && std::memcmp(a.Chars, b.Chars, la) == 0;
}

// N bytes equal; the runs are short, so eight at a time without a library call.
inline bool SameBytes(const uint8_t* x, const uint8_t* y, size_t n) {
  for (; n >= 8; x += 8, y += 8, n -= 8)
    if (Load<uint64_t>(x) != Load<uint64_t>(y)) return false;
  for (; n > 0; ++x, ++y, --n)
    if (*x != *y) return false;
  return true;
}

// The fields of a step equal; runs of bytes, the common case, are compared in the caller.
bool SameValues(const CompareStep& s, const uint8_t* x, const uint8_t* y) {
  switch (s.How) {
    case Cmp::Bytes: return SameBytes(x, y, s.Bytes);
    case Cmp::Real: return Load<double>(x) == Load<double>(y);
    case Cmp::Filter:
      return SamePlanetStatus(Load<PlanetStatusFilter>(x), Load<PlanetStatusFilter>(y));
    case Cmp::Price: return SamePriceChange(Load<PriceChangeSpec>(x), Load<PriceChangeSpec>(y));
    case Cmp::Wave: return SameWave(Load<UserWave>(x), Load<UserWave>(y));
    case Cmp::Text15: return SameText<15>(x, y);
    case Cmp::Text14: return SameText<14>(x, y);
  }
  return false;
}

// A hash of the compared fields that equal fields always share: sub-records whose own rules
// decide equality add only what those rules compare exactly (or nothing).
struct FieldsHash {
  uint64_t h = 1469598103934665603ull;

  void Mix(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  void MixBytes(const uint8_t* p, size_t n) {
    for (; n >= 8; p += 8, n -= 8) Mix(Load<uint64_t>(p));
    for (; n > 0; ++p, --n) Mix(*p);
  }
  void MixDouble(double d) {
    if (d == 0) d = 0;  // -0 and +0 compare equal
    if (std::isnan(d)) return;
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Mix(bits);
  }
  template <int N>
  void MixText(const uint8_t* x) {
    const ByteString<N> t = Load<ByteString<N>>(x);
    const int n = t.Length <= N ? t.Length : N;
    Mix(static_cast<uint64_t>(n));
    MixBytes(t.Chars, n);
  }

  void Add(const CompareStep& s, const uint8_t* x) {
    switch (s.How) {
      case Cmp::Bytes: MixBytes(x, s.Bytes); return;
      case Cmp::Real: MixDouble(Load<double>(x)); return;
      case Cmp::Filter:
      case Cmp::Wave: return;
      case Cmp::Price: {
        const PriceChangeSpec s = Load<PriceChangeSpec>(x);
        Mix(s.Type);
        if (s.Type == PriceChangePoints || s.Type == PriceChangePercent) MixDouble(s.Value);
        if (s.Type == PriceChangeGrade) {
          Mix(static_cast<uint32_t>(s.GradeIndex));
          Mix(static_cast<uint32_t>(s.GradeCount));
        }
        return;
      }
      case Cmp::Text15: MixText<15>(x); return;
      case Cmp::Text14: MixText<14>(x); return;
    }
  }
};

// Whether the step counts for the sub-kind the fields A hold.
inline bool Counts(const CompareStep& s, const uint8_t* a) {
  return s.SubKindAt == NoOffset || (s.SubKinds & fields::SubKindBit(a[s.SubKindAt])) != 0;
}

// The compared fields of a kind equal. A kind unknown to this program: equal only when the
// whole parameter block is.
bool SameFields(int kind, const uint8_t* a, const uint8_t* b, bool compact, size_t blockBytes) {
  const KindSteps* steps = StepsOf(kind);
  if (!steps) return std::memcmp(a, b, blockBytes) == 0;
  // A sub-kind byte precedes the fields it selects, so a and b agree on it when they get there.
  for (const CompareStep& s : compact ? steps->OccurrenceFields : steps->EventFields)
    if (Counts(s, a) && !(s.How == Cmp::Bytes ? SameBytes(a + s.At, b + s.At, s.Bytes)
                                              : SameValues(s, a + s.At, b + s.At)))
      return false;
  return true;
}

}  // namespace

bool SameOccurrence(const EventOccurrence& A, const EventOccurrence& B) {
  return A.Culmination == B.Culmination && A.Kind == B.Kind && A.Hit == B.Hit &&
         SameFields(A.Kind, A.Params, B.Params, true, OccurrenceParamBytes);
}

bool SameEvent(const EventRecord& A, const EventRecord& B) {
  return A._CM == B._CM && A._T == B._T &&
         SameFields(A._T, A.Params, B.Params, false, EventParamBytes);
}

size_t OccurrenceHash(const EventOccurrence& Occ) {
  FieldsHash hash;
  hash.Mix(Occ.Culmination);
  hash.Mix(Occ.Kind);
  hash.Mix(Occ.Hit);
  if (const KindSteps* steps = StepsOf(Occ.Kind)) {
    for (const CompareStep& s : steps->OccurrenceFields)
      if (Counts(s, Occ.Params)) hash.Add(s, Occ.Params + s.At);
  } else {
    hash.MixBytes(Occ.Params, OccurrenceParamBytes);
  }
  return static_cast<size_t>(hash.h);
}

void CompactToEvent(const EventOccurrence& Occ, EventRecord& Event) {
  Event._CM = Occ.Culmination;
  Event._T = Occ.Kind;
  const KindSteps* steps = StepsOf(Occ.Kind);
  if (!steps) return;  // no parameters this program knows
  for (const ExpandStep& s : steps->Expansion) {
    const uint8_t* from = Occ.Params + s.From;
    uint8_t* to = Event.Params + s.To;
    switch (s.Form) {
      case Compact::Same:
        std::memcpy(to, from, s.Bytes);
        break;
      case Compact::Member:
        Store(to, ObjectSet{*from});
        break;
      case Compact::Text14: {
        ByteString15 text;
        text.SetBytes(Load<ByteString14>(from).Bytes());
        Store(to, text);
        break;
      }
      case Compact::FirstNumber:  // the occurrence's asteroid first, the others none
        std::memset(to, 0, 4 * AsteroidSlots);
        std::memcpy(to, from, 4);
        break;
    }
  }
}

}  // namespace events
