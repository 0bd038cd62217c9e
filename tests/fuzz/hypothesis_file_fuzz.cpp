// Hypothesis files: any file reads into a list of at most the list's capacity, or is refused
// with a message; the list saved and read again holds the same events (the first save may round
// the reals it read; from then on saves repeat themselves).

#include <string>

#include "eventtests/hypothesis_file.h"
#include "eventtests/hypothesis_list.h"
#include "fuzz_support.h"

using fuzz_support::Check;

namespace {

// The bytes of List saved to a fresh file.
std::string Saved(const eventtests::THypothesisList& List) {
  fuzz_support::RemoveFile("back.HYP");
  const std::string back = fuzz_support::Home() + "back.HYP";
  Check(eventtests::SaveHypothesisFile(List, back, "Fuzz").ok(),
        "a hypothesis list read cannot be saved");
  return fuzz_support::ReadFile(back);
}

void ReadBack(const std::string& Bytes, eventtests::THypothesisList& List) {
  const auto read =
      eventtests::LoadHypothesisFile(List, fuzz_support::WriteFile("copy.HYP", Bytes), false);
  Check(read.ok(), "a saved hypothesis file does not read");
  Check(read->LeftOut == 0, "a saved hypothesis file does not fit a list");
}

void CheckSameEvents(const eventtests::THypothesisList& A, const eventtests::THypothesisList& B) {
  Check(A.Count() == B.Count(), "a saved list reads back with other records");
  for (int32_t i = 0; i < A.Count(); ++i) {
    const events::EventRecord &a = A.Item(i).Event, &b = B.Item(i).Event;
    Check(a._T == b._T && a._CM == b._CM && a._C == b._C, "a saved record reads back as another");
    Check(B.Item(i).Count == 0 && B.Item(i).Ratio == 1.0 && !B.Item(i).Selected,
          "a record read carries statistics");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::FuzzSetUp();
  if (size > 12000) return 0;
  const std::string file = fuzz_support::WriteFile("in.HYP", fuzz_support::AsText(data, size));
  eventtests::THypothesisList list;
  const auto read = eventtests::LoadHypothesisFile(list, file, false);
  if (!read.ok()) {
    Check(!read.outcome().message().empty(), "a refused hypothesis file gives no message");
    Check(list.Count() == 0, "a refused hypothesis file leaves records");
    return 0;
  }
  Check(read->Added == list.Count() && list.Count() <= eventtests::HypothesisCapacity,
        "a hypothesis file reads beyond the list");
  const std::string first = Saved(list);
  eventtests::THypothesisList second, third;
  ReadBack(first, second);
  CheckSameEvents(list, second);
  const std::string again = Saved(second);
  ReadBack(again, third);
  CheckSameEvents(list, third);
  Check(Saved(third) == again, "a saved hypothesis file reads back as another");
  return 0;
}
